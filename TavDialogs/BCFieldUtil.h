// Small text, buffer and field helpers of the class library that the dialogs module carries:
// copies and comparisons, packing into a byte buffer, and the checks of file names, fields,
// telephone numbers and mail addresses. Every function that writes into a caller's buffer is
// given its size and writes nothing past it. Heap copies are released with delete[].
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A heap copy of the decimal text of the value.
char* IntToNewText(int32_t value);
// Null for null and for the text "N\A" (exactly), else a heap copy.
char* StrDupUnlessNA(const char* text);
// Byte-wise comparison; null counts as empty.
int StrCmpPlain(const char* a, const char* b);
// Case-insensitive comparison; null sorts before any text, two nulls are equal.
int StrICmpNullSafe(const char* a, const char* b);

// Copies the characters before the first delimiter (or the end), at most size - 1, always
// terminated when size > 0; the delimiter's position, or the source length.
size_t CopyUntilChar(const char* source, char* destination, char delimiter, size_t size);
// The text with its first occurrence of the pattern replaced; without one, the text, a blank and
// the replacement. False, with an empty destination, when the result does not fit.
bool ReplaceFirst(const char* text, const char* pattern, const char* replacement, char* destination,
                  size_t size);
// Copies what follows the first occurrence of the pattern, at most size - 1 characters, always
// terminated; 1 when found, 0 (empty destination) when not.
int TextAfterPattern(const char* text, const char* pattern, char* destination, size_t size);

// Writes at *offset and advances it. False, with nothing written and the offset kept, when the
// value does not fit before size.
bool PackInt32(uint8_t* buffer, size_t size, int32_t value, size_t* offset);
bool PackByte(uint8_t* buffer, size_t size, uint8_t value, size_t* offset);
// The text and its NUL (only the NUL for null).
bool PackText(uint8_t* buffer, size_t size, const char* text, size_t* offset);

// A copy without "-"; false, with an empty destination, when it does not fit.
bool StripHyphens(const char* source, char* destination, size_t size);
// A copy with every character that a file name cannot hold replaced by "_"; false, with an empty
// destination, when it does not fit.
bool SanitizeFileName(const char* source, char* destination, size_t size);

// What is wrong with a file name, a field or a telephone number; its message (the field name
// formatted into it) is FieldProblemText.
enum class BCFieldProblem {
    None,
    NoFileName,        // empty, or starting with a blank
    FileNameCharacter, // one of CR, LF, TAB and \ / : * ? " < > |
    EscapeChar,        // the byte 0xFE
    Apostrophe,
    TooLong,
    NotPhoneNumber,
};
BCFieldProblem FileNameProblem(const char* text);
// Null is valid.
BCFieldProblem FieldCharsProblem(const char* text, bool refuseApostrophe);
// Kind 0 allows at most 15 characters, kind 1 at most 5, others any length; every character a
// blank, "#", "*", ",", "-", a digit or the extra one. Null is valid.
BCFieldProblem PhoneProblem(const char* text, char extra, int kind);
std::string FieldProblemText(BCFieldProblem problem, const char* fieldName);

// 1 when the text holds no blank, its first "@" is neither its first nor its last character, and
// the first "." from two characters after it on is not the last character; else 0.
int LooksLikeMailAddress(const char* text);

// The width of each of count images cut from a strip: the whole width when count is 0 or does
// not divide it.
int ImageWidthForCount(int stripWidth, int count);
// A log entry: the 24-character date and time, a line feed, " - ", the text and a line feed.
std::string FormatLogEntry(const char* dateTime24, const char* text);

#ifdef _WIN32
#include <windows.h>
#include <commctrl.h>

// A message box of the window with the texts of the module's string table; the caption "Kiv"
// when captionId is 0.
int MessageBoxFromIds(UINT textId, UINT captionId, UINT style, HWND window);
// 1 valid, 0 not; a message box tells why only when a window is given.
int ValidateFileName(const char* text, HWND window);
int ValidateFieldChars(const char* text, const char* fieldName, bool refuseApostrophe, HWND window);
// The field name from the module's string table.
int ValidateFieldChars(const char* text, UINT fieldNameId, bool refuseApostrophe, HWND window);
int ValidatePhone(const char* text, const char* fieldName, char extra, HWND window, int kind);
// Makes *imageList from the module's bitmap, cut into count images, 0xFF00FF transparent, and
// reports the bitmap's size; false when the bitmap cannot be loaded.
bool ImageListFromBitmap(HIMAGELIST* imageList, UINT bitmapId, int count, int* width, int* height);
// Appends an entry with the local time to "c:\kivclient.log"; nothing when it cannot be opened.
void AppendLogLine(const char* format, ...);
#endif
