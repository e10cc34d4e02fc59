// The Internet Time dialog and the About box, run modally over a frame as the user opens them,
// and driven from inside their modal loop.
#include "ZCStaticsTestSupport.h"

#include "BCServiceHost.h"
#include "ZCAboutDialog.h"
#include "ZCStaticsRes.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

using namespace staticstest;
using tolvtest::TextOf;

namespace {

// Runs the steps on this thread's dialog of that caption once its modal loop shows it; a
// dialog that stays after the steps, or one that never shows, is ended after a while.
class DialogDriver {
public:
    DialogDriver(const char* caption, std::function<void(HWND)> steps)
        : m_caption(caption), m_steps(std::move(steps)) {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 20, &DialogDriver::OnTick);
    }
    ~DialogDriver() {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    bool Ran() const { return m_ran; }

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
        DialogDriver* driver = s_current;
        if (!driver)
            return;
        HWND dialog = driver->Find();
        ++driver->m_ticks;
        if (dialog && !driver->m_ran) {
            driver->m_ran = true;
            driver->m_steps(dialog);
        } else if (dialog && driver->m_ticks > 500) {
            EndDialog(dialog, IDCANCEL);
        }
    }
    HWND Find() const {
        Search search{&m_caption, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), &DialogDriver::Match,
                          reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    struct Search {
        const std::string* caption;
        HWND found;
    };
    static BOOL CALLBACK Match(HWND window, LPARAM data) {
        auto* search = reinterpret_cast<Search*>(data);
        if (IsWindowVisible(window) && tolvtest::TextOf(window) == *search->caption) {
            search->found = window;
            return FALSE;
        }
        return TRUE;
    }

    static DialogDriver* s_current;
    std::string m_caption;
    std::function<void(HWND)> m_steps;
    UINT_PTR m_timer = 0;
    int m_ticks = 0;
    bool m_ran = false;
};
DialogDriver* DialogDriver::s_current = nullptr;

void Click(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
int Number(HWND dialog, int id) {
    return static_cast<int>(GetDlgItemInt(dialog, id, nullptr, TRUE));
}
void Type(HWND dialog, int id, int value) {
    SetDlgItemInt(dialog, id, static_cast<UINT>(value), TRUE);
}
LRESULT Spin(HWND dialog, int spin, int delta) {
    NMUPDOWN change = {};
    change.hdr.hwndFrom = GetDlgItem(dialog, spin);
    change.hdr.idFrom = static_cast<UINT_PTR>(spin);
    change.hdr.code = UDN_DELTAPOS;
    change.iDelta = delta;
    return SendMessageA(dialog, WM_NOTIFY, static_cast<WPARAM>(spin),
                        reinterpret_cast<LPARAM>(&change));
}
LOGFONTA FontOf(HWND control) {
    LOGFONTA font = {};
    HFONT handle = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    GetObjectA(handle, sizeof font, &font);
    return font;
}

// The runtime's zone from TZ for the test's span, the system's again after.
class RuntimeZone {
public:
    explicit RuntimeZone(const char* zone) {
        _putenv_s("TZ", zone);
        _tzset();
    }
    ~RuntimeZone() {
        _putenv_s("TZ", "");
        _tzset();
    }
};

// The runtime's local time is UTC, so that local fields can be checked exactly.
bool LocalTimeIsUtc() {
    for (std::time_t moment : {std::time_t(946728000), std::time_t(962409600)}) {
        std::tm utc = *std::gmtime(&moment);
        utc.tm_isdst = -1;
        if (std::mktime(&utc) != moment)
            return false;
    }
    return true;
}

class StaticDialogs : public StaticsFixture {
protected:
    std::vector<std::string> Navigated() const {
        std::vector<std::string> addresses;
        for (const tolvtest::HubMessage& message : hub.Received(ZM_NAVIGATE)) {
            EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(browser));
            addresses.push_back(message.text);
        }
        return addresses;
    }
    HWND browser = nullptr;
};

TEST_F(StaticDialogs, TheInternetTimeDialogConvertsBothWaysWithinItsRanges) {
    browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    RuntimeZone zone("UTC0");
    ASSERT_TRUE(LocalTimeIsUtc())
        << "the runtime does not take its zone from TZ: the local fields cannot be checked";
    struct Read {
        int day, beat, month, monthDay, hour, minute;
    };
    std::vector<Read> reads;
    auto read = [&](HWND d) {
        reads.push_back({Number(d, IDC_TIME_DAY), Number(d, IDC_TIME_BEAT),
                         Number(d, IDC_TIME_MONTH), Number(d, IDC_TIME_MONTH_DAY),
                         Number(d, IDC_TIME_HOUR), Number(d, IDC_TIME_MINUTE)});
    };
    bool modalSeen = false;
    DialogDriver driver("Internet Time", [&](HWND d) {
        modalSeen = frame.HasOpenPopup();
        read(d); // now: 2000-01-01 12:00 UTC
        // Beat 0 of day 100 is 23:00 UTC of the day before: 8 April of a leap year.
        Type(d, IDC_TIME_DAY, 100);
        Type(d, IDC_TIME_BEAT, 0);
        Click(d, IDC_TIME_TO_LOCAL);
        read(d);
        // A day beyond the year is brought to its last one; a beat beyond 999 to 999.
        Type(d, IDC_TIME_DAY, 400);
        Type(d, IDC_TIME_BEAT, 5000);
        Click(d, IDC_TIME_TO_LOCAL);
        read(d);
        Type(d, IDC_TIME_DAY, 0);
        Type(d, IDC_TIME_BEAT, 541);
        Click(d, IDC_TIME_TO_LOCAL);
        read(d);
        // Local time back to Internet Time: 1 March 06:30 UTC (2000 is a leap year).
        Type(d, IDC_TIME_MONTH, 3);
        Type(d, IDC_TIME_MONTH_DAY, 1);
        Type(d, IDC_TIME_HOUR, 6);
        Type(d, IDC_TIME_MINUTE, 30);
        Click(d, IDC_TIME_TO_BEATS);
        read(d);
        // Out of range local fields are brought within theirs first.
        Type(d, IDC_TIME_MONTH, 13);
        Type(d, IDC_TIME_MONTH_DAY, 40);
        Type(d, IDC_TIME_HOUR, 30);
        Type(d, IDC_TIME_MINUTE, 99);
        Click(d, IDC_TIME_TO_BEATS);
        read(d);
        Click(d, IDOK);
    });
    frame.OnInternetTime();
    ASSERT_TRUE(driver.Ran());
    EXPECT_TRUE(modalSeen);
    EXPECT_FALSE(frame.HasOpenPopup());
    ASSERT_EQ(reads.size(), 6u);
    EXPECT_EQ(reads[0].day, 1);
    EXPECT_EQ(reads[0].beat, 541);
    EXPECT_EQ(reads[2].day, 366);
    EXPECT_EQ(reads[2].beat, 999);
    EXPECT_EQ(reads[3].day, 1);
    EXPECT_EQ(reads[5].day, 366);
    EXPECT_EQ(reads[5].month, 12);
    EXPECT_EQ(reads[5].monthDay, 31);
    EXPECT_EQ(reads[5].hour, 23);
    EXPECT_EQ(reads[5].minute, 59);
    const struct {
        int month, monthDay, hour, minute;
    } local[] = {{1, 1, 12, 0}, {4, 8, 23, 0}, {12, 31, 22, 58}, {1, 1, 11, 59}};
    for (size_t k = 0; k < 4; ++k) {
        const size_t i = k;
        EXPECT_EQ(reads[k].month, local[i].month) << i;
        EXPECT_EQ(reads[k].monthDay, local[i].monthDay) << i;
        EXPECT_EQ(reads[k].hour, local[i].hour) << i;
        EXPECT_EQ(reads[k].minute, local[i].minute) << i;
    }
    // 06:30 UTC is 07:30 BMT: 27000 s, beat 312, on day 61.
    EXPECT_EQ(reads[4].day, 61);
    EXPECT_EQ(reads[4].beat, 312);
    // 31 December 23:59 UTC is 00:59 BMT of the next day: beat 40.
    EXPECT_EQ(reads[5].beat, 40);
}

// Zones off UTC by a half and three quarters of an hour: ">>>" shows the moment of the day and
// beat in local time to the minute.
TEST_F(StaticDialogs, InternetTimeShowsTheLocalTimeOfZonesOffByPartsOfAnHour) {
    browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    const struct {
        const char* zone;
        int minutesEast;
    } zones[] = {{"IST-5:30", 330}, {"NPT-5:45", 345}, {"NST+3:30", -210}};
    for (const auto& z : zones) {
        SCOPED_TRACE(z.zone);
        RuntimeZone zone(z.zone);
        std::time_t noon = 946728000; // 2000-01-01 12:00 UTC
        const std::tm* local = std::localtime(&noon);
        ASSERT_TRUE(local);
        ASSERT_EQ(local->tm_hour * 60 + local->tm_min, 12 * 60 + z.minutesEast)
            << "the runtime does not take its zone from TZ: the zone's local time cannot be "
               "checked";
        int month = 0, monthDay = 0, hour = 0, minute = 0;
        DialogDriver driver("Internet Time", [&](HWND d) {
            // Beat 0 of day 100 is 8 April 2000, 23:00 UTC.
            Type(d, IDC_TIME_DAY, 100);
            Type(d, IDC_TIME_BEAT, 0);
            Click(d, IDC_TIME_TO_LOCAL);
            month = Number(d, IDC_TIME_MONTH);
            monthDay = Number(d, IDC_TIME_MONTH_DAY);
            hour = Number(d, IDC_TIME_HOUR);
            minute = Number(d, IDC_TIME_MINUTE);
            Click(d, IDOK);
        });
        frame.OnInternetTime();
        ASSERT_TRUE(driver.Ran());
        const int minutes = 23 * 60 + z.minutesEast; // from 8 April, 00:00
        EXPECT_EQ(month, 4);
        EXPECT_EQ(monthDay, 8 + minutes / (24 * 60));
        EXPECT_EQ(hour, minutes % (24 * 60) / 60);
        EXPECT_EQ(minute, minutes % 60);
    }
}

TEST_F(StaticDialogs, TheSpinsStepUpAndDownWithinTheRangesAndTheLooksAreTheDialogs) {
    browser = BrowserWithFrame();
    std::vector<int> beats;
    LRESULT answer = 0;
    std::string explanation, how;
    LOGFONTA title = {}, works = {}, text = {};
    LOGBRUSH background = {};
    bool white = false;
    DialogDriver driver("Internet Time", [&](HWND d) {
        Type(d, IDC_TIME_BEAT, 5);
        answer = Spin(d, IDC_TIME_BEAT_SPIN, -1); // the up arrow
        beats.push_back(Number(d, IDC_TIME_BEAT));
        Spin(d, IDC_TIME_BEAT_SPIN, 1);
        Spin(d, IDC_TIME_BEAT_SPIN, 1);
        beats.push_back(Number(d, IDC_TIME_BEAT));
        Type(d, IDC_TIME_BEAT, 999);
        Spin(d, IDC_TIME_BEAT_SPIN, -1);
        beats.push_back(Number(d, IDC_TIME_BEAT));
        Type(d, IDC_TIME_MONTH, 1);
        Spin(d, IDC_TIME_MONTH_SPIN, 1);
        beats.push_back(Number(d, IDC_TIME_MONTH));
        explanation = TextOf(GetDlgItem(d, IDC_TIME_EXPLANATION));
        how = TextOf(GetDlgItem(d, IDC_TIME_HOW));
        title = FontOf(GetDlgItem(d, IDC_TIME_TITLE));
        works = FontOf(GetDlgItem(d, IDC_TIME_WORKS));
        text = FontOf(GetDlgItem(d, IDC_TIME_LABEL_FIRST));
        HDC dc = GetDC(d);
        HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(
            d, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(d)));
        GetObjectA(brush, sizeof background, &background);
        SendMessageA(d, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_TIME_TITLE)));
        white = GetTextColor(dc) == 0xFFFFFF && GetBkMode(dc) == TRANSPARENT;
        ReleaseDC(d, dc);
        Click(d, IDC_TIME_MEETINGS);
    });
    Frame(browser)->OnInternetTime();
    ASSERT_TRUE(driver.Ran());
    EXPECT_EQ(answer, 1) << "the spin's own change is suppressed";
    EXPECT_EQ(beats, (std::vector<int>{6, 4, 999, 1}));
    EXPECT_FALSE(explanation.empty());
    EXPECT_FALSE(how.empty());
    EXPECT_EQ(std::string(title.lfFaceName), "MS Sans Serif");
    EXPECT_EQ(title.lfHeight, -20);
    EXPECT_EQ(title.lfWeight, 900);
    EXPECT_EQ(works.lfHeight, -16);
    EXPECT_EQ(text.lfHeight, -12);
    EXPECT_EQ(text.lfWeight, 600);
    EXPECT_EQ(background.lbColor, 0xFF0000u) << "pure blue";
    EXPECT_TRUE(white);
    // The meeting board opens in the frame's browser and ends the dialog.
    EXPECT_EQ(Navigated(), std::vector<std::string>{"http://" KIV_SERVICE_HOST
                                                    "/clientrho/kivtolv/meetings.html"});
}

