// The main program's side of the dialogs module: TavDialog.dll loaded from the program's folder
// on first use and freed at shutdown, the host object it calls back, the notification object of
// a modeless Preferences window, and the settings objects it is lent.
#pragma once

#include "ZIDialogModule.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class BCPropertyContainer;
class ZCDispatcherWindow;

// The module's calls back into the program.
class ZCDialogHost : public ZIDialogHost {
public:
    explicit ZCDialogHost(ZCDispatcherWindow& hub) : m_hub(hub) {}
    virtual ~ZCDialogHost() = default;
    void CopyOwnInterests() override;
    // "KivTolvPathDir" followed by "/tolv.avi"; "/tolv.avi" alone without the value.
    std::string GetAnimationPath() override;
    void HotPlacesClosed(LPARAM value) override;

private:
    ZCDispatcherWindow& m_hub;
};

// The hub's notice of one modeless Preferences window; it deletes itself once told.
class ZCPrefsNotify : public ZIPrefsNotify {
public:
    explicit ZCPrefsNotify(ZCDispatcherWindow& hub) : m_hub(hub) {}
    virtual ~ZCPrefsNotify() = default;
    void DeletingDestructor(unsigned flags) override;
    void PrefsClosed(int32_t result) override;
    HWND GetNotifyWindow() override;

private:
    ZCDispatcherWindow& m_hub;
};

class ZCDialogModuleBinding {
public:
    explicit ZCDialogModuleBinding(ZCDispatcherWindow& hub) : m_hub(hub) {}
    ~ZCDialogModuleBinding() { Unload(); }
    ZCDialogModuleBinding(const ZCDialogModuleBinding&) = delete;
    ZCDialogModuleBinding& operator=(const ZCDialogModuleBinding&) = delete;

    // By full path from the program's folder, with its entry object and the host handed over;
    // true when loaded already. False, with nothing left loaded, when any of it fails. Without a
    // name, the module's file (kZCDialogModuleFile unless set otherwise).
    bool Load(const char* fileName = nullptr);
    // For tests: the file the dialogs are loaded from.
    void SetFileName(const std::string& fileName) { m_fileName = fileName; }
    // Removes the entry object and frees the library; its windows must be gone.
    void Unload();
    bool Loaded() const { return m_library != nullptr; }
    // The entry object while loaded.
    ZIDialogModule* Module() const { return m_module; }

    // The Preferences modal over the parent, on the settings; the dialog's end code, 0 when the
    // module cannot be loaded.
    int32_t OpenPreferencesModal(HWND parent, BCPropertyContainer& settings, int32_t tab);
    // The modeless Preferences window for the hub, or null; without a window the notification
    // object stays the caller's.
    HWND OpenPreferencesWindow(HWND hub, BCPropertyContainer& settings, ZIPrefsNotify* notify,
                               int32_t tab);
    // The Vuv Irevud window owned by the hub, or null.
    HWND OpenHotPlacesWindow(HWND hub);

private:
    ZCDispatcherWindow& m_hub;
    std::string m_fileName = kZCDialogModuleFile;
    HMODULE m_library = nullptr;
    ZIDialogModule* m_module = nullptr;
    std::unique_ptr<ZCDialogHost> m_host;
};
