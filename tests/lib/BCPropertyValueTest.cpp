#include "PropertyTestSchema.h"

#include "BCPropertySet.h"
#include "BCPropertyTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

TEST(BCPropertyTypes, NamesOfEveryCodeAndOfUnknownOnes) {
    const char* names[] = {"Char",   "UChar", "Short",  "UShort",      "Int",  "UInt",    "Double",
                           "String", "Ptr",   "Vector", "PropertySet", "GUID", "IUnknown"};
    for (int32_t code = BCPT_CHAR; code <= BCPT_IUNKNOWN; ++code)
        EXPECT_EQ(GetPropertyTypeName(code), names[code - BCPT_CHAR]) << "code " << code;
    EXPECT_EQ(GetPropertyTypeName(99), "Unknown 99");
    EXPECT_EQ(GetPropertyTypeName(113), "Unknown 113");
    EXPECT_EQ(GetPropertyTypeName(-5), "Unknown -5");
}

TEST(BCPropertyTypes, CastRuleOverEveryPairOfCodes) {
    for (int32_t from = 98; from <= 114; ++from) {
        for (int32_t to = 98; to <= 114; ++to) {
            bool integers = from >= 100 && from <= 105 && to >= 100 && to <= 105;
            bool same = from == to && (to == 106 || to == 107 || to == 108 || to == 110 ||
                                       to == 111 || to == 112);
            Thrown t = ThrownBy([&] { CheckPropertyCast(from, to, "P"); });
            EXPECT_EQ(t.kind, integers || same ? "nothing" : "TypeMismatch")
                << "from " << from << " to " << to;
        }
    }
}

TEST(BCPropertyValue, CastErrorsNameThePropertyAndChangeNothing) {
    struct Case {
        const char* what;
        const char* property;
        std::function<void(BCPropertyValue&)> action;
        const char* kind;
        const char* message;
    } cases[] = {
        {"GetString on Int", "TextMagnify", [](BCPropertyValue& v) { v.GetString(); },
         "TypeMismatch", "invalid cast of property \"TextMagnify\" from Int to String\n"},
        {"SetString on Int", "TextMagnify", [](BCPropertyValue& v) { v.SetString("x"); },
         "TypeMismatch", "invalid cast of property \"TextMagnify\" from String to Int\n"},
        {"SetInt(5) on String", "NickName", [](BCPropertyValue& v) { v.SetInt(5); }, "TypeMismatch",
         "invalid cast of property \"NickName\" from Int to String\n"},
        {"GetInt on Double", "ADouble", [](BCPropertyValue& v) { v.GetInt(); }, "TypeMismatch",
         "invalid cast of property \"ADouble\" from Double to Int\n"},
        {"SetDouble on Int", "AnInt", [](BCPropertyValue& v) { v.SetDouble(1.5); }, "TypeMismatch",
         "invalid cast of property \"AnInt\" from Double to Int\n"},
        {"GetInt on Vector", "AVector", [](BCPropertyValue& v) { v.GetInt(); }, "TypeMismatch",
         "invalid cast of property \"AVector\" from Vector to Int\n"},
        {"GetGuid on String", "AString", [](BCPropertyValue& v) { v.GetGuid(); }, "TypeMismatch",
         "invalid cast of property \"AString\" from String to GUID\n"},
        {"SetUnknown on Ptr", "APtr", [](BCPropertyValue& v) { v.SetUnknown(nullptr); },
         "TypeMismatch", "invalid cast of property \"APtr\" from IUnknown to Ptr\n"},
        {"GetPropertySet on Int", "AnInt", [](BCPropertyValue& v) { v.GetPropertySet(); },
         "TypeMismatch", "invalid cast of property \"AnInt\" from Int to PropertySet\n"},
        {"GetCount on String", "NickName", [](BCPropertyValue& v) { v.GetCount(); }, "NotVector",
         ""},
        {"InsertElement on Int", "AnInt", [](BCPropertyValue& v) { v.InsertElement(0); },
         "NotVector", ""},
        {"GetSubProperty on String", "NickName", [](BCPropertyValue& v) { v.GetSubProperty("X"); },
         "NotPropertySet", ""},
    };
    for (const Case& c : cases) {
        PropertyFixture f;
        f.Own("TextMagnify").SetInt(133);
        f.Own("NickName").SetString("abc");
        f.set.SetModified(false);
        BCPropertyValue& value = f.Own(c.property);
        std::string before = value.DescribeValue();
        Thrown t = ThrownBy([&] { c.action(value); });
        EXPECT_EQ(t.kind, c.kind) << c.what;
        EXPECT_EQ(t.name, c.property) << c.what;
        EXPECT_EQ(t.message, c.message) << c.what;
        EXPECT_EQ(t.code, 0) << c.what;
        EXPECT_EQ(value.DescribeValue(), before) << c.what;
        EXPECT_FALSE(f.set.IsModified()) << c.what;
    }
}

