// The web search bar: the ActiveX control that the messaging client hosts. Floating, it is a
// 36-pixel tool window of its own that can snap to a screen edge, dock to a browser and hide in
// the tray; embedded, a child of the host's window. Its work is split by subject:
//   CKivWebSearchCtrl.cpp           COM face, Init, closing, WM_DESTROY, About box
//   CKivWebSearchCtrlBar.cpp        children, their layout and the search field's fitting, the
//                                   subject-only toggle, the mouse over the small buttons, tooltips
//   CKivWebSearchCtrlField.cpp      the search field: typing, hint and focus, GO and launching a
//                                   search, the ticker, help, the options menu and its commands
//   CKivWebSearchCtrlSearch.cpp     search groups and tools: combos, menus, choices
//   CKivWebSearchCtrlPlacement.cpp  placement values, first placement, application bar, tray,
//                                   z-order, minimise state, Stretch, dragging and sizing
//   CKivWebSearchCtrlDocking.cpp    docking to browsers and following them, the tray and back,
//                                   the docking commands, the main program's registration
#pragma once

#include "BCBitmapButton.h"
#include "BCStaticBitmap.h"
#include "FwActiveXControl.h"
#include "FwControls.h"
#include "FwGdi.h"
#include "FwImageList.h"
#include "FwToolTip.h"
#include "ZCBrowserKind.h"
#include "ZCSearchBarDocking.h"
#include "ZCSearchCombo.h"
#include "ZCSearchField.h"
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
struct ZCSearchTextRecord;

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

class CKivWebSearchCtrl : public fw::FwActiveXControl, private ZISearchFieldOwner {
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

    // The main program's hub while it is registered (0 none).
    HWND MainProgramWindow() const;
    // The main program registers (docking to browsers is suspended) and unregisters (docking
    // resumes); only its hub can, and only the registered window unregisters.
    void RegisterMainProgram(HWND window);
    void UnregisterMainProgram(HWND window);
    // The answer to the main program's question whether the bar is docked to that browser:
    // high word 36, low word 1 above or 2 below; 0 when it is not.
    LRESULT DockedPlacementOf(HWND browser) const;
    // What the bar's window asks of the bar for browsers (CKivWebSearchCtrlDocking.cpp).
    bool Shown() const { return m_settings.shown; }
    void DockToBrowser(HWND browser, bool restoring);
    // The browser moved to, or 0.
    HWND UndockFromBrowser(HWND browser, bool moveOn);
    void FollowBrowser(HWND browser);
    void UpdateZOrder();
    // A maximised browser that the bar leaves gets the whole work area back, unless the main
    // program takes care of it.
    void GiveWorkAreaBack(HWND browser);
    // The width a shown, docked bar needs; 0 for any other.
    int DockedWidthNeeded() const;
    // A search text handed to the bar's window.
    void TakeSearchText(const ZCSearchTextRecord& record);

protected:
    fw::FwDispatchBinding Dispatch() override;
    bool PreCreateControlWindow(CREATESTRUCTA& create) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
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
    // Places every child; returns where they went.
    ZCSearchBarLayout LayOut();
    // The combos, "For:" and the field after an interactive change.
    void RefitSearchField();
    // A free bar takes that width, then lays out its children.
    void ResizeFreeBar(const RECT& window, int width);
    void SetGroupText(const std::string& text);
    void SetToolText(const std::string& text);
    int ComboTextWidth(HWND combo, const std::string& text) const;
    void ShowHint();
    void SetGoEnabled(bool enabled);
    void ApplySubjectOnly();
    HWND SmallButtonAt(POINT client) const;
    void ShowSmallButtonsAtRest();
    // Snapped, docked or in the host's window: the bar's width is not its own to change.
    bool WidthIsFixed() const;
    void ShowSearchPart(bool show);
    void ToggleSubjectOnly();
    // The mouse over the bar without a drag: the small buttons' hover look, the bar's tooltip.
    void MouseOverBar(WPARAM keys, POINT at);
    void ShowSmallButtonHot(HWND button, bool hot);
    void SetTogglePushed(bool pushed);
    void EndMouseTracking();
    // The bar's tooltip over that small button (or none).
    std::string BarTipAt(HWND over) const;
    // The text of the tooltip of the bar's child; false for a window that is not one.
    bool ChildTip(HWND child, std::string& text) const;

