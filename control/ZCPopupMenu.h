// The frame's user-related popup menus: owner-drawn entries with a 16 x 16 icon from a strip
// and a text whose string id is also the command id. A menu object is made on the caller's
// stack, built, tracked once at a screen point (the command is returned, not sent) and thrown
// away with its items; the caller carries the command out.
#pragma once

#include "BCMenu.h"
#include "BCRefPtr.h"
#include "FwImageList.h"
#include "ZCChatUser.h"

#include <windows.h>

#include <functional>

class ZCChatFrame;

// How every menu of the frame is tracked: the process-wide current popup menu is set around
// tracking, and tests may choose the command in place of the user.
namespace ZCMenuTracking {

// The menu being tracked, null between trackings.
BCMenu* Current();
// Ends the menu tracked over the window (its owner is the window or one of its children), so
// that a window closing is not left under a menu whose caller still uses it; its tracking then
// answers 0. False when no such menu is tracked.
bool EndOver(HWND window);
// Tracks the menu at the point with the flags (TPM_RETURNCMD is added); the command, 0 for
// none.
UINT Track(BCMenu& menu, UINT flags, POINT screen, HWND owner);
// Tests: answers in place of the user while set, seeing the built menu (its real handle) and
// where it would have opened.
using Chooser = std::function<UINT(HMENU menu, POINT screen)>;
void SetChooser(Chooser chooser);

// Loads a 16 x 16 icon strip of the module (mask 0x00FF00FF) into the list.
bool LoadStrip(fw::FwImageList& list, UINT bitmapId);
// The owner a menu opened for a window is tracked with: that window when it is one of this
// thread's, else the fallback (a private chat's window runs on a thread of its own).
HWND OwnerOnThisThread(HWND window, HWND fallback);

} // namespace ZCMenuTracking

class ZCPopupMenu {
public:
    ZCPopupMenu(const BCRefPtr<ZCChatUser>& user, ZCChatFrame* frame, HWND owner);
    virtual ~ZCPopupMenu();
    ZCPopupMenu(const ZCPopupMenu&) = delete;
    ZCPopupMenu& operator=(const ZCPopupMenu&) = delete;

    virtual bool Build() = 0;
    // Tracked at the point with the owner window as owner, without notifications to it; the
    // command chosen, 0 for none.
    virtual UINT Track(POINT screen);

    bool CreatePopup() { return m_menu.CreatePopup(); }
    HMENU Handle() const { return m_menu.Handle(); }
    BCMenu& Menu() { return m_menu; }

protected:
    // A new sub-menu with its own popup, owned by the entry it is added to; null on failure.
    BCMenu* NewSubMenu();

    ZCChatFrame* m_frame;
    HWND m_owner;
    BCMenu m_menu;
    BCMenu* m_subMenu = nullptr; // owned by its entry in m_menu once added
    fw::FwImageList m_images;
    BCRefPtr<ZCChatUser> m_user;
};
