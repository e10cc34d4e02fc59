// The host of the outside HTTP banner control: made by its class id in a rectangle (a chat
// frame's banner) or in place of a dialog's placeholder control (the Vuv Irevud banner),
// driven by DISPID, and its click event handed to the container. The banner is optional: when
// the control is not installed nothing is made, the calls do nothing and answer false.
#pragma once

#include "FwControlSite.h"
#include "KivBanner.h"

#include <functional>
#include <string>

class CKivHttpControl : public fw::FwControlSite {
public:
    using ClickHandler = std::function<void(const std::string& address)>;

    // The class made by Create (a template's placeholder may name another).
    explicit CKivHttpControl(const CLSID& classId = CLSID_KivHttpControl);

    // The banner as child id of the parent in the rectangle, hidden without WS_VISIBLE.
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    // The banner in place of the dialog's control id, with its rectangle, id and visibility;
    // the control's text names the class id to make ("{...}"), else the one given above. When
    // the banner cannot be made the placeholder stays, hidden, so the dialog's layout still
    // finds a rectangle there.
    bool CreateFromTemplate(HWND dialog, UINT id);
    bool IsCreated() const { return Control() != nullptr; }

    // Called with the address the user clicked. It must not destroy the banner; a container
    // that closes on a click posts its close.
    void SetClickHandler(ClickHandler handler) { m_onClick = std::move(handler); }

    // Dispids 1 and 4 to 7.
    bool GetFlag(DISPID id) const;
    void PutFlag(DISPID id, bool value) const;
    // Dispids 2 and 3.
    std::string GetText(DISPID id) const;
    void PutText(DISPID id, const std::string& value) const;
    // Loads the page address into the banner; the system passes 0, 0. The control's answer.
    bool ShowUrl(const std::string& address, long first = 0, long second = 0) const;
    bool PrefetchUrl(const std::string& address, long first = 0, long second = 0) const;

    HRESULT OnEvent(DISPID id, DISPPARAMS* params) override;

private:
    static bool IsFlag(DISPID id);
    static bool IsText(DISPID id);

    CLSID m_classId;
    ClickHandler m_onClick;
};
