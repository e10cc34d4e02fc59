#include "ZCConnection.h"

#include <gtest/gtest.h>

namespace {

// A loss is noted once while online and taken once; what has already left the online state
// (the user's own disconnect, an auto-logout) takes nothing.
TEST(ZCConnection, ALossIsNotedOnceWhileOnlineAndTakenOnce) {
    ZCConnection connection;
    EXPECT_FALSE(connection.NoteLost()) << "not online yet";
    connection.SetState(ZCONN_ONLINE);
    EXPECT_TRUE(connection.NoteLost());
    EXPECT_FALSE(connection.NoteLost()) << "the second failure of the same loss";
    EXPECT_TRUE(connection.TakeLost());
    EXPECT_FALSE(connection.TakeLost()) << "taken already";

    EXPECT_TRUE(connection.NoteLost()) << "a later loss";
    connection.SetState(ZCONN_IDLE);
    EXPECT_FALSE(connection.TakeLost()) << "something else went offline meanwhile";
}

// A frame that goes offline while the program is online sets no closing flag: the other frames'
// losses are still noted. Offline mode notes none.
TEST(ZCConnection, NoLossIsNotedOfflineButOneIsWhileAFrameIsOffline) {
    ZCConnection connection;
    connection.SetState(ZCONN_ONLINE);
    connection.SetOffline(true);
    EXPECT_FALSE(connection.NoteLost());
    connection.SetOffline(false);
    connection.SetClosing(true);
    EXPECT_FALSE(connection.Closing()) << "only while not online";
    EXPECT_EQ(connection.ReportedState(), ZCONN_ONLINE);
    EXPECT_TRUE(connection.NoteLost());

    ZCConnection connecting;
    connecting.SetState(ZCONN_AUTH_REQUESTED);
    connecting.SetClosing(true);
    EXPECT_TRUE(connecting.Closing());
    EXPECT_EQ(connecting.ReportedState(), 0);
}

// A noted loss is handled once the reconnect guard has passed since the last request and the
// engine has handed on what it read: it reported its close, or it has been quiet for a second.
TEST(ZCConnection, ALossIsDueAfterTheGuardOnceTheEngineIsDoneWithWhatItRead) {
    constexpr uint32_t kRequest = 100000;
    const struct {
        const char* name;
        uint32_t now;
        uint32_t lastReport;
        bool engineClosed;
        bool due;
    } cases[] = {
        {"quiet, long after the request", kRequest + 60000, kRequest, false, true},
        {"inside the guard", kRequest + ZC_RECONNECT_GUARD_MS - 1, 0, true, false},
        {"the guard just passed", kRequest + ZC_RECONNECT_GUARD_MS, 0, true, true},
        {"the engine still reports", kRequest + 60000, kRequest + 59500, false, false},
        {"the engine reported its close", kRequest + 60000, kRequest + 60000, true, true},
        {"quiet for a second", kRequest + 60000, kRequest + 59000, false, true},
    };
    for (const auto& c : cases) {
        ZCConnection connection;
        connection.SetState(ZCONN_ONLINE);
        connection.SetRequestTime(kRequest);
        EXPECT_FALSE(connection.LossDue(c.now, c.lastReport)) << c.name << ": nothing noted";
        if (c.engineClosed)
            EXPECT_TRUE(connection.NoteEngineClosed()) << c.name;
        else
            EXPECT_TRUE(connection.NoteLost()) << c.name;
        EXPECT_EQ(connection.LossDue(c.now, c.lastReport), c.due) << c.name;
        EXPECT_TRUE(connection.TakeLost()) << c.name;
        EXPECT_FALSE(connection.LossDue(c.now, c.lastReport)) << c.name << ": taken";
    }
}

// The engine's close: online a loss, noted once (a failing call before it leaves it pending);
// during a reconnect (the program's recovery or the user's own), an attempt that failed;
// otherwise nothing.
TEST(ZCConnection, TheEnginesCloseIsALossOnlineAndAFailedAttemptDuringAReconnect) {
    ZCConnection online;
    online.SetState(ZCONN_ONLINE);
    EXPECT_TRUE(online.NoteLost());
    EXPECT_FALSE(online.LossDue(50000, 49900)) << "the engine still reports";
    EXPECT_TRUE(online.NoteEngineClosed()) << "the same loss, its reports handed on";
    EXPECT_TRUE(online.LossDue(50000, 49900));

    for (bool recovering : {true, false}) {
        ZCConnection reconnecting;
        reconnecting.SetState(ZCONN_AUTH_ANSWERED);
        reconnecting.SetRequestTime(10000);
        reconnecting.SetRecovering(recovering);
        reconnecting.StartAttempts();
        reconnecting.NoteAttempt(10000);
        EXPECT_FALSE(reconnecting.AttemptDue(20000))
            << "answered: the engine connects; recovering " << recovering;
        EXPECT_FALSE(reconnecting.NoteEngineClosed());
        EXPECT_FALSE(reconnecting.LossPending());
        EXPECT_TRUE(reconnecting.AttemptDue(20000))
            << "the engine could not connect; recovering " << recovering;
    }

    ZCConnection starting;
    starting.SetState(ZCONN_AUTH_ANSWERED);
    starting.SetRequestTime(10000);
    EXPECT_FALSE(starting.NoteEngineClosed());
    EXPECT_FALSE(starting.AttemptDue(20000)) << "no reconnect under way";
}

// While a reconnect of the user's or after a loss is under way, an unanswered request is followed
// by a new attempt every two seconds; none for the start's request, and none once online,
// offline, given up, or while a frame closes.
TEST(ZCConnection, AReconnectAttemptsAgainEveryTwoSecondsWhileUnanswered) {
    constexpr uint32_t kAttempt = 30000;
    const struct {
        const char* name;
        int32_t state;
        bool offline;
        bool attempting;
        bool closing;
        uint32_t now;
        bool due;
    } cases[] = {
        {"unanswered", ZCONN_AUTH_REQUESTED, false, true, false, kAttempt + ZC_RECOVERY_ATTEMPT_MS,
         true},
        {"too soon", ZCONN_AUTH_REQUESTED, false, true, false,
         kAttempt + ZC_RECOVERY_ATTEMPT_MS - 1, false},
        {"service requested", ZCONN_SERVICE_REQUESTED, false, true, false, kAttempt + 10000, false},
        {"online", ZCONN_ONLINE, false, true, false, kAttempt + 10000, false},
        {"offline", ZCONN_AUTH_REQUESTED, true, true, false, kAttempt + 10000, false},
        {"a frame closing", ZCONN_AUTH_REQUESTED, false, true, true, kAttempt + 10000, false},
        {"the start's request", ZCONN_AUTH_REQUESTED, false, false, false, kAttempt + 10000, false},
    };
    for (const auto& c : cases) {
        ZCConnection connection;
        connection.SetState(c.state);
        connection.SetOffline(c.offline);
        connection.SetRequestTime(kAttempt - 5000);
        connection.SetClosing(c.closing);
        if (c.attempting)
            connection.StartAttempts();
        connection.NoteAttempt(kAttempt);
        EXPECT_EQ(connection.AttemptDue(c.now), c.due) << c.name;
    }
    ZCConnection ended;
    ended.SetState(ZCONN_AUTH_REQUESTED);
    ended.SetRequestTime(kAttempt - 5000);
    ended.StartAttempts();
    ended.NoteAttempt(kAttempt);
    ended.EndAttempts();
    EXPECT_FALSE(ended.AttemptDue(kAttempt + 10000)) << "ended";
}

// While the service refuses, each attempt waits twice as long as the last, up to 30 s; an
// unanswered request is still followed after 2 s, and a new reconnect of the user's or after a
// loss starts again at 2 s.
TEST(ZCConnection, AttemptsBackOffWhileTheServiceRefuses) {
    ZCConnection connection;
    connection.SetRequestTime(1000);
    connection.StartAttempts();
    uint32_t now = 1000;
    connection.SetState(ZCONN_AUTH_REQUESTED);
    connection.NoteAttempt(now);
    for (uint32_t wait : {2000u, 4000u, 8000u, 16000u, 30000u, 30000u}) {
        connection.SetState(ZCONN_AUTH_ANSWERED);
        connection.NoteEngineClosed();
        EXPECT_FALSE(connection.AttemptDue(now + wait - 1)) << "refused, waiting " << wait;
        EXPECT_TRUE(connection.AttemptDue(now + wait)) << "refused, waiting " << wait;
        now += wait;
        connection.SetState(ZCONN_AUTH_REQUESTED);
        connection.NoteAttempt(now);
    }
    EXPECT_FALSE(connection.AttemptDue(now + ZC_RECOVERY_ATTEMPT_MS - 1));
    EXPECT_TRUE(connection.AttemptDue(now + ZC_RECOVERY_ATTEMPT_MS)) << "unanswered";
    connection.StartAttempts();
    EXPECT_EQ(connection.Backoff(), ZC_RECOVERY_ATTEMPT_MS) << "a new reconnect";
}

// Only the request that waits takes an answer; the state says which reply that was, so a second
// reply (to a request an attempt replaced) neither connects again nor takes the program back
// from online.
TEST(ZCConnection, OneAnswerPerRequest) {
    const struct {
        const char* name;
        int32_t state;
        bool taken;
        int32_t after;
    } cases[] = {
        {"the request waits", ZCONN_AUTH_REQUESTED, true, ZCONN_AUTH_ANSWERED},
        {"answered already", ZCONN_AUTH_ANSWERED, false, ZCONN_AUTH_ANSWERED},
        {"service requested", ZCONN_SERVICE_REQUESTED, false, ZCONN_SERVICE_REQUESTED},
        {"online", ZCONN_ONLINE, false, ZCONN_ONLINE},
        {"no request", ZCONN_IDLE, false, ZCONN_IDLE},
    };
    for (const auto& c : cases) {
        ZCConnection connection;
        connection.SetState(c.state);
        EXPECT_EQ(connection.TakeAnswer(), c.taken) << c.name;
        EXPECT_EQ(connection.State(), c.after) << c.name;
    }
}

// A loss noted before the user's own reconnect or disconnect is void: it does not come back once
// the new connection is online. A reconnect of the user's that waited for the loss is taken once,
// and is void too once the loss is.
TEST(ZCConnection, ALossForgottenStaysGoneAndSoDoesAReconnectThatWaitedForIt) {
    ZCConnection connection;
    connection.SetState(ZCONN_ONLINE);
    EXPECT_TRUE(connection.NoteLost());
    connection.DeferUsersReconnect();
    connection.ForgetLoss();
    connection.SetState(ZCONN_AUTH_REQUESTED);
    connection.SetState(ZCONN_ONLINE);
    EXPECT_FALSE(connection.LossPending()) << "online again";
    EXPECT_FALSE(connection.TakeLost());
    EXPECT_FALSE(connection.TakeUsersReconnect());

    EXPECT_TRUE(connection.NoteLost());
    connection.DeferUsersReconnect();
    EXPECT_TRUE(connection.TakeUsersReconnect());
    EXPECT_FALSE(connection.TakeUsersReconnect()) << "taken already";
    EXPECT_TRUE(connection.TakeLost()) << "the loss itself stays until it is taken";
}

// Reconnecting: a request of the program's own is pending and it has not gone offline.
TEST(ZCConnection, ReconnectingWhileARequestIsPendingAndNotOffline) {
    struct Case {
        int32_t state;
        uint32_t requestTime;
        bool offline;
        bool reconnecting;
    } cases[] = {
        {ZCONN_AUTH_REQUESTED, 5000, false, true},
        {ZCONN_SERVICE_REQUESTED, 5000, false, true},
        {ZCONN_IDLE, 0, false, false},
        {ZCONN_AUTH_REQUESTED, 5000, true, false},
        {ZCONN_ONLINE, 5000, false, false},
    };
    for (const Case& c : cases) {
        ZCConnection connection;
        connection.SetState(c.state);
        connection.SetRequestTime(c.requestTime);
        connection.SetOffline(c.offline);
        EXPECT_EQ(connection.Reconnecting(), c.reconnecting)
            << "state " << c.state << " request " << c.requestTime << " offline " << c.offline;
    }
}

} // namespace
