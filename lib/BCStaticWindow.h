// Small display windows of the class library: a flat status button with an animated icon and a
// caption, whose images, animation and click come from a provider.
#pragma once

#include "FwGdi.h"
#include "FwWindow.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

class ZIStaticWindowProvider {
public:
    // The image index of the next animation frame.
    virtual int NextFrame() = 0;
    // The animation interval in milliseconds for the range, 0 for a still image.
    virtual UINT SetRange(int firstImage, int frameCount) = 0;
    // The list to draw from; the provider keeps it.
    virtual HIMAGELIST LoadImages() = 0;
    virtual void OnClick() = 0;

protected:
    ~ZIStaticWindowProvider() = default;
};

class BCStaticWindow : public fw::FwWindow {
public:
    explicit BCStaticWindow(ZIStaticWindowProvider* provider);
    ~BCStaticWindow() override;

    // A child window of a class of its own (arrow cursor, no background).
    bool Create(const RECT& rect, HWND parent, UINT id);
    void SetProvider(ZIStaticWindowProvider* provider);
    // Shows the image range with the captions (string resource ids; 0 for no short caption).
    void SetState(int firstImage, UINT captionId, int frameCount, UINT shortCaptionId);
    // 1 with the full caption copied into the buffer (of at least bufferSize characters) when
    // the window does not show it whole, else 0.
    int GetClippedText(char* buffer, size_t bufferSize) const;

    int CurrentImage() const { return m_currentImage; }
    bool IsPressed() const { return m_pressed; }
    bool IsHotLookDrawn() const { return m_hotLookDrawn; }
    bool IsAnimating() const { return m_animateTimer != 0; }
    bool IsHoverPolling() const { return m_hoverTimer != 0; }
    // Which caption the last paint showed: 2 full, 1 short, 0 none.
    int ShownCaption() const { return m_shownCaption; }
    int IconCellWidth() const { return m_cellWidth; }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

private:
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    void MeasureCaptions();
    bool Fits(int captionWidth, const RECT& client) const;
    bool PrimaryButtonDown() const;

    COLORREF m_bkColor;
    UINT_PTR m_animateTimer = 0;
    UINT_PTR m_hoverTimer = 0;
    bool m_inClick = false;
    bool m_pressed = false;
    RECT m_clientRect = {};
    HIMAGELIST m_images = nullptr;
    int m_firstImage = 0;
    int m_frameCount = 0;
    int m_cellWidth = 0;
    bool m_hotLookDrawn = false;
    ZIStaticWindowProvider* m_provider = nullptr;
    std::string m_caption;
    std::string m_shortCaption;
    int m_captionWidth = 0;
    int m_shortCaptionWidth = 0;
    int m_currentImage = 0;
    int m_shownCaption = 0;
    fw::FwFont m_captionFont;
};
