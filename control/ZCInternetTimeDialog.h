// The Internet Time dialog: what Internet Time is, and a converter between a day and beat and
// the local month, day and time.
#pragma once

#include "FwDialog.h"
#include "FwGdi.h"

#include <ctime>
#include <functional>

class ZCInternetTimeDialog : public fw::FwDialog {
public:
    // The background and the statics' text.
    static constexpr COLORREF kBackground = 0xFF0000;
    static constexpr COLORREF kTextColor = 0xFFFFFF;

    // openPage opens the page of a string through the frame's browser.
    ZCInternetTimeDialog(HWND parent, std::function<void(UINT stringId)> openPage);

    int Beat() const { return m_beat; }
    int Day() const { return m_day; }
    int Month() const { return m_month; }
    int MonthDay() const { return m_monthDay; }
    int Hour() const { return m_hour; }
    int Minute() const { return m_minute; }

    // ">>>" and "<<<": from the edits' Internet Time to local time, and back.
    void ToLocalTime();
    void ToInternetTime();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::FwExchange& exchange) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    struct Field {
        int edit, spin, low, high;
        int ZCInternetTimeDialog::*value;
    };
    static const Field kFields[];
    void ClampLocalFields();
    void SetLocalFields(const std::tm& local);

    int m_beat = 0;
    int m_day = 1;
    int m_monthDay = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_month = 1;
    fw::FwFont m_textFont;
    fw::FwFont m_titleFont;
    fw::FwFont m_headFont;
    fw::FwBrush m_background;
    std::function<void(UINT)> m_openPage;
};
