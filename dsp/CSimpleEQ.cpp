/*
 * Turns six parameters into three switched bands, even numbers setting switches and odd ones
 * gains, and runs the active bands in series. The guard offset goes in before the first band and
 * the flush comes after the last, in the sample and block paths alike.
 */
#include "CSimpleEQ.h"

#include "DspCommon.h"

CSimpleEQ::CSimpleEQ(int rate) : ThreeBandEqualizer(rate) {}

void CSimpleEQ::setParam(int type, float x) {
    switch (type) {
    case 0:
    case 2:
    case 4: bandOn[type / 2] = x; break;
    case 1:
        // Maps 0..1 onto -12..+12 dB: 0.75 gives 6 dB, and 0.5 gives exactly 0, which takes the
        // band out of the chain even when its switch is on.
        gainDb[0] = 24.0f * x - 12.0f;
        designSection(kLowShelf, kLowHz, gainDb[0], 0.0, &sections[0]);
        break;
    case 3:
        gainDb[1] = 24.0f * x - 12.0f;
        designSection(kPeaking, kMidHz, gainDb[1], kMidQ, &sections[1]);
        break;
    case 5:
        gainDb[2] = 24.0f * x - 12.0f;
        designSection(kPeaking, kHighHz, gainDb[2], kHighQ, &sections[2]);
        break;
    default: break;
    }
}

float CSimpleEQ::process(int channel, float x, float* out) {
    float v = x + kDenormalGuard;
    for (int b = 0; b < kBands; ++b)
        if (gainDb[b] != 0.0f && bandOn[b] > 0.5f) v = tick(channel, &sections[b], v);
    *out = flushDenormal(v);
    return *out;
}

void CSimpleEQ::processBlock(int channel, float* v, int n) {
    for (int i = 0; i < n; ++i) v[i] = v[i] + kDenormalGuard;
    for (int b = 0; b < kBands; ++b)
        if (gainDb[b] != 0.0f && bandOn[b] > 0.5f) tickBlock(channel, &sections[b], v, n);
    for (int i = 0; i < n; ++i) v[i] = flushDenormal(v[i]);
}

void CSimpleEQ::processBlocks(CSimpleEQ& left, float* l, CSimpleEQ& right, float* r, int n) {
    BiquadSection* activeLeft[kBands];
    BiquadSection* activeRight[kBands];
    int countLeft = 0, countRight = 0;
    for (int b = 0; b < kBands; ++b) {
        if (left.gainDb[b] != 0.0f && left.bandOn[b] > 0.5f) activeLeft[countLeft++] = &left.sections[b];
        if (right.gainDb[b] != 0.0f && right.bandOn[b] > 0.5f) activeRight[countRight++] = &right.sections[b];
    }
    // Pairing goes by place in the lists, not by band number, so only the counts must match: left
    // running band 0 alone can pair with right running band 2 alone.
    if (countLeft != countRight) {
        left.processBlock(0, l, n);
        right.processBlock(0, r, n);
        return;
    }
    processBlockPair(activeLeft, 0, l, activeRight, 0, r, countLeft, n);
}
