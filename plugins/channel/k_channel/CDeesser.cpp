/*
 * Turns the whole signal down while a filtered copy of it is too strong. setParam and
 * setSampleRate turn settings into filter and envelope coefficients; process filters the sample,
 * tracks the power of the result, and from time to time derives a gain that it holds until the
 * next refresh. Filter history, envelope, counter and gain are kept per channel, while the
 * settings are shared. processBlockStereo runs the same arithmetic on local copies, so a change to
 * one belongs in the other too.
 */
#include "CDeesser.h"

#include <cmath>

#include "DspCommon.h"

namespace {

const float kGuard = 1e-18f;
const double kGuardD = (double)kGuard;
const float kReleaseMs = 100.0f;

float clamp01(float x) { return std::isnan(x) ? 0.0f : (x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x)); }

// Per-sample factor that covers 99 % of a step in ms milliseconds.
double smoothing(int rate, float ms) { return std::exp(std::log(0.01) / ((double)rate * (double)(ms * 0.001f))); }

}  // namespace

CDeesser::CDeesser(int sampleRate) : sampleRate_(wholeSampleRate(sampleRate)) {
    releaseCoef_ = smoothing(sampleRate_, kReleaseMs) + kGuardD;
    attackCoef_ = smoothing(sampleRate_, attackMs_) + kGuardD;
    designFilter(0.0f);
}

void CDeesser::computeAttack() { attackCoef_ = smoothing(sampleRate_, attackMs_); }

void CDeesser::setParam(int type, float x) {
    x = clamp01(x);
    switch (type) {
        case 0:
            // x = 0.5 gives 50 and an inverse of 0.02, the RMS level where reduction starts. At x
            // = 0 the inverse is infinite, so no finite level reaches it and the gain stays 1.
            threshold_ = 100.0f * x;
            inverseThreshold_ = 1.0f / threshold_;
            break;
        case 1:
            // The square gives the short times more of the control's travel: x = 0.5 is 125.75 ms
            // in a range of 1 to 500.
            attackMs_ = 499.0f * x * x + 1.0f;
            computeAttack();
            break;
        case 2:
            frequency_ = 10000.0f * x * x + 2000.0f;
            designFrequency_ = frequency_;
            designFilter(filterMode_);
            break;
        case 3:
            listen_ = x;
            break;
        case 4:
            filterMode_ = x;
            designFilter(filterMode_);
            break;
        default:
            break;
    }
}

float CDeesser::getParam(int type) {
    switch (type) {
        // These are display units, not the 0 to 1 settings: a threshold of 50 reads -50, 50 ms
        // reads 0.5 and 4500 Hz reads 45.
        case 0: return -threshold_;
        case 1: return attackMs_ * 0.01f;
        case 2: return frequency_ * 0.01f;
        case 3: return listen_;
        case 4: return filterMode_;
        default: return 0.0f;
    }
}

void CDeesser::designFilter(float mode) {
    const double w = 2.0 * M_PI * designFrequency_ / (double)sampleRate_;
    const double sn = std::sin(w), cs = std::cos(w);
    // bandwidth_ counts in octaves; the w / sn factor makes up for the way the digital frequency
    // scale squeezes bands towards half the sample rate.
    const double alpha = sn * std::sinh(std::log(2.0) * (bandwidth_ / sn) * w * 0.5);
    if (mode > 0.5f) {
        // This numerator passes the design frequency at a gain of 1 and blocks both 0 Hz and half
        // the sample rate.
        b0_ = alpha;
        b1_ = 0.0;
        b2_ = -alpha;
    } else {
        b0_ = (1.0 + cs) / 2.0;
        b1_ = -(1.0 + cs);
        b2_ = (1.0 + cs) / 2.0;
    }
    a0_ = 1.0 + alpha;
    a1_ = -2.0 * cs;
    a2_ = 1.0 - alpha;
    // Dividing by a0 here spares process a division per sample; it subtracts the two feedback
    // terms, so na1_ and na2_ keep their sign.
    nb0_ = b0_ / a0_;
    nb1_ = b1_ / a0_;
    nb2_ = b2_ / a0_;
    na1_ = a1_ / a0_;
    na2_ = a2_ / a0_;
}

void CDeesser::coefficients(double* c) const {
    c[0] = nb0_;
    c[1] = nb1_;
    c[2] = nb2_;
    c[3] = na1_;
    c[4] = na2_;
}

void CDeesser::setSampleRate(float rate) {
    // The rate has to be stored first, since both envelope factors and the filter are worked out
    // from it.
    sampleRate_ = wholeSampleRate(rate);
    releaseCoef_ = smoothing(sampleRate_, kReleaseMs) + kGuardD;
    attackCoef_ = smoothing(sampleRate_, attackMs_) + kGuardD;
    designFilter(filterMode_);
}

