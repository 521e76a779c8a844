#include "CBrickWallLimiter.h"

#include "DspCommon.h"
#include "PredictedFlush.h"
#include "SoftShaper.h"

#include <cmath>

namespace {

const InverseGainTable::SharedEntries& brickWallEntries() {
    static const InverseGainTable::SharedEntries entries([](float* t) {
        for (int i = 0; i < InverseGainTable::kSize; ++i) {
            const float level = static_cast<float>(i) * (1.0f / 4096.0f);
            t[i] = level >= 1.0f ? 1.0f / level : 1.0f;
        }
    });
    return entries;
}

}  // namespace

CBrickWallLimiter::CBrickWallLimiter(Start start) : table_(brickWallEntries(), 4096.0f) {
    if (start == Start::Preset) {
        setRelease(75.0f, 44100.0f);
        reset();
    }
}

void CBrickWallLimiter::setRelease(float ms, float rate) {
    const float samples = ms * rate * 0.001f;
    releaseFraction_ = 1.0 - std::pow(0.001, 1.0 / static_cast<double>(samples));
}

void CBrickWallLimiter::reset() {
    gains_[0] = 1.0f;
    gains_[1] = 1.0f;
}

float CBrickWallLimiter::step(int channel, float x, bool flush) {
    if (!std::isfinite(x)) return 0.0f;
    float& g = gains_[channel & 1];
    const float s = softShape(x);
    const float t = target(std::fabs(s));
    if (g <= t) {
        g = static_cast<float>(g + static_cast<double>(t - g) * releaseFraction_);
    } else {
        g = t;
    }
    const float y = s * g;
    return flush ? flushDenormal(y) : y;
}

namespace {

inline float limiterStep(float& g, float x, const InverseGainTable& table, double release) {
    if (rarely(!std::isfinite(x))) return 0.0f;
    const float s = softShape(x);
    const float t = table.lookup(std::fabs(s) * 4096.0f);
    // At g == t the release step gives g + 0 = t: taking t there leaves the
    // gain's recursion out of the common case, where the gain rests at t.
    if (g < t) {
        g = static_cast<float>(g + static_cast<double>(t - g) * release);
    } else {
        g = t;
    }
    return flushDenormalPredicted(s * g);
}

// The shaped level stays below 0.95, where every target is 1: a gain of 1
// rests there for good, and a step gives the shaped sample times 1.
bool restsAtUnity(float g) { return g == 1.0f; }

inline float restingStep(float x) {
    if (rarely(!std::isfinite(x))) return 0.0f;
    return flushDenormalPredicted(softShape(x));
}

// restingStep over n samples in place, four at a time in the float lanes.
void restingBlock(float* x, int n) {
    int i = 0;
#if TARNWELL_FLOAT_LANES
    const __m128 guard = _mm_set1_ps(kDenormalGuard);
    for (; i + 4 <= n; i += 4) {
        const __m128 s = finiteSoftShapeLanes(_mm_loadu_ps(x + i));
        _mm_storeu_ps(x + i, _mm_sub_ps(_mm_add_ps(s, guard), guard));
    }
#endif
    for (; i < n; ++i) x[i] = restingStep(x[i]);
}

}  // namespace

void CBrickWallLimiter::stepBlockStereo(float* left, float* right, int n) {
    if (restsAtUnity(gains_[0]) && restsAtUnity(gains_[1])) {
        restingBlock(left, n);
        restingBlock(right, n);
        return;
    }
    // The two gains in locals, their recursions side by side.
    float gl = gains_[0], gr = gains_[1];
    const double release = releaseFraction_;
    for (int i = 0; i < n; ++i) {
        left[i] = limiterStep(gl, left[i], table_, release);
        right[i] = limiterStep(gr, right[i], table_, release);
    }
    gains_[0] = gl;
    gains_[1] = gr;
}

void CBrickWallLimiter::stepBlockLinked(float* left, float* right, int n) {
    if (restsAtUnity(gains_[0])) {
        restingBlock(left, n);
        restingBlock(right, n);
        return;
    }
    float g = gains_[0];
    const double release = releaseFraction_;
    for (int i = 0; i < n; ++i) {
        left[i] = limiterStep(g, left[i], table_, release);
        right[i] = limiterStep(g, right[i], table_, release);
    }
    gains_[0] = g;
}
