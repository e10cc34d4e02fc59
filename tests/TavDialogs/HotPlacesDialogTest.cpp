// The Vuv Irevud window of TavDialog.dll under a scripted owner, with the list server's and the
// banner's stand-ins registered: its categories, the queries it sends after the wait, the
// answers it shows or refuses, its modes, the places it opens and its looks.
#include "HotPlacesDialogFixture.h"

#include <atomic>
#include <thread>

namespace {

using namespace hotplacestest;

TEST_F(HotPlacesDialog, ListsGeneralAndTheClientsInterestsByName) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Text(dialog), "Kiv Tolv Most Popular Sites");
    EXPECT_NE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "topmost";
    HWND categories = Item(kCategories);
    ASSERT_EQ(SendMessageA(categories, LB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(SelectedCategory(), 0) << "the owner asked for -1: the first entry";
    EXPECT_EQ(Text(Item(kCaption)), kGeneralCaption);

    // Each entry shows its name in the caption and asks for its code once the wait is over.
    for (size_t i = 1; i < kListed.size(); ++i) {
        host.ClearLogs();
        SelectCategory(static_cast<int>(i));
        EXPECT_EQ(Text(Item(kCaption)),
                  "Current sites being visited by people interested in " + kListed[i])
            << i;
        EXPECT_TRUE(IsWindowVisible(Item(kIcon))) << i;
        ASSERT_TRUE(WaitQueries(1)) << i;
        EXPECT_EQ(Queries(), std::vector<int32_t>{kListedCodes[i]}) << i;
    }
    // The owner asks for a category by code.
    SendMessageA(dialog, ZM_HOT_PLACES_QUERY, 102, 0);
    EXPECT_EQ(SelectedCategory(), 2);
    SendMessageA(dialog, ZM_HOT_PLACES_QUERY, 555, 0);
    EXPECT_EQ(SelectedCategory(), 0) << "a code that no entry has: the first entry";
}

TEST_F(HotPlacesDialog, TheInterestListGivesAtMostAHundredCategories) {
    std::string many = "[interest]\n";
    for (int i = 0; i < 120; ++i)
        many += "Interest" + std::to_string(1000 + i) + "\n";
    const struct {
        const char* what;
        std::string list;
        LRESULT entries;
    } cases[] = {
        {"120 interests", many, 101},
        {"no interest list", "[-interest]\n", 1},
        {"an empty one", "[interest]\n", 1},
    };
    for (const auto& c : cases) {
        UseInterests(c.list);
        ASSERT_NE(Open(), nullptr) << c.what;
        EXPECT_EQ(SendMessageA(Item(kCategories), LB_GETCOUNT, 0, 0), c.entries) << c.what;
        EXPECT_EQ(Text(Item(kCaption)), kGeneralCaption) << c.what;
        DestroyWindow(dialog);
    }
}

TEST_F(HotPlacesDialog, QuickChangesAskOnlyForTheLastCategoryAfterTheWait) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Queries().empty()) << "nothing before the wait";
    Settle(100);
    SelectCategory(3);
    EXPECT_TRUE(Queries().empty());
    ASSERT_TRUE(WaitQueries(1));
    Settle();
    EXPECT_EQ(Queries(), std::vector<int32_t>{103}) << "one query, for the second category";

    // Reload asks again for the same category; so does "Previous" on the first entry.
    host.ClearLogs();
    Press(kReload);
    ASSERT_TRUE(WaitQueries(1));
    SelectCategory(0);
    Press(kPrevious);
    ASSERT_TRUE(WaitQueries(2));
    EXPECT_EQ(Queries(), (std::vector<int32_t>{103, 99}));
    EXPECT_EQ(SelectedCategory(), 0);
    // "Next" goes to the following entry, and on the last does nothing.
    host.ClearLogs();
    Press(kNext);
    ASSERT_TRUE(WaitQueries(1));
    EXPECT_EQ(Queries(), std::vector<int32_t>{101});
    SelectCategory(4);
    ASSERT_TRUE(WaitQueries(2));
    Press(kNext);
    Settle();
    EXPECT_EQ(Queries(), (std::vector<int32_t>{101, 100}));
    EXPECT_EQ(SelectedCategory(), 4);
}

