// TOLVWRAP.dll itself, loaded by its path as regsvr32 and COM load it: what its registration
// writes and removes, and its four methods through the class it registered.
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "BrowserDriver.h"
#include "FwComRegistry.h"
#include "FwControlSite.h"
#include "ZCControlIds.h"
#include "ZCDispatcherProtocol.h"
#include "ZCHubRecords.h"
#include "ZCTestHub.h"

#include <gtest/gtest.h>

namespace {

using fwtest::KeyExists;
using fwtest::KeyValue;

const std::string kControlKey = "CLSID\\{F1E57768-B5F5-11D3-AF85-00902736685A}";
const std::string kPageKey = "CLSID\\{F1E57769-B5F5-11D3-AF85-00902736685A}";
const std::string kLibraryId = "{F1E57765-B5F5-11D3-AF85-00902736685A}";

typedef HRESULT(STDAPICALLTYPE* ServerProc)();

// The module, loaded from the build's output folder.
class Module {
public:
    Module() : m_module(LoadLibraryA((kivtest::ProgramDir() + "\\TOLVWRAP.dll").c_str())) {}
    ~Module() {
        if (m_module)
            FreeLibrary(m_module);
    }
    explicit operator bool() const { return m_module != nullptr; }
    HRESULT Call(const char* name) const {
        auto proc =
            reinterpret_cast<ServerProc>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
        return proc ? proc() : E_NOTIMPL;
    }

private:
    HMODULE m_module;
};

bool TypeLibraryRegistered() {
    ITypeLib* library = nullptr;
    HRESULT result = LoadRegTypeLib(LIBID_KIVTOLVWRAPPERLib, 1, 0, LOCALE_NEUTRAL, &library);
    if (library)
        library->Release();
    return SUCCEEDED(result);
}

fw::FwVariant Value(const void* pointer) {
    return fw::FwVariant(static_cast<long>(reinterpret_cast<LONG_PTR>(pointer)));
}

TEST(Registration, WritesTheControlThePageAndTheTypeLibraryAndTakesThemAway) {
    fwtest::OleScope ole;
    Module module;
    ASSERT_TRUE(module);
    ASSERT_EQ(module.Call("DllRegisterServer"), S_OK);

    EXPECT_EQ(KeyValue("KIVTOLVWRAPPER.KivTolvWrapperCtrl.1\\CLSID"),
              "{F1E57768-B5F5-11D3-AF85-00902736685A}");
    EXPECT_EQ(KeyValue("KIVTOLVWRAPPER.KivTolvWrapperCtrl.1"), "KivTolvWrapper Control");
    EXPECT_EQ(KeyValue(kControlKey), "KivTolvWrapper Control");
    std::string server = KeyValue(kControlKey + "\\InprocServer32");
    EXPECT_NE(server.find("TOLVWRAP.dll"), std::string::npos) << server;
    EXPECT_EQ(KeyValue(kControlKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_TRUE(KeyExists(kControlKey + "\\Control"));
    EXPECT_EQ(KeyValue(kControlKey + "\\MiscStatus\\1"), std::to_string(0x20091));
    EXPECT_EQ(KeyValue(kControlKey + "\\TypeLib"), kLibraryId);
    EXPECT_EQ(KeyValue(kControlKey + "\\Version"), "1.0");
    EXPECT_FALSE(KeyExists(kControlKey + "\\ToolboxBitmap32")) << "the module has no picture 1501";
    EXPECT_EQ(KeyValue("KIVTOLVWRAPPER.KivTolvWrapperPropPage.1\\CLSID"),
              "{F1E57769-B5F5-11D3-AF85-00902736685A}");
    EXPECT_EQ(KeyValue(kPageKey), "KivTolvWrapper Property Page");
    EXPECT_TRUE(TypeLibraryRegistered());

    ASSERT_EQ(module.Call("DllUnregisterServer"), S_OK);
    EXPECT_FALSE(KeyExists("KIVTOLVWRAPPER.KivTolvWrapperCtrl.1"));
    EXPECT_FALSE(KeyExists(kControlKey));
    EXPECT_FALSE(KeyExists("KIVTOLVWRAPPER.KivTolvWrapperPropPage.1"));
    EXPECT_FALSE(KeyExists(kPageKey));
    EXPECT_FALSE(TypeLibraryRegistered());
}

TEST(Registration, TheRegisteredClassAnswersItsFourMethods) {
    fwtest::OleScope ole;
    Module module;
    ASSERT_EQ(module.Call("DllRegisterServer"), S_OK);
    tolvtest::ZCTestHub hub;
    {
        fw::FwComPtr<IDispatch> control;
        ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_KivTolvWrapperCtrl, nullptr,
                                                  CLSCTX_INPROC_SERVER, IID_IDispatch,
                                                  control.OutVoid()));
        const struct {
            const wchar_t* name;
            DISPID id;
        } methods[] = {{L"AddFrame", 1}, {L"DeleteFrame", 2}, {L"Execute", 3}, {L"Initialize", 4}};
        for (const auto& method : methods) {
            LPOLESTR name = const_cast<LPOLESTR>(method.name);
            DISPID id = 0;
            ASSERT_HRESULT_SUCCEEDED(
                control->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
            EXPECT_EQ(id, method.id);
        }
        fw::FwDispatchCaller call(control.Get());
        // A window of this test stands for the browser.
        HWND browser = CreateWindowExA(0, "STATIC", "browser", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                                       nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(call.CallLong(DISPID_ADD_FRAME, {Value(browser)}), 0) << "before Initialize";

        BCPreferenceStore store;
        store.GetCollection().GetOwnProperty("NickName")->SetString("Zed");
        EXPECT_EQ(
            call.CallLong(DISPID_INITIALIZE, {Value(&store), Value(nullptr), fw::FwVariant(1001L)}),
            1);
        HWND frame = reinterpret_cast<HWND>(
            static_cast<LONG_PTR>(call.CallLong(DISPID_ADD_FRAME, {Value(browser)})));
        ASSERT_TRUE(frame);
        char name[64] = "";
        GetClassNameA(frame, name, sizeof name);
        EXPECT_STREQ(name, "KivTolvFrameClass");

        // The module's own class library copy reads the lent store.
        EXPECT_EQ(
            call.CallLong(DISPID_EXECUTE, {Value(browser), fw::FwVariant(long(ZX_SEND_OWN_INFO)),
                                           fw::FwVariant(0L), Value(nullptr), fw::FwVariant(0L)}),
            0);
        std::vector<tolvtest::HubMessage> records = hub.Records(ZCD_OWN_INFO);
        ASSERT_EQ(records.size(), 1u);
        ZCOwnInfo info;
        ASSERT_TRUE(ReadOwnInfo(records[0].bytes.data(), records[0].bytes.size(), info));
        EXPECT_EQ(info.nickname, "Zed");

        EXPECT_TRUE(call.CallBool(DISPID_DELETE_FRAME, {Value(browser)}));
        EXPECT_FALSE(IsWindow(frame));
        EXPECT_FALSE(call.CallBool(DISPID_DELETE_FRAME, {Value(browser)}));
        DestroyWindow(browser);
    }
    EXPECT_EQ(module.Call("DllUnregisterServer"), S_OK);
}

} // namespace
