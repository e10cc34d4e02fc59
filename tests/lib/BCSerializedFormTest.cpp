#include "PropertyTestSchema.h"
#include "SettingsBytes.h"

#include "BCPreferenceSchema.h"
#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"
#include "BCStreamAdapter.h"
#include "BCStreamBlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

Bytes WriteStore(BCPreferenceStore& store) {
    BCMemoryStream stream;
    store.Serialize(stream, BCSM_WRITE);
    return Written(stream);
}

Bytes WriteSet(BCPropertySet& set) {
    BCMemoryStream stream;
    set.Serialize(stream, BCSM_WRITE);
    return Written(stream);
}

void ReadSet(BCPropertySet& set, const Bytes& bytes) {
    BCMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    set.Serialize(stream, BCSM_READ);
}

// The preferences set of a store holding only the given records.
Bytes PreferencesWith(const Bytes& records, uint32_t count) {
    return ByteBuilder().U16(1).U16(1).U32(1).Set(count).Raw(records).Set(0);
}

int CodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const BCException& e) {
        return e.GetCode();
    }
    return -1;
}

const char kKivTolvScheme[] = "01 00 01 00 01 00 00 00 01 00 01 00 00 00 06 00 53 6F 75 6E 64 00 "
                              "6D 01 00 00 00 6E 01 00 01 00 00 00 0B 00 53 63 68 65 6D 65 4E 61 "
                              "6D 65 00 6B 09 00 4B 69 76 20 54 6F 6C 76 00 01 00 00 00 00 00";

TEST(SerializedForm, EmptyStoreIsTwentyBytes) {
    BCPreferenceStore store;
    EXPECT_EQ(BCSerializedObject::GetKivClientVersion(), 1);
    EXPECT_EQ(Hex(WriteStore(store)),
              "01 00 01 00 01 00 00 00 01 00 00 00 00 00 01 00 00 00 00 00");
    // Values read or written back to their defaults write nothing either.
    store.GetCollection().GetOwnProperty("TextMagnify")->SetInt(133);
    store.GetCollection().GetOwnProperty("TextMagnify")->SetInt(120);
    store.GetCollection().GetOwnProperty("TextMagnify")->SetInt(100);
    store.GetCollection().GetOwnProperty("NickName");
    store.GetCollection().GetOwnProperty("InterestText3")->SetString(nullptr);
    EXPECT_EQ(WriteStore(store).size(), 20u);

    BCOwnInfoStore own;
    BCMemoryStream stream;
    own.Serialize(stream, BCSM_WRITE);
    EXPECT_EQ(Hex(Written(stream)), "01 00 01 00 01 00 00 00 01 00 00 00 00 00");
}

TEST(SerializedForm, DefaultSchemeNameIsSixtyFiveBytes) {
    BCPreferenceStore store;
    FindPropertyByPath(store.GetCollection(), "Sound[0].SchemeName")->SetString("Kiv Tolv");
    Bytes bytes = WriteStore(store);
    EXPECT_EQ(bytes.size(), 65u);
    EXPECT_EQ(Hex(bytes), Hex(FromHex(kKivTolvScheme)));
}

