/*
 * Times the stepped pass filters sample by sample on one channel, then in 256-frame stereo
 * stretches next to a biquad cascade. The stretch runs share one function whose argument picks the
 * filters, the cascade or both, so their setup and copying are the same and their times can be
 * compared.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSignal.h"
#include "BiquadFilter.h"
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
    // One channel only, so an item here is a single sample, not a stereo frame.
    state.SetItemsProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_CSteppedPassFiltersProcess);

// Both pass filters in on both channels, then a cascade of seven float
// shelves and peaks, over 256-frame stretches: the pass filters alone (their
// recursions, each a serial chain of dependent steps, bound them), the
// cascade alone, and the two in turn.
enum class Stages { kPass, kCascade, kInTurn };

void stretchRun(benchmark::State& state, Stages stages) {
    constexpr int kStretch = 256, kCount = 7;
    CSteppedPassFilters pass[2] = {CSteppedPassFilters(44100), CSteppedPassFilters(44100)};
    BiquadFilter filters[2][kCount];
    // The cascade takes arrays of pointers; these point into filters, which must stay in place
    // while they are used.
    BiquadFilter* chains[2][kCount];
    for (int c = 0; c < 2; ++c) {
        pass[c].setParam(0, 0.7f);
        pass[c].setParam(1, 0.3f);
        designLowShelf(filters[c][0], 200.0f, 4.0f, 1.0f, 44100.0f);
        // Peaks 1 to 6 lie at 300 to 1800 Hz, with gain +3 for odd k and -3 for even k.
        for (int k = 1; k < kCount; ++k) designPeaking(filters[c][k], 300.0f * k, k % 2 ? 3.0f : -3.0f, 1.5f, 44100.0f);
        for (int k = 0; k < kCount; ++k) chains[c][k] = &filters[c][k];
    }
    const std::vector<float> inL = burstSignal(0, kStretch), inR = burstSignal(1, kStretch);
    std::vector<float> l(kStretch), r(kStretch);
    for (auto _ : state) {
        // The stages overwrite l and r, so each iteration starts from a fresh copy of the bursts.
        l = inL;
        r = inR;
        // The choice is made once per stretch, so its cost is spread over 256 frames.
        switch (stages) {
        case Stages::kPass: CSteppedPassFilters::processBlockStereo(pass[0], pass[1], l.data(), r.data(), kStretch); break;
        case Stages::kCascade: tickBiquadCascade(chains[0], chains[1], kCount, l.data(), r.data(), kStretch); break;
        case Stages::kInTurn:
            CSteppedPassFilters::processBlockStereo(pass[0], pass[1], l.data(), r.data(), kStretch);
            // Filters in place what the pass filters have just left in l and r.
            tickBiquadCascade(chains[0], chains[1], kCount, l.data(), r.data(), kStretch);
            break;
        }
        benchmark::DoNotOptimize(l.data());
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kStretch);
}
// The second argument names the run and the third is passed on as stages.
BENCHMARK_CAPTURE(stretchRun, PassFilters, Stages::kPass);
BENCHMARK_CAPTURE(stretchRun, Cascade, Stages::kCascade);
BENCHMARK_CAPTURE(stretchRun, InTurn, Stages::kInTurn);

}  // namespace