TEST(BCPropertyValue, IntegerSettersNarrowToThePropertysType) {
    struct Case {
        const char* what;
        const char* property;
        std::function<void(BCPropertyValue&)> set;
        int32_t readInt;
    } cases[] = {
        {"SetInt(300) on UChar", "AUChar", [](BCPropertyValue& v) { v.SetInt(300); }, 44},
        {"SetInt(-1) on Char", "AChar", [](BCPropertyValue& v) { v.SetInt(-1); }, -1},
        {"SetInt(0x80) on Char", "AChar", [](BCPropertyValue& v) { v.SetInt(0x80); }, -128},
        {"SetUChar(0xFF) on Char", "AChar", [](BCPropertyValue& v) { v.SetUChar(0xFF); }, 255},
        {"SetUChar(0xFF) on Short", "AShort", [](BCPropertyValue& v) { v.SetUChar(0xFF); }, 255},
        {"SetUInt(0x12345) on Short", "AShort", [](BCPropertyValue& v) { v.SetUInt(0x12345); },
         0x2345},
        {"SetInt(0x18000) on Short", "AShort", [](BCPropertyValue& v) { v.SetInt(0x18000); },
         -32768},
        {"SetInt(-1) on UShort", "AUShort", [](BCPropertyValue& v) { v.SetInt(-1); }, 65535},
        {"SetShort(-2) on UShort", "AUShort", [](BCPropertyValue& v) { v.SetShort(-2); }, 65534},
        {"SetUShort(0xFFFF) on Short", "AShort", [](BCPropertyValue& v) { v.SetUShort(0xFFFF); },
         -1},
        {"SetShort(-2) on UChar", "AUChar", [](BCPropertyValue& v) { v.SetShort(-2); }, 254},
        {"SetInt(-7) on UInt", "AUInt", [](BCPropertyValue& v) { v.SetInt(-7); }, -7},
        {"SetUInt(0xFFFFFFFF) on Int", "AnInt", [](BCPropertyValue& v) { v.SetUInt(0xFFFFFFFF); },
         -1},
        {"SetShort(-3) on Int", "AnInt", [](BCPropertyValue& v) { v.SetShort(-3); }, -3},
    };
    for (const Case& c : cases) {
        PropertyFixture f;
        BCPropertyValue& value = f.Own(c.property);
        c.set(value);
        EXPECT_EQ(value.GetInt(), c.readInt) << c.what;
    }
    PropertyFixture f;
    f.Own("AShort").SetInt(0x18000);
    EXPECT_EQ(f.Own("AShort").GetUShort(), 0x8000);
    EXPECT_EQ(f.Own("AShort").GetUInt(), 0xFFFF8000u);
    f.Own("AnInt").SetInt(0x1234);
    EXPECT_EQ(f.Own("AnInt").GetUChar(), 0x34);
}

