// The application object: one per program, constructed before WinMain. The program's WinMain
// calls FwRunApplication.
#pragma once

#include "FwThread.h"

#include <string>

namespace fw {

class FwApp : public FwThread {
public:
    FwApp();
    ~FwApp() override;

    static FwApp* Current();

    const std::string& CommandLine() const { return m_commandLine; }
    int ShowCommand() const { return m_showCommand; }

    // OLE for in-place activation of hosted controls (once per program).
    bool EnableControlContainer();

    // The start hook runs on the main thread; false ends the program (ExitInstance runs).
    bool InitInstance() override;

private:
    friend int FwRunApplication(HINSTANCE, LPSTR, int);
    std::string m_commandLine;
    int m_showCommand = SW_SHOWNORMAL;
    bool m_oleStarted = false;
};

// Start, loop and end of the application object; the result is the process exit code.
int FwRunApplication(HINSTANCE instance, LPSTR commandLine, int showCommand);

} // namespace fw
