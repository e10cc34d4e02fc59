#include "ZCTrayIcon.h"

#include "BCBitmapUtil.h"
#include "FwGdi.h"
#include "FwImageList.h"

#include <shellapi.h>

#include <cstring>

namespace {

constexpr int kTrayImageSize = 16;

HICON LoadTrayIcon(UINT bitmapId, COLORREF maskColor) {
    HIMAGELIST list = nullptr;
    HPALETTE palette;
    {
        fw::FwClientDC screen(nullptr);
        palette =
            LoadBitmapImageList(screen.Handle(), &list, bitmapId, kTrayImageSize, 1, 1, maskColor);
    }
    fw::FwPalette owned(palette);
    fw::FwImageList images(list);
    return images.Handle() ? ImageList_GetIcon(images.Handle(), 0, ILD_NORMAL) : nullptr;
}

} // namespace

ZCTrayIcon::~ZCTrayIcon() {
    Remove();
    DestroyIcon();
}

UINT ZCTrayIcon::TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

bool ZCTrayIcon::Add(HWND owner, UINT id, UINT callbackMessage, UINT bitmapId, COLORREF maskColor,
                     const std::string& tip) {
    Remove();
    DestroyIcon();
    m_owner = owner;
    m_id = id;
    m_callback = callbackMessage;
    m_tip = tip;
    m_icon = LoadTrayIcon(bitmapId, maskColor);
    m_shown = Notify(NIM_ADD);
    return m_shown;
}

bool ZCTrayIcon::Restore() {
    if (!m_owner || !m_shown)
        return false;
    return Notify(NIM_ADD);
}

void ZCTrayIcon::Remove() {
    if (m_shown)
        Notify(NIM_DELETE);
    m_shown = false;
}

bool ZCTrayIcon::Notify(DWORD action) {
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = m_owner;
    data.uID = m_id;
    if (action == NIM_ADD) {
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = m_callback;
        data.hIcon = m_icon;
        lstrcpynA(data.szTip, m_tip.c_str(), sizeof data.szTip);
    }
    return Shell_NotifyIconA(action, &data) != FALSE;
}

void ZCTrayIcon::DestroyIcon() {
    if (m_icon)
        ::DestroyIcon(m_icon);
    m_icon = nullptr;
}
