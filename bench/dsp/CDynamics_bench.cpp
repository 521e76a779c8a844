/*
 * Measures the dynamics processor per channel in two forms and through its stereo call in one.
 * Both take their settings from configure, and the processor keeps its state between passes.
 */
#include <benchmark/benchmark.h>

#include "BenchSignal.h"
#include "CDynamics.h"

namespace {

void configure(CDynamics& d) {
    d.setParam(1, 0, 0, 0.6f, 1);
    d.setParam(2, 1, 10, 0.5f, 2);
    d.setParam(3, 1, 500, 0.3f, 2);
    d.setParam(4, 50, 5000, 0.3f, 2);
    d.setParam(5, 0, 0, 0.2f, 1);
}

void BM_CDynamicsProcess(benchmark::State& state) {
    // The registered arguments 0 and 1 are cast to Form and so follow the order of that enum.
    CDynamics d(44100, static_cast<CDynamics::Form>(state.range(0)));
    configure(d);
    const auto in = benchSignal();
    float out = 0;
    for (auto _ : state) {
        for (float x : in) {
            d.process(0, 1.0f, x, &out);
            d.process(1, 1.0f, x, &out);
        }
        benchmark::DoNotOptimize(out);
    }
    // One item is a stereo sample, although process runs twice for it.
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CDynamicsProcess)->Arg(0)->Arg(1);

void BM_CDynamicsProcessStereo(benchmark::State& state) {
    CDynamics d(44100, CDynamics::Form::KCompressor);
    configure(d);
    const auto in = benchSignal();
    float l = 0, r = 0;
    for (auto _ : state) {
        // Left and right have equal size and opposite sign.
        for (float x : in) d.processStereo(0.0f, x, -x, &l, &r);
        benchmark::DoNotOptimize(l);
    }
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CDynamicsProcessStereo);

}  // namespace