TEST(BCPropertyValue, NotificationsAndTheModifiedFlag) {
    struct Case {
        const char* what;
        const char* property;
        std::function<void(BCPropertyValue&)> prepare;
        std::function<void(BCPropertyValue&)> set;
        int32_t kind;
        bool modified;
    } cases[] = {
        {"bool 1 on default 1", "EnterInsertReturn", nullptr,
         [](BCPropertyValue& v) { v.SetBool(1); }, BCPN_SAME, false},
        {"bool 0 on default 1", "EnterInsertReturn", nullptr,
         [](BCPropertyValue& v) { v.SetBool(0); }, BCPN_CHANGED, true},
        {"SetInt(0) on \"abc\"", "NickName", [](BCPropertyValue& v) { v.SetString("abc"); },
         [](BCPropertyValue& v) { v.SetInt(0); }, BCPN_CHANGED, true},
        {"SetInt(0) on none", "InterestText", nullptr, [](BCPropertyValue& v) { v.SetInt(0); },
         BCPN_SAME, false},
        {"same text", "NickName", [](BCPropertyValue& v) { v.SetString("abc"); },
         [](BCPropertyValue& v) { v.SetString("abc"); }, BCPN_SAME, false},
        {"\"\" over none", "InterestText", nullptr, [](BCPropertyValue& v) { v.SetString(""); },
         BCPN_CHANGED, true},
        {"transient text", "PresetName2", nullptr, [](BCPropertyValue& v) { v.SetString("x"); },
         BCPN_CHANGED, false},
        {"transient int", "TransientInt", nullptr, [](BCPropertyValue& v) { v.SetInt(3); },
         BCPN_CHANGED, false},
        {"same word after narrowing", "AUChar", [](BCPropertyValue& v) { v.SetInt(44); },
         [](BCPropertyValue& v) { v.SetInt(300); }, BCPN_SAME, false},
        {"double", "ADouble", nullptr, [](BCPropertyValue& v) { v.SetDouble(0.5); }, BCPN_CHANGED,
         true},
        {"NaN over 0", "ADouble", nullptr,
         [](BCPropertyValue& v) { v.SetDouble(std::numeric_limits<double>::quiet_NaN()); },
         BCPN_SAME, false},
        {"guid over none", "AGuid", nullptr,
         [](BCPropertyValue& v) {
             uint8_t g[16] = {1};
             v.SetGuid(g);
         },
         BCPN_CHANGED, true},
        {"same guid", "AGuid",
         [](BCPropertyValue& v) {
             uint8_t g[16] = {1};
             v.SetGuid(g);
         },
         [](BCPropertyValue& v) {
             uint8_t g[16] = {1};
             v.SetGuid(g);
         },
         BCPN_SAME, false},
        {"null guid over one", "AGuid",
         [](BCPropertyValue& v) {
             uint8_t g[16] = {1};
             v.SetGuid(g);
         },
         [](BCPropertyValue& v) { v.SetGuid(nullptr); }, BCPN_CHANGED, true},
        {"ptr", "APtr", nullptr, [](BCPropertyValue& v) { v.SetPtr("ab", 2); }, BCPN_CHANGED, true},
    };
    for (const Case& c : cases) {
        PropertyFixture f;
        BCPropertyValue& value = f.Own(c.property);
        if (c.prepare)
            c.prepare(value);
        f.set.SetModified(false);
        RecordingListener listener;
        f.set.AddListener(&listener);
        c.set(value);
        ASSERT_EQ(listener.calls.size(), 1u) << c.what;
        EXPECT_EQ(listener.calls[0].value, &value) << c.what;
        EXPECT_EQ(listener.calls[0].kind, c.kind) << c.what;
        EXPECT_EQ(f.set.IsModified(), c.modified) << c.what;
    }
}

