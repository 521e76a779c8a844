/*
 * Measures the equaliser's two costs apart: filtering with its bands set once, for Form values 0
 * and 1, and setting a band again on each iteration. The second run processes no audio.
 */
#include <benchmark/benchmark.h>

#include "BenchSignal.h"
#include "CParametricEQ.h"

namespace {

void BM_CParametricEQProcess(benchmark::State& state) {
    CParametricEQ eq(44100, static_cast<CParametricEQ::Form>(state.range(0)));
    eq.setBand(CParametricEQ::kLowShelf, 4.0f, 120.0f, 0.0f, 0, 1.0f);
    eq.setBand(CParametricEQ::kHighShelf, -3.0f, 8000.0f, 0.0f, 0, 1.0f);
    // Peak b sits at 300 * (b + 1): 300, 600, 900 and so on, so the peaks do not coincide.
    for (int b = 0; b < CParametricEQ::kPeaks; ++b)
        eq.setBand(CParametricEQ::kPeaking, 3.0f, 300.0f * (b + 1), 1.0f, b, 1.0f);
    eq.setBand(CParametricEQ::kHighPass, 0.0f, 40.0f, 1.0f, 0, 1.0f);
    eq.setBand(CParametricEQ::kLowPass, 0.0f, 16000.0f, 1.0f, 0, 1.0f);
    const auto in = benchSignal();
    float out = 0;
    for (auto _ : state) {
        for (float x : in) {
            eq.process(0, x, &out);
            eq.process(1, x, &out);
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CParametricEQProcess)->Arg(0)->Arg(1);

void BM_CParametricEQSetBand(benchmark::State& state) {
    CParametricEQ eq(44100);
    float hz = 100.0f;
    for (auto _ : state) {
        eq.setBand(CParametricEQ::kPeaking, 6.0f, hz, 1.0f, 0, 1.0f);
        // Each call gets a new frequency, so no call repeats the previous one's arguments. From
        // 100 it takes about 463 steps of 1 % to pass 10000; that value is still used once before
        // the return to 100.
        hz = hz > 10000.0f ? 100.0f : hz * 1.01f;
    }
}
BENCHMARK(BM_CParametricEQSetBand);

}  // namespace
