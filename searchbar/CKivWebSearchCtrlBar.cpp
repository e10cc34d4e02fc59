// The bar's children: made in Init, laid out on every size change, and refitted when the
// combos' texts change.
#include "CKivWebSearchCtrl.h"

#include "KivWebSrRes.h"
#include "ZCRecentSearches.h"
#include "ZCWebSearchImages.h"
#include "ZCWebSearchProcess.h"
#include "ZCWinRect.h"

#include <algorithm>

namespace {

constexpr int kSmallButtonWidth = 10;
constexpr int kGoImageWidth = 19;
constexpr int kOptionsFrameWidth = 52;
constexpr UINT kOptionsFrameInterval = 150;

// The small buttons' images, by position in their strips.
constexpr int kMinimizeImage = 0;
constexpr int kCloseImage = 1;
constexpr int kHelpImage = 2;

void Place(fw::FwWindow& child, const ZCRect& rect) {
    if (child.Handle())
        child.MoveWindow(ToRect(rect));
}

bool MakeStatic(BCStaticBitmap& child, HWND bar, HIMAGELIST images, int index) {
    if (!child.Create("", WS_CHILD | WS_VISIBLE, RECT{}, bar, 0))
        return false;
    child.SetImage(images, index);
    return true;
}

} // namespace

bool CKivWebSearchCtrl::CreateChildren() {
    const bool floating = Floating();
    const bool compact = ZCWebSearchProcess::Get().CompactMetrics();
    HWND bar = Handle();
    m_font.Reset(fw::FwCreatePointFont(80, "MS Sans Serif"));
    bool ok =
        LoadImageStrip(m_smallImages, floating ? IDB_SMALL_FLOATING : IDB_SMALL_EMBEDDED,
                       kSmallButtonWidth) &&
        LoadImageStrip(m_smallHotImages, floating ? IDB_SMALL_FLOATING_HOT : IDB_SMALL_EMBEDDED_HOT,
                       kSmallButtonWidth) &&
        LoadImageStrip(m_toggleImages, IDB_TOGGLE, 8) && LoadImageStrip(m_gripImages, IDB_GRIP, 7);
    ok = ok && MakeStatic(m_grip, bar, m_gripImages.Handle(), 0) &&
         m_optionsButton.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{}, bar,
                                kOptionsButtonId) &&
         m_optionsButton.SetImages(IDB_OPTIONS, kOptionsFrameWidth, TRUE, TRUE) &&
         MakeStatic(m_subjectToggle, bar, m_toggleImages.Handle(), 0) &&
         m_searchLabel.Create("Search:", WS_CHILD | WS_VISIBLE | SS_RIGHT, RECT{}, bar, kLabelId) &&
         m_groupCombo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST |
                                 CBS_NOINTEGRALHEIGHT,
                             RECT{}, bar, kGroupComboId) &&
         m_toolCombo.Create(WS_CHILD | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, RECT{},
                            bar, kToolComboId) &&
         m_forLabel.Create("For:", WS_CHILD | WS_VISIBLE | (compact ? SS_CENTER : 0), RECT{}, bar,
                           kLabelId) &&
         m_searchField.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER |
                                  CBS_DROPDOWN | CBS_AUTOHSCROLL,
                              RECT{}, bar, kSearchFieldId) &&
         m_goButton.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{}, bar, kGoButtonId) &&
         MakeStatic(m_minimizeButton, bar, m_smallImages.Handle(), kMinimizeImage) &&
         MakeStatic(m_closeButton, bar, m_smallImages.Handle(), kCloseImage) &&
         MakeStatic(m_helpButton, bar, m_smallImages.Handle(), kHelpImage) && m_toolTip.Create(bar);
    if (!ok)
        return false;
    // Its text follows the cursor over the small buttons.
    m_toolTip.AddTool(bar, "");
    m_optionsButton.m_interval = kOptionsFrameInterval;
    m_searchField.SendMessage(CB_LIMITTEXT, kZCSearchTextLimit);
    fw::FwWindow* const texts[] = {&m_searchLabel, &m_forLabel, &m_groupCombo, &m_toolCombo,
                                   &m_searchField};
    for (fw::FwWindow* child : texts)
        child->SetFont(m_font.Get(), false);
    SetGoEnabled(false);
    m_childrenMade = true;
    return true;
}

void CKivWebSearchCtrl::DestroyChildren() {
    fw::FwWindow* const children[] = {
        &m_searchField,    &m_toolCombo,   &m_groupCombo, &m_goButton,      &m_optionsButton,
        &m_minimizeButton, &m_closeButton, &m_helpButton, &m_subjectToggle, &m_grip,
        &m_searchLabel,    &m_forLabel,    &m_toolTip};
    for (fw::FwWindow* child : children) {
        if (child->Handle())
            child->DestroyWindow();
    }
    m_font.Reset();
    m_smallImages.Destroy();
    m_smallHotImages.Destroy();
    m_toggleImages.Destroy();
    m_gripImages.Destroy();
    m_childrenMade = false;
}

