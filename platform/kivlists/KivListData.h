// The lists the stand-in's list server delivers: compiled-in tables, which a data file can
// replace list by list. Window-free.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct KivListItem {
    std::map<std::string, int32_t> values;
    std::map<std::string, std::string> texts;
};

struct KivListTable {
    std::vector<KivListItem> items;
    bool hasImages = false; // the "interest" list: one image per item and one spare
};

using KivListSet = std::map<std::string, KivListTable>;

// "interest" and "websearch" as the client knows them without a data file.
KivListSet BuiltInLists();

// Applies a data file to the lists. A section "[name]" replaces that list with its lines;
// "[-name]" removes the list. Lines of "interest": a name; of "websearch":
// group|name|url|homepage|description, where a field "~" is one the item lacks. Blank lines and
// lines starting with ';' are skipped, and so are lines that do not hold their fields, and lines
// beyond kMaxListItems.
constexpr size_t kMaxListItems = 1000;
void ApplyListFile(const std::string& text, KivListSet& lists);

// An "interest" table from names: item i gets code 100 + i and icon i.
KivListTable MakeInterestTable(const std::vector<std::string>& names);
