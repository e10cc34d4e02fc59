#include "ZCSearchBarDocking.h"

namespace {

constexpr uint32_t kDockedAbove = 1;
constexpr uint32_t kDockedBelow = 2;
constexpr int kDockedFieldWidth = 88;
constexpr int kBackInside = 10;
constexpr int kLeftBorder = 4;  // less than this many pixels from the left edge
constexpr int kRightBorder = 3; // at most this many from the right edge

ZCRect Sized(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

bool Overlap(const ZCRect& a, const ZCRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

ZCBarOffsets DecodeBarOffsets(uint32_t answer) {
    return {static_cast<int>(answer & 0xFFFF), static_cast<int>(answer >> 16)};
}

uint32_t EncodeDockedPlacement(bool above) {
    return static_cast<uint32_t>(kZCBarHeight) << 16 | (above ? kDockedAbove : kDockedBelow);
}

ZCRect BarBesideBrowser(const ZCRect& browser, bool above, const ZCBarOffsets& offsets) {
    ZCRect bar =
        above ? ZCRect{browser.left, browser.top - kZCBarHeight, browser.right, browser.top}
              : ZCRect{browser.left, browser.bottom, browser.right, browser.bottom + kZCBarHeight};
    bar.left -= offsets.x;
    if (!above) {
        bar.top += offsets.y;
        bar.bottom += offsets.y;
    }
    return bar;
}

ZCRect BarStripOfWorkArea(const ZCRect& work, bool above) {
    return above ? ZCRect{work.left, work.top, work.right, work.top + kZCBarHeight}
                 : ZCRect{work.left, work.bottom - kZCBarHeight, work.right, work.bottom};
}

ZCRect BrowserRestOfWorkArea(const ZCRect& work, bool above, const ZCBarOffsets& offsets) {
    ZCRect rest = work;
    if (above)
        rest.top += kZCBarHeight;
    else
        rest.bottom -= kZCBarHeight;
    return WorkAreaGivenBack(rest, offsets);
}

ZCRect WorkAreaGivenBack(const ZCRect& work, const ZCBarOffsets& offsets) {
    return {work.left + offsets.x, work.top, work.right, work.bottom - offsets.y};
}

bool BarApartFromBrowser(const ZCRect& bar, const ZCRect& browser, bool above) {
    return above ? bar.bottom < browser.top : browser.bottom < bar.top;
}

int BarWidthForField(int fieldWidth, const ZCSearchBarMetrics& metrics, bool subjectOnly) {
    // The inverse of SearchFieldWidth.
    return fieldWidth - SearchFieldWidth(0, metrics, subjectOnly);
}

int DockedBarWidth(const ZCSearchBarMetrics& metrics, bool subjectOnly) {
    return BarWidthForField(kDockedFieldWidth, metrics, subjectOnly);
}

ZCRect BackInsideWorkArea(const ZCRect& window, const ZCRect& work) {
    if (Overlap(window, work))
        return window;
    return Sized(work.right - kBackInside - window.Width(),
                 work.bottom - kBackInside - window.Height(), window.Width(), window.Height());
}

ZCBarDragStep DragBar(const ZCBarDragState& state, const ZCRect& window, int cursorX, int cursorY,
                      const ZCRect& work, int screenWidth) {
    ZCBarDragStep step;
    step.window = window;
    step.snappedEdge = state.snappedEdge;
    const ZCRect centred =
        Sized(cursorX - state.floatingWidth / 2, cursorY, state.floatingWidth, kZCBarHeight);
    if (state.snappedEdge == kZCEdgeNone) {
        const bool top = cursorY <= work.top;
        const bool bottom = !top && cursorY >= work.bottom - 1;
        if (top || bottom) {
            const int edge = top ? kZCEdgeTop : kZCEdgeBottom;
            step.snappedEdge = edge;
            step.freshStrip = state.reservedEdge != edge;
            const int stripTop = !step.freshStrip ? state.reservedStrip.top
                                 : top            ? work.top
                                                  : work.bottom - kZCBarHeight;
            step.window = Sized(0, stripTop, screenWidth, kZCBarHeight);
        } else if (state.reservedEdge != kZCEdgeNone) {
            step.window = centred;
        } else {
            step.window = Sized(cursorX - state.offsetX, cursorY - state.offsetY, window.Width(),
                                window.Height());
        }
    } else if ((state.snappedEdge == kZCEdgeTop && cursorY > work.top) ||
               (state.snappedEdge == kZCEdgeBottom && cursorY < work.bottom - 1)) {
        step.snappedEdge = kZCEdgeNone;
        step.unsnapped = true;
        step.window = centred;
    }
    step.moved = !(step.window == window);
    return step;
}

int SizingBorderAt(int x, const ZCRect& window) {
    if (x - window.left < kLeftBorder)
        return -1;
    if (window.right - x <= kRightBorder)
        return 1;
    return 0;
}

ZCSizedBar SizedBar(int left, int right, const ZCSearchBarMetrics& metrics, bool subjectOnly) {
    if (right < left)
        right = left;
    const int field = SearchFieldWidth(right - left, metrics, subjectOnly);
    if (field < kZCMinFieldWidth)
        right += kDockedFieldWidth - field;
    return {left, right - left};
}
