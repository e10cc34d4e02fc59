// Save and Print of the rich-text chat library through the system's own dialogs, answered as a
// user would from a thread of the test's: the file read back as text and as rich text, a write
// that fails, a cancelled dialog, the window closing under its dialog, and the pages on a printer
// of the test's own (the PostScript driver writing into a file).
#include "QelDialogDriver.h"
#include "QelTestPrinter.h"
#include "QelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

using namespace qeltest;

namespace {

// The pages of a PostScript document ("%%Page: n n" each), those that show any text (the
// driver's glyphs), and its title.
std::vector<std::string> PagesOf(const std::string& document) {
    std::vector<std::string> pages;
    for (size_t at = document.find("%%Page: "); at != std::string::npos;) {
        const size_t next = document.find("%%Page: ", at + 1);
        pages.push_back(document.substr(at, next == std::string::npos ? next : next - at));
        at = next;
    }
    return pages;
}

size_t PagesWithText(const std::string& document) {
    size_t shown = 0;
    for (const std::string& page : PagesOf(document))
        shown += page.find("glyphshow") != std::string::npos ? 1 : 0;
    return shown;
}

std::string TitleOf(const std::string& document) {
    const size_t at = document.find("%%Title: ");
    if (at == std::string::npos)
        return "(none)";
    const size_t end = document.find_first_of("\r\n", at);
    return document.substr(at + 9, end == std::string::npos ? std::string::npos : end - at - 9);
}

// Where each row of the printed text begins, and its text: each "x y moveto" of the driver,
// then the glyphs shown until the next (letters by their names, a blank and a colon).
struct PrintedRow {
    int x;
    std::string text;
};
std::vector<PrintedRow> PrintedRows(const std::string& document) {
    std::vector<PrintedRow> rows;
    size_t at = 0;
    while (at < document.size()) {
        size_t end = document.find('\n', at);
        if (end == std::string::npos)
            end = document.size();
        const std::string line = document.substr(at, end - at);
        at = end + 1;
        int x = 0, y = 0;
        char word[16] = "";
        if (std::sscanf(line.c_str(), "%d %d %15s", &x, &y, word) == 3 &&
            std::string(word) == "moveto") {
            rows.push_back({x, ""});
        } else if (!rows.empty() && line.size() > 11 && line[0] == '/' &&
                   line.compare(line.size() - 10, 10, " glyphshow") == 0) {
            const std::string name = line.substr(1, line.size() - 11);
            rows.back().text += name.size() == 1 ? name : (name == "colon" ? ":" : " ");
        }
    }
    return rows;
}

// A conversation of that many lines, the first in red: "line 0" to "line n-1", each appended
// with its break as a chat view's lines are.
void AddConversation(QelWindow& view, int lines) {
    view.Add("<FONT COLOR=\"#FF0000\">line 0</FONT>");
    for (int i = 1; i < lines; ++i)
        view.Add("<BR>line " + std::to_string(i));
}

std::string ConversationText(int lines) {
    std::string text = "line 0";
    for (int i = 1; i < lines; ++i)
        text += "\r\nline " + std::to_string(i);
    return text;
}

struct StreamSource {
    const std::string* text;
    size_t at;
};

DWORD CALLBACK ReadSource(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
    auto* from = reinterpret_cast<StreamSource*>(cookie);
    size_t n = std::min(static_cast<size_t>(size), from->text->size() - from->at);
    std::memcpy(buffer, from->text->data() + from->at, n);
    from->at += n;
    *read = static_cast<LONG>(n);
    return 0;
}

// The text a RichEdit shows of the rich text, as QelWindow::Text gives it.
std::string TextOfRichText(HWND parent, const std::string& rtf) {
    HWND edit = CreateWindowExA(0, RICHEDIT_CLASSA, "", WS_CHILD | ES_MULTILINE, 0, 0, 200, 100,
                                parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    StreamSource source = {&rtf, 0};
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = ReadSource;
    SendMessageA(edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    std::string text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(edit, &text[0], static_cast<int>(text.size()))));
    DestroyWindow(edit);
    std::string lines;
    for (char c : text) {
        if (c == '\r')
            lines += '|';
        else if (c != '\n')
            lines += c;
    }
    return lines;
}

class KivQelSavePrint : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(view.Outer(), nullptr); }

    // Runs the command on the view while the driver answers its dialogs.
    LRESULT RunCommand(UINT command, std::function<void()> steps) {
        DialogDriver driver(view.Outer(), std::move(steps));
        return QelCommand(view.Outer(), WM_COMMAND, command, 0);
    }

    QelHost host;
    QelWindow view{host.Window(), kViewStyle};
    ScratchFolder folder;
};