TEST_F(HotPlacesDialog, AnswersFillTheListInTheirMode) {
    // The animation plays while the owner is asked, from the file the host names.
    host.animationPath = ProgramFolder() + "\\tolv.avi";
    ASSERT_NE(Open(), nullptr);
    HWND animation = Item(1027);
    ASSERT_TRUE(WaitQueries(1));
    EXPECT_TRUE(Animating(animation));
    EXPECT_EQ(ButtonFace(kSites), kButtonDown) << "sites mode";
    EXPECT_EQ(ButtonFace(kDomains), kButtonFace);

    // An answer for another category, or while no query runs, is dropped.
    EXPECT_EQ(Answer(103, 1, Entries().Place("other.test", 1).Bytes()), 1);
    EXPECT_TRUE(ListRows().empty());
    EXPECT_EQ(Answer(99, 2, Entries().Place("a.test", 5).Place("b.test", 12).Bytes()), 1);
    EXPECT_EQ(ListRows(), (Rows{{"a.test", "5"}, {"b.test", "12"}}));
    EXPECT_FALSE(Animating(animation)) << "the query is over";
    EXPECT_EQ(Answer(99, 1, Entries().Place("late.test", 3).Bytes()), 1);
    EXPECT_EQ(ListRows().size(), 2u) << "the query is over";

    // A domains answer carries 32-bit counts and switches the mode.
    Press(kReload);
    EXPECT_TRUE(ListRows().empty()) << "a new query empties the list";
    ASSERT_TRUE(WaitQueries(2));
    EXPECT_EQ(Answer(99, 1, Entries().Place("domain::http://c.test", 70000, true).Bytes(), 1), 1);
    EXPECT_EQ(ListRows(), (Rows{{"domain::http://c.test", "70000"}}));
    EXPECT_EQ(ButtonFace(kDomains), kButtonDown);
    EXPECT_EQ(ButtonFace(kSites), kButtonFace);
    EXPECT_TRUE(ModesTold().empty()) << "an answer's mode is not told to the owner";

    // An address is kept to 255 characters; the next entry still starts after its end.
    Press(kReload);
    ASSERT_TRUE(WaitQueries(3));
    const std::string longAddress = "http://" + std::string(300, 'x') + ".test";
    Answer(99, 2, Entries().Place(longAddress, 1).Place("next.test", 2).Bytes());
    EXPECT_EQ(ListRows(), (Rows{{longAddress.substr(0, 255), "1"}, {"next.test", "2"}}));
}

