/*
 * Limits by delaying the input and multiplying it by one smoothed gain that ramps ahead of the
 * peaks. Each sample call runs blockStep when a block is due, writes the scaled input to a ring
 * buffer, raises blockPeak_, advances the gain and reads the delayed sample through clampOutput.
 * processStereo handles a frame as one unit, while process and processChannelsBlock take the
 * channels in turn, each with its own buffer, position and block counter but with the gain, slope,
 * peak and history in common. The form selects the parameter curves, the input guard and the
 * clamp.
 */
#include "CMaximizer.h"

#include "DspCommon.h"
#include "LookAheadSlope.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSkarnClamp = 0.95f;
constexpr float kSkarnChannelClamp = 1.0f;
constexpr float kSilenceDb = -90.0f;

// 10^(dB/20), or 0 at and below -90 dB.
float levelOrSilence(double db) { return db <= kSilenceDb ? 0.0f : static_cast<float>(std::pow(10.0, db * 0.05)); }

}  // namespace

CMaximizer::CMaximizer(int sampleRate, Form form) : form_(form), sampleRate_(wholeSampleRate(sampleRate)) {
    // Doubling keeps the length a power of two, which the index masks need. At 44100 Hz it stops
    // at 262144 slots, or 131072 frames of two slots; the long long product keeps high rates from
    // overflowing the comparison.
    length_ = 4096;
    while (length_ < 4LL * sampleRate_ && length_ < (1 << 30)) length_ *= 2;
    for (auto& b : buffers_) b.allocate(static_cast<size_t>(length_));
    blockLength_ = sampleRate_ / 2000;
    lookAhead_ = static_cast<int>(sampleRate_ * 0.005);
    switch (form_) {
        case Form::SkarnLimiter:
        case Form::SkarnHardLimiter:
            setParam(1, 0.0f);
            setParam(2, 0.1f);
            break;
        case Form::KMaximizer:
        case Form::KVintageMaximizer:
            inputGain_[0] = 1.0f;
            setParam(1, 0.0f);
            setParam(2, 0.0f);
            break;
    }
}

void CMaximizer::setParam(int type, float x) {
    const bool skarn = !firstGeneration();
    switch (type) {
        case 1:
            // The level comes from ceilingDb_; x plays no part for this type.
            ceiling_ = skarn ? static_cast<float>(dbToFactor(ceilingDb_)) : levelOrSilence(ceilingDb_);
            break;
        case 2:
            if (skarn) {
                // Seconds, geometric from 0.01 to 1: x = 0.5 gives 0.1. The cubic curves below
                // give 0.13375 s for KMaximizer and 0.4 s for the vintage form at the same x.
                release_ = std::pow(100.0, static_cast<double>(x)) * 0.01;
            } else {
                const double cube = static_cast<double>(x) * x * x;
                release_ = form_ == Form::KMaximizer ? cube * 0.99 + 0.01 : cube * 2.4 + 0.1;
            }
            break;
        case 3:
        case 4: {
            // The first-generation forms have a single input gain, held in entry 0, so type 4 does
            // nothing for them.
            if (!skarn && type == 4) break;
            float g;
            if (form_ == Form::SkarnLimiter) {
                g = static_cast<float>(dbToFactor(40.0 * x - 20.0));
            } else if (form_ == Form::SkarnHardLimiter) {
                g = static_cast<float>(dbToFactor(30.0 * x));
            } else {
                g = levelOrSilence(30.0 * x);
            }
            inputGain_[type - 3] = g;
            break;
        }
        case 5:
            if (form_ == Form::SkarnHardLimiter) brickWall_ = x;
            break;
        default:
            break;
    }
}

float CMaximizer::getParam(int type) {
    if (type == 1) return ceilingDb_;
    if (type == 2) return static_cast<float>(release_ * 0.01);
    return 0.0f;
}

