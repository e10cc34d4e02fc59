#include "BCPreferenceStore.h"

#include "BCPreferenceSchema.h"
#include "BCPropertyValue.h"
#include "BCStream.h"

#include <atomic>

namespace {

std::atomic<BCPreferenceStore*> g_moduleStore{nullptr};

} // namespace

BCPreferenceStore::BCPreferenceStore()
    : m_preferences(&ThePreferenceSchema(), this), m_whisper(&TheWhisperSchema(), this) {
    SetKivClientVersion(1);
    m_collection.Add(&m_preferences);
    BCPreferenceStore* none = nullptr;
    g_moduleStore.compare_exchange_strong(none, this);
}

BCPreferenceStore::~BCPreferenceStore() {
    BCPreferenceStore* self = this;
    g_moduleStore.compare_exchange_strong(self, nullptr);
}

BCPreferenceStore* BCPreferenceStore::GetModuleStore() {
    return g_moduleStore.load();
}

void BCPreferenceStore::SetModuleStore(BCPreferenceStore* store) {
    g_moduleStore = store;
}

void BCPreferenceStore::Serialize(BCStream& stream, uint32_t mode) {
    {
        BCLockGuard lock(&m_dataLock);
        BCSerializedObject::Serialize(stream, mode);
        if (mode == BCSM_READ) {
            m_collection.Clear();
            m_whisper.Clear();
        }
        m_collection.Serialize(stream, mode);
        m_whisper.Serialize(stream, mode);
    }
    if (mode != BCSM_WRITE)
        NotifyListeners();
}

void BCPreferenceStore::AddListener(BCPreferenceListener* listener) {
    BCLockGuard lock(&m_listenerLock);
    for (BCPreferenceListener* registered : m_listeners) {
        if (registered == listener)
            return;
    }
    m_listeners.Add(listener);
}

void BCPreferenceStore::RemoveListener(BCPreferenceListener* listener) {
    BCLockGuard lock(&m_listenerLock);
    for (int32_t i = 0; i < m_listeners.GetCount(); ++i) {
        if (m_listeners[i] == listener) {
            m_listeners.RemoveAt(i);
            return;
        }
    }
}

void BCPreferenceStore::NotifyListeners() {
    BCLockGuard lock(&m_listenerLock);
    for (int32_t i = 0; i < m_listeners.GetCount(); ++i)
        m_listeners[i]->OnPreferencesChanged(&m_whisper);
}

BCPropertySet* BCPreferenceStore::LockWhisperSet() {
    m_dataLock.Enter();
    return &m_whisper;
}

void BCPreferenceStore::UnlockWhisperSet(int notify) {
    m_dataLock.Leave();
    if (notify == 1)
        NotifyListeners();
}

void BCPreferenceStore::ResetAll() {
    BCLockGuard lock(&m_dataLock);
    m_collection.Clear();
    m_whisper.Clear();
}

BCOwnInfoStore::BCOwnInfoStore() : m_set(&TheOwnInfoSchema(), this) {
    m_collection.Add(&m_set);
}

void BCOwnInfoStore::CopyFromSettings() {
    if (BCPreferenceStore* live = BCPreferenceStore::GetModuleStore())
        CopyFromSettings(*live);
}

void BCOwnInfoStore::CopyFromSettings(BCPreferenceStore& live) {
    BCPropertySetCollection& from = live.GetCollection();
    auto copyInt = [&](const char* name) {
        m_collection.GetOwnProperty(name)->SetInt(from.GetOwnProperty(name)->GetInt());
    };
    auto copyBool = [&](const char* name) {
        m_collection.GetOwnProperty(name)->SetBool(from.GetOwnProperty(name)->GetBool());
    };
    auto copyString = [&](const char* name) {
        m_collection.GetOwnProperty(name)->SetString(from.GetOwnProperty(name)->GetString());
    };
    copyInt("StartStatus");
    copyBool("DontShowWhereWent");
    copyBool("LoginWithKivNumber");
    copyString("NickName");
    copyString("Description");
    BCPropertyValue* texts = from.GetOwnProperty("InterestText");
    BCPropertyValue* categories = from.GetOwnProperty("InterestCategory");
    BCPropertyValue* ownTexts = m_collection.GetOwnProperty("InterestText");
    BCPropertyValue* ownCategories = m_collection.GetOwnProperty("InterestCategory");
    for (int32_t i = 0; i < 4; ++i) {
        ownTexts->GetElement(i)->SetString(texts->GetElement(i)->GetString());
        ownCategories->GetElement(i)->SetInt(categories->GetElement(i)->GetInt());
    }
}

void BCOwnInfoStore::Serialize(BCStream& stream, uint32_t mode) {
    BCSerializedObject::Serialize(stream, mode);
    if (mode == BCSM_READ)
        m_collection.Clear();
    m_collection.Serialize(stream, mode);
}
