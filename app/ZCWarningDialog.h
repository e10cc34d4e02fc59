// A warning note about what an action leads to, with "Don't show this message again" bound to
// the note's setting: modeless, topmost, listed among the open notes until it goes. The object
// deletes itself after its window is gone.
#pragma once

#include "FwDialog.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class BCPropertyContainer;

// What the notes share with the program: the settings they switch off, the list of open notes,
// and whether the program is quitting (a note destroyed by the logout stays listed).
struct ZCNoteContext {
    BCPropertyContainer* settings = nullptr;
    std::vector<HWND>* openNotes = nullptr;
    const bool* quitting = nullptr;
};

class ZCWarningDialog : public fw::FwDialog {
public:
    // With send, the note's second "OK" asks the window to notify for the client's message
    // window for the number (ZM_SEND_CLIENT_MESSAGE) and "Cancel" stands beside it; without,
    // one "OK". The note is the string of stringId; a text instead (stringId 0) has no check box.
    ZCWarningDialog(const ZCNoteContext& context, UINT stringId, bool send = false,
                    uint32_t number = 0, HWND notify = nullptr, const std::string& text = {});
    // Makes the note's window; false when it cannot be made (the object is then deleted).
    bool Open();

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override;
    void PostNcDestroy() override;

private:
    void Answer();

    ZCNoteContext m_context;
    UINT m_stringId;
    bool m_send;
    uint32_t m_number;
    HWND m_notify;
    std::string m_text;
    HWND m_window = nullptr;
};
