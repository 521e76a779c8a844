/*
 * Runs two equaliser classes through one shared loop, so their times differ only by the class and
 * its settings.
 */
#include <benchmark/benchmark.h>

#include "BenchSignal.h"
#include "CSimpleEQ.h"
#include "CVerbEqualizer.h"

namespace {

// Eq needs a process(channel, input, pointer to output); the object is passed by reference,
// already set up by the caller.
template <class Eq>
void runStereo(benchmark::State& state, Eq& eq) {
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

void BM_CVerbEqualizerProcess(benchmark::State& state) {
    CVerbEqualizer eq(44100);
    eq.setParam(0, 0.7f);
    eq.setParam(1, 0.3f);
    eq.setParam(2, 0.8f);
    runStereo(state, eq);
}
BENCHMARK(BM_CVerbEqualizerProcess);

void BM_CSimpleEQProcess(benchmark::State& state) {
    CSimpleEQ eq(44100);
    // Even types get 1.0 and odd ones 0.7.
    for (int type = 0; type < 6; ++type) eq.setParam(type, type % 2 ? 0.7f : 1.0f);
    runStereo(state, eq);
}
BENCHMARK(BM_CSimpleEQProcess);

}  // namespace
