#include "ZCSearchBarPlacement.h"

namespace {

// Bytes and nibbles of the three values.
constexpr uint32_t kWidthMask = 0xFFFF;
constexpr uint32_t kOnTopBits = 0x00FF0000;
constexpr uint32_t kSubjectOnlyBits = 0x0F000000;
constexpr uint32_t kAutoSubmitBits = 0xF0000000;
constexpr uint32_t kEdgeMask = 0xFF;
constexpr uint32_t kDockAboveBits = 0x0000FF00;
constexpr uint32_t kShownBits = 0x00FF0000;
constexpr uint32_t kDockingBits = 0xFF000000;

// Positions are kept in 16 bits each; the bar is never saved off the top or left.
uint32_t Coordinate(int value) {
    if (value < 0)
        return 0;
    return value > 0xFFFF ? 0xFFFF : static_cast<uint32_t>(value);
}

int KnownEdge(uint32_t value) {
    return value == kZCEdgeTop || value == kZCEdgeBottom ? static_cast<int>(value) : kZCEdgeNone;
}

} // namespace

uint32_t EncodeSizeAndZOrder(const ZCSearchBarSettings& settings) {
    return Coordinate(settings.width) | (settings.alwaysOnTop ? kOnTopBits : 0) |
           (settings.subjectOnly ? kSubjectOnlyBits : 0) |
           (settings.autoSubmit ? kAutoSubmitBits : 0);
}

uint32_t EncodeWindowPos(const ZCSearchBarSettings& settings) {
    return Coordinate(settings.left) | (Coordinate(settings.top) << 16);
}

uint32_t EncodeDockedState(const ZCSearchBarSettings& settings) {
    return static_cast<uint32_t>(KnownEdge(static_cast<uint32_t>(settings.snappedEdge))) |
           (settings.dockAbove ? kDockAboveBits : 0) | (settings.shown ? kShownBits : 0) |
           (settings.dockingEnabled ? kDockingBits : 0);
}

void DecodeSizeAndZOrder(uint32_t value, int screenWidth, ZCSearchBarSettings& settings) {
    int width = static_cast<int>(value & kWidthMask);
    settings.width = width >= screenWidth ? width * 2 / 3 : width;
    settings.alwaysOnTop = (value & kOnTopBits) != 0;
    settings.subjectOnly = (value & kSubjectOnlyBits) != 0;
    settings.autoSubmit = (value & kAutoSubmitBits) != 0;
}

void DecodeWindowPos(uint32_t value, ZCSearchBarSettings& settings) {
    settings.left = static_cast<int>(value & 0xFFFF);
    settings.top = static_cast<int>(value >> 16);
}

void DecodeDockedState(uint32_t value, ZCSearchBarSettings& settings) {
    settings.snappedEdge = KnownEdge(value & kEdgeMask);
    settings.dockAbove = (value & kDockAboveBits) != 0;
    settings.shown = (value & kShownBits) != 0;
    settings.dockingEnabled = (value & kDockingBits) != 0;
    settings.resumeSide =
        settings.dockingEnabled ? (settings.dockAbove ? kZCResumeAbove : kZCResumeBelow) : 0;
}

ZCRect SavedBarRect(const ZCSearchBarSettings& settings) {
    return {settings.left, settings.top, settings.left + settings.width,
            settings.top + kZCBarHeight};
}

ZCRect CursorBarRect(int cursorX, int cursorY, int screenWidth) {
    int left = cursorX + 344 > screenWidth ? screenWidth - kZCDefaultBarWidth : cursorX - 114;
    int top = cursorY - 9;
    return {left, top, left + kZCDefaultBarWidth, top + kZCBarHeight};
}

ZCRect EdgeStrip(const ZCRect& queried, int edge) {
    ZCRect strip = queried;
    if (edge == kZCEdgeTop)
        strip.bottom = strip.top + kZCBarHeight;
    else if (edge == kZCEdgeBottom)
        strip.top = strip.bottom - kZCBarHeight;
    return strip;
}
