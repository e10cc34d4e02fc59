// The "websearch" list of the messaging client's list server, created in process by class id.
#pragma once

#include "FwCom.h"
#include "KivLists.h"
#include "ZCSearchEngine.h"

class ZCListServerSource : public ZISearchEngineSource {
public:
    bool Open() override;
    int32_t Count() override;
    bool ReadGroup(int32_t index, int32_t& group) override;
    bool ReadText(int32_t index, const char* field, size_t maxLength, std::string& text) override;
    void Close() override;

private:
    fw::FwComPtr<IKivListServer> m_server;
    fw::FwComPtr<IKivList> m_list;
};
