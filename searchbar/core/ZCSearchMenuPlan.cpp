#include "ZCSearchMenuPlan.h"

#include <algorithm>

namespace {

// A "_" name is a separator; "_" followed by a text is a caption of that text.
ZCMenuEntry CaptionEntry(const std::string& name) {
    if (name.size() == 1)
        return {ZCMenuEntryKind::kSeparator, 0, std::string(), false};
    return {ZCMenuEntryKind::kCaption, 0, name.substr(1), false};
}

} // namespace

bool ToolCommandOf(int32_t index, uint32_t& command) {
    if (index < 0 || static_cast<uint32_t>(index) > kZCLastToolCommand - kZCFirstToolCommand)
        return false;
    command = kZCFirstToolCommand + static_cast<uint32_t>(index);
    return true;
}

bool ToolIndexOf(uint32_t command, int32_t& index) {
    if (command < kZCFirstToolCommand || command > kZCLastToolCommand)
        return false;
    index = static_cast<int32_t>(command - kZCFirstToolCommand);
    return true;
}

std::vector<ZCMenuEntry> GroupMenuPlan(const ZCSearchEngineList& list) {
    std::vector<ZCMenuEntry> plan;
    uint32_t command = 0;
    for (int32_t i = 0; i < list.Count() && ToolCommandOf(i, command); ++i) {
        const std::string& name = list.Item(i).Name();
        switch (list.Kind(i)) {
        case ZCSearchItemKind::kGroupEntry:
            // By its index: two groups may have one name.
            plan.push_back({ZCMenuEntryKind::kText, command, name, i == list.CurrentGroup()});
            break;
        case ZCSearchItemKind::kCaption:
            plan.push_back(CaptionEntry(name));
            break;
        case ZCSearchItemKind::kMember:
            break;
        }
    }
    return plan;
}

std::vector<ZCMenuEntry> ToolMenuPlan(const ZCSearchEngineList& list) {
    std::vector<ZCMenuEntry> plan;
    uint32_t command = 0;
    for (int32_t member : list.Members(list.CurrentGroup())) {
        if (!ToolCommandOf(member, command))
            break;
        const std::string& name = list.Item(member).Name();
        if (!name.empty() && name[0] == '_')
            plan.push_back(CaptionEntry(name));
        else
            plan.push_back({ZCMenuEntryKind::kText, command, name, member == list.CurrentTool()});
    }
    return plan;
}

int EstimateMenuHeight(const std::vector<ZCMenuEntry>& plan, const ZCMenuMetrics& metrics) {
    const int itemHeight = std::max(16, metrics.menuButtonHeight) + (metrics.compact      ? 0
                                                                     : metrics.ntPlatform ? 3
                                                                                          : -2);
    const int separatorHeight = (metrics.compact      ? 4
                                 : metrics.ntPlatform ? 8
                                                      : 10) +
                                metrics.dialogFrameHeight;
    int height = 0;
    for (const ZCMenuEntry& entry : plan) {
        switch (entry.kind) {
        case ZCMenuEntryKind::kCaption:
            height += 10;
            break;
        case ZCMenuEntryKind::kSeparator:
            height += separatorHeight;
            break;
        case ZCMenuEntryKind::kText:
            height += itemHeight - 1;
            break;
        }
    }
    return height;
}

int MenuTop(int comboTop, int comboBottom, int estimatedHeight, const ZCMenuMetrics& metrics) {
    int top = comboTop - estimatedHeight - metrics.dialogFrameHeight - 2;
    return top < 0 ? comboBottom + 1 : top;
}
