#include "ZCFrameGeometry.h"

#include <algorithm>

namespace {

// A list wider than this counts as wide: its banner and clock share one row.
constexpr int32_t kWideList = 2 * kZCMarginRight + 173;
// The width toggle goes down from a width above this, up from one at or below it.
constexpr int32_t kListToggleMiddle = 332;
constexpr int32_t kBannerWidth = 88;
constexpr int32_t kBannerHeight = 31;
constexpr int32_t kInviteWidth = 88;
constexpr int32_t kInviteHeight = 50;

BCRect Box(int32_t left, int32_t top, int32_t width, int32_t height) {
    return BCRect{left, top, left + width, top + height};
}

BCRect Edges(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return BCRect{left, top, right, bottom};
}

} // namespace

int32_t ZCNormalViewMode(int32_t mode) {
    return mode == 0 || mode == kZCViewList || mode == kZCViewChat ? mode : kZCViewBoth;
}

const char* ZCPaneSoundName(ZCPaneSound sound) {
    switch (sound) {
    case ZCPaneSound::Minimize:
        return "Minimize";
    case ZCPaneSound::Maximize:
        return "Maximize";
    default:
        return nullptr;
    }
}

ZCPaneSound ZCViewModeSound(int32_t previous, int32_t mode) {
    if (previous == 0 || mode == kZCViewBoth)
        return ZCPaneSound::Maximize;
    if (previous == kZCViewBoth || mode == 0)
        return ZCPaneSound::Minimize;
    return ZCPaneSound::None;
}

int32_t ZCListReserve(bool floating, bool chatShown) {
    if (!floating)
        return kZCDockedReserve;
    return chatShown ? kZCFloatingReserve : 0;
}

ZCPaneStep ZCToggleListWidth(int32_t width, int32_t remembered, int32_t windowWidth,
                             int32_t reserve, bool chatShown) {
    const int32_t roomLeft = windowWidth - reserve;
    const int32_t largest = chatShown ? std::min(kZCMaxListWidth, roomLeft) : kZCMaxListWidth;
    if (width == kZCMaxListWidth || (chatShown && width == roomLeft))
        return {remembered ? remembered : kZCMinListWidth, 0, ZCPaneSound::Minimize};
    if (width == kZCMinListWidth) {
        const int32_t target = remembered ? remembered : largest;
        if (target == kZCMinListWidth)
            return {width, remembered, ZCPaneSound::Minimize};
        return {target, 0, ZCPaneSound::Maximize};
    }
    if (width > kListToggleMiddle || largest == width)
        return {kZCMinListWidth, width, ZCPaneSound::Minimize};
    return {largest, width, ZCPaneSound::Maximize};
}

ZCPaneStep ZCToggleChatHeight(int32_t height, int32_t remembered, int32_t windowHeight) {
    const int32_t largest = windowHeight - kZCDockedReserve;
    if (height == largest)
        return {remembered ? remembered : kZCMinChatHeight, 0, ZCPaneSound::Minimize};
    if (height == kZCMinChatHeight) {
        if (remembered)
            return {remembered, 0, ZCPaneSound::Maximize};
        if (largest == kZCMinChatHeight)
            return {height, 0, ZCPaneSound::Minimize};
        return {largest, 0, ZCPaneSound::Maximize};
    }
    if (height <= (windowHeight - kZCMinChatHeight) / 2 && largest != height)
        return {largest, height, ZCPaneSound::Maximize};
    return {kZCMinChatHeight, height, ZCPaneSound::Minimize};
}

int32_t ZCDraggedListWidth(int32_t drop, int32_t leftBorder, int32_t windowWidth, int32_t reserve) {
    int32_t width = drop - leftBorder;
    if (drop <= kZCMinListWidth)
        width = kZCMinListWidth;
    else if (drop >= kZCMaxListWidth)
        width = kZCMaxListWidth;
    if (windowWidth - drop <= reserve)
        width = windowWidth - reserve;
    // A window too narrow for its reserve still keeps the narrowest list.
    return std::max(width, kZCMinListWidth);
}

int32_t ZCDraggedChatHeight(int32_t drop, int32_t topOffset, int32_t windowHeight) {
    int32_t height = windowHeight - (drop + topOffset);
    if (height < kZCMinChatHeight + 1)
        height = kZCMinChatHeight;
    if (drop < kZCDockedReserve)
        height = windowHeight - kZCDockedReserve;
    return height;
}

