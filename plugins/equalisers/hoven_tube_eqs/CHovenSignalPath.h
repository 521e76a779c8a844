// The stereo chain of the Hoven tube equaliser: a fixed input low-pass and
// input gain, the mid-range section (three peaks) and the program section
// (parallel low boost and cut shelves, a high peak and a high cut shelf),
// each with its three-tap colour filter, then the output gain, the soft
// clipper and two peak meters.
//
// Every setting comes from a parameter's normalised value; setParameter
// updates the one setting that belongs to the index and then redesigns every
// section filter, because the program section's laws mix several settings.
#pragma once

#include "BiquadFilter.h"
#include "RelaxedFloat.h"

class CHovenSignalPath {
 public:
  // Parameter indexes the chain knows.
  enum Index {
    kPower = 1,
    kInput = 2,
    kOutput = 3,
    kClipper = 4,
    kMeter = 5,
    kMidOn = 6,
    kMidVintage = 7,
    kMidLowFreq = 8,
    kMidLowBoost = 9,
    kMidMidFreq = 10,
    kMidMidAtten = 11,
    kMidHighFreq = 12,
    kMidHighBoost = 13,
    kProgramOn = 14,
    kProgramVintage = 15,
    kProgramLowBoost = 16,
    kProgramLowAtten = 17,
    kProgramLowFreq = 18,
    kBandwidth = 19,
    kProgramHighBoost = 20,
    kProgramHighFreq = 21,
    kProgramHighAtten = 22,
    kProgramAttenSelect = 23,
    kParameterCount = 24,
  };

  // Switch values read once per block.
  struct Switches {
    bool powerOff = false;
    bool meterOutput = true;
    bool midOn = true;
    bool midVintage = true;
    bool programOn = true;
    bool programVintage = true;
  };

  // The input low-pass and the meter fall are fixed at the construction
  // rate (floored at 44100 Hz).
  explicit CHovenSignalPath(double constructionRate);

  // Section filters are designed at this rate (floored at 44100 Hz) from the
  // next setParameter on.
  void setSampleRate(double rate);
  double getSampleRate() const { return sampleRate; }

  // n: the parameter's normalised value. A step outside its table keeps the
  // setting it had.
  void setParameter(int index, float n);

  // Clears the meters and the fourteen section filters; the input low-pass
  // and the colour histories keep their state.
  void reset();
  // Every state back to rest: reset(), the input low-pass and the colour
  // histories.
  void restart();

  void process(const float* const* inputs, float* const* outputs, int frames, int inputCount, int outputCount,
               const Switches& switches);

  // The parallel low boost and cut shelves over a stretch of both channels
  // in place: each sample becomes boost + cut - itself, every shelf stepped
  // as tickBiquad steps it. Each pair holds the left and the right filter.
  static void parallelShelves(BiquadFilter* boostPair, BiquadFilter* cutPair, float* left, float* right, int n);
  float meterLevel(int channel) const { return meters[channel & 1]; }
  double meterFall() const { return fallFactor; }

  // Derived settings, for tests and the effect.
  float inputGain() const { return inputFactor; }
  float outputGain() const { return outputFactor; }
  float midLowFrequency() const { return midLowFreq; }
  float midFrequency() const { return midFreq; }
  float midBandwidth() const { return midBw; }
  float midHighFrequency() const { return midHighFreq; }
  float midHighBandwidth() const { return midHighBw; }
  float programLowFrequency() const { return programLowFreq; }
  float programHighFrequency() const { return programHighFreq; }
  float programHighCutFrequency() const { return highCutFreq; }
  float shelfSlope() const { return slope; }
  float highPeakGain() const { return highPeakGainDb; }
  float highPeakBandwidth() const { return highPeakBw; }
  float lowCutGain() const { return lowCutGainDb; }
  float highCutGain() const { return highCutGainDb; }

  // The section filters in chain order (the two low shelves run side by side).
  enum Filter { kMidLow, kMidDip, kMidHigh, kLowBoost, kLowCut, kHighPeak, kHighCut, kFilterCount };

  // Filters, for tests: pair members by channel.
  const BiquadFilter& inputLowPass(int channel) const { return inputFilter[channel & 1]; }
  const BiquadFilter& sectionFilter(Filter f, int channel) const { return filters[f][channel & 1]; }

 private:

  void redesign();
  // Both meters over a stretch of both channels.
  void followMeters(const float* const* v, int count);

  double sampleRate;
  double fallFactor;
  BiquadFilter inputFilter[2];
  BiquadFilter filters[kFilterCount][2];
  // Colour histories: section (0 mid-range, 1 program), channel, x[n-1] and x[n-2].
  float history[2][2][2];

  float inputFactor = 0.f;
  float outputFactor = 0.f;
  float clipperValue = 1.f;
  float midLowFreq = 0.f, midLowGain = 0.f, midFreq = 0.f, midGain = 0.f, midBw = 0.f;
  float midHighFreq = 0.f, midHighGain = 0.f, midHighBw = 0.f;
  float programLowFreq = 0.f, lowBoostGain = 0.f, slope = 0.f, programHighFreq = 0.f, highCutFreq = 0.f;
  // The normalised values the redesign reads directly.
  float lowBoostN = 0.f, lowAttenN = 0.f, bandwidthN = 0.f, highBoostN = 0.f, highAttenN = 0.f;
  // Results of the last redesign.
  float highPeakGainDb = 0.f, highPeakBw = 0.f, lowCutGainDb = 0.f, highCutGainDb = 0.f;

  RelaxedFloat meters[2] = {0.f, 0.f};
  // The path runs a stretch of the block at a time, stage after stage,
  // through these.
  static constexpr int kStretch = 256;
  float work[2][kStretch] = {};
  void runStretch(const float* const* inputs, float* const* outputs, int start, int count, bool stereoIn,
                  bool stereoOut, const Switches& switches);
  void colour(int section, const Switches& switches, int count);
  void cascade(int first, int count, float* const* v, int n);
  // With both sections on: the whole chain over the block as one wavefront,
  // the filters paired in vectors and every other stage at its filter's lag.
  // right may be left (one input); with one output, rightOut is leftOut.
  template <bool Clip, bool MeterOutput>
  void runWave(const float* left, const float* right, float* leftOut, float* rightOut, int n,
               const Switches& switches);
};
