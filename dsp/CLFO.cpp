/*
 * Steps a phase for each channel and reads one of five tables at it. The setters prepare the
 * settings and tables; step turns them into an increment, wraps the phase and shapes the entry,
 * differently for the main and the partner forms. nextValues, lastOfValues and the
 * phaseRun/endOfRun pair repeat the main form's steps with the settings read once, so a change to
 * step's main branch has to be made in runOf and those loops too.
 */
#include "CLFO.h"

#include "RangeGuards.h"

namespace {

constexpr double kPartnerRate = 44100.0;
constexpr double kMinimumRate = 44100.0;

constexpr int kPartnerDivisionSteps = 15;
constexpr double kPartnerNoteFractions[kPartnerDivisionSteps + 1] = {
    0.5, 2.0 / 3.0, 3.0 / 4.0, 1.0, 4.0 / 3.0, 2.0, 8.0 / 3.0, 3.0,
    4.0, 16.0 / 3.0, 6.0, 8.0, 32.0 / 3.0, 12.0, 16.0, 32.0};

constexpr int kShortestEdge = 16;
constexpr double kEdgeRange = 240.99;

}  // namespace

CLFO::CLFO(double sampleRate, Form form)
    : form_(form), sampleRate_(kMinimumRate) {
    setSampleRate(sampleRate);
    // builtEdge_ is still 0, which no edge length equals, so this call does fill the square and
    // saw tables.
    setEdgeSlope(0.0f);
}

CLFO::~CLFO() = default;

void CLFO::setSampleRate(double rate) {
    if (form_ == Form::kPartner) {
        sampleRate_ = kPartnerRate;
        return;
    }
    sampleRate_ = rate >= kMinimumRate ? rate : kMinimumRate;  // NaN takes the floor too
}

void CLFO::reset() {
    phase_[0] = phase_[1] = 0.0;
    increment_[0] = increment_[1] = 0.0;
}

void CLFO::setSync(float x) { sync_ = x; }
void CLFO::setRate(float hz) { rate_ = hz; }
void CLFO::setDepth(float x) { depth_ = x; }
void CLFO::setWave(float x) { wave_ = x; }

void CLFO::setTempoDivision(float x) {
    if (partner()) {
        int n = truncToStep(static_cast<float>(kPartnerDivisionSteps) * x, kPartnerDivisionSteps);
        // A quarter of the entry scales a rate in beats per second: entry 2.0 gives 0.5, one cycle
        // every two beats.
        divisionFactor_ = kPartnerNoteFractions[n] * 0.25;
        return;
    }
    divisionFactor_ = lfoDivisionFactor(x);
}

void CLFO::setEdgeSlope(float x) {
    const double slope = clampUnit(x);
    // The cast drops the fraction: slope 0.5 gives -120.495, so n is -120, edge 136 and m 1912.
    // edge + m is 2048 whatever n is, which makes the loops below fill each table exactly.
    const int n = static_cast<int>(-kEdgeRange * slope);  // 0 .. -240
    const int edge = kShortestEdge - n;                   // 16 .. 256 entries
    const int m = 2032 + n;                               // where the late edges start
    // Owners set the slope once per block; rebuilding the same tables is wasted work.
    if (edge == builtEdge_) return;
    builtEdge_ = edge;
    const double length = edge;

    // At slope 0.5: ones up to 887, a fall over 888..1023, zeros up to 1911, then a rise to 2047.
    // The fall ends at 1023 for every slope.
    float* square = tables_[LfoWavetables::kSquare];
    int i = 0;
    for (; i < 1008 + n; ++i) square[i] = 1.0f;
    for (int k = 0; k < edge; ++k, ++i) square[i] = static_cast<float>(1.0 - k / length);
    for (; i < m; ++i) square[i] = 0.0f;
    for (int k = 0; k < edge; ++k, ++i) square[i] = static_cast<float>(k / length);

    float* rising = tables_[LfoWavetables::kRisingSaw];
    for (i = 0; i < m; ++i) rising[i] = static_cast<float>(static_cast<double>(i) / m);
    for (int k = 0; k < edge; ++k, ++i) rising[i] = static_cast<float>(1.0 - k / length);

    float* falling = tables_[LfoWavetables::kFallingSaw];
    for (i = 0; i < m; ++i) falling[i] = static_cast<float>(2047 - i) * 0.0004885198f;
    for (int k = 0; k < edge; ++k, ++i) falling[i] = static_cast<float>(k / length);
}

