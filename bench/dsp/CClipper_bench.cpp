/*
 * Measures the clipper on 512 samples, with the right channel fed the left one inverted. Summing
 * both outputs keeps the calls from being optimised away.
 */
#include "CClipper.h"

#include "BenchSignal.h"

// One stereo sample through the ceiling at -6 dB.
static void BM_CClipper(benchmark::State& state) {
    CClipper clipper;
    clipper.setCeiling(-6.f);
    const std::vector<float> input = benchSignal();
    for (auto _ : state) {
        float sum = 0.0f, l, r;
        for (float x : input) {
            clipper.process(x, -x, l, r);
            sum += l + r;
        }
        benchmark::DoNotOptimize(sum);
    }
    reportStereoSamples(state, int(input.size()));
}
BENCHMARK(BM_CClipper);
