// Tooltip controls: tools identified by their window, texts fixed or asked for through
// TTN_NEEDTEXT in either character form.
#pragma once

#include "FwWindow.h"

#include <string>

namespace fw {

class FwToolTip : public FwWindow {
public:
    // A TTS_ALWAYSTIP tooltip owned by the window.
    bool Create(HWND owner, DWORD style = 0);
    // A tool for the window; text LPSTR_TEXTCALLBACKA asks the tool's parent each time.
    // Without subclassing, the owner relays the tool's mouse messages (RelayEvent).
    bool AddTool(HWND tool, const char* text, bool subclass = false);
    void DeleteTool(HWND tool);
    void UpdateText(HWND tool, const char* text);
    void Activate(bool active) { SendMessage(TTM_ACTIVATE, active); }
    void SetDelayTime(DWORD kind, int milliseconds) {
        SendMessage(TTM_SETDELAYTIME, kind, milliseconds);
    }
    void RelayEvent(MSG* message) {
        SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
    }

    // Answers a TTN_NEEDTEXT notification of either character form with the text (at most 79
    // characters); false for any other notification.
    static bool AnswerNeedText(NMHDR* header, const std::string& text);

private:
    TOOLINFOA ToolFor(HWND tool) const;
};

} // namespace fw
