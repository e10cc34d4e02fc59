// The messaging client's callback object that the search bar is given in Init: a plain C++
// object (not COM), its virtual table first and then the window that an embedded bar sends
// searches to. Both sides are built by this project, so the slots are those of this class.
#pragma once

#include "ZCBrowserKind.h"

#include <windows.h>

#include <cstdint>

// ForwardEvent of an embedded bar: (-1, 0, 0) asks the host to close the bar, (-1, -1, -1) to
// switch docking; any other code is the mouse key flags of a press on the bar's background.
constexpr int32_t kZCForwardRequest = -1;

class ZIWebSearchSink {
public:
    // Fills the owner's messaging number and the preferred browser kind.
    virtual void GetOwnerInfo(int32_t* ownerNumber, int32_t* browserKind) = 0; // 1
    virtual void OpenHelpPage() = 0;                                           // 2
    // Runs the tool's search for the text, or opens the text as an address; a null text asks
    // for the tool itself. targetEdit: the edit that should show the result's address, or 0.
    virtual void RunSearch(int32_t toolIndex, const char* text, BOOL textIsAddress,
                           HWND targetEdit) = 0;                       // 3
    virtual void ClearRecentSearches() = 0;                            // 4
    virtual void ForwardEvent(int32_t code, int32_t x, int32_t y) = 0; // 5

    // The edit an embedded bar names as the target of its searches.
    HWND m_targetEdit = nullptr;

protected:
    ~ZIWebSearchSink() = default;
};
