// The web search bar: the ActiveX control that the messaging client hosts. Floating, it is a
// 36-pixel tool window of its own that can snap to a screen edge, dock to a browser and hide in
// the tray; embedded, a child of the host's window. Its work is split by subject:
//   CKivWebSearchCtrl.cpp           COM face, Init, closing, WM_DESTROY, About box
//   CKivWebSearchCtrlBar.cpp        children, their layout and the search field's fitting
//   CKivWebSearchCtrlSearch.cpp     search groups and tools: combos, menus, choices
//   CKivWebSearchCtrlPlacement.cpp  placement values, first placement, application bar, tray,
//                                   z-order, minimise state, Stretch
#pragma once

#include "BCBitmapButton.h"
#include "BCStaticBitmap.h"
#include "FwActiveXControl.h"
#include "FwControls.h"
#include "FwGdi.h"
#include "FwImageList.h"
#include "FwToolTip.h"
#include "ZCSearchBarLayout.h"
#include "ZCSearchBarPlacement.h"
#include "ZCWebSearchFilter.h"
#include "ZCWebSearchTrayIcon.h"

#include <memory>
#include <string>
#include <vector>

class ZIWebSearchSink;
class ZCWebSearchAboutDialog;
class ZCWebSearchDispatcherWindow;

// Activate when visible, set the client site first, inside-out, not linkable inside, and
// recompose on resize.
constexpr DWORD kZCWebSearchMiscStatus = 0x20191;

// The bar's children and the commands they send.
constexpr UINT kSearchFieldId = 1;
constexpr UINT kGoButtonId = 3;
constexpr UINT kToolComboId = 4;
constexpr UINT kGroupComboId = 5;
constexpr UINT kOptionsButtonId = 6;
constexpr UINT kLabelId = 0xFFFF;
// Posted to itself: the group or tool combo (wParam: its id) has dropped down.
constexpr UINT kZMShowComboMenu = WM_APP + 0x10;

class CKivWebSearchCtrl : public fw::FwActiveXControl {
public:
    CKivWebSearchCtrl();
    ~CKivWebSearchCtrl() override;

    // Dispatch methods 1 to 6.
    HRESULT Init(fw::FwDispCall& call);
    HRESULT SetRecentSearches(fw::FwDispCall& call);
    HRESULT OnUpdateSitesList(fw::FwDispCall& call);
    HRESULT IsMinimized(fw::FwDispCall& call);
    HRESULT RestoreFromMinimize(fw::FwDispCall& call);
    HRESULT Stretch(fw::FwDispCall& call);

    // The close button, the Close command or a failure: the host is asked to close the bar.
    void CloseBar();
    bool Closing() const { return m_closing; }
    bool Floating() const;

    // The main program's dispatcher window while it is registered (0 none).
    HWND MainProgramWindow() const;
    void SetMainProgramWindow(HWND window) { m_mainProgram = window; }
    // The answer to the main program's question whether the bar is docked to that browser:
    // high word 36, low word 1 above or 2 below; 0 when it is not.
    LRESULT DockedPlacementOf(HWND browser) const;

protected:
    fw::FwDispatchBinding Dispatch() override;
    bool PreCreateControlWindow(CREATESTRUCTA& create) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;

private:
    // CKivWebSearchCtrl.cpp
    bool Start(ZIWebSearchSink* sink, HWND host);
    bool StartFloating();
    bool Fail(const char* text, const char* caption);
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnLeftButtonDown(WPARAM wParam, LPARAM lParam);
    void OnCloseCommand(UINT id);
    void OnAboutCommand(UINT id);
    void CancelAbout();

    // CKivWebSearchCtrlBar.cpp
    bool CreateChildren();
    void DestroyChildren();
    void LayOut();
    // The combos, "For:" and the field after an interactive change.
    void PlaceSearchPart();
    void RefitSearchField();
    void SetGroupText(const std::string& text);
    void SetToolText(const std::string& text);
    int ComboTextWidth(HWND combo, const std::string& text) const;
    void ShowHint();
    void SetGoEnabled(bool enabled);
    void ApplySubjectOnly();
    HWND SmallButtonAt(POINT client) const;

    // CKivWebSearchCtrlSearch.cpp
    bool LoadSearchTools();
    void RefreshSearchCombos();
    void SaveSearchTools();
    LRESULT OnShowComboMenu(WPARAM wParam, LPARAM lParam);
    void OnComboDropDown(UINT id);
    void OnToolCommand(UINT id);
    void ShowComboMenu(HWND combo, bool groupMenu);
    void AfterToolChoice(HWND focus);
    void SetSearchFieldList(const std::vector<std::string>& texts);

    // CKivWebSearchCtrlPlacement.cpp
    void ReadPlacement();
    void WritePlacement();
    void ShowAtStart();
    void AnimateMove(const RECT& target);
    UINT_PTR AppBarMessage(DWORD message, UINT edge, LPARAM lParam, RECT* rect);
    void ReserveEdge(int edge);
    void ReleaseEdge();
    RECT TrayTargetRect() const;
    void UpdateZOrder();
    bool Minimized() const;
    void Restore(bool fromRestoreCommand);
    LRESULT OnTrayMessage(WPARAM wParam, LPARAM lParam);

    // Links.
    ZIWebSearchSink* m_sink = nullptr;
    std::unique_ptr<ZCWebSearchDispatcherWindow> m_dispatcher;
    HWND m_mainProgram = nullptr;
    ZCWebSearchAboutDialog* m_about = nullptr;
    ZCWebSearchFilter m_filter;
    ZCWebSearchTrayIcon m_trayIcon;
    bool m_appBarRegistered = false;
    bool m_started = false;

    // Children.
    fw::FwComboBox m_searchField;
    fw::FwComboBox m_toolCombo;
    fw::FwComboBox m_groupCombo;
    BCBitmapButton m_goButton{TRUE};
    BCAnimButton m_optionsButton{TRUE};
    BCStaticBitmap m_minimizeButton;
    BCStaticBitmap m_closeButton;
    BCStaticBitmap m_helpButton;
    BCStaticBitmap m_subjectToggle;
    BCStaticBitmap m_grip;
    fw::FwStatic m_searchLabel;
    fw::FwStatic m_forLabel;
    fw::FwImageList m_smallImages;
    fw::FwImageList m_smallHotImages;
    fw::FwImageList m_toggleImages;
    fw::FwImageList m_gripImages;
    fw::FwToolTip m_toolTip;
    fw::FwFont m_font;
    bool m_childrenMade = false;

    // Layout.
    ZCSearchBarMetrics m_metrics;
    int m_floatingWidth = kZCDefaultBarWidth;
    int m_naturalWidth = kZCDefaultBarWidth;

    // Placement.
    ZCSearchBarSettings m_settings;
    bool m_placementRead = false;
    int m_reservedEdge = kZCEdgeNone;
    int m_savedSnappedEdge = kZCEdgeNone;
    int m_savedReservedEdge = kZCEdgeNone;
    bool m_savedAlwaysOnTop = true;
    bool m_dockedToBrowser = false;
    int m_dockingSuspended = 0;
    bool m_moving = false;
    bool m_sizing = false;
    RECT m_floatingRect = {};
    RECT m_dockedSavedRect = {};
    RECT m_appBarRect = {};

    // Search.
    bool m_tickerRunning = false;
    std::string m_tickerText;
    bool m_optionsAnimating = false;
    bool m_goDisabled = true;
    bool m_optionsMenuOpen = false;
    bool m_groupMenu = false;

    bool m_closing = false;
    bool m_closingNotified = false;
};
