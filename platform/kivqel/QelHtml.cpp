#include "QelHtml.h"

#include <cstring>

namespace qel {

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Whether data[at..] begins with the lower-case word, read without case; never past size.
bool StartsWithNoCase(const char* data, size_t size, size_t at, const char* word) {
    size_t n = std::strlen(word);
    if (size - at < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (Lower(data[at + i]) != word[i])
            return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool HasControlCharacter(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

// An attribute value with its character references replaced (an address may hold "&amp;").
std::string DecodeValue(const char* data, size_t size);

// The position of the '>' that ends the tag opened at 'at' (quotes respected), or size.
size_t FindTagEnd(const char* data, size_t size, size_t at) {
    char quote = 0;
    for (size_t i = at + 1; i < size; ++i) {
        char c = data[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return size;
}

// The character of the reference at data[at] ('&') and the position after it; a '&' that
// starts no known reference is itself, and the position after it.
size_t DecodeEntity(const char* data, size_t size, size_t at, char* character) {
    static const struct {
        const char* name;
        char value;
    } kNamed[] = {{"lt", '<'},   {"gt", '>'},    {"amp", '&'},
                  {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
    *character = '&';
    size_t limit = size - at > 10 ? at + 10 : size;
    size_t semicolon = at + 1;
    while (semicolon < limit && data[semicolon] != ';')
        ++semicolon;
    if (semicolon >= limit)
        return at + 1;
    std::string name;
    for (size_t k = at + 1; k < semicolon; ++k)
        name += Lower(data[k]);
    for (const auto& entity : kNamed) {
        if (name == entity.name) {
            *character = entity.value;
            return semicolon + 1;
        }
    }
    if (name.size() >= 2 && name[0] == '#') {
        bool hex = name[1] == 'x';
        unsigned value = 0;
        bool ok = name.size() > (hex ? 2u : 1u);
        for (size_t k = hex ? 2 : 1; k < name.size() && ok; ++k) {
            int digit =
                hex ? HexDigit(name[k]) : (name[k] >= '0' && name[k] <= '9' ? name[k] - '0' : -1);
            ok = digit >= 0 && value < 0x10000;
            value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
        }
        // Only characters of a single byte: wider ones have no ANSI form here.
        if (ok && value >= 0x20 && value <= 0xFF) {
            *character = static_cast<char>(value);
            return semicolon + 1;
        }
    }
    return at + 1;
}

std::string DecodeValue(const char* data, size_t size) {
    std::string value;
    for (size_t i = 0; i < size;) {
        if (data[i] == '&') {
            char c;
            i = DecodeEntity(data, size, i, &c);
            value += c;
        } else {
            value += data[i++];
        }
    }
    return value;
}

} // namespace

bool QelTextFormat::operator==(const QelTextFormat& other) const {
    return color == other.color && back == other.back && face == other.face &&
           points == other.points && bold == other.bold && italic == other.italic &&
           underline == other.underline && strike == other.strike;
}

// One tag: its lower-case name, whether it closes an element, and its attributes.
struct QelHtmlParser::Tag {
    std::string name;
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;

    const std::string* Find(const char* attribute) const {
        for (const auto& entry : attributes) {
            if (entry.first == attribute)
                return &entry.second;
        }
        return nullptr;
    }

    // Reads the inside of a tag, between '<' and '>'.
    static Tag Read(const char* data, size_t size) {
        Tag tag;
        size_t i = 0;
        if (i < size && data[i] == '/') {
            tag.closing = true;
            ++i;
        }
        while (i < size && (IsLetter(data[i]) || (data[i] >= '0' && data[i] <= '9')))
            tag.name += Lower(data[i++]);
        while (i < size) {
            while (i < size && (IsSpace(data[i]) || data[i] == '/'))
                ++i;
            std::string name;
            while (i < size && !IsSpace(data[i]) && data[i] != '=' && data[i] != '/')
                name += Lower(data[i++]);
            while (i < size && IsSpace(data[i]))
                ++i;
            std::string value;
            if (i < size && data[i] == '=') {
                ++i;
                while (i < size && IsSpace(data[i]))
                    ++i;
                if (i < size && (data[i] == '"' || data[i] == '\'')) {
                    char quote = data[i++];
                    size_t start = i;
                    while (i < size && data[i] != quote)
                        ++i;
                    value = DecodeValue(data + start, i - start);
                    if (i < size)
                        ++i;
                } else {
                    size_t start = i;
                    while (i < size && !IsSpace(data[i]))
                        ++i;
                    value = DecodeValue(data + start, i - start);
                }
            }
            if (!name.empty())
                tag.attributes.emplace_back(std::move(name), std::move(value));
            else if (i < size && value.empty())
                ++i; // a stray '=' or the like
        }
        return tag;
    }
};

void QelHtmlParser::Reset() {
    ResetFormat();
    m_inComment = false;
    m_commentTail.clear();
    m_lineStart = false;
}

bool QelHtmlParser::BeginsLine(const char* data, size_t size) {
    return data && StartsWithNoCase(data, size, 0, "<br>");
}

void QelHtmlParser::ResetFormat() {
    m_fonts.clear();
    m_deepFonts = 0;
    m_bold = m_italic = m_underline = m_strike = 0;
    m_href.clear();
    m_anchor = 0;
}

QelTextFormat QelHtmlParser::CurrentFormat() const {
    QelTextFormat format = m_fonts.empty() ? QelTextFormat() : m_fonts.back();
    format.bold = m_bold > 0;
    format.italic = m_italic > 0;
    format.underline = m_underline > 0;
    format.strike = m_strike > 0;
    return format;
}

void QelHtmlParser::Emit(const char* text, size_t size, bool comment, std::vector<QelRun>& out) {
    if (size == 0)
        return;
    QelTextFormat format = CurrentFormat();
    uint32_t anchor = comment ? 0 : m_anchor;
    // A line's first run stands alone, so that a view knows where in its text the line begins.
    if (!out.empty() && !m_lineStart) {
        QelRun& last = out.back();
        if (last.comment == comment && last.anchor == anchor && last.format == format) {
            last.text.append(text, size);
            return;
        }
    }
    QelRun run;
    run.text.assign(text, size);
    run.format = std::move(format);
    run.anchor = anchor;
    if (anchor)
        run.href = m_href;
    run.comment = comment;
    run.lineStart = m_lineStart;
    m_lineStart = false;
    out.push_back(std::move(run));
}

// A comment shows as text does: line ends and tabs as blanks, other control characters not.
void QelHtmlParser::EmitComment(const char* text, size_t size, std::vector<QelRun>& out) {
    std::string shown;
    shown.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x20)
            shown += c;
        else if (c == '\n' || c == '\t')
            shown += ' ';
    }
    Emit(shown.data(), shown.size(), true, out);
}

void QelHtmlParser::Feed(const char* data, size_t size, std::vector<QelRun>& out) {
    if (!data)
        return;
    size_t i = 0;
    if (BeginsLine(data, size)) {
        // A new line: nothing that the lines before it left open (a comment, a font, a
        // link) goes on into it, whoever wrote them.
        if (m_inComment)
            Emit(m_commentTail.data(), m_commentTail.size(), true, out);
        Reset();
        m_lineStart = true; // the break of its "<BR>" comes first
        Emit("\n", 1, false, out);
        i = 4;
    }
    if (m_inComment && !m_commentTail.empty()) {
        // A "--" at the end of the last fragment may end the comment with this one's ">".
        std::string tail;
        tail.swap(m_commentTail);
        if (size > 0 && data[0] == '>' && tail.size() == 2) {
            m_inComment = false;
            i = 1;
        } else if (tail.size() == 1 && size >= 2 && data[0] == '-' && data[1] == '>') {
            m_inComment = false;
            i = 2;
        } else {
            Emit(tail.data(), tail.size(), true, out);
        }
    }
    size_t text = i; // start of plain text not yet emitted
    while (i < size) {
        if (m_inComment) {
            i = ReadComment(data, size, i, out);
            text = i;
            continue;
        }
        char c = data[i];
        if (c == '<' || c == '&' || static_cast<unsigned char>(c) < 0x20) {
            Emit(data + text, i - text, false, out);
            if (c == '<') {
                i = ReadMarkup(data, size, i, out);
            } else if (c == '&') {
                i = ReadEntity(data, size, i, out);
            } else {
                // Line ends of the source are blanks; other control characters show nothing.
                if (c == '\n' || c == '\t')
                    Emit(" ", 1, false, out);
                ++i;
            }
            text = i;
            continue;
        }
        ++i;
    }
    if (!m_inComment)
        Emit(data + text, i - text, false, out);
}

size_t QelHtmlParser::ReadComment(const char* data, size_t size, size_t at,
                                  std::vector<QelRun>& out) {
    for (size_t i = at; i < size; ++i) {
        if (data[i] == '-' && size - i >= 3 && data[i + 1] == '-' && data[i + 2] == '>') {
            EmitComment(data + at, i - at, out);
            m_inComment = false;
            return i + 3;
        }
        if (data[i] == '<' && StartsWithNoCase(data, size, i, "<html")) {
            EmitComment(data + at, i - at, out);
            m_inComment = false;
            return i;
        }
    }
    // Keep trailing dashes back: the next fragment may close the comment.
    size_t end = size;
    while (end > at && size - end < 2 && data[end - 1] == '-')
        --end;
    EmitComment(data + at, end - at, out);
    m_commentTail.assign(data + end, size - end);
    return size;
}

size_t QelHtmlParser::ReadMarkup(const char* data, size_t size, size_t at,
                                 std::vector<QelRun>& out) {
    if (StartsWithNoCase(data, size, at, "<!--")) {
        m_inComment = true;
        return at + 4;
    }
    bool tagStart = size - at >= 2 && (IsLetter(data[at + 1]) || data[at + 1] == '/' ||
                                       data[at + 1] == '!' || data[at + 1] == '?');
    if (!tagStart) {
        if (size - at == 1)
            return size; // a '<' that the fragment ends with: a cut-off tag
        Emit("<", 1, false, out);
        return at + 1;
    }
    size_t end = FindTagEnd(data, size, at);
    if (end >= size)
        return size; // cut off: dropped with the rest of the fragment
    if (data[at + 1] != '!' && data[at + 1] != '?')
        ApplyTag(Tag::Read(data + at + 1, end - at - 1), out);
    return end + 1;
}

size_t QelHtmlParser::ReadEntity(const char* data, size_t size, size_t at,
                                 std::vector<QelRun>& out) {
    char c = '&';
    size_t next = DecodeEntity(data, size, at, &c);
    Emit(&c, 1, false, out);
    return next;
}

void QelHtmlParser::ApplyTag(const Tag& tag, std::vector<QelRun>& out) {
    const std::string& name = tag.name;
    if (name == "html") {
        // A new document: nothing that an earlier one left open goes on.
        ResetFormat();
        return;
    }
    if (name == "br") {
        // Only a fragment's own first "<BR>" begins a line; any other breaks the line it is in.
        if (!tag.closing)
            Emit("\v", 1, false, out);
        return;
    }
    int* counter = nullptr;
    if (name == "b" || name == "strong")
        counter = &m_bold;
    else if (name == "i" || name == "em")
        counter = &m_italic;
    else if (name == "u")
        counter = &m_underline;
    else if (name == "s" || name == "strike")
        counter = &m_strike;
    if (counter) {
        if (!tag.closing)
            ++*counter;
        else if (*counter > 0)
            --*counter;
        return;
    }
    if (name == "font") {
        if (tag.closing) {
            if (m_deepFonts > 0)
                --m_deepFonts;
            else if (!m_fonts.empty())
                m_fonts.pop_back();
            return;
        }
        if (m_fonts.size() >= kMaxFontDepth) {
            ++m_deepFonts; // counted, so that the closing tags still match
            return;
        }
        QelTextFormat font = m_fonts.empty() ? QelTextFormat() : m_fonts.back();
        if (const std::string* color = tag.Find("color")) {
            QelColor parsed = ParseHtmlColor(*color);
            if (parsed.set)
                font.color = parsed;
        }
        if (const std::string* back = tag.Find("back")) {
            QelColor parsed = ParseHtmlColor(*back);
            if (parsed.set)
                font.back = parsed;
        }
        if (const std::string* face = tag.Find("face")) {
            if (!face->empty())
                font.face = face->substr(0, kMaxFace);
        }
        if (const std::string* size = tag.Find("size")) {
            // 1 to 7, or relative to 3 with a sign.
            const std::string& s = *size;
            size_t k = 0;
            int sign = 0;
            if (k < s.size() && (s[k] == '+' || s[k] == '-'))
                sign = s[k++] == '+' ? 1 : -1;
            if (k + 1 == s.size() && s[k] >= '0' && s[k] <= '9') {
                int value = s[k] - '0';
                value = sign ? 3 + sign * value : value;
                value = value < 1 ? 1 : (value > 7 ? 7 : value);
                font.points = HtmlSizeToPoints(value);
            }
        }
        m_fonts.push_back(std::move(font));
        return;
    }
    if (name == "a") {
        m_href.clear();
        m_anchor = 0;
        if (tag.closing)
            return;
        const std::string* href = tag.Find("href");
        // An address with a control character is no link: a reader of the address could take
        // a line of it for the whole (the tooltip one address, the click another).
        if (href && !href->empty() && !HasControlCharacter(*href)) {
            m_href = href->substr(0, kMaxHref);
            m_anchor = ++m_lastAnchor;
            if (m_anchor == 0)
                m_anchor = ++m_lastAnchor;
        }
    }
}

QelColor ParseHtmlColor(const std::string& value) {
    size_t at = !value.empty() && value[0] == '#' ? 1 : 0;
    QelColor color;
    if (value.size() != at + 6)
        return color;
    uint32_t rgb = 0;
    for (size_t k = at; k < value.size(); ++k) {
        int digit = HexDigit(value[k]);
        if (digit < 0)
            return color;
        rgb = rgb << 4 | static_cast<uint32_t>(digit);
    }
    color.set = true;
    color.value = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    return color;
}

namespace {
const int kSizePoints[] = {8, 10, 12, 14, 18, 24, 36};
}

int HtmlSizeToPoints(int size) {
    size = size < 1 ? 1 : (size > 7 ? 7 : size);
    return kSizePoints[size - 1];
}

int PointsToHtmlSize(int points) {
    for (int size = 1; size < 7; ++size) {
        if (points <= kSizePoints[size - 1])
            return size;
    }
    return 7;
}

std::string HtmlColor(uint32_t colorref) {
    static const char kHex[] = "0123456789ABCDEF";
    uint32_t rgb = (colorref & 0xFF) << 16 | (colorref & 0xFF00) | (colorref >> 16 & 0xFF);
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        text += kHex[rgb >> shift & 0xF];
    return text;
}

std::string FormatInputHtml(const std::string& text, const QelInputFont& font,
                            uint32_t windowColor) {
    bool blank = true;
    for (char c : text) {
        if (!IsSpace(c)) {
            blank = false;
            break;
        }
    }
    if (blank)
        return std::string();
    std::string face;
    for (char c : font.face.substr(0, QelHtmlParser::kMaxFace)) {
        if (c != '"' && c != '<' && c != '>' && c != '&')
            face += c;
    }
    std::string html = "<HTML><BODY BGCOLOR=\"" + HtmlColor(windowColor) + "\"><FONT COLOR=\"" +
                       HtmlColor(font.color) + "\" BACK=\"" + HtmlColor(font.back) + "\" FACE=\"" +
                       face + "\" SIZE=" + std::to_string(PointsToHtmlSize(font.points)) + ">";
    static const struct {
        uint32_t bit;
        const char* open;
        const char* close;
    } kStyles[] = {{kQelStyleBold, "<B>", "</B>"},
                   {kQelStyleItalic, "<I>", "</I>"},
                   {kQelStyleUnderline, "<U>", "</U>"},
                   {kQelStyleStrike, "<S>", "</S>"}};
    for (const auto& style : kStyles) {
        if (font.style & style.bit)
            html += style.open;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        switch (c) {
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '&':
            html += "&amp;";
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            html += "<BR>";
            break;
        case '\n':
            html += "<BR>";
            break;
        default:
            html += c;
        }
    }
    for (size_t k = sizeof kStyles / sizeof kStyles[0]; k-- > 0;) {
        if (font.style & kStyles[k].bit)
            html += kStyles[k].close;
    }
    html += "</FONT></HTML>";
    return html;
}

} // namespace qel
