// Stereo phaser: two chains of twelve first-order all-pass stages swept by
// the wavetable LFO it is built on, with feedback from the last stage in use,
// a mirrored right-channel sweep, optional peak limiting of the phased signal
// and an equal-power dry/wet mix.
#pragma once

#include "CSimplePeakLimiter.h"
#include "LFO.h"
#include "RelaxedFloat.h"

class CPhaserEngine : public LFO {
 public:
  static constexpr int kStages = 12;

  explicit CPhaserEngine(float sampleRate);
  ~CPhaserEngine();

  void setSampleRate(float rate) override;
  // Clears every all-pass state and the limiters and restarts the LFO.
  void reset();
  void process(float inLeft, float inRight, float* outLeft, float* outRight);
  // process for n frames (the outputs may be the inputs): the LFO's values
  // a stretch at a time, the two chains side by side.
  void processBlock(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n);

  void setWave(float x) override;
  void setSync(float x) { sync = x; }
  void setStages(float x);
  void setResonance(float x);
  void setWidth(float x) { width = x; }
  void setSweepRange(float x);
  void setMix(float x);
  void setOutputGain(float x) { outputGain = 2.0f * x; }
  void setLimiter(float x) { limiterSwitch = x; }

  float lastLfoValue() const { return lastLfo; }
  float getSampleRate() const { return engineRate; }
  float getFeedback() const { return feedback; }
  // The number of stages whose output is heard and fed back: 4, 6, 8 or 12.
  int stageCount() const;
  float getSweepMin() const { return sweepMin; }
  float getSweepMax() const { return sweepMax; }
  float getWet() const { return wet; }
  float getDry() const { return dry; }
  float getOutputGain() const { return outputGain; }

 private:
  struct Chain {
    float input = 0.0f;
    float x1[kStages] = {};
    float y1[kStages] = {};
  };
  float runChain(Chain& chain, float x, float a, int tap);

  float engineRate;
  CSimplePeakLimiter limiters[2];
  Chain chains[2];
  float feedback = 0.0f;
  float selector = 0.0f;
  float sweepMin = 0.0f;
  float sweepMax = 0.0f;
  float outputGain = 2.0f;
  float width = 0.0f;
  float mix = 0.0f;
  float wet = 0.0f;
  float dry = 0.0f;
  float limiterSwitch = 0.0f;
  RelaxedFloat lastLfo = 0.0f;  // read by the editor while the audio thread runs
};
