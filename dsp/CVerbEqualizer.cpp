/*
 * Equalizes with a low shelf, a mid peak and a high shelf in series. setParam stores a band's gain
 * in dB and redesigns that band alone; the process methods then run just the bands whose gain
 * isn't 0.
 */
#include "CVerbEqualizer.h"

#include "DspCommon.h"

CVerbEqualizer::CVerbEqualizer(int rate, RateChange rc) : ThreeBandEqualizer(rate), onRateChange(rc) {}

void CVerbEqualizer::designBand(int band) {
    switch (band) {
    case 0: designSection(kLowShelf, kLowHz, gainDb[0], 0.0, &sections[0]); break;
    case 1: designSection(kPeaking, kMidHz, gainDb[1], kMidQ, &sections[1]); break;
    case 2: designSection(kHighShelf, kHighHz, gainDb[2], 0.0, &sections[2]); break;
    default: break;
    }
}

void CVerbEqualizer::setParam(int type, float x) {
    switch (type) {
    // x = 0.5 gives exactly 0 dB, which takes the band out of the chain; 0 and 1 give -18 and +18
    // dB.
    case 0: gainDb[0] = 36.0f * x - 18.0f; break;
    case 1: gainDb[1] = 24.0f * x - 12.0f; break;
    case 2: gainDb[2] = 36.0f * x - 18.0f; break;
    default: return;
    }
    designBand(type);
}

void CVerbEqualizer::rateChanged() {
    if (onRateChange != RateChange::Redesign) return;
    for (int b = 0; b < kBands; ++b) designBand(b);
}

float CVerbEqualizer::process(int channel, float x, float* out) {
    float v = x + kDenormalGuard;
    for (int b = 0; b < kBands; ++b)
        if (gainDb[b] != 0.0f) v = tick(channel, &sections[b], v);
    *out = flushDenormal(v);
    return *out;
}

void CVerbEqualizer::processBlock(int channel, float* v, int n) {
    for (int i = 0; i < n; ++i) v[i] = v[i] + kDenormalGuard;
    // Going band by band can replace process's sample order because a band needs only the output
    // of the one before it.
    for (int b = 0; b < kBands; ++b)
        if (gainDb[b] != 0.0f) tickBlock(channel, &sections[b], v, n);
    for (int i = 0; i < n; ++i) v[i] = flushDenormal(v[i]);
}

void CVerbEqualizer::processBlockStereo(float* l, float* r, int n) {
    BiquadSection* active[kBands];
    int count = 0;
    // Entries past count stay unset, so count has to bound their use.
    for (int b = 0; b < kBands; ++b)
        if (gainDb[b] != 0.0f) active[count++] = &sections[b];
    processBlockPair(active, 0, l, active, 1, r, count, n);
}