ZCSizing ZCLimitSizing(const BCRect& proposed, bool draggingBottom, bool draggingRight,
                       bool floating, bool listShown, bool chatShown, int32_t listWidth,
                       int32_t chatHeight) {
    ZCSizing sizing = {proposed, listWidth, chatHeight};
    BCRect& rect = sizing.rect;
    if (rect.Height() < kZCMinFrameHeight) {
        if (draggingBottom)
            rect.bottom = rect.top + kZCMinFrameHeight;
        else
            rect.top = rect.bottom - kZCMinFrameHeight;
    }
    int32_t minWidth = kZCDockedReserve + kZCMinListWidth;
    if (floating) {
        if (listShown && chatShown)
            minWidth = kZCFloatingReserve + kZCMinListWidth;
        else if (chatShown)
            minWidth = kZCFloatingReserve;
        else
            minWidth = kZCMinListWidth;
    }
    if (rect.Width() < minWidth) {
        if (draggingRight)
            rect.right = rect.left + minWidth;
        else
            rect.left = rect.right - minWidth;
    }
    const int32_t reserve = floating ? kZCFloatingReserve : kZCDockedReserve;
    if (listShown && chatShown && rect.Width() < listWidth + reserve)
        sizing.listWidth = rect.Width() - reserve;
    if (!floating && chatShown && rect.Height() < chatHeight + kZCDockedReserve)
        sizing.chatHeight = rect.Height() - kZCDockedReserve;
    return sizing;
}

BCRect ZCDockedFrameRect(const BCRect& browser, int32_t listWidth, int32_t chatHeight) {
    return Edges(browser.left - listWidth, browser.top, browser.right, browser.bottom + chatHeight);
}

BCRect ZCBrowserHole(const BCRect& frame, int32_t listWidth, int32_t chatHeight) {
    return Edges(frame.left + listWidth, frame.top, frame.right, frame.bottom - chatHeight);
}

BCRect ZCDockedRegionCut(int32_t windowWidth, int32_t windowHeight, int32_t listWidth,
                         int32_t chatHeight) {
    return Edges(listWidth, 0, windowWidth, windowHeight - chatHeight);
}

BCRect ZCFitBrowserToWorkArea(const BCRect& browser, const BCRect& work, int32_t listWidth,
                              int32_t chatHeight, bool listShown, bool chatShown) {
    BCRect rect = browser;
    if (listShown && rect.left - listWidth < 0) {
        if (rect.Width() + listWidth > work.right) {
            rect.left = listWidth;
            rect.right = work.right;
        } else {
            const int32_t shift = listWidth - rect.left;
            rect.left += shift;
            rect.right += shift;
        }
    }
    if (chatShown && rect.bottom + chatHeight > work.bottom) {
        if (rect.Height() + chatHeight > work.bottom) {
            rect.top = work.top;
            rect.bottom = work.bottom - chatHeight;
        } else {
            const int32_t excess = rect.bottom + chatHeight - work.bottom;
            rect.top -= excess;
            rect.bottom -= excess;
        }
    }
    return rect;
}

int32_t ZCApplicableChatHeight(int32_t chatHeight, const BCRect& work) {
    const int32_t limit = work.Height() - kZCDockedReserve;
    if (chatHeight > limit)
        return std::max(limit, kZCMinChatHeight);
    return chatHeight;
}

BCRect ZCInsideWorkArea(const BCRect& rect, const BCRect& work) {
    const int32_t width = std::min(rect.Width(), work.Width());
    const int32_t height = std::min(rect.Height(), work.Height());
    const int32_t left = std::max(work.left, std::min(rect.left, work.right - width));
    const int32_t top = std::max(work.top, std::min(rect.top, work.bottom - height));
    return Box(left, top, width, height);
}

BCRect ZCWorkspaceToScreen(const BCRect& normal, const BCRect& monitor, const BCRect& work,
                           bool toolWindow) {
    if (toolWindow)
        return normal;
    const int32_t dx = work.left - monitor.left, dy = work.top - monitor.top;
    return BCRect{normal.left + dx, normal.top + dy, normal.right + dx, normal.bottom + dy};
}

ZCBrowserEdges ZCFollowBrowserEdges(const BCRect& r, const BCRect& last, const BCRect& frame,
                                    int32_t listWidth, int32_t chatHeight, bool listShown,
                                    bool chatShown) {
    ZCBrowserEdges edges = {listWidth, chatHeight, false};
    const bool allMoved = r.left != last.left && r.top != last.top && r.right != last.right &&
                          r.bottom != last.bottom;
    if (allMoved)
        return edges;
    const bool leftMoved = r.left != last.left;
    const bool bottomMoved = r.bottom != last.bottom;
    if (chatShown && bottomMoved) {
        edges.chatHeight = frame.Height() - r.Height();
        if (edges.chatHeight < kZCMinChatHeight) {
            edges.chatHeight = kZCMinChatHeight;
            edges.limitHit = true;
        }
    }
    if (leftMoved && listShown) {
        edges.listWidth = frame.Width() - r.Width();
        if (edges.listWidth < kZCMinListWidth) {
            edges.listWidth = kZCMinListWidth;
            edges.limitHit = true;
        } else if (edges.listWidth > kZCMaxListWidth) {
            edges.listWidth = kZCMaxListWidth;
            edges.limitHit = true;
        }
    }
    return edges;
}

