// The field helpers that show message boxes, make image lists and write the log, under Wine.
#include "BCFieldUtil.h"
#include "BoxWatch.h"
#include "DialogFrameworkHosts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace dlgtest;

namespace {

class FieldBoxes : public ::testing::Test {
protected:
    // Shown, so that the boxes it owns can show too.
    void SetUp() override {
        SetWindowPos(owner.Handle(), HWND_BOTTOM, -2000, -2000, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    Owner owner;
};

TEST_F(FieldBoxes, ChecksTellWhyOnlyWithAWindow) {
    const std::string nine =
        "A filename cannot contain any of the following characters: \\/:*?\"<>|";
    struct Case {
        const char* what;
        std::function<int(HWND)> check;
        int valid;
        const char* caption;
        std::string text;
    } cases[] = {
        {"a good file name", [](HWND w) { return ValidateFileName("notes.txt", w); }, 1, "", ""},
        {"an empty file name", [](HWND w) { return ValidateFileName("", w); }, 0, "Kiv",
         "You must type a filename"},
        {"a colon", [](HWND w) { return ValidateFileName("a:b", w); }, 0, "Error", nine},
        {"an escape character",
         [](HWND w) { return ValidateFieldChars("x\xFEy", "Name", false, w); }, 0, "Kiv",
         "The field 'Name' can't contain escape chars"},
        {"a field name from the string table",
         [](HWND w) { return ValidateFieldChars("it's", UINT(IDS_CAPTION), true, w); }, 0, "Kiv",
         "The field 'A caption' can't contain the char \"'\" "},
        {"an apostrophe allowed",
         [](HWND w) { return ValidateFieldChars("it's", "Name", false, w); }, 1, "", ""},
        {"a letter in a phone number",
         [](HWND w) { return ValidatePhone("12a", "Phone", 0, w, 0); }, 0, "Kiv",
         "The field Phone is not a valid phone number"},
        {"a long area code", [](HWND w) { return ValidatePhone("123456", "Area", 0, w, 1); }, 0,
         "Kiv", "The field Area is too long"},
    };
    for (const Case& c : cases) {
        {
            BoxWatch watch(owner.Handle());
            EXPECT_EQ(c.check(owner.Handle()), c.valid) << c.what;
            Settle();
            EXPECT_EQ(watch.seen.shown, c.valid == 0) << c.what;
            if (watch.seen.shown) {
                EXPECT_EQ(watch.seen.caption, c.caption) << c.what;
                EXPECT_TRUE(HasText(watch.seen, c.text)) << c.what;
            }
        }
        BoxWatch quiet(owner.Handle());
        EXPECT_EQ(c.check(nullptr), c.valid) << c.what << " without a window";
        Settle();
        EXPECT_FALSE(quiet.seen.shown) << c.what << " without a window";
    }
}

TEST_F(FieldBoxes, MessageBoxesFromTheStringTable) {
    struct Case {
        UINT caption;
        const char* shown;
    } cases[] = {{IDS_CAPTION, "A caption"}, {0, "Kiv"}};
    for (const Case& c : cases) {
        BoxWatch watch(owner.Handle());
        EXPECT_EQ(MessageBoxFromIds(IDS_TEXT, c.caption, MB_OK | MB_ICONSTOP, owner.Handle()),
                  IDOK);
        EXPECT_TRUE(watch.seen.shown);
        EXPECT_EQ(watch.seen.caption, c.shown);
        EXPECT_TRUE(HasText(watch.seen, "A text from the table"));
    }
}

TEST_F(FieldBoxes, ImageListsFromBitmaps) {
    struct Case {
        UINT bitmap;
        int count;
        bool made;
        int images;
        int imageWidth;
        int width;
        int height;
    } cases[] = {
        {IDB_WIDE, 3, true, 1, 100, 100, 10}, {IDB_WIDE, 0, true, 1, 100, 100, 10},
        {IDB_WIDE, 4, true, 4, 25, 100, 10},  {IDB_TWO_IMAGES, 2, true, 2, 16, 32, 16},
        {9999, 2, false, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        HIMAGELIST list = nullptr;
        int width = -1, height = -1;
        EXPECT_EQ(ImageListFromBitmap(&list, c.bitmap, c.count, &width, &height), c.made)
            << c.bitmap << " / " << c.count;
        EXPECT_EQ(width, c.width) << c.bitmap << " / " << c.count;
        EXPECT_EQ(height, c.height) << c.bitmap << " / " << c.count;
        if (!list)
            continue;
        int imageWidth = 0, imageHeight = 0;
        ImageList_GetIconSize(list, &imageWidth, &imageHeight);
        EXPECT_EQ(ImageList_GetImageCount(list), c.images) << c.bitmap << " / " << c.count;
        EXPECT_EQ(imageWidth, c.imageWidth) << c.bitmap << " / " << c.count;
        ImageList_Destroy(list);
    }
}

TEST_F(FieldBoxes, LogEntriesGoToTheFixedFile) {
    const char* path = "c:\\kivclient.log";
    std::remove(path);
    AppendLogLine("hello %d", 5);
    AppendLogLine("%s", "second");
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    file.close();
    std::remove(path);
    std::string text = content.str();
    const std::string first = " - hello 5\n";
    const std::string second = " - second\n";
    ASSERT_EQ(text.size(), 2 * 25 + first.size() + second.size()) << text;
    EXPECT_EQ(text[24], '\n');
    EXPECT_EQ(text.substr(25, first.size()), first);
    EXPECT_EQ(text[25 + first.size() + 24], '\n') << "the second entry's date on a line of its own";
    EXPECT_EQ(text.substr(text.size() - second.size()), second);
}

} // namespace
