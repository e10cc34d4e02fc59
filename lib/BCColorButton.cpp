#include "BCColorButton.h"

#include "BCWindowConstants.h"
#include "FwGdi.h"

BCColorButton::~BCColorButton() {
    if (m_menu)
        DestroyMenu(m_menu);
}

void BCColorButton::SetColor(COLORREF color) {
    m_color = color;
    if (Handle())
        Invalidate(true);
}

void BCColorButton::SetMenu(HMENU menu, BCColorMenuProc callback, void* context) {
    if (m_menu && m_menu != menu)
        DestroyMenu(m_menu);
    m_menu = menu;
    m_callback = callback;
    m_context = context;
}

bool BCColorButton::DrawItem(DRAWITEMSTRUCT* item) {
    fw::FwDC dc(item->hDC);
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    RECT frame = item->rcItem;
    DrawFrameControl(item->hDC, &frame, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (selected ? DFCS_CHECKED : 0));
    RECT inner = {item->rcItem.left + 1, item->rcItem.top + 1, item->rcItem.right - 2,
                  item->rcItem.bottom - 2};
    dc.FillSolidRect(inner, m_color);

    char caption[kBCCaptionBufferChars] = {};
    int length = GetWindowTextA(Handle(), caption, sizeof caption);
    if (length > 0) {
        if (selected)
            OffsetRect(&inner, 1, 1);
        UINT format = DT_CENTER | (m_wordWrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
        // A wrapped caption cannot be centred vertically by DrawText itself: it is measured
        // and its rectangle centred.
        RECT measured = inner;
        DrawTextA(item->hDC, caption, length, &measured, format | DT_CALCRECT);
        int textHeight = measured.bottom - measured.top;
        int room = inner.bottom - inner.top;
        if (m_wordWrap && textHeight < room)
            inner.top += (room - textHeight) / 2;
        int previousMode = dc.SetBkMode(TRANSPARENT);
        DrawTextA(item->hDC, caption, length, &inner, format);
        dc.SetBkMode(previousMode);
    }

    if (m_menu && m_callback && !m_tracking && selected)
        TrackMenu();
    return true;
}

void BCColorButton::TrackMenu() {
    m_tracking = true;
    POINT cursor = {};
    GetCursorPos(&cursor);
    UINT command = static_cast<UINT>(TrackPopupMenu(m_menu, TPM_NONOTIFY | TPM_RETURNCMD, cursor.x,
                                                    cursor.y, 0, Handle(), nullptr));
    m_tracking = false;
    m_callback(LOWORD(command), m_context);
}
