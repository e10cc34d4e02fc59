#include "ZCIdentity.h"

#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"
#include "ZCDispatcherProtocol.h"
#include "ZCText.h"

namespace {

std::string Text(BCPropertyValue* value) {
    const char* text = value ? value->GetString() : nullptr;
    return text ? text : "";
}

bool IsNoDescription(const std::string& text) {
    if (text.size() != sizeof kZCNoDescription - 1)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char a = text[i], b = kZCNoDescription[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

} // namespace

ZCIdentity PrepareIdentity(BCPropertyContainer& settings) {
    ZCIdentity identity;
    identity.nickname = Text(settings.GetOwnProperty("NickName"));
    identity.description = Text(settings.GetOwnProperty("Description"));
    BCPropertyValue* categories = settings.GetOwnProperty("InterestCategory");
    BCPropertyValue* texts = settings.GetOwnProperty("InterestText");
    for (int i = 0; i < 4; ++i) {
        int16_t category = categories->GetElement(i)->GetShort();
        std::string text = TrimTrailingBlanks(Text(texts->GetElement(i)));
        ZCInterestSlot& slot = identity.interests[i];
        slot.category = category == 0 ? -1 : category;
        slot.text = text.empty() || category == 0 ? kZCNoDescription : text;
    }
    return identity;
}

void MergeInterestDescriptions(ZCIdentity& identity) {
    for (int i = 0; i < 4; ++i) {
        ZCInterestSlot& first = identity.interests[i];
        if (first.category == -1)
            continue;
        for (int j = 3; j > i; --j) {
            ZCInterestSlot& later = identity.interests[j];
            if (later.category != first.category)
                continue;
            std::string laterText = later.text;
            later.text.clear();
            later.category = -1;
            if (laterText.empty() || IsNoDescription(laterText))
                continue;
            std::string joined = first.text.empty() || IsNoDescription(first.text)
                                     ? laterText
                                     : first.text + ", " + laterText;
            if (joined.size() > ZC_MAX_ENGINE_TEXT)
                joined.resize(ZC_MAX_ENGINE_TEXT);
            first.text = joined;
        }
    }
}