TEST_F(HotPlacesDialog, AnswersThatDoNotHoldTogetherEndTheQueryAtOnce) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(WaitQueries(1));
    const std::vector<uint8_t> good = Entries().Place("a.test", 5).Bytes();
    const struct {
        const char* what;
        uint32_t count;
        std::vector<uint8_t> bytes;
        LPARAM domains;
    } cases[] = {
        {"more entries than bytes", 2, good, 0},
        {"an address without its end", 1, {0, 0, 'a', '.', 't'}, 0},
        {"no bytes at all", 3, {}, 0},
        {"a count cut short", 1, Entries().Raw({0, 0, 'a', 0, 0, 0, 5}).Bytes(), 0},
        {"a sites entry read as a domain's", 1, good, 1},
    };
    for (const auto& c : cases) {
        // Each case on a query of its own, far from its time-out however slow the machine.
        host.ClearLogs();
        Press(kReload);
        ASSERT_TRUE(WaitQueries(1)) << c.what;
        {
            BoxWatch watch(dialog);
            EXPECT_EQ(Answer(99, c.count, c.bytes, c.domains), 1) << c.what;
            EXPECT_TRUE(watch.seen.shown) << c.what << ": told at once";
            EXPECT_TRUE(dlgtest::HasText(watch.seen, kNoPlaces))
                << c.what << ": " << dlgtest::BoxTexts(watch.seen);
        }
        EXPECT_TRUE(ListRows().empty()) << c.what;
        // The query is over: a sound answer now is too late.
        Answer(99, 1, good);
        EXPECT_TRUE(ListRows().empty()) << c.what << ": the query ended";
    }
    host.ClearLogs();
    Press(kReload);
    ASSERT_TRUE(WaitQueries(1));
    // A record whose category lies outside the codes answers nothing that runs.
    COPYDATASTRUCT outside = {0x00018000u, static_cast<DWORD>(good.size()),
                              const_cast<uint8_t*>(good.data())};
    BoxWatch watch(dialog);
    SendMessageA(dialog, ZM_HOT_PLACES_RESULT, reinterpret_cast<WPARAM>(&outside), 0);
    SendMessageA(dialog, ZM_HOT_PLACES_RESULT, 0, 0);
    // Numbers that another process could send as pointers: nothing is read there.
    void* nowhere = VirtualAlloc(nullptr, 4096, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(nowhere, nullptr);
    COPYDATASTRUCT pointsNowhere = {ZCHotPlacesWord(-1, 1), 16, nowhere};
    SendMessageA(dialog, ZM_HOT_PLACES_RESULT, reinterpret_cast<WPARAM>(nowhere), 0);
    SendMessageA(dialog, ZM_HOT_PLACES_RESULT, reinterpret_cast<WPARAM>(&pointsNowhere), 0);
    VirtualFree(nowhere, 0, MEM_RELEASE);
    EXPECT_TRUE(ListRows().empty());
    EXPECT_FALSE(watch.seen.shown) << dlgtest::BoxTexts(watch.seen);
    // The query still runs: a sound answer is taken.
    Answer(99, 1, good);
    EXPECT_EQ(ListRows(), (Rows{{"a.test", "5"}}));
}

// The engine reports from a thread of its own; the owner passes the record on from inside that
// report, as the main program does.
TEST_F(HotPlacesDialog, AnAnswerPassedOnFromAnotherThreadsReportIsTaken) {
    // A private message of the owner's stands for its copy-data message.
    constexpr UINT kReport = WM_USER + 0x3F0;
    const std::vector<uint8_t> good = Entries().Place("a.test", 5).Place("b.test", 7).Bytes();
    owner = [&](const TavDialogHost::Message& m, LRESULT& result) {
        if (m.message != kReport)
            return false;
        const auto* report = reinterpret_cast<const COPYDATASTRUCT*>(m.lParam);
        COPYDATASTRUCT copy = {report->dwData, report->cbData, report->lpData};
        result = SendMessageA(dialog, ZM_HOT_PLACES_RESULT, reinterpret_cast<WPARAM>(&copy), 0);
        return true;
    };
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(WaitQueries(1));
    COPYDATASTRUCT report = {ZCHotPlacesWord(-1, 2), static_cast<DWORD>(good.size()),
                             const_cast<uint8_t*>(good.data())};
    std::atomic<bool> sent{false};
    std::thread engine([&] {
        SendMessageA(host.NotifyWindow(), kReport, 0, reinterpret_cast<LPARAM>(&report));
        sent = true;
    });
    host.PumpUntil([&] { return sent.load(); });
    engine.join();
    EXPECT_EQ(ListRows(), (Rows{{"a.test", "5"}, {"b.test", "7"}}));
    owner = nullptr;
}

