#include "BCBitmapUtil.h"
#include "ZCChangeUserInfoDialog.h"
#include "ZCHubRecords.h"
#include "ZCUserDialogTestSupport.h"
#include "ZCUserInfoDialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

using namespace userdlgtest;

constexpr char kInfoTitle[] = "Kiv Tolv User Info";
constexpr char kOwnTitle[] = "Change Kiv Tolv User Info";

std::string ItemText(HWND dialog, int id) {
    char text[512] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

bool Shown(HWND dialog, int id) {
    return IsWindowVisible(GetDlgItem(dialog, id)) != 0;
}

using UserInfo = UserDialogFixture;

TEST_F(UserInfo, AUserWithoutANumberIsAskedForIt) {
    std::string number = "?";
    bool profile = true;
    DuringModals({OnDialog(kInfoTitle,
                           [&](HWND dialog) {
                               number = ItemText(dialog, IDC_UD_NUMBER);
                               profile = Shown(dialog, IDC_UD_PROFILE);
                               Press(dialog, IDC_UD_REQUEST);
                           }),
                  OnDialog("Request User's Kiv# ",
                           [](HWND dialog) {
                               SetDlgItemTextA(dialog, IDC_NR_REASON_IN, "hello");
                               Press(dialog, IDOK);
                           }),
                  OnDialog(kInfoTitle, [](HWND dialog) { Press(dialog, IDCANCEL); })},
                 [&] { frame->ShowUserInfo(kSite, kBobId); });
    EXPECT_EQ(number, "");
    EXPECT_FALSE(profile);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Info"});
    ASSERT_EQ(UserMessages().size(), 1u);
    EXPECT_EQ(UserMessages()[0], UserRecord(kBobId, 0xFFFFFFFF, ZMSG_NUMBER_REQUEST, "hello"));
}

TEST_F(UserInfo, ANumberedUserIsAddedOrShownByTheMessagingClient) {
    std::string number, description;
    DuringModals({OnDialog(kInfoTitle,
                           [&](HWND dialog) {
                               number = ItemText(dialog, IDC_UD_NUMBER);
                               description = ItemText(dialog, IDC_UD_DESCRIPTION);
                               Press(dialog, IDC_UD_PROFILE);
                               Press(dialog, IDC_UD_REQUEST);
                               Press(dialog, IDCANCEL);
                           })},
                 [&] { frame->ShowUserInfo(kSite, kCarolId); });
    EXPECT_EQ(number, "12345");
    EXPECT_EQ(description, "hi all");
    ASSERT_EQ(hub.Count(ZM_SHOW_CLIENT_USER_INFO), 1u);
    EXPECT_EQ(hub.Received(ZM_SHOW_CLIENT_USER_INFO)[0].lParam, 12345);
    ASSERT_EQ(hub.Count(ZM_ADD_TO_CONTACTS), 1u);
    EXPECT_EQ(hub.Received(ZM_ADD_TO_CONTACTS)[0].lParam, 12345);
    EXPECT_TRUE(UserMessages().empty());
}

TEST_F(UserInfo, TheDialogFollowsTheUserAndEnterInAFieldKeepsItOpen) {
    std::string renamed, hostile;
    bool stillOpen = false;
    DuringModals({OnDialog(kInfoTitle,
                           [&](HWND dialog) {
                               Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE,
                                    zctest::Record(kCarolId, "caro&l %s", kCarolNumber)
                                        .Description("<a href=x>run</a>"));
                               SetFocus(GetDlgItem(dialog, IDC_UD_DESCRIPTION));
                               SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                           }),
                  [&] {
                      HWND dialog = FindDialog(kInfoTitle);
                      if (!dialog || ItemText(dialog, IDC_UD_NICKNAME) != "caro&l %s")
                          return false;
                      renamed = ItemText(dialog, IDC_UD_NICKNAME);
                      hostile = ItemText(dialog, IDC_UD_DESCRIPTION);
                      stillOpen = true;
                      Press(dialog, IDCANCEL);
                      return true;
                  }},
                 [&] { frame->ShowUserInfo(kSite, kCarolId); });
    EXPECT_TRUE(stillOpen) << "Enter in the description closes nothing";
    EXPECT_EQ(renamed, "caro&l %s");
    EXPECT_EQ(hostile, "<a href=x>run</a>") << "shown as text";
}

