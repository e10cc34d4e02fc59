#include "ZCInterestsPage.h"

#include "ZCDialogModule.h"
#include "ZCPreferencesRes.h"
#include "ZCPropertyRef.h"

namespace {

constexpr int kChecks[ZCInterestsPage::kRows] = {IDC_INTEREST_CHECK_0, IDC_INTEREST_CHECK_1,
                                                 IDC_INTEREST_CHECK_2, IDC_INTEREST_CHECK_3};
constexpr int kEdits[ZCInterestsPage::kRows] = {IDC_INTEREST_EDIT_0, IDC_INTEREST_EDIT_1,
                                                IDC_INTEREST_EDIT_2, IDC_INTEREST_EDIT_3};
constexpr int kShows[ZCInterestsPage::kRows] = {IDC_INTEREST_SHOW_0, IDC_INTEREST_SHOW_1,
                                                IDC_INTEREST_SHOW_2, IDC_INTEREST_SHOW_3};
constexpr char kNoDescription[] = "No Description";
constexpr char kNameSeparator[] = " - ";

} // namespace

ZCInterestsPage::ZCInterestsPage(IPropertySet* settings, HWND parent)
    : ZCPrefsPage(settings, IDD_PREFS_INTERESTS, parent) {
    for (int i = 0; i < kRows; ++i) {
        m_categories[i] = ZCPropertyRef(Settings(), "InterestCategory").Element(i).GetInt();
        m_texts[i] = ZCPropertyRef(Settings(), "InterestText").Element(i).GetString();
    }
}

ZCInterestsPage::~ZCInterestsPage() {
    if (m_images)
        ImageList_Destroy(m_images);
}

void ZCInterestsPage::OpenList() {
    fw::FwComPtr<IKivListServer> server;
    if (FAILED(CoCreateInstance(CLSID_KivListServer, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IKivListServer, server.OutVoid())) ||
        !server)
        return;
    IKivList* list = nullptr;
    if (FAILED(server->GetList(KIVLIST_INTEREST, &list)) || !list)
        return;
    m_list.Attach(list);
    // The list keeps its image list only while it lives.
    void* images = nullptr;
    if (SUCCEEDED(m_list->GetHandle(0, KIVLIST_FIELD_IMAGELIST, &images)) && images)
        m_images = ImageList_Duplicate(static_cast<HIMAGELIST>(images));
}

void ZCInterestsPage::DoDataExchange(fw::FwExchange& exchange) {
    ZCPrefsPage::DoDataExchange(exchange);
    for (int i = 0; i < kRows; ++i) {
        exchange.Bind(kShows[i], m_shown[i]);
        m_shown[i].SetVCenter(TRUE);
        m_shown[i].SetImageLeft(2);
        m_shown[i].SetColors(GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE));
    }
}

BOOL ZCInterestsPage::OnInitDialog() {
    // The list first: the first Load shows its names and images.
    OpenList();
    BOOL result = ZCResizableDialog::OnInitDialog();
    LoadPage();
    return result;
}

bool ZCInterestsPage::IsChecked(int row) const {
    return ::IsDlgButtonChecked(Handle(), kChecks[row]) == BST_CHECKED;
}

// A category the list does not have is not looked up: the list need not refuse it.
bool ZCInterestsPage::IsElement(LONG element) const {
    LONG count = 0;
    return m_list && element >= 0 && SUCCEEDED(m_list->GetCount(&count)) && element < count;
}

std::string ZCInterestsPage::ElementName(LONG element) const {
    LPCSTR name = nullptr;
    if (!IsElement(element) || FAILED(m_list->GetText(element, KIVLIST_FIELD_NAME, &name)) || !name)
        return std::string();
    return name;
}

void ZCInterestsPage::ShowRow(int row, const std::string& text, int image) {
    BCStaticBitmap& shown = m_shown[row];
    if (m_images)
        shown.SetImage(m_images,
                       image >= 0 && image < ImageList_GetImageCount(m_images) ? image : -1);
    shown.SetText(text);
    shown.Invalidate();
}

