// The messaging client's "interest" list (from its list server) and its interest chooser, as the
// login dialog's interest rows use them. Every caller works without them: no names, no icons,
// no editing.
#pragma once

#include "FwCom.h"
#include "KivLists.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

class ZCInterestList {
public:
    // Asks a new list server for the list; false when there is none.
    bool Open();
    bool IsOpen() const { return static_cast<bool>(m_list); }

    // The name of the element at the code less 100, for codes 100 to 199; empty otherwise.
    std::string NameOf(uint16_t code) const;
    // The name of the element whose "code" is the code; false when none has it.
    bool FindName(uint16_t code, std::string& name) const;
    // The list's image list, which stays the list's (callers copy it); null without one.
    HIMAGELIST ImageList() const;

private:
    fw::FwComPtr<IKivList> m_list;
};

// The interest chooser as the edit procedure of an interest row (context: the owning window):
// 1 when the row takes the chosen code, name and keywords; 2 when there is no chooser or the
// chosen code has no name; else the chooser's result.
int ChooseInterest(uint16_t* code, std::string& name, std::string& keywords, void* context);

// The text in COM task memory with its NUL (null for a null text, or when it cannot be had).
char* CopyToTaskMemory(const char* text);
