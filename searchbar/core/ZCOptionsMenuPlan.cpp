#include "ZCOptionsMenuPlan.h"

namespace {

ZCOptionsMenuItem Item(uint32_t id, const char* text, bool checked = false) {
    ZCOptionsMenuItem item;
    item.id = id;
    item.text = text;
    item.checked = checked;
    return item;
}

ZCOptionsMenuItem Separator() {
    return ZCOptionsMenuItem{};
}

// Placement and docking: nothing here in the host's window.
void AddPlacement(const ZCOptionsMenuState& state, std::vector<ZCOptionsMenuItem>& plan) {
    const size_t start = plan.size();
    if (!state.dockedToBrowser)
        plan.push_back(Item(kZCCommandAlwaysOnTop, "Always On Top", state.alwaysOnTop));
    // The main program's registration suspends docking to browsers: nothing to choose then.
    if (!state.mainProgramRegistered && (state.browserKind == kZCBrowserKindNetscape ||
                                         state.browserKind == kZCBrowserKindExplorer)) {
        ZCOptionsMenuItem docking = Item(0, "Docking To Browser");
        const bool on = state.dockingEnabled;
        docking.items = {Item(kZCCommandNotDocking, "Not Docking", !on),
                         Item(kZCCommandDockAbove, "Docking To Top", on && state.dockAbove),
                         Item(kZCCommandDockBelow, "Docking To Bottom", on && !state.dockAbove)};
        plan.push_back(docking);
    }
    if (plan.size() > start)
        plan.push_back(Separator());
}

} // namespace

std::vector<ZCOptionsMenuItem> OptionsMenuPlan(const ZCOptionsMenuState& state) {
    std::vector<ZCOptionsMenuItem> plan;
    if (state.floating)
        AddPlacement(state, plan);
    plan.push_back(Item(kZCCommandAbout, "About Kiv Plix!"));
    plan.push_back(Item(kZCCommandHelp, "Web Search Help Page"));
    plan.push_back(Separator());
    plan.push_back(Item(kZCCommandNewSearch, "New Search"));
    plan.push_back(Item(kZCCommandClearRecent, "Clear Recent Searches"));
    plan.push_back(Item(kZCCommandAutoSubmit, "Auto Submit Query", state.autoSubmit));
    plan.push_back(Separator());
    if (state.floating) {
        const bool down = state.hiddenInTray || (state.dockedToBrowser && state.browserMinimized);
        plan.push_back(down ? Item(kZCCommandRestore, "Restore")
                            : Item(kZCCommandMinimize, "Minimize"));
    }
    plan.push_back(Item(kZCCommandClose, "Close"));
    return plan;
}
