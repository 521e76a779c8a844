// The record-noise source of K-Sepia: per channel a stream of slow pulses
// (crackle and thumps). Every interval + 1 samples a 15-bit draw decides
// whether a pulse starts; a pulse sweeps a v^8 table up and back down at a
// random speed, and the result is bent by an exponent that Drive sets.
#pragma once

#include <cstdint>
#include <memory>

class DISCTONER final {
 public:
  static constexpr int kTableSize = 4096;
  static constexpr int32_t kChance = 3604;

  explicit DISCTONER(int sampleRate);

  // channel 0 or 1: the next pulse sample of that channel.
  virtual void process(int channel, float* out);
  // process for channel 0 then 1 (or 0 alone when right is null) for each
  // of n samples, in that order, as the sample loop calls it.
  void processBlock(float* left, float* right, int n);
  // interval = 128 + floor(1024 * (1 - x)) samples between decisions.
  virtual void setSpeed(float x);
  // exponent = (1 - x) * 0.8.
  virtual void setDrive(float x);
  // Restarts the decision counters; running pulses go on.
  virtual void reset();

  float tableAt(int k) const { return table_[k]; }
  int32_t interval() const { return interval_; }
  float exponent() const { return exponent_; }
  float amplitude() const { return moving_.amplitude; }

  // The amplitude generator shared by every instance.
  static uint32_t sharedState();
  static void setSharedState(uint32_t s);

 private:
  // What moves from sample to sample, held in a local over a block.
  struct Moving {
    int32_t increment[2] = {0, 0};
    uint32_t phase[2] = {0, 0};
    int32_t counter[2] = {0, 0};
    uint32_t random = 1;
    float amplitude = 0.0f;
    // The shaped values of the table's levels (it rises and falls through
    // the same entries, k and kTableSize - k alike) at the present amplitude
    // and exponent: an entry is valid while its stamp is the generation,
    // which moves on whenever either changes. The power is taken once per
    // entry.
    uint32_t generation = 1;
  };
  static constexpr int kShapedEntries = kTableSize / 2 + 1;

  // One sample of one channel: what process gives.
  float step(Moving& m, int channel);
  // A new generation of shaped values when the exponent has changed.
  void followExponent(Moving& m);
  void nextGeneration(Moving& m);

  int32_t sampleRate_;
  std::unique_ptr<float[]> table_;
  Moving moving_;
  int32_t chance_ = kChance;
  float exponent_ = 0.8f;
  int32_t interval_ = 1152;
  std::unique_ptr<float[]> shaped_;
  std::unique_ptr<uint32_t[]> shapedStamp_;
  uint32_t shapedExponent_ = 0;
};
