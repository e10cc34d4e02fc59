// The Preferences' General page in the module's real window: what OK writes of each control and
// Cancel does not, the minimum of users with its range and spin, the start view's controls, and
// the font preview through the system's font and colour dialogs.
#include "BoxWatch.h"
#include "KivQel.h"
#include "PrefsTestSupport.h"

#include <dlgs.h>
#include <richedit.h>

namespace {

using namespace prefstest;
using dlgtest::BoxWatch;

constexpr int kGeneralTab = 2;
constexpr int kStartMinimized = 1006;
constexpr int kStartExpanded = 1007;
constexpr int kMagnify200 = 1020;
constexpr int kMagnify133 = 1009;
constexpr int kMagnify100 = 1021;
constexpr int kMagnify75 = 1026;
constexpr int kFont = 1018;
constexpr int kWindowColor = 1019;
constexpr int kPreview = 1028;
constexpr int kUserList = 1030;
constexpr int kChat = 1031;
constexpr int kAlwaysStart = 1046;
constexpr int kMinUsersSwitch = 1050;
constexpr int kMinUsers = 1058;
constexpr int kMinUsersSpin = 1059;

// The page's check boxes and their settings.
const struct {
    int id;
    const char* setting;
} kBoxes[] = {
    {1002, "EnterInsertReturn"},
    {1003, "ViewUINOrID"},
    {1013, "AlwaysViewTimestamp"},
    {1004, "DisableGraphicsSmiles"},
    {1016, "DisableTrafficIndicator"},
    {1017, "ShowSysMessage"},
    {1047, "ViewInternetTime"},
    {1048, "ScrollChatDown"},
    {1053, "LeftButtonOpensMenu"},
    {1049, "OpenBannerInSameWindow"},
    {kMinUsersSwitch, "SetNewMinUsersOpen"},
    {kAlwaysStart, "UsePrefsWindowSettings"},
    {1008, "StartFloating"},
    {kUserList, "StartShowUserList"},
    {kChat, "StartShowChat"},
};

// One of the magnification radios, whose ids are not in a row.
void Magnify(HWND page, int id) {
    for (int radio : {kMagnify200, kMagnify133, kMagnify100, kMagnify75})
        CheckDlgButton(page, radio, radio == id ? BST_CHECKED : BST_UNCHECKED);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

// What the preview shows: its text as the library keeps it, and the look of its first letters.
struct PreviewLook {
    std::string html;
    std::string face;
    LONG points = 0;
    COLORREF color = 0;
    bool bold = false;
    COLORREF window = 0;
    int zoomNumerator = 0;
    int zoomDenominator = 0;
};

PreviewLook ReadPreview(HWND page) {
    HWND outer = GetDlgItem(page, kPreview);
    HWND inner = GetWindow(outer, GW_CHILD);
    PreviewLook look;
    DWORD length = 0, first = 0, what = 0xFF;
    const char* html = GetQelBuffer(outer, &length, &first, &what);
    look.html = html ? std::string(html, length) : "";
    CHARRANGE all = {0, 1};
    SendMessageA(inner, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    SendMessageA(inner, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    look.face = format.szFaceName;
    look.points = format.yHeight / 20;
    look.color = format.crTextColor;
    look.bold = (format.dwEffects & CFE_BOLD) != 0;
    GetQelWindowBkColor(outer, &look.window);
    SendMessageA(inner, EM_GETZOOM, reinterpret_cast<WPARAM>(&look.zoomNumerator),
                 reinterpret_cast<LPARAM>(&look.zoomDenominator));
    return look;
}

class GeneralPage : public PrefsTest {
protected:
    HWND OpenPage() {
        EXPECT_NE(Open(kGeneralTab), nullptr);
        return Page(kMinUsers);
    }
    // OK with the field's text, which the page refuses with the range message.
    void ExpectRefused(HWND page, const char* text) {
        Type(page, kMinUsers, text);
        BoxWatch watch(dialog);
        Ok();
        host.PumpUntil([&] { return watch.seen.shown; });
        EXPECT_EQ(watch.seen.caption, "Error") << text;
        EXPECT_TRUE(dlgtest::HasText(watch.seen, "This field is out of range (1 - 40)")) << text;
    }
};

TEST_F(GeneralPage, OkWritesEachControlAndCancelNothing) {
    std::vector<PageEdit> edits;
    for (const auto& box : kBoxes) {
        const bool was = Setting(box.setting)->GetInt() != 0;
        edits.push_back(
            {box.setting, [box, was](HWND p) { Check(p, box.id, !was); },
             [this, box, was] { return (Setting(box.setting)->GetInt() != 0) == !was; }});
    }
    edits.push_back({"expanded view",
                     [](HWND p) { Choose(p, kStartMinimized, kStartExpanded, kStartExpanded); },
                     [this] { return Setting("StartMinimized")->GetInt() == 0; }});
    edits.push_back({"minimum of users", [](HWND p) { Type(p, kMinUsers, "25"); },
                     [this] { return Setting("NewMinUsersOpen")->GetInt() == 25; }});
    for (const auto& m :
         {std::pair<int, int>{kMagnify200, 200}, {kMagnify133, 133}, {kMagnify75, 75}}) {
        edits.push_back({"magnification " + std::to_string(m.second),
                         [m](HWND p) { Magnify(p, m.first); },
                         [this, m] { return Setting("TextMagnify")->GetInt() == m.second; }});
    }
    ExpectWrittenOnOkOnly(edits, kGeneralTab, kMinUsers);
}

TEST_F(GeneralPage, OkWithoutAnEditWritesNothingOfThePage) {
    Setting("TextMagnify")->SetInt(150);
    HWND page = OpenPage();
    for (int id : {kMagnify200, kMagnify133, kMagnify100, kMagnify75})
        EXPECT_FALSE(IsChecked(page, id)) << "150 is none of the radios";
    Setting("ViewUINOrID")->SetBool(1); // what the page shows is not what it would write
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Setting("ViewUINOrID")->GetInt(), 1);

    // Another edit: still no radio, so the magnification stays.
    page = OpenPage();
    Check(page, 1002, !IsChecked(page, 1002));
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Setting("TextMagnify")->GetInt(), 150);
}

TEST_F(GeneralPage, TheMinimumOfUsersIsCheckedOnlyWhileItsSwitchIsOn) {
    Setting("SetNewMinUsersOpen")->SetBool(1);
    Setting("NewMinUsersOpen")->SetInt(12);
    HWND page = OpenPage();
    EXPECT_EQ(Field(page, kMinUsers), "12");
    for (const char* text : {"41", "0", "", "5x"}) {
        ExpectRefused(page, text);
        EXPECT_TRUE(IsWindow(dialog)) << text;
        EXPECT_EQ(SelectedTab(), kGeneralTab) << text;
        EXPECT_EQ(Setting("NewMinUsersOpen")->GetInt(), 12) << text;
        EXPECT_TRUE(host.NotifyLog().empty()) << text;
    }
    // Off, the field and its spin are disabled and a wrong number is saved as 1.
    Check(page, kMinUsersSwitch, false);
    EXPECT_FALSE(IsEnabled(page, kMinUsers));
    EXPECT_FALSE(IsEnabled(page, kMinUsersSpin));
    Type(page, kMinUsers, "0");
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Setting("NewMinUsersOpen")->GetInt(), 1);
    EXPECT_EQ(Setting("SetNewMinUsersOpen")->GetInt(), 0);
}

TEST_F(GeneralPage, TheSpinStepsTheFieldWithinOneToForty) {
    HWND page = OpenPage();
    const struct {
        const char* text;
        bool up;
        const char* after;
    } clicks[] = {{"10", true, "11"}, {"10", false, "9"}, {"40", true, "40"},
                  {"1", false, "1"},  {"x", true, "1"},   {"77", false, "1"}};
    for (const auto& c : clicks) {
        Type(page, kMinUsers, c.text);
        ClickSpin(page, kMinUsersSpin, c.up);
        EXPECT_EQ(Field(page, kMinUsers), c.after) << c.text << (c.up ? " up" : " down");
    }
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Setting("NewMinUsersOpen")->GetInt(), 1);
}

