#include "GalleryWindow.h"

#include "BCMenu.h"
#include "BCRegionUtil.h"
#include "BCWindowConstants.h"
#include "FwGdi.h"
#include "FwModule.h"
#include "FwToolTip.h"
#include "LibWinTestRes.h"
#include "LibWinTestSupport.h"

#include <cstdio>

using libwintest::LoadStrip;
using libwintest::Pixel;

namespace {

// Control ids and the gallery's own timers.
enum : UINT {
    kFlatFirst = 100,
    kFocusId = 110,
    kCornerId = 111,
    kColorId = 120,
    kBitmapId = 121,
    kAnimId = 122,
    kStatusId = 130,
    kPictureId = 131,
    kInterestsId = 132,
    kShapeId = 140,
    kMenuButtonId = 150,
    kFlashButtonId = 151,
    kMenuCommandFirst = 160,
};
constexpr UINT_PTR kAnimTimer = 1, kMenuCloseTimer = 2;
constexpr int kWidth = 620, kHeight = 400;
constexpr COLORREF kPurple = RGB(0x80, 0, 0x80);
constexpr COLORREF kBackdrop = RGB(0xC8, 0xE8, 0xC8);
constexpr COLORREF kColorChoices[] = {RGB(0xA0, 0xC8, 0xFF), RGB(0xFF, 0xE0, 0xA0),
                                      RGB(0xC0, 0xFF, 0xC0)};

} // namespace

// Counts the items the system had it draw.
class GalleryWindow::CountingMenu : public BCMenu {
public:
    explicit CountingMenu(int* drawn) : m_drawn(drawn) {}
    void DrawItem(DRAWITEMSTRUCT* item) override {
        BCMenu::DrawItem(item);
        ++*m_drawn;
    }

private:
    int* m_drawn;
};

GalleryWindow::GalleryWindow() = default;

GalleryWindow::~GalleryWindow() = default;

bool GalleryWindow::Create(int x, int y, bool topmost) {
    std::string windowClass = RegisterAnonymousClass(
        CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    RECT frame = {0, 0, kWidth, kHeight};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    return CreateEx(topmost ? WS_EX_TOPMOST : 0, windowClass.c_str(), "Class library gallery",
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                    RECT{x, y, x + frame.right - frame.left, y + frame.bottom - frame.top}, nullptr,
                    0);
}

int GalleryWindow::OnCreate(CREATESTRUCTA* create) {
    if (FwWindow::OnCreate(create) == -1)
        return -1;
    CreateFlatButtons();
    CreatePushButtons();
    CreateStatics();
    CreateShapes();
    SetUpLayout();
    m_transparent.LoadBitmap(IDB_TRANSPARENT);
    SetTimer(kAnimTimer, 1500);
    return 0;
}

void GalleryWindow::CreateFlatButtons() {
    // Normal, checked, disabled and selected looks from one strip.
    for (int i = 0; i < 4; ++i) {
        auto button = std::make_unique<BCIconFlatButton>();
        int x = 20 + i * 40;
        button->Create("", WS_VISIBLE | BS_OWNERDRAW, RECT{x, 30, x + 24, 46}, Handle(),
                       kFlatFirst + i);
        button->LoadImages(IDB_FLAT_STRIP, 24, kBCMaskColor, FALSE);
        m_flat.push_back(std::move(button));
    }
    m_flat[1]->SetChecked(TRUE);
    m_flat[2]->EnableWindow(false);
    m_flat[3]->SendMessage(BM_SETSTATE, TRUE);
    m_focus.Create("", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, RECT{180, 30, 204, 46}, Handle(),
                   kFocusId);
    m_focus.LoadImages(IDB_FLAT_STRIP, 24, kBCMaskColor, FALSE);
    m_corner.Create("", WS_VISIBLE | BS_OWNERDRAW,
                    RECT{kWidth - 44, kHeight - 36, kWidth - 20, kHeight - 20}, Handle(),
                    kCornerId);
    m_corner.LoadImages(IDB_FLAT_STRIP, 24, kBCMaskColor, FALSE);
}

void GalleryWindow::CreatePushButtons() {
    m_color.Create("Choose a colour", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 70, 140, 110}, Handle(),
                   kColorId);
    m_color.SetColor(kColorChoices[0]);
    HMENU colours = CreatePopupMenu();
    AppendMenuA(colours, MF_STRING, kMenuCommandFirst, "Blue");
    AppendMenuA(colours, MF_STRING, kMenuCommandFirst + 1, "Sand");
    AppendMenuA(colours, MF_STRING, kMenuCommandFirst + 2, "Mint");
    m_color.SetMenu(colours, &GalleryWindow::OnColorChosen, this);

    m_bitmap.Create("", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, RECT{160, 70, 200, 100}, Handle(),
                    kBitmapId);
    m_bitmap.SetBitmap(TRUE, IDB_BITMAP_STRIP, 16, FALSE);
    m_anim.Create("", WS_VISIBLE | BS_OWNERDRAW, RECT{220, 70, 243, 93}, Handle(), kAnimId);
    m_anim.SetImages(IDB_ANIM_STRIP, 20, TRUE, TRUE);
    m_anim.m_interval = 150;
}

