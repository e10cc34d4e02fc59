// Small functions over the registry: open or create a key, read or write one value, close it.
// Paths are a base and a sub path joined into at most 255 characters. Every function returns
// 1 on success and 0 on any failure; none throws.
#pragma once

#include <windows.h>

int RegReadString(HKEY root, const char* base, const char* sub, const char* name, char* buffer,
                  DWORD bufferSize);
int RegWriteString(HKEY root, const char* base, const char* sub, const char* name,
                   const char* text);
int RegReadDword(HKEY root, const char* base, const char* sub, const char* name, DWORD* value);
int RegWriteDword(HKEY root, const char* base, const char* sub, const char* name, DWORD value);
// "Yes" is 1 and "No" is 0, exactly; anything else fails and leaves the flag alone.
int RegReadYesNo(HKEY root, const char* base, const char* sub, const char* name, int* flag);
int RegWriteYesNo(HKEY root, const char* base, const char* sub, const char* name, int flag);
int RegReadBinary(HKEY root, const char* base, const char* sub, const char* name, void* buffer,
                  DWORD* size);
int RegWriteBinary(HKEY root, const char* base, const char* sub, const char* name, const void* data,
                   DWORD size);
// Four values named prefix + "-Left", "-Right", "-Top", "-Bottom", in that order; a read stops
// at the first failure with the fields read so far set.
int RegReadRect(HKEY root, const char* base, const char* sub, const char* prefix, RECT* rect);
int RegWriteRect(HKEY root, const char* base, const char* sub, const char* prefix,
                 const RECT* rect);

// Deletes the key and everything below it: 0, or the Windows error that stopped it (1010 for
// an empty path).
LONG RegDeleteKeyTree(HKEY root, const char* sub);

// Several values under one open key. The key is closed by Close or when the holder goes.
class BCRegKey {
public:
    BCRegKey() = default;
    ~BCRegKey() { Close(); }
    BCRegKey(const BCRegKey&) = delete;
    BCRegKey& operator=(const BCRegKey&) = delete;

    int Create(HKEY root, const char* base, const char* sub);
    int Open(HKEY root, const char* base, const char* sub);
    int CreatePath(HKEY root, const char* path);
    int OpenPath(HKEY root, const char* path);
    void Close();
    bool IsOpen() const { return m_key != nullptr; }

    int WriteYesNo(const char* name, int flag);
    int WriteDword(const char* name, DWORD value);
    int WriteString(const char* name, const char* text);
    int WriteRect(const char* prefix, const RECT* rect);
    int ReadYesNo(const char* name, int* flag);
    int ReadDword(const char* name, DWORD* value);
    int ReadRect(const char* prefix, RECT* rect);
    // At most bufferSize - 1 bytes, so the terminating NUL always fits.
    int ReadString(const char* name, char* buffer, DWORD bufferSize);

private:
    HKEY m_key = nullptr;
};
