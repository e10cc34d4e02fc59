#include "KivListData.h"

#include "KivLists.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>

namespace {

const char* const kInterests[] = {
    "Art",    "Books",  "Business", "Cars", "Computers", "Cooking", "Education", "Games",
    "Health", "Movies", "Music",    "News", "Science",   "Sports",  "Travel",
};

struct WebSearchEntry {
    int32_t group;
    const char* name;
    const char* url;
    const char* homepage;
    const char* description;
};

// Groups as the search bar sorts them: 1 stands alone, "_" names a caption.
const WebSearchEntry kWebSearch[] = {
    {1, "Web Search", "http://search.test/find?q=%s", "http://search.test/",
     "Search the whole Web"},
    {10, "News", "http://news.test/?q=%s", "http://news.test/", "Search the news"},
    {10, "Headlines", "http://news.test/top?q=%s", "http://news.test/top", "Latest headlines"},
    {10, "Archive", "http://news.test/old?q=%s", "http://news.test/old", "Older news"},
    {20, "_Shopping", "", "", ""},
    {20, "Books", "http://shop.test/books?q=%s", "http://shop.test/", "Find a book"},
    {20, "Music", "http://shop.test/music?q=%s", "http://shop.test/", "Find a record"},
    {30, "Dictionary", "http://words.test/?w=%s", "http://words.test/", "Look up a word"},
};

// A "websearch" field written as this is left out of its item.
constexpr char kMissingField[] = "~";

std::string Trim(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t at = line.find(separator, start);
        fields.push_back(Trim(line.substr(start, at == std::string::npos ? at : at - start)));
        if (at == std::string::npos)
            return fields;
        start = at + 1;
    }
}

KivListItem WebSearchItem(int32_t group, const std::string& name, const std::string& url,
                          const std::string& homepage, const std::string& description) {
    KivListItem item;
    item.values[KIVLIST_FIELD_GROUP] = group;
    item.texts[KIVLIST_FIELD_NAME] = name;
    item.texts[KIVLIST_FIELD_URL] = url;
    item.texts[KIVLIST_FIELD_HOMEPAGE] = homepage;
    item.texts[KIVLIST_FIELD_DESCRIPTION] = description;
    return item;
}

bool ParseGroup(const std::string& text, int32_t& group) {
    if (text.empty())
        return false;
    char* rest = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &rest, 10);
    if (*rest != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX)
        return false;
    group = static_cast<int32_t>(value);
    return true;
}

// Adds one data line to the list named; false when the line does not hold its fields.
bool AddLine(const std::string& list, const std::string& line, std::vector<std::string>& names,
             KivListTable& table) {
    if (list == KIVLIST_INTEREST) {
        names.push_back(line);
        return true;
    }
    if (list == KIVLIST_WEBSEARCH) {
        std::vector<std::string> f = Split(line, '|');
        int32_t group = 0;
        if (f.size() != 5 || (f[0] != kMissingField && !ParseGroup(f[0], group)) || f[1].empty())
            return false;
        KivListItem item = WebSearchItem(group, f[1], f[2], f[3], f[4]);
        // A client's list may lack a field of an item.
        if (f[0] == kMissingField)
            item.values.erase(KIVLIST_FIELD_GROUP);
        for (auto text = item.texts.begin(); text != item.texts.end();)
            text = text->second == kMissingField ? item.texts.erase(text) : std::next(text);
        table.items.push_back(item);
        return true;
    }
    // Any other list: each line an item with a name.
    KivListItem item;
    item.texts[KIVLIST_FIELD_NAME] = line;
    table.items.push_back(item);
    return true;
}

} // namespace

KivListTable MakeInterestTable(const std::vector<std::string>& names) {
    KivListTable table;
    table.hasImages = true;
    for (size_t i = 0; i < names.size(); ++i) {
        KivListItem item;
        item.values[KIVLIST_FIELD_CODE] = KIVLIST_INTEREST_CODE_BASE + static_cast<int32_t>(i);
        item.values[KIVLIST_FIELD_ICON] = static_cast<int32_t>(i);
        item.texts[KIVLIST_FIELD_NAME] = names[i];
        table.items.push_back(item);
    }
    return table;
}

KivListSet BuiltInLists() {
    KivListSet lists;
    lists[KIVLIST_INTEREST] =
        MakeInterestTable(std::vector<std::string>(std::begin(kInterests), std::end(kInterests)));
    KivListTable& web = lists[KIVLIST_WEBSEARCH];
    for (const WebSearchEntry& e : kWebSearch)
        web.items.push_back(WebSearchItem(e.group, e.name, e.url, e.homepage, e.description));
    return lists;
}

void ApplyListFile(const std::string& text, KivListSet& lists) {
    std::string current;
    std::vector<std::string> names;
    KivListTable table;
    auto finish = [&] {
        if (current.empty())
            return;
        lists[current] = current == KIVLIST_INTEREST ? MakeInterestTable(names) : table;
        current.clear();
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            finish();
            std::string name = Trim(line.substr(1, line.size() - 2));
            if (!name.empty() && name[0] == '-') {
                lists.erase(Trim(name.substr(1)));
            } else if (!name.empty()) {
                current = name;
                names.clear();
                table = KivListTable();
            }
            continue;
        }
        if (current.empty() || names.size() + table.items.size() >= kMaxListItems)
            continue;
        AddLine(current, line, names, table);
    }
    finish();
}
