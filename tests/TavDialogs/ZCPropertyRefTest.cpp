// The dialogs' settings client against a settings face that records every call and answers as
// scripted.
#include "ZCComPtrHolder.h"
#include "ZCPropertyRef.h"

#include "BCException.h"
#include "FwCom.h"
#include "IPropertySet.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using fw::FwVariant;

// Records "<slot> <path>" per call; GetValue delivers the value scripted for the path, and each
// path may be scripted to fail.
class FakeSettings : public IPropertySet {
public:
    FakeSettings(std::vector<std::string>& log, std::string name) : log(log), name(name) {}

    STDMETHODIMP QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override {
        log.push_back(name + " AddRef");
        return static_cast<ULONG>(++refs);
    }
    STDMETHODIMP_(ULONG) Release() override {
        log.push_back(name + " Release");
        return static_cast<ULONG>(--refs);
    }
    STDMETHODIMP Dump() override { return Note("Dump", ""); }
    STDMETHODIMP Clear() override { return Note("Clear", ""); }
    STDMETHODIMP ResetValue(LPCSTR path) override { return Note("ResetValue", path); }
    STDMETHODIMP IsModified(BOOL* modified) override {
        *modified = TRUE;
        return Note("IsModified", "");
    }
    STDMETHODIMP SetModified(BOOL modified) override {
        return Note("SetModified", modified ? "1" : "0");
    }
    STDMETHODIMP ReplaySetHooks(BOOL) override { return Note("ReplaySetHooks", ""); }
    STDMETHODIMP GetValue(LPCSTR path, VARIANT* value) override {
        HRESULT result = Note("GetValue", path);
        if (SUCCEEDED(result) && values.count(path)) {
            VARIANT& scripted = values[path].Get();
            if (scripted.vt == VT_BSTR && !scripted.bstrVal)
                *value = scripted; // a null text stays null
            else
                VariantCopy(value, &scripted);
        }
        return result;
    }
    STDMETHODIMP SetValue(LPCSTR path, VARIANT value) override {
        sent = FwVariant(value);
        return Note("SetValue", path);
    }
    STDMETHODIMP ValidatePaths(LPCSTR first, LPCSTR second) override {
        return Note("ValidatePaths", std::string(first) + " " + (second ? second : "(null)"));
    }
    STDMETHODIMP RemoveElement(LPCSTR path, USHORT index) override {
        return Note("RemoveElement", std::string(path) + " " + std::to_string(index), path);
    }
    STDMETHODIMP InsertElement(LPCSTR path, USHORT index) override {
        return Note("InsertElement", std::string(path) + " " + std::to_string(index), path);
    }
    STDMETHODIMP GetCount(LPCSTR path, SHORT* count) override {
        *count = 3;
        return Note("GetCount", path);
    }
    STDMETHODIMP GetType(LPCSTR path, DWORD* type) override {
        *type = VT_I2;
        return Note("GetType", path);
    }
    STDMETHODIMP IsPersistent(LPCSTR path, BOOL* persistent) override {
        *persistent = TRUE;
        return Note("IsPersistent", path);
    }
    STDMETHODIMP HasRange(LPCSTR path, BOOL* ranged) override {
        *ranged = FALSE;
        return Note("HasRange", path);
    }
    STDMETHODIMP GetMin(LPCSTR path, LONG* minimum) override {
        *minimum = 1;
        return Note("GetMin", path);
    }
    STDMETHODIMP GetMax(LPCSTR path, LONG* maximum) override {
        *maximum = 40;
        return Note("GetMax", path);
    }

    std::vector<std::string>& log;
    std::string name;
    long refs = 0;
    std::map<std::string, FwVariant> values;
    std::map<std::string, HRESULT> failures;
    FwVariant sent;

private:
    // Logs the call; the answer scripted for the key (the path), else S_OK.
    HRESULT Note(const std::string& slot, const std::string& argument) {
        return Note(slot, argument, argument);
    }
    HRESULT Note(const std::string& slot, const std::string& argument, const std::string& key) {
        log.push_back(slot + " " + argument);
        auto failure = failures.find(key);
        return failure != failures.end() ? failure->second : S_OK;
    }
};

FwVariant Of(VARTYPE type, LONG bits) {
    FwVariant v;
    v.Get().vt = type;
    v.Get().lVal = bits;
    return v;
}