float CLFO::nextValue(int channel) { return step(channel, nullptr); }

float CLFO::nextValue(int channel, float& raw) { return step(channel, &raw); }

float CLFO::step(int channel, float* raw) {
    const int k = channel != 0;
    double increment = rate_ / sampleRate_;
    if (sync_ > 0.5f) increment *= divisionFactor_;
    increment_[k] = increment;
    phase_[k] = wrapLfoPhase(phase_[k] + increment);
    const int index = lfoTableIndex(phase_[k]);

    if (!partner()) {
        const float selector = 4.0f * wave_;
        int wave = LfoWavetables::kSine;
        // Quarters of wave_ pick the table: 0.6 gives 2.4 and table 2, 1.0 gives table 4. Anything
        // outside the range, NaN included, stays on the sine. This branch leaves raw unwritten.
        if (selector >= 1.0f && selector < 5.0f) wave = static_cast<int>(selector);
        output_ = clampUnit(tables_[wave][index] * depth_);
        return output_;
    }

    // Written as a negation so that NaN is caught too. The cast truncates towards zero, so -0.5
    // picks wave 0; the phase has already moved when the old output is returned.
    if (!(wave_ > -1.0f && wave_ < 5.0f)) return output_;
    const float entry = tables_[LfoWavetables::kByWaveNumber[static_cast<int>(wave_)]][index];
    if (raw) *raw = entry;
    output_ = centredLfoOutput(depth_, entry);
    return output_;
}

CLFO::Run CLFO::runOf() const {
    // The steps of step with the settings, which do not change over a run,
    // read once.
    double increment = rate_ / sampleRate_;
    if (sync_ > 0.5f) increment *= divisionFactor_;
    const float selector = 4.0f * wave_;
    int wave = LfoWavetables::kSine;
    if (selector >= 1.0f && selector < 5.0f) wave = static_cast<int>(selector);
    return {increment, tables_[wave], depth_};
}

void CLFO::nextValues(int channel, float* out, int n) {
    if (partner()) {
        for (int i = 0; i < n; ++i) out[i] = step(channel, nullptr);
        return;
    }
    const int k = channel != 0;
    const Run run = runOf();
    double phase = phase_[k];
    for (int i = 0; i < n; ++i) {
        phase = wrapLfoPhase(phase + run.increment);
        out[i] = clampUnit(run.table[lfoTableIndex(phase)] * run.depth);
    }
    if (n > 0) {
        increment_[k] = run.increment;
        phase_[k] = phase;
        output_ = out[n - 1];
    }
}

float CLFO::lastOfValues(int channel, int n) {
    if (partner()) {
        for (int i = 0; i < n - 1; ++i) step(channel, nullptr);
        return step(channel, nullptr);
    }
    PhaseRun run = phaseRun(channel);
    // The increment is added n times rather than once as a multiple, so wrapping and rounding
    // match nextValues.
    for (int i = 0; i < n; ++i) run.phase = wrapLfoPhase(run.phase + run.increment);
    return endOfRun(channel, run.phase);
}

float CLFO::endOfRun(int channel, double phase) {
    const int k = channel != 0;
    // The settings are read afresh, so they must not change between phaseRun and this call, or the
    // stored increment would not be the one stepped with.
    const Run run = runOf();
    increment_[k] = run.increment;
    phase_[k] = phase;
    output_ = clampUnit(run.table[lfoTableIndex(phase)] * run.depth);
    return output_;
}
