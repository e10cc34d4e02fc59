// The control as the main program drives it: its dispatch ids and type library, Initialize,
// the frame table behind AddFrame, DeleteFrame and Execute, and what it lends its module.
#include "BCMemoryStream.h"
#include "BCPropertyValue.h"
#include "BCSerializedObject.h"
#include "CKivTolvWrapperCtrl.h"
#include "ZCChatFrame.h"
#include "ZCControlFixture.h"
#include "ZCControlIds.h"
#include "ZCControlModule.h"
#include "ZCHubRecords.h"

#include <string>

using namespace tolvtest;

namespace {

class ControlModule : public ZCControlFixture {};

std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

RECT RectOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ControlModule, ItsMethodsHaveTheirDispatchIdsAndTypeLibrary) {
    const struct {
        const wchar_t* name;
        DISPID id;
    } methods[] = {{L"AddFrame", 1}, {L"DeleteFrame", 2}, {L"Execute", 3}, {L"Initialize", 4}};
    for (const auto& method : methods) {
        LPOLESTR name = const_cast<LPOLESTR>(method.name);
        DISPID id = 0;
        ASSERT_HRESULT_SUCCEEDED(
            Dispatch().Get()->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
        EXPECT_EQ(id, method.id);
    }

    fw::FwComPtr<ITypeInfo> info;
    ASSERT_HRESULT_SUCCEEDED(Dispatch().Get()->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Out()));
    TYPEATTR* attributes = nullptr;
    ASSERT_HRESULT_SUCCEEDED(info->GetTypeAttr(&attributes));
    EXPECT_TRUE(attributes->guid == DIID__DKivTolvWrapper);
    EXPECT_EQ(attributes->typekind, TKIND_DISPATCH);
    EXPECT_EQ(attributes->cFuncs, 4);
    info->ReleaseTypeAttr(attributes);

    fw::FwComPtr<ITypeLib> library;
    UINT index = 0;
    ASSERT_HRESULT_SUCCEEDED(info->GetContainingTypeLib(library.Out(), &index));
    TLIBATTR* libraryAttributes = nullptr;
    ASSERT_HRESULT_SUCCEEDED(library->GetLibAttr(&libraryAttributes));
    EXPECT_TRUE(libraryAttributes->guid == LIBID_KIVTOLVWRAPPERLib);
    EXPECT_EQ(libraryAttributes->wMajorVerNum, 1);
    EXPECT_EQ(libraryAttributes->wMinorVerNum, 0);
    library->ReleaseTLibAttr(libraryAttributes);
    fw::FwBstr name, help, file;
    DWORD context = 0;
    ASSERT_HRESULT_SUCCEEDED(
        library->GetDocumentation(-1, name.Out(), help.Out(), &context, file.Out()));
    EXPECT_EQ(name.ToString(), "KIVTOLVWRAPPERLib");
    EXPECT_EQ(help.ToString(), "KivTolvWrapper ActiveX Control module");
    EXPECT_NE(file.ToString().find("KivTolvWrapper.hlp"), std::string::npos);
}

TEST_F(ControlModule, FramesNeedInitializeWhichRegistersTheirWindowClass) {
    HWND browser = Browser();
    EXPECT_EQ(AddFrame(browser), nullptr) << "no window class before Initialize";
    EXPECT_EQ(Control().FrameCount(), 0u);

    EXPECT_EQ(Initialize(), 1);
    EXPECT_EQ(ZCControlModule::Store(), &store);
    EXPECT_EQ(ZCControlModule::Statistics(), &statistics);
    EXPECT_EQ(ZCControlModule::OwnNumber(), ownNumber);
    HWND frame = AddFrame(browser);
    ASSERT_TRUE(frame);
    EXPECT_EQ(ClassOf(frame), "KivTolvFrameClass");
    EXPECT_EQ(TextOf(frame), "Kiv Tolv Chatroom");
    DWORD style = static_cast<DWORD>(GetWindowLongA(frame, GWL_STYLE));
    EXPECT_EQ(style & 0x82CF0000, 0x82CF0000u);
    EXPECT_EQ(style & (WS_CHILD | WS_DISABLED), 0u);
    EXPECT_EQ(GetWindow(frame, GW_OWNER), browser);
    EXPECT_EQ(GetClassLongA(frame, GCL_STYLE), 0x4028u);
    EXPECT_TRUE(GetClassLongPtrA(frame, GCLP_HICON));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrA(frame, GCLP_HBRBACKGROUND)),
              GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(frame, GCLP_HCURSOR)),
              LoadCursorA(nullptr, IDC_ARROW));
    ZCChatFrame* object = Frame(browser);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->Handle(), frame);
    EXPECT_FALSE(object->IsCreating());
    EXPECT_EQ(Initialize(), 1) << "a second Initialize keeps the class";
    EXPECT_TRUE(AddFrame(Browser(2)));
}

