#include "BCMemoryStream.h"
#include "BCPreferenceSchema.h"
#include "BCPropertyValue.h"
#include "BCRegistry.h"
#include "BCSerializedObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// A scratch key of this process under the current user, removed afterwards.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_base = "Software\\KivTolvTest\\Registry" + std::to_string(GetCurrentProcessId()) + "\\";
        RegDeleteKeyTree(HKEY_CURRENT_USER, Base().substr(0, m_base.size() - 1).c_str());
    }
    void TearDown() override {
        RegDeleteKeyTree(HKEY_CURRENT_USER, m_base.substr(0, m_base.size() - 1).c_str());
    }
    std::string Base() const { return m_base; }
    const char* B() const { return m_base.c_str(); }

    // Writes a value of any type directly, bypassing the helpers.
    void Put(const char* sub, const char* name, DWORD type, const void* data, DWORD size) {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (m_base + sub).c_str(), 0, nullptr, 0,
                                  KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
    // The type and bytes of a value as stored; type 0 when missing.
    std::pair<DWORD, std::string> Get(const char* sub, const char* name) {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, (m_base + sub).c_str(), 0, KEY_QUERY_VALUE, &key) !=
            ERROR_SUCCESS)
            return {0, ""};
        char data[512];
        DWORD type = 0, size = sizeof data;
        LONG result =
            RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        RegCloseKey(key);
        if (result != ERROR_SUCCESS)
            return {0, ""};
        return {type, std::string(data, size)};
    }
    bool KeyExists(const std::string& path) {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key) !=
            ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    std::string m_base;
};

TEST_F(RegistryTest, YesNoValues) {
    EXPECT_EQ(RegWriteYesNo(HKEY_CURRENT_USER, B(), "Prefs", "On", 1), 1);
    EXPECT_EQ(RegWriteYesNo(HKEY_CURRENT_USER, B(), "Prefs", "Off", 0), 1);
    EXPECT_EQ(Get("Prefs", "On"), std::make_pair(DWORD(REG_SZ), std::string("Yes\0", 4)));
    EXPECT_EQ(Get("Prefs", "Off"), std::make_pair(DWORD(REG_SZ), std::string("No\0", 3)));
    Put("Prefs", "Lower", REG_SZ, "yes", 4);
    Put("Prefs", "Number", REG_DWORD, "\1\0\0\0", 4);
    Put("Prefs", "Long", REG_SZ, "Yes, indeed", 12);
    Put("Prefs", "Bare", REG_SZ, "Yes", 3); // stored without its NUL
    struct Case {
        const char* name;
        int result;
        int flag;
    } cases[] = {{"On", 1, 1},   {"Off", 1, 0},     {"Lower", 0, 7}, {"Number", 0, 7},
                 {"Long", 0, 7}, {"Missing", 0, 7}, {"Bare", 1, 1}};
    for (const Case& c : cases) {
        int flag = 7;
        EXPECT_EQ(RegReadYesNo(HKEY_CURRENT_USER, B(), "Prefs", c.name, &flag), c.result) << c.name;
        EXPECT_EQ(flag, c.flag) << c.name;
    }
}

TEST_F(RegistryTest, TypesAreChecked) {
    EXPECT_EQ(RegWriteDword(HKEY_CURRENT_USER, B(), "T", "D", 0xDEADBEEF), 1);
    DWORD d = 0;
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, B(), "T", "D", &d), 1);
    EXPECT_EQ(d, 0xDEADBEEFu);
    EXPECT_EQ(RegWriteString(HKEY_CURRENT_USER, B(), "T", "S", "text"), 1);
    EXPECT_EQ(Get("T", "S"), std::make_pair(DWORD(REG_SZ), std::string("text\0", 5)));
    d = 5;
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, B(), "T", "S", &d), 0);
    EXPECT_EQ(d, 5u);
    Put("T", "E", REG_EXPAND_SZ, "%TEMP%", 7);
    Put("T", "Bin", REG_BINARY, "abc", 3);
    char text[64] = "unchanged";
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, B(), "T", "E", text, sizeof text), 1);
    EXPECT_STREQ(text, "%TEMP%");
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, B(), "T", "Bin", text, sizeof text), 0);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, B(), "T", "D", text, sizeof text), 0);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, B(), "Missing", "S", text, sizeof text), 0);

    unsigned char block[8] = {};
    DWORD size = sizeof block;
    EXPECT_EQ(RegWriteBinary(HKEY_CURRENT_USER, B(), "T", "B2", "\1\2\3", 3), 1);
    EXPECT_EQ(RegReadBinary(HKEY_CURRENT_USER, B(), "T", "B2", block, &size), 1);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(block[2], 3);
    size = sizeof block;
    EXPECT_EQ(RegReadBinary(HKEY_CURRENT_USER, B(), "T", "S", block, &size), 0);
    size = 2;
    EXPECT_EQ(RegReadBinary(HKEY_CURRENT_USER, B(), "T", "B2", block, &size), 0);
}

