#include "BCWindowRegistry.h"

BCWindowRegistryEntry::~BCWindowRegistryEntry() {
    Unregister();
}

void BCWindowRegistryEntry::Unregister() {
    if (BCWindowRegistry* registry = m_registry.load())
        registry->RemoveEntry(this);
}

BCWindowRegistry::~BCWindowRegistry() {
    // An entry deleted later must not reach the registry that is gone.
    BCLockGuard lock(&m_lock);
    for (BCWindowRegistryEntry* entry : m_entries)
        entry->m_registry = nullptr;
}

int32_t BCWindowRegistry::IndexOf(BCWindowRegistryEntry* entry) const {
    for (int32_t i = 0; i < m_entries.GetCount(); ++i) {
        if (m_entries[i] == entry)
            return i;
    }
    return -1;
}

bool BCWindowRegistry::RemoveEntry(BCWindowRegistryEntry* entry) {
    return Remove(entry) == 1;
}

int BCWindowRegistry::Add(BCWindowRegistryEntry* entry) {
    if (!entry)
        return -1;
    BCLockGuard lock(&m_lock);
    if (IndexOf(entry) >= 0)
        return 0;
    m_entries.Add(entry);
    entry->SetOwner(this);
    return 1;
}

int BCWindowRegistry::Remove(BCWindowRegistryEntry* entry) {
    if (!entry)
        return -1;
    BCLockGuard lock(&m_lock);
    int32_t index = IndexOf(entry);
    if (index < 0)
        return 0;
    entry->SetOwner(nullptr);
    m_entries.RemoveAt(index);
    return 1;
}

BCWindowRegistryEntry* BCWindowRegistry::FindLocked(uint32_t tag, uint32_t id,
                                                    const std::string& name) {
    for (BCWindowRegistryEntry* entry : m_entries) {
        if (entry->GetTag() == tag && entry->GetId() == id && entry->GetName() == name)
            return entry;
    }
    return nullptr;
}

BCWindowRegistryEntry* BCWindowRegistry::FindFirstByNameLocked(const std::string& name) {
    for (BCWindowRegistryEntry* entry : m_entries) {
        if (entry->GetName() == name)
            return entry;
    }
    return nullptr;
}

BCWindowRegistryEntry* BCWindowRegistry::FindNextByNameLocked(BCWindowRegistryEntry* entry) {
    int32_t index = entry ? IndexOf(entry) : -1;
    if (index < 0)
        return nullptr;
    std::string name = entry->GetName();
    for (int32_t i = index + 1; i < m_entries.GetCount(); ++i) {
        if (m_entries[i]->GetName() == name)
            return m_entries[i];
    }
    return nullptr;
}

BCWindowRegistryEntry* BCWindowRegistry::Find(uint32_t tag, uint32_t id, const std::string& name) {
    BCLockGuard lock(&m_lock);
    return FindLocked(tag, id, name);
}

BCWindowRegistryEntry* BCWindowRegistry::FindFirstByName(const std::string& name) {
    BCLockGuard lock(&m_lock);
    return FindFirstByNameLocked(name);
}

BCWindowRegistryEntry* BCWindowRegistry::FindNextByName(BCWindowRegistryEntry* entry) {
    BCLockGuard lock(&m_lock);
    return FindNextByNameLocked(entry);
}

BCWindowRegistry::Held BCWindowRegistry::Hold(uint32_t tag, uint32_t id, const std::string& name) {
    BCLockGuard lock(&m_lock);
    return Held(FindLocked(tag, id, name));
}

BCWindowRegistry::Held BCWindowRegistry::HoldFirstByName(const std::string& name) {
    BCLockGuard lock(&m_lock);
    return Held(FindFirstByNameLocked(name));
}

BCWindowRegistry::Held BCWindowRegistry::HoldNextByName(BCWindowRegistryEntry* entry) {
    BCLockGuard lock(&m_lock);
    return Held(FindNextByNameLocked(entry));
}

int32_t BCWindowRegistry::GetCount() {
    BCLockGuard lock(&m_lock);
    return m_entries.GetCount();
}

BCWindowRegistry& TheWindowRegistry() {
    static BCWindowRegistry registry;
    return registry;
}
