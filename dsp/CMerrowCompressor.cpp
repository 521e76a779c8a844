#include "CMerrowCompressor.h"

#include "DspCommon.h"

#include <cmath>

namespace {
// Added before and taken off after each envelope update, so an envelope far
// below audibility rounds to exactly 0.
constexpr double kEnvelopeGuard = 1e-25;
}  // namespace

CMerrowCompressor::CMerrowCompressor(double sampleRate)
    : sampleRate_(floorSampleRate(sampleRate)), ring_(new RmsRing()) {
    reset();
    setParam(kKnee, 1.0);
}

CMerrowCompressor::~CMerrowCompressor() = default;

void CMerrowCompressor::reset() { ring_->reset(); }

void CMerrowCompressor::setSampleRate(double rate) { sampleRate_ = floorSampleRate(rate); }

void CMerrowCompressor::setParam(int type, double x) {
    switch (type) {
        case kBlend:
            blend_ = x;
            break;
        case kAttack:
            attackMs_ = std::exp(x * std::log(1000.9)) + 0.1 - 1.0;
            attackCoefficient_ = coefficient1Percent(attackMs_ * sampleRate_ * 0.001);
            smoothing_ = 0.25 * attackCoefficient_;
            smoothingComplement_ = 1.0 - smoothing_;
            break;
        case kRelease:
            releaseMs_ = std::exp(x * std::log(5000.0)) + 1.0 - 1.0;
            releaseCoefficient_ = coefficient1Percent(releaseMs_ * sampleRate_ * 0.001);
            break;
        case kThreshold:
            threshold_ = -60.0 * x;
            break;
        case kRatio:
            ratio_ = std::exp(x * std::log(20.0)) + 1.0 - 1.0;
            slope_ = (ratio_ - 1.0) / ratio_;
            break;
        case kKnee:
            knee_ = 10.0 - 9.0 * x;
            break;
        default:
            break;
    }
    kneeBottom_ = std::exp((threshold_ - knee_) * kDbToLog);
    kneeTop_ = std::exp((knee_ + threshold_) * kDbToLog);
}

double CMerrowCompressor::getParam(int type) {
    switch (type) {
        case kBlend: return blend_;
        case kAttack: return attackMs_;
        case kRelease: return releaseMs_;
        case kThreshold: return threshold_;
        case kRatio: return ratio_;
        case kKnee: return knee_;
        default: return 0.0;
    }
}

void CMerrowCompressor::clearState() { phase_ = 0; }

void CMerrowCompressor::restart() {
    reset();
    clearState();
    rmsEnvelope_ = peakEnvelope_ = rmsLevel_ = 0.0;
    target_ = gain_ = 0.0;
}

double CMerrowCompressor::targetFor(double level) const {
    if (level <= kneeBottom_) return 1.0;
    const double levelDb = std::log(level) * kLogToDb;
    if (level >= kneeTop_) return std::exp((threshold_ - levelDb) * slope_ * kDbToLog);
    const double t = (threshold_ - knee_ - levelDb) * (-1.0 / knee_);
    return std::exp(knee_ * slope_ * t * t * (-0.25) * kDbToLog);
}

void CMerrowCompressor::detectorStep(double x) {
    const double v = 0.25 * x * x;
    rmsLevel_ = std::sqrt(ring_->push(v) * 0.015625);
    if (rmsEnvelope_ < 0.0) rmsEnvelope_ = 0.0;
    const double level = (peakEnvelope_ - rmsEnvelope_) * blend_ + rmsEnvelope_;
    target_ = targetFor(level);
}

double CMerrowCompressor::process(float a, float b) {
    // A non-finite sample would leave the envelopes, and so the gain, not a
    // number (or pinned) for good; the detector hears it as silence.
    const float fa = std::isfinite(a) ? std::fabs(a) : 0.0f;
    const float fb = std::isfinite(b) ? std::fabs(b) : 0.0f;
    const double x = fb > fa ? fb : fa;

    rmsEnvelope_ += kEnvelopeGuard;
    double k = rmsLevel_ > rmsEnvelope_ ? attackCoefficient_ : releaseCoefficient_;
    rmsEnvelope_ = (1.0 - k) * rmsLevel_ + k * rmsEnvelope_;
    rmsEnvelope_ -= kEnvelopeGuard;

    peakEnvelope_ += kEnvelopeGuard;
    k = x > peakEnvelope_ ? attackCoefficient_ : releaseCoefficient_;
    peakEnvelope_ = (1.0 - k) * x + k * peakEnvelope_;
    peakEnvelope_ -= kEnvelopeGuard;

    if ((phase_++ & 3u) == 3u) detectorStep(x);

    gain_ = target_ * smoothingComplement_ + smoothing_ * gain_;
    return gain_;
}