TEST(BCPropertyValue, SetIntZeroClearsPointerTypes) {
    PropertyFixture f;
    BCPropertyValue& text = f.Own("NickName");
    text.SetString("abc");
    text.SetInt(0);
    EXPECT_EQ(text.GetString(), nullptr);

    BCPropertyValue& block = f.Own("APtr");
    block.SetPtr("xyz", 3);
    uint32_t count;
    std::memcpy(&count, block.GetPtr(), 4);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(std::memcmp(block.GetPtr() + 4, "xyz", 3), 0);
    block.SetInt(0);
    EXPECT_EQ(block.GetPtr(), nullptr);

    BCPropertyValue& guid = f.Own("AGuid");
    uint8_t g[16] = {9, 8, 7};
    guid.SetGuid(g);
    guid.SetInt(0);
    EXPECT_EQ(guid.GetGuid(), nullptr);

    // An interface: released, kind CHANGED, but no saved state changes.
    CountingUnknown unknown;
    BCPropertyValue& held = f.Own("AnUnknown");
    held.SetUnknown(&unknown);
    EXPECT_EQ(unknown.refs, 2u);
    EXPECT_EQ(held.GetUnknown(), &unknown);
    f.set.SetModified(false);
    RecordingListener listener;
    f.set.AddListener(&listener);
    held.SetInt(0);
    EXPECT_EQ(unknown.refs, 1u);
    EXPECT_EQ(held.GetUnknown(), nullptr);
    EXPECT_FALSE(f.set.IsModified());
    held.SetInt(0);
    ASSERT_EQ(listener.calls.size(), 2u);
    EXPECT_EQ(listener.calls[0].kind, BCPN_CHANGED);
    EXPECT_EQ(listener.calls[1].kind, BCPN_SAME);

    // 0 stays an ordinary integer elsewhere, and any other value fails the cast.
    f.Own("AnInt").SetInt(5);
    f.Own("AnInt").SetInt(0);
    EXPECT_EQ(f.Own("AnInt").GetInt(), 0);
    EXPECT_EQ(ThrownBy([&] { f.Own("AnUnknown").SetInt(1); }).kind, "TypeMismatch");
    EXPECT_EQ(ThrownBy([&] { f.Own("AVector").SetInt(0); }).kind, "TypeMismatch");
}

TEST(BCPropertyValue, UnknownValuesHoldOneReference) {
    CountingUnknown first, second;
    {
        PropertyFixture f;
        BCPropertyValue& held = f.Own("AnUnknown");
        held.SetUnknown(&first);
        held.SetUnknown(&second);
        EXPECT_EQ(first.refs, 1u);
        EXPECT_EQ(second.refs, 2u);
        BCPropertyValue copy(held);
        EXPECT_EQ(second.refs, 3u);
    }
    EXPECT_EQ(second.refs, 1u);
}

TEST(BCPropertyValue, GetBoolHasNoCastCheck) {
    // (A NaN can never be stored: a NaN on either side of SetDouble counts as unchanged.)
    struct Case {
        const char* what;
        const char* property;
        std::function<void(BCPropertyValue&)> set;
        bool expected;
    } cases[] = {
        {"double 0.5", "ADouble", [](BCPropertyValue& v) { v.SetDouble(0.5); }, true},
        {"double 0.0", "ADouble", [](BCPropertyValue& v) { v.SetDouble(0.0); }, false},
        {"string null", "InterestText", [](BCPropertyValue&) {}, false},
        {"string empty", "NickName", [](BCPropertyValue& v) { v.SetString(""); }, true},
        {"int 256 on UChar narrows to 0", "AUChar", [](BCPropertyValue& v) { v.SetInt(256); },
         false},
        {"int 0x10000", "AnInt", [](BCPropertyValue& v) { v.SetInt(0x10000); }, true},
        {"vector without list", "AVector", [](BCPropertyValue&) {}, false},
        {"vector with list", "AVector", [](BCPropertyValue& v) { v.GetOrCreateVector(true); },
         true},
    };
    for (const Case& c : cases) {
        PropertyFixture f;
        BCPropertyValue& value = f.Own(c.property);
        c.set(value);
        EXPECT_EQ(value.GetBool(), c.expected) << c.what;
    }
}

