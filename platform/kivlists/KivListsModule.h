// What the list server and the interest chooser share inside KivLists.dll.
#pragma once

#include "KivListData.h"

#include <windows.h>
#include <objbase.h>

#include <string>

namespace kivlists {

HINSTANCE ModuleInstance();
// The built-in lists with the data file applied: KIVLISTS_FILE, or kivlists.ini beside the
// library when it exists. Read at every call, so that a test may change it.
KivListSet LoadLists();
// Appends a line to the file named by KIVLISTS_LOG, when it is set.
void Log(const std::string& line);

} // namespace kivlists
