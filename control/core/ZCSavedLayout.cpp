#include "ZCSavedLayout.h"

namespace {

// How far inside the work area a floating frame's stored corner must lie.
constexpr int32_t kWorkAreaInset = 5;
constexpr int32_t kDefaultFloatCorner = 50;

int32_t Low(uint32_t value) {
    return static_cast<int32_t>(value & 0xFFFF);
}

int32_t High(uint32_t value) {
    return static_cast<int32_t>(value >> 16);
}

uint32_t Pack(int32_t low, int32_t high) {
    return (static_cast<uint32_t>(low) & 0xFFFF) | (static_cast<uint32_t>(high) << 16);
}

int32_t InsideOr(int32_t value, int32_t low, int32_t high, int32_t fallback) {
    return low + kWorkAreaInset <= value && value < high - kWorkAreaInset ? value : fallback;
}

int32_t ListWidthOr104(int32_t width) {
    return width < kZCMinListWidth || width > kZCMaxListWidth ? kZCMinListWidth : width;
}

} // namespace

const ZCLayoutKey kZCLayoutKeys[9] = {
    {"IsFloating", &ZCLayoutKeys::isFloating, 0},
    {"FloatLocation", &ZCLayoutKeys::floatLocation, 0x00320032},
    {"FloatDimension", &ZCLayoutKeys::floatDimension, 0x019001C2},
    {"BottomBar", &ZCLayoutKeys::bottomBar, 160},
    {"LeftBar", &ZCLayoutKeys::leftBar, 102},
    {"LeftFloaterBar", &ZCLayoutKeys::leftFloaterBar, 102},
    {"DockerSide", &ZCLayoutKeys::dockerSide, 0},
    {"DockerOffset", &ZCLayoutKeys::dockerOffset, 600},
    {"ShowBars", &ZCLayoutKeys::showBars, 3},
};

ZCLoadedLayout ZCReadStoredLayout(const ZCLayoutKeys& stored, const ZCStartChoices& start,
                                  const BCRect& work) {
    ZCLoadedLayout layout;
    ZCPaneSizes& sizes = layout.sizes;
    layout.floating = stored.isFloating != 0;
    sizes.floatLeft =
        InsideOr(Low(stored.floatLocation), work.left, work.right, kDefaultFloatCorner);
    sizes.floatTop =
        InsideOr(High(stored.floatLocation), work.top, work.bottom, kDefaultFloatCorner);
    int32_t chatWidth = Low(stored.floatDimension);
    if (chatWidth < kZCFloatingReserve || chatWidth > work.Width())
        chatWidth = kZCFloatingReserve;
    sizes.floatChatWidth = sizes.savedFloatChatWidth = chatWidth;
    sizes.floatHeight = High(stored.floatDimension);
    if (sizes.floatHeight < kZCMinFrameHeight || sizes.floatHeight > work.Height())
        sizes.floatHeight = kZCMinFrameHeight;
    // The chat height is applied within the work area when the frame docks (not here).
    sizes.chatHeight = sizes.savedChatHeight = Low(stored.bottomBar);
    sizes.listWidth = sizes.savedListWidth = ListWidthOr104(Low(stored.leftBar));
    sizes.otherModeListWidth = sizes.dockedListWidth = ListWidthOr104(Low(stored.leftFloaterBar));
    layout.dockSide = stored.dockerSide;
    layout.dockOffset = stored.dockerOffset;

    if (!start.usePrefsWindowSettings) {
        layout.listShown = (stored.showBars & kZCViewList) != 0;
        layout.chatShown = (stored.showBars & kZCViewChat) != 0;
    } else {
        layout.listShown = !start.startMinimized && start.startShowUserList;
        layout.chatShown = !start.startMinimized && start.startShowChat;
        layout.floating = start.startFloating;
    }
    return layout;
}

ZCLayoutValues ZCLayoutToSave(const ZCLayoutState& state) {
    ZCLayoutValues values;
    ZCLayoutKeys& keys = values.keys;
    const ZCPaneSizes& in = state.sizes;
    ZCPaneSizes& sizes = values.sizes;
    sizes = in;
    keys.bottomBar = static_cast<uint32_t>(state.chatShown ? in.chatHeight : in.savedChatHeight);
    const int32_t listWidth = state.listShown ? in.listWidth : in.savedListWidth;
    if (state.floating) {
        keys.leftBar = static_cast<uint32_t>(in.dockedListWidth);
        keys.leftFloaterBar = static_cast<uint32_t>(listWidth);
    } else {
        keys.leftBar = static_cast<uint32_t>(listWidth);
        keys.leftFloaterBar = static_cast<uint32_t>(in.otherModeListWidth);
    }
    keys.dockerSide = state.dockSide;
    keys.dockerOffset = state.dockOffset;
    keys.showBars = (state.listShown ? kZCViewList : 0) | (state.chatShown ? kZCViewChat : 0);
    if (state.floating) {
        sizes.floatLeft = state.window.left;
        sizes.floatTop = state.window.top;
        sizes.floatHeight = state.window.Height();
        if (state.chatShown)
            sizes.floatChatWidth = state.window.Width() - in.listWidth;
    }
    const int32_t chatWidth = state.chatShown ? sizes.floatChatWidth : sizes.savedFloatChatWidth;
    keys.isFloating = state.floating ? 1 : 0;
    keys.floatLocation = Pack(sizes.floatLeft, sizes.floatTop);
    keys.floatDimension = Pack(chatWidth, sizes.floatHeight);

    values.chatHeightCounter = static_cast<uint32_t>(state.chatShown ? in.chatHeight : 0);
    values.listWidthCounter = static_cast<uint32_t>(state.listShown ? in.listWidth : 0);
    values.floatDimensionCounter = state.floating ? keys.floatDimension : 0;
    // The handle tab's side, and the half of its offset that the side decides.
    const bool upright = state.dockSide == 0 || state.dockSide == 1;
    const uint32_t along = upright ? (state.dockOffset & 0xFFFF) : (state.dockOffset >> 16);
    values.dockCounter = (state.dockSide & 0xFFFF) | (along << 16);
    values.siteLockedCounter = state.siteRoomLocked ? 1 : 0;
    values.domainShownCounter = state.domainDisplayed ? 1 : 0;
    return values;
}
