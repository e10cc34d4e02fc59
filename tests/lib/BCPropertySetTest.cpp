#include "PropertyTestSchema.h"

#include "BCMemoryStream.h"
#include "BCPropertyPath.h"
#include "BCPropertySetCollection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fixture's set inside a collection, the way the stores reach their settings.
struct CollectionFixture : PropertyFixture {
    BCPropertySetCollection collection;
    CollectionFixture() { collection.Add(&set); }
};

TEST(BCPropertySet, OwnValuesAreMadeFromTheDefaultOnFirstUse) {
    PropertyFixture f;
    EXPECT_EQ(f.set.FindOwnProperty("NickName"), nullptr);
    BCPropertyValue* nick = f.set.GetOwnProperty("NickName");
    ASSERT_NE(nick, nullptr);
    EXPECT_STREQ(nick->GetString(), "");
    EXPECT_NE(nick->GetString(), f.schema.FindOwnProperty("NickName")->GetString());
    EXPECT_EQ(nick->GetOwner(), &f.set);
    EXPECT_FALSE(f.set.IsModified());
    EXPECT_EQ(f.set.GetOwnProperty("NickName"), nick);
    EXPECT_EQ(f.set.FindOwnProperty("NickName"), nick);

    BCPropertySet* found = nullptr;
    EXPECT_EQ(f.set.FindProperty("TextMagnify", &found), f.schema.FindOwnProperty("TextMagnify"));
    EXPECT_EQ(found, &f.set);
    EXPECT_EQ(f.set.FindProperty("NickName", nullptr), nick);
    EXPECT_EQ(f.set.FindProperty("NoSuchKey", &found), nullptr);
}

TEST(BCPropertySet, GetPropertyFallsBackToTheDefaultObjectItself) {
    CollectionFixture f;
    BCPropertyValue* fallback = f.schema.FindOwnProperty("TextMagnify");
    EXPECT_EQ(f.set.GetProperty("TextMagnify"), fallback);
    EXPECT_EQ(f.collection.GetProperty("TextMagnify"), fallback);
    EXPECT_TRUE(f.set.GetValues().empty());
    // Writing through it changes the default every instance sees; nothing is saved.
    fallback->SetInt(120);
    BCPropertySet other(&f.schema);
    EXPECT_EQ(other.GetOwnProperty("TextMagnify")->GetInt(), 120);
    EXPECT_FALSE(f.set.IsModified());
    // With an own value, both give the own value.
    BCPropertyValue* own = f.collection.GetOwnProperty("TextMagnify");
    EXPECT_NE(own, fallback);
    EXPECT_EQ(f.collection.GetProperty("TextMagnify"), own);
    EXPECT_EQ(f.set.GetProperty("TextMagnify"), own);
}

TEST(BCPropertySet, UnknownNames) {
    CollectionFixture f;
    struct Case {
        const char* what;
        std::function<void()> action;
        const char* kind;
    } cases[] = {
        {"set GetProperty", [&] { f.set.GetProperty("NoSuchKey"); }, "DoesNotExist"},
        {"set GetOwnProperty", [&] { f.set.GetOwnProperty("NoSuchKey"); }, "DoesNotExist"},
        {"member past the count", [&] { f.set.GetOwnProperty("InterestText4"); }, "DoesNotExist"},
        {"collection GetProperty", [&] { f.collection.GetProperty("NoSuchKey"); }, "DoesNotExist"},
        {"collection GetOwnProperty", [&] { f.collection.GetOwnProperty("NoSuchKey"); },
         "DoesNotExist"},
        {"collection ResetProperty", [&] { f.collection.ResetProperty("NoSuchKey"); },
         "DoesNotExist"},
        {"set ResetProperty", [&] { f.set.ResetProperty("NoSuchKey"); }, "nothing"},
        {"null name", [&] { f.set.GetOwnProperty(nullptr); }, "DoesNotExist"},
        {"set without parent", [&] { BCPropertySet().GetOwnProperty("NickName"); }, "DoesNotExist"},
    };
    for (const Case& c : cases) {
        Thrown t = ThrownBy(c.action);
        EXPECT_EQ(t.kind, c.kind) << c.what;
        EXPECT_TRUE(f.set.GetValues().empty()) << c.what;
    }
}

