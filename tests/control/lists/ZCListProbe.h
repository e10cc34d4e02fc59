// What the tests of the rows' drawing and input share: a room list whose pictures are the
// test's own (status icon k is a line at x = k, every interest icon a green square) and whose
// menu openings are written down instead of shown, on a top-level window, with the settings
// lent as the control has them.
#pragma once

#include "ZCControlModule.h"
#include "ZCRoomUserList.h"

#include "BCPropertyValue.h"
#include "FwTestSupport.h"
#include "FwWindow.h"
#include "ZCUserInfoMutex.h"
#include "ZCUserTestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace listprobe {

constexpr uint32_t kOwnNumber = 777;
constexpr uint32_t kOwnId = 1;
constexpr uint32_t kBobId = 2;
constexpr uint32_t kCarlId = 3;
constexpr COLORREF kIconInk = RGB(0, 0, 0);
constexpr COLORREF kInterestInk = RGB(0, 160, 0);
constexpr int kStatusIcons = 12;
constexpr int kInterestIcons = 302; // categories 100 .. 401

class ProbeList : public ZCRoomUserList {
public:
    using ZCRoomUserList::DrawItem;
    using ZCRoomUserList::ZCRoomUserList;

    HIMAGELIST status = nullptr;
    HIMAGELIST interests = nullptr;
    // "menu <row> cursor" or "menu <row> below", "selection left" or "selection right".
    std::vector<std::string> opened;

protected:
    HIMAGELIST StatusIcons() const override { return status; }
    HIMAGELIST InterestIcons() const override { return interests; }
    void OpenUserMenu(const BCRefPtr<ZCChatUser>& user, int32_t row, bool atCursor) override {
        opened.push_back("menu " + std::to_string(row) + (atCursor ? " cursor" : " below"));
    }
    void OpenMenuSelection(bool leftPreselected) override {
        opened.push_back(leftPreselected ? "selection left" : "selection right");
    }
};

// count images of 16 x 16, image i drawn by paint(dc, left of image i, i) over the mask colour.
template <class Paint> HIMAGELIST MakeImages(int count, Paint paint) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP strip = CreateCompatibleBitmap(screen, 16 * count, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, strip);
    RECT all = {0, 0, 16 * count, 16};
    HBRUSH mask = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc, &all, mask);
    DeleteObject(mask);
    for (int i = 0; i < count; ++i)
        paint(dc, 16 * i, i);
    SelectObject(dc, old);
    DeleteDC(dc);
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, count, 0);
    ImageList_AddMasked(images, strip, RGB(255, 0, 255));
    DeleteObject(strip);
    return images;
}

class ListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        ZCControlModule::Lend(&preferences, nullptr, 0);
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        ASSERT_TRUE(parent.CreateEx(0, fw::FwWindow::RegisterAnonymousClass(0).c_str(), "rows",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 700, 300}, nullptr,
                                    0));
        list = std::make_unique<ProbeList>(&frame, false);
        ASSERT_TRUE(list->Create(parent.Handle(), 5005, RECT{0, 0, 660, 240}));
        list->status = MakeImages(kStatusIcons, [](HDC dc, int left, int i) {
            RECT line = {left + i, 0, left + i + 1, 16};
            FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        });
        list->interests = MakeImages(kInterestIcons, [](HDC dc, int left, int) {
            RECT square = {left, 0, left + 16, 16};
            HBRUSH green = CreateSolidBrush(kInterestInk);
            FillRect(dc, &square, green);
            DeleteObject(green);
        });
        list->SetRoomName("http://a.example/");
        list->SetOwnNumber(kOwnNumber, &mutex);
        Add(zctest::Record(kOwnId, "me", kOwnNumber));
        Add(zctest::Record(kBobId, "bob", 300));
        Add(zctest::Record(kCarlId, "carl", 0));
        frame.Take();
        Pump(); // the list's redrawing is back on
    }
    void TearDown() override {
        if (list && list->IsWindow())
            list->DestroyWindow();
        if (list) {
            ImageList_Destroy(list->status);
            ImageList_Destroy(list->interests);
        }
        list.reset();
        parent.DestroyWindow();
        ZCControlModule::Lend(nullptr, nullptr, 0);
        CoUninitialize();
    }

    static void Pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    void Add(const ZCUserInfoRecord& record) {
        std::string before, after;
        list->AddOrUpdateUser(record, before, after, nullptr);
    }
    void Set(const char* name, bool on) {
        preferences.GetCollection().GetOwnProperty(name)->SetInt(on ? 1 : 0);
    }
    BCRefPtr<ZCChatUser> User(uint32_t id) const { return list->FindUserById(id); }
    int32_t RowOf(uint32_t id) const { return list->FindItemByData(User(id).Get()); }
    RECT RowRect(int32_t row) const {
        RECT rect = {};
        rect.left = LVIR_BOUNDS;
        SendMessageA(list->Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    void Select(int32_t row) {
        ListView_SetItemState(list->Handle(), row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }

    BCPreferenceStore preferences;
    ZCUserInfoMutex mutex;
    zctest::FakeFrame frame;
    fw::FwWindow parent;
    std::unique_ptr<ProbeList> list;
};

} // namespace listprobe
