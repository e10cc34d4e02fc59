// The shared interest icons are the messaging client's: a copy of the list server's image list
// when it is there, none without it, and frames work either way.
#include "BrowserDriver.h"
#include "CKivTolvWrapperCtrl.h"
#include "ZCControlFixture.h"
#include "ZCSharedImages.h"

using namespace tolvtest;

namespace {

typedef HRESULT(STDAPICALLTYPE* ServerProc)();

bool CallListServer(const char* name) {
    HMODULE module = LoadLibraryA((kivtest::ProgramDir() + "\\KivLists.dll").c_str());
    auto proc =
        module ? reinterpret_cast<ServerProc>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
    bool ok = proc && SUCCEEDED(proc());
    if (module)
        FreeLibrary(module);
    return ok;
}

// The list server is registered or not before the control's window loads the pictures.
template <bool Registered> class ListServer : public ZCControlFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(CallListServer(Registered ? "DllRegisterServer" : "DllUnregisterServer"));
        ZCControlFixture::SetUp();
    }
};
using WithTheListServer = ListServer<true>;
using WithoutTheListServer = ListServer<false>;

TEST_F(WithTheListServer, TheInterestIconsAreACopyOfItsImageList) {
    HIMAGELIST icons = ZCSharedImages::InterestIcons();
    ASSERT_TRUE(icons);
    int width = 0, height = 0;
    ImageList_GetIconSize(icons, &width, &height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    EXPECT_GT(ImageList_GetImageCount(icons), 1);
    EXPECT_TRUE(BrowserWithFrame());
}

TEST_F(WithoutTheListServer, ThereAreNoInterestIconsAndFramesStillWork) {
    EXPECT_EQ(ZCSharedImages::InterestIcons(), nullptr);
    EXPECT_TRUE(ZCSharedImages::List(1510));
    HWND browser = BrowserWithFrame();
    EXPECT_TRUE(Frame(browser));
    EXPECT_TRUE(DeleteFrame(browser));
}

} // namespace
