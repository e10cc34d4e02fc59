#include "ZCHotPlacesDialog.h"

#include "BCBitmapUtil.h"
#include "BCReadableMemory.h"
#include "FwModule.h"
#include "TavDialog_res.h"
#include "ZCBannerAddress.h"
#include "ZCDispatcherProtocol.h"
#include "ZCEngineReports.h"
#include "ZCHotPlacesResult.h"

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>

namespace {

constexpr COLORREF kPanelColor = 0xFFCC99;
constexpr COLORREF kStaticColor = 0xCCFFFF;
constexpr COLORREF kHeaderMask = 0xFF00FF;
constexpr UINT_PTR kQueryTimer = 1;
constexpr UINT kQueryTickMs = 100;
constexpr char kNoticeCaption[] = "KivTolv";
constexpr char kOpenMenu[] = "IDR_OPEN_MENU";

// The layout's measures, in pixels.
constexpr int kWidthRightOfList = 486; // the list and the frame around it
constexpr int kWidenedListWidth = 474;
constexpr int kBannerWidth = 468;
constexpr int kBannerHeight = 60;
constexpr int kListAboveBannerBottom = 63;
constexpr int kUrlColumnLess = 82;
constexpr int kUsersColumnWidth = 100;
constexpr int kCaptionBandHeight = 24;
constexpr int kHeaderTop = 8;
constexpr int kTitleHeaderLeft = 4;
constexpr int kBelowCategories = 15;
constexpr int kNoticeRightMargin = 10;
constexpr int kSizeStrip = 10;

struct ButtonLook {
    int id;
    UINT bitmap;
    int width;
    int height;
};
constexpr ButtonLook kButtons[] = {
    {IDC_HOT_PLACES_PREVIOUS, IDB_HOT_PLACES_PREVIOUS, 78, 18},
    {IDC_HOT_PLACES_NEXT, IDB_HOT_PLACES_NEXT, 60, 18},
    {IDC_HOT_PLACES_RELOAD, IDB_HOT_PLACES_RELOAD, 77, 17},
    {IDC_HOT_PLACES_DOMAINS, IDB_HOT_PLACES_DOMAINS, 65, 19},
    {IDC_HOT_PLACES_SITES, IDB_HOT_PLACES_SITES, 65, 19},
};
// Where the mode buttons and the category icon sit, from the list's top right corner.
constexpr int kModeButtonsAboveList = 43;
constexpr int kDomainsLeftOfListRight = 71;
constexpr int kSitesLeftOfListRight = 138;
constexpr int kIconLeftOfListRight = 26;
constexpr int kIconAboveList = 21;
constexpr int kIconSize = 16;
constexpr int kReloadGap = 4;

int Width(const RECT& rect) {
    return rect.right - rect.left;
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

bool IsClass(HWND window, const char* name) {
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    return lstrcmpiA(className, name) == 0;
}

// The caption's format names the category at its "%s"; the name is never read as a format.
std::string FormatCaption(const std::string& format, const std::string& name) {
    std::string caption = format;
    size_t at = caption.find("%s");
    if (at != std::string::npos)
        caption.replace(at, 2, name);
    return caption;
}

} // namespace

ZCHotPlacesDialog::ZCHotPlacesDialog(HWND owner)
    : ZCGuarded<fw::FwDialog>(IDD_HOT_PLACES, owner), m_owner(owner), m_panelColor(kPanelColor) {}

ZCHotPlacesDialog::~ZCHotPlacesDialog() {
    if (m_icon)
        DestroyIcon(m_icon);
}

bool ZCHotPlacesDialog::Create() {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES | ICC_ANIMATE_CLASS};
    InitCommonControlsEx(&classes);
    if (!CreateModeless(m_owner))
        return false;
    SetAutoDelete(true);
    return true;
}

// --- Initialisation ------------------------------------------------------------------------

