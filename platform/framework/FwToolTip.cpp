#include "FwToolTip.h"

#include <algorithm>
#include <cwchar>

namespace fw {

bool FwToolTip::Create(HWND owner, DWORD style) {
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | style,
                    RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT}, owner, 0);
}

TOOLINFOA FwToolTip::ToolFor(HWND tool) const {
    TOOLINFOA info = {};
    // The older structure size, which every version of the control accepts.
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = ::GetParent(tool) ? ::GetParent(tool) : tool;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    return info;
}

bool FwToolTip::AddTool(HWND tool, const char* text, bool subclass) {
    TOOLINFOA info = ToolFor(tool);
    if (subclass)
        info.uFlags |= TTF_SUBCLASS;
    info.lpszText = const_cast<char*>(text ? text : LPSTR_TEXTCALLBACKA);
    return SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

void FwToolTip::DeleteTool(HWND tool) {
    TOOLINFOA info = ToolFor(tool);
    SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void FwToolTip::UpdateText(HWND tool, const char* text) {
    TOOLINFOA info = ToolFor(tool);
    info.lpszText = const_cast<char*>(text ? text : LPSTR_TEXTCALLBACKA);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

bool FwToolTip::AnswerNeedText(NMHDR* header, const std::string& text) {
    if (!header)
        return false;
    if (header->code == TTN_NEEDTEXTA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        lstrcpynA(info->szText, text.c_str(), sizeof info->szText);
        info->lpszText = info->szText;
        return true;
    }
    if (header->code == TTN_NEEDTEXTW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        const size_t capacity = sizeof info->szText / sizeof info->szText[0];
        int needed = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
        std::wstring wide(needed > 0 ? static_cast<size_t>(needed) : 1, L'\0');
        if (needed > 0)
            MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], needed);
        size_t length = std::min(wcslen(wide.c_str()), capacity - 1);
        wmemcpy(info->szText, wide.c_str(), length);
        info->szText[length] = L'\0';
        info->lpszText = info->szText;
        return true;
    }
    return false;
}

} // namespace fw
