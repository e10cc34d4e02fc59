// Where the bar's children sit in its client area, and how the combos' widths move the search
// part. Window-free.
#pragma once

#include "ZCSearchBarPlacement.h"

// Layout values with their defaults, in pixels.
struct ZCSearchBarMetrics {
    int groupWidth = 145;
    int toolWidth = 150;
    int toolX = 240;
    int searchX = 400; // where "For:" and the search field begin
    int fieldWidth = 82;
};

struct ZCSearchBarLayout {
    ZCRect grip, options, toggle, searchLabel, groupCombo, toolCombo, forLabel, field, go, minimize,
        close, help;
};

// The search field never gets less than this.
constexpr int kZCMinFieldWidth = 80;

ZCSearchBarLayout LayOutSearchBar(int clientWidth, const ZCSearchBarMetrics& metrics, bool compact,
                                  bool subjectOnly);
// The field's width in a client area of that width.
int SearchFieldWidth(int clientWidth, const ZCSearchBarMetrics& metrics, bool subjectOnly);
// A new group text of that width: the tool combo (shown when the group has several tools)
// follows it, and the search part follows the combos.
void PlaceGroupCombo(ZCSearchBarMetrics& metrics, int groupWidth, bool severalTools);
void PlaceToolCombo(ZCSearchBarMetrics& metrics, int toolWidth);

// A bar whose width is not its own (snapped, docked or in the host's window) keeps it: the
// field takes what is left of the client width, at least its minimum, and a bar that may widen
// (a floating one) widens by what the minimum takes beyond.
struct ZCFixedBarFit {
    int fieldWidth = 0;
    int widenBy = 0;
};
ZCFixedBarFit FitFixedBar(int clientWidth, const ZCSearchBarMetrics& metrics, bool subjectOnly,
                          bool mayWiden);
// Where such a bar's field goes after the fit: that much narrower, its drop-down that high.
ZCRect FixedBarField(const ZCRect& laidOut, int fieldWidth);
// A free bar keeps its field's width and grows or shrinks around it, within the screen: its
// new width (the width it has when the screen has no room).
int FreeBarWidth(int barWidth, int clientWidth, int fieldWidth, const ZCSearchBarMetrics& metrics,
                 bool subjectOnly, int screenWidth);
// A free bar's width for a typed text of that width: the field grows with the text, the bar
// never gets narrower than its natural width, its field never less than the minimum, and the
// bar never wider than the screen. frame: the bar's width beyond its client area.
int TypedTextBarWidth(int textWidth, int barWidth, int frame, int fieldWidth, int naturalWidth,
                      const ZCSearchBarMetrics& metrics, bool subjectOnly, int screenWidth);
// A free bar that hides its search part (subject only) narrows by the part's width; showing it
// again widens it by as much, unless the screen has no room (then only the field moves).
int SubjectOnlyBarWidth(int barWidth, const ZCSearchBarMetrics& metrics, bool hiding,
                        int screenWidth);
