#include "FwDialog.h"

#include "FwModule.h"
#include "FwPump.h"

#include <cstdlib>

namespace fw {

namespace {

int ParseWhole(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return 0;
    std::string trimmed = text.substr(begin, end - begin + 1);
    char* rest = nullptr;
    long value = std::strtol(trimmed.c_str(), &rest, 10);
    if (!rest || *rest != '\0')
        return 0;
    return static_cast<int>(value);
}

std::string WindowText(HWND window) {
    FwWindow wrapper(window);
    return wrapper.GetText();
}

bool IsClass(HWND window, const char* name) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    return lstrcmpiA(className, name) == 0;
}

} // namespace

HWND FwExchange::Item(int id) {
    HWND item = GetDlgItem(m_dialog.Handle(), id);
    if (!item)
        m_failed = true;
    return item;
}

void FwExchange::Text(int id, std::string& value, int maxChars) {
    HWND item = Item(id);
    if (!item)
        return;
    if (m_save) {
        value = WindowText(item);
        if (maxChars > 0 && value.size() > static_cast<size_t>(maxChars))
            value.resize(static_cast<size_t>(maxChars));
        return;
    }
    if (maxChars > 0) {
        if (IsClass(item, "Edit"))
            SendMessageA(item, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
        else if (IsClass(item, "ComboBox"))
            SendMessageA(item, CB_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    }
    SetWindowTextA(item, value.c_str());
}

void FwExchange::Int(int id, int& value) {
    HWND item = Item(id);
    if (!item)
        return;
    if (m_save)
        value = ParseWhole(WindowText(item));
    else
        SetWindowTextA(item, std::to_string(value).c_str());
}

void FwExchange::Check(int id, int& value) {
    HWND item = Item(id);
    if (!item)
        return;
    if (m_save)
        value = static_cast<int>(SendMessageA(item, BM_GETCHECK, 0, 0));
    else
        SendMessageA(item, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void FwExchange::Radio(int firstId, int& value) {
    HWND item = Item(firstId);
    if (!item)
        return;
    int index = 0;
    int found = -1;
    for (HWND button = item; button; button = GetWindow(button, GW_HWNDNEXT)) {
        LONG style = GetWindowLongA(button, GWL_STYLE);
        if (button != item && (style & WS_GROUP))
            break;
        LONG kind = style & BS_TYPEMASK;
        if (!IsClass(button, "Button") || (kind != BS_RADIOBUTTON && kind != BS_AUTORADIOBUTTON))
            continue;
        if (m_save) {
            if (found < 0 && SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
                found = index;
        } else {
            SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
    if (m_save)
        value = found;
}

void FwExchange::ComboIndex(int id, int& value) {
    HWND item = Item(id);
    if (!item)
        return;
    if (m_save)
        value = static_cast<int>(SendMessageA(item, CB_GETCURSEL, 0, 0));
    else
        SendMessageA(item, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

void FwExchange::Bind(int id, FwWindow& control) {
    if (control.IsBound())
        return;
    HWND item = Item(id);
    if (item && !control.Subclass(item))
        m_failed = true;
}

FwDialog::FwDialog(UINT templateId, HWND parent) : m_templateId(templateId), m_parent(parent) {}

FwDialog::FwDialog(LPCSTR templateName, HWND parent) : m_parent(parent) {
    if (IS_INTRESOURCE(templateName))
        m_templateId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(templateName));
    else if (templateName)
        m_templateName = templateName;
}

void FwDialog::SetTemplate(UINT templateId) {
    m_templateId = templateId;
    m_templateName.clear();
}

LPCSTR FwDialog::TemplateName() const {
    return m_templateName.empty() ? MAKEINTRESOURCEA(m_templateId) : m_templateName.c_str();
}

INT_PTR CALLBACK FwDialog::DialogProc(HWND, UINT, WPARAM, LPARAM) {
    // Every message went through the object's window procedure already.
    return FALSE;
}

bool FwDialog::CreateFromTemplate(HWND parent) {
    if (Handle())
        return false;
    HINSTANCE module = nullptr;
    const DLGTEMPLATE* dialogTemplate = FwModule::FindDialog(TemplateName(), &module);
    if (!dialogTemplate)
        return false;
    FwWindow* previous = nullptr;
    BeginCreate(this, &previous);
    m_inCreate = true;
    HWND window = CreateDialogIndirectParamA(module, dialogTemplate, parent, &DialogProc, 0);
    m_inCreate = false;
    EndCreate(previous);
    if (!window) {
        Unbind();
        return false;
    }
    if (!IsBound())
        Bind(window);
    m_owned = true;
    return true;
}

bool FwDialog::CreateModeless(HWND owner) {
    m_modal = false;
    m_parent = owner;
    return CreateFromTemplate(owner);
}

bool FwDialog::CreateChild(HWND parent) {
    m_modal = false;
    m_parent = parent;
    return CreateFromTemplate(parent);
}

INT_PTR FwDialog::DoModal() {
    HWND owner = m_parent;
    if (owner && (GetWindowLongA(owner, GWL_STYLE) & WS_CHILD))
        owner = GetAncestor(owner, GA_ROOT);
    m_modal = true;
    m_ended = false;
    m_endCode = -1;
    if (!CreateFromTemplate(owner)) {
        m_modal = false;
        return -1;
    }
    HWND dialog = Handle();
    bool disabledOwner = false;

    // Whatever way the loop ends, the owner is enabled again before the dialog goes, so the
    // activation returns to it.
    struct Finish {
        FwDialog& self;
        HWND dialog;
        HWND owner;
        bool& disabledOwner;
        ~Finish() {
            if (::IsWindow(dialog))
                ::SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                               SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE |
                                   SWP_NOZORDER);
            if (disabledOwner)
                ::EnableWindow(owner, TRUE);
            if (owner && ::IsWindow(owner) && ::GetActiveWindow() == dialog)
                ::SetActiveWindow(owner);
            self.m_modal = false;
            if (::IsWindow(dialog))
                ::DestroyWindow(dialog);
        }
    };
    int code;
    {
        Finish finish{*this, dialog, owner, disabledOwner};
        if (!m_ended) {
            if (owner && ::IsWindowEnabled(owner)) {
                ::EnableWindow(owner, FALSE);
                disabledOwner = true;
            }
            ::ShowWindow(dialog, SW_SHOWNORMAL);
            if (!FwPump::RunModal(dialog, owner, m_ended))
                m_endCode = -1;
        }
        code = m_endCode;
    }
    return code;
}

void FwDialog::EndDialog(int code) {
    m_endCode = code;
    if (m_modal) {
        m_ended = true;
        if (Handle())
            PostMessage(WM_NULL);
    } else if (Handle()) {
        ShowWindow(SW_HIDE);
    }
}

bool FwDialog::UpdateData(bool save) {
    FwExchange exchange(*this, save);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

bool FwDialog::PreTranslateMessage(MSG* message) {
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return false;
    if (!Handle() || (GetStyle() & WS_CHILD))
        return false; // a page: its top-level dialog navigates
    return IsDialogMessageA(Handle(), message) != FALSE;
}

BOOL FwDialog::OnInitDialog() {
    UpdateData(false);
    return TRUE;
}

void FwDialog::OnOK() {
    if (!UpdateData(true))
        return;
    if (m_modal)
        EndDialog(IDOK);
    else
        DestroyWindow();
}

void FwDialog::OnCancel() {
    if (m_modal)
        EndDialog(IDCANCEL);
    else
        DestroyWindow();
}

void FwDialog::DoDataExchange(FwExchange&) {}

LRESULT FwDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return FwWindow::WindowProc(message, wParam, lParam);
}

bool FwDialog::OnCommand(UINT id, UINT code, HWND control) {
    if (!FwCommandCodeMatches(kFwClicked, code, control))
        return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

} // namespace fw
