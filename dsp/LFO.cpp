/*
 * Produces low-frequency modulation values by stepping a phase per channel and reading the
 * selected wavetable at that position. The constructor fills the square and saw tables, the
 * setters store the settings, and nextValue or nextValues advances the phase and scales the entry
 * by the depth. Both channels share the settings and the last output. setRate looks at sync and
 * the sample rate at the moment of the call, so it has to be called again after either changes in
 * free-running mode.
 */
#include "LFO.h"

#include <cmath>

namespace {

constexpr int32_t kDefaultRate = 44100;
constexpr float kLowestRate = 22050.0f;
constexpr float kFixedStepRate = 96000.0f;

// Square and saws with 64-entry edges.
void fillSquare(float* t) {
    int i = 0;
    for (; i < 960; ++i) t[i] = 1.0f;
    // The ramp falls from 1 to 1/64 and meets the zeros that follow; the last 64 entries climb
    // back to 63/64, so the wrap to entry 0 has no jump either.
    for (int k = 0; k < 64; ++k, ++i) t[i] = 1.0f - static_cast<float>(k) / 64.0f;
    for (; i < 1984; ++i) t[i] = 0.0f;
    for (int k = 0; k < 64; ++k, ++i) t[i] = static_cast<float>(k) / 64.0f;
}

void fillRisingSaw(float* t) {
    int i = 0;
    for (; i < 1984; ++i) t[i] = static_cast<float>(i) / 2047.0f;
    // Drops from 1 to 0 over the last 64 entries, so the table ends where entry 0 begins.
    for (int k = 0; k < 64; ++k, ++i) t[i] = 1.0f - static_cast<float>(k) / 63.0f;
}

// Starts slightly above 1 (2047/1983); the output clamp holds it.
void fillFallingSaw(float* t) {
    int i = 0;
    for (; i < 1984; ++i) t[i] = static_cast<float>(2047 - i) / 1983.0f;
    for (int k = 0; k < 64; ++k, ++i) t[i] = static_cast<float>(k) / 63.0f;
}

}  // namespace

LFO::LFO(int32_t sampleRate, FreeStep freeStep)
    : freeStep_(freeStep),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultRate) {
    fillSquare(tables_[LfoWavetables::kSquare]);
    fillRisingSaw(tables_[LfoWavetables::kRisingSaw]);
    fillFallingSaw(tables_[LfoWavetables::kFallingSaw]);
}

LFO::~LFO() = default;

void LFO::setRate(float x) {
    // When synchronised, x is kept as beats per second and the division by the sample rate waits
    // until a value is produced.
    if (sync != 0.0f) {
        rate_ = x;
        return;
    }
    const float reference = freeStep_ == FreeStep::kFixed96k ? kFixedStepRate : static_cast<float>(sampleRate_);
    // At x = 1 and 44100 Hz the step is 4 / 44100. With the fixed reference, a 48000 Hz stream
    // steps by 4 / 96000 and runs at 2 Hz.
    rate_ = 4.0f * x / reference;
}

void LFO::setDepth(float x) { depth_ = x; }
void LFO::setWave(float x) { wave_ = x; }
void LFO::setTempoDivision(float x) { divisionFactor_ = lfoDivisionFactor(x); }

void LFO::setSampleRate(float rate) {
    // NaN and rates beyond int fall to the default as well.
    if (!(rate >= kLowestRate) || !(rate < 2147483520.0f)) {
        sampleRate_ = kDefaultRate;
        return;
    }
    // rate_ is left as it is: a synchronised LFO picks up the new rate at its next value, a
    // free-running one keeps its old step.
    sampleRate_ = static_cast<int32_t>(rate);
}

float LFO::nextValue(int channel) {
    const int k = channel != 0;
    double step = rate_;
    // At 2 beats per second and factor 0.25 this gives 0.5 cycles per second, one cycle in four
    // beats.
    if (sync != 0.0f) step = static_cast<double>(rate_ / static_cast<float>(sampleRate_)) * divisionFactor_;
    increment[k] = step;
    // The phase moves before the table is read, so the first value lies one step past the starting
    // phase.
    phase[k] = wrapLfoPhase(phase[k] + step);
    const int index = lfoTableIndex(phase[k]);

    int wave = LfoWavetables::kSine;
    // The fraction is dropped, so 2.7 selects wave 2; numbers outside 1 to 5, 5 itself and NaN
    // keep the sine.
    if (wave_ >= 1.0f && wave_ < 5.0f) wave = LfoWavetables::kByWaveNumber[static_cast<int>(wave_)];
    // Depth 0.5 and entry 1 give 0.5 + 0.25 = 0.75; depth 0 rests at 0.5.
    output_ = centredLfoOutput(depth_, tables_[wave][index]);
    return output_;
}

void LFO::nextValues(int channel, float* out, int n) {
    // The steps of nextValue with the settings, which do not change over the
    // run, read once.
    const int k = channel != 0;
    double step = rate_;
    if (sync != 0.0f) step = static_cast<double>(rate_ / static_cast<float>(sampleRate_)) * divisionFactor_;
    int wave = LfoWavetables::kSine;
    if (wave_ >= 1.0f && wave_ < 5.0f) wave = LfoWavetables::kByWaveNumber[static_cast<int>(wave_)];
    const float* table = tables_[wave];
    const float depth = depth_;
    double p = phase[k];
    for (int i = 0; i < n; ++i) {
        p = wrapLfoPhase(p + step);
        out[i] = centredLfoOutput(depth, table[lfoTableIndex(p)]);
    }
    // An empty run leaves phase, increment and output untouched, and out[n - 1] would not exist.
    if (n > 0) {
        increment[k] = step;
        phase[k] = p;
        output_ = out[n - 1];
    }
}
