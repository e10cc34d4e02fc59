#include "FwComRegistry.h"
#include "FwTestSupport.h"
#include "FwControlSite.h"
#include "FwMenu.h"
#include "FwPump.h"
#include "FwTestControlIds.h"
#include "FwWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using fw::FwVariant;
using fwtest::KeyExists;
using fwtest::KeyValue;

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool ControlModuleIdle() {
    HMODULE module = GetModuleHandleA("kivfw_testctl.dll");
    if (!module)
        return true;
    auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
    return canUnload && canUnload() == S_OK;
}

class Parent : public fw::FwWindow {
public:
    Parent() {
        CreateEx(0, RegisterAnonymousClass(0).c_str(), "container", WS_POPUP | WS_VISIBLE,
                 RECT{0, 0, 300, 200}, nullptr, 0);
    }
};

class RecordingSite : public fw::FwControlSite {
public:
    std::vector<std::pair<DISPID, std::string>> events;
    bool userMode = true;
    bool Ambient(DISPID id, VARIANT* value) override {
        if (!FwControlSite::Ambient(id, value))
            return false;
        value->boolVal = userMode ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
    }
    HRESULT OnEvent(DISPID id, DISPPARAMS* params) override {
        events.emplace_back(id, fw::FwEventArg(params, 0).ToString());
        return S_OK;
    }
};

