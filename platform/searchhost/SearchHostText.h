// What the search bar's host stand-in reads and writes as text: its options, its commands, the
// quoted texts of its log, the order of the client's search tools and its list of recent
// searches. Window-free.
#pragma once

#include "BCVector.h"

#include <cstdint>
#include <string>
#include <vector>

struct SearchHostOptions {
    int32_t owner = 1001;
    int32_t browserKind = 1;
    std::string logPath;
    bool embedded = false;
    bool init = false;  // calls Init as soon as the bar stands
    int closeAfter = 0; // seconds until the host closes by itself, 0: never
    // The bar's rectangle in the host window (a left of 0 makes the bar embedded).
    int left = 10, top = 10, right = 468, bottom = 46;
};

// --owner N, --kind K, --log FILE, --embedded, --init, --rect L,T,R,B, --close-after SECONDS;
// false on anything else.
bool ParseSearchHostOptions(const std::vector<std::string>& args, SearchHostOptions& options);

// A command's name and arguments, separated by '|'.
std::vector<std::string> SplitCommand(const std::string& text);

// The address that opens a tool's search for a text: the text, encoded as a query (every byte
// but letters, digits and "-._~" as %XX), takes the place of the first "%s" of the tool's url,
// or follows it as "q=" when it has none; so whatever the text, the address is the tool's own.
std::string SearchAddress(const std::string& url, const std::string& text);
std::string EncodeQueryText(const std::string& text);

// A window handle or pointer as the log writes it: "0x" and eight hexadecimal digits.
std::string HandleText(const void* handle);

// A text in double quotes; quotes, backslashes and control characters as \xNN; "(null)" for
// none.
std::string QuoteText(const char* text);

// A tool of the client's "websearch" list, with what the host needs to run its search.
struct SearchHostTool {
    int32_t group = 0;
    std::string url;
    std::string homepage;
};

// The tools in the order whose indexes the bar hands over: by group, with an exchange sort
// (each later tool with a smaller group than the one at a place is swapped into it), which
// need not keep the list's order within a group.
void OrderToolsByGroup(std::vector<SearchHostTool>& tools);

// The client's recent search texts as it lends them to the bar: its own copies of the texts,
// listed in the class library's vector, whose address the bar is given. Valid while it lives.
class SearchHostRecentList {
public:
    explicit SearchHostRecentList(std::vector<std::string> texts);
    SearchHostRecentList(const SearchHostRecentList&) = delete;
    SearchHostRecentList& operator=(const SearchHostRecentList&) = delete;

    const void* Address() const { return &m_items; }

private:
    std::vector<std::string> m_texts;
    BCVector<const char*> m_items;
};
