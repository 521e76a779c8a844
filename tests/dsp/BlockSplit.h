// Test helper: settings re-sent at every block boundary, as a host's effect
// does, must leave the output bit for bit as one unbroken run.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

namespace block_split {

// A test signal with a slow level swell, so dynamics and gates move.
inline float signal(int n) {
    return 0.9f * static_cast<float>(std::sin(n * 0.021)) * static_cast<float>(n % 900) / 900.0f;
}

// apply(T&) sends the settings; step(T&, n) processes sample n and returns
// one output value (call it once per value to compare).
template <class T, class Apply, class Step>
void expectInvariant(T& whole, T& split, Apply apply, Step step) {
    const int blocks[] = {1, 64, 13, 512, 2, 300, 1024, 7};
    apply(whole);
    int n = 0;
    for (int size : blocks) {
        apply(split);
        for (int i = 0; i < size; ++i, ++n) ASSERT_EQ(step(split, n), step(whole, n)) << "sample " << n;
    }
}

}  // namespace block_split
