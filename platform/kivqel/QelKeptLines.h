// What a view keeps of its lines besides the RichEdit, without any window: the HTML appended to
// it in its fragments (the view is written anew from them as they came), where each line begins
// in that HTML and in the RichEdit's text, and each link's characters and address. The oldest
// lines leave with their HTML and their links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class QelKeptLines {
public:
    // A link's characters in the RichEdit, [first, last), and its address.
    struct Link {
        int32_t first;
        int32_t last;
        std::string href;
    };

    // A fragment as it was appended; a line begins with each that begins with "<BR>".
    void AddFragment(const char* data, size_t size);
    // The break of the next line that has no place yet went into the RichEdit at the character;
    // what the line costs the RichEdit there (the view's own measure of it).
    void PlaceLine(int32_t at, size_t cost = 0);
    // More text went on the newest line placed (on the text before the first line, when none is).
    void AddCost(size_t cost);
    void AddLink(Link link);
    // The link over the character, or null.
    const Link* LinkAt(int32_t at) const;

    // The lines kept: one for each fragment that began a line, and the text before the first.
    size_t Lines() const;
    // The oldest lines whose place is known leave, until at most limit (at least 1) remain, with
    // their HTML and links. Answers how many characters left the start of the RichEdit's text,
    // which the places of what stays have moved by; the first line kept still begins with its
    // break, as its HTML begins with "<BR>".
    // With a budget, also until what the lines placed cost is within it.
    int32_t DropOldestLines(size_t limit, size_t budget = SIZE_MAX);
    // The lines that wait for their place.
    size_t Unplaced() const { return m_lineStarts.size() - m_placed; }
    // The RichEdit is emptied: every line placed and the text before the first line leave, and
    // of the lines waiting all but the newest ones, with their HTML and links.
    void KeepOnlyNewest(size_t lines);

    // Among the lines placed, the one that holds the character of the RichEdit's text (0 when
    // none does), and where a line's own text begins there, after its break (-1 while it has no
    // place): the line a reader sees first is found again once the view is written anew.
    size_t LineAt(int32_t at) const;
    int32_t LineTextStart(size_t line) const;

    // The view is written anew: the HTML stays; the lines' places and the links are forgotten.
    void ForgetPlaces();
    // Everything, its memory too.
    void Clear();

    const std::string& Html() const { return m_html; }
    // The fragments of the HTML, in order.
    size_t Fragments() const { return m_fragmentEnds.size(); }
    std::string_view Fragment(size_t index) const;
    size_t HeapBytes() const;

private:
    // The HTML appended before the first line break makes a line of its own.
    bool TextBeforeFirstLine() const;
    // The HTML from the character up to the start of line last (or the end) leaves, and the
    // starts of the lines [first, last).
    void EraseLines(size_t from, size_t first, size_t last);

    struct LineStart {
        size_t html;  // where its fragment begins in m_html
        int32_t text; // where its break is in the RichEdit, once placed
        size_t cost;  // what it costs there, once placed
    };

    std::string m_html;
    std::vector<size_t> m_fragmentEnds;
    std::vector<LineStart> m_lineStarts; // in order; the first m_placed ones have their place
    size_t m_placed = 0;
    size_t m_leadCost = 0;     // of the text before the first line
    std::vector<Link> m_links; // in text order
};

// What a string holds on the heap: none while its text fits in the string itself.
size_t StringHeapBytes(const std::string& text);

} // namespace qel
