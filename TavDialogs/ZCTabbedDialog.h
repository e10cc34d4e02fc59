// A top-level dialog with a tab strip and one page per tab. It owns its pages; they show in the
// tab strip's display area, one at a time, and it runs the page protocol over all of them.
#pragma once

#include "BCTabCtrl.h"
#include "BCVector.h"
#include "ZCPrefsPage.h"
#include "ZCTopDialog.h"

#include <memory>
#include <string>

class ZCTabbedDialog : public ZCTopDialog {
public:
    ZCTabbedDialog(IPropertySet* settings, UINT tabStripId, UINT templateId, HICON icon,
                   const char* name, HWND parent);
    ~ZCTabbedDialog() override;

    // Appends a tab with the text (and the image unless -1) and the page; with a template id,
    // the page's window is made from it as a child of this dialog (a page whose window cannot
    // be made, or whose settings cannot be loaded, throws). The page's index.
    int AddPage(std::unique_ptr<ZCPrefsPage> page, UINT templateId, const std::string& text,
                int image = -1);
    // Places every page in the tab strip's display area, directly behind the tab strip, and
    // shows the page of the index (as an unsigned 16-bit number, so -1 is the last), at most
    // the last. The tab strip's image list is taken off first.
    void LayoutPages(int first);
    // Shows the page of the index and gives it the focus; nothing for an index outside the
    // pages or of the page shown.
    void SelectPage(int index);

    // The first page that answers 0 is shown and the result is 0; else 1 when any page has
    // changes, -1 when none has.
    int CheckChanges();
    // The index of the first page that fails to save (the pages after it are not saved); -1
    // when all saved.
    int SaveAllPages();
    // Loads every page; a page whose load throws stays unloaded and is not saved.
    void LoadAllPages();
    void EnableAllPages(bool enable);
    // Shows the page and sends it the registered message "COMMDLG_FIND" with the parameter.
    LRESULT NotifyPage(int index, LPARAM parameter);
    void NotifyAllPages(WPARAM wParam, LPARAM lParam);

    bool CanClose() override;

    int PageCount() const { return m_pages.GetCount(); }
    ZCPrefsPage* Page(int index) const;
    // The page shown, -1 before the first is.
    int ShownPage() const { return m_shown; }
    BCTabCtrl& TabStrip() { return m_tabs; }
    static UINT FindMessage();

protected:
    void DoDataExchange(fw::FwExchange& exchange) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnHelp(WPARAM, LPARAM info);
    // The page windows follow the tab strip when the layout manager moves it.
    void FollowTabStrip(HWND page);

    BCTabCtrl m_tabs;
    UINT m_tabStripId;
    int m_shown = -1;
    BCPtrVector<ZCPrefsPage> m_pages;
};
