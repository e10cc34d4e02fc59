// What the rich-text chat library relies on in the system's RichEdit 2.0 under this Wine: link
// notifications for text marked as a link, and zoom.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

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

} // namespace
