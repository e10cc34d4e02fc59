// The frame probe's dumps read back (see FrameProbe.h): one state per frame, or per private
// chat.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace frameprobe {

struct FrameState {
    unsigned long window = 0; // the frame window's handle
    std::string windowText;
    std::string field;                   // the room name field
    std::vector<std::string> users[2];   // rows of the site (0) and domain (1) list
    std::string views[2];                // the chat views' HTML
    std::string input;                   // the input's HTML
    bool connecting[2] = {false, false}; // the room's busy popup is animated: it connects
};

inline std::string Unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// The dump's lines, each as its first word and the rest after the blank.
inline std::vector<std::pair<std::string, std::string>> DumpLines(const std::string& dump) {
    std::vector<std::pair<std::string, std::string>> words;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        size_t space = line.find(' ');
        words.emplace_back(line.substr(0, space),
                           space == std::string::npos ? std::string() : line.substr(space + 1));
    }
    return words;
}

inline std::vector<FrameState> ReadDump(const std::string& dump) {
    std::vector<FrameState> frames;
    for (const auto& [word, rest] : DumpLines(dump)) {
        if (word == "frame") {
            frames.emplace_back();
            size_t text = rest.find(' ');
            frames.back().window = std::strtoul(rest.substr(0, text).c_str(), nullptr, 16);
            frames.back().windowText =
                text == std::string::npos ? std::string() : Unescaped(rest.substr(text + 1));
            continue;
        }
        if (frames.empty())
            continue;
        FrameState& frame = frames.back();
        if (word == "field") {
            frame.field = Unescaped(rest);
        } else if (word == "input") {
            frame.input = Unescaped(rest);
        } else if (word == "busy" && rest.size() >= 2 && (rest[0] == '0' || rest[0] == '1')) {
            frame.connecting[rest[0] - '0'] = rest.substr(2) == "animated";
        } else if ((word == "user" || word == "view") && rest.size() >= 2 &&
                   (rest[0] == '0' || rest[0] == '1') && rest[1] == ' ') {
            int room = rest[0] - '0';
            std::string text = Unescaped(rest.substr(2));
            if (word == "user")
                frame.users[room].push_back(text);
            else
                frame.views[room] = text;
        }
    }
    return frames;
}

struct ChatState {
    std::string caption;
    std::string history; // the panes' HTML
    std::string input;
};

inline std::vector<ChatState> ReadChats(const std::string& dump) {
    std::vector<ChatState> chats;
    for (const auto& [word, escaped] : DumpLines(dump)) {
        const std::string rest = Unescaped(escaped);
        if (word == "chat")
            chats.push_back({rest, "", ""});
        else if (chats.empty())
            continue;
        else if (word == "history")
            chats.back().history = rest;
        else if (word == "input")
            chats.back().input = rest;
    }
    return chats;
}

} // namespace frameprobe