TEST(FwComRegistration, TheTestControlsKeysAreWritten) {
    std::string control = "CLSID\\" + fw::FwGuidText(kTestControlClsid);
    std::string page = "CLSID\\" + fw::FwGuidText(kTestPageClsid);
    struct Case {
        std::string key;
        const char* name;
        std::string expected;
    } cases[] = {
        {control, nullptr, "Framework Test Control"},
        {control + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {control + "\\ProgID", nullptr, kTestControlProgId},
        {kTestControlProgId, nullptr, "Framework Test Control"},
        {std::string(kTestControlProgId) + "\\CLSID", nullptr, fw::FwGuidText(kTestControlClsid)},
        {control + "\\MiscStatus\\1", nullptr, "131217"},
        {control + "\\TypeLib", nullptr, fw::FwGuidText(kTestLibid)},
        {control + "\\Version", nullptr, "1.0"},
        {page + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {std::string(kTestPageProgId) + "\\CLSID", nullptr, fw::FwGuidText(kTestPageClsid)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyValue(c.key, c.name), c.expected) << c.key << " " << (c.name ? c.name : "");
    std::string path = Lower(KeyValue(control + "\\InprocServer32"));
    EXPECT_NE(path.find("kivfw_testctl.dll"), std::string::npos) << path;
    EXPECT_TRUE(KeyExists(control + "\\Control"));
    EXPECT_FALSE(KeyExists(page + "\\Control")) << "the page is no control";
    EXPECT_FALSE(KeyExists(control + "\\ToolboxBitmap32")) << "the module has no bitmap 1501";

    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadRegTypeLib(kTestLibid, 1, 0, LOCALE_NEUTRAL, &library), S_OK);
    library->Release();
}

TEST(FwControlContainment, CreatedControlAnswersItsDispids) {
    fwtest::OleScope ole;
    Parent parent;
    RecordingSite site;
    ASSERT_EQ(site.Create(kTestControlClsid, RECT{10, 10, 110, 40}, parent.Handle(), 1), S_OK);
    HWND window = site.Window();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(GetParent(window), parent.Handle());
    EXPECT_EQ(GetDlgCtrlID(window), 1);
    EXPECT_TRUE(IsWindowVisible(window));
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent.Handle(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.right, 110);

    const fw::FwDispatchCaller& caller = site.Caller();
    struct Case {
        const char* name;
        DISPID id;
        WORD flags;
        std::vector<FwVariant> args;
        HRESULT hr;
        std::string result;
    } cases[] = {
        {"method", kDispAdd, DISPATCH_METHOD, {FwVariant(40L), FwVariant(2L)}, S_OK, "42"},
        {"arguments coerced",
         kDispAdd,
         DISPATCH_METHOD,
         {FwVariant(std::string("40")), FwVariant(true)},
         S_OK,
         "39"},
        {"argument that does not coerce",
         kDispAdd,
         DISPATCH_METHOD,
         {FwVariant(std::string("x")), FwVariant(2L)},
         DISP_E_TYPEMISMATCH,
         ""},
        {"too few arguments", kDispAdd, DISPATCH_METHOD, {FwVariant(1L)}, DISP_E_BADPARAMCOUNT, ""},
        {"unknown member", 99, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND, ""},
        {"member missing from the type library", kDispHidden, DISPATCH_METHOD, {}, S_OK, "55"},
        {"property get", kDispCaption, DISPATCH_PROPERTYGET, {}, S_OK, "initial"},
        {"method-or-get",
         kDispCaption,
         DISPATCH_METHOD | DISPATCH_PROPERTYGET,
         {},
         S_OK,
         "initial"},
        {"get of a put-only call", kDispAdd, DISPATCH_PROPERTYGET, {}, DISP_E_MEMBERNOTFOUND, ""},
    };
    for (const Case& c : cases) {
        FwVariant result;
        EXPECT_EQ(caller.Invoke(c.id, c.flags, c.args, result.Out()), c.hr) << c.name;
        if (SUCCEEDED(c.hr)) {
            EXPECT_EQ(result.ToString(), c.result) << c.name;
        }
    }
    FwVariant text;
    EXPECT_EQ(caller.Call(kDispProgramString, {FwVariant(static_cast<long>(kProgramStringId))},
                          text.Out()),
              S_OK);
    EXPECT_EQ(text.ToString(), "from the program") << "the library's search ends at the program";
    EXPECT_TRUE(caller.CallBool(kDispUserMode, {})) << "the site's ambient user mode";
    site.userMode = false;
    EXPECT_FALSE(caller.CallBool(kDispUserMode, {}, true));
    EXPECT_EQ(caller.CallLong(kDispWindowHandle, {}),
              static_cast<long>(reinterpret_cast<LONG_PTR>(window)));

    // Property put by name, and a put whose handler throws.
    EXPECT_EQ(caller.Put(kDispCaption, FwVariant(std::string("banner"))), S_OK);
    FwVariant caption;
    caller.Get(kDispCaption, caption.Out());
    EXPECT_EQ(caption.ToString(), "banner");
    EXPECT_EQ(caller.Put(kDispCaption, FwVariant(std::string("throw"))), DISP_E_EXCEPTION);
    caller.Get(kDispCaption, caption.Out());
    EXPECT_EQ(caption.ToString(), "banner");
    VARIANT value = FwVariant(std::string("x")).Get();
    DISPPARAMS unnamed = {&value, nullptr, 1, 0};
    EXPECT_EQ(caller.Get()->Invoke(kDispCaption, IID_NULL, 0, DISPATCH_PROPERTYPUT, &unnamed,
                                   nullptr, nullptr, nullptr),
              DISP_E_PARAMNOTFOUND)
        << "a put names its value";

    // Names: the table answers without regard to case, also for the hidden member; the
    // type library knows only what it declares.
    struct Name {
        const wchar_t* name;
        HRESULT hr;
        DISPID id;
    } names[] = {{L"aDD", S_OK, kDispAdd},
                 {L"HIDDEN", S_OK, kDispHidden},
                 {L"caption", S_OK, kDispCaption},
                 {L"Nothing", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN}};
    for (const Name& n : names) {
        LPOLESTR name = const_cast<LPOLESTR>(n.name);
        DISPID id = 0;
        EXPECT_EQ(caller.Get()->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), n.hr);
        EXPECT_EQ(id, n.id);
    }
    ITypeInfo* info = nullptr;
    ASSERT_EQ(caller.Get()->GetTypeInfo(0, 0, &info), S_OK);
    LPOLESTR hidden = const_cast<LPOLESTR>(L"Hidden");
    LPOLESTR add = const_cast<LPOLESTR>(L"Add");
    MEMBERID member = 0;
    EXPECT_TRUE(FAILED(info->GetIDsOfNames(&hidden, 1, &member)));
    EXPECT_EQ(info->GetIDsOfNames(&add, 1, &member), S_OK);
    EXPECT_EQ(member, kDispAdd);
    info->Release();

    // The control's event reaches the container.
    EXPECT_EQ(caller.Call(kDispFireClick, {FwVariant(std::string("http://example.test/"))}), S_OK);
    ASSERT_EQ(site.events.size(), 1u);
    EXPECT_EQ(site.events[0].first, kEventClicked);
    EXPECT_EQ(site.events[0].second, "http://example.test/");

    fw::FwComPtr<IProvideClassInfo2> classInfo;
    ASSERT_EQ(site.Control()->QueryInterface(IID_IProvideClassInfo2, classInfo.OutVoid()), S_OK);
    GUID source = GUID_NULL;
    EXPECT_EQ(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_TRUE(IsEqualGUID(source, kTestEventIid));
}

TEST(FwControlContainment, DestroyReleasesEveryReference) {
    fwtest::OleScope ole;
    Parent parent;
    struct Case {
        const char* name;
        DWORD style;
    } cases[] = {{"visible", WS_CHILD | WS_VISIBLE}, {"hidden", WS_CHILD}};
    for (const Case& c : cases) {
        RecordingSite site;
        ASSERT_EQ(site.Create(kTestControlClsid, RECT{}, parent.Handle(), 1, c.style), S_OK)
            << c.name;
        HWND window = site.Window();
        EXPECT_EQ(IsWindowVisible(window) != FALSE, (c.style & WS_VISIBLE) != 0) << c.name;
        EXPECT_EQ(GetDlgCtrlID(window), 1) << c.name;
        EXPECT_GT(site.SiteReferences(), 0) << c.name;
        EXPECT_FALSE(ControlModuleIdle()) << c.name;
        site.Destroy();
        EXPECT_FALSE(IsWindow(window)) << c.name;
        EXPECT_EQ(site.SiteReferences(), 0) << c.name;
        EXPECT_TRUE(ControlModuleIdle()) << c.name << ": every object of the control is gone";
        EXPECT_EQ(site.Window(), nullptr) << c.name;
    }
}

TEST(FwControlContainment, WindowCreationHookAndFailures) {
    fwtest::OleScope ole;
    Parent parent;
    {
        // The id asked for is a menu's handle, as any small number can be.
        fw::FwMenu menu(CreateMenu(), true);
        AppendMenuA(menu.Handle(), MF_STRING, 1, "item");
        const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(menu.Handle()));
        RecordingSite site;
        ASSERT_EQ(site.Create(kTestControlClsid, RECT{0, 0, 77, 20}, parent.Handle(), id), S_OK);
        LONG style = GetWindowLongA(site.Window(), GWL_STYLE);
        EXPECT_FALSE(style & WS_CHILD) << "the control chose a popup";
        EXPECT_TRUE(GetWindowLongA(site.Window(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        EXPECT_EQ(GetMenu(site.Window()), nullptr) << "a popup's id is its menu";
        SetWindowPos(site.Window(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        RECT window = {}, client = {};
        GetWindowRect(site.Window(), &window);
        GetClientRect(site.Window(), &client);
        EXPECT_EQ(client.bottom, window.bottom - window.top) << "no menu bar";
    }
    EXPECT_TRUE(ControlModuleIdle()) << "the site's destructor released the control";
    struct Case {
        const char* name;
        CLSID clsid;
        RECT rect;
        HWND parent;
        HRESULT hr;
    } cases[] = {
        {"window creation fails", kTestControlClsid, RECT{0, 0, 13, 10}, parent.Handle(), E_FAIL},
        {"class that is no control", kTestPageClsid, RECT{}, parent.Handle(), E_NOINTERFACE},
        {"no parent", kTestControlClsid, RECT{}, nullptr, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        RecordingSite site;
        EXPECT_EQ(site.Create(c.clsid, c.rect, c.parent, 1), c.hr) << c.name;
        EXPECT_EQ(site.Window(), nullptr) << c.name;
        EXPECT_EQ(site.SiteReferences(), 0) << c.name;
        EXPECT_TRUE(ControlModuleIdle()) << c.name;
    }
    GUID unknown = kTestLibid; // no class has this id
    RecordingSite site;
    EXPECT_EQ(site.Create(unknown, RECT{}, parent.Handle(), 1), REGDB_E_CLASSNOTREG);
}

TEST(FwControlContainment, LibraryDialogsTakePartInTheProgramsDialogNavigation) {
    fwtest::OleScope ole;
    Parent parent;
    RecordingSite site;
    ASSERT_EQ(site.Create(kTestControlClsid, RECT{}, parent.Handle(), 1), S_OK);
    HWND dialog =
        reinterpret_cast<HWND>(static_cast<LONG_PTR>(site.Caller().CallLong(kDispOpenDialog, {})));
    ASSERT_TRUE(IsWindow(dialog));
    // The program's loop knows none of the library's objects, yet Escape in the dialog's
    // edit reaches the dialog manager, and the dialog cancels itself.
    PostMessageA(GetDlgItem(dialog, 201), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(fwtest::FwPumpUntil([&] { return !IsWindow(dialog); }));
    site.Destroy();
    EXPECT_TRUE(ControlModuleIdle());
}

bool ControlModuleLoaded() {
    return GetModuleHandleA("kivfw_testctl.dll") != nullptr;
}

// Ticks that a window of the program gets: of the timer the library leaves on it, and its own.
struct TickCount {
    int left = 0;
    int own = 0;
};

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* count = reinterpret_cast<TickCount*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message != WM_TIMER || !count)
        return DefWindowProcA(window, message, wParam, lParam);
    ++(wParam == kLeftTimerId ? count->left : count->own);
    return 0;
}

HWND MakeCountingWindow(TickCount& count) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &CountingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "FwTestTickCounting";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&count));
    return window;
}

// A library let go with windows of it still standing (a self-deleting modeless dialog, a
// subclass with an aligned timer on the program's window) takes them down once it says it may
// be freed: nothing of it is left to run.
TEST(FwComModuleRelease, ItsWindowsAndTimersGoOnceItMayBeFreed) {
    fwtest::OleScope ole;
    Parent parent;
    TickCount count;
    HWND program = MakeCountingWindow(count);
    ASSERT_NE(program, nullptr);
    const LONG_PTR ownProc = GetWindowLongPtrA(program, GWLP_WNDPROC);
    RecordingSite site;
    ASSERT_EQ(site.Create(kTestControlClsid, RECT{}, parent.Handle(), 1), S_OK);
    HWND dialog =
        reinterpret_cast<HWND>(static_cast<LONG_PTR>(site.Caller().CallLong(kDispOpenDialog, {})));
    ASSERT_TRUE(IsWindow(dialog));
    FwVariant none;
    ASSERT_EQ(site.Caller().Call(
                  kDispLeaveTicking,
                  {FwVariant(static_cast<long>(reinterpret_cast<LONG_PTR>(program)))}, none.Out()),
              S_OK);
    ASSERT_NE(GetWindowLongPtrA(program, GWLP_WNDPROC), ownProc);
    site.Destroy();

    EXPECT_TRUE(ControlModuleIdle());
    EXPECT_FALSE(IsWindow(dialog)) << "the library's dialog";
    EXPECT_EQ(GetWindowLongPtrA(program, GWLP_WNDPROC), ownProc) << "the library's subclass";
    EXPECT_EQ(GetPropA(program, fw::kFwTranslateProp), nullptr) << "the library's hook";
    // Had the library's aligned timer been left, it would tick before two ticks of this one.
    SetTimer(program, 1, 3 * kLeftTimerMs, nullptr);
    EXPECT_TRUE(fwtest::PumpUntil([&] { return count.own >= 2; }));
    EXPECT_EQ(count.left, 0) << "the library's timer";
    KillTimer(program, 1);
    DestroyWindow(program);
}

// A window may keep the hook of a library that was freed since (here the test copies the
// control's onto a window of its own). Another library loaded at the freed one's place holds
// the hook's address now, as bytes of its own or as a hook it set itself that differs from the
// freed one's only by its stamp: the loop sees that the hook is not the one the window was
// given, takes it off the window and calls nothing.
TEST(FwComModuleRelease, AHookLeftByAFreedLibraryIsNotFollowedIntoAnotherAtItsPlace) {
    const struct {
        const char* name;
        bool layHook; // the other library lays a hook of its own at the freed hook's place
    } cases[] = {{"the other library's bytes", false},
                 {"a hook of the other library, of another stamp", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND kept = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    nullptr, nullptr);
        ASSERT_NE(kept, nullptr);
        HMODULE freed = nullptr;
        {
            fwtest::OleScope ole;
            Parent parent;
            RecordingSite site;
            ASSERT_EQ(site.Create(kTestControlClsid, RECT{}, parent.Handle(), 1), S_OK);
            for (const char* name : {fw::kFwTranslateProp, fw::kFwTranslateStampProp})
                SetPropA(kept, name, GetPropA(site.Window(), name));
            freed = GetModuleHandleA("kivfw_testctl.dll");
            site.Destroy();
            CoFreeUnusedLibraries();
        }
        ASSERT_FALSE(ControlModuleLoaded());
        HMODULE other = LoadLibraryA("kivfw_sameplace.dll");
        ASSERT_EQ(other, freed) << "loaded at the freed library's place";
        auto fill = reinterpret_cast<void* (*)()>(
            reinterpret_cast<void*>(GetProcAddress(other, "SamePlaceFill")));
        auto calls = reinterpret_cast<LONG (*)()>(
            reinterpret_cast<void*>(GetProcAddress(other, "SamePlaceCalls")));
        auto layHook = reinterpret_cast<BOOL (*)(void*, UINT_PTR)>(
            reinterpret_cast<void*>(GetProcAddress(other, "SamePlaceLayHook")));
        ASSERT_TRUE(fill && calls && layHook);
        auto* hook = static_cast<const fw::FwTranslateHook*>(GetPropA(kept, fw::kFwTranslateProp));
        ASSERT_EQ(reinterpret_cast<void*>(hook->call), fill()) << "the other library lies there";
        if (c.layHook) {
            const auto stamp =
                reinterpret_cast<UINT_PTR>(GetPropA(kept, fw::kFwTranslateStampProp));
            ASSERT_TRUE(layHook(const_cast<fw::FwTranslateHook*>(hook), stamp + 1))
                << "the freed hook's place lies in the other library's data";
            ASSERT_EQ(hook->module, other) << "the hook names the library it lies in";
        }

        MSG message = {kept, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        EXPECT_FALSE(fw::FwPump::PreTranslate(message));
        EXPECT_EQ(calls(), 0) << "the other library was called as the hook";
        EXPECT_EQ(GetPropA(kept, fw::kFwTranslateProp), nullptr) << "taken off";
        EXPECT_EQ(GetPropA(kept, fw::kFwTranslateStampProp), nullptr);
        FreeLibrary(other);
        DestroyWindow(kept);
    }
}

// Registration of this program's own classes: its TYPELIB resource is broken, and one class
// has a program id that COM does not allow.
HRESULT NoObject(REFIID, void**) {
    return E_NOTIMPL;
}
// {A8027A47-938B-4E36-ADB8-C34881BA759F}
constexpr CLSID kBrokenClsid = {
    0xA8027A47, 0x938B, 0x4E36, {0xAD, 0xB8, 0xC3, 0x48, 0x81, 0xBA, 0x75, 0x9F}};

TEST(FwComRegistration, BrokenTypeLibraryOrClassGivesTheSelfRegistrationErrors) {
    const fw::FwComClass good[] = {
        {&kBrokenClsid, &NoObject, "Broken", "KivFwTest.Broken.1", "Apartment", false, 0, 0}};
    const fw::FwComClass badProgId[] = {
        {&kBrokenClsid, &NoObject, "Broken", "9 not a prog id", "Apartment", false, 0, 0}};
    const fw::FwTypeLibrary library = {&kTestLibid, 7, 0};
    struct Case {
        const char* name;
        const fw::FwComClass* classes;
        const fw::FwTypeLibrary* library;
        HRESULT registered;
        HRESULT unregistered;
    } cases[] = {
        {"type library that does not load", good, &library, SELFREG_E_TYPELIB, SELFREG_E_TYPELIB},
        {"class with a bad program id", badProgId, nullptr, SELFREG_E_CLASS, S_OK},
        {"good class", good, nullptr, S_OK, S_OK},
    };
    for (const Case& c : cases) {
        fw::FwComServer server(c.classes, 1, c.library);
        EXPECT_EQ(server.RegisterServer(), c.registered) << c.name;
        EXPECT_EQ(server.UnregisterServer(), c.unregistered) << c.name;
        EXPECT_FALSE(KeyExists("CLSID\\" + fw::FwGuidText(kBrokenClsid))) << c.name;
        EXPECT_FALSE(KeyExists("KivFwTest.Broken.1")) << c.name;
    }
    fw::FwComServer server(good, 1, nullptr);
    void* object = nullptr;
    EXPECT_EQ(server.GetClassObject(kTestLibid, IID_IClassFactory, &object),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(server.GetClassObject(kBrokenClsid, IID_IClassFactory, &object), S_OK);
    static_cast<IClassFactory*>(object)->Release();
}

// A callee of an in/out text: it frees the block it was given and hands back one of its own.
void ReplaceText(LPSTR* text) {
    CoTaskMemFree(*text);
    *text = fw::FwTaskText::Copy("bebop");
}

TEST(FwTaskTexts, CopiesIntoTaskMemoryAndFreesWhatTheCalleeHandsBack) {
    IMalloc* allocator = nullptr;
    ASSERT_EQ(CoGetMalloc(1, &allocator), S_OK);
    fw::FwTaskText jazz("jazz");
    EXPECT_EQ(jazz.Text(), "jazz");
    EXPECT_EQ(allocator->DidAlloc(jazz.Get()), 1) << "the task allocator's";
    fw::FwTaskText none(nullptr);
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_EQ(none.Text(), "");
    fw::FwTaskText given("jazz");
    ReplaceText(given.InOut());
    EXPECT_EQ(given.Text(), "bebop");
    EXPECT_EQ(allocator->DidAlloc(given.Get()), 1);
    allocator->Release();
}

} // namespace
