// The launch hook's vocabulary: its shared objects, the main program's names and settings, and
// the window classes of the browsers it serves.
#pragma once

namespace tolvhook {

// Shared by every process the library is in.
constexpr char kMappingName[] = "LaunchHooksMapping";
constexpr char kMappingMutexName[] = "LaunchHooksMutex";
constexpr int kHookSlots = 11;          // 32-bit hook handles in the mapping, in slot order
constexpr int kCallWndProcSlot = 0;     // WH_CALLWNDPROC
constexpr int kGetMessageSlot = 3;      // WH_GETMESSAGE
constexpr unsigned kMutexWaitMs = 5000; // the mapping is held only for a copy

// The main program.
constexpr char kProgramMutexName[] = "KivTavelonMutex";                  // exists while it runs
constexpr char kProgramFile[] = "kivtolv.exe";                           // in the install folder
constexpr char kPrefsKey[] = "Software\\Velmorane\\Kiv\\Tavelon\\Prefs"; // under HKCU
constexpr char kAutoLaunchValue[] = "AutoLaunch";
constexpr char kAutoLaunchOn[] = "Yes";
constexpr char kInstallFolderValue[] = "KivTolvPath";
constexpr unsigned kRegistryTextBytes = 260;
constexpr char kOpenVerb[] = "open";

// Processes served, by their image file names.
constexpr char kNetscapeImage[] = "netscape.exe";
constexpr char kExplorerImage[] = "iexplore.exe";
constexpr char kShellImage[] = "explorer.exe";
constexpr unsigned kImageNameChars = 512;

// Window classes.
constexpr char kIEFrameClass[] = "IEFrame";
constexpr char kExploreClass[] = "ExploreWClass";
constexpr char kCabinetClass[] = "CabinetWClass";
constexpr char kHiddenFrameClass[] = "aHiddenFrameClass";
constexpr char kDialogClass[] = "#32770";
constexpr char kFolderViewClass[] = "SHELLDLL_DefView";
constexpr char kEditClass[] = "Edit";
constexpr char kComboBoxClass[] = "ComboBox";
constexpr int kClassNameChars = 256;

} // namespace tolvhook