TEST(BCPropertySet, ResetProperty) {
    struct Case {
        const char* what;
        const char* property;
        std::function<void(BCPropertyValue&)> set;
        bool modifiedBefore;
        int32_t kind;
        bool modifiedAfter;
    } cases[] = {
        {"changed", "TextMagnify", [](BCPropertyValue& v) { v.SetInt(133); }, false, BCPN_CHANGED,
         true},
        {"equal to default, clear flag", "TextMagnify", [](BCPropertyValue&) {}, false, BCPN_SAME,
         false},
        {"equal to default, set flag", "TextMagnify", [](BCPropertyValue&) {}, true, BCPN_SAME,
         true},
        {"transient", "PresetName1", [](BCPropertyValue& v) { v.SetString("x"); }, false,
         BCPN_CHANGED, false},
        {"vector with a list", "SpecialUrlsList",
         [](BCPropertyValue& v) { v.GetOrCreateVector(true); }, false, BCPN_CHANGED, true},
    };
    for (const Case& c : cases) {
        PropertyFixture f;
        c.set(f.Own(c.property));
        f.set.SetModified(c.modifiedBefore);
        RecordingListener listener;
        f.set.AddListener(&listener);
        f.set.ResetProperty(c.property);
        ASSERT_EQ(listener.calls.size(), 1u) << c.what;
        EXPECT_EQ(listener.calls[0].kind, c.kind) << c.what;
        EXPECT_EQ(f.set.IsModified(), c.modifiedAfter) << c.what;
        EXPECT_EQ(f.set.FindOwnProperty(c.property), nullptr) << c.what;
        EXPECT_EQ(f.set.GetListenerCount(), 1) << c.what;
    }
    PropertyFixture f;
    f.Own("TextMagnify").SetInt(133);
    f.set.ResetProperty("TextMagnify");
    EXPECT_EQ(f.set.GetOwnProperty("TextMagnify")->GetInt(), 100);
    // Through a collection, the set that knows the name resets.
    CollectionFixture g;
    g.collection.GetOwnProperty("NickName")->SetString("n");
    g.collection.ResetProperty("NickName");
    EXPECT_EQ(g.set.FindOwnProperty("NickName"), nullptr);
}

TEST(BCPropertySet, ClearFallsBackToDefaultsSilently) {
    CollectionFixture f;
    f.Own("TextMagnify").SetInt(133);
    f.Own("NickName").SetString("abc");
    f.Own("Sound").GetElement(1);
    RecordingListener listener;
    f.collection.AddListener(&listener);
    EXPECT_TRUE(f.set.IsModified());
    f.collection.Clear();
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(f.set.IsModified());
    EXPECT_TRUE(f.set.GetValues().empty());
    EXPECT_EQ(f.Own("TextMagnify").GetInt(), 100);
    EXPECT_STREQ(f.Own("NickName").GetString(), "");
    EXPECT_EQ(f.Own("Sound").GetCount(), 0);
    EXPECT_EQ(f.set.GetListenerCount(), 1);
    f.set.SetModified(false);
    f.set.Clear();
    EXPECT_FALSE(f.set.IsModified());
}

TEST(BCPropertySet, ListenersInOrderOfRegistrationOnce) {
    PropertyFixture f;
    std::string order;
    RecordingListener first, second;
    first.onChanged = [&](BCPropertyValue*, int32_t) { order += "1"; };
    second.onChanged = [&](BCPropertyValue*, int32_t) { order += "2"; };
    f.set.AddListener(&first);
    f.set.AddListener(&second);
    f.set.AddListener(&first);
    EXPECT_EQ(f.set.GetListenerCount(), 2);
    f.Own("TextMagnify").SetInt(1);
    EXPECT_EQ(order, "12");
    RecordingListener stranger;
    f.set.RemoveListener(&stranger);
    EXPECT_EQ(f.set.GetListenerCount(), 2);
    f.set.RemoveListener(&first);
    f.Own("TextMagnify").SetInt(2);
    EXPECT_EQ(order, "122");
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 2u);

    // A listener may remove itself while it is told.
    RecordingListener leaving;
    leaving.onChanged = [&](BCPropertyValue*, int32_t) { f.set.RemoveListener(&leaving); };
    f.set.AddListener(&leaving);
    f.Own("TextMagnify").SetInt(3);
    f.Own("TextMagnify").SetInt(4);
    EXPECT_EQ(leaving.calls.size(), 1u);
}

TEST(BCPropertySet, ModifiedFlagAcrossNesting) {
    CollectionFixture f;
    BCPropertyValue* name = FindPropertyByPath(f.collection, "Sound[0].SchemeName");
    EXPECT_TRUE(f.set.IsModified()); // the element was created
    f.collection.SetModified(false);
    EXPECT_FALSE(f.collection.IsModified());
    name->SetString("Kiv Tolv");
    BCPropertySet* scheme = name->GetOwner();
    EXPECT_NE(scheme, &f.set);
    EXPECT_TRUE(scheme->IsModified());
    EXPECT_TRUE(f.collection.IsModified());
    f.collection.SetModified(false);
    EXPECT_FALSE(scheme->IsModified());
    EXPECT_FALSE(f.set.IsModified());

    // A nested set held directly.
    f.Own("ASet").GetSubProperty("Volume")->SetInt(1);
    EXPECT_TRUE(f.set.IsModified());
    f.set.SetModified(false);
    EXPECT_FALSE(f.Own("ASet").GetPropertySet()->IsModified());

    // Setting the flag touches only the set itself.
    f.set.SetModified(true);
    EXPECT_FALSE(scheme->IsModified());
    EXPECT_FALSE(f.Own("ASet").GetPropertySet()->IsModified());
}

