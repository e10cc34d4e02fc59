// One setting named by its path ("NickName", "InterestText[2]", "Sound[0].GetChat"), read and
// written through the holder's settings interface. A failed call throws the class library's
// exception of that failure, naming the path (ZCPropertyError.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <windows.h>
#include <oaidl.h>

class ZCComPtrHolder;
struct IUnknown;

class ZCPropertyRef {
public:
    ZCPropertyRef(ZCComPtrHolder& holder, const char* name);

    // "<path>[<index>]" and "<path>.<name>" (a null name counts as empty).
    ZCPropertyRef Element(int index) const;
    ZCPropertyRef Member(const char* name) const;
    const std::string& Path() const { return m_path; }

    uint8_t GetByte() const;
    int16_t GetShort() const;
    // Also every on/off setting: non-zero is on.
    int32_t GetInt() const;
    double GetDouble() const;
    bool GetBool() const;
    // Empty for a null text.
    std::string GetString() const;
    // Null for a null text.
    std::unique_ptr<char[]> GetStringCopy() const;
    // 16 zero bytes, and no exception, when the read fails.
    std::array<uint8_t, 16> GetGuid() const;
    // With a reference added; null, and no exception, when the read fails.
    IUnknown* GetUnknown() const;
    // Of the vector at the path.
    int16_t GetCount() const;

    // The low 8 bits.
    void SetByte(int value) const;
    void SetShort(int16_t value) const;
    void SetInt(int32_t value) const;
    void SetDouble(double value) const;
    // A null text is sent as empty.
    void SetString(const char* text) const;
    void SetGuid(const uint8_t* bytes16) const;
    void SetUnknown(IUnknown* unknown) const;

    void RemoveElement(int index) const;
    void InsertElement(int index) const;
    // Both this path and the other resolve.
    void ValidatePaths(const char* other) const;
    // The value's VARTYPE.
    uint32_t GetType() const;
    bool IsPersistent() const;
    bool HasRange() const;
    // What the interface answers, without a check.
    int32_t GetMin() const;
    int32_t GetMax() const;

private:
    ZCPropertyRef(ZCComPtrHolder& holder, std::string path);
    // The call on the interface; its failure, or the lack of an interface, is thrown.
    template <class Call> void Invoke(Call call) const;
    void Read(VARIANT& value) const;
    void Write(const VARIANT& value) const;
    template <class Fill> void WriteAs(VARTYPE type, Fill fill) const;
    // The read without an exception; false when it fails.
    bool TryRead(VARIANT& value) const;

    std::string m_path;
    ZCComPtrHolder* m_holder;
};
