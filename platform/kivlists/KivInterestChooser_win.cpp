#include "KivInterestChooser.h"

#include "KivChooserScript.h"
#include "KivListsModule.h"
#include "KivListsRes.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kMaxKeywords = 255;

struct ChooserDialog {
    SHORT code;
    std::string keywords;
    std::vector<std::pair<std::string, SHORT>> choices; // "(None)" first, then the interests
};

std::string Environment(const char* name) {
    char value[1024];
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value) : std::string();
}

// A text for the log: quotes and control characters become '?'.
std::string Quoted(const char* text) {
    if (!text)
        return "null";
    std::string out = "\"";
    for (const char* p = text; *p && out.size() < 80; ++p)
        out += static_cast<unsigned char>(*p) < 0x20 || *p == '"' ? '?' : *p;
    return out + "\"";
}

INT_PTR OnInitDialog(HWND dialog, ChooserDialog& state) {
    HWND combo = GetDlgItem(dialog, IDC_CHOOSER_CATEGORY);
    int selected = 0;
    for (size_t i = 0; i < state.choices.size(); ++i) {
        SendMessageA(combo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(state.choices[i].first.c_str()));
        if (state.choices[i].second == state.code)
            selected = static_cast<int>(i);
    }
    SendMessageA(combo, CB_SETCURSEL, selected, 0);
    SendDlgItemMessageA(dialog, IDC_CHOOSER_KEYWORDS, EM_LIMITTEXT, kMaxKeywords, 0);
    SetDlgItemTextA(dialog, IDC_CHOOSER_KEYWORDS, state.keywords.c_str());
    return TRUE;
}

void OnOk(HWND dialog, ChooserDialog& state) {
    LRESULT selected = SendDlgItemMessageA(dialog, IDC_CHOOSER_CATEGORY, CB_GETCURSEL, 0, 0);
    if (selected >= 0 && static_cast<size_t>(selected) < state.choices.size())
        state.code = state.choices[static_cast<size_t>(selected)].second;
    char text[kMaxKeywords + 1] = "";
    GetDlgItemTextA(dialog, IDC_CHOOSER_KEYWORDS, text, sizeof text);
    state.keywords = text;
    EndDialog(dialog, KIVCHOOSER_OK);
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            return OnInitDialog(dialog, *reinterpret_cast<ChooserDialog*>(lParam));
        }
        auto* state = reinterpret_cast<ChooserDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (message == WM_COMMAND && state) {
            if (LOWORD(wParam) == IDOK) {
                OnOk(dialog, *state);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, KIVCHOOSER_CANCEL);
                return TRUE;
            }
        }
    } catch (...) {
        EndDialog(dialog, KIVCHOOSER_CANCEL);
    }
    return FALSE;
}

// Asks the user; -1 when the dialog could not be shown.
INT_PTR Ask(HWND parent, ChooserDialog& state) {
    state.choices.emplace_back("(None)", 0);
    KivListSet lists = kivlists::LoadLists();
    auto interests = lists.find(KIVLIST_INTEREST);
    if (interests != lists.end()) {
        for (const KivListItem& item : interests->second.items) {
            auto name = item.texts.find(KIVLIST_FIELD_NAME);
            auto code = item.values.find(KIVLIST_FIELD_CODE);
            if (name != item.texts.end() && code != item.values.end())
                state.choices.emplace_back(name->second, static_cast<SHORT>(code->second));
        }
    }
    return DialogBoxParamA(kivlists::ModuleInstance(), MAKEINTRESOURCEA(IDD_CHOOSER), parent,
                           ChooserProc, reinterpret_cast<LPARAM>(&state));
}

// Puts a new task-memory copy of text in place of *keywords; false when out of memory.
bool ReplaceKeywords(LPSTR* keywords, const std::string& text) {
    auto* copy = static_cast<LPSTR>(CoTaskMemAlloc(text.size() + 1));
    if (!copy)
        return false;
    std::memcpy(copy, text.c_str(), text.size() + 1);
    CoTaskMemFree(*keywords);
    *keywords = copy;
    return true;
}

} // namespace

STDMETHODIMP KivInterestChooser::QueryInterface(REFIID iid, void** out) {
    return standin::QueryOne<IKivInterestChooser>(this, IID_IKivInterestChooser, iid, out);
}

STDMETHODIMP KivInterestChooser::Choose(HWND parent, SHORT* category, LPSTR* keywords,
                                        LONG* result) {
    if (!category || !keywords || !result)
        return E_POINTER;
    try {
        char line[256];
        std::snprintf(line, sizeof line, "Choose in=%d,%s", *category, Quoted(*keywords).c_str());
        std::string log = line;
        KivChooserScript script = ParseChooserScript(Environment("KIVCHOOSER"));
        HRESULT hr = S_OK;
        *result = KIVCHOOSER_CANCEL;
        if (script.kind == KivChooserScript::Ask) {
            ChooserDialog state{*category, *keywords ? *keywords : "", {}};
            INT_PTR answer = Ask(parent, state);
            if (answer == KIVCHOOSER_OK) {
                script.kind = KivChooserScript::Choose;
                script.code = state.code;
                script.replaceKeywords = true;
                script.keywords = state.keywords;
            } else if (answer != KIVCHOOSER_CANCEL) {
                hr = E_FAIL;
            }
        }
        if (script.kind == KivChooserScript::Fail)
            hr = E_FAIL;
        if (script.kind == KivChooserScript::Choose) {
            if (script.replaceKeywords && !ReplaceKeywords(keywords, script.keywords)) {
                hr = E_OUTOFMEMORY;
            } else {
                *category = script.code;
                *result = KIVCHOOSER_OK;
            }
        }
        std::snprintf(line, sizeof line, " -> 0x%08lX result=%ld out=%d,%s",
                      static_cast<unsigned long>(hr), static_cast<long>(*result), *category,
                      Quoted(*keywords).c_str());
        kivlists::Log(log + line);
        return hr;
    } catch (...) {
        return E_UNEXPECTED;
    }
}
