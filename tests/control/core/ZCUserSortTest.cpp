#include "ZCUserSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct User {
    const char* nickname;
    uint32_t id;
    uint32_t number; // 0: shown by id
    int16_t interest0;
    const char* description;
    bool own;
};

BCRefPtr<ZCChatUser> Make(const User& u) {
    BCRefPtr<ZCChatUser> user(new ZCChatUser(nullptr, nullptr));
    ZCUserInfoRecord record = {};
    record.id = u.id;
    std::snprintf(record.nickname, sizeof record.nickname, "%s", u.nickname);
    std::snprintf(record.description, sizeof record.description, "%s", u.description);
    std::snprintf(record.number, sizeof record.number, "%u", static_cast<unsigned>(u.number));
    for (ZCUserInfoInterest& interest : record.interests)
        interest.category = ZC_NO_INTEREST;
    record.interests[0].category = u.interest0;
    record.presence =
        ZCUI_HAS_NICKNAME | ZCUI_HAS_DESCRIPTION | ZCUI_HAS_NUMBER | ZCUI_HAS_INTERESTS;
    user->UpdateFromRecord(record, false, false);
    user->SetOwnUser(u.own);
    return user;
}

// Each user's nickname plus its id, in the sorted order.
std::string Sorted(const std::vector<User>& users, ZCSortOrder order) {
    std::vector<BCRefPtr<ZCChatUser>> list;
    for (const User& u : users)
        list.push_back(Make(u));
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        return order.Compare(a.Get(), b.Get()) < 0;
    });
    std::string names;
    for (const auto& user : list)
        names += (names.empty() ? "" : " ") + user->GetNickname() + std::to_string(user->GetId());
    return names;
}

const std::vector<User> kRoom = {
    {"carl", 4, 300, 120, "b", false}, {"Bob", 3, 0, -1, "c", false},
    {"bob", 2, 100, 105, "a", false},  {"zed", 9, 50, -1, "z", true},
    {"bob", 1, 0, 105, "d", false},    {"Anna", 5, 200, 110, "a", false},
};

struct SortCase {
    int32_t column;
    bool ascending;
    const char* order;
};

TEST(ZCUserSort, EachColumnWithTiesAndTheOwnUserFirst) {
    const SortCase cases[] = {
        // No column chosen: nickname; "Bob" and "bob" tie: shown by id first, ids 1 before 3.
        {-1, true, "zed9 Anna5 bob1 Bob3 bob2 carl4"},
        {ZC_COLUMN_NICKNAME, false, "zed9 carl4 bob2 Bob3 bob1 Anna5"},
        {ZC_COLUMN_NUMBER, true, "zed9 bob1 Bob3 bob2 Anna5 carl4"},
        {ZC_COLUMN_NUMBER, false, "zed9 carl4 Anna5 bob2 Bob3 bob1"},
        // Without interests first; ties by nickname, then number.
        {ZC_COLUMN_INTEREST, true, "zed9 Bob3 bob1 bob2 Anna5 carl4"},
        {ZC_COLUMN_DESCRIPTION, true, "zed9 Anna5 bob2 carl4 Bob3 bob1"},
        {7, true, "zed9 Anna5 bob1 Bob3 bob2 carl4"},
    };
    for (const SortCase& c : cases) {
        ZCSortOrder order;
        order.column = c.column;
        order.ascending = c.ascending;
        EXPECT_EQ(Sorted(kRoom, order), c.order) << c.column << (c.ascending ? " up" : " down");
    }
}

TEST(ZCUserSort, ColumnOutsideTheColumnsBecomesTheNickname) {
    ZCSortOrder order;
    BCRefPtr<ZCChatUser> a = Make(kRoom[0]);
    BCRefPtr<ZCChatUser> b = Make(kRoom[1]);
    EXPECT_EQ(order.Compare(a.Get(), nullptr), 0);
    EXPECT_EQ(order.column, -1) << "a missing user changes nothing";
    EXPECT_EQ(order.Compare(a.Get(), b.Get()), 1);
    EXPECT_EQ(order.column, ZC_COLUMN_NICKNAME);
}

// A row keeps the key it was placed by: the key holds what the order reads, and two keys order
// as their users do, without the users.
TEST(ZCUserSort, KeysOrderAsTheirUsersWithoutThem) {
    BCRefPtr<ZCChatUser> bob = Make(kRoom[2]);
    const ZCSortKey key = bob->GetSortKey();
    EXPECT_EQ(key.nickname, "bob");
    EXPECT_EQ(key.description, "a");
    EXPECT_EQ(key.number, 100u);
    EXPECT_EQ(key.id, 2u);
    EXPECT_FALSE(key.anonymous);
    EXPECT_EQ(key.interests[0], 105);
    EXPECT_EQ(key.interests[1], ZC_NO_INTEREST);
    EXPECT_FALSE(key.ownUser);

    std::vector<BCRefPtr<ZCChatUser>> users;
    std::vector<ZCSortKey> keys;
    for (const User& u : kRoom) {
        users.push_back(Make(u));
        keys.push_back(users.back()->GetSortKey());
    }
    for (int32_t column = -1; column <= ZC_COLUMN_COUNT; ++column) {
        for (bool ascending : {true, false}) {
            ZCSortOrder byUsers;
            byUsers.column = column;
            byUsers.ascending = ascending;
            const ZCSortOrder byKeys = byUsers;
            for (size_t a = 0; a < users.size(); ++a)
                for (size_t b = 0; b < users.size(); ++b)
                    EXPECT_EQ(byKeys.Compare(keys[a], keys[b]),
                              byUsers.Compare(users[a].Get(), users[b].Get()))
                        << "column " << column << (ascending ? " up, " : " down, ") << a << " vs "
                        << b;
        }
    }
}

TEST(ZCUserSort, HeaderClicksFlipTheSortedColumnAndStartOthersAscending) {
    ZCSortOrder order;
    order.column = ZC_COLUMN_NICKNAME;
    const struct {
        int32_t click;
        int32_t column;
        bool ascending;
    } steps[] = {
        {ZC_COLUMN_NUMBER, ZC_COLUMN_NUMBER, true},     {ZC_COLUMN_NUMBER, ZC_COLUMN_NUMBER, false},
        {ZC_COLUMN_NUMBER, ZC_COLUMN_NUMBER, true},     {ZC_COLUMN_NUMBER, ZC_COLUMN_NUMBER, false},
        {ZC_COLUMN_INTEREST, ZC_COLUMN_INTEREST, true},
    };
    for (const auto& step : steps) {
        order.Click(step.click);
        EXPECT_EQ(order.column, step.column);
        EXPECT_EQ(order.ascending, step.ascending) << step.click;
    }
}

TEST(ZCUserSort, NumberLabelShowsTheIdOfAnonymousUsers) {
    ZCUserFields user;
    user.id = 4000000000u;
    user.number = 3000000000u;
    EXPECT_EQ(ZCFormatUserNumber(user), "Kiv#3000000000");
    user.anonymous = true;
    EXPECT_EQ(ZCFormatUserNumber(user), "ID#4000000000");
}

} // namespace
