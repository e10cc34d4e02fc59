// What the bar's options menu shows for the bar's state, in order: placement and docking
// (floating only), the bar's commands, the tray, and Close. Window-free; the bar turns a plan
// into a popup menu.
#pragma once

#include "ZCBrowserKind.h"

#include <cstdint>
#include <string>
#include <vector>

// Commands of the bar's own menus.
constexpr uint32_t kZCCommandClose = 45220;
constexpr uint32_t kZCCommandMinimize = 45221;
constexpr uint32_t kZCCommandAlwaysOnTop = 45222;
constexpr uint32_t kZCCommandNotDocking = 45223;
constexpr uint32_t kZCCommandDockBelow = 45224;
constexpr uint32_t kZCCommandDockAbove = 45225;
constexpr uint32_t kZCCommandNewSearch = 45226;
constexpr uint32_t kZCCommandAbout = 45227;
constexpr uint32_t kZCCommandRestore = 45228;
constexpr uint32_t kZCCommandAutoSubmit = 45229;
constexpr uint32_t kZCCommandClearRecent = 45230;
constexpr uint32_t kZCCommandHelp = 45231;

struct ZCOptionsMenuState {
    bool floating = true;
    bool alwaysOnTop = true;
    bool dockedToBrowser = false;
    bool mainProgramRegistered = false;
    int browserKind = kZCBrowserKindExplorer; // the host's preferred kind
    bool dockingEnabled = false;
    bool dockAbove = true;
    bool autoSubmit = false;
    bool hiddenInTray = false;
    bool browserMinimized = false; // the browser it is docked to
};

// A command, a separator (id 0, no text) or a sub-menu (id 0, its items).
struct ZCOptionsMenuItem {
    uint32_t id = 0;
    std::string text;
    bool checked = false;
    std::vector<ZCOptionsMenuItem> items;
    bool IsSeparator() const { return id == 0 && items.empty(); }
};

std::vector<ZCOptionsMenuItem> OptionsMenuPlan(const ZCOptionsMenuState& state);