namespace {

// The list pane's children that the layout places only when forced.
void PlaceListPane(const ZCLayoutInput& in, ZCLayoutPlaces& places) {
    const int32_t lw = in.listWidth, h = in.height;
    const int32_t L = kZCMarginLeft, T = kZCMarginTop, R = kZCMarginRight, B = kZCMarginBottom;
    if (in.listHandleVisible)
        places.Place(ZC_SLOT_LIST_HANDLE,
                     Edges(lw - in.leftBorder - 1, 0, lw - in.leftBorder + 2, h));
    places.Place(ZC_SLOT_MAIN_MENU, Edges(L, T, L + 64, T + 36));
    const ZCChildSlot column[] = {ZC_SLOT_HIDE_BOTH_LIST, ZC_SLOT_HIDE_LIST, ZC_SLOT_DOCKING_LIST,
                                  ZC_SLOT_LIST_WIDTH};
    for (int32_t k = 0; k < 4; ++k)
        places.Place(column[k], Box(lw - R - 16, T + 19 * k, 16, 16));
    places.Place(ZC_SLOT_HOT_PLACES, Box(L, T + 37, 65, 16));
    places.Place(ZC_SLOT_SHOW_DOMAIN, Box(L, T + 55, 20, 20));
    places.Place(ZC_SLOT_SHOW_SITE, Box(L, T + 77, 20, 20));
    places.Place(ZC_SLOT_DOMAIN_ACTIVITY, Box(L + 22, T + 60, 8, 9));
    places.Place(ZC_SLOT_SITE_ACTIVITY, Box(L + 22, T + 82, 8, 9));
    places.Place(ZC_SLOT_DOMAIN_COUNT, Box(L + 32, T + 55, 30, 20));
    places.Place(ZC_SLOT_SITE_COUNT, Box(L + 32, T + 77, 30, 20));
    places.Place(ZC_SLOT_STATUS_STRIP, Edges(L, h - B - 23, lw - R - 24, h - B));
    places.Place(ZC_SLOT_TOGGLE_CHAT, Box(lw - R - 22, h - B - 21, 22, 20));
}

void PlaceChatPane(const ZCLayoutInput& in, ZCLayoutPlaces& places) {
    const int32_t lw = in.listWidth, w = in.width, h = in.height;
    const int32_t L = kZCMarginLeft, T = kZCMarginTop, R = kZCMarginRight, B = kZCMarginBottom;
    const int32_t top = places.chatTop;
    const int32_t x0 = lw + R - 8;
    if (in.floating) {
        const int32_t pictureTop = (T + top) / 2 - 15;
        places.Place(ZC_SLOT_FLOATING_PICTURE, Edges(x0, pictureTop, w - L, pictureTop + 26));
    } else if (in.chatHandleVisible) {
        const int32_t handleTop = h + in.bottomBorder - in.chatHeight - 2;
        places.Place(ZC_SLOT_CHAT_HANDLE, Edges(lw - in.leftBorder, handleTop, w, handleTop + 3));
    }
    places.Place(ZC_SLOT_TOGGLE_LIST, Box(x0, top, 25, 16));
    places.Place(ZC_SLOT_CHAT_VIEWS, Edges(x0, top + 18, w - L, h - B - in.lineExtra - 28));
    const BCRect input = Edges(x0, h - B - in.lineExtra - 26, w - L - 111, h - B);
    places.Place(ZC_SLOT_INPUT, input);
    const BCRect send = Box(input.right + 2, input.top + 3, 58, 19);
    places.Place(ZC_SLOT_SEND, send);
    places.Place(ZC_SLOT_RATE_METERS, Box(send.right + 2, send.top + 5, 49, 10));

    // From the right: hide both, hide, docking and, docked, the height toggle.
    const ZCChildSlot row[] = {ZC_SLOT_HIDE_BOTH_CHAT, ZC_SLOT_HIDE_CHAT, ZC_SLOT_DOCKING_CHAT,
                               ZC_SLOT_CHAT_HEIGHT};
    const int32_t count = in.floating ? 3 : 4;
    int32_t lastLeft = w - L - 16;
    for (int32_t k = 0; k < count; ++k) {
        lastLeft = w - L - 16 - 17 * k;
        places.Place(row[k], Box(lastLeft, top, 16, 16));
    }
    const BCRect lock = Box(lastLeft - 42, top - 2, 41, 19);
    places.Place(ZC_SLOT_LOCK, lock);
    const int32_t limit = lock.left - 2;
    const ZCChildSlot tools[] = {ZC_SLOT_TEXT_COLOR, ZC_SLOT_BACK_COLOR, ZC_SLOT_HYPERLINK,
                                 ZC_SLOT_BEEP, ZC_SLOT_CHAT_SETTINGS};
    for (int32_t k = 0; k < 5; ++k) {
        places.Place(tools[k], Box(lw + R + 19 + 21 * k, top - 1, 19, 19));
        places.slots[tools[k]].fits = places.slots[tools[k]].rect.right < limit;
    }
    const int32_t nameLeft = places.slots[ZC_SLOT_CHAT_SETTINGS].rect.left + 21;
    places.Place(ZC_SLOT_ROOM_NAME, Edges(nameLeft, top - 2, limit, top - 2 + 19));
    places.slots[ZC_SLOT_ROOM_NAME].fits = limit > nameLeft + 4;
}

// The list pane's lists, invitation, banner and clock, placed whenever the pane is shown.
void PlaceListContents(const ZCLayoutInput& in, ZCLayoutPlaces& places) {
    const int32_t lw = in.listWidth, h = in.height;
    const int32_t L = kZCMarginLeft, T = kZCMarginTop, R = kZCMarginRight, B = kZCMarginBottom;
    const int32_t inner = lw - L - R;
    const bool wide = lw > kWideList;
    const int32_t clockRow = in.internetTime && !wide ? 71 : 37;
    if (in.inviteVisible) {
        if (wide)
            places.Place(ZC_SLOT_INVITE, Box((lw - 39) / 2, T + 23, kInviteWidth, kInviteHeight));
        else
            places.Place(ZC_SLOT_INVITE, Box((inner - kInviteWidth) / 2 + L - 1,
                                             h - B - clockRow - 73, kInviteWidth, kInviteHeight));
    }
    const int32_t listBottom = h - clockRow - B - (in.inviteVisible && !wide ? 75 : 23);
    places.Place(ZC_SLOT_USER_LISTS, Edges(L, T + 99, L + inner, listBottom));
    const int32_t rowTop = h - B - 24 - kBannerHeight;
    if (clockRow == 71) {
        const int32_t x = (inner - kBannerWidth) / 2 + L;
        places.Place(ZC_SLOT_INTERNET_TIME, Box(x, rowTop, kBannerWidth, kBannerHeight));
        places.Place(ZC_SLOT_BANNER,
                     Box(x, rowTop - 4 - kBannerHeight, kBannerWidth, kBannerHeight));
    } else if (in.internetTime && wide) {
        const int32_t d = (inner - 2 * kBannerWidth) / 3;
        places.Place(ZC_SLOT_INTERNET_TIME, Box(L + d, rowTop, kBannerWidth, kBannerHeight));
        places.Place(ZC_SLOT_BANNER,
                     Box(L + d + kBannerWidth + d, rowTop, kBannerWidth, kBannerHeight));
    } else {
        places.Place(ZC_SLOT_BANNER,
                     Box((inner - kBannerWidth) / 2 + L, rowTop, kBannerWidth, kBannerHeight));
    }
}

} // namespace

