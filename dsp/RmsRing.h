// The 64-entry ring of detector values behind the RMS compressors, with its
// running sum. Shared by every compressor of the RMS family.
#pragma once

class RmsRing {
public:
    static constexpr int kSize = 64;

    void reset() {
        for (double& v : values_) v = 0.0;
        index_ = 0;
        sum_ = 0.0;
    }

    // Replaces the oldest value and returns the new sum; rounding residue
    // and sums below 1e-6 become exactly 0 so the root never sees a
    // negative number.
    double push(double v) {
        sum_ = sum_ - values_[index_] + v;
        if (sum_ < 1e-6) sum_ = 0.0;
        values_[index_] = v;
        index_ = (index_ + 1) & (kSize - 1);
        return sum_;
    }

    double sum() const { return sum_; }
    int index() const { return index_; }

private:
    double values_[kSize] = {};
    int index_ = 0;
    double sum_ = 0.0;
};
