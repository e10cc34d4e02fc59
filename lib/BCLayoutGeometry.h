// The layout manager's arithmetic, apart from any window: points, boxes, where a child goes when
// its parent's client size changes, and the tracking limits.
#pragma once

#include "BCWindowConstants.h"

#include <cstdint>

struct BCPoint {
    int32_t x = 0;
    int32_t y = 0;
    BCPoint() = default;
    BCPoint(int32_t px, int32_t py) : x(px), y(py) {}
    bool operator==(const BCPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const BCPoint& other) const { return !(*this == other); }
};

inline BCPoint BCMakePoint(int32_t x, int32_t y) {
    return BCPoint(x, y);
}

// One closed range per axis.
class BCBox {
public:
    BCBox() = default;
    // x from low.x to high.x, y from low.y to high.y.
    BCBox(BCPoint low, BCPoint high) : xLow(low.x), xHigh(high.x), yLow(low.y), yHigh(high.y) {}
    // A size: x from 0 to size.x, y from 0 to size.y.
    explicit BCBox(BCPoint size) : xHigh(size.x), yHigh(size.y) {}
    // Takes the other box's ranges; itself or null changes nothing.
    void Assign(const BCBox* source);

    int32_t XExtent() const { return xHigh - xLow; }
    int32_t YExtent() const { return yHigh - yLow; }
    bool operator==(const BCBox& other) const {
        return xLow == other.xLow && xHigh == other.xHigh && yLow == other.yLow &&
               yHigh == other.yHigh;
    }

    int32_t xLow = 0;
    int32_t xHigh = 0;
    int32_t yLow = 0;
    int32_t yHigh = 0;
};

// A rectangle in parent client coordinates.
struct BCRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const BCRect& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
};

// How one child follows: anchor flags (BCLM_ANCHOR_...), its rectangle when it was registered,
// and shares of the size gained against the reference rectangle (0.0 = not used).
struct BCLayoutRule {
    uint32_t flags = 0;
    BCRect recorded;
    double leftFactor = 0.0;
    double widthFactor = 0.0;
    double topFactor = 0.0;
    double heightFactor = 0.0;
};

// The child's new rectangle: anchors move its present edges by the change, factors place them
// against the recorded rectangle by the extra size.
BCRect BCLayoutPlace(const BCLayoutRule& rule, const BCRect& present, BCPoint change,
                     BCPoint extra);

// The manager's sizes and limits.
class BCLayoutSizing {
public:
    // Current size (width, height); the maximum track box is the desktop's rectangle.
    BCLayoutSizing(int32_t width, int32_t height, const BCBox& desktop);

    struct Step {
        BCPoint change; // against the current size
        BCPoint extra;  // against the reference rectangle
        bool move;      // whether the children move
    };
    // The first part of a resize: records the new size unless disabled or unchanged.
    Step BeginResize(int32_t width, int32_t height);
    // A new size without moving anything; the limits and the reference grow with it.
    BCPoint SetSize(int32_t width, int32_t height);
    // Brings the box between the minimum and the maximum box, axis by axis.
    void ClampBox(BCBox* box) const;

    void SetMinTrackBox(const BCBox& box) { m_minBox = box; }
    void SetMaxTrackBox(const BCBox& box) { m_maxBox = box; }
    void SetMinTrackWidth(int32_t n) { m_minBox = WithWidth(m_minBox, n); }
    void SetMinTrackHeight(int32_t n) { m_minBox = WithHeight(m_minBox, n); }
    void SetMaxTrackWidth(int32_t n) { m_maxBox = WithWidth(m_maxBox, n); }
    void SetMaxTrackHeight(int32_t n) { m_maxBox = WithHeight(m_maxBox, n); }
    const BCBox& MinTrackBox() const { return m_minBox; }
    const BCBox& MaxTrackBox() const { return m_maxBox; }

    void SetReference(const BCRect& reference) {
        m_reference = reference;
        m_hasReference = true;
    }
    const BCRect& Reference() const { return m_reference; }
    bool HasReference() const { return m_hasReference; }
    BCPoint CurrentSize() const { return BCPoint(m_width, m_height); }
    bool Enabled() const { return m_enabled; }

private:
    static BCBox WithWidth(const BCBox& box, int32_t n);
    static BCBox WithHeight(const BCBox& box, int32_t n);

    int32_t m_width;
    int32_t m_height;
    BCBox m_minBox;
    BCBox m_maxBox;
    BCRect m_reference;
    bool m_hasReference = false;
    bool m_enabled = true;
};
