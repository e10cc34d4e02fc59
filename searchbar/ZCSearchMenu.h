// The group or tool menu as a popup: built from its plan, opened at the left edge of its combo
// (above it when there is room), its captions owned for the time it is shown.
#pragma once

#include "BCMenu.h"
#include "BCVector.h"
#include "ZCSearchMenuPlan.h"

#include <windows.h>

#include <vector>

class ZCSearchMenu {
public:
    ZCSearchMenu() = default;
    ~ZCSearchMenu();
    ZCSearchMenu(const ZCSearchMenu&) = delete;
    ZCSearchMenu& operator=(const ZCSearchMenu&) = delete;

    // captionFont draws the owner-drawn captions.
    bool Build(const std::vector<ZCMenuEntry>& plan, HFONT captionFont);
    BCMenu& Menu() { return m_menu; }
    const BCPtrVector<BCSeperatorMenuItem>& Captions() const { return m_captions; }
    // Where the menu opens for a combo at that screen rectangle.
    POINT Position(const RECT& combo) const;
    // Tracks the menu for the owner, which then gets the chosen command.
    void Track(HWND owner, const RECT& combo);

    static ZCMenuMetrics SystemMetrics(bool compact);

private:
    BCMenu m_menu;
    BCPtrVector<BCSeperatorMenuItem> m_captions;
    std::vector<ZCMenuEntry> m_plan;
    bool m_compact = false;
};