TEST(SerializedForm, RecordsOfThePreferences) {
    using Setter = std::function<void(BCPropertySetCollection&)>;
    struct Case {
        const char* what;
        Setter set;
        Bytes record; // empty: nothing is written
        bool whisper;
    } cases[] = {
        {"TextMagnify = 133",
         [](BCPropertySetCollection& c) { c.GetOwnProperty("TextMagnify")->SetInt(133); },
         FromHex("0C 00 54 65 78 74 4D 61 67 6E 69 66 79 00 68 85 00 00 00"), false},
        {"NickName = abc",
         [](BCPropertySetCollection& c) { c.GetOwnProperty("NickName")->SetString("abc"); },
         FromHex("09 00 4E 69 63 6B 4E 61 6D 65 00 6B 04 00 61 62 63 00"), false},
        {"InterestCategory = -1",
         [](BCPropertySetCollection& c) { c.GetOwnProperty("InterestCategory")->SetInt(-1); },
         ByteBuilder().Record("InterestCategory", 0x66).Raw({0xFF, 0xFF}), false},
        {"ShowLockNote = 0",
         [](BCPropertySetCollection& c) { c.GetOwnProperty("ShowLockNote")->SetBool(0); },
         ByteBuilder().Record("ShowLockNote", 0x65).U8(0), false},
        {"InterestText = \"\"",
         [](BCPropertySetCollection& c) { c.GetOwnProperty("InterestText")->SetString(""); },
         ByteBuilder().Record("InterestText", 0x6B).Raw({0x01, 0x00, 0x00}), false},
        {"HotKeyActivatePrefs = 0x500007",
         [](BCPropertySetCollection& c) {
             c.GetOwnProperty("HotKeyActivatePrefs")->SetLong(0x500007);
         },
         ByteBuilder().Record("HotKeyActivatePrefs", 0x68).Raw({0x07, 0x00, 0x50, 0x00}), false},
        {"SpecialUrlsList with a list empty again",
         [](BCPropertySetCollection& c) {
             BCPropertyValue* urls = c.GetOwnProperty("SpecialUrlsList");
             urls->InsertElement(0);
             urls->RemoveElement(0);
         },
         ByteBuilder().Record("SpecialUrlsList", 0x6D).U32(0).U8(0x6B), false},
        {"DescriptionPresetName3 (transient)",
         [](BCPropertySetCollection& c) {
             c.GetOwnProperty("DescriptionPresetName3")->SetString("x");
         },
         Bytes{}, false},
        {"DescriptionPresetNum = 7",
         [](BCPropertySetCollection& c) { c.GetOwnProperty("DescriptionPresetNum")->SetUChar(7); },
         ByteBuilder().Record("DescriptionPresetNum", 0x65).U8(7), false},
        {"QelFonttextBkColor = 0x123456",
         [](BCPropertySetCollection& c) {
             c.GetOwnProperty("QelFonttextBkColor")->SetULong(0x123456);
         },
         ByteBuilder().Record("QelFonttextBkColor", 0x69).U32(0x123456), false},
    };
    for (const Case& c : cases) {
        BCPreferenceStore store;
        c.set(store.GetCollection());
        Bytes expected = PreferencesWith(c.record, c.record.empty() ? 0 : 1);
        EXPECT_EQ(Hex(WriteStore(store)), Hex(expected)) << c.what;
    }
    BCPreferenceStore store;
    BCPropertySet* whisper = store.LockWhisperSet();
    whisper->GetOwnProperty("Whisper_WndOnTop")->SetBool(0);
    store.UnlockWhisperSet(0);
    EXPECT_EQ(Hex(WriteStore(store)), Hex(ByteBuilder()
                                              .U16(1)
                                              .U16(1)
                                              .U32(1)
                                              .Set(0)
                                              .Set(1)
                                              .Record("Whisper_WndOnTop", 0x65)
                                              .U8(0)));
    // The whole set form, on its own.
    BCOwnedPropertySet prefs(&ThePreferenceSchema());
    prefs.GetOwnProperty("TextMagnify")->SetInt(133);
    EXPECT_EQ(Hex(WriteSet(prefs)), "01 00 01 00 00 00 0C 00 54 65 78 74 4D 61 67 6E 69 66 79 00 "
                                    "68 85 00 00 00");
}

TEST(SerializedForm, RecordsInByteOrderOfTheNames) {
    ClientVersionOne version;
    BCOwnedPropertySet prefs(&ThePreferenceSchema());
    prefs.GetOwnProperty("lastActivatedPrefsTab")->SetInt(2);
    prefs.GetOwnProperty("UsePrefsWindowSettings")->SetBool(1);
    prefs.GetOwnProperty("DescriptionPreset2")->SetString("b");
    prefs.GetOwnProperty("DescriptionPreset10")->SetString("a");
    Bytes expected = ByteBuilder()
                         .Set(4)
                         .Record("DescriptionPreset10", 0x6B)
                         .Text("a")
                         .Record("DescriptionPreset2", 0x6B)
                         .Text("b")
                         .Record("UsePrefsWindowSettings", 0x65)
                         .U8(1)
                         .Record("lastActivatedPrefsTab", 0x68)
                         .U32(2);
    EXPECT_EQ(Hex(WriteSet(prefs)), Hex(expected));
}