TEST_F(GeneralPage, TheStartViewDecidesWhichPanesCanBeChosen) {
    Setting("UsePrefsWindowSettings")->SetBool(1);
    Setting("StartMinimized")->SetBool(1);
    HWND page = OpenPage();
    EXPECT_TRUE(IsChecked(page, kStartMinimized));
    EXPECT_FALSE(IsChecked(page, kStartExpanded));
    for (int id : {kStartMinimized, kStartExpanded, 1008})
        EXPECT_TRUE(IsEnabled(page, id)) << id;
    EXPECT_FALSE(IsEnabled(page, kUserList));
    EXPECT_FALSE(IsEnabled(page, kChat));

    // "Always start with:" off disables all; on again leaves the panes as minimized wants.
    Check(page, kAlwaysStart, false);
    for (int id : {kStartMinimized, kStartExpanded, 1008, kUserList, kChat})
        EXPECT_FALSE(IsEnabled(page, id)) << id;
    Check(page, kAlwaysStart, true);
    EXPECT_TRUE(IsEnabled(page, kStartExpanded));
    EXPECT_FALSE(IsEnabled(page, kUserList));
    EXPECT_FALSE(IsEnabled(page, kChat));

    Choose(page, kStartMinimized, kStartExpanded, kStartExpanded);
    EXPECT_TRUE(IsEnabled(page, kUserList));
    EXPECT_TRUE(IsEnabled(page, kChat));
    Check(page, kAlwaysStart, false);
    Check(page, kAlwaysStart, true);
    EXPECT_TRUE(IsEnabled(page, kUserList)) << "expanded: the panes follow the switch";
    Choose(page, kStartMinimized, kStartExpanded, kStartMinimized);
    EXPECT_FALSE(IsEnabled(page, kChat));
}

