/*
 * Measures the leveler form on 4096 stereo samples of alternating quiet and loud stretches, both
 * channels going through one call.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSignal.h"

#include "CLevelingMaximizer.h"

namespace {

constexpr int kFrames = 4096;

void BM_CLevelingMaximizer(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> outL(kFrames), outR(kFrames);
    CLevelingMaximizer leveler(44100.0f, CLevelingMaximizer::Form::Leveler);
    leveler.setParam(0, 0.7f);
    leveler.setParam(6, 1.0f);
    // Reset follows the parameters, so the run starts from a cleared state under the final
    // settings.
    leveler.reset();
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            leveler.process(inL[i], inR[i], &outL[i], &outR[i]);
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_CLevelingMaximizer);

}  // namespace
