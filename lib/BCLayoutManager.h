// Keeps the children of a resizable window in place while it is resized, and answers its
// tracking limits.
#pragma once

#include "BCLayoutGeometry.h"

#include <windows.h>

#include <vector>

struct BCLayoutEntry {
    HWND child = nullptr;
    BCLayoutRule rule;
};

class BCLayoutManager {
public:
    // Without a reference rectangle the window's normal client rectangle is taken; without
    // either it is set by SetWindow.
    explicit BCLayoutManager(HWND window = nullptr, int width = 0, int height = 0,
                             const RECT* reference = nullptr);
    ~BCLayoutManager();
    BCLayoutManager(const BCLayoutManager&) = delete;
    BCLayoutManager& operator=(const BCLayoutManager&) = delete;

    void SetWindow(HWND window, const RECT* reference = nullptr);
    // The recorded rectangle is the given one, else the child's normal rectangle.
    void AddWindow(HWND child, uint32_t flags, const RECT* rect = nullptr);
    void AddWindowWithFactors(HWND child, uint32_t flags, double leftFactor, double widthFactor,
                              double topFactor, double heightFactor);
    // Removes the first entry of the child.
    void RemoveWindow(HWND child);

    // Moves the children for the new client size in one batch; the change of size.
    BCPoint Resize(int width, int height);
    // Records a new client size without moving anything.
    BCPoint SetSize(int width, int height);
    // The same from the size of the whole window.
    BCPoint SetClientSize(int windowWidth, int windowHeight);

    void GetMinMaxInfo(MINMAXINFO* info) const;
    void SetMinTrackBox(const BCBox& box) { m_sizing.SetMinTrackBox(box); }
    void SetMaxTrackBox(const BCBox& box) { m_sizing.SetMaxTrackBox(box); }
    void SetMinTrackWidth(int n) { m_sizing.SetMinTrackWidth(n); }
    void SetMinTrackHeight(int n) { m_sizing.SetMinTrackHeight(n); }
    void SetMaxTrackWidth(int n) { m_sizing.SetMaxTrackWidth(n); }
    void SetMaxTrackHeight(int n) { m_sizing.SetMaxTrackHeight(n); }
    void ClampBox(BCBox* box) const { m_sizing.ClampBox(box); }

    HWND Window() const { return m_window; }
    const std::vector<BCLayoutEntry>& Entries() const { return m_entries; }

private:
    void TakeReference(HWND window, const RECT* reference);

    std::vector<BCLayoutEntry> m_entries;
    HWND m_window = nullptr;
    BCLayoutSizing m_sizing;
};

// The window's rectangle when restored (parent client coordinates for a child); the result of
// GetWindowPlacement.
BOOL GetNormalRect(HWND window, RECT* rect);
// The normal rectangle less the window's frame; not written when the placement is unknown.
void GetNormalClientRect(HWND window, RECT* rect);
