// What the group and tool menus show, where they open, and which list item a menu command
// names. Window-free; the bar turns a plan into a popup menu.
#pragma once

#include "ZCSearchEngine.h"

#include <cstdint>
#include <string>
#include <vector>

// Menu commands name list items: 45010 + index. Items past the last id are not offered, so no
// item of an outside list can take the id of one of the bar's own commands.
constexpr uint32_t kZCFirstToolCommand = 45010;
constexpr uint32_t kZCLastToolCommand = 45210;

enum class ZCMenuEntryKind {
    kText,      // a plain item with its command
    kCaption,   // an owner-drawn, disabled caption
    kSeparator, // a plain separator
};

struct ZCMenuEntry {
    ZCMenuEntryKind kind;
    uint32_t id; // 0 for captions and separators
    std::string text;
    bool checked;
};

std::vector<ZCMenuEntry> GroupMenuPlan(const ZCSearchEngineList& list);
// Empty when the current group has no tools of its own.
std::vector<ZCMenuEntry> ToolMenuPlan(const ZCSearchEngineList& list);

// The command of the item, or false when it has none.
bool ToolCommandOf(int32_t index, uint32_t& command);
// The item a command names, or false when it names none.
bool ToolIndexOf(uint32_t command, int32_t& index);

// The system metrics that the menu's height estimate uses.
struct ZCMenuMetrics {
    bool compact; // the icon title font is 8 pixels high
    bool ntPlatform;
    int dialogFrameHeight; // SM_CYDLGFRAME
    int menuButtonHeight;  // SM_CYMENUSIZE
};

int EstimateMenuHeight(const std::vector<ZCMenuEntry>& plan, const ZCMenuMetrics& metrics);
// The menu's top: above the combo, or below it when there is no room above.
int MenuTop(int comboTop, int comboBottom, int estimatedHeight, const ZCMenuMetrics& metrics);