ZCLayoutPlaces ZCPlaceChildren(const ZCLayoutInput& input, bool forced) {
    ZCLayoutPlaces places;
    places.chatTop = input.floating ? 46 : input.height + input.bottomBorder - input.chatHeight + 8;
    if (input.width <= 0 || input.height <= 0)
        return places;
    if (forced && input.listShown)
        PlaceListPane(input, places);
    if (forced && input.chatShown)
        PlaceChatPane(input, places);
    if (input.listShown)
        PlaceListContents(input, places);
    return places;
}

int32_t ZCInputLineExtra(int32_t magnify, int32_t sampleHeight) {
    int32_t base = 0;
    if (magnify == 100)
        base = 6;
    else if (magnify == 133)
        base = 14;
    else if (magnify == 200)
        base = 32;
    return base + sampleHeight - 18;
}

std::string ZCCaptionTitle(const std::string& title, bool domainRoom) {
    if (!title.empty())
        return title;
    return domainRoom ? "Domain Chatroom" : "Site Chatroom";
}

std::string ZCRoomNameText(const std::string& title, int32_t userCount, bool ownUserOffline) {
    if (ownUserOffline || title.empty())
        return title;
    if (userCount == 0)
        return "Connecting to: " + title;
    if (userCount == 1)
        return "You are alone in: " + title;
    return "Total " + std::to_string(userCount) + " users in: " + title;
}
