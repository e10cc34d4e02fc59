// Thin wrappers of the system's controls. Each is an FwWindow, so it can be created, bound to
// a template control, and take reflected messages.
#pragma once

#include "FwWindow.h"

#include <commctrl.h>
#include <richedit.h>

#include <string>

namespace fw {

class FwButton : public FwWindow {
public:
    bool Create(const char* text, DWORD style, const RECT& rect, HWND parent, UINT id) {
        return FwWindow::Create("BUTTON", text, style, rect, parent, id);
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    void SetState(bool pushed) { SendMessage(BM_SETSTATE, pushed); }
    HANDLE SetImage(UINT type, HANDLE image) {
        return reinterpret_cast<HANDLE>(
            SendMessage(BM_SETIMAGE, type, reinterpret_cast<LPARAM>(image)));
    }
    HANDLE GetImage(UINT type) const {
        return reinterpret_cast<HANDLE>(SendMessage(BM_GETIMAGE, type));
    }
};

class FwStatic : public FwWindow {
public:
    bool Create(const char* text, DWORD style, const RECT& rect, HWND parent, UINT id) {
        return FwWindow::Create("STATIC", text, style, rect, parent, id);
    }
    HBITMAP SetBitmap(HBITMAP bitmap) {
        return reinterpret_cast<HBITMAP>(
            SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
    HICON SetIcon(HICON icon) {
        return reinterpret_cast<HICON>(
            SendMessage(STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
    }
};

class FwEdit : public FwWindow {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
        return FwWindow::Create("EDIT", "", style, rect, parent, id);
    }
    void LimitText(int chars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(chars)); }
    void SetSel(int start, int end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
    void ReplaceSel(const std::string& text, bool undo = false) {
        SendMessage(EM_REPLACESEL, undo, reinterpret_cast<LPARAM>(text.c_str()));
    }
    void SetReadOnly(bool readOnly) { SendMessage(EM_SETREADONLY, readOnly); }
};

class FwComboBox : public FwWindow {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
        return FwWindow::Create("COMBOBOX", "", style, rect, parent, id);
    }
    int AddString(const std::string& text) {
        return static_cast<int>(
            SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) {
        return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
    }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    std::string GetLBText(int index) const;
    LPARAM GetItemData(int index) const {
        return SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index));
    }
    void SetItemData(int index, LPARAM data) {
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), data);
    }
    // The edit control inside a drop-down combo box, or null.
    HWND GetEditWindow() const { return FindWindowExA(Handle(), nullptr, "Edit", nullptr); }
};

class FwListBox : public FwWindow {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
        return FwWindow::Create("LISTBOX", "", style, rect, parent, id);
    }
    int AddString(const std::string& text) {
        return static_cast<int>(
            SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    int InsertString(int index, const std::string& text) {
        return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(text.c_str())));
    }
    int DeleteString(int index) {
        return static_cast<int>(SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index)));
    }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) {
        return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
    }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    std::string GetText(int index) const;
    LPARAM GetItemData(int index) const {
        return SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index));
    }
    void SetItemData(int index, LPARAM data) {
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), data);
    }
    void SetItemHeight(int index, int height) {
        SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), height);
    }
};

class FwHeader : public FwWindow {
public:
    int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
    bool GetItem(int index, HDITEMA& item) const {
        return SendMessage(HDM_GETITEMA, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(&item)) != 0;
    }
    bool SetItem(int index, const HDITEMA& item) {
        return SendMessage(HDM_SETITEMA, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(&item)) != 0;
    }
};

class FwListView : public FwWindow {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
        return FwWindow::Create(WC_LISTVIEWA, "", style, rect, parent, id);
    }
    int InsertColumn(int index, const std::string& text, int width, int format = LVCFMT_LEFT);
    // text may be LPSTR_TEXTCALLBACKA; image -1 for none.
    int InsertItem(int index, const char* text, LPARAM data, int image = -1);
    bool SetItemText(int item, int subItem, const std::string& text);
    LPARAM GetItemData(int item) const;
    int FindByData(LPARAM data) const;
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    bool DeleteItem(int item) {
        return SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item)) != 0;
    }
    bool DeleteAllItems() { return SendMessage(LVM_DELETEALLITEMS) != 0; }
    bool SortItems(PFNLVCOMPARE compare, LPARAM parameter) {
        return SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(parameter),
                           reinterpret_cast<LPARAM>(compare)) != 0;
    }
    HWND GetHeader() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); }
    HIMAGELIST SetImageList(HIMAGELIST list, int kind) {
        return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                                                        reinterpret_cast<LPARAM>(list)));
    }
    int GetNextItem(int start, UINT flags) const {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), flags));
    }
    bool SetItemState(int item, UINT state, UINT mask);
    int GetColumnWidth(int column) const {
        return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
    }
    bool SetColumnWidth(int column, int width) {
        return SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width) != 0;
    }
    void SetBkColor(COLORREF color) { SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(color)); }
    void SetTextColor(COLORREF color) {
        SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color));
    }
    void SetTextBkColor(COLORREF color) {
        SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(color));
    }
    void SetExtendedStyle(DWORD style) {
        SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style));
    }
};

class FwTabStrip : public FwWindow {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
        return FwWindow::Create(WC_TABCONTROLA, "", style, rect, parent, id);
    }
    int InsertItem(int index, const std::string& text, int image, LPARAM parameter);
    LPARAM GetItemParam(int index) const;
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    int SetCurSel(int index) {
        return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index)));
    }
    // The display area of a window rectangle (larger = false), or the reverse.
    void AdjustRect(bool larger, RECT& rect) {
        SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(&rect));
    }
    HIMAGELIST SetImageList(HIMAGELIST list) {
        return reinterpret_cast<HIMAGELIST>(
            SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
    }
};

class FwSpin : public FwWindow {
public:
    void SetRange(int low, int high) {
        SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(low), high);
    }
    int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
    void SetPos(int position) { SendMessage(UDM_SETPOS32, 0, position); }
    void SetBuddy(HWND buddy) { SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy)); }
};

class FwAnimate : public FwWindow {
public:
    bool Open(const std::string& path) {
        return SendMessage(ACM_OPENA, 0, reinterpret_cast<LPARAM>(path.c_str())) != 0;
    }
    bool Play(int from, int to, int repeat) {
        return SendMessage(ACM_PLAY, static_cast<WPARAM>(repeat), MAKELPARAM(from, to)) != 0;
    }
    bool Stop() { return SendMessage(ACM_STOP) != 0; }
    void Close() { SendMessage(ACM_OPENA); }
};

// The rich edit control; its library is loaded once, on first use.
class FwRichEdit : public FwWindow {
public:
    // The class name of the newest rich edit library found ("RichEdit20A", else "RICHEDIT"),
    // or null when none loads.
    static const char* LoadLibraryClass();
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    COLORREF SetBackgroundColor(COLORREF color) {
        return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(color)));
    }
    void SetReadOnly(bool readOnly) { SendMessage(EM_SETREADONLY, readOnly); }
};

} // namespace fw
