#include "KivBannerModel.h"

#include "KivBanner.h"

#include <cstdio>

bool KivBannerModel::GetFlag(long dispid, bool& value) const {
    if (!IsFlag(dispid))
        return false;
    value = m_flags[dispid];
    return true;
}

bool KivBannerModel::SetFlag(long dispid, bool value) {
    if (!IsFlag(dispid))
        return false;
    m_flags[dispid] = value;
    return true;
}

bool KivBannerModel::GetText(long dispid, std::string& value) const {
    if (dispid == KIVBANNER_DISPID_LINK_ADDRESS)
        value = m_linkAddress;
    else if (dispid == KIVBANNER_DISPID_CAPTION)
        value = m_caption;
    else
        return false;
    return true;
}

bool KivBannerModel::SetText(long dispid, const std::string& value) {
    if (dispid == KIVBANNER_DISPID_LINK_ADDRESS)
        m_linkAddress = value;
    else if (dispid == KIVBANNER_DISPID_CAPTION)
        m_caption = value;
    else
        return false;
    return true;
}

bool KivBannerModel::ShowUrl(const std::string& address) {
    m_shown = address;
    return !m_shown.empty();
}

std::string KivBannerModel::ClickTarget() const {
    // A banner that shows no page has nothing to open, whatever its link says.
    if (!m_flags[KIVBANNER_DISPID_CLICKABLE] || m_shown.empty())
        return std::string();
    return m_linkAddress.empty() ? m_shown : m_linkAddress;
}

std::string KivBannerQuote(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}
