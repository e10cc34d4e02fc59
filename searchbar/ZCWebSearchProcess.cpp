#include "ZCWebSearchProcess.h"

#include "FwGdi.h"

#include <cstdlib>

namespace {

constexpr uint16_t kClientVersion = 1;

} // namespace

ZCWebSearchProcess::ClientVersion::ClientVersion() {
    BCSerializedObject::SetKivClientVersion(kClientVersion);
}

ZCWebSearchProcess ZCWebSearchProcess::s_process;

ZCWebSearchProcess& ZCWebSearchProcess::Get() {
    return s_process;
}

bool ZCWebSearchProcess::CompactMetrics() const {
    static const bool compact = [] {
        LOGFONTA font = {};
        return SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0) &&
               std::abs(font.lfHeight) == 8;
    }();
    return compact;
}

int ZCWebSearchProcess::ComboArrowAllowance() const {
    static const int allowance = [] {
        NONCLIENTMETRICSA metrics = {};
        return fw::FwNonClientMetrics(metrics) ? 2 * metrics.iScrollWidth
                                               : 2 * GetSystemMetrics(SM_CXVSCROLL);
    }();
    return allowance;
}

UINT ZCWebSearchProcess::AppBarNotifyMessage() const {
    static const UINT message = RegisterWindowMessageA("AppBarNotify");
    return message;
}

bool ZCWebSearchProcess::TakeFirstRecentSearches() {
    bool first = m_firstRecentSearches;
    m_firstRecentSearches = false;
    return first;
}