// The right end of the title strip is drawn as its mask: drawing the mask there once more
// changes none of its pixels.
TEST_F(UserInfo, TheTitleStripsRightEndIsDrawnAsItsMask) {
    bool same = false, drawn = false;
    DuringModals({OnDialog(kInfoTitle,
                           [&](HWND dialog) {
                               RECT client = {};
                               GetClientRect(dialog, &client);
                               HDC screen = GetDC(dialog);
                               HDC painted = CreateCompatibleDC(screen);
                               HBITMAP paintedBits =
                                   CreateCompatibleBitmap(screen, client.right, client.bottom);
                               HGDIOBJ oldPainted = SelectObject(painted, paintedBits);
                               SendMessageA(dialog, WM_ERASEBKGND,
                                            reinterpret_cast<WPARAM>(painted), 0);
                               HIMAGELIST right = nullptr;
                               DeleteObject(LoadBitmapImageList(screen, &right, IDB_TITLE_RIGHT, 0,
                                                                1, 0, ZC_SKIN_MASK));
                               int width = 0, height = 0;
                               drawn = right && ImageList_GetIconSize(right, &width, &height);
                               const int x = client.right - width - 6;
                               std::vector<COLORREF> before;
                               for (int dy = 0; dy < height; ++dy)
                                   for (int dx = 0; dx < width; ++dx)
                                       before.push_back(GetPixel(painted, x + dx, 2 + dy));
                               if (drawn)
                                   ImageList_Draw(right, 0, painted, x, 2, ILD_MASK);
                               std::vector<COLORREF> after;
                               for (int dy = 0; dy < height; ++dy)
                                   for (int dx = 0; dx < width; ++dx)
                                       after.push_back(GetPixel(painted, x + dx, 2 + dy));
                               same = before == after;
                               if (right)
                                   ImageList_Destroy(right);
                               SelectObject(painted, oldPainted);
                               DeleteObject(paintedBits);
                               DeleteDC(painted);
                               ReleaseDC(dialog, screen);
                               Press(dialog, IDCANCEL);
                           })},
                 [&] { frame->ShowUserInfo(kSite, kCarolId); });
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(same);
}

// Told before the dialog's listener: it lets the main thread close the dialog, then goes on.
class ListenerThatWaits : public ZIUserListener {
public:
    ListenerThatWaits()
        : called(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          proceed(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~ListenerThatWaits() override {
        CloseHandle(called);
        CloseHandle(proceed);
    }
    void MessageSent(const BCRefPtr<ZCMessageEnvelope>&) override {
        SetEvent(called);
        WaitForSingleObject(proceed, 60000);
    }
    HANDLE called, proceed;
};

// Whatever a returned call left on this thread's stack is overwritten.
__attribute__((noinline)) void OverwriteStack() {
    volatile char filler[64 * 1024];
    std::memset(const_cast<char*>(filler), 0xCC, sizeof filler);
}

// A private chat's thread tells the user's listeners of its line outside the user's lock: the
// dialog that the main thread closed meanwhile is never called after it is gone.
TEST_F(UserInfo, ADialogClosedWhileAnotherThreadTellsTheUserIsNotCalledAfterward) {
    BCRefPtr<ZCChatUser> carol = User(kCarolId);
    ListenerThatWaits first;
    carol->AddListener(&first);
    std::thread chatThread;
    DuringModals({OnDialog(kInfoTitle,
                           [&](HWND dialog) {
                               chatThread = std::thread([&] {
                                   carol->AddSentMessage(
                                       zctest::Envelope(ZMSG_WHISPER, carol.Get()));
                               });
                               // The list is copied: the dialog's listener is next.
                               WaitForSingleObject(first.called, 60000);
                               Press(dialog, IDCANCEL);
                           })},
                 [&] { frame->ShowUserInfo(kSite, kCarolId); });
    EXPECT_EQ(FindDialog(kInfoTitle), nullptr);
    OverwriteStack();
    SetEvent(first.proceed);
    chatThread.join();
    carol->RemoveListener(&first);
}

TEST_F(UserInfo, AnUnknownUserIsNotAvailable) {
    EXPECT_EQ(frame->ShowUserInfo(kSite, 99), 0);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"User with this ID number is not available"});
}

class OwnInfo : public UserDialogFixture {
protected:
    BCPropertyContainer& SiteSet() { return frame->RoomOwnInfo(kSite).GetCollection(); }
    std::string Stored(const char* name) {
        const char* text = SiteSet().GetOwnProperty(name)->GetString();
        return text ? text : "";
    }
    // The dialog's nickname typed, then OK pressed from the OK button.
    void TypeAndOk(HWND dialog, const std::string& nickname) {
        SetDlgItemTextA(dialog, IDC_UD_NICKNAME, nickname.c_str());
        SetFocus(GetDlgItem(dialog, IDOK));
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
};

TEST_F(OwnInfo, OkPublishesTheFilteredIdentityToTheJoinedRoom) {
    int result = 0;
    bool strip = false;
    DuringModals({OnDialog(kOwnTitle,
                           [&](HWND dialog) {
                               strip = SendDlgItemMessageA(dialog, IDC_OWN_INFO_STRIP, STM_GETIMAGE,
                                                           IMAGE_BITMAP, 0) != 0;
                               SetDlgItemTextA(dialog, IDC_UD_DESCRIPTION, "rock & roll");
                               SendDlgItemMessageA(dialog, IDC_UD_STATUS, CB_SETCURSEL, 2, 0);
                               TypeAndOk(dialog, "  kivbob & co ");
                           })},
                 [&] { result = frame->ShowUserInfo(kSite, 1); });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(strip) << "the strip above the buttons shows its picture";
    EXPECT_EQ(Stored("NickName"), "bob && co");
    EXPECT_EQ(Stored("Description"), "rock && roll");
    EXPECT_EQ(SiteSet().GetOwnProperty("StartStatus")->GetInt(), 2);
    EXPECT_EQ(
        Stored("NickName"),
        frame->RoomOwnInfo(ZX_DOMAIN_ROOM).GetCollection().GetOwnProperty("NickName")->GetString());
    std::vector<tolvtest::HubMessage> records = hub.Records(ZCD_OWN_INFO);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].dwData, reinterpret_cast<ULONG_PTR>(browser)) << "the room is joined";
    ZCOwnInfo sent;
    ASSERT_TRUE(ReadOwnInfo(records[0].bytes.data(), records[0].bytes.size(), sent));
    EXPECT_EQ(sent.nickname, "bob && co");
    EXPECT_EQ(sent.startStatus, 2u);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Info"});
    EXPECT_EQ(hub.Count(ZM_READ_FRAME_ADDRESS), 0u);
}

