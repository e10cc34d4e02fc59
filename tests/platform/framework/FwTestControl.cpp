// The framework's test control, built on the control base as the product's controls are.
#include "FwActiveXControl.h"
#include "FwCom.h"
#include "FwDialog.h"
#include "FwModule.h"
#include "FwTestControlIds.h"

#include <stdexcept>
#include <string>

namespace {

const fw::FwControlInfo kInfo = {&kTestControlClsid, &kTestDispatchIid, &kTestEventIid,
                                 kTestMiscStatus};

// An object that the library leaves on another's window: it ticks an aligned timer there and
// takes its ticks.
class TickingSubclass : public fw::FwWindow {
protected:
    void OnTimer(UINT_PTR) override {}
};

class TestControl : public fw::FwActiveXControl {
public:
    TestControl() : FwActiveXControl(kInfo) {}

    HRESULT Add(fw::FwDispCall& call) {
        call.SetLong(call.Long(0) + call.Long(1));
        return S_OK;
    }
    HRESULT GetCaption(fw::FwDispCall& call) {
        call.SetString(m_caption);
        return S_OK;
    }
    HRESULT PutCaption(fw::FwDispCall& call) {
        if (call.String(0) == "throw")
            throw std::runtime_error("refused caption");
        m_caption = call.String(0);
        return S_OK;
    }
    HRESULT FireClick(fw::FwDispCall& call) {
        FireEvent(kEventClicked, {fw::FwVariant(call.String(0))});
        return S_OK;
    }
    HRESULT WindowHandle(fw::FwDispCall& call) {
        call.SetLong(static_cast<long>(reinterpret_cast<LONG_PTR>(Handle())));
        return S_OK;
    }
    HRESULT Hidden(fw::FwDispCall& call) {
        call.SetLong(55);
        return S_OK;
    }
    // A text that only the program that loaded the control has.
    HRESULT ProgramString(fw::FwDispCall& call) {
        call.SetString(fw::FwModule::LoadString(static_cast<UINT>(call.Long(0))));
        return S_OK;
    }
    // A self-deleting modeless dialog of this library; its window handle.
    HRESULT OpenDialog(fw::FwDispCall& call) {
        auto* dialog = new fw::FwDialog(200, nullptr);
        dialog->SetAutoDelete(true);
        if (!dialog->CreateModeless(nullptr)) {
            delete dialog;
            return E_FAIL;
        }
        dialog->ShowWindow(SW_SHOW);
        call.SetLong(static_cast<long>(reinterpret_cast<LONG_PTR>(dialog->Handle())));
        return S_OK;
    }
    // Never deleted, as a library may forget one.
    HRESULT LeaveTicking(fw::FwDispCall& call) {
        auto* left = new TickingSubclass();
        HWND window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(call.Long(0)));
        if (!left->Subclass(window) || !left->SetAlignedTimer(kLeftTimerId, kLeftTimerMs)) {
            delete left;
            return E_FAIL;
        }
        return S_OK;
    }
    HRESULT UserMode(fw::FwDispCall& call) {
        call.SetBool(AmbientUserMode());
        return S_OK;
    }

protected:
    fw::FwDispatchBinding Dispatch() override {
        static const fw::FwDispEntry<TestControl> entries[] = {
            {{kDispAdd, L"Add", DISPATCH_METHOD, VT_I4, {VT_I4, VT_I4}}, &TestControl::Add},
            {{kDispCaption, L"Caption", DISPATCH_PROPERTYGET, VT_BSTR, {}},
             &TestControl::GetCaption},
            {{kDispCaption, L"Caption", DISPATCH_PROPERTYPUT, VT_EMPTY, {VT_BSTR}},
             &TestControl::PutCaption},
            {{kDispFireClick, L"FireClick", DISPATCH_METHOD, VT_EMPTY, {VT_BSTR}},
             &TestControl::FireClick},
            {{kDispWindowHandle, L"WindowHandle", DISPATCH_METHOD, VT_I4, {}},
             &TestControl::WindowHandle},
            {{kDispHidden, L"Hidden", DISPATCH_METHOD, VT_I4, {}}, &TestControl::Hidden},
            {{kDispUserMode, L"UserMode", DISPATCH_METHOD, VT_BOOL, {}}, &TestControl::UserMode},
            {{kDispOpenDialog, L"OpenDialog", DISPATCH_METHOD, VT_I4, {}},
             &TestControl::OpenDialog},
            {{kDispProgramString, L"ProgramString", DISPATCH_METHOD, VT_BSTR, {VT_I4}},
             &TestControl::ProgramString},
            {{kDispLeaveTicking, L"LeaveTicking", DISPATCH_METHOD, VT_EMPTY, {VT_I4}},
             &TestControl::LeaveTicking},
        };
        static const fw::FwDispatchTable<TestControl> table(entries);
        return {&table, this};
    }
    // A control created at x = 0 is made a popup, as the search bar does for its floating mode.
    bool PreCreateControlWindow(CREATESTRUCTA& create) override {
        if (create.x == 0 && create.cx == 77) {
            create.style = WS_POPUP;
            create.dwExStyle = WS_EX_TOOLWINDOW;
        }
        return create.cx != 13; // width 13: the window creation fails
    }

private:
    std::string m_caption = "initial";
};

// The property page has nothing to show.
class TestPage : public IUnknown, public fw::FwComObject {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return QueryImpl(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefImpl(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseImpl(); }

protected:
    void* FindInterface(REFIID iid) override {
        return iid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
    }
};

const fw::FwComClass kClasses[] = {
    {&kTestControlClsid, &fw::FwCreateInstance<TestControl>, "Framework Test Control",
     kTestControlProgId, "Apartment", true, kTestMiscStatus, 1501},
    {&kTestPageClsid, &fw::FwCreateInstance<TestPage>, "Framework Test Property Page",
     kTestPageProgId, "Apartment", false, 0, 0},
};
const fw::FwTypeLibrary kLibrary = {&kTestLibid, 1, 0};
const fw::FwComServer g_server(kClasses, 2, &kLibrary);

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
