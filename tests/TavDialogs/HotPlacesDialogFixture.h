// The Vuv Irevud window of TavDialog.dll under a scripted owner, with the list server's and the
// banner's stand-ins registered: what its tests share.
#pragma once

#include "BoxWatch.h"
#include "KivBannerRegistration.h"
#include "TavDialogHost.h"
#include "ZCDispatcherProtocol.h"
#include "ZCEngineReports.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <ole2.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace hotplacestest {

using dlgtest::BoxWatch;
using kivtest::TavDialogHost;
using Strings = std::vector<std::string>;
using Rows = std::vector<Strings>;

constexpr int kCategories = 1035;
constexpr int kList = 1030;
constexpr int kCaption = 1041;
constexpr int kBanner = 1080;
constexpr int kPrevious = 1036;
constexpr int kNext = 1037;
constexpr int kReload = 1011;
constexpr int kDomains = 1038;
constexpr int kSites = 1039;
constexpr int kIcon = 1043;
constexpr char kGeneralCaption[] = "Current sites being visited by Kiv Tolv users";
constexpr char kNoPlaces[] = "There are no Vuv Irevud available for the requested interest";
constexpr char kTimedOut[] = "Timeout detected. Please resend your query";
// The interests of the list server's stand-in in these tests: codes 100 to 103 in this order.
constexpr char kInterests[] = "[interest]\nzeta\nAlpha\nbeta\nGamma\n";
// ... and as the dialog lists them: "General" first, then by name without regard to case.
inline const Strings kListed = {"General", "Alpha", "beta", "Gamma", "zeta"};
inline const std::vector<int32_t> kListedCodes = {99, 101, 102, 103, 100};
// The colours of the looks: the buttons' faces as their bitmaps have them.
constexpr COLORREF kStaticColor = 0xCCFFFF;
constexpr COLORREF kPanelColor = 0xFFCC99;
constexpr COLORREF kButtonFace = RGB(0, 102, 204);
constexpr COLORREF kButtonDown = RGB(0, 51, 102);

