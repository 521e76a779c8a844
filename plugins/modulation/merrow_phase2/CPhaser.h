// Two-channel phaser: a chain of 2 to 24 first-order all-pass stages per
// channel with feedback from the last stage to the first, a sweep between a
// low and a high corner (mirrored on the second channel by the width), an
// optional soft input shaping and an equal-power dry/wet mix. Settings are
// normalised 0..1; the owner hands over the sweep position once per block.
#pragma once

#include <cstdint>

class CPhaser {
 public:
  enum Setting {
    kMix = 0,
    kStages = 1,
    kLowContour = 2,
    kHighContour = 3,
    kResonance = 4,
    kInvert = 5,
    kWidth = 8,
    kAnalog = 9,
  };
  static constexpr int kMaxStages = 24;
  static constexpr int32_t kLowestRate = 44100;
  static constexpr float kLowestCornerHz = 90.f;
  static constexpr float kCornerSpan = 66.666664f;  // 6000 Hz / 90 Hz
  static constexpr float kFeedbackLimit = 0.98f;

  explicit CPhaser(int sampleRate);
  virtual ~CPhaser() = default;

  virtual void setParam(int type, float value);
  virtual float process(int channel, float x, float& out);
  // process(0, left[i]) and process(1, right[i]) for n samples in place:
  // the settings read once, the two channels' chains side by side.
  void processBlockStereo(float* left, float* right, int n);
  virtual void setSweep(double position);
  virtual void reset();
  // Does not recompute the corners; the owner sets the contours again.
  virtual void setSampleRate(double rate);

  int32_t sampleRate() const { return rate; }
  int stageCount() const { return stages; }
  float lowCorner() const { return lowW; }
  float highCorner() const { return highW; }
  float dryGain() const { return dry; }
  float wetGain() const { return wet; }
  float feedback() const { return lastFeedback; }
  float width() const { return widthShare; }
  float sweep() const { return sweepPos; }
  float stageOutput(int stage, int channel) const { return rows[stage][channel & 1]; }
  float stageInput(int stage, int channel) const { return rows[stage][2 + (channel & 1)]; }

 protected:
  virtual float processChannel(int channel, float x);

 private:
  float cornerFor(float value) const;

  int32_t rate;
  float mix = 0.f;
  float dry = 1.f;
  float wet = 0.f;
  float resonance = 0.f;
  float invert = 0.f;
  float widthShare = 1.f;
  float analog = 0.f;
  int32_t stages = 2;
  float sweepPos = 0.f;
  // Each stage's two outputs, then its two inputs: one row of four lanes.
  alignas(16) float rows[kMaxStages][4] = {};
  float lowW = 0.f;
  float highW = 0.f;
  float lastFeedback = 0.f;
};
