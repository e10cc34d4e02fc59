// Rich text of the runs a view shows, without any window: the view hands a batch of appended
// runs to its RichEdit in one stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// A run with every attribute decided.
struct QelRtfRun {
    std::string text; // '\n' for a line break
    std::string face;
    int points = 12;
    uint8_t charset = 0;
    uint32_t color = 0; // COLORREF
    bool hasBack = false;
    uint32_t back = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

// One RTF document of the runs. Their text cannot escape into control words: backslashes and
// braces are escaped, bytes above 0x7F written as \'hh, other control characters dropped.
std::string BuildRtf(const std::vector<QelRtfRun>& runs);
// The document with its paragraphs' later lines hanging by the indent where it gives them the
// indent as a whole (\li, a writer that leaves out the first line's \fi, as Wine's does): each
// \li of exactly that many twips without a \fi since its \pard gets one that takes the first
// line back to the margin. Control words are told from text as a reader tells them.
std::string HangParagraphs(const std::string& rtf, int twips);
// The run text as the document holds it (without the control characters it drops): what a
// caller counts to know where each run lands in the RichEdit.
std::string RtfWrittenText(const std::string& text);

} // namespace qel
