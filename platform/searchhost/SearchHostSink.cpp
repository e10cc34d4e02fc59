#include "SearchHostSink.h"

#include "SearchHostText.h"
#include "ZCListServerSource.h"

#include <utility>

namespace {

// The client keeps this many recent searches.
constexpr size_t kRecentLimit = 10;
constexpr UINT kOpenTimeoutMs = 2000;

// The client's own list needs no remembered choices.
class NoSelections : public ZISearchSelectionStore {
public:
    bool Read(const std::string&, std::string&) override { return false; }
    void Replace(const std::vector<std::pair<std::string, std::string>>&) override {}
};

} // namespace

SearchHostSink::SearchHostSink(int32_t owner, int32_t browserKind,
                               std::function<void(const std::string&)> log,
                               std::function<void()> closeRequest)
    : m_owner(owner), m_browserKind(browserKind), m_log(std::move(log)),
      m_closeRequest(std::move(closeRequest)) {}

void SearchHostSink::GetOwnerInfo(int32_t* ownerNumber, int32_t* browserKind) {
    if (ownerNumber)
        *ownerNumber = m_owner;
    if (browserKind)
        *browserKind = m_browserKind;
    m_log("GetOwnerInfo -> " + std::to_string(m_owner) + " " + std::to_string(m_browserKind));
}

void SearchHostSink::OpenHelpPage() {
    m_log("OpenHelpPage");
}

void SearchHostSink::RunSearch(int32_t toolIndex, const char* text, BOOL textIsAddress,
                               HWND targetEdit) {
    m_log("RunSearch " + std::to_string(toolIndex) + " " + QuoteText(text) + " " +
          std::to_string(textIsAddress) + " " + HandleText(targetEdit));
    std::string address;
    if (textIsAddress) {
        address = text ? text : "";
    } else if (!ToolAddress(toolIndex, text, address)) {
        m_log("No tool " + std::to_string(toolIndex));
        return;
    }
    if (text && *text)
        Remember(text);
    Open(address, targetEdit);
}

// The bar numbers the tools as it orders the client's list, and so does the client.
bool SearchHostSink::ToolAddress(int32_t toolIndex, const char* text, std::string& address) const {
    ZCListServerSource source;
    NoSelections selections;
    ZCSearchEngineList list;
    if (!list.Load(source, selections) || !list.Valid(toolIndex))
        return false;
    const ZCSearchEngine& tool = list.Item(toolIndex);
    address = text ? SearchAddress(tool.Url(), text) : tool.Homepage();
    return true;
}

void SearchHostSink::Open(const std::string& address, HWND edit) {
    if (!edit || !IsWindow(edit)) {
        m_log("Open " + QuoteText(address.c_str()) + " nowhere");
        return;
    }
    // The browser is another program: it is not waited for when it does not answer.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(address.c_str()),
                        SMTO_ABORTIFHUNG, kOpenTimeoutMs, &ignored);
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    m_log("Open " + QuoteText(address.c_str()) + " in " + HandleText(edit));
}

void SearchHostSink::Remember(const std::string& text) {
    for (auto it = m_recent.begin(); it != m_recent.end(); ++it) {
        if (*it == text) {
            m_recent.erase(it);
            break;
        }
    }
    m_recent.push_front(text);
    if (m_recent.size() > kRecentLimit)
        m_recent.pop_back();
}

std::vector<std::string> SearchHostSink::RecentSearches() const {
    return std::vector<std::string>(m_recent.begin(), m_recent.end());
}

void SearchHostSink::ClearRecentSearches() {
    m_recent.clear();
    m_log("ClearRecentSearches");
}

void SearchHostSink::ForwardEvent(int32_t code, int32_t x, int32_t y) {
    m_log("ForwardEvent " + std::to_string(code) + " " + std::to_string(x) + " " +
          std::to_string(y));
    // The bar in the host's window asks the host to close it; the host does so once the bar's
    // call has returned.
    if (code == kZCForwardRequest && x == 0 && y == 0)
        m_closeRequest();
}
