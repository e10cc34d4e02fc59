// A view's text as it shows it, without any window: its lines (the RichEdit's paragraphs), each
// the rows that the breaks within it begin. Save writes it as plain text, and a printer on
// which the RichEdit lays out no pages prints it, both with each later row of a line standing
// in from where the lines begin, as the view shows them.
#pragma once

#include "QelKeptLines.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qel {

// How far in a view's later rows of a line stand, in twips: where no line begins.
constexpr int kQelLaterRowIndentTwips = 360;
// The blanks that a later row of a line starts with in plain text.
constexpr size_t kQelLaterRowBlanks = 4;

// Each line's rows, as the RichEdit holds their characters.
using QelShownLines = std::vector<std::vector<std::string>>;

// The lines of the HTML kept, written anew as the view writes them: comments only with time
// stamps, the control characters that the RichEdit leaves out left out.
QelShownLines ShownLines(const QelKeptLines& kept, bool timeStamps);
// One line of text for each row: lines end with "\r\n", a later row of a line starts with the
// blanks.
std::string PlainText(const QelShownLines& lines);

} // namespace qel
