// Dialogs from templates in the module's resources (else the executable's): modal, modeless
// and child pages, with a little data exchange. Every message reaches the object's window
// procedure before the system's dialog procedure, so handler results are the message results.
#pragma once

#include "FwWindow.h"

#include <string>

namespace fw {

class FwDialog;

// Moves values between the dialog's controls and the object's members.
class FwExchange {
public:
    FwExchange(FwDialog& dialog, bool save) : m_dialog(dialog), m_save(save) {}
    bool Saving() const { return m_save; }
    bool Failed() const { return m_failed; }
    void Fail() { m_failed = true; }

    // Loading also limits an edit or combo box to maxChars (0: no limit); saving keeps at
    // most maxChars.
    void Text(int id, std::string& value, int maxChars = 0);
    // A whole number; text that is not one saves as 0.
    void Int(int id, int& value);
    void Check(int id, int& value);
    // The group of radio buttons from firstId to the next group start: the index of the
    // checked one, -1 for none.
    void Radio(int firstId, int& value);
    void ComboIndex(int id, int& value);
    // Binds the object to the control (once).
    void Bind(int id, FwWindow& control);

private:
    HWND Item(int id);
    FwDialog& m_dialog;
    bool m_save;
    bool m_failed = false;
};

class FwDialog : public FwWindow {
public:
    explicit FwDialog(UINT templateId, HWND parent = nullptr);
    FwDialog(LPCSTR templateName, HWND parent);

    // Runs the dialog over its parent's top-level window, which is disabled meanwhile. The
    // result is the code given to EndDialog, or -1 when the window cannot be created or the
    // program is quitting.
    INT_PTR DoModal();
    // A modeless dialog owned by the window (or none).
    bool CreateModeless(HWND owner);
    // A page: the template's window as a child of the parent.
    bool CreateChild(HWND parent);
    // Ends a modal dialog with the code; hides a modeless one.
    void EndDialog(int code);
    bool IsModal() const { return m_modal; }
    int EndCode() const { return m_endCode; }
    bool UpdateData(bool save);
    HWND ParentWindow() const { return m_parent; }
    void SetParentWindow(HWND parent) { m_parent = parent; }

    // Dialog navigation for a top-level dialog.
    bool PreTranslateMessage(MSG* message) override;

protected:
    void SetTemplate(UINT templateId);
    // Default: loads the exchanged data; TRUE lets the system set the focus.
    virtual BOOL OnInitDialog();
    // Defaults: OK saves the data and ends (modal) or destroys (modeless) the dialog; Cancel
    // ends or destroys it.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(FwExchange& exchange);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    bool CreateFromTemplate(HWND parent);
    LPCSTR TemplateName() const;
    static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);

    UINT m_templateId = 0;
    std::string m_templateName;
    HWND m_parent = nullptr;
    bool m_modal = false;
    bool m_ended = false;
    int m_endCode = -1;
};

} // namespace fw
