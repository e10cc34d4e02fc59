// The arithmetic of an odometer counter: for each digit position (the lowest first) the
// vertical offset into a strip of 11 digit cells (0 to 9, then 0 again), so that a digit can
// roll from one value to the next, 9 rolling on to 0 when counting up.
#pragma once

#include <cstdint>
#include <vector>

class ZCDigitRoll {
public:
    // Cell height in pixels and the number of positions; digits beyond them are not shown.
    void SetGeometry(int digitHeight, int digitCount);
    int DigitHeight() const { return m_digitHeight; }
    int DigitCount() const { return static_cast<int>(m_offsets.size()); }
    // Ten cells: an offset is always below it.
    int Cycle() const { return m_digitHeight * 10; }

    // The digits of the value at rest. Negative values show as 0.
    void SetValue(int32_t value);
    // The digits percent (0 to 100) of the way from start to target, every digit rolling in
    // the direction of the whole count.
    void SetFraction(int32_t start, int32_t target, int percent);

    const std::vector<int>& Offsets() const { return m_offsets; }
    // The digit a position shows whole, or -1 between two digits.
    int ShownDigit(int position) const;

private:
    int m_digitHeight = 0;
    std::vector<int> m_offsets = std::vector<int>(1, 0);
};
