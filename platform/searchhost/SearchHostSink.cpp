#include "SearchHostSink.h"

#include "FwCom.h"
#include "KivLists.h"
#include "SearchHostText.h"

#include <utility>

namespace {

// The client keeps this many recent searches.
constexpr size_t kRecentLimit = 10;
constexpr UINT kOpenTimeoutMs = 2000;

bool ReadText(IKivList& list, LONG index, const char* field, std::string& text) {
    LPCSTR value = nullptr;
    if (FAILED(list.GetText(index, field, &value)) || !value)
        return false;
    text = value;
    return true;
}

// The client's "websearch" list through its list server, as the bar reads it: a tool that lacks
// a field is left out. False when the server or the list cannot be had.
bool ReadClientTools(std::vector<SearchHostTool>& tools) {
    fw::FwComPtr<IKivListServer> server;
    fw::FwComPtr<IKivList> list;
    if (FAILED(CoCreateInstance(CLSID_KivListServer, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IKivListServer, server.OutVoid())) ||
        !server || FAILED(server->GetList(KIVLIST_WEBSEARCH, list.Out())) || !list)
        return false;
    LONG count = 0;
    if (FAILED(list->GetCount(&count)))
        return false;
    for (LONG i = 0; i < count; ++i) {
        LONG group = 0;
        SearchHostTool tool;
        std::string name, description;
        if (SUCCEEDED(list->GetValue(i, KIVLIST_FIELD_GROUP, &group)) &&
            ReadText(*list.Get(), i, KIVLIST_FIELD_NAME, name) &&
            ReadText(*list.Get(), i, KIVLIST_FIELD_URL, tool.url) &&
            ReadText(*list.Get(), i, KIVLIST_FIELD_HOMEPAGE, tool.homepage) &&
            ReadText(*list.Get(), i, KIVLIST_FIELD_DESCRIPTION, description)) {
            tool.group = static_cast<int32_t>(group);
            tools.push_back(std::move(tool));
        }
    }
    OrderToolsByGroup(tools);
    return true;
}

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
    std::vector<SearchHostTool> tools;
    if (!ReadClientTools(tools) || toolIndex < 0 || static_cast<size_t>(toolIndex) >= tools.size())
        return false;
    const SearchHostTool& tool = tools[static_cast<size_t>(toolIndex)];
    address = text ? SearchAddress(tool.url, text) : tool.homepage;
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
