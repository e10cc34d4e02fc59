// The gallery: one window showing each of the class library's window classes, laid out by a
// layout manager, with checks of what it shows.
#pragma once

#include "BCBitmapButton.h"
#include "BCColorButton.h"
#include "BCIconFlatButton.h"
#include "BCInterBitmap.h"
#include "BCLayoutManager.h"
#include "BCStaticBitmap.h"
#include "BCStaticWindow.h"
#include "BCTransparentBitmap.h"
#include "FwControls.h"
#include "FwGdi.h"
#include "LibWinTestSupport.h"
#include "FwImageList.h"
#include "ZCTimerWindow.h"

#include <memory>
#include <string>
#include <vector>

class GalleryWindow : public fw::FwWindow {
public:
    GalleryWindow();
    ~GalleryWindow() override;

    bool Create(int x, int y, bool topmost);
    // Runs every check; one line per check on stdout. True when all pass.
    bool SelfCheck();
    // Writes the client area to a bitmap file.
    bool WriteShot(const std::string& path);

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnPaint() override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    class CountingMenu;

    void CreateFlatButtons();
    void CreatePushButtons();
    void CreateStatics();
    void CreateShapes();
    void SetUpLayout();
    void OpenMenu();
    void ToggleFlash();
    static void OnColorChosen(UINT command, void* context);
    bool Check(const char* name, bool passed, const std::string& detail = std::string());
    bool CheckPixel(const char* name, HWND window, int x, int y, COLORREF expected);

    std::vector<std::unique_ptr<BCIconFlatButton>> m_flat;
    BCFocusIconButton m_focus;
    BCIconFlatButton m_corner;
    BCColorButton m_color;
    BCBitmapButton m_bitmap{TRUE};
    BCAnimButton m_anim{TRUE};
    std::unique_ptr<libwintest::StripProvider> m_provider;
    std::unique_ptr<BCStaticWindow> m_status;
    BCStaticBitmap m_picture;
    BCInterBitmap m_interests{FALSE, nullptr};
    fw::FwBrush m_shapeBrush;
    fw::FwWindow m_shape;
    fw::FwButton m_menuButton;
    fw::FwButton m_flashButton;
    BCTransparentBitmap m_transparent;
    BCLayoutManager m_layout;
    std::unique_ptr<BCTimerWindowHolder> m_flasher;
    bool m_flashing = false;
    bool m_selfChecking = false;
    int m_menuItemsDrawn = 0;
    int m_failures = 0;
};