TEST_F(ControlModule, TheOlderOfTwoFramesOfABrowserAnswersFirstAndGoesFirst) {
    HWND browser = BrowserWithFrame();
    HWND older = Frame(browser)->Handle();
    HWND newer = AddFrame(browser);
    ASSERT_TRUE(newer);
    ASSERT_NE(newer, older);
    ASSERT_EQ(Control().FrameCount(), 2u);

    EXPECT_EQ(ExecuteText(browser, ZX_ROOM_ENTERING, 1, "x"), 0);
    EXPECT_EQ(Control().FrameAt(0)->RoomName(ZX_SITE_ROOM), "x");
    EXPECT_EQ(Control().FrameAt(1)->RoomName(ZX_SITE_ROOM), "");

    EXPECT_TRUE(DeleteFrame(browser));
    EXPECT_FALSE(IsWindow(older));
    EXPECT_TRUE(IsWindow(newer));
    EXPECT_TRUE(DeleteFrame(browser));
    EXPECT_FALSE(IsWindow(newer));
    EXPECT_FALSE(DeleteFrame(browser));
    EXPECT_EQ(ExecuteText(browser, ZX_ROOM_ENTERING, 1, "y"), 0);
    EXPECT_EQ(Control().FrameCount(), 0u);
}

TEST_F(ControlModule, BrowsersWithoutAFrameAreNotAnswered) {
    HWND browser = BrowserWithFrame();
    HWND other = Browser(2);
    EXPECT_EQ(Execute(other, ZX_SEND_OWN_INFO), 0);
    EXPECT_FALSE(DeleteFrame(other));
    EXPECT_FALSE(DeleteFrame(nullptr));
    EXPECT_TRUE(hub.Records(ZCD_OWN_INFO).empty());
    EXPECT_EQ(Control().FrameCount(), 1u);
    EXPECT_TRUE(Frame(browser));
}

TEST_F(ControlModule, AFrameWhoseWindowIsGoneAnswersNothing) {
    HWND browser = BrowserWithFrame();
    DestroyWindow(Frame(browser)->Handle());
    EXPECT_EQ(Execute(browser, ZX_SEND_OWN_INFO), 0);
    EXPECT_TRUE(hub.Records(ZCD_OWN_INFO).empty());
    EXPECT_TRUE(DeleteFrame(browser));
}

TEST_F(ControlModule, DeletingTheFrameOfAMaximizedBrowserGivesItTheWorkArea) {
    RECT work = {};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    HWND browser = BrowserWithFrame();
    // As a docked frame leaves it: maximized, narrowed by the frame's panes.
    ShowWindow(browser, SW_MAXIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return IsZoomed(browser) != FALSE; }));
    MoveWindow(browser, work.left + 120, work.top, work.right - work.left - 120,
               work.bottom - work.top - 150, TRUE);
    ASSERT_TRUE(IsZoomed(browser));
    EXPECT_TRUE(DeleteFrame(browser));
    EXPECT_TRUE(SameRect(RectOf(browser), work));

    HWND normal = Browser(2);
    ASSERT_TRUE(AddFrame(normal));
    MoveWindow(normal, 130, 40, 500, 400, TRUE);
    RECT before = RectOf(normal);
    EXPECT_TRUE(DeleteFrame(normal));
    EXPECT_TRUE(SameRect(RectOf(normal), before));
}

TEST_F(ControlModule, ClosingTheControlEndsItsFramesAndItsWindowClass) {
    HWND browser = BrowserWithFrame();
    HWND frame = Frame(browser)->Handle();
    DestroyControl();
    EXPECT_FALSE(IsWindow(frame)) << "no frame outlives the control's module";
    WNDCLASSA info = {};
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "KivTolvFrameClass", &info));
}

