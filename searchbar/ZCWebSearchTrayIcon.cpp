#include "ZCWebSearchTrayIcon.h"

#include "KivWebSrRes.h"
#include "ZCWebSearchImages.h"
#include "ZCWebSearchProtocol.h"

#include <shellapi.h>

#include <cstring>

namespace {

HICON FirstTrayImage() {
    fw::FwImageList images;
    return LoadImageStrip(images, IDB_TRAY, 16) ? ImageList_GetIcon(images.Handle(), 0, ILD_NORMAL)
                                                : nullptr;
}

NOTIFYICONDATAA IconData(HWND owner) {
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = owner;
    data.uID = kZCWebSearchTrayIconId;
    return data;
}

} // namespace

ZCWebSearchTrayIcon::~ZCWebSearchTrayIcon() {
    Remove();
}

bool ZCWebSearchTrayIcon::Add(HWND owner) {
    Remove();
    if (!m_icon)
        m_icon = FirstTrayImage();
    NOTIFYICONDATAA data = IconData(owner);
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = ZM_WEBSEARCH_TRAY;
    data.hIcon = m_icon;
    std::strncpy(data.szTip, kZCWebSearchTrayTip, sizeof data.szTip - 1);
    m_owner = owner;
    m_shown = Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
    return m_shown;
}

void ZCWebSearchTrayIcon::Remove() {
    if (m_shown) {
        NOTIFYICONDATAA data = IconData(m_owner);
        Shell_NotifyIconA(NIM_DELETE, &data);
    }
    m_shown = false;
    if (m_icon)
        DestroyIcon(m_icon);
    m_icon = nullptr;
}
