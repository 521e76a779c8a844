/*
 * Steers one gain from the loudest sample of each short block while the audio waits in a pair of
 * delay lines. Each frame goes through followLevel, which tracks the block's level, moves the gain
 * along slope_, smooths it and, when a block is due, has blockStep set the next slope from the
 * level history; process then multiplies the delayed samples by the smoothed gain and finishes
 * them. runStretch repeats followLevel and process with the state in locals, so a change to that
 * arithmetic must be made in both places.
 */
#include "CLevelingMaximizer.h"

#include "DspCommon.h"
#include "LookAheadSlope.h"
#include "RangeGuards.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
// An evaluation method of 0 means float expressions are computed in float, so the scalar code and
// the four-lane code round alike.
#define TARNWELL_LEVELER_LANES 1
#endif

namespace {

// Added in double to the level, so a silent block measures about 1e-30 instead of 0 and ceiling_ /
// blockEnergy_ stays finite.
constexpr double kTiny = 1e-30;
constexpr double kReleaseSteps[] = {0.02, 0.04, 0.06, 0.1, 1.0};

float sane(float x) { return std::isfinite(x) ? x : 0.0f; }

}  // namespace

// The two cached keys start as NaN, which equals nothing, so the first blockStep fills both the
// ratios and the divisors. The setParam calls run this class's own version even if a derived class
// overrides it.
CLevelingMaximizer::CLevelingMaximizer(float sampleRate, Form form)
    : form_(form),
      sampleRate_(sampleRate == 0.0f ? 44100.0f : sampleRate),
      ratioCeiling_(std::numeric_limits<float>::quiet_NaN()),
      divisorRate_(std::numeric_limits<float>::quiet_NaN()) {
    length_ = form_ == Form::Leveler ? 4096 : 1024;
    left_.reset(new float[length_]());
    right_.reset(new float[length_]());
    // Both lengths are truncated to whole samples: at 44100 Hz a block is 22 samples and the
    // look-ahead 220.
    blockLength_ = static_cast<int>(sampleRate_ * 0.0005);
    lookAhead_ = static_cast<int>(sampleRate_ * 0.005);
    setParam(1, 0.0f);
    setParam(2, 0.0f);
    setParam(3, 0.5f);
    setParam(5, 0.5f);
}

void CLevelingMaximizer::setParam(int type, float x) {
    switch (type) {
        case 0:
            inputGain_ = static_cast<float>(dbToFactor(40.0 * x - 20.0));
            break;
        case 1:
            ceiling_ = static_cast<float>(dbToFactor(-8.0 * x));
            break;
        case 2:
            if (form_ == Form::Warmth) {
                // Geometric from 0.03 s at x = 0 to 1 s at x = 1; the middle, 0.5, gives about
                // 0.173 s.
                const float exponent = x * (std::log(33.333332f) / std::log(2.0f));
                release_ = std::exp2(exponent) * 30.0f * 0.001f;
            } else {
                release_ = kReleaseSteps[truncToStep(x * 4.0, 4)];
            }
            break;
        case 3:
            // Set as a plain factor, with no decibel conversion: the constructor's 0.5 makes the
            // gain 0, whereas reset sets it to 1.
            gain_ = 40.0f * x - 20.0f;
            break;
        case 5:
            outputGain_ = static_cast<float>(dbToFactor(40.0 * x - 20.0));
            break;
        case 6:
            clip_ = x;
            break;
        default:
            break;
    }
}

// Starts from the release ramp, the straight line that would reach unity in release_ seconds: a
// gain of 0.5 at 44100 Hz with 0.1 s climbs by 0.5 / 4410 a sample. lookAheadSlopeOfRatios then
// settles the slope from that ramp and the recent block levels.
void CLevelingMaximizer::blockStep() {
    slope_ = static_cast<float>(flushDenormal(static_cast<double>(
        static_cast<float>((1.0 - gain_) / (sampleRate_ * release_)))));
    // lookAheadSlope, with each entry's ceiling / entry worked out once.
    if (!(ratioCeiling_ == ceiling_)) {
        for (int k = 0; k < kHistory; ++k) ratios_[k] = ceiling_ / history_[k];
        ratioCeiling_ = ceiling_;
    }
    if (!(divisorRate_ == sampleRate_)) {
        lookAheadDivisors(divisors_, 1, sampleRate_, 0.0015);
        divisorRate_ = sampleRate_;
    }
    slope_ = lookAheadSlopeOfRatios(slope_, gain_, ratios_, kHistory - 1, historyPos_, divisors_);
    // The finished block joins the history after the slope is worked out, so it first counts at
    // the next block step. Its ratio is written with it, which keeps the cache valid without a
    // refill.
    history_[historyPos_ & (kHistory - 1)] = blockEnergy_;
    ratios_[historyPos_ & (kHistory - 1)] = ceiling_ / blockEnergy_;
    ++historyPos_;
    blockEnergy_ = 0.0f;
}

