/*
 * Turns each sample into an envelope value, derives a gain from the envelope's square root on
 * every third sample of a channel, and multiplies the sample by that gain and the make-up factor.
 * Settings are shared by both channels, while envelope, counter, gain and filter state are kept
 * per channel. The linked stereo path runs wholly on channel 0's state, so mixing it with
 * per-channel calls continues the same history. Block processing works on a copy of state and
 * settings and writes the state back at the end.
 */
#include "CDynamics.h"

#include <cmath>

#include "DspCommon.h"
#include "RangeGuards.h"

namespace {
// Threshold scale: 20 * log10(10^6).
constexpr float kThresholdScale = 120.0f;
constexpr float kThresholdCurve = 2.2f;
// 12 * log10(100): the make-up at full scale of its control.
constexpr float kMakeUpRange = 24.0f;
}  // namespace

CDynamics::CDynamics(int rate, Form f) : form(f), sampleRate(wholeSampleRate(rate)) {}

float CDynamics::resonantLowPass(float s[2], float x, float f, float q) {
    // The feedback term is zero when q is 0; skipping it keeps f = 1 finite.
    float feedback = 0.0f;
    if (q != 0.0f) feedback = (1.0f / (1.0f - f) + 1.0f) * q * (s[0] - s[1]);
    s[0] = s[0] + f * ((x - s[0]) + feedback) + kDenormalGuard;
    // The second stage takes the first stage's new value, not its previous one: with f = 0.93, q =
    // 0 and cleared states, an input of 1 gives 0.93 and then about 0.865.
    s[1] = s[1] + f * (s[0] - s[1]) + kDenormalGuard;
    return s[1];
}

float CDynamics::lowPass(int channel, float x, float f, float q) {
    return resonantLowPass(lowPassState[channel & 1], x, f, q);
}

void CDynamics::setParam(int type, float min, float max, float x, float power) {
    // The negated test also turns a NaN minimum into 0.
    if (!(min >= 0.0f)) min = 0.0f;
    x = clampUnit(x);
    switch (type) {
    case 1: {
        // Full scale gives 120, a threshold of about 0.0083; half scale gives about 26, a
        // threshold near 0.038.
        inverseThreshold = kThresholdScale * std::pow(x, kThresholdCurve);
        // x = 0 gives an infinite threshold: nothing is compressed.
        threshold = inverseThreshold > 0.0f ? 1.0f / inverseThreshold : HUGE_VALF;
        break;
    }
    case 2:
        ratio = 1.0f + 9.0f * x;
        // The ratio runs from 1 to 10, so the exponent runs from -0.1 to -1. At -1 a level four
        // times the threshold gets a gain of 0.25; at -0.1 it still gets about 0.87.
        exponent = -ratio * 0.1f;
        break;
    case 3:
        times.setAttack(taperedRange(x, min, max, power), sampleRate);
        break;
    case 4:
        times.setRelease(taperedRange(x, min, max, power), sampleRate);
        break;
    case 5:
        makeUp = x * x * kMakeUpRange;
        break;
    default:
        break;
    }
}

// Reports the stored, derived values rather than the 0 to 1 control positions that setParam took.
float CDynamics::getParam(int type) {
    switch (type) {
    case 1: return threshold;
    case 2: return ratio;
    case 3: return static_cast<float>(times.attackMs * 0.01);
    case 4: return static_cast<float>(times.releaseMs * 0.01);
    case 5: return makeUp;
    default: return 0.0f;
    }
}

void CDynamics::detect(int k, float peakMode, float x) {
    const float d = peakMode > 0.5f ? std::fabs(x) : x * x;
    // The coefficient is the share of the old envelope that is kept, so a larger one reacts more
    // slowly. An input equal to the envelope counts as release.
    const double c = envelope[k] < d ? times.attack : times.release;
    envelope[k] = (1.0 - c) * d + c * envelope[k];
    // The envelope moves on every sample, but the square root and power run only at count 0; the
    // two samples after it reuse the stored gain.
    if (counter[k] == 0) {
        level = std::sqrt(envelope[k]);
        float g = 1.0f;
        if (level >= threshold) g = static_cast<float>(std::pow(inverseThreshold * level, static_cast<double>(exponent)));
        if (g < 0.0f) g = kDenormalGuard;
        gain[k] = g;
    }
    counter[k] = (counter[k] + 1) % kGainInterval;
}

