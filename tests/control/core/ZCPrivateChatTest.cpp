// The private chat's window-free rules (caption, the line of a user who left, saved placement)
// and its inbox, the listener through which the users reach the chat's thread.
#include "ZCPrivateChatInbox.h"
#include "ZCPrivateChatText.h"
#include "ZCShownName.h"
#include "ZCUserTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

namespace text = ZCPrivateChatText;

TEST(ZCPrivateChatText, CaptionAndTheLinesOfAUserWhoLeft) {
    EXPECT_EQ(text::Caption("Personal Chat With %s ", "Kiv#%u", "Bob", true, 0),
              "Personal Chat With Bob ");
    EXPECT_EQ(text::Caption("Personal Chat With %s ", "Kiv#%u", "Bob", false, 12345),
              "Personal Chat With Bob Kiv#12345");
    // A nickname is never read as a format.
    EXPECT_EQ(text::Caption("Personal Chat With %s ", "Kiv#%u", "%s%u%%", true, 0),
              "Personal Chat With %s%u%% ");
    EXPECT_EQ(text::Format("100%% %s", {"sure"}), "100% sure");

    const std::string head = "<html><body bgcolor=\"#ffffff\"><font face=\"arial\" size=\"-1\" "
                             "color=\"#808080\"><b><i>";
    const std::string tail = "</a></b></i></font></html>";
    // The break first: the view begins a line only with an append's first break.
    EXPECT_EQ(text::GoneLine("<BR>%s has moved to %s", "Bob", "http://c.d/"),
              "<BR>" + head + "Bob has moved to http://c.d/" + tail);
    EXPECT_EQ(text::GoneLine("<BR>%s has left the chatroom.", "<a href=x>Bob</a>", ""),
              "<BR>" + head + "&lt;a href=x&gt;Bob&lt;/a&gt; has left the chatroom." + tail)
        << "another user's nickname stays text";
    EXPECT_EQ(text::GoneLine("You have left.", "", ""), "<BR>" + head + "You have left." + tail);
    // A peer's nickname and the place he moved to show as the dialogs would have let them be
    // typed.
    EXPECT_EQ(text::Caption("Personal Chat With %s ", "Kiv#%u", "   car\xADol  \t", true, 0),
              "Personal Chat With carol ");
    EXPECT_EQ(text::Caption("Personal Chat With %s ", "Kiv#%u", "  ", true, 0),
              std::string("Personal Chat With ") + ZC_NO_NICKNAME_SHOWN + " ");
    EXPECT_EQ(
        text::GoneLine("<BR>%s has moved to %s", "        mallory", "  http://c.d/\t\t\xA0x\r\n  "),
        "<BR>" + head + "mallory has moved to http://c.d/ x" + tail);
    EXPECT_FALSE(text::NamesARoom(""));
    EXPECT_FALSE(text::NamesARoom("   "));
    EXPECT_TRUE(text::NamesARoom(" http://c.d/"));
}

TEST(ZCPrivateChatText, PlacementKeepsSixteenUnsignedBitsEach) {
    EXPECT_EQ(text::PackPosition(10, 20), 0x0014000Au);
    EXPECT_EQ(text::PackSize(350, 250), 0x00FA015Eu);
    // A window left of the screen's origin comes back far to the right, where the window
    // puts itself at the origin.
    text::Placement placement = text::UnpackPlacement(text::PackPosition(-16, 5), 0x00FA015E);
    EXPECT_EQ(placement.x, 65520);
    EXPECT_GE(placement.x, text::kOffScreen);
    EXPECT_EQ(placement.y, 5);
    EXPECT_EQ(placement.width, 350);
    EXPECT_EQ(placement.height, 250);
}

BCRefPtr<ZCMessageEnvelope> Line(const std::string& words, uint32_t kind) {
    BCRefPtr<ZCMessageEnvelope> envelope = zctest::Envelope(ZMSG_WHISPER, nullptr);
    envelope->SetMessage(ZCMessageFactory::CreateTextMessage(ZMSG_WHISPER, words));
    envelope->SetKind(kind);
    return envelope;
}

std::vector<std::string> Texts(const ZCEnvelopeList& list) {
    std::vector<std::string> texts;
    for (const auto& envelope : list)
        texts.push_back(ZCMessageText(envelope->GetMessage()));
    return texts;
}

