// Test signals and reporting shared by the DSP benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

inline std::vector<float> benchSignal(int frames = 512) {
    std::vector<float> v(frames);
    for (int n = 0; n < frames; ++n) v[n] = 0.6f * std::sin(0.031f * n) + 0.3f * std::sin(0.71f * n);
    return v;
}

// One channel of a 44.1 kHz stereo signal that drives dynamics hard: two
// detuned tones with bursts above full scale.
inline std::vector<float> burstSignal(int channel, int frames) {
    std::vector<float> s(frames);
    for (int i = 0; i < frames; ++i) {
        const float burst = (i / 512) % 2 ? 1.6f : 0.4f;
        s[i] = burst * std::sin(0.031f * i * (channel + 1)) + 0.05f * std::sin(0.7f * i);
    }
    return s;
}

// Adds the nanoseconds-per-stereo-sample counter for `frames` stereo samples
// an iteration.
inline void reportStereoSamples(benchmark::State& state, int frames) {
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["ns_per_stereo_sample"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
