#include "ZCInternetTimeDialog.h"

#include "BCTextUtil.h"
#include "ZCInternetTime.h"
#include "ZCStaticsRes.h"

#include <commctrl.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr char kFace[] = "MS Sans Serif";

HFONT MakeFont(int height, int weight) {
    return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, kFace);
}

std::tm LocalOf(std::time_t time) {
    std::tm broken{};
    if (const std::tm* local = std::localtime(&time))
        broken = *local;
    return broken;
}

} // namespace

const ZCInternetTimeDialog::Field ZCInternetTimeDialog::kFields[] = {
    {IDC_TIME_BEAT, IDC_TIME_BEAT_SPIN, ZC_BEAT_MIN, ZC_BEAT_MAX, &ZCInternetTimeDialog::m_beat},
    {IDC_TIME_DAY, IDC_TIME_DAY_SPIN, ZC_YEAR_DAY_MIN, ZC_YEAR_DAY_MAX,
     &ZCInternetTimeDialog::m_day},
    {IDC_TIME_MONTH_DAY, IDC_TIME_MONTH_DAY_SPIN, 1, 31, &ZCInternetTimeDialog::m_monthDay},
    {IDC_TIME_HOUR, IDC_TIME_HOUR_SPIN, 0, 23, &ZCInternetTimeDialog::m_hour},
    {IDC_TIME_MINUTE, IDC_TIME_MINUTE_SPIN, 0, 59, &ZCInternetTimeDialog::m_minute},
    {IDC_TIME_MONTH, IDC_TIME_MONTH_SPIN, 1, 12, &ZCInternetTimeDialog::m_month},
};

ZCInternetTimeDialog::ZCInternetTimeDialog(HWND parent, std::function<void(UINT)> openPage)
    : FwDialog(IDD_INTERNET_TIME, parent), m_openPage(std::move(openPage)) {
    const ZCInternetTime now = ZCInternetTimeNow();
    m_beat = now.beat;
    m_day = now.day;
    SetLocalFields(LocalOf(static_cast<std::time_t>(ZCInternetTimeClockNow())));
}

void ZCInternetTimeDialog::SetLocalFields(const std::tm& local) {
    m_monthDay = local.tm_mday;
    m_hour = local.tm_hour;
    m_minute = local.tm_min;
    m_month = local.tm_mon + 1;
}

BOOL ZCInternetTimeDialog::OnInitDialog() {
    FwDialog::OnInitDialog();
    SetDlgItemTextA(Handle(), IDC_TIME_EXPLANATION,
                    LoadResourceString(IDS_TIME_EXPLANATION).c_str());
    SetDlgItemTextA(Handle(), IDC_TIME_HOW, LoadResourceString(IDS_TIME_HOW).c_str());
    m_textFont.Reset(MakeFont(-12, 600));
    m_titleFont.Reset(MakeFont(-20, 900));
    m_headFont.Reset(MakeFont(-16, 900));
    m_background.Reset(CreateSolidBrush(kBackground));
    auto setFont = [this](int id, const fw::FwFont& font) {
        SendDlgItemMessageA(Handle(), id, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    };
    setFont(IDC_TIME_EXPLANATION, m_textFont);
    setFont(IDC_TIME_HOW, m_textFont);
    for (int id = IDC_TIME_LABEL_FIRST; id <= IDC_TIME_LABEL_LAST; ++id)
        setFont(id, m_textFont);
    setFont(IDC_TIME_TITLE, m_titleFont);
    setFont(IDC_TIME_WORKS, m_headFont);
    return TRUE;
}

void ZCInternetTimeDialog::DoDataExchange(fw::FwExchange& exchange) {
    for (const Field& field : kFields)
        exchange.Int(field.edit, this->*field.value);
}

void ZCInternetTimeDialog::ClampLocalFields() {
    for (const Field& field : kFields)
        this->*field.value = std::clamp(this->*field.value, field.low, field.high);
}

void ZCInternetTimeDialog::ToLocalTime() {
    UpdateData(true);
    // The moment itself, shown in local time: zones off by a half or three quarters of an hour
    // and the summer hour come out right.
    const std::tm utc = ZCUtcOfInternetTime(m_day, m_beat, ZCInternetTimeUtcNow());
    SetLocalFields(LocalOf(static_cast<std::time_t>(ZCSecondsOfUtc(utc))));
    ClampLocalFields();
    UpdateData(false);
}

void ZCInternetTimeDialog::ToInternetTime() {
    UpdateData(true);
    ClampLocalFields();
    std::tm local = ZCInternetTimeUtcNow();
    local.tm_mon = m_month - 1;
    local.tm_mday = m_monthDay;
    local.tm_hour = m_hour;
    local.tm_min = m_minute;
    // Whether summer time applies to the day given is the runtime's to know.
    local.tm_isdst = -1;
    const std::time_t moment = std::mktime(&local);
    if (moment != static_cast<std::time_t>(-1)) {
        if (const std::tm* utc = std::gmtime(&moment)) {
            const ZCInternetTime time = ZCInternetTimeOf(*utc);
            m_day = time.day;
            m_beat = time.beat;
        }
    }
    ClampLocalFields();
    UpdateData(false);
}

bool ZCInternetTimeDialog::OnCommand(UINT id, UINT code, HWND control) {
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_TIME_TO_LOCAL:
            ToLocalTime();
            return true;
        case IDC_TIME_TO_BEATS:
            ToInternetTime();
            return true;
        case IDC_TIME_MEETINGS:
            if (m_openPage)
                m_openPage(IDS_MEETINGS_PAGE);
            EndDialog(IDOK);
            return true;
        default:
            break;
        }
    }
    return FwDialog::OnCommand(id, code, control);
}

// Up increases: the spins keep their default range, whose delta runs the other way.
bool ZCInternetTimeDialog::OnNotify(NMHDR* header, LRESULT& result) {
    if (header->code != UDN_DELTAPOS)
        return FwDialog::OnNotify(header, result);
    for (const Field& field : kFields) {
        if (static_cast<int>(header->idFrom) != field.spin)
            continue;
        UpdateData(true);
        int& value = this->*field.value;
        const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
        value = std::clamp(value, field.low, field.high);
        value = std::clamp(value - delta, field.low, field.high);
        UpdateData(false);
        result = 1;
        return true;
    }
    return FwDialog::OnNotify(header, result);
}

bool ZCInternetTimeDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_CTLCOLORDLG) {
        result = reinterpret_cast<LRESULT>(m_background.Get());
        return true;
    }
    if (message == WM_CTLCOLORSTATIC) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kTextColor);
        result = reinterpret_cast<LRESULT>(m_background.Get());
        return true;
    }
    return FwDialog::OnMessage(message, wParam, lParam, result);
}
