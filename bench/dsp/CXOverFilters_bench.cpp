/*
 * Times the crossover's stereo split, one frame per call, with both crossover frequencies set once
 * beforehand. The right channel is the inverted left.
 */
#include <benchmark/benchmark.h>

#include "BenchSignal.h"
#include "CXOverFilters.h"

namespace {

void BM_CXOverFiltersSplitStereo(benchmark::State& state) {
    CXOverFilters x(44100);
    x.setLowFreq(250.0f);
    x.setHighFreq(4000.0f);
    const auto in = benchSignal();
    // Each call fills six outputs, overwriting the previous frame's.
    float o[6];
    for (auto _ : state) {
        for (float v : in) x.splitStereo(v, -v, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);
        benchmark::DoNotOptimize(o);
    }
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CXOverFiltersSplitStereo);

}  // namespace
