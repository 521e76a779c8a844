/*
 * Times the soft clipper one stereo frame at a time, the right input being the inverted left.
 * Adding l and r makes both outputs needed.
 */
#include "CubicSoftClip.h"

#include "BenchSignal.h"

// One stereo sample through the smoothing filter and cubic.
static void BM_CubicSoftClip(benchmark::State& state) {
    CubicSoftClip clip;
    const std::vector<float> input = benchSignal();
    for (auto _ : state) {
        float sum = 0.0f, l, r;
        for (float x : input) {
            clip.process(x, -x, l, r);
            sum += l + r;
        }
        benchmark::DoNotOptimize(sum);
    }
    reportStereoSamples(state, int(input.size()));
}
BENCHMARK(BM_CubicSoftClip);
