// The host's callback object for the bar: logs every call, runs searches the way the client
// does (the tool's address with the text, or the text as an address, opened in the edit the bar
// names), keeps the texts searched for as its recent searches, and closes the host when an
// embedded bar asks it to.
#pragma once

#include "ZIWebSearchSink.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class SearchHostSink : public ZIWebSearchSink {
public:
    SearchHostSink(int32_t owner, int32_t browserKind, std::function<void(const std::string&)> log,
                   std::function<void()> closeRequest);
    ~SearchHostSink() = default;

    void GetOwnerInfo(int32_t* ownerNumber, int32_t* browserKind) override;
    void OpenHelpPage() override;
    void RunSearch(int32_t toolIndex, const char* text, BOOL textIsAddress,
                   HWND targetEdit) override;
    void ClearRecentSearches() override;
    void ForwardEvent(int32_t code, int32_t x, int32_t y) override;

    // The texts searched for, the latest first.
    std::vector<std::string> RecentSearches() const;

private:
    // The address of the tool's search for the text (its homepage without a text); false when
    // the client's list has no such tool.
    bool ToolAddress(int32_t toolIndex, const char* text, std::string& address) const;
    // Into the edit, and Enter pressed there: a browser's address bar navigates.
    void Open(const std::string& address, HWND edit);
    void Remember(const std::string& text);

    int32_t m_owner;
    int32_t m_browserKind;
    std::function<void(const std::string&)> m_log;
    std::function<void()> m_closeRequest;
    std::deque<std::string> m_recent;
};
