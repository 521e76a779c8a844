#include "CCompressor.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "DspCommon.h"
#include "RangeGuards.h"

namespace {
constexpr float kLinLowestDb = 73.0f;
constexpr float kLinStepDb = 0.09472656f;       // 97 / 1024 dB per entry
constexpr float kLinIndexPerDb = 10.556701f;    // 1 / kLinStepDb
constexpr float kDbStep = 0.0087890625f;        // 9 / 1024 per entry
constexpr float kDbIndexPerUnit = 113.77778f;   // 1 / kDbStep
constexpr float kDbFloor = 2e-10f;
constexpr float kKneeHalfWidthDb = 10.0f;
constexpr float kMakeUpRange = 24.0f;           // 12 * log10(100)

struct Tables {
    float lin[CCompressor::kTableSize];
    float db[CCompressor::kTableSize];
    Tables() {
        for (int i = 0; i < CCompressor::kTableSize; ++i) {
            const float levelDb = static_cast<float>(i) * kLinStepDb - kLinLowestDb;
            lin[i] = static_cast<float>(std::pow(10.0, levelDb * 0.05) + kDenormalGuardD);
            const float y = static_cast<float>(i) * kDbStep + kDbFloor;
            db[i] = static_cast<float>(20.0 * std::log10(static_cast<double>(y)) + kDenormalGuardD);
        }
    }
};

// Built once, on first use, with the same values for every instance; a
// function-local static also keeps concurrent constructions from racing.
const Tables& tables() {
    static const Tables t;
    return t;
}

// Rounds v - 0.5 to the nearest integer through the float mantissa (adding
// 1.5 * 2^23) and reads the integer from the bits. Every float maps to some
// integer: NaN and +inf to a large positive one, -inf and negative NaN to a
// negative one, so the range checks below always hold the index in the table.
int roundDown(float v) {
    const float t = (v - 0.5f) + 12582912.0f;
    int32_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    return bits - 0x4B400000;
}


// The table reads of lin and dB, given the tables.
inline float linIn(const float* T, float v) {
    const float idx = (v + kLinLowestDb) * kLinIndexPerDb;
    const int i = roundDown(idx);
    if (i < 1) return 0.0f;
    if (i > CCompressor::kTableSize - 3) return T[CCompressor::kTableSize - 2];
    const float f = idx - static_cast<float>(i);
    return (1.0f - f) * T[i] + f * T[i + 1];
}

inline float dBIn(const float* D, float y) {
    const float idx = (y - kDbFloor) * kDbIndexPerUnit;
    const int i = roundDown(idx);
    // Below entry 2 the curve continues as a straight line through D[2].
    if (i < 2) return D[2] * idx * 0.5f - (2.0f - idx) * 23.0f;
    if (i > CCompressor::kTableSize - 2) return D[CCompressor::kTableSize - 1];
    const float f = idx - static_cast<float>(i);
    return (1.0f - f) * D[i] + f * D[i + 1];
}
}  // namespace

const float* CCompressor::linTable() { return tables().lin; }
const float* CCompressor::dbTable() { return tables().db; }

float CCompressor::lin(float v) { return linIn(tables().lin, v); }

float CCompressor::dB(float y) { return dBIn(tables().db, y); }

CCompressor::CCompressor(int rate, Form f) : form(f), sampleRate(wholeSampleRate(rate)), rms(new float[kRmsSize]()) {
    tables();
    setKnee();
}

void CCompressor::setKnee() {
    kneeLow = lin(thresholdDb - kKneeHalfWidthDb);
    kneeHigh = lin(thresholdDb + kKneeHalfWidthDb);
}

CCompressor::~CCompressor() { delete[] rms; }

void CCompressor::setParam(int type, float min, float max, float x, float power) {
    if (!(min >= 0.0f)) min = 0.0f;
    x = clampUnit(x);
    switch (type) {
    case 1:
        thresholdDb = (form == Form::KCompressor ? -59.0f : -60.0f) * x;
        setKnee();
        break;
    case 2:
        ratio = taperedRange(x, min, max, power);
        // A ratio of 0 (an empty range) would divide by zero; it compresses nothing.
        slope = ratio != 0.0f ? (ratio - 1.0f) / ratio : 0.0f;
        break;
    case 3:
        times.setAttack(taperedRange(x, min, max, power), sampleRate);
        break;
    case 4:
        times.setRelease(taperedRange(x, min, max, power), sampleRate);
        break;
    case 5:
        if (form == Form::KVintageCompressor) {
            // Whole decibels from -18 to +18.
            const float db = std::trunc(36.99f * x) - 18.0f;
            makeUp = static_cast<float>(std::pow(10.0, db / 20.0));
        } else {
            makeUp = kMakeUpRange * std::pow(x, 1.5f);
        }
        break;
    default:
        break;
    }
}

