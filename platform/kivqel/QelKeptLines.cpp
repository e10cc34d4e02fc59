#include "QelKeptLines.h"

#include "QelHtml.h"

#include <algorithm>

namespace qel {

void QelKeptLines::AddFragment(const char* data, size_t size) {
    if (!data || size == 0)
        return;
    if (QelHtmlParser::BeginsLine(data, size))
        m_lineStarts.push_back({m_html.size(), -1, 0});
    m_html.append(data, size);
    m_fragmentEnds.push_back(m_html.size());
}

void QelKeptLines::PlaceLine(int32_t at, size_t cost) {
    if (m_placed < m_lineStarts.size()) {
        m_lineStarts[m_placed].text = at;
        m_lineStarts[m_placed].cost = cost;
        ++m_placed;
    }
}

void QelKeptLines::AddCost(size_t cost) {
    (m_placed > 0 ? m_lineStarts[m_placed - 1].cost : m_leadCost) += cost;
}

void QelKeptLines::AddLink(Link link) {
    m_links.push_back(std::move(link));
}

const QelKeptLines::Link* QelKeptLines::LinkAt(int32_t at) const {
    auto it =
        std::upper_bound(m_links.begin(), m_links.end(), at,
                         [](int32_t position, const Link& link) { return position < link.first; });
    if (it == m_links.begin())
        return nullptr;
    --it;
    return at < it->last ? &*it : nullptr;
}

std::string_view QelKeptLines::Fragment(size_t index) const {
    if (index >= m_fragmentEnds.size())
        return {};
    const size_t start = index > 0 ? m_fragmentEnds[index - 1] : 0;
    return std::string_view(m_html).substr(start, m_fragmentEnds[index] - start);
}

bool QelKeptLines::TextBeforeFirstLine() const {
    return m_lineStarts.empty() ? !m_html.empty() : m_lineStarts.front().html > 0;
}

size_t QelKeptLines::Lines() const {
    return m_lineStarts.size() + (TextBeforeFirstLine() ? 1 : 0);
}

int32_t QelKeptLines::DropOldestLines(size_t limit, size_t budget) {
    limit = std::max<size_t>(limit, 1);
    const size_t lines = Lines();
    if (m_placed == 0)
        return 0;
    // The first line that stays: limit lines from the end, the oldest of the newest lines placed
    // whose cost the budget holds, or the last one placed.
    size_t first = lines > limit ? m_lineStarts.size() - limit : 0;
    bool leadLeaves = lines > limit;
    size_t cost = 0;
    size_t fits = m_placed;
    while (fits > 0 && cost + m_lineStarts[fits - 1].cost <= budget)
        cost += m_lineStarts[--fits].cost;
    leadLeaves = leadLeaves || fits > 0 || cost + m_leadCost > budget;
    first = std::min(std::max(first, fits), m_placed - 1);
    const size_t html = m_lineStarts[first].html;
    const int32_t text = std::max(m_lineStarts[first].text, 0);
    if (html == 0 || (first == 0 && !leadLeaves))
        return 0;

    EraseLines(0, 0, first);
    m_placed -= first;
    m_leadCost = 0;
    for (size_t i = 0; i < m_placed; ++i)
        m_lineStarts[i].text -= text;

    auto gone = std::find_if(m_links.begin(), m_links.end(),
                             [&](const Link& link) { return link.last > text; });
    m_links.erase(m_links.begin(), gone);
    for (Link& link : m_links) {
        link.first = std::max(link.first - text, 0);
        link.last -= text;
    }
    return text;
}

void QelKeptLines::KeepOnlyNewest(size_t lines) {
    EraseLines(0, 0, m_lineStarts.size() - std::min(lines, Unplaced()));
    m_placed = 0;
    m_leadCost = 0;
    m_links.clear();
}

void QelKeptLines::EraseLines(size_t from, size_t first, size_t last) {
    const size_t to = last < m_lineStarts.size() ? m_lineStarts[last].html : m_html.size();
    const size_t gone = to - from;
    m_html.erase(from, gone);
    // A line begins a fragment: the fragments end where lines begin, or inside them.
    auto begin = std::upper_bound(m_fragmentEnds.begin(), m_fragmentEnds.end(), from);
    auto end = std::upper_bound(begin, m_fragmentEnds.end(), to);
    for (auto it = end; it != m_fragmentEnds.end(); ++it)
        *it -= gone;
    m_fragmentEnds.erase(begin, end);
    for (size_t i = last; i < m_lineStarts.size(); ++i)
        m_lineStarts[i].html -= gone;
    m_lineStarts.erase(m_lineStarts.begin() + static_cast<ptrdiff_t>(first),
                       m_lineStarts.begin() + static_cast<ptrdiff_t>(last));
}

size_t QelKeptLines::LineAt(int32_t at) const {
    const auto placed = m_lineStarts.begin() + static_cast<ptrdiff_t>(m_placed);
    const auto after = std::upper_bound(
        m_lineStarts.begin(), placed, at,
        [](int32_t position, const LineStart& line) { return position < line.text; });
    const size_t breaks = static_cast<size_t>(after - m_lineStarts.begin());
    if (breaks == 0)
        return 0;
    return breaks - 1 + (TextBeforeFirstLine() ? 1 : 0);
}

int32_t QelKeptLines::LineTextStart(size_t line) const {
    if (TextBeforeFirstLine()) {
        if (line == 0)
            return 0;
        --line;
    }
    return line < m_placed ? m_lineStarts[line].text + 1 : -1;
}

void QelKeptLines::ForgetPlaces() {
    m_placed = 0;
    m_leadCost = 0;
    for (LineStart& start : m_lineStarts) {
        start.text = -1;
        start.cost = 0;
    }
    m_links.clear();
}

void QelKeptLines::Clear() {
    std::string().swap(m_html);
    std::vector<size_t>().swap(m_fragmentEnds);
    std::vector<LineStart>().swap(m_lineStarts);
    m_placed = 0;
    m_leadCost = 0;
    std::vector<Link>().swap(m_links);
}

size_t StringHeapBytes(const std::string& text) {
    static const size_t inPlace = std::string().capacity();
    return text.capacity() > inPlace ? text.capacity() + 1 : 0;
}

size_t QelKeptLines::HeapBytes() const {
    size_t bytes = StringHeapBytes(m_html) + m_fragmentEnds.capacity() * sizeof(size_t) +
                   m_lineStarts.capacity() * sizeof(LineStart) + m_links.capacity() * sizeof(Link);
    for (const Link& link : m_links)
        bytes += StringHeapBytes(link.href);
    return bytes;
}

} // namespace qel
