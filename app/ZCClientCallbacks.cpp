#include "ZCClientCallbacks.h"

#include "FwModule.h"
#include "KivMapi.h"
#include "ZCConnection.h"
#include "ZCDispatcherProtocol.h"
#include "kivtolv_res.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex g_lock;
HWND g_hub = nullptr;
ZCConnection* g_connection = nullptr;
std::unique_ptr<ZCAuthorizerAnswer> g_reply;
std::atomic<bool> g_initialised{false};

// Keeps the reply for the hub and tells it; false without a hub.
void Deliver(std::unique_ptr<ZCAuthorizerAnswer> reply) {
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_hub)
        return;
    WPARAM port = 0;
    LPARAM address = 0;
    if (reply->kind == ZCAuthorizerAnswerKind::Success) {
        port = reply->port;
        address = static_cast<LPARAM>(reply->address);
    }
    g_reply = std::move(reply);
    PostMessageA(g_hub, ZM_AUTHORIZER_REPLY, port, address);
}

HWND Hub() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_hub;
}

} // namespace

void ZCSetNotificationHub(HWND hub, ZCConnection* connection) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_hub = hub;
    g_connection = connection;
    g_reply.reset();
}

void ZCReleaseNotificationHub(const ZCConnection* connection) {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_connection != connection)
        return;
    g_hub = nullptr;
    g_connection = nullptr;
    g_reply.reset();
    g_initialised = false;
}

void ZCSetMainInitialisationDone(bool done) {
    g_initialised = done;
}

std::unique_ptr<ZCAuthorizerAnswer> ZCTakeAuthorizerReply() {
    std::lock_guard<std::mutex> lock(g_lock);
    return std::move(g_reply);
}

void __stdcall OnServiceNotification(const BYTE* data, DWORD length) {
    if (length == 0 || !data)
        return;
    try {
        auto reply = std::make_unique<ZCAuthorizerAnswer>();
        // Read no further than the notification's own length.
        reply->Parse(data, length);
        {
            // Only the request that waits is answered: a reply to one that an attempt or a
            // connection replaced would connect the engine a second time.
            std::lock_guard<std::mutex> lock(g_lock);
            if (!g_connection || !g_connection->TakeAnswer())
                return;
        }
        Deliver(std::move(reply));
    } catch (...) {
        // Nothing may leave a callback of the client library.
    }
}

void __stdcall OnClientStateNotification(DWORD code) {
    try {
        HWND hub = Hub();
        if (!hub)
            return;
        if (code == ZAPI_CLIENT_OFFLINE) {
            if (!g_initialised)
                return;
            auto reply = std::make_unique<ZCAuthorizerAnswer>();
            reply->kind = ZCAuthorizerAnswerKind::Failure;
            reply->failureText = fw::FwModule::LoadString(IDS_CLIENT_OFFLINE);
            Deliver(std::move(reply));
        } else if (code == ZAPI_CLIENT_SHUTTING_DOWN) {
            SendMessageA(hub, ZM_QUIT, 0, 0);
        } else {
            bool offline = false;
            {
                std::lock_guard<std::mutex> lock(g_lock);
                offline = g_connection && g_connection->Offline();
            }
            if (offline)
                SendMessageA(hub, ZM_DISCONNECT, 0, 0);
        }
    } catch (...) {
    }
}
