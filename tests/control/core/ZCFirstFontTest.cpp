// What a message's markup gives for its first font: which element counts, and which values read.
#include "ZCFirstFont.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Color = std::optional<uint32_t>;
constexpr std::nullopt_t none = std::nullopt;

TEST(ZCFirstFont, TheFirstFontOutsideACommentAndItsCheckedValues) {
    const struct {
        const char* what;
        std::string html;
        bool found;
        Color page, color, back;
        std::string face, size;
    } cases[] = {
        {"a typed line",
         "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\" BACK=\"#FF0000\" "
         "FACE=\"Arial\" SIZE=2>hi</FONT></HTML>",
         true, 0xFFFFFF, 0x000000, 0xFF0000, "Arial", "2"},
        {"names in any case, values unquoted or in single quotes",
         "<body BgColor=c0c0c0><Font Color=#00ff00 bAcK='#0000FF' face='Comic Sans'>", true,
         0xC0C0C0, 0x00FF00, 0x0000FF, "Comic Sans", ""},
        {"the first of two values", "<FONT COLOR=\"#111111\" COLOR=\"#222222\">", true, none,
         0x111111, none, "", ""},
        {"a font in a comment", "<!--<FONT COLOR=#111111>--><FONT COLOR=#222222>", true, none,
         0x222222, none, "", ""},
        {"a comment that an HTML tag ends", "<!--<FONT COLOR=#111111><HTML><FONT COLOR=#222222>",
         true, none, 0x222222, none, "", ""},
        {"a comment that never ends", "<!--<FONT COLOR=#111111>", false, none, none, none, "", ""},
        {"a font in another tag's quote", "<B TITLE=\"<FONT COLOR=#111111>\"><FONT COLOR=#222222>",
         true, none, 0x222222, none, "", ""},
        {"a font in a declaration", "<!X <FONT COLOR=#111111>><FONT COLOR=#222222>", true, none,
         0x222222, none, "", ""},
        {"a font inside an unclosed tag", "<A HREF=x <FONT COLOR=#111111>me", false, none, none,
         none, "", ""},
        {"a quote that never ends", "<B TITLE=\"x><FONT COLOR=#111111>", false, none, none, none,
         "", ""},
        {"a tag end inside the font's quote", "<FONT FACE=\"a>b\" SIZE=2>", true, none, none, none,
         "", "2"},
        {"a '<' that starts no tag", "1 < 2 <FONT SIZE=-1>", true, none, none, none, "", "-1"},
        {"a closing font first", "</FONT><FONT SIZE=+7>", true, none, none, none, "", "+7"},
        {"a longer name", "<FONTS COLOR=#111111>", false, none, none, none, "", ""},
        {"a page after the font", "<FONT><BODY BGCOLOR=#111111>", true, none, none, none, "", ""},
        {"a page in a comment", "<!--<BODY BGCOLOR=#111111>--><FONT>", true, none, none, none, "",
         ""},
        {"the last page that reads", "<BODY BGCOLOR=#111111><BODY BGCOLOR=red><FONT>", true,
         0x111111, none, none, "", ""},
        {"colours that do not read", "<FONT COLOR=#12345G BACK=\"#1234567\">", true, none, none,
         none, "", ""},
        {"a face of 31 characters", "<FONT FACE=\"" + std::string(31, 'f') + "\">", true, none,
         none, none, std::string(31, 'f'), ""},
        {"a face of 32 characters", "<FONT FACE=\"" + std::string(32, 'f') + "\">", true, none,
         none, none, "", ""},
        {"a face with a reference", "<FONT FACE=\"a&quot;b\">", true, none, none, none, "", ""},
        {"a face with a quote", "<FONT FACE='a\"b'>", true, none, none, none, "", ""},
        {"a face with a tab", "<FONT FACE=\"a\tb\">", true, none, none, none, "", ""},
        {"sizes that do not read", "<FONT SIZE=12>", true, none, none, none, "", ""},
        {"a sign alone", "<FONT SIZE=\"+\">", true, none, none, none, "", ""},
        {"colours written with references",
         "<FONT COLOR=\"#&#48;00000\" BACK='&#x23;00&#70;F00' FACE=\"A&#114;ial\">", true, none,
         0x000000, 0x00FF00, "Arial", ""},
        {"references that read as none",
         "<FONT COLOR=\"#&#1;00000\" BACK=\"#&bogus;00000\" FACE=\"a&#60;b\">", true, none, none,
         none, "", ""},
        {"plain text", "no font tag", false, none, none, none, "", ""},
        {"nothing", "", false, none, none, none, "", ""},
    };
    for (const auto& c : cases) {
        const ZCFirstFont font = ZCReadFirstFont(c.html);
        EXPECT_EQ(font.found, c.found) << c.what;
        EXPECT_EQ(font.page, c.page) << c.what;
        EXPECT_EQ(font.color, c.color) << c.what;
        EXPECT_EQ(font.back, c.back) << c.what;
        EXPECT_EQ(font.face, c.face) << c.what;
        EXPECT_EQ(font.size, c.size) << c.what;
    }
}

} // namespace