    // CKivWebSearchCtrlField.cpp
    void OnFieldFocus(bool gained) override;
    void OnFieldPicked(const std::string& text, bool byKeys) override;
    bool FieldDeletesOnKeyUp() const override;
    // The bar's own changes of the field's text are no typing.
    void SetFieldText(const std::string& text);
    std::string FieldTextNow() const;
    void OnFieldEdited(UINT id);
    void FieldTextChanged(const std::string& text);
    void FitWidthToText(const std::string& text);
    void OnGoCommand(UINT id);
    void Go();
    void LaunchSearch(int32_t tool, const std::string& text);
    // The ticker with one of the bar's texts, and the options button's animation.
    void StartTicker(UINT textId);
    void StopTicker();
    void StopOptionsAnimation();
    void TickAnimations();
    void OnToolOnlyCommand(UINT id);
    void OnHelpCommand(UINT id);
    void Help();
    void OnNewSearchCommand(UINT id);
    void OnAutoSubmitCommand(UINT id);
    void OnClearRecentCommand(UINT id);
    void OnOptionsCommand(UINT id);
    void ShowOptionsMenu();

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
    // The 36-pixel strip the shell grants along the edge.
    RECT QueryStrip(int edge);
    // Reserves the strip for the edge, which becomes the reserved edge.
    void ReserveEdge(int edge, const RECT& strip);
    void ReserveEdge(int edge) { ReserveEdge(edge, QueryStrip(edge)); }
    // Gives any reserved strip back; the reserved edge is left to the caller.
    void ReleaseStrip();
    RECT TrayTargetRect() const;
    bool Minimized() const;
    LRESULT OnTrayMessage(WPARAM wParam, LPARAM lParam);
    bool OnPlacementMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    LRESULT OnAppBarNotify(WPARAM notification, LPARAM lParam);
    LRESULT OnWindowPosChanging(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnOtherButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnOtherButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLeftButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLeftButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    void StartDrag(POINT client);
    void DragTo(POINT screen);
    void EndDrag();
    bool CanSize() const;
    void SizeTo(int x);
    void EndSizing();
    void DrawSizingFrame();

    // CKivWebSearchCtrlDocking.cpp
    enum class DockStart { Fresh, Restoring, MovingOn };
    void DockTo(HWND browser, DockStart start);
    HWND TrackedBrowser() const;
    HWND FindBrowser(HWND skip = nullptr);
    // The main program's offsets beside the browser, while it is registered and the bar docked.
    ZCBarOffsets OffsetsFor(HWND browser);
    // Asks a registered main program, for a bar docked below, whether it sizes the maximised
    // browser itself.
    bool MainProgramSizes(HWND browser);
    void MoveBrowser(HWND browser, const ZCRect& rect);
    void RestoreBrowser(HWND browser);
    void SetDocking(bool enabled, bool above);
    void FocusSearchField();
    void MinimizeToTray();
    void Restore(bool fromRestoreCommand);
    // New search: the browser or the bar back on the screen; with clear, an empty field too.
    void NewSearch(bool clearField);
    void SuspendDocking();
    void ResumeDocking();
    // A registered main program whose window is gone counts as unregistered.
    void CheckMainProgram();
    // The edit that shows the address of a search's result.
    HWND SearchTargetEdit();
    void OnDockingCommand(UINT id);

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
    ZCSearchCombo m_searchField{*this};
    ZCSearchCombo m_toolCombo{*this};
    ZCSearchCombo m_groupCombo{*this};
    ZCSearchEdit m_searchEdit{*this, m_searchField};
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
    // The small button that shows its hover look (the bar holds the mouse for it), the toggle
    // while it is pressed, and what the bar's tooltip says.
    HWND m_hotButton = nullptr;
    bool m_hoverCapture = false;
    bool m_togglePressed = false;
    std::string m_barTip;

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
    // The bar docks at start: its floating rectangle is the one read, not the window's.
    bool m_startingUp = false;
    bool m_zOrderPending = false;
    bool m_trayClickNoted = false;
    POINT m_dragOffset = {};
    int m_sizingBorder = 0; // -1 left, 1 right: the border under the cursor
    int m_sizingLeft = 0;
    int m_sizingRight = 0;
    bool m_sizingFrameDrawn = false;
    RECT m_floatingRect = {};
    RECT m_dockedSavedRect = {};
    RECT m_appBarRect = {};

    // Search.
    int32_t m_browserKind = kZCBrowserKindExplorer; // the host's preferred kind
    ZCSearchTicker m_ticker;
    std::string m_savedFieldText; // what the ticker shows over
    bool m_settingFieldText = false;
    bool m_optionsAnimating = false;
    int m_optionsTicks = 0;
    bool m_goDisabled = true;
    bool m_optionsMenuOpen = false;
    bool m_groupMenu = false;

    bool m_closing = false;
    bool m_closingNotified = false;
};
