// Drum echo: per channel a circular drum of samples on which a record head
// writes the input plus the fed-back repeat while moving a fractional number
// of positions per sample; the repeat is read just ahead of the head, one
// revolution after it was written, then darkened by a resonant two-pole
// low-pass before the equal-power dry/wet mix.
#pragma once

#include <cstdint>
#include <memory>

#include "ZeroedSamples.h"

class CPellar {
 public:
  static constexpr int32_t kDrumSize = 192000;
  static constexpr int kTableSize = 2048;
  enum {
    kSpeed = 0,
    kColour = 1,
    kSustain = 2,
    kEchoMode = 3,
    kFlutterRate = 4,
    kFlutterDepth = 5,
    kMix = 10,
    kInputLevel = 11,
    kOutputLevel = 12
  };

  explicit CPellar(float rate);
  virtual ~CPellar();

  virtual void setParam(int code, float x);
  virtual void process(int channel, float x, float* out);
  // Heads back to position 0; the drums keep what they hold.
  virtual void reset();
  // reset(), and the drums, the head's last input and the colour filter
  // emptied: nothing of what was played is left.
  virtual void restart();
  virtual void setSampleRate(float rate);

  int32_t getLoopLength(int channel) const { return loopLength[channel]; }
  float getSpeed() const { return speed; }
  float getColour() const { return colour; }
  float getSustain() const { return sustain; }
  float getFlutterDepth() const { return depth; }
  float getWetGain() const { return wetGain; }
  float getDryGain() const { return dryGain; }
  float getInputGain() const { return inputGain; }
  float getOutputGain() const { return outputGain; }
  double getHeadPosition(int channel) const { return headPosition[channel]; }

 private:
  int32_t loopLengthFor() const;

  float sampleRate;
  ZeroedSamples drum[2];
  // How far into each drum anything was written since it was last emptied.
  int32_t drumReach[2] = {0, 0};
  int32_t loopLength[2] = {1, 1};
  float lastInput[2] = {0.f, 0.f};
  double headStart[2] = {0.0, 0.0};
  double headPosition[2] = {0.0, 0.0};
  float flutterPhase = 0.f;
  float flutterStep = 0.f;
  float flutterRate = 0.f;
  float depth = 0.f;
  float flutterValue = 0.f;
  float colourState[2][2] = {{0.f, 0.f}, {0.f, 0.f}};
  float speed = 0.f;
  float colour = 0.f;
  float sustain = 0.f;
  float modeValue = 0.f;
  float inputGain = 0.f;
  float outputGain = 0.f;
  float wetGain = 0.f;
  float dryGain = 0.f;
  std::unique_ptr<float[]> sineTable;
};
