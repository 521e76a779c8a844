/*
 * Turns a detector signal into one gain per sample. setParam derives the coefficients; stepOn then
 * moves the envelope and the smoothed gain at every sample, but refreshes the detected level and
 * the target gain only at every fourth. The mono, stereo and block entry points differ in how they
 * form the detector value, and all run stepOn on a copy of the state that keep writes back.
 */
#include "CSkarnCompressor.h"

#include "DspCommon.h"

#include <cmath>

CSkarnCompressor::CSkarnCompressor(double sampleRate, Curves curves, Start start)
    : curves_(curves), sampleRate_(floorSampleRate(sampleRate)), ring_(new RmsRing()) {
    knee_ = 1.0;
    if (start == Start::Configured) {
        setParam(0, 0.0);
        setParam(4, 0.5);
    }
    reset();
}

CSkarnCompressor::~CSkarnCompressor() = default;

void CSkarnCompressor::reset() { ring_->reset(); }

// Attack and release coefficients already derived keep the old rate until setParam runs again for
// types 1 and 2.
void CSkarnCompressor::setSampleRate(double rate) { sampleRate_ = floorSampleRate(rate); }

void CSkarnCompressor::setParam(int type, double x) {
    const bool strip = curves_ == Curves::ChannelStrip;
    const float xf = static_cast<float>(x);
    switch (type) {
        case 0:
            mode_ = x;
            break;
        case 1:
            attackMs_ = std::pow(strip ? 400.0f : 1000.0f, xf);
            attackCoefficient_ = coefficient01Percent(samplesForMs(sampleRate_, attackMs_));
            smoothing_ = 0.25 * attackCoefficient_;
            smoothingComplement_ = 1.0 - smoothing_;
            break;
        case 2:
            releaseMs_ = 50.0f * std::pow(strip ? 40.0f : 100.0f, xf);
            releaseCoefficient_ = coefficient01Percent(samplesForMs(sampleRate_, releaseMs_));
            break;
        case 3:
            threshold_ = -60.0 * x;
            // The knee edges are kept as linear factors so stepOn can compare the envelope without
            // a logarithm: x = 0.5 gives -30 dB, with edges at -31 and -29 dB.
            kneeBottom_ = dbToFactor(threshold_ - 1.0);
            kneeTop_ = dbToFactor(threshold_ + 1.0);
            break;
        case 4:
            ratio_ = std::pow(10.0f, xf);
            slope_ = (ratio_ - 1.0) / ratio_;
            break;
        default:
            break;
    }
}

double CSkarnCompressor::getParam(int type) {
    switch (type) {
        case 0: return mode_;
        case 1: return attackMs_;
        case 2: return releaseMs_;
        case 3: return threshold_;
        case 4: return ratio_;
        default: return 0.0;
    }
}

void CSkarnCompressor::keep(const State& s) {
    envelope_ = s.envelope;
    level_ = s.level;
    target_ = s.target;
    gain_ = s.gain;
    phase_ = s.phase;
}

inline double CSkarnCompressor::stepOn(State& s, double detectorValue) const {
    s.envelope = flushDenormal(s.envelope);
    const double k = s.level > s.envelope ? attackCoefficient_ : releaseCoefficient_;
    s.envelope = (1.0 - k) * s.level + k * s.envelope;
    s.envelope = flushDenormal(s.envelope);

    if ((s.phase & 3) == 3) {
        // A non-finite sample would stay in the running sum for good.
        double v = std::isfinite(detectorValue) ? 0.25 * detectorValue : 0.0;
        s.level = std::sqrt(ring_->push(v) / RmsRing::kSize);
        if (s.envelope < 0.0) s.envelope = 0.0;
        if (s.envelope <= kneeBottom_) {
            s.target = 1.0;
        } else {
            const double levelDb = std::log(s.envelope) * kLogToDb;
            if (s.envelope >= kneeTop_) {
                // With a threshold of -30 dB and a ratio of 10^0.5 the slope is about 0.684, so an
                // envelope at -10 dB gets -20 * 0.684, about -13.7 dB.
                s.target = std::exp((threshold_ - levelDb) * slope_ * kDbToLog);
            } else {
                // t runs from 0 at the bottom edge to 2 at the top, where the curve gives -slope_
                // dB, just as the straight line does 1 dB above the threshold, so the two meet
                // without a jump.
                const double t = static_cast<float>((levelDb - threshold_ + knee_) / knee_);
                s.target = std::exp(-0.25 * slope_ * knee_ * t * t * kDbToLog);
            }
        }
        // Written as a negation so that NaN is caught as well as a negative value.
        if (!(s.envelope >= 0.0)) s.envelope = 0.0;
    }
    ++s.phase;

    s.gain = s.target * smoothingComplement_ + smoothing_ * s.gain;
    // Keeps one bad value from latching the gain.
    if (!std::isfinite(s.gain)) s.gain = std::isfinite(s.target) ? s.target : 1.0;
    return s.gain;
}

inline double CSkarnCompressor::step(double detectorValue) {
    State s = state();
    const double g = stepOn(s, detectorValue);
    keep(s);
    return g;
}

double CSkarnCompressor::process(float x, float* out) {
    const float square = x * x;
    const double g = step(mode_ <= 0.5 ? static_cast<double>(square) : static_cast<double>(std::fabs(x)));
    *out = static_cast<float>(x * g);
    return g;
}

double CSkarnCompressor::processStereo(float left, float right) {
    const double m = left >= right ? left : right;
    return step(mode_ <= 0.5 ? m * m : std::fabs(m));
}

void CSkarnCompressor::processBlockStereo(const float* left, const float* right, int n, double* gains) {
    const bool squares = mode_ <= 0.5;
    // State is loaded and stored once around the loop, and the phase carries over, so block
    // lengths need not be multiples of four.
    State s = state();
    for (int i = 0; i < n; ++i) {
        const double m = left[i] >= right[i] ? left[i] : right[i];
        gains[i] = stepOn(s, squares ? m * m : std::fabs(m));
    }
    keep(s);
}

// Envelope, gain and ring stay as they are; only the count to the next level refresh starts over.
void CSkarnCompressor::clearState() { phase_ = 0; }

void CSkarnCompressor::restart() {
    reset();
    phase_ = 0;
    gain_ = envelope_ = level_ = target_ = 0.0;
}
