#include "ZCNoteDialog.h"
#include "ZCNumberDialogs.h"
#include "ZCUserMenuSelectionDialog.h"
#include "ZCUserDialogTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace userdlgtest;
using frametest::Block;
using frametest::RoomEnvelope;

constexpr char kRequestTitle[] = "Request User's Kiv# ";
constexpr char kReceivedTitle[] = "Received Kiv# Request";
constexpr char kSentTitle[] = "Received Kiv#";
constexpr char kSendTitle[] = "Send Kiv# ";

class NumberExchange : public UserDialogFixture {
protected:
    static std::string CodeOf(const std::vector<uint8_t>& record) {
        BCRefPtr<ZCMessageEnvelope> envelope =
            record.size() > 8 ? ZCReadRoomEnvelope(record.data() + 8, record.size() - 8)
                              : BCRefPtr<ZCMessageEnvelope>();
        if (!envelope || !envelope->GetMessage())
            return "?";
        uint16_t code = envelope->GetMessage()->GetType();
        return std::string(1, char(code >> 8)) + char(code & 0xFF);
    }
    // A message of bob's to the own user, waiting in his row.
    void FromBob(uint16_t code, const std::string& text) {
        Info(browser, ZX_USER_INFO, ZCD_USER_INFO_PRIVATE_SENDER, zctest::Record(kBobId, "bob", 0));
        Data(browser, ZX_ROOM_DATA, 2, Block(RoomEnvelope(code, text)));
    }
    // What reached the hub, in order: "grant <id>" and "60 <code>" for the user messages.
    std::vector<std::string> Traffic() const {
        std::vector<std::string> traffic;
        for (const tolvtest::HubMessage& message : hub.Messages()) {
            if (message.message == ZM_GRANT_NUMBER)
                traffic.push_back("grant " + std::to_string(message.wParam));
            else if (message.message == WM_COPYDATA && message.wParam == ZCD_SEND_USER_MESSAGE)
                traffic.push_back("60 " + CodeOf(message.bytes));
        }
        return traffic;
    }
    static std::function<void(HWND)> Type(int edit, const std::string& text, int button) {
        return [edit, text, button](HWND dialog) {
            SetDlgItemTextA(dialog, edit, text.c_str());
            Press(dialog, button);
        };
    }
};

TEST_F(NumberExchange, ARequestCarriesItsReasonToTheUserOfTheCurrentRoom) {
    int result = 0;
    DuringModals({OnDialog(kRequestTitle, Type(IDC_NR_REASON_IN, "why", IDOK))},
                 [&] { result = frame->RequestNumber(kSite, User(kBobId)); });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(UserMessages().size(), 1u);
    EXPECT_EQ(UserMessages()[0], UserRecord(kBobId, 0xFFFFFFFF, ZMSG_NUMBER_REQUEST, "why"));
    EXPECT_FALSE(User(kBobId)->IsNumberGranted()) << "asking grants nothing";
    EXPECT_EQ(hub.Count(ZM_GRANT_NUMBER), 0u);
}