float CDynamics::process(int channel, float peakMode, float x, float* out) {
    const int k = channel & 1;
    // A NaN or infinite sample would stay in the envelope and the low-pass
    // for good; it is taken as silence.
    if (!std::isfinite(x)) x = 0.0f;
    x = x + kDenormalGuard;
    // The filtered sample is also the one the gain multiplies, so this form's output is smoothed
    // too, not just its detection.
    if (form == Form::KCompressor) x = lowPass(k, x, kInputSmoothing, 0.0f);
    detect(k, peakMode, x);
    const float y = x * gain[k] + kDenormalGuard;
    *out = (makeUp + 1.0f) * y;
    // The returned gain leaves out the make-up factor.
    return gain[k];
}

float CDynamics::processStereo(float peakMode, float left, float right, float* outLeft, float* outRight) {
    if (!std::isfinite(left)) left = 0.0f;
    if (!std::isfinite(right)) right = 0.0f;
    const float l = left + kDenormalGuard;
    const float r = right + kDenormalGuard;
    // The larger of the two by signed comparison, in its branch-free form.
    float m = (std::fabs(l - r) + (l - r)) / 2.0f + r;
    // This filter runs in both forms here and feeds only the detector; the outputs use the
    // unfiltered l and r.
    m = lowPass(0, m, kInputSmoothing, 0.0f);
    detect(0, peakMode, m);
    *outLeft = (makeUp + 1.0f) * (l * gain[0] + kDenormalGuard);
    *outRight = (makeUp + 1.0f) * (r * gain[0] + kDenormalGuard);
    return gain[0];
}

// Settings are copied once, so a setParam call during a run takes effect only in the next one.
CDynamics::StereoRun::StereoRun(CDynamics& c, float peakMode)
    : owner(c),
      peak(peakMode > 0.5f),
      smoothed(c.form == Form::KCompressor),
      attack(c.times.attack),
      release(c.times.release),
      floor(c.threshold),
      inverse(c.inverseThreshold),
      makeUpFactor(c.makeUp + 1.0f),
      power(static_cast<double>(c.exponent)),
      env{c.envelope[0], c.envelope[1]},
      count{c.counter[0], c.counter[1]},
      g{c.gain[0], c.gain[1]},
      lvl(c.level),
      lowPass{{c.lowPassState[0][0], c.lowPassState[0][1]}, {c.lowPassState[1][0], c.lowPassState[1][1]}} {}

// Overwrites the owner's detector and filter state, so process calls or a reset made on the owner
// since construction are lost.
void CDynamics::StereoRun::store(float* results) {
    owner.level = lvl;
    for (int k = 0; k < 2; ++k) {
        owner.envelope[k] = env[k];
        owner.counter[k] = count[k];
        owner.gain[k] = results[k] = g[k];
        owner.lowPassState[k][0] = lowPass[k][0];
        owner.lowPassState[k][1] = lowPass[k][1];
    }
}

// process over n samples of both channels in place, left and right by turns,
// with the settings and the detector state in locals.
void CDynamics::processBlockStereo(float peakMode, float* left, float* right, int n, float* results) {
    // An empty block leaves results unwritten.
    if (n <= 0) return;
    StereoRun run(*this, peakMode);
    for (int i = 0; i < n; ++i) {
        run.step(0, left[i]);
        run.step(1, right[i]);
    }
    run.store(results);
}

void CDynamics::setSampleRate(float rate) {
    sampleRate = wholeSampleRate(rate);
    times.setSampleRate(sampleRate);
}

// Settings and level stay. A zero counter makes the next sample recompute level before it is
// compared with the threshold.
void CDynamics::reset() {
    for (int k = 0; k < 2; ++k) {
        gain[k] = 1.0f;
        envelope[k] = 0.0;
        counter[k] = 0;
        lowPassState[k][0] = 0.0f;
        lowPassState[k][1] = 0.0f;
    }
}
