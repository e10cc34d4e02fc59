// What the menu tests read back from a built menu, through its real handle: each entry's id,
// text, state, icon and sub-menu.
#pragma once

#include "BCMenu.h"
#include "ZCPopupMenu.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace frametest {

struct MenuEntry {
    UINT id = 0; // 0: a separator (or a popup entry without an id)
    std::string text;
    bool separator = false;
    bool grayed = false;
    bool checked = false;
    bool radio = false;
    bool ownerDrawn = false;
    int icon = -1; // the owner-drawn entry's image in its strip
    std::vector<MenuEntry> sub;
};

inline std::vector<MenuEntry> ReadMenuEntries(HMENU menu) {
    std::vector<MenuEntry> entries;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[128] = "";
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_DATA;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info))
            continue;
        MenuEntry entry;
        entry.id = info.wID;
        entry.separator = (info.fType & MFT_SEPARATOR) != 0;
        entry.ownerDrawn = (info.fType & MFT_OWNERDRAW) != 0;
        entry.radio = (info.fType & MFT_RADIOCHECK) != 0;
        entry.grayed = !entry.separator && (info.fState & MFS_GRAYED) != 0;
        entry.checked = (info.fState & MFS_CHECKED) != 0;
        if (entry.ownerDrawn && info.dwItemData) {
            auto* item = reinterpret_cast<BCSeperatorMenuItem*>(info.dwItemData);
            entry.text = item->Text() ? item->Text() : "";
            // A popup entry's id is its sub-menu's handle; the item keeps its command id.
            if (info.hSubMenu)
                entry.id = item->Id();
            if (auto* icon = dynamic_cast<BCMenuItem*>(item))
                entry.icon = icon->ImageIndex();
        } else if (!entry.separator) {
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            entry.text = text;
        }
        if (info.hSubMenu)
            entry.sub = ReadMenuEntries(info.hSubMenu);
        entries.push_back(entry);
    }
    return entries;
}

inline std::vector<UINT> Ids(const std::vector<MenuEntry>& entries) {
    std::vector<UINT> ids;
    for (const MenuEntry& entry : entries)
        ids.push_back(entry.id);
    return ids;
}

inline const MenuEntry* FindEntry(const std::vector<MenuEntry>& entries, UINT id) {
    auto found = std::find_if(entries.begin(), entries.end(),
                              [id](const MenuEntry& entry) { return entry.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

// While it lives, every menu the frame tracks is read and answered with the next pick (0:
// nothing chosen) in place of the user.
class MenuChooser {
public:
    MenuChooser() {
        ZCMenuTracking::SetChooser([this](HMENU menu, POINT) {
            shown.push_back(ReadMenuEntries(menu));
            if (picks.empty())
                return 0u;
            const UINT pick = picks.front();
            picks.erase(picks.begin());
            return pick;
        });
    }
    ~MenuChooser() { ZCMenuTracking::SetChooser(nullptr); }
    MenuChooser(const MenuChooser&) = delete;
    MenuChooser& operator=(const MenuChooser&) = delete;

    // The last menu shown (empty when none was).
    std::vector<MenuEntry> Last() const {
        return shown.empty() ? std::vector<MenuEntry>() : shown.back();
    }
    void Pick(UINT command) { picks.push_back(command); }

    std::vector<std::vector<MenuEntry>> shown;
    std::vector<UINT> picks;
};

} // namespace frametest