TEST_F(StaticDialogs, TheClocksClickOpensTheInternetTimeDialog) {
    browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    DialogDriver driver("Internet Time", [](HWND d) { Click(d, IDOK); });
    HWND clock = frame.InternetTimeButton().Handle();
    SendMessageA(frame.Handle(), WM_COMMAND, MAKEWPARAM(ZC_ID_INTERNET_TIME, BN_CLICKED),
                 reinterpret_cast<LPARAM>(clock));
    EXPECT_TRUE(driver.Ran());
}

TEST_F(StaticDialogs, TheAboutBoxNamesTheVersionAndOpensTheMakersPages) {
    browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    EXPECT_EQ(ZCAboutDialog::VersionText(), "Kiv Tolv Alpha Version 1.10 / Build 113");
    const struct {
        int button;
        const char* page;
    } cases[] = {
        {IDC_ABOUT_HOME, "http://" KIV_SERVICE_HOST "/"},
        {IDC_ABOUT_TERMS, "http://" KIV_SERVICE_HOST "/legal/"},
        {IDOK, nullptr},
    };
    for (const auto& c : cases) {
        hub.Clear();
        std::string version, home, terms;
        bool notice = false, icon = false;
        DialogDriver driver("About Kiv Tolv", [&](HWND d) {
            version = TextOf(GetDlgItem(d, IDC_ABOUT_VERSION));
            home = TextOf(GetDlgItem(d, IDC_ABOUT_HOME));
            terms = TextOf(GetDlgItem(d, IDC_ABOUT_TERMS));
            notice = frame.HasOpenPopup();
            icon = SendMessageA(d, WM_GETICON, ICON_SMALL, 0) != 0;
            Click(d, c.button);
        });
        frame.ShowAboutBox();
        ASSERT_TRUE(driver.Ran()) << c.button;
        EXPECT_EQ(version, "Kiv Tolv Alpha Version 1.10 / Build 113");
        EXPECT_EQ(home, KIV_SERVICE_HOST);
        EXPECT_EQ(terms, "Kiv Terms of Service");
        EXPECT_TRUE(notice) << "the frame's notice box while it stands";
        EXPECT_TRUE(icon);
        EXPECT_FALSE(frame.HasOpenPopup()) << c.button;
        EXPECT_EQ(Navigated(),
                  c.page ? std::vector<std::string>{c.page} : std::vector<std::string>{})
            << c.button;
    }
}

} // namespace
