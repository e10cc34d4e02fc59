#include "BCRegistry.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr size_t kPathSize = 256;
constexpr DWORD kYesNoMaxBytes = 10;

// base + sub into path; false when they do not fit.
bool JoinPath(const char* base, const char* sub, char (&path)[kPathSize]) {
    int length = std::snprintf(path, sizeof path, "%s%s", base ? base : "", sub ? sub : "");
    return length >= 0 && static_cast<size_t>(length) < sizeof path;
}

HKEY OpenForReading(HKEY root, const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

HKEY OpenForWriting(HKEY root, const char* path) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Closes the key it was given when it goes.
class KeyCloser {
public:
    explicit KeyCloser(HKEY key) : m_key(key) {}
    ~KeyCloser() {
        if (m_key)
            RegCloseKey(m_key);
    }
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;
    HKEY Get() const { return m_key; }

private:
    HKEY m_key;
};

// A string value into a buffer of bufferSize bytes, always terminated. At most maxBytes of
// data are taken (a value stored without its NUL gets one); a value that does not fit fails.
int QueryText(HKEY key, const char* name, char* buffer, DWORD bufferSize, DWORD maxBytes) {
    if (!key || !buffer || bufferSize == 0)
        return 0;
    DWORD type = 0;
    DWORD size = maxBytes;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        buffer[0] = '\0';
        return 0;
    }
    if (size > 0 && buffer[size - 1] == '\0')
        return 1;
    if (size >= bufferSize) { // no room left for the NUL the value lacks
        buffer[0] = '\0';
        return 0;
    }
    buffer[size] = '\0';
    return 1;
}

int QueryDword(HKEY key, const char* name, DWORD* value) {
    if (!key || !value)
        return 0;
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof data;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof data)
        return 0;
    *value = data;
    return 1;
}

int QueryYesNo(HKEY key, const char* name, int* flag) {
    char text[kYesNoMaxBytes + 1];
    if (!flag || !QueryText(key, name, text, sizeof text, kYesNoMaxBytes))
        return 0;
    if (std::strcmp(text, "Yes") == 0)
        *flag = 1;
    else if (std::strcmp(text, "No") == 0)
        *flag = 0;
    else
        return 0;
    return 1;
}

int SetText(HKEY key, const char* name, const char* text) {
    if (!key || !text)
        return 0;
    DWORD size = static_cast<DWORD>(std::strlen(text) + 1);
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) ==
           ERROR_SUCCESS;
}

int SetDword(HKEY key, const char* name, DWORD value) {
    if (!key)
        return 0;
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}

const char* const kRectSuffixes[] = {"-Left", "-Right", "-Top", "-Bottom"};

LONG* RectField(RECT* rect, int index) {
    LONG* fields[] = {&rect->left, &rect->right, &rect->top, &rect->bottom};
    return fields[index];
}

int QueryRect(HKEY key, const char* prefix, RECT* rect) {
    if (!key || !rect || !prefix)
        return 0;
    for (int i = 0; i < 4; ++i) {
        DWORD value;
        if (!QueryDword(key, (std::string(prefix) + kRectSuffixes[i]).c_str(), &value))
            return 0;
        *RectField(rect, i) = static_cast<LONG>(value);
    }
    return 1;
}

int SetRect(HKEY key, const char* prefix, const RECT* rect) {
    if (!key || !rect || !prefix)
        return 0;
    RECT copy = *rect;
    for (int i = 0; i < 4; ++i) {
        if (!SetDword(key, (std::string(prefix) + kRectSuffixes[i]).c_str(),
                      static_cast<DWORD>(*RectField(&copy, i))))
            return 0;
    }
    return 1;
}

// Opens the joined path for reading or writing; null when the path does not fit or the key
// cannot be had.
HKEY OpenJoined(HKEY root, const char* base, const char* sub, bool write) {
    char path[kPathSize];
    if (!JoinPath(base, sub, path))
        return nullptr;
    return write ? OpenForWriting(root, path) : OpenForReading(root, path);
}

} // namespace

int RegReadString(HKEY root, const char* base, const char* sub, const char* name, char* buffer,
                  DWORD bufferSize) {
    KeyCloser key(OpenJoined(root, base, sub, false));
    return QueryText(key.Get(), name, buffer, bufferSize, bufferSize);
}

int RegWriteString(HKEY root, const char* base, const char* sub, const char* name,
                   const char* text) {
    KeyCloser key(OpenJoined(root, base, sub, true));
    return SetText(key.Get(), name, text);
}

int RegReadDword(HKEY root, const char* base, const char* sub, const char* name, DWORD* value) {
    KeyCloser key(OpenJoined(root, base, sub, false));
    return QueryDword(key.Get(), name, value);
}

