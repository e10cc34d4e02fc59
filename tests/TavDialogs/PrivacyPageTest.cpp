// The Preferences' Privacy page in the module's real window: what OK writes of each control and
// Cancel does not, the wait with its range, and the special addresses edited in the list and
// address dialogs, hostile ones too.
#include "BoxWatch.h"
#include "PrefsTestSupport.h"

namespace {

using namespace prefstest;
using dlgtest::BoxWatch;

constexpr int kPrivacyTab = 3;
constexpr int kFullUrl = 1010;
constexpr int kCutQuery = 1011;
constexpr int kIgnoreListed = 1014;
constexpr int kFilterPassword = 1015;
constexpr int kEditList = 1016;
constexpr int kShowWhereWent = 1017;
constexpr int kWait = 1018;
constexpr int kWaitSpin = 1025;
constexpr int kSetStatus = 1046;
constexpr int kStatus = 1051;
constexpr int kWaitSwitch = 1054;
// The list dialog and the address dialog.
constexpr char kListTitle[] = "Do Not Open/Join Listed Chat Rooms";
constexpr char kUrlTitle[] = "URL Dialog";
constexpr int kAdd = 1007;
constexpr int kRemove = 1008;
constexpr int kEdit = 1009;
constexpr int kList = 1063;
constexpr int kUrl = 1000;

BOOL CALLBACK CollectText(HWND child, LPARAM seen) {
    reinterpret_cast<dlgtest::SeenBox*>(seen)->texts.push_back(WindowText(child));
    return TRUE;
}

std::vector<std::string> ListEntries(HWND list) {
    std::vector<std::string> entries;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string text(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)), '\0');
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
        entries.push_back(text);
    }
    return entries;
}

void SelectEntry(HWND list, int index) {
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

class PrivacyPage : public PrefsTest {
protected:
    HWND OpenPage() {
        EXPECT_NE(Open(kPrivacyTab), nullptr);
        return Page(kWaitSwitch);
    }
    void StoreList(const std::vector<std::string>& urls) {
        BCPropertyValue* list = Setting("SpecialUrlsList");
        while (list->GetCount() > 0)
            list->RemoveElement(0);
        for (size_t i = 0; i < urls.size(); ++i)
            list->GetElement(static_cast<int32_t>(i))->SetStdString(urls[i]);
    }
    std::vector<std::string> StoredList() {
        std::vector<std::string> urls;
        BCPropertyValue* list = Setting("SpecialUrlsList");
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            const char* text = list->GetElement(i)->GetString();
            urls.push_back(text ? text : "");
        }
        return urls;
    }
    // Runs the list dialog over the page with the steps; what it showed when it opened.
    std::vector<std::string> RunList(HWND page, std::vector<std::function<bool()>> steps) {
        std::vector<std::string> shown;
        steps.insert(steps.begin(), [&shown] {
            HWND listDialog = TavDialogHost::FindDialog(kListTitle);
            if (listDialog)
                shown = ListEntries(GetDlgItem(listDialog, kList));
            return listDialog != nullptr;
        });
        DuringModals(std::move(steps), [&] { Press(page, kEditList); });
        return shown;
    }
    // A step of the list dialog.
    static std::function<bool()> InList(std::function<void(HWND)> act) {
        return InDialog(kListTitle, std::move(act));
    }
    // The address dialog's steps: the text typed, then OK.
    static std::vector<std::function<bool()>> TypeUrl(int button, std::string text,
                                                      std::string* shown = nullptr) {
        return {InList([button](HWND d) { PostMessageA(d, WM_COMMAND, button, 0); }),
                InDialog(kUrlTitle, [text, shown](HWND d) {
                    if (shown)
                        *shown = WindowText(GetDlgItem(d, kUrl));
                    SetDlgItemTextA(d, kUrl, text.c_str());
                    PostMessageA(d, WM_COMMAND, IDOK, 0);
                })};
    }
};

