// A host of TavDialog.dll for tests, in the test's own process and thread: the module loaded by
// name from the test's folder with its exports bound, a host object and notification objects
// that log every call, a notification window that logs the messages it gets, and the program's
// settings face over a real store. Dialog tests of the module build on this.
#pragma once

#include "BCPreferenceStore.h"
#include "IPropertySet.h"
#include "ZCPropertySetObject.h"
#include "ZIDialogModule.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace kivtest {

class TavDialogHost {
public:
    // A message the notification window got.
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    TavDialogHost();
    // Destroys what the module left open, removes the entry object and frees the module.
    ~TavDialogHost();
    TavDialogHost(const TavDialogHost&) = delete;
    TavDialogHost& operator=(const TavDialogHost&) = delete;

    // Loaded, with the entry object made and the logging host set.
    bool Ready() const { return m_module != nullptr; }
    HMODULE Library() const { return m_library; }
    ZIDialogModule& Module() { return *m_module; }
    // The three exports.
    ZIDialogModule* GetEntryPoint() const;
    int32_t RemoveEntryPoint() const;
    int32_t CanUnload() const;
    // Where the Sound page's "Preview" plays (null: the system's player); false without the
    // export.
    bool SetSoundPreview(ZKivSoundPreview player) const;

    BCPreferenceStore& Store() { return m_store; }
    BCPropertyContainer& Settings() { return m_store.GetCollection(); }
    // A counted settings object over the settings, with one reference for the caller, as a
    // modeless dialog gets it; the filter (kept by the caller) may take settings away, also
    // while a dialog runs.
    IPropertySet* NewSettings(const ZCPropertyAccessFilter* filter = nullptr);

    // "CopyOwnInterests", "GetAnimationPath", "HotPlacesClosed <value>".
    const std::vector<std::string>& HostLog() const { return m_hostLog; }
    std::function<void()> onCopyOwnInterests;
    std::string animationPath;

    // A notification object whose calls go to NotifyLog as "<id> PrefsClosed <result>" and
    // "<id> deleted"; its window is NotifyWindow.
    ZIPrefsNotify* NewNotify(int id);
    const std::vector<std::string>& NotifyLog() const { return m_notifyLog; }
    HWND NotifyWindow() const { return m_window; }
    // The private messages (WM_USER and up) the window got, in order; ZM_GET_ACTIVE_FRAME is
    // answered with activeFrameAnswer.
    const std::vector<Message>& NotifyMessages() const { return m_messages; }
    // The lParams of the messages of one kind among them.
    std::vector<LPARAM> Notices(UINT message) const;
    LRESULT activeFrameAnswer = 0;
    // A scripted owner: called with each of those messages as it comes, after it is logged and
    // while it is being sent (so its pointers are valid); true when it answered with result.
    std::function<bool(const Message& message, LRESULT& result)> onMessage;
    void ClearLogs();

    // Handles what is queued, with the framework's pre-translation, until the condition holds
    // or the time is up; the condition's last answer.
    bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);
    // The visible top-level window of this thread with that title, or null.
    static HWND FindDialog(const char* title);

private:
    class Host;
    class Notify;
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    BCPreferenceStore m_store;
    HMODULE m_library = nullptr;
    ZIDialogModule* m_module = nullptr;
    Host* m_host = nullptr;
    HWND m_window = nullptr;
    std::vector<std::string> m_hostLog;
    std::vector<std::string> m_notifyLog;
    std::vector<Message> m_messages;
};

// Runs the action on a timer of this thread, until it answers true, while the body runs a modal
// loop (a modal dialog of the module) on this thread.
void DuringModal(const std::function<bool()>& action, const std::function<void()>& body);

} // namespace kivtest
