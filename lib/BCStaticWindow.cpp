#include "BCStaticWindow.h"

#include "BCTextUtil.h"
#include "BCWindowConstants.h"
#include "BCWindowSupport.h"

#include <cstring>

namespace {

HFONT CreateCaptionFont() {
    LOGFONTA font = {};
    font.lfHeight = kBCStaticCaptionFontHeight;
    lstrcpynA(font.lfFaceName, kBCStaticCaptionFace, LF_FACESIZE);
    return CreateFontIndirectA(&font);
}

int TextWidth(HDC dc, const std::string& text) {
    if (text.empty())
        return 0;
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

} // namespace

BCStaticWindow::BCStaticWindow(ZIStaticWindowProvider* provider)
    : m_bkColor(GetSysColor(COLOR_BTNFACE)), m_captionFont(CreateCaptionFont()) {
    SetProvider(provider);
}

BCStaticWindow::~BCStaticWindow() = default;

bool BCStaticWindow::Create(const RECT& rect, HWND parent, UINT id) {
    std::string windowClass =
        RegisterAnonymousClass(CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW));
    return FwWindow::Create(windowClass.c_str(), "", WS_VISIBLE, rect, parent, id);
}

void BCStaticWindow::SetProvider(ZIStaticWindowProvider* provider) {
    m_provider = provider;
    if (m_hoverTimer && Handle())
        KillTimer(BCT_STATIC_HOVER);
    m_hoverTimer = 0;
    m_inClick = false;
    m_pressed = false;
    m_hotLookDrawn = false;
    m_images = provider ? provider->LoadImages() : nullptr;
    int width = 0, height = 0;
    if (m_images && ImageList_GetImageCount(m_images) > 0 &&
        ImageList_GetIconSize(m_images, &width, &height))
        m_cellWidth = width + 2;
    else
        m_cellWidth = kBCStaticDefaultCellWidth;
}