BOOL ZCHotPlacesDialog::OnInitDialog() {
    FwDialog::OnInitDialog();
    m_categories.SubclassDlgItem(IDC_HOT_PLACES_CATEGORIES, Handle());
    m_list.Attach(GetDlgItem(IDC_HOT_PLACES_LIST));
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_animation.Attach(GetDlgItem(IDC_HOT_PLACES_ANIMATION));
    m_categoryIcon.SubclassDlgItem(IDC_HOT_PLACES_ICON, Handle());
    // The banner is optional: without it its place stays empty.
    m_banner.CreateFromTemplate(Handle(), IDC_HOT_PLACES_BANNER);
    m_banner.SetClickHandler([this](const std::string& address) {
        ::SendMessageA(m_owner, ZM_OPEN_LINK, static_cast<WPARAM>(ZC_LINK_BANNER),
                       reinterpret_cast<LPARAM>(address.c_str()));
        PostMessage(WM_CLOSE);
    });

    OpenInterestList();
    m_icon = fw::FwModule::LoadIcon(IDI_HOT_PLACES, GetSystemMetrics(SM_CXSMICON));
    if (m_icon)
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    char format[256] = "";
    GetDlgItemTextA(Handle(), IDC_HOT_PLACES_CAPTION, format, sizeof format);
    m_captionFormat = format;
    LayOut();
    LoadHeaders();
    AddCategories();
    const int listWidth = Width(m_list.GetWindowRect());
    m_list.InsertColumn(0, "URL", listWidth - kUrlColumnLess);
    m_list.InsertColumn(1, "Total # Of Users", kUsersColumnWidth);
    SetUpButtons();
    if (ZIDialogHost* host = ZCModuleHost())
        m_animation.Open(host->GetAnimationPath());
    m_panelBrush.Reset(CreateSolidBrush(m_panelColor));
    m_staticBrush.Reset(CreateSolidBrush(kStaticColor));
    UpdateCaption();
    ShowMode();
    AlignControls();
    m_lastClient = GetClientRect();
    // No query yet: the owner chooses the first category and the mode.
    return TRUE;
}

void ZCHotPlacesDialog::OpenInterestList() {
    fw::FwComPtr<IKivListServer> server;
    if (FAILED(CoCreateInstance(CLSID_KivListServer, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IKivListServer, server.OutVoid())) ||
        !server)
        return;
    if (FAILED(server->GetList(KIVLIST_INTEREST, m_interests.Out())) || !m_interests)
        return;
    void* images = nullptr;
    if (SUCCEEDED(m_interests->GetHandle(0, KIVLIST_FIELD_IMAGELIST, &images)) && images)
        m_interestImages.Duplicate(static_cast<HIMAGELIST>(images));
}