// The bytes of an answer's entries.
class Entries {
public:
    Entries& Place(const std::string& address, uint32_t users, bool domains = false) {
        U16(0);
        m_bytes.insert(m_bytes.end(), address.begin(), address.end());
        m_bytes.push_back(0);
        U16(0);
        U16(users & 0xFFFF);
        if (domains)
            U16(users >> 16);
        return *this;
    }
    Entries& Raw(const std::vector<uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    void U16(uint32_t value) {
        m_bytes.push_back(static_cast<uint8_t>(value));
        m_bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    std::vector<uint8_t> m_bytes;
};

inline std::string Text(HWND window) {
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

inline std::string ProgramFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of("\\/"));
}

inline std::string TempFile(const char* name, const std::string& text) {
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof folder, folder);
    std::string path = std::string(folder) + name + std::to_string(GetCurrentProcessId()) + ".ini";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

class HotPlacesDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_TRUE(kivbannertest::BannerRegistered()) << "the fixture registers the banner";
        UseInterests(kInterests);
        ASSERT_TRUE(host.Ready());
        host.onMessage = [this](const TavDialogHost::Message& m, LRESULT& result) {
            if (m.message == ZM_OPEN_LINK)
                links.push_back({m.wParam, reinterpret_cast<const char*>(m.lParam)});
            if (owner)
                return owner(m, result);
            return false;
        };
    }
    void TearDown() override {
        host.onMessage = nullptr;
        if (IsWindow(dialog))
            DestroyWindow(dialog);
        OleUninitialize();
    }

    void UseInterests(const std::string& list) {
        SetEnvironmentVariableA("KIVLISTS_FILE", TempFile("hotplaces-interests", list).c_str());
    }
    // The window, as the main program opens it: first the mode, then the category to query.
    HWND Open(WPARAM mode = 0, WPARAM category = static_cast<WPARAM>(-1)) {
        dialog = host.Module().CreateHotPlaces(host.NotifyWindow());
        if (dialog) {
            SendMessageA(dialog, ZM_HOT_PLACES_MODE, mode, 0);
            SendMessageA(dialog, ZM_HOT_PLACES_QUERY, category, 0);
        }
        return dialog;
    }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }

    // The categories the owner was asked for, in order.
    std::vector<int32_t> Queries() const {
        std::vector<int32_t> codes;
        for (const auto& m : host.NotifyMessages()) {
            if (m.message == ZM_HOT_PLACES_QUERY) {
                EXPECT_EQ(m.lParam, 0);
                codes.push_back(static_cast<int32_t>(m.wParam));
            }
        }
        return codes;
    }
    bool WaitQueries(size_t count) {
        return host.PumpUntil([&] { return Queries().size() >= count; });
    }
    // The modes the dialog told the owner of.
    std::vector<LPARAM> ModesTold() const {
        std::vector<LPARAM> modes;
        for (const auto& m : host.NotifyMessages()) {
            if (m.message == ZM_HOT_PLACES_MODE) {
                EXPECT_EQ(m.wParam, 0u);
                modes.push_back(m.lParam);
            }
        }
        return modes;
    }
    // Lets what is queued be handled for a while; for what must not happen.
    void Settle(DWORD ms = 700) {
        host.PumpUntil([] { return false; }, ms);
    }

    void SelectCategory(int index) {
        SendMessageA(Item(kCategories), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kCategories, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Item(kCategories)));
    }
    int SelectedCategory() const {
        return static_cast<int>(SendMessageA(Item(kCategories), LB_GETCURSEL, 0, 0));
    }
    // What a button tells the dialog when it is clicked.
    void Press(int id) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(id)));
    }

    LRESULT Answer(int32_t category, uint32_t count, std::vector<uint8_t> bytes,
                   LPARAM domains = 0) {
        COPYDATASTRUCT record = {ZCHotPlacesWord(category - 100, count),
                                 static_cast<DWORD>(bytes.size()),
                                 bytes.empty() ? nullptr : bytes.data()};
        return SendMessageA(dialog, ZM_HOT_PLACES_RESULT, reinterpret_cast<WPARAM>(&record),
                            domains);
    }

    Rows ListRows() const {
        Rows rows;
        HWND list = Item(kList);
        const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            Strings cells;
            for (int column = 0; column < 2; ++column) {
                char text[300] = "";
                LVITEMA item = {};
                item.iSubItem = column;
                item.pszText = text;
                item.cchTextMax = sizeof text;
                SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                             reinterpret_cast<LPARAM>(&item));
                cells.push_back(text);
            }
            rows.push_back(cells);
        }
        return rows;
    }
    void SelectRow(int row) {
        LVITEMA item = {};
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(Item(kList), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
    }
    POINT RowPoint(int row) const {
        RECT rect = {};
        rect.left = LVIR_LABEL;
        SendMessageA(Item(kList), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rect));
        return {rect.left + 4, (rect.top + rect.bottom) / 2};
    }

    // A child's rectangle in the dialog's client area.
    RECT Rect(int id) const {
        RECT rect = {};
        GetWindowRect(Item(id), &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // What the window paints into its client area, printed into a bitmap.
    class Printed {
    public:
        explicit Printed(HWND window) {
            GetClientRect(window, &m_client);
            HDC screen = GetDC(nullptr);
            m_dc = CreateCompatibleDC(screen);
            m_bitmap = CreateCompatibleBitmap(screen, m_client.right, m_client.bottom);
            ReleaseDC(nullptr, screen);
            m_previous = SelectObject(m_dc, m_bitmap);
            SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc), PRF_CLIENT);
        }
        ~Printed() {
            SelectObject(m_dc, m_previous);
            DeleteObject(m_bitmap);
            DeleteDC(m_dc);
        }
        Printed(const Printed&) = delete;
        Printed& operator=(const Printed&) = delete;
        COLORREF At(POINT at) const { return GetPixel(m_dc, at.x, at.y); }
        std::vector<COLORREF> All() const {
            std::vector<COLORREF> pixels;
            for (int y = 0; y < m_client.bottom; ++y)
                for (int x = 0; x < m_client.right; ++x)
                    pixels.push_back(At({x, y}));
            return pixels;
        }

    private:
        RECT m_client = {};
        HDC m_dc;
        HBITMAP m_bitmap;
        HGDIOBJ m_previous;
    };
    static COLORREF PixelOf(HWND window, POINT at) { return Printed(window).At(at); }
    // Whether the animation shows another frame within a while.
    bool Animating(HWND animation) {
        const std::vector<COLORREF> first = Printed(animation).All();
        return host.PumpUntil([&] { return Printed(animation).All() != first; }, 600);
    }
    // The face of a flat button, beside its caption.
    COLORREF ButtonFace(int id) const {
        RECT rect = {};
        GetClientRect(Item(id), &rect);
        return PixelOf(Item(id), {3, rect.bottom / 2});
    }

    struct Link {
        WPARAM wParam;
        std::string address;
    };

    TavDialogHost host;
    HWND dialog = nullptr;
    std::function<bool(const TavDialogHost::Message&, LRESULT&)> owner;
    std::vector<Link> links;
};

} // namespace hotplacestest
