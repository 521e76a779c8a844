#include "CTubeTapeDSP.h"

#include "BenchSignal.h"

// One stereo sample: a shaper per channel, driven hard with a tape bias.
static void BM_CTubeTapeDSP(benchmark::State& state) {
    CTubeTapeDSP left(44100.0), right(44100.0);
    for (CTubeTapeDSP* stage : {&left, &right}) {
        stage->setParam(0, 0.7f);
        stage->setParam(1, 0.75f);
    }
    const std::vector<float> input = benchSignal();
    for (auto _ : state) {
        float sum = 0.0f, l, r;
        for (float x : input) {
            left.process(x, l);
            right.process(-x, r);
            sum += l + r;
        }
        benchmark::DoNotOptimize(sum);
    }
    reportStereoSamples(state, int(input.size()));
}
BENCHMARK(BM_CTubeTapeDSP);
