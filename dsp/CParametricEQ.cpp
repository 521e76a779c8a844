/*
 * Each band's parameters become biquad coefficients in setBand, and audio then runs through the
 * active sections in series: shelves, peaks, high-pass, low-pass. process decides at each sample
 * which sections run, while processBlockStereo decides once per call and hands the list to a
 * cascade. Both advance the same section histories, so they can be mixed on one stream. The
 * selection tests and their order are written out in process, vintageChain and processBlockStereo,
 * and must stay in step.
 */
#include "CParametricEQ.h"

#include <cmath>

#include "DspCommon.h"
#include "SectionDesigns.h"

namespace {
constexpr double kLn2 = 0.6931471805599453;
}  // namespace

CParametricEQ::CParametricEQ(int rate, Form f) : form(f), sampleRate(wholeSampleRate(rate)) { reset(); }

// Stores switch and gain, then redesigns the section even when the band is off. Band-pass,
// all-pass and notch end in the default case and change nothing; designSection builds them only
// for a direct caller.
void CParametricEQ::setBand(int type, float gainDb, float hz, float bandwidth, int band, float on) {
    Filter* filter = nullptr;
    switch (type) {
    case kLowShelf:
        lowShelfOn = on;
        lowShelfDb = gainDb;
        filter = &lowShelf;
        break;
    case kHighShelf:
        highShelfOn = on;
        highShelfDb = gainDb;
        filter = &highShelf;
        break;
    case kPeaking:
        // Only the three peaking bands exist.
        if (band < 0 || band >= kPeaks) return;
        peakOn[band] = on;
        peakDb[band] = gainDb;
        filter = &peak[band];
        break;
    case kLowPass:
        lowPassOn = on;
        // A pass filter has no gain, so the design terms are taken at 0 dB whatever the caller
        // sent.
        gainDb = 0.0f;
        filter = &lowPass;
        break;
    case kHighPass:
        highPassOn = on;
        gainDb = 0.0f;
        filter = &highPass;
        break;
    default:
        return;
    }
    filter->hz = hz;
    designSection(type, hz, gainDb, bandwidth, &filter->section);
}

// alpha sets the width, growing with bw for moderate widths: where t.w / t.sn is close to 1, bw =
// 1 gives sin(0.3466), so alpha is about 0.34 * t.sn. The shelves don't take alpha, so bandwidth
// has no effect on them.
void CParametricEQ::designSection(int type, double hz, double gainDb, double bw, BiquadSection* s) {
    const SectionTerms t(hz, gainDb, sampleRate);
    // The bandwidth form of alpha with the circular sine.
    const double alpha = t.sn * std::sin(kLn2 * (bw / t.sn) * t.w * 0.5);
    switch (type) {
    case kLowPass: designLowPassSection(*s, t, alpha); break;
    case kHighPass: designHighPassSection(*s, t, alpha); break;
    case kBandPass: setSectionCoefficients(*s, 1.0 + alpha, -2.0 * t.cs, 1.0 - alpha, alpha, 0.0, -alpha); break;
    case kAllPass:
        setSectionCoefficients(*s, 1.0 + alpha, -2.0 * t.cs, 1.0 - alpha, 1.0 - alpha, -2.0 * t.cs, 1.0 + alpha);
        break;
    case kNotch: setSectionCoefficients(*s, 1.0 + alpha, -2.0 * t.cs, 1.0 - alpha, 1.0, -2.0 * t.cs, 1.0); break;
    case kPeaking: designPeakingSection(*s, t, alpha); break;
    case kLowShelf: designLowShelfSection(*s, t); break;
    case kHighShelf: designHighShelfSection(*s, t); break;
    default: renormaliseSection(*s); break;
    }
}

float CParametricEQ::tickSection(int channel, BiquadSection* s, float x) { return ::tickSection(channel, s, x); }

float CParametricEQ::vintageChain(int k, float x) {
    // A skipped section is not ticked, so its history waits unchanged until the band runs again or
    // reset clears it.
    if (lowShelfDb != 0.0f && lowShelfOn != 0.0f) x = flushDenormal(tickSection(k, &lowShelf.section, x));
    if (highShelfDb != 0.0f && highShelfOn != 0.0f) x = flushDenormal(tickSection(k, &highShelf.section, x));
    if (highPassOn != 0.0f) x = flushDenormal(tickSection(k, &highPass.section, x));
    if (lowPassOn != 0.0f) x = flushDenormal(tickSection(k, &lowPass.section, x));
    return x + kDenormalGuard;
}

float CParametricEQ::process(int channel, float x, float* out) {
    // Folds any channel number onto the two histories: channel 2 shares state with channel 0.
    const int k = channel & 1;
    if (form == Form::KVintageCompressor) {
        *out = vintageChain(k, x);
        return *out;
    }
    if (lowShelfDb != 0.0f && lowShelfOn != 0.0f) x = tickSection(k, &lowShelf.section, x);
    if (highShelfDb != 0.0f && highShelfOn != 0.0f) x = tickSection(k, &highShelf.section, x);
    for (int b = 0; b < kPeaks; ++b)
        if (peakDb[b] != 0.0f && peakOn[b] != 0.0f) x = tickSection(k, &peak[b].section, x);
    if (highPassOn != 0.0f) x = tickSection(k, &highPass.section, x);
    if (lowPassOn != 0.0f) x = tickSection(k, &lowPass.section, x);
    *out = x + kDenormalGuard;
    return *out;
}

void CParametricEQ::processStereo(float left, float right, float* outLeft, float* outRight) {
    process(0, left, outLeft);
    process(1, right, outRight);
}

void CParametricEQ::processBlockStereo(float* left, float* right, int n) {
    if (form == Form::KVintageCompressor) {
        for (int i = 0; i < n; ++i) processStereo(left[i], right[i], &left[i], &right[i]);
        return;
    }
    // At most seven entries are filled: two shelves, three peaks and two pass filters. The cascade
    // doesn't go through the virtual tickSection, so an override of that changes process but not
    // this path.
    BiquadSection* chain[5 + kPeaks];
    int count = 0;
    if (lowShelfDb != 0.0f && lowShelfOn != 0.0f) chain[count++] = &lowShelf.section;
    if (highShelfDb != 0.0f && highShelfOn != 0.0f) chain[count++] = &highShelf.section;
    for (int b = 0; b < kPeaks; ++b)
        if (peakDb[b] != 0.0f && peakOn[b] != 0.0f) chain[count++] = &peak[b].section;
    if (highPassOn != 0.0f) chain[count++] = &highPass.section;
    if (lowPassOn != 0.0f) chain[count++] = &lowPass.section;
    tickSectionCascadeStereo(chain, count, left, right, n);
    for (int i = 0; i < n; ++i) {
        left[i] += kDenormalGuard;
        right[i] += kDenormalGuard;
    }
}

void CParametricEQ::setSampleRate(float rate) {
    // The owner sends its bands again; nothing is redesigned here.
    const int whole = wholeSampleRate(rate);
    // Until a band is sent again it keeps its old coefficients, and its frequency moves with the
    // rate: a 1000 Hz band designed at 44100 acts at 2000 Hz when run at 88200.
    if (whole != sampleRate) sampleRate = whole;
}

void CParametricEQ::reset() {
    clearSection(lowShelf.section);
    clearSection(highShelf.section);
    for (Filter& p : peak) clearSection(p.section);
    clearSection(lowPass.section);
    clearSection(highPass.section);
}
