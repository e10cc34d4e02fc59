#include "ZCUserSort.h"

#include <cstdio>

#ifdef _WIN32
#include <mbstring.h>
#else
#include <strings.h>
#endif

namespace {

template <class T> int Order(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int ZCCompareTextNoCase(const std::string& a, const std::string& b) {
#ifdef _WIN32
    int result = _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()),
                          reinterpret_cast<const unsigned char*>(b.c_str()));
#else
    int result = strcasecmp(a.c_str(), b.c_str());
#endif
    return Order(result, 0);
}

int ZCCompareNicknames(const ZCSortKey& a, const ZCSortKey& b) {
    return ZCCompareTextNoCase(a.nickname, b.nickname);
}

int ZCCompareNumbers(const ZCSortKey& a, const ZCSortKey& b) {
    if (a.anonymous != b.anonymous)
        return a.anonymous ? -1 : 1;
    return a.anonymous ? Order(a.id, b.id) : Order(a.number, b.number);
}

int ZCCompareInterests(const ZCSortKey& a, const ZCSortKey& b) {
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i) {
        if (int result = Order(a.interests[i], b.interests[i]))
            return result;
    }
    return 0;
}

int ZCCompareDescriptions(const ZCSortKey& a, const ZCSortKey& b) {
    return ZCCompareTextNoCase(a.description, b.description);
}

int ZCCompareColumn(int32_t column, const ZCSortKey& a, const ZCSortKey& b) {
    switch (column) {
    case ZC_COLUMN_NICKNAME:
        return ZCCompareNicknames(a, b);
    case ZC_COLUMN_NUMBER:
        return ZCCompareNumbers(a, b);
    case ZC_COLUMN_INTEREST:
        return ZCCompareInterests(a, b);
    case ZC_COLUMN_DESCRIPTION:
        return ZCCompareDescriptions(a, b);
    default:
        return 0;
    }
}

void ZCSortOrder::Click(int32_t clicked) {
    ascending = clicked == column ? !ascending : true;
    column = clicked;
}

void ZCSortOrder::Normalize() {
    if (column < 0 || column >= ZC_COLUMN_COUNT)
        column = ZC_COLUMN_NICKNAME;
}

int ZCSortOrder::Compare(const ZCChatUser* a, const ZCChatUser* b) {
    if (!a || !b)
        return 0;
    Normalize();
    return Compare(a->GetSortKey(), b->GetSortKey());
}

int ZCSortOrder::Compare(const ZCSortKey& a, const ZCSortKey& b) const {
    if (a.ownUser != b.ownUser)
        return a.ownUser ? -1 : 1;
    const int32_t sorted = column < 0 || column >= ZC_COLUMN_COUNT ? ZC_COLUMN_NICKNAME : column;
    const ZCSortKey& first = ascending ? a : b;
    const ZCSortKey& second = ascending ? b : a;
    if (int result = ZCCompareColumn(sorted, first, second))
        return result;
    for (int32_t other = 0; other < ZC_COLUMN_COUNT; ++other) {
        if (other == sorted)
            continue;
        if (int result = ZCCompareColumn(other, first, second))
            return result;
    }
    return 0;
}

std::string ZCFormatUserNumber(const ZCUserFields& user) {
    char label[24];
    if (user.anonymous)
        std::snprintf(label, sizeof label, "ID#%u", static_cast<unsigned>(user.id));
    else
        std::snprintf(label, sizeof label, "Kiv#%u", static_cast<unsigned>(user.number));
    return label;
}
