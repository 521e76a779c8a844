// The stereo tape echo: two long lines whose read head the modulation input
// pulls back and forth, five echo modes that colour the repeats inside the
// feedback loop (Vintage on) or after the lines (Vintage off), a ping-pong
// setting that cross-couples the lines, an output tone stage in three modes,
// an envelope limiter, a clip at +-0.9999 and the echo level.
//
// Clearing is immediate whatever the lines' length: the engine remembers how
// far it has written since the last clear, and positions not written since
// read as silence. So a clear never touches the 92 MB of the lines.
//
// The owner calls every operation on one thread (the audio thread); host
// threads hand their settings to the owner, not to the engine.
#pragma once

#include <cstdint>

#include "BiquadFilter.h"
#include "ZeroedSamples.h"

class CAnalogDelay {
 public:
  // 120 s at 96 kHz; the last element is never addressed.
  static constexpr int32_t kLineSize = 11520000;
  static constexpr int32_t kLineLength = kLineSize - 1;
  static constexpr int kPairs = 18;
  static constexpr int kModes = 5;
  // How far the modulation input (0..1) pulls the read head, in samples.
  static constexpr double kModulationSamples = 250.0;
  static constexpr float kClip = 0.9999f;

  enum Code {
    kDelayTime = 1,
    kRepeats = 2,
    kPingPong = 3,
    kEchoMode = 6,
    kEchoLevel = 7,
    kVintage = 8,
    kBass = 11,
    kTreble = 12,
    kTilt = 15,
    kLowBoost = 17,
    kToneSet = 18,
  };

  // A rate of 0 or less (or not a number) counts as 44100 Hz. Throws
  // std::bad_alloc when the lines cannot be had.
  explicit CAnalogDelay(float rate);
  virtual ~CAnalogDelay();

  CAnalogDelay(const CAnalogDelay&) = delete;
  CAnalogDelay& operator=(const CAnalogDelay&) = delete;

  // The fixed pairs for the current rate; the state of all 36 records to 0.
  void designFilters();
  // Write position 0, the lines silent, then designFilters. The glide, the
  // limiter and the settings stay.
  void clear();
  // A new rate clears; the limiter factors and the fixed pairs follow it.
  void setSampleRate(float rate);
  // x is 0..1 except for the delay time (samples, held to 0..kLineLength).
  // Unknown codes are ignored.
  void setParam(int code, float x);
  // One stereo sample; modulation is 0..1.
  void process(float inL, float inR, float& outL, float& outR, float modulation);

  // --- read access --------------------------------------------------------------
  float getSampleRate() const { return sampleRate; }
  double getCurrentDelay() const { return currentDelay; }
  float getTargetDelay() const { return targetDelay; }
  int32_t getWritePosition() const { return writePosition; }
  double getLimiterEnvelope() const { return limiterEnvelope; }
  double getAttack() const { return attack; }
  double getRelease() const { return release; }
  int getMode() const { return mode; }
  float getEchoLevelGain() const { return echoLevelGain; }
  // Repeats times the factor of the mode (Vintage on) or 2 (Vintage off).
  float feedbackGain() const;
  const BiquadFilterWithRate& filter(int pair, int channel) const { return echoFilterBank[pair][channel != 0]; }
  // How many times a line turned non-finite and the engine restarted.
  uint32_t getRestarts() const { return restarts; }

 private:
  void computeLimiterFactors();
  float readLine(const float* line, int32_t i, int32_t next, float f) const;
  float colour(float x, int channel);
  float tone(float x, int channel);
  void restartFromRest();

  BiquadFilterWithRate echoFilterBank[kPairs][2];
  float sampleRate = 44100.f;
  ZeroedSamples lineL;
  ZeroedSamples lineR;
  int32_t writePosition = 0;
  // Every position has been written since the last clear.
  bool linesFilled = true;
  float targetDelay = 0.f;
  // Double: in single precision the glide's step rounds away short of long
  // targets and the echo would never arrive.
  double currentDelay = 0.0;
  float repeats = 0.f;
  float pingPong = 0.f, pingPongWidth = -1.f, rootLeft = 1.f, rootRight = 0.f;
  int mode = 0;
  float echoLevelGain = 1.f;
  float vintage = 0.f;
  double limiterEnvelope = 0.0;
  double attack = 0.0, release = 0.0;
  uint32_t restarts = 0;
};
