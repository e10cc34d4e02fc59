#include "HubFixture.h"

#include "BCPropertyValue.h"
#include "Bytes.h"
#include "RecordingUrlOpener.h"
#include "SentMessageLog.h"
#include "TestBrowserWindow.h"
#include "ZCDispatcherProtocol.h"

#include <memory>
#include <string>
#include <vector>

namespace {

WPARAM W(HWND window) {
    return reinterpret_cast<WPARAM>(window);
}
LPARAM L(HWND window) {
    return reinterpret_cast<LPARAM>(window);
}

class BrowserHub : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        ASSERT_TRUE(log.Ok());
        hub->SetUrlOpener(&opener);
    }

    // Reports the browser as the filter library does; the hub's own follow-up is handled.
    LRESULT Find(const TestBrowserWindow& browser, int kind = 1) {
        LRESULT found = Send(ZM_FIND_ADDRESS_BAR, W(browser.Frame()), kind);
        Pump();
        return found;
    }
    void Typed(HWND handle, const std::string& text) {
        Bytes record = Bytes().Text(text, true);
        SendRecord(ZCD_TYPED_ADDRESS, reinterpret_cast<ULONG_PTR>(handle), record.Data(),
                   record.Size());
        Pump();
    }
    bool Known(HWND window) { return Send(ZM_IS_KNOWN_WINDOW, W(window)) == 1; }
    // The ZCD_FRAME_URL records the hub sent itself for the browser, as "address|typed flag".
    std::vector<std::string> FrameUrls(HWND browser) {
        std::vector<std::string> found;
        for (const SentMessageLog::Entry& record : log.Records(hub->Handle(), ZCD_FRAME_URL)) {
            if (record.dwData == reinterpret_cast<ULONG_PTR>(browser))
                found.push_back(FrameUrlText(record));
        }
        return found;
    }
    size_t AddedFrames(HWND browser) {
        size_t count = 0;
        for (const RecordingFrameControl::Call& call : control.Calls())
            count += call.method == "AddFrame" && call.browser == browser ? 1 : 0;
        return count;
    }
    std::vector<RecordingFrameControl::Call> Executed(uint32_t code, HWND browser) {
        std::vector<RecordingFrameControl::Call> found;
        for (const RecordingFrameControl::Call& call : control.Executed(code)) {
            if (call.browser == browser)
                found.push_back(call);
        }
        return found;
    }
    void SetSetting(const char* name, bool on) {
        hub->Settings().GetOwnProperty(name)->SetBool(on ? 1 : 0);
    }
    uint32_t Counter(uint32_t id) { return hub->Statistics().counters[id]; }

    SentMessageLog log;
    RecordingUrlOpener opener;
};

TEST_F(BrowserHub, ABrowserIsRegisteredOnceWithItsEditAndGetsAChatFrame) {
    TestBrowserWindow browser;
    ASSERT_TRUE(browser.Ok());
    EXPECT_EQ(Find(browser), L(browser.Frame()));
    EXPECT_EQ(Find(browser), 0) << "registered already";
    EXPECT_TRUE(Known(browser.Frame()));
    EXPECT_TRUE(Known(browser.Edit()));
    EXPECT_FALSE(Known(GetParent(browser.Edit())));
    EXPECT_EQ(AddedFrames(browser.Frame()), 1u);
    EXPECT_TRUE(FrameUrls(browser.Frame()).empty()) << "not online: nothing is read yet";
    EXPECT_EQ(Counter(ZSTAT_BROWSER_KINDS), 1u);
}

TEST_F(BrowserHub, OnlineTheNewBrowsersAddressIsReadAtOnce) {
    GoOnline();
    TestBrowserWindow browser;
    ASSERT_TRUE(browser.Ok());
    browser.SetEditText("http://start.test/page");
    ASSERT_EQ(Find(browser), L(browser.Frame()));
    EXPECT_EQ(FrameUrls(browser.Frame()), std::vector<std::string>{"http://start.test/page|0"});
}

TEST_F(BrowserHub, ANewBrowsersAnswerFollowsTheConnection) {
    TestBrowserWindow browser;
    ASSERT_TRUE(browser.Ok());
    ASSERT_EQ(Find(browser), L(browser.Frame()));
    const WPARAM edit = W(browser.Edit());
    EXPECT_EQ(Send(ZM_READ_FRAME_ADDRESS, edit, L(browser.Frame())), 1) << "not yet online";
    hub->Connection().SetOffline(true);
    EXPECT_EQ(Send(ZM_READ_FRAME_ADDRESS, edit, L(browser.Frame())), 2) << "offline mode";
    hub->Connection().SetOffline(false);
    GoOnline();
    EXPECT_EQ(Send(ZM_READ_FRAME_ADDRESS, edit, L(browser.Frame())), 0) << "online";
    EXPECT_EQ(AddedFrames(browser.Frame()), 1u) << "a known frame keeps its chat frame";
}

