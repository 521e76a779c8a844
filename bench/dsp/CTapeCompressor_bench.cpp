#include "CTapeCompressor.h"

#include "BenchSignal.h"

// A 512-frame stereo block through the limiter at FERRIN II's settings,
// with bursts far above full scale (state.range(0): drive setting in
// thousandths, 500 = unity).
static void BM_CTapeCompressor(benchmark::State& state) {
    CTapeCompressor stage(44100.f);
    stage.setParam(0, state.range(0) * 0.001);
    stage.setParam(1, 0.24444);
    stage.setParam(2, 0.28);
    std::vector<float> left = burstSignal(0, 512), right = burstSignal(1, 512);
    std::vector<float> outLeft(512), outRight(512);
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    for (auto _ : state) {
        stage.process(inputs, outputs, 512);
        benchmark::DoNotOptimize(outLeft.data());
    }
    reportStereoSamples(state, 512);
}
BENCHMARK(BM_CTapeCompressor)->Arg(500)->Arg(660);

// The bypass path of the same length.
static void BM_CTapeCompressorDelayOnly(benchmark::State& state) {
    CTapeCompressor stage(44100.f);
    stage.setParam(1, 0.24444);
    const std::vector<float> input = benchSignal();
    for (auto _ : state) {
        float sum = 0.0f, l, r;
        for (float x : input) {
            stage.delayOnly(x, -x, l, r);
            sum += l + r;
        }
        benchmark::DoNotOptimize(sum);
    }
    reportStereoSamples(state, int(input.size()));
}
BENCHMARK(BM_CTapeCompressorDelayOnly);