TEST_F(PrivacyPage, OkWritesEachControlAndCancelNothing) {
    HWND page = OpenPage();
    EXPECT_TRUE(IsChecked(page, kShowWhereWent)) << "where I went is shown";
    EXPECT_TRUE(IsChecked(page, kFullUrl));
    DestroyWindow(dialog);
    const auto is = [this](const char* setting, int32_t value) {
        return [this, setting, value] { return Setting(setting)->GetInt() == value; };
    };
    ExpectWrittenOnOkOnly(
        {
            {"where I went shown", [](HWND p) { Check(p, kShowWhereWent, false); },
             is("DontShowWhereWent", 1)},
            {"status switch", [](HWND p) { Check(p, kSetStatus, true); },
             is("SetNewChatRoomMode", 1)},
            {"status", [](HWND p) { PrefsTest::Select(p, kStatus, 4); }, is("NewChatRoomMode", 4)},
            {"wait switch", [](HWND p) { Check(p, kWaitSwitch, true); },
             is("SetWaitBeforeConnectNewURL", 1)},
            {"wait", [](HWND p) { Type(p, kWait, "120"); }, is("WaitBeforeConnectNewURL", 120)},
            {"password filter", [](HWND p) { Check(p, kFilterPassword, false); },
             is("FilterUrlPassword", 0)},
            {"listed addresses", [](HWND p) { Check(p, kIgnoreListed, true); },
             is("IgnoreSpecialUrls", 1)},
            {"query cut", [](HWND p) { Choose(p, kFullUrl, kCutQuery, kCutQuery); },
             is("UseFullUrl", 0)},
        },
        kPrivacyTab, kWaitSwitch);
}

TEST_F(PrivacyPage, EachSwitchEnablesItsControls) {
    HWND page = OpenPage();
    const struct {
        int box;
        std::vector<int> controls;
    } switches[] = {
        {kWaitSwitch, {kWait, kWaitSpin}}, {kSetStatus, {kStatus}}, {kIgnoreListed, {kEditList}}};
    for (const auto& s : switches) {
        for (bool on : {true, false}) {
            Check(page, s.box, on);
            for (int id : s.controls)
                EXPECT_EQ(IsEnabled(page, id), on) << s.box << " " << id;
        }
    }
}

TEST_F(PrivacyPage, TheWaitIsCheckedOnlyWhileItsSwitchIsOn) {
    Setting("SetWaitBeforeConnectNewURL")->SetBool(1);
    Setting("WaitBeforeConnectNewURL")->SetInt(5);
    HWND page = OpenPage();
    Type(page, kWait, "121");
    {
        BoxWatch watch(dialog);
        Ok();
        host.PumpUntil([&] { return watch.seen.shown; });
        EXPECT_EQ(watch.seen.caption, "Error");
        EXPECT_TRUE(dlgtest::HasText(watch.seen, "This field is out of range (1 - 120)"));
    }
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(SelectedTab(), kPrivacyTab);
    EXPECT_EQ(Setting("WaitBeforeConnectNewURL")->GetInt(), 5);
    // The spin keeps to the range.
    ClickSpin(page, kWaitSpin, true);
    EXPECT_EQ(Field(page, kWait), "1") << "no number of the range: 1";
    Type(page, kWait, "120");
    ClickSpin(page, kWaitSpin, true);
    EXPECT_EQ(Field(page, kWait), "120");
    Type(page, kWait, "121");
    Check(page, kWaitSwitch, false);
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Setting("WaitBeforeConnectNewURL")->GetInt(), 1);
}

TEST_F(PrivacyPage, RemovedAddressesLeaveTheStoredListShorter) {
    StoreList({"a.test", "b.test", "c.test", "d.test", "e.test"});
    HWND page = OpenPage();
    bool editEnabled = true;
    const std::vector<std::string> shown =
        RunList(page, {InList([&](HWND d) {
                    editEnabled = IsWindowEnabled(GetDlgItem(d, kEdit)) != FALSE;
                    HWND list = GetDlgItem(d, kList);
                    SelectEntry(list, 1);
                    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, kRemove)));
                    SendMessageA(d, WM_COMMAND, kRemove, 0);
                    SelectEntry(list, 2); // "d.test" now
                    SendMessageA(d, WM_COMMAND, kRemove, 0);
                    PostMessageA(d, WM_COMMAND, IDOK, 0);
                })});
    EXPECT_EQ(shown, (std::vector<std::string>{"a.test", "b.test", "c.test", "d.test", "e.test"}));
    EXPECT_FALSE(editEnabled) << "nothing selected yet";
    EXPECT_EQ(StoredList().size(), 5u) << "written on OK of the Preferences";
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(StoredList(), (std::vector<std::string>{"a.test", "c.test", "e.test"}));
}