TEST_F(GeneralPage, ThePreviewShowsTheFontColoursAndMagnification) {
    Setting("QelFonttypeFace")->SetStdString("Courier New");
    Setting("QelFontSize")->SetInt(14);
    Setting("QelFontStyle")->SetInt(2);
    Setting("QelFonttextColor")->SetInt(0x0000C0);
    Setting("QelFonttextBkColor")->SetInt(0xE0FFFF);
    Setting("TextMagnify")->SetInt(133);
    HWND page = OpenPage();
    HWND inner = GetWindow(GetDlgItem(page, kPreview), GW_CHILD);
    ASSERT_NE(inner, nullptr) << "a window of the rich-text chat library";
    PreviewLook look = ReadPreview(page);
    EXPECT_EQ(look.html, "Courier New");
    EXPECT_EQ(look.face, "Courier New");
    EXPECT_EQ(look.points, 14);
    EXPECT_EQ(look.color, 0x0000C0u);
    EXPECT_TRUE(look.bold);
    EXPECT_EQ(look.window, 0xE0FFFFu);
    EXPECT_EQ(look.zoomNumerator * 100, 133 * look.zoomDenominator);
    EXPECT_EQ(SendMessageA(inner, WM_RBUTTONDOWN, MK_RBUTTON, 0), 1)
        << "the right button does nothing";

    Magnify(page, kMagnify75);
    look = ReadPreview(page);
    EXPECT_EQ(look.html, "Courier New") << "the text stays";
    EXPECT_EQ(look.zoomNumerator * 100, 75 * look.zoomDenominator);
    Magnify(page, kMagnify100);
    EXPECT_EQ(ReadPreview(page).zoomNumerator, 0) << "no zoom at 100";
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Setting("TextMagnify")->GetInt(), 100);
    EXPECT_EQ(Text("QelFonttypeFace"), "Courier New");
    EXPECT_EQ(Setting("QelFontSize")->GetInt(), 14);
    EXPECT_EQ(Setting("QelFontStyle")->GetInt(), 2);
    EXPECT_EQ(Setting("QelFonttextColor")->GetInt(), 0x0000C0);
    EXPECT_EQ(Setting("QelFonttextBkColor")->GetInt(), 0xE0FFFF);
}

TEST_F(GeneralPage, AFaceNameTooLongForTheFontIsCut) {
    const std::string face(100, 'F');
    Setting("QelFonttypeFace")->SetStdString(face);
    HWND page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ReadPreview(page).html, face.substr(0, 31));
    Magnify(page, kMagnify200);
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Text("QelFonttypeFace"), face.substr(0, 31));
}