TEST_F(BrowserHub, OnlyThePairTheSearchRegisteredGetsAChatFrame) {
    TestBrowserWindow browser;
    TestBrowserWindow other;
    ASSERT_TRUE(browser.Ok() && other.Ok());
    ASSERT_EQ(Find(browser), L(browser.Frame()));
    PostMessageA(hub->Handle(), ZM_READ_FRAME_ADDRESS, W(other.Edit()), L(other.Frame()));
    PostMessageA(hub->Handle(), ZM_READ_FRAME_ADDRESS, W(other.Edit()), L(browser.Frame()));
    Pump();
    EXPECT_EQ(AddedFrames(other.Frame()), 0u);
    EXPECT_EQ(AddedFrames(browser.Frame()), 1u);
}

struct ShapeCase {
    const char* name;
    TestBrowserOptions options;
    int kind;
    bool registered;
};

TestBrowserOptions Shape(void (*change)(TestBrowserOptions&)) {
    TestBrowserOptions options;
    change(options);
    return options;
}

TEST_F(BrowserHub, OnlyWindowsThatShowAnAddressBarAreRegistered) {
    const ShapeCase cases[] = {
        {"Explorer bar with an extended combo box", TestBrowserOptions(), 1, true},
        {"Explorer bar with a combo box",
         Shape([](TestBrowserOptions& o) { o.bar = TestBar::ComboBox; }), 1, true},
        {"Netscape bar", Shape([](TestBrowserOptions& o) {
             o.frameClass = "NetscapeTestFrame";
             o.bar = TestBar::Netscape;
         }),
         0, true},
        {"bars hidden, no status bar", Shape([](TestBrowserOptions& o) {
             o.hideBars = true;
             o.statusBar = false;
         }),
         1, false},
        {"bar and status bar hidden", Shape([](TestBrowserOptions& o) { o.hideBars = true; }), 1,
         false},
        {"folder window", Shape([](TestBrowserOptions& o) {
             o.frameClass = "CabinetWClass";
             o.folderView = true;
         }),
         1, false},
        {"no address bar", Shape([](TestBrowserOptions& o) { o.bar = TestBar::None; }), 1, false},
        {"no menu", Shape([](TestBrowserOptions& o) { o.menu = false; }), 1, false},
        {"no sizing frame", Shape([](TestBrowserOptions& o) { o.thickFrame = false; }), 1, false},
        {"unknown class, Explorer classes asked for",
         Shape([](TestBrowserOptions& o) { o.frameClass = "UnknownTestFrame"; }), 1, false},
        {"dialog frame", Shape([](TestBrowserOptions& o) { o.frameClass = "#32770"; }), 0, false},
    };
    for (const ShapeCase& c : cases) {
        TestBrowserWindow browser(c.options);
        ASSERT_TRUE(browser.Ok()) << c.name;
        EXPECT_EQ(Find(browser, c.kind), c.registered ? L(browser.Frame()) : 0) << c.name;
        EXPECT_EQ(Known(browser.Frame()), c.registered) << c.name;
        EXPECT_EQ(AddedFrames(browser.Frame()), c.registered ? 1u : 0u) << c.name;
        Send(ZM_BROWSER_CLOSED, W(browser.Frame()));
    }
}

TEST_F(BrowserHub, TheTypedAddressInEitherOrderGivesOneTypedFrameUrl) {
    for (bool editFirst : {true, false}) {
        const char* order = editFirst ? "edit first" : "navigation first";
        TestBrowserWindow browser;
        ASSERT_TRUE(browser.Ok());
        ASSERT_EQ(Find(browser), L(browser.Frame())) << order;
        if (editFirst)
            Typed(browser.Edit(), "http://a.test/");
        Typed(browser.Frame(), "");
        if (!editFirst)
            Typed(browser.Edit(), "http://a.test/");
        EXPECT_EQ(FrameUrls(browser.Frame()), std::vector<std::string>{"http://a.test/|1"})
            << order;
        // The same address reported again changes nothing.
        Typed(browser.Edit(), "HTTP://A.TEST/");
        Typed(browser.Frame(), "");
        EXPECT_EQ(FrameUrls(browser.Frame()).size(), 1u) << order;
    }
}

