// Links in a chat view come from other users' lines: any text, any bytes. What a link stands
// for: a user link names a room id from 1 or a messaging number from 1001 (not both, both at
// most 0x7FFFFFFE) or nothing; a mail address is a mail address, the lower-case text without
// its "mailto:"; anything else is the address as written after the first line feed. A mail or
// web address comes only from a text without a control character. The
// tooltip text of a user link keeps the whole record's text after its own words.
#include "FuzzCheck.h"
#include "ZCChatLink.h"
#include "ZCMailAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ZCChatLinkTarget target = ZCClassifyChatLink(text, ZCMailCase::Lowered);
    const std::string used = ZCChatLinkText(text);
    FUZZ_CHECK(used.size() <= text.size());
    switch (target.kind) {
    case ZCChatLinkKind::User:
        FUZZ_CHECK((target.userId != 0) != (target.number != 0));
        FUZZ_CHECK(target.userId <= 0x7FFFFFFE && target.number <= 0x7FFFFFFE);
        FUZZ_CHECK(target.number == 0 || target.number >= 1001);
        FUZZ_CHECK(target.text.empty());
        break;
    case ZCChatLinkKind::None:
        FUZZ_CHECK(target.userId == 0 && target.number == 0);
        break;
    case ZCChatLinkKind::Mail:
        FUZZ_CHECK(!ZCHasControlCharacter(text));
        FUZZ_CHECK(IsMailAddress(used) && IsMailAddress(target.text));
        FUZZ_CHECK(target.text.size() <= used.size());
        for (char c : target.text)
            FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
        break;
    case ZCChatLinkKind::Address:
        FUZZ_CHECK(!ZCHasControlCharacter(text));
        FUZZ_CHECK(target.text == used);
        break;
    }
    const std::string tip = ZCUserLinkTipText(text);
    FUZZ_CHECK(tip.empty() || (tip.size() > text.size() &&
                               tip.compare(tip.size() - text.size(), text.size(), text) == 0));
    return 0;
}
