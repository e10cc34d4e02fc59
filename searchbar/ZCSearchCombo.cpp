#include "ZCSearchCombo.h"

#include "BCWindowSupport.h"
#include "ZCSearchField.h"

namespace {

bool IsTextRequest(const NMHDR* header) {
    return header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW;
}

} // namespace

int ZCSearchCombo::OnCreate(CREATESTRUCTA* create) {
    if (FwComboBox::OnCreate(create) == -1)
        return -1;
    BCCreateButtonToolTip(m_toolTip, Handle());
    return 0;
}

void ZCSearchCombo::OnDestroy() {
    m_toolTip.DestroyWindow();
    FwComboBox::OnDestroy();
}

bool ZCSearchCombo::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCSearchCombo> table[] = {
        {WM_KEYDOWN, &ZCSearchCombo::OnKeyDown},
        {WM_KEYUP, &ZCSearchCombo::OnKeyUp},
        {WM_MOUSEMOVE, &ZCSearchCombo::OnMouseMove},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwComboBox::OnMessage(message, wParam, lParam, result);
}

bool ZCSearchCombo::OnFieldKey(UINT key) {
    if (key == VK_RETURN) {
        NotifyReturn();
        return false;
    }
    const int index = ArrowStep(m_lastArrowIndex, GetCount(), key == VK_UP);
    if (index < 0)
        return false;
    SetCurSel(index);
    m_lastArrowIndex = index;
    m_keyboardSelection = true;
    m_owner.OnFieldPicked(GetLBText(index), true);
    return true;
}

// The field's keys come through its edit; a combo without one has the keys itself.
LRESULT ZCSearchCombo::OnKeyDown(WPARAM wParam, LPARAM) {
    if (wParam == VK_RETURN && !GetEditWindow())
        NotifyReturn();
    return Default();
}

LRESULT ZCSearchCombo::OnKeyUp(WPARAM wParam, LPARAM) {
    if (wParam == VK_ESCAPE)
        ::SetFocus(GetParent());
    return Default();
}

LRESULT ZCSearchCombo::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    BCRelayMouseMove(m_toolTip, Handle(), wParam, lParam);
    return Default();
}

void ZCSearchCombo::NotifyReturn() {
    NMHDR header = {Handle(), static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(NM_RETURN)};
    ::SendMessageA(GetParent(), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// A pick from the field's list; the tool and group combos hold one entry and never change it.
bool ZCSearchCombo::OnReflectedCommand(UINT code) {
    if (code != CBN_SELCHANGE || !GetEditWindow())
        return false;
    const bool byKeys = m_keyboardSelection;
    m_keyboardSelection = false;
    const int index = GetCurSel();
    if (index >= 0)
        m_owner.OnFieldPicked(GetLBText(index), byKeys);
    return true;
}

// The edit's tooltip asks the edit's parent, this combo; the bar knows the text.
bool ZCSearchCombo::OnNotify(NMHDR* header, LRESULT& result) {
    if (!IsTextRequest(header))
        return FwComboBox::OnNotify(header, result);
    result =
        ::SendMessageA(GetParent(), WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
    return true;
}

void ZCSearchEdit::Detach() {
    m_toolTip.DestroyWindow();
    if (Handle())
        Unsubclass();
}

bool ZCSearchEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCSearchEdit> table[] = {
        {WM_KEYDOWN, &ZCSearchEdit::OnKeyDown},
        {WM_KEYUP, &ZCSearchEdit::OnKeyUp},
        {WM_CHAR, &ZCSearchEdit::OnChar},
        {WM_MOUSEMOVE, &ZCSearchEdit::OnMouseMove},
        {kZMCreateFieldTip, &ZCSearchEdit::OnCreateTip},
        {WM_SETFOCUS, &ZCSearchEdit::OnSetFocus},
        {WM_KILLFOCUS, &ZCSearchEdit::OnKillFocus},
        {WM_MBUTTONDBLCLK, &ZCSearchEdit::OnMiddleDoubleClick},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwWindow::OnMessage(message, wParam, lParam, result);
}

LRESULT ZCSearchEdit::OnKeyDown(WPARAM wParam, LPARAM) {
    if (wParam == VK_BACK)
        m_backspaceTyped = false;
    if ((wParam == VK_RETURN || wParam == VK_UP || wParam == VK_DOWN) &&
        m_field.OnFieldKey(static_cast<UINT>(wParam)))
        return 0;
    return Default();
}

// A host whose browser takes the key down leaves the deleting to the field; a key that came
// through has deleted already.
LRESULT ZCSearchEdit::OnKeyUp(WPARAM wParam, LPARAM) {
    if (wParam == VK_BACK) {
        if (!m_backspaceTyped && m_owner.FieldDeletesOnKeyUp())
            DeleteBeforeCaret();
        m_backspaceTyped = false;
    }
    return Default();
}

void ZCSearchEdit::DeleteBeforeCaret() {
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start == end) {
        if (start == 0)
            return;
        SendMessage(EM_SETSEL, start - 1, static_cast<LPARAM>(start));
    }
    SendMessage(EM_SCROLLCARET);
    SendMessage(WM_CLEAR);
}

// The field is one line that Enter searches and Tab and Escape leave alone: they would only
// beep.
LRESULT ZCSearchEdit::OnChar(WPARAM wParam, LPARAM) {
    if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE)
        return 0;
    if (wParam == VK_BACK)
        m_backspaceTyped = true;
    return Default();
}

LRESULT ZCSearchEdit::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    BCRelayMouseMove(m_toolTip, Handle(), wParam, lParam);
    return Default();
}

LRESULT ZCSearchEdit::OnCreateTip(WPARAM, LPARAM) {
    if (!m_toolTip.Handle())
        BCCreateButtonToolTip(m_toolTip, Handle());
    return 0;
}

LRESULT ZCSearchEdit::OnSetFocus(WPARAM, LPARAM) {
    LRESULT result = Default();
    m_owner.OnFieldFocus(true);
    return result;
}

LRESULT ZCSearchEdit::OnKillFocus(WPARAM, LPARAM) {
    LRESULT result = Default();
    m_owner.OnFieldFocus(false);
    return result;
}

LRESULT ZCSearchEdit::OnMiddleDoubleClick(WPARAM, LPARAM) {
    ::SetFocus(Handle());
    return Default();
}
