#include "BCLayoutManager.h"

#include <algorithm>

namespace {

BCRect ToBC(const RECT& r) {
    BCRect out;
    out.left = r.left;
    out.top = r.top;
    out.right = r.right;
    out.bottom = r.bottom;
    return out;
}

BCBox DesktopBox() {
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    return BCBox(BCPoint(desktop.left, desktop.top), BCPoint(desktop.right, desktop.bottom));
}

// The rectangle that AdjustWindowRectEx makes of the given one for the window's frame.
RECT AdjustedForFrame(HWND window, RECT rect) {
    DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
    // A child's "menu" is its id.
    BOOL hasMenu = !(style & WS_CHILD) && GetMenu(window) != nullptr;
    AdjustWindowRectEx(&rect, style, hasMenu, exStyle);
    return rect;
}

} // namespace

BOOL GetNormalRect(HWND window, RECT* rect) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    BOOL got = GetWindowPlacement(window, &placement);
    if (got && rect)
        *rect = placement.rcNormalPosition;
    return got;
}

void GetNormalClientRect(HWND window, RECT* rect) {
    RECT normal;
    if (!rect || !GetNormalRect(window, &normal))
        return;
    RECT adjusted = AdjustedForFrame(window, normal);
    rect->left = 2 * normal.left - adjusted.left;
    rect->top = 2 * normal.top - adjusted.top;
    rect->right = 2 * normal.right - adjusted.right;
    rect->bottom = 2 * normal.bottom - adjusted.bottom;
}

BCLayoutManager::BCLayoutManager(HWND window, int width, int height, const RECT* reference)
    : m_window(window), m_sizing(width, height, DesktopBox()) {
    if (reference || window)
        TakeReference(window, reference);
}

BCLayoutManager::~BCLayoutManager() = default;

void BCLayoutManager::SetWindow(HWND window, const RECT* reference) {
    m_window = window;
    TakeReference(window, reference);
}

void BCLayoutManager::TakeReference(HWND window, const RECT* reference) {
    if (reference) {
        m_sizing.SetReference(ToBC(*reference));
        return;
    }
    RECT client;
    if (GetNormalRect(window, &client)) {
        GetNormalClientRect(window, &client);
        m_sizing.SetReference(ToBC(client));
    }
}

void BCLayoutManager::AddWindow(HWND child, uint32_t flags, const RECT* rect) {
    BCLayoutEntry entry;
    entry.child = child;
    entry.rule.flags = flags;
    RECT recorded = {};
    if (rect)
        recorded = *rect;
    else
        GetNormalRect(child, &recorded);
    entry.rule.recorded = ToBC(recorded);
    m_entries.push_back(entry);
}

void BCLayoutManager::AddWindowWithFactors(HWND child, uint32_t flags, double leftFactor,
                                           double widthFactor, double topFactor,
                                           double heightFactor) {
    AddWindow(child, flags, nullptr);
    BCLayoutRule& rule = m_entries.back().rule;
    rule.leftFactor = leftFactor;
    rule.widthFactor = widthFactor;
    rule.topFactor = topFactor;
    rule.heightFactor = heightFactor;
}

void BCLayoutManager::RemoveWindow(HWND child) {
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [child](const BCLayoutEntry& entry) { return entry.child == child; });
    if (found != m_entries.end())
        m_entries.erase(found);
}

BCPoint BCLayoutManager::Resize(int width, int height) {
    BCLayoutSizing::Step step = m_sizing.BeginResize(width, height);
    if (!step.move)
        return step.change;
    // A child destroyed without being removed has no rectangle to move, and its failed
    // DeferWindowPos would stop every child after it: such entries are dropped.
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(),
                       [](const BCLayoutEntry& entry) { return !IsWindow(entry.child); }),
        m_entries.end());
    HDWP batch = BeginDeferWindowPos(static_cast<int>(m_entries.size()));
    for (const BCLayoutEntry& entry : m_entries) {
        if (!batch)
            break;
        RECT present = {};
        GetNormalRect(entry.child, &present);
        BCRect r = BCLayoutPlace(entry.rule, ToBC(present), step.change, step.extra);
        batch = DeferWindowPos(batch, entry.child, nullptr, r.left, r.top, r.Width(), r.Height(),
                               SWP_NOZORDER);
    }
    if (batch)
        EndDeferWindowPos(batch);
    return step.change;
}

BCPoint BCLayoutManager::SetSize(int width, int height) {
    return m_sizing.SetSize(width, height);
}

BCPoint BCLayoutManager::SetClientSize(int windowWidth, int windowHeight) {
    RECT adjusted = AdjustedForFrame(m_window, RECT{0, 0, windowWidth, windowHeight});
    return SetSize(2 * windowWidth - (adjusted.right - adjusted.left),
                   2 * windowHeight - (adjusted.bottom - adjusted.top));
}

void BCLayoutManager::GetMinMaxInfo(MINMAXINFO* info) const {
    if (!info || !m_sizing.Enabled())
        return;
    info->ptMinTrackSize.x = m_sizing.MinTrackBox().XExtent();
    info->ptMinTrackSize.y = m_sizing.MinTrackBox().YExtent();
    info->ptMaxTrackSize.x = m_sizing.MaxTrackBox().XExtent();
    info->ptMaxTrackSize.y = m_sizing.MaxTrackBox().YExtent();
}
