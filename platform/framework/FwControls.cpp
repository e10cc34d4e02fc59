#include "FwControls.h"

#include <richedit.h>

#include <vector>

namespace fw {

namespace {

std::string ItemText(HWND window, UINT lengthMessage, UINT textMessage, int index) {
    LRESULT length = SendMessageA(window, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length <= 0)
        return std::string();
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    LRESULT copied = SendMessageA(window, textMessage, static_cast<WPARAM>(index),
                                  reinterpret_cast<LPARAM>(buffer.data()));
    if (copied <= 0)
        return std::string();
    return std::string(buffer.data(), static_cast<size_t>(copied) < buffer.size()
                                          ? static_cast<size_t>(copied)
                                          : buffer.size() - 1);
}

} // namespace

std::string FwComboBox::GetLBText(int index) const {
    return ItemText(Handle(), CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

std::string FwListBox::GetText(int index) const {
    return ItemText(Handle(), LB_GETTEXTLEN, LB_GETTEXT, index);
}

int FwListView::InsertColumn(int index, const std::string& text, int width, int format) {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<char*>(text.c_str());
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(&column)));
}

int FwListView::InsertItem(int index, const char* text, LPARAM data, int image) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = index;
    item.pszText = const_cast<char*>(text ? text : "");
    item.lParam = data;
    item.iImage = image;
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

bool FwListView::SetItemText(int item, int subItem, const std::string& text) {
    LVITEMA value = {};
    value.iSubItem = subItem;
    value.pszText = const_cast<char*>(text.c_str());
    return SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(item),
                       reinterpret_cast<LPARAM>(&value)) != 0;
}

LPARAM FwListView::GetItemData(int item) const {
    LVITEMA value = {};
    value.mask = LVIF_PARAM;
    value.iItem = item;
    if (!SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&value)))
        return 0;
    return value.lParam;
}

int FwListView::FindByData(LPARAM data) const {
    LVFINDINFOA find = {};
    find.flags = LVFI_PARAM;
    find.lParam = data;
    return static_cast<int>(
        SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

bool FwListView::SetItemState(int item, UINT state, UINT mask) {
    LVITEMA value = {};
    value.state = state;
    value.stateMask = mask;
    return SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item),
                       reinterpret_cast<LPARAM>(&value)) != 0;
}

int FwTabStrip::InsertItem(int index, const std::string& text, int image, LPARAM parameter) {
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM | (image >= 0 ? TCIF_IMAGE : 0);
    item.pszText = const_cast<char*>(text.c_str());
    item.iImage = image;
    item.lParam = parameter;
    return static_cast<int>(
        SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

LPARAM FwTabStrip::GetItemParam(int index) const {
    TCITEMA item = {};
    item.mask = TCIF_PARAM;
    if (!SendMessage(TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.lParam;
}

const char* FwRichEdit::LoadLibraryClass() {
    // From the system folder only, never from the program's folder or the current one.
    static const char* className = []() -> const char* {
        char folder[MAX_PATH];
        UINT length = GetSystemDirectoryA(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH - 16)
            return nullptr;
        std::string system(folder, length);
        if (LoadLibraryA((system + "\\riched20.dll").c_str()))
            return "RichEdit20A";
        if (LoadLibraryA((system + "\\riched32.dll").c_str()))
            return "RICHEDIT";
        return nullptr;
    }();
    return className;
}

bool FwRichEdit::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    const char* className = LoadLibraryClass();
    return className && FwWindow::Create(className, "", style, rect, parent, id);
}

} // namespace fw