float CCompressor::getParam(int type) {
    switch (type) {
    case 1: return thresholdDb;
    case 2: return ratio;
    case 3: return static_cast<float>(times.attackMs * 0.01);
    case 4: return static_cast<float>(times.releaseMs * 0.01);
    case 5: return makeUp;
    default: return 0.0f;
    }
}

float CCompressor::makeUpFactor() const { return form == Form::KVintageCompressor ? makeUp : 1.0f + makeUp; }

void CCompressor::detect(int k, float peakMode, float x) {
    const float d = peakMode > 0.5f ? std::fabs(x) : x * x;
    const double c = level > envelope[k] ? times.attack : times.release;
    envelope[k] = (1.0 - c) * level + c * envelope[k];
    if (form == Form::KCompressor) envelope[k] = flushDenormal(envelope[k]);
    if (counter[k] == 0) {
        rmsSum = rmsSum - rms[rmsIndex];
        if (rmsSum < 0.0f) rmsSum = kDenormalGuard;
        const float v = 0.25f * d;
        rmsSum = rmsSum + v;
        rms[rmsIndex] = v;
        rmsIndex = (rmsIndex + 1) % kRmsSize;
        level = std::sqrt(rmsSum / static_cast<float>(kRmsSize));

        const double e = envelope[k];
        float g;
        if (e <= kneeLow) {
            g = 1.0f;
        } else if (e >= kneeHigh) {
            g = lin((thresholdDb - dB(static_cast<float>(e))) * slope);
        } else {
            // t runs from 0 to 2 across the knee.
            const float t = (dB(static_cast<float>(e)) - thresholdDb + kKneeHalfWidthDb) * 0.1f;
            g = lin(-2.5f * slope * t * t);
        }
        gain[k] = g;
        if (envelope[k] < 0.0) envelope[k] = 0.0;
    }
    counter[k] = (counter[k] + 1) % 3;
}

float CCompressor::scaledGain(float g) const {
    // The reduction is scaled by (1 - q), so the gain never falls below q.
    const float q = 0.25f * static_cast<float>(times.attack);
    return g * (1.0f - q) + q;
}

float CCompressor::process(int channel, float peakMode, float x, float* out) {
    const int k = channel & 1;
    // A NaN or infinite sample would stay in the RMS sum and the envelope for
    // good (and a NaN envelope reads the table's top gain); it is taken as silence.
    if (!std::isfinite(x)) x = 0.0f;
    x = x + kDenormalGuard;
    detect(k, peakMode, x);
    const float scaled = scaledGain(gain[k]);
    const float applied = form == Form::KCompressor ? gain[k] : scaled;
    *out = (applied * x + kDenormalGuard) * makeUpFactor();
    return scaled;
}

float CCompressor::processStereo(float peakMode, float left, float right, float* outLeft, float* outRight) {
    if (!std::isfinite(left)) left = 0.0f;
    if (!std::isfinite(right)) right = 0.0f;
    const float l = left + kDenormalGuard;
    const float r = right + kDenormalGuard;
    const float m = l > r ? l : r;
    detect(0, peakMode, m);
    const float scaled = scaledGain(gain[0]);
    const float applied = form == Form::KCompressor ? gain[0] : scaled;
    const float mf = makeUpFactor();
    *outLeft = (applied * l + kDenormalGuard) * mf;
    *outRight = (applied * r + kDenormalGuard) * mf;
    return scaled;
}

void CCompressor::setSampleRate(float rate) {
    sampleRate = wholeSampleRate(rate);
    times.setSampleRate(sampleRate);
}

void CCompressor::reset() {
    // The RMS ring keeps its contents.
    for (int k = 0; k < 2; ++k) {
        envelope[k] = 0.0;
        gain[k] = 1.0f;
        counter[k] = 0;
    }
}

// One compressor's state and settings in locals for a stretch; step is
// process's detector and output, operation for operation.
struct CCompressor::Lane {
    const float* T;
    const float* D;
    float* rms;
    double attack, release;
    double envelope[2];
    double level;
    int counter[2];
    float gain[2];
    float rmsSum;
    int rmsIndex;
    float thresholdDb, kneeLow, kneeHigh, slope, q, makeUpFactor;
    bool peak, flushEnvelope;

    void load(const CCompressor& c, float peakMode) {
        T = tables().lin;
        D = tables().db;
        rms = c.rms;
        attack = c.times.attack;
        release = c.times.release;
        for (int k = 0; k < 2; ++k) {
            envelope[k] = c.envelope[k];
            counter[k] = c.counter[k];
            gain[k] = c.gain[k];
        }
        level = c.level;
        rmsSum = c.rmsSum;
        rmsIndex = c.rmsIndex;
        thresholdDb = c.thresholdDb;
        kneeLow = c.kneeLow;
        kneeHigh = c.kneeHigh;
        slope = c.slope;
        q = 0.25f * static_cast<float>(c.times.attack);
        makeUpFactor = c.makeUpFactor();
        peak = peakMode > 0.5f;
        // The KCompressor form flushes the envelope and applies the plain gain.
        flushEnvelope = c.form == Form::KCompressor;
    }

