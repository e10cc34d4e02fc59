// The chat frame's arithmetic, apart from its windows: the panes' sizes and their limits, the
// view modes and the sounds they play, the width and height toggles, dragging a pane edge,
// sizing the window, the frame docked around its browser window, and where every child window
// goes. Coordinates are the frame's client coordinates unless a name says otherwise.
#pragma once

#include "BCLayoutGeometry.h"

#include <cstdint>
#include <string>

// Pane limits: the user-list pane's width (it includes the frame's left border), the docked chat
// bar's height, the smallest window height, and the room kept beside the panes: for the browser
// when docked, for the chat part when floating.
constexpr int32_t kZCMinListWidth = 104;
constexpr int32_t kZCMaxListWidth = 561;
constexpr int32_t kZCMinChatHeight = 100;
constexpr int32_t kZCMinFrameHeight = 300;
constexpr int32_t kZCDockedReserve = 200;
constexpr int32_t kZCFloatingReserve = 270;
// Pane margins.
constexpr int32_t kZCMarginLeft = 7;
constexpr int32_t kZCMarginRight = 10;
constexpr int32_t kZCMarginTop = 6;
constexpr int32_t kZCMarginBottom = 6;

// View modes: bit 0 the user-list pane, bit 1 the chat pane.
constexpr int32_t kZCViewList = 1;
constexpr int32_t kZCViewChat = 2;
constexpr int32_t kZCViewBoth = 3;

// 0, 1 and 2 stay; anything else shows both panes.
int32_t ZCNormalViewMode(int32_t mode);

enum class ZCPaneSound { None, Minimize, Maximize };
// The sound event's name, or null for none.
const char* ZCPaneSoundName(ZCPaneSound sound);
// The sound of a change of view mode (the previous mode is -1 before the first).
ZCPaneSound ZCViewModeSound(int32_t previous, int32_t mode);

// The sizes the frame keeps for its panes, docked and floating.
struct ZCPaneSizes {
    int32_t listWidth = 0;      // 0 while the user-list pane is hidden
    int32_t savedListWidth = 0; // restored when the pane comes back
    int32_t chatHeight = 0;     // the docked chat bar; 0 while hidden
    int32_t savedChatHeight = 0;
    int32_t toggledListWidth = 0; // the width before the last width toggle; 0 none
    int32_t toggledChatHeight = 0;
    int32_t floatLeft = 50;
    int32_t floatTop = 50;
    int32_t floatChatWidth = 450;
    int32_t savedFloatChatWidth = 450;
    int32_t floatHeight = 400;
    int32_t otherModeListWidth = 0; // docked: the floating list width; floating: set aside
    int32_t dockedListWidth = 0;    // the docked list width, kept while floating
};

// What a toggle or a drag asks for.
struct ZCPaneStep {
    int32_t size;       // the new width or height
    int32_t remembered; // the toggle's memory afterwards
    ZCPaneSound sound;
};

// The room the width toggle and the list handle leave beside the list.
int32_t ZCListReserve(bool floating, bool chatShown);
// The width toggle at that width (window width, the reserve above).
ZCPaneStep ZCToggleListWidth(int32_t width, int32_t remembered, int32_t windowWidth,
                             int32_t reserve, bool chatShown);
// The height toggle at that height (window height).
ZCPaneStep ZCToggleChatHeight(int32_t height, int32_t remembered, int32_t windowHeight);
// The list width for the list handle dropped at drop (client x); leftBorder is the window's
// left border, reserve as above.
int32_t ZCDraggedListWidth(int32_t drop, int32_t leftBorder, int32_t windowWidth, int32_t reserve);
// The chat height for the chat handle dropped at drop (client y); topOffset is the distance of
// the client area's top from the window's top.
int32_t ZCDraggedChatHeight(int32_t drop, int32_t topOffset, int32_t windowHeight);

// The window sized by the user (WM_SIZING): the proposed window rectangle brought within the
// limits, and the pane sizes that follow.
struct ZCSizing {
    BCRect rect;
    int32_t listWidth;
    int32_t chatHeight;
};
ZCSizing ZCLimitSizing(const BCRect& proposed, bool draggingBottom, bool draggingRight,
                       bool floating, bool listShown, bool chatShown, int32_t listWidth,
                       int32_t chatHeight);

// Docked: the frame's window rectangle around the browser's, and the hole the browser sits in
// (screen coordinates); the part of the window its region leaves out (window coordinates).
BCRect ZCDockedFrameRect(const BCRect& browser, int32_t listWidth, int32_t chatHeight);
BCRect ZCBrowserHole(const BCRect& frame, int32_t listWidth, int32_t chatHeight);
BCRect ZCDockedRegionCut(int32_t windowWidth, int32_t windowHeight, int32_t listWidth,
                         int32_t chatHeight);
// The browser of a new docked frame moved so that the frame fits the work area.
BCRect ZCFitBrowserToWorkArea(const BCRect& browser, const BCRect& work, int32_t listWidth,
                              int32_t chatHeight, bool listShown, bool chatShown);
