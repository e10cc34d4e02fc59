// The program's reading of its command line (the arguments, without the program's name).
#pragma once

#include <string>

// True when the line holds "settings" anywhere: a plain, case-sensitive substring test, so
// "/settings" counts.
bool HasSettingsSwitch(const std::string& commandLine);

// True when the line holds "/settings": what a second instance passes on as a request to open
// the Preferences of the running one.
bool HasPreferencesRequest(const std::string& commandLine);

// The page address on the line, lower-cased: the first "http://" address, else the first
// "ftp://" one, else the first "https://" one, up to the next blank; empty when there is none.
std::string GetCommandLineUrl(const std::string& commandLine);
