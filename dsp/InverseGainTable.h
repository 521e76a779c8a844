// Gain tables of the peak limiters: 32768 entries indexed by level, read
// with linear interpolation. Beyond the last interpolated point the gain
// keeps following the table's own law (scale / level) so no level escapes
// the ceiling; a NaN level reads the last point instead of an undefined
// index.
#pragma once

#include <memory>

class InverseGainTable {
public:
    static constexpr int kSize = 32768;
    static constexpr float kTop = 32760.0f;

    // entries[i] is filled by the owner; tailScale is the law past the end,
    // target = tailScale / position.
    InverseGainTable() : entries_(new float[kSize]()) {}

    float* entries() { return entries_.get(); }
    const float* entries() const { return entries_.get(); }
    void setTailScale(float scale) { tailScale_ = scale; }

    // position = level in table steps (non-negative, or NaN).
    float lookup(float position) const {
        if (position > kTop) return tailScale_ / position;
        if (!(position <= kTop)) position = kTop;  // NaN
        const float* t = entries_.get();
        const int i = static_cast<int>(position);
        return t[i] + (t[i + 1] - t[i]) * (position - static_cast<float>(i));
    }

private:
    std::unique_ptr<float[]> entries_;
    float tailScale_ = 0.0f;
};