TEST(BCPropertyValue, ElementsOfVectorsAndNumberedMembers) {
    PropertyFixture f;
    BCPropertyValue& urls = f.Own("SpecialUrlsList");
    EXPECT_EQ(urls.GetVector(), nullptr);
    EXPECT_EQ(urls.GetCount(), 0);
    EXPECT_FALSE(f.set.IsModified());
    BCPropertyValue* third = urls.GetElement(3);
    EXPECT_EQ(urls.GetCount(), 4);
    EXPECT_TRUE(f.set.IsModified());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(urls.GetElement(i)->GetString(), nullptr) << "element " << i;
        EXPECT_EQ(urls.GetElement(i)->GetOwner(), &f.set) << "element " << i;
        EXPECT_EQ(urls.GetElement(i)->GetName(), std::string("element")) << "element " << i;
    }
    // Reading within the count changes nothing.
    f.set.SetModified(false);
    EXPECT_EQ(urls.GetElement(3), third);
    EXPECT_FALSE(f.set.IsModified());
    EXPECT_EQ(ThrownBy([&] { urls.GetElement(-1); }).kind, "DoesNotExist");
    EXPECT_EQ(urls.GetCount(), 4);

    BCPropertyValue& interest = f.Own("InterestText");
    EXPECT_EQ(interest.GetElement(0), &interest);
    BCPropertyValue* member = interest.GetElement(3);
    EXPECT_NE(member, nullptr);
    EXPECT_EQ(member, f.set.FindOwnProperty("InterestText3"));
    Thrown past = ThrownBy([&] { interest.GetElement(4); });
    EXPECT_EQ(past.kind, "DoesNotExist");
    EXPECT_EQ(past.name, "InterestText4");
    EXPECT_EQ(ThrownBy([&] { interest.GetElement(-1); }).kind, "DoesNotExist");
}

TEST(BCPropertyValue, InsertAndRemoveElements) {
    PropertyFixture f;
    BCPropertyValue& urls = f.Own("SpecialUrlsList");
    urls.RemoveElement(0); // without a list: nothing
    // A refused insert makes no list: one would be written as a change.
    EXPECT_EQ(ThrownBy([&] { urls.InsertElement(1); }).kind, "DoesNotExist");
    EXPECT_EQ(urls.GetVector(), nullptr);
    EXPECT_FALSE(f.set.IsModified());
    urls.InsertElement(0);
    EXPECT_TRUE(f.set.IsModified());
    urls.GetElement(0)->SetString("b");
    urls.InsertElement(0);
    urls.GetElement(0)->SetString("a");
    urls.InsertElement(2);
    urls.GetElement(2)->SetString("c");
    ASSERT_EQ(urls.GetCount(), 3);
    EXPECT_STREQ(urls.GetElement(0)->GetString(), "a");
    EXPECT_STREQ(urls.GetElement(1)->GetString(), "b");
    EXPECT_STREQ(urls.GetElement(2)->GetString(), "c");
    f.set.SetModified(false);
    urls.RemoveElement(1);
    EXPECT_TRUE(f.set.IsModified());
    ASSERT_EQ(urls.GetCount(), 2);
    EXPECT_STREQ(urls.GetElement(1)->GetString(), "c");
    // Indices from the settings interface are checked, not trusted.
    for (int32_t bad : {-1, 3, 1000}) {
        EXPECT_EQ(ThrownBy([&] { urls.InsertElement(bad); }).kind, "DoesNotExist") << bad;
        EXPECT_EQ(ThrownBy([&] { urls.RemoveElement(bad == 3 ? 2 : bad); }).kind, "DoesNotExist")
            << bad;
    }
    EXPECT_EQ(urls.GetCount(), 2);
}

TEST(BCPropertyValue, AVectorGrowsToItsMostAndNoFurther) {
    PropertyFixture f;
    BCPropertyValue& urls = f.Own("SpecialUrlsList");
    for (int32_t index : {BC_MAX_VECTOR_ELEMENTS, 2000000000}) {
        Thrown t = ThrownBy([&] { urls.GetElement(index); });
        EXPECT_EQ(t.kind, "DoesNotExist") << index;
        EXPECT_EQ(t.name, "SpecialUrlsList") << index;
    }
    EXPECT_EQ(urls.GetVector(), nullptr) << "nothing grown";
    EXPECT_FALSE(f.set.IsModified());

    urls.GetElement(BC_MAX_VECTOR_ELEMENTS - 1)->SetString("last");
    EXPECT_EQ(urls.GetCount(), BC_MAX_VECTOR_ELEMENTS);
    EXPECT_EQ(ThrownBy([&] { urls.InsertElement(0); }).kind, "DoesNotExist") << "full";
    EXPECT_EQ(urls.GetCount(), BC_MAX_VECTOR_ELEMENTS);
    urls.RemoveElement(0);
    urls.InsertElement(BC_MAX_VECTOR_ELEMENTS - 1);
    EXPECT_STREQ(urls.GetElement(BC_MAX_VECTOR_ELEMENTS - 2)->GetString(), "last");
}

