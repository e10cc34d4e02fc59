#include "BCPropertySetCollection.h"

#include "BCException.h"
#include "BCPropertySet.h"
#include "BCPropertyValue.h"
#include "BCStream.h"

void BCPropertySetCollection::Serialize(BCStream& stream, uint32_t mode) {
    BCSerializedObject::Serialize(stream, mode);
    if (mode == BCSM_WRITE) {
        stream.WriteUInt32(static_cast<uint32_t>(m_children.GetCount()));
        for (BCPropertyContainer* child : m_children)
            child->Serialize(stream, BCSM_WRITE);
        return;
    }
    uint32_t count = stream.ReadUInt32();
    for (uint32_t i = 0; i < count; ++i) {
        if (i < static_cast<uint32_t>(m_children.GetCount())) {
            m_children[static_cast<int32_t>(i)]->Serialize(stream, mode);
        } else {
            // A child this build does not have: read as a set of unknown records and dropped.
            BCPropertySet unknown;
            unknown.Serialize(stream, mode);
        }
    }
}

BCPropertyValue* BCPropertySetCollection::FindProperty(const char* name, BCPropertySet** setOut) {
    for (BCPropertyContainer* child : m_children) {
        if (BCPropertyValue* value = child->FindProperty(name, setOut))
            return value;
    }
    return nullptr;
}

BCPropertyValue* BCPropertySetCollection::Require(const char* name, BCPropertySet** setOut) {
    BCPropertySet* set = nullptr;
    BCPropertyValue* value = FindProperty(name, &set);
    if (!value || !set)
        throw BCExceptionPropertyDoesNotExist(name ? name : "");
    if (setOut)
        *setOut = set;
    return value;
}

BCPropertyValue* BCPropertySetCollection::GetOwnProperty(const char* name) {
    BCPropertySet* set = nullptr;
    Require(name, &set);
    return set->GetOwnProperty(name);
}

BCPropertyValue* BCPropertySetCollection::GetProperty(const char* name) {
    // Without an own value the holder is the schema: its default itself comes back.
    BCPropertyValue* value = Require(name, nullptr);
    return value->GetOwner() ? value->GetOwner()->GetOwnProperty(name) : value;
}

void BCPropertySetCollection::ResetProperty(const char* name) {
    BCPropertySet* set = nullptr;
    Require(name, &set);
    set->ResetProperty(name);
}

void BCPropertySetCollection::Dump(std::string* target, const char* indent) {
    std::string nested = std::string(indent ? indent : "") + "  ";
    for (BCPropertyContainer* child : m_children)
        child->Dump(target, nested.c_str());
}

void BCPropertySetCollection::Clear() {
    for (BCPropertyContainer* child : m_children)
        child->Clear();
}

void BCPropertySetCollection::ReplaySetHooks(bool includeDefaults) {
    for (BCPropertyContainer* child : m_children)
        child->ReplaySetHooks(includeDefaults);
}

bool BCPropertySetCollection::IsModified() {
    for (BCPropertyContainer* child : m_children) {
        if (child->IsModified())
            return true;
    }
    return false;
}

void BCPropertySetCollection::SetModified(bool modified) {
    for (BCPropertyContainer* child : m_children)
        child->SetModified(modified);
}

void BCPropertySetCollection::AddListener(BCPropertyListener* listener) {
    for (BCPropertyContainer* child : m_children)
        child->AddListener(listener);
}

void BCPropertySetCollection::RemoveListener(BCPropertyListener* listener) {
    for (BCPropertyContainer* child : m_children)
        child->RemoveListener(listener);
}
