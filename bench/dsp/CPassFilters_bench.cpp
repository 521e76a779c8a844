/*
 * Times CPassFilters in three situations: two biquads in series on two channels with fixed
 * cutoffs, one biquad whose cutoff moves with each sample, and the two-pole form with a fixed
 * cutoff. Comparing the runs shows how much the cutoff changes cost beside the filtering.
 */
#include <benchmark/benchmark.h>

#include "BenchSignal.h"
#include "CPassFilters.h"

namespace {

void BM_CPassFiltersBiquadPair(benchmark::State& state) {
    CPassFilters lowCut, highCut;
    lowCut.setCutoff(0.3f, 6.0f, 44100, 22, 8000);
    highCut.setCutoff(0.7f, 6.0f, 44100, 600, 22000);
    const auto in = benchSignal();
    float out = 0;
    for (auto _ : state) {
        for (float x : in) {
            // The inner call runs first, so the low cut feeds the high cut. Each object serves
            // both values of k, and out keeps only the result for k = 1.
            for (int k = 0; k < 2; ++k) out = highCut.processBiquad(lowCut.processBiquad(x, k, 1.0f), k, 0.0f);
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CPassFiltersBiquadPair);

void BM_CPassFiltersSweptCutoff(benchmark::State& state) {
    // A swept cutoff redesigns on every sample.
    CPassFilters f;
    const auto in = benchSignal();
    float out = 0;
    for (auto _ : state) {
        for (size_t n = 0; n < in.size(); ++n) {
            // The cast makes this a float division, rising from 0 to just under 1 over the signal;
            // dividing the two integers would give 0 for each n.
            f.setCutoff(static_cast<float>(n) / in.size(), 3.0f, 44100, 22, 22050);
            out = f.processBiquad(in[n], 0, 0.0f);
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CPassFiltersSweptCutoff);

void BM_CPassFiltersTwoPole(benchmark::State& state) {
    CPassFilters f;
    f.setCutoff(0.5f, 0.0f, 44100, 22, 22050);
    const auto in = benchSignal();
    float out = 0;
    for (auto _ : state) {
        for (float x : in) out = f.processTwoPole(0, x, 0.5f, 0.0f);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CPassFiltersTwoPole);

}  // namespace