int ZCInterestsPage::Load() {
    for (int i = 0; i < kRows; ++i) {
        const bool on = ZCPropertyRef(Settings(), "InterestCategory").Element(i).GetShort() != 0;
        ::CheckDlgButton(Handle(), kChecks[i], on ? BST_CHECKED : BST_UNCHECKED);
        ::EnableWindow(GetDlgItem(kEdits[i]), on);
        // The working copy is what the page shows.
        const int32_t code = ZCPropertyRef(Settings(), "InterestCategory").Element(i).GetInt();
        m_categories[i] = code;
        m_texts[i] = ZCPropertyRef(Settings(), "InterestText").Element(i).GetString();
        std::string text;
        const int element = code - KIVLIST_INTEREST_CODE_BASE;
        if (element >= 0)
            text = ElementName(element) + kNameSeparator + m_texts[i];
        ShowRow(i, text, IsElement(element) ? element : -1);
    }
    m_changed = false;
    return 1;
}

void ZCInterestsPage::EditInterest(int row) {
    if (IsChecked(row)) {
        fw::FwComPtr<IKivInterestChooser> chooser;
        if (SUCCEEDED(CoCreateInstance(CLSID_KivInterestChooser, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IKivInterestChooser, chooser.OutVoid())) &&
            chooser) {
            SHORT category = static_cast<SHORT>(m_categories[row]);
            fw::FwTaskText text(m_categories[row] > 0 ? m_texts[row].c_str() : "");
            LONG result = 0;
            if (SUCCEEDED(chooser->Choose(Handle(), &category, text.InOut(), &result)) &&
                result == KIVCHOOSER_OK) {
                m_categories[row] = category;
                m_texts[row] = text.Text();
                ShowChoice(row);
            }
        }
        // A row without a category is no interest.
        ::CheckDlgButton(Handle(), kChecks[row],
                         m_categories[row] != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    ::EnableWindow(GetDlgItem(kEdits[row]), IsChecked(row));
    m_changed = true;
}

void ZCInterestsPage::ShowChoice(int row) {
    std::string shown;
    int image = -1;
    if (m_categories[row] != 0) {
        LONG index = -1;
        LONG icon = -1;
        LPCSTR name = nullptr;
        if (m_list && SUCCEEDED(m_list->FindValue(KIVLIST_FIELD_CODE, m_categories[row], &index)) &&
            IsElement(index) && SUCCEEDED(m_list->GetText(index, KIVLIST_FIELD_NAME, &name)) &&
            name && SUCCEEDED(m_list->GetValue(index, KIVLIST_FIELD_ICON, &icon))) {
            shown = name;
            image = static_cast<int>(icon);
        }
        shown += kNameSeparator + m_texts[row];
    }
    ShowRow(row, shown, image);
}

int ZCInterestsPage::Save() {
    if (!m_changed)
        return 1;
    for (int i = 0; i < kRows; ++i) {
        int32_t category = 0;
        std::string text;
        if (IsChecked(i)) {
            category = m_categories[i];
            text = m_texts[i].empty() ? kNoDescription : m_texts[i];
        }
        ZCPropertyRef(Settings(), "InterestCategory").Element(i).SetInt(category);
        ZCPropertyRef(Settings(), "InterestText")
            .Element(i)
            .SetString(category <= 0 ? kNoDescription : text.c_str());
    }
    m_changed = false;
    return 1;
}

void ZCInterestsPage::OnRowCommand(UINT id) {
    for (int i = 0; i < kRows; ++i) {
        if (static_cast<int>(id) == kChecks[i] || static_cast<int>(id) == kEdits[i])
            EditInterest(i);
    }
}

void ZCInterestsPage::OnCopyOwnInterests(UINT) {
    if (ZIDialogHost* host = ZCModuleHost())
        host->CopyOwnInterests();
    LoadPage();
}

bool ZCInterestsPage::OnCommand(UINT id, UINT code, HWND control) {
    static const fw::FwCommand<ZCInterestsPage> kCommands[] = {
        {IDC_INTEREST_EDIT_0, IDC_INTEREST_EDIT_3, &ZCInterestsPage::OnRowCommand},
        {IDC_INTEREST_CHECK_0, IDC_INTEREST_CHECK_3, &ZCInterestsPage::OnRowCommand},
        {IDC_INTERESTS_COPY, IDC_INTERESTS_COPY, &ZCInterestsPage::OnCopyOwnInterests},
    };
    return fw::FwRouteCommand(this, kCommands, id, code, control) ||
           ZCPrefsPage::OnCommand(id, code, control);
}
