// The boundary of the dialogs module TavDialog.dll: its three exports (and one for its tests), the
// entry object it makes, and the host and notification objects the main program hands it. Every
// operation answers with a value; no exception crosses. Windows cross as handles: each module has
// a framework of its own, so its window objects mean nothing to the other.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

struct IPropertySet;

// The main program's callbacks.
class ZIDialogHost {
public:
    // "InterestText" and "InterestCategory" 0-3 hold the owner's interests on return.
    virtual void CopyOwnInterests() = 0;
    // The animation file the Vuv Irevud dialog plays; empty for none.
    virtual std::string GetAnimationPath() = 0;
    // The Vuv Irevud window is gone (value 0).
    virtual void HotPlacesClosed(LPARAM value) = 0;

protected:
    ~ZIDialogHost() = default;
};

// One per modeless Preferences dialog, made and owned by the main program.
class ZIPrefsNotify {
public:
    // Slot 0, never called by the module.
    virtual void DeletingDestructor(unsigned flags) = 0;
    // Exactly once per dialog: 1 after OK saved every page, 2 otherwise. The object deletes
    // itself; the module forgets it.
    virtual void PrefsClosed(int32_t result) = 0;
    // Asked before each message to it: the window that gets the dialog's messages and hot keys.
    virtual HWND GetNotifyWindow() = 0;

protected:
    ~ZIPrefsNotify() = default;
};

// Flag of the deleting destructors: free the memory.
constexpr unsigned ZC_DELETE_MEMORY = 1;

// Preferences tabs; a negative tab means the one stored in "lastActivatedPrefsTab", one above
// the last means the last.
enum : int32_t {
    ZC_PREFS_TAB_LOGIN = 0,
    ZC_PREFS_TAB_INTERESTS = 1,
    ZC_PREFS_TAB_GENERAL = 2,
    ZC_PREFS_TAB_PRIVACY = 3,
    ZC_PREFS_TAB_SOUND = 4,
    ZC_PREFS_TAB_ADVANCED = 5,
    ZC_PREFS_TAB_STORED = -1,
};

// DoModalPreferences' answers.
enum : int32_t {
    ZC_PREFS_SAVED = 1,
    ZC_PREFS_CANCELLED = 0, // Cancel or closed
    ZC_PREFS_PAGES_FAILED = 3,
    ZC_PREFS_NOT_RUN = -1, // the window could not be made, or a modal one is running
};

// The entry object, slots in this order.
class ZIDialogModule {
public:
    virtual void DeletingDestructor(unsigned flags) = 0;
    virtual int32_t IsHostSet() = 0;
    // Null leaves the stored host.
    virtual void SetHost(ZIDialogHost* host) = 0;
    virtual int32_t DoModalPreferences(HWND parent, IPropertySet* settings, int32_t tab) = 0;
    // The dialog's window, or null (the notification object then stays the caller's).
    virtual HWND CreatePreferences(HWND parent, IPropertySet* settings, ZIPrefsNotify* notify,
                                   int32_t tab) = 0;
    // The Vuv Irevud window, owned by the parent, or null.
    virtual HWND CreateHotPlaces(HWND parent) = 0;

protected:
    ~ZIDialogModule() = default;
};

// The exports, looked up by these names.
constexpr char kZCDialogModuleFile[] = "TavDialog.dll";
constexpr char kZCGetEntryPointName[] = "KivModuleGetEntryPoint";
constexpr char kZCRemoveEntryPointName[] = "KivModuleRemoveEntryPoint";
constexpr char kZCCanUnloadName[] = "KivModuleCanUnload";
using ZKivModuleGetEntryPoint = ZIDialogModule*(__cdecl*)();
using ZKivModuleRemoveEntryPoint = int32_t(__cdecl*)();
using ZKivModuleCanUnload = int32_t(__cdecl*)();
// For tests of the module: where the Sound page's "Preview" plays instead of the system's player
// (null gives the system's player back).
using ZKivSoundPreview = void(__cdecl*)(const char* file);
constexpr char kZCSetSoundPreviewName[] = "KivModuleSetSoundPreview";
using ZKivModuleSetSoundPreview = void(__cdecl*)(ZKivSoundPreview player);

// The dialogs' messages to the main program and back (values in ZCDispatcherProtocol.h):
// ZM_GET_ACTIVE_FRAME, ZM_PREFS_OWNER_INFO, ZM_PREFS_CLOSED to a Preferences dialog's notification
// window; the Vuv Irevud dialog's ZM_HOT_PLACES_* and ZM_OPEN_LINK with its owner.
