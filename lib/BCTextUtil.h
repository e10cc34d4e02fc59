// Null-safe text helpers of the class library.
#pragma once

#include <string>

// A new[] copy (free with delete[]), or null for null.
char* StrDupOrNull(const char* text);
// strcmp, where null sorts after every text.
int StrCmpNullSafe(const char* a, const char* b);
// Removes leading spaces in place (tabs stay).
char* TrimLeadingBlanks(char* text);
// Removes trailing spaces, carriage returns and line feeds in place.
char* TrimTrailingWhitespace(char* text);

#ifdef _WIN32
struct HWND__;
// The entry of the calling module's string table; empty when there is none.
std::string LoadResourceString(unsigned int id);
// 1 when the text is decimal digits only with a value in min..max; otherwise 0, and with an owner
// window a message box says why.
int ValidateNumberField(const char* text, const char* fieldName, int min, int max,
                        HWND__* owner);
#endif
