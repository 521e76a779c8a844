/*
 * Measures the brick-wall limiter in two forms, sample by sample with a channel number and in
 * stereo blocks. Both use the same burst input and the same counter, so their times per stereo
 * sample compare directly.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSignal.h"

#include "CBrickWallLimiter.h"

namespace {

constexpr int kFrames = 4096;

void BM_CBrickWallLimiter(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> outL(kFrames), outR(kFrames);
    CBrickWallLimiter limiter;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            outL[i] = limiter.step(0, inL[i]);
            outR[i] = limiter.step(1, inR[i]);
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_CBrickWallLimiter);

// The block form over stretches of 256 frames, as the delay effects run it.
void BM_CBrickWallLimiterBlock(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> outL(kFrames), outR(kFrames);
    CBrickWallLimiter limiter;
    for (auto _ : state) {
        // The block call overwrites its buffers, so they are refilled on each pass; otherwise the
        // limiter would be fed its own output. The two copies are part of the measured time.
        outL = inL;
        outR = inR;
        // Sixteen calls cover the 4096 frames.
        for (int at = 0; at < kFrames; at += 256) limiter.stepBlockStereo(&outL[at], &outR[at], 256);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_CBrickWallLimiterBlock);

}  // namespace
