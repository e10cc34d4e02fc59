// A small schema for the property model's tests: one property of each type, and properties
// shaped like the preferences ones (a boolean, texts, numbered members, vectors of texts and of
// nested sets, transient members).
#pragma once

#include "BCException.h"
#include "BCNamedPropertySet.h"
#include "BCPropertyListener.h"
#include "BCPropertyValue.h"
#include "BCUnknown.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A nested-set prototype, like one sound scheme.
class TestSchemeSchema : public BCNamedPropertySet {
public:
    TestSchemeSchema() {
        DefineString("ConnectSite", nullptr);
        DefineString("SchemeName", nullptr);
        DefineInt("Volume", 5);
    }
};

class TestSchema : public BCNamedPropertySet {
public:
    explicit TestSchema(BCPropertySet* prototype) {
        AddProperty("AChar", true, BCPT_CHAR);
        DefineUChar("AUChar", 0);
        DefineShort("AShort", 0);
        AddProperty("AUShort", true, BCPT_USHORT);
        DefineInt("AnInt", 0);
        DefineUInt("AUInt", 0);
        AddProperty("ADouble", true, BCPT_DOUBLE);
        DefineString("AString", "");
        AddProperty("APtr", true, BCPT_PTR);
        DefineStringVector(true, "AVector", nullptr);
        AddProperty("ASet", true, BCPT_PROPERTYSET)->SetPropertySet(prototype);
        AddProperty("AGuid", true, BCPT_GUID);
        AddProperty("AnUnknown", true, BCPT_IUNKNOWN);

        DefineBool("EnterInsertReturn", 1);
        DefineString("NickName", "");
        DefineInt("TextMagnify", 100);
        DefineString("InterestText", nullptr, 4);
        DefineShort("InterestCategory", 0, 4);
        DefineStringVector(true, "SpecialUrlsList", nullptr);
        DefineSetVector(true, "Sound", prototype);
        DefineTransientString("PresetName", "", nullptr, nullptr, nullptr, 4);
        AddProperty("TransientInt", false, BCPT_INT);
    }
};

// Writers stamp the client version; a module sets it when it builds its store (a write
// without it shows a message box on Windows).
struct ClientVersionOne {
    ClientVersionOne() { BCSerializedObject::SetKivClientVersion(1); }
};

// The prototype, the schema and an instance set of it, built fresh for each test.
struct PropertyFixture {
    ClientVersionOne version;
    TestSchemeSchema scheme;
    TestSchema schema{&scheme};
    BCOwnedPropertySet set{&schema};

    BCPropertyValue& Own(const char* name) { return *set.GetOwnProperty(name); }
};

// Records every notification.
class RecordingListener : public BCPropertyListener {
public:
    struct Call {
        BCPropertyValue* value;
        int32_t kind;
    };
    void OnChanged(BCPropertyValue* value, int32_t kind) override {
        calls.push_back({value, kind});
        if (onChanged)
            onChanged(value, kind);
    }
    std::vector<Call> calls;
    std::function<void(BCPropertyValue*, int32_t)> onChanged;
};

// An interface pointer that counts its references.
class CountingUnknown : public IUnknown {
public:
#ifdef _WIN32
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override {
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return ++refs;
    }
    ULONG STDMETHODCALLTYPE Release() override {
        return --refs;
    }
#else
    long QueryInterface(const void*, void**) override {
        return -1;
    }
    unsigned long AddRef() override {
        return ++refs;
    }
    unsigned long Release() override {
        return --refs;
    }
#endif
    unsigned long refs = 1;
};

// What an action throws: the exception's kind, its name and its message.
struct Thrown {
    std::string kind = "nothing";
    std::string name;
    std::string message;
    int code = -1;
};

inline Thrown ThrownBy(const std::function<void()>& action) {
    Thrown t;
    try {
        action();
    } catch (const BCExceptionPropertyTypeMismatch& e) {
        t = {"TypeMismatch", e.GetName(), e.GetMessageText(), e.GetCode()};
    } catch (const BCExceptionPropertyOutOfRange& e) {
        t = {"OutOfRange", e.GetName(), "", e.GetCode()};
    } catch (const BCExceptionPropertyNotVector& e) {
        t = {"NotVector", e.GetName(), "", e.GetCode()};
    } catch (const BCExceptionPropertyNotPropertySet& e) {
        t = {"NotPropertySet", e.GetName(), "", e.GetCode()};
    } catch (const BCExceptionPropertyDoesNotExist& e) {
        t = {"DoesNotExist", e.GetName(), "", e.GetCode()};
    } catch (const BCException& e) {
        t = {"BCException", "", "", e.GetCode()};
    }
    return t;
}