ZCSearchBarLayout CKivWebSearchCtrl::LayOut() {
    if (!m_childrenMade)
        return ZCSearchBarLayout();
    const RECT client = GetClientRect();
    const bool subjectOnly = m_settings.subjectOnly;
    const ZCSearchBarLayout layout = LayOutSearchBar(
        client.right, m_metrics, ZCWebSearchProcess::Get().CompactMetrics(), subjectOnly);
    Place(m_grip, layout.grip);
    Place(m_optionsButton, layout.options);
    Place(m_subjectToggle, layout.toggle);
    Place(m_searchLabel, layout.searchLabel);
    Place(m_groupCombo, layout.groupCombo);
    Place(m_toolCombo, layout.toolCombo);
    Place(m_forLabel, layout.forLabel);
    Place(m_searchField, layout.field);
    Place(m_goButton, layout.go);
    Place(m_minimizeButton, layout.minimize);
    Place(m_closeButton, layout.close);
    Place(m_helpButton, layout.help);
    m_metrics.fieldWidth = layout.field.Width();
    if (HWND edit = m_searchField.GetEditWindow())
        ::PostMessageA(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    return layout;
}

bool CKivWebSearchCtrl::WidthIsFixed() const {
    return !Floating() || m_settings.snappedEdge != kZCEdgeNone || m_dockedToBrowser;
}

// A bar whose width is not its own keeps it and the field takes what is left, at least its
// minimum (a floating bar widens for that), placed a little narrower; a docked bar then follows
// its browser. A free bar keeps the field's width and grows or shrinks, within the screen.
void CKivWebSearchCtrl::RefitSearchField() {
    if (!m_childrenMade)
        return;
    const RECT window = GetWindowRect();
    const int barWidth = window.right - window.left, barHeight = window.bottom - window.top;
    const bool subjectOnly = m_settings.subjectOnly;
    if (WidthIsFixed()) {
        const ZCFixedBarFit fit =
            FitFixedBar(GetClientRect().right, m_metrics, subjectOnly, Floating());
        if (fit.widenBy > 0)
            SetWindowPos(nullptr, 0, 0, barWidth + fit.widenBy, barHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Place(m_searchField, FixedBarField(LayOut().field, fit.fieldWidth));
        if (Floating() && m_dockedToBrowser)
            FollowBrowser(TrackedBrowser());
        return;
    }
    ResizeFreeBar(window, FreeBarWidth(barWidth, GetClientRect().right, m_metrics.fieldWidth,
                                       m_metrics, subjectOnly, GetSystemMetrics(SM_CXSCREEN)));
}

// The new width is the one the bar floats at and shrinks back to.
void CKivWebSearchCtrl::ResizeFreeBar(const RECT& window, int width) {
    if (width != window.right - window.left) {
        m_floatingWidth = m_naturalWidth = width;
        SetWindowPos(nullptr, 0, 0, width, window.bottom - window.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    LayOut();
}

int CKivWebSearchCtrl::ComboTextWidth(HWND combo, const std::string& text) const {
    const bool compact = ZCWebSearchProcess::Get().CompactMetrics();
    fw::FwWindowDC dc(combo);
    SIZE size = {};
    GetTextExtentPoint32A(dc.Handle(), text.c_str(), static_cast<int>(text.size()), &size);
    fw::FwClientDC desktop(nullptr);
    return MulDiv(size.cx, compact ? 72 : 90, GetDeviceCaps(desktop.Handle(), LOGPIXELSX)) +
           ZCWebSearchProcess::Get().ComboArrowAllowance();
}

void CKivWebSearchCtrl::SetGroupText(const std::string& text) {
    m_groupCombo.ResetContent();
    m_groupCombo.AddString(text);
    m_groupCombo.SetCurSel(0);
    const bool several = ZCWebSearchProcess::Get().SearchEngines().CurrentGroupHasSeveralTools();
    PlaceGroupCombo(m_metrics, ComboTextWidth(m_groupCombo.Handle(), text), several);
    m_toolCombo.ShowWindow(several && !m_settings.subjectOnly ? SW_SHOWNA : SW_HIDE);
}

void CKivWebSearchCtrl::SetToolText(const std::string& text) {
    m_toolCombo.ResetContent();
    m_toolCombo.AddString(text);
    m_toolCombo.SetCurSel(0);
    PlaceToolCombo(m_metrics, ComboTextWidth(m_toolCombo.Handle(), text));
}

// The current tool's description stands in the empty field until the user types.
void CKivWebSearchCtrl::ShowHint() {
    ZCSearchEngineList& list = ZCWebSearchProcess::Get().SearchEngines();
    if (!m_childrenMade || !list.Valid(list.CurrentTool()))
        return;
    m_searchField.SetText(list.Item(list.CurrentTool()).Description());
    SetGoEnabled(false);
}

void CKivWebSearchCtrl::SetGoEnabled(bool enabled) {
    m_goButton.SetBitmap(FALSE, enabled ? IDB_GO : IDB_GO_DISABLED, kGoImageWidth, FALSE);
    m_goButton.Invalidate(false);
    m_goDisabled = !enabled;
}

void CKivWebSearchCtrl::ApplySubjectOnly() {
    if (!m_settings.subjectOnly)
        return;
    ShowSearchPart(false);
    LayOut();
}

// The labels and combos; the tool combo only for a group of several tools.
void CKivWebSearchCtrl::ShowSearchPart(bool show) {
    const int command = show ? SW_SHOWNA : SW_HIDE;
    fw::FwWindow* const part[] = {&m_searchLabel, &m_forLabel, &m_groupCombo};
    for (fw::FwWindow* child : part)
        child->ShowWindow(command);
    if (!show || ZCWebSearchProcess::Get().SearchEngines().CurrentGroupHasSeveralTools())
        m_toolCombo.ShowWindow(command);
}

// Subject only: the field alone, right after the toggle. A free bar gives up the search part's
// width, or takes it back when the screen has room.
void CKivWebSearchCtrl::ToggleSubjectOnly() {
    if (!m_childrenMade)
        return;
    const bool hiding = !m_settings.subjectOnly;
    m_settings.subjectOnly = hiding;
    ShowSearchPart(!hiding);
    if (WidthIsFixed()) {
        RefitSearchField();
        return;
    }
    const RECT window = GetWindowRect();
    ResizeFreeBar(window, SubjectOnlyBarWidth(window.right - window.left, m_metrics, hiding,
                                              GetSystemMetrics(SM_CXSCREEN)));
}

// Their normal images, whatever look the cursor gave them.
void CKivWebSearchCtrl::ShowSmallButtonsAtRest() {
    if (!m_childrenMade)
        return;
    m_hotButton = nullptr;
    m_minimizeButton.SetImage(m_smallImages.Handle(), kMinimizeImage);
    m_closeButton.SetImage(m_smallImages.Handle(), kCloseImage);
    m_helpButton.SetImage(m_smallImages.Handle(), kHelpImage);
}

void CKivWebSearchCtrl::ShowSmallButtonHot(HWND button, bool hot) {
    BCStaticBitmap* const buttons[] = {&m_minimizeButton, &m_closeButton, &m_helpButton};
    const int images[] = {kMinimizeImage, kCloseImage, kHelpImage};
    for (int i = 0; i < 3; ++i) {
        if (buttons[i]->Handle() == button)
            buttons[i]->SetImage((hot ? m_smallHotImages : m_smallImages).Handle(), images[i]);
    }
}

void CKivWebSearchCtrl::SetTogglePushed(bool pushed) {
    m_subjectToggle.SetImage(m_toggleImages.Handle(), pushed ? 1 : 0);
}

// Over a small button the bar holds the mouse to see it leave; a pressed toggle looks pushed
// while the cursor is on it with the button down.
void CKivWebSearchCtrl::MouseOverBar(WPARAM keys, POINT at) {
    if (!m_childrenMade)
        return;
    HWND over = SmallButtonAt(at);
    if (m_togglePressed) {
        SetTogglePushed(over == m_subjectToggle.Handle() && (keys & MK_LBUTTON));
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    const std::string tip = BarTipAt(over);
    if (tip != m_barTip) {
        m_barTip = tip;
        m_toolTip.UpdateText(Handle(), tip.c_str());
    }
    MSG relayed = CurrentMessage();
    m_toolTip.RelayEvent(&relayed);
    if (over == m_subjectToggle.Handle())
        over = nullptr;
    if (over == m_hotButton && (over || !m_hoverCapture))
        return;
    if (m_hotButton)
        ShowSmallButtonHot(m_hotButton, false);
    m_hotButton = over;
    if (over) {
        ShowSmallButtonHot(over, true);
        if (GetCapture() != Handle())
            SetCapture(Handle());
        m_hoverCapture = true;
    } else {
        EndMouseTracking();
    }
}

// The hover look and the pushed toggle end; the mouse is let go when the bar held it for them.
void CKivWebSearchCtrl::EndMouseTracking() {
    const bool held = m_hoverCapture || m_togglePressed;
    if (m_hotButton)
        ShowSmallButtonHot(m_hotButton, false);
    if (m_togglePressed)
        SetTogglePushed(false);
    m_hotButton = nullptr;
    m_hoverCapture = m_togglePressed = false;
    if (held && GetCapture() == Handle() && !m_moving && !m_sizing)
        ReleaseCapture();
}

std::string CKivWebSearchCtrl::BarTipAt(HWND over) const {
    if (!over)
        return std::string();
    if (over == m_minimizeButton.Handle())
        return Floating() ? "Minimize" : "Switch Docking";
    if (over == m_closeButton.Handle())
        return "Close";
    if (over == m_helpButton.Handle())
        return "Web Search Help Page";
    return m_settings.subjectOnly ? "Click to show Search Tool"
                                  : "Click to show Search Subject only";
}

HWND CKivWebSearchCtrl::SmallButtonAt(POINT client) const {
    const BCStaticBitmap* const buttons[] = {&m_minimizeButton, &m_closeButton, &m_helpButton,
                                             &m_subjectToggle};
    for (const BCStaticBitmap* button : buttons) {
        if (!button->Handle())
            continue;
        RECT rect = button->GetWindowRect();
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
        if (PtInRect(&rect, client))
            return button->Handle();
    }
    return nullptr;
}