TEST_F(ControlModule, FramesFindEachOthersRoomsWithoutRegardToCase) {
    HWND first = BrowserWithFrame(1);
    HWND second = BrowserWithFrame(2);
    HWND third = BrowserWithFrame(3);
    ExecuteText(first, ZX_ROOM_ENTERING, 1, "http://a.b/");
    ExecuteText(first, ZXRoomCode(ZX_ROOM_ENTERING, ZX_DOMAIN_ROOM), 1, "domain::http://a.b");
    ExecuteText(second, ZX_ROOM_ENTERING, 1, "http://c.d/");
    ExecuteText(second, ZXRoomCode(ZX_ROOM_ENTERING, ZX_DOMAIN_ROOM), 1, "domain::http://a.b");
    // The name ends at the first NUL, or with the data.
    Execute(third, ZX_ROOM_ENTERING, 1, "http://A.B/\0junk", 16);
    HWND firstFrame = Frame(first)->Handle();
    const struct {
        const char* room;
        HWND skip;
        int32_t start;
        int32_t found;
    } cases[] = {
        {"http://a.b/", nullptr, 0, 1 << 16 | 0},
        {"HTTP://A.B/", firstFrame, 0, 1 << 16 | 2},
        {"http://a.b/", nullptr, 1, 1 << 16 | 2},
        {"DOMAIN::http://a.b", nullptr, 0, 2 << 16 | 0},
        {"domain::http://a.b", firstFrame, 0, 2 << 16 | 1},
        {"http://c.d/", nullptr, 2, -1},
        {"http://x/", nullptr, 0, -1},
        {"", nullptr, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Control().FindFrameWithRoom(c.room, c.skip, c.start), c.found)
            << c.room << " from " << c.start;
    EXPECT_EQ(Frame(third)->RoomName(ZX_SITE_ROOM), "http://A.B/");
}

TEST_F(ControlModule, RoomNamesLongerThanAFramesBlockAreRefused) {
    HWND browser = BrowserWithFrame();
    ExecuteText(browser, ZX_ROOM_ENTERING, 1, "http://kept/");
    ExecuteText(browser, ZX_ROOM_ENTERING, 1, std::string(ZX_DATA_BLOCK_SIZE + 1, 'n'));
    EXPECT_EQ(Frame(browser)->RoomName(ZX_SITE_ROOM), "http://kept/");
    Execute(browser, ZX_ROOM_ENTERING, 1, nullptr, 40);
    EXPECT_EQ(Frame(browser)->RoomName(ZX_SITE_ROOM), "http://kept/");
}

TEST_F(ControlModule, UnknownCodesAndRoomsAnswerZero) {
    HWND browser = BrowserWithFrame();
    for (uint32_t code : {0u, 2u, 1201u, 1802u, 2301u, 9999u, 0xFFFFFFFFu})
        EXPECT_EQ(Execute(browser, code, 1, "x", 1), 0) << code;
    EXPECT_TRUE(IsWindow(Frame(browser)->Handle()));
}

int g_missingVersionReports = 0;
void CountMissingVersion(const char*) {
    ++g_missingVersionReports;
}

TEST_F(ControlModule, InitializeMakesTheLentStoreAndVersionTheModules) {
    // What the module had before: the version of a store it never built, no module store.
    BCSerializedObject::SetKivClientVersion(0);
    BCPreferenceStore::SetModuleStore(nullptr);
    BCSerializedObject::SetMissingVersionReporter(&CountMissingVersion);
    {
        BCMemoryStream before;
        BCOwnInfoStore().Serialize(before, BCSM_WRITE);
        EXPECT_GT(g_missingVersionReports, 0) << "the fault this guards against";
    }
    g_missingVersionReports = 0;

    store.GetCollection().GetOwnProperty("NickName")->SetString("Zed");
    EXPECT_EQ(Initialize(), 1);
    EXPECT_EQ(BCPreferenceStore::GetModuleStore(), &store);
    BCMemoryStream written;
    BCOwnInfoStore().Serialize(written, BCSM_WRITE);
    EXPECT_EQ(g_missingVersionReports, 0);
    ASSERT_GE(written.GetPosition(), 2u);
    EXPECT_EQ(written.GetBuffer()[0], 1);
    EXPECT_EQ(written.GetBuffer()[1], 0);
    BCSerializedObject::SetMissingVersionReporter(nullptr);

    // A new frame's rooms copy the identity from the lent store.
    HWND browser = Browser();
    ASSERT_TRUE(AddFrame(browser));
    EXPECT_EQ(Execute(browser, ZX_SEND_OWN_INFO), 0);
    std::vector<HubMessage> records = hub.Records(ZCD_OWN_INFO);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].dwData, 0u);
    ZCOwnInfo info;
    ASSERT_TRUE(ReadOwnInfo(records[0].bytes.data(), records[0].bytes.size(), info));
    EXPECT_EQ(info.nickname, "Zed");
}

} // namespace
