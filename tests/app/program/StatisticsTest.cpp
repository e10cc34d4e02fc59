#include "KivTolvHarness.h"

#include "SimProcess.h"
#include "ZCDispatcherProtocol.h"
#include "ZCStatisticsForm.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using kivtest::ProgramRun;
using kivtest::ProgramSetup;

std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Month, day and year, as the block keeps a date.
std::vector<uint8_t> Today() {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    return {static_cast<uint8_t>(now.wMonth), static_cast<uint8_t>(now.wDay),
            static_cast<uint8_t>(now.wYear - 1900)};
}

const uint8_t kLastYear[ZSTAT_DATE_SIZE] = {3, 9, 100, 8, 15};

// kivtolv.exe against the chat-service simulator: what the authorization request carried, and
// what the logout left in the registry.
class SessionStatistics : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(sim.Port(), 0);
        setup.client.servicePort = sim.Port();
    }
    // One run from the start until the service answered the authorization, then the quit;
    // the statistics line the simulator kept of the request.
    std::string OneRun() {
        setup.Apply();
        ProgramRun run;
        EXPECT_TRUE(run.Launch() && run.WaitStarted());
        EXPECT_TRUE(kivtest::WaitUntil([&] {
            return run.Send(ZM_GET_STATE) >= ZCONN_AUTH_ANSWERED;
        })) << "the service answered";
        std::vector<std::string> stats = sim.Admin("stats " + std::to_string(setup.client.number));
        EXPECT_EQ(run.Quit(), 0);
        return stats.empty() ? std::string() : stats.front();
    }
    // The stored block; false when there is none or it does not read.
    bool Stored(ZCStoredStatistics& stored, std::vector<uint8_t>* bytes = nullptr) {
        std::vector<uint8_t> block;
        DWORD length = 0;
        if (!kivtest::ReadRegistryBinary(setup.OwnerKey(), "Statistics", block) ||
            !kivtest::ReadRegistryDword(setup.OwnerKey(), "StatLength", length) ||
            length != block.size())
            return false;
        if (bytes)
            *bytes = block;
        return DecodeStatistics(block.data(), block.size(), stored);
    }
    void Keep(const std::vector<uint8_t>& block) {
        kivtest::WriteRegistryBinary(setup.OwnerKey(), "Statistics", block);
        kivtest::WriteRegistryDword(setup.OwnerKey(), "StatLength",
                                    static_cast<DWORD>(block.size()));
    }
    // A block that an earlier run stored on the date, once a frame had stamped it.
    std::vector<uint8_t> EarlierBlock(const uint8_t (&date)[ZSTAT_DATE_SIZE], bool stamped) {
        ZCSessionStatistics earlier;
        std::memcpy(earlier.startDate, date, ZSTAT_DATE_SIZE);
        earlier.counters[ZSTAT_CRASHES] = 2;
        earlier.counters[ZSTAT_PRIVATE_MESSAGES] = 7;
        earlier.counters[ZSTAT_PERIODS] = 4;
        earlier.counters[ZSTAT_STAMP] = stamped ? ZSTAT_STAMP_VALUE : 0;
        return EncodeStatistics(earlier, {{2, 3}}, date);
    }

    kivsim::SimProcess sim;
    ProgramSetup setup;
};

TEST_F(SessionStatistics, AFirstRunSendsNothingAndStoresItsPeriodAtTheEnd) {
    EXPECT_EQ(OneRun(), "none");
    ZCStoredStatistics stored;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Stored(stored, &bytes));
    EXPECT_EQ(bytes.size(), 152u) << "no link entries";
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<uint8_t>{0xE5, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 7), Today());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 9, bytes.begin() + 12), Today())
        << "the end date";
    const uint32_t* counters = stored.block.counters;
    EXPECT_EQ(counters[ZSTAT_PERIODS], 1u);
    EXPECT_EQ(counters[ZSTAT_AUTHORIZATIONS], 1u) << "the request of the start counts";
    EXPECT_EQ(counters[ZSTAT_SYSTEM_KIND], 4u) << "the NT family";
    EXPECT_EQ(counters[ZSTAT_STAMP], 0u) << "no frame saved its layout";
    EXPECT_EQ(counters[ZSTAT_CRASHES], 0u);
}

TEST_F(SessionStatistics, ALaterRunOfTheSameDayGoesOnWhenAFrameStampedTheBlock) {
    const struct {
        const char* name;
        bool stamped;
        uint32_t periods, authorizations;
    } cases[] = {
        {"stamped", true, 2, 2},
        {"never stamped: dropped", false, 1, 1},
    };
    for (const auto& c : cases) {
        setup.ForgetOwner();
        ASSERT_EQ(OneRun(), "none") << c.name;
        ZCStoredStatistics first;
        ASSERT_TRUE(Stored(first)) << c.name;
        first.block.counters[ZSTAT_STAMP] = c.stamped ? ZSTAT_STAMP_VALUE : 0;
        Keep(EncodeStatistics(first.block, first.links, first.block.startDate));

        EXPECT_EQ(OneRun(), "none") << c.name << ": same day, no payload";
        ZCStoredStatistics second;
        ASSERT_TRUE(Stored(second)) << c.name;
        EXPECT_EQ(second.block.counters[ZSTAT_PERIODS], c.periods) << c.name;
        EXPECT_EQ(second.block.counters[ZSTAT_AUTHORIZATIONS], c.authorizations) << c.name;
    }
}

