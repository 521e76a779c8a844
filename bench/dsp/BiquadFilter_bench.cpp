/*
 * Measures peaking biquads on stereo material, first one filter per channel ticked sample by
 * sample, then whole cascades through the lane routine where that is built in. Filters are
 * designed before the timed loop, so design cost stays out of the result.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSignal.h"

#include "BiquadFilter.h"
#include "BiquadLanes.h"

namespace {

// Eight stretches of 512, so burstSignal alternates four quiet and four loud ones.
constexpr int kFrames = 4096;

void BM_BiquadFilter(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> outL(kFrames), outR(kFrames);
    BiquadFilter left, right;
    designPeaking(left, 1000.0f, 6.0f, 1.0f, 44100.0f);
    // Copies the design, while each channel still has a filter object of its own to run.
    right = left;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            outL[i] = tickBiquad(left, inL[i]);
            outR[i] = tickBiquad(right, inR[i]);
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_BiquadFilter);

#if TARNWELL_BIQUAD_LANES
// A stereo cascade of range(0) peaking filters in blocks of 512, in the
// four-float form (range(1) 0) or the eight-float one (1).
void BM_BiquadCascade(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool wide = state.range(1) != 0;
    // Wide runs are registered everywhere, so a machine without those lanes reports a skip here.
    if (wide && !wideBiquadLanes()) {
        state.SkipWithError("no eight-float lanes here");
        return;
    }
    std::vector<float> left = burstSignal(0, kFrames), right = burstSignal(1, kFrames);
    // Twelve is the largest count registered below; a larger one needs bigger arrays.
    BiquadFilter filters[2][12];
    BiquadFilter* chains[2][12];
    for (int k = 0; k < count; ++k)
        for (int c = 0; c < 2; ++c) {
            // Centres rise in steps of 100 Hz, so three filters sit at 100, 200 and 300.
            designPeaking(filters[c][k], 100.0f * (k + 1), 3.0f, 1.0f, 44100.0f);
            chains[c][k] = &filters[c][k];
        }
    for (auto _ : state) {
        for (int at = 0; at < kFrames; at += 512)
            tickBiquadCascadeLanes(chains[0], chains[1], count, left.data() + at, right.data() + at, 512, wide);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_BiquadCascade)->ArgsProduct({{3, 4, 7, 8, 12}, {0, 1}});
#endif

}  // namespace
