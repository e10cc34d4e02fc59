#include "ZCPresetDialog.h"

#include "ZCPreferencesRes.h"

#include <utility>

namespace {

constexpr int kMessageChars = 80;
constexpr int kLabelChars = 20;
// The index of the user's own message, after the twenty presets.
constexpr int kUserDefined = 20;

} // namespace

ZCPresetDialog::ZCPresetDialog(std::string message, std::string label, int index, HWND parent)
    : ZCGuarded<fw::FwDialog>(IDD_PRESET, parent), m_message(std::move(message)),
      m_label(std::move(label)), m_index(index) {}

BOOL ZCPresetDialog::OnInitDialog() {
    BOOL result = ZCGuarded<fw::FwDialog>::OnInitDialog();
    if (m_index == kUserDefined)
        ::EnableWindow(GetDlgItem(IDC_PRESET_LABEL), FALSE);
    return result;
}

void ZCPresetDialog::DoDataExchange(fw::FwExchange& exchange) {
    exchange.Text(IDC_PRESET_MESSAGE, m_message, kMessageChars);
    exchange.Text(IDC_PRESET_LABEL, m_label, kLabelChars);
}
