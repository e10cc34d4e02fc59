// The process-wide list of open windows that live on other threads, found by tag, id and name
// under one lock (the private chats of a room).
#pragma once

#include "BCCriticalSection.h"
#include "BCRefPtr.h"
#include "BCVector.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

class BCWindowRegistry;

class BCWindowRegistryEntry {
public:
    explicit BCWindowRegistryEntry(uint32_t tag) : m_tag(tag) {}
    // Leaves the registry. A class whose GetId or GetName uses its own members calls
    // Unregister first in its destructor, so no other thread's lookup reaches it half gone.
    virtual ~BCWindowRegistryEntry();
    BCWindowRegistryEntry(const BCWindowRegistryEntry&) = delete;
    BCWindowRegistryEntry& operator=(const BCWindowRegistryEntry&) = delete;

    // Called with the registry's lock held: they must not call back into the registry.
    virtual uint32_t GetTag() { return m_tag; }
    virtual uint32_t GetId() = 0;
    virtual std::string GetName() { return m_name; }
    virtual bool ReservedEntryA() { return true; }
    virtual bool ReservedEntryB() { return true; }
    virtual bool ReservedEntryC() { return true; }
    virtual bool ReservedEntryD() { return true; }
    // Called by users after the lookup, outside the lock.
    virtual bool Close(HWND notifyWindow) { return true; }
    virtual bool Activate() { return true; }
    virtual bool Reload() { return true; }
    virtual void SetOwner(BCWindowRegistry* registry) { m_registry = registry; }

    // Not guarded: set the name before the entry is added.
    void SetName(const std::string& name) { m_name = name; }
    BCWindowRegistry* GetRegistry() const { return m_registry.load(); }
    void Unregister();

    // References for users on other threads (see BCWindowRegistry::Hold). The count starts at
    // 1, the owner's: an entry that ends on its own thread leaves the registry, then lets go of
    // that reference instead of deleting itself, and whoever lets go last deletes it. An
    // entry whose owner never lets go is never deleted through a reference.
    int32_t AddRef() { return ++m_references; }
    int32_t ReleaseRef() {
        int32_t count = --m_references;
        if (count == 0)
            delete this;
        return count;
    }

private:
    friend class BCWindowRegistry;

    std::atomic<int32_t> m_references{1};
    std::atomic<BCWindowRegistry*> m_registry{nullptr};
    uint32_t m_tag;
    std::string m_name;
};

// The tag of private chat threads.
constexpr uint32_t BCWR_TAG_CHAT = 0x63686174; // 'chat'

class BCWindowRegistry {
public:
    BCWindowRegistry() = default;
    // Entries still registered are neither deleted nor told; they merely forget the registry.
    virtual ~BCWindowRegistry();
    BCWindowRegistry(const BCWindowRegistry&) = delete;
    BCWindowRegistry& operator=(const BCWindowRegistry&) = delete;

    // Remove(entry) == 1.
    virtual bool RemoveEntry(BCWindowRegistryEntry* entry);

    // 1 added, 0 already registered, -1 for null.
    int Add(BCWindowRegistryEntry* entry);
    // 1 removed, 0 not registered, -1 for null.
    int Remove(BCWindowRegistryEntry* entry);
    // The first entry, in order of addition, with that tag, id and exactly that name.
    BCWindowRegistryEntry* Find(uint32_t tag, uint32_t id, const std::string& name);
    BCWindowRegistryEntry* FindFirstByName(const std::string& name);
    // The next entry after the given one with its name; null for a null or unregistered one.
    BCWindowRegistryEntry* FindNextByName(BCWindowRegistryEntry* entry);

    // The same lookups with a reference taken under the lock: the entry stays whole while it
    // is held, even when its own thread ends it meanwhile. Use these from any thread other
    // than the entry's own.
    using Held = BCRefPtr<BCWindowRegistryEntry>;
    Held Hold(uint32_t tag, uint32_t id, const std::string& name);
    Held HoldFirstByName(const std::string& name);
    Held HoldNextByName(BCWindowRegistryEntry* entry);

    int32_t GetCount();

private:
    int32_t IndexOf(BCWindowRegistryEntry* entry) const;
    // Under the lock.
    BCWindowRegistryEntry* FindLocked(uint32_t tag, uint32_t id, const std::string& name);
    BCWindowRegistryEntry* FindFirstByNameLocked(const std::string& name);
    BCWindowRegistryEntry* FindNextByNameLocked(BCWindowRegistryEntry* entry);

    BCVector<BCWindowRegistryEntry*> m_entries;
    BCCriticalSection m_lock;
};

// The chat frame control's one registry, from module start to module end.
BCWindowRegistry& TheWindowRegistry();