TEST_F(BrowserHub, WithAWaitBeforeANewAddressTheFrameAsksForItLater) {
    SetSetting("SetWaitBeforeConnectNewURL", true);
    TestBrowserWindow browser;
    ASSERT_TRUE(browser.Ok());
    ASSERT_EQ(Find(browser), L(browser.Frame()));
    Typed(browser.Edit(), "http://a.test/");
    Typed(browser.Frame(), "");
    auto connecting = Executed(ZX_ROOM_CONNECTING, browser.Frame());
    ASSERT_EQ(connecting.size(), 1u);
    EXPECT_EQ(connecting[0].parameter, 1);
    EXPECT_TRUE(FrameUrls(browser.Frame()).empty());
}

TEST_F(BrowserHub, ReadingTheAddressBarHandsOnWhatItShows) {
    TestBrowserWindow browser;
    ASSERT_TRUE(browser.Ok());
    ASSERT_EQ(Find(browser), L(browser.Frame()));
    browser.SetEditText("http://shown.test/");
    EXPECT_EQ(Send(ZM_READ_FRAME_ADDRESS, 0, L(browser.Frame())), 1);
    EXPECT_EQ(Send(ZM_READ_FRAME_ADDRESS, static_cast<WPARAM>(-1), L(browser.Frame())), 1);
    EXPECT_EQ(FrameUrls(browser.Frame()),
              (std::vector<std::string>{"http://shown.test/|0", "http://shown.test/|1"}));
    browser.SetEditText(std::string(300, 'x'));
    Send(ZM_READ_FRAME_ADDRESS, 0, L(browser.Frame()));
    EXPECT_EQ(FrameUrls(browser.Frame()).back(), std::string(255, 'x') + "|0");

    TestBrowserWindow unknown;
    EXPECT_EQ(Send(ZM_READ_FRAME_ADDRESS, 0, L(unknown.Frame())), 1);
    EXPECT_TRUE(FrameUrls(unknown.Frame()).empty());
}