void GalleryWindow::CreateStatics() {
    m_provider = std::make_unique<libwintest::StripProvider>(IDB_STATUS_STRIP);
    m_provider->interval = 200;
    m_provider->stillInterval = false;
    m_status = std::make_unique<BCStaticWindow>(m_provider.get());
    m_status->Create(RECT{10, kHeight - 34, kWidth - 60, kHeight - 14}, Handle(), kStatusId);
    m_status->SetState(0, IDS_STATUS_LONG, 8, IDS_STATUS_SHORT);

    m_picture.Create("Static bitmap\nwith two lines", WS_VISIBLE, RECT{20, 130, 240, 170}, Handle(),
                     kPictureId);
    m_picture.LoadImage(IDB_STATIC_IMAGE);
    m_picture.SetVCenter(TRUE);

    m_interests.Create(RECT{260, 130, 600, 210}, Handle(), kInterestsId);
    m_interests.m_imageList.Attach(LoadStrip(IDB_INTEREST_ICONS, 16));
    const char* names[] = {"Music", "Travel", "", "Sport"};
    const char* keywords[] = {"jazz, blues", "trains", nullptr, "sailing"};
    const uint16_t codes[] = {100, 107, 0, 150};
    m_interests.SetItems(names, keywords, codes, nullptr);
}

void GalleryWindow::CreateShapes() {
    m_shapeBrush.Reset(CreateSolidBrush(kPurple));
    std::string shapeClass =
        RegisterAnonymousClass(0, LoadCursorA(nullptr, IDC_ARROW), m_shapeBrush.Get());
    m_shape.CreateEx(0, shapeClass.c_str(), "", WS_CHILD | WS_VISIBLE, RECT{200, 240, 264, 304},
                     Handle(), kShapeId);
    fw::FwBitmap shape(fw::FwModule::LoadBitmap(IDB_SHAPE));
    if (shape)
        SetWindowRgn(m_shape.Handle(), RegionFromBitmap(shape.Get()), TRUE);

    m_menuButton.Create("Menu...", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        RECT{300, 240, 380, 265}, Handle(), kMenuButtonId);
    m_flashButton.Create("Flash", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, RECT{400, 240, 480, 265},
                         Handle(), kFlashButtonId);
}

void GalleryWindow::SetUpLayout() {
    m_layout.SetWindow(Handle());
    m_layout.SetSize(kWidth, kHeight);
    m_layout.AddWindow(m_interests.Handle(),
                       BCLM_ANCHOR_LEFT | BCLM_ANCHOR_TOP | BCLM_ANCHOR_RIGHT);
    m_layout.AddWindow(m_status->Handle(),
                       BCLM_ANCHOR_LEFT | BCLM_ANCHOR_RIGHT | BCLM_ANCHOR_BOTTOM);
    m_layout.AddWindow(m_corner.Handle(), BCLM_ANCHOR_RIGHT | BCLM_ANCHOR_BOTTOM);
}

