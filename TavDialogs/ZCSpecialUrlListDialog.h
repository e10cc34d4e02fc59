// "Do Not Open/Join Listed Chat Rooms" (template 1018): the Privacy page's special addresses,
// added, edited and removed one at a time in the address dialog. OK (end code 1) hands the list
// back as it shows it; Cancel (end code 0) leaves the page's list as it was.
#pragma once

#include "FwControls.h"
#include "ZCTopDialog.h"

#include <string>
#include <vector>

class ZCSpecialUrlListDialog : public ZCTopDialog {
public:
    ZCSpecialUrlListDialog(std::vector<std::string>& urls, HWND parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::FwExchange& exchange) override;
    void OnOK() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    void OnSelection(UINT id);
    void OnAdd(UINT id);
    void OnEdit(UINT id);
    void OnRemove(UINT id);
    std::string Entry(int index) const;

    std::vector<std::string>* m_urls;
    fw::FwListBox m_list;
};

// "URL Dialog" (template 1019): one address or word. OK with an empty field is refused with a
// message; any other text ends the dialog with 1, Cancel with 2.
class ZCUrlDialog : public ZCGuarded<fw::FwDialog> {
public:
    ZCUrlDialog(std::string text, HWND parent);

    const std::string& Text() const { return m_text; }

protected:
    void DoDataExchange(fw::FwExchange& exchange) override;
    void OnOK() override;

private:
    std::string m_text;
};
