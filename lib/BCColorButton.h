// A push button filled with a colour under its caption, which can pop up a menu while pressed.
#pragma once

#include "FwControls.h"

// Gets the chosen command (0 when the menu was dismissed) and the context.
using BCColorMenuProc = void (*)(UINT command, void* context);

class BCColorButton : public fw::FwButton {
public:
    BCColorButton() = default;
    ~BCColorButton() override;

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    // The button owns the menu and destroys the one it held before.
    void SetMenu(HMENU menu, BCColorMenuProc callback, void* context);

protected:
    bool DrawItem(DRAWITEMSTRUCT* item) override;

private:
    void TrackMenu();

    COLORREF m_color = RGB(255, 255, 255);
    bool m_tracking = false;
    HMENU m_menu = nullptr;
    void* m_context = nullptr;
    bool m_wordWrap = true;
    BCColorMenuProc m_callback = nullptr;
};