TEST_F(RegistryTest, StringsAreAlwaysTerminated) {
    // Values that fill the buffer, with and without their NUL.
    Put("S", "Fits", REG_SZ, "abcdefg", 8);
    Put("S", "Bare", REG_SZ, "abcdefgh", 8);
    Put("S", "Short", REG_SZ, "abc", 3);
    struct Case {
        const char* name;
        int result;
        const char* text;
    } cases[] = {{"Fits", 1, "abcdefg"}, {"Bare", 0, ""}, {"Short", 1, "abc"}};
    for (const Case& c : cases) {
        char buffer[9];
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, B(), "S", c.name, buffer, 8), c.result)
            << c.name;
        EXPECT_STREQ(buffer, c.text) << c.name;
    }
    // A path that does not fit the 255 characters fails cleanly.
    std::string longSub(300, 'p');
    char buffer[16];
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, B(), longSub.c_str(), "x", buffer, sizeof buffer),
              0);
    EXPECT_EQ(RegWriteString(HKEY_CURRENT_USER, B(), longSub.c_str(), "x", "y"), 0);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, B(), "S", "Fits", buffer, 0), 0);
}

TEST_F(RegistryTest, Rectangles) {
    RECT r = {1, 2, 3, 4}; // left, top, right, bottom
    EXPECT_EQ(RegWriteRect(HKEY_CURRENT_USER, B(), "R", "Bar", &r), 1);
    EXPECT_EQ(Get("R", "Bar-Left").second, std::string("\1\0\0\0", 4));
    EXPECT_EQ(Get("R", "Bar-Right").second, std::string("\3\0\0\0", 4));
    EXPECT_EQ(Get("R", "Bar-Top").second, std::string("\2\0\0\0", 4));
    EXPECT_EQ(Get("R", "Bar-Bottom").second, std::string("\4\0\0\0", 4));
    RECT back = {};
    EXPECT_EQ(RegReadRect(HKEY_CURRENT_USER, B(), "R", "Bar", &back), 1);
    EXPECT_TRUE(EqualRect(&back, &r));

    HKEY key;
    RegOpenKeyExA(HKEY_CURRENT_USER, (Base() + "R").c_str(), 0, KEY_SET_VALUE, &key);
    RegDeleteValueA(key, "Bar-Top");
    RegCloseKey(key);
    RECT partial = {-1, -1, -1, -1};
    EXPECT_EQ(RegReadRect(HKEY_CURRENT_USER, B(), "R", "Bar", &partial), 0);
    EXPECT_EQ(partial.left, 1);
    EXPECT_EQ(partial.right, 3);
    EXPECT_EQ(partial.top, -1);
    EXPECT_EQ(partial.bottom, -1);
}

TEST_F(RegistryTest, DeleteKeyTree) {
    EXPECT_EQ(RegDeleteKeyTree(HKEY_CURRENT_USER, ""), 1010);
    EXPECT_EQ(RegDeleteKeyTree(HKEY_CURRENT_USER, nullptr), 1010);
    EXPECT_NE(RegDeleteKeyTree(HKEY_CURRENT_USER, (Base() + "Missing").c_str()), 0);
    RegWriteDword(HKEY_CURRENT_USER, B(), "Tree\\A\\A1", "v", 1);
    RegWriteDword(HKEY_CURRENT_USER, B(), "Tree\\A\\A2\\deep", "v", 1);
    RegWriteDword(HKEY_CURRENT_USER, B(), "Tree\\B", "v", 1);
    RegWriteDword(HKEY_CURRENT_USER, B(), "Tree", "v", 1);
    RegWriteDword(HKEY_CURRENT_USER, B(), "Kept", "v", 1);
    EXPECT_TRUE(KeyExists(Base() + "Tree\\A\\A2\\deep"));
    EXPECT_EQ(RegDeleteKeyTree(HKEY_CURRENT_USER, (Base() + "Tree").c_str()), 0);
    EXPECT_FALSE(KeyExists(Base() + "Tree"));
    EXPECT_TRUE(KeyExists(Base() + "Kept"));
}