TEST_F(KivQelSavePrint, SaveWritesTheWholeConversationAsTextOrRichText) {
    const int kLines = 2000;
    AddConversation(view, kLines);
    const std::string shown = view.Text();
    const struct {
        const char* typed; // the name typed, "" for Cancel
        int type;          // 1 plain text, 2 rich text
        const char* file;  // the file written, "" for none
    } cases[] = {
        {"chat.txt", 1, "chat.txt"},
        {"chat.rtf", 2, "chat.rtf"},
        {"plain", 1, "plain.txt"},
        {"rich", 2, "rich.rtf"},
        {"", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\", type " + std::to_string(c.type));
        const std::string typed = folder.Path(c.typed);
        std::string caption = "(no dialog)";
        LRESULT carried = RunCommand(QELCMD_SAVE, [&] {
            HWND saveAs = WaitForDialogOver(host.Window(), IsSaveAs);
            if (!saveAs)
                return;
            caption = CaptionOf(saveAs);
            if (c.typed[0])
                AnswerSaveAs(saveAs, typed, c.type);
            else
                Press(saveAs, IDCANCEL);
        });
        EXPECT_EQ(caption, "Save As");
        EXPECT_EQ(carried, 1);
        EXPECT_TRUE(DialogsOver(host.Window()).empty()) << "nothing left standing";
        if (!c.file[0]) {
            EXPECT_TRUE(folder.Names().empty()) << "nothing written";
            continue;
        }
        const std::string written = ReadFileBytes(folder.Path(c.file));
        if (c.type == 1) {
            // Line by line, the whole of it.
            std::string text = written;
            while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
                text.pop_back();
            EXPECT_EQ(text, ConversationText(kLines));
        } else {
            EXPECT_EQ(written.compare(0, 6, "{\\rtf1"), 0) << written.substr(0, 40);
            EXPECT_NE(written.find("\\red255\\green0\\blue0"), std::string::npos)
                << "the first line's red";
            EXPECT_EQ(TextOfRichText(host.Window(), written), shown);
        }
        EXPECT_EQ(folder.Names().size(), 1u) << "only the file: nothing of the writing left";
        DeleteFileA(folder.Path(c.file).c_str());
    }
}

