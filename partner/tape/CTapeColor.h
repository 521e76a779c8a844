// Stereo-linked program compressor that gives the tape its density: the
// louder channel's magnitude, band-limited by a low-pass and a high-pass,
// drives an envelope; above the threshold T the gain follows d^P K, so the
// output level grows as d^(P+1). The output gain (the make-up) starts at 0:
// the stage is silent until setMakeup is called.
#pragma once

#include "BiquadFilter.h"

struct CTapeColor {
  CTapeColor() { reset(); }

  // Each setter that would give a non-finite coefficient changes nothing.
  void setThreshold(float t);
  // P = p - 1.
  void setRatio(float p);
  // Unity gain 1, output gain 10^(dB/20).
  void setMakeup(float dB);
  // Coefficients 1000^(-1/(ms rate / 1000)): 0.1 % of a step left after ms.
  void setAttack(float ms, float sampleRate);
  // Sets the gain release and the envelope release.
  void setRelease(float ms, float sampleRate);
  // The detector's high-pass at low and low-pass at high, bandwidth 1.
  void setBand(float low, float high, float sampleRate);
  // Envelope 0, smoothed gain 1, both detector filters cleared.
  void reset();
  // The stage keeps no rate of its own.
  void setSampleRate(float) {}
  // Returns the smoothed gain.
  float process(float left, float right, float& outLeft, float& outRight);

  float threshold = 1.f;
  float attack = 0.f;
  float gainRelease = 0.f;
  float envelopeRelease = 0.f;
  float unity = 1.f;
  float exponent = 0.f;
  float knee = 1.f;
  float envelope = 0.f;
  float smoothed = 1.f;
  float outputGain = 0.f;
  BiquadFilter highPass;
  BiquadFilter lowPass;

 private:
  void updateKnee();
};
