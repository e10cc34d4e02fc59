#include "ZCPopupMenu.h"

#include "BCBitmapUtil.h"

namespace {

ZCMenuTracking::Chooser g_chooser;

constexpr COLORREF kMask = 0x00FF00FF;
constexpr int kIconSize = 16;

// The current popup menu while one is tracked, with its owner and whether it was ended from
// outside; trackings nest (a menu opened from a command of another), so the previous one comes
// back.
struct Tracking {
    BCMenu* menu = nullptr;
    HWND owner = nullptr;
    bool ended = false;
};

Tracking* g_current = nullptr;

class CurrentScope {
public:
    CurrentScope(BCMenu& menu, HWND owner) : m_previous(g_current) {
        m_tracking.menu = &menu;
        m_tracking.owner = owner;
        g_current = &m_tracking;
    }
    ~CurrentScope() { g_current = m_previous; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;
    bool Ended() const { return m_tracking.ended; }

private:
    Tracking m_tracking;
    Tracking* m_previous;
};

} // namespace

BCMenu* ZCMenuTracking::Current() {
    return g_current ? g_current->menu : nullptr;
}

bool ZCMenuTracking::EndOver(HWND window) {
    if (!g_current || !window ||
        (g_current->owner != window && !::IsChild(window, g_current->owner)))
        return false;
    g_current->ended = true;
    ::EndMenu();
    return true;
}

UINT ZCMenuTracking::Track(BCMenu& menu, UINT flags, POINT screen, HWND owner) {
    if (!menu.Handle())
        return 0;
    CurrentScope scope(menu, owner);
    const UINT command = g_chooser ? g_chooser(menu.Handle(), screen)
                                   : menu.Track(flags | TPM_RETURNCMD, screen.x, screen.y, owner);
    return scope.Ended() ? 0 : command;
}

void ZCMenuTracking::SetChooser(Chooser chooser) {
    g_chooser = std::move(chooser);
}

bool ZCMenuTracking::LoadStrip(fw::FwImageList& list, UINT bitmapId) {
    HIMAGELIST loaded = nullptr;
    HDC screen = GetDC(nullptr);
    HPALETTE palette = LoadBitmapImageList(screen, &loaded, bitmapId, kIconSize, 1, 1, kMask);
    ReleaseDC(nullptr, screen);
    if (palette)
        DeleteObject(palette);
    list.Attach(loaded);
    return loaded != nullptr;
}

HWND ZCMenuTracking::OwnerOnThisThread(HWND window, HWND fallback) {
    if (window && IsWindow(window) &&
        GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        return window;
    return fallback;
}

ZCPopupMenu::ZCPopupMenu(const BCRefPtr<ZCChatUser>& user, ZCChatFrame* frame, HWND owner)
    : m_frame(frame), m_owner(owner), m_user(user) {}

ZCPopupMenu::~ZCPopupMenu() = default;

UINT ZCPopupMenu::Track(POINT screen) {
    return ZCMenuTracking::Track(m_menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen,
                                 m_owner);
}

BCMenu* ZCPopupMenu::NewSubMenu() {
    return static_cast<BCMenu*>(m_menu.NewMenu());
}
