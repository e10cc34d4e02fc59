#include "BCLayoutGeometry.h"

#include <cmath>
#include <limits>

namespace {

// Edges stay inside the 32-bit range however far a wild change or factor pushes them.
int32_t Clamped(double value) {
    if (!(value >= std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

int32_t Sum(int32_t a, int32_t b) {
    return Clamped(static_cast<double>(a) + static_cast<double>(b));
}

// The sum is formed in double precision and truncated toward zero.
int32_t Truncated(int32_t base, double factor, int32_t amount) {
    return Clamped(std::trunc(static_cast<double>(base) + factor * static_cast<double>(amount)));
}

// One axis of a placement: the low and high edges, the change and the extra size, the
// recorded low edge and length, the anchors of the two edges and the two factors.
void PlaceAxis(int32_t& low, int32_t& high, int32_t change, int32_t extra, int32_t recordedLow,
               int32_t recordedLength, bool lowAnchor, bool highAnchor, double offsetFactor,
               double lengthFactor) {
    if (highAnchor) {
        high = Sum(high, change);
        if (!lowAnchor)
            low = Sum(low, change);
    }
    if (offsetFactor != 0.0) {
        low = Truncated(recordedLow, offsetFactor, extra);
        if (lengthFactor == 0.0 && !highAnchor)
            high = Sum(low, recordedLength);
    }
    if (lengthFactor != 0.0)
        high = Truncated(Sum(low, recordedLength), lengthFactor, extra);
}

} // namespace

void BCBox::Assign(const BCBox* source) {
    if (!source || source == this)
        return;
    *this = *source;
}

BCRect BCLayoutPlace(const BCLayoutRule& rule, const BCRect& present, BCPoint change,
                     BCPoint extra) {
    BCRect r = present;
    PlaceAxis(r.left, r.right, change.x, extra.x, rule.recorded.left, rule.recorded.Width(),
              rule.flags & BCLM_ANCHOR_LEFT, rule.flags & BCLM_ANCHOR_RIGHT, rule.leftFactor,
              rule.widthFactor);
    PlaceAxis(r.top, r.bottom, change.y, extra.y, rule.recorded.top, rule.recorded.Height(),
              rule.flags & BCLM_ANCHOR_TOP, rule.flags & BCLM_ANCHOR_BOTTOM, rule.topFactor,
              rule.heightFactor);
    return r;
}

BCLayoutSizing::BCLayoutSizing(int32_t width, int32_t height, const BCBox& desktop)
    : m_width(width), m_height(height), m_maxBox(desktop) {}

BCLayoutSizing::Step BCLayoutSizing::BeginResize(int32_t width, int32_t height) {
    Step step;
    step.change = BCPoint(width - m_width, height - m_height);
    step.move = false;
    if (!m_enabled)
        return step;
    step.extra = BCPoint(width - m_reference.Width(), height - m_reference.Height());
    if (step.change == BCPoint())
        return step;
    m_width = width;
    m_height = height;
    step.move = true;
    return step;
}

BCPoint BCLayoutSizing::SetSize(int32_t width, int32_t height) {
    BCPoint change(width - m_width, height - m_height);
    m_minBox.xHigh += change.x;
    m_minBox.yHigh += change.y;
    m_maxBox.xHigh += change.x;
    m_maxBox.yHigh += change.y;
    m_reference.right += change.x;
    m_reference.bottom += change.y;
    m_width = width;
    m_height = height;
    return change;
}

void BCLayoutSizing::ClampBox(BCBox* box) const {
    if (!box || !m_enabled)
        return;
    auto clampAxis = [](int32_t& low, int32_t& high, int32_t minLow, int32_t minHigh,
                        int32_t maxLow, int32_t maxHigh) {
        if (low > minLow)
            low = minLow;
        else if (low < maxLow)
            low = maxLow;
        if (high > maxHigh)
            high = maxHigh;
        else if (high < minHigh)
            high = minHigh;
    };
    clampAxis(box->xLow, box->xHigh, m_minBox.xLow, m_minBox.xHigh, m_maxBox.xLow, m_maxBox.xHigh);
    clampAxis(box->yLow, box->yHigh, m_minBox.yLow, m_minBox.yHigh, m_maxBox.yLow, m_maxBox.yHigh);
}

BCBox BCLayoutSizing::WithWidth(const BCBox& box, int32_t n) {
    return BCBox(BCPoint(box.xLow + n, box.YExtent()));
}

BCBox BCLayoutSizing::WithHeight(const BCBox& box, int32_t n) {
    return BCBox(BCPoint(box.XExtent(), box.yLow + n));
}