// The largest chat height that leaves the browser its reserve in the work area, and at least
// the smallest one: a stored height that would push the browser off the work area is applied
// as this.
int32_t ZCApplicableChatHeight(int32_t chatHeight, const BCRect& work);
// The rectangle moved (and, when larger, cut) to lie inside the work area.
BCRect ZCInsideWorkArea(const BCRect& rect, const BCRect& work);
// A window placement's normal rectangle in screen coordinates: the placement gives it in
// workspace coordinates (from the corner of its monitor's work area), a tool window's in screen
// coordinates already.
BCRect ZCWorkspaceToScreen(const BCRect& normal, const BCRect& monitor, const BCRect& work,
                           bool toolWindow);

// The browser window's new rectangle r against the last one: an edge dragged (not all four
// moved) resizes the pane on that side, within its limits. frame is the frame's window
// rectangle before.
struct ZCBrowserEdges {
    int32_t listWidth;
    int32_t chatHeight;
    bool limitHit; // a pane met its limit: the browser goes back into the hole
};
ZCBrowserEdges ZCFollowBrowserEdges(const BCRect& r, const BCRect& last, const BCRect& frame,
                                    int32_t listWidth, int32_t chatHeight, bool listShown,
                                    bool chatShown);

// The children placed by the layout, one entry each; the two of a kind (the user lists, the
// chat views, the rate meters) share one.
enum ZCChildSlot {
    ZC_SLOT_LIST_HANDLE,
    ZC_SLOT_MAIN_MENU,
    ZC_SLOT_HIDE_BOTH_LIST,
    ZC_SLOT_HIDE_LIST,
    ZC_SLOT_DOCKING_LIST,
    ZC_SLOT_LIST_WIDTH,
    ZC_SLOT_HOT_PLACES,
    ZC_SLOT_SHOW_DOMAIN,
    ZC_SLOT_SHOW_SITE,
    ZC_SLOT_DOMAIN_ACTIVITY,
    ZC_SLOT_SITE_ACTIVITY,
    ZC_SLOT_DOMAIN_COUNT,
    ZC_SLOT_SITE_COUNT,
    ZC_SLOT_STATUS_STRIP,
    ZC_SLOT_TOGGLE_CHAT,
    ZC_SLOT_FLOATING_PICTURE,
    ZC_SLOT_CHAT_HANDLE,
    ZC_SLOT_TOGGLE_LIST,
    ZC_SLOT_CHAT_VIEWS,
    ZC_SLOT_INPUT,
    ZC_SLOT_SEND,
    ZC_SLOT_RATE_METERS,
    ZC_SLOT_HIDE_BOTH_CHAT,
    ZC_SLOT_HIDE_CHAT,
    ZC_SLOT_DOCKING_CHAT,
    ZC_SLOT_CHAT_HEIGHT,
    ZC_SLOT_LOCK,
    ZC_SLOT_TEXT_COLOR,
    ZC_SLOT_BACK_COLOR,
    ZC_SLOT_HYPERLINK,
    ZC_SLOT_BEEP,
    ZC_SLOT_CHAT_SETTINGS,
    ZC_SLOT_ROOM_NAME,
    ZC_SLOT_INVITE,
    ZC_SLOT_USER_LISTS,
    ZC_SLOT_BANNER,
    ZC_SLOT_INTERNET_TIME,
    ZC_SLOT_COUNT,
};

struct ZCLayoutInput {
    int32_t width = 0;  // client width W
    int32_t height = 0; // client height H
    int32_t leftBorder = 0;
    int32_t bottomBorder = 0;
    int32_t listWidth = 0;
    int32_t chatHeight = 0;
    int32_t lineExtra = 0; // the input's extra line height
    bool floating = false;
    bool listShown = false;
    bool chatShown = false;
    bool internetTime = false; // "ViewInternetTime"
    bool inviteVisible = false;
    bool listHandleVisible = false;
    bool chatHandleVisible = false;
};

struct ZCChildPlace {
    bool placed = false; // the layout sets this child's rectangle
    BCRect rect;
    bool fits = true; // the toolbar buttons and the room name field: there is room for it
};

struct ZCLayoutPlaces {
    ZCChildPlace slots[ZC_SLOT_COUNT];
    int32_t chatTop = 0;
    const ZCChildPlace& operator[](ZCChildSlot slot) const { return slots[slot]; }
    void Place(ZCChildSlot slot, const BCRect& rect) {
        slots[slot].placed = true;
        slots[slot].rect = rect;
    }
};

// Where the children go. forced: the panes' fixed children are placed too; the list pane's
// lists, invitation, banner and clock are placed whenever the pane is shown.
ZCLayoutPlaces ZCPlaceChildren(const ZCLayoutInput& input, bool forced);

// The input's extra line height for "TextMagnify" and the height of a short text in the small
// font.
int32_t ZCInputLineExtra(int32_t magnify, int32_t sampleHeight);

// The caption's title of a floating frame, and the text of the room name field.
std::string ZCCaptionTitle(const std::string& title, bool domainRoom);
std::string ZCRoomNameText(const std::string& title, int32_t userCount, bool ownUserOffline);