void BCStaticWindow::SetState(int firstImage, UINT captionId, int frameCount, UINT shortCaptionId) {
    m_currentImage = m_firstImage = firstImage;
    m_frameCount = frameCount;
    if (m_animateTimer && Handle())
        KillTimer(BCT_STATIC_ANIMATE);
    m_animateTimer = 0;
    UINT interval = m_provider ? m_provider->SetRange(firstImage, frameCount) : 0;
    if (interval && Handle())
        m_animateTimer = SetTimer(BCT_STATIC_ANIMATE, interval);
    m_caption = LoadResourceString(captionId);
    m_shortCaption = shortCaptionId ? LoadResourceString(shortCaptionId) : std::string();
    MeasureCaptions();
    if (Handle())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void BCStaticWindow::MeasureCaptions() {
    // Measured in the font they are drawn in, so that the fit tests hold for what is drawn.
    fw::FwClientDC dc(Handle());
    fw::FwSelect font(dc.Handle(), m_captionFont.Get());
    m_captionWidth = TextWidth(dc.Handle(), m_caption);
    m_shortCaptionWidth = m_shortCaption.empty() ? 0 : TextWidth(dc.Handle(), m_shortCaption);
}

bool BCStaticWindow::Fits(int captionWidth, const RECT& client) const {
    return m_cellWidth + captionWidth + client.left < client.right;
}

int BCStaticWindow::GetClippedText(char* buffer, size_t bufferSize) const {
    // The same test as the paint's, so a tooltip is offered exactly when the caption is cut.
    if (Fits(m_captionWidth, GetClientRect()))
        return 0;
    if (buffer && bufferSize > 0)
        lstrcpynA(buffer, m_caption.c_str(), static_cast<int>(bufferSize));
    return 1;
}

void BCStaticWindow::OnPaint() {
    fw::FwPaintDC paint(Handle());
    m_clientRect = GetClientRect();
    const RECT& client = m_clientRect;
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    fw::FwMemoryDC memory(paint.Handle(), width, height);
    fw::FwSelect font(memory.Handle(), m_captionFont.Get());
    TEXTMETRICA metrics = {};
    GetTextMetricsA(memory.Handle(), &metrics);

    RECT face = client;
    if (m_pressed) {
        DrawFrameControl(memory.Handle(), &face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED);
    } else if (BCCursorInClient(Handle())) {
        m_hotLookDrawn = true;
        DrawFrameControl(memory.Handle(), &face, DFC_BUTTON, DFCS_BUTTONPUSH);
    } else {
        memory.FillSolidRect(client, m_bkColor);
        m_hotLookDrawn = false;
    }

    const std::string* caption = nullptr;
    m_shownCaption = 0;
    if (Fits(m_captionWidth, client)) {
        caption = &m_caption;
        m_shownCaption = 2;
    } else if (m_shortCaptionWidth > 0 && Fits(m_shortCaptionWidth, client)) {
        caption = &m_shortCaption;
        m_shownCaption = 1;
    }
    if (caption && !caption->empty()) {
        memory.SetBkMode(TRANSPARENT);
        memory.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        int y = (height - metrics.tmHeight) / 2;
        ExtTextOutA(memory.Handle(), m_cellWidth, y, ETO_CLIPPED, &client, caption->c_str(),
                    static_cast<UINT>(caption->size()), nullptr);
    }
    if (m_images)
        ImageList_Draw(m_images, m_currentImage, memory.Handle(), 1, 1, ILD_TRANSPARENT);
    paint.BitBlt(client.left, client.top, width, height, memory.Handle(), 0, 0);
}

bool BCStaticWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<BCStaticWindow> table[] = {
        {WM_MOUSEMOVE, &BCStaticWindow::OnMouseMove},
        {WM_LBUTTONDOWN, &BCStaticWindow::OnLButtonDown},
        {WM_LBUTTONUP, &BCStaticWindow::OnLButtonUp},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwWindow::OnMessage(message, wParam, lParam, result);
}

LRESULT BCStaticWindow::OnMouseMove(WPARAM, LPARAM) {
    if (!m_hoverTimer)
        m_hoverTimer = SetTimer(BCT_STATIC_HOVER, kBCStaticHoverMs);
    if (!m_hotLookDrawn)
        InvalidateRect(Handle(), &m_clientRect, FALSE);
    return 0;
}

void BCStaticWindow::OnTimer(UINT_PTR id) {
    if (id == BCT_STATIC_ANIMATE) {
        if (m_frameCount > 1 && m_provider) {
            m_currentImage = m_provider->NextFrame();
            InvalidateRect(Handle(), &m_clientRect, FALSE);
        }
        return;
    }
    bool repaint = false;
    if (m_hoverTimer && !BCCursorInWindow(Handle())) {
        KillTimer(BCT_STATIC_HOVER);
        m_hoverTimer = 0;
    }
    if (!m_inClick && m_pressed && !BCCursorInClient(Handle())) {
        m_pressed = false;
        repaint = true;
    }
    if (m_hotLookDrawn || repaint) {
        InvalidateRect(Handle(), &m_clientRect, FALSE);
        m_hotLookDrawn = false;
    }
}

bool BCStaticWindow::PrimaryButtonDown() const {
    int key = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

LRESULT BCStaticWindow::OnLButtonDown(WPARAM, LPARAM) {
    if (m_pressed)
        return 0;
    m_pressed = true;
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    m_inClick = true;
    if (m_provider)
        m_provider->OnClick();
    m_inClick = false;
    // The pushed look stays only while the button is held over the window; it is not captured.
    if (!(PrimaryButtonDown() && BCCursorInClient(Handle()))) {
        m_pressed = false;
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return 0;
}

LRESULT BCStaticWindow::OnLButtonUp(WPARAM, LPARAM) {
    m_pressed = false;
    InvalidateRect(Handle(), &m_clientRect, FALSE);
    return 0;
}

void BCStaticWindow::OnDestroy() {
    if (m_animateTimer)
        KillTimer(BCT_STATIC_ANIMATE);
    if (m_hoverTimer)
        KillTimer(BCT_STATIC_HOVER);
    m_animateTimer = m_hoverTimer = 0;
    FwWindow::OnDestroy();
}