// One value of each type, each the only non-default value of its set.
TEST(SerializedForm, OneRecordOfEachType) {
    uint8_t guid[16] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                        0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F};
    CountingUnknown unknown;
    using Setter = std::function<void(BCPropertyValue&)>;
    struct Case {
        const char* property;
        Setter set;
        Bytes value;           // the value bytes after name and type
        std::string readsBack; // DescribeValue after reading into a fresh set
    } cases[] = {
        {"AChar", [](BCPropertyValue& v) { v.SetInt(-2); }, {0xFE}, "-2"},
        {"AUChar", [](BCPropertyValue& v) { v.SetInt(200); }, {0xC8}, "200"},
        {"AShort", [](BCPropertyValue& v) { v.SetInt(-2); }, {0xFE, 0xFF}, "-2"},
        {"AUShort", [](BCPropertyValue& v) { v.SetInt(0xFFFE); }, {0xFE, 0xFF}, "-2"},
        {"AnInt", [](BCPropertyValue& v) { v.SetInt(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}, "-2"},
        {"AUInt",
         [](BCPropertyValue& v) { v.SetUInt(0x80000000u); },
         {0, 0, 0, 0x80},
         "2147483648"},
        {"ADouble", [](BCPropertyValue& v) { v.SetDouble(1.5); }, {}, "0.000000"},
        {"AString", [](BCPropertyValue& v) { v.SetString("hi"); }, {3, 0, 'h', 'i', 0}, "\"hi\""},
        {"APtr",
         [](BCPropertyValue& v) { v.SetPtr("\1\2\3", 3); },
         {3, 0, 0, 0, 1, 2, 3},
         "<3 bytes>"},
        {"APtr", [](BCPropertyValue&) {}, {0, 0, 0, 0}, "(none)"},
        {"AVector",
         [](BCPropertyValue& v) { v.GetElement(0)->SetString("a"); },
         {1, 0, 0, 0, 0x6B, 2, 0, 'a', 0},
         "[1]"},
        {"ASet", [](BCPropertyValue& v) { v.GetSubProperty("Volume")->SetInt(9); },
         ByteBuilder().Set(1).Record("Volume", 0x68).U32(9), "(set)"},
        {"AGuid", [&](BCPropertyValue& v) { v.SetGuid(guid); },
         ByteBuilder().U32(16).Raw(Bytes(guid, guid + 16)), "(set)"},
        {"AnUnknown", [&](BCPropertyValue& v) { v.SetUnknown(&unknown); }, {}, "(none)"},
    };
    for (const Case& c : cases) {
        PropertyFixture f;
        BCPropertyValue& value = f.Own(c.property);
        c.set(value);
        int32_t type = value.GetType();
        Bytes expected = ByteBuilder().Set(1).Record(c.property, type).Raw(c.value);
        Bytes written = WriteSet(f.set);
        EXPECT_EQ(Hex(written), Hex(expected)) << c.property;

        PropertyFixture g;
        ReadSet(g.set, written);
        BCPropertyValue* read = g.set.FindOwnProperty(c.property);
        ASSERT_NE(read, nullptr) << c.property;
        EXPECT_EQ(read->DescribeValue(), c.readsBack) << c.property;
        EXPECT_FALSE(g.set.IsModified()) << c.property;
    }
    EXPECT_EQ(unknown.refs, 1u);
}