    void store(CCompressor& c) const {
        for (int k = 0; k < 2; ++k) {
            c.envelope[k] = envelope[k];
            c.counter[k] = counter[k];
            c.gain[k] = gain[k];
        }
        c.level = level;
        c.rmsSum = rmsSum;
        c.rmsIndex = rmsIndex;
    }

    // process(k, peakMode, x, &out): writes out, returns the scaled gain.
    // Peak and KForm are peak and the KCompressor form's flags.
    template <bool Peak, bool KForm>
    __attribute__((always_inline)) inline float step(int k, float x, float* out) {
        if (!std::isfinite(x)) x = 0.0f;
        x = x + kDenormalGuard;
        const float d = Peak ? std::fabs(x) : x * x;
        const double c = level > envelope[k] ? attack : release;
        envelope[k] = (1.0 - c) * level + c * envelope[k];
        if (KForm) envelope[k] = flushDenormal(envelope[k]);
        if (counter[k] == 0) {
            rmsSum = rmsSum - rms[rmsIndex];
            if (rmsSum < 0.0f) rmsSum = kDenormalGuard;
            const float v = 0.25f * d;
            rmsSum = rmsSum + v;
            rms[rmsIndex] = v;
            // rmsIndex stays in 0..kRmsSize - 1 and counter in 0..2.
            rmsIndex = rmsIndex == kRmsSize - 1 ? 0 : rmsIndex + 1;
            level = std::sqrt(rmsSum / static_cast<float>(kRmsSize));
            const double e = envelope[k];
            float g;
            if (e <= kneeLow) {
                g = 1.0f;
            } else if (e >= kneeHigh) {
                g = linIn(T, (thresholdDb - dBIn(D, static_cast<float>(e))) * slope);
            } else {
                const float t = (dBIn(D, static_cast<float>(e)) - thresholdDb + kKneeHalfWidthDb) * 0.1f;
                g = linIn(T, -2.5f * slope * t * t);
            }
            gain[k] = g;
            if (envelope[k] < 0.0) envelope[k] = 0.0;
        }
        counter[k] = counter[k] == 2 ? 0 : counter[k] + 1;
        const float scaled = gain[k] * (1.0f - q) + q;
        const float applied = KForm ? gain[k] : scaled;
        *out = (applied * x + kDenormalGuard) * makeUpFactor;
        return scaled;
    }

    // The state in a local copy for the loop: stores through the sample
    // pointers cannot reach it, so it stays in registers.
    template <bool Peak, bool KForm>
    void run(float* l, float* r, int n, float* lastLeft, float* lastRight) {
        Lane s = *this;
        float a = *lastLeft, b = *lastRight;
        for (int i = 0; i < n; ++i) {
            a = s.step<Peak, KForm>(0, l[i], &l[i]);
            b = s.step<Peak, KForm>(1, r[i], &r[i]);
        }
        *this = s;
        *lastLeft = a;
        *lastRight = b;
    }
};

template <int K>
void CCompressor::runStereoLanes(CCompressor* const* compressors, const float* peakModes, float* const* left,
                                 float* const* right, int n, float (*lastScaled)[2]) {
    // One compressor at a time over the stretch, its state in registers and
    // its flags chosen once. (Two side by side in one loop measured no
    // faster: the steps are bound by their work, not by the recursions.)
    for (int j = 0; j < K; ++j) {
        Lane lane;
        lane.load(*compressors[j], peakModes[j]);
        float* l = left[j];
        float* r = right[j];
        float lastLeft = 0.0f, lastRight = 0.0f;
        if (lane.peak)
            lane.flushEnvelope ? lane.run<true, true>(l, r, n, &lastLeft, &lastRight)
                               : lane.run<true, false>(l, r, n, &lastLeft, &lastRight);
        else
            lane.flushEnvelope ? lane.run<false, true>(l, r, n, &lastLeft, &lastRight)
                               : lane.run<false, false>(l, r, n, &lastLeft, &lastRight);
        lane.store(*compressors[j]);
        if (lastScaled) {
            lastScaled[j][0] = lastLeft;
            lastScaled[j][1] = lastRight;
        }
    }
}

void CCompressor::processStereoBlocks(CCompressor* const* compressors, const float* peakModes, int count,
                                      float* const* left, float* const* right, int n, float (*lastScaled)[2]) {
    if (n <= 0) return;
    switch (count) {
    case 1: return runStereoLanes<1>(compressors, peakModes, left, right, n, lastScaled);
    case 2: return runStereoLanes<2>(compressors, peakModes, left, right, n, lastScaled);
    case 3: return runStereoLanes<3>(compressors, peakModes, left, right, n, lastScaled);
    case 4: return runStereoLanes<4>(compressors, peakModes, left, right, n, lastScaled);
    default: break;
    }
}