void CMaximizer::blockStep() {
    double slope = (1.0 - gain_) / (sampleRate_ * release_);
    slope_ = static_cast<float>(slope);
    // Turns the release ramp into the final slope from the history as it stands; the block just
    // ended is stored afterwards and counts from the next block step.
    slope_ = lookAheadSlope(slope_, ceiling_, gain_, history_, kHistory - 1, historyPos_, 0, sampleRate_, 0.0005);
    history_[historyPos_ & (kHistory - 1)] = blockPeak_;
    ++historyPos_;
    blockPeak_ = 0.0f;
}

void CMaximizer::advanceGain() {
    gain_ = gain_ + slope_;
    // Smoothing comes before the cap, so on the sample that overshoots 1 it takes in the uncapped
    // gain. processChannelsBlock keeps this order and has to, if its output is to match process.
    smoothed_ = smoothed_ * 0.9f + gain_ * 0.1f;
    if (slope_ > 0.0f && gain_ > 1.0f) {
        gain_ = 1.0f;
        slope_ = 0.0f;
    }
}

float CMaximizer::clampOutput(float y, bool stereo) const {
    float limit;
    switch (form_) {
        case Form::SkarnLimiter:
            limit = stereo ? kSkarnClamp : kSkarnChannelClamp;
            break;
        case Form::SkarnHardLimiter:
            // With the switch at exactly 0 this form passes its output unclamped.
            if (brickWall_ == 0.0f) return y;
            limit = stereo ? kSkarnClamp : kSkarnChannelClamp;
            break;
        default:
            limit = ceiling_;
            break;
    }
    return std::min(std::max(y, -limit), limit);
}

// A non-finite sample enters the delay as silence; the first-generation
// forms add the denormal offset.
float CMaximizer::guardInput(float x) const {
    if (!std::isfinite(x)) x = 0.0f;
    if (firstGeneration()) x = x + kDenormalGuard;
    return x;
}

float CMaximizer::processStereo(float left, float right, float* outLeft, float* outRight) {
    // The block step comes before this frame is measured, so the frame's peak belongs to the next
    // block and the new slope already moves its gain.
    if (blockStepDue(blockCounter_[0], blockLength_)) blockStep();
    const bool guarded = firstGeneration();
    left = guardInput(left);
    right = guardInput(right);
    const float g = inputGain_[0];
    float* buffer = buffers_[0].get();
    const unsigned mask = static_cast<unsigned>(length_) - 1u;
    const unsigned w = writePos_[0];
    float l = left * g, r = right * g;
    if (guarded) {
        l += kDenormalGuard;
        r += kDenormalGuard;
    }
    // Left goes in the even slots and right in the odd ones of buffer 0. The read below masks the
    // frame number with half the mask and then doubles it, which reaches the same slots.
    buffer[(2u * w) & mask] = l;
    buffer[(2u * w + 1u) & mask] = r;
    written_ = true;
    // The louder channel drives the gain for both, so their balance is kept.
    float peak = std::max(std::fabs(left), std::fabs(right));
    if (guarded) peak += kDenormalGuard;
    const float level = peak * g;
    if (blockPeak_ < level) blockPeak_ = level;
    advanceGain();
    const unsigned read = w - static_cast<unsigned>(lookAhead_);
    *outLeft = clampOutput(buffer[2u * (read & (mask >> 1))] * smoothed_, true);
    *outRight = clampOutput(buffer[(2u * read + 1u) & mask] * smoothed_, true);
    writePos_[0] = w + 1u;
    return smoothed_;
}

// Uses only the even slots of the channel's own buffer. The common gain advances once per call, so
// it moves twice per frame when both channels are run, and the order of the calls matters.
float CMaximizer::process(int channel, float x, float* out) {
    const int k = channel & 1;
    if (blockStepDue(blockCounter_[k], blockLength_)) blockStep();
    const bool oneGain = firstGeneration();
    x = guardInput(x);
    const float g = inputGain_[oneGain ? 0 : k];
    float* buffer = buffers_[k].get();
    const unsigned mask = static_cast<unsigned>(length_) - 1u;
    const unsigned w = writePos_[k];
    float v = x * g;
    if (oneGain) v += kDenormalGuard;
    buffer[(2u * w) & mask] = v;
    written_ = true;
    float peak = std::fabs(x);
    if (oneGain) peak += kDenormalGuard;
    const float level = peak * g;
    if (blockPeak_ < level) blockPeak_ = level;
    advanceGain();
    const unsigned read = w - static_cast<unsigned>(lookAhead_);
    *out = clampOutput(buffer[2u * (read & (mask >> 1))] * smoothed_, false);
    writePos_[k] = w + 1u;
    return smoothed_;
}

