// A key field of the Advanced page: an edit control that takes a key combination instead of
// text. The keys are seen before the edit control sees them, and the modifiers come from the
// keyboard's state, so the field shows what is held: "Ctrl+Alt+" until a named key completes
// "Ctrl+Alt+F5". Backspace alone empties the field; Tab alone moves on.
#pragma once

#include "FwControls.h"
#include "ZCHotKeyText.h"

class ZCHotKeyEdit : public fw::FwEdit {
public:
    // Shows the value when it makes a hot key; otherwise the field is empty with value 0.
    void SetHotKey(uint32_t value);
    uint32_t HotKey() const { return m_field.value; }

    bool PreTranslateMessage(MSG* message) override;

private:
    void Capture(uint32_t key);
    void Show();

    ZCHotKeyField m_field;
};