TEST_F(BrowserHub, NavigatingTypesTheAddressAndPressesEnter) {
    TestBrowserWindow browser;
    ASSERT_TRUE(browser.Ok());
    ASSERT_EQ(Find(browser), L(browser.Frame()));
    const char address[] = "domain::http://b.test";
    EXPECT_EQ(Send(ZM_NAVIGATE, reinterpret_cast<WPARAM>(address), L(browser.Frame())), 1);
    Pump();
    EXPECT_EQ(browser.EditText(), "http://b.test");
    ASSERT_EQ(browser.Keys().size(), 2u);
    EXPECT_EQ(browser.Keys()[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(browser.Keys()[1].message, static_cast<UINT>(WM_KEYUP));
    for (const TestBrowserWindow::Key& key : browser.Keys()) {
        EXPECT_EQ(key.wParam, static_cast<WPARAM>(VK_RETURN));
        EXPECT_EQ(key.lParam, 0x1C0001);
    }
    EXPECT_EQ(FrameUrls(browser.Frame()), std::vector<std::string>{"http://b.test|1"});
    // The browser's own reports of that Enter bring nothing new.
    Typed(browser.Edit(), "http://b.test");
    Typed(browser.Frame(), "");
    EXPECT_EQ(FrameUrls(browser.Frame()).size(), 1u);

    TestBrowserWindow unknown;
    Send(ZM_NAVIGATE, reinterpret_cast<WPARAM>(address), L(unknown.Frame()));
    Pump();
    EXPECT_EQ(unknown.EditText(), "");
    EXPECT_TRUE(unknown.Keys().empty());
}

// The addresses of chat links come from other users: only a browser address is typed in.
TEST_F(BrowserHub, NavigatingTypesNothingButABrowserAddress) {
    TestBrowserWindow browser;
    ASSERT_TRUE(browser.Ok());
    ASSERT_EQ(Find(browser), L(browser.Frame()));
    for (const char* address : {"file:///c:/x.exe", "javascript:alert(1)", "\\\\host\\share\\x",
                                "res://x.dll/y", "vbscript:msgbox(1)", "domain::file:///c:/x.exe",
                                "c:\\x.exe", "http://safe.test/\njavascript:alert(1)", ""}) {
        browser.SetEditText("unchanged");
        EXPECT_EQ(Send(ZM_NAVIGATE, reinterpret_cast<WPARAM>(address), L(browser.Frame())), 1)
            << address;
        Pump();
        EXPECT_EQ(browser.EditText(), "unchanged") << address;
        EXPECT_TRUE(browser.Keys().empty()) << address;
    }
    EXPECT_TRUE(FrameUrls(browser.Frame()).empty());
    const char allowed[] = "FTP://files.test/a";
    Send(ZM_NAVIGATE, reinterpret_cast<WPARAM>(allowed), L(browser.Frame()));
    Pump();
    EXPECT_EQ(browser.EditText(), allowed);
}

TEST_F(BrowserHub, LinksOpenInTheActiveFrameOrThroughTheClient) {
    TestBrowserWindow browser;
    ASSERT_TRUE(browser.Ok());
    ASSERT_EQ(Find(browser), L(browser.Frame()));
    const struct {
        const char* name;
        bool active;
        bool bannerInSameWindow;
        WPARAM command;
        const char* address;
        const char* typed;  // into the browser, or null
        const char* opened; // through the client, or null
    } cases[] = {
        {"current window", true, false, 2u << 16 | ZC_LINK_CURRENT_WINDOW, "http://a.test/",
         "http://a.test/", nullptr},
        {"domain link, current window", true, false, ZC_LINK_CURRENT_WINDOW,
         "domain::http://d.test", "http://d.test", nullptr},
        {"new window", true, false, ZC_LINK_NEW_WINDOW, "http://n.test/", nullptr,
         "http://n.test/"},
        {"banner", true, false, ZC_LINK_BANNER, "http://ads.test/", nullptr, "http://ads.test/"},
        {"banner in the same window", true, true, ZC_LINK_BANNER, "http://ads2.test/",
         "http://ads2.test/", nullptr},
        {"no active frame", false, false, ZC_LINK_CURRENT_WINDOW, "http://c.test/", nullptr,
         "http://c.test/"},
        {"a program", true, false, ZC_LINK_NEW_WINDOW, "c:\\windows\\notepad.exe", nullptr,
         nullptr},
        {"a file in the browser", true, false, ZC_LINK_CURRENT_WINDOW, "file:///c:/x.exe", nullptr,
         nullptr},
    };
    for (const auto& c : cases) {
        hub->SetActiveFrame(c.active ? browser.Frame() : nullptr);
        SetSetting("OpenBannerInSameWindow", c.bannerInSameWindow);
        browser.SetEditText("unchanged");
        opener.opened.clear();
        EXPECT_EQ(Send(ZM_OPEN_LINK, c.command, reinterpret_cast<LPARAM>(c.address)), 1) << c.name;
        EXPECT_EQ(browser.EditText(), c.typed ? c.typed : "unchanged") << c.name;
        EXPECT_EQ(opener.opened,
                  c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{})
            << c.name;
    }
    EXPECT_EQ(Counter(ZSTAT_BANNERS), 1u);
    EXPECT_EQ(Counter(ZSTAT_SITE_LINKS), 4u);
    EXPECT_EQ(Counter(ZSTAT_DOMAIN_LINKS), 1u);
    using Entry = std::pair<uint8_t, uint16_t>;
    EXPECT_EQ(hub->OpenedLinks(), (ZCLinkList{Entry(2, 1), Entry(0, 3), Entry(0xFF, 1)}));

    // What the client refuses is not counted.
    opener.answer = false;
    hub->SetActiveFrame(nullptr);
    Send(ZM_OPEN_LINK, ZC_LINK_NEW_WINDOW, reinterpret_cast<LPARAM>("http://refused.test/"));
    EXPECT_EQ(Counter(ZSTAT_SITE_LINKS), 4u);
}

TEST_F(BrowserHub, MovesAndPlacementsGoOnToTheBrowsersChatFrame) {
    TestBrowserWindow browser;
    ASSERT_TRUE(browser.Ok());
    ASSERT_EQ(Find(browser), L(browser.Frame()));
    RecordingFrameControl::Frame* frame = control.FindFrame(browser.Frame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Send(ZM_BROWSER_MOVED, W(browser.Frame()), 7), 1);
    EXPECT_EQ(Send(ZM_BROWSER_PLACEMENT, W(browser.Frame()), 2), 1);
    auto moved = log.To(frame->window, ZM_BROWSER_MOVED);
    auto placed = log.To(frame->window, ZM_BROWSER_PLACEMENT);
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(moved[0].wParam, 0u);
    EXPECT_EQ(moved[0].lParam, 7);
    EXPECT_EQ(placed[0].wParam, 0u);
    EXPECT_EQ(placed[0].lParam, 2);

    TestBrowserWindow unknown;
    EXPECT_EQ(Send(ZM_BROWSER_PLACEMENT, W(unknown.Frame()), 2), 1);
    EXPECT_EQ(log.To(frame->window, ZM_BROWSER_PLACEMENT).size(), 1u);
}

TEST_F(BrowserHub, AClosedBrowserIsForgottenAndItsFrameClosed) {
    TestBrowserWindow browser;
    TestBrowserWindow other;
    ASSERT_TRUE(browser.Ok() && other.Ok());
    ASSERT_EQ(Find(browser), L(browser.Frame()));
    ASSERT_EQ(Find(other), L(other.Frame()));
    EXPECT_EQ(Send(ZM_BROWSER_CLOSED, W(browser.Frame())), 1);
    auto closes = Executed(ZX_CLOSE_FRAME, browser.Frame());
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].parameter, ZX_CLOSE_BROWSER_GONE);
    EXPECT_FALSE(Known(browser.Frame()));
    EXPECT_FALSE(Known(browser.Edit()));
    EXPECT_TRUE(Known(other.Frame()));
    EXPECT_EQ(Send(ZM_BROWSER_CLOSED, W(browser.Frame())), 1);
    EXPECT_EQ(Executed(ZX_CLOSE_FRAME, browser.Frame()).size(), 1u) << "closed once";

    // Reported again, it takes its old entry.
    size_t entries = hub->AddressBars().Count();
    EXPECT_EQ(Find(browser), L(browser.Frame()));
    EXPECT_EQ(hub->AddressBars().Count(), entries);
}

