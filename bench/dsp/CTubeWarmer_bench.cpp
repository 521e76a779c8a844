/*
 * Times the two stages of the tube warmer in series on a sine and its inverse. The settings and
 * the sine are prepared before the timed loop.
 */
#include "CTubeWarmer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// One stereo sample: the tube stage and the tape stage on both channels.
static void BM_CTubeWarmer(benchmark::State& state) {
    CTubeWarmer tube(44100);
    tube.setParam(CTubeWarmer::kDrive, 0.5f);
    tube.setParam(CTubeWarmer::kTapeSwitch, 1.0f);
    constexpr int kBlock = 512;
    std::vector<float> input(kBlock);
    for (int i = 0; i < kBlock; ++i) input[i] = 0.7f * static_cast<float>(std::sin(i * 0.03));
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kBlock; ++i) {
            float left = 0.0f, right = 0.0f;
            tube.processStereo(input[i], -input[i], &left, &right);
            // The tube stage's results are the tape stage's input, and the same two variables
            // receive its output, so the sum sees only the final values.
            tube.processTapeStereo(left, right, &left, &right);
            sum += left + right;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_CTubeWarmer);