TEST(SerializedForm, RoundTripIsByteIdentical) {
    BCPreferenceStore first;
    BCPropertySetCollection& c = first.GetCollection();
    c.GetOwnProperty("UsePrefsWindowSettings")->SetBool(1);             // Bool
    c.GetOwnProperty("DescriptionPresetNum")->SetUChar(3);              // UChar
    c.GetOwnProperty("InterestCategory2")->SetShort(-105);              // Short
    c.GetOwnProperty("TextMagnify")->SetInt(133);                       // Int
    c.GetOwnProperty("HotKeyActivateDomain")->SetLong(0x440007);        // Int (hot key)
    c.GetOwnProperty("QelFonttextColor")->SetULong(0x00FF8040);         // UInt
    c.GetOwnProperty("NickName")->SetString("n1");                      // String
    c.GetOwnProperty("InterestText")->GetElement(3)->SetString("golf"); // member
    c.GetOwnProperty("DescriptionPreset19")->SetString("preset");
    c.GetOwnProperty("DescriptionPresetName19")->SetString("never written");
    BCPropertyValue* urls = c.GetOwnProperty("SpecialUrlsList");
    urls->GetElement(0)->SetString("http://a.example/");
    urls->GetElement(1)->SetString("");
    FindPropertyByPath(c, "Sound[0].SchemeName")->SetString("Kiv Tolv");
    FindPropertyByPath(c, "Sound[1].SchemeName")->SetString("Quiet");
    FindPropertyByPath(c, "Sound[1].GetChat")->SetString("C:\\q\\chat.wav");
    BCPropertySet* whisper = first.LockWhisperSet();
    whisper->GetOwnProperty("Whisper_WndSize")->SetULong(0x012C0190);
    whisper->GetOwnProperty("Whisper_QelFontTypeFace")->SetString("Courier");
    whisper->GetOwnProperty("Whisper_QelFontCharSet")->SetUChar(204);
    first.UnlockWhisperSet(0);
    Bytes written = WriteStore(first);

    BCPreferenceStore second;
    BCMemoryStream stream(written.data(), static_cast<uint32_t>(written.size()));
    second.Serialize(stream, BCSM_READ);
    EXPECT_EQ(stream.GetPosition(), written.size());
    EXPECT_EQ(Hex(WriteStore(second)), Hex(written));
    BCPropertySetCollection& d = second.GetCollection();
    EXPECT_EQ(d.GetOwnProperty("InterestCategory2")->GetInt(), -105);
    EXPECT_STREQ(FindPropertyByPath(d, "Sound[1].GetChat")->GetString(), "C:\\q\\chat.wav");
    EXPECT_EQ(d.GetOwnProperty("SpecialUrlsList")->GetCount(), 2);
    EXPECT_STREQ(d.GetOwnProperty("DescriptionPresetName19")->GetString(), "");
    EXPECT_EQ(FindPropertyByPath(d, "Sound[1]")->GetPropertySet()->GetParent(), &TheSoundSchema());
    EXPECT_FALSE(d.IsModified());
    // Vectors with a list never compare equal (by rule), so Equals holds for the rest only.
    BCOwnedPropertySet left(&ThePreferenceSchema()), right(&ThePreferenceSchema());
    left.CopyFrom(first.GetPreferences());
    right.CopyFrom(second.GetPreferences());
    left.ResetProperty("SpecialUrlsList");
    left.ResetProperty("Sound");
    right.ResetProperty("SpecialUrlsList");
    right.ResetProperty("Sound");
    EXPECT_TRUE(left.Equals(right, true));
}