TEST_F(NumberExchange, AnOverlongReasonIsRefusedAndTheDialogStays) {
    int result = -1;
    DuringModals({OnDialog(kRequestTitle, Type(IDC_NR_REASON_IN, std::string(501, 'x'), IDOK)),
                  [&] { return !boxes.Seen().empty(); },
                  OnDialog(kRequestTitle, [](HWND dialog) { Press(dialog, IDCANCEL); })},
                 [&] { result = frame->RequestNumber(kSite, User(kBobId)); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The message is too long"});
    EXPECT_TRUE(UserMessages().empty());
}

// A received request answered each way: what goes out, in order, and whether bob holds the
// number afterwards.
TEST_F(NumberExchange, ReceivedRequestsAreAnsweredByTheUser) {
    struct Case {
        uint16_t code;
        const char* title;
        int button;
        std::vector<std::string> traffic;
        bool granted;
    } cases[] = {
        {ZMSG_NUMBER_REQUEST, kReceivedTitle, IDOK, {"grant 7", "60 AI"}, true},
        {ZMSG_NUMBER_REQUEST, kReceivedTitle, IDC_NR_DECLINE, {"60 DI"}, false},
        {ZMSG_NUMBER_REQUEST, kReceivedTitle, IDCANCEL, {}, false},
        // A data request is asked like a request: nothing is granted unasked.
        {ZMSG_NUMBER_DATA_REQUEST, kReceivedTitle, IDOK, {"grant 7", "60 AI"}, true},
        {ZMSG_NUMBER_DATA_REQUEST, kReceivedTitle, IDC_NR_DECLINE, {"60 DI"}, false},
        // A number bob sent is only shown.
        {ZMSG_NUMBER_SENT, kSentTitle, IDOK, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, char(c.code >> 8)) + char(c.code & 0xFF) + " button " +
                     std::to_string(c.button));
        User(kBobId)->SetNumberGranted(false);
        FromBob(c.code, "<b>%s&x</b>");
        EXPECT_EQ(Traffic(), std::vector<std::string>{}) << "nothing before the user answers";
        std::string shown;
        bool declineShown = true;
        DuringModals({OnDialog(c.title,
                               [&](HWND dialog) {
                                   char text[64] = "";
                                   GetDlgItemTextA(dialog, IDC_NR_REASON_SHOWN, text, sizeof text);
                                   shown = text;
                                   declineShown =
                                       IsWindowVisible(GetDlgItem(dialog, IDC_NR_DECLINE)) != 0;
                                   Press(dialog, c.button);
                               })},
                     [&] { SiteList().ProcessPendingEvents(User(kBobId)); });
        EXPECT_EQ(Traffic(), c.traffic);
        EXPECT_EQ(User(kBobId)->IsNumberGranted(), c.granted);
        EXPECT_EQ(User(kBobId)->GetPendingCount(), 0u);
        if (c.code != ZMSG_NUMBER_DATA_REQUEST) {
            EXPECT_EQ(shown, "<b>%s&x</b>") << "the peer's text is shown as it came";
        }
        EXPECT_EQ(declineShown, c.code != ZMSG_NUMBER_SENT);
        hub.Clear();
    }
}

TEST_F(NumberExchange, SendingTheOwnNumberWithoutAReasonAsksFirst) {
    boxes.SetAnswer(IDCANCEL);
    int result = -1;
    DuringModals({OnDialog(kSendTitle, Type(IDC_NR_REASON_SEND, "", IDOK)),
                  [&] { return boxes.Seen().size() == 1; },
                  OnDialog(kSendTitle,
                           [&](HWND dialog) {
                               boxes.SetAnswer(IDOK);
                               Press(dialog, IDOK);
                           })},
                 [&] { result = frame->SendMyNumber(kSite, User(kBobId)); });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(boxes.Texts().size(), 2u) << "cancelled once, then confirmed";
    EXPECT_EQ(boxes.Texts()[0], "You are about to send your Kiv# to another user without "
                                "providing the user with any explanation");
    EXPECT_EQ(Traffic(), (std::vector<std::string>{"60 SI", "grant 7"}));
    EXPECT_EQ(UserMessages()[0], UserRecord(kBobId, 0xFFFFFFFF, ZMSG_NUMBER_SENT, ""));
    EXPECT_TRUE(User(kBobId)->IsNumberGranted());
}

TEST_F(NumberExchange, ANumberWhoseMessageDidNotGoOutIsNotGranted) {
    hub.AnswerRecord(ZCD_SEND_USER_MESSAGE, 0);
    int result = -1;
    DuringModals({OnDialog(kSendTitle, Type(IDC_NR_REASON_SEND, "so we can talk", IDOK))},
                 [&] { result = frame->SendMyNumber(kSite, User(kBobId)); });
    EXPECT_EQ(result, 1) << "the dialog closes all the same";
    EXPECT_EQ(hub.Count(ZM_GRANT_NUMBER), 0u);
    EXPECT_FALSE(User(kBobId)->IsNumberGranted());
}

TEST_F(NumberExchange, AnOccupiedUserIsGrantedWithoutADialog) {
    Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE,
         zctest::Record(kBobId, "bob", 0).Status(ZSTATUS_OCCUPIED));
    hub.Clear();
    EXPECT_EQ(frame->SendMyNumber(kSite, User(kBobId)), 1);
    EXPECT_EQ(Traffic(), std::vector<std::string>{"grant 7"});
    EXPECT_TRUE(User(kBobId)->IsNumberGranted());
}

