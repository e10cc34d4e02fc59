#include "ZCChatFrame.h"

// The panes and where the children sit. This is the plain arrangement a frame has until it
// docks around its browser: a window just below the browser, the user-list pane at its left and
// the chat pane beside it.

namespace {

constexpr int kMarginLeft = 7;
constexpr int kMarginRight = 10;
constexpr int kMarginTop = 6;
constexpr int kMarginBottom = 6;
constexpr int kFrameHeight = 260;
constexpr int kChatWidth = 450;

void Place(fw::FwWindow& window, int x, int y, int width, int height) {
    if (window.IsWindow())
        window.SetWindowPos(nullptr, x, y, width < 0 ? 0 : width, height < 0 ? 0 : height,
                            SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void ZCChatFrame::SetShowState(int32_t mode) {
    if (mode != 0 && mode != ZC_VIEW_LIST && mode != ZC_VIEW_CHAT)
        mode = ZC_VIEW_BOTH;
    if (mode == m_viewMode)
        return;
    m_previousViewMode = m_viewMode;
    m_viewMode = mode;
    m_listShown = (mode & ZC_VIEW_LIST) != 0;
    m_chatShown = (mode & ZC_VIEW_CHAT) != 0;
    RecalcLayout();
}

void ZCChatFrame::RecalcLayout() {
    if (!IsWindow())
        return;
    RECT browser = {};
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int width = m_listWidth + kChatWidth;
    int left = work.left + 50, top = work.top + 50;
    if (::IsWindow(m_browser) && ::GetWindowRect(m_browser, &browser)) {
        left = browser.left;
        top = browser.bottom;
    }
    left = std::max<int>(work.left, std::min<int>(left, work.right - width));
    top = std::max<int>(work.top, std::min<int>(top, work.bottom - kFrameHeight));
    SetWindowPos(nullptr, left, top, width, kFrameHeight, SWP_NOZORDER | SWP_NOACTIVATE);

    const RECT client = GetClientRect();
    const int w = client.right, h = client.bottom;
    const int lw = m_listWidth;
    // The user-list pane.
    const int buttonX = lw - kMarginRight - 16;
    int row = 0;
    for (BCIconFlatButton* button :
         {&m_hideBothList, &m_hideList, &m_dockingList, &m_listWidthToggle})
        Place(*button, buttonX, kMarginTop + 19 * row++, 16, 16);
    Place(m_mainMenu, kMarginLeft, kMarginTop, 64, 36);
    Place(m_hotPlaces, kMarginLeft, kMarginTop + 37, 65, 16);
    Place(*m_tipButtons[1], kMarginLeft, kMarginTop + 55, 20, 20);
    Place(*m_tipButtons[2], kMarginLeft, kMarginTop + 77, 20, 20);
    Place(m_domainActivity, kMarginLeft + 22, kMarginTop + 60, 8, 9);
    Place(m_siteActivity, kMarginLeft + 22, kMarginTop + 82, 8, 9);
    Place(m_domainCount, kMarginLeft + 32, kMarginTop + 55, 30, 20);
    Place(m_siteCount, kMarginLeft + 32, kMarginTop + 77, 30, 20);
    Place(*m_tipButtons[3], kMarginLeft + 70, kMarginTop + 77, 19, 17);
    const int listTop = kMarginTop + 99;
    const int stripTop = h - kMarginBottom - 23;
    for (auto& list : m_lists)
        Place(*list, kMarginLeft, listTop, lw - kMarginLeft - kMarginRight, stripTop - listTop - 2);
    if (m_statusStrip)
        Place(*m_statusStrip, kMarginLeft, stripTop, lw - kMarginLeft - kMarginRight, 23);
    // The chat pane.
    const int chatLeft = lw;
    const int chatWidth = w - lw - kMarginRight;
    Place(*m_roomName, chatLeft, kMarginTop, chatWidth - 44, 20);
    Place(*m_tipButtons[4], chatLeft + chatWidth - 38, kMarginTop + 2, 38, 16);
    const int inputTop = h - kMarginBottom - 26;
    const int toolTop = inputTop - 20;
    int x = chatLeft;
    for (size_t index : {5, 6, 7, 8, 9}) {
        Place(*m_tipButtons[index], x, toolTop, 16, 16);
        x += 20;
    }
    Place(*m_tipButtons[0], x, toolTop + 2, 22, 13);
    x = chatLeft + chatWidth - 49 - 4 - 4 * 20;
    for (BCIconFlatButton* button :
         {&m_hideChat, &m_hideBothChat, &m_dockingChat, &m_chatHeightToggle}) {
        Place(*button, x, toolTop, 16, 16);
        x += 20;
    }
    for (auto& meter : m_rateMeters)
        Place(meter, chatLeft + chatWidth - 49, toolTop + 3, 49, 10);
    for (auto& view : m_views)
        Place(*view, chatLeft, kMarginTop + 24, chatWidth, toolTop - kMarginTop - 28);
    Place(*m_input, chatLeft, inputTop, chatWidth - 62, 26);
    Place(m_send, chatLeft + chatWidth - 58, inputTop + 3, 58, 19);
}
