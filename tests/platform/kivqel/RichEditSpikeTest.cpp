// What the rich-text chat library relies on in the system's RichEdit 2.0 under this Wine: link
// notifications for text marked as a link, zoom, line breaks within a paragraph whose later
// rows hang, and what text streamed in after a link takes of it.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

struct LinkEvent {
    UINT message;
    CHARRANGE range;
};

std::vector<LinkEvent> g_links;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == EN_LINK) {
            const ENLINK* link = reinterpret_cast<const ENLINK*>(lParam);
            g_links.push_back({link->msg, link->chrg});
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class RichEditSpike : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(LoadLibraryA("riched20.dll"), nullptr);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "RichEditSpikeParent";
        RegisterClassA(&wc);
        m_parent = CreateWindowExA(0, wc.lpszClassName, "spike", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                                   300, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_parent, nullptr);
        m_edit =
            CreateWindowExA(0, "RichEdit20A", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 380,
                            280, m_parent, reinterpret_cast<HMENU>(7), wc.hInstance, nullptr);
        ASSERT_NE(m_edit, nullptr);
        g_links.clear();
    }
    void TearDown() override { DestroyWindow(m_parent); }

    void Append(const char* text, DWORD effects) {
        SendMessageA(m_edit, EM_SETSEL, -1, -1);
        CHARFORMAT2A format = {};
        format.cbSize = sizeof format;
        format.dwMask = CFM_LINK;
        format.dwEffects = effects;
        SendMessageA(m_edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        SendMessageA(m_edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
    }
    LPARAM PointOf(int character) {
        POINTL point = {};
        SendMessageA(m_edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), character);
        return MAKELPARAM(point.x + 2, point.y + 4);
    }

    HWND m_parent = nullptr;
    HWND m_edit = nullptr;
};

TEST_F(RichEditSpike, TextMarkedAsLinkNotifiesTheParentOfClicks) {
    SendMessageA(m_edit, EM_SETEVENTMASK, 0, ENM_LINK);
    Append("see ", 0);
    Append("here", CFE_LINK);
    Append(" now", 0);

    // Over plain text: no notification; over the link: the button's message and its range.
    SendMessageA(m_edit, WM_RBUTTONDOWN, MK_RBUTTON, PointOf(1));
    EXPECT_TRUE(g_links.empty());
    SendMessageA(m_edit, WM_RBUTTONDOWN, MK_RBUTTON, PointOf(5));
    SendMessageA(m_edit, WM_RBUTTONUP, 0, PointOf(5));
    ASSERT_FALSE(g_links.empty());
    EXPECT_EQ(g_links.front().message, static_cast<UINT>(WM_RBUTTONDOWN));
    EXPECT_EQ(g_links.front().range.cpMin, 4);
    EXPECT_EQ(g_links.front().range.cpMax, 8);
}

TEST_F(RichEditSpike, ZoomIsKeptAndMagnifiesTheText) {
    Append("one\rtwo", 0);
    POINTL before = {};
    SendMessageA(m_edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&before), 4);

    EXPECT_TRUE(SendMessageA(m_edit, EM_SETZOOM, 200, 100));
    WPARAM numerator = 0;
    LPARAM denominator = 0;
    SendMessageA(m_edit, EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator),
                 reinterpret_cast<LPARAM>(&denominator));
    EXPECT_EQ(numerator * 100 / denominator, 200u);
    POINTL after = {};
    SendMessageA(m_edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&after), 4);
    EXPECT_GT(after.y, before.y + before.y / 2) << "the second line moves down by the zoom";

    EXPECT_TRUE(SendMessageA(m_edit, EM_SETZOOM, 0, 0)) << "0/0 switches zoom off";
}

namespace {

struct RtfSource {
    const std::string* text;
    size_t at;
};

DWORD CALLBACK ReadRtf(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
    auto* source = reinterpret_cast<RtfSource*>(cookie);
    const size_t n = std::min(static_cast<size_t>(size), source->text->size() - source->at);
    std::memcpy(buffer, source->text->data() + source->at, n);
    source->at += n;
    *read = static_cast<LONG>(n);
    return 0;
}

} // namespace

// A \line breaks a row within its paragraph (one character, read back as a blank); with the
// paragraph's later rows hung by EM_SETPARAFORMAT, they stand in from its first row, those a
// wrap begins (also after blanks wider than the window) too, and the next paragraph's first
// row stands at the margin again. Text streamed in at the end after a link is a link too.
TEST_F(RichEditSpike, LineBreaksWithinAParagraphAndItsHangingRows) {
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\fs20 a: one\\line two" +
                            std::string(300, ' ') + "three\\par b: four}";
    RtfSource source = {&rtf, 0};
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = ReadRtf;
    SendMessageA(m_edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    CHARRANGE all = {0, -1};
    SendMessageA(m_edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
    PARAFORMAT2 hang = {};
    hang.cbSize = sizeof hang;
    hang.dwMask = PFM_STARTINDENT | PFM_OFFSET;
    hang.dxOffset = 360;
    ASSERT_TRUE(SendMessageA(m_edit, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&hang)));

    char text[400] = "";
    TEXTRANGEA range = {{0, 11}, text};
    SendMessageA(m_edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    EXPECT_STREQ(text, "a: one two ") << "the break a blank";
    auto rowAt = [&](LONG row) {
        const LONG first = static_cast<LONG>(SendMessageA(m_edit, EM_LINEINDEX, row, 0));
        POINTL at = {};
        SendMessageA(m_edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), first);
        return std::make_pair(first, at.x);
    };
    ASSERT_EQ(SendMessageA(m_edit, EM_GETLINECOUNT, 0, 0), 4);
    const LONG margin = rowAt(0).second;
    EXPECT_EQ(rowAt(1).first, 7) << "\\line begins a row";
    EXPECT_GE(rowAt(1).second, margin + 12);
    EXPECT_EQ(rowAt(2).first, 7 + 3 + 300) << "the wrap after the blanks";
    EXPECT_GE(rowAt(2).second, margin + 12);
    EXPECT_EQ(rowAt(3).second, margin) << "the next paragraph";

    const LONG end = static_cast<LONG>(SendMessageA(m_edit, WM_GETTEXTLENGTH, 0, 0));
    CHARRANGE last = {end - 4, end};
    SendMessageA(m_edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&last));
    CHARFORMAT2A link = {};
    link.cbSize = sizeof link;
    link.dwMask = CFM_LINK;
    link.dwEffects = CFE_LINK;
    SendMessageA(m_edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&link));
    const std::string more = "{\\rtf1\\ansi\\plain x}";
    RtfSource after = {&more, 0};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&after);
    CHARRANGE atEnd = {end, end};
    SendMessageA(m_edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&atEnd));
    SendMessageA(m_edit, EM_STREAMIN, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&stream));
    CHARRANGE added = {end, end + 1};
    SendMessageA(m_edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&added));
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    SendMessageA(m_edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_TRUE(format.dwEffects & CFE_LINK) << "the library clears what it streams in";
}

} // namespace
