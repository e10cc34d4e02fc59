// The interest chooser: a small modal dialog, or the scripted answer of KIVCHOOSER.
#pragma once

#include "KivLists.h"

#include "StandinCom.h"

class KivInterestChooser : public IKivInterestChooser, public standin::RefCounted {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefImpl(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseImpl(); }
    STDMETHODIMP Choose(HWND parent, SHORT* category, LPSTR* keywords, LONG* result) override;
};