TEST_F(OwnInfo, ANicknameOfTheServicesNamesOnlyIsRefusedAndEnterInAFieldSavesNothing) {
    const std::string before = Stored("NickName");
    DuringModals({OnDialog(kOwnTitle,
                           [&](HWND dialog) {
                               TypeAndOk(dialog, " KivVelmorane ");
                               SetDlgItemTextA(dialog, IDC_UD_NICKNAME, "alice");
                               SetFocus(GetDlgItem(dialog, IDC_UD_NICKNAME));
                               SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                           }),
                  OnDialog(kOwnTitle, [](HWND dialog) { Press(dialog, IDCANCEL); })},
                 [&] { frame->ShowUserInfo(kSite, 1); });
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"You must type a nickname"});
    EXPECT_EQ(Stored("NickName"), before);
    EXPECT_TRUE(hub.Records(ZCD_OWN_INFO).empty());
}

TEST_F(OwnInfo, ControlCharactersTypedAreTakenOutAtOnce) {
    std::string text;
    DWORD caret = 0;
    DuringModals({OnDialog(kOwnTitle,
                           [&](HWND dialog) {
                               HWND edit = GetDlgItem(dialog, IDC_UD_NICKNAME);
                               SetWindowTextA(edit, "ab");
                               SendMessageA(edit, EM_SETSEL, 1, 1);
                               SendMessageA(edit, EM_REPLACESEL, TRUE,
                                            reinterpret_cast<LPARAM>("\t\x80"));
                               text = ItemText(dialog, IDC_UD_NICKNAME);
                               SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
                               Press(dialog, IDCANCEL);
                           })},
                 [&] { frame->ShowUserInfo(kSite, 1); });
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(caret, 1u) << "the caret stays where it was in the text";
}

TEST_F(OwnInfo, WithoutAJoinedRoomTheFrameEntersItsRoomsAgain) {
    SiteList().SetConnected(false);
    hub.Clear();
    DuringModals({OnDialog(kOwnTitle, [&](HWND dialog) { TypeAndOk(dialog, "bob"); })},
                 [&] { frame->ShowChangeUserInfoDialog(); });
    std::vector<tolvtest::HubMessage> records = hub.Records(ZCD_OWN_INFO);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].dwData, 0u);
    ASSERT_EQ(hub.Count(ZM_READ_FRAME_ADDRESS), 1u);
    EXPECT_EQ(hub.Received(ZM_READ_FRAME_ADDRESS)[0].wParam, static_cast<WPARAM>(-1));
    EXPECT_EQ(hub.Received(ZM_READ_FRAME_ADDRESS)[0].lParam, reinterpret_cast<LPARAM>(browser));
    EXPECT_FALSE(frame->IsRejoinSet());
}

TEST_F(OwnInfo, GoingAnonymousReloadsTheOwnUserAndMarksTheFrameForRejoining) {
    ASSERT_FALSE(SiteList().GetOwnUser()->IsAnonymous());
    int choice = -1;
    DuringModals({OnDialog(kOwnTitle,
                           [&](HWND dialog) {
                               choice = IsDlgButtonChecked(dialog, IDC_UD_WITH_NUMBER);
                               CheckRadioButton(dialog, IDC_UD_WITH_NUMBER, IDC_UD_ANONYMOUS,
                                                IDC_UD_ANONYMOUS);
                               TypeAndOk(dialog, "Me");
                           })},
                 [&] { frame->ShowChangeUserInfoDialog(); });
    EXPECT_EQ(choice, BST_CHECKED) << "the own user logged in with the number";
    EXPECT_FALSE(SiteSet().GetOwnProperty("LoginWithKivNumber")->GetBool());
    EXPECT_TRUE(SiteList().GetOwnUser()->IsAnonymous()) << "reloaded from the set";
    EXPECT_TRUE(frame->IsRejoinSet());
}

} // namespace
