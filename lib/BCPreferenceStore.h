// The live settings of the process: the preferences and the private-chat (Whisper) set, with
// their listeners and two locks; and the own-information store of a chat room.
#pragma once

#include "BCCriticalSection.h"
#include "BCPropertyDescriptor.h"
#include "BCPropertySet.h"
#include "BCPropertySetCollection.h"
#include "BCVector.h"

class BCPreferenceListener {
public:
    virtual ~BCPreferenceListener() = default;
    virtual void OnPreferencesChanged(BCPropertySet* whisperSet) = 0;
};

// Locks: the data lock guards reading, writing and resetting the store and every use of the
// Whisper set from another thread; the listener lock guards the listener list. Listeners are
// told only after the data lock has been left, so the one nesting is listener lock, then data
// lock. Do not add or remove listeners while holding the Whisper set.
class BCPreferenceStore : public BCSerializedObject, public BCPropertyOwner {
public:
    // Sets the client version to 1. The first store of a module becomes the module's store.
    BCPreferenceStore();
    ~BCPreferenceStore() override;
    BCPreferenceStore(const BCPreferenceStore&) = delete;
    BCPreferenceStore& operator=(const BCPreferenceStore&) = delete;

    // Under the data lock; a successful read then tells every listener. A read that fails
    // leaves the lock free, tells nobody and keeps what was read completely (at least the
    // defaults).
    void Serialize(BCStream& stream, uint32_t mode) override;

    void AddListener(BCPreferenceListener* listener);
    void RemoveListener(BCPreferenceListener* listener);
    void NotifyListeners();

    // Enters the data lock and returns the Whisper set; UnlockWhisperSet(1) also tells the
    // listeners, after the lock is left.
    BCPropertySet* LockWhisperSet();
    void UnlockWhisperSet(int notify);

    // Every setting back to its default, under the data lock; nobody is told.
    void ResetAll();

    // Unlocked access, for the main user-interface thread.
    BCPropertySetCollection& GetCollection() { return m_collection; }
    BCOwnedPropertySet& GetPreferences() { return m_preferences; }

    // The store the module's settings code uses: the main program's own, or the one lent to
    // a library module.
    static BCPreferenceStore* GetModuleStore();
    static void SetModuleStore(BCPreferenceStore* store);

private:
    BCPropertySetCollection m_collection;
    BCVector<BCPreferenceListener*> m_listeners;
    BCOwnedPropertySet m_preferences;
    BCOwnedPropertySet m_whisper;
    BCCriticalSection m_dataLock;
    BCCriticalSection m_listenerLock;
};

// A chat room's copy of the user's own identity, used on the main thread only.
class BCOwnInfoStore : public BCSerializedObject, public BCPropertyOwner {
public:
    BCOwnInfoStore();
    BCOwnInfoStore(const BCOwnInfoStore&) = delete;
    BCOwnInfoStore& operator=(const BCOwnInfoStore&) = delete;

    // Copies the identity settings from the given live store (by default the module's store).
    void CopyFromSettings();
    void CopyFromSettings(BCPreferenceStore& live);

    void Serialize(BCStream& stream, uint32_t mode) override;

    BCPropertySetCollection& GetCollection() { return m_collection; }
    BCOwnedPropertySet& GetSet() { return m_set; }

private:
    BCPropertySetCollection m_collection;
    BCOwnedPropertySet m_set;
};
