// Popup menus whose entries are owner-drawn item objects: icon items with a text (optionally
// a sub-menu) and etched separators with an optional caption. Either can carry a banner, a
// bitmap strip along the menu's left edge aligned to its bottom. The menu owns its items.
#pragma once

#include "BCVector.h"
#include "FwMenu.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

// Builds menus and sub-menus without knowing their class.
class ZIMenu {
public:
    virtual ZIMenu* NewMenu() = 0;
    virtual void Release() = 0;
    virtual void AddItem(UINT id, const char* text, HIMAGELIST images, int imageIndex, BOOL grayed,
                         HBITMAP banner) = 0;
    virtual void AddIconItem(UINT id, const char* text, HICON icon, BOOL grayed, int unused) = 0;
    // The menu takes the sub-menu over.
    virtual void AddSubMenu(UINT id, const char* text, HIMAGELIST images, int imageIndex,
                            ZIMenu* subMenu, BOOL grayed, int unused) = 0;
    virtual void AddIconSubMenu(UINT id, const char* text, HICON icon, ZIMenu* subMenu, BOOL grayed,
                                int unused) = 0;
    virtual void AddCaption(const char* text, int unused, HBITMAP banner) = 0;
    // Slots kept for the interface's layout; nothing calls them.
    virtual void Reserved1(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                           intptr_t) = 0;
    virtual void Reserved2(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) = 0;
    virtual void Reserved3(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                           intptr_t) = 0;
    virtual void Reserved4(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                           intptr_t) = 0;
    virtual void Reserved5(intptr_t, intptr_t, intptr_t, intptr_t) = 0;
    virtual ~ZIMenu() = default;
};

// An etched line across the menu with an optional centred caption (the name is spelled so).
class BCSeperatorMenuItem {
public:
    BCSeperatorMenuItem(UINT id, const char* text, HFONT font, DWORD flags);
    // An item height of 0 takes the banner's height.
    BCSeperatorMenuItem(UINT id, const char* text, HBITMAP banner, HFONT font, int itemHeight,
                        DWORD flags);
    BCSeperatorMenuItem(const BCSeperatorMenuItem&) = delete;
    BCSeperatorMenuItem& operator=(const BCSeperatorMenuItem&) = delete;

    virtual void Draw(HDC dc, const DRAWITEMSTRUCT* item, int menuHeight);
    virtual int GetWidth();
    virtual int GetHeight();
    virtual ~BCSeperatorMenuItem();

    UINT Id() const { return m_id; }
    const char* Text() const { return m_hasText ? m_text.c_str() : nullptr; }
    DWORD Flags() const { return m_flags; }
    HBITMAP Banner() const { return m_banner; }
    // Where the menu's first item starts in the menu window; banner rows are counted from it.
    void SetMenuOrigin(int top) { m_menuOrigin = top; }

protected:
    // Draws the item's slice of the banner and returns the rectangle right of it.
    RECT DrawBannerBand(HDC dc, const RECT& item, int menuHeight) const;
    // Text width and height on the main window's DC, in the given font (null: the DC's).
    static SIZE MeasureText(const char* text, HFONT font);

    UINT m_id;
    HFONT m_font;
    std::string m_text;
    bool m_hasText;
    HBITMAP m_banner = nullptr;
    int m_bannerWidth = 0;
    int m_bannerHeight = 0;
    int m_itemHeight = 0;
    DWORD m_flags;
    int m_menuOrigin = 0;
};

// A 16 x 16 icon (an image of a list, or an icon handle) and a text, optionally a sub-menu.
class BCMenuItem : public BCSeperatorMenuItem {
public:
    BCMenuItem(UINT id, const char* text, HIMAGELIST images, int imageIndex, HBITMAP banner,
               int itemHeight);
    // The item owns the sub-menu.
    BCMenuItem(UINT id, const char* text, HIMAGELIST images, int imageIndex, ZIMenu* subMenu);
    BCMenuItem(UINT id, const char* text, HICON icon, ZIMenu* subMenu);

    void Draw(HDC dc, const DRAWITEMSTRUCT* item, int menuHeight) override;
    int GetWidth() override;
    int GetHeight() override;
    ~BCMenuItem() override;

    ZIMenu* SubMenu() const { return m_subMenu; }
    // The icon's image in the list, -1 for an icon handle.
    int ImageIndex() const { return m_imageIndex; }

private:
    int m_imageIndex;
    HIMAGELIST m_images;
    ZIMenu* m_subMenu;
    HICON m_icon;
};

class BCMenu : public fw::FwMenu, public ZIMenu {
public:
    // The creator attaches the menu handle (CreatePopup, Attach).
    BCMenu();
    ~BCMenu() override;

    ZIMenu* NewMenu() override;
    void Release() override;
    void AddItem(UINT id, const char* text, HIMAGELIST images, int imageIndex, BOOL grayed,
                 HBITMAP banner) override;
    void AddIconItem(UINT id, const char* text, HICON icon, BOOL grayed, int unused) override;
    void AddSubMenu(UINT id, const char* text, HIMAGELIST images, int imageIndex, ZIMenu* subMenu,
                    BOOL grayed, int unused) override;
    void AddIconSubMenu(UINT id, const char* text, HICON icon, ZIMenu* subMenu, BOOL grayed,
                        int unused) override;
    void AddCaption(const char* text, int unused, HBITMAP banner) override;
    void Reserved1(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override {}
    void Reserved2(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override {}
    void Reserved3(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                   intptr_t) override {}
    void Reserved4(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override {}
    void Reserved5(intptr_t, intptr_t, intptr_t, intptr_t) override {}

    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;

    // Plain appends; the items stay the creator's unless it adds them to Items() too.
    bool AppendStringItem(UINT stringId, ZIMenu* subMenu);
    bool AppendOwnerDrawItem(UINT id, BCSeperatorMenuItem* item);
    bool AppendOwnerDrawDisabled(UINT id, BCSeperatorMenuItem* item);
    bool AppendOwnerDrawPopup(BCSeperatorMenuItem* item, ZIMenu* subMenu);
    bool AppendSeparator();

    BCPtrVector<BCSeperatorMenuItem>& Items() { return m_items; }
    // The total height of the items measured since the last item with the reset id.
    int MenuHeight() const { return m_menuHeight; }

private:
    // Appends the owned item, or deletes it when the menu refuses it.
    bool AppendOwned(BCSeperatorMenuItem* item, UINT flags, UINT_PTR idOrMenu);
    static HMENU HandleOf(ZIMenu* menu);

    int32_t m_defaultId = -1;
    UINT m_resetId = 0;
    int m_menuHeight = 0;
    BCPtrVector<BCSeperatorMenuItem> m_items;
    int m_origin;
};

// The main window of the calling thread, or null.
HWND GetMainWindow();
