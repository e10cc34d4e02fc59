// A view's text as Save and a printer without page layout take it: each line with the rows its
// breaks begin, and the plain text in which every later row of a line stands in by blanks; and
// the rich text a writer gave a view's lines, with their later rows hanging.
#include "QelHtml.h"
#include "QelKeptLines.h"
#include "QelRtf.h"
#include "QelShownText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qel;

namespace {

QelKeptLines Kept(const std::vector<std::string>& fragments) {
    QelKeptLines kept;
    for (const std::string& fragment : fragments)
        kept.AddFragment(fragment.data(), fragment.size());
    return kept;
}

TEST(QelShownText, EachLineWithTheRowsItsBreaksBegin) {
    const std::string blanks(kQelLaterRowBlanks, ' ');
    const struct {
        const char* what;
        std::vector<std::string> fragments;
        bool timeStamps;
        QelShownLines lines;
        std::string plain;
    } cases[] = {
        {"lines",
         {"<BR>bob: hi", "<BR>cy: yo"},
         false,
         {{""}, {"bob: hi"}, {"cy: yo"}},
         "\r\nbob: hi\r\ncy: yo"},
        {"a body's breaks",
         {"<BR><B>bob:</B> ok<BR>carol: I agree<br><BR>"},
         false,
         {{""}, {"bob: ok", "carol: I agree", "", ""}},
         "\r\nbob: ok\r\n" + blanks + "carol: I agree\r\n" + blanks + "\r\n" + blanks},
        {"a body that begins with a break",
         {"<BR>bob: <BR>carol: hi"},
         false,
         {{""}, {"bob: ", "carol: hi"}},
         "\r\nbob: \r\n" + blanks + "carol: hi"},
        {"the text before the first line",
         {"hi<BR>there", "<BR>next"},
         false,
         {{"hi", "there"}, {"next"}},
         "hi\r\n" + blanks + "there\r\nnext"},
        {"time stamps hidden",
         {"<BR>bob: <!--(12:00:00) -->hi"},
         false,
         {{""}, {"bob: hi"}},
         "\r\nbob: hi"},
        {"time stamps shown",
         {"<BR>bob: <!--(12:00:00) -->hi"},
         true,
         {{""}, {"bob: (12:00:00) hi"}},
         "\r\nbob: (12:00:00) hi"},
        {"control characters and references",
         {"<BR>a\x01&lt;b&gt;\tc\r\nd"},
         false,
         {{""}, {"a<b> c d"}},
         "\r\na<b> c d"},
        {"a break in a comment", {"<BR>x<!--<BR>-->y"}, true, {{""}, {"x<BR>y"}}, "\r\nx<BR>y"},
    };
    for (const auto& c : cases) {
        const QelKeptLines kept = Kept(c.fragments);
        const QelShownLines lines = ShownLines(kept, c.timeStamps);
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(PlainText(lines), c.plain) << c.what;
    }
}

// The lines that stay once the oldest left: the HTML kept begins with the first kept line's
// break, as the RichEdit's text does.
TEST(QelShownText, OnlyTheLinesKept) {
    QelKeptLines kept = Kept({"<BR>a<BR>a2", "<BR>b<BR>b2", "<BR>c"});
    kept.PlaceLine(0);
    kept.PlaceLine(6);
    kept.PlaceLine(12);
    kept.DropOldestLines(2);
    EXPECT_EQ(ShownLines(kept, false), (QelShownLines{{""}, {"b", "b2"}, {"c"}}));
}

TEST(QelRtf, BreaksWithinALineAreLineBreaks) {
    QelRtfRun run;
    run.text = "a\nb\vc";
    run.face = "F\vG";
    const std::string rtf = BuildRtf({run});
    EXPECT_NE(rtf.find("a\\par b\\line c"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\f0\\fcharset0 FG;}"), std::string::npos) << rtf;
    EXPECT_EQ(RtfWrittenText("a\n\x01"
                             "b\vc"),
              "a\nb\vc");
}

// What a writer that leaves out the first line's indent (as Wine's) wrote gets it back; a
// paragraph that has its own, another indent and text that only looks like one stay.
TEST(QelRtf, ALinesLaterRowsHangInWhatTheRichEditWrote) {
    const struct {
        const char* what;
        std::string rtf;
        std::string hung;
    } cases[] = {
        {"as Wine writes it", "{\\rtf1\\pard\\sl-240\\slmult1\\li360 \\fs20 a\\line b\\par}",
         "{\\rtf1\\pard\\sl-240\\slmult1\\li360\\fi-360 \\fs20 a\\line b\\par}"},
        {"two paragraphs", "\\pard\\li360 a\\par\\pard\\li360 b",
         "\\pard\\li360\\fi-360 a\\par\\pard\\li360\\fi-360 b"},
        {"with its first line's indent", "\\pard\\fi-360\\li360 a", "\\pard\\fi-360\\li360 a"},
        {"another indent", "\\pard\\li3600 a\\li36", "\\pard\\li3600 a\\li36"},
        {"text that reads like one", "\\pard \\\\li360 \\'5cli360 {\\li360}",
         "\\pard \\\\li360 \\'5cli360 {\\li360\\fi-360}"},
        {"a cut-off end", "\\pard\\li360\\", "\\pard\\li360\\fi-360\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HangParagraphs(c.rtf, 360), c.hung) << c.what;
}

} // namespace
