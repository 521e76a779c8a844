/*
 * Times the compressor together with the work of applying its result. Each frame yields a single
 * gain from both inputs, which the loop multiplies into left and right alike, so the balance
 * between them is kept.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSignal.h"

#include "CSkarnCompressor.h"

namespace {

constexpr int kFrames = 4096;

void BM_CSkarnCompressor(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> outL(kFrames), outR(kFrames);
    CSkarnCompressor compressor(44100.0);
    compressor.setParam(1, 0.3);
    compressor.setParam(2, 0.3);
    compressor.setParam(3, 0.4);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const double g = compressor.processStereo(inL[i], inR[i]);
            // The product is formed in double and rounded to float once, on storing.
            outL[i] = static_cast<float>(inL[i] * g);
            outR[i] = static_cast<float>(inR[i] * g);
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_CSkarnCompressor);

}  // namespace