TEST(BCPropertyValue, Comparison) {
    using Setter = std::function<void(BCPropertyValue&)>;
    Setter none = [](BCPropertyValue&) {};
    auto text = [](const char* t) -> Setter { return [t](BCPropertyValue& v) { v.SetString(t); }; };
    auto word = [](int32_t n) -> Setter { return [n](BCPropertyValue& v) { v.SetInt(n); }; };
    auto number = [](double d) -> Setter { return [d](BCPropertyValue& v) { v.SetDouble(d); }; };
    auto guid = [](uint8_t first) -> Setter {
        return [first](BCPropertyValue& v) {
            uint8_t g[16] = {first};
            v.SetGuid(g);
        };
    };
    Setter oneUrl = [](BCPropertyValue& v) { v.GetElement(0)->SetString("u"); };
    Setter otherUrl = [](BCPropertyValue& v) { v.GetElement(0)->SetString("v"); };
    Setter emptyList = [](BCPropertyValue& v) { v.GetOrCreateVector(true); };
    Setter oneScheme = [](BCPropertyValue& v) { v.GetElement(0); };
    struct Case {
        const char* what;
        const char* property;
        Setter left;
        Setter right;
        int expected;
    } cases[] = {
        {"vectors with equal lists", "AVector", oneUrl, oneUrl, 1},
        {"vectors without lists", "SpecialUrlsList", none, none, 0},
        {"empty lists", "Sound", emptyList, emptyList, 1},
        {"one list", "AVector", oneUrl, none, 1},
        {"first differing element", "AVector", oneUrl, otherUrl, -1},
        {"set vectors with equal elements", "Sound", oneScheme, oneScheme, 1},
        {"(null, a)", "InterestText", none, text("a"), 1},
        {"(a, null)", "InterestText1", text("a"), none, -1},
        {"(a, a)", "InterestText2", text("a"), text("a"), 0},
        {"signed words", "AnInt", word(-1), word(1), -1},
        {"UInt compares signed", "AUInt", word(-1), word(1), -1},
        {"equal bytes", "AUChar", word(7), word(7), 0},
        {"greater short", "AShort", word(3), word(2), 1},
        {"null guid against one", "AGuid", none, guid(1), -1},
        {"guid against null", "AGuid", guid(1), none, 1},
        {"guid bytes", "AGuid", guid(1), guid(2), -1},
        {"equal guids", "AGuid", guid(3), guid(3), 0},
        {"double greater", "ADouble", number(2.0), number(1.0), 1},
        {"double equal", "ADouble", number(2.0), number(2.0), 0},
        {"Ptr never equal", "APtr", none, none, 1},
        {"equal nested sets", "ASet", none, none, 0},
        {"nested sets differ", "ASet",
         [](BCPropertyValue& v) { v.GetSubProperty("Volume")->SetInt(9); }, none, 1},
    };
    for (const Case& c : cases) {
        PropertyFixture f;
        PropertyFixture g;
        BCPropertyValue& a = f.Own(c.property);
        BCPropertyValue& b = g.Own(c.property);
        c.left(a);
        c.right(b);
        int result = a.ComparePropertyValues(b, true);
        EXPECT_EQ(result > 0 ? 1 : (result < 0 ? -1 : 0), c.expected) << c.what;
    }
    // The default itself compares with own values as the writer does.
    PropertyFixture f;
    BCPropertyValue& magnify = f.Own("TextMagnify");
    EXPECT_EQ(magnify.ComparePropertyValues(*magnify.GetDescriptor()->GetDefaultValue(), true), 0);
}

