// The desktop's windows as the bar's browser rules read them: the main program's view of the
// window tree, the modules of other processes as this system lists them, class icons and the
// version of the system's Explorer. Nothing here sends a message to another program's window.
#pragma once

#include "ZCBrowserFinding.h"
#include "ZCBrowserWindows.h"

#include <windows.h>

class ZCLiveBrowserDesktop : public ZIBrowserDesktop {
public:
    static HWND ToWindow(ZCWindowId id) { return ZCLiveWindowTree::ToWindow(id); }
    static ZCWindowId ToId(HWND window) { return ZCLiveWindowTree::ToId(window); }

    std::string ClassOf(ZCWindowId window) const override { return m_tree.ClassOf(window); }
    ZCWindowId FirstChild(ZCWindowId window) const override { return m_tree.FirstChild(window); }
    ZCWindowId NextSibling(ZCWindowId window) const override { return m_tree.NextSibling(window); }
    bool IsVisible(ZCWindowId window) const override { return m_tree.IsVisible(window); }
    bool HasMenu(ZCWindowId window) const override { return m_tree.HasMenu(window); }
    bool HasThickFrame(ZCWindowId window) const override { return m_tree.HasThickFrame(window); }

    ZCWindowId ParentOf(ZCWindowId window) const override;
    std::string TitleOf(ZCWindowId window) const override;
    bool HasSysMenu(ZCWindowId window) const override;
    std::vector<ZCWindowId> TopLevelWindows() const override;
    std::vector<std::string> ModulesOf(ZCWindowId window) const override;
    bool ClassIconIsFirstIconOf(ZCWindowId window, const std::string& file) const override;
    std::string ShellVersion() const override;

private:
    ZCLiveWindowTree m_tree;
};

// The fixed file version of the file as "%u.%u.%u.%u"; with a language ("040904B0"), that
// language's file description in place of it, or "Unknown". False without a version resource.
bool GetFileVersionText(const std::string& file, std::string& version, std::string* language);

// Whether two icons have the same colour bits (the first 256 bytes of their colour bitmaps).
bool IconsLookAlike(HICON first, HICON second);
