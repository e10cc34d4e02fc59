#include "ZCSearchBarLayout.h"

#include <algorithm>

namespace {

ZCRect At(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
}

// The search part of a subject-only bar starts right after the toggle.
constexpr int kSubjectOnlySearchX = 56;
constexpr int kSubjectOnlyFieldX = 79;
// Client width that is not the search field's: "For:", GO and the small buttons.
constexpr int kFieldMargin = 66;
constexpr int kComboGap = 128;
// A fixed bar's field after a refit.
constexpr int kFixedFieldNarrowing = 8;
constexpr int kFixedFieldDropDown = 88;

} // namespace

int SearchFieldWidth(int clientWidth, const ZCSearchBarMetrics& metrics, bool subjectOnly) {
    return clientWidth - kFieldMargin - (subjectOnly ? kSubjectOnlySearchX : metrics.searchX);
}

ZCSearchBarLayout LayOutSearchBar(int clientWidth, const ZCSearchBarMetrics& metrics, bool compact,
                                  bool subjectOnly) {
    const int cx = clientWidth;
    ZCSearchBarLayout layout;
    layout.grip = At(-1, 1, 7, 31);
    layout.options = At(9, 2, 54, 27);
    layout.toggle = At(67, 2, 8, 27);
    layout.searchLabel = At(77, 7, compact ? 40 : 45, 20);
    layout.groupCombo = At(123, 5, metrics.groupWidth, 20);
    layout.toolCombo = At(metrics.toolX, 5, metrics.toolWidth, 20);
    layout.forLabel = compact ? At(metrics.searchX, 7, 20, 17) : At(metrics.searchX - 2, 7, 22, 17);
    // A bar that cannot widen (the screen has no room, or the host's window holds it) still
    // gives its field the minimum, past its right edge if need be.
    layout.field = At(subjectOnly ? kSubjectOnlyFieldX : metrics.searchX + 23, 5,
                      std::max(SearchFieldWidth(cx, metrics, subjectOnly), kZCMinFieldWidth), 176);
    layout.go = At(cx - 38, 5, 23, 21);
    layout.minimize = At(cx - 10, -1, 10, 9);
    layout.close = At(cx - 10, 9, 10, 9);
    layout.help = At(cx - 10, 19, 10, 9);
    return layout;
}

void PlaceGroupCombo(ZCSearchBarMetrics& metrics, int groupWidth, bool severalTools) {
    metrics.groupWidth = groupWidth;
    if (severalTools) {
        metrics.toolX = groupWidth + kComboGap;
        metrics.searchX = metrics.toolX + metrics.toolWidth + 5;
    } else {
        metrics.searchX = groupWidth + kComboGap;
    }
}

void PlaceToolCombo(ZCSearchBarMetrics& metrics, int toolWidth) {
    metrics.toolWidth = toolWidth;
    metrics.searchX = metrics.toolX + toolWidth + 5;
}

ZCFixedBarFit FitFixedBar(int clientWidth, const ZCSearchBarMetrics& metrics, bool subjectOnly,
                          bool mayWiden) {
    ZCFixedBarFit fit;
    fit.fieldWidth = SearchFieldWidth(clientWidth, metrics, subjectOnly);
    if (fit.fieldWidth < kZCMinFieldWidth) {
        if (mayWiden)
            fit.widenBy = kZCMinFieldWidth - fit.fieldWidth;
        fit.fieldWidth = kZCMinFieldWidth;
    }
    return fit;
}

ZCRect FixedBarField(const ZCRect& laidOut, int fieldWidth) {
    return At(laidOut.left, laidOut.top, fieldWidth - kFixedFieldNarrowing, kFixedFieldDropDown);
}

int FreeBarWidth(int barWidth, int clientWidth, int fieldWidth, const ZCSearchBarMetrics& metrics,
                 bool subjectOnly, int screenWidth) {
    const int kept = fieldWidth < kZCMinFieldWidth ? kZCMinFieldWidth : fieldWidth;
    const int width = barWidth + kept - SearchFieldWidth(clientWidth, metrics, subjectOnly);
    return width <= screenWidth ? width : barWidth;
}

int TypedTextBarWidth(int textWidth, int barWidth, int frame, int fieldWidth, int naturalWidth,
                      const ZCSearchBarMetrics& metrics, bool subjectOnly, int screenWidth) {
    int width = textWidth + barWidth - fieldWidth;
    if (width < naturalWidth)
        width = naturalWidth;
    const int field = SearchFieldWidth(width - frame, metrics, subjectOnly);
    if (field < kZCMinFieldWidth)
        width += kZCMinFieldWidth - field;
    return width < screenWidth ? width : screenWidth;
}

int SubjectOnlyBarWidth(int barWidth, const ZCSearchBarMetrics& metrics, bool hiding,
                        int screenWidth) {
    const int part = metrics.searchX - kSubjectOnlySearchX;
    if (hiding)
        return barWidth - part;
    return barWidth + part <= screenWidth ? barWidth + part : barWidth;
}
