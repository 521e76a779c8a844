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

inline double CSkarnCompressor::step(double detectorValue) {
    envelope_ = flushDenormal(envelope_);
    const double k = level_ > envelope_ ? attackCoefficient_ : releaseCoefficient_;
    envelope_ = (1.0 - k) * level_ + k * envelope_;
    envelope_ = flushDenormal(envelope_);

    if ((phase_ & 3) == 3) {
        // A non-finite sample would stay in the running sum for good.
        double v = std::isfinite(detectorValue) ? 0.25 * detectorValue : 0.0;
        level_ = std::sqrt(ring_->push(v) / RmsRing::kSize);
        if (envelope_ < 0.0) envelope_ = 0.0;
        if (envelope_ <= kneeBottom_) {
            target_ = 1.0;
        } else {
            const double levelDb = std::log(envelope_) * kLogToDb;
            if (envelope_ >= kneeTop_) {
                target_ = std::exp((threshold_ - levelDb) * slope_ * kDbToLog);
            } else {
                const double t = static_cast<float>((levelDb - threshold_ + knee_) / knee_);
                target_ = std::exp(-0.25 * slope_ * knee_ * t * t * kDbToLog);
            }
        }
        if (!(envelope_ >= 0.0)) envelope_ = 0.0;
    }
    ++phase_;

    gain_ = target_ * smoothingComplement_ + smoothing_ * gain_;
    // Keeps one bad value from latching the gain.
    if (!std::isfinite(gain_)) gain_ = std::isfinite(target_) ? target_ : 1.0;
    return gain_;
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
    for (int i = 0; i < n; ++i) {
        const double m = left[i] >= right[i] ? left[i] : right[i];
        gains[i] = CSkarnCompressor::step(squares ? m * m : std::fabs(m));
    }
}

void CSkarnCompressor::clearState() { phase_ = 0; }

void CSkarnCompressor::restart() {
    reset();
    phase_ = 0;
    gain_ = envelope_ = level_ = target_ = 0.0;
}
