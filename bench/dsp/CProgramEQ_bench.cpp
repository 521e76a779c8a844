/*
 * Times CProgramEQ with the same two bands in two ways: one process() call per channel, for Form
 * values 0 and 1, and one processStereo() call per frame with a fixed form.
 */
#include <benchmark/benchmark.h>

#include "BenchSignal.h"
#include "CProgramEQ.h"

namespace {

void BM_CProgramEQProcess(benchmark::State& state) {
    // range(0) is the number given to Arg at registration, turned directly into a Form, so those
    // numbers must follow the enum.
    CProgramEQ eq(44100, static_cast<CProgramEQ::Form>(state.range(0)));
    eq.setBand(0, 6.0f, 100.0f);
    eq.setBand(1, -4.0f, 5000.0f);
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
BENCHMARK(BM_CProgramEQProcess)->Arg(0)->Arg(1);

void BM_CProgramEQProcessStereo(benchmark::State& state) {
    CProgramEQ eq(44100, CProgramEQ::Form::KTapeWarmer);
    eq.setBand(0, 6.0f, 100.0f);
    eq.setBand(1, -4.0f, 5000.0f);
    const auto in = benchSignal();
    float l = 0, r = 0;
    for (auto _ : state) {
        for (float x : in) eq.processStereo(x, -x, &l, &r);
        benchmark::DoNotOptimize(l);
    }
    // Counts frames, not channel samples, as in the run above.
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CProgramEQProcessStereo);

}  // namespace
