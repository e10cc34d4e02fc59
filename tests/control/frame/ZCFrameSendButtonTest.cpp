// The send button shows whether there is text to send: its look follows the input at every
// key released in it, as the button paints itself, compared with the images of its strip.
#include "ZCInputTestSupport.h"

#include "ZCControlRes.h"
#include "ZCSharedImages.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

using namespace frametest;

namespace {

constexpr int kWidth = 58, kHeight = 19;

// A 32-bit picture of the button's size, filled with the frame's face colour.
class Picture {
public:
    Picture() {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_previous = SelectObject(m_dc, m_bitmap);
        RECT all = {0, 0, kWidth, kHeight};
        HBRUSH face = CreateSolidBrush(ZC_FRAME_FACE_COLOR);
        FillRect(m_dc, &all, face);
        DeleteObject(face);
    }
    ~Picture() {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    HDC Dc() const { return m_dc; }
    std::vector<uint32_t> Pixels() const {
        GdiFlush();
        const auto* first = static_cast<const uint32_t*>(m_bits);
        return std::vector<uint32_t>(first, first + kWidth * kHeight);
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    void* m_bits = nullptr;
};

// Image i of the send button's strip on the face colour.
std::vector<uint32_t> StripImage(int index) {
    Picture picture;
    ImageList_Draw(ZCSharedImages::List(IDB_HANDLE_TAB_FACES_TB), index, picture.Dc(), 0, 0,
                   ILD_NORMAL);
    return picture.Pixels();
}

class SendButton : public InputFixture {
protected:
    // The image the button paints itself with, pressed or not: the strip's index, or -1.
    int Look(ZCChatFrame& frame, bool pressed = false) {
        HWND send = frame.GetDlgItem(ZC_ID_SEND);
        SendMessageA(send, BM_SETSTATE, pressed, 0);
        Picture picture;
        SendMessageA(send, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_CLIENT);
        SendMessageA(send, BM_SETSTATE, FALSE, 0);
        const std::vector<uint32_t> shown = picture.Pixels();
        for (int index : {14, 15, 16, 17, 18})
            if (shown == StripImage(index))
                return index;
        return -1;
    }
    // A key released in the input, as the user types.
    void KeyUp(ZCChatFrame& frame, UINT key) {
        SendMessageA(Typing(frame), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    }
};

TEST_F(SendButton, ItsLookFollowsTheInputAtEveryKeyReleased) {
    // The looks are told apart only when their images differ.
    ASSERT_NE(StripImage(14), StripImage(17));
    ASSERT_NE(StripImage(14), StripImage(18));
    ASSERT_NE(StripImage(17), StripImage(18));
    ASSERT_NE(StripImage(14), StripImage(15));

    ZCChatFrame& frame = NewFrame();
    EXPECT_EQ(Look(frame), 18) << "nothing typed yet";

    const struct {
        const char* typed; // null: the input is left as it is
        int look, pressed;
    } steps[] = {
        {"h", 14, 15},                   // text: 14, hot and down 15 and 16
        {nullptr, 17, 17},               // the next key: 17 in every state
        {nullptr, 14, 15},               // and back
        {"hi", 17, 17},    {"", 18, 18}, // emptied
        {"", 18, 18},      {"x", 14, 15},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        if (s.typed)
            Type(frame, s.typed);
        KeyUp(frame, s.typed && *s.typed ? static_cast<UINT>(std::toupper(*s.typed)) : VK_BACK);
        EXPECT_EQ(Look(frame), s.look);
        EXPECT_EQ(Look(frame, true), s.pressed);
    }

    // A line sent empties the input, and the button says so.
    Type(frame, "");
    KeyUp(frame, VK_BACK);
    Type(frame, "hello");
    KeyUp(frame, 'O');
    ASSERT_EQ(Look(frame), 14);
    Enter(frame);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Look(frame), 18);
}

} // namespace
