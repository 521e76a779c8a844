// One channel of block convolution through one of the Crustifier's impulse
// responses: blocks of 16 samples, overlap-add through real FFTs of the
// response's transform size, one sample out per sample in, 31 samples late.
// A new selection takes effect at the next block; every block is heard at
// its own response's gain, the carried tail included. Every spectrum and
// plan is made at construction; processing allocates nothing.
#pragma once

#include <rfftw.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "ImpulseTable.h"

class CConvolver {
 public:
  static constexpr int kBlockSize = 16;
  static constexpr int kMaxSize = 16384;
  static constexpr int kLatency = 2 * kBlockSize - 1;
  static constexpr float kOutputScale = 1.1220185f;  // 10^0.05

  explicit CConvolver(int32_t sampleRate);
  ~CConvolver();
  CConvolver(const CConvolver&) = delete;
  CConvolver& operator=(const CConvolver&) = delete;

  // Takes effect at the next block. Indexes past the table use its last
  // entry with an output factor of 1.
  void selectImpulse(int32_t index);
  float process(float x);
  // process over n samples in place.
  void processBlock(float* v, int n);
  // The block being gathered, the last result and the tail emptied; the
  // impulse and its gain stay.
  void clear();

  // The transform size of an entry: the smallest power of two, at least 32,
  // not below its length plus one block.
  static int transformSize(int length);
  static float outputFactor(int32_t index);

  // The steps of a block between the transforms. The spectrum s times the
  // response's h, bin by bin, in the half-complex order of size n (real
  // parts up from 0, imaginary parts down from n - 1).
  static void multiplySpectra(double* s, const double* h, int n);
  // out[i] += tail[i] + 1e-18 for the count first places.
  static void addTail(double* out, const float* tail, int count);
  // tail[i] = out[i] + 1e-18, in float, for the count first places.
  static void keepTail(float* tail, const double* out, int count);

  int32_t getSelectedIndex() const { return selectedIndex.load(std::memory_order_relaxed); }
  int32_t getRequestedIndex() const { return requestedIndex.load(std::memory_order_relaxed); }
  int size(int entry) const { return sizes[entry]; }
  // The gain of the block being played out: 10^0.05 / N times the factor.
  float blockGain() const { return gain; }

 private:
  // One sample: what process gives, the block's counts passed in.
  float step(float x, int& gathered, int& played);
  void prepareImpulses();
  void prepareImpulse(int index, const float* samples, int length, double* destination);
  void runBlock();

  std::unique_ptr<double[]> input;
  std::unique_ptr<double[]> spectrum;
  std::unique_ptr<double[]> output;
  std::unique_ptr<double[]> impulseSpectra[kImpulseCount];
  std::unique_ptr<float[]> tail;
  float outputBlock[kBlockSize] = {};
  int inputCount = 0;
  int outputIndex = 0;
  rfftw_plan forwardPlans[kImpulseCount] = {};
  rfftw_plan inversePlans[kImpulseCount] = {};
  int sizes[kImpulseCount] = {};
  float gain = 0.f;         // goes with the samples in outputBlock
  float pendingGain = 0.f;  // goes with the last block computed
  int tailSize = 0;         // transform size and output factor the tail
  float tailFactor = 1.f;   // was last written with
  std::atomic<int32_t> selectedIndex{0};
  std::atomic<int32_t> requestedIndex{0};
  int32_t sampleRate;
};