TEST_F(SessionStatistics, TheFirstRunOfANewDaySendsTheStoredBlockWithTodayAsItsStart) {
    // A run before this one ended through an exception.
    ASSERT_EQ(OneRun(), "none");
    kivtest::WriteRegistryDword(setup.OwnerKey(), "QuitOK", 0);
    const std::vector<uint8_t> block = EarlierBlock(kLastYear, true);
    Keep(block);

    const std::string line = OneRun();
    const std::string length = std::to_string(block.size()) + " ";
    ASSERT_EQ(line.compare(0, length.size(), length), 0) << line;
    std::vector<uint8_t> sent;
    const std::string hex = line.substr(length.size());
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        sent.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    ASSERT_EQ(sent.size(), block.size());
    EXPECT_EQ(std::vector<uint8_t>(sent.begin() + 4, sent.begin() + 7), Today())
        << "today's date as the start";
    std::vector<uint8_t> expected = block;
    std::copy(sent.begin() + 4, sent.begin() + 9, expected.begin() + 4);
    expected[ZSTAT_FORM_RECORDS + 2] = 3; // the crash counted
    EXPECT_EQ(Hex(sent), Hex(expected));

    ZCStoredStatistics after;
    ASSERT_TRUE(Stored(after));
    EXPECT_EQ(after.block.counters[ZSTAT_PERIODS], 1u) << "a new period began";
    EXPECT_EQ(after.block.counters[ZSTAT_PRIVATE_MESSAGES], 0u);
    EXPECT_EQ(after.block.counters[ZSTAT_CRASHES], 0u);
    EXPECT_TRUE(after.links.empty());
}

TEST_F(SessionStatistics, ABlockThatCannotBeUsedIsNeverSent) {
    std::vector<uint8_t> hostile = EarlierBlock(kLastYear, true);
    hostile[ZSTAT_FORM_RECORDS + 6] = 31; // counter 1's id: an id above 30
    std::vector<uint8_t> cut = EarlierBlock(kLastYear, true);
    cut.resize(cut.size() - 2); // the link entry runs past the end
    const struct {
        const char* name;
        std::vector<uint8_t> block;
        DWORD length;
    } cases[] = {
        {"never stamped", EarlierBlock(kLastYear, false), 0},
        {"an id above 30", hostile, 0},
        {"a link entry past the end", cut, 0},
        {"a length past the value", EarlierBlock(kLastYear, true), 4000},
    };
    for (const auto& c : cases) {
        Keep(c.block);
        if (c.length)
            kivtest::WriteRegistryDword(setup.OwnerKey(), "StatLength", c.length);
        EXPECT_EQ(OneRun(), "none") << c.name;
        ZCStoredStatistics after;
        ASSERT_TRUE(Stored(after)) << c.name;
        EXPECT_EQ(after.block.counters[ZSTAT_PERIODS], 1u) << c.name << ": a new period began";
    }
}

TEST_F(SessionStatistics, ARunWhoseRequestNeverWentOutLeavesTheStoredPeriodAlone) {
    ASSERT_EQ(OneRun(), "none");
    ZCStoredStatistics first;
    ASSERT_TRUE(Stored(first));
    first.block.counters[ZSTAT_STAMP] = ZSTAT_STAMP_VALUE;
    const std::vector<uint8_t> block =
        EncodeStatistics(first.block, first.links, first.block.startDate);
    Keep(block);

    setup.client.failSends = 5;
    setup.Apply();
    ProgramRun run;
    ASSERT_TRUE(run.Launch());
    kivtest::ShownBox box;
    ASSERT_TRUE(run.WaitForMessageBox(box));
    EXPECT_EQ(box.text,
              "Failed to send authorization request\nCheck if your Kiv program is running");
    kivtest::AnswerMessageBox(box);
    EXPECT_GE(run.WaitExit(), 0);
    std::vector<uint8_t> after;
    ASSERT_TRUE(kivtest::ReadRegistryBinary(setup.OwnerKey(), "Statistics", after));
    EXPECT_EQ(Hex(after), Hex(block)) << "no period of this run to add";
}

TEST_F(SessionStatistics, TheOlderPlaceOfTheBlockIsRemoved) {
    const std::string older = "Software\\Velmorane\\Kiv\\Tavelon";
    kivtest::WriteRegistryBinary(older, "Statistics", {1, 2, 3});
    kivtest::WriteRegistryDword(older, "StatLength", 3);
    kivtest::WriteRegistryDword(older, "SessionOn", 1);
    OneRun();
    std::vector<uint8_t> bytes;
    DWORD value = 0;
    EXPECT_FALSE(kivtest::ReadRegistryBinary(older, "Statistics", bytes));
    EXPECT_FALSE(kivtest::ReadRegistryDword(older, "StatLength", value));
    EXPECT_FALSE(kivtest::ReadRegistryDword(older, "SessionOn", value));
}

} // namespace
