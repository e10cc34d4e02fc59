#include "ZCControlFixture.h"

#include "CKivTolvWrapperCtrl.h"
#include "FwCom.h"
#include "ZCChatFrame.h"
#include "ZCControlIds.h"
#include "ZCDispatcherLink.h"

namespace tolvtest {

namespace {

// The control's id as a child of the hub, as the main program gives it.
constexpr UINT kControlChildId = 1;

const fw::FwComClass kClasses[] = {
    {&CLSID_KivTolvWrapperCtrl, &fw::FwCreateInstance<CKivTolvWrapperCtrl>, kZCControlTypeName,
     kZCControlProgId, "Apartment", true, kZCControlMiscStatus, 0},
};
const fw::FwComServer g_server(kClasses, 1, nullptr);

fw::FwVariant Value(const void* pointer) {
    return fw::FwVariant(static_cast<long>(reinterpret_cast<LONG_PTR>(pointer)));
}

fw::FwVariant Value(long value) {
    return fw::FwVariant(value);
}

} // namespace

void ZCControlFixture::SetUp() {
    m_oleStarted = SUCCEEDED(OleInitialize(nullptr));
    ASSERT_TRUE(hub.Handle());
    ASSERT_HRESULT_SUCCEEDED(HostControl());
}

void ZCControlFixture::TearDown() {
    DestroyControl();
    if (m_classCookie)
        CoRevokeClassObject(m_classCookie);
    m_browsers.clear();
    if (m_oleStarted)
        OleUninitialize();
}

// The control of this program, made by class id like the registered one: its class object is
// registered for the process, which COM asks before the registry.
HRESULT ZCControlFixture::HostControl() {
    fw::FwComPtr<IClassFactory> factory;
    HRESULT result =
        g_server.GetClassObject(CLSID_KivTolvWrapperCtrl, IID_IClassFactory, factory.OutVoid());
    if (SUCCEEDED(result))
        result = CoRegisterClassObject(CLSID_KivTolvWrapperCtrl, factory.Get(),
                                       CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_classCookie);
    RECT empty = {0, 0, 0, 0};
    if (SUCCEEDED(result))
        result =
            m_site.Create(CLSID_KivTolvWrapperCtrl, empty, hub.Handle(), kControlChildId, WS_CHILD);
    if (SUCCEEDED(result))
        m_control = static_cast<CKivTolvWrapperCtrl*>(static_cast<IOleObject*>(m_site.Control()));
    return result;
}

void ZCControlFixture::DestroyControl() {
    m_site.Destroy();
    m_control = nullptr;
}

long ZCControlFixture::Initialize() {
    return Dispatch().CallLong(DISPID_INITIALIZE,
                               {Value(&store), Value(&statistics), Value(long(ownNumber))});
}

HWND ZCControlFixture::AddFrame(HWND browser) {
    long frame = Dispatch().CallLong(DISPID_ADD_FRAME, {Value(browser)});
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(frame));
}

bool ZCControlFixture::DeleteFrame(HWND browser) {
    return Dispatch().CallBool(DISPID_DELETE_FRAME, {Value(browser)});
}

long ZCControlFixture::Execute(HWND browser, uint32_t code, int32_t parameter, const void* data,
                               uint32_t size) {
    return Dispatch().CallLong(DISPID_EXECUTE,
                               {Value(browser), Value(long(code)), Value(long(parameter)),
                                Value(data), Value(long(size))});
}

long ZCControlFixture::ExecuteText(HWND browser, uint32_t code, int32_t parameter,
                                   const std::string& text) {
    return Execute(browser, code, parameter, text.c_str(), static_cast<uint32_t>(text.size()));
}

HWND ZCControlFixture::BrowserWithFrame(int index) {
    HWND browser = Browser(index);
    EXPECT_TRUE(browser);
    if (!m_control->FrameCount()) {
        EXPECT_EQ(Initialize(), 1);
    }
    EXPECT_TRUE(AddFrame(browser));
    return browser;
}

ZCChatFrame* ZCControlFixture::Frame(HWND browser) const {
    return m_control ? m_control->FindFrame(browser) : nullptr;
}

kivtest::BrowserProcess& ZCControlFixture::BrowserProcessOf(int index) {
    while (static_cast<int>(m_browsers.size()) < index)
        m_browsers.push_back(nullptr);
    auto& browser = m_browsers[static_cast<size_t>(index - 1)];
    if (!browser) {
        browser = std::make_unique<kivtest::BrowserProcess>();
        EXPECT_TRUE(browser->Open("other", "--no-navigate")) << "browser " << index;
    }
    return *browser;
}

HWND ZCControlFixture::Browser(int index) {
    return BrowserProcessOf(index).Frame();
}

bool ZCControlFixture::PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    return kivtest::WaitUntil(condition, timeoutMs);
}

void ZCControlFixture::Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

} // namespace tolvtest
