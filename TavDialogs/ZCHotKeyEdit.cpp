#include "ZCHotKeyEdit.h"

namespace {

bool IsHeld(int key) {
    return ::GetKeyState(key) < 0;
}

uint32_t HeldModifiers() {
    uint32_t bits = 0;
    if (IsHeld(VK_CONTROL))
        bits |= ZC_HOT_KEY_CONTROL;
    if (IsHeld(VK_MENU))
        bits |= ZC_HOT_KEY_ALT;
    if (IsHeld(VK_SHIFT))
        bits |= ZC_HOT_KEY_SHIFT;
    return bits;
}

bool IsModifierKey(WPARAM key) {
    return key == VK_CONTROL || key == VK_MENU || key == VK_SHIFT;
}

} // namespace

void ZCHotKeyEdit::SetHotKey(uint32_t value) {
    SetHotKeyValue(m_field, value);
    Show();
}

void ZCHotKeyEdit::Show() {
    SetText(m_field.text);
}

void ZCHotKeyEdit::Capture(uint32_t key) {
    CaptureHotKey(m_field, key, HeldModifiers());
    Show();
}

bool ZCHotKeyEdit::PreTranslateMessage(MSG* message) {
    if (message->hwnd != Handle())
        return false;
    switch (message->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (HeldModifiers() == 0) {
            if (message->wParam == VK_BACK) {
                m_field = ZCHotKeyField();
                Show();
                return true;
            }
            if (message->wParam == VK_TAB)
                return false;
        }
        Capture(static_cast<uint32_t>(message->wParam));
        return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Letting go of a modifier before any key: the field shows what is still held.
        if (IsModifierKey(message->wParam) && !m_field.captured)
            Capture(static_cast<uint32_t>(message->wParam));
        return false;
    default:
        return false;
    }
}