TEST_F(GeneralPage, TheFontDialogChangesFaceAndStyleButNotTheSize) {
    Setting("QelFonttypeFace")->SetStdString("Tahoma");
    Setting("QelFontSize")->SetInt(12);
    Setting("QelFontStyle")->SetInt(0);
    HWND page = OpenPage();
    bool sizeEnabled = true;
    std::string sizeShown, chosenFace;
    DuringModals(
        {InDialog("Font",
                  [&](HWND font) {
                      sizeEnabled = IsWindowEnabled(GetDlgItem(font, cmb3));
                      sizeShown = WindowText(GetDlgItem(font, cmb3));
                      // Another face than Tahoma, in bold.
                      HWND faces = GetDlgItem(font, cmb1);
                      const LRESULT count = SendMessageA(faces, CB_GETCOUNT, 0, 0);
                      for (LRESULT i = 0; i < count && chosenFace.empty(); ++i) {
                          char name[LF_FACESIZE] = "";
                          SendMessageA(faces, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
                          if (std::string(name) != "Tahoma" && name[0] != '@') {
                              chosenFace = name;
                              SendMessageA(faces, CB_SETCURSEL, i, 0);
                              SendMessageA(font, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE),
                                           reinterpret_cast<LPARAM>(faces));
                          }
                      }
                      HWND styles = GetDlgItem(font, cmb2);
                      const LRESULT bold =
                          SendMessageA(styles, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>("Bold"));
                      SendMessageA(styles, CB_SETCURSEL, bold, 0);
                      SendMessageA(font, WM_COMMAND, MAKEWPARAM(cmb2, CBN_SELCHANGE),
                                   reinterpret_cast<LPARAM>(styles));
                      PostMessageA(font, WM_COMMAND, IDOK, 0);
                  })},
        [&] { Press(page, kFont); });
    EXPECT_FALSE(sizeEnabled) << "the size is not to be changed";
    EXPECT_EQ(sizeShown, "12");
    ASSERT_FALSE(chosenFace.empty());
    PreviewLook look = ReadPreview(page);
    EXPECT_EQ(look.html, chosenFace);
    EXPECT_EQ(look.face, chosenFace);
    EXPECT_TRUE(look.bold);
    EXPECT_EQ(look.points, 12);
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Text("QelFonttypeFace"), chosenFace);
    EXPECT_EQ(Setting("QelFontSize")->GetInt(), 12);
    EXPECT_EQ(Setting("QelFontStyle")->GetInt(), 2);
}

TEST_F(GeneralPage, TheWindowColourComesFromGreyCustomColours) {
    Setting("QelFonttextBkColor")->SetInt(0xFFFFFF);
    HWND page = OpenPage();
    // The first and the last custom colour: grey 15 and white.
    const struct {
        int column;
        int row;
        COLORREF chosen;
    } clicks[] = {{0, 0, RGB(15, 15, 15)}, {7, 1, RGB(255, 255, 255)}, {3, 0, RGB(63, 63, 63)}};
    for (const auto& c : clicks) {
        bool defineEnabled = true;
        DuringModals(
            {InDialog("Color",
                      [&](HWND color) {
                          // The custom colours' box, 8 by 2 (the system's control).
                          HWND custom = GetDlgItem(color, 0x2d1);
                          RECT box = {};
                          GetWindowRect(custom, &box);
                          MapWindowPoints(nullptr, color, reinterpret_cast<POINT*>(&box), 2);
                          const int x = box.left + (box.right - box.left) * (2 * c.column + 1) / 16;
                          const int y = box.top + (box.bottom - box.top) * (2 * c.row + 1) / 4;
                          defineEnabled = IsWindowEnabled(GetDlgItem(color, 0x2cf));
                          SendMessageA(color, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                          SendMessageA(color, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                          PostMessageA(color, WM_COMMAND, IDOK, 0);
                      })},
            [&] { Press(page, kWindowColor); });
        EXPECT_FALSE(defineEnabled) << "no defining of custom colours";
        EXPECT_EQ(ReadPreview(page).window, c.chosen) << c.column << "," << c.row;
    }
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Setting("QelFonttextBkColor")->GetInt(), RGB(63, 63, 63));
}

} // namespace
