// An optional hint with a "Don't show this message again" box that switches it off for good
// through its main setting. Shown only while ShouldShow says so:
//     ZCNoteDialog note(7483, frameWindow, parent);
//     if (note.ShouldShow())
//         note.DoModal();
#pragma once

#include "FwDialog.h"

#include <windows.h>

#include <cstdint>

class ZCNoteDialog : public fw::FwDialog {
public:
    ZCNoteDialog(uint32_t textId, HWND frameWindow, HWND parent);

    // The note's setting; 0 for a text without a note.
    int ShouldShow() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;

private:
    uint32_t m_textId;
    HWND m_frameWindow;
};

// Shows the note unless it is switched off; true when it was shown.
bool ZCShowNote(uint32_t textId, HWND frameWindow, HWND parent);
