#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "CMaximizer.h"

namespace {

constexpr int kFrames = 4096;

// A 44.1 kHz stereo test signal: two detuned tones with bursts above full scale.
std::vector<float> testSignal(int channel) {
    std::vector<float> s(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const float burst = (i / 512) % 2 ? 1.6f : 0.4f;
        s[i] = burst * std::sin(0.031f * i * (channel + 1)) + 0.05f * std::sin(0.7f * i);
    }
    return s;
}

void report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["ns_per_stereo_sample"] =
        benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CMaximizer(benchmark::State& state) {
    const std::vector<float> inL = testSignal(0), inR = testSignal(1);
    std::vector<float> outL(kFrames), outR(kFrames);
    CMaximizer maximizer(44100, CMaximizer::Form::SkarnLimiter);
    maximizer.setParam(3, 0.7f);
    maximizer.setParam(4, 0.7f);
    maximizer.reset();
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            maximizer.processStereo(inL[i], inR[i], &outL[i], &outR[i]);
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    report(state);
}
BENCHMARK(BM_CMaximizer);

}  // namespace
