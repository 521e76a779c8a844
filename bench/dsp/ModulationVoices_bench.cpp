// The chorus engine's stretch form and its parts (the four voices, the whole
// engine with and without its equalisers and limiters), the chorus voices'
// frame form they replace, and the modulated delay pair with and without its
// input saturation, at its shortest and longest reads.
#include "BenchSignal.h"
#include "CChorusEngine.h"
#include "CFlangerChorus.h"
#include "CFractionalDelay.h"

#include <memory>

namespace {

constexpr int kStretch = 256;

std::vector<float> sweep(int frames, float low, float high) {
    std::vector<float> v(frames);
    for (int n = 0; n < frames; ++n) v[n] = low + (high - low) * 0.5f * (1.f + std::sin(0.0007f * n));
    return v;
}

// Four voices over a stretch each (range 0), or frame by frame (range 1).
void BM_ChorusVoices(benchmark::State& state) {
    std::unique_ptr<CFractionalDelay> voices[4];
    for (auto& v : voices) v = std::make_unique<CFractionalDelay>(100.f, CChorusEngine::kVoiceLength);
    const std::vector<float> in = benchSignal(kStretch * 16), delays = sweep(kStretch * 16, 75.f, 450.f);
    std::vector<float> out(kStretch);
    const bool frames = state.range(0) != 0;
    int at = 0;
    for (auto _ : state) {
        for (auto& v : voices) {
            if (frames) {
                for (int i = 0; i < kStretch; ++i) {
                    v->setDelay(delays[at + i]);
                    out[i] = v->tick(in[at + i]);
                }
            } else {
                v->tickBlock(&delays[at], &in[at], out.data(), kStretch);
            }
            benchmark::DoNotOptimize(out.data());
        }
        at = (at + kStretch) % (kStretch * 15);
    }
    reportStereoSamples(state, kStretch);
}
BENCHMARK(BM_ChorusVoices)->Arg(0)->Arg(1);

// The engine at the bundle's engaged settings (range 1: both equaliser
// bands and the limiter in) or its defaults (range 0).
void BM_ChorusEngine(benchmark::State& state) {
    auto e = std::make_unique<CChorusEngine>(44100.f);
    e->setChorusAOn(1.f);
    e->setChorusBOn(1.f);
    e->setPannerOn(1.f);
    e->setRateA(0.15f);
    e->setRateB(0.11f);
    e->setPannerRate(0.2f);
    e->setDepthA(0.5f);
    e->setDepthB(1.f);
    e->setPannerDepth(0.5f);
    e->setPannerWave(0.25f);
    e->setDelayA(0.18f);
    e->setPanA(0.185f);
    e->setPanB(0.83f);
    e->setLowPassA(1.f);
    e->setLowPassB(1.f);
    e->setHighPassA(0.f);
    e->setHighPassB(0.f);
    const bool engaged = state.range(0) != 0;
    e->setLowEqOn(engaged ? 1.f : 0.f);
    e->setHighEqOn(engaged ? 1.f : 0.f);
    e->setLowEqGain(engaged ? 0.6f : 0.5f);
    e->setHighEqGain(engaged ? 0.4f : 0.5f);
    e->setLimiter(engaged ? 1.f : 0.f);
    const std::vector<float> l = benchSignal(512), r = benchSignal(512);
    std::vector<float> outL(512), outR(512);
    for (auto _ : state) {
        e->processBlock(l.data(), r.data(), outL.data(), outR.data(), 512);
        benchmark::DoNotOptimize(outL.data());
    }
    reportStereoSamples(state, 512);
}
BENCHMARK(BM_ChorusEngine)->Arg(0)->Arg(1);

// The delay pair at feedback 0.5 over a stretch, saturation off or on
// (range 0), reading at its shortest delay (range 1 = 0) or sweeping it.
void BM_FlangerChorus(benchmark::State& state) {
    CFlangerChorus pair(44100);
    pair.setDelayRange(0.2f, 3.f, 1.f);
    pair.setParam(CFlangerChorus::kFeedback, 0.5f);
    pair.setParam(CFlangerChorus::kSaturation, state.range(0) ? 1.f : 0.f);
    pair.setParam(CFlangerChorus::kMirror, 0.4f);
    const std::vector<float> l = benchSignal(kStretch), r = benchSignal(kStretch);
    const std::vector<float> sweeps = state.range(1) ? sweep(kStretch * 64, 0.f, 1.f) : std::vector<float>(kStretch * 64, 1.f);
    std::vector<float> outL(kStretch), outR(kStretch);
    int at = 0;
    for (auto _ : state) {
        pair.processBlock(l.data(), r.data(), &sweeps[at], outL.data(), outR.data(), kStretch);
        benchmark::DoNotOptimize(outL.data());
        at = (at + kStretch) % (kStretch * 63);
    }
    reportStereoSamples(state, kStretch);
}
BENCHMARK(BM_FlangerChorus)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

}  // namespace
