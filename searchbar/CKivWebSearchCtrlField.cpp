// The search field and what it starts: typing (GO follows the text, a free bar its width), the
// tool's hint in the empty field, GO and Enter launching a search through the host (Ctrl: the
// text as an address), the ticker that stands in the field meanwhile and the options button's
// animation, help, and the options menu with its commands.
#include "CKivWebSearchCtrl.h"

#include "FwMenu.h"
#include "FwModule.h"
#include "KivWebSrRes.h"
#include "ZCOptionsMenuPlan.h"
#include "ZCRecentSearches.h"
#include "ZCWebSearchProcess.h"
#include "ZIWebSearchSink.h"

#include <shellapi.h>

namespace {

ZCSearchEngineList& SearchEngines() {
    return ZCWebSearchProcess::Get().SearchEngines();
}

// The current tool's name, or the empty text without one.
std::string CurrentToolName() {
    const ZCSearchEngineList& list = SearchEngines();
    return list.Valid(list.CurrentTool()) ? list.CurrentToolName() : std::string();
}

// The plan's items appended to the menu, a sub-menu with its own.
bool AppendPlan(fw::FwMenu& menu, const std::vector<ZCOptionsMenuItem>& plan) {
    for (const ZCOptionsMenuItem& item : plan) {
        if (!item.items.empty()) {
            fw::FwMenu sub;
            if (!sub.CreatePopup() || !AppendPlan(sub, item.items))
                return false;
            HMENU handle = sub.Detach();
            if (!menu.Append(MF_POPUP, reinterpret_cast<UINT_PTR>(handle), item.text.c_str())) {
                DestroyMenu(handle);
                return false;
            }
        } else if (item.IsSeparator()) {
            menu.Append(MF_SEPARATOR, 0, nullptr);
        } else {
            menu.Append(MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED), item.id,
                        item.text.c_str());
        }
    }
    return true;
}

} // namespace

void CKivWebSearchCtrl::SetFieldText(const std::string& text) {
    m_settingFieldText = true;
    m_searchField.SetText(text);
    m_settingFieldText = false;
}

// What a search takes of the field: at most its limit.
std::string CKivWebSearchCtrl::FieldTextNow() const {
    return FieldText(m_searchField.GetText().c_str());
}

void CKivWebSearchCtrl::OnFieldEdited(UINT) {
    if (!m_settingFieldText && m_childrenMade)
        FieldTextChanged(FieldTextNow());
}

void CKivWebSearchCtrl::FieldTextChanged(const std::string& text) {
    m_savedFieldText = text;
    SetGoEnabled(!text.empty());
    FitWidthToText(text);
}

