#include "ZCSearchField.h"

#include "ZCRecentSearches.h"

std::string FormatBarText(const std::string& format, const std::vector<std::string>& args,
                          size_t limit) {
    std::string text;
    size_t next = 0;
    for (size_t i = 0; i < format.size() && text.size() < limit; ++i) {
        if (format.compare(i, 2, "%s") == 0) {
            if (next < args.size())
                text += args[next];
            ++next;
            ++i;
        } else {
            text += format[i];
        }
    }
    return text.substr(0, limit);
}

std::string TipNamingTool(const std::string& tip, const std::string& toolName) {
    return toolName.empty() ? tip : FormatBarText("%s [%s]", {tip, toolName}, std::string::npos);
}

std::string AddressOfText(const std::string& text) {
    return "http://www." + FieldText(text.c_str()) + ".com";
}

int ArrowStep(int last, int count, bool up) {
    if (count <= 0)
        return -1;
    if (last < 0 || last >= count)
        return up ? count - 1 : 0;
    if (up)
        return last == 0 ? count - 1 : last - 1;
    return last == count - 1 ? 0 : last + 1;
}

void ZCSearchTicker::Start(const std::string& text) {
    m_text = text.substr(0, kZCTickerTextLimit);
    m_position = 0;
    m_running = true;
}

void ZCSearchTicker::Stop() {
    m_text.clear();
    m_position = 0;
    m_running = false;
}

bool ZCSearchTicker::Tick(std::string& shown) {
    if (!m_running || m_position >= m_text.size()) {
        Stop();
        return false;
    }
    shown = m_text.substr(m_position++);
    return true;
}