bool GalleryWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_SIZE:
        if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
            m_layout.Resize(LOWORD(lParam), HIWORD(lParam));
        result = 0;
        return true;
    case WM_GETMINMAXINFO:
        m_layout.GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        result = 0;
        return true;
    default:
        return false;
    }
}

void GalleryWindow::OnPaint() {
    fw::FwPaintDC dc(Handle());
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(20, 10, "Flat icon buttons: normal, checked, disabled, selected, focus");
    dc.TextOut(20, 220, "Transparent bitmap, region, menu, flashing");
    // A backdrop that shows where the transparent bitmap lets it through.
    dc.FillSolidRect(RECT{20, 240, 180, 290}, kBackdrop);
    m_transparent.Draw(dc, 24, 244);
    m_transparent.DrawTransparent(dc, 60, 244);
    m_transparent.StretchDrawTransparent(dc, 100, 244, 32, 32);
    m_transparent.StretchDrawTransparent(dc, 140, 244, 12, 12);
}

void GalleryWindow::OnTimer(UINT_PTR id) {
    if (id == kAnimTimer) {
        m_anim.StartAnimation();
    } else if (id == kMenuCloseTimer && m_selfChecking && m_menuItemsDrawn >= 6) {
        KillTimer(kMenuCloseTimer);
        EndMenu();
    }
}

bool GalleryWindow::OnCommand(UINT id, UINT code, HWND) {
    if (code != BN_CLICKED)
        return false;
    if (id == kMenuButtonId)
        OpenMenu();
    else if (id == kFlashButtonId)
        ToggleFlash();
    return true;
}

bool GalleryWindow::OnNotify(NMHDR* header, LRESULT& result) {
    char text[64];
    std::snprintf(text, sizeof text, "Control %d",
                  ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    if (!fw::FwToolTip::AnswerNeedText(header, text))
        return false;
    result = 0;
    return true;
}

void GalleryWindow::OnDestroy() {
    KillTimer(kAnimTimer);
    m_flasher.reset();
    FwWindow::OnDestroy();
    PostQuitMessage(0);
}

void GalleryWindow::OnColorChosen(UINT command, void* context) {
    auto* self = static_cast<GalleryWindow*>(context);
    if (command >= kMenuCommandFirst && command < kMenuCommandFirst + 3)
        self->m_color.SetColor(kColorChoices[command - kMenuCommandFirst]);
}

void GalleryWindow::OpenMenu() {
    fw::FwImageList icons(LoadStrip(IDB_STATUS_STRIP, 16));
    fw::FwBitmap banner(static_cast<HBITMAP>(LoadImageA(
        GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_BANNER), IMAGE_BITMAP, 0, 0, 0)));
    m_menuItemsDrawn = 0;
    CountingMenu menu(&m_menuItemsDrawn);
    menu.CreatePopup();
    menu.AddCaption("Gallery menu", 0, banner.Get());
    menu.AddItem(1, "First item", icons.Handle(), 1, FALSE, banner.Get());
    menu.AddItem(2, "Grayed item", icons.Handle(), 2, TRUE, banner.Get());
    auto* separator = new BCSeperatorMenuItem(0, nullptr, banner.Get(), nullptr, 0, 0);
    menu.AppendOwnerDrawDisabled(0, separator);
    menu.Items().Add(separator);
    ZIMenu* sub = menu.NewMenu();
    sub->AddItem(4, "Inside", icons.Handle(), 4, FALSE, nullptr);
    menu.AddSubMenu(3, "More", icons.Handle(), 3, sub, FALSE, 0);
    menu.AddItem(5, "Last item", icons.Handle(), 5, FALSE, banner.Get());
    RECT button = m_menuButton.GetWindowRect();
    if (m_selfChecking)
        SetTimer(kMenuCloseTimer, 20);
    menu.Track(TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, button.left, button.bottom, Handle());
}

void GalleryWindow::ToggleFlash() {
    if (!m_flasher)
        m_flasher = std::make_unique<BCTimerWindowHolder>();
    m_flashing = !m_flashing;
    if (m_flashing)
        m_flasher->AddWindow(Handle());
    else
        m_flasher->RemoveWindow(Handle());
    m_flashButton.SetText(m_flashing ? "Stop" : "Flash");
}

