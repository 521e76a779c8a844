#include "CWowFlutter.h"

#include <cmath>

#include "BenchSignal.h"

// One stereo sample with the modulation value moving every sample, as the
// partner plug-in's LFO drives it.
static void BM_CWowFlutter(benchmark::State& state) {
    CWowFlutter wow(192000.f);
    wow.setSampleRate(44100.f);
    wow.setParam(3, 1.f);
    const std::vector<float> input = benchSignal();
    std::vector<float> modulation(input.size());
    for (size_t i = 0; i < modulation.size(); ++i) modulation[i] = 0.5f + 0.5f * std::sin(0.003f * float(i));
    for (auto _ : state) {
        float sum = 0.0f, l, r;
        for (size_t i = 0; i < input.size(); ++i) {
            wow.setParam(0, modulation[i]);
            wow.process(input[i], -input[i], l, r);
            sum += l + r;
        }
        benchmark::DoNotOptimize(sum);
    }
    reportStereoSamples(state, int(input.size()));
}
BENCHMARK(BM_CWowFlutter);
