// The dialogs' hold on the settings interface the main program lends them: one counted
// reference, and the set-wide operations, which do nothing without an interface.
#pragma once

struct IPropertySet;

class ZCComPtrHolder {
public:
    ZCComPtrHolder() = default;
    explicit ZCComPtrHolder(IPropertySet* settings) { Set(settings); }
    ~ZCComPtrHolder();
    ZCComPtrHolder(const ZCComPtrHolder&) = delete;
    ZCComPtrHolder& operator=(const ZCComPtrHolder&) = delete;

    // Takes a reference of the new interface before it lets go of the old one.
    void Set(IPropertySet* settings);
    // No reference is added.
    IPropertySet* Get() const { return m_settings; }

    // Forwarded without looking at the result.
    void Clear();
    void ResetValue(const char* name);
    // False without an interface.
    bool IsModified();
    void SetModified(bool modified);
    void ReplaySetHooks(bool includeDefaults);
    void Dump();

private:
    IPropertySet* m_settings = nullptr;
};
