// The links of a window of the rich-text chat library as a user meets them: which characters of
// the RichEdit carry a link, which address the library reports for each of them, and a click on
// one. Works on a window of another thread of the process too (a private chat's panes).
#pragma once

#include "KivQel.h"

#include <windows.h>

#include <richedit.h>

#include <ostream>
#include <string>
#include <vector>

namespace qeltest {

// One run of characters that report the same address.
struct QelLinkSeen {
    std::string text;    // the characters, as the RichEdit holds them
    std::string address; // what the library reports for them ("" when it reports none)
    LONG first = 0;
    bool operator==(const QelLinkSeen& other) const {
        return text == other.text && address == other.address;
    }
};

inline void PrintTo(const QelLinkSeen& link, std::ostream* out) {
    *out << "{\"" << link.text.substr(0, 40) << (link.text.size() > 40 ? "...\"" : "\"") << " -> \""
         << link.address << "\"}";
}

// Sees the library's link reports to the outer window before the window's own handling, which
// goes on unchanged. Installed on a window for the probe's lifetime.
class QelLinkProbe {
public:
    explicit QelLinkProbe(HWND outer) : m_outer(outer) {
        SetPropA(m_outer, kProbe, this);
        m_previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(m_outer, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~QelLinkProbe() {
        if (IsWindow(m_outer)) {
            SetWindowLongPtrA(m_outer, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
            RemovePropA(m_outer, kProbe);
        }
    }
    QelLinkProbe(const QelLinkProbe&) = delete;
    QelLinkProbe& operator=(const QelLinkProbe&) = delete;

    HWND Child() const { return GetWindow(m_outer, GW_CHILD); }

    // The address the library reports for the character (pressing the left button on it, which
    // the callers leave to the library); "" when it reports none.
    std::string AddressAt(LONG at) {
        m_reported.clear();
        m_seen = false;
        Notify(at, WM_LBUTTONDOWN);
        return m_seen ? m_reported : std::string();
    }
    // The left button's release on the character: the library's "open".
    void Click(LONG at) { Notify(at, WM_LBUTTONUP); }

    // Every linked character of the RichEdit, in runs of one address.
    std::vector<QelLinkSeen> Links() {
        std::vector<std::pair<LONG, LONG>> ranges;
        GETTEXTLENGTHEX ask = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
        LONG length = static_cast<LONG>(
            SendMessageA(Child(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ask), 0));
        Collect(0, length, ranges);
        std::vector<QelLinkSeen> links;
        for (const auto& range : ranges) {
            for (LONG at = range.first; at < range.second; ++at) {
                const std::string address = AddressAt(at);
                const std::string character = TextOf(at, at + 1);
                if (at > range.first && links.back().address == address)
                    links.back().text += character;
                else
                    links.push_back({character, address, at});
            }
        }
        return links;
    }

private:
    static constexpr const char* kProbe = "QelLinkProbe";

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        QelLinkProbe* self = static_cast<QelLinkProbe*>(GetPropA(window, kProbe));
        if (!self)
            return DefWindowProcA(window, message, wParam, lParam);
        if (message == QELN_LINK && lParam) {
            const QELLINK* link = reinterpret_cast<const QELLINK*>(lParam);
            if (link->flags & QELLINK_PRESS) {
                self->m_seen = true;
                self->m_reported.assign(link->text, strnlen(link->text, sizeof link->text));
            }
        }
        return CallWindowProcA(self->m_previous, window, message, wParam, lParam);
    }

    void Notify(LONG at, UINT mouse) {
        ENLINK notice = {};
        notice.nmhdr.hwndFrom = Child();
        notice.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(Child()));
        notice.nmhdr.code = EN_LINK;
        notice.msg = mouse;
        notice.chrg = {at, at + 1};
        SendMessageA(m_outer, WM_NOTIFY, notice.nmhdr.idFrom, reinterpret_cast<LPARAM>(&notice));
    }

    // Whether [first, last) is all link (or all not): then *link says which.
    bool Uniform(LONG first, LONG last, bool* link) const {
        CHARRANGE range = {first, last};
        SendMessageA(Child(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMAT2A format = {};
        format.cbSize = sizeof format;
        SendMessageA(Child(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        *link = (format.dwEffects & CFE_LINK) != 0;
        return (format.dwMask & CFM_LINK) != 0;
    }

    // The linked ranges within [first, last), by halves until each half is one or the other.
    void Collect(LONG first, LONG last, std::vector<std::pair<LONG, LONG>>& ranges) const {
        if (first >= last)
            return;
        bool link = false;
        if (last - first == 1 || Uniform(first, last, &link)) {
            if (last - first == 1)
                Uniform(first, last, &link);
            if (!link)
                return;
            if (!ranges.empty() && ranges.back().second == first)
                ranges.back().second = last;
            else
                ranges.push_back({first, last});
            return;
        }
        LONG middle = first + (last - first) / 2;
        Collect(first, middle, ranges);
        Collect(middle, last, ranges);
    }

    std::string TextOf(LONG first, LONG last) const {
        std::string text(static_cast<size_t>(last - first) * 2 + 1, '\0');
        TEXTRANGEA range = {{first, last}, &text[0]};
        LRESULT got = SendMessageA(Child(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
        return text;
    }

    HWND m_outer;
    WNDPROC m_previous = nullptr;
    bool m_seen = false;
    std::string m_reported;
};

} // namespace qeltest
