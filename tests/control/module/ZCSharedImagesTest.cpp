// The pictures all frames share: loaded with the first control's window, kept while any control
// lives, freed with the last.
#include "BCRegionUtil.h"
#include "CKivTolvWrapperCtrl.h"
#include "ZCControlFixture.h"
#include "ZCControlIds.h"
#include "ZCControlRes.h"
#include "ZCSharedImages.h"
#include "ZCStaticsRes.h"

using namespace tolvtest;

namespace {

class SharedImages : public ZCControlFixture {};

TEST_F(SharedImages, TheFirstControlLoadsEveryListBitmapAndTabShape) {
    ASSERT_TRUE(ZCSharedImages::IsLoaded());
    const struct {
        UINT id;
        int width;
        int count;
    } lists[] = {
        {IDB_HANDLE_TAB_FACES, 66, 23},
        {IDB_LANE_ANIMATION, 24, 33},
        {IDB_HANDLE_TAB_FACES_TB, 66, 20},
        {IDB_INTERNET_TIME, 88, 2},
        {IDB_INVITE, 88, 2},
        {IDB_FRAME_ANIMATIONS, 63, 18},
        {IDB_FRAME_BUTTONS, 38, 23},
        {IDB_STATUS_ICONS, 16, 12},
        {IDB_CAPTION_BUTTONS, 82, 3},
        {IDB_STATUS_STRIP, 16, 21},
    };
    for (const auto& list : lists) {
        HIMAGELIST handle = ZCSharedImages::List(list.id);
        ASSERT_TRUE(handle) << list.id;
        int width = 0, height = 0;
        ImageList_GetIconSize(handle, &width, &height);
        EXPECT_EQ(width, list.width) << list.id;
        EXPECT_GE(ImageList_GetImageCount(handle), list.count) << list.id;
    }
    EXPECT_EQ(ZCSharedImages::List(1599), nullptr);
    for (UINT id : {IDB_PANE_BOTTOM, IDB_PANE_TOP_RIGHT, IDB_PANE_LEFT, IDB_PANE_RIGHT,
                    IDB_PANE_TOP_LEFT, IDB_PANE_TOP, IDB_PANE_BOTTOM_RIGHT, IDB_PANE_BOTTOM_LEFT})
        EXPECT_TRUE(ZCSharedImages::Bitmap(id)) << id;

    for (int set = 0; set < ZCSharedImages::kTabSets; ++set) {
        for (int shape = 0; shape < ZCSharedImages::kTabShapes; ++shape) {
            HRGN region = ZCSharedImages::TabRegion(set, shape);
            ASSERT_TRUE(region) << set << "/" << shape;
            RECT box = {};
            EXPECT_NE(GetRgnBox(region, &box), NULLREGION) << set << "/" << shape;
            EXPECT_LE(box.right, 66);
            EXPECT_LE(box.bottom, 38);
        }
        EXPECT_TRUE(EqualRgn(ZCSharedImages::TabRegion(set, 6), ZCSharedImages::TabRegion(set, 5)))
            << "shape 6 is drawn like shape 5";
        EXPECT_FALSE(
            EqualRgn(ZCSharedImages::TabRegion(set, 0), ZCSharedImages::TabRegion(set, 5)));
    }
    EXPECT_EQ(ZCSharedImages::TabRegion(4, 0), nullptr);
    EXPECT_EQ(ZCSharedImages::TabRegion(0, 7), nullptr);
}

// Each tab shape is its face drawn over magenta, less the magenta pixels: the same region as
// the face drawn on a screen bitmap of its own gives.
TEST_F(SharedImages, EachTabShapeIsItsFaceLessTheMagentaAroundIt) {
    ASSERT_TRUE(ZCSharedImages::IsLoaded());
    for (int set = 0; set < ZCSharedImages::kTabSets; ++set) {
        HIMAGELIST faces =
            ZCSharedImages::List(set < 2 ? IDB_HANDLE_TAB_FACES : IDB_HANDLE_TAB_FACES_TB);
        ASSERT_TRUE(faces) << set;
        for (int shape = 0; shape < ZCSharedImages::kTabShapes; ++shape) {
            fw::FwMemoryDC dc(nullptr, 66, 38);
            dc.FillSolidRect(RECT{0, 0, 66, 38}, RGB(255, 0, 255));
            ImageList_Draw(faces, (set % 2 == 0 ? 0 : 7) + (shape < 6 ? shape : 5), dc.Handle(), 0,
                           0, ILD_TRANSPARENT);
            fw::FwBitmap drawn(dc.TakeBitmap());
            fw::FwRegion expected(RegionFromBitmap(drawn.Get()));
            EXPECT_TRUE(EqualRgn(ZCSharedImages::TabRegion(set, shape), expected.Get()))
                << set << "/" << shape;
        }
    }
}

TEST_F(SharedImages, ASecondControlSharesThemAndTheLastOneFreesThem) {
    HIMAGELIST faces = ZCSharedImages::List(IDB_HANDLE_TAB_FACES);
    fw::FwControlSite second;
    RECT empty = {0, 0, 0, 0};
    ASSERT_HRESULT_SUCCEEDED(
        second.Create(CLSID_KivTolvWrapperCtrl, empty, hub.Handle(), 2, WS_CHILD));
    EXPECT_EQ(ZCSharedImages::List(IDB_HANDLE_TAB_FACES), faces) << "not loaded again";

    DestroyControl();
    EXPECT_TRUE(ZCSharedImages::IsLoaded()) << "the second control still uses them";
    EXPECT_EQ(ZCSharedImages::List(IDB_HANDLE_TAB_FACES), faces);
    second.Destroy();
    EXPECT_FALSE(ZCSharedImages::IsLoaded());
    EXPECT_EQ(ZCSharedImages::List(IDB_HANDLE_TAB_FACES), nullptr);
}

} // namespace

