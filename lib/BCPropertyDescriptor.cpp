#include "BCPropertyDescriptor.h"

#include "BCNamedPropertySet.h"
#include "BCPropertyTypes.h"
#include "BCPropertyValue.h"
#include "BCTextUtil.h"

namespace {

// Marks a value busy while one of its hooks runs, so the hook may use its own value.
class BCBusyScope {
public:
    explicit BCBusyScope(BCPropertyValue& value) : m_value(value) { m_value.SetBusy(true); }
    ~BCBusyScope() { m_value.SetBusy(false); }
    BCBusyScope(const BCBusyScope&) = delete;
    BCBusyScope& operator=(const BCBusyScope&) = delete;

private:
    BCPropertyValue& m_value;
};

} // namespace

void BCPropertyHooks::OnInit(BCPropertyValue& defaultValue) {
    if (m_init)
        m_init(defaultValue);
}

void BCPropertyHooks::OnSet(BCPropertyValue& value) {
    CallOnOwner(m_set, value);
}

void BCPropertyHooks::OnGet(BCPropertyValue& value) {
    CallOnOwner(m_get, value);
}

void BCPropertyHooks::CallOnOwner(BCPropertyMemberHook hook, BCPropertyValue& value) {
    BCPropertySet* set = value.GetOwner();
    BCPropertyOwner* object = set ? set->GetOwnerObject() : nullptr;
    if (hook && object)
        (object->*hook)(value);
}

BCPropertyDescriptor::BCPropertyDescriptor(const char* name, bool persistent, int32_t type,
                                           BCPropertyHandler* handler, BCNamedPropertySet* owner)
    : m_name(StrDupOrNull(name)), m_persistent(persistent), m_type(type), m_handler(handler),
      m_defaultValue(nullptr), m_owner(owner) {
    m_defaultValue = new BCPropertyValue(true, this, owner);
}

BCPropertyDescriptor::~BCPropertyDescriptor() {
    delete m_handler;
    delete[] m_name;
}

void BCPropertyDescriptor::SetRange(int32_t min, int32_t max) {
    m_range = true;
    m_min = min;
    m_max = max;
}

void BCPropertyDescriptor::InitDefault() {
    if (m_handler)
        m_handler->OnInit(*m_defaultValue);
}

void BCPropertyDescriptor::RunSetHook(BCPropertyValue& value) {
    if (!m_handler)
        return;
    BCBusyScope busy(value);
    m_handler->OnSet(value);
}

void BCPropertyDescriptor::RunGetHook(BCPropertyValue& value) {
    if (!m_handler)
        return;
    BCBusyScope busy(value);
    m_handler->OnGet(value);
}

BCVectorPropertyDescriptor::BCVectorPropertyDescriptor(const char* name, bool persistent,
                                                       int32_t elementType,
                                                       BCNamedPropertySet* owner)
    : BCPropertyDescriptor(name, persistent, BCPT_VECTOR, nullptr, owner),
      m_element(new BCPropertyDescriptor("element", persistent, elementType, nullptr, owner)) {}

BCVectorPropertyDescriptor::~BCVectorPropertyDescriptor() {
    BCPropertyValue* elementDefault = m_element->GetDefaultValue();
    // The prototype set it points to belongs to another schema and must survive.
    if (m_element->GetType() == BCPT_PROPERTYSET)
        elementDefault->ForgetValue();
    delete elementDefault;
    delete m_element;
}
