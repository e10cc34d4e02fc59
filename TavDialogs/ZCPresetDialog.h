// "Public Message Preset" (template 1009): edits one preset's public message and label, modal
// over the Login page. "&Save" ends with IDOK, "&Cancel" with IDCANCEL. The user's own message
// (the entry after the presets) has no label of its own to edit.
#pragma once

#include "FwDialog.h"
#include "ZCEntryGuard.h"

#include <string>

class ZCPresetDialog : public ZCGuarded<fw::FwDialog> {
public:
    ZCPresetDialog(std::string message, std::string label, int index, HWND parent);

    const std::string& Message() const { return m_message; }
    const std::string& Label() const { return m_label; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::FwExchange& exchange) override;

private:
    std::string m_message;
    std::string m_label;
    int m_index;
};
