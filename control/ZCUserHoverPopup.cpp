#include "ZCUserHoverPopup.h"

#include "ZCUserDialogRules.h"

#include <algorithm>

namespace {

constexpr COLORREF kFill = 0xCCFFFF;
constexpr int kBelowCursor = 16;

} // namespace

bool ZCUserHoverPopup::Create(HWND list) {
    LOGFONTA font = {};
    font.lfHeight = 12;
    lstrcpynA(font.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    m_font.Reset(CreateFontIndirectA(&font));
    static const std::string className = RegisterAnonymousClass(0, nullptr, nullptr);
    RECT rect = {0, 0, 10, 10};
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className.c_str(), "", WS_POPUP, rect, list,
                    0);
}

SIZE ZCUserHoverPopup::Measure(const std::string& text) const {
    SIZE size = {};
    fw::FwClientDC dc(Handle());
    fw::FwSelect select(dc.Handle(), m_font.Get());
    GetTextExtentPoint32A(dc.Handle(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

bool ZCUserHoverPopup::TextExceedsWidth(const std::string& text, const RECT& rect) {
    SIZE size = Measure(text);
    m_width = size.cx;
    m_lineHeight = size.cy;
    return size.cx > rect.right - rect.left;
}

void ZCUserHoverPopup::Place(int x, int y, int width, int height) {
    SetText(ZCJoinLines(m_lines));
    SetWindowPos(nullptr, x, y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    Invalidate();
    UpdateWindow(Handle());
}

void ZCUserHoverPopup::ShowText(const std::string& text, int32_t row, int32_t region,
                                const RECT* cell) {
    if (IsShown(row, region))
        return;
    m_shownRow = row;
    m_shownRegion = region;
    m_lines.assign(1, text);
    SIZE size = Measure(text);
    m_width = size.cx;
    m_lineHeight = size.cy;
    POINT at = {};
    if (cell) {
        at = {std::max<LONG>(cell->left - 1, 0), cell->top - 1};
        m_atCursor = false;
    } else {
        GetCursorPos(&at);
        at.y += kBelowCursor;
        m_atCursor = true;
    }
    Place(at.x, at.y, m_width + 4, m_lineHeight + 4);
}

void ZCUserHoverPopup::ShowLines(const std::vector<std::string>& lines, int32_t row,
                                 int32_t region) {
    if (IsShown(row, region))
        return;
    m_shownRow = row;
    m_shownRegion = region;
    m_lines.assign(lines.begin(), lines.begin() + std::min(lines.size(), ZC_HOVER_MAX_LINES));
    if (m_lines.empty())
        m_lines.emplace_back();
    m_width = 0;
    m_lineHeight = 0;
    for (const std::string& line : m_lines) {
        SIZE size = Measure(line);
        m_width = std::max<int>(m_width, size.cx);
        m_lineHeight = std::max<int>(m_lineHeight, size.cy);
    }
    POINT at = {};
    GetCursorPos(&at);
    m_atCursor = true;
    Place(at.x, at.y + kBelowCursor, m_width + 6,
          m_lineHeight * static_cast<int>(m_lines.size()) + 4);
}

void ZCUserHoverPopup::HideAndForget() {
    if (IsVisible())
        ShowWindow(SW_HIDE);
    m_shownRow = -1;
}

void ZCUserHoverPopup::OnPaint() {
    fw::FwPaintDC paint(Handle());
    const HDC dc = paint.Handle();
    RECT client = GetClientRect();
    fw::FwBrush fill(CreateSolidBrush(kFill));
    FillRect(dc, &client, fill.Get());
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    {
        fw::FwSelect select(dc, m_font.Get());
        // Texts from other users' records are drawn as they are: TextOut knows no prefixes.
        for (size_t i = 0; i < m_lines.size(); ++i) {
            int x = i == 0 ? 1 : 3;
            int y = 1 + static_cast<int>(i) * m_lineHeight;
            TextOutA(dc, x, y, m_lines[i].c_str(), static_cast<int>(m_lines[i].size()));
        }
    }
}

bool ZCUserHoverPopup::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_ACTIVATEAPP && !wParam) {
        HideAndForget();
        result = 0;
        return true;
    }
    return false;
}
