#include "FwMenu.h"

#include "FwModule.h"
#include "FwPump.h"
#include "FwThreadState.h"

#include <algorithm>

namespace fw {

namespace {

// Whether the menu or one of its sub-menus holds an owner-drawn item with that id and data.
bool HoldsItem(HMENU menu, UINT id, ULONG_PTR data, int depth) {
    if (!menu || depth > 8)
        return false;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info))
            continue;
        if ((info.fType & MFT_OWNERDRAW) && info.wID == id && info.dwItemData == data)
            return true;
        if (info.hSubMenu && !FwMenu::FromHandle(info.hSubMenu) &&
            HoldsItem(info.hSubMenu, id, data, depth + 1))
            return true;
    }
    return false;
}

bool HoldsSubMenu(HMENU menu, HMENU wanted, int depth) {
    if (!menu || depth > 8)
        return false;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = GetSubMenu(menu, i);
        if (sub && (sub == wanted || HoldsSubMenu(sub, wanted, depth + 1)))
            return true;
    }
    return false;
}

} // namespace

FwMenu::FwMenu(HMENU menu, bool owned) {
    Attach(menu, owned);
}

FwMenu::~FwMenu() {
    Destroy();
}

void FwMenu::Register() {
    if (!m_registered && m_menu) {
        FwCurrentThreadState().menus.push_back(this);
        m_registered = true;
    }
}

void FwMenu::Unregister() {
    if (!m_registered)
        return;
    auto& menus = FwCurrentThreadState().menus;
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
    m_registered = false;
}

bool FwMenu::CreatePopup() {
    if (m_menu)
        return false;
    m_menu = CreatePopupMenu();
    m_owned = true;
    Register();
    return m_menu != nullptr;
}

bool FwMenu::Load(LPCSTR name) {
    if (m_menu)
        return false;
    m_menu = FwModule::LoadMenu(name);
    m_owned = true;
    Register();
    return m_menu != nullptr;
}

void FwMenu::Attach(HMENU menu, bool owned) {
    Destroy();
    m_menu = menu;
    m_owned = owned;
    Register();
}

HMENU FwMenu::Detach() {
    Unregister();
    HMENU menu = m_menu;
    m_menu = nullptr;
    m_owned = false;
    return menu;
}

bool FwMenu::Destroy() {
    Unregister();
    bool destroyed = m_menu && m_owned && DestroyMenu(m_menu);
    m_menu = nullptr;
    m_owned = false;
    return destroyed;
}

bool FwMenu::Append(UINT flags, UINT_PTR id, LPCSTR text) {
    return AppendMenuA(m_menu, flags, id, text) != FALSE;
}

bool FwMenu::AppendOwnerDrawn(UINT id, ULONG_PTR data, UINT flags) {
    return AppendMenuA(m_menu, flags | MF_OWNERDRAW, id, reinterpret_cast<LPCSTR>(data)) != FALSE;
}

bool FwMenu::Insert(UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
    return InsertMenuA(m_menu, position, flags, id, text) != FALSE;
}

bool FwMenu::CheckRadio(UINT first, UINT last, UINT item, UINT flags) {
    return CheckMenuRadioItem(m_menu, first, last, item, flags) != FALSE;
}

UINT FwMenu::Track(UINT flags, int x, int y, HWND owner) {
    return static_cast<UINT>(TrackPopupMenu(m_menu, flags, x, y, 0, owner, nullptr));
}

void FwMenu::MeasureItem(MEASUREITEMSTRUCT*) {}

void FwMenu::DrawItem(DRAWITEMSTRUCT*) {}

FwMenu* FwMenu::FromHandle(HMENU menu) {
    if (!menu)
        return nullptr;
    for (FwMenu* object : FwCurrentThreadState().menus) {
        if (object->m_menu == menu)
            return object;
    }
    return nullptr;
}

bool FwMenu::RouteMeasureItem(MEASUREITEMSTRUCT* item) {
    // Newest first: a menu made for this popup is more likely than an old one.
    auto menus = FwCurrentThreadState().menus;
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        if (HoldsItem((*it)->m_menu, item->itemID, item->itemData, 0)) {
            (*it)->MeasureItem(item);
            return true;
        }
    }
    return false;
}

bool FwMenu::RouteDrawItem(DRAWITEMSTRUCT* item) {
    HMENU menu = reinterpret_cast<HMENU>(item->hwndItem);
    FwMenu* object = FromHandle(menu);
    if (!object) {
        auto menus = FwCurrentThreadState().menus;
        for (auto it = menus.rbegin(); it != menus.rend() && !object; ++it) {
            if (HoldsSubMenu((*it)->m_menu, menu, 0))
                object = *it;
        }
    }
    if (!object)
        return false;
    object->DrawItem(item);
    return true;
}

} // namespace fw
