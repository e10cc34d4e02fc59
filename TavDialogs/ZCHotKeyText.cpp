#include "ZCHotKeyText.h"

namespace {

struct KeyName {
    uint8_t code;
    const char* name;
};

const KeyName kKeyNames[] = {
    {8, "Backspace"},       {9, "Tab"},           {12, "Clear"},
    {13, "Return"},         {19, "Pause"},        {20, "Capital"},
    {27, "Escape"},         {32, "Space"},        {33, "Prior"},
    {34, "Next"},           {35, "End"},          {36, "Home"},
    {37, "Left Arrow Key"}, {38, "Up Arrow Key"}, {39, "Right Arrow Key"},
    {40, "Down Arrow Key"}, {41, "Select"},       {42, "Print"},
    {43, "Execute"},        {44, "Snapshot"},     {45, "Insert"},
    {46, "Delete"},         {47, "Help"},         {91, "Left Windows"},
    {92, "Right Windows"},  {93, "Application"},  {106, "Multiply"},
    {107, "Add"},           {108, "Separator"},   {109, "Subtract"},
    {110, "Decimal"},       {111, "Divide"},      {144, "NumLock"},
    {145, "Scroll"},
};

constexpr uint32_t kModifiers[] = {ZC_HOT_KEY_CONTROL, ZC_HOT_KEY_ALT, ZC_HOT_KEY_SHIFT};

const char* ModifierName(uint32_t bit) {
    switch (bit) {
    case ZC_HOT_KEY_CONTROL:
        return "Ctrl+";
    case ZC_HOT_KEY_ALT:
        return "Alt+";
    default:
        return "Shift+";
    }
}

} // namespace

std::string VirtualKeyName(uint32_t code) {
    const uint32_t key = code & 0xFF;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    if (key >= 96 && key <= 105)
        return "Num " + std::to_string(key - 96);
    if (key >= 112 && key <= 135)
        return "F" + std::to_string(key - 111);
    for (const KeyName& entry : kKeyNames) {
        if (entry.code == key)
            return entry.name;
    }
    return std::string();
}

std::string HotKeyModifierText(uint32_t value) {
    std::string text;
    for (uint32_t bit : kModifiers) {
        if (value & bit)
            text += ModifierName(bit);
    }
    return text;
}

std::string HotKeyText(uint32_t value) {
    const std::string modifiers = HotKeyModifierText(value);
    const std::string key = VirtualKeyName(value >> 16);
    if (modifiers.empty() || key.empty())
        return std::string();
    return modifiers + key;
}

void SetHotKeyValue(ZCHotKeyField& field, uint32_t value) {
    field.text = HotKeyText(value);
    field.captured = !field.text.empty();
    field.value = field.captured ? value : 0;
}

void CaptureHotKey(ZCHotKeyField& field, uint32_t key, uint32_t modifiers) {
    const std::string held = HotKeyModifierText(modifiers);
    if (held.empty()) {
        field.text.clear();
        field.value = 0;
        return;
    }
    const std::string name = VirtualKeyName(key);
    field.text = held + name;
    if (name.empty())
        return;
    field.captured = true;
    field.value = PackHotKey(key & 0xFF, modifiers);
}
