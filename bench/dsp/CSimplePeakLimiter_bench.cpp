/*
 * Times the peak limiter over 4096 stereo frames of burst input, writing each channel to its own
 * buffer.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSignal.h"

#include "CSimplePeakLimiter.h"

namespace {

constexpr int kFrames = 4096;

void BM_CSimplePeakLimiter(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> outL(kFrames), outR(kFrames);
    CSimplePeakLimiter limiter(44100);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            // One limiter takes left and right alternately, so any state it keeps between calls is
            // shared by the two channels.
            limiter.process(inL[i], &outL[i]);
            limiter.process(inR[i], &outR[i]);
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_CSimplePeakLimiter);

}  // namespace
