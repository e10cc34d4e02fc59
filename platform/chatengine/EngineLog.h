// The engine stand-in's log, one line per slot call, delivery and connection event, for tests to
// read from outside. Its file: %KIVCHATENG_LOG% ("off": none), else KivChatEng.log beside the DLL.
// Thread-safe; lines of several processes may share the file.
#pragma once

#include <string>

class EngineLog {
public:
    static void Line(const std::string& text);
    // printf-style with a format of ours.
    static void Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
