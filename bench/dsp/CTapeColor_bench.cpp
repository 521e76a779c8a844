/*
 * Times CTapeColor one stereo frame at a time on 512 frames of bursts. Its settings are made once,
 * before timing, and the same object runs through all iterations.
 */
#include "CTapeColor.h"

#include <cmath>

#include "BenchSignal.h"

// One stereo sample with the detector above its threshold most of the time.
static void BM_CTapeColor(benchmark::State& state) {
    CTapeColor colour;
    // Turns -25 dB into an amplitude: 10^(-1.25) is about 0.056.
    colour.setThreshold(std::pow(10.f, -25.f / 20.f));
    colour.setRatio(0.3f);
    colour.setMakeup(6.f);
    colour.setAttack(0.1f, 44100.f);
    colour.setRelease(100.f, 44100.f);
    colour.setBand(30.f, 18000.f, 44100.f);
    const std::vector<float> left = burstSignal(0, 512), right = burstSignal(1, 512);
    for (auto _ : state) {
        float sum = 0.0f, l, r;
        for (size_t i = 0; i < left.size(); ++i) {
            sum += colour.process(left[i], right[i], l, r) + l + r;
        }
        benchmark::DoNotOptimize(sum);
    }
    reportStereoSamples(state, int(left.size()));
}
BENCHMARK(BM_CTapeColor);
