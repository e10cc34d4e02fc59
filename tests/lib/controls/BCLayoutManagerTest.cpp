#include "BCLayoutManager.h"
#include "LibWinTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace libwintest;

namespace {

// A child that counts the moves it is told of.
class Child : public fw::FwWindow {
public:
    Child(HWND parent, RECT rect) {
        Create(RegisterAnonymousClass(0).c_str(), "", WS_VISIBLE, rect, parent, 0);
    }
    int moves = 0;
    RECT Rect() const {
        RECT r = GetWindowRect();
        MapWindowPoints(nullptr, GetParent(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

protected:
    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT&) override {
        if (message == WM_WINDOWPOSCHANGED)
            ++moves;
        return false;
    }
};

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, fw::FwWindow::RegisterAnonymousClass(0).c_str(), "layout",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400},
                                    nullptr, 0));
        RECT client = parent.GetClientRect();
        width = client.right;
        height = client.bottom;
        manager.SetWindow(parent.Handle());
        manager.SetSize(width, height);
    }
    Child& AddChild(uint32_t flags, RECT rect = RECT{10, 20, 50, 40}) {
        children.push_back(std::make_unique<Child>(parent.Handle(), rect));
        manager.AddWindow(children.back()->Handle(), flags);
        return *children.back();
    }
    fw::FwWindow parent;
    BCLayoutManager manager;
    std::vector<std::unique_ptr<Child>> children;
    int width = 0, height = 0;
};

TEST_F(Layout, ChildrenFollowTheirAnchorsInOneResize) {
    struct Case {
        uint32_t flags;
        RECT expected;
    } cases[] = {
        {0, {10, 20, 50, 40}},  {3, {10, 20, 50, 40}},  {4, {50, 20, 90, 40}},
        {5, {10, 20, 90, 40}},  {8, {10, 50, 50, 70}},  {9, {10, 50, 50, 70}},
        {12, {50, 50, 90, 70}}, {13, {10, 50, 90, 70}}, {15, {10, 20, 90, 70}},
    };
    for (const Case& c : cases)
        AddChild(c.flags);
    BCPoint change = manager.Resize(width + 40, height + 30);
    EXPECT_EQ(change, BCPoint(40, 30));
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(Text(children[i]->Rect()), Text(cases[i].expected)) << "flags " << cases[i].flags;
    for (auto& child : children)
        child->moves = 0;
    EXPECT_EQ(manager.Resize(width + 40, height + 30), BCPoint(0, 0)) << "the size it has";
    for (auto& child : children)
        EXPECT_EQ(child->moves, 0);
}

TEST_F(Layout, FactorsShareTheExtraSizeOfRealWindows) {
    // Shares are taken against the reference rectangle, here the client rectangle.
    BCLayoutManager shares(nullptr, width, height, nullptr);
    RECT reference = {0, 0, width, height};
    shares.SetWindow(parent.Handle(), &reference);
    children.push_back(std::make_unique<Child>(parent.Handle(), RECT{10, 10, 30, 20}));
    shares.AddWindowWithFactors(children.back()->Handle(), 0, 0.5, 0.0, 0.0, 0.0);
    shares.Resize(width - 3, height);
    EXPECT_EQ(Text(children.back()->Rect()), Text(RECT{8, 10, 28, 20})) << "shrinking";
    shares.Resize(width + 3, height);
    EXPECT_EQ(Text(children.back()->Rect()), Text(RECT{11, 10, 31, 20})) << "growing";
}

TEST_F(Layout, ChildAddedTwiceStillFollowsAfterOneRemoval) {
    Child& child = AddChild(4);
    manager.AddWindow(child.Handle(), 4);
    manager.RemoveWindow(child.Handle());
    ASSERT_EQ(manager.Entries().size(), 1u);
    manager.Resize(width + 10, height);
    EXPECT_EQ(Text(child.Rect()), Text(RECT{20, 20, 60, 40}));
    manager.RemoveWindow(child.Handle());
    manager.RemoveWindow(child.Handle()); // no entry left: nothing happens
    EXPECT_TRUE(manager.Entries().empty());
}

TEST_F(Layout, AChildDestroyedWithoutRemovalDoesNotStopTheOthers) {
    AddChild(4);
    Child& stays = AddChild(4, RECT{100, 20, 140, 40});
    DestroyWindow(children[0]->Handle());
    manager.Resize(width + 10, height);
    EXPECT_EQ(Text(stays.Rect()), Text(RECT{110, 20, 150, 40}));
    EXPECT_EQ(manager.Entries().size(), 1u) << "the dead entry is dropped";
}

TEST_F(Layout, TrackingLimitsComeFromTheBoxes) {
    BCLayoutManager fresh;
    MINMAXINFO info = {};
    info.ptMaxPosition = POINT{7, 7};
    fresh.GetMinMaxInfo(&info);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(info.ptMinTrackSize.x, 0);
    EXPECT_EQ(info.ptMinTrackSize.y, 0);
    EXPECT_EQ(info.ptMaxTrackSize.x, desktop.right - desktop.left);
    EXPECT_EQ(info.ptMaxTrackSize.y, desktop.bottom - desktop.top);
    EXPECT_EQ(info.ptMaxPosition.x, 7) << "the other members stay";

    manager.GetMinMaxInfo(&info);
    EXPECT_EQ(info.ptMinTrackSize.x, width) << "after SetSize";
    EXPECT_EQ(info.ptMinTrackSize.y, height);
    EXPECT_EQ(info.ptMaxTrackSize.x, desktop.right - desktop.left + width);
    manager.GetMinMaxInfo(nullptr);
}

TEST_F(Layout, WindowSizesTurnIntoClientSizes) {
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, parent.GetStyle(), FALSE, parent.GetExStyle());
    int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
    BCPoint change = manager.SetClientSize(600, 500);
    EXPECT_EQ(change, BCPoint(600 - frameWidth - width, 500 - frameHeight - height));

    RECT normalClient = {};
    GetNormalClientRect(parent.Handle(), &normalClient);
    POINT origin = {0, 0};
    ClientToScreen(parent.Handle(), &origin);
    EXPECT_EQ(normalClient.left, origin.x);
    EXPECT_EQ(normalClient.top, origin.y);
    EXPECT_EQ(normalClient.right - normalClient.left, width);
    EXPECT_EQ(normalClient.bottom - normalClient.top, height);
    RECT untouched = {1, 2, 3, 4};
    GetNormalClientRect(nullptr, &untouched);
    EXPECT_EQ(Text(untouched), Text(RECT{1, 2, 3, 4})) << "no placement, nothing written";
}

} // namespace