// A free bar grows with a long text and shrinks back to its natural width.
void CKivWebSearchCtrl::FitWidthToText(const std::string& text) {
    if (WidthIsFixed() || !m_settings.shown)
        return;
    HWND edit = m_searchField.GetEditWindow();
    SIZE size = {};
    {
        fw::FwClientDC dc(edit);
        fw::FwSelect font(dc.Handle(), m_font.Get());
        GetTextExtentPoint32A(dc.Handle(), text.c_str(), static_cast<int>(text.size()), &size);
    }
    const RECT window = GetWindowRect();
    const int barWidth = window.right - window.left;
    const int width = TypedTextBarWidth(size.cx, barWidth, barWidth - GetClientRect().right,
                                        m_metrics.fieldWidth, m_naturalWidth, m_metrics,
                                        m_settings.subjectOnly, GetSystemMetrics(SM_CXSCREEN));
    if (width != barWidth || window.bottom - window.top != kZCBarHeight)
        SetWindowPos(nullptr, 0, 0, width, kZCBarHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The hint goes when the user comes to type, and comes back when the field is left empty.
void CKivWebSearchCtrl::OnFieldFocus(bool gained) {
    if (!m_childrenMade)
        return;
    if (!gained) {
        if (m_searchField.GetText().empty())
            ShowHint();
        return;
    }
    // The ticker's saved text may be the hint, which goes as well.
    StopTicker();
    if (m_goDisabled)
        SetFieldText("");
    m_searchField.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void CKivWebSearchCtrl::OnFieldPicked(const std::string& text, bool byKeys) {
    if (!m_childrenMade)
        return;
    // The arrow keys have put the entry into the field already.
    if (!byKeys)
        SetFieldText(text);
    FieldTextChanged(FieldText(text.c_str()));
}

bool CKivWebSearchCtrl::FieldDeletesOnKeyUp() const {
    return !Floating() && m_browserKind != kZCBrowserKindNetscape;
}

void CKivWebSearchCtrl::OnGoCommand(UINT) {
    Go();
}

// GO, or Enter in the field or a combo. With Ctrl the text is opened as an address.
void CKivWebSearchCtrl::Go() {
    if (m_closing || !m_started || m_ticker.Running())
        return;
    const std::string text = FieldTextNow();
    if (GetKeyState(VK_CONTROL) < 0) {
        // Neither the empty field nor the tool's hint is an address.
        if (m_goDisabled || !m_sink)
            return;
        const std::string address = AddressOfText(text);
        SetFieldText(address);
        m_sink->RunSearch(0, address.c_str(), TRUE, SearchTargetEdit());
        return;
    }
    const ZCSearchEngineList& list = SearchEngines();
    if (!list.Valid(list.CurrentTool())) {
        MessageBoxA(Handle(), "Please select the search tool", "Error", MB_OK | MB_ICONSTOP);
        return;
    }
    if (!m_goDisabled)
        LaunchSearch(list.CurrentTool(), text);
}

void CKivWebSearchCtrl::LaunchSearch(int32_t tool, const std::string& text) {
    if (SearchEngines().Empty() || !m_sink)
        return;
    m_sink->RunSearch(tool, text.c_str(), FALSE, SearchTargetEdit());
    // The host may have closed the bar meanwhile.
    if (text.empty() || m_closing || !m_childrenMade)
        return;
    StartTicker(IDS_LAUNCHING_SEARCH);
}

void CKivWebSearchCtrl::StartTicker(UINT textId) {
    // A ticker that runs already stands over the field's own text.
    if (!m_ticker.Running())
        m_savedFieldText = FieldTextNow();
    m_ticker.Start(
        FormatBarText(fw::FwModule::LoadString(textId), {CurrentToolName()}, kZCTickerTextLimit));
    m_optionsAnimating = true;
    m_optionsTicks = 0;
    ::SetFocus(Handle());
    UpdateZOrder();
}

void CKivWebSearchCtrl::StopTicker() {
    if (!m_ticker.Running())
        return;
    m_ticker.Stop();
    SetFieldText(m_savedFieldText);
}

void CKivWebSearchCtrl::StopOptionsAnimation() {
    if (!m_optionsAnimating)
        return;
    m_optionsAnimating = false;
    m_optionsButton.Animate(FALSE, TRUE);
}

// Timer 100: the ticker moves on one character, and the options button keeps animating for its
// ticks.
void CKivWebSearchCtrl::TickAnimations() {
    if (!m_childrenMade)
        return;
    if (m_ticker.Running()) {
        std::string shown;
        if (m_ticker.Tick(shown)) {
            SetFieldText(shown);
        } else {
            SetFieldText(m_savedFieldText);
            ::SetFocus(m_searchField.Handle());
            m_searchField.SendMessage(CB_SETEDITSEL, 0, -1);
        }
    }
    if (m_optionsAnimating) {
        if (++m_optionsTicks >= kZCOptionsAnimationTicks)
            StopOptionsAnimation();
        else
            m_optionsButton.StartAnimation();
    }
}

// The tool's own page, without a text: for a host that asks for it.
void CKivWebSearchCtrl::OnToolOnlyCommand(UINT) {
    const ZCSearchEngineList& list = SearchEngines();
    if (m_closing || !m_started || !m_sink || !list.Valid(list.CurrentTool()))
        return;
    m_sink->RunSearch(list.CurrentTool(), nullptr, FALSE, SearchTargetEdit());
}

void CKivWebSearchCtrl::OnHelpCommand(UINT) {
    Help();
}

void CKivWebSearchCtrl::Help() {
    if (m_closing || !m_started || !m_sink)
        return;
    StartTicker(IDS_LAUNCHING_HELP);
    m_sink->OpenHelpPage();
}

void CKivWebSearchCtrl::OnNewSearchCommand(UINT) {
    NewSearch(true);
}

void CKivWebSearchCtrl::OnAutoSubmitCommand(UINT) {
    m_settings.autoSubmit = !m_settings.autoSubmit;
}

void CKivWebSearchCtrl::OnClearRecentCommand(UINT) {
    if (m_closing || !m_started)
        return;
    SetSearchFieldList({});
    if (m_sink)
        m_sink->ClearRecentSearches();
    NewSearch(true);
}

void CKivWebSearchCtrl::OnOptionsCommand(UINT) {
    ShowOptionsMenu();
}

void CKivWebSearchCtrl::ShowOptionsMenu() {
    if (m_closing || !m_started || m_optionsMenuOpen)
        return;
    HWND browser = TrackedBrowser();
    ZCOptionsMenuState state;
    state.floating = Floating();
    state.alwaysOnTop = m_settings.alwaysOnTop;
    state.dockedToBrowser = m_dockedToBrowser;
    state.mainProgramRegistered = MainProgramWindow() != nullptr;
    state.browserKind = m_browserKind;
    state.dockingEnabled = m_settings.dockingEnabled;
    state.dockAbove = m_settings.dockAbove;
    state.autoSubmit = m_settings.autoSubmit;
    state.hiddenInTray = !m_settings.shown;
    state.browserMinimized = m_dockedToBrowser && browser && IsIconic(browser);
    fw::FwMenu menu;
    if (!menu.CreatePopup() || !AppendPlan(menu, OptionsMenuPlan(state)))
        return;
    POINT cursor = {};
    GetCursorPos(&cursor);
    m_optionsMenuOpen = true;
    ::SetForegroundWindow(Handle());
    menu.Track(TPM_RIGHTBUTTON, cursor.x, cursor.y, Handle());
    m_optionsMenuOpen = false;
    // The click left the button pushed; the menu has answered it.
    m_optionsButton.SetPushed(false);
    m_optionsButton.Invalidate(true);
}

// Enter in the field or a combo is GO; tooltips ask the bar for their texts.
bool CKivWebSearchCtrl::OnNotify(NMHDR* header, LRESULT& result) {
    const UINT_PTR id = header->idFrom;
    if (header->code == static_cast<UINT>(NM_RETURN) &&
        (id == kSearchFieldId || id == kToolComboId || id == kGroupComboId)) {
        Go();
        result = 0;
        return true;
    }
    std::string text;
    if ((header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW) &&
        ChildTip(reinterpret_cast<HWND>(id), text)) {
        fw::FwToolTip::AnswerNeedText(header, text);
        result = 0;
        return true;
    }
    return FwActiveXControl::OnNotify(header, result);
}

bool CKivWebSearchCtrl::ChildTip(HWND child, std::string& text) const {
    if (!child)
        return false;
    if (child == m_searchField.Handle() || child == m_searchEdit.Handle())
        text = TipNamingTool(fw::FwModule::LoadString(IDS_FIELD_TIP), CurrentToolName());
    else if (child == m_goButton.Handle())
        text = TipNamingTool(fw::FwModule::LoadString(IDS_GO_TIP), CurrentToolName());
    else if (child == m_optionsButton.Handle())
        text = "Click here for Options";
    else if (child == m_toolCombo.Handle())
        text = kZCSelectToolCaption;
    else if (child == m_groupCombo.Handle())
        text = "Select Search Group";
    else
        return false;
    return true;
}
