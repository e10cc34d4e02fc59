#include "HubFixture.h"

#include "BCPreferenceStore.h"
#include "ZCConnectorApp.h"
#include "ZCRegistryNames.h"

#include <stdexcept>

namespace {

// A window whose one message throws, the way a fault in any handler of the program would.
class ThrowingWindow : public fw::FwWindow {
public:
    static constexpr UINT kThrow = WM_USER + 99;

protected:
    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message != kThrow)
            return false;
        result = 0;
        throw std::runtime_error("injected");
    }
};

class ConnectorApp : public ::testing::Test {
protected:
    void SetUp() override {
        hub = new ZCDispatcherWindow(&store);
        ASSERT_TRUE(hub->CreateHub());
        app.AttachHub(hub);
        hub->SetEngine(&engine);
        hub->Session().ownerNumber = kOwner;
        hub->Session().loggedIn = true;
        DeleteRegistryTree();
    }
    void TearDown() override {
        app.ExitInstance();
        DeleteRegistryTree();
    }
    static void DeleteRegistryTree() {
        RegDeleteKeyA(HKEY_CURRENT_USER, OwnerKeyPath(kOwner).c_str());
    }
    static bool QuitOK(DWORD& value) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, OwnerKeyPath(kOwner).c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return false;
        DWORD type = 0, size = sizeof value;
        bool found = RegQueryValueExA(key, "QuitOK", nullptr, &type,
                                      reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
                     type == REG_DWORD;
        RegCloseKey(key);
        return found;
    }

    static constexpr uint32_t kOwner = 90817;
    BCPreferenceStore store;
    ZCConnectorApp app;
    ZCDispatcherWindow* hub = nullptr;
    RecordingChatEngine engine;
};

TEST_F(ConnectorApp, ANormalEndRecordsQuitOK1) {
    PostQuitMessage(0);
    EXPECT_EQ(app.Run(), 0);
    DWORD value = 7;
    ASSERT_TRUE(QuitOK(value));
    EXPECT_EQ(value, 1u);
}

TEST_F(ConnectorApp, AnExceptionOutOfTheLoopLogsOutAndRecordsQuitOK0) {
    ThrowingWindow thrower;
    RECT none = {0, 0, 0, 0};
    ASSERT_TRUE(thrower.CreateEx(0, "STATIC", "thrower", 0, none, nullptr, 0));
    PostMessageA(thrower.Handle(), ThrowingWindow::kThrow, 0, 0);
    EXPECT_EQ(app.Run(), 0) << "the exception is not passed on";
    DWORD value = 7;
    ASSERT_TRUE(QuitOK(value));
    EXPECT_EQ(value, 0u);
    ASSERT_NE(app.Hub(), nullptr);
    EXPECT_TRUE(app.Hub()->Session().quitting) << "quit and logout ran";
    EXPECT_EQ(app.Hub()->Engine(), nullptr) << "the engine pointer was dropped first";
    EXPECT_TRUE(engine.Calls().empty()) << "nothing called into the engine";
    thrower.DestroyWindow();
}

TEST_F(ConnectorApp, WithoutAnOwnerNumberNothingIsRecorded) {
    hub->Session().ownerNumber = 0;
    PostQuitMessage(0);
    app.Run();
    DWORD value = 7;
    EXPECT_FALSE(QuitOK(value));
}

TEST_F(ConnectorApp, TheEndDestroysTheWindow) {
    HWND window = hub->Handle();
    app.ExitInstance();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(app.Hub(), nullptr);
}

} // namespace
