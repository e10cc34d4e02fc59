// The program's rules over texts from outside: its command line, the links other modules ask it
// to open, the nickname and description filters of the login, and the launch hook's reading of
// image names and registry texts. Results stay within their buffers and bounds, and nothing that
// is not a browser address is ever opened.
#include "FuzzCheck.h"
#include "LaunchRules.h"
#include "ZCCommandLine.h"
#include "ZCLinkRules.h"
#include "ZCLoginForm.h"

#include <algorithm>
#include <cstring>

namespace {

void CommandLine(const std::string& line) {
    std::string url = GetCommandLineUrl(line);
    FUZZ_CHECK(url.size() <= line.size());
    FUZZ_CHECK(url.find(' ') == std::string::npos && url.find('\t') == std::string::npos);
    // A browser's scheme first; the address rule also refuses control characters, which a
    // command line's address may hold.
    FUZZ_CHECK(url.empty() || IsBrowserAddress(url) ||
               std::any_of(url.begin(), url.end(), [](char c) {
                   return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
               }));
    for (char c : url)
        FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
    FUZZ_CHECK(!HasPreferencesRequest(line) || HasSettingsSwitch(line));
}

void Link(uint32_t wParam, const std::string& text, uint8_t flags) {
    ZCLink link = ParseLink(wParam, text);
    FUZZ_CHECK(link.address.size() <= 255);
    FUZZ_CHECK(link.domain == (text.compare(0, 8, "domain::") == 0));
    ZCLinkAction action = ChooseLinkAction(link, flags & 1, flags & 2);
    FUZZ_CHECK(action == ZCLinkAction::None || IsBrowserAddress(link.address));
    ZCSessionStatistics statistics;
    ZCLinkList links;
    CountOpenedLink(statistics, links, link, action);
    FUZZ_CHECK(links.size() <= 1);
}

void LoginTexts(std::string text) {
    std::string original = text;
    bool removed = StripControlChars(text);
    FUZZ_CHECK(removed == (text != original) && text.size() <= original.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        FUZZ_CHECK(!(byte >= 0x01 && byte <= 0x1F));
    }
    std::string nickname = FilterNickname(original);
    FUZZ_CHECK(nickname.size() <= original.size());
    std::string doubled = DoubleAmpersands(original);
    FUZZ_CHECK(doubled.size() >= original.size() && doubled.size() <= 2 * original.size());
}

void LaunchTexts(FuzzInput& input) {
    std::string name = input.Text();
    ModeFromImageName(name.c_str());
    IsAutoLaunchOn(name.c_str());
    // A registry value: the bytes read into a buffer that may hold more.
    size_t bufferSize = input.U8() % 64 + 1;
    std::vector<uint8_t> read = input.Bytes(bufferSize);
    std::vector<char> buffer(bufferSize + 8, '\x7F');
    std::copy(read.begin(), read.end(), buffer.begin());
    if (TerminateRegistryText(buffer.data(), bufferSize, read.size()))
        FUZZ_CHECK(std::memchr(buffer.data(), 0, bufferSize) != nullptr);
    for (size_t i = bufferSize; i < buffer.size(); ++i)
        FUZZ_CHECK(buffer[i] == '\x7F');

    size_t outSize = input.U8() % 300 + 1;
    std::vector<char> out(outSize + 8, '\x7F');
    std::string folder = input.Text();
    if (FormatProgramPath(folder.c_str(), out.data(), outSize))
        FUZZ_CHECK(std::strlen(out.data()) < outSize);
    else
        FUZZ_CHECK(out[0] == '\0');
    for (size_t i = outSize; i < out.size(); ++i)
        FUZZ_CHECK(out[i] == '\x7F');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    uint8_t kind = input.U8();
    switch (kind % 4) {
    case 0: {
        std::vector<uint8_t> rest = input.Rest();
        CommandLine(std::string(rest.begin(), rest.end()));
        break;
    }
    case 1: {
        uint32_t wParam = input.U32();
        uint8_t flags = input.U8();
        std::vector<uint8_t> rest = input.Rest();
        Link(wParam, std::string(rest.begin(), rest.end()), flags);
        break;
    }
    case 2: {
        std::vector<uint8_t> rest = input.Rest();
        LoginTexts(std::string(rest.begin(), rest.end()));
        break;
    }
    default:
        LaunchTexts(input);
        break;
    }
    return 0;
}