class SettingsClient : public ::testing::Test {
protected:
    SettingsClient() { holder.Set(&settings); }
    ZCPropertyRef Ref(const char* name) { return ZCPropertyRef(holder, name); }
    // What was thrown, as "<kind> <name>".
    template <class Action> std::string ThrownBy(Action action) {
        try {
            action();
        } catch (const BCExceptionPropertyTypeMismatch& e) {
            return "TypeMismatch " + e.GetName();
        } catch (const BCExceptionPropertyDoesNotExist& e) {
            return "DoesNotExist " + e.GetName();
        } catch (const BCExceptionProperty& e) {
            return "Property " + e.GetName();
        }
        return "nothing";
    }

    std::vector<std::string> log;
    FakeSettings settings{log, "settings"};
    ZCComPtrHolder holder;
};

TEST_F(SettingsClient, PathsFromNamesElementsAndMembers) {
    EXPECT_EQ(Ref("InterestText").Element(3).Path(), "InterestText[3]");
    EXPECT_EQ(Ref("X").Member("a").Path(), "X.a");
    EXPECT_EQ(Ref("X").Member(nullptr).Path(), "X.");
    EXPECT_EQ(Ref("Sound").Element(0).Member("GetChat").Path(), "Sound[0].GetChat");
    EXPECT_EQ(Ref(nullptr).Path(), "");
    log.clear();
    settings.values["Sound[0].GetChat"] = FwVariant(std::string("C:\\x.wav"));
    EXPECT_EQ(Ref("Sound").Element(0).Member("GetChat").GetString(), "C:\\x.wav");
    EXPECT_EQ(log, std::vector<std::string>{"GetValue Sound[0].GetChat"});
}

TEST_F(SettingsClient, ReadsTakeTheValueAsItCame) {
    settings.values["Flag"] = Of(VT_UI1, 0x7F7F7F01); // the bits past the byte are not its
    settings.values["Category"] = Of(VT_I2, 0xFFFF);
    settings.values["Magnify"] = Of(VT_I4, 133);
    settings.values["Nick"] = FwVariant(std::string("ann"));
    settings.values["Empty"] = FwVariant(std::string());
    // Copies of a VARIANT make a null text empty: this one is set in place.
    settings.values["Null"].Get().vt = VT_BSTR;
    settings.values["Null"].Get().bstrVal = nullptr;
    FwVariant real;
    real.Get().vt = VT_R8;
    real.Get().dblVal = 2.5;
    settings.values["Real"] = real;
    EXPECT_EQ(Ref("Flag").GetInt(), 1);
    EXPECT_TRUE(Ref("Flag").GetBool());
    EXPECT_EQ(Ref("Flag").GetByte(), 1);
    EXPECT_EQ(Ref("Category").GetShort(), -1);
    EXPECT_EQ(Ref("Category").GetInt(), -1);
    EXPECT_EQ(Ref("Magnify").GetInt(), 133);
    EXPECT_EQ(Ref("Magnify").GetDouble(), 133.0);
    EXPECT_EQ(Ref("Real").GetDouble(), 2.5);
    EXPECT_EQ(Ref("Nick").GetString(), "ann");
    EXPECT_EQ(Ref("Empty").GetString(), "");
    EXPECT_EQ(Ref("Null").GetString(), "");
    ASSERT_NE(Ref("Empty").GetStringCopy(), nullptr);
    EXPECT_STREQ(Ref("Nick").GetStringCopy().get(), "ann");
    EXPECT_EQ(Ref("Null").GetStringCopy(), nullptr);
    EXPECT_EQ(ThrownBy([&] { Ref("Nick").GetInt(); }), "TypeMismatch Nick");
    EXPECT_EQ(ThrownBy([&] { Ref("Magnify").GetString(); }), "TypeMismatch Magnify");
    EXPECT_EQ(Ref("List").GetCount(), 3);
}