TEST_F(NumberExchange, RepeatedRequestsAreAskedOneByOne) {
    FromBob(ZMSG_NUMBER_REQUEST, "one");
    FromBob(ZMSG_NUMBER_REQUEST, "two");
    ASSERT_EQ(User(kBobId)->GetPendingCount(), 2u);
    std::vector<std::string> shown;
    auto read = [&](HWND dialog) {
        char text[16] = "";
        GetDlgItemTextA(dialog, IDC_NR_REASON_SHOWN, text, sizeof text);
        shown.push_back(text);
        Press(dialog, shown.size() == 1 ? IDC_NR_DECLINE : IDOK);
    };
    for (int i = 0; i < 2; ++i)
        DuringModals({OnDialog(kReceivedTitle, read)},
                     [&] { SiteList().ProcessPendingEvents(User(kBobId)); });
    EXPECT_EQ(shown, (std::vector<std::string>{"two", "one"})) << "the latest comes first";
    EXPECT_EQ(Traffic(), (std::vector<std::string>{"60 DI", "grant 7", "60 AI"}));
}

TEST_F(NumberExchange, TheAnswersOfTheOtherSideAreToldInABox) {
    FromBob(ZMSG_NUMBER_ACCEPTED, "");
    SiteList().ProcessPendingEvents(User(kBobId));
    FromBob(ZMSG_NUMBER_DECLINED, "");
    SiteList().HandleNextPendingUser(true);
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{"The user has accepted your request and sent you a Kiv#",
                                        "The user has declined your request for a Kiv#"}));
}

TEST_F(NumberExchange, WithoutARoomNothingIsAsked) {
    SiteList().SetConnected(false);
    EXPECT_EQ(frame->RequestNumber(kSite, User(kBobId)), 0);
    EXPECT_EQ(frame->SendMyNumber(kSite, User(kBobId)), 0);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>(
                                 2, "Can not send the message : not connected to ChatRoom")));
    EXPECT_TRUE(UserMessages().empty());
}

using Notes = UserDialogFixture;

TEST_F(Notes, ANoteShowsOnlyWhileItsSettingIsOnAndItsBoxSwitchesItOff) {
    Set("ShowBeepNote", 0);
    EXPECT_FALSE(ZCShowNote(7483, frame->Handle(), frame->Handle()));
    EXPECT_FALSE(ZCShowNote(7449, frame->Handle(), frame->Handle())) << "no note has that text";
    Set("ShowBeepNote", 1);
    EXPECT_TRUE(ZCShowNote(7483, frame->Handle(), frame->Handle()));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("Sending too many consecutive beeps"), std::string::npos);
    EXPECT_TRUE(Setting("ShowBeepNote") != 0) << "OK alone keeps the note";

    ZCNoteDialog note(7483, frame->Handle(), frame->Handle());
    ASSERT_TRUE(note.CreateModeless(frame->Handle()));
    EXPECT_EQ(frame->InnerDialog(), note.Handle()) << "the frame cancels it before it closes";
    CheckDlgButton(note.Handle(), IDC_NOTE_DONT_SHOW, BST_CHECKED);
    SendMessageA(note.Handle(), WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(Setting("ShowBeepNote") != 0);
    note.DestroyWindow();
    EXPECT_EQ(frame->InnerDialog(), nullptr);
}

} // namespace

namespace {

using MenuSelection = userdlgtest::UserDialogFixture;

TEST_F(MenuSelection, TheChosenButtonAndTheShowAgainBoxAreTheAnswers) {
    struct Case {
        bool left;
        int choose; // 0: as preselected
        bool dontShow;
        bool leftAfter, showAgainAfter;
    } cases[] = {
        {true, 0, false, true, true},
        {false, 0, true, false, false},
        {false, IDC_MS_LEFT, false, true, true},
        {true, IDC_MS_RIGHT, true, false, false},
    };
    for (const Case& c : cases) {
        ZCUserMenuSelectionDialog dialog(c.left, frame->Handle());
        int preselected = 0;
        INT_PTR result = 0;
        userdlgtest::DuringModals(
            {userdlgtest::OnDialog("User Menu Selection",
                                   [&](HWND window) {
                                       preselected = IsDlgButtonChecked(window, IDC_MS_LEFT)
                                                         ? IDC_MS_LEFT
                                                         : IDC_MS_RIGHT;
                                       if (c.choose)
                                           CheckRadioButton(window, IDC_MS_LEFT, IDC_MS_RIGHT,
                                                            c.choose);
                                       CheckDlgButton(window, IDC_MS_DONT_SHOW,
                                                      c.dontShow ? BST_CHECKED : BST_UNCHECKED);
                                       userdlgtest::Press(window, IDOK);
                                   })},
            [&] { result = dialog.DoModal(); });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(preselected, c.left ? IDC_MS_LEFT : IDC_MS_RIGHT);
        EXPECT_EQ(dialog.LeftButtonOpensMenu(), c.leftAfter);
        EXPECT_EQ(dialog.ShowAgain(), c.showAgainAfter);
    }
}

} // namespace
