// A number field of a Preferences page with its spin and the range it takes. The spin has no
// range and no buddy of its own: with the up-down control's default range its up arrow steps by
// -1, and the page moves the field's number itself.
#pragma once

#include <windows.h>

#include <cstdint>

class ZCNumberField {
public:
    constexpr ZCNumberField(int field, int spin, int32_t min, int32_t max)
        : m_field(field), m_spin(spin), m_min(min), m_max(max) {}

    int Field() const { return m_field; }
    int Spin() const { return m_spin; }

    void Show(HWND page, int32_t value) const;
    void Enable(HWND page, bool on) const;
    // The spin's step (UDN_DELTAPOS): true, refusing the spin's own change, when the field held a
    // number of the range and now shows the stepped one kept to the range; otherwise the field
    // shows 1 and the spin may move.
    bool OnSpin(HWND page, int32_t delta) const;
    // The page's notification when it is this field's spin step: the spin's answer goes into
    // result, and a step that went into the field marks the page changed.
    bool OnNotify(HWND page, const NMHDR* header, LRESULT& result, bool& changed) const;
    // The number to save. Text that is no number of the range is refused with the range message
    // (false) while the field's switch is on; with the switch off the field shows 1, which is
    // saved.
    bool Value(HWND page, bool switchOn, int32_t* value) const;

private:
    int m_field;
    int m_spin;
    int32_t m_min;
    int32_t m_max;
};
