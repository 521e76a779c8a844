#include "CDelayLine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// One stereo sample: a write, a read and a tap on each of two lines, as a
// stereo pre-delay at 44.1 kHz uses them.
static void BM_CDelayLine(benchmark::State& state) {
    CDelayLine left(44100), right(44100);
    left.setDelay(44100 + 10);
    right.setDelay(44100 + 10);
    constexpr int kBlock = 512;
    std::vector<float> input(kBlock);
    for (int i = 0; i < kBlock; ++i) input[i] = static_cast<float>(std::sin(i * 0.01));
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kBlock; ++i) {
            left.write(input[i]);
            right.write(-input[i]);
            sum += left.read() + right.read() + left.tap(1102) + right.tap(1102);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_CDelayLine);
