/*
 * Turns the louder of two sidechain samples into one compression gain. Each frame runs
 * envelopeStep, sometimes detectorStep, then a one-pole smoothing of gain_ towards target_. The
 * RMS envelope follows the rmsLevel_ left by an earlier detector step, so swapping the two steps
 * would shift its timing. setParam turns normalised controls into coefficients, slope and knee
 * bounds, and targetFor maps a detector level to a gain with them.
 */
#include "CMerrowCompressor.h"

#include "DspCommon.h"

#include <cmath>

namespace {
// Added before and taken off after each envelope update, so an envelope far
// below audibility rounds to exactly 0.
constexpr double kEnvelopeGuard = 1e-25;

// The laws of the two forms: ms = base^x + offset - 1, ratio = base^x.
struct FormLaws {
    // At x = 0 a time equals its offset, at x = 1 it is base + offset - 1: the switched attack
    // runs from 10 ms to 491 + 10 - 1 = 500 ms.
    double attackBase, attackOffset, releaseBase, releaseOffset, ratioBase, initialKnee;
};
constexpr FormLaws kBlendedLaws = {1000.9, 0.1, 5000.0, 1.0, 20.0, 1.0};
constexpr FormLaws kSwitchedLaws = {491.0, 10.0, 5951.0, 50.0, 5.0, 0.0};

const FormLaws& lawsOf(CMerrowCompressor::Form form) {
    return form == CMerrowCompressor::Form::Switched ? kSwitchedLaws : kBlendedLaws;
}

float finiteOrSilence(float x) { return std::isfinite(x) ? x : 0.0f; }
}  // namespace

CMerrowCompressor::CMerrowCompressor(double sampleRate, Form form)
    : sampleRate_(floorSampleRate(sampleRate)), form_(form), ring_(new RmsRing()) {
    reset();
    // Sets the knee bounds before the first frame. slope_ is still 0, so targetFor yields unity
    // gain until a ratio is set.
    setParam(kKnee, lawsOf(form_).initialKnee);
}

CMerrowCompressor::~CMerrowCompressor() = default;

void CMerrowCompressor::reset() { ring_->reset(); }

void CMerrowCompressor::restart() {
    ring_->reset();
    rmsEnvelope_ = 0.0;
    peakEnvelope_ = 0.0;
    rmsLevel_ = 0.0;
    target_ = 0.0;
    gain_ = 0.0;
    phase_ = 0;
}

void CMerrowCompressor::setSampleRate(double rate) {
    sampleRate_ = floorSampleRate(rate);
    // Times never set keep their coefficients of 0 (the envelopes follow at once).
    if (attackMs_ != 0.0) updateAttack();
    if (releaseMs_ != 0.0) updateRelease();
}

void CMerrowCompressor::updateAttack() {
    attackCoefficient_ = coefficient1Percent(attackMs_ * sampleRate_ * 0.001);
    // The attack time alone sets the gain smoothing, for falling and rising gain alike. The two
    // weights sum to 1, so gain_ settles on target_.
    smoothing_ = 0.25 * attackCoefficient_;
    smoothingComplement_ = 1.0 - smoothing_;
}

void CMerrowCompressor::updateRelease() {
    releaseCoefficient_ = coefficient1Percent(releaseMs_ * sampleRate_ * 0.001);
}

void CMerrowCompressor::setParam(int type, double x) {
    switch (type) {
        case kBlend:
            // The switched form's Peak/RMS switch: any value above 0 is the half mix.
            blend_ = form_ == Form::Switched ? (x > 0.0 ? 0.5 : 0.0) : x;
            break;
        case kAttack:
            attackMs_ = std::exp(x * std::log(lawsOf(form_).attackBase)) + lawsOf(form_).attackOffset - 1.0;
            updateAttack();
            break;
        case kRelease:
            releaseMs_ = std::exp(x * std::log(lawsOf(form_).releaseBase)) + lawsOf(form_).releaseOffset - 1.0;
            updateRelease();
            break;
        case kThreshold:
            threshold_ = -60.0 * x;
            break;
        case kRatio:
            ratio_ = std::exp(x * std::log(lawsOf(form_).ratioBase)) + 1.0 - 1.0;
            // Decibels of cut per decibel over the threshold: ratio 4 gives 0.75, ratio 1 gives 0.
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

double CMerrowCompressor::targetFor(double level) const {
    // Silence returns here, before the logarithm, because kneeBottom_ is an exponential and so
    // above 0.
    if (level <= kneeBottom_) return 1.0;
    const double levelDb = std::log(level) * kLogToDb;
    if (level >= kneeTop_) return std::exp((threshold_ - levelDb) * slope_ * kDbToLog);
    // t runs from 0 at the knee's bottom to 2 at its top, where the cut of knee_ * slope_ dB meets
    // the straight line above. With threshold -20, knee 10 and slope 0.75, a -20 dB level has t =
    // 1 and is cut by 1.875 dB.
    const double t = (threshold_ - knee_ - levelDb) * (-1.0 / knee_);
    return std::exp(knee_ * slope_ * t * t * (-0.25) * kDbToLog);
}

void CMerrowCompressor::detectorStep(double x) {
    const double v = 0.25 * x * x;
    // 0.015625 is 1/64, for the mean over the ring; with the 0.25 above, a steady x of 1 reads 0.5
    // once the ring is full.
    rmsLevel_ = std::sqrt(ring_->push(v) * 0.015625);
    if (rmsEnvelope_ < 0.0) rmsEnvelope_ = 0.0;
    const double level = (peakEnvelope_ - rmsEnvelope_) * blend_ + rmsEnvelope_;
    target_ = targetFor(level);
}

double CMerrowCompressor::process(float a, float b) {
    // A non-finite sample would leave the envelopes, and so the gain, not a
    // number (or pinned) for good; the detector hears it as silence.
    const float fa = std::fabs(finiteOrSilence(a));
    const float fb = std::fabs(finiteOrSilence(b));
    const double x = fb > fa ? fb : fa;

    envelopeStep(x);
    // Only every fourth frame's x enters the ring, so its 64 entries span 256 frames; target_
    // holds in between.
    if ((phase_++ & 3u) == 3u) detectorStep(x);

    gain_ = target_ * smoothingComplement_ + smoothing_ * gain_;
    return gain_;
}

double CMerrowCompressor::processStereo(float left, float right, float* outLeft, float* outRight) {
    left = finiteOrSilence(left);
    right = finiteOrSilence(right);
    const float fl = std::fabs(left);
    const float fr = std::fabs(right);
    const double x = fr > fl ? fr : fl;

    envelopeStep(x);
    detectorStep(x);

    gain_ = target_ * smoothingComplement_ + smoothing_ * gain_;
    *outLeft = static_cast<float>(left * gain_);
    *outRight = static_cast<float>(right * gain_);
    return 1.0 - gain_;
}

void CMerrowCompressor::envelopeStep(double x) {
    rmsEnvelope_ += kEnvelopeGuard;
    // The coefficient weights the old value: 0 jumps straight to the input, values near 1 move
    // slowly.
    double k = rmsLevel_ > rmsEnvelope_ ? attackCoefficient_ : releaseCoefficient_;
    rmsEnvelope_ = (1.0 - k) * rmsLevel_ + k * rmsEnvelope_;
    rmsEnvelope_ -= kEnvelopeGuard;

    peakEnvelope_ += kEnvelopeGuard;
    k = x > peakEnvelope_ ? attackCoefficient_ : releaseCoefficient_;
    peakEnvelope_ = (1.0 - k) * x + k * peakEnvelope_;
    peakEnvelope_ -= kEnvelopeGuard;
}