void CMaximizer::setSampleRate(float rate) {
    const int r = wholeSampleRate(rate);
    // The vintage form resets on every call, even at an unchanged rate, and so gets a new block
    // length at once. The others keep their sound and their block length until the next reset. The
    // look-ahead and the buffers keep their size in every form.
    if (form_ == Form::KVintageMaximizer) {
        sampleRate_ = r;
        reset();
    } else if (r != sampleRate_) {
        sampleRate_ = r;
    }
}

void CMaximizer::reset() {
    // A buffer nothing was written to since it was last silent stays so.
    if (written_)
        for (auto& b : buffers_) std::fill(b.get(), b.get() + length_, 0.0f);
    // The write positions are left alone: in a silent buffer only the distance between write and
    // read counts.
    written_ = false;
    std::fill(history_, history_ + kHistory, 0.0f);
    blockCounter_[0] = blockCounter_[1] = 0;
    historyPos_ = 0;
    blockPeak_ = 0.0f;
    slope_ = 0.0f;
    gain_ = 1.0f;
    smoothed_ = 1.0f;
    blockLength_ = sampleRate_ / 2000;
}

// process's steps with the state in locals for the stretch; the block step
// runs on the members, handed the state and handing it back.
void CMaximizer::processChannelsBlock(float* left, float* right, int n, float last[2]) {
    // An empty stretch returns before last is written, so the caller's two values stay as they
    // were.
    if (n <= 0) return;
    const bool oneGain = firstGeneration();
    const unsigned mask = static_cast<unsigned>(length_) - 1u;
    const unsigned back = static_cast<unsigned>(lookAhead_);
    float gain = gain_, slope = slope_, smoothed = smoothed_, peak = blockPeak_;
    auto step = [&](int k, float x, float* out) __attribute__((always_inline)) {
        // The gain is handed over because blockStep reads it, but only the slope and the cleared
        // peak are changed there and taken back.
        if (blockStepDue(blockCounter_[k], blockLength_)) {
            gain_ = gain;
            slope_ = slope;
            blockPeak_ = peak;
            blockStep();
            slope = slope_;
            peak = blockPeak_;
        }
        x = guardInput(x);
        const float g = inputGain_[oneGain ? 0 : k];
        float* buffer = buffers_[k].get();
        const unsigned w = writePos_[k];
        float v = x * g;
        if (oneGain) v += kDenormalGuard;
        buffer[(2u * w) & mask] = v;
        float p = std::fabs(x);
        if (oneGain) p += kDenormalGuard;
        const float level = p * g;
        if (peak < level) peak = level;
        gain = gain + slope;
        smoothed = smoothed * 0.9f + gain * 0.1f;
        if (slope > 0.0f && gain > 1.0f) {
            gain = 1.0f;
            slope = 0.0f;
        }
        const unsigned read = w - back;
        *out = clampOutput(buffer[2u * (read & (mask >> 1))] * smoothed, false);
        writePos_[k] = w + 1u;
    };
    float lastLeft = 0.0f, lastRight = 0.0f;
    for (int i = 0; i < n; ++i) {
        // The sample is passed by value before its slot is overwritten, so working in place is
        // possible. Left goes first in each frame, and right then sees the gain left has already
        // moved.
        step(0, left[i], &left[i]);
        lastLeft = smoothed;
        step(1, right[i], &right[i]);
        lastRight = smoothed;
    }
    // Set once for the stretch, so that the next reset knows the buffers need clearing.
    written_ = true;
    gain_ = gain;
    slope_ = slope;
    smoothed_ = smoothed;
    blockPeak_ = peak;
    // These are the smoothed gains process would have returned for the last left and the last
    // right sample.
    last[0] = lastLeft;
    last[1] = lastRight;
}
