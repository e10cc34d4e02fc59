// The settings' COM face over a real store: every slot's answer for good, missing, mistyped and
// out-of-range paths, the events, and the lifetimes of both kinds of object.
#include "ZCPropertySetObject.h"

#include "BCNamedPropertySet.h"
#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"
#include "BCPropertyValue.h"
#include "BCStream.h"
#include "FwCom.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using fw::FwVariant;

// A VARIANT of an integer type holding the value's low bits.
FwVariant Of(VARTYPE type, LONG bits) {
    FwVariant v;
    v.Get().vt = type;
    v.Get().lVal = bits;
    return v;
}
FwVariant Short(SHORT value) {
    return Of(VT_I2, static_cast<USHORT>(value));
}
FwVariant Long(LONG value) {
    return Of(VT_I4, value);
}
FwVariant Byte(BYTE value) {
    return Of(VT_UI1, value);
}
FwVariant Real(double value) {
    FwVariant v;
    v.Get().vt = VT_R8;
    v.Get().dblVal = value;
    return v;
}
FwVariant Text(const std::string& text) {
    return FwVariant(text);
}
FwVariant Bytes(const std::string& bytes) {
    FwVariant v;
    v.Get().vt = VT_BSTR;
    v.Get().bstrVal = SysAllocStringByteLen(bytes.data(), static_cast<UINT>(bytes.size()));
    return v;
}

std::string Hex(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

// A small schema for what the preferences lack: a ranged value and a GUID.
class RangedSchema : public BCNamedPropertySet {
public:
    RangedSchema() {
        AddProperty("Ranged", true, BCPT_INT)->GetDescriptor()->SetRange(1, 40);
        AddProperty("Guid", true, BCPT_GUID);
    }
};

// A test object that counts its references and answers IUnknown and one interface.
template <class Interface> class Counted : public Interface {
public:
    explicit Counted(const IID& iid) : m_iid(iid) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = (iid == IID_IUnknown || iid == m_iid) ? this : nullptr;
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++refs); }
    STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--refs); }
    long refs = 0;

private:
    IID m_iid;
};

// Counts what the object does to its outer object.
class RecordingOuter : public Counted<IUnknown> {
public:
    RecordingOuter() : Counted(IID_IUnknown) {}
};

// An events sink that logs "<tag>:<name>" and may act while it is told.
class RecordingSink : public Counted<IPropertySetEvents> {
public:
    RecordingSink(std::vector<std::string>& log, std::string tag)
        : Counted(IID_IPropertySetEvents), m_log(log), m_tag(tag) {}
    STDMETHODIMP OnPropertyChanged(LPCSTR name) override {
        m_log.push_back(m_tag + ":" + name);
        if (onChanged)
            onChanged();
        return S_OK;
    }
    std::function<void()> onChanged;

private:
    std::vector<std::string>& m_log;
    std::string m_tag;
};

// A sink without the events interface.
class DeafSink : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = iid == IID_IUnknown ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
};

class SettingsFace : public ::testing::Test {
protected:
    SettingsFace() { FindPropertyByPath(settings, "Sound[0].SchemeName")->SetString("Kiv Tolv"); }

    HRESULT Get(const char* path, FwVariant& value) { return face.GetValue(path, value.Out()); }
    HRESULT Put(const char* path, const FwVariant& value) {
        return face.SetValue(path, value.Get());
    }
    std::string Nick() { return settings.GetOwnProperty("NickName")->GetString(); }
    IConnectionPoint* Point(IPropertySet& object) {
        fw::FwComPtr<IConnectionPointContainer> container;
        EXPECT_EQ(object.QueryInterface(IID_IConnectionPointContainer, container.OutVoid()), S_OK);
        IConnectionPoint* point = nullptr;
        EXPECT_EQ(container->FindConnectionPoint(IID_IPropertySetEvents, &point), S_OK);
        return point;
    }

    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    ZCPropertySetObject face{&settings, ZCPropertySetObject::UncountedOuter(), true};
};

