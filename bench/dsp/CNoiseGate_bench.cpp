/*
 * Times the gate in two ways: process() called once per channel, for Form values 0 and 1, and
 * processStereo() with one fixed form. Setup stays outside the timed loops, and the gate runs on
 * from iteration to iteration.
 */
#include <benchmark/benchmark.h>

#include "BenchSignal.h"
#include "CNoiseGate.h"

namespace {

void BM_CNoiseGateProcess(benchmark::State& state) {
    CNoiseGate g(44100, static_cast<CNoiseGate::Form>(state.range(0)));
    for (int type = 0; type < 5; ++type) g.setParam(type, 0.4f);
    const auto in = benchSignal();
    float out = 0;
    for (auto _ : state) {
        for (float x : in) {
            g.process(0, x, &out);
            g.process(1, x, &out);
        }
        benchmark::DoNotOptimize(out);
    }
    // Both channels of x count as one item, so the rate is in stereo frames and compares directly
    // with the stereo run below.
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CNoiseGateProcess)->Arg(0)->Arg(1);

void BM_CNoiseGateProcessStereo(benchmark::State& state) {
    CNoiseGate g(44100, CNoiseGate::Form::KGateExpander);
    for (int type = 0; type < 5; ++type) g.setParam(type, 0.4f);
    const auto in = benchSignal();
    float l = 0, r = 0;
    for (auto _ : state) {
        for (float x : in) g.processStereo(x, -x, &l, &r);
        benchmark::DoNotOptimize(l);
    }
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CNoiseGateProcessStereo);

}  // namespace
