#include "ZCSharedImages.h"

#include "BCBitmapUtil.h"
#include "BCRegionUtil.h"
#include "BCTransparentBitmap.h"
#include "FwCom.h"
#include "FwGdi.h"
#include "KivLists.h"
#include "ZCControlRes.h"
#include "ZCStaticsRes.h"

namespace {

constexpr COLORREF kMask = RGB(255, 0, 255);

struct ListSpec {
    UINT id;
    int width;
    int count;
};

// The handle tab faces come first: their palette is the one that is kept.
constexpr ListSpec kLists[] = {
    {IDB_HANDLE_TAB_FACES, 66, 23}, {IDB_LANE_ANIMATION, 24, 33}, {IDB_HANDLE_TAB_FACES_TB, 66, 20},
    {IDB_INTERNET_TIME, 88, 2},     {IDB_INVITE, 88, 2},          {IDB_FRAME_ANIMATIONS, 63, 18},
    {IDB_FRAME_BUTTONS, 38, 23},    {IDB_STATUS_ICONS, 16, 12},   {IDB_CAPTION_BUTTONS, 82, 3},
    {IDB_STATUS_STRIP, 16, 21},
};
constexpr int kListCount = sizeof kLists / sizeof kLists[0];

constexpr UINT kBitmaps[] = {IDB_PANE_BOTTOM,       IDB_PANE_TOP_RIGHT,  IDB_PANE_LEFT,
                             IDB_PANE_RIGHT,        IDB_PANE_TOP_LEFT,   IDB_PANE_TOP,
                             IDB_PANE_BOTTOM_RIGHT, IDB_PANE_BOTTOM_LEFT};
constexpr int kBitmapCount = sizeof kBitmaps / sizeof kBitmaps[0];

// Each shape is one face image: sets 0 and 1 from the right/left faces, 2 and 3 from the
// bottom/top faces; the second set of each list starts at image 7.
constexpr int kTabWidth = 66;
constexpr int kTabHeight = 38;

struct Images {
    int users = 0;
    HIMAGELIST lists[kListCount] = {};
    BCTransparentBitmap bitmaps[kBitmapCount];
    HPALETTE palette = nullptr;
    HIMAGELIST interests = nullptr;
    HRGN tabs[ZCSharedImages::kTabSets][ZCSharedImages::kTabShapes] = {};
};

Images g_images;

HIMAGELIST LoadInterestIcons() {
    fw::FwComPtr<IKivListServer> server;
    if (FAILED(CoCreateInstance(CLSID_KivListServer, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IKivListServer, server.OutVoid())) ||
        !server)
        return nullptr;
    fw::FwComPtr<IKivList> list;
    if (FAILED(server->GetList(KIVLIST_INTEREST, list.Out())) || !list)
        return nullptr;
    void* handle = nullptr;
    if (FAILED(list->GetHandle(0, KIVLIST_FIELD_IMAGELIST, &handle)) || !handle)
        return nullptr;
    // The list's own image list lives only as long as the list.
    return ImageList_Duplicate(static_cast<HIMAGELIST>(handle));
}

// One surface for every tab shape: a DIB section whose pixels are read in place.
class TabCanvas {
public:
    TabCanvas() {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kTabWidth;
        info.bmiHeader.biHeight = -kTabHeight; // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.Reset(CreateDIBSection(m_dc.Handle(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = m_bitmap ? static_cast<const uint32_t*>(bits) : nullptr;
        if (m_bits)
            m_previous = SelectObject(m_dc.Handle(), m_bitmap.Get());
    }
    ~TabCanvas() {
        if (m_previous)
            SelectObject(m_dc.Handle(), m_previous);
    }
    TabCanvas(const TabCanvas&) = delete;
    TabCanvas& operator=(const TabCanvas&) = delete;