TEST_F(SettingsFace, ReadsByPath) {
    settings.GetOwnProperty("NickName")->SetString("ann");
    settings.GetOwnProperty("InterestCategory")->GetElement(2)->SetShort(105);
    const struct {
        const char* path;
        HRESULT result;
        VARTYPE delivered;
        DWORD type; // GetType's answer, 0 when it fails
    } cases[] = {
        {"InterestCategory[2]", S_OK, VT_I2, VT_I2},
        {"NickName", S_OK, VT_BSTR, 16400},
        {"Sound[0].SchemeName", S_OK, VT_BSTR, 16400},
        {"EnterInsertReturn", S_OK, VT_UI1, VT_UI1},
        {"TextMagnify", S_OK, VT_I4, VT_INT},
        {"QelFontStyle", S_OK, VT_I4, VT_UINT},
        {"Sound[0]", S_OK, VT_UNKNOWN, VT_UNKNOWN},
        {"SpecialUrlsList", E_UNEXPECTED, VT_EMPTY, 0},
        {"InterestText[9]", ZE_PROPERTY_DOES_NOT_EXIST, VT_EMPTY, 0},
        {"Sound[1].SchemeName", ZE_PROPERTY_DOES_NOT_EXIST, VT_EMPTY, 0},
        {"SpecialUrlsList[1000]", ZE_PROPERTY_DOES_NOT_EXIST, VT_EMPTY, 0},
        {"Sound[2000000000].SchemeName", ZE_PROPERTY_DOES_NOT_EXIST, VT_EMPTY, 0},
        {"Sound[-1].SchemeName", ZE_PROPERTY_DOES_NOT_EXIST, VT_EMPTY, 0},
        {"NoSuchKey", ZE_PROPERTY_DOES_NOT_EXIST, VT_EMPTY, 0},
        {"TextMagnify.Member", ZE_PROPERTY_DOES_NOT_EXIST, VT_EMPTY, 0},
        {"", ZE_PROPERTY_DOES_NOT_EXIST, VT_EMPTY, 0},
    };
    for (const auto& c : cases) {
        FwVariant value;
        EXPECT_EQ(Hex(Get(c.path, value)), Hex(c.result)) << c.path;
        EXPECT_EQ(value.Type(), c.delivered) << c.path;
        DWORD type = 0;
        EXPECT_EQ(face.GetType(c.path, &type) == S_OK, c.type != 0) << c.path;
        EXPECT_EQ(type, c.type) << c.path;
    }
    FwVariant value;
    ASSERT_EQ(Get("NickName", value), S_OK);
    EXPECT_EQ(value.ToString(), "ann");
    ASSERT_EQ(Get("InterestCategory[2]", value), S_OK);
    EXPECT_EQ(value.Get().iVal, 105);
    // Nothing read through the face grew a vector or changed the settings.
    EXPECT_EQ(settings.GetOwnProperty("SpecialUrlsList")->GetCount(), 0);
    EXPECT_EQ(settings.GetOwnProperty("Sound")->GetCount(), 1);

    EXPECT_EQ(face.GetValue(nullptr, value.Out()), E_POINTER);
    EXPECT_EQ(face.GetValue("NickName", nullptr), E_POINTER);
    EXPECT_EQ(face.GetType("NickName", nullptr), E_POINTER);
    // A path without its end within the bound names nothing.
    const std::string longPath(ZC_MAX_PROPERTY_PATH + 1, 'N');
    EXPECT_EQ(Hex(Get(longPath.c_str(), value)), Hex(ZE_PROPERTY_DOES_NOT_EXIST));
}

