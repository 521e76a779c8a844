// The ambience network of Caddow Reverb: per channel an input all-pass,
// a damped line read at four taps with alternating signs, and three
// all-passes in series on the tap sum. The buffers are sized once, from the
// capacity, and never follow the sample rate; only the tap offsets do.
//
// Settings may change between samples; the owner calls every operation
// from the thread that processes.
#pragma once

#include <cmath>
#include <cstdint>

#include "CDiffuser.h"
#include "CMultiTapDelay.h"

class CReverbTank {
 public:
  static constexpr int kOutputDiffusers = 3;
  static constexpr float kMinimumSize = 35.f;
  static constexpr float kMaximumSize = 93.f;

  // capacity: the line length in samples, and the rate the taps start at.
  explicit CReverbTank(uint32_t capacity);
  virtual ~CReverbTank();

  // Keeps the whole rate (44100 for one that is not a rate) and goes back
  // to the smallest size, so the taps follow the rate.
  void setSampleRate(double rate);
  // 35 .. 93; sets the tap offsets from the rate.
  void setSize(float size);
  // All eight all-pass gains become 0.6 x + 0.25.
  void setDiffusion(float x);
  // 0.1 .. 1, the low-pass coefficient of both lines.
  void setDamping(float x);
  void clear();

  // One stereo sample; a sample that is not finite enters as silence.
  void processStereo(float inL, float inR, float* outL, float* outR) {
    if (!std::isfinite(inL)) inL = 0.f;
    if (!std::isfinite(inR)) inR = 0.f;
    lineL.process(inputDiffuserL.process(inL));
    lineR.process(inputDiffuserR.process(inR));
    float sL = (lineL.tap(0) - lineL.tap(1) + lineL.tap(2) - lineL.tap(3)) * tapLevel;
    float sR = (lineR.tap(0) - lineR.tap(1) + lineR.tap(2) - lineR.tap(3)) * tapLevel;
    for (CDiffuser& d : outputDiffusersL) sL = d.process(sL);
    for (CDiffuser& d : outputDiffusersR) sR = d.process(sR);
    *outL = sL;
    *outR = sR;
  }

  // processStereo over a block: outL and outR (which may be inL and inR)
  // take the network's output.
  void processBlock(const float* inL, const float* inR, float* outL, float* outR, int frames);

  // The gain on the tap sum; the effect sets it from its ambience level.
  float tapLevel = 0.3f;

  uint32_t getSampleRate() const { return sampleRate; }
  float getSize() const { return size; }
  float getDamping() const { return damping; }
  const CDiffuser& inputDiffuser(int channel) const { return channel == 0 ? inputDiffuserL : inputDiffuserR; }
  const CDiffuser& outputDiffuser(int channel, int k) const {
    return channel == 0 ? outputDiffusersL[k] : outputDiffusersR[k];
  }
  const CMultiTapDelay& line(int channel) const { return channel == 0 ? lineL : lineR; }

 private:
  uint32_t sampleRate;
  float size = kMinimumSize;
  float damping = 0.8f;
  CDiffuser inputDiffuserL, inputDiffuserR;
  CMultiTapDelay lineL, lineR;
  CDiffuser outputDiffusersL[kOutputDiffusers];
  CDiffuser outputDiffusersR[kOutputDiffusers];
};
