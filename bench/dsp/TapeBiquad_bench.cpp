/*
 * Times one tape biquad per channel, with the design done before the loop.
 */
#include "TapeBiquad.h"

#include "BenchSignal.h"

// One stereo sample: a reel shelf on each channel.
static void BM_TapeBiquad(benchmark::State& state) {
    TapeBiquad left, right;
    designCookbookBiquad(left, kTapeHighShelf, 4000.0, 44100.0, 1.0, -12.0, false);
    // Copies the finished design, so both channels filter alike while each advances its own
    // object.
    right = left;
    const std::vector<float> input = benchSignal();
    for (auto _ : state) {
        float sum = 0.0f;
        for (float x : input) sum += tickTapeBiquad(left, x) + tickTapeBiquad(right, -x);
        benchmark::DoNotOptimize(sum);
    }
    reportStereoSamples(state, int(input.size()));
}
BENCHMARK(BM_TapeBiquad);
