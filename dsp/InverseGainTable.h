// Gain tables of the peak limiters: 32768 entries indexed by level, read
// with linear interpolation. Beyond the last interpolated point the gain
// keeps following the table's own law (scale / level) so no level escapes
// the ceiling; a NaN level reads the last point instead of an undefined
// index. The entries depend on nothing but the law, so each law's table is
// built once per process (see SharedEntries) and every limiter reads it.
#pragma once

#include "DspCommon.h"

class InverseGainTable {
public:
    static constexpr int kSize = 32768;
    static constexpr float kTop = 32760.0f;

    // A law's entries, filled in place by fill(float* entries) the first
    // time the law is asked for (thread-safe, as function statics are):
    //   static const InverseGainTable::SharedEntries entries(fillMyLaw);
    struct SharedEntries {
        template <class Fill>
        explicit SharedEntries(Fill fill) { fill(values); }
        float values[kSize] = {};
    };

    // tailScale is the law past the end, target = tailScale / position.
    InverseGainTable(const SharedEntries& entries, float tailScale)
        : entries_(entries.values), tailScale_(tailScale) {}

    const float* entries() const { return entries_; }

    // position = level in table steps (non-negative, or NaN).
    float lookup(float position) const {
        if (rarely(position > kTop)) return tailScale_ / position;
        if (rarely(!(position <= kTop))) position = kTop;  // NaN
        const float* t = entries_;
        const int i = static_cast<int>(position);
        return t[i] + (t[i + 1] - t[i]) * (position - static_cast<float>(i));
    }

private:
    const float* entries_;
    float tailScale_;
};
