// The program's one notice box: modeless, topmost, centred on the desktop. A new notice replaces
// its text and brings it to the front. The object deletes itself after its window is gone.
#pragma once

#include "FwDialog.h"

#include <windows.h>

#include <string>

class ZCInfoBox : public fw::FwDialog {
public:
    // Shows the notice: the string of stringId, or the text when stringId is 0. box is where the
    // open box's window is kept; the box clears it when it goes.
    static void Show(HWND& box, const std::string& text, UINT stringId);
    // Closes the open box, the way its button does.
    static void Close(HWND box);

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void PostNcDestroy() override;

private:
    ZCInfoBox(HWND& slot, const std::string& text, UINT stringId);
    void ShowNotice(const std::string& text, UINT stringId);

    HWND& m_slot;
    HWND m_window = nullptr;
    std::string m_text;
    UINT m_stringId;
};

// A dialog of the program centred on the desktop.
void CentreOnDesktop(HWND window);