void CDeesser::reset() {
    for (int c = 0; c < 2; ++c) x0_[c] = x1_[c] = x2_[c] = y0_[c] = y1_[c] = y2_[c] = 0.0;
}

float CDeesser::process(int channel, float x, float* out) {
    const int c = channel & 1;
    const float xg = x + kGuard;
    const float d = filterMode_ > 0.5f ? 10.0f * xg : 0.5f * xg;
    const float y = (float)(nb0_ * d + nb1_ * x1_[c] + nb2_ * x2_[c] - na1_ * y1_[c] - na2_ * y2_[c]);
    // The older slot is filled before the newer one is overwritten; the other way round, both
    // would hold the same sample.
    y2_[c] = y1_[c] + kGuardD;
    y0_[c] = y;
    x2_[c] = x1_[c] + kGuardD;
    y1_[c] = y + kGuardD;
    x1_[c] = d + kGuardD;
    const double p = (double)(y * y) + kGuardD;
    double& e = envelope_[c];
    // The distance to the new power shrinks by the coefficient, so a value nearer 1 moves more
    // slowly. Rising power takes the attack, falling or equal power the release.
    e = p > e ? p + (e - p) * attackCoef_ : p + (e - p) * releaseCoef_;
    const int seen = counter_[c];
    // The counter wraps within its low bits so it never overflows.
    counter_[c] = (seen + 1) & 7;
    // From a counter of 0 the first refresh comes on the eighth call; the seven calls in between
    // reuse the stored gain and avoid the square root.
    if ((seen & 7) == 7) {
        const double r = std::sqrt(e);
        if (r >= (double)inverseThreshold_) {
            // With an inverse threshold of 0.02 and an RMS of 0.08 the gain is 0.25, which would
            // bring the detector back to 0.02.
            float g = (float)((double)inverseThreshold_ / r);
            gain_[c] = g < 0.0f ? kGuard : g;
        } else {
            gain_[c] = 1.0f;
        }
    }
    *out = listen_ > 0.5f ? (float)(y0_[c] + kGuardD) : xg * gain_[c];
    return gain_[c];
}

// process for both channels side by side, the settings and each channel's
// state in locals: two independent recursions.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void CDeesser::processBlockStereo(float* left, float* right, int n, float* results) {
    // An empty block leaves results and all state untouched.
    if (n <= 0) return;
    struct Channel {
        double x1, x2, y0, y1, y2, e;
        int counter;
        float gain;
    };
    Channel ch[2];
    for (int c = 0; c < 2; ++c)
        ch[c] = {x1_[c], x2_[c], y0_[c], y1_[c], y2_[c], envelope_[c], counter_[c], gain_[c]};
    const double b0 = nb0_, b1 = nb1_, b2 = nb2_, a1 = na1_, a2 = na2_;
    const double attack = attackCoef_, release = releaseCoef_;
    const float inverse = inverseThreshold_;
    const bool band = filterMode_ > 0.5f, listen = listen_ > 0.5f;
    // Mirrors process operation by operation, down to the float casts and guards; regrouping a sum
    // here could change the rounding and so the output bits.
    auto step = [&](Channel& k, float x) {
        const float xg = x + kGuard;
        const float d = band ? 10.0f * xg : 0.5f * xg;
        const float y = (float)(b0 * d + b1 * k.x1 + b2 * k.x2 - a1 * k.y1 - a2 * k.y2);
        k.y2 = k.y1 + kGuardD;
        k.y0 = y;
        k.x2 = k.x1 + kGuardD;
        k.y1 = y + kGuardD;
        k.x1 = d + kGuardD;
        const double p = (double)(y * y) + kGuardD;
        k.e = p > k.e ? p + (k.e - p) * attack : p + (k.e - p) * release;
        const int seen = k.counter;
        k.counter = (seen + 1) & 7;
        if ((seen & 7) == 7) {
            const double r = std::sqrt(k.e);
            if (r >= (double)inverse) {
                float g = (float)((double)inverse / r);
                k.gain = g < 0.0f ? kGuard : g;
            } else {
                k.gain = 1.0f;
            }
        }
        return listen ? (float)(k.y0 + kGuardD) : xg * k.gain;
    };
    for (int i = 0; i < n; ++i) {
        left[i] = step(ch[0], left[i]);
        right[i] = step(ch[1], right[i]);
    }
    // The locals go back to the members so that the next block, or a single process call, carries
    // on from the same state.
    for (int c = 0; c < 2; ++c) {
        x1_[c] = ch[c].x1, x2_[c] = ch[c].x2, y0_[c] = ch[c].y0, y1_[c] = ch[c].y1, y2_[c] = ch[c].y2;
        envelope_[c] = ch[c].e;
        counter_[c] = ch[c].counter;
        gain_[c] = results[c] = ch[c].gain;
    }
}
