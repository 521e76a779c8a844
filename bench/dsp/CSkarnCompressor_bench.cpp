#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "CSkarnCompressor.h"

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

void BM_CSkarnCompressor(benchmark::State& state) {
    const std::vector<float> inL = testSignal(0), inR = testSignal(1);
    std::vector<float> outL(kFrames), outR(kFrames);
    CSkarnCompressor compressor(44100.0);
    compressor.setParam(1, 0.3);
    compressor.setParam(2, 0.3);
    compressor.setParam(3, 0.4);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const double g = compressor.processStereo(inL[i], inR[i]);
            outL[i] = static_cast<float>(inL[i] * g);
            outR[i] = static_cast<float>(inR[i] * g);
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    report(state);
}
BENCHMARK(BM_CSkarnCompressor);

}  // namespace