float CLevelingMaximizer::finishOutput(float y) const {
    // The output gain applies once, and the clip holds the result at that
    // gain, so "Out Ceiling" is both the level and the ceiling.
    y *= outputGain_;
    if (clip_ > 0.5f) {
        if (y > outputGain_) y = outputGain_;
        if (y < -outputGain_) y = -outputGain_;
    }
    return static_cast<float>(flushDenormal(static_cast<double>(y)));
}

inline void CLevelingMaximizer::followLevel(float left, float right) {
    // A peak of either sign is levelled alike.
    const float measure = form_ == Form::Leveler ? std::max(left * left, right * right)
                                                 : std::max(std::fabs(left), std::fabs(right));
    const float e = static_cast<float>(inputGain_ * (measure + kTiny));
    if (e > blockEnergy_) blockEnergy_ = e;

    gain_ = gain_ + slope_;
    // Only a rising gain is capped, and the slope is dropped with it so the gain rests at 1 until
    // the next block step.
    if (slope_ > 0.0f && gain_ > 1.0f) {
        gain_ = 1.0f;
        slope_ = 0.0f;
    }
    smoothed_ = smoothed_ * 0.9f + gain_ * 0.1f;

    // Coming last, a new slope first moves the gain on the next sample.
    if (blockStepDue(blockCounter_, blockLength_)) blockStep();
}

float CLevelingMaximizer::process(float left, float right, float* outLeft, float* outRight) {
    // A non-finite sample would stay in the delay and the block measure.
    left = sane(left);
    right = sane(right);
    followLevel(left, right);

    const unsigned mask = static_cast<unsigned>(length_) - 1u;
    const unsigned w = writePos_;
    // Unsigned wrap and the power-of-two mask keep the index in the line: w = 5 with a look-ahead
    // of 220 in 1024 samples reads 809. The read comes before the write, so a look-ahead of 0
    // gives the sample from a whole line ago.
    const unsigned read = (w - static_cast<unsigned>(lookAhead_)) & mask;
    const float l = left_[read] * smoothed_;
    const float r = right_[read] * smoothed_;
    left_[w & mask] = left * inputGain_;
    right_[w & mask] = right * inputGain_;
    writePos_ = w + 1u;
    *outLeft = finishOutput(l);
    *outRight = finishOutput(r);
    return gain_;
}

float CLevelingMaximizer::processGain(float left, float right) {
    followLevel(sane(left), sane(right));
    // The position moves although nothing is written, so the state ends as process would leave it.
    ++writePos_;
    return gain_;
}

// Stores the samples without the input gain and leaves the gain, slope and block level as they
// were. Here the write comes before the read.
float CLevelingMaximizer::delayOnly(float left, float right, float* outLeft, float* outRight) {
    const unsigned mask = static_cast<unsigned>(length_) - 1u;
    const unsigned w = writePos_;
    left_[w & mask] = static_cast<float>(sane(left) + kTiny);
    right_[w & mask] = static_cast<float>(sane(right) + kTiny);
    const unsigned read = (w - static_cast<unsigned>(lookAhead_)) & mask;
    *outLeft = static_cast<float>(flushDenormal(static_cast<double>(left_[read])));
    *outRight = static_cast<float>(flushDenormal(static_cast<double>(right_[read])));
    writePos_ = w + 1u;
    return 0.0f;
}

// Zero, negative, infinite and NaN rates are ignored. A new rate reaches the release ramp and the
// divisors at the next block step.
void CLevelingMaximizer::setSampleRate(float rate) {
    if (!(rate > 0.0f) || !std::isfinite(rate)) return;
    if (rate != sampleRate_) sampleRate_ = rate;
}

void CLevelingMaximizer::reset() {
    std::fill(left_.get(), left_.get() + length_, 0.0f);
    std::fill(right_.get(), right_.get() + length_, 0.0f);
    std::fill(history_, history_ + kHistory, 0.0f);
    // The history has just been zeroed, so the cached ratios no longer match it; NaN forces a
    // refill.
    ratioCeiling_ = std::numeric_limits<float>::quiet_NaN();
    gain_ = 1.0f;
    smoothed_ = 1.0f;
    blockCounter_ = 0;
    historyPos_ = 0;
    blockEnergy_ = 0.0f;
    slope_ = 0.0f;
}

namespace {

// finishOutput with the output gain and clip switch in hand, choosing
// without a branch.
inline float finishWith(float y, float gain, bool clip) {
    y *= gain;
    if (clip) {
        y = y > gain ? gain : y;
        y = y < -gain ? -gain : y;
    }
    return static_cast<float>(flushDenormal(static_cast<double>(y)));
}

// finishOutput over a run: y = line[i] * smoothed[i] times the output gain,
// held to it with the clip, through flushDenormal in double.
void finishRun(const float* line, const float* smoothed, float* out, int n, float gain, bool clip) {
    int i = 0;
#if TARNWELL_LEVELER_LANES
    const __m128 g = _mm_set1_ps(gain), low = _mm_set1_ps(-gain);
    const __m128d guard = _mm_set1_pd(kDenormalGuardD);
    for (; i + 4 <= n; i += 4) {
        // The products are taken in finishWith's order, line by smoothed gain and then output
        // gain, so that each lane rounds as the scalar tail does.
        __m128 y = _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(line + i), _mm_loadu_ps(smoothed + i)), g);
        // min and max with the bound first keep a NaN, as the comparisons do.
        if (clip) y = _mm_max_ps(low, _mm_min_ps(g, y));
        // Two floats at a time are widened, because the guard has to be added and taken off in
        // double.
        const __m128d lo = _mm_sub_pd(_mm_add_pd(_mm_cvtps_pd(y), guard), guard);
        const __m128d hi = _mm_sub_pd(_mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(y, y)), guard), guard);
        _mm_storeu_ps(out + i, _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi)));
    }
