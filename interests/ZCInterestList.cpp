#include "ZCInterestList.h"

namespace {

// The category codes whose names the login dialog shows.
constexpr uint16_t kFirstNamedCode = 100;
constexpr uint16_t kLastNamedCode = 199;

} // namespace

bool ZCInterestList::Open() {
    fw::FwComPtr<IKivListServer> server;
    if (FAILED(CoCreateInstance(CLSID_KivListServer, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IKivListServer, server.OutVoid())) ||
        !server)
        return false;
    IKivList* list = nullptr;
    if (FAILED(server->GetList(KIVLIST_INTEREST, &list)) || !list)
        return false;
    m_list.Attach(list);
    return true;
}

std::string ZCInterestList::NameOf(uint16_t code) const {
    if (!m_list || code < kFirstNamedCode || code > kLastNamedCode)
        return std::string();
    LPCSTR name = nullptr;
    if (FAILED(m_list->GetText(code - KIVLIST_INTEREST_CODE_BASE, KIVLIST_FIELD_NAME, &name)) ||
        !name)
        return std::string();
    return name;
}

bool ZCInterestList::FindName(uint16_t code, std::string& name) const {
    LONG index = -1;
    LPCSTR text = nullptr;
    if (!m_list || FAILED(m_list->FindValue(KIVLIST_FIELD_CODE, code, &index)) || index < 0 ||
        FAILED(m_list->GetText(index, KIVLIST_FIELD_NAME, &text)) || !text)
        return false;
    name = text;
    return true;
}

HIMAGELIST ZCInterestList::ImageList() const {
    void* handle = nullptr;
    if (!m_list || FAILED(m_list->GetHandle(0, KIVLIST_FIELD_IMAGELIST, &handle)))
        return nullptr;
    return static_cast<HIMAGELIST>(handle);
}

char* CopyToTaskMemory(const char* text) {
    return fw::FwTaskText::Copy(text);
}

int ChooseInterest(uint16_t* code, std::string& name, std::string& keywords, void* context) {
    constexpr int kChanged = 1;
    constexpr int kUnchanged = 2;
    fw::FwComPtr<IKivInterestChooser> chooser;
    if (!code ||
        FAILED(CoCreateInstance(CLSID_KivInterestChooser, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IKivInterestChooser, chooser.OutVoid())) ||
        !chooser)
        return kUnchanged;
    fw::FwTaskText text(keywords.c_str());
    SHORT category = static_cast<SHORT>(*code);
    LONG result = 0;
    HRESULT hr = chooser->Choose(static_cast<HWND>(context), &category, text.InOut(), &result);
    if (FAILED(hr) || result != KIVCHOOSER_OK)
        return FAILED(hr) ? kUnchanged : static_cast<int>(result);
    keywords = text.Text();
    *code = static_cast<uint16_t>(category);
    if (*code == 0) {
        name.clear();
        return kChanged;
    }
    ZCInterestList list;
    std::string found;
    if (!list.Open() || !list.FindName(*code, found))
        return kUnchanged;
    name = found;
    return kChanged;
}
