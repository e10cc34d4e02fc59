#include "ZCFirstFont.h"

#include <utility>
#include <vector>

namespace {

constexpr size_t kMaxFace = 31;
constexpr size_t npos = std::string::npos;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool StartsWithNoCase(const std::string& text, size_t at, const char* word) {
    for (size_t i = 0; word[i]; ++i) {
        if (at + i >= text.size() || Lower(text[at + i]) != word[i])
            return false;
    }
    return true;
}

// Where the comment whose inside starts at 'at' ends: after its "-->", or at an <HTML> tag,
// which the library takes for a new document that ends any comment; npos when it runs on.
size_t CommentEnd(const std::string& text, size_t at) {
    for (size_t i = at; i < text.size(); ++i) {
        if (text.compare(i, 3, "-->") == 0)
            return i + 3;
        if (StartsWithNoCase(text, i, "<html"))
            return i;
    }
    return npos;
}

// The '>' that ends the tag opened at 'at', quotes respected; npos when the text ends first.
size_t TagEnd(const std::string& text, size_t at) {
    char quote = 0;
    for (size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return npos;
}

int HexDigit(char c);

// The character of the reference at text[at] ('&') and the position after it, as the library
// reads one: a named one of six, or a number of one byte's character, ended by ';' within ten
// characters; any other '&' is itself.
size_t ReadReference(const std::string& text, size_t at, char& character) {
    static const struct {
        const char* name;
        char value;
    } kNamed[] = {{"lt", '<'},   {"gt", '>'},    {"amp", '&'},
                  {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
    character = '&';
    const size_t end = text.find(';', at + 1);
    if (end == npos || end >= at + 10)
        return at + 1;
    std::string name;
    for (size_t i = at + 1; i < end; ++i)
        name += Lower(text[i]);
    for (const auto& entity : kNamed) {
        if (name == entity.name) {
            character = entity.value;
            return end + 1;
        }
    }
    const bool hex = name.size() > 1 && name[0] == '#' && name[1] == 'x';
    const size_t first = hex ? 2 : 1;
    if (name.empty() || name[0] != '#' || name.size() <= first)
        return at + 1;
    unsigned value = 0;
    for (size_t i = first; i < name.size(); ++i) {
        const int digit = hex ? HexDigit(name[i]) : (IsDigit(name[i]) ? name[i] - '0' : -1);
        if (digit < 0 || value >= 0x10000)
            return at + 1;
        value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
    }
    if (value < 0x20 || value > 0xFF)
        return at + 1;
    character = static_cast<char>(value);
    return end + 1;
}

// An attribute's value with its references read, as the library takes it.
std::string Decoded(const std::string& value) {
    std::string decoded;
    for (size_t i = 0; i < value.size();) {
        if (value[i] != '&') {
            decoded += value[i++];
            continue;
        }
        char c = '&';
        i = ReadReference(value, i, c);
        decoded += c;
    }
    return decoded;
}

// A tag read from its inside (between '<' and '>'): its name and attribute names in lower
// case, the values with their references read.
struct Tag {
    std::string name;
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;

    // The first attribute of that name, as the library takes it.
    const std::string* Find(const char* attribute) const {
        for (const auto& entry : attributes) {
            if (entry.first == attribute)
                return &entry.second;
        }
        return nullptr;
    }
};

Tag ReadTag(const std::string& inside) {
    Tag tag;
    const size_t size = inside.size();
    size_t i = 0;
    if (i < size && inside[i] == '/') {
        tag.closing = true;
        ++i;
    }
    while (i < size && (IsLetter(inside[i]) || IsDigit(inside[i])))
        tag.name += Lower(inside[i++]);
    while (i < size) {
        while (i < size && (IsSpace(inside[i]) || inside[i] == '/'))
            ++i;
        std::string name;
        while (i < size && !IsSpace(inside[i]) && inside[i] != '=' && inside[i] != '/')
            name += Lower(inside[i++]);
        while (i < size && IsSpace(inside[i]))
            ++i;
        std::string value;
        if (i < size && inside[i] == '=') {
            ++i;
            while (i < size && IsSpace(inside[i]))
                ++i;
            if (i < size && (inside[i] == '"' || inside[i] == '\'')) {
                const char quote = inside[i++];
                const size_t start = i;
                while (i < size && inside[i] != quote)
                    ++i;
                value = Decoded(inside.substr(start, i - start));
                if (i < size)
                    ++i;
            } else {
                const size_t start = i;
                while (i < size && !IsSpace(inside[i]))
                    ++i;
                value = Decoded(inside.substr(start, i - start));
            }
        }
        if (!name.empty())
            tag.attributes.emplace_back(std::move(name), std::move(value));
        else if (i < size && value.empty())
            ++i; // a stray '='
    }
    return tag;
}

int HexDigit(char c) {
    if (IsDigit(c))
        return c - '0';
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "#RRGGBB", the '#' written or not.
std::optional<uint32_t> ReadColor(const std::string* value) {
    if (!value)
        return std::nullopt;
    const size_t at = !value->empty() && (*value)[0] == '#' ? 1 : 0;
    if (value->size() != at + 6)
        return std::nullopt;
    uint32_t rgb = 0;
    for (size_t i = at; i < value->size(); ++i) {
        const int digit = HexDigit((*value)[i]);
        if (digit < 0)
            return std::nullopt;
        rgb = rgb << 4 | static_cast<uint32_t>(digit);
    }
    return rgb;
}

// A face goes back into a quoted attribute: nothing in it may end the quote or the tag.
std::string ReadFace(const std::string* value) {
    if (!value || value->empty() || value->size() > kMaxFace)
        return std::string();
    for (char c : *value) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>' ||
            c == '&')
            return std::string();
    }
    return *value;
}

std::string ReadSize(const std::string* value) {
    if (!value)
        return std::string();
    const std::string& size = *value;
    const size_t digit = !size.empty() && (size[0] == '+' || size[0] == '-') ? 1 : 0;
    return size.size() == digit + 1 && IsDigit(size[digit]) ? size : std::string();
}

} // namespace

ZCFirstFont ZCReadFirstFont(const std::string& html) {
    ZCFirstFont font;
    size_t i = 0;
    while (i < html.size()) {
        if (html.compare(i, 4, "<!--") == 0) {
            i = CommentEnd(html, i + 4);
            continue;
        }
        const char next = i + 1 < html.size() ? html[i + 1] : '\0';
        if (html[i] != '<' || !(IsLetter(next) || next == '/' || next == '!' || next == '?')) {
            ++i; // text, or a '<' that starts no tag
            continue;
        }
        const size_t end = TagEnd(html, i);
        if (end == npos)
            break; // a tag cut off: the library drops the rest with it
        if (next != '!' && next != '?') {
            const Tag tag = ReadTag(html.substr(i + 1, end - i - 1));
            if (!tag.closing && tag.name == "body") {
                if (std::optional<uint32_t> page = ReadColor(tag.Find("bgcolor")))
                    font.page = page;
            } else if (!tag.closing && tag.name == "font") {
                font.found = true;
                font.color = ReadColor(tag.Find("color"));
                font.back = ReadColor(tag.Find("back"));
                font.face = ReadFace(tag.Find("face"));
                font.size = ReadSize(tag.Find("size"));
                return font;
            }
        }
        i = end + 1;
    }
    // No font: only the page colour, which a page without a font still has.
    ZCFirstFont page;
    page.page = font.page;
    return page;
}