int RegWriteDword(HKEY root, const char* base, const char* sub, const char* name, DWORD value) {
    KeyCloser key(OpenJoined(root, base, sub, true));
    return SetDword(key.Get(), name, value);
}

int RegReadYesNo(HKEY root, const char* base, const char* sub, const char* name, int* flag) {
    KeyCloser key(OpenJoined(root, base, sub, false));
    return QueryYesNo(key.Get(), name, flag);
}

int RegWriteYesNo(HKEY root, const char* base, const char* sub, const char* name, int flag) {
    KeyCloser key(OpenJoined(root, base, sub, true));
    return SetText(key.Get(), name, flag ? "Yes" : "No");
}

int RegReadBinary(HKEY root, const char* base, const char* sub, const char* name, void* buffer,
                  DWORD* size) {
    KeyCloser key(OpenJoined(root, base, sub, false));
    if (!key.Get() || !size)
        return 0;
    DWORD type = 0;
    return RegQueryValueExA(key.Get(), name, nullptr, &type, static_cast<BYTE*>(buffer), size) ==
               ERROR_SUCCESS &&
           type == REG_BINARY;
}

int RegWriteBinary(HKEY root, const char* base, const char* sub, const char* name, const void* data,
                   DWORD size) {
    KeyCloser key(OpenJoined(root, base, sub, true));
    if (!key.Get())
        return 0;
    return RegSetValueExA(key.Get(), name, 0, REG_BINARY, static_cast<const BYTE*>(data), size) ==
           ERROR_SUCCESS;
}

int RegReadRect(HKEY root, const char* base, const char* sub, const char* prefix, RECT* rect) {
    KeyCloser key(OpenJoined(root, base, sub, false));
    return QueryRect(key.Get(), prefix, rect);
}

int RegWriteRect(HKEY root, const char* base, const char* sub, const char* prefix,
                 const RECT* rect) {
    KeyCloser key(OpenJoined(root, base, sub, true));
    return SetRect(key.Get(), prefix, rect);
}

LONG RegDeleteKeyTree(HKEY root, const char* sub) {
    if (!sub || !*sub)
        return ERROR_BADKEY;
    HKEY key = nullptr;
    LONG result =
        RegOpenKeyExA(root, sub, 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | DELETE, &key);
    if (result != ERROR_SUCCESS)
        return result;
    for (;;) {
        char child[261];
        DWORD length = sizeof child;
        result = RegEnumKeyExA(key, 0, child, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS) {
            result = RegDeleteKeyA(root, sub);
            break;
        }
        if (result != ERROR_SUCCESS)
            break;
        // A subkey that cannot be deleted would be found again at index 0 for ever.
        result = RegDeleteKeyTree(key, child);
        if (result != ERROR_SUCCESS)
            break;
    }
    RegCloseKey(key);
    return result;
}

int BCRegKey::Create(HKEY root, const char* base, const char* sub) {
    char path[kPathSize];
    return JoinPath(base, sub, path) && CreatePath(root, path);
}

int BCRegKey::Open(HKEY root, const char* base, const char* sub) {
    char path[kPathSize];
    return JoinPath(base, sub, path) && OpenPath(root, path);
}

int BCRegKey::CreatePath(HKEY root, const char* path) {
    Close();
    m_key = OpenForWriting(root, path);
    return m_key != nullptr;
}

int BCRegKey::OpenPath(HKEY root, const char* path) {
    Close();
    m_key = OpenForReading(root, path);
    return m_key != nullptr;
}

void BCRegKey::Close() {
    if (m_key)
        RegCloseKey(m_key);
    m_key = nullptr;
}

int BCRegKey::WriteYesNo(const char* name, int flag) {
    return SetText(m_key, name, flag ? "Yes" : "No");
}

int BCRegKey::WriteDword(const char* name, DWORD value) {
    return SetDword(m_key, name, value);
}

int BCRegKey::WriteString(const char* name, const char* text) {
    return SetText(m_key, name, text);
}

int BCRegKey::WriteRect(const char* prefix, const RECT* rect) {
    return SetRect(m_key, prefix, rect);
}

int BCRegKey::ReadYesNo(const char* name, int* flag) {
    return QueryYesNo(m_key, name, flag);
}

int BCRegKey::ReadDword(const char* name, DWORD* value) {
    return QueryDword(m_key, name, value);
}

int BCRegKey::ReadRect(const char* prefix, RECT* rect) {
    return QueryRect(m_key, prefix, rect);
}

int BCRegKey::ReadString(const char* name, char* buffer, DWORD bufferSize) {
    return QueryText(m_key, name, buffer, bufferSize, bufferSize ? bufferSize - 1 : 0);
}
