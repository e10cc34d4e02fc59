// The list server and the interest chooser as their callers meet them: created by class id from
// the registry, asked through the interface slots the callers use.
#include "KivLists.h"
#include "Polling.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Releases the interface it holds.
template <class T> class ComRef {
public:
    ComRef() = default;
    ~ComRef() { Reset(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T** Out() {
        Reset();
        return &m_p;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    void Reset() {
        if (m_p)
            m_p->Release();
        m_p = nullptr;
    }

private:
    T* m_p = nullptr;
};

class KivListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        static int counter = 0;
        std::string stem = std::string(temp) + "kivlists-" + std::to_string(GetCurrentProcessId()) +
                           "-" + std::to_string(++counter);
        m_file = stem + ".ini";
        m_log = stem + ".log";
        SetEnvironmentVariableA("KIVLISTS_FILE", m_file.c_str());
        SetEnvironmentVariableA("KIVLISTS_LOG", m_log.c_str());
        SetEnvironmentVariableA("KIVCHOOSER", nullptr);
    }

    void TearDown() override {
        m_list.Reset();
        m_server.Reset();
        CoUninitialize();
        DeleteFileA(m_file.c_str());
        DeleteFileA(m_log.c_str());
    }

    void WriteLists(const std::string& text) { std::ofstream(m_file) << text; }

    HRESULT OpenList(const char* name) {
        if (!m_server.Get()) {
            HRESULT hr = CoCreateInstance(CLSID_KivListServer, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IKivListServer, m_server.OutVoid());
            if (FAILED(hr))
                return hr;
        }
        return m_server->GetList(name, m_list.Out());
    }

    LONG Count() {
        LONG count = -1;
        EXPECT_EQ(m_list->GetCount(&count), S_OK);
        return count;
    }

    std::string m_file, m_log;
    ComRef<IKivListServer> m_server;
    ComRef<IKivList> m_list;
};

TEST_F(KivListsTest, ClassesAreRegisteredInProcessAsApartment) {
    for (const char* key : {"CLSID\\{D28EB020-65E1-11D3-BCEF-0050048EBC8A}\\InprocServer32",
                            "CLSID\\{C8D02300-6A47-11D3-BCF0-0050048EBC8A}\\InprocServer32"}) {
        char model[32] = "";
        HKEY handle;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &handle), ERROR_SUCCESS)
            << key;
        DWORD type = 0, length = sizeof model;
        EXPECT_EQ(RegQueryValueExA(handle, "ThreadingModel", nullptr, &type,
                                   reinterpret_cast<BYTE*>(model), &length),
                  ERROR_SUCCESS);
        RegCloseKey(handle);
        EXPECT_STREQ(model, "Apartment") << key;
    }
}

