// The recording frame control, registered under the chat frame control's class id in the
// program's test prefix: it answers the four dispatch methods from RecordingFrameControl and
// writes one line per call to the file named by KIVTOLV_CONTROL_LOG.
#include "FwActiveXControl.h"
#include "FwCom.h"
#include "RecordingFrameControl.h"

#include <cstdio>
#include <string>

namespace {

// {4E1C5B2A-8D7F-4C63-9A41-2B6E0D5F7A13}
constexpr GUID kLibid = {
    0x4E1C5B2A, 0x8D7F, 0x4C63, {0x9A, 0x41, 0x2B, 0x6E, 0x0D, 0x5F, 0x7A, 0x13}};
constexpr IID kDispatchIid = {
    0x4E1C5B2B, 0x8D7F, 0x4C63, {0x9A, 0x41, 0x2B, 0x6E, 0x0D, 0x5F, 0x7A, 0x13}};
constexpr IID kEventIid = {
    0x4E1C5B2C, 0x8D7F, 0x4C63, {0x9A, 0x41, 0x2B, 0x6E, 0x0D, 0x5F, 0x7A, 0x13}};
constexpr DWORD kMiscStatus = 0x20091;

const fw::FwControlInfo kInfo = {&CLSID_KivTolvWrapperCtrl, &kDispatchIid, &kEventIid, kMiscStatus};

void Log(const std::string& line) {
    char path[MAX_PATH] = "";
    DWORD length = GetEnvironmentVariableA("KIVTOLV_CONTROL_LOG", path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

std::string Hex(long value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

// The bytes the program lends with a call, in hex after " data=", so that tests of whole runs
// can compare what reached the frames; nothing without data.
std::string DataText(const void* data, uint32_t size) {
    if (!data || size == 0)
        return std::string();
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text = " data=";
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

class RecordingControl : public fw::FwActiveXControl {
public:
    RecordingControl() : FwActiveXControl(kInfo) { Log("Created"); }
    ~RecordingControl() override { Log("Destroyed"); }

    HRESULT AddFrame(fw::FwDispCall& call) {
        HWND frame = Recorder().AddFrame(Window(call.Long(0)));
        call.SetLong(static_cast<long>(reinterpret_cast<LONG_PTR>(frame)));
        Log("AddFrame " + Hex(call.Long(0)) + " -> " + (frame ? "frame" : "0"));
        return S_OK;
    }
    HRESULT DeleteFrame(fw::FwDispCall& call) {
        bool found = Recorder().DeleteFrame(Window(call.Long(0)));
        call.SetBool(found);
        Log("DeleteFrame " + Hex(call.Long(0)) + " -> " + (found ? "1" : "0"));
        return S_OK;
    }
    HRESULT Execute(fw::FwDispCall& call) {
        const void* data = reinterpret_cast<const void*>(static_cast<LONG_PTR>(call.Long(3)));
        uint32_t size = static_cast<uint32_t>(call.Long(4));
        int32_t result =
            Recorder().Execute(Window(call.Long(0)), static_cast<uint32_t>(call.Long(1)),
                               static_cast<int32_t>(call.Long(2)), data, size);
        call.SetLong(result);
        Log("Execute " + Hex(call.Long(0)) + " " + std::to_string(call.Long(1)) + " " +
            std::to_string(call.Long(2)) + " " + std::to_string(size) + " -> " +
            std::to_string(result) + DataText(data, size));
        return S_OK;
    }
    HRESULT Initialize(fw::FwDispCall& call) {
        Recorder().Initialize(nullptr, nullptr, static_cast<uint32_t>(call.Long(2)));
        call.SetLong(1);
        Log(std::string("Initialize store=") + (call.Long(0) ? "yes" : "no") +
            " statistics=" + (call.Long(1) ? "yes" : "no") +
            " owner=" + std::to_string(static_cast<unsigned long>(call.Long(2))));
        return S_OK;
    }

protected:
    fw::FwDispatchBinding Dispatch() override {
        using C = RecordingControl;
        static const fw::FwDispEntry<C> entries[] = {
            {{DISPID_ADD_FRAME, L"AddFrame", DISPATCH_METHOD, VT_I4, {VT_I4}}, &C::AddFrame},
            {{DISPID_DELETE_FRAME, L"DeleteFrame", DISPATCH_METHOD, VT_BOOL, {VT_I4}},
             &C::DeleteFrame},
            {{DISPID_EXECUTE,
              L"Execute",
              DISPATCH_METHOD,
              VT_I4,
              {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4}},
             &C::Execute},
            {{DISPID_INITIALIZE, L"Initialize", DISPATCH_METHOD, VT_I4, {VT_I4, VT_I4, VT_I4}},
             &C::Initialize},
        };
        static const fw::FwDispatchTable<C> table(entries);
        return {&table, this};
    }

private:
    static HWND Window(long value) { return reinterpret_cast<HWND>(static_cast<LONG_PTR>(value)); }
    // The frames post their close steps to the hub, the control's parent.
    RecordingFrameControl& Recorder() {
        m_recorder.SetHub(Handle() ? GetParent() : nullptr);
        return m_recorder;
    }

    RecordingFrameControl m_recorder;
};

const fw::FwComClass kClasses[] = {
    {&CLSID_KivTolvWrapperCtrl, &fw::FwCreateInstance<RecordingControl>, "Recording frame control",
     "KIVTOLVWRAPPER.KivTolvWrapperCtrl.1", "Apartment", true, kMiscStatus, 0},
};
const fw::FwTypeLibrary kLibrary = {&kLibid, 1, 0};
const fw::FwComServer g_server(kClasses, 1, &kLibrary);

} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    return g_server.GetClassObject(clsid, iid, out);
}

STDAPI DllCanUnloadNow() {
    return fw::FwComModule::CanUnloadNow();
}

STDAPI DllRegisterServer() {
    return g_server.RegisterServer();
}

STDAPI DllUnregisterServer() {
    return g_server.UnregisterServer();
}
