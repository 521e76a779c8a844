#include <benchmark/benchmark.h>

#include "BenchSignal.h"
#include "CSteppedPassFilters.h"

namespace {

void BM_CSteppedPassFiltersProcess(benchmark::State& state) {
    CSteppedPassFilters f(44100);
    f.setParam(0, 0.5f);
    f.setParam(1, 0.2f);
    const auto in = benchSignal();
    float out = 0;
    for (auto _ : state) {
        for (float x : in) f.process(x, &out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CSteppedPassFiltersProcess);

}  // namespace
