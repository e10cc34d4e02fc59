// Helpers of the window-class tests: a host window for the controls, pixels read back from a
// window, the cursor moved and polled for.
#pragma once

#include "BCStaticWindow.h"
#include "FwImageList.h"
#include "FwToolTip.h"
#include "FwWindow.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace libwintest {

// Dispatches this thread's messages until the condition holds or the time is up. Messages
// already in the queue are dispatched before any wait.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (condition())
            return true;
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs)
            return false;
        // A short wait also lets the condition see what changed without a message.
        MsgWaitForMultipleObjectsEx(0, nullptr, std::min<DWORD>(timeoutMs - elapsed, 20),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

// The colours of the test strips.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kOrange = RGB(255, 128, 0);
constexpr COLORREF kTeal = RGB(0, 128, 128);

// Where the hosts sit on the screen: away from the corner where other programs' windows open,
// and above them.
constexpr int kHostX = 640;
constexpr int kHostY = 520;

// A topmost window that hosts controls, answers their tooltips and logs what they report.
class Host : public fw::FwWindow {
public:
    explicit Host(int width = 560, int height = 440, DWORD extraStyle = 0) {
        CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                 RegisterAnonymousClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                        GetSysColorBrush(COLOR_BTNFACE))
                     .c_str(),
                 "host", WS_POPUP | WS_VISIBLE | extraStyle,
                 RECT{kHostX, kHostY, kHostX + width, kHostY + height}, nullptr, 0);
        UpdateWindow(Handle());
    }
    std::vector<UINT> clicks;       // BN_CLICKED ids
    std::vector<UINT_PTR> tipAsked; // TTN_NEEDTEXT idFrom
    std::string tipText = "tip";

protected:
    bool OnCommand(UINT id, UINT code, HWND) override {
        if (code == BN_CLICKED)
            clicks.push_back(id);
        return true;
    }
    bool OnNotify(NMHDR* header, LRESULT& result) override {
        if (header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW) {
            tipAsked.push_back(header->idFrom);
            fw::FwToolTip::AnswerNeedText(header, tipText);
            result = 0;
            return true;
        }
        return false;
    }
};

// Makes the window the foreground window, as a click on it would.
inline bool TakeForeground(HWND window) {
    return PumpUntil([&] {
        SetForegroundWindow(window);
        return GetForegroundWindow() == window;
    });
}

// The colour the window shows at the client point; CLR_INVALID where it cannot be read.
inline COLORREF Pixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return color;
}

// An image list of the program's strip resource, magenta transparent; the caller owns it.
inline HIMAGELIST LoadStrip(UINT bitmapId, int imageWidth) {
    return ImageList_LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId), imageWidth,
                                1, RGB(255, 0, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION);
}

// A 32-bit top-down DIB section; *bits points at its pixels, one DWORD each (0x00RRGGBB).
inline HBITMAP CreateDib32(int width, int height, void** bits, HDC dc = nullptr) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// A status strip's images, animated over the range it is given; counts the clicks.
class StripProvider : public ZIStaticWindowProvider {
public:
    explicit StripProvider(UINT bitmapId, int imageWidth = 16) {
        list.Attach(LoadStrip(bitmapId, imageWidth));
    }
    int NextFrame() override {
        current = first + (current - first + 1) % (count > 0 ? count : 1);
        return current;
    }
    UINT SetRange(int firstImage, int frameCount) override {
        first = current = firstImage;
        count = frameCount;
        return frameCount > 1 || stillInterval ? interval : 0;
    }
    HIMAGELIST LoadImages() override { return list.Handle(); }
    void OnClick() override {
        ++clicks;
        pressedDuringClick = owner && owner->IsPressed();
    }

    fw::FwImageList list;
    UINT interval = 40;
    bool stillInterval = true; // an interval also for a single frame
    int first = 0, current = 0, count = 0, clicks = 0;
    bool pressedDuringClick = false;
    BCStaticWindow* owner = nullptr;
};

// A copy of what the window's client area shows, read pixel by pixel.
class Snapshot {
public:
    explicit Snapshot(HWND window) {
        RECT client;
        GetClientRect(window, &client);
        m_width = client.right;
        m_height = client.bottom;
        m_pixels.assign(static_cast<size_t>(m_width) * m_height, 0);
        void* bits = nullptr;
        HDC source = GetDC(window);
        HBITMAP copy = CreateDib32(m_width, m_height, &bits, source);
        HDC memory = CreateCompatibleDC(source);
        HGDIOBJ previous = SelectObject(memory, copy);
        BitBlt(memory, 0, 0, m_width, m_height, source, 0, 0, SRCCOPY);
        GdiFlush();
        if (bits)
            memcpy(m_pixels.data(), bits, m_pixels.size() * 4);
        SelectObject(memory, previous);
        DeleteDC(memory);
        DeleteObject(copy);
        ReleaseDC(window, source);
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return CLR_INVALID;
        DWORD p = m_pixels[static_cast<size_t>(y) * m_width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The first point, row by row, of the colour; (-1, -1) when none has it.
    POINT Find(COLORREF color) const {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (At(x, y) == color)
                    return POINT{x, y};
        return POINT{-1, -1};
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<DWORD> m_pixels;
};

inline bool PixelBecomes(HWND window, int x, int y, COLORREF expected, DWORD timeoutMs = 3000) {
    return PumpUntil([&] { return Pixel(window, x, y) == expected; }, timeoutMs);
}

// Dispatches until no window of this thread waits for its paint.
inline bool PaintsDone() {
    return PumpUntil([] {
        MSG message;
        return !PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE);
    });
}

inline POINT ScreenPoint(HWND window, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(window, &point);
    return point;
}

// Puts the cursor on the window's client point and waits until the system reports it there.
inline bool MoveCursor(HWND window, int x, int y) {
    POINT target = ScreenPoint(window, x, y);
    SetCursorPos(target.x, target.y);
    return PumpUntil([&] {
        POINT now;
        return GetCursorPos(&now) && now.x == target.x && now.y == target.y;
    });
}

// Away from every host.
inline bool MoveCursorAway() {
    SetCursorPos(5, 5);
    return PumpUntil([] {
        POINT now;
        return GetCursorPos(&now) && now.x == 5 && now.y == 5;
    });
}

inline LPARAM ClientPoint(int x, int y) {
    return MAKELPARAM(x, y);
}

inline std::string Hex(COLORREF color) {
    char text[16];
    snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(color));
    return text;
}

} // namespace libwintest