TEST(BCPropertySet, PathTable) {
    struct Case {
        const char* path;
        const char* kind;      // what is thrown, "nothing" when a value comes back
        const char* valueName; // the name of the value reached
    } cases[] = {
        {"Sound[0].SchemeName", "nothing", "SchemeName"},
        {"InterestText[2]", "nothing", "InterestText2"},
        {"InterestText[0]", "nothing", "InterestText"},
        {"NickName", "nothing", "NickName"},
        {"SpecialUrlsList[1]", "nothing", "element"},
        {"Sound.[0]..SchemeName", "nothing", "SchemeName"},
        {"Sound[]", "nothing", "ASetElement"},
        {"", "nothing", nullptr},
        {"[0]", "DoesNotExist", nullptr},
        {"]", "DoesNotExist", nullptr},
        {"NickName.X", "NotPropertySet", nullptr},
        {"NoSuchKey", "DoesNotExist", nullptr},
        {"InterestText[4]", "DoesNotExist", nullptr},
        {"Sound[-1].SchemeName", "DoesNotExist", nullptr},
        {"Sound[-0]", "nothing", "ASetElement"},
        {"Sound[99999999999]", "DoesNotExist", nullptr},
        {"Sound[2000000000].SchemeName", "DoesNotExist", nullptr},
        {"Sound[0].NoSuchKey", "DoesNotExist", nullptr},
        {"Sound[0].SchemeName[1]", "DoesNotExist", nullptr},
        {"NickName[0][0]", "nothing", "NickName"},
    };
    for (const Case& c : cases) {
        CollectionFixture f;
        BCPropertyValue* value = nullptr;
        Thrown t = ThrownBy([&] { value = FindPropertyByPath(f.collection, c.path); });
        EXPECT_EQ(t.kind, c.kind) << c.path;
        if (!c.valueName) {
            EXPECT_EQ(value, nullptr) << c.path;
        } else if (std::string(c.valueName) == "ASetElement") {
            ASSERT_NE(value, nullptr) << c.path;
            EXPECT_EQ(value, f.Own("Sound").GetElement(0)) << c.path;
        } else {
            ASSERT_NE(value, nullptr) << c.path;
            EXPECT_STREQ(value->GetName(), c.valueName) << c.path;
        }
    }
    CollectionFixture f;
    BCPropertyValue* name = FindPropertyByPath(f.collection, "Sound[0].SchemeName");
    EXPECT_EQ(f.Own("Sound").GetCount(), 1);
    EXPECT_EQ(name, f.Own("Sound").GetElement(0)->GetPropertySet()->FindOwnProperty("SchemeName"));
    EXPECT_TRUE(f.collection.IsModified());
    BCPropertyValue* member = FindPropertyByPath(f.collection, "InterestText[2]");
    EXPECT_EQ(member, f.set.FindOwnProperty("InterestText2"));
    EXPECT_EQ(FindPropertyByPath(f.collection, nullptr), nullptr);
    Thrown bracket = ThrownBy([&] { FindPropertyByPath(f.collection, "[0]"); });
    EXPECT_EQ(bracket.name, "[0]");
    EXPECT_EQ(ThrownBy([&] { FindPropertyByPath(f.collection, "Sound[-1].SchemeName"); }).name,
              "Sound[-1].SchemeName");
    EXPECT_EQ(f.Own("Sound").GetCount(), 1);
}

TEST(BCPropertySet, PathsFromOutsideNameOnlyWhatIsThere) {
    struct Case {
        const char* path;
        const char* kind;
    } cases[] = {
        {"SpecialUrlsList[0]", "DoesNotExist"},
        {"SpecialUrlsList[1000]", "DoesNotExist"},
        {"Sound[2000000000].SchemeName", "DoesNotExist"},
        {"Sound[0].SchemeName", "DoesNotExist"},
        {"InterestText[2]", "nothing"},
        {"InterestText[4]", "DoesNotExist"},
        {"NickName", "nothing"},
    };
    for (const Case& c : cases) {
        CollectionFixture f;
        Thrown t = ThrownBy([&] { FindExistingPropertyByPath(f.collection, c.path); });
        EXPECT_EQ(t.kind, c.kind) << c.path;
        EXPECT_EQ(f.Own("SpecialUrlsList").GetCount(), 0) << c.path;
        EXPECT_EQ(f.Own("Sound").GetCount(), 0) << c.path;
        EXPECT_FALSE(f.collection.IsModified()) << c.path;
    }
    CollectionFixture f;
    BCPropertyValue* name = FindPropertyByPath(f.collection, "Sound[0].SchemeName");
    EXPECT_EQ(FindExistingPropertyByPath(f.collection, "Sound[0].SchemeName"), name);
    EXPECT_EQ(ThrownBy([&] { FindExistingPropertyByPath(f.collection, "Sound[1]"); }).name,
              "Sound[1]");
}

