// Menus bound to objects. The owner window's default handling routes owner-drawn items to the
// object of their menu: drawing by the menu handle, measuring by item id and data (the system
// tells no menu there, and a popup tracked without notifications announces none).
#pragma once

#include <windows.h>

namespace fw {

class FwMenu {
public:
    FwMenu() = default;
    // Binds an existing menu; an owned one is destroyed with the object.
    FwMenu(HMENU menu, bool owned);
    virtual ~FwMenu();
    FwMenu(const FwMenu&) = delete;
    FwMenu& operator=(const FwMenu&) = delete;

    HMENU Handle() const { return m_menu; }
    bool CreatePopup();
    // From the own module's resources, else the executable's.
    bool Load(LPCSTR name);
    bool Load(UINT id) { return Load(MAKEINTRESOURCEA(id)); }
    void Attach(HMENU menu, bool owned);
    HMENU Detach();
    bool Destroy();

    HMENU SubMenu(int position) const { return GetSubMenu(m_menu, position); }
    int Count() const { return GetMenuItemCount(m_menu); }
    bool Append(UINT flags, UINT_PTR id, LPCSTR text);
    // An owner-drawn item whose data identifies it to MeasureItem and DrawItem.
    bool AppendOwnerDrawn(UINT id, ULONG_PTR data, UINT flags = 0);
    bool Insert(UINT position, UINT flags, UINT_PTR id, LPCSTR text);
    bool Delete(UINT item, UINT flags) { return DeleteMenu(m_menu, item, flags) != FALSE; }
    bool Remove(UINT item, UINT flags) { return RemoveMenu(m_menu, item, flags) != FALSE; }
    UINT Enable(UINT item, UINT flags) { return EnableMenuItem(m_menu, item, flags); }
    DWORD Check(UINT item, UINT flags) { return CheckMenuItem(m_menu, item, flags); }
    bool CheckRadio(UINT first, UINT last, UINT item, UINT flags);
    // TrackPopupMenu; with TPM_RETURNCMD the chosen command (0 when none).
    UINT Track(UINT flags, int x, int y, HWND owner);

    // Owner drawing of this menu's items; the defaults do nothing.
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    // The object of this thread bound to the menu, or null.
    static FwMenu* FromHandle(HMENU menu);
    // The owner window's routing; false when no menu object of this thread has the item.
    static bool RouteMeasureItem(MEASUREITEMSTRUCT* item);
    static bool RouteDrawItem(DRAWITEMSTRUCT* item);

private:
    void Register();
    void Unregister();

    HMENU m_menu = nullptr;
    bool m_owned = false;
    bool m_registered = false;
};

} // namespace fw
