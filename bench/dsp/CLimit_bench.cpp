/*
 * Measures the limiter on a stereo burst signal, with one object taking left and right samples in
 * turn.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSignal.h"

#include "CLimit.h"

namespace {

constexpr int kFrames = 4096;

void BM_CLimit(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> outL(kFrames), outR(kFrames);
    CLimit limit;
    limit.setRelease(100.0f, 44100);
    limit.reset();
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            // process changes its argument in place, so the sample is copied first and the input
            // stays intact for the next pass.
            outL[i] = inL[i];
            outR[i] = inR[i];
            limit.process(outL[i]);
            limit.process(outR[i]);
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_CLimit);

}  // namespace
