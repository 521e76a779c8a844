#include "CLFO.h"

#include <benchmark/benchmark.h>

// One stereo sample: a value for each channel, synchronised, square wave,
// with the per-block edge-slope call an owner makes every 512 samples.
static void BM_CLFO(benchmark::State& state) {
    CLFO lfo(44100.0);
    lfo.setSync(1.0f);
    lfo.setRate(2.0f);
    lfo.setTempoDivision(0.5f);
    lfo.setDepth(0.8f);
    lfo.setWave(0.5f);
    constexpr int kBlock = 512;
    for (auto _ : state) {
        lfo.setEdgeSlope(0.4f);
        float sum = 0.0f;
        for (int i = 0; i < kBlock; ++i) sum += lfo.nextValue(0) + lfo.nextValue(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_CLFO);
