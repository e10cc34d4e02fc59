#include "KivBannerControl.h"

#include "KivBanner.h"
#include "KivBannerModule.h"

#include "FwGdi.h"

#include <windowsx.h>

#include <cstdio>

namespace {

const fw::FwControlInfo kInfo = {&CLSID_KivHttpControl, &DIID_DKivHttpControl,
                                 &DIID_DKivHttpControlEvents, kKivBannerMiscStatus};

constexpr COLORREF kBackground = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kFrame = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kText = RGB(0x00, 0x00, 0x80);

const char* BoolText(bool value) {
    return value ? "TRUE" : "FALSE";
}

// The log line of a call (address, long, long) and its result.
std::string UrlCallLine(const char* name, const fw::FwDispCall& call, bool result) {
    return std::string(name) + " " + KivBannerQuote(call.String(0)) + " " +
           std::to_string(call.Long(1)) + " " + std::to_string(call.Long(2)) + " -> " +
           BoolText(result);
}

} // namespace

KivBannerControl::KivBannerControl() : FwActiveXControl(kInfo) {}

template <long Id> HRESULT KivBannerControl::GetFlag(fw::FwDispCall& call) {
    bool value = false;
    m_model.GetFlag(Id, value);
    call.SetBool(value);
    return S_OK;
}

template <long Id> HRESULT KivBannerControl::PutFlag(fw::FwDispCall& call) {
    m_model.SetFlag(Id, call.Bool(0));
    Log("Put " + std::to_string(Id) + " " + BoolText(call.Bool(0)));
    if (Handle())
        Invalidate();
    return S_OK;
}

template <long Id> HRESULT KivBannerControl::GetText(fw::FwDispCall& call) {
    std::string value;
    m_model.GetText(Id, value);
    call.SetString(value);
    return S_OK;
}

template <long Id> HRESULT KivBannerControl::PutText(fw::FwDispCall& call) {
    m_model.SetText(Id, call.String(0));
    Log("Put " + std::to_string(Id) + " " + KivBannerQuote(call.String(0)));
    if (Handle())
        Invalidate();
    return S_OK;
}

HRESULT KivBannerControl::ShowUrl(fw::FwDispCall& call) {
    bool shown = m_model.ShowUrl(call.String(0));
    if (Handle()) {
        SetText(m_model.Shown());
        Invalidate();
    }
    call.SetBool(shown);
    Log(UrlCallLine("ShowUrl", call, shown));
    return S_OK;
}

// Takes note of the address only: the stand-in loads nothing.
HRESULT KivBannerControl::PrefetchUrl(fw::FwDispCall& call) {
    bool accepted = !call.String(0).empty();
    call.SetBool(accepted);
    Log(UrlCallLine("PrefetchUrl", call, accepted));
    return S_OK;
}

fw::FwDispatchBinding KivBannerControl::Dispatch() {
    using C = KivBannerControl;
    constexpr WORD get = DISPATCH_PROPERTYGET;
    constexpr WORD put = DISPATCH_PROPERTYPUT;
    static const fw::FwDispEntry<C> entries[] = {
        {{KIVBANNER_DISPID_CLICKABLE, L"Clickable", get, VT_BOOL, {}},
         &C::GetFlag<KIVBANNER_DISPID_CLICKABLE>},
        {{KIVBANNER_DISPID_CLICKABLE, L"Clickable", put, VT_EMPTY, {VT_BOOL}},
         &C::PutFlag<KIVBANNER_DISPID_CLICKABLE>},
        {{KIVBANNER_DISPID_LINK_ADDRESS, L"LinkAddress", get, VT_BSTR, {}},
         &C::GetText<KIVBANNER_DISPID_LINK_ADDRESS>},
        {{KIVBANNER_DISPID_LINK_ADDRESS, L"LinkAddress", put, VT_EMPTY, {VT_BSTR}},
         &C::PutText<KIVBANNER_DISPID_LINK_ADDRESS>},
        {{KIVBANNER_DISPID_CAPTION, L"Caption", get, VT_BSTR, {}},
         &C::GetText<KIVBANNER_DISPID_CAPTION>},
        {{KIVBANNER_DISPID_CAPTION, L"Caption", put, VT_EMPTY, {VT_BSTR}},
         &C::PutText<KIVBANNER_DISPID_CAPTION>},
        {{KIVBANNER_DISPID_BORDER, L"Border", get, VT_BOOL, {}},
         &C::GetFlag<KIVBANNER_DISPID_BORDER>},
        {{KIVBANNER_DISPID_BORDER, L"Border", put, VT_EMPTY, {VT_BOOL}},
         &C::PutFlag<KIVBANNER_DISPID_BORDER>},
        {{KIVBANNER_DISPID_FLAG5, L"Flag5", get, VT_BOOL, {}}, &C::GetFlag<KIVBANNER_DISPID_FLAG5>},
        {{KIVBANNER_DISPID_FLAG5, L"Flag5", put, VT_EMPTY, {VT_BOOL}},
         &C::PutFlag<KIVBANNER_DISPID_FLAG5>},
        {{KIVBANNER_DISPID_FLAG6, L"Flag6", get, VT_BOOL, {}}, &C::GetFlag<KIVBANNER_DISPID_FLAG6>},
        {{KIVBANNER_DISPID_FLAG6, L"Flag6", put, VT_EMPTY, {VT_BOOL}},
         &C::PutFlag<KIVBANNER_DISPID_FLAG6>},
        {{KIVBANNER_DISPID_FLAG7, L"Flag7", get, VT_BOOL, {}}, &C::GetFlag<KIVBANNER_DISPID_FLAG7>},
        {{KIVBANNER_DISPID_FLAG7, L"Flag7", put, VT_EMPTY, {VT_BOOL}},
         &C::PutFlag<KIVBANNER_DISPID_FLAG7>},
        {{KIVBANNER_DISPID_SHOW_URL, L"ShowUrl", DISPATCH_METHOD, VT_BOOL, {VT_BSTR, VT_I4, VT_I4}},
         &C::ShowUrl},
        {{KIVBANNER_DISPID_PREFETCH_URL,
          L"PrefetchUrl",
          DISPATCH_METHOD,
          VT_BOOL,
          {VT_BSTR, VT_I4, VT_I4}},
         &C::PrefetchUrl},
    };
    static const fw::FwDispatchTable<C> table(entries);
    return {&table, this};
}

