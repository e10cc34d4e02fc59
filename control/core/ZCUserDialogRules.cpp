#include "ZCUserDialogRules.h"

#include "BCIdentityText.h"
#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"
#include "ZCShownName.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int16_t kFirstHoverCategory = 100;
constexpr int16_t kLastHoverCategory = 299;
constexpr char kSeparator[] = " - ";

bool HasNoNumber(const ZCUserFields& user) {
    return user.anonymous || user.number == 0;
}

std::string StoredText(BCPropertyValue* value) {
    const char* text = value ? value->GetString() : nullptr;
    return text ? text : "";
}

// An empty public message stands for "No Description" on either side.
std::string ShownDescription(const std::string& description) {
    return description.empty() ? std::string(ZC_NO_DESCRIPTION) : description;
}

struct Note {
    uint32_t textId;
    const char* setting;
};

const Note kNotes[] = {
    {7450, "ShowUnlockNote"},        {7451, "ShowLockNote"},        {7452, "ShowLockedMoveNote"},
    {7453, "ShowIgnoreWhisperNote"}, {7454, "ShowIgnoreAllNote"},   {7472, "ShowReconnectWarning"},
    {7483, "ShowBeepNote"},          {7543, "ShowUserInfoChanged"},
};

} // namespace

bool ZCIsHoverCategory(int16_t category) {
    return category >= kFirstHoverCategory && category <= kLastHoverCategory;
}

int32_t ZCHoverRegion(int32_t x, int32_t rowLeft, const int32_t widths[3],
                      const int16_t categories[ZC_INTEREST_SLOTS]) {
    const int32_t interests = rowLeft + widths[0] + widths[1];
    const int32_t descriptions = interests + widths[2];
    if (x <= interests)
        return x - rowLeft <= widths[0] ? ZC_HOVER_NICKNAME : ZC_HOVER_NONE;
    if (x >= descriptions)
        return ZC_HOVER_DESCRIPTION;
    int32_t slot = (x - interests) / ZC_HOVER_SLOT_WIDTH;
    if (slot >= ZC_INTEREST_SLOTS)
        slot = ZC_INTEREST_SLOTS - 1;
    return ZCIsHoverCategory(categories[slot]) ? slot : ZC_HOVER_NONE;
}

std::string ZCInterestHoverText(const std::string& name, const std::string& text) {
    return name + kSeparator + text;
}

std::vector<std::string> ZCHoverLines(const ZCUserFields& user,
                                      const std::function<std::string(int16_t)>& nameOf) {
    std::vector<std::string> lines;
    if (HasNoNumber(user) && !user.ownUser) {
        lines.push_back(ZCShownNickname(user.nickname) + " :");
    } else {
        char number[32];
        std::snprintf(number, sizeof number, " (Kiv#%u) :", user.number);
        lines.push_back(ZCShownNickname(user.nickname) + number);
    }
    if (!user.description.empty() && user.description != ZC_NO_DESCRIPTION) {
        lines.push_back(" ");
        lines.push_back("Public Message:");
        lines.push_back(user.description);
    }
    bool first = true;
    for (const ZCUserInterest& interest : user.interests) {
        if (!ZCIsHoverCategory(interest.category))
            continue;
        if (first) {
            lines.push_back(" ");
            lines.push_back("Interests:");
            first = false;
        }
        lines.push_back(
            ZCInterestHoverText(nameOf ? nameOf(interest.category) : std::string(), interest.text));
    }
    if (lines.size() > ZC_HOVER_MAX_LINES)
        lines.resize(ZC_HOVER_MAX_LINES);
    return lines;
}

std::string ZCJoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            joined += '\n';
        joined += lines[i];
    }
    return joined;
}

ZCOwnInfoEdit ZCOwnInfoFromUser(const ZCUserFields& user) {
    ZCOwnInfoEdit edit;
    edit.nickname = user.nickname;
    edit.description = user.description;
    StripControlChars(edit.nickname);
    StripControlChars(edit.description);
    edit.statusIndex = user.status == ZSTATUS_OFFLINE || user.status > ZSTATUS_OFFLINE
                           ? static_cast<int>(ZSTATUS_ONLINE)
                           : static_cast<int>(user.status);
    edit.loginChoice = user.anonymous ? 1 : 0;
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i) {
        edit.codes[i] = user.interests[i].category;
        edit.keywords[i] = user.interests[i].text;
    }
    return edit;
}

bool ZCPrepareNickname(std::string& nickname) {
    size_t first = nickname.find_first_not_of(' ');
    if (first == std::string::npos) {
        nickname.clear();
        return false;
    }
    nickname = nickname.substr(first, nickname.find_last_not_of(' ') - first + 1);
    nickname = FilterNickname(nickname);
    return !nickname.empty();
}

void ZCDoubleOwnInfoAmpersands(ZCOwnInfoEdit& edit) {
    edit.nickname = DoubleAmpersands(edit.nickname);
    edit.description = DoubleAmpersands(edit.description);
}

bool ZCOwnInfoChanged(BCPropertyContainer& set, const ZCOwnInfoEdit& edit) {
    if (set.GetOwnProperty("DontShowWhereWent")->GetBool() == edit.showWhereWent)
        return true;
    if (set.GetOwnProperty("StartStatus")->GetInt() != edit.statusIndex)
        return true;
    if (ShownDescription(StoredText(set.GetOwnProperty("Description"))) !=
        ShownDescription(edit.description))
        return true;
    if (set.GetOwnProperty("LoginWithKivNumber")->GetBool() == (edit.loginChoice != 0))
        return true;
    if (StoredText(set.GetOwnProperty("NickName")) != edit.nickname)
        return true;
    BCPropertyValue* codes = set.GetOwnProperty("InterestCategory");
    BCPropertyValue* texts = set.GetOwnProperty("InterestText");
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i) {
        if (codes->GetElement(i)->GetShort() != edit.codes[i])
            return true;
        std::string stored = StoredText(texts->GetElement(i));
        if (stored == ZC_NO_DESCRIPTION && edit.keywords[i].empty())
            continue;
        if (stored != edit.keywords[i])
            return true;
    }
    return false;
}

void ZCWriteOwnInfo(BCPropertyContainer& set, const ZCOwnInfoEdit& edit) {
    set.GetOwnProperty("DontShowWhereWent")->SetBool(edit.showWhereWent ? 0 : 1);
    set.GetOwnProperty("StartStatus")->SetInt(edit.statusIndex);
    const bool noDescription = edit.description.empty() || edit.description == ZC_NO_DESCRIPTION;
    set.GetOwnProperty("Description")->SetStdString(noDescription ? "" : edit.description);
    set.GetOwnProperty("LoginWithKivNumber")->SetBool(edit.loginChoice == 0 ? 1 : 0);
    set.GetOwnProperty("NickName")->SetStdString(edit.nickname);
    BCPropertyValue* codes = set.GetOwnProperty("InterestCategory");
    BCPropertyValue* texts = set.GetOwnProperty("InterestText");
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i) {
        codes->GetElement(i)->SetShort(edit.codes[i]);
        texts->GetElement(i)->SetStdString(edit.keywords[i].empty() ? ZC_NO_DESCRIPTION
                                                                    : edit.keywords[i]);
    }
}

const char* ZCNoteSetting(uint32_t textId) {
    for (const Note& note : kNotes) {
        if (note.textId == textId)
            return note.setting;
    }
    return nullptr;
}
