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

TEST(ZCConnection, NoLossIsNotedOfflineOrWhileAFrameCloses) {
    ZCConnection connection;
    connection.SetState(ZCONN_ONLINE);
    connection.SetOffline(true);
    EXPECT_FALSE(connection.NoteLost());
    connection.SetOffline(false);
    connection.SetClosing(true);
    EXPECT_FALSE(connection.NoteLost());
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