TEST_F(HotPlacesDialog, NoPlacesAndTheEnginesNoResultTellTheUser) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(WaitQueries(1));
    {
        BoxWatch watch(dialog);
        Answer(99, 0, {});
        EXPECT_TRUE(host.PumpUntil([&] { return watch.seen.shown; }));
        EXPECT_EQ(watch.seen.caption, "KivTolv");
        EXPECT_TRUE(dlgtest::HasText(watch.seen, kNoPlaces));
    }
    const struct {
        const char* what;
        WPARAM category;
        LPARAM value;
        bool told;
    } cases[] = {
        {"another category", 3, 38, false},
        {"another error", static_cast<WPARAM>(-1), 37, false},
        {"no places for the category", static_cast<WPARAM>(-1), 38, true},
    };
    for (const auto& c : cases) {
        Press(kReload);
        host.ClearLogs();
        ASSERT_TRUE(WaitQueries(1)) << c.what;
        BoxWatch watch(dialog);
        EXPECT_EQ(SendMessageA(dialog, ZM_HOT_PLACES_ERROR, c.category, c.value), 1) << c.what;
        const bool shown = host.PumpUntil([&] { return watch.seen.shown; }, c.told ? 5000 : 300);
        // On a slow machine the query's own time-out may come meanwhile: only the error's box
        // counts here.
        EXPECT_EQ(shown && dlgtest::HasText(watch.seen, kNoPlaces), c.told)
            << c.what << ": " << dlgtest::BoxTexts(watch.seen);
    }
    // The query has stopped: an error while none runs is not told.
    BoxWatch watch(dialog);
    SendMessageA(dialog, ZM_HOT_PLACES_ERROR, static_cast<WPARAM>(-1), 38);
    Settle(300);
    EXPECT_FALSE(watch.seen.shown);
}

TEST_F(HotPlacesDialog, AQueryWithoutAnAnswerTimesOut) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(WaitQueries(1));
    BoxWatch watch(dialog);
    ASSERT_TRUE(host.PumpUntil([&] { return watch.seen.shown; }, 40000));
    EXPECT_EQ(watch.seen.caption, "KivTolv");
    EXPECT_TRUE(dlgtest::HasText(watch.seen, kTimedOut));
    // The query is over: a late answer is dropped, and Reload asks again.
    Answer(99, 1, Entries().Place("late.test", 3).Bytes());
    EXPECT_TRUE(ListRows().empty());
    Press(kReload);
    EXPECT_TRUE(WaitQueries(2));
}

TEST_F(HotPlacesDialog, TheModeButtonsTellTheOwnerAndQueryAgain) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(WaitQueries(1));
    Press(kSites);
    EXPECT_TRUE(ModesTold().empty()) << "the mode it is in";
    Press(kDomains);
    EXPECT_EQ(ModesTold(), std::vector<LPARAM>{1});
    EXPECT_EQ(ButtonFace(kDomains), kButtonDown);
    ASSERT_TRUE(WaitQueries(2));
    Press(kDomains);
    Press(kSites);
    EXPECT_EQ(ModesTold(), (std::vector<LPARAM>{1, 0}));
    ASSERT_TRUE(WaitQueries(3));

    // The owner sets the mode without a query and without being told.
    host.ClearLogs();
    SendMessageA(dialog, ZM_HOT_PLACES_MODE, 1, 0);
    EXPECT_EQ(ButtonFace(kDomains), kButtonDown);
    EXPECT_EQ(ButtonFace(kSites), kButtonFace);
    Settle();
    EXPECT_TRUE(Queries().empty());
    EXPECT_TRUE(ModesTold().empty());
}

