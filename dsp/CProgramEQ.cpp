/*
 * Designs two shelves from stored gain and frequency and runs them in series, low before high. The
 * form decides how tiny values are handled: one adds a constant at the end, the other flushes the
 * input and each stage. processBlock reorders the work to whole stretches per section, which gives
 * the same result because a section depends only on its own input and history.
 */
#include "CProgramEQ.h"

#include "DspCommon.h"
#include "FloatLanes.h"
#include "SectionDesigns.h"

CProgramEQ::CProgramEQ(int rate, Form f) : form(f), sampleRate(wholeSampleRate(rate)) {}

void CProgramEQ::setBand(int band, float gainDb, float hz) {
    if (band == 0) {
        lowGainDb = gainDb;
        lowHz = hz;
        designSection(0, lowHz, lowGainDb, &lowShelf);
    } else if (band == 1) {
        highGainDb = gainDb;
        highHz = hz;
        designSection(1, highHz, highGainDb, &highShelf);
    }
}

void CProgramEQ::designSection(int type, double hz, double gainDb, BiquadSection* s) {
    const SectionTerms t(hz, gainDb, sampleRate);
    if (type == 0)
        designLowShelfSection(*s, t);
    else if (type == 1)
        designHighShelfSection(*s, t);
    else
        renormaliseSection(*s);
}

float CProgramEQ::tickSection(int channel, BiquadSection* s, float x) { return ::tickSection(channel, s, x); }

float CProgramEQ::process(int channel, float x, float* out) {
    const int k = channel & 1;
    if (form == Form::KTapeWarmer) {
        *out = tapeChain(k, x);
        return *out;
    }
    if (lowGainDb != 0.0f) x = tickSection(k, &lowShelf, x);
    if (highGainDb != 0.0f) x = tickSection(k, &highShelf, x);
    *out = x + kDenormalGuard;
    return *out;
}

// Takes the flushing chain without reading form, so no guard offset is added; only the left result
// is returned.
float CProgramEQ::processStereo(float left, float right, float* outLeft, float* outRight) {
    *outLeft = tapeChain(0, left);
    *outRight = tapeChain(1, right);
    return *outLeft;
}

// The sections run here through the free functions, so an override of the virtual tickSection
// reaches process but not this path.
void CProgramEQ::processBlock(float* left, float* right, int n) {
    float* v[2] = {left, right};
    const int channels = right ? 2 : 1;
    const bool tape = form == Form::KTapeWarmer;
    BiquadSection* chain[2];
    int count = 0;
    if (lowGainDb != 0.0f) chain[count++] = &lowShelf;
    if (highGainDb != 0.0f) chain[count++] = &highShelf;
    if (tape)
        for (int c = 0; c < channels; ++c) lanes::flushAll(v[c], n);
    if (right && !tape) {
        // The sections as a wavefront over the stretch, both channels side by side.
        ::tickSectionCascadeStereo(chain, count, left, right, n);
        // The cascade has already run every active section; zero keeps the loop below from running
        // them twice.
        count = 0;
    }
    for (int k = 0; k < count; ++k) {
        if (right)
            ::tickSectionBlockStereo(chain[k], left, right, n);
        else
            ::tickSectionBlock(0, chain[k], left, n);
        // The flush has to come between sections, as in tapeChain, which is why this form can't
        // use the cascade.
        if (tape)
            for (int c = 0; c < channels; ++c) lanes::flushAll(v[c], n);
    }
    if (!tape)
        for (int c = 0; c < channels; ++c) lanes::offset(v[c], kDenormalGuard, n);
}

float CProgramEQ::tapeChain(int k, float x) {
    x = flushDenormal(x);
    if (lowGainDb != 0.0f) x = flushDenormal(tickSection(k, &lowShelf, x));
    if (highGainDb != 0.0f) x = flushDenormal(tickSection(k, &highShelf, x));
    return x;
}

// Both shelves are redesigned from the remembered values, so the caller need not send its bands
// again.
void CProgramEQ::setSampleRate(float rate) {
    sampleRate = wholeSampleRate(rate);
    designSection(0, lowHz, lowGainDb, &lowShelf);
    designSection(1, highHz, highGainDb, &highShelf);
}

void CProgramEQ::reset() {
    clearSection(lowShelf);
    clearSection(highShelf);
}
