#include "QelShownText.h"

#include "QelHtml.h"
#include "QelRtf.h"

#include <string_view>

namespace qel {

QelShownLines ShownLines(const QelKeptLines& kept, bool timeStamps) {
    QelShownLines lines(1, std::vector<std::string>(1));
    QelHtmlParser parser;
    std::vector<QelRun> runs;
    // Fragment by fragment, as the view writes them.
    for (size_t i = 0; i < kept.Fragments(); ++i) {
        const std::string_view fragment = kept.Fragment(i);
        runs.clear();
        parser.Feed(fragment.data(), fragment.size(), runs);
        for (const QelRun& run : runs) {
            if (run.comment && !timeStamps)
                continue;
            for (char c : RtfWrittenText(run.text)) {
                if (c == '\n')
                    lines.emplace_back(1);
                else if (c == '\v')
                    lines.back().emplace_back();
                else
                    lines.back().back() += c;
            }
        }
    }
    return lines;
}

std::string PlainText(const QelShownLines& lines) {
    std::string text;
    const std::string blanks(kQelLaterRowBlanks, ' ');
    for (size_t line = 0; line < lines.size(); ++line) {
        if (line > 0)
            text += "\r\n";
        for (size_t row = 0; row < lines[line].size(); ++row) {
            if (row > 0)
                text += "\r\n" + blanks;
            text += lines[line][row];
        }
    }
    return text;
}

} // namespace qel
