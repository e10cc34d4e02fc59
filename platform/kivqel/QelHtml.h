// The chat HTML of the rich-text chat library, without any window: an incremental reader of
// the tag subset the views show, and the HTML form of a typed line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// A colour in COLORREF order (0x00BBGGRR), when one is given.
struct QelColor {
    bool set = false;
    uint32_t value = 0;
    bool operator==(const QelColor& other) const {
        return set == other.set && (!set || value == other.value);
    }
};

// What the markup says about a piece of text; what it leaves open is the view's own.
struct QelTextFormat {
    QelColor color;
    QelColor back;
    std::string face;
    int points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const QelTextFormat& other) const;
    bool operator!=(const QelTextFormat& other) const { return !(*this == other); }
};

// Text of one format. '\n' is the break that begins a line (a paragraph of the RichEdit), '\v'
// a break within a line: the line's later lines hang indented, where no line begins.
struct QelRun {
    std::string text;
    QelTextFormat format;
    std::string href;     // the address of the link the text belongs to, if any
    uint32_t anchor = 0;  // which link element (0 none): its runs form one link
    bool comment = false; // the inside of a comment, shown only with time stamps
    // The first run of a line that a fragment began: its text begins with that line's break.
    bool lineStart = false;
};

// Reads chat HTML piece by piece: a view is fed each appended fragment in turn. Tags and
// attribute names are read without regard to case; unknown tags are ignored. A tag or quote
// that the fragment ends inside is dropped, so a cut-off line cannot swallow the next one; a
// comment, font or link goes on into the next fragments of its line, until "-->" (a comment)
// or an <HTML> tag that starts a new document. A fragment that begins with "<BR>" begins a new
// line: whatever the lines before it left open ends first. Every other <BR> breaks the line it
// stands in, so that no markup begins a line. An address holding a control character makes no
// link.
class QelHtmlParser {
public:
    // The runs that the fragment completes are appended to out.
    void Feed(const char* data, size_t size, std::vector<QelRun>& out);
    void Reset();
    // Whether a fragment begins a new line: it begins with "<BR>" (in any case).
    static bool BeginsLine(const char* data, size_t size);

    // Bounds of what one tag may hold; longer tags and addresses are cut, never read past.
    static constexpr size_t kMaxHref = 2048;
    static constexpr size_t kMaxFace = 31;
    static constexpr size_t kMaxFontDepth = 256;

private:
    struct Tag;
    size_t ReadComment(const char* data, size_t size, size_t at, std::vector<QelRun>& out);
    size_t ReadMarkup(const char* data, size_t size, size_t at, std::vector<QelRun>& out);
    size_t ReadEntity(const char* data, size_t size, size_t at, std::vector<QelRun>& out);
    void ApplyTag(const Tag& tag, std::vector<QelRun>& out);
    void ResetFormat();
    QelTextFormat CurrentFormat() const;
    void Emit(const char* text, size_t size, bool comment, std::vector<QelRun>& out);
    void EmitComment(const char* text, size_t size, std::vector<QelRun>& out);

    std::vector<QelTextFormat> m_fonts; // the open FONT elements, innermost last
    size_t m_deepFonts = 0;             // open FONT elements beyond the depth kept
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
    int m_strike = 0;
    std::string m_href;
    uint32_t m_anchor = 0;
    uint32_t m_lastAnchor = 0;
    bool m_inComment = false;
    std::string m_commentTail; // the dashes a fragment ended with inside a comment
    bool m_lineStart = false;  // the next run is the first of a line
};

// "#RRGGBB" (the '#' may be missing) as a COLORREF; anything else gives no colour.
QelColor ParseHtmlColor(const std::string& value);
// HTML font sizes 1 to 7 and points.
int HtmlSizeToPoints(int size);
int PointsToHtmlSize(int points);

// The font of a typed line, as the library keeps it.
struct QelInputFont {
    int points = 12;
    uint32_t style = 0; // 1 underline, 2 bold, 4 italic, 8 strike-out
    uint32_t color = 0;
    uint32_t back = 0xFFFFFF;
    std::string face = "Arial";
};
constexpr uint32_t kQelStyleUnderline = 1;
constexpr uint32_t kQelStyleBold = 2;
constexpr uint32_t kQelStyleItalic = 4;
constexpr uint32_t kQelStyleStrike = 8;

// The HTML form of a typed line ("\r\n", "\r" or "\n" are line breaks): one FONT element on a
// page of the window's colour, with '<', '>' and '&' escaped. A line of nothing but blanks and
// line breaks gives "", so that no empty line is sent.
std::string FormatInputHtml(const std::string& text, const QelInputFont& font,
                            uint32_t windowColor);

// The HTML form of a colour: "#RRGGBB" of a COLORREF.
std::string HtmlColor(uint32_t colorref);

} // namespace qel
