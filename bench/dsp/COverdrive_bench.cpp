/*
 * Times the overdrive on a sine block, with the inverted sine on the second channel. The sine is
 * computed beforehand, so only process() and the summing are measured.
 */
#include "COverdrive.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// One stereo sample: both channels through the stage at a moderate drive.
static void BM_COverdrive(benchmark::State& state) {
    COverdrive drive;
    drive.setDrive(0.6f);
    constexpr int kBlock = 512;
    std::vector<float> input(kBlock);
    for (int i = 0; i < kBlock; ++i) input[i] = 0.8f * static_cast<float>(std::sin(i * 0.06));
    for (auto _ : state) {
        float sum = 0.0f;
        // Summing both results makes each call's output needed.
        for (int i = 0; i < kBlock; ++i) sum += drive.process(0, input[i]) + drive.process(1, -input[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_COverdrive);
