// Small text rules of the program.
#pragma once

#include <string>

// Without the blanks (spaces and tabs) at both ends.
std::string TrimBlanks(const std::string& text);
// Without the blanks at the end.
std::string TrimTrailingBlanks(const std::string& text);
