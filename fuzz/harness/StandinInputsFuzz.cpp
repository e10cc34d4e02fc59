// What the stand-ins read from outside them: the list server's data file, the interest chooser's
// script, the messaging client's settings texts and the program's inputs to the client's calls.
// Lists stay within their item limit; the client answers every input within its output and logs
// it only escaped.
#include "FuzzCheck.h"
#include "KivChooserScript.h"
#include "KivClientConfig.h"
#include "KivClientCore.h"
#include "KivListData.h"
#include "ZCOwnerInfo.h"

namespace {

void ListFile(const std::string& text) {
    KivListSet lists = BuiltInLists();
    ApplyListFile(text, lists);
    for (const auto& entry : lists)
        FUZZ_CHECK(entry.second.items.size() <= kMaxListItems);
}

void Chooser(const std::string& text) {
    KivChooserScript script = ParseChooserScript(text);
    FUZZ_CHECK(script.kind != KivChooserScript::Ask || text.empty());
    FUZZ_CHECK(script.kind == KivChooserScript::Choose || !script.replaceKeywords);
}

void ConfigTexts(const std::string& text) {
    for (uint32_t number : ParseNumberList(text))
        (void)number;
    ParseCutList(text);
    ParseNumber(text, 5);
}

void LogLine(const std::string& line) {
    for (char c : line) {
        auto byte = static_cast<unsigned char>(c);
        FUZZ_CHECK(byte >= 0x20 && byte <= 0x7E);
    }
}

void ClientCall(FuzzInput& input) {
    static const uint32_t kCodes[] = {ZAPI_GET_OWNER_INFO, ZAPI_GET_OWNER_INTERESTS,
                                      ZAPI_IS_IN_CONTACTS, ZAPI_ADD_CONTACT,
                                      ZAPI_SHOW_USER_INFO, ZAPI_OPEN_URL,
                                      ZAPI_MAIL_TO,        ZAPI_SEND_SERVICE_PACKET};
    KivClientConfig config;
    config.nickname = input.Text(40);
    KivClientCore core(config);
    for (int call = 0; call < 8 && !input.Empty(); ++call) {
        uint32_t code = kCodes[input.U8() % 8];
        std::vector<uint8_t> bytes = input.LongBytes();
        KivCallResult result =
            core.Generic(code, bytes.empty() ? nullptr : bytes.data(), bytes.size());
        LogLine(result.log);
        if (!result.ok)
            continue;
        // What the program then reads of the answer.
        const std::vector<uint8_t>& output = core.Output();
        if (code == ZAPI_GET_OWNER_INFO) {
            ZCOwnerInfo info;
            FUZZ_CHECK(ParseOwnerInfo(output.data(), output.size(), info));
        } else if (code == ZAPI_GET_OWNER_INTERESTS) {
            ZCOwnerInterests interests;
            FUZZ_CHECK(ParseOwnerInterests(output.data(), output.size(), interests));
        } else if (code == ZAPI_SEND_SERVICE_PACKET) {
            FUZZ_CHECK(result.authorizeRequest == bytes);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    uint8_t kind = input.U8();
    if (kind % 4 == 3) {
        ClientCall(input);
        return 0;
    }
    std::vector<uint8_t> rest = input.Rest();
    std::string text(rest.begin(), rest.end());
    switch (kind % 4) {
    case 0:
        ListFile(text);
        break;
    case 1:
        Chooser(text);
        break;
    default:
        ConfigTexts(text);
        break;
    }
    return 0;
}
