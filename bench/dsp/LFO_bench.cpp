#include "LFO.h"

#include <benchmark/benchmark.h>

// One stereo sample: a value for each channel, free-running sine.
static void BM_LFO(benchmark::State& state) {
    LFO lfo(44100);
    lfo.setRate(0.25f);
    lfo.setDepth(0.7f);
    lfo.setWave(0.0f);
    constexpr int kBlock = 512;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kBlock; ++i) sum += lfo.nextValue(0) + lfo.nextValue(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_LFO);
