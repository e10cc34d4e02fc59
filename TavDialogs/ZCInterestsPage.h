// The Preferences' "Interests" page (template 1002): the user's four interests, each a category
// of the messaging client's "interest" list with a free text, chosen in the client's interest
// chooser. Without the client's list server the page shows no names or icons; without its
// chooser a row gets no new category.
#pragma once

#include "BCStaticBitmap.h"
#include "FwCom.h"
#include "KivLists.h"
#include "ZCPrefsPage.h"

#include <commctrl.h>

#include <array>
#include <string>

class ZCInterestsPage : public ZCPrefsPage {
public:
    static constexpr int kRows = 4;

    // Takes the working copy of the interests from the settings.
    ZCInterestsPage(IPropertySet* settings, HWND parent);
    ~ZCInterestsPage() override;

    int Load() override;
    // The page never keeps the dialog open: what it shows is saved as it is.
    int HasChanges() override { return -1; }
    int Save() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::FwExchange& exchange) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    void OnRowCommand(UINT id);
    void OnCopyOwnInterests(UINT id);
    void OpenList();
    // Lets the user choose the row's category and text; the working copy takes a choice.
    void EditInterest(int row);
    // Whether the list has the element; never asks past the list's end.
    bool IsElement(LONG element) const;
    // The list's name of the element, or empty.
    std::string ElementName(LONG element) const;
    // The row's working category and text as the chooser left them: the category's name and
    // image from the list.
    void ShowChoice(int row);
    // Shows the row's text with the element's image (none for a negative one).
    void ShowRow(int row, const std::string& text, int image);
    bool IsChecked(int row) const;

    std::array<std::string, kRows> m_texts;
    std::array<int32_t, kRows> m_categories{};
    HIMAGELIST m_images = nullptr; // the page's copy of the list's image list
    fw::FwComPtr<IKivList> m_list;
    std::array<BCStaticBitmap, kRows> m_shown;
    bool m_changed = false;
};