bool KivBannerControl::PreCreateControlWindow(CREATESTRUCTA& create) {
    if (!KivBannerRegisterWindowClass())
        return false;
    create.lpszClass = kKivBannerWindowClass;
    create.lpszName = m_model.Shown().c_str();
    return true;
}

int KivBannerControl::OnCreate(CREATESTRUCTA* create) {
    m_logId = Handle();
    Log("Created " + std::to_string(create->cx) + "x" + std::to_string(create->cy));
    return 0;
}

void KivBannerControl::OnControlClosing() {
    Log("Closed");
}

bool KivBannerControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<KivBannerControl> table[] = {
        {WM_ERASEBKGND, &KivBannerControl::OnEraseBackground},
        {WM_LBUTTONDOWN, &KivBannerControl::OnLeftButtonDown},
        {WM_LBUTTONUP, &KivBannerControl::OnLeftButtonUp},
        {WM_MOUSEMOVE, &KivBannerControl::OnMouseMove},
        {WM_SETCURSOR, &KivBannerControl::OnSetCursor},
        {WM_SIZE, &KivBannerControl::OnSize},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwActiveXControl::OnMessage(message, wParam, lParam, result);
}

void KivBannerControl::OnPaint() {
    fw::FwPaintDC dc(Handle());
    RECT client = GetClientRect();
    dc.FillSolidRect(client, kBackground);
    if (m_model.Border())
        dc.Draw3dRect(client, kFrame, kFrame);
    if (m_model.Label().empty())
        return;
    fw::FwSelect font(dc.Handle(), GetStockObject(DEFAULT_GUI_FONT));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kText);
    RECT text = client;
    InflateRect(&text, -2, -2);
    dc.DrawText(m_model.Label(), text,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// A click is a press and a release inside the banner; the mouse is not captured, so a release
// elsewhere, or a move with the button up, ends the press.
LRESULT KivBannerControl::OnLeftButtonDown(WPARAM, LPARAM) {
    m_pressed = true;
    return 0;
}

LRESULT KivBannerControl::OnLeftButtonUp(WPARAM, LPARAM point) {
    POINT at = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    RECT client = GetClientRect();
    bool click = m_pressed && PtInRect(&client, at);
    m_pressed = false;
    if (click)
        Click();
    return 0;
}

LRESULT KivBannerControl::OnMouseMove(WPARAM keys, LPARAM) {
    if (!(keys & MK_LBUTTON))
        m_pressed = false;
    return 0;
}

LRESULT KivBannerControl::OnSetCursor(WPARAM, LPARAM hit) {
    bool link = LOWORD(hit) == HTCLIENT && !m_model.ClickTarget().empty();
    SetCursor(LoadCursor(nullptr, link ? IDC_HAND : IDC_ARROW));
    return TRUE;
}

LRESULT KivBannerControl::OnSize(WPARAM, LPARAM) {
    Invalidate();
    return 0;
}

void KivBannerControl::Click() {
    std::string target = m_model.ClickTarget();
    if (target.empty())
        return;
    Log("Event 2 " + KivBannerQuote(target));
    // The host may destroy the banner's window from its handler: nothing of the window is
    // touched after the event.
    FireEvent(KIVBANNER_EVENT_CLICKED, {fw::FwVariant(target)});
}

void KivBannerControl::Log(const std::string& call) const {
    char id[16];
    std::snprintf(id, sizeof id, "%08lX ",
                  static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(m_logId)));
    KivBannerLog(id + call);
}