TEST_F(BrowserHub, BrowserEventsAnswerForRegisteredBrowsersOnly) {
    TestBrowserWindow browser;
    ASSERT_TRUE(browser.Ok());
    EXPECT_EQ(Send(ZM_BROWSER_EVENT, W(browser.Frame()), 2), 0) << "not registered";
    ASSERT_EQ(Find(browser), L(browser.Frame()));
    for (LPARAM type : {2, 3, 5})
        EXPECT_EQ(Send(ZM_BROWSER_EVENT, W(browser.Frame()), type), 1) << type;
    EXPECT_TRUE(Executed(ZX_GET_DOCK_POSITION, browser.Frame()).empty());
    Send(ZM_BROWSER_EVENT, W(browser.Frame()), 1);
    EXPECT_EQ(Executed(ZX_GET_DOCK_POSITION, browser.Frame()).size(), 1u);
}

TEST_F(BrowserHub, TopmostGoesToTheNamedFrameWhileOneIsActive) {
    TestBrowserWindow browser;
    ASSERT_TRUE(browser.Ok());
    ASSERT_EQ(Find(browser), L(browser.Frame()));
    EXPECT_EQ(Send(ZM_FRAME_TOPMOST, W(browser.Frame()), 1), 1);
    EXPECT_TRUE(Executed(ZX_SET_TOPMOST, browser.Frame()).empty()) << "no frame active";
    hub->SetActiveFrame(browser.Frame());
    EXPECT_EQ(Executed(ZX_SAVE_LAYOUT, browser.Frame()).size(), 1u);
    EXPECT_EQ(Send(ZM_FRAME_TOPMOST, W(browser.Frame()), 1), 1);
    auto topmost = Executed(ZX_SET_TOPMOST, browser.Frame());
    ASSERT_EQ(topmost.size(), 1u);
    EXPECT_EQ(topmost[0].parameter, 1);
}

TEST_F(BrowserHub, AFullTableRefusesTheNextBrowser) {
    TestBrowserWindow first;
    TestBrowserWindow last;
    ASSERT_TRUE(first.Ok() && last.Ok());
    ASSERT_EQ(Send(ZM_FIND_ADDRESS_BAR, W(first.Frame()), 1), L(first.Frame()));
    // The other entries taken by browsers that need no windows here.
    for (ZCWindowId i = 1; i < ZC_ADDRESS_BAR_ENTRIES; ++i)
        ASSERT_TRUE(hub->AddressBars().Add(0x7F000000 + i * 16, 0x7F000004 + i * 16)) << i;
    EXPECT_EQ(Send(ZM_FIND_ADDRESS_BAR, W(last.Frame()), 1), 0);
    EXPECT_FALSE(Known(last.Frame()));
    EXPECT_EQ(Send(ZM_COPY_ROOM_FROM_PEERS, 0, 0), 4711) << "the hub still serves";
    Send(ZM_BROWSER_CLOSED, W(first.Frame()));
    EXPECT_EQ(Send(ZM_FIND_ADDRESS_BAR, W(last.Frame()), 1), L(last.Frame()));
}

} // namespace
