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
