#include "ZCSkinnedDialog.h"

#include "BCBitmapUtil.h"
#include "BCTextUtil.h"
#include "ZCDispatcherProtocol.h"
#include "ZCInterestList.h"
#include "ZCUserDialogRes.h"

#include <windowsx.h>

ZCSkinnedDialog::ZCSkinnedDialog(UINT templateId, HWND parent) : fw::FwDialog(templateId, parent) {}

BOOL ZCSkinnedDialog::OnInitDialog() {
    BOOL result = fw::FwDialog::OnInitDialog();
    m_background = ZC_SKIN_BACKGROUND;
    m_brush.Reset(CreateSolidBrush(m_background));
    return result;
}

SIZE ZCImageSize(HIMAGELIST list) {
    SIZE size = {};
    int width = 0, height = 0;
    if (list && ImageList_GetIconSize(list, &width, &height))
        size = {width, height};
    return size;
}

void ZCSkinnedDialog::LoadTitleStrip() {
    HDC dc = ::GetDC(Handle());
    HIMAGELIST list = nullptr;
    m_palette.Reset(LoadBitmapImageList(dc, &list, IDB_TITLE_LEFT, 0, 1, 0, ZC_SKIN_MASK));
    m_titleLeft.Attach(list);
    list = nullptr;
    DeleteObject(LoadBitmapImageList(dc, &list, IDB_TITLE_RIGHT, 0, 1, 0, ZC_SKIN_MASK));
    m_titleRight.Attach(list);
    list = nullptr;
    DeleteObject(LoadBitmapImageList(dc, &list, IDB_TITLE_TILE, 0, 1, 0, ZC_SKIN_MASK));
    m_titleTile.Attach(list);
    ::ReleaseDC(Handle(), dc);
    m_titleHeight = ZCImageSize(m_titleTile.Handle()).cy;
    m_dragBand = m_titleHeight;
}

void ZCSkinnedDialog::DrawTitleStrip(HDC dc, int clipRight, int clipBottom, int tileEnd,
                                     int rightEdge) const {
    const int tile = ZCImageSize(m_titleTile.Handle()).cx;
    if (tile > 0) {
        int saved = SaveDC(dc);
        IntersectClipRect(dc, 2, 2, clipRight, clipBottom);
        for (int x = 2; x < tileEnd; x += tile)
            ImageList_Draw(m_titleTile.Handle(), 0, dc, x, 2, ILD_NORMAL);
        RestoreDC(dc, saved);
    }
    if (m_titleLeft.Handle())
        ImageList_Draw(m_titleLeft.Handle(), 0, dc, 2, 2, ILD_NORMAL);
    if (m_titleRight.Handle()) {
        int width = ZCImageSize(m_titleRight.Handle()).cx;
        ImageList_Draw(m_titleRight.Handle(), 0, dc, rightEdge - width - 6, 2, ILD_MASK);
    }
}

std::unique_ptr<BCInterBitmap> ZCSkinnedDialog::MakeInterestRows(UINT id, BOOL readOnly,
                                                                 const ZCInterestList& list) {
    auto rows = std::make_unique<BCInterBitmap>(readOnly, Handle());
    if (!rows->CreateInPlaceOf(Handle(), id))
        return nullptr;
    if (HIMAGELIST images = list.ImageList())
        rows->m_imageList.Duplicate(images);
    rows->SetBkColor(m_background);
    return rows;
}

void ZCSkinnedDialog::FillInterestRows(BCInterBitmap& rows, const int16_t codes[kBCInterestRows],
                                       const std::string keywords[kBCInterestRows],
                                       const ZCInterestList& list, BCInterestEditProc edit) {
    std::string names[kBCInterestRows];
    const char* namePointers[kBCInterestRows];
    const char* keywordPointers[kBCInterestRows];
    uint16_t rowCodes[kBCInterestRows];
    for (int i = 0; i < kBCInterestRows; ++i) {
        rowCodes[i] = static_cast<uint16_t>(codes[i]);
        names[i] = list.NameOf(rowCodes[i]);
        namePointers[i] = names[i].c_str();
        keywordPointers[i] = keywords[i].c_str();
    }
    rows.SetItems(namePointers, keywordPointers, rowCodes, edit);
}

int ZCSkinnedDialog::ShowBox(UINT stringId, UINT style) const {
    return MessageBoxA(Handle(), LoadResourceString(stringId).c_str(), "Kiv Tolv", style);
}

bool ZCSkinnedDialog::FocusIs(int id) const {
    HWND focus = ::GetFocus();
    return focus && focus == GetDlgItem(id);
}

HBRUSH ZCSkinnedDialog::OnCtlColor(HDC dc, HWND child, UINT type) {
    if (type == CTLCOLOR_EDIT || !m_brush)
        return fw::FwDialog::OnCtlColor(dc, child, type);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return m_brush.Get();
}

LRESULT ZCSkinnedDialog::OnEraseBackground(HDC dc) {
    RECT client = GetClientRect();
    fw::FwMemoryDC memory(dc, client.right, client.bottom);
    PaintBackground(memory.Handle(), client);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory.Handle(), 0, 0, SRCCOPY);
    return 1;
}

LRESULT ZCSkinnedDialog::OnQueryNewPalette() {
    HDC dc = ::GetDC(Handle());
    HPALETTE previous = SelectPalette(dc, m_palette.Get(), FALSE);
    UINT realized = RealizePalette(dc);
    SelectPalette(dc, previous, FALSE);
    RealizePalette(dc);
    ::ReleaseDC(Handle(), dc);
    return realized;
}

void ZCSkinnedDialog::OnMouse(UINT message, LPARAM lParam) {
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message == WM_LBUTTONDOWN && point.y < m_dragBand) {
        m_dragging = true;
        m_dragStart = point;
        SetCapture(Handle());
    } else if (message == WM_MOUSEMOVE && m_dragging) {
        ClientToScreen(Handle(), &point);
        SetWindowPos(nullptr, point.x - m_dragStart.x, point.y - m_dragStart.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (message == WM_LBUTTONUP && m_dragging) {
        m_dragging = false;
        ReleaseCapture();
    }
}

LRESULT ZCSkinnedDialog::OnCloseRequest() {
    if (m_inner && ::IsWindow(m_inner) && ::GetParent(m_inner) == Handle())
        ::SendMessageA(m_inner, WM_COMMAND, IDCANCEL, 0);
    SendMessage(WM_CLOSE);
    return 1;
}

bool ZCSkinnedDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_ERASEBKGND:
        result = OnEraseBackground(reinterpret_cast<HDC>(wParam));
        return true;
    case WM_QUERYNEWPALETTE:
        if (!m_palette)
            return false;
        result = OnQueryNewPalette();
        return true;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        OnMouse(message, lParam);
        return false;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != Handle())
            m_dragging = false;
        return false;
    case WM_ACTIVATE:
        // A popup of ours that takes the activation is closed first by a close request.
        if (LOWORD(wParam) == WA_INACTIVE && lParam &&
            ::GetParent(reinterpret_cast<HWND>(lParam)) == Handle())
            m_inner = reinterpret_cast<HWND>(lParam);
        return false;
    case ZM_CLOSE_DIALOG:
        result = OnCloseRequest();
        return true;
    default:
        return false;
    }
}
