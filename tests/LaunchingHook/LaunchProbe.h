// Names shared by the launch hook's tests and their stand-in of the main program.
#pragma once

namespace launchprobe {

// Beside the stand-in: one line per start, and the stand-in's settings.
constexpr char kLaunchLog[] = "launches.log";
constexpr char kSettingsFile[] = "standin.cfg";
// A line of the settings file: hold the main program's mutex while running.
constexpr char kHoldMutexSetting[] = "mutex";
// Command-line form of the same.
constexpr char kHoldMutexOption[] = "--mutex";
// The main program's single-instance mutex.
constexpr char kProgramMutex[] = "KivTavelonMutex";
// Set by the test when every stand-in is to end (manual reset).
constexpr char kQuitEvent[] = "KivTolvStandinQuit";
// A stand-in ends by itself after this, should no test be left to end it.
constexpr unsigned kLifetimeMs = 120000;

} // namespace launchprobe