// A line's later rows, which its body's breaks begin, start with blanks in plain text, where
// every line's head stands at the line's start; in rich text they hang as the view shows them.
TEST_F(KivQelSavePrint, SavedLinesKeepTheirLaterRowsInFromTheirHeads) {
    view.Add("<BR>bob: ok<BR>carol: I agree<BR>");
    view.Add("<BR><B>cy:</B> <!--(12:00:00) -->hi");
    const struct {
        const char* file;
        int type;
        bool timeStamps;
    } cases[] = {{"plain.txt", 1, false}, {"stamped.txt", 1, true}, {"rich.rtf", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SetQelWindowFlags(view.Outer(), c.timeStamps ? QELF_TIMESTAMPS : 0, QELF_TIMESTAMPS);
        const std::string path = folder.Path(c.file);
        RunCommand(QELCMD_SAVE, [&] {
            if (HWND saveAs = WaitForDialogOver(host.Window(), IsSaveAs))
                AnswerSaveAs(saveAs, path, c.type);
        });
        const std::string written = ReadFileBytes(path);
        if (c.type == 1) {
            EXPECT_EQ(written, std::string("\r\nbob: ok\r\n    carol: I agree\r\n    \r\ncy: ") +
                                   (c.timeStamps ? "(12:00:00) " : "") + "hi");
        } else {
            EXPECT_NE(written.find("\\li360\\fi-360"), std::string::npos) << written;
            EXPECT_EQ(written.find("\\fi0"), std::string::npos) << written;
            EXPECT_EQ(TextOfRichText(host.Window(), written), view.Text());
        }
        DeleteFileA(path.c_str());
    }
}

// The file cannot be replaced (another program holds it): the user is told, and the file keeps
// what it held.
TEST_F(KivQelSavePrint, AWriteThatFailsIsToldAndLeavesTheFileAsItWas) {
    AddConversation(view, 3);
    const std::string kept = folder.Path("kept.txt");
    ASSERT_TRUE(WriteFileBytes(kept, "what was there"));
    HANDLE held = CreateFileA(kept.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::string question, told;
    RunCommand(QELCMD_SAVE, [&] {
        HWND saveAs = WaitForDialogOver(host.Window(), IsSaveAs);
        if (!saveAs)
            return;
        AnswerSaveAs(saveAs, kept, 1);
        HWND replace = WaitForDialogOver(
            host.Window(), [&](HWND box) { return GetWindow(box, GW_OWNER) == saveAs; });
        if (!replace)
            return;
        question = BoxText(replace);
        Press(replace, IDYES);
        HWND failed = WaitForDialogOver(host.Window(), [&](HWND box) {
            return GetWindow(box, GW_OWNER) == host.Window() && !IsSaveAs(box);
        });
        if (!failed)
            return;
        told = CaptionOf(failed) + ": " + BoxText(failed);
        Press(failed, IDOK);
    });
    CloseHandle(held);
    EXPECT_FALSE(question.empty()) << "asked whether to replace it";
    EXPECT_EQ(told, "Save As: The conversation could not be saved to " + kept + ".");
    EXPECT_EQ(ReadFileBytes(kept), "what was there");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"kept.txt"}) << "nothing else left";
}

// The window closes while its Save As stands (its top-level window went): the dialog goes with
// it, and nothing is written.
TEST_F(KivQelSavePrint, TheWindowMayCloseUnderItsSaveAs) {
    AddConversation(view, 3);
    HWND saveAs = nullptr;
    RunCommand(QELCMD_SAVE, [&] {
        saveAs = WaitForDialogOver(host.Window(), IsSaveAs);
        if (!saveAs)
            return;
        SendMessageA(saveAs, CDM_SETCONTROLTEXT, cmb13,
                     reinterpret_cast<LPARAM>(folder.Path("late.txt").c_str()));
        PostMessageA(host.Window(), WM_CLOSE, 0, 0);
    });
    EXPECT_NE(saveAs, nullptr);
    EXPECT_FALSE(IsWindow(view.Outer()));
    EXPECT_FALSE(IsWindow(saveAs));
    EXPECT_TRUE(folder.Names().empty());
}

// A Save or Print that comes while one of the dialogs stands opens no second one over it.
TEST_F(KivQelSavePrint, NoSecondDialogOpensOverOneStanding) {
    AddConversation(view, 3);
    std::vector<HWND> standing;
    RunCommand(QELCMD_SAVE, [&] {
        HWND saveAs = WaitForDialogOver(host.Window(), IsSaveAs);
        if (!saveAs)
            return;
        for (UINT command : {QELCMD_PRINT, QELCMD_SAVE})
            PostMessageA(view.Child(), WM_COMMAND, command, 0);
        // Posted after them: once it is done, so are they.
        PostMessageA(view.Child(), EM_SETMODIFY, TRUE, 0);
        PumpUntil([&] { return SendMessageA(view.Child(), EM_GETMODIFY, 0, 0) != 0; }, 15000);
        standing = DialogsOver(host.Window());
        Press(saveAs, IDCANCEL);
    });
    EXPECT_EQ(standing.size(), 1u) << "only the first Save As";
    EXPECT_TRUE(DialogsOver(host.Window()).empty());
}

