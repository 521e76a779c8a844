/*
 * Measures one BiquadSection on a stereo burst signal, left and right ticked alternately. A single
 * section object serves both channels, told apart by the first argument.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSignal.h"

#include "BiquadSection.h"

namespace {

constexpr int kFrames = 4096;

void BM_BiquadSection(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> outL(kFrames), outR(kFrames);
    BiquadSection section;
    setSectionCoefficients(section, 1.02, -1.9, 0.91, 1.05, -1.9, 0.88);
    // The section is set up outside this loop, so its state runs on from one pass to the next.
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            outL[i] = tickSection(0, &section, inL[i]);
            outR[i] = tickSection(1, &section, inR[i]);
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_BiquadSection);

}  // namespace
