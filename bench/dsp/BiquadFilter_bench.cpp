#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSignal.h"

#include "BiquadFilter.h"

namespace {

constexpr int kFrames = 4096;

void BM_BiquadFilter(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> outL(kFrames), outR(kFrames);
    BiquadFilter left, right;
    designPeaking(left, 1000.0f, 6.0f, 1.0f, 44100.0f);
    right = left;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            outL[i] = tickBiquad(left, inL[i]);
            outR[i] = tickBiquad(right, inR[i]);
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_BiquadFilter);

}  // namespace
