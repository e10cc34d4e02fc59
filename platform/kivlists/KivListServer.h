// The list server and the lists it hands out.
#pragma once

#include "KivListData.h"
#include "KivLists.h"

#include "StandinCom.h"

#include <commctrl.h>

class KivListServer : public IKivListServer, public standin::RefCounted {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefImpl(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseImpl(); }
    STDMETHODIMP GetList(LPCSTR name, IKivList** list) override;
};

class KivList : public IKivList, public standin::RefCounted {
public:
    explicit KivList(KivListTable table);
    ~KivList() override;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefImpl(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseImpl(); }
    STDMETHODIMP GetCount(LONG* count) override;
    STDMETHODIMP GetValue(LONG index, LPCSTR field, LONG* value) override;
    STDMETHODIMP GetText(LONG index, LPCSTR field, LPCSTR* text) override;
    STDMETHODIMP GetHandle(LONG index, LPCSTR field, void** handle) override;
    STDMETHODIMP FindValue(LPCSTR field, LONG value, LONG* index) override;

private:
    const KivListItem* Item(LONG index) const;

    KivListTable m_table;
    HIMAGELIST m_images = nullptr; // made at the first request, kept while the list lives
};

// One 16 x 16 image per name and a spare one after them, masked.
HIMAGELIST MakeInterestImages(const std::vector<std::string>& names);
