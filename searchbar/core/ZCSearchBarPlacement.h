// The floating bar's placement as it is kept between runs (three registry values), and the
// geometry of its first placement and of its application-bar strip. Window-free.
#pragma once

#include <cstdint>

constexpr int kZCBarHeight = 36;
constexpr int kZCDefaultBarWidth = 458;

// Screen edges of a snapped bar.
constexpr int kZCEdgeNone = 0;
constexpr int kZCEdgeTop = 1;
constexpr int kZCEdgeBottom = 2;

// Sides to dock on again once the main program lets the bar dock (0: none).
constexpr int kZCResumeAbove = 1;
constexpr int kZCResumeBelow = 2;

struct ZCRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const ZCRect& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
};

struct ZCSearchBarSettings {
    int width = kZCDefaultBarWidth;
    bool alwaysOnTop = true;
    bool subjectOnly = false;
    bool autoSubmit = false;
    int left = 0;
    int top = 0;
    int snappedEdge = kZCEdgeNone;
    bool dockAbove = true;
    bool shown = true;
    bool dockingEnabled = false;
    int resumeSide = 0;
};

// "WebSearchSizeAndZOrder", "WebSearchWindowPos" and "WebSearchDockedState".
uint32_t EncodeSizeAndZOrder(const ZCSearchBarSettings& settings);
uint32_t EncodeWindowPos(const ZCSearchBarSettings& settings);
uint32_t EncodeDockedState(const ZCSearchBarSettings& settings);
// A saved width that is not less than the screen's is taken as two thirds of it.
void DecodeSizeAndZOrder(uint32_t value, int screenWidth, ZCSearchBarSettings& settings);
void DecodeWindowPos(uint32_t value, ZCSearchBarSettings& settings);
void DecodeDockedState(uint32_t value, ZCSearchBarSettings& settings);

// The bar's rectangle from the saved values.
ZCRect SavedBarRect(const ZCSearchBarSettings& settings);
// Without saved values: under the cursor, or against the right screen edge near it.
ZCRect CursorBarRect(int cursorX, int cursorY, int screenWidth);
// The 36-pixel strip of the edge in the rectangle that the shell answers for it.
ZCRect EdgeStrip(const ZCRect& queried, int edge);