TEST_F(RegistryTest, KeyHolder) {
    BCRegKey key;
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, B(), "K"), 0);
    EXPECT_EQ(key.Create(HKEY_CURRENT_USER, B(), "K"), 1);
    RECT r = {10, 20, 30, 40};
    EXPECT_EQ(key.WriteYesNo("Flag", 1), 1);
    EXPECT_EQ(key.WriteDword("Count", 9), 1);
    EXPECT_EQ(key.WriteString("Name", "abc"), 1);
    EXPECT_EQ(key.WriteRect("Win", &r), 1);
    key.Close();
    EXPECT_FALSE(key.IsOpen());

    BCRegKey reader;
    ASSERT_EQ(reader.OpenPath(HKEY_CURRENT_USER, (Base() + "K").c_str()), 1);
    int flag = 0;
    DWORD count = 0;
    RECT back = {};
    EXPECT_EQ(reader.ReadYesNo("Flag", &flag), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(reader.ReadDword("Count", &count), 1);
    EXPECT_EQ(count, 9u);
    EXPECT_EQ(reader.ReadRect("Win", &back), 1);
    EXPECT_TRUE(EqualRect(&back, &r));
    char text[8] = "zzzzzzz";
    EXPECT_EQ(reader.ReadString("Name", text, 4), 0) << "needs size - 1 >= 4";
    EXPECT_EQ(reader.ReadString("Name", text, 5), 1);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(reader.ReadDword("Name", &count), 0);
    EXPECT_EQ(reader.WriteDword("Other", 1), 0) << "opened for reading only";
    BCRegKey closed;
    EXPECT_EQ(closed.ReadDword("Count", &count), 0);
    EXPECT_EQ(closed.WriteDword("Count", 1), 0);
    BCRegKey byPath;
    EXPECT_EQ(byPath.CreatePath(HKEY_CURRENT_USER, (Base() + "K2").c_str()), 1);
    EXPECT_TRUE(KeyExists(Base() + "K2"));
}