    HRGN Region(HIMAGELIST faces, int image) {
        if (!m_bits)
            return CreateRectRgn(0, 0, kTabWidth, kTabHeight);
        RECT all = {0, 0, kTabWidth, kTabHeight};
        m_dc.FillSolidRect(all, kMask);
        if (faces)
            ImageList_Draw(faces, image, m_dc.Handle(), 0, 0, ILD_TRANSPARENT);
        GdiFlush();
        return RegionFromPixels(m_bits, kTabWidth, kTabHeight, kTabWidth);
    }

private:
    fw::FwMemoryDC m_dc;
    fw::FwBitmap m_bitmap;
    const uint32_t* m_bits = nullptr;
    HGDIOBJ m_previous = nullptr;
};

void Load() {
    HDC screen = GetDC(nullptr);
    for (int i = 0; i < kListCount; ++i) {
        HPALETTE palette = LoadBitmapImageList(screen, &g_images.lists[i], kLists[i].id,
                                               kLists[i].width, kLists[i].count, 1, kMask);
        if (i == 0)
            g_images.palette = palette;
        else if (palette)
            DeleteObject(palette);
    }
    ReleaseDC(nullptr, screen);
    for (int i = 0; i < kBitmapCount; ++i)
        g_images.bitmaps[i].LoadBitmap(kBitmaps[i]);
    g_images.interests = LoadInterestIcons();
    HIMAGELIST sideFaces = ZCSharedImages::List(IDB_HANDLE_TAB_FACES);
    HIMAGELIST endFaces = ZCSharedImages::List(IDB_HANDLE_TAB_FACES_TB);
    TabCanvas canvas;
    for (int set = 0; set < ZCSharedImages::kTabSets; ++set) {
        HIMAGELIST faces = set < 2 ? sideFaces : endFaces;
        int first = set % 2 == 0 ? 0 : 7;
        for (int shape = 0; shape < ZCSharedImages::kTabShapes; ++shape)
            g_images.tabs[set][shape] = canvas.Region(faces, first + (shape < 6 ? shape : 5));
    }
}

void Free() {
    for (HIMAGELIST& list : g_images.lists) {
        if (list)
            ImageList_Destroy(list);
        list = nullptr;
    }
    for (BCTransparentBitmap& bitmap : g_images.bitmaps)
        bitmap.Attach(nullptr);
    if (g_images.palette)
        DeleteObject(g_images.palette);
    g_images.palette = nullptr;
    if (g_images.interests)
        ImageList_Destroy(g_images.interests);
    g_images.interests = nullptr;
    for (auto& set : g_images.tabs) {
        for (HRGN& region : set) {
            if (region)
                DeleteObject(region);
            region = nullptr;
        }
    }
}

} // namespace

void ZCSharedImages::Acquire() {
    if (g_images.users++ == 0)
        Load();
}

void ZCSharedImages::Release() {
    if (g_images.users > 0 && --g_images.users == 0)
        Free();
}

bool ZCSharedImages::IsLoaded() {
    return g_images.users > 0;
}

HIMAGELIST ZCSharedImages::List(UINT bitmapId) {
    for (int i = 0; i < kListCount; ++i) {
        if (kLists[i].id == bitmapId)
            return g_images.lists[i];
    }
    return nullptr;
}

HBITMAP ZCSharedImages::Bitmap(UINT bitmapId) {
    BCTransparentBitmap* piece = PanePiece(bitmapId);
    return piece ? piece->Handle() : nullptr;
}

BCTransparentBitmap* ZCSharedImages::PanePiece(UINT bitmapId) {
    for (int i = 0; i < kBitmapCount; ++i) {
        if (kBitmaps[i] == bitmapId)
            return g_images.bitmaps[i].Handle() ? &g_images.bitmaps[i] : nullptr;
    }
    return nullptr;
}

HPALETTE ZCSharedImages::Palette() {
    return g_images.palette;
}

HIMAGELIST ZCSharedImages::InterestIcons() {
    return g_images.interests;
}

HRGN ZCSharedImages::TabRegion(int set, int shape) {
    if (set < 0 || set >= kTabSets || shape < 0 || shape >= kTabShapes)
        return nullptr;
    return g_images.tabs[set][shape];
}
