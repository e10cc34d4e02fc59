// The banner's state apart from its window: its properties, the address it shows and what a
// click opens. Window-free.
#pragma once

#include <string>

class KivBannerModel {
public:
    // The boolean properties (1, 4 to 7) and the texts (2, 3); false for any other id.
    bool GetFlag(long dispid, bool& value) const;
    bool SetFlag(long dispid, bool value);
    bool GetText(long dispid, std::string& value) const;
    bool SetText(long dispid, const std::string& value);

    // Shows the address in place of the last one; an empty one shows nothing and answers false.
    bool ShowUrl(const std::string& address);
    const std::string& Shown() const { return m_shown; }
    // What the banner paints: the caption when there is one, else the address.
    const std::string& Label() const { return m_caption.empty() ? m_shown : m_caption; }
    // The address a click opens; empty when a click opens nothing.
    std::string ClickTarget() const;
    bool Border() const { return m_flags[4]; }

private:
    static bool IsFlag(long dispid) { return dispid == 1 || (dispid >= 4 && dispid <= 7); }

    bool m_flags[8] = {false, true, false, false, true, true, true, true}; // by dispid
    std::string m_linkAddress;
    std::string m_caption;
    std::string m_shown;
};

// The text in double quotes, with quotes, backslashes and control characters escaped, so that
// a log line stays one line whatever a host passes.
std::string KivBannerQuote(const std::string& text);