TEST_F(SettingsClient, FailuresThrowNamingThePath) {
    settings.failures["Missing"] = ZE_PROPERTY_DOES_NOT_EXIST;
    settings.failures["ReadOnly"] = ZE_PROPERTY_NOT_WRITABLE;
    settings.failures["Other"] = E_UNEXPECTED;
    EXPECT_EQ(ThrownBy([&] { Ref("Missing").GetInt(); }), "DoesNotExist Missing");
    EXPECT_EQ(ThrownBy([&] { Ref("ReadOnly").SetInt(1); }), "Property ReadOnly");
    EXPECT_EQ(ThrownBy([&] { Ref("Other").GetCount(); }), "Property Other");
    EXPECT_EQ(ThrownBy([&] { Ref("Missing").RemoveElement(0); }), "DoesNotExist Missing");
    EXPECT_EQ(ThrownBy([&] { Ref("Missing").HasRange(); }), "DoesNotExist Missing");
    // The reads that never throw.
    const std::array<uint8_t, 16> zeros = {};
    EXPECT_EQ(Ref("Missing").GetGuid(), zeros);
    EXPECT_EQ(Ref("Missing").GetUnknown(), nullptr);
    EXPECT_EQ(Ref("Missing").GetMin(), 1) << "what the interface wrote";

    // Without an interface nothing is asked and every checked call fails.
    ZCComPtrHolder none;
    EXPECT_EQ(ThrownBy([&] { ZCPropertyRef(none, "NickName").GetString(); }), "Property NickName");
    EXPECT_EQ(ThrownBy([&] { ZCPropertyRef(none, "NickName").SetInt(0); }), "Property NickName");
    EXPECT_EQ(ZCPropertyRef(none, "Guid").GetGuid(), zeros);
    EXPECT_EQ(ZCPropertyRef(none, "Max").GetMax(), 0);
    EXPECT_FALSE(none.IsModified());
    none.Clear();
}

TEST_F(SettingsClient, WritesSendTheirVariantType) {
    const struct {
        const char* what;
        std::function<void(const ZCPropertyRef&)> write;
        VARTYPE type;
        LONG bits; // the low 32 bits of the value sent
    } cases[] = {
        {"SetInt", [](const ZCPropertyRef& r) { r.SetInt(5); }, VT_I4, 5},
        {"SetByte keeps the low 8 bits", [](const ZCPropertyRef& r) { r.SetByte(0x1FF); }, VT_UI1,
         0xFF},
        {"SetShort", [](const ZCPropertyRef& r) { r.SetShort(-2); }, VT_I2, 0xFFFE},
    };
    for (const auto& c : cases) {
        c.write(Ref("V"));
        EXPECT_EQ(settings.sent.Type(), c.type) << c.what;
        LONG bits = 0;
        std::memcpy(&bits, &settings.sent.Get().lVal,
                    c.type == VT_UI1 ? 1 : (c.type == VT_I2 ? 2 : 4));
        EXPECT_EQ(bits, c.bits) << c.what;
    }
    Ref("V").SetDouble(0.25f);
    EXPECT_EQ(settings.sent.Type(), VT_R8);
    EXPECT_EQ(settings.sent.Get().dblVal, 0.25);
    Ref("V").SetString(nullptr);
    EXPECT_EQ(settings.sent.Type(), VT_BSTR);
    EXPECT_EQ(settings.sent.ToString(), "");
    Ref("V").SetString("zed");
    EXPECT_EQ(settings.sent.ToString(), "zed");
    const uint8_t guid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    Ref("G").SetGuid(guid);
    ASSERT_EQ(settings.sent.Type(), VT_BSTR);
    ASSERT_EQ(SysStringByteLen(settings.sent.Get().bstrVal), 16u);
    EXPECT_EQ(std::memcmp(settings.sent.Get().bstrVal, guid, 16), 0);
    settings.values["G"] = settings.sent;
    std::array<uint8_t, 16> read = Ref("G").GetGuid();
    EXPECT_EQ(std::memcmp(read.data(), guid, 16), 0);

    log.clear();
    Ref("List").RemoveElement(2);
    Ref("List").InsertElement(0);
    Ref("A").ValidatePaths("B");
    EXPECT_EQ(Ref("A").GetType(), static_cast<uint32_t>(VT_I2));
    EXPECT_TRUE(Ref("A").IsPersistent());
    EXPECT_EQ(log, (std::vector<std::string>{"RemoveElement List 2", "InsertElement List 0",
                                             "ValidatePaths A B", "GetType A", "IsPersistent A"}));
}

TEST_F(SettingsClient, TheHolderCountsAndForwards) {
    std::vector<std::string> order;
    FakeSettings first(order, "first"), second(order, "second");
    {
        ZCComPtrHolder held(&first);
        held.Set(&second);
        EXPECT_EQ(held.Get(), &second);
        held.Clear();
        held.ResetValue("NickName");
        held.SetModified(false);
        held.ReplaySetHooks(true);
        held.Dump();
        EXPECT_TRUE(held.IsModified());
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"first AddRef", "second AddRef", "first Release", "Clear ",
                                        "ResetValue NickName", "SetModified 0", "ReplaySetHooks ",
                                        "Dump ", "IsModified ", "second Release"}))
        << "the new one is taken before the old one goes";
    EXPECT_EQ(first.refs, 0);
    EXPECT_EQ(second.refs, 0);
}

} // namespace
