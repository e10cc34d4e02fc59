#include "ZCClientCallbacks.h"

#include <atomic>

namespace {
std::atomic<HWND> g_hub{nullptr};
std::atomic<bool> g_initialised{false};
} // namespace

void ZCSetNotificationHub(HWND hub) {
    g_hub = hub;
}

void ZCSetMainInitialisationDone(bool done) {
    g_initialised = done;
}

void __stdcall OnServiceNotification(const BYTE*, DWORD) {}

void __stdcall OnClientStateNotification(DWORD) {}