TEST_F(SettingsFace, WritesByVariantType) {
    BCPropertyValue* url = settings.GetOwnProperty("SpecialUrlsList")->GetElement(0);
    url->SetString("a.test");
    settings.SetModified(false);
    const struct {
        const char* what;
        const char* path;
        FwVariant value;
        HRESULT result;
    } cases[] = {
        {"text", "NickName", Text("zed"), S_OK},
        {"short", "InterestCategory[1]", Short(104), S_OK},
        {"int", "TextMagnify", Long(133), S_OK},
        {"byte", "EnterInsertReturn", Byte(0), S_OK},
        {"a vector's element", "SpecialUrlsList[0]", Text("b.test"), S_OK},
        {"text into an int", "TextMagnify", Text("5"), ZE_PROPERTY_BAD_TYPE},
        {"short into a text", "NickName", Short(1), ZE_PROPERTY_BAD_TYPE},
        {"double into an int", "TextMagnify", Real(1.5), ZE_PROPERTY_BAD_TYPE},
        {"a type the face does not take", "TextMagnify", FwVariant(true), E_UNEXPECTED},
        {"past a vector's end", "SpecialUrlsList[1000]", Text("x"), ZE_PROPERTY_DOES_NOT_EXIST},
        {"no such value", "NoSuchKey", Long(1), ZE_PROPERTY_DOES_NOT_EXIST},
        {"a text the settings file cannot hold", "Description",
         Text(std::string(BC_MAX_STRING_LENGTH, 'x')), ZE_PROPERTY_OUT_OF_RANGE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(Put(c.path, c.value)), Hex(c.result)) << c.what;
    EXPECT_EQ(Nick(), "zed");
    EXPECT_EQ(settings.GetOwnProperty("InterestCategory")->GetElement(1)->GetShort(), 104);
    EXPECT_EQ(settings.GetOwnProperty("TextMagnify")->GetInt(), 133);
    EXPECT_EQ(settings.GetOwnProperty("EnterInsertReturn")->GetUChar(), 0);
    EXPECT_STREQ(url->GetString(), "b.test");
    EXPECT_EQ(settings.GetOwnProperty("SpecialUrlsList")->GetCount(), 1);
    EXPECT_STREQ(settings.GetOwnProperty("Description")->GetString(), "");
    // The longest text the file holds is taken.
    EXPECT_EQ(Put("Description", Text(std::string(BC_MAX_STRING_LENGTH - 1, 'y'))), S_OK);
    EXPECT_EQ(face.SetValue(nullptr, Long(1).Get()), E_POINTER);

    BOOL modified = FALSE;
    EXPECT_EQ(face.IsModified(&modified), S_OK);
    EXPECT_TRUE(modified);
    EXPECT_EQ(face.SetModified(0), S_OK);
    EXPECT_FALSE(settings.IsModified());
    EXPECT_EQ(face.SetModified(7), S_OK) << "any non-zero value";
    EXPECT_TRUE(settings.IsModified());
}

TEST_F(SettingsFace, RangesAndGuids) {
    RangedSchema schema;
    BCOwnedPropertySet set(&schema);
    ZCPropertySetObject ranged(&set, nullptr, true);
    EXPECT_EQ(Hex(ranged.SetValue("Ranged", Long(41).Get())), Hex(ZE_PROPERTY_OUT_OF_RANGE));
    EXPECT_EQ(ranged.SetValue("Ranged", Long(40).Get()), S_OK);
    BOOL has = FALSE;
    LONG low = 0, high = 0;
    EXPECT_EQ(ranged.HasRange("Ranged", &has), S_OK);
    EXPECT_EQ(ranged.GetMin("Ranged", &low), S_OK);
    EXPECT_EQ(ranged.GetMax("Ranged", &high), S_OK);
    EXPECT_TRUE(has);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 40);

    const std::string sixteen = "0123456789abcdef";
    EXPECT_EQ(Hex(ranged.SetValue("Guid", Bytes("short").Get())), Hex(ZE_PROPERTY_BAD_TYPE));
    EXPECT_EQ(ranged.SetValue("Guid", Bytes(sixteen + "more").Get()), S_OK) << "the first 16";
    FwVariant read;
    ASSERT_EQ(ranged.GetValue("Guid", read.Out()), S_OK);
    ASSERT_EQ(read.Type(), VT_BSTR);
    ASSERT_EQ(SysStringByteLen(read.Get().bstrVal), 16u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.Get().bstrVal), 16), sixteen);
    FwVariant empty;
    empty.Get().vt = VT_BSTR;
    empty.Get().bstrVal = nullptr;
    EXPECT_EQ(ranged.SetValue("Guid", empty.Get()), S_OK) << "a null text empties it";
    ASSERT_EQ(ranged.GetValue("Guid", read.Out()), S_OK);
    EXPECT_EQ(read.Get().bstrVal, nullptr);
}

