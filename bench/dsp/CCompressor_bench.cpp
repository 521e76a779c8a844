/*
 * Measures the compressor per channel in three forms, through its stereo call in one form, and
 * then its level conversions alone. Both compressor runs share the settings made by configure, so
 * they differ by call and form and not by parameters.
 */
#include <benchmark/benchmark.h>

#include "BenchSignal.h"
#include "CCompressor.h"

namespace {

void configure(CCompressor& c) {
    c.setParam(1, 0, 0, 0.5f, 1);
    c.setParam(2, 1, 10, 0.5f, 2);
    c.setParam(3, 1, 500, 0.3f, 2);
    c.setParam(4, 50, 5000, 0.3f, 2);
    c.setParam(5, 0, 0, 0.5f, 1.5f);
}

void BM_CCompressorProcess(benchmark::State& state) {
    // The registered arguments 0, 1 and 2 are cast straight to Form, so they depend on the order
    // of that enum.
    CCompressor c(44100, static_cast<CCompressor::Form>(state.range(0)));
    configure(c);
    const auto in = benchSignal();
    float out = 0;
    for (auto _ : state) {
        for (float x : in) {
            c.process(0, 0.0f, x, &out);
            c.process(1, 0.0f, x, &out);
        }
        benchmark::DoNotOptimize(out);
    }
    // Counts stereo samples: each input value is processed twice but counted once.
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CCompressorProcess)->Arg(0)->Arg(1)->Arg(2);

void BM_CCompressorProcessStereo(benchmark::State& state) {
    CCompressor c(44100, CCompressor::Form::KVintageCompressor);
    configure(c);
    const auto in = benchSignal();
    float l = 0, r = 0;
    for (auto _ : state) {
        // The right channel runs at half level, so the two sides differ.
        for (float x : in) c.processStereo(0.0f, x, 0.5f * x, &l, &r);
        benchmark::DoNotOptimize(l);
    }
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CCompressorProcessStereo);

void BM_CCompressorLookups(benchmark::State& state) {
    float acc = 0;
    for (auto _ : state) {
        // Inputs run from 0 to 7.665, so the conversion of zero is timed as well.
        for (int i = 0; i < 512; ++i) acc += CCompressor::lin(CCompressor::dB(i * 0.015f) - 6.0f);
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_CCompressorLookups);

}  // namespace