TEST_F(PrivacyPage, AddedAndEditedAddressesAreKeptEvenTwice) {
    StoreList({"a.test"});
    HWND page = OpenPage();
    std::string editShown;
    std::vector<std::function<bool()>> steps = TypeUrl(kAdd, "b.test");
    for (auto& step : TypeUrl(kAdd, "b.test"))
        steps.push_back(step);
    steps.push_back(InList([](HWND d) { SelectEntry(GetDlgItem(d, kList), 0); }));
    for (auto& step : TypeUrl(kEdit, "A.test/page?x", &editShown))
        steps.push_back(step);
    steps.push_back(InList([](HWND d) { PostMessageA(d, WM_COMMAND, IDOK, 0); }));
    RunList(page, std::move(steps));
    EXPECT_EQ(editShown, "a.test");
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(StoredList(), (std::vector<std::string>{"A.test/page?x", "b.test", "b.test"}));
}

TEST_F(PrivacyPage, CancelInTheListKeepsTheListAndThePageUnchanged) {
    StoreList({"a.test"});
    HWND page = OpenPage();
    std::vector<std::function<bool()>> steps = TypeUrl(kAdd, "b.test");
    for (auto& step : TypeUrl(kAdd, "c.test"))
        steps.push_back(step);
    steps.push_back(InList([](HWND d) { PostMessageA(d, WM_COMMAND, IDCANCEL, 0); }));
    RunList(page, std::move(steps));
    // Had the page been marked changed, OK would write what it shows.
    Setting("FilterUrlPassword")->SetBool(0);
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(StoredList(), (std::vector<std::string>{"a.test"}));
    EXPECT_EQ(Setting("FilterUrlPassword")->GetInt(), 0);

    // The page shows what the list dialog was given: the Cancel left nothing behind.
    page = OpenPage();
    const std::vector<std::string> shown =
        RunList(page, {InList([](HWND d) { PostMessageA(d, WM_COMMAND, IDCANCEL, 0); })});
    EXPECT_EQ(shown, (std::vector<std::string>{"a.test"}));
}

TEST_F(PrivacyPage, AnEmptyAddressIsRefusedAndAHostileOneKeptAsItIs) {
    HWND page = OpenPage();
    // Every byte but the NUL, and the text of markup, quotes and a path.
    std::string hostile;
    for (int i = 1; i < 256; ++i)
        hostile += static_cast<char>(i);
    hostile += R"(<script>"x'%00%n%s\..\..\boot.ini)";
    std::string odd(5000, 'w');
    odd.replace(0, hostile.size(), hostile);
    dlgtest::SeenBox refusal;
    bool stayedOpen = false;
    std::vector<std::function<bool()>> steps = TypeUrl(kAdd, "");
    steps.push_back([&] {
        // The message box is owned by the address dialog, which stays.
        HWND url = TavDialogHost::FindDialog(kUrlTitle);
        HWND box = url ? FindWindowExA(nullptr, nullptr, "#32770", "Error") : nullptr;
        if (!box || GetWindow(box, GW_OWNER) != url)
            return false;
        refusal.shown = true;
        EnumChildWindows(box, &CollectText, reinterpret_cast<LPARAM>(&refusal));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    steps.push_back(InDialog(kUrlTitle, [&](HWND d) {
        stayedOpen = true;
        // Pasted past what the settings can hold: cut where they end.
        const std::string huge = odd + std::string(40000, 'h');
        SetDlgItemTextA(d, kUrl, "");
        SendDlgItemMessageA(d, kUrl, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(huge.c_str()));
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    for (auto& step : TypeUrl(kAdd, odd))
        steps.push_back(step);
    steps.push_back(InList([](HWND d) { PostMessageA(d, WM_COMMAND, IDOK, 0); }));
    RunList(page, std::move(steps));
    EXPECT_TRUE(refusal.shown);
    EXPECT_TRUE(
        dlgtest::HasText(refusal, "Invalid URL, please specify a valid URL or press Cancel"));
    EXPECT_TRUE(stayedOpen);
    Ok();
    EXPECT_TRUE(Gone()) << "the settings took both";
    const std::vector<std::string> stored = StoredList();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].size(), 32766u);
    EXPECT_EQ(stored[0].substr(0, odd.size()), odd);
    EXPECT_EQ(stored[1], odd);
}

} // namespace