// Each bad record is followed by NewMinUsersOpen = 33, which must still be read.
TEST(SerializedForm, TolerantReading) {
    struct Case {
        const char* what;
        Bytes record;
        const char* path;     // what to look at afterwards
        std::string expected; // its DescribeValue
    } cases[] = {
        {"unknown name, nested set",
         ByteBuilder()
             .Record("Zz", 0x6E)
             .Set(2)
             .Record("A", 0x68)
             .U32(1)
             .Record("B", 0x6B)
             .Text("x"),
         "TextMagnify", "100"},
        {"unknown name, vector of strings",
         ByteBuilder().Record("Zz", 0x6D).U32(2).U8(0x6B).Text("a").U16(0), "TextMagnify", "100"},
        {"unknown name, vector of sets",
         ByteBuilder().Record("Zz", 0x6D).U32(1).U8(0x6E).Set(1).Record("A", 0x65).U8(1),
         "TextMagnify", "100"},
        {"unknown name, Ptr of 3", ByteBuilder().Record("Zz", 0x6C).U32(3).Raw({1, 2, 3}),
         "TextMagnify", "100"},
        {"unknown name, GUID", ByteBuilder().Record("Zz", 0x6F).U32(16).Raw(Bytes(16, 7)),
         "TextMagnify", "100"},
        {"unknown name, old string code", ByteBuilder().Record("Zz", 8).Text("abc"), "TextMagnify",
         "100"},
        {"unknown name, Double", ByteBuilder().Record("Zz", 0x6A), "TextMagnify", "100"},
        {"unknown name, IUnknown", ByteBuilder().Record("Zz", 0x70), "TextMagnify", "100"},
        {"unknown type code 0x50", ByteBuilder().Record("TextMagnify", 0x50), "TextMagnify", "100"},
        {"unknown type code 0xFF", ByteBuilder().Record("Zz", 0xFF), "TextMagnify", "100"},
        {"empty name", ByteBuilder().U16(0).U8(0x68).U32(5), "TextMagnify", "100"},
        {"TextMagnify, old Int code 6", ByteBuilder().Record("TextMagnify", 6).U32(133),
         "TextMagnify", "133"},
        {"TextMagnify, old UInt code 5", ByteBuilder().Record("TextMagnify", 5).U32(133),
         "TextMagnify", "100"},
        {"TextMagnify, old UInt code 7", ByteBuilder().Record("TextMagnify", 7).U32(133),
         "TextMagnify", "100"},
        {"TextMagnify as UInt", ByteBuilder().Record("TextMagnify", 0x69).U32(133), "TextMagnify",
         "100"},
        {"InterestCategory, old Short code 3",
         ByteBuilder().Record("InterestCategory", 3).U16(0xFFFF), "InterestCategory", "-1"},
        {"InterestCategory, old UShort code 4", ByteBuilder().Record("InterestCategory", 4).U16(2),
         "InterestCategory", "0"},
        {"ShowLockNote, old code 0", ByteBuilder().Record("ShowLockNote", 0).U8(0), "ShowLockNote",
         "0"},
        {"ShowLockNote, old code 1", ByteBuilder().Record("ShowLockNote", 1).U8(0), "ShowLockNote",
         "0"},
        {"ShowLockNote, old Char code 2", ByteBuilder().Record("ShowLockNote", 2).U8(0),
         "ShowLockNote", "1"},
        {"NickName, old string code 8", ByteBuilder().Record("NickName", 8).Text("abc"), "NickName",
         "\"abc\""},
        {"NickName twice: the later wins",
         ByteBuilder()
             .Record("NickName", 0x6B)
             .Text("first")
             .Record("NickName", 0x6B)
             .Text("second"),
         "NickName", "\"second\""},
        {"NickName as Ptr", ByteBuilder().Record("NickName", 9).U32(2).Raw({'a', 'b'}), "NickName",
         "\"\""},
        {"SpecialUrlsList of Int elements",
         ByteBuilder().Record("SpecialUrlsList", 0x6D).U32(2).U8(0x68).U32(0x41414141).U32(7),
         "SpecialUrlsList", "(none)"},
        {"SpecialUrlsList, old string element code",
         ByteBuilder().Record("SpecialUrlsList", 0x6D).U32(1).U8(8).Text("u"), "SpecialUrlsList",
         "[1]"},
        {"SpecialUrlsList of no elements",
         ByteBuilder().Record("SpecialUrlsList", 0x6D).U32(0).U8(0x6B), "SpecialUrlsList",
         "(none)"},
        {"Sound of string elements",
         ByteBuilder().Record("Sound", 0x6D).U32(1).U8(0x6B).Text("not a set"), "Sound", "(none)"},
        {"Sound with a record its schema lacks",
         ByteBuilder()
             .Record("Sound", 0x6D)
             .U32(1)
             .U8(0x6E)
             .Set(2)
             .Record("Volume", 0x68)
             .U32(3)
             .Record("SchemeName", 0x6B)
             .Text("s"),
         "Sound[0].SchemeName", "\"s\""},
    };
    for (const Case& c : cases) {
        Bytes records = ByteBuilder().Raw(c.record).Record("NewMinUsersOpen", 0x68).U32(33);
        uint32_t count = std::string(c.what).find("twice") != std::string::npos ? 3 : 2;
        Bytes bytes = PreferencesWith(records, count);
        BCPreferenceStore store;
        BCMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(CodeOf([&] { store.Serialize(stream, BCSM_READ); }), -1) << c.what;
        EXPECT_EQ(stream.GetPosition(), bytes.size()) << c.what;
        BCPropertySetCollection& prefs = store.GetCollection();
        EXPECT_EQ(prefs.GetOwnProperty("NewMinUsersOpen")->GetInt(), 33) << c.what;
        EXPECT_EQ(FindPropertyByPath(prefs, c.path)->DescribeValue(), c.expected) << c.what;
    }
}