TEST(BCPropertyValue, NestedSetsCopyBeforeRelease) {
    PropertyFixture f;
    BCPropertyValue& nested = f.Own("ASet");
    BCPropertySet* instance = nested.GetPropertySet();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetParent(), &f.scheme);
    instance->GetOwnProperty("SchemeName")->SetString("mine");

    // Storing the set already held keeps its values (a copy is made before the old one goes).
    RecordingListener listener;
    f.set.AddListener(&listener);
    nested.SetPropertySet(instance);
    BCPropertySet* copy = nested.GetPropertySet();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->FindOwnProperty("SchemeName"), nullptr);
    EXPECT_STREQ(copy->FindOwnProperty("SchemeName")->GetString(), "mine");
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].kind, BCPN_REFRESH);

    // A prototype given to an instance is held as a pointer and stays the schema's.
    nested.SetPropertySet(&f.scheme);
    EXPECT_EQ(nested.GetPropertySet(), &f.scheme);
    // Destroying the set must leave the prototype alone (the sanitizers watch).
}

TEST(BCPropertyValue, CopiesAreDeepAndBelongToTheirSet) {
    PropertyFixture f;
    BCPropertyValue& sound = f.Own("Sound");
    sound.GetElement(1)->GetSubProperty("SchemeName")->SetString("two");
    BCOwnedPropertySet other(&f.schema);
    BCPropertyValue* copy = BCPropertyValue::CopyWithOwner(sound, &other);
    ASSERT_EQ(copy->GetCount(), 2);
    EXPECT_EQ(copy->GetOwner(), &other);
    EXPECT_EQ(copy->GetElement(1)->GetOwner(), &other);
    BCPropertySet* copied = copy->GetElement(1)->GetPropertySet();
    EXPECT_NE(copied, sound.GetElement(1)->GetPropertySet());
    EXPECT_EQ(copied->GetParent(), &f.scheme);
    EXPECT_STREQ(copy->GetElement(1)->GetSubProperty("SchemeName")->GetString(), "two");
    sound.GetElement(1)->GetSubProperty("SchemeName")->SetString("changed");
    EXPECT_STREQ(copy->GetElement(1)->GetSubProperty("SchemeName")->GetString(), "two");
    delete copy;
}

// An owner object whose hooks read and write their own value.
class HookOwner : public BCPropertyOwner {
public:
    void OnGetCount(BCPropertyValue& value) {
        ++gets;
        lastRead = value.GetInt(); // busy: no second hook call
    }
    void OnSetDouble(BCPropertyValue& value) {
        ++sets;
        int32_t current = value.GetInt();
        if (current < 1000)
            value.SetInt(current * 2); // busy: no recursion, no notification
    }
    void OnSetText(BCPropertyValue& value) {
        ++sets;
        value.SetString("hooked"); // busy: no recursion
    }
    int gets = 0;
    int sets = 0;
    int32_t lastRead = -1;
};

class HookSchema : public BCNamedPropertySet {
public:
    HookSchema() {
        AddProperty("Counted", true, BCPT_INT, nullptr, BCHook(&HookOwner::OnGetCount))->SetInt(7);
        AddProperty("Doubled", true, BCPT_INT, BCHook(&HookOwner::OnSetDouble), nullptr);
        DefineHookedString("HookedText", "default", nullptr, BCHook(&HookOwner::OnGetCount),
                           nullptr);
        DefineHookedString("PlainHooked", "default", BCHook(&HookOwner::OnSetText), nullptr,
                           nullptr);
        AddProperty("Initialised", true, BCPT_INT, nullptr, nullptr,
                    [](BCPropertyValue& v) { v.SetInt(v.GetInt() + 42); });
    }
};

