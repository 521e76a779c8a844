// A fixed block of test signal shared by the DSP benchmarks.
#pragma once

#include <cmath>
#include <vector>

inline std::vector<float> benchSignal(int frames = 512) {
    std::vector<float> v(frames);
    for (int n = 0; n < frames; ++n) v[n] = 0.6f * std::sin(0.031f * n) + 0.3f * std::sin(0.71f * n);
    return v;
}
