/*
 * Sets the full phaser step beside the smallest loop with the same serial dependency, to show how
 * much of its time the feedback chain alone demands. That bare loop exists in a scalar form and,
 * with SSE2, in a form holding both channels in one register. A last run times the limiter and
 * overdrive that follow the phaser. Filter state lives outside the timed loops, so it runs on
 * across iterations.
 */
#include <benchmark/benchmark.h>

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "BenchSignal.h"

#include "CBrickWallLimiter.h"
#include "COverdrive.h"
#include "CPhaser.h"
#include "PredictedFlush.h"

namespace {

constexpr int kFrames = 512;
constexpr int kStages = 12;

// 12 stages, 25 % resonance, half width, the analog shaping on.
void configure(CPhaser& phaser) {
    phaser.setParam(CPhaser::kMix, 0.5f);
    // 10 / 22.99 + 1e-4 is about 0.43507, which times 22.99 gives 10.002: the small addition keeps
    // rounding from leaving the product just below 10.
    phaser.setParam(CPhaser::kStages, 10.f / 22.99f + 1e-4f);
    phaser.setParam(CPhaser::kResonance, 0.25f);
    phaser.setParam(CPhaser::kWidth, 0.5f);
    phaser.setParam(CPhaser::kAnalog, 1.f);
    phaser.setSweep(0.4);
}

// The bound of the phaser: only the feedback recursion through the 12
// all-pass stages of two channels, with their flushes, and no shaping, mix,
// limiter or drive. Each frame's chain is 2 + 12 * 3 dependent operations.
void BM_PhaserBareFeedbackLoop(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> outL(kFrames), outR(kFrames);
    // For each stage and channel, these hold the previous frame's input and output.
    float inputs[kStages][2] = {}, outputs[kStages][2] = {};
    const float k0 = 0.93f, k1 = 0.91f, f = 0.245f;
    float fed0 = 0.f, fed1 = 0.f;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            // The last stage's output from the previous frame enters here, so a frame cannot start
            // before the one before it has finished.
            float v0 = inL[i] + f * fed0, v1 = inR[i] + f * fed1;
            for (int s = 0; s < kStages; ++s) {
                // First-order all-pass: y = k * (x + previous y) - previous x. A steady input
                // comes out with its sign turned, as (k - 1) / (1 - k) = -1, so an even number of
                // stages restores it.
                const float y0 = k0 * flushDenormalPredicted(v0 + outputs[s][0]) - inputs[s][0];
                const float y1 = k1 * flushDenormalPredicted(v1 + outputs[s][1]) - inputs[s][1];
                // The stored input may be replaced only now, since y0 has just used the old one.
                inputs[s][0] = flushDenormalPredicted(v0);
                inputs[s][1] = flushDenormalPredicted(v1);
                outputs[s][0] = y0;
                outputs[s][1] = y1;
                v0 = y0;
                v1 = y1;
            }
            fed0 = v0;
            fed1 = v1;
            outL[i] = v0;
            outR[i] = v1;
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_PhaserBareFeedbackLoop);

#if defined(__SSE2__)
// The same recursion with both channels in two lanes of one register: fewer
// instructions, the same chain of 38 dependent additions and products.
void BM_PhaserBareFeedbackLoopLanes(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> outL(kFrames), outR(kFrames);
    // Lanes 0 and 1 of a row hold the stage's previous left and right outputs, lanes 2 and 3 its
    // previous inputs. The aligned load and store need the 16-byte alignment.
    alignas(16) float rows[kStages][4] = {};
    const __m128 k = _mm_setr_ps(0.93f, 0.91f, 0.f, 0.f), f = _mm_set1_ps(0.245f);
    // Clears the sign bit, so the comparison below works on absolute values.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 from = _mm_set1_ps(kFlushUnchangedFrom);
    const __m128 guard = _mm_set1_ps(kDenormalGuard);
    __m128 fed = _mm_setzero_ps();
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            // Gives left, right, 0, 0 before the feedback is added; only the two low lanes carry
            // signal.
            __m128 v = _mm_add_ps(_mm_unpacklo_ps(_mm_load_ss(&inL[i]), _mm_load_ss(&inR[i])), _mm_mul_ps(f, fed));
            for (int s = 0; s < kStages; ++s) {
                const __m128 row = _mm_load_ps(rows[s]);
                __m128 sum = _mm_add_ps(v, row);
                // Packs the two sums and the two stage inputs together, so a single test and a
                // single flush serve all four values.
                __m128 flushed = _mm_movelh_ps(sum, v);
                if (rarely(_mm_movemask_ps(_mm_cmplt_ps(_mm_and_ps(flushed, magnitude), from)) != 0)) {
                    // Adding and then subtracting the guard rounds away values tiny beside it. One
                    // small lane sends all four through, so larger values have to survive this
                    // unchanged to match the scalar loop.
                    flushed = _mm_sub_ps(_mm_add_ps(flushed, guard), guard);
                    sum = flushed;
                }
                // movehl brings the previous inputs down to lanes 0 and 1. The upper lanes of y
                // are leftovers that never reach the low ones.
                const __m128 y = _mm_sub_ps(_mm_mul_ps(k, sum), _mm_movehl_ps(row, row));
                // Takes lanes 0 and 1 from y and lanes 2 and 3 from flushed, which restores the
                // row layout for the next frame.
                _mm_store_ps(rows[s], _mm_shuffle_ps(y, flushed, _MM_SHUFFLE(3, 2, 1, 0)));
                v = y;
            }
            fed = v;
            _mm_store_ss(&outL[i], v);
            _mm_store_ss(&outR[i], _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_PhaserBareFeedbackLoopLanes);
#endif

// The phaser's block step: shaping, the chains and the mix.
void BM_PhaserBlock(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> l(kFrames), r(kFrames);
    CPhaser phaser(44100);
    configure(phaser);
    for (auto _ : state) {
        // The step works in place, so the input is copied back each time; otherwise an iteration
        // would process the previous one's output. The copies are part of the measured time.
        l = inL;
        r = inR;
        phaser.processBlockStereo(l.data(), r.data(), kFrames);
        benchmark::DoNotOptimize(l.data());
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_PhaserBlock);

// What follows the phaser with the peak limit and the overdrive on: the
// linked limiter and the drive over the stretch.
void BM_PhaserLimiterDrive(benchmark::State& state) {
    const std::vector<float> inL = burstSignal(0, kFrames), inR = burstSignal(1, kFrames);
    std::vector<float> l(kFrames), r(kFrames);
    CBrickWallLimiter limiter(CBrickWallLimiter::Start::TableOnly);
    limiter.setRelease(1500.f, 44100.f);
    limiter.reset();
    COverdrive drive;
    drive.setDrive(0.4f);
    for (auto _ : state) {
        l = inL;
        r = inR;
        limiter.stepBlockLinked(l.data(), r.data(), kFrames);
        // Works on the buffers the limiter has just rewritten, so the order of the two calls
        // decides what the drive receives.
        drive.processBlockStereo(l.data(), r.data(), kFrames);
        benchmark::DoNotOptimize(l.data());
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
    reportStereoSamples(state, kFrames);
}
BENCHMARK(BM_PhaserLimiterDrive);

}  // namespace

