/*
 * Times CMaximizer one stereo frame at a time over 4096 frames of burst input. The object is
 * built, set and reset once before the timed loop, so whatever state it holds runs on from one
 * iteration into the next.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSignal.h"

#include "CMaximizer.h"

namespace {

constexpr int kFrames = 4096;

void BM_CMaximizer(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> outL(kFrames), outR(kFrames);
    CMaximizer maximizer(44100, CMaximizer::Form::SkarnLimiter);
    maximizer.setParam(3, 0.7f);
    maximizer.setParam(4, 0.7f);
    maximizer.reset();
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            maximizer.processStereo(inL[i], inR[i], &outL[i], &outR[i]);
        }
        // The buffers' addresses escape here and ClobberMemory makes their contents count as read,
        // so the stores above cannot be dropped as dead.
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_CMaximizer);

}  // namespace
