// The host's callback object for the bar: logs every call; an embedded bar's close request
// closes the host.
#pragma once

#include "ZIWebSearchSink.h"

#include <cstdint>
#include <functional>
#include <string>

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

private:
    int32_t m_owner;
    int32_t m_browserKind;
    std::function<void(const std::string&)> m_log;
    std::function<void()> m_closeRequest;
};