// A record of every type code under a name the schema lacks: exactly its bytes are skipped.
TEST(SerializedForm, UnknownNamesOfEveryTypeAreSkippedExactly) {
    struct Case {
        uint32_t type;
        Bytes value;
    } cases[] = {
        {0x64, {0x80}},
        {0x65, {1}},
        {0x66, {1, 2}},
        {0x67, {1, 2}},
        {0x68, {1, 2, 3, 4}},
        {0x69, {1, 2, 3, 4}},
        {0x6A, {}},
        {0x6B, ByteBuilder().Text("text")},
        {0x6B, ByteBuilder().U16(0)},
        {0x6C, ByteBuilder().U32(2).Raw({9, 9})},
        {0x6C, ByteBuilder().U32(0)},
        {0x6D, ByteBuilder().U32(2).U8(0x68).U32(1).U32(2)},
        {0x6D, ByteBuilder().U32(0).U8(0x6A)},
        {0x6E, ByteBuilder().Set(1).Record("Inner", 0x6D).U32(1).U8(0x6B).Text("x")},
        {0x6F, ByteBuilder().U32(16).Raw(Bytes(16, 0xAB))},
        {0x6F, ByteBuilder().U32(0)},
        {0x70, {}},
        {0, {1}},
        {1, {1}},
        {2, {1}},
        {3, {1, 2}},
        {4, {1, 2}},
        {5, {1, 2, 3, 4}},
        {6, {1, 2, 3, 4}},
        {7, {1, 2, 3, 4}},
        {8, ByteBuilder().Text("old")},
        {9, ByteBuilder().U32(1).U8(7)},
        {10, {}},
        {99, {}},
        {113, {}},
    };
    for (const Case& c : cases) {
        Bytes records = ByteBuilder()
                            .Record("NoSuchSetting", c.type)
                            .Raw(c.value)
                            .Record("NewMinUsersOpen", 0x68)
                            .U32(33);
        Bytes bytes = PreferencesWith(records, 2);
        BCPreferenceStore store;
        BCMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(CodeOf([&] { store.Serialize(stream, BCSM_READ); }), -1) << "type " << c.type;
        EXPECT_EQ(stream.GetPosition(), bytes.size()) << "type " << c.type;
        EXPECT_EQ(store.GetCollection().GetOwnProperty("NewMinUsersOpen")->GetInt(), 33)
            << "type " << c.type;
    }
}

