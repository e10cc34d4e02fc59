// The bar's parts that meet Windows, in this process: the list server's "websearch" list, the
// registry that keeps the chosen tools, and the menus built from a list.
#include "BCRegistry.h"
#include "SearchListFixture.h"
#include "ZCListServerSource.h"
#include "ZCRegistrySelectionStore.h"
#include "ZCSearchMenu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A data file for the list server stand-in, named in the environment for this process.
class ListFile {
public:
    ListFile() {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        static int counter = 0;
        m_path = std::string(temp) + "searchbar-lists-" + std::to_string(GetCurrentProcessId()) +
                 "-" + std::to_string(++counter) + ".ini";
        SetEnvironmentVariableA("KIVLISTS_FILE", m_path.c_str());
    }
    ~ListFile() {
        SetEnvironmentVariableA("KIVLISTS_FILE", nullptr);
        DeleteFileA(m_path.c_str());
    }
    void Write(const std::string& text) const { std::ofstream(m_path) << text; }

private:
    std::string m_path;
};

class SearchBarWinTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(SearchBarWinTest, TheListServerGivesTheItemsWithAllTheirFields) {
    ListFile file;
    file.Write("[websearch]\n"
               "2|Gamma|http://g.test/?q=%s|http://g.test/|Gamma search\n"
               "2|Gamma One|http://g1.test/?q=%s|~|No homepage\n"
               "1|" +
               std::string(300, 'L') +
               "|u|h|d\n"
               "~|No group|u|h|d\n"
               "1|Alpha|http://a.test/?q=%s|http://a.test/|Alpha search\n");
    ZCListServerSource source;
    FakeStore store;
    ZCSearchEngineList list;
    ASSERT_TRUE(list.Load(source, store));
    ASSERT_EQ(list.Count(), 2) << "lacking a field or over-long: left out";
    EXPECT_EQ(list.Item(0).Name(), "Alpha");
    EXPECT_EQ(list.Item(1).Name(), "Gamma");
    EXPECT_EQ(list.Item(1).Url(), "http://g.test/?q=%s");
    EXPECT_EQ(list.Item(1).Homepage(), "http://g.test/");
    EXPECT_EQ(list.Item(1).Description(), "Gamma search");
    EXPECT_EQ(list.Item(1).Group(), 2);

    file.Write("[-websearch]\n");
    EXPECT_FALSE(list.Load(source, store)) << "a client without the list";
}

TEST_F(SearchBarWinTest, TheRegistryKeepsOneToolPerGroup) {
    // An owner of this process alone: the key is made by the store and removed at the end.
    const int32_t owner = 700000 + static_cast<int32_t>(GetCurrentProcessId() % 100000);
    const std::string ownerKey = ZCRegistrySelectionStore::OwnerKey(owner);
    RegDeleteKeyTree(HKEY_CURRENT_USER, ownerKey.c_str());
    ZCRegistrySelectionStore store(owner);
    std::string tool;
    EXPECT_FALSE(store.Read("Gamma", tool));

    store.Replace({{"Gamma", "Gamma Two"}, {"News", "Archive"}});
    ASSERT_TRUE(store.Read("Gamma", tool)) << "the owner's key is made when it is missing";
    EXPECT_EQ(tool, "Gamma Two");
    store.Replace({{"News", "Top"}});
    EXPECT_FALSE(store.Read("Gamma", tool)) << "a save replaces all that was stored";
    ASSERT_TRUE(store.Read("News", tool));
    EXPECT_EQ(tool, "Top");

    // A stored name longer than the bar reads is no selection.
    const std::string path = ownerKey + "Prefs\\Websearch";
    const std::string longName(300, 'x');
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, path.c_str(), "", "Long", longName.c_str()));
    EXPECT_FALSE(store.Read("Long", tool));
    EXPECT_EQ(RegDeleteKeyTree(HKEY_CURRENT_USER, ownerKey.c_str()), 0);
}

TEST_F(SearchBarWinTest, MenusShowPlainItemsAndOwnerDrawnCaptions) {
    FakeSource source(MenuCaseTools());
    FakeStore store;
    ZCSearchEngineList list;
    ASSERT_TRUE(list.Load(source, store));
    list.SettleCurrent();
    ZCSearchMenu menu;
    ASSERT_TRUE(
        menu.Build(GroupMenuPlan(list), static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    HMENU handle = menu.Menu().Handle();
    struct {
        UINT id;
        UINT type;
        bool checked;
        bool disabled;
        const char* text;
    } expected[] = {
        {45010, MFT_STRING, true, false, "Alpha"},  {45011, MFT_STRING, false, false, "Beta"},
        {45012, MFT_STRING, false, false, "Gamma"}, {0, MFT_OWNERDRAW, false, true, "Tools"},
        {0, MFT_SEPARATOR, false, true, ""},        {45018, MFT_STRING, false, false, "Eps"},
    };
    ASSERT_EQ(GetMenuItemCount(handle), 6);
    for (int i = 0; i < 6; ++i) {
        MENUITEMINFOA item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_DATA;
        ASSERT_TRUE(GetMenuItemInfoA(handle, i, TRUE, &item)) << i;
        EXPECT_EQ(item.wID, expected[i].id) << i;
        EXPECT_EQ(item.fType & (MFT_OWNERDRAW | MFT_SEPARATOR), expected[i].type) << i;
        EXPECT_EQ((item.fState & MFS_CHECKED) != 0, expected[i].checked) << i;
        if (!(item.fType & MFT_SEPARATOR)) {
            EXPECT_EQ((item.fState & MF_DISABLED) != 0, expected[i].disabled) << i;
        }
        std::string text;
        if (item.fType & MFT_OWNERDRAW) {
            auto* caption = reinterpret_cast<BCSeperatorMenuItem*>(item.dwItemData);
            ASSERT_EQ(menu.Captions().GetCount(), 1);
            EXPECT_EQ(caption, menu.Captions()[0]) << "the captions are the menu call's";
            text = caption->Text();
        } else if (!(item.fType & MFT_SEPARATOR)) {
            char buffer[64] = "";
            GetMenuStringA(handle, i, buffer, sizeof buffer, MF_BYPOSITION);
            text = buffer;
        }
        EXPECT_EQ(text, expected[i].text) << i;
    }

    // Above its combo when there is room for the estimated height, else below it.
    const POINT high = menu.Position(RECT{40, 600, 200, 620});
    EXPECT_EQ(high.x, 40);
    EXPECT_LT(high.y, 600 - 5 * 12);
    const POINT low = menu.Position(RECT{40, 30, 200, 50});
    EXPECT_EQ(low.y, 51);
}

} // namespace