TEST(BCPropertyHooks, HooksUseTheirOwnValueWithoutRecursion) {
    HookSchema schema;
    HookOwner owner;
    BCOwnedPropertySet set(&schema, &owner);
    RecordingListener listener;
    set.AddListener(&listener);

    // A get hook: an own value is made for it, and it runs once per outer get.
    BCPropertyValue* counted = set.GetProperty("Counted");
    EXPECT_EQ(counted->GetOwner(), &set);
    EXPECT_EQ(counted->GetInt(), 7);
    EXPECT_EQ(owner.gets, 1);
    EXPECT_EQ(owner.lastRead, 7);
    counted->GetUChar();
    counted->GetBool();
    EXPECT_EQ(owner.gets, 3);

    // A set hook that writes its own value: one hook call, one notification.
    BCPropertyValue& doubled = *set.GetOwnProperty("Doubled");
    doubled.SetInt(5);
    EXPECT_EQ(owner.sets, 1);
    EXPECT_EQ(doubled.GetInt(), 10);
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].kind, BCPN_CHANGED);
    EXPECT_FALSE(doubled.IsBusy());

    // A hooked string keeps no default text when it has a get hook.
    EXPECT_EQ(schema.FindOwnProperty("HookedText")->GetString(), nullptr);
    EXPECT_STREQ(schema.FindOwnProperty("PlainHooked")->GetString(), "default");

    // Without an owner object hooks do nothing.
    BCPropertySet plain(&schema);
    EXPECT_EQ(plain.GetOwnProperty("Counted")->GetInt(), 7);
    EXPECT_EQ(owner.gets, 3);

    // Init functions run once per InitDefaults, on the default.
    schema.InitDefaults();
    EXPECT_EQ(schema.FindOwnProperty("Initialised")->GetInt(), 42);
    EXPECT_EQ(set.GetOwnProperty("Initialised")->GetInt(), 42);
}

TEST(BCPropertyHooks, ReplaySetHooksAnnouncesHookedValues) {
    HookSchema schema;
    HookOwner owner;
    BCOwnedPropertySet set(&schema, &owner);
    RecordingListener listener;
    set.AddListener(&listener);
    set.ReplaySetHooks(false);
    EXPECT_EQ(owner.sets, 0);
    EXPECT_TRUE(set.GetValues().empty());

    set.ReplaySetHooks(true); // "Doubled" and "PlainHooked", temporarily
    EXPECT_EQ(owner.sets, 2);
    ASSERT_EQ(listener.calls.size(), 2u);
    EXPECT_EQ(listener.calls[0].kind, BCPN_REFRESH);
    EXPECT_TRUE(set.GetValues().empty());

    set.GetOwnProperty("Doubled");
    listener.calls.clear();
    set.ReplaySetHooks(false);
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].value, set.FindOwnProperty("Doubled"));
}

TEST(BCPropertyValue, RangesRefuseAndChangeNothing) {
    BCNamedPropertySet schema;
    schema.DefineInt("Users", 10);
    schema.DefineString("Name", "ab");
    schema.FindOwnProperty("Users")->GetDescriptor()->SetRange(1, 40);
    schema.FindOwnProperty("Name")->GetDescriptor()->SetRange(1, 3);
    BCPropertySet set(&schema);
    BCPropertyValue& users = *set.GetOwnProperty("Users");
    EXPECT_TRUE(users.HasRange());
    EXPECT_EQ(users.GetMin(), 1);
    EXPECT_EQ(users.GetMax(), 40);
    EXPECT_EQ(ThrownBy([&] { users.SetInt(41); }).kind, "OutOfRange");
    EXPECT_EQ(ThrownBy([&] { users.SetInt(0); }).kind, "OutOfRange");
    users.SetInt(40);
    EXPECT_EQ(users.GetInt(), 40);
    BCPropertyValue& name = *set.GetOwnProperty("Name");
    EXPECT_EQ(ThrownBy([&] { name.SetString("abcd"); }).kind, "OutOfRange");
    EXPECT_EQ(ThrownBy([&] { name.SetInt(0); }).kind, "OutOfRange");
    EXPECT_STREQ(name.GetString(), "ab");
    // The schemas of this system attach no range: 0 and 0.
    PropertyFixture f;
    EXPECT_FALSE(f.Own("TextMagnify").HasRange());
    EXPECT_EQ(f.Own("TextMagnify").GetMin(), 0);
    EXPECT_EQ(f.Own("TextMagnify").GetMax(), 0);
}

} // namespace
