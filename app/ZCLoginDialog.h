// The modal login dialog of the start: the identity the chatrooms see (nickname, public message,
// status, interests, login with the messaging number or anonymously), the start page, the launch
// hook's switch, whether the dialog shows again and whether others see where the user goes. OK
// saves it all; Cancel ends the program.
#pragma once

#include "BCColorButton.h"
#include "BCIconFlatButton.h"
#include "BCInterBitmap.h"
#include "FwDialog.h"
#include "FwGdi.h"
#include "FwImageList.h"
#include "ZCLoginForm.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class BCPreferenceStore;
class BCPropertyContainer;
class ZCClientApi;

// What the dialog works with; borrowed from the hub.
struct ZCLoginContext {
    BCPreferenceStore* store = nullptr;
    // The settings file that OK saves.
    std::string settingsPath;
    const ZCClientApi* client = nullptr;
    // The Preferences, modal over the parent: IDOK when they were saved; null or 0 when they
    // cannot be shown.
    std::function<int(HWND parent)> openPreferences;
    // Opens the help file at its contents.
    std::function<void(const std::string& path)> openHelp;
};

class ZCLoginDialog : public fw::FwDialog {
public:
    // openPreferences: the Preferences open at once (the program passes false).
    ZCLoginDialog(uint32_t ownerNumber, bool openPreferences, HWND parent,
                  const ZCLoginContext& context);
    ~ZCLoginDialog() override;

    const ZCLoginState& State() const { return m_state; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::FwExchange& exchange) override;
    void OnOK() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    HBRUSH OnCtlColor(HDC dc, HWND child, UINT type) override;

private:
    void SaveSettings();
    void OnPreferences(UINT id);
    void OnCopyInterests(UINT id);
    void OnHelp(UINT id);
    void OnPreset(UINT id);
    void FilterField(UINT id);
    void OnDescriptionFocus(UINT id);
    void OnDescriptionBlur(UINT id);
    LRESULT OnPrefsChanged(WPARAM, LPARAM);
    LRESULT OnEraseBackground(WPARAM dc, LPARAM);
    LRESULT OnQueryNewPalette(WPARAM, LPARAM);
    LRESULT OnPaletteChanged(WPARAM window, LPARAM);

    BCPropertyContainer& Settings();
    // The controls from the state, and the rows with their names.
    void ShowState();
    // The state from the controls and the rows.
    void ReadState();
    void PlaceButtons();
    void MakePresetMenu();
    void MakeInterestRows();
    void FillRows();
    bool RealizePalette(bool background);
    static void OnPresetChosen(UINT command, void* context);

    uint32_t m_ownerNumber;
    bool m_openPreferences;
    ZCLoginContext m_context;
    std::string m_prompt;
    ZCLoginState m_state;
    // The exchanged copies of the state's flags.
    int m_autoLaunch = 0;
    int m_autoLogin = 0;
    int m_showWhereWent = 0;
    std::string m_numberText;
    // Edits being cleaned put their text back, which must not be cleaned again.
    bool m_filtering = false;

    BCIconFlatButton m_okButton;
    BCIconFlatButton m_preferencesButton;
    BCIconFlatButton m_helpButton;
    BCColorButton m_chooseMessage;
    BCColorButton m_copyInterests;
    std::unique_ptr<BCInterBitmap> m_rows;
    fw::FwImageList m_background;
    fw::FwPalette m_palette;
    // The background stretched over the client area, rebuilt when its size changes.
    fw::FwBitmap m_cache;
    SIZE m_cacheSize = {};
};
