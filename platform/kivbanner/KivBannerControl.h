// The banner control: a page address shown in a small child window, and a click that hands the
// address to the host through event 2. Nothing is fetched from the address.
#pragma once

#include "KivBannerModel.h"

#include "FwActiveXControl.h"

#include <string>

class KivBannerControl : public fw::FwActiveXControl {
public:
    KivBannerControl();

    template <long Id> HRESULT GetFlag(fw::FwDispCall& call);
    template <long Id> HRESULT PutFlag(fw::FwDispCall& call);
    template <long Id> HRESULT GetText(fw::FwDispCall& call);
    template <long Id> HRESULT PutText(fw::FwDispCall& call);
    HRESULT ShowUrl(fw::FwDispCall& call);
    HRESULT PrefetchUrl(fw::FwDispCall& call);

protected:
    fw::FwDispatchBinding Dispatch() override;
    bool PreCreateControlWindow(CREATESTRUCTA& create) override;
    void OnControlClosing() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    int OnCreate(CREATESTRUCTA* create) override;
    void OnPaint() override;

private:
    LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
    LRESULT OnLeftButtonDown(WPARAM, LPARAM);
    LRESULT OnLeftButtonUp(WPARAM, LPARAM point);
    LRESULT OnMouseMove(WPARAM keys, LPARAM);
    LRESULT OnSetCursor(WPARAM window, LPARAM hit);
    LRESULT OnSize(WPARAM, LPARAM);
    void Click();
    // One line of the log, marked with the banner's window.
    void Log(const std::string& call) const;

    KivBannerModel m_model;
    HWND m_logId = nullptr; // the first window, kept for the log after it is gone
    bool m_pressed = false;
};
