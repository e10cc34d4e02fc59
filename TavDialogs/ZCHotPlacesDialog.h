// The modeless "Kiv Tolv Most Popular Sites" window (template 1016): the messaging client's
// interest categories on the left, the most visited sites or domains of the chosen one on the
// right with their user counts, and a banner under them. It holds no data of its own: it asks
// its owner (ZM_HOT_PLACES_QUERY, ZM_HOT_PLACES_MODE), which answers with ZM_HOT_PLACES_RESULT
// or ZM_HOT_PLACES_ERROR, and a chosen place goes to the owner as ZM_OPEN_LINK. It counts as a
// live dialog of the module from its construction to its destruction, and tells the host once
// its window is gone; the object deletes itself after its last message.
#pragma once

#include "BCIconFlatButton.h"
#include "BCStaticBitmap.h"
#include "CKivHttpControl.h"
#include "FwCom.h"
#include "FwDialog.h"
#include "FwGdi.h"
#include "FwImageList.h"
#include "KivLists.h"
#include "ZCCategoryList.h"
#include "ZCDialogModule.h"
#include "ZCEntryGuard.h"
#include "ZCHotPlaceRecord.h"
#include "ZCHotPlacesQuery.h"

#include <string>
#include <vector>

class ZCHotPlacesDialog : public ZCGuarded<fw::FwDialog> {
public:
    // Modes of the list: the sites, or the domains, of the category.
    enum : int { kSites = 0, kDomains = 1 };

    explicit ZCHotPlacesDialog(HWND owner);
    ~ZCHotPlacesDialog() override;

    // The window, owned by the owner.
    bool Create();

protected:
    BOOL OnInitDialog() override;
    // Enter opens the chosen place; with none chosen it does nothing.
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    void OnTimer(UINT_PTR id) override;
    void OnPaint() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    HBRUSH OnCtlColor(HDC dc, HWND child, UINT type) override;

private:
    // The initialisation's steps.
    void OpenInterestList();
    void LayOut();
    void LoadHeaders();
    void AddCategories();
    void SetUpButtons();
    void AlignControls();

    // Empties the list and asks for the selected category after the wait.
    void QueryCategory();
    void StopQuery();
    void UpdateCaption();
    void ShowMode();
    void ShowNotice(UINT textId);
    // Hands the row's address to the owner with the command, then closes; nothing without a row.
    void OpenPlace(int row, UINT command);
    // The menu of the clicked row: open it here or in a new browser window.
    void OpenPlaceMenu(const NMITEMACTIVATE& click);
    void ChooseMode(int mode);

    LRESULT OnResult(WPARAM record, LPARAM domains);
    LRESULT OnError(WPARAM categoryLess100, LPARAM value);
    LRESULT OnOwnerQuery(WPARAM code, LPARAM);
    LRESULT OnOwnerMode(WPARAM mode, LPARAM);
    LRESULT OnEraseBackground(WPARAM, LPARAM);
    LRESULT OnSize(WPARAM, LPARAM);
    LRESULT OnQueryNewPalette(WPARAM, LPARAM);
    LRESULT OnPrintClient(WPARAM dc, LPARAM);
    void OnSites(UINT);
    void OnDomains(UINT);
    void OnPrevious(UINT);
    void OnNext(UINT);
    void OnReload(UINT);

    // A control's rectangle in the dialog's client coordinates.
    RECT ChildRect(int id) const;
    void PlaceChild(int id, int x, int y, int width, int height) const;
    void Paint(HDC dc, const RECT& client);

    ZCLiveDialog m_live;
    HWND m_owner;
    std::vector<ZCHotPlaceRecord> m_results;
    int m_mode = kSites;
    ZCHotPlacesQuery m_query;
    UINT_PTR m_timer = 0;
    int32_t m_category = -1;
    RECT m_lastClient = {};
    COLORREF m_panelColor;
    std::string m_captionFormat;
    fw::FwPalette m_palette;
    fw::FwImageList m_categoriesHeader;
    fw::FwImageList m_titleHeader;
    fw::FwImageList m_interestImages;
    fw::FwListView m_list;
    fw::FwBrush m_panelBrush;
    fw::FwBrush m_staticBrush;
    fw::FwComPtr<IKivList> m_interests;
    ZCCategoryList m_categories;
    BCIconFlatButton m_previous;
    BCIconFlatButton m_next;
    BCIconFlatButton m_reload;
    BCIconFlatButton m_domains;
    BCIconFlatButton m_sites;
    BCStaticBitmap m_categoryIcon;
    fw::FwAnimate m_animation;
    CKivHttpControl m_banner;
    HICON m_icon = nullptr;
};