TEST_F(HotPlacesDialog, AChosenPlaceGoesToTheOwnerAndTheWindowCloses) {
    const struct {
        const char* how;
        std::function<void()> choose;
    } cases[] = {
        {"a double click",
         [this] {
             POINT at = RowPoint(1);
             SendMessageA(Item(kList), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
         }},
        {"Enter", [this] { SendMessageA(dialog, WM_COMMAND, IDOK, 0); }},
    };
    for (const auto& c : cases) {
        host.ClearLogs();
        links.clear();
        ASSERT_NE(Open(0, 102), nullptr) << c.how;
        ASSERT_EQ(SelectedCategory(), 2) << c.how;
        ASSERT_TRUE(WaitQueries(1)) << c.how;
        Answer(102, 2, Entries().Place("a.test", 5).Place("b.test", 12).Bytes());
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(IsWindow(dialog)) << "no row chosen: nothing to open";
        SelectRow(1);
        c.choose();
        EXPECT_TRUE(host.PumpUntil([&] { return !IsWindow(dialog); })) << c.how;
        ASSERT_EQ(links.size(), 1u) << c.how;
        EXPECT_EQ(links[0].wParam, 0x00020000u) << c.how;
        EXPECT_EQ(links[0].address, "b.test") << c.how;
        EXPECT_EQ(host.HostLog(), (Strings{"GetAnimationPath", "HotPlacesClosed 0"})) << c.how;
        EXPECT_EQ(host.CanUnload(), 1) << c.how;
    }
}

TEST_F(HotPlacesDialog, TheBannerShowsTheCategoryAndItsClickOpensThroughTheOwner) {
    ASSERT_NE(Open(), nullptr);
    HWND banner = Item(kBanner);
    ASSERT_NE(banner, nullptr);
    char className[64] = "";
    GetClassNameA(banner, className, sizeof className);
    EXPECT_STRNE(className, "Static") << "the banner took its placeholder's place";
    const std::string page = "/cgi-bin/qel/tolvbanner.pl5?file=2&id=";
    EXPECT_NE(Text(banner).find(page + "0"), std::string::npos) << Text(banner);
    EXPECT_EQ(Text(banner).rfind("http://", 0), 0u) << Text(banner);
    SelectCategory(4);
    EXPECT_NE(Text(banner).find(page + "100"), std::string::npos) << "zeta, code 100";

    SendMessageA(banner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(banner, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].wParam, static_cast<WPARAM>(-1));
    EXPECT_EQ(links[0].address, Text(banner));
    EXPECT_TRUE(host.PumpUntil([&] { return !IsWindow(dialog); })) << "closed after the click";
    EXPECT_EQ(host.HostLog(), (Strings{"GetAnimationPath", "HotPlacesClosed 0"}));
}

TEST_F(HotPlacesDialog, LayoutAndLooks) {
    ASSERT_NE(Open(), nullptr);
    const RECT list = Rect(kList);
    const RECT banner = Rect(kBanner);
    EXPECT_EQ(banner.right - banner.left, 468);
    EXPECT_EQ(banner.bottom - banner.top, 60);
    EXPECT_LE(std::abs((banner.left + banner.right) - (list.left + list.right)), 1)
        << "centred under the list";
    EXPECT_EQ(list.bottom, banner.bottom - 63);
    EXPECT_GE(list.right - list.left, 468);
    const RECT sites = Rect(kSites), domains = Rect(kDomains);
    EXPECT_EQ(sites.top, list.top - 43);
    EXPECT_EQ(domains.left, list.right - 71);
    EXPECT_EQ(sites.left, list.right - 138);
    EXPECT_EQ(domains.right - domains.left, 65);
    RECT window = {}, categories = {};
    GetWindowRect(dialog, &window);
    GetWindowRect(Item(kCategories), &categories);
    EXPECT_EQ(window.bottom, categories.bottom + 15);
    // Columns: the address takes the list's width less 82 pixels.
    EXPECT_EQ(SendMessageA(Item(kList), LVM_GETCOLUMNWIDTH, 0, 0), list.right - list.left - 82);
    EXPECT_EQ(SendMessageA(Item(kList), LVM_GETCOLUMNWIDTH, 1, 0), 100);

    // The client in the static colour, the panels in the panel colour, the caption band over
    // the list framed in black.
    const RECT left = Rect(8508);
    EXPECT_EQ(PixelOf(dialog, {1, 1}), kStaticColor);
    EXPECT_EQ(PixelOf(dialog, {left.left + 4, left.bottom - 6}), kPanelColor);
    EXPECT_EQ(PixelOf(dialog, {list.right - 3, list.top - 12}), kStaticColor);
    EXPECT_EQ(PixelOf(dialog, {list.right - 3, list.top - 24}), 0u);
    EXPECT_EQ(ButtonFace(kPrevious), kButtonFace);
}

} // namespace
