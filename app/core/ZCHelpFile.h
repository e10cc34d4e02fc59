// The program's help file.
#pragma once

#include <string>

class BCPropertyContainer;

// "Help\Tolv.hlp" in the folder of the setting "KivTolvPath".
std::string HelpFilePath(BCPropertyContainer& settings);
