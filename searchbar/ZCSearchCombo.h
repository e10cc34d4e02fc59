// The bar's combo boxes (the search field, the tool and the group combo) and the subclass of the
// search field's edit: their keys, tooltips and list picks, which they hand to the bar.
#pragma once

#include "FwControls.h"
#include "FwToolTip.h"

#include <string>

// Sent by the bar to the field's edit once it is subclassed: the edit makes its tooltip.
constexpr UINT kZMCreateFieldTip = WM_USER + 1000;

// What the field's edit and the combos ask of the bar.
class ZISearchFieldOwner {
public:
    // The field's edit got (true) or lost the focus.
    virtual void OnFieldFocus(bool gained) = 0;
    // An entry of the field's list is in the field now: by the arrow keys (the combo put it
    // there) or picked from the list.
    virtual void OnFieldPicked(const std::string& text, bool byKeys) = 0;
    // In the host's window, a browser of the preferred kind takes the Backspace key down: the
    // field then deletes a character itself when the key is let go.
    virtual bool FieldDeletesOnKeyUp() const = 0;

protected:
    ~ZISearchFieldOwner() = default;
};

class ZCSearchCombo : public fw::FwComboBox {
public:
    explicit ZCSearchCombo(ZISearchFieldOwner& owner) : m_owner(owner) {}

    // Enter, Up or Down pressed in the field's edit. True when the key is dealt with and the
    // edit's own handling must not move the list a second step.
    bool OnFieldKey(UINT key);
    // The list was replaced: the arrow keys start from its ends again.
    void ForgetArrowPosition() { m_lastArrowIndex = -1; }

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnReflectedCommand(UINT code) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;

private:
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    // NM_RETURN with the combo's id to the bar.
    void NotifyReturn();

    ZISearchFieldOwner& m_owner;
    bool m_keyboardSelection = false;
    int m_lastArrowIndex = -1;
    fw::FwToolTip m_toolTip;
};

// The search field's edit, subclassed.
class ZCSearchEdit : public fw::FwWindow {
public:
    ZCSearchEdit(ZISearchFieldOwner& owner, ZCSearchCombo& field)
        : m_owner(owner), m_field(field) {}

    // Gives the edit its own procedure back and lets its tooltip go.
    void Detach();

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnCreateTip(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnMiddleDoubleClick(WPARAM wParam, LPARAM lParam);
    void DeleteBeforeCaret();

    ZISearchFieldOwner& m_owner;
    ZCSearchCombo& m_field;
    // The Backspace character came through since the key went down: the edit has deleted.
    bool m_backspaceTyped = false;
    fw::FwToolTip m_toolTip;
};