// Values of the installation's keys that a test writes; what was there before is put back.
class SavedValues {
public:
    SavedValues(const char* key, std::vector<std::string> names)
        : m_key(key), m_names(std::move(names)) {
        HKEY handle;
        RegCreateKeyExA(HKEY_CURRENT_USER, m_key, 0, nullptr, 0, KEY_QUERY_VALUE, nullptr, &handle,
                        nullptr);
        for (const std::string& name : m_names) {
            Saved s;
            char data[1024];
            DWORD size = sizeof data;
            s.present = RegQueryValueExA(handle, name.c_str(), nullptr, &s.type,
                                         reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS;
            s.data.assign(data, s.present ? size : 0);
            m_saved.push_back(s);
        }
        RegCloseKey(handle);
    }
    ~SavedValues() {
        HKEY handle;
        RegOpenKeyExA(HKEY_CURRENT_USER, m_key, 0, KEY_SET_VALUE, &handle);
        for (size_t i = 0; i < m_names.size(); ++i) {
            if (m_saved[i].present)
                RegSetValueExA(handle, m_names[i].c_str(), 0, m_saved[i].type,
                               reinterpret_cast<const BYTE*>(m_saved[i].data.data()),
                               static_cast<DWORD>(m_saved[i].data.size()));
            else
                RegDeleteValueA(handle, m_names[i].c_str());
        }
        RegCloseKey(handle);
    }
    void SetText(const char* name, const char* text) {
        HKEY handle;
        RegOpenKeyExA(HKEY_CURRENT_USER, m_key, 0, KEY_SET_VALUE, &handle);
        RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(std::strlen(text) + 1));
        RegCloseKey(handle);
    }
    void SetDword(const char* name, DWORD value) {
        HKEY handle;
        RegOpenKeyExA(HKEY_CURRENT_USER, m_key, 0, KEY_SET_VALUE, &handle);
        RegSetValueExA(handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
        RegCloseKey(handle);
    }
    void Delete(const char* name) {
        HKEY handle;
        RegOpenKeyExA(HKEY_CURRENT_USER, m_key, 0, KEY_SET_VALUE, &handle);
        RegDeleteValueA(handle, name);
        RegCloseKey(handle);
    }

private:
    struct Saved {
        bool present = false;
        DWORD type = 0;
        std::string data;
    };
    const char* m_key;
    std::vector<std::string> m_names;
    std::vector<Saved> m_saved;
};

TEST(InstallationValues, PresetDefaultsComeFromTheRegistry) {
    SavedValues presets("Software\\Velmorane\\Kiv\\Tavelon\\Presets",
                        {"Descr Text 0", "Descr Text 5", "Descr Label 5", "Descr Text 6"});
    presets.SetText("Descr Text 0", "T0");
    presets.SetText("Descr Text 5", "T5");
    presets.SetText("Descr Label 5", "L5");
    presets.SetDword("Descr Text 6", 6);
    BCSoundSchema sound;
    BCPreferenceSchema prefs(&sound);
    EXPECT_STREQ(prefs.FindOwnProperty("DescriptionPreset5")->GetString(), "");
    prefs.InitDefaults();
    EXPECT_STREQ(prefs.FindOwnProperty("DescriptionPreset")->GetString(), "T0");
    EXPECT_STREQ(prefs.FindOwnProperty("DescriptionPreset5")->GetString(), "T5");
    EXPECT_STREQ(prefs.FindOwnProperty("DescriptionPresetName5")->GetString(), "L5");
    EXPECT_STREQ(prefs.FindOwnProperty("DescriptionPreset6")->GetString(), "");
    EXPECT_STREQ(prefs.FindOwnProperty("DescriptionPresetName")->GetString(), "");

    // A value equal to its preset default is not written.
    BCSerializedObject::SetKivClientVersion(1);
    BCOwnedPropertySet set(&prefs);
    set.GetOwnProperty("DescriptionPreset5")->SetString("T5");
    BCMemoryStream stream;
    set.Serialize(stream, BCSM_WRITE);
    EXPECT_EQ(stream.GetPosition(), 6u);
}

TEST(InstallationValues, InstallFolderForTheSoundDefaults) {
    SavedValues prefs("Software\\Velmorane\\Kiv\\Tavelon\\Prefs", {"KivTolvPathDir"});
    prefs.SetText("KivTolvPathDir", "C:\\P");
    EXPECT_TRUE(BCLoadInstallFolderText());
    EXPECT_EQ(BCGetInstallFolderText(), "C:\\P");
    BCSoundSchema sound;
    sound.InitDefaults();
    EXPECT_STREQ(sound.FindOwnProperty("GetChat")->GetString(), "C:\\P\\Sounds\\Tolv_RcvChat.wav");
    prefs.Delete("KivTolvPathDir");
    EXPECT_FALSE(BCLoadInstallFolderText());
    EXPECT_EQ(BCGetInstallFolderText(), "");
}

// Captures the message box a call shows and closes it.
std::string g_boxText;
bool g_boxShown = false;
HHOOK g_hook = nullptr;

BOOL CALLBACK CollectText(HWND child, LPARAM) {
    char text[512] = {};
    char cls[32] = {};
    GetClassNameA(child, cls, sizeof cls);
    GetWindowTextA(child, text, sizeof text);
    if (lstrcmpiA(cls, "Static") == 0 && text[0])
        g_boxText += text;
    return TRUE;
}

LRESULT CALLBACK CaptureBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && !g_boxShown) {
        HWND box = reinterpret_cast<HWND>(wParam);
        EnumChildWindows(box, CollectText, 0);
        g_boxShown = true;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

TEST(BCSerializedObjectBox, WritingWithoutAClientVersionShowsTheBox) {
    g_hook = SetWindowsHookExA(WH_CBT, CaptureBox, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_hook, nullptr);
    uint16_t saved = BCSerializedObject::GetKivClientVersion();
    BCSerializedObject::SetKivClientVersion(0);
    BCSerializedObject object;
    BCMemoryStream stream;
    object.Serialize(stream, BCSM_WRITE);
    BCSerializedObject::SetKivClientVersion(saved);
    UnhookWindowsHookEx(g_hook);
    EXPECT_TRUE(g_boxShown);
    // The static control may show the tabs its own way; compare without white space.
    std::string compact;
    for (char c : g_boxText)
        if (c != '\n' && c != '\t' && c != '\r' && c != ' ')
            compact += c;
    EXPECT_EQ(compact, "Error:CallBCSerializedObject::SetKivClientVersionbeforeusing"
                       "BCSerializedObject.");
    EXPECT_EQ(stream.GetPosition(), 2u);
    EXPECT_EQ(stream.GetBuffer()[0], 0);
}

} // namespace