// A container whose start-up does not wait for the pictures says so: they come on the first
// turn of its loop, or with the first frame if that comes first.
class ImagesAfterStart : public SharedImages {
protected:
    class Site : public fw::FwControlSite {
    public:
        bool Ambient(DISPID id, VARIANT* value) override {
            if (id != DISPID_AMBIENT_IMAGES_AFTER_START)
                return FwControlSite::Ambient(id, value);
            value->vt = VT_BOOL;
            value->boolVal = VARIANT_TRUE;
            return true;
        }
    };
    // The fixture's own control goes first: it loaded them with its window.
    void MakeLateControl() {
        DestroyControl();
        ASSERT_FALSE(ZCSharedImages::IsLoaded());
        RECT empty = {0, 0, 0, 0};
        ASSERT_HRESULT_SUCCEEDED(
            late.Create(CLSID_KivTolvWrapperCtrl, empty, hub.Handle(), 2, WS_CHILD));
        lateControl = static_cast<CKivTolvWrapperCtrl*>(static_cast<IOleObject*>(late.Control()));
    }
    void TearDown() override {
        late.Destroy();
        SharedImages::TearDown();
    }
    Site late;
    CKivTolvWrapperCtrl* lateControl = nullptr;
};

TEST_F(ImagesAfterStart, TheyComeOnTheLoopsFirstTurn) {
    MakeLateControl();
    EXPECT_FALSE(ZCSharedImages::IsLoaded()) << "not with the window";
    Pump();
    ASSERT_TRUE(ZCSharedImages::IsLoaded());
    EXPECT_TRUE(ZCSharedImages::List(IDB_HANDLE_TAB_FACES));
    EXPECT_TRUE(ZCSharedImages::TabRegion(0, 0));
    Pump();
    late.Destroy();
    EXPECT_FALSE(ZCSharedImages::IsLoaded()) << "held once, freed once";
}

TEST_F(ImagesAfterStart, AFrameBeforeTheTurnHasThemAndTheTurnLoadsNoMore) {
    MakeLateControl();
    HWND browser = Browser(1);
    ASSERT_TRUE(browser);
    ASSERT_EQ(lateControl->Initialize(&store, &statistics, ownNumber), 1);
    ASSERT_TRUE(lateControl->AddFrame(browser));
    EXPECT_TRUE(ZCSharedImages::IsLoaded());
    HIMAGELIST faces = ZCSharedImages::List(IDB_HANDLE_TAB_FACES);
    Pump();
    EXPECT_EQ(ZCSharedImages::List(IDB_HANDLE_TAB_FACES), faces);
    ASSERT_TRUE(lateControl->DeleteFrame(browser));
    late.Destroy();
    EXPECT_FALSE(ZCSharedImages::IsLoaded());
}

TEST_F(ImagesAfterStart, AControlGoneBeforeTheTurnLeavesNothingLoaded) {
    MakeLateControl();
    late.Destroy();
    Pump();
    EXPECT_FALSE(ZCSharedImages::IsLoaded());
}
