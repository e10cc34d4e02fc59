#include "BCInterBitmap.h"

#include "FwGdi.h"

namespace {

// Texts of a row keep at most 255 characters.
std::string Cut(const std::string& text) {
    return text.substr(0, kBCInterestTextChars - 1);
}

} // namespace

BCInterBitmap::BCInterBitmap(BOOL readOnly, void* context)
    : m_highlight(GetSysColor(COLOR_BTNHIGHLIGHT)), m_shadow(GetSysColor(COLOR_BTNSHADOW)),
      m_bkColor(GetSysColor(COLOR_BTNFACE)), m_readOnly(readOnly), m_context(context) {}

BCInterBitmap::~BCInterBitmap() = default;

bool BCInterBitmap::Create(const RECT& rect, HWND parent, UINT id) {
    std::string windowClass = RegisterAnonymousClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW));
    return FwWindow::Create(windowClass.c_str(), "", WS_VISIBLE, rect, parent, id);
}

bool BCInterBitmap::CreateInPlaceOf(HWND dialog, UINT id) {
    HWND placeholder = ::GetDlgItem(dialog, static_cast<int>(id));
    RECT place = {};
    ::GetWindowRect(placeholder, &place);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    ::DestroyWindow(placeholder);
    return Create(place, dialog, id);
}

void BCInterBitmap::SetItems(const char* const names[kBCInterestRows],
                             const char* const keywords[kBCInterestRows],
                             const uint16_t codes[kBCInterestRows], BCInterestEditProc callback) {
    for (int i = 0; i < kBCInterestRows; ++i) {
        m_rows[i].name = Cut(names && names[i] ? names[i] : "");
        m_rows[i].keywords = Cut(keywords && keywords[i] ? keywords[i] : "");
        m_rows[i].code = codes ? codes[i] : 0;
    }
    m_callback = callback;
    m_selected = -1;
    if (Handle())
        Invalidate(true);
}

void BCInterBitmap::SetBkColor(COLORREF color) {
    m_bkColor = color;
    if (Handle())
        Invalidate(true);
}

uint16_t BCInterBitmap::GetCode(int row) const {
    return ValidRow(row) ? m_rows[row].code : 0;
}

std::string BCInterBitmap::GetName(int row) const {
    return ValidRow(row) ? m_rows[row].name : std::string();
}

std::string BCInterBitmap::GetKeywords(int row) const {
    return ValidRow(row) ? m_rows[row].keywords : std::string();
}

int BCInterBitmap::RowHeight() const {
    RECT client = GetClientRect();
    return (client.bottom - client.top) / kBCInterestRows;
}

