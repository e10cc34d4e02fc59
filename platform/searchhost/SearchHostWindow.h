// The host's window: it holds the search bar (by class id, in place), answers the bar's close
// request, and runs the commands that a test or script sends it as WM_COPYDATA texts.
#pragma once

#include "FwControlSite.h"
#include "FwWindow.h"
#include "SearchHostSink.h"
#include "SearchHostText.h"

#include <deque>
#include <memory>
#include <string>

constexpr char kSearchHostClass[] = "KivSearchHost";

class SearchHostWindow : public fw::FwWindow {
public:
    explicit SearchHostWindow(const SearchHostOptions& options);

    bool Create();
    void Log(const std::string& line) const;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnClose() override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

private:
    LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
    LRESULT OnRunQueued(WPARAM wParam, LPARAM lParam);
    void Run(const std::string& command);
    void CallInit(long sink, long host);
    void CallRecent(const std::vector<std::string>& parts);
    void CallRecentList(long tool);
    void CallLogged(const char* name, DISPID id, const std::vector<fw::FwVariant>& args);
    // The popup menu this process shows, read and closed.
    void DumpMenu();
    void DumpToolTips();
    void CloseBar();

    SearchHostOptions m_options;
    std::unique_ptr<SearchHostSink> m_sink;
    fw::FwControlSite m_site;
    HWND m_targetEdit = nullptr;
    std::deque<std::string> m_queue;
    bool m_running = false;
    bool m_closed = false;
};
