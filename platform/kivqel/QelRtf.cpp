#include "QelRtf.h"

#include <algorithm>
#include <cstdio>

namespace qel {

namespace {

// Line breaks become paragraphs, breaks within a line line breaks; every other control
// character is left out.
bool IsWritten(char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    return c >= 0x20 || c == '\n' || c == '\v';
}

void AppendEscaped(std::string& rtf, const std::string& text, bool inFontTable) {
    static const char kHex[] = "0123456789abcdef";
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == '{' || c == '}') {
            rtf += '\\';
            rtf += ch;
        } else if (c < 0x20) {
            if (inFontTable)
                continue;
            if (c == '\n')
                rtf += "\\par ";
            else if (c == '\v')
                rtf += "\\line ";
        } else if (c == ';' && inFontTable) {
            // Ends a font table entry: not part of a name.
        } else if (c >= 0x80) {
            rtf += "\\'";
            rtf += kHex[c >> 4];
            rtf += kHex[c & 0xF];
        } else {
            rtf += ch;
        }
    }
}

// Index of the value in the table, added when new (tables stay small: a batch has few).
template <class T> size_t IndexOf(std::vector<T>& table, const T& value) {
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] == value)
            return i;
    }
    table.push_back(value);
    return table.size() - 1;
}

} // namespace

std::string RtfWrittenText(const std::string& text) {
    std::string written;
    written.reserve(text.size());
    for (char ch : text) {
        if (IsWritten(ch))
            written += ch;
    }
    return written;
}

std::string HangParagraphs(const std::string& rtf, int twips) {
    std::string out;
    out.reserve(rtf.size() + 64);
    bool firstLineSet = false; // a \fi since the last \pard
    const std::string hang = "\\fi-" + std::to_string(twips);
    for (size_t i = 0; i < rtf.size();) {
        if (rtf[i] != '\\' || i + 1 >= rtf.size()) {
            out += rtf[i++];
            continue;
        }
        const size_t start = i++;
        if (!((rtf[i] >= 'a' && rtf[i] <= 'z') || (rtf[i] >= 'A' && rtf[i] <= 'Z'))) {
            // A control symbol: \\, \{ and \} are text; \'hh is one character.
            i += rtf[i] == '\'' ? std::min<size_t>(3, rtf.size() - i) : 1;
            out.append(rtf, start, i - start);
            continue;
        }
        std::string word;
        while (i < rtf.size() &&
               ((rtf[i] >= 'a' && rtf[i] <= 'z') || (rtf[i] >= 'A' && rtf[i] <= 'Z')))
            word += rtf[i++];
        const size_t number = i;
        if (i < rtf.size() && rtf[i] == '-')
            ++i;
        while (i < rtf.size() && rtf[i] >= '0' && rtf[i] <= '9')
            ++i;
        const std::string parameter = rtf.substr(number, i - number);
        out.append(rtf, start, i - start);
        if (word == "pard")
            firstLineSet = false;
        else if (word == "fi")
            firstLineSet = true;
        else if (word == "li" && !firstLineSet && parameter == std::to_string(twips))
            out += hang;
    }
    return out;
}

std::string BuildRtf(const std::vector<QelRtfRun>& runs) {
    std::vector<std::pair<std::string, uint8_t>> fonts;
    std::vector<uint32_t> colors;
    std::string body;
    char word[96];
    for (const QelRtfRun& run : runs) {
        size_t font = IndexOf(fonts, std::make_pair(run.face, run.charset));
        // Colour 0 of the table is "auto": indices start at 1.
        size_t color = IndexOf(colors, run.color & 0xFFFFFF) + 1;
        int halfPoints = run.points > 0 && run.points < 1600 ? run.points * 2 : 24;
        std::snprintf(word, sizeof word, "\\plain\\f%u\\fs%d\\cf%u", static_cast<unsigned>(font),
                      halfPoints, static_cast<unsigned>(color));
        body += word;
        if (run.hasBack) {
            size_t back = IndexOf(colors, run.back & 0xFFFFFF) + 1;
            std::snprintf(word, sizeof word, "\\highlight%u", static_cast<unsigned>(back));
            body += word;
        }
        body += run.bold ? "\\b" : "\\b0";
        body += run.italic ? "\\i" : "\\i0";
        body += run.underline ? "\\ul" : "\\ul0";
        body += run.strike ? "\\strike " : "\\strike0 ";
        AppendEscaped(body, run.text, false);
    }
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) {
        std::snprintf(word, sizeof word, "{\\f%u\\fcharset%u ", static_cast<unsigned>(i),
                      static_cast<unsigned>(fonts[i].second));
        rtf += word;
        AppendEscaped(rtf, fonts[i].first, true);
        rtf += ";}";
    }
    rtf += "}{\\colortbl;";
    for (uint32_t c : colors) {
        std::snprintf(word, sizeof word, "\\red%u\\green%u\\blue%u;", c & 0xFF, c >> 8 & 0xFF,
                      c >> 16 & 0xFF);
        rtf += word;
    }
    rtf += "}";
    rtf += body;
    rtf += "}";
    return rtf;
}

} // namespace qel
