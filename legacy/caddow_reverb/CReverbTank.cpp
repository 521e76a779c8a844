/*
 * Builds a stereo ambience network whose buffers are fixed shares of one capacity, while the tap
 * offsets are worked out from rate and size. The constructor and setSampleRate both end by setting
 * the size, since the offsets depend on it; a size wanted at a new rate must therefore be set
 * after the rate. A block passes whole through input all-pass, damped line and output all-passes,
 * and the two channels never mix.
 */
#include "CReverbTank.h"

#include <algorithm>
#include <cmath>

#include "DspCommon.h"

namespace {

// Share of the capacity held by each input all-pass, and by the three
// output all-passes of a channel together.
constexpr double kInputShare = 0.015;
constexpr double kOutputShare = 0.124;
// How the output share divides among a channel's first two all-passes; the
// third takes the rest.
constexpr double kLeftSplit[2] = {0.2137, 0.3753};
constexpr double kRightSplit[2] = {0.1974, 0.3526};
constexpr float kOutputGains[CReverbTank::kOutputDiffusers] = {0.75f, 0.625f, 0.625f};
constexpr float kInputGain = 0.75f;
// Seconds of tap spacing per unit of size.
constexpr float kSizeToSeconds = 0.00294f;
constexpr double kLeftTaps[CMultiTapDelay::kTaps] = {0.1, 0.164, 0.27, 0.463};
constexpr double kRightTaps[CMultiTapDelay::kTaps] = {0.087, 0.149, 0.256, 0.44};

uint32_t share(uint32_t whole, double part) { return static_cast<uint32_t>(whole * part); }

// The third length is the remainder, so truncation loses no samples: for the left channel at
// capacity 44100 the total is 5468, split into 1168, 2052 and 2248.
uint32_t outputLength(uint32_t capacity, const double (&split)[2], int k) {
  const uint32_t total = share(capacity, kOutputShare);
  const uint32_t first = share(total, split[0]);
  const uint32_t second = share(total, split[1]);
  return k == 0 ? first : k == 1 ? second : total - first - second;
}

}  // namespace

CReverbTank::CReverbTank(uint32_t capacity)
    : sampleRate(capacity),
      inputDiffuserL(share(capacity, kInputShare), kInputGain),
      inputDiffuserR(share(capacity, kInputShare), kInputGain),
      lineL(capacity),
      lineR(capacity),
      outputDiffusersL{{outputLength(capacity, kLeftSplit, 0), kOutputGains[0]},
                       {outputLength(capacity, kLeftSplit, 1), kOutputGains[1]},
                       {outputLength(capacity, kLeftSplit, 2), kOutputGains[2]}},
      outputDiffusersR{{outputLength(capacity, kRightSplit, 0), kOutputGains[0]},
                       {outputLength(capacity, kRightSplit, 1), kOutputGains[1]},
                       {outputLength(capacity, kRightSplit, 2), kOutputGains[2]}} {
  setDamping(0.5f);
  // 1 lies below kMinimumSize, so the clamp makes it 35.
  setSize(1.f);
}

CReverbTank::~CReverbTank() = default;

void CReverbTank::setSampleRate(double rate) {
  sampleRate = static_cast<uint32_t>(wholeSampleRate(rate));
  setSize(1.f);
}

void CReverbTank::setSize(float s) {
  // A NaN would pass through both std::max and std::min and make the cast below undefined, so it
  // is caught first.
  size = std::isnan(s) ? kMinimumSize : std::min(std::max(s, kMinimumSize), kMaximumSize);
  // Truncated to whole samples before the taps scale it: rate 44100 and size 35 give 4537, so the
  // left taps run from 453 to 2100.
  const double spacing = static_cast<double>(static_cast<uint32_t>(static_cast<float>(sampleRate) * size * kSizeToSeconds));
  int32_t left[CMultiTapDelay::kTaps];
  int32_t right[CMultiTapDelay::kTaps];
  for (int k = 0; k < CMultiTapDelay::kTaps; ++k) {
    left[k] = static_cast<int32_t>(spacing * kLeftTaps[k]);
    right[k] = static_cast<int32_t>(spacing * kRightTaps[k]);
  }
  lineL.setTapOffsets(left);
  lineR.setTapOffsets(right);
}

void CReverbTank::setDiffusion(float x) {
  // Written as a negation so that NaN also becomes 0.
  if (!(x >= 0.f)) x = 0.f;
  if (x > 1.f) x = 1.f;
  // The gain lies between 0.25 and 0.85, below 1, so the all-pass memories decay. The
  // constructor's gains last only until the first call.
  const float gain = 0.6f * x + 0.25f;
  for (CDiffuser* d : {&inputDiffuserL, &inputDiffuserR}) d->setGain(gain);
  for (int k = 0; k < kOutputDiffusers; ++k) {
    outputDiffusersL[k].setGain(gain);
    outputDiffusersR[k].setGain(gain);
  }
}

void CReverbTank::setDamping(float x) {
  damping = std::isnan(x) ? 0.1f : std::min(std::max(x, 0.1f), 1.f);
  lineL.setDamping(damping);
  lineR.setDamping(damping);
}

void CReverbTank::processBlock(const float* inL, const float* inR, float* outL, float* outR, int frames) {
  for (int n = 0; n < frames; ++n) {
    // The copy lets the later stages work in place; a non-finite sample let through would stay in
    // the recursive memories.
    outL[n] = std::isfinite(inL[n]) ? inL[n] : 0.f;
    outR[n] = std::isfinite(inR[n]) ? inR[n] : 0.f;
  }
  inputDiffuserL.processBlock(outL, frames);
  inputDiffuserR.processBlock(outR, frames);
  lineL.processAlternating(outL, outL, frames, tapLevel);
  lineR.processAlternating(outR, outR, frames, tapLevel);
  for (CDiffuser& d : outputDiffusersL) d.processBlock(outL, frames);
  for (CDiffuser& d : outputDiffusersR) d.processBlock(outR, frames);
}

// Only signal memory goes to rest; gains, damping, size and tap offsets stay.
void CReverbTank::clear() {
  inputDiffuserL.clear();
  inputDiffuserR.clear();
  lineL.clear();
  lineR.clear();
  for (int k = 0; k < kOutputDiffusers; ++k) {
    outputDiffusersL[k].clear();
    outputDiffusersR[k].clear();
  }
}