TEST(SerializedForm, SixteenBitValuesReadSignExtended) {
    PropertyFixture f;
    ReadSet(
        f.set,
        ByteBuilder().Set(2).Record("AUShort", 0x67).U16(0xFFFF).Record("AChar", 0x64).U8(0xFF));
    EXPECT_EQ(f.Own("AUShort").GetInt(), -1);
    EXPECT_EQ(f.Own("AUShort").GetUShort(), 0xFFFF);
    EXPECT_EQ(f.Own("AChar").GetInt(), -1);
}

TEST(SerializedForm, ReadingClearsFirstAndKeepsTheModifiedFlag) {
    PropertyFixture f;
    f.Own("NickName").SetString("old");
    f.Own("TextMagnify").SetInt(1);
    ReadSet(f.set, ByteBuilder().Set(1).Record("NickName", 0x6B).Text("new"));
    EXPECT_STREQ(f.Own("NickName").GetString(), "new");
    EXPECT_EQ(f.Own("TextMagnify").GetInt(), 100);
    EXPECT_TRUE(f.set.IsModified());
    f.set.SetModified(false);
    ReadSet(f.set, ByteBuilder().Set(1).Record("NickName", 0x6B).Text("newer"));
    EXPECT_FALSE(f.set.IsModified());
    EXPECT_EQ(f.set.GetVersion(), 1);
}

Bytes Nested(int depth) {
    ByteBuilder b;
    for (int i = 0; i < depth; ++i)
        b.Set(1).Record("Zz", 0x6E);
    b.Set(0);
    return b;
}

TEST(SerializedForm, HostileInputIsRefused) {
    Bytes name600(600, 'n');
    struct Case {
        const char* what;
        Bytes records;
        uint32_t count;
    } cases[] = {
        {"name length 0x1000 with the bytes",
         ByteBuilder().U16(0x1000).Raw(Bytes(0x1000, 'a')).U8(0x68).U32(1), 1},
        {"name length FF FF", ByteBuilder().U16(0xFFFF).Raw(Bytes(8, 'a')), 1},
        {"name of 600 characters", ByteBuilder().Record(std::string(600, 'n'), 0x68).U32(1), 1},
        {"name length beyond the data", ByteBuilder().U16(40).Raw({'a', 'b'}), 1},
        {"GUID of 17 bytes", ByteBuilder().Record("Zz", 0x6F).U32(17).Raw(Bytes(17, 1)), 1},
        {"GUID of 4 G bytes", ByteBuilder().Record("Zz", 0x6F).U32(0xFFFFFFFF), 1},
        {"Ptr of 4 G bytes", ByteBuilder().Record("Zz", 0x6C).U32(0xFFFFFFFF).Raw({1, 2}), 1},
        {"known Ptr beyond the data", ByteBuilder().Record("NickName", 0x6C).U32(100).Raw({1}), 1},
        {"vector of Doubles", ByteBuilder().Record("Zz", 0x6D).U32(0xFFFFFFFF).U8(0x6A), 1},
        {"vector of IUnknowns", ByteBuilder().Record("SpecialUrlsList", 0x6D).U32(5).U8(0x70), 1},
        {"vector of unknown codes", ByteBuilder().Record("Zz", 0x6D).U32(3).U8(0x42), 1},
        {"vector count beyond the data", ByteBuilder().Record("Zz", 0x6D).U32(0x7FFFFFFF).U8(0x6B),
         1},
        {"sets nested 40 deep", ByteBuilder().Record("Zz", 0x6E).Raw(Nested(40)), 1},
        {"vectors nested 40 deep",
         [] {
             ByteBuilder b;
             b.Record("Zz", 0x6D);
             for (int i = 0; i < 40; ++i)
                 b.U32(1).U8(0x6D);
             return b.U32(0).U8(0x6B).Get();
         }(),
         1},
        {"record count beyond the data", Bytes{}, 0xFFFFFFFF},
        {"string length 0x8000", ByteBuilder().Record("NickName", 0x6B).U16(0x8000).Raw({'a'}), 1},
    };
    for (const Case& c : cases) {
        Bytes bytes = PreferencesWith(c.records, c.count);
        BCPreferenceStore store;
        BCMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(CodeOf([&] { store.Serialize(stream, BCSM_READ); }), 1) << c.what;
        EXPECT_STREQ(store.GetCollection().GetOwnProperty("NickName")->GetString(), "") << c.what;
    }
    // Nesting the system's forms use still reads.
    Bytes bytes = PreferencesWith(ByteBuilder().Record("Zz", 0x6E).Raw(Nested(20)), 1);
    BCPreferenceStore store;
    BCMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(CodeOf([&] { store.Serialize(stream, BCSM_READ); }), -1);
}

