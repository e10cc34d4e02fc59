#include "ZCUserDialogTestSupport.h"

#include "ZCDispatcherRecords.h"

namespace userdlgtest {

namespace {

std::vector<std::function<bool()>> g_steps;

bool g_running = false;

// A step that opens a box of its own gets ticks inside the box's loop: those wait.
void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD) {
    if (g_running || g_steps.empty())
        return;
    g_running = true;
    std::function<bool()> step = g_steps.front();
    bool done = step();
    g_running = false;
    if (done && !g_steps.empty())
        g_steps.erase(g_steps.begin());
}

struct Search {
    const char* title;
    HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    if (pid == GetCurrentProcessId() && IsWindowVisible(window) &&
        std::string(text) == search->title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND FindDialog(const char* title) {
    Search search{title, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void DuringModals(std::vector<std::function<bool()>> steps, const std::function<void()>& body) {
    g_steps = std::move(steps);
    UINT_PTR timer = SetTimer(nullptr, 0, 30, &RunStep);
    body();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(g_steps.empty()) << g_steps.size() << " steps were not done";
    g_steps.clear();
}

std::function<bool()> OnDialog(const char* title, std::function<void(HWND)> action) {
    return [title, action] {
        HWND dialog = FindDialog(title);
        if (!dialog)
            return false;
        action(dialog);
        return true;
    };
}

void Press(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void UserDialogFixture::SetUp() {
    FrameFixture::SetUp();
    Set("ShowUserInfoChanged", 0);
    browser = BrowserWithFrame(1);
    ASSERT_TRUE(browser);
    frame = Frame(browser);
    ASSERT_TRUE(frame);
    EnterRoom(browser, kSite, "http://a/");
    Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, zctest::Record(kBobId, "bob", 0));
    Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE,
         zctest::Record(kCarolId, "carol", kCarolNumber).Description("hi all"));
    ASSERT_TRUE(User(kBobId) && User(kCarolId));
    hub.Clear();
}

BCRefPtr<ZCChatUser> UserDialogFixture::User(uint32_t id) const {
    return frame->RoomList(kSite)->FindUserById(id);
}

std::vector<std::vector<uint8_t>> UserDialogFixture::UserMessages() const {
    std::vector<std::vector<uint8_t>> records;
    for (const tolvtest::HubMessage& message : hub.Records(ZCD_SEND_USER_MESSAGE))
        records.push_back(message.bytes);
    return records;
}

std::vector<uint8_t> UserDialogFixture::Sent(uint16_t code, const std::string& text) {
    return frametest::RoomEnvelope(code, text);
}

std::vector<uint8_t> UserDialogFixture::UserRecord(uint32_t id, uint32_t selector, uint16_t code,
                                                   const std::string& text) {
    std::vector<uint8_t> record;
    for (uint32_t value : {id, selector})
        for (int shift = 0; shift < 32; shift += 8)
            record.push_back(static_cast<uint8_t>(value >> shift));
    std::vector<uint8_t> envelope = Sent(code, text);
    record.insert(record.end(), envelope.begin(), envelope.end());
    return record;
}

} // namespace userdlgtest
