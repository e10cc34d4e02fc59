// The frame probe's dump read back (see FrameProbe.h): one state per frame.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace frameprobe {

struct FrameState {
    unsigned long window = 0; // the frame window's handle
    std::string windowText;
    std::string field;                 // the room name field
    std::vector<std::string> users[2]; // rows of the site (0) and domain (1) list
    std::string views[2];              // the chat views' HTML
    std::string input;                 // the input's HTML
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

inline std::vector<FrameState> ReadDump(const std::string& dump) {
    std::vector<FrameState> frames;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        size_t space = line.find(' ');
        std::string word = line.substr(0, space);
        std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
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

} // namespace frameprobe
