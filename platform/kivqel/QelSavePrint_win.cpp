#include "QelSavePrint_win.h"

#include "QelRtf.h"

#include <commdlg.h>
#include <richedit.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qel {

namespace {

// One of these dialogs at a time on a thread: a command that comes while one stands (posted
// before it came up, or sent from another thread) would open a second one over it.
thread_local bool t_dialogUp = false;

class DialogTurn {
public:
    DialogTurn() : m_taken(!t_dialogUp) { t_dialogUp = true; }
    ~DialogTurn() {
        if (m_taken)
            t_dialogUp = false;
    }
    DialogTurn(const DialogTurn&) = delete;
    DialogTurn& operator=(const DialogTurn&) = delete;
    bool Taken() const { return m_taken; }

private:
    bool m_taken;
};

void TellFailure(HWND owner, const char* caption, const std::string& text) {
    MessageBoxA(IsWindow(owner) ? owner : nullptr, text.c_str(), caption,
                MB_OK | MB_ICONEXCLAMATION);
}

DWORD CALLBACK CollectStream(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    try {
        if (size > 0)
            reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer),
                                                           static_cast<size_t>(size));
        *done = size;
        return 0;
    } catch (...) {
        *done = 0;
        return 1;
    }
}

bool StreamOut(HWND edit, WPARAM format, std::string& out) {
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
    stream.pfnCallback = CollectStream;
    SendMessageA(edit, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
    return stream.dwError == 0;
}

// The data goes into a new file beside the chosen one, which then takes its place: a write that
// fails leaves a file that was there as it was.
bool WriteWholeFile(const std::string& path, const std::string& data) {
    const size_t slash = path.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    char temporary[MAX_PATH];
    if (!GetTempFileNameA(folder.c_str(), "kq", 0, temporary))
        return false;
    HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    bool written = file != INVALID_HANDLE_VALUE;
    if (written) {
        DWORD done = 0;
        written = data.empty() ||
                  (WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &done, nullptr) &&
                   done == data.size());
        written = CloseHandle(file) && written;
    }
    if (written &&
        MoveFileExA(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(temporary);
    return false;
}

// The chosen type's extension, for a name given without one.
void AddMissingExtension(std::string& path, const char* extension) {
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        path += extension;
}

// A document on the printer, page by page; ended, or given up when a page failed.
class PrintJob {
public:
    PrintJob(HDC dc, const char* title) : m_dc(dc) {
        DOCINFOA document = {};
        document.cbSize = sizeof document;
        document.lpszDocName = title;
        m_ok = StartDocA(dc, &document) > 0;
    }
    ~PrintJob() {
        if (m_ok && !m_ended)
            AbortDoc(m_dc);
    }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    bool Ok() const { return m_ok; }
    template <class Draw> bool Page(Draw&& draw) {
        m_ok = m_ok && StartPage(m_dc) > 0;
        if (m_ok)
            draw();
        m_ok = m_ok && EndPage(m_dc) > 0;
        return m_ok;
    }
    bool End() {
        if (!m_ok)
            return false;
        m_ended = true;
        return EndDoc(m_dc) > 0;
    }

private:
    HDC m_dc;
    bool m_ok;
    bool m_ended = false;
};

constexpr int kTwipsPerInch = 1440;

// The printable area less half an inch each side (all of it on a page too small for that), in
// the printer's pixels.
RECT PrintArea(HDC dc) {
    RECT area = {0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    const int marginX = GetDeviceCaps(dc, LOGPIXELSX) / 2;
    const int marginY = GetDeviceCaps(dc, LOGPIXELSY) / 2;
    if (area.right > 4 * marginX && area.bottom > 4 * marginY)
        InflateRect(&area, -marginX, -marginY);
    return area;
}

// The RichEdit lays out the pages itself, with all their formatting.
struct FormattedPages {
    HWND edit;
    HDC dc;
    FORMATRANGE range = {};
    LRESULT length = 0;

    FormattedPages(HWND edit, HDC dc) : edit(edit), dc(dc) {
        const int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
        const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
        RECT area = PrintArea(dc);
        range.hdc = dc;
        range.hdcTarget = dc;
        range.rcPage = {0, 0, MulDiv(GetDeviceCaps(dc, HORZRES), kTwipsPerInch, dpiX),
                        MulDiv(GetDeviceCaps(dc, VERTRES), kTwipsPerInch, dpiY)};
        range.rc = {MulDiv(area.left, kTwipsPerInch, dpiX), MulDiv(area.top, kTwipsPerInch, dpiY),
                    MulDiv(area.right, kTwipsPerInch, dpiX),
                    MulDiv(area.bottom, kTwipsPerInch, dpiY)};
        range.chrg.cpMin = 0;
        range.chrg.cpMax = -1;
        GETTEXTLENGTHEX ask = {GTL_NUMCHARS | GTL_PRECISE, 1200};
        length = SendMessageA(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ask), 0);
    }
    ~FormattedPages() { SendMessageA(edit, EM_FORMATRANGE, FALSE, 0); }
    FormattedPages(const FormattedPages&) = delete;
    FormattedPages& operator=(const FormattedPages&) = delete;

    // Where the page from first would end; first itself when the RichEdit cannot lay out pages.
    LRESULT Measure(LONG first) {
        FORMATRANGE page = range;
        page.chrg.cpMin = first;
        return SendMessageA(edit, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&page));
    }
    bool CanLayOut() { return length == 0 || Measure(0) > 0; }

    bool Print(PrintJob& job) {
        const RECT area = range.rc;
        while (range.chrg.cpMin < length) {
            LRESULT next = range.chrg.cpMin;
            range.rc = area;
            if (!job.Page([&] {
                    next =
                        SendMessageA(edit, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
                }))
                return false;
            // A page that took nothing would come again and again.
            if (next <= range.chrg.cpMin)
                break;
            range.chrg.cpMin = static_cast<LONG>(next);
        }
        return true;
    }
};

// Selects a GDI object into a DC and puts back what was there.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(m_dc, m_previous); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// The rows of a text as they fit: the first within firstWidth, the others within width, each
// broken after the last blank that fits, or inside a word longer than the width.
void WrapRow(HDC dc, const std::wstring& text, int firstWidth, int width,
             std::vector<std::wstring>& rows) {
    size_t at = 0;
    do {
        const size_t rest = text.size() - at;
        int fit = 0;
        SIZE size = {};
        GetTextExtentExPointW(dc, text.data() + at, static_cast<int>(rest),
                              at == 0 ? firstWidth : width, &fit, nullptr, &size);
        size_t take = fit > 0 ? std::min(static_cast<size_t>(fit), rest) : 1;
        if (take < rest) {
            const size_t blank = text.find_last_of(L' ', at + take);
            if (blank != std::wstring::npos && blank > at)
                take = blank - at + 1;
        }
        rows.push_back(text.substr(at, std::min(take, rest)));
        at += take;
    } while (at < text.size());
}

// A row of a printed page, so far in from the area's left.
struct PrintRow {
    int x;
    std::wstring text;
};

// The RichEdit's own plain text, each paragraph wrapped to the width.
std::vector<PrintRow> PlainRows(HDC dc, const std::wstring& text, int width) {
    std::vector<PrintRow> rows;
    std::vector<std::wstring> wrapped;
    size_t start = 0;
    for (;;) {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos)
            end = text.size();
        wrapped.clear();
        WrapRow(dc, text.substr(start, end - start), width, width, wrapped);
        for (std::wstring& row : wrapped)
            rows.push_back({0, std::move(row)});
        if (end >= text.size())
            break;
        start = end + (text.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
    }
    return rows;
}

std::wstring Wide(const std::string& text, UINT codePage) {
    if (text.empty())
        return std::wstring();
    const int size = static_cast<int>(text.size());
    int count = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (count <= 0) {
        std::wstring bytes;
        for (char c : text)
            bytes += static_cast<wchar_t>(static_cast<unsigned char>(c));
        return bytes;
    }
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, &wide[0], count);
    return wide;
}

// A view's lines as it shows them: each line's first row at the left, its later rows, which its
// breaks or the width begin, in by the indent.
std::vector<PrintRow> ShownRows(HDC dc, const QelShownText& shown, int width) {
    const int indent = std::min(
        MulDiv(shown.laterRowIndentTwips, GetDeviceCaps(dc, LOGPIXELSX), kTwipsPerInch), width / 2);
    std::vector<PrintRow> rows;
    std::vector<std::wstring> wrapped;
    for (const std::vector<std::string>& line : shown.lines) {
        for (size_t row = 0; row < line.size(); ++row) {
            wrapped.clear();
            WrapRow(dc, Wide(line[row], shown.codePage), row == 0 ? width : width - indent,
                    width - indent, wrapped);
            for (size_t k = 0; k < wrapped.size(); ++k)
                rows.push_back({row == 0 && k == 0 ? 0 : indent, std::move(wrapped[k])});
        }
    }
    return rows;
}

// For a RichEdit that lays out no pages: its text in its default font, black on the paper.
bool PrintPlainPages(HWND edit, HDC dc, PrintJob& job, const QelShownText* shown) {
    std::wstring text;
    if (!shown) {
        std::string bytes;
        if (!StreamOut(edit, SF_TEXT | SF_UNICODE, bytes))
            return false;
        text.assign(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    }
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    SendMessageA(edit, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    LOGFONTA face = {};
    face.lfHeight = -MulDiv(format.yHeight > 0 ? format.yHeight : 200,
                            GetDeviceCaps(dc, LOGPIXELSY), kTwipsPerInch);
    face.lfWeight = (format.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
    face.lfItalic = (format.dwEffects & CFE_ITALIC) != 0;
    face.lfCharSet = format.bCharSet;
    lstrcpynA(face.lfFaceName, format.szFaceName, LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&face);
    if (!font)
        return false;
    bool printed = true;
    {
        Selection selected(dc, font);
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        const int lineHeight = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
        const RECT area = PrintArea(dc);
        const int width = area.right - area.left;
        std::vector<PrintRow> rows =
            shown ? ShownRows(dc, *shown, width) : PlainRows(dc, text, width);
        while (!rows.empty() && rows.back().text.empty())
            rows.pop_back();
        const size_t perPage =
            std::max<size_t>(1, static_cast<size_t>((area.bottom - area.top) / lineHeight));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        for (size_t first = 0; printed && first < std::max<size_t>(rows.size(), 1);
             first += perPage) {
            printed = job.Page([&] {
                const size_t last = std::min(rows.size(), first + perPage);
                for (size_t i = first; i < last; ++i)
                    TextOutW(dc, area.left + rows[i].x,
                             area.top + static_cast<int>(i - first) * lineHeight,
                             rows[i].text.data(), static_cast<int>(rows[i].text.size()));
            });
        }
    }
    DeleteObject(font);
    return printed;
}

bool PrintPages(HDC dc, HWND edit, const char* title, const QelShownText* shown) {
    if (GetDeviceCaps(dc, LOGPIXELSX) <= 0 || GetDeviceCaps(dc, LOGPIXELSY) <= 0)
        return false;
    PrintJob job(dc, title);
    if (!job.Ok())
        return false;
    FormattedPages formatted(edit, dc);
    const bool printed =
        formatted.CanLayOut() ? formatted.Print(job) : PrintPlainPages(edit, dc, job, shown);
    return printed && job.End();
}

// The text in the system's code page, as the RichEdit writes plain text.
std::string InSystemCodePage(const std::string& text, UINT codePage) {
    if (codePage == CP_ACP || codePage == GetACP() || text.empty())
        return text;
    const std::wstring wide = Wide(text, codePage);
    const int size = static_cast<int>(wide.size());
    int count = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (count <= 0)
        return text;
    std::string bytes(static_cast<size_t>(count), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, &bytes[0], count, nullptr, nullptr);
    return bytes;
}

// What the print dialog hands back, given back when done.
struct PrintChoice {
    PRINTDLGA dialog = {};
    PrintChoice() = default;
    PrintChoice(const PrintChoice&) = delete;
    PrintChoice& operator=(const PrintChoice&) = delete;
    ~PrintChoice() {
        if (dialog.hDC)
            DeleteDC(dialog.hDC);
        if (dialog.hDevMode)
            GlobalFree(dialog.hDevMode);
        if (dialog.hDevNames)
            GlobalFree(dialog.hDevNames);
    }
};

} // namespace

FARPROC CommonDialogAddress(const char* name) {
    static const HMODULE library = []() -> HMODULE {
        char folder[MAX_PATH];
        UINT length = GetSystemDirectoryA(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH - 16)
            return nullptr;
        return LoadLibraryA((std::string(folder, length) + "\\comdlg32.dll").c_str());
    }();
    return library ? GetProcAddress(library, name) : nullptr;
}

bool SaveTextAs(HWND owner, HWND edit, const QelShownTextSource& shown) {
    DialogTurn turn;
    auto saveDialog = CommonDialogFunction<BOOL(WINAPI*)(OPENFILENAMEA*)>("GetSaveFileNameA");
    if (!turn.Taken() || !saveDialog)
        return false;
    char path[MAX_PATH] = "";
    OPENFILENAMEA choice = {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = owner;
    choice.lpstrFilter = "Text Files (*.txt)\0*.txt\0Rich Text Format (*.rtf)\0*.rtf\0";
    choice.nFilterIndex = 1;
    choice.lpstrFile = path;
    choice.nMaxFile = MAX_PATH;
    choice.lpstrDefExt = "txt";
    choice.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                   OFN_NOREADONLYRETURN | OFN_NOCHANGEDIR;
    // Cancelled, or the window went while the dialog stood.
    if (!saveDialog(&choice) || !IsWindow(edit))
        return true;
    const bool rich = choice.nFilterIndex == 2;
    std::string file(path);
    AddMissingExtension(file, rich ? ".rtf" : ".txt");
    QelShownText view;
    const bool shownByView = shown && shown(view);
    std::string text;
    bool read = true;
    if (shownByView && !rich) {
        text = InSystemCodePage(PlainText(view.lines), view.codePage);
    } else {
        read = StreamOut(edit, rich ? SF_RTF : SF_TEXT, text);
        if (shownByView)
            text = HangParagraphs(text, view.laterRowIndentTwips);
    }
    if (!read || !WriteWholeFile(file, text))
        TellFailure(owner, "Save As", "The conversation could not be saved to " + file + ".");
    return true;
}

bool PrintText(HWND owner, HWND edit, const QelShownTextSource& shown) {
    DialogTurn turn;
    auto printDialog = CommonDialogFunction<BOOL(WINAPI*)(PRINTDLGA*)>("PrintDlgA");
    if (!turn.Taken() || !printDialog)
        return false;
    PrintChoice choice;
    choice.dialog.lStructSize = sizeof choice.dialog;
    choice.dialog.hwndOwner = owner;
    choice.dialog.Flags =
        PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
    // Cancelled, no printer (the system said so), or the window went while the dialog stood.
    if (!printDialog(&choice.dialog) || !IsWindow(edit))
        return true;
    char title[128] = "";
    GetWindowTextA(owner, title, sizeof title);
    QelShownText view;
    const bool shownByView = shown && shown(view);
    if (!choice.dialog.hDC || !PrintPages(choice.dialog.hDC, edit, title[0] ? title : "Chat",
                                          shownByView ? &view : nullptr))
        TellFailure(owner, "Print", "The conversation could not be printed.");
    return true;
}

} // namespace qel