#endif
    for (; i < n; ++i) out[i] = finishWith(line[i] * smoothed[i], gain, clip);
}

constexpr int kOutputRun = 256;

}  // namespace

// The level measure, gain ramp and block step of followLevel and process's
// delay, with the state in locals for the stretch; the block step itself
// runs on the members, handed the state and handing it back. The delay's
// reads and the outputs follow a run of the gain steps: a run no longer than
// the line less the look-ahead reads only what per-sample order would.
template <bool Delay>
void CLevelingMaximizer::runStretch(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                    float* gains, int n) {
    const bool squares = form_ == Form::Leveler;
    const float in = inputGain_;
    const float out = outputGain_;
    const bool clip = clip_ > 0.5f;
    const unsigned mask = static_cast<unsigned>(length_) - 1u;
    const unsigned back = static_cast<unsigned>(lookAhead_);
    float* delayLeft = left_.get();
    float* delayRight = right_.get();
    float gain = gain_, slope = slope_, smoothed = smoothed_, energy = blockEnergy_;
    int counter = blockCounter_;
    unsigned w = writePos_;
    // A run writes all its inputs before its outputs are read, so it must not reach slots still
    // waiting to be read. With 1024 samples and a look-ahead of 960, a run may be 64 long; the
    // 65th write would land on the run's first read. A look-ahead shorter than the run is no
    // trouble: those reads want samples the run has just written.
    const int longestRun = back >= 1u && back < static_cast<unsigned>(length_)
                               ? std::min(kOutputRun, length_ - static_cast<int>(back))
                               : 0;
    float smooth[kOutputRun];
    for (int start = 0; start < n;) {
        const int m = longestRun > 0 ? std::min(n - start, longestRun) : 1;
        const unsigned first = w;
        for (int j = 0; j < m; ++j) {
            const int i = start + j;
            // Both inputs are taken before any output is stored, since the output buffers may be
            // the input buffers.
            const float l = sane(inLeft[i]), r = sane(inRight[i]);
            const float measure = squares ? std::max(l * l, r * r) : std::max(std::fabs(l), std::fabs(r));
            const float e = static_cast<float>(in * (measure + kTiny));
            if (e > energy) energy = e;
            gain = gain + slope;
            if (slope > 0.0f && gain > 1.0f) {
                gain = 1.0f;
                slope = 0.0f;
            }
            smoothed = smoothed * 0.9f + gain * 0.1f;
            // blockStep reads the gain but does not change it, so only the slope and the emptied
            // block level are taken back.
            if (blockStepDue(counter, blockLength_)) {
                gain_ = gain;
                slope_ = slope;
                blockEnergy_ = energy;
                blockStep();
                slope = slope_;
                energy = blockEnergy_;
            }
            if (Delay) {
                if (longestRun > 0) {
                    smooth[j] = smoothed;
                } else {
                    // A look-ahead of nothing or of the whole line: read first.
                    const unsigned read = (w - back) & mask;
                    const float lo = delayLeft[read] * smoothed;
                    const float ro = delayRight[read] * smoothed;
                    outLeft[i] = finishWith(lo, out, clip);
                    outRight[i] = finishWith(ro, out, clip);
                }
                delayLeft[w & mask] = l * in;
                delayRight[w & mask] = r * in;
            }
            ++w;
            gains[i] = gain;
        }
        if (Delay && longestRun > 0) {
            // The look-ahead's reads of the run, in at most two pieces.
            const unsigned read = (first - back) & mask;
            // With 1024 samples, a read at 900 and a run of 256, the first piece is 124 long and
            // the second takes 132 from the start of the line. Without a wrap the second piece is
            // empty.
            const int piece = std::min(m, length_ - static_cast<int>(read));
            finishRun(delayLeft + read, smooth, outLeft + start, piece, out, clip);
            finishRun(delayRight + read, smooth, outRight + start, piece, out, clip);
            finishRun(delayLeft, smooth + piece, outLeft + start + piece, m - piece, out, clip);
            finishRun(delayRight, smooth + piece, outRight + start + piece, m - piece, out, clip);
        }
        start += m;
    }
    gain_ = gain;
    slope_ = slope;
    smoothed_ = smoothed;
    blockEnergy_ = energy;
    blockCounter_ = counter;
    writePos_ = w;
}

void CLevelingMaximizer::processBlock(float* left, float* right, float* gains, int n) {
    runStretch<true>(left, right, left, right, gains, n);
}

void CLevelingMaximizer::processGainBlock(const float* left, const float* right, float* gains, int n) {
    runStretch<false>(left, right, nullptr, nullptr, gains, n);
}