bool GalleryWindow::Check(const char* name, bool passed, const std::string& detail) {
    std::printf("%s %s%s%s\n", passed ? "ok  " : "FAIL", name, detail.empty() ? "" : ": ",
                detail.c_str());
    if (!passed)
        ++m_failures;
    return passed;
}

bool GalleryWindow::CheckPixel(const char* name, HWND window, int x, int y, COLORREF expected) {
    bool seen = libwintest::PixelBecomes(window, x, y, expected, 2000);
    return Check(name, seen,
                 seen ? std::string()
                      : "shows " + libwintest::Hex(Pixel(window, x, y)) + ", expected " +
                            libwintest::Hex(expected));
}

bool GalleryWindow::SelfCheck() {
    using namespace libwintest;
    m_selfChecking = true;
    m_failures = 0;
    TakeForeground(Handle());
    SetFocus(m_focus.Handle());
    PaintsDone();
    const char* looks[] = {"flat button: normal", "flat button: checked", "flat button: disabled",
                           "flat button: selected"};
    const COLORREF colours[] = {kRed, kBlue, kYellow, kGreen};
    for (int i = 0; i < 4; ++i)
        CheckPixel(looks[i], m_flat[i]->Handle(), 12, 8, colours[i]);
    CheckPixel("focus button keeps its hover look", m_focus.Handle(), 12, 8, kGreen);
    CheckPixel("colour button fill", m_color.Handle(), 4, 4, kColorChoices[0]);
    Check("bitmap button image", Snapshot(m_bitmap.Handle()).Find(kRed).x >= 0);
    Check("animated button image", Snapshot(m_anim.Handle()).Find(kRed).x >= 0);
    CheckPixel("static bitmap image", m_picture.Handle(), 10, 20, kTeal);
    Check("status strip icon", Pixel(m_status->Handle(), 9, 9) != GetSysColor(COLOR_BTNFACE) &&
                                   Pixel(m_status->Handle(), 9, 9) != CLR_INVALID);
    Check("interest icon", Pixel(m_interests.Handle(), 9, 9) != GetSysColor(COLOR_BTNFACE));
    CheckPixel("region: inside the circle", m_shape.Handle(), 32, 32, kPurple);
    CheckPixel("region: the corner shows the window behind", Handle(), 201, 241,
               GetSysColor(COLOR_BTNFACE));
    CheckPixel("transparent bitmap: the key colour", Handle(), 62, 246, kBackdrop);
    CheckPixel("transparent bitmap: the image", Handle(), 68, 252, kRed);
    CheckPixel("opaque bitmap: the key colour", Handle(), 26, 246, kGreen);

    RECT before = m_corner.GetWindowRect();
    RECT window = GetWindowRect();
    SetWindowPos(nullptr, 0, 0, window.right - window.left + 60, window.bottom - window.top + 40,
                 SWP_NOMOVE | SWP_NOZORDER);
    PaintsDone();
    RECT after = m_corner.GetWindowRect();
    Check("layout: the corner button follows the corner",
          after.left - before.left == 60 && after.top - before.top == 40,
          "moved by " + std::to_string(after.left - before.left) + "," +
              std::to_string(after.top - before.top));
    SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    PaintsDone();

    OpenMenu();
    Check("menu: every item drawn", m_menuItemsDrawn >= 6,
          std::to_string(m_menuItemsDrawn) + " drawn");
    PaintsDone();
    m_selfChecking = false;
    return m_failures == 0;
}

bool GalleryWindow::WriteShot(const std::string& path) {
    libwintest::Snapshot shot(Handle());
    const int width = shot.Width(), height = shot.Height();
    const int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> bits(static_cast<size_t>(stride) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF p = shot.At(x, y);
            unsigned char* out = &bits[static_cast<size_t>(height - 1 - y) * stride + x * 3];
            out[0] = GetBValue(p);
            out[1] = GetGValue(p);
            out[2] = GetRValue(p);
        }
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(bits.size());
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                   std::fwrite(&info, sizeof info, 1, out) == 1 &&
                   std::fwrite(bits.data(), bits.size(), 1, out) == 1;
    return std::fclose(out) == 0 && written;
}