TEST(ZCPrivateChatInbox, KeepsWhatTheUsersTellUntilTheChatTakesIt) {
    BCRefPtr<ZCChatUser> peer(new ZCChatUser(nullptr, nullptr));
    peer->UpdateFromRecord(zctest::Record(7, "Bob", 12345).bytes, false, false);
    peer->AddSentMessage(Line("mine", ZENV_SENT));
    peer->AddReceivedMessage(Line("his", ZENV_RECEIVED), false);
    BCRefPtr<ZCPrivateChatInbox> inbox(new ZCPrivateChatInbox);
    int wakes = 0;
    inbox->SetWake([&] { ++wakes; });

    // Registering replays the stored conversation: history as sent, pending as received.
    peer->AddListener(inbox.Get());
    EXPECT_TRUE(inbox->HasReceived());
    ZCPrivateChatInbox::Messages taken = inbox->TakeMessages();
    EXPECT_EQ(Texts(taken.sent), std::vector<std::string>{"mine"});
    EXPECT_EQ(Texts(taken.received), std::vector<std::string>{"his"});
    EXPECT_FALSE(inbox->HasReceived());
    EXPECT_EQ(wakes, 0) << "messages wait for the pump";

    // The user's changes ask for one wake until the chat takes them.
    peer->UpdateFromRecord(zctest::Record(7, "Bobby", 12345).bytes, false, false);
    peer->SetStatus(ZSTATUS_AWAY);
    EXPECT_EQ(wakes, 1);
    ZCPrivateChatInbox::Events events = inbox->TakeEvents();
    EXPECT_TRUE(events.userChanged);
    EXPECT_FALSE(events.userGone);

    // A departure is told once, with where the user went.
    peer->SetGoneTo("http://c.d/");
    peer->SetGoneTo("http://e.f/");
    EXPECT_EQ(wakes, 2);
    events = inbox->TakeEvents();
    EXPECT_TRUE(events.userGone);
    EXPECT_EQ(events.goneUserId, 7u);
    EXPECT_EQ(events.goneTo, "http://c.d/");
    EXPECT_FALSE(inbox->TakeEvents().userGone);

    // Detached, nothing is asked for any more.
    inbox->SetWake(nullptr);
    peer->SetStatus(ZSTATUS_ONLINE);
    EXPECT_EQ(wakes, 2);
    peer->RemoveListener(inbox.Get());
}

// A listener that counts its life, and can hold up a call while another thread removes it.
class CountedListener : public ZIUserListener, public BCRefCounted {
public:
    explicit CountedListener(std::atomic<bool>* destroyed) : m_destroyed(destroyed) {}
    ~CountedListener() override { *m_destroyed = true; }
    void MessageSent(const BCRefPtr<ZCMessageEnvelope>&) override {
        std::unique_lock<std::mutex> lock(mutex);
        inside = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
        // Still whole here: the user holds it for the call.
        calls = calls + 1;
    }
    void Hold() override { AddRef(); }
    void Unhold() override { ReleaseRef(); }

    std::mutex mutex;
    std::condition_variable changed;
    bool inside = false;
    bool release = false;
    std::atomic<int> calls{0};

private:
    std::atomic<bool>* m_destroyed;
};

TEST(ZCPrivateChatInbox, AListenerRemovedDuringACallLivesUntilTheCallEnds) {
    BCRefPtr<ZCChatUser> peer(new ZCChatUser(nullptr, nullptr));
    std::atomic<bool> destroyed{false};
    auto* listener = new CountedListener(&destroyed);
    listener->AddRef(); // the chat's own reference
    peer->AddListener(listener);

    // The main thread tells the listener of a sent line, outside the user's lock...
    std::thread teller([&] { peer->AddSentMessage(Line("mine", ZENV_SENT)); });
    {
        std::unique_lock<std::mutex> lock(listener->mutex);
        listener->changed.wait(lock, [&] { return listener->inside; });
    }
    // ...while the chat's thread removes it and lets go of it.
    peer->RemoveListener(listener);
    listener->ReleaseRef();
    EXPECT_FALSE(destroyed) << "held by the call under way";
    {
        // Told under the lock: once it is left, the listener may be gone.
        std::lock_guard<std::mutex> lock(listener->mutex);
        listener->release = true;
        listener->changed.notify_all();
    }
    teller.join();
    EXPECT_TRUE(destroyed) << "let go by the user after the call";
}

} // namespace
