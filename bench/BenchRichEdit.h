// A plain RichEdit as the benchmarks and probes drive it: its length and an RTF stream into it.
#pragma once

#include <windows.h>

#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <string>

inline LONG RichEditLength(HWND edit) {
    GETTEXTLENGTHEX ask = {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<LONG>(
        SendMessageA(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ask), 0));
}

// The RTF into the selection (SFF_SELECTION) or in place of the whole text.
inline void StreamRtfIn(HWND edit, const std::string& rtf, bool selection) {
    struct Source {
        const std::string* text;
        size_t at;
        static DWORD CALLBACK Read(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
            Source* source = reinterpret_cast<Source*>(cookie);
            const size_t n = std::min(source->text->size() - source->at,
                                      static_cast<size_t>(std::max(size, 0L)));
            std::memcpy(buffer, source->text->data() + source->at, n);
            source->at += n;
            *read = static_cast<LONG>(n);
            return 0;
        }
    } source = {&rtf, 0};
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = Source::Read;
    SendMessageA(edit, EM_STREAMIN, SF_RTF | (selection ? SFF_SELECTION : 0),
                 reinterpret_cast<LPARAM>(&stream));
}
