#include "BCPropertySet.h"

#include "BCException.h"
#include "BCPropertyListener.h"
#include "BCPropertySerializer.h"
#include "BCStream.h"
#include "BCPropertyValue.h"

namespace {

// The nested sets of a value: its own set, or the sets of a vector of sets.
template <class Action> void ForEachNestedSet(const BCPropertyValue& value, Action action) {
    if (BCPropertySet* set = value.PeekPropertySet())
        action(*set);
    if (BCPropertyValueList* list = value.PeekVector()) {
        for (BCPropertyValue* element : *list) {
            if (BCPropertySet* set = element->PeekPropertySet())
                action(*set);
        }
    }
}

} // namespace

BCPropertySet::BCPropertySet() : m_parent(nullptr) {}

BCPropertySet::BCPropertySet(BCPropertySet* parent) : m_parent(parent) {}

BCPropertySet::~BCPropertySet() {
    DeleteValues();
}

void BCPropertySet::Serialize(BCStream& stream, uint32_t mode) {
    if (mode == BCSM_WRITE)
        BCPropertySerializer::WriteSet(*this, stream);
    else
        BCPropertySerializer::ReadSet(*this, stream);
}

void BCPropertySet::DeleteValues() {
    ValueMap values;
    values.swap(m_values);
    for (auto& entry : values)
        delete entry.second;
}

void BCPropertySet::PutValue(BCPropertyValue* value) {
    auto it = m_values.find(value->GetName());
    if (it != m_values.end()) {
        BCPropertyValue* old = it->second;
        m_values.erase(it);
        delete old;
    }
    m_values.emplace(value->GetName(), value);
}

BCPropertyValue* BCPropertySet::FindOwnProperty(const char* name) const {
    if (!name)
        return nullptr;
    auto it = m_values.find(name);
    return it == m_values.end() ? nullptr : it->second;
}

BCPropertyValue* BCPropertySet::FindProperty(const char* name, BCPropertySet** setOut) {
    if (setOut)
        *setOut = this;
    if (BCPropertyValue* own = FindOwnProperty(name))
        return own;
    return m_parent ? m_parent->FindOwnProperty(name) : nullptr;
}

BCPropertyValue* BCPropertySet::GetProperty(const char* name) {
    if (BCPropertyValue* own = FindOwnProperty(name))
        return own;
    BCPropertyValue* fallback = m_parent ? m_parent->FindOwnProperty(name) : nullptr;
    if (!fallback)
        throw BCExceptionPropertyDoesNotExist(name ? name : "");
    // A get hook must see a value of this set, whose owner object it reaches.
    if (fallback->GetDescriptor()->HasGetHook())
        return GetOwnProperty(name);
    return fallback;
}

BCPropertyValue* BCPropertySet::GetOwnProperty(const char* name) {
    if (BCPropertyValue* own = FindOwnProperty(name))
        return own;
    BCPropertyValue* fallback = m_parent ? m_parent->FindOwnProperty(name) : nullptr;
    if (!fallback)
        throw BCExceptionPropertyDoesNotExist(name ? name : "");
    auto* value = new BCPropertyValue(false, fallback->GetDescriptor(), this);
    m_values.emplace(value->GetName(), value);
    return value;
}

void BCPropertySet::Dump(std::string* target, const char* indent) {
    if (!target)
        return;
    std::string prefix = indent ? indent : "";
    const ValueMap& names = m_parent ? m_parent->m_values : m_values;
    for (const auto& entry : names) {
        BCPropertyValue* own = FindOwnProperty(entry.first);
        const BCPropertyValue& value = own ? *own : *entry.second;
        *target += prefix + (own && m_parent ? "<New> " : "<Def> ") + entry.first + " = " +
                   value.DescribeValue() + "\n";
        ForEachNestedSet(
            value, [&](BCPropertySet& nested) { nested.Dump(target, (prefix + "  ").c_str()); });
    }
}

void BCPropertySet::Clear() {
    DeleteValues();
}

void BCPropertySet::ResetProperty(const char* name) {
    BCPropertyValue* own = FindOwnProperty(name);
    if (!own)
        return;
    const BCPropertyValue* fallback = own->GetDescriptor()->GetDefaultValue();
    if (own->ComparePropertyValues(*fallback, false) != 0) {
        if (own->IsPersistent())
            SetModified(true);
        own->CopyValue(*fallback);
        own->NotifyChanged(BCPN_CHANGED);
    } else {
        own->NotifyChanged(BCPN_SAME);
    }
    // The notification may have run code that touched the map: look the value up again.
    auto it = m_values.find(name);
    if (it != m_values.end() && it->second == own) {
        m_values.erase(it);
        delete own;
    }
}

void BCPropertySet::ReplaySetHooks(bool includeDefaults) {
    if (!m_parent)
        return;
    for (const auto& entry : m_parent->m_values) {
        if (!entry.second->GetDescriptor()->HasSetHook())
            continue;
        if (BCPropertyValue* own = FindOwnProperty(entry.first)) {
            own->NotifyChanged(BCPN_REFRESH);
        } else if (includeDefaults) {
            BCPropertyValue* temporary = GetOwnProperty(entry.first);
            temporary->NotifyChanged(BCPN_REFRESH);
            auto it = m_values.find(entry.first);
            if (it != m_values.end() && it->second == temporary) {
                m_values.erase(it);
                delete temporary;
            }
        }
    }
}

bool BCPropertySet::IsModified() {
    if (m_modified)
        return true;
    bool nestedModified = false;
    for (const auto& entry : m_values) {
        ForEachNestedSet(*entry.second, [&](BCPropertySet& nested) {
            nestedModified = nestedModified || nested.IsModified();
        });
        if (nestedModified)
            return true;
    }
    return false;
}

void BCPropertySet::SetModified(bool modified) {
    m_modified = modified;
    if (modified)
        return;
    for (const auto& entry : m_values)
        ForEachNestedSet(*entry.second, [](BCPropertySet& nested) { nested.SetModified(false); });
}

void BCPropertySet::AddListener(BCPropertyListener* listener) {
    for (BCPropertyListener* registered : m_listeners) {
        if (registered == listener)
            return;
    }
    m_listeners.Add(listener);
}

void BCPropertySet::RemoveListener(BCPropertyListener* listener) {
    m_listeners.Remove(listener);
}

void BCPropertySet::NotifyListeners(BCPropertyValue* value, int32_t kind) {
    // By index: a listener may remove itself while it is told.
    for (int32_t i = 0; i < m_listeners.GetCount(); ++i)
        m_listeners[i]->OnChanged(value, kind);
}

void BCPropertySet::CopyFrom(const BCPropertySet& source) {
    if (&source == this)
        return;
    for (const auto& entry : source.m_values)
        PutValue(BCPropertyValue::CopyWithOwner(*entry.second, this));
}

bool BCPropertySet::Equals(BCPropertySet& other, bool persistentOnly) {
    try {
        for (const auto& entry : m_values) {
            if (persistentOnly && !entry.second->IsPersistent())
                continue;
            if (entry.second->ComparePropertyValues(*other.GetProperty(entry.first), false) != 0)
                return false;
        }
        for (const auto& entry : other.m_values) {
            if (persistentOnly && !entry.second->IsPersistent())
                continue;
            if (entry.second->ComparePropertyValues(*GetOwnProperty(entry.first), false) != 0)
                return false;
        }
    } catch (const BCExceptionPropertyDoesNotExist&) {
        return false; // a name one of the two schemas does not know
    }
    return true;
}