TEST_F(KivListsTest, InterestListDeliversCodesIconsNamesAndASpareImage) {
    ASSERT_EQ(OpenList(KIVLIST_INTEREST), S_OK);
    LONG count = Count();
    ASSERT_GT(count, 0);
    EXPECT_LE(count, 100);
    for (LONG i = 0; i < count; ++i) {
        LONG code = 0, icon = -1;
        LPCSTR name = nullptr;
        EXPECT_EQ(m_list->GetValue(i, KIVLIST_FIELD_CODE, &code), S_OK) << i;
        EXPECT_EQ(code, 100 + i);
        EXPECT_EQ(m_list->GetValue(i, KIVLIST_FIELD_ICON, &icon), S_OK) << i;
        EXPECT_EQ(icon, i);
        ASSERT_EQ(m_list->GetText(i, KIVLIST_FIELD_NAME, &name), S_OK) << i;
        EXPECT_GT(std::strlen(name), 0u) << i;
    }
    void* handle = nullptr;
    ASSERT_EQ(m_list->GetHandle(0, KIVLIST_FIELD_IMAGELIST, &handle), S_OK);
    auto images = static_cast<HIMAGELIST>(handle);
    EXPECT_EQ(ImageList_GetImageCount(images), count + 1) << "General takes the image after them";
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(images, &cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    void* again = nullptr;
    ASSERT_EQ(m_list->GetHandle(0, KIVLIST_FIELD_IMAGELIST, &again), S_OK);
    EXPECT_EQ(again, handle) << "the list keeps one image list";

    // A caller keeps a copy and lets the list go.
    HIMAGELIST copy = ImageList_Duplicate(images);
    ASSERT_NE(copy, nullptr);
    m_list.Reset();
    m_server.Reset();
    EXPECT_EQ(ImageList_GetImageCount(copy), count + 1);
    ImageList_Destroy(copy);
}

TEST_F(KivListsTest, ChosenCodeFindsItsNameAsTheOwnInfoDialogLooksItUp) {
    ASSERT_EQ(OpenList(KIVLIST_INTEREST), S_OK);
    LONG index = -1;
    ASSERT_EQ(m_list->FindValue(KIVLIST_FIELD_CODE, 105, &index), S_OK);
    EXPECT_EQ(index, 5);
    LPCSTR name = nullptr;
    ASSERT_EQ(m_list->GetText(index, KIVLIST_FIELD_NAME, &name), S_OK);
    EXPECT_STREQ(name, "Cooking");
    LONG icon = -1;
    ASSERT_EQ(m_list->GetValue(index, KIVLIST_FIELD_ICON, &icon), S_OK);
    EXPECT_EQ(icon, 5);
    EXPECT_NE(m_list->FindValue(KIVLIST_FIELD_CODE, 999, &index), S_OK);
    EXPECT_EQ(index, -1);
    EXPECT_NE(m_list->FindValue(KIVLIST_FIELD_CODE, KIVLIST_GENERAL_CODE, &index), S_OK)
        << "General is no element of the list";
}

TEST_F(KivListsTest, RefusedLookupsClearTheirOutValues) {
    ASSERT_EQ(OpenList(KIVLIST_INTEREST), S_OK);
    LONG count = Count();
    struct {
        const char* name;
        LONG index;
        const char* field;
    } cases[] = {
        {"index past the end", count, KIVLIST_FIELD_NAME},
        {"negative index", -1, KIVLIST_FIELD_NAME},
        {"unknown field", 0, "colour"},
        {"null field", 0, nullptr},
    };
    for (const auto& c : cases) {
        LPCSTR text = "stale";
        LONG value = 77;
        void* handle = &value;
        EXPECT_EQ(m_list->GetText(c.index, c.field, &text), E_INVALIDARG) << c.name;
        EXPECT_EQ(text, nullptr) << c.name;
        EXPECT_EQ(m_list->GetValue(c.index, c.field, &value), E_INVALIDARG) << c.name;
        EXPECT_EQ(value, 0) << c.name;
        EXPECT_EQ(m_list->GetHandle(c.index, c.field, &handle), E_INVALIDARG) << c.name;
        EXPECT_EQ(handle, nullptr) << c.name;
    }
    EXPECT_EQ(m_list->GetText(0, KIVLIST_FIELD_NAME, nullptr), E_POINTER);
    EXPECT_EQ(m_list->GetCount(nullptr), E_POINTER);
}

TEST_F(KivListsTest, UnknownListIsRefusedWithANullList) {
    for (const char* name : {"interests", "", static_cast<const char*>(nullptr)}) {
        IKivList* list = reinterpret_cast<IKivList*>(this);
        ComRef<IKivListServer> server;
        ASSERT_EQ(CoCreateInstance(CLSID_KivListServer, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IKivListServer, server.OutVoid()),
                  S_OK);
        EXPECT_EQ(server->GetList(name, &list), E_INVALIDARG) << (name ? name : "null");
        EXPECT_EQ(list, nullptr);
    }
    EXPECT_NE(ReadWholeFile(m_log).find("GetList interests -> 0x80070057 count=0\n"),
              std::string::npos);
}

TEST_F(KivListsTest, WebSearchListGivesEveryToolItsFields) {
    ASSERT_EQ(OpenList(KIVLIST_WEBSEARCH), S_OK);
    LONG count = Count();
    ASSERT_GT(count, 1);
    for (LONG i = 0; i < count; ++i) {
        LONG group = 0;
        EXPECT_EQ(m_list->GetValue(i, KIVLIST_FIELD_GROUP, &group), S_OK) << i;
        for (const char* field : {KIVLIST_FIELD_NAME, KIVLIST_FIELD_URL, KIVLIST_FIELD_HOMEPAGE,
                                  KIVLIST_FIELD_DESCRIPTION}) {
            LPCSTR text = nullptr;
            EXPECT_EQ(m_list->GetText(i, field, &text), S_OK) << i << " " << field;
            EXPECT_NE(text, nullptr);
        }
    }
    void* handle = nullptr;
    EXPECT_NE(m_list->GetHandle(0, KIVLIST_FIELD_IMAGELIST, &handle), S_OK);
}

TEST_F(KivListsTest, DataFileShapesTheLists) {
    std::string file = "[websearch]\n1|Only|http://o.test/?q=%s|http://o.test/|One tool\n"
                       "[interest]\n";
    for (int i = 0; i < 120; ++i)
        file += "Topic " + std::to_string(i) + "\n";
    WriteLists(file);
    ASSERT_EQ(OpenList(KIVLIST_INTEREST), S_OK);
    EXPECT_EQ(Count(), 120) << "a longer list than the dialogs show, for their tests";
    void* handle = nullptr;
    ASSERT_EQ(m_list->GetHandle(0, KIVLIST_FIELD_IMAGELIST, &handle), S_OK);
    EXPECT_EQ(ImageList_GetImageCount(static_cast<HIMAGELIST>(handle)), 121);
    ASSERT_EQ(OpenList(KIVLIST_WEBSEARCH), S_OK);
    ASSERT_EQ(Count(), 1);
    LPCSTR url = nullptr;
    ASSERT_EQ(m_list->GetText(0, KIVLIST_FIELD_URL, &url), S_OK);
    EXPECT_STREQ(url, "http://o.test/?q=%s");

    WriteLists("[-websearch]\n");
    EXPECT_EQ(OpenList(KIVLIST_WEBSEARCH), E_INVALIDARG) << "the bar's missing-list case";
    EXPECT_EQ(OpenList(KIVLIST_INTEREST), S_OK);
}

// Task memory the chooser is handed, as the callers make it.
LPSTR TaskText(const char* text) {
    auto* copy = static_cast<LPSTR>(CoTaskMemAlloc(std::strlen(text) + 1));
    std::strcpy(copy, text);
    return copy;
}

class KivChooserTest : public KivListsTest {
protected:
    void SetUp() override {
        KivListsTest::SetUp();
        ASSERT_EQ(CoCreateInstance(CLSID_KivInterestChooser, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IKivInterestChooser, m_chooser.OutVoid()),
                  S_OK);
    }
    void TearDown() override {
        m_chooser.Reset();
        KivListsTest::TearDown();
    }
    ComRef<IKivInterestChooser> m_chooser;
};

TEST_F(KivChooserTest, ScriptedAnswers) {
    struct {
        const char* script;
        HRESULT hr;
        LONG result;
        SHORT code;
        const char* keywords; // null: the block handed in comes back unchanged
    } cases[] = {
        {"105,cooking", S_OK, KIVCHOOSER_OK, 105, "cooking"},
        {"0,", S_OK, KIVCHOOSER_OK, 0, ""},
        {"999,not listed", S_OK, KIVCHOOSER_OK, 999, "not listed"},
        {"103", S_OK, KIVCHOOSER_OK, 103, nullptr},
        {"cancel", S_OK, KIVCHOOSER_CANCEL, 110, nullptr},
        {"fail", E_FAIL, KIVCHOOSER_CANCEL, 110, nullptr},
    };
    for (const auto& c : cases) {
        SetEnvironmentVariableA("KIVCHOOSER", c.script);
        SHORT code = 110;
        LPSTR given = TaskText("jazz");
        LPSTR keywords = given;
        LONG result = 0;
        EXPECT_EQ(m_chooser->Choose(nullptr, &code, &keywords, &result), c.hr) << c.script;
        EXPECT_EQ(result, c.result) << c.script;
        EXPECT_EQ(code, c.code) << c.script;
        if (c.keywords) {
            EXPECT_NE(keywords, given) << c.script << ": a new block replaces the old";
            EXPECT_STREQ(keywords, c.keywords) << c.script;
        } else {
            EXPECT_EQ(keywords, given) << c.script;
            EXPECT_STREQ(keywords, "jazz") << c.script;
        }
        CoTaskMemFree(keywords);
    }
    std::string log = ReadWholeFile(m_log);
    EXPECT_NE(log.find("Choose in=110,\"jazz\" -> 0x00000000 result=1 out=105,\"cooking\"\n"),
              std::string::npos)
        << log;
}

TEST_F(KivChooserTest, NoKeywordsGiven) {
    SetEnvironmentVariableA("KIVCHOOSER", "104,cars");
    SHORT code = 0;
    LPSTR keywords = nullptr;
    LONG result = 0;
    ASSERT_EQ(m_chooser->Choose(nullptr, &code, &keywords, &result), S_OK);
    ASSERT_NE(keywords, nullptr);
    EXPECT_STREQ(keywords, "cars");
    CoTaskMemFree(keywords);
    EXPECT_EQ(m_chooser->Choose(nullptr, nullptr, &keywords, &result), E_POINTER);
    EXPECT_EQ(m_chooser->Choose(nullptr, &code, nullptr, &result), E_POINTER);
    EXPECT_EQ(m_chooser->Choose(nullptr, &code, &keywords, nullptr), E_POINTER);
}

BOOL CALLBACK MatchChooserDialog(HWND window, LPARAM out) {
    char title[64] = "";
    GetWindowTextA(window, title, sizeof title);
    if (std::strcmp(title, "Choose an Interest") != 0 || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(out) = window;
    return FALSE;
}

// The chooser's dialog while Choose runs on the test's thread: found among that thread's windows.
HWND FindChooserDialog(DWORD thread) {
    HWND found = nullptr;
    EnumThreadWindows(thread, MatchChooserDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string ControlText(HWND dialog, int id) {
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

TEST_F(KivChooserTest, DialogShowsTheGivenInterestAndTakesTheUsersChoice) {
    const int kCategory = 1001, kKeywords = 1002;
    DWORD self = GetCurrentThreadId();
    std::string shownCategory, shownKeywords;
    std::atomic<bool> driven{false};
    std::thread user([&] {
        HWND dialog = nullptr;
        if (!WaitUntil([&] { return (dialog = FindChooserDialog(self)) != nullptr; }))
            return;
        shownCategory = ControlText(dialog, kCategory);
        shownKeywords = ControlText(dialog, kKeywords);
        HWND combo = GetDlgItem(dialog, kCategory);
        LRESULT music = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>("Music"));
        SendMessageA(combo, CB_SETCURSEL, music, 0);
        SetDlgItemTextA(dialog, kKeywords, "jazz");
        SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        driven = true;
    });
    SHORT code = 105;
    LPSTR keywords = TaskText("pasta");
    LONG result = 0;
    HRESULT hr = m_chooser->Choose(nullptr, &code, &keywords, &result);
    user.join();
    ASSERT_TRUE(driven) << "the dialog did not appear";
    EXPECT_EQ(shownCategory, "Cooking");
    EXPECT_EQ(shownKeywords, "pasta");
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(result, KIVCHOOSER_OK);
    EXPECT_EQ(code, 110);
    EXPECT_STREQ(keywords, "jazz");
    CoTaskMemFree(keywords);
}

TEST_F(KivChooserTest, CancelledDialogChangesNothing) {
    DWORD self = GetCurrentThreadId();
    std::atomic<bool> driven{false};
    std::thread user([&] {
        HWND dialog = nullptr;
        if (!WaitUntil([&] { return (dialog = FindChooserDialog(self)) != nullptr; }))
            return;
        SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        driven = true;
    });
    SHORT code = 0;
    LPSTR keywords = nullptr;
    LONG result = 0;
    EXPECT_EQ(m_chooser->Choose(nullptr, &code, &keywords, &result), S_OK);
    user.join();
    ASSERT_TRUE(driven) << "the dialog did not appear";
    EXPECT_EQ(result, KIVCHOOSER_CANCEL);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(keywords, nullptr);
}

} // namespace
