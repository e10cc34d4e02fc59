#include "ZCTabbedDialog.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

ZCTabbedDialog::ZCTabbedDialog(IPropertySet* settings, UINT tabStripId, UINT templateId, HICON icon,
                               const char* name, HWND parent)
    : ZCTopDialog(settings, templateId, icon, name, parent), m_tabStripId(tabStripId),
      m_pages(0, 0) {}

ZCTabbedDialog::~ZCTabbedDialog() {
    m_pages.DeleteAll();
}

UINT ZCTabbedDialog::FindMessage() {
    static const UINT message = RegisterWindowMessageA("COMMDLG_FIND");
    return message;
}

ZCPrefsPage* ZCTabbedDialog::Page(int index) const {
    return index >= 0 && index < m_pages.GetCount() ? m_pages[index] : nullptr;
}

void ZCTabbedDialog::DoDataExchange(fw::FwExchange& exchange) {
    ZCTopDialog::DoDataExchange(exchange);
    exchange.Bind(static_cast<int>(m_tabStripId), m_tabs);
}

int ZCTabbedDialog::AddPage(std::unique_ptr<ZCPrefsPage> page, UINT templateId,
                            const std::string& text, int image) {
    ZCPrefsPage* added = page.get();
    int index = m_pages.Add(added);
    page.release();
    m_tabs.InsertItem(m_tabs.GetItemCount(), text, image);
    if (templateId) {
        if (!added->CreatePage(templateId, Handle()))
            throw std::runtime_error("a page window cannot be made");
        // Its own handlers drop what its initialisation threw; the page only remembers.
        if (!added->Loaded())
            throw std::runtime_error("a page cannot show its settings");
        // Only the selected page shows, whatever its template says.
        ::ShowWindow(added->Handle(), SW_HIDE);
    }
    return index;
}

void ZCTabbedDialog::FollowTabStrip(HWND page) {
    const auto& entries = Layout().Entries();
    auto strip = std::find_if(entries.begin(), entries.end(), [this](const BCLayoutEntry& entry) {
        return entry.child == m_tabs.Handle();
    });
    if (strip == entries.end())
        return;
    uint32_t flags = strip->rule.flags;
    Layout().RemoveWindow(page);
    Layout().AddWindow(page, flags);
}

void ZCTabbedDialog::LayoutPages(int first) {
    m_tabs.SetImageList(nullptr);
    RECT area = m_tabs.GetWindowRect();
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&area), 2);
    m_tabs.AdjustRect(false, area);
    for (ZCPrefsPage* page : m_pages) {
        if (!page->Handle())
            continue;
        ::SetWindowPos(page->Handle(), m_tabs.Handle(), area.left + 1, area.top,
                       area.right - area.left - 1, area.bottom - area.top, SWP_NOACTIVATE);
        FollowTabStrip(page->Handle());
    }
    // Compared as an unsigned 16-bit number: a negative index selects the last page.
    int last = m_pages.GetCount() - 1;
    SelectPage(std::min<int>(last, static_cast<uint16_t>(first)));
}

void ZCTabbedDialog::SelectPage(int index) {
    if (index < 0 || index >= m_pages.GetCount() || index == m_shown)
        return;
    m_tabs.SetCurSel(index);
    HWND shown = m_pages[index]->Handle();
    ::ShowWindow(shown, SW_SHOW);
    if (ZCPrefsPage* previous = Page(m_shown))
        ::ShowWindow(previous->Handle(), SW_HIDE);
    ::SetFocus(shown);
    m_shown = index;
}

int ZCTabbedDialog::CheckChanges() {
    bool changed = false;
    for (int i = 0; i < m_pages.GetCount(); ++i) {
        int answer = m_pages[i]->HasChanges();
        if (answer == 0) {
            SelectPage(i);
            return 0;
        }
        changed = changed || answer > 0;
    }
    return changed ? 1 : -1;
}

int ZCTabbedDialog::SaveAllPages() {
    for (int i = 0; i < m_pages.GetCount(); ++i) {
        if (!m_pages[i]->SavePage())
            return i;
    }
    return -1;
}

void ZCTabbedDialog::LoadAllPages() {
    // A page that cannot load is left unloaded, so that it saves nothing; the others load.
    for (ZCPrefsPage* page : m_pages)
        ZCGuardEntry(WM_COMMAND, false, [page] {
            page->LoadPage();
            return true;
        });
}

void ZCTabbedDialog::EnableAllPages(bool enable) {
    for (ZCPrefsPage* page : m_pages)
        ::EnableWindow(page->Handle(), enable);
}

LRESULT ZCTabbedDialog::NotifyPage(int index, LPARAM parameter) {
    ZCPrefsPage* page = Page(index);
    if (!page)
        return 0;
    SelectPage(index);
    return ::SendMessageA(page->Handle(), FindMessage(), 0, parameter);
}

void ZCTabbedDialog::NotifyAllPages(WPARAM wParam, LPARAM lParam) {
    for (ZCPrefsPage* page : m_pages)
        page->OnSheetNotify(wParam, lParam);
}

bool ZCTabbedDialog::CanClose() {
    bool agreed = ZCTopDialog::CanClose();
    for (ZCPrefsPage* page : m_pages)
        agreed = page->CanClose() && agreed;
    return agreed;
}

bool ZCTabbedDialog::OnNotify(NMHDR* header, LRESULT& result) {
    if (header->idFrom == m_tabStripId && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
        SelectPage(m_tabs.GetCurSel());
        result = 0;
        return true;
    }
    return ZCTopDialog::OnNotify(header, result);
}

LRESULT ZCTabbedDialog::OnHelp(WPARAM wParam, LPARAM info) {
    if (ZCPrefsPage* page = Page(m_tabs.GetCurSel()))
        ::SendMessageA(page->Handle(), WM_HELP, wParam, info);
    return TRUE;
}

bool ZCTabbedDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCTabbedDialog> kMessages[] = {
        {WM_HELP, &ZCTabbedDialog::OnHelp},
    };
    return fw::FwRouteMessage(this, kMessages, message, wParam, lParam, result) ||
           ZCTopDialog::OnMessage(message, wParam, lParam, result);
}
