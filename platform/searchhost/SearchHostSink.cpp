#include "SearchHostSink.h"

#include "SearchHostText.h"

#include <cstdio>
#include <utility>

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
    char edit[16];
    std::snprintf(edit, sizeof edit, "0x%08lX",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(targetEdit)));
    m_log("RunSearch " + std::to_string(toolIndex) + " " + QuoteText(text) + " " +
          std::to_string(textIsAddress) + " " + edit);
}

void SearchHostSink::ClearRecentSearches() {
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
