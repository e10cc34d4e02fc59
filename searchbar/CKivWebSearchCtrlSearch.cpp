// Search groups and tools on the bar: the list loaded and saved, the group and tool combos, their
// menus and what a choice from them changes, and the host's recent searches.
#include "CKivWebSearchCtrl.h"

#include "ZCListServerSource.h"
#include "ZCRecentSearches.h"
#include "ZCRegistrySelectionStore.h"
#include "ZCSearchMenu.h"
#include "ZCWebSearchDispatcherWindow.h"
#include "ZCWebSearchProcess.h"
#include "ZIWebSearchSink.h"

namespace {

ZCSearchEngineList& SearchEngines() {
    return ZCWebSearchProcess::Get().SearchEngines();
}

bool CursorOver(HWND window) {
    POINT cursor = {};
    RECT rect = {};
    return GetCursorPos(&cursor) && GetWindowRect(window, &rect) && PtInRect(&rect, cursor);
}

} // namespace

bool CKivWebSearchCtrl::LoadSearchTools() {
    ZCListServerSource source;
    ZCRegistrySelectionStore store(ZCWebSearchProcess::Get().OwnerNumber());
    return SearchEngines().Load(source, store);
}

void CKivWebSearchCtrl::SaveSearchTools() {
    ZCRegistrySelectionStore store(ZCWebSearchProcess::Get().OwnerNumber());
    SearchEngines().SaveOnDestroy(store);
}

// The combos show the current group and, for a group of several tools, the current tool.
void CKivWebSearchCtrl::RefreshSearchCombos() {
    ZCSearchEngineList& list = SearchEngines();
    list.SettleCurrent();
    SetGroupText(list.CurrentGroupName());
    if (list.CurrentGroupHasSeveralTools())
        SetToolText(list.Valid(list.CurrentTool()) ? list.CurrentToolName()
                                                   : std::string(kZCSelectToolCaption));
}

HRESULT CKivWebSearchCtrl::OnUpdateSitesList(fw::FwDispCall&) {
    if (m_closing || !m_started)
        return S_OK;
    ZCListServerSource source;
    ZCRegistrySelectionStore store(ZCWebSearchProcess::Get().OwnerNumber());
    if (!SearchEngines().Reload(source, store)) {
        Fail("Can not get search engines list", "");
        return S_OK;
    }
    RefreshSearchCombos();
    RefitSearchField();
    ::SetFocus(Handle());
    return S_OK;
}

HRESULT CKivWebSearchCtrl::SetRecentSearches(fw::FwDispCall& call) {
    if (m_closing || !m_started)
        return S_OK;
    const auto* recent = reinterpret_cast<const ZCRecentSearchesLayout*>(
        static_cast<uintptr_t>(static_cast<unsigned long>(call.Long(0))));
    const int32_t tool = static_cast<int32_t>(call.Long(1));
    const auto* selected = reinterpret_cast<const char*>(
        static_cast<uintptr_t>(static_cast<unsigned long>(call.Long(2))));
    // The host's list and text stand over a launch's ticker, which would write over them.
    StopTicker();
    SetSearchFieldList(ReadRecentSearches(recent));
    if (selected) {
        const std::string text = FieldText(selected);
        SetFieldText(text);
        m_savedFieldText = text;
    }
    if (SearchEngines().FollowTool(tool)) {
        RefreshSearchCombos();
        RefitSearchField();
    }
    if (FieldTextNow().empty()) {
        ShowHint();
    } else {
        SetGoEnabled(true);
        ::SetFocus(m_searchField.Handle());
        m_searchField.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    }
    // The first time, a bar docked to a browser brings that browser up with it.
    if (ZCWebSearchProcess::Get().TakeFirstRecentSearches() && Floating() && m_dockedToBrowser &&
        m_settings.shown && TrackedBrowser())
        ::SetForegroundWindow(TrackedBrowser());
    return S_OK;
}

// Emptying the list empties the field too, which is no typing.
void CKivWebSearchCtrl::SetSearchFieldList(const std::vector<std::string>& texts) {
    m_settingFieldText = true;
    m_searchField.ResetContent();
    for (const std::string& text : texts)
        m_searchField.AddString(text);
    m_settingFieldText = false;
    m_searchField.ForgetArrowPosition();
}

// The combo's own list would drop down first: the menu opens once that is over.
void CKivWebSearchCtrl::OnComboDropDown(UINT id) {
    PostMessage(kZMShowComboMenu, id);
}

LRESULT CKivWebSearchCtrl::OnShowComboMenu(WPARAM wParam, LPARAM) {
    fw::FwComboBox& combo = wParam == kGroupComboId ? m_groupCombo : m_toolCombo;
    if (!combo.Handle() || m_closing)
        return 0;
    combo.SendMessage(CB_SHOWDROPDOWN, FALSE);
    if (CursorOver(combo.Handle()))
        ShowComboMenu(combo.Handle(), wParam == kGroupComboId);
    return 0;
}

void CKivWebSearchCtrl::ShowComboMenu(HWND combo, bool groupMenu) {
    m_groupMenu = groupMenu;
    const ZCSearchEngineList& list = SearchEngines();
    const std::vector<ZCMenuEntry> plan = groupMenu ? GroupMenuPlan(list) : ToolMenuPlan(list);
    ZCSearchMenu menu;
    if (plan.empty() || !menu.Build(plan, m_font.Get()))
        return;
    RECT rect = {};
    ::GetWindowRect(combo, &rect);
    menu.Track(Handle(), rect);
}

// A command names a list item: a group entry is a choice from the group menu, a tool of the
// current group one from the tool menu; any other item is no choice the menus offered.
void CKivWebSearchCtrl::OnToolCommand(UINT id) {
    ZCSearchEngineList& list = SearchEngines();
    int32_t index = -1;
    if (m_closing || !m_started || !ToolIndexOf(id, index) || !list.Valid(index))
        return;
    if (list.Kind(index) == ZCSearchItemKind::kGroupEntry) {
        StopTicker();
        list.ChooseGroup(index);
        SetGroupText(list.CurrentGroupName());
        if (list.CurrentGroupHasSeveralTools())
            SetToolText(list.Valid(list.CurrentTool()) ? list.CurrentToolName()
                                                       : std::string(kZCSelectToolCaption));
        AfterToolChoice(m_toolCombo.Handle());
    } else if (list.ChooseTool(index)) {
        StopTicker();
        SetToolText(list.CurrentToolName());
        AfterToolChoice(m_groupCombo.Handle());
    }
}

void CKivWebSearchCtrl::AfterToolChoice(HWND focus) {
    RefitSearchField();
    if (::IsWindowVisible(focus))
        ::SetFocus(focus);
    if (m_goDisabled)
        ShowHint();
    ZCSearchEngineList& list = SearchEngines();
    if (list.Valid(list.CurrentTool()) && !m_goDisabled && m_settings.autoSubmit)
        LaunchSearch(list.CurrentTool(), FieldTextNow());
}