void ZCHotPlacesDialog::LayOut() {
    RECT window = GetWindowRect();
    RECT list = ChildRect(IDC_HOT_PLACES_LIST);
    const int needed = list.left + kWidthRightOfList;
    if (Width(window) < needed) {
        RECT frame = ChildRect(IDC_HOT_PLACES_RIGHT_FRAME);
        PlaceChild(IDC_HOT_PLACES_RIGHT_FRAME, frame.left, frame.top,
                   Width(frame) + needed - Width(window), Height(frame));
        SetWindowPos(nullptr, 0, 0, needed, Height(window),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        list.right = list.left + kWidenedListWidth;
    }
    RECT banner = ChildRect(IDC_HOT_PLACES_BANNER);
    list.bottom = banner.bottom - kListAboveBannerBottom;
    PlaceChild(IDC_HOT_PLACES_LIST, list.left, list.top, Width(list), Height(list));
    PlaceChild(IDC_HOT_PLACES_BANNER, list.left + (Width(list) - kBannerWidth) / 2,
               banner.bottom - kBannerHeight, kBannerWidth, kBannerHeight);
}

void ZCHotPlacesDialog::LoadHeaders() {
    fw::FwClientDC dc(Handle());
    HIMAGELIST list = nullptr;
    m_palette.Reset(
        LoadBitmapImageList(dc.Handle(), &list, IDB_HOT_PLACES_CATEGORIES, 0, 1, 1, kHeaderMask));
    m_categoriesHeader.Attach(list);
    list = nullptr;
    fw::FwPalette second(
        LoadBitmapImageList(dc.Handle(), &list, IDB_HOT_PLACES_TITLE, 0, 1, 1, kHeaderMask));
    m_titleHeader.Attach(list);
    m_categories.SetImageList(m_interestImages.Handle());
    m_categories.SetBkColor(m_panelColor);
}

void ZCHotPlacesDialog::AddCategories() {
    std::vector<ZCInterestElement> elements;
    LONG count = 0;
    if (m_interests && SUCCEEDED(m_interests->GetCount(&count)) && count > 0) {
        const LONG listed = std::min<LONG>(count, static_cast<LONG>(ZC_MAX_LISTED_INTERESTS));
        for (LONG i = 0; i < listed; ++i) {
            LONG code = 0;
            LPCSTR name = nullptr;
            if (FAILED(m_interests->GetValue(i, KIVLIST_FIELD_CODE, &code)) ||
                FAILED(m_interests->GetText(i, KIVLIST_FIELD_NAME, &name)) || !name)
                continue;
            elements.push_back({static_cast<int>(i), static_cast<int32_t>(code), name});
        }
    }
    for (const ZCCategoryEntry& entry :
         MakeCategoryEntries(elements, count > 0 ? static_cast<int>(count) : 0))
        m_categories.AddEntry(entry);
}

void ZCHotPlacesDialog::SetUpButtons() {
    BCIconFlatButton* buttons[] = {&m_previous, &m_next, &m_reload, &m_domains, &m_sites};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonLook& look = kButtons[i];
        BCIconFlatButton& button = *buttons[i];
        button.SubclassDlgItem(look.id, Handle());
        button.SetBkColor(m_panelColor);
        button.LoadImages(look.bitmap, look.width, m_panelColor, TRUE);
        RECT place = ChildRect(look.id);
        PlaceChild(look.id, place.left, place.top, look.width, look.height);
    }
    const RECT list = ChildRect(IDC_HOT_PLACES_LIST);
    const int top = list.top - kModeButtonsAboveList;
    m_domains.SetWindowPos(nullptr, list.right - kDomainsLeftOfListRight, top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_sites.SetWindowPos(nullptr, list.right - kSitesLeftOfListRight, top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceChild(IDC_HOT_PLACES_ICON, list.right - kIconLeftOfListRight, list.top - kIconAboveList,
               kIconSize, kIconSize);
    m_categoryIcon.SetColors(kPanelColor, kStaticColor);
}

void ZCHotPlacesDialog::AlignControls() {
    const RECT animation = ChildRect(IDC_HOT_PLACES_ANIMATION);
    const RECT reloadSize = ChildRect(IDC_HOT_PLACES_RELOAD);
    const int reloadLeft = animation.left - kReloadGap - Width(reloadSize);
    PlaceChild(IDC_HOT_PLACES_RELOAD, reloadLeft,
               animation.top + (Height(animation) - Height(reloadSize)) / 2, Width(reloadSize),
               Height(reloadSize));
    const RECT previous = ChildRect(IDC_HOT_PLACES_PREVIOUS);
    const RECT next = ChildRect(IDC_HOT_PLACES_NEXT);
    PlaceChild(IDC_HOT_PLACES_NEXT, (previous.right + reloadLeft - Width(next)) / 2, previous.top,
               Width(next), Height(next));
    const RECT client = GetClientRect();
    const RECT notice = ChildRect(IDC_HOT_PLACES_NOTICE);
    PlaceChild(IDC_HOT_PLACES_NOTICE, notice.left, notice.top,
               client.right - kNoticeRightMargin - notice.left, Height(notice));

    // Topmost, and as high as the category list and a margin under it.
    RECT window = GetWindowRect();
    RECT categories = m_categories.GetWindowRect();
    SetWindowPos(HWND_TOPMOST, 0, 0, Width(window),
                 categories.bottom + kBelowCategories - window.top, SWP_NOMOVE | SWP_NOACTIVATE);
}

// --- Queries -------------------------------------------------------------------------------

void ZCHotPlacesDialog::QueryCategory() {
    const int selected = m_categories.GetCurSel();
    if (selected < 0)
        return;
    m_category = m_categories.CodeAt(selected);
    m_banner.ShowUrl(HotPlacesBannerAddress(m_category));
    UpdateCaption();
    m_list.DeleteAllItems();
    m_results.clear();
    StopQuery();
    m_query.Start(GetTickCount());
    m_timer = SetTimer(kQueryTimer, kQueryTickMs);
}

void ZCHotPlacesDialog::StopQuery() {
    if (m_timer)
        KillTimer(m_timer);
    m_timer = 0;
    m_query.Stop();
    m_animation.Stop();
}

void ZCHotPlacesDialog::OnTimer(UINT_PTR id) {
    if (id != kQueryTimer) {
        FwDialog::OnTimer(id);
        return;
    }
    switch (m_query.OnTick(GetTickCount())) {
    case ZCHotPlacesQuery::Step::Send:
        m_animation.Play(0, -1, -1);
        ::SendMessageA(m_owner, ZM_HOT_PLACES_QUERY, static_cast<WPARAM>(m_category), 0);
        break;
    case ZCHotPlacesQuery::Step::TimedOut:
        StopQuery();
        ShowNotice(IDS_HOT_PLACES_TIMEOUT);
        break;
    case ZCHotPlacesQuery::Step::None:
        break;
    }
}

LRESULT ZCHotPlacesDialog::OnResult(WPARAM record, LPARAM domains) {
    // The owner passes the engine's record on from inside its own copy-data message, which may
    // come from any thread: how the message arrived says nothing about the record. Whoever sent
    // it, only memory of this process that can be read is taken for one.
    const auto* answer = reinterpret_cast<const COPYDATASTRUCT*>(record);
    if (!m_query.Running() || !BCReadableRange(answer, sizeof *answer) ||
        (answer->cbData != 0 && !BCReadableRange(answer->lpData, answer->cbData)))
        return 1;
    const uint32_t word = static_cast<uint32_t>(answer->dwData);
    if (HotPlacesResultCategory(word) != m_category)
        return 1;
    std::vector<ZCHotPlaceRecord> places;
    // An answer whose entries do not lie within its bytes ends the query as one without places:
    // no other answer to it is coming.
    const bool read = ReadHotPlaces(word, answer->lpData, answer->cbData, domains == 1, places);
    StopQuery();
    if (!read) {
        ShowNotice(IDS_HOT_PLACES_NONE);
        return 1;
    }
    m_mode = domains > 0 ? kDomains : kSites;
    ShowMode();
    if (places.empty()) {
        ShowNotice(IDS_HOT_PLACES_NONE);
        return 1;
    }
    m_results = std::move(places);
    for (size_t i = 0; i < m_results.size(); ++i) {
        const ZCHotPlaceRecord& place = m_results[i];
        int row =
            m_list.InsertItem(static_cast<int>(i), place.address.c_str(), static_cast<LPARAM>(i));
        if (row >= 0)
            m_list.SetItemText(row, 1, std::to_string(place.userCount));
    }
    return 1;
}

LRESULT ZCHotPlacesDialog::OnError(WPARAM categoryLess100, LPARAM value) {
    if (value != ZCD_ENGINE_ERROR_NO_HOT_PLACES || !m_query.Running() ||
        static_cast<int32_t>(categoryLess100) + 100 != m_category)
        return 1;
    StopQuery();
    ShowNotice(IDS_HOT_PLACES_NONE);
    return 1;
}

LRESULT ZCHotPlacesDialog::OnOwnerQuery(WPARAM code, LPARAM) {
    if (m_categories.SelectCode(static_cast<int32_t>(code)) < 0)
        m_categories.SetCurSel(0);
    QueryCategory();
    return 1;
}

LRESULT ZCHotPlacesDialog::OnOwnerMode(WPARAM mode, LPARAM) {
    m_mode = mode ? kDomains : kSites;
    ShowMode();
    return 1;
}

void ZCHotPlacesDialog::ChooseMode(int mode) {
    if (mode == m_mode)
        return;
    m_mode = mode;
    ShowMode();
    ::SendMessageA(m_owner, ZM_HOT_PLACES_MODE, 0, m_mode);
    QueryCategory();
}

void ZCHotPlacesDialog::OnSites(UINT) {
    ChooseMode(kSites);
}

void ZCHotPlacesDialog::OnDomains(UINT) {
    ChooseMode(kDomains);
}

void ZCHotPlacesDialog::OnPrevious(UINT) {
    const int selected = m_categories.GetCurSel();
    if (selected > 0)
        m_categories.SetCurSel(selected - 1);
    QueryCategory();
}

void ZCHotPlacesDialog::OnNext(UINT) {
    const int next = m_categories.GetCurSel() + 1;
    if (next >= m_categories.GetCount())
        return;
    m_categories.SetCurSel(next);
    QueryCategory();
}

void ZCHotPlacesDialog::OnReload(UINT) {
    QueryCategory();
}

// --- What the dialog shows -----------------------------------------------------------------

void ZCHotPlacesDialog::UpdateCaption() {
    const int selected = m_categories.GetCurSel();
    const std::string caption = selected == 0
                                    ? fw::FwModule::LoadString(IDS_HOT_PLACES_GENERAL)
                                    : FormatCaption(m_captionFormat, m_categories.NameAt(selected));
    SetDlgItemTextA(Handle(), IDC_HOT_PLACES_CAPTION, caption.c_str());
    m_categoryIcon.SetImage(m_interestImages.Handle(), m_categories.ImageAt(selected));
    m_categoryIcon.ShowWindow(selected >= 0 ? SW_SHOW : SW_HIDE);
}

void ZCHotPlacesDialog::ShowMode() {
    m_sites.SetChecked(m_mode == kSites);
    m_domains.SetChecked(m_mode == kDomains);
}

void ZCHotPlacesDialog::ShowNotice(UINT textId) {
    MessageBoxA(Handle(), fw::FwModule::LoadString(textId).c_str(), kNoticeCaption,
                MB_OK | MB_ICONWARNING);
}

// --- Opening a place -----------------------------------------------------------------------

void ZCHotPlacesDialog::OpenPlace(int row, UINT command) {
    if (row < 0)
        return;
    char address[ZC_MAX_HOT_PLACE_ADDRESS + 1] = "";
    LVITEMA item = {};
    item.iSubItem = 0;
    item.pszText = address;
    item.cchTextMax = sizeof address;
    m_list.SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    const WPARAM link = (static_cast<WPARAM>(m_categories.GetCurSel()) << 16) | (command & 0xFFFF);
    ::SendMessageA(m_owner, ZM_OPEN_LINK, link, reinterpret_cast<LPARAM>(address));
    // The object goes with its window: nothing of it is touched from here.
    DestroyWindow();
}

void ZCHotPlacesDialog::OnOK() {
    OpenPlace(m_list.GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED), 0);
}

void ZCHotPlacesDialog::OpenPlaceMenu(const NMITEMACTIVATE& click) {
    int row = click.iItem;
    if (row < 0) {
        LVHITTESTINFO hit = {};
        hit.pt = click.ptAction;
        row = static_cast<int>(m_list.SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    }
    if (row < 0)
        return;
    HMENU menu = fw::FwModule::LoadMenu(kOpenMenu);
    if (!menu)
        return;
    POINT at = {};
    GetCursorPos(&at);
    const UINT command = static_cast<UINT>(TrackPopupMenu(
        GetSubMenu(menu, 0), TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, Handle(), nullptr));
    DestroyMenu(menu);
    if (command)
        OpenPlace(row, command);
}

void ZCHotPlacesDialog::OnCancel() {
    DestroyWindow();
}

void ZCHotPlacesDialog::OnDestroy() {
    // No tick may reach a window whose object is about to go.
    StopQuery();
    FwDialog::OnDestroy();
}

void ZCHotPlacesDialog::PostNcDestroy() {
    // Once the window is gone and before the object goes.
    if (ZIDialogHost* host = ZCModuleHost())
        host->HotPlacesClosed(0);
    FwDialog::PostNcDestroy();
}

// --- Messages ------------------------------------------------------------------------------

bool ZCHotPlacesDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCHotPlacesDialog> table[] = {
        {ZM_HOT_PLACES_RESULT, &ZCHotPlacesDialog::OnResult},
        {ZM_HOT_PLACES_ERROR, &ZCHotPlacesDialog::OnError},
        {ZM_HOT_PLACES_QUERY, &ZCHotPlacesDialog::OnOwnerQuery},
        {ZM_HOT_PLACES_MODE, &ZCHotPlacesDialog::OnOwnerMode},
        {WM_ERASEBKGND, &ZCHotPlacesDialog::OnEraseBackground},
        {WM_SIZE, &ZCHotPlacesDialog::OnSize},
        {WM_QUERYNEWPALETTE, &ZCHotPlacesDialog::OnQueryNewPalette},
        {WM_PRINTCLIENT, &ZCHotPlacesDialog::OnPrintClient},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwDialog::OnMessage(message, wParam, lParam, result);
}

bool ZCHotPlacesDialog::OnCommand(UINT id, UINT code, HWND control) {
    static const fw::FwCommand<ZCHotPlacesDialog> table[] = {
        {IDC_HOT_PLACES_SITES, IDC_HOT_PLACES_SITES, &ZCHotPlacesDialog::OnSites},
        {IDC_HOT_PLACES_DOMAINS, IDC_HOT_PLACES_DOMAINS, &ZCHotPlacesDialog::OnDomains},
        {IDC_HOT_PLACES_PREVIOUS, IDC_HOT_PLACES_PREVIOUS, &ZCHotPlacesDialog::OnPrevious},
        {IDC_HOT_PLACES_NEXT, IDC_HOT_PLACES_NEXT, &ZCHotPlacesDialog::OnNext},
        {IDC_HOT_PLACES_RELOAD, IDC_HOT_PLACES_RELOAD, &ZCHotPlacesDialog::OnReload},
        {IDC_HOT_PLACES_CATEGORIES, IDC_HOT_PLACES_CATEGORIES, &ZCHotPlacesDialog::OnReload,
         LBN_SELCHANGE},
    };
    return fw::FwRouteCommand(this, table, id, code, control) ||
           FwDialog::OnCommand(id, code, control);
}

bool ZCHotPlacesDialog::OnNotify(NMHDR* header, LRESULT& result) {
    if (header->idFrom == IDC_HOT_PLACES_LIST && header->code == NM_DBLCLK) {
        OnOK();
        return true;
    }
    if (header->idFrom == IDC_HOT_PLACES_LIST && header->code == NM_RCLICK) {
        OpenPlaceMenu(*reinterpret_cast<const NMITEMACTIVATE*>(header));
        return true;
    }
    return FwDialog::OnNotify(header, result);
}

HBRUSH ZCHotPlacesDialog::OnCtlColor(HDC dc, HWND child, UINT type) {
    if (IsClass(child, "Static")) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return m_staticBrush.Get();
    }
    if (IsClass(child, "Edit") || !m_panelBrush)
        return FwDialog::OnCtlColor(dc, child, type);
    return m_panelBrush.Get();
}

LRESULT ZCHotPlacesDialog::OnEraseBackground(WPARAM, LPARAM) {
    // The whole client area is painted in one copy.
    return 1;
}

LRESULT ZCHotPlacesDialog::OnSize(WPARAM, LPARAM) {
    // The panels' right and bottom edges move: where they were gets painted again.
    const RECT& was = m_lastClient;
    RECT right = {was.right - kSizeStrip, was.top, was.right, was.bottom};
    RECT bottom = {was.left, was.bottom - kSizeStrip, was.right, was.bottom};
    InvalidateRect(Handle(), &right, TRUE);
    InvalidateRect(Handle(), &bottom, TRUE);
    m_lastClient = GetClientRect();
    return 0;
}

LRESULT ZCHotPlacesDialog::OnQueryNewPalette(WPARAM, LPARAM) {
    if (!m_palette)
        return Default();
    fw::FwClientDC dc(Handle());
    fw::FwSelectPalette select(dc.Handle(), m_palette.Get());
    if (select.Realized())
        Invalidate(false);
    return static_cast<LRESULT>(select.Realized());
}

LRESULT ZCHotPlacesDialog::OnPrintClient(WPARAM dc, LPARAM) {
    Paint(reinterpret_cast<HDC>(dc), GetClientRect());
    return 0;
}

void ZCHotPlacesDialog::OnPaint() {
    fw::FwPaintDC paint(Handle());
    const RECT client = GetClientRect();
    fw::FwMemoryDC memory(paint.Handle(), Width(client), Height(client));
    {
        fw::FwSelectPalette onScreen(paint.Handle(), m_palette.Get());
        fw::FwSelectPalette offScreen(memory.Handle(), m_palette.Get());
        Paint(memory.Handle(), client);
        paint.BitBlt(0, 0, Width(client), Height(client), memory.Handle(), 0, 0);
    }
}

void ZCHotPlacesDialog::Paint(HDC dc, const RECT& client) {
    fw::FwDC canvas(dc);
    canvas.FillSolidRect(client, kStaticColor);
    for (int id : {IDC_HOT_PLACES_LEFT_FRAME, IDC_HOT_PLACES_RIGHT_FRAME}) {
        const RECT frame = ChildRect(id);
        canvas.FillSolidRect({frame.left + 2, frame.top + 6, frame.right - 2, frame.bottom - 2},
                             m_panelColor);
        DrawEtchedFrame(dc, {frame.left, frame.top + 6, frame.right, frame.bottom - 2},
                        static_cast<COLORREF>(-1), static_cast<COLORREF>(-1));
    }
    const RECT left = ChildRect(IDC_HOT_PLACES_LEFT_FRAME);
    const int headerWidth = m_categoriesHeader.ImageSize().cx;
    m_categoriesHeader.Draw(0, dc, left.left + (Width(left) - headerWidth) / 2,
                            client.top + kHeaderTop, ILD_TRANSPARENT);
    const RECT right = ChildRect(IDC_HOT_PLACES_RIGHT_FRAME);
    m_titleHeader.Draw(0, dc, right.left + kTitleHeaderLeft, client.top + kHeaderTop,
                       ILD_TRANSPARENT);
    const RECT list = ChildRect(IDC_HOT_PLACES_LIST);
    const RECT band = {list.left, list.top - kCaptionBandHeight, list.right, list.top};
    canvas.FillSolidRect(band, kStaticColor);
    canvas.FrameRect(band, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

RECT ZCHotPlacesDialog::ChildRect(int id) const {
    RECT rect = {};
    HWND child = GetDlgItem(id);
    if (!child)
        return rect;
    ::GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ZCHotPlacesDialog::PlaceChild(int id, int x, int y, int width, int height) const {
    if (HWND child = GetDlgItem(id))
        ::SetWindowPos(child, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
