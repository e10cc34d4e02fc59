#include "ZCChatLineRenderer.h"

#include "BCException.h"
#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"
#include "ZCChatLineHtml.h"
#include "ZCControlModule.h"
#include "ZCDispatcherProtocol.h"
#include "ZCQelWindow.h"

#include <algorithm>
#include <cstring>

namespace ZCChatLineRenderer {

namespace {

int32_t SettingInt(const char* name, int32_t fallback) {
    return ZCControlModule::SettingInt(name, fallback);
}

uint32_t SettingUInt(const char* name, uint32_t fallback) {
    return ZCControlModule::SettingUInt(name, fallback);
}

std::string SettingText(const char* name, const char* fallback) {
    return ZCControlModule::SettingText(name, fallback);
}

// B: the text background of the settings, in RRGGBB order.
uint32_t TextBack() {
    return SwapRedBlue(SettingUInt("QelFonttextBkColor", 0xFFFFFF));
}

ZCChatLineHtml::Colors InputColors(ZCQelWindow& input) {
    return {SwapRedBlue(input.GetWindowBkColor()), TextBack()};
}

bool ShowSystemMessages() {
    return SettingInt("ShowSysMessage", 0) != 0;
}

// Each line with its break in one append: one scroll to the end per line, and the view begins
// a line only with the break that begins an append.
void AddLine(ZCQelWindow& view, const std::string& html) {
    view.AddTextAtEnd("<BR>" + html, 1);
}

void ApplySmileys(ZCQelWindow& window) {
    window.SetWindowFlags(SettingInt("DisableGraphicsSmiles", 0) ? QELF_NOSMILEYS : 0,
                          QELF_NOSMILEYS);
}

} // namespace

uint32_t SwapRedBlue(uint32_t color) {
    return ZCChatLineHtml::SwapRedBlue(color);
}

std::string TimeStamp() {
    return ZCChatLineHtml::ChatTimeStamp(ZCChatLineHtml::LocalNow());
}

// An empty line before it and after it, each a line of its own.
void AddEnterRoomLine(ZCQelWindow& view, const std::string& title) {
    view.AddTextAtEnd("<BR>", 1);
    AddLine(view, ZCChatLineHtml::EnterRoomLine(title));
    view.AddTextAtEnd("<BR>", 1);
}

void AddSystemLine(ZCQelWindow& view, const std::string& text) {
    AddLine(view, ZCChatLineHtml::SystemLine(text));
}

std::string FormatBeepLine(ZCQelWindow& input) {
    return ZCChatLineHtml::BeepBody(InputColors(input));
}

void AddChatLine(ZCQelWindow& input, ZCQelWindow& view, const std::string& label,
                 const std::string& body, const std::string& nick, const std::string& timeStamp,
                 bool ownLine, bool showNumbers) {
    ZCChatLineHtml::Colors colors = ZCChatLineHtml::HeadColors(InputColors(input), body);
    AddLine(view,
            ZCChatLineHtml::ChatLineHead(colors, label, nick, timeStamp, ownLine, showNumbers) +
                body);
}

void AddUserJoinedLine(ZCQelWindow& view, const std::string& label, const std::string& nick,
                       ZIChatLineFrame& frame, bool showNumbers, uint32_t room) {
    frame.AddShownUserCount(room, 1);
    if (!ShowSystemMessages())
        return;
    AddLine(view,
            ZCChatLineHtml::UserJoinedLine(TextBack(), label, nick, TimeStamp(), showNumbers));
}

void AddUserLeftLine(ZCQelWindow& view, const std::string& label, const std::string& nick,
                     const std::string& wentTo, ZIChatLineFrame& frame, bool showNumbers,
                     uint32_t goneToLength, uint32_t room) {
    frame.AddShownUserCount(room, -1);
    // Where a user went is always told; a plain leave only with the system messages.
    bool wentSomewhere = goneToLength > 0 && !ZCChatLineHtml::IsBlank(wentTo);
    if (!wentSomewhere && !ShowSystemMessages())
        return;
    AddLine(view, ZCChatLineHtml::UserLeftLine(TextBack(), label, nick,
                                               wentSomewhere ? wentTo : std::string(), TimeStamp(),
                                               showNumbers, room == ZX_DOMAIN_ROOM));
}

void ApplyInputViewPrefs(ZCQelWindow& input) {
    QELFONTSTATE state = {};
    state.size = SettingInt("QelFontSize", 12);
    state.style = SettingUInt("QelFontStyle", 0);
    state.textColor = SettingUInt("QelFonttextColor", 0x000000);
    state.backColor = SettingUInt("QelFonttextBkColor", 0xFFFFFF);
    std::string face = SettingText("QelFonttypeFace", "Arial");
    std::memcpy(state.face, face.c_str(), std::min(face.size(), sizeof state.face - 1));
    input.SetFontState(&state);
    input.SetWindowBkColor(state.backColor);
    input.SetMagnify(static_cast<UINT>(SettingInt("TextMagnify", 100)));
    // Enter sends the line unless "EnterInsertReturn" is 0.
    bool breaks = SettingInt("EnterInsertReturn", 1) == 0;
    bool breaksNow = (input.GetWindowFlags() & QELF_ENTERBREAK) != 0;
    if (breaks != breaksNow)
        input.SetWindowFlags(breaks ? QELF_ENTERBREAK : 0, QELF_ENTERBREAK);
    ApplySmileys(input);
}

void ApplyDisplayViewPrefs(ZCQelWindow& view) {
    view.SetMagnify(static_cast<UINT>(SettingInt("TextMagnify", 100)));
    ApplySmileys(view);
}

} // namespace ZCChatLineRenderer
