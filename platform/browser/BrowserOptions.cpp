#include "BrowserOptions.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool ParseCount(const std::string& text, int& count) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > kMaxFrames)
        return false;
    count = static_cast<int>(value);
    return true;
}

} // namespace

const char* BrowserUsage() {
    return "browser stand-in options:\n"
           "  --class NAME       frame window class (IEFrame)\n"
           "  --frames N         number of frame windows, 1 to 20 (1)\n"
           "  --bar KIND         comboex | combo | netscape | none (comboex)\n"
           "  --folder           a folder view (SHELLDLL_DefView) on top of the children\n"
           "  --hide-bars        tool bar and status bar hidden\n"
           "  --no-status        no status bar\n"
           "  --no-menu, --no-sysmenu, --no-thickframe\n"
           "  --keep-on-close    WM_CLOSE leaves the frame open\n"
           "  --url ADDRESS      address opened at start (about:blank)\n"
           "  --no-navigate      open no address at start\n"
           "  --icon same|other  class icon: the program's first icon, or another\n"
           "  --at X,Y           the first frame window's top-left corner on the screen\n";
}

bool ParseBrowserOptions(const std::vector<std::string>& args, BrowserOptions& options,
                         std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--class" && hasValue) {
            options.frameClass = args[++i];
        } else if (arg == "--frames" && hasValue) {
            if (!ParseCount(args[++i], options.frames)) {
                error = "--frames takes a number from 1 to 20";
                return false;
            }
        } else if (arg == "--bar" && hasValue) {
            const std::string& kind = args[++i];
            if (kind == "comboex")
                options.addressBar = AddressBarKind::ComboBoxEx;
            else if (kind == "combo")
                options.addressBar = AddressBarKind::ComboBox;
            else if (kind == "netscape")
                options.addressBar = AddressBarKind::Netscape;
            else if (kind == "none")
                options.addressBar = AddressBarKind::None;
            else {
                error = "unknown address bar kind: " + kind;
                return false;
            }
        } else if (arg == "--no-address") {
            options.addressBar = AddressBarKind::None;
        } else if (arg == "--folder") {
            options.folderView = true;
        } else if (arg == "--hide-bars") {
            options.hideBars = true;
        } else if (arg == "--no-status") {
            options.statusBar = false;
        } else if (arg == "--no-menu") {
            options.menu = false;
        } else if (arg == "--no-sysmenu") {
            options.sysMenu = false;
        } else if (arg == "--no-thickframe") {
            options.thickFrame = false;
        } else if (arg == "--keep-on-close") {
            options.keepOnClose = true;
        } else if (arg == "--url" && hasValue) {
            options.startUrl = args[++i];
            options.navigateAtStart = true;
        } else if (arg == "--no-navigate") {
            options.navigateAtStart = false;
        } else if (arg == "--icon" && hasValue) {
            const std::string& which = args[++i];
            if (which != "same" && which != "other") {
                error = "--icon takes same or other";
                return false;
            }
            options.otherIcon = which == "other";
        } else if (arg == "--at" && hasValue) {
            int left = -1, top = -1;
            char end = 0;
            if (std::sscanf(args[++i].c_str(), "%d,%d%c", &left, &top, &end) != 2 || left < 0 ||
                top < 0 || left > 32767 || top > 32767) {
                error = "--at takes X,Y, two numbers from 0 to 32767";
                return false;
            }
            options.left = left;
            options.top = top;
        } else {
            error = "unknown or incomplete option: " + arg;
            return false;
        }
    }
    return true;
}
