#include "PropertyTestSchema.h"
#include "SettingsBytes.h"

#include "BCPreferenceSchema.h"
#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

class CountingListener : public BCPreferenceListener {
public:
    void OnPreferencesChanged(BCPropertySet* whisperSet) override {
        ++calls;
        last = whisperSet;
        if (onChanged)
            onChanged();
    }
    std::atomic<int> calls{0};
    BCPropertySet* last = nullptr;
    std::function<void()> onChanged;
};

// Whether another thread can take the Whisper set now (it waits at most a few seconds).
bool OtherThreadCanLock(BCPreferenceStore& store) {
    auto done = std::async(std::launch::async, [&] {
        store.LockWhisperSet();
        store.UnlockWhisperSet(0);
    });
    return done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

void Read(BCPreferenceStore& store, const Bytes& bytes) {
    BCMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    store.Serialize(stream, BCSM_READ);
}

Bytes Write(BCPreferenceStore& store) {
    BCMemoryStream stream;
    store.Serialize(stream, BCSM_WRITE);
    return Written(stream);
}

const Bytes kEmptyStore = FromHex("01 00 01 00 01 00 00 00 01 00 00 00 00 00 01 00 00 00 00 00");

TEST(BCPreferenceStore, ReadingDropsEverythingTheStreamLacksAndTellsEachListenerOnce) {
    BCPreferenceStore store;
    CountingListener a, b;
    store.AddListener(&a);
    store.AddListener(&b);
    store.GetCollection().GetOwnProperty("TextMagnify")->SetInt(133);
    store.LockWhisperSet()->GetOwnProperty("Whisper_WndPos")->SetULong(5);
    store.UnlockWhisperSet(0);
    EXPECT_EQ(a.calls, 0);
    Read(store, kEmptyStore);
    EXPECT_EQ(store.GetCollection().GetOwnProperty("TextMagnify")->GetInt(), 100);
    BCPropertySet* whisper = store.LockWhisperSet();
    EXPECT_EQ(whisper->GetOwnProperty("Whisper_WndPos")->GetUInt(), 0u);
    store.UnlockWhisperSet(0);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(a.last, whisper);
    Write(store);
    EXPECT_EQ(a.calls, 1) << "writing tells nobody";
}

TEST(BCPreferenceStore, UnlockTellsListenersOnlyWhenAskedAndAfterTheLockIsFree) {
    BCPreferenceStore store;
    CountingListener listener;
    bool freeInside = false;
    listener.onChanged = [&] { freeInside = OtherThreadCanLock(store); };
    store.AddListener(&listener);
    store.LockWhisperSet();
    store.UnlockWhisperSet(0);
    EXPECT_EQ(listener.calls, 0);
    store.LockWhisperSet();
    store.UnlockWhisperSet(1);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(freeInside);
    // A listener may take the Whisper set again while it is told.
    listener.onChanged = [&] {
        BCPropertySet* whisper = store.LockWhisperSet();
        whisper->GetOwnProperty("Whisper_QelFontSize")->GetInt();
        store.UnlockWhisperSet(0);
    };
    store.NotifyListeners();
    EXPECT_EQ(listener.calls, 2);
}

TEST(BCPreferenceStore, AFailedReadLeavesTheLockFreeAndTellsNobody) {
    Bytes full;
    {
        BCPreferenceStore writer;
        FindPropertyByPath(writer.GetCollection(), "Sound[0].SchemeName")->SetString("Kiv Tolv");
        writer.GetCollection().GetOwnProperty("NickName")->SetString("kept");
        full = Write(writer);
    }
    for (size_t cut = 0; cut < full.size(); ++cut) {
        BCPreferenceStore store;
        CountingListener listener;
        store.AddListener(&listener);
        store.GetCollection().GetOwnProperty("TextMagnify")->SetInt(133);
        Bytes bytes(full.begin(), full.begin() + static_cast<long>(cut));
        int code = -1;
        try {
            Read(store, bytes);
        } catch (const BCException& e) {
            code = e.GetCode();
        }
        EXPECT_EQ(code, 1) << "cut after " << cut;
        EXPECT_EQ(listener.calls, 0) << "cut after " << cut;
        ASSERT_TRUE(OtherThreadCanLock(store)) << "cut after " << cut;
        // What was not read is at its default; a record is there only once read completely.
        BCPropertySetCollection& c = store.GetCollection();
        if (cut > 14) {
            EXPECT_EQ(c.GetOwnProperty("TextMagnify")->GetInt(), 100) << "cut after " << cut;
        }
        const char* nick = c.GetOwnProperty("NickName")->GetString();
        EXPECT_TRUE(std::string(nick) == "" || std::string(nick) == "kept") << cut;
        BCPropertyValue* sound = c.GetOwnProperty("Sound");
        for (int32_t i = 0; i < sound->GetCount(); ++i)
            EXPECT_NE(sound->GetElement(i)->GetPropertySet(), nullptr) << cut;
    }
}

TEST(BCPreferenceStore, ListenersAreRegisteredOnce) {
    BCPreferenceStore store;
    CountingListener listener, other;
    store.AddListener(&listener);
    store.AddListener(&listener);
    store.AddListener(&other);
    store.NotifyListeners();
    EXPECT_EQ(listener.calls, 1);
    store.RemoveListener(&listener);
    store.NotifyListeners();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(other.calls, 2);
    store.RemoveListener(&listener); // not registered: nothing
    store.NotifyListeners();
    EXPECT_EQ(other.calls, 3);
}

TEST(BCPreferenceStore, ResetAllRestoresEveryDefaultSilently) {
    BCPreferenceStore store;
    CountingListener listener;
    store.AddListener(&listener);
    BCPropertySetCollection& c = store.GetCollection();
    c.GetOwnProperty("NickName")->SetString("x");
    c.GetOwnProperty("Sound")->GetElement(2);
    store.LockWhisperSet()->GetOwnProperty("Whisper_SendCloseDialog")->SetBool(1);
    store.UnlockWhisperSet(0);
    store.ResetAll();
    EXPECT_EQ(listener.calls, 0);
    EXPECT_STREQ(c.GetOwnProperty("NickName")->GetString(), "");
    EXPECT_EQ(c.GetOwnProperty("Sound")->GetCount(), 0);
    BCPropertySet* whisper = store.LockWhisperSet();
    EXPECT_EQ(whisper->GetOwnProperty("Whisper_SendCloseDialog")->GetInt(), 0);
    store.UnlockWhisperSet(0);
    EXPECT_EQ(Write(store), kEmptyStore);
}

TEST(BCPreferenceStore, WhisperSetSharedBetweenThreads) {
    BCPreferenceStore store;
    CountingListener listener;
    store.AddListener(&listener);
    auto worker = [&] {
        for (int i = 0; i < 200; ++i) {
            BCPropertySet* whisper = store.LockWhisperSet();
            BCPropertyValue* pos = whisper->GetOwnProperty("Whisper_WndPos");
            pos->SetULong(pos->GetUInt() + 1);
            store.UnlockWhisperSet(i % 50 == 0 ? 1 : 0);
        }
    };
    std::thread first(worker), second(worker);
    // Each write meanwhile is one whole state: it reads back, and no later one goes back.
    uint32_t seen = 0;
    for (int i = 0; i < 20; ++i) {
        Bytes bytes = Write(store);
        BCPreferenceStore copy;
        ASSERT_NO_THROW(Read(copy, bytes)) << "write " << i;
        BCPropertySet* read = copy.LockWhisperSet();
        const uint32_t position = read->GetOwnProperty("Whisper_WndPos")->GetUInt();
        copy.UnlockWhisperSet(0);
        EXPECT_GE(position, seen) << "write " << i;
        EXPECT_LE(position, 400u) << "write " << i;
        seen = position;
    }
    first.join();
    second.join();
    BCPropertySet* whisper = store.LockWhisperSet();
    EXPECT_EQ(whisper->GetOwnProperty("Whisper_WndPos")->GetUInt(), 400u);
    store.UnlockWhisperSet(0);
    EXPECT_EQ(listener.calls, 8);
}

TEST(BCOwnInfoStore, CopiesTheIdentityOfTheLiveStore) {
    BCPreferenceStore live;
    BCPropertySetCollection& c = live.GetCollection();
    c.GetOwnProperty("NickName")->SetString("n1");
    c.GetOwnProperty("Description")->SetString("d1");
    c.GetOwnProperty("InterestText2")->SetString("golf");
    c.GetOwnProperty("InterestCategory2")->SetInt(105);
    c.GetOwnProperty("StartStatus")->SetInt(2);
    c.GetOwnProperty("DontShowWhereWent")->SetBool(1);
    c.GetOwnProperty("LoginWithKivNumber")->SetBool(0);
    c.GetOwnProperty("PrefsNickName")->SetString("p");
    c.GetOwnProperty("PublishInterest")->SetBool(0);

    BCOwnInfoStore own;
    own.CopyFromSettings(); // from the module's store
    BCPropertySetCollection& o = own.GetCollection();
    EXPECT_STREQ(o.GetOwnProperty("NickName")->GetString(), "n1");
    EXPECT_STREQ(o.GetOwnProperty("Description")->GetString(), "d1");
    EXPECT_STREQ(o.GetOwnProperty("InterestText2")->GetString(), "golf");
    EXPECT_EQ(o.GetOwnProperty("InterestText1")->GetString(), nullptr);
    EXPECT_EQ(o.GetOwnProperty("InterestCategory2")->GetInt(), 105);
    EXPECT_EQ(o.GetOwnProperty("StartStatus")->GetInt(), 2);
    EXPECT_EQ(o.GetOwnProperty("DontShowWhereWent")->GetInt(), 1);
    EXPECT_EQ(o.GetOwnProperty("LoginWithKivNumber")->GetInt(), 0);
    EXPECT_STREQ(o.GetOwnProperty("PrefsNickName")->GetString(), "");
    EXPECT_EQ(o.GetOwnProperty("PublishInterest")->GetInt(), 1);
    EXPECT_EQ(own.GetSet().GetParent(), &TheOwnInfoSchema());

    c.GetOwnProperty("NickName")->SetString("n2");
    EXPECT_STREQ(o.GetOwnProperty("NickName")->GetString(), "n1");

    // Its form: version, then the collection; reading clears first.
    BCMemoryStream stream;
    own.Serialize(stream, BCSM_WRITE);
    Bytes bytes = Written(stream);
    BCOwnInfoStore copy;
    copy.GetCollection().GetOwnProperty("TextMagnify")->SetInt(1);
    BCMemoryStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    copy.Serialize(in, BCSM_READ);
    EXPECT_STREQ(copy.GetCollection().GetOwnProperty("InterestText2")->GetString(), "golf");
    EXPECT_EQ(copy.GetCollection().GetOwnProperty("TextMagnify")->GetInt(), 100);
}

TEST(BCPreferenceStore, TheFirstStoreIsTheModulesStore) {
    EXPECT_EQ(BCPreferenceStore::GetModuleStore(), nullptr);
    {
        BCPreferenceStore first;
        BCPreferenceStore second;
        EXPECT_EQ(BCPreferenceStore::GetModuleStore(), &first);
        BCPreferenceStore::SetModuleStore(&second);
        EXPECT_EQ(BCPreferenceStore::GetModuleStore(), &second);
    }
    EXPECT_EQ(BCPreferenceStore::GetModuleStore(), nullptr);
    BCOwnInfoStore own;
    own.CopyFromSettings(); // no live store: nothing
    EXPECT_STREQ(own.GetCollection().GetOwnProperty("NickName")->GetString(), "");
}

} // namespace