RECT BCInterBitmap::WindowRectInClient() const {
    RECT rect = GetWindowRect();
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int BCInterBitmap::HitTest(POINT point) const {
    // The rows are hit where they are painted: bands of one row height from the client top.
    int height = RowHeight();
    RECT client = GetClientRect();
    if (height <= 1 || !PtInRect(&client, point))
        return -1;
    int row = (point.y - client.top) / height;
    return ValidRow(row) ? row : -1;
}

void BCInterBitmap::OnPaint() {
    fw::FwPaintDC dc(Handle());
    NONCLIENTMETRICSA metrics;
    fw::FwFont font;
    if (fw::FwNonClientMetrics(metrics))
        font.Reset(CreateFontIndirectA(&metrics.lfMessageFont));
    fw::FwSelect selectFont(dc.Handle(), font.Get());
    dc.SetBkMode(TRANSPARENT);
    RECT client = GetClientRect();
    dc.FillSolidRect(client, m_bkColor);
    int h = RowHeight();
    if (ValidRow(m_selected))
        dc.FillSolidRect(RECT{client.left, m_selected * h, client.right, m_selected * h + h},
                         m_highlight);
    for (int i = 0; i < kBCInterestRows; ++i) {
        const Row& row = m_rows[i];
        if (row.code < kBCInterestFirstCode || row.code > kBCInterestLastCode)
            continue;
        int y = i * h + 1;
        m_imageList.Draw(row.code - kBCInterestFirstCode, dc.Handle(), 1, y, ILD_TRANSPARENT);
        int nameWidth = dc.GetTextExtent(row.name).cx;
        int colonWidth = dc.GetTextExtent(":").cx;
        RECT name = {21, y, client.right, client.bottom};
        dc.DrawText(row.name, name, 0);
        RECT colon = {25 + nameWidth, y, client.right, client.bottom};
        dc.DrawText(":", colon, 0);
        RECT keywords = {25 + nameWidth + colonWidth + 4, y, client.right, client.bottom};
        dc.DrawText(row.keywords, keywords, 0);
    }
}

bool BCInterBitmap::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<BCInterBitmap> table[] = {
        {WM_MOUSEMOVE, &BCInterBitmap::OnMouseMove},
        {WM_LBUTTONDOWN, &BCInterBitmap::OnLButtonDown},
        {WM_KEYDOWN, &BCInterBitmap::OnKeyDown},
        {WM_LBUTTONDBLCLK, &BCInterBitmap::OnLButtonDblClk},
        {WM_KILLFOCUS, &BCInterBitmap::OnKillFocus},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwWindow::OnMessage(message, wParam, lParam, result);
}

void BCInterBitmap::DrawFrame(const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    fw::FwClientDC dc(Handle());
    dc.Draw3dRect(rect, topLeft, bottomRight);
}

LRESULT BCInterBitmap::OnMouseMove(WPARAM, LPARAM lParam) {
    if (GetCapture() != Handle())
        ReleaseCapture();
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    int row = HitTest(point);
    if (row >= 0) {
        RECT bounds = WindowRectInClient();
        int h = RowHeight();
        if (m_frameDrawn)
            DrawFrame(m_frameRect, m_bkColor, m_bkColor);
        m_frameRect =
            RECT{bounds.left + 2, bounds.top + row * h, bounds.right - 2, bounds.top + row * h + h};
        DrawFrame(m_frameRect, m_highlight, m_shadow);
        m_frameDrawn = true;
        SetCapture(Handle());
    } else {
        ReleaseCapture();
        if (m_frameDrawn)
            DrawFrame(m_frameRect, m_bkColor, m_bkColor);
        m_frameDrawn = false;
    }
    return 0;
}

LRESULT BCInterBitmap::OnLButtonDown(WPARAM, LPARAM lParam) {
    if (m_readOnly)
        return 0;
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    m_selected = HitTest(point);
    // Without the focus, Delete could never reach the selected row.
    SetFocus(Handle());
    Invalidate(true);
    return 0;
}

LRESULT BCInterBitmap::OnKeyDown(WPARAM wParam, LPARAM) {
    if (wParam != VK_DELETE || m_readOnly || !ValidRow(m_selected))
        return Default();
    m_rows[m_selected] = Row();
    Invalidate(true);
    return 0;
}

LRESULT BCInterBitmap::OnLButtonDblClk(WPARAM, LPARAM lParam) {
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    int row = HitTest(point);
    if (m_readOnly || !m_callback || row < 0)
        return 0;
    // The callback may open a dialog: the hover capture would keep its mouse input.
    if (GetCapture() == Handle())
        ReleaseCapture();
    if (m_frameDrawn)
        DrawFrame(m_frameRect, m_bkColor, m_bkColor);
    m_frameDrawn = false;
    uint16_t code = m_rows[row].code;
    std::string name;
    std::string keywords = m_rows[row].keywords;
    if (m_callback(&code, name, keywords, m_context) == 1) {
        m_rows[row].code = code;
        m_rows[row].keywords = Cut(keywords);
        m_rows[row].name = Cut(name);
        Invalidate(true);
    }
    return 0;
}

LRESULT BCInterBitmap::OnKillFocus(WPARAM, LPARAM) {
    LRESULT result = Default();
    m_selected = -1;
    Invalidate(true);
    return result;
}
