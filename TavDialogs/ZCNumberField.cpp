#include "ZCNumberField.h"

#include "FwModule.h"
#include "FwWindow.h"
#include "ZCNumberText.h"
#include "ZCPreferencesRes.h"

#include <commctrl.h>

#include <cstdio>
#include <string>

namespace {

std::string FieldText(HWND page, int id) {
    return fw::FwWindow(::GetDlgItem(page, id)).GetText();
}

} // namespace

void ZCNumberField::Show(HWND page, int32_t value) const {
    ::SetDlgItemInt(page, m_field, static_cast<UINT>(value), TRUE);
}

void ZCNumberField::Enable(HWND page, bool on) const {
    ::EnableWindow(::GetDlgItem(page, m_field), on);
    ::EnableWindow(::GetDlgItem(page, m_spin), on);
}

bool ZCNumberField::OnSpin(HWND page, int32_t delta) const {
    int32_t value = 0;
    if (!SteppedNumber(FieldText(page, m_field), delta, m_min, m_max, &value)) {
        Show(page, 1);
        return false;
    }
    Show(page, value);
    return true;
}

bool ZCNumberField::OnNotify(HWND page, const NMHDR* header, LRESULT& result, bool& changed) const {
    if (header->idFrom != static_cast<UINT_PTR>(m_spin) || header->code != UDN_DELTAPOS)
        return false;
    const bool refused = OnSpin(page, reinterpret_cast<const NMUPDOWN*>(header)->iDelta);
    changed = changed || refused;
    result = refused ? TRUE : FALSE;
    return true;
}

bool ZCNumberField::Value(HWND page, bool switchOn, int32_t* value) const {
    if (NumberInRange(FieldText(page, m_field), m_min, m_max, value))
        return true;
    if (!switchOn) {
        Show(page, 1);
        *value = 1;
        return true;
    }
    char text[128] = "";
    std::snprintf(text, sizeof text, fw::FwModule::LoadString(IDS_FIELD_OUT_OF_RANGE).c_str(),
                  static_cast<int>(m_min), static_cast<int>(m_max));
    ::MessageBoxA(page, text, "Error", MB_OK | MB_ICONERROR);
    return false;
}
