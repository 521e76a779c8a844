#include "CXOverFilters.h"

#include "DspCommon.h"
#include "SectionDesigns.h"

CXOverFilters::CXOverFilters(int rate) : sampleRate(wholeSampleRate(rate)) { reset(); }

void CXOverFilters::setSampleRate(float rate) {
    const int whole = wholeSampleRate(rate);
    if (whole != sampleRate) sampleRate = whole;
    designSection(kLowPass, lowHz, &lowPass);
    designSection(kHighPass, highHz, &highPass);
}

void CXOverFilters::reset() {
    clearSection(lowPass);
    clearSection(highPass);
}

void CXOverFilters::setLowFreq(float hz) {
    lowHz = hz;
    designSection(kLowPass, lowHz, &lowPass);
}

void CXOverFilters::setHighFreq(float hz) {
    highHz = hz;
    designSection(kHighPass, highHz, &highPass);
}

void CXOverFilters::designSection(int type, float hz, BiquadSection* s) {
    const SectionTerms t(hz, 0.0, sampleRate);
    // alpha = sin w / 2: Q = 1.
    const double alpha = t.sn / 2.0;
    if (type == kLowPass)
        designLowPassSection(*s, t, alpha);
    else if (type == kHighPass)
        designHighPassSection(*s, t, alpha);
    else
        renormaliseSection(*s);
}

float CXOverFilters::tickSection(int channel, BiquadSection* s, float x) { return ::tickSection(channel, s, x); }

void CXOverFilters::split(int channel, float x, float* low, float* mid, float* high) {
    const int k = channel & 1;
    *low = tickSection(k, &lowPass, x) + kDenormalGuard;
    *high = tickSection(k, &highPass, x) + kDenormalGuard;
    *mid = x - *low - *high + kDenormalGuard;
}

void CXOverFilters::splitStereo(float left, float right, float* lowLeft, float* lowRight, float* midLeft,
                                float* midRight, float* highLeft, float* highRight) {
    split(0, left, lowLeft, midLeft, highLeft);
    split(1, right, lowRight, midRight, highRight);
}