class KivQelPrint : public KivQelSavePrint {
protected:
    void SetUp() override {
        KivQelSavePrint::SetUp();
        ASSERT_TRUE(printer.Ready()) << "the test printer is installed";
        ASSERT_TRUE(printer.PrintInto(output));
    }
    // The print dialog over the view, answered with the button: its caption, and whether it
    // offered the printers.
    struct PrintDialog {
        std::string caption = "(no dialog)";
        bool printers = false;
    };
    PrintDialog Print(int button) {
        PrintDialog seen;
        EXPECT_EQ(RunCommand(QELCMD_PRINT,
                             [&] {
                                 HWND dialog = WaitForDialogOver(host.Window());
                                 if (!dialog)
                                     return;
                                 seen.caption = CaptionOf(dialog);
                                 seen.printers = IsPrintDialog(dialog);
                                 Press(dialog, button);
                             }),
                  1);
        return seen;
    }

    TestPrinter printer{folder};
    const std::string output = folder.Path("printed.ps");
};

TEST_F(KivQelPrint, PrintPutsEveryPageOfTheConversationOnThePrinter) {
    const struct {
        int lines;
        size_t fewestPages, mostPages;
    } cases[] = {
        {1, 1, 1},
        // An A4 page holds fewer than 80 lines of 10 points.
        {400, 6, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines");
        AddConversation(view, c.lines);
        EXPECT_EQ(Print(IDOK).caption, "Print");
        EXPECT_TRUE(DialogsOver(host.Window()).empty());
        ASSERT_TRUE(PumpUntil(
            [&] { return ReadFileBytes(output).find("%%EOF") != std::string::npos; }, 15000));
        const std::string document = ReadFileBytes(output);
        EXPECT_EQ(TitleOf(document), "Qel test") << "named after the window";
        const size_t pages = PagesOf(document).size();
        EXPECT_GE(pages, c.fewestPages);
        EXPECT_LE(pages, c.mostPages);
        EXPECT_EQ(PagesWithText(document), pages) << "no page left blank";
        DeleteFileA(output.c_str());
        ClearQelBuffer(view.Outer(), TRUE);
    }
}

TEST_F(KivQelPrint, ACancelledPrintPrintsNothing) {
    AddConversation(view, 20);
    const PrintDialog dialog = Print(IDCANCEL);
    EXPECT_EQ(dialog.caption, "Print");
    EXPECT_TRUE(dialog.printers) << "the print dialog with its printers";
    EXPECT_TRUE(DialogsOver(host.Window()).empty());
    EXPECT_EQ(TestPrinter::QueuedJobs(), 0u);
    EXPECT_EQ(ReadFileBytes(output), "(none)");
    // The same view prints once asked again: nothing of the cancelled one stands in the way.
    EXPECT_EQ(Print(IDOK).caption, "Print");
    EXPECT_TRUE(PumpUntil([&] { return PagesWithText(ReadFileBytes(output)) == 1; }, 15000));
}

} // namespace
// The pages keep the view's rows where it shows them: each line's head at the margin, each
// later row of a line (after a break of its body, or wrapped) in from there.
TEST_F(KivQelPrint, ALinesLaterRowsStandInOnThePageAsInTheView) {
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += " word" + std::to_string(i);
    view.Add("<BR>bob: ok<BR>carol: I agree");
    view.Add("<BR>bob:" + words);
    view.Add("<BR>bob: last");
    EXPECT_EQ(Print(IDOK).caption, "Print");
    ASSERT_TRUE(
        PumpUntil([&] { return ReadFileBytes(output).find("%%EOF") != std::string::npos; }, 15000));
    const std::vector<PrintedRow> rows = PrintedRows(ReadFileBytes(output));
    ASSERT_GE(rows.size(), 5u) << "the heads, the row after the break, the wrapped rows";
    std::string seen;
    for (const PrintedRow& row : rows)
        seen += "\n" + std::to_string(row.x) + " " + row.text;
    const int margin = rows.front().x;
    int later = 0;
    for (const PrintedRow& row : rows) {
        if (row.text.compare(0, 4, "bob:") == 0) {
            EXPECT_EQ(row.x, margin) << seen;
        } else {
            // 360 twips at the printer's resolution: a quarter of an inch.
            EXPECT_GE(row.x, margin + 50) << seen;
            ++later;
        }
    }
    EXPECT_GE(later, 2) << seen;
    EXPECT_EQ(rows[1].text, "carol: I agree") << seen;
}
