/*
 * Splits two channels into low, mid and high bands with one low-pass and one high-pass section,
 * whose coefficients both channels share while each keeps its own history. The frequency and rate
 * setters redesign the sections through designSection, and reset clears history only. split
 * filters one sample through tickSection, whereas splitBlockStereo loads the histories into
 * locals, runs its own copy of that step and stores them back. A change to the arithmetic of one
 * path therefore has to be made in the other.
 */
#include "CXOverFilters.h"

#include "DspCommon.h"
#include "SectionDesigns.h"

// Only the history is prepared here; the sections get their designs from the frequency and rate
// setters.
CXOverFilters::CXOverFilters(int rate) : sampleRate(wholeSampleRate(rate)) { reset(); }

void CXOverFilters::setSampleRate(float rate) {
    // Fractions are cut off, so 48000.7 is used as 48000.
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
    // Any other type ignores the alpha worked out above and only passes the section to
    // renormaliseSection.
    if (type == kLowPass)
        designLowPassSection(*s, t, alpha);
    else if (type == kHighPass)
        designHighPassSection(*s, t, alpha);
    else
        renormaliseSection(*s);
}

// The leading :: selects the free function; without it the member would call itself without end.
float CXOverFilters::tickSection(int channel, BiquadSection* s, float x) { return ::tickSection(channel, s, x); }

void CXOverFilters::split(int channel, float x, float* low, float* mid, float* high) {
    // Only the lowest bit counts, so channel 2 uses the history of channel 0.
    const int k = channel & 1;
    *low = tickSection(k, &lowPass, x) + kDenormalGuard;
    *high = tickSection(k, &highPass, x) + kDenormalGuard;
    *mid = x - *low - *high + kDenormalGuard;
}

void CXOverFilters::splitStereo(float left, float right, float* lowLeft, float* lowRight, float* midLeft,
                                float* midRight, float* highLeft, float* highRight) {
    // This goes through the virtual split and tickSection, so overrides take effect here;
    // splitBlockStereo calls neither.
    split(0, left, lowLeft, midLeft, highLeft);
    split(1, right, lowRight, midRight, highRight);
}

namespace {

// One channel of a section in locals: tickSection's step.
struct SectionChannel : SectionState {
    inline float step(double b0, double b1, double b2, double a1, double a2, float x) {
        // The guard is added in float: 0 becomes 1e-18, while 0.5 comes out unchanged because the
        // offset is below its precision.
        const double xin = static_cast<double>(x + kDenormalGuard);
        x0 = xin;
        double y = b0 * xin + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The sum is formed in double but rounded to float before it is fed back; keeping the
        // extra digits would make later samples differ from split's.
        y = static_cast<double>(static_cast<float>(y));
        y0 = y;
        // Older slots are filled first. The offset on each shift keeps a silent channel's history
        // near 1e-18, well clear of denormals.
        y2 = y1 + kDenormalGuardD;
        y1 = y + kDenormalGuardD;
        x2 = x1 + kDenormalGuardD;
        x1 = xin + kDenormalGuardD;
        return static_cast<float>(y + kDenormalGuardD);
    }
};

}  // namespace

// The four recursions (two sections, two channels) side by side.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void CXOverFilters::splitBlockStereo(float* left, float* right, float* lowLeft, float* lowRight, float* highLeft,
                                     float* highRight, int n) {
    SectionChannel lowL, lowR, highL, highR;
    lowL.load(lowPass, 0);
    lowR.load(lowPass, 1);
    highL.load(highPass, 0);
    highR.load(highPass, 1);
    const double lb0 = lowPass.nb0, lb1 = lowPass.nb1, lb2 = lowPass.nb2, la1 = lowPass.na1, la2 = lowPass.na2;
    const double hb0 = highPass.nb0, hb1 = highPass.nb1, hb2 = highPass.nb2, ha1 = highPass.na1, ha2 = highPass.na2;
    for (int i = 0; i < n; ++i) {
        // Both inputs are read before anything is written, because left and right are overwritten
        // with the mid band below.
        const float l = left[i], r = right[i];
        const float ll = lowL.step(lb0, lb1, lb2, la1, la2, l) + kDenormalGuard;
        const float lr = lowR.step(lb0, lb1, lb2, la1, la2, r) + kDenormalGuard;
        const float hl = highL.step(hb0, hb1, hb2, ha1, ha2, l) + kDenormalGuard;
        const float hr = highR.step(hb0, hb1, hb2, ha1, ha2, r) + kDenormalGuard;
        lowLeft[i] = ll;
        lowRight[i] = lr;
        highLeft[i] = hl;
        highRight[i] = hr;
        // Subtracts in the same order as split; regrouping as l - (ll + hl) could round
        // differently.
        left[i] = l - ll - hl + kDenormalGuard;
        right[i] = r - lr - hr + kDenormalGuard;
    }
    // Without these stores the next block, or the next split call, would resume from the old
    // history.
    lowL.store(lowPass, 0);
    lowR.store(lowPass, 1);
    highL.store(highPass, 0);
    highR.store(highPass, 1);
}
