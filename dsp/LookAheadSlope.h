// The block step shared by the maximisers: when it is due, and the
// look-ahead slope it computes. Of the ten history entries
// ending with the oldest one (about to be overwritten), each gives the slope
// that brings the gain to ceiling / entry over its weighted distance, and the
// steepest fall wins. An empty entry divides to +inf and never wins.
#pragma once

// history is a ring of mask + 1 entries and next its write position; entry
// next - 9 + i is weighted i + firstWeight. The weight times the rate is taken
// in the rate's own type, as each maximiser does.
template <typename Rate>
float lookAheadSlope(float slope, float ceiling, float gain, const float* history, unsigned mask, unsigned next,
                     int firstWeight, Rate rate, double spread) {
    for (int i = 0; i < 10; ++i) {
        const float p = history[(next - 9u + static_cast<unsigned>(i)) & mask];
        const int weight = i + firstWeight;
        const float h = static_cast<float>((ceiling / p - gain) / (1.0 + weight * rate * spread));
        if (h < slope) slope = h;
    }
    return slope;
}

// The divisor lookAheadSlope takes for each of its ten weights, worked out
// as it does; with lookAheadSlopeOfRatios they give its result.
template <typename Rate>
void lookAheadDivisors(double (&divisors)[10], int firstWeight, Rate rate, double spread) {
    for (int i = 0; i < 10; ++i) {
        const int weight = i + firstWeight;
        divisors[i] = 1.0 + weight * rate * spread;
    }
}

// lookAheadSlope from ratios, a ring like history of ceiling / entry for
// each entry, and the divisors of lookAheadDivisors.
inline float lookAheadSlopeOfRatios(float slope, float gain, const float* ratios, unsigned mask, unsigned next,
                                    const double (&divisors)[10]) {
    for (int i = 0; i < 10; ++i) {
        const float q = ratios[(next - 9u + static_cast<unsigned>(i)) & mask];
        const float h = static_cast<float>((q - gain) / divisors[i]);
        if (h < slope) slope = h;
    }
    return slope;
}

// Counts one call of a block of `length` + 1 calls: true on the call whose
// counter stood at the length before it, which restarts the count at 0 in
// place of that call's increment.
inline bool blockStepDue(int& counter, int length) {
    if (counter >= length) {
        counter = 0;
        return true;
    }
    ++counter;
    return false;
}
