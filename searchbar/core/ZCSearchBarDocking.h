// Where the floating bar goes when it docks to a browser, follows it, is dragged to a screen
// edge or sized: the geometry, without windows.
#pragma once

#include "ZCSearchBarLayout.h"
#include "ZCSearchBarPlacement.h"

#include <cstdint>

// Where a bar hidden in the tray waits, off the screen.
constexpr int kZCParkedX = -100;
constexpr int kZCParkedY = -100;

// What the main program's chat frame takes beside a browser: x to its left, y below it.
struct ZCBarOffsets {
    int x = 0;
    int y = 0;
};
// The main program's answer: x in the low word, y in the high word.
ZCBarOffsets DecodeBarOffsets(uint32_t answer);
// The answer to whether the bar is docked to a browser: the bar's height in the high word, 1
// (above) or 2 (below) in the low word.
uint32_t EncodeDockedPlacement(bool above);

// A browser that is not maximised: the bar spans it, 36 high, directly above or below it.
ZCRect BarBesideBrowser(const ZCRect& browser, bool above, const ZCBarOffsets& offsets);
// A maximised browser: the bar takes the work area's strip on its side, the browser the rest.
ZCRect BarStripOfWorkArea(const ZCRect& work, bool above);
ZCRect BrowserRestOfWorkArea(const ZCRect& work, bool above, const ZCBarOffsets& offsets);
// A maximised browser that the bar leaves gets the whole work area back.
ZCRect WorkAreaGivenBack(const ZCRect& work, const ZCBarOffsets& offsets);
// Whether a docked bar has come apart from its browser.
bool BarApartFromBrowser(const ZCRect& bar, const ZCRect& browser, bool above);

// The bar's width that gives its search field that width.
int BarWidthForField(int fieldWidth, const ZCSearchBarMetrics& metrics, bool subjectOnly);
// The width a docked bar needs: its field gets 88 pixels.
int DockedBarWidth(const ZCSearchBarMetrics& metrics, bool subjectOnly);
// A window that lies wholly outside the work area comes back to its bottom-right corner, 10
// pixels inside; any other stays.
ZCRect BackInsideWorkArea(const ZCRect& window, const ZCRect& work);

// Dragging the free bar: where it goes for a cursor position, and whether that snaps it to an
// edge or frees it.
struct ZCBarDragState {
    int snappedEdge = kZCEdgeNone;
    int reservedEdge = kZCEdgeNone;
    ZCRect reservedStrip; // the strip the reserved edge holds
    int floatingWidth = kZCDefaultBarWidth;
    int offsetX = 0; // the cursor's place in the window when the drag began
    int offsetY = 0;
};
struct ZCBarDragStep {
    ZCRect window;
    int snappedEdge = kZCEdgeNone;
    bool moved = false;
    // A snap to a strip of its own: the natural width becomes the floating width, and the new
    // rectangle is recorded.
    bool freshStrip = false;
    // Freed from an edge: the search field gets at least its minimum.
    bool unsnapped = false;
};
ZCBarDragStep DragBar(const ZCBarDragState& state, const ZCRect& window, int cursorX, int cursorY,
                      const ZCRect& work, int screenWidth);

// Sizing the free bar by a border: which border the cursor x is near (-1 left, 1 right, 0
// none), and where the bar ends up when the sizing frame is let go between left and right.
int SizingBorderAt(int x, const ZCRect& window);
struct ZCSizedBar {
    int left = 0;
    int width = 0;
};
ZCSizedBar SizedBar(int left, int right, const ZCSearchBarMetrics& metrics, bool subjectOnly);
