// A plain RichEdit as the benchmarks and probes drive it: its length and an RTF stream into it
// and out of it.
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

// A string read as an EM_STREAMIN reads its stream, from its start.
class RtfSource {
public:
    explicit RtfSource(const std::string& text) : m_text(&text) {
        m_stream.dwCookie = reinterpret_cast<DWORD_PTR>(this);
        m_stream.pfnCallback = Read;
    }
    RtfSource(const RtfSource&) = delete;
    RtfSource& operator=(const RtfSource&) = delete;
    LPARAM Stream() { return reinterpret_cast<LPARAM>(&m_stream); }

private:
    static DWORD CALLBACK Read(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
        RtfSource* source = reinterpret_cast<RtfSource*>(cookie);
        const size_t n = std::min(source->m_text->size() - source->m_at,
                                  static_cast<size_t>(std::max(size, 0L)));
        std::memcpy(buffer, source->m_text->data() + source->m_at, n);
        source->m_at += n;
        *read = static_cast<LONG>(n);
        return 0;
    }

    const std::string* m_text;
    size_t m_at = 0;
    EDITSTREAM m_stream = {};
};

// The RTF into the selection (SFF_SELECTION) or in place of the whole text.
inline void StreamRtfIn(HWND edit, const std::string& rtf, bool selection) {
    RtfSource source(rtf);
    SendMessageA(edit, EM_STREAMIN, SF_RTF | (selection ? SFF_SELECTION : 0), source.Stream());
}

// The whole text as the RichEdit writes it in RTF.
inline std::string StreamRtfOut(HWND edit) {
    struct Sink {
        static DWORD CALLBACK Write(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* written) {
            reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer),
                                                           static_cast<size_t>(size));
            *written = size;
            return 0;
        }
    };
    std::string rtf;
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
    stream.pfnCallback = Sink::Write;
    SendMessageA(edit, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    return rtf;
}

// The characters made a link (CFE_LINK), as a chat view marks the link to a line's sender.
inline void MarkLink(HWND edit, CHARRANGE range) {
    CHARFORMAT2A link = {};
    link.cbSize = sizeof link;
    link.dwMask = CFM_LINK;
    link.dwEffects = CFE_LINK;
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&link));
}
