#include "ZCOwnInfoSettings.h"

#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"

namespace {

std::string Text(BCPropertyValue* value) {
    const char* text = value->GetString();
    return text ? text : "";
}

} // namespace

void StoreOwnInfo(BCPropertyContainer& settings, const ZCOwnInfo& info) {
    settings.GetOwnProperty("StartStatus")->SetInt(static_cast<int32_t>(info.startStatus));
    settings.GetOwnProperty("Description")->SetStdString(info.description);
    settings.GetOwnProperty("LoginWithKivNumber")->SetBool(info.loginWithNumber ? 1 : 0);
    settings.GetOwnProperty("NickName")->SetStdString(info.nickname);
    BCPropertyValue* categories = settings.GetOwnProperty("InterestCategory");
    BCPropertyValue* texts = settings.GetOwnProperty("InterestText");
    for (int i = 0; i < 4; ++i) {
        categories->GetElement(i)->SetShort(static_cast<int16_t>(info.categories[i]));
        texts->GetElement(i)->SetStdString(info.texts[i]);
    }
    settings.GetOwnProperty("DontShowWhereWent")->SetBool(info.dontShowWhereWent ? 1 : 0);
}

ZCIdentity PublishedIdentity(BCPropertyContainer& settings) {
    ZCIdentity identity;
    identity.description = Text(settings.GetOwnProperty("Description"));
    identity.nickname = Text(settings.GetOwnProperty("NickName"));
    BCPropertyValue* categories = settings.GetOwnProperty("InterestCategory");
    BCPropertyValue* texts = settings.GetOwnProperty("InterestText");
    for (int i = 0; i < 4; ++i) {
        const int16_t category = categories->GetElement(i)->GetShort();
        const std::string text = Text(texts->GetElement(i));
        ZCInterestSlot& slot = identity.interests[i];
        slot.category = (category & 0xFF) == 0 ? -1 : category;
        slot.text = text.empty() ? kZCNoDescription : text;
    }
    return identity;
}
