// Command line of the browser stand-in.
#pragma once

#include <string>
#include <vector>

enum class AddressBarKind {
    ComboBoxEx, // Worker > ReBarWindow32 > ComboBoxEx32 > ComboBox > Edit
    ComboBox,   // Worker > ReBarWindow32 > ComboBox > Edit
    Netscape,   // Afx:400000:808... > Afx:400000:809... > #32770 > ComboBox > Edit
    None,       // Worker > ReBarWindow32 without an address bar
};

struct BrowserOptions {
    std::string frameClass = "IEFrame";
    int frames = 1;
    bool menu = true;
    bool sysMenu = true;
    bool thickFrame = true;
    bool folderView = false; // a "SHELLDLL_DefView" on top of the children
    bool hideBars = false;   // tool bar and status bar created hidden
    bool statusBar = true;
    AddressBarKind addressBar = AddressBarKind::ComboBoxEx;
    bool keepOnClose = false; // WM_CLOSE does not close the frame
    bool navigateAtStart = true;
    std::string startUrl = "about:blank";
    bool otherIcon = false; // the class icon differs from the program's first icon
    // Where the first frame window's top-left corner goes; -1: the stand-in's own place.
    int left = -1;
    int top = -1;
};

constexpr int kMaxFrames = 20;

// Fills options from the arguments (without the program name); false with a message for an
// unknown or incomplete option.
bool ParseBrowserOptions(const std::vector<std::string>& args, BrowserOptions& options,
                         std::string& error);

// The usage text shown for a bad command line.
const char* BrowserUsage();
