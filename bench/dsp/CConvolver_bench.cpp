/*
 * Measures the convolver alone and then the whole driver that contains it, on the same signal and
 * in the same run length. Reading the two together shows how much of the driver's time goes into
 * convolution.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSignal.h"

#include "CConvolver.h"
#include "CDriver.h"

namespace {

// One stretch of burstSignal, so the input stays at its quiet gain of 0.4 and the bursts above
// full scale do not occur.
constexpr int kFrames = 512;

// Both channels' Crustifier convolutions alone, response D (transform 64),
// in the driver's runs of 256.
void BM_ConvolverStereo(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> l(kFrames), r(kFrames);
    CConvolver left(44100), right(44100);
    left.selectImpulse(static_cast<int32_t>(state.range(0)));
    right.selectImpulse(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        // processBlock works in place, so the input is restored before every pass. The copying is
        // included in the time.
        l = inL;
        r = inR;
        // Steps by kRun, which has to divide kFrames, or the last call would run past the buffers.
        for (int at = 0; at < kFrames; at += CDriver::kRun) {
            left.processBlock(&l[at], CDriver::kRun);
            right.processBlock(&r[at], CDriver::kRun);
        }
        benchmark::DoNotOptimize(l.data());
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_ConvolverStereo)->Arg(3)->Arg(9);

// The whole driver at the engaged settings (gate in at 21 dB, drive 1.9,
// the filters in), with and without the Crustifier: the difference is what
// the convolutions cost inside it.
void BM_DriverStereo(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> l(kFrames), r(kFrames);
    CDriver driver(44100);
    driver.setParam(CDriver::kLowPass, 0.6f);
    driver.setParam(CDriver::kHighPass, 0.f);
    driver.setParam(CDriver::kFilterSlope, 0.2f);
    driver.setParam(CDriver::kDrive, 0.19f);
    driver.setParam(CDriver::kGateThreshold, 0.3f);
    driver.setParam(CDriver::kGateAttack, 0.1f);
    driver.setParam(CDriver::kGateRelease, 0.3f);
    driver.setParam(CDriver::kOutput, 0.5f);
    driver.setParam(CDriver::kFilterIn, 1.f);
    driver.setParam(CDriver::kDriverIn, 1.f);
    driver.setParam(CDriver::kGateIn, 1.f);
    // Maps a choice to the 0 to 1 range: 3 becomes 3.5 / 7 = 0.5. The added half lands in the
    // middle of a step, clear of rounding at its edges, and 0 stays exactly 0.
    driver.setParam(CDriver::kCrustifier, state.range(0) ? (static_cast<float>(state.range(0)) + 0.5f) / 7.f : 0.f);
    for (auto _ : state) {
        // Input and output are separate buffers here, so no refill is needed between passes.
        for (int at = 0; at < kFrames; at += CDriver::kRun)
            driver.processBlockStereo(&inL[at], &inR[at], &l[at], &r[at], CDriver::kRun);
        benchmark::DoNotOptimize(l.data());
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_DriverStereo)->Arg(0)->Arg(3);

}  // namespace
