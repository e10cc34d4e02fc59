// Four rows of a user's interests (category icon, category name, keywords), which the user can
// select, clear with Delete or edit by a double click.
#pragma once

#include "BCWindowConstants.h"
#include "FwImageList.h"
#include "FwWindow.h"

#include <cstdint>
#include <string>

// Edits a row in place: the code, the category name and the keywords; 1 when the row is to be
// replaced by what it wrote.
using BCInterestEditProc = int (*)(uint16_t* code, std::string& name, std::string& keywords,
                                   void* context);

class BCInterBitmap : public fw::FwWindow {
public:
    BCInterBitmap(BOOL readOnly, void* context);
    ~BCInterBitmap() override;

    // A child window of a class of its own that takes double clicks.
    bool Create(const RECT& rect, HWND parent, UINT id);
    // In the place of the dialog's control with that id, which goes, and with its id.
    bool CreateInPlaceOf(HWND dialog, UINT id);
    // The four rows; a null text stands for an empty one.
    void SetItems(const char* const names[kBCInterestRows],
                  const char* const keywords[kBCInterestRows],
                  const uint16_t codes[kBCInterestRows], BCInterestEditProc callback);
    void SetBkColor(COLORREF color);

    int GetSelectedRow() const { return m_selected; }
    uint16_t GetCode(int row) const;
    std::string GetName(int row) const;
    std::string GetKeywords(int row) const;
    // The row under a point in client coordinates, or -1.
    int HitTest(POINT point) const;
    bool IsHoverFrameDrawn() const { return m_frameDrawn; }
    RECT HoverFrame() const { return m_frameRect; }

    // The category icons: image k belongs to category code 100 + k. The owner fills it.
    fw::FwImageList m_imageList;

protected:
    void OnPaint() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    struct Row {
        uint16_t code = 0;
        std::string keywords;
        std::string name;
    };

    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    int RowHeight() const;
    RECT WindowRectInClient() const;
    void DrawFrame(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
    static bool ValidRow(int row) { return row >= 0 && row < kBCInterestRows; }

    int m_selected = -1;
    Row m_rows[kBCInterestRows];
    bool m_frameDrawn = false;
    BCInterestEditProc m_callback = nullptr;
    RECT m_frameRect = {};
    COLORREF m_highlight;
    COLORREF m_shadow;
    COLORREF m_bkColor;
    BOOL m_readOnly;
    void* m_context;
};
