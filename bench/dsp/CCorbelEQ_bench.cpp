/*
 * Measures the equaliser on 512 samples, with the right channel as the left one inverted. Rate and
 * parameters are set before the loop, so just the processing is timed.
 */
#include "CCorbelEQ.h"

#include "BenchSignal.h"

// One stereo sample through the equaliser with both shelves engaged.
static void BM_CCorbelEQ(benchmark::State& state) {
    CCorbelEQ eq;
    eq.setSampleRate(44100.f);
    eq.setParam(4, 0.8f);
    eq.setParam(5, 0.3f);
    eq.setParam(6, 0.5f);
    const std::vector<float> input = benchSignal();
    for (auto _ : state) {
        float sum = 0.0f, l, r;
        for (float x : input) {
            eq.process(x, -x, l, r);
            sum += l + r;
        }
        benchmark::DoNotOptimize(sum);
    }
    reportStereoSamples(state, int(input.size()));
}
BENCHMARK(BM_CCorbelEQ);