TEST(SerializedForm, ACollectionSkipsChildrenItDoesNotHave) {
    Bytes bytes = ByteBuilder()
                      .U16(1)
                      .U16(1)
                      .U32(2)
                      .Set(1)
                      .Record("TextMagnify", 0x68)
                      .U32(133)
                      .Set(1)
                      .Record("Other", 0x6B)
                      .Text("x")
                      .Set(1)
                      .Record("Whisper_WndPos", 0x69)
                      .U32(5);
    BCPreferenceStore store;
    BCMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    store.Serialize(stream, BCSM_READ);
    EXPECT_EQ(store.GetCollection().GetOwnProperty("TextMagnify")->GetInt(), 133);
    BCPropertySet* whisper = store.LockWhisperSet();
    EXPECT_EQ(whisper->GetOwnProperty("Whisper_WndPos")->GetUInt(), 5u);
    store.UnlockWhisperSet(0);
}

TEST(BCStreamBlock, LengthCountsTheBytesAfterIt) {
    BCMemoryStream stream;
    BCOutputStreamAdapter out(&stream);
    out.Write2(static_cast<uint16_t>(0xAAAA));
    BCStreamBlock block;
    block.BeginWrite(out);
    out.Write4(static_cast<uint32_t>(0x11223344));
    block.EndWrite();
    out.Write1(static_cast<uint8_t>(0x99));
    EXPECT_EQ(Hex(Written(stream)), "AA AA 04 00 44 33 22 11 99");

    stream.Seek(2);
    BCInputStreamAdapter in(&stream);
    BCStreamBlock reader;
    reader.BeginRead(in);
    uint16_t half;
    in.Read2(&half);
    EXPECT_EQ(half, 0x3344);
    reader.EndRead();
    EXPECT_EQ(stream.GetPosition(), 8u);
    uint8_t next;
    in.Read1(&next);
    EXPECT_EQ(next, 0x99);

    // An empty block: length 0.
    BCMemoryStream empty;
    BCOutputStreamAdapter emptyOut(&empty);
    BCStreamBlock none;
    none.BeginWrite(emptyOut);
    none.EndWrite();
    EXPECT_EQ(Hex(Written(empty)), "00 00");
}

TEST(BCStreamBlock, BlocksFromOutsideAreChecked) {
    struct Case {
        const char* what;
        Bytes bytes;
        int code;
    } cases[] = {
        {"length FF FF", FromHex("FF FF 01 02 03 04"), 1},
        {"length 0x8000", FromHex("00 80 01 02 03 04"), 1},
        {"end beyond the data", FromHex("10 00 01 02 03 04"), 1},
        {"length field cut", FromHex("04"), 1},
        {"exactly the data", FromHex("04 00 01 02 03 04"), -1},
        {"longer block of a newer sender", FromHex("06 00 01 02 03 04 05 06"), -1},
    };
    for (const Case& c : cases) {
        BCMemoryStream stream(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        BCInputStreamAdapter in(&stream);
        BCStreamBlock block;
        EXPECT_EQ(CodeOf([&] { block.BeginRead(in); }), c.code) << c.what;
        if (c.code == -1) {
            uint32_t time;
            in.Read4(&time);
            block.EndRead();
            EXPECT_EQ(stream.GetPosition(), c.bytes.size()) << c.what;
        } else {
            EXPECT_EQ(stream.GetPosition(), 0u) << c.what;
        }
    }
}

} // namespace