TEST_F(SettingsFace, SetOperations) {
    settings.GetOwnProperty("NickName")->SetString("ann");
    EXPECT_EQ(face.ResetValue("NickName"), S_OK);
    EXPECT_EQ(Nick(), "");
    EXPECT_EQ(Hex(face.ResetValue("NoSuchKey")), Hex(ZE_PROPERTY_DOES_NOT_EXIST));
    EXPECT_EQ(Hex(face.ResetValue("Sound[0]")), Hex(ZE_PROPERTY_DOES_NOT_EXIST)) << "not a path";
    EXPECT_EQ(face.ResetValue(nullptr), E_POINTER);

    EXPECT_EQ(face.ValidatePaths("NickName", "Sound[0].GetChat"), S_OK);
    EXPECT_EQ(Hex(face.ValidatePaths("NickName", "Sound[3]")), Hex(ZE_PROPERTY_DOES_NOT_EXIST));
    EXPECT_EQ(face.ValidatePaths(nullptr, "NickName"), E_POINTER);

    SHORT count = -1;
    EXPECT_EQ(Hex(face.GetCount("TextMagnify", &count)), Hex(ZE_PROPERTY_NOT_VECTOR));
    EXPECT_EQ(face.GetCount("SpecialUrlsList", &count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(face.InsertElement("SpecialUrlsList", 0), S_OK);
    EXPECT_EQ(face.InsertElement("SpecialUrlsList", 1), S_OK);
    EXPECT_EQ(Hex(face.InsertElement("SpecialUrlsList", 5)), Hex(ZE_PROPERTY_DOES_NOT_EXIST));
    EXPECT_EQ(Hex(face.RemoveElement("SpecialUrlsList", 2)), Hex(ZE_PROPERTY_DOES_NOT_EXIST));
    EXPECT_EQ(Hex(face.RemoveElement("TextMagnify", 0)), Hex(ZE_PROPERTY_NOT_VECTOR));
    EXPECT_EQ(face.RemoveElement("SpecialUrlsList", 0), S_OK);
    EXPECT_EQ(face.GetCount("SpecialUrlsList", &count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(face.GetCount("SpecialUrlsList", nullptr), E_POINTER);

    BOOL persistent = FALSE;
    EXPECT_EQ(face.IsPersistent("NickName", &persistent), S_OK);
    EXPECT_TRUE(persistent);
    EXPECT_EQ(face.IsPersistent("DescriptionPresetName[3]", &persistent), S_OK);
    EXPECT_FALSE(persistent);

    settings.GetOwnProperty("TextMagnify")->SetInt(75);
    EXPECT_EQ(face.Clear(), S_OK);
    EXPECT_EQ(settings.GetOwnProperty("TextMagnify")->GetInt(), 100);
    EXPECT_EQ(face.Dump(), S_OK);
    EXPECT_EQ(face.ReplaySetHooks(TRUE), S_OK);
}

TEST_F(SettingsFace, AccessFilter) {
    ZCPropertyAccessFilter filter;
    filter.Set("NickName", ZCPropertyAccessFilter::kReadable,
               [](const std::string& text) { return "<" + text + ">"; });
    filter.Set("Sound.SchemeName", 0);
    ZCPropertySetObject filtered(&settings, nullptr, true, &filter);
    settings.GetOwnProperty("NickName")->SetString("ann");
    FwVariant value;
    ASSERT_EQ(filtered.GetValue("NickName", value.Out()), S_OK);
    EXPECT_EQ(value.ToString(), "<ann>");
    EXPECT_EQ(Hex(filtered.SetValue("NickName", Text("x").Get())), Hex(ZE_PROPERTY_NOT_WRITABLE));
    EXPECT_EQ(Hex(filtered.GetValue("Sound[0].SchemeName", value.Out())),
              Hex(ZE_PROPERTY_DOES_NOT_EXIST));
    EXPECT_EQ(filtered.SetValue("TextMagnify", Long(75).Get()), S_OK) << "the default lets by";
    // A nested set's object keeps the filter, with the names within its set.
    FwVariant scheme;
    ASSERT_EQ(filtered.GetValue("Sound[0]", scheme.Out()), S_OK);
    auto* nested = static_cast<IPropertySet*>(scheme.Get().punkVal);
    EXPECT_EQ(nested->GetValue("SchemeName", value.Out()), S_OK);
    EXPECT_EQ(Hex(nested->SetValue("NickName", Text("x").Get())), Hex(ZE_PROPERTY_NOT_WRITABLE));
    EXPECT_EQ(ZCPropertyAccessFilter::NameOf("Sound[0].Sub[12].X"), "Sound.Sub.X");
}

TEST_F(SettingsFace, ChangesReachEverySinkInAdviseOrder) {
    std::vector<std::string> log;
    RecordingSink first(log, "1"), second(log, "2");
    DeafSink deaf;
    fw::FwComPtr<IConnectionPoint> point;
    point.Attach(Point(face));
    DWORD one = 0, two = 0, none = 7;
    EXPECT_EQ(point->Advise(&first, &one), S_OK);
    EXPECT_EQ(point->Advise(&second, &two), S_OK);
    EXPECT_EQ(one, 1u);
    EXPECT_EQ(two, 2u);
    EXPECT_EQ(Hex(point->Advise(&deaf, &none)), Hex(CONNECT_E_CANNOTCONNECT));
    EXPECT_EQ(point->Advise(nullptr, &none), E_POINTER);

    EXPECT_EQ(Put("NickName", Text("zed")), S_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"1:NickName", "2:NickName"}));
    log.clear();
    EXPECT_EQ(Put("NickName", Text("zed")), S_OK);
    EXPECT_TRUE(log.empty()) << "no change, no event";
    settings.GetOwnProperty("TextMagnify")->SetInt(75);
    EXPECT_EQ(log, (std::vector<std::string>{"1:TextMagnify", "2:TextMagnify"}))
        << "a change made elsewhere too";

    // While the sinks are told, none can come or go.
    HRESULT during = S_OK;
    DWORD extra = 0;
    first.onChanged = [&] { during = point->Unadvise(two); };
    second.onChanged = [&] { point->Advise(&first, &extra); };
    EXPECT_EQ(Put("NickName", Text("amy")), S_OK);
    EXPECT_EQ(during, E_FAIL);
    EXPECT_EQ(extra, 0u);
    first.onChanged = nullptr;
    second.onChanged = nullptr;

    fw::FwComPtr<IEnumConnections> connections;
    ASSERT_EQ(point->EnumConnections(connections.Out()), S_OK);
    CONNECTDATA data[3] = {};
    ULONG fetched = 0;
    EXPECT_EQ(connections->Next(3, data, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(data[0].dwCookie, 1u);
    EXPECT_EQ(data[1].dwCookie, 2u);
    data[0].pUnk->Release();
    data[1].pUnk->Release();
    EXPECT_EQ(connections->Reset(), S_OK);
    EXPECT_EQ(connections->Skip(1), S_OK);
    fw::FwComPtr<IEnumConnections> copy;
    ASSERT_EQ(connections->Clone(copy.Out()), S_OK);
    EXPECT_EQ(copy->Next(1, data, nullptr), S_OK);
    EXPECT_EQ(data[0].dwCookie, 2u);
    data[0].pUnk->Release();
    EXPECT_EQ(copy->Skip(1), S_FALSE);
    EXPECT_EQ(copy->Next(2, data, nullptr), E_POINTER);

    EXPECT_EQ(point->Unadvise(one), S_OK);
    EXPECT_EQ(Hex(point->Unadvise(one)), Hex(CONNECT_E_NOCONNECTION));
    EXPECT_EQ(Hex(point->Unadvise(999)), Hex(CONNECT_E_NOCONNECTION));
    log.clear();
    EXPECT_EQ(Put("NickName", Text("bob")), S_OK);
    EXPECT_EQ(log, std::vector<std::string>{"2:NickName"});
    EXPECT_EQ(point->Unadvise(two), S_OK);
    connections.Reset();
    copy.Reset();
    EXPECT_EQ(first.refs, 0);
    EXPECT_EQ(second.refs, 0) << "every sink let go";
}

TEST_F(SettingsFace, TheContainerHasOnePoint) {
    fw::FwComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(face.QueryInterface(IID_IConnectionPointContainer, container.OutVoid()), S_OK);
    IConnectionPoint* other = reinterpret_cast<IConnectionPoint*>(1);
    EXPECT_EQ(Hex(container->FindConnectionPoint(IID_IDispatch, &other)),
              Hex(CONNECT_E_NOCONNECTION));
    EXPECT_EQ(other, nullptr);
    fw::FwComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(container->EnumConnectionPoints(points.Out()), S_OK);
    IConnectionPoint* found[2] = {};
    ULONG fetched = 0;
    EXPECT_EQ(points->Next(2, found, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    IID iid = IID_NULL;
    EXPECT_EQ(found[0]->GetConnectionInterface(&iid), S_OK);
    EXPECT_TRUE(iid == IID_IPropertySetEvents);
    fw::FwComPtr<IConnectionPointContainer> back;
    EXPECT_EQ(found[0]->GetConnectionPointContainer(back.Out()), S_OK);
    EXPECT_EQ(back.Get(), container.Get());
    found[0]->Release();
}

TEST_F(SettingsFace, QueryInterfaceOfBothKinds) {
    RecordingOuter outer;
    auto* counted = new ZCPropertySetObject(&settings, &outer, false);
    counted->AddRef();
    ZCPropertySetObject borrowed(&settings, &outer, true);
    const struct {
        const char* what;
        IPropertySet* object;
        const IID* iid;
        HRESULT result;
    } cases[] = {
        {"borrowed: container", &borrowed, &IID_IConnectionPointContainer, S_OK},
        {"counted: container", counted, &IID_IConnectionPointContainer, S_OK},
        {"counted: itself", counted, &IID_IPropertySet, S_OK},
        {"counted: IUnknown", counted, &IID_IUnknown, S_OK},
        {"counted: other", counted, &IID_IDispatch, E_NOINTERFACE},
        {"borrowed: the outer's IUnknown", &borrowed, &IID_IUnknown, S_OK},
        {"borrowed: what the outer lacks", &borrowed, &IID_IPropertySet, E_NOINTERFACE},
    };
    for (const auto& c : cases) {
        IUnknown* got = nullptr;
        EXPECT_EQ(Hex(c.object->QueryInterface(*c.iid, reinterpret_cast<void**>(&got))),
                  Hex(c.result))
            << c.what;
        if (got)
            got->Release();
    }
    EXPECT_EQ(counted->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(counted->Release(), 0u);
    EXPECT_EQ(outer.refs, 0) << "every reference given back to the outer object";
}

TEST_F(SettingsFace, ACountedObjectGoesAtItsLastReleaseAndReleasesItsOuterAfter) {
    const int32_t listeners = store.GetPreferences().GetListenerCount();
    RecordingOuter outer;
    auto* object = new ZCPropertySetObject(&settings, &outer, false);
    EXPECT_EQ(store.GetPreferences().GetListenerCount(), listeners + 1);
    EXPECT_EQ(object->AddRef(), 1u);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->AddRef(), 3u);
    EXPECT_EQ(outer.refs, 3);
    EXPECT_EQ(object->Release(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(outer.refs, 0);
    EXPECT_EQ(store.GetPreferences().GetListenerCount(), listeners) << "deleted, unregistered";

    // The heap outer object of a modeless window goes with the last object that holds it.
    auto* simple = new ZCSimpleUnknown();
    auto* first = new ZCPropertySetObject(&settings, simple, false);
    first->AddRef();
    FwVariant nested;
    ASSERT_EQ(first->GetValue("Sound[0]", nested.Out()), S_OK);
    EXPECT_EQ(first->Release(), 0u);
    auto* scheme = static_cast<IPropertySet*>(nested.Get().punkVal);
    FwVariant name;
    EXPECT_EQ(scheme->GetValue("SchemeName", name.Out()), S_OK) << "the nested one holds on";
    EXPECT_EQ(name.ToString(), "Kiv Tolv");

    // A sink may let go of the last reference while it is told.
    std::vector<std::string> log;
    RecordingSink sink(log, "s");
    fw::FwComPtr<IConnectionPoint> point;
    point.Attach(Point(*scheme));
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    point.Reset();
    IPropertySet* held = scheme;
    held->AddRef();
    nested = FwVariant();
    sink.onChanged = [&] { held->Release(); };
    FindPropertyByPath(settings, "Sound[0].SchemeName")->SetString("other");
    EXPECT_EQ(log, std::vector<std::string>{"s:SchemeName"});
    EXPECT_EQ(sink.refs, 0);
}

TEST_F(SettingsFace, AReferenceKeptAfterItsSetIsGoneAnswersWithoutTouchingIt) {
    FwVariant nested;
    ASSERT_EQ(Get("Sound[0]", nested), S_OK);
    auto* scheme = static_cast<IPropertySet*>(nested.Get().punkVal);
    scheme->AddRef();
    nested = FwVariant();
    EXPECT_EQ(face.RemoveElement("Sound", 0), S_OK);
    FwVariant value;
    EXPECT_EQ(Hex(scheme->GetValue("SchemeName", value.Out())), Hex(ZE_PROPERTY_DOES_NOT_EXIST));
    EXPECT_EQ(Hex(scheme->SetValue("SchemeName", Text("x").Get())),
              Hex(ZE_PROPERTY_DOES_NOT_EXIST));
    BOOL modified = FALSE;
    EXPECT_EQ(scheme->IsModified(&modified), E_UNEXPECTED);
    EXPECT_EQ(scheme->Clear(), E_UNEXPECTED);
    EXPECT_EQ(scheme->Release(), 0u);

    // The whole store.
    auto gone = std::make_unique<BCPreferenceStore>();
    auto* object = new ZCPropertySetObject(&gone->GetCollection(), nullptr, false);
    object->AddRef();
    gone.reset();
    EXPECT_EQ(Hex(object->GetValue("NickName", value.Out())), Hex(ZE_PROPERTY_DOES_NOT_EXIST));
    EXPECT_EQ(object->Release(), 0u);
}

} // namespace