TEST(BCPropertySet, ALifeTokenExpiresWithItsSet) {
    CollectionFixture f;
    std::weak_ptr<void> scheme = f.Own("Sound").GetElement(0)->GetPropertySet()->GetLifeToken();
    std::weak_ptr<void> collection = f.collection.GetLifeToken();
    EXPECT_FALSE(scheme.expired());
    f.Own("Sound").RemoveElement(0);
    EXPECT_TRUE(scheme.expired()) << "the nested set went with its element";
    EXPECT_FALSE(collection.expired());
    {
        BCPropertySetCollection alone;
        collection = alone.GetLifeToken();
    }
    EXPECT_TRUE(collection.expired());
}

TEST(BCPropertySet, EqualsAndCopyFrom) {
    PropertyFixture f;
    BCOwnedPropertySet other(&f.schema);
    f.Own("PresetName3").SetString("x");
    EXPECT_TRUE(f.set.Equals(other, true));
    EXPECT_FALSE(f.set.Equals(other, false));
    f.Own("TextMagnify").SetInt(133);
    EXPECT_FALSE(f.set.Equals(other, true));
    EXPECT_FALSE(other.Equals(f.set, true));

    other.GetOwnProperty("TextMagnify")->SetInt(7);
    other.GetOwnProperty("NickName")->SetString("o");
    other.CopyFrom(f.set);
    EXPECT_EQ(other.GetOwnProperty("TextMagnify")->GetInt(), 133);
    EXPECT_EQ(other.GetOwnProperty("TextMagnify")->GetOwner(), &other);
    EXPECT_STREQ(other.GetOwnProperty("PresetName3")->GetString(), "x");
    EXPECT_STREQ(other.GetOwnProperty("NickName")->GetString(), "o");
    EXPECT_TRUE(f.set.Equals(other, false) == false); // NickName differs
    other.ResetProperty("NickName");
    EXPECT_TRUE(f.set.Equals(other, false));

    // Sets of different schemas are not equal.
    TestSchemeSchema unrelated;
    BCPropertySet stranger(&unrelated);
    stranger.GetOwnProperty("Volume")->SetInt(1);
    EXPECT_FALSE(f.set.Equals(stranger, false));
}

TEST(BCPropertySet, DumpListsOwnValuesAndDefaults) {
    PropertyFixture f;
    f.Own("NickName").SetString("abc");
    f.Own("Sound").GetElement(0)->GetSubProperty("SchemeName")->SetString("s");
    std::string dump;
    f.set.Dump(&dump, "");
    EXPECT_NE(dump.find("<New> NickName = \"abc\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("<Def> TextMagnify = 100\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  <New> SchemeName = \"s\"\n"), std::string::npos) << dump;
    f.set.Dump(nullptr, "");
}

TEST(BCSerializedObject, StampsTheClientVersion) {
    static int reports = 0;
    BCSerializedObject::SetMissingVersionReporter([](const char* text) {
        ++reports;
        EXPECT_STREQ(text, "Error : Call BCSerializedObject::SetKivClientVersion\n\t\tbefore "
                           "using BCSerializedObject.");
    });
    uint16_t saved = BCSerializedObject::GetKivClientVersion();
    BCSerializedObject::SetKivClientVersion(0);
    BCSerializedObject object;
    BCMemoryStream stream;
    object.Serialize(stream, BCSM_WRITE);
    EXPECT_EQ(reports, 1);
    BCSerializedObject::SetKivClientVersion(7);
    object.Serialize(stream, BCSM_WRITE);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(object.GetVersion(), 7);
    EXPECT_EQ(stream.GetPosition(), 4u);
    EXPECT_EQ(std::string(stream.GetBuffer(), 4), std::string("\0\0\7\0", 4));
    stream.Seek(0);
    object.Serialize(stream, BCSM_READ);
    EXPECT_EQ(object.GetVersion(), 0);
    EXPECT_EQ(object.ReservedQuery(), 0);
    BCSerializedObject::SetKivClientVersion(saved);
    BCSerializedObject::SetMissingVersionReporter(nullptr);
}

} // namespace
