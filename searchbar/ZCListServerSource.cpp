#include "ZCListServerSource.h"

#include <cstring>

bool ZCListServerSource::Open() {
    Close();
    if (FAILED(CoCreateInstance(CLSID_KivListServer, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IKivListServer, m_server.OutVoid())) ||
        !m_server)
        return false;
    if (FAILED(m_server->GetList(KIVLIST_WEBSEARCH, m_list.Out())) || !m_list) {
        Close();
        return false;
    }
    return true;
}

int32_t ZCListServerSource::Count() {
    LONG count = 0;
    if (!m_list || FAILED(m_list->GetCount(&count)) || count < 0)
        return 0;
    return static_cast<int32_t>(count);
}

bool ZCListServerSource::ReadGroup(int32_t index, int32_t& group) {
    LONG value = 0;
    if (!m_list || FAILED(m_list->GetValue(index, KIVLIST_FIELD_GROUP, &value)))
        return false;
    group = static_cast<int32_t>(value);
    return true;
}

bool ZCListServerSource::ReadText(int32_t index, const char* field, size_t maxLength,
                                  std::string& text) {
    LPCSTR value = nullptr;
    if (!m_list || FAILED(m_list->GetText(index, field, &value)) || !value)
        return false;
    // Looks one byte past the limit at most, to tell an over-long text.
    const void* end = std::memchr(value, '\0', maxLength + 1);
    if (!end)
        return false;
    text.assign(value, static_cast<const char*>(end) - value);
    return true;
}

void ZCListServerSource::Close() {
    m_list.Reset();
    m_server.Reset();
}
