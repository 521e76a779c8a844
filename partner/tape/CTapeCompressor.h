// The stereo-linked look-ahead limiter of the tape DSP. It drives the
// signal by a gain, finds for every sample the reduction needed to keep the
// louder channel at or below full scale, holds the largest need over the
// look-ahead window, smooths it with a bell-shaped window of the same
// length (five exponential paths, each an average over exactly the window)
// and divides the signal, delayed by that window, by the result, so the
// gain is already down when a peak arrives. Two level-dependent release
// stages shape how the need falls after loud passages. delayOnly is a plain
// delay of the same length, for bypassing the stage without changing its
// latency.
//
// Settings (0..1, kept in steps of 0.001): 0 drive, 1 look-ahead, 2 speed
// of release stage 2, 3 level compensation, 4 unused, 5 and 6 holds, 7 and
// 8 release curves, 9 rescan cycle of the window maximum.
#pragma once

#include <vector>

#include "RememberedPow.h"

class CTapeCompressor {
 public:
  static constexpr int kNumParams = 10;
  static constexpr int kHistory = 10002;
  static constexpr int kRing = 1024;
  // The histories and rings hold the longest look-ahead at this rate.
  static constexpr float kHighestRate = 192000.f;

  explicit CTapeCompressor(float sampleRate);
  virtual ~CTapeCompressor() = default;

  // setting[type] = trunc(x * 1000 + 0.5) * 0.001 for type 0 to 9, x held
  // to 0..1; other types and a NaN are ignored.
  void setParam(int type, double x);
  // At least 44100 Hz (and at most kHighestRate), then reset.
  void setSampleRate(float rate);
  // Every history and state back to rest; settings and rate stay.
  void reset();
  // (s1 * 180 + 20) samples at 44100 Hz scaled with the rate, plus 0.5; its
  // whole part is the latency.
  float lookAheadSamples() const;
  // A stereo block; inputs and outputs may be the same buffers.
  void process(float** inputs, float** outputs, int frames);
  // Both channels delayed by the look-ahead length.
  void delayOnly(float left, float right, float& outLeft, float& outRight);

  double getParam(int type) const { return type >= 0 && type < kNumParams ? settings[type] : 0.0; }
  float getSampleRate() const { return sampleRate; }
  int getDelay() const { return delay; }

 private:
  struct BlockTerms;
  void prepareBlock(BlockTerms& t);
  void recomputeWindow(const BlockTerms& t);
  int lookAheadLength() const;

  double settings[kNumParams];
  float sampleRate;
  int lookAhead = 0;
  double storedLookAhead = -1.0;
  int pos = 0;
  bool recompute = true;
  std::vector<double> historyLeft, historyRight, historyNeed, historyShaped;
  double env = 1.0;
  double windowMax = 1.0;
  int windowAge = 0;
  int rescan = 0;
  double x[5], y[5];
  int hold = 0;
  double pathGain[5], pathTail[5], pathState[5];
  double normaliser = 1.0;
  double minL = 1.0;
  double storedD = -1.0, storedCw = -1.0, storedZ = -1.0;
  std::vector<float> ringLeft, ringRight;
  int ringWrite = 0;
  int delay = 0;
  // The powers of the envelope, the release stages and the bell: their
  // bases often hold still over many samples.
  RememberedPow powF, powStage1, powG, powStage2, powShaped, powUnshaped;
};
