/*
 * Makes the crackle as a stream of pulses. At intervals step draws whether a channel gets a hit; a
 * phase then reads the pulse once through a table, scaled by an amplitude and bent by the drive
 * exponent. Bent values are kept per table entry and count only while their stamp equals the
 * current generation, so a change of amplitude or exponent must start a new one. Both channels
 * draw from one generator, so their order within a sample is part of the result.
 */
#include "DISCTONER.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// One state for the whole library: instances on different audio threads
// each advance it with one atomic step.
std::atomic<uint32_t> amplitudeState{23u};

uint32_t advanceAmplitudeState() {
  uint32_t s = amplitudeState.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = s * 196314165u + 907633515u;
  } while (!amplitudeState.compare_exchange_weak(s, next, std::memory_order_relaxed));
  return next;
}

}  // namespace

uint32_t DISCTONER::sharedState() { return amplitudeState.load(); }
void DISCTONER::setSharedState(uint32_t s) { amplitudeState.store(s); }

DISCTONER::DISCTONER(int sampleRate)
    : sampleRate_(sampleRate),
      table_(new float[kTableSize]),
      shaped_(new float[kShapedEntries]()),
      shapedStamp_(new uint32_t[kShapedEntries]()) {
  std::memcpy(&shapedExponent_, &exponent_, sizeof shapedExponent_);
  const float step = 1.0f / 2048.0f;
  for (int k = 0; k <= 2048; ++k) {
    // k / 2048 to the eighth power: 1024 gives 0.00390625 and 2048 the peak, 1.
    float v = static_cast<float>(k) * step;
    v = v * v;
    v = v * v;
    v = v * v;
    table_[k] = v;
  }
  for (int k = 2049; k < kTableSize; ++k) table_[k] = table_[kTableSize - k];
}

void DISCTONER::nextGeneration(Moving& m) {
  // After 2^32 generations the stamps start again from a cleared table.
  if (++m.generation == 0) {
    std::memset(shapedStamp_.get(), 0, kShapedEntries * sizeof(uint32_t));
    // 0 marks an empty entry, so no generation may be 0.
    m.generation = 1;
  }
}

inline void DISCTONER::followExponent(Moving& m) {
  uint32_t bits;
  std::memcpy(&bits, &exponent_, sizeof bits);
  if (bits != shapedExponent_) {
    shapedExponent_ = bits;
    nextGeneration(m);
  }
}

__attribute__((always_inline)) inline float DISCTONER::step(Moving& m, int channel) {
  const int32_t n = m.counter[channel];
  m.counter[channel] = n + 1;
  // The count starts at 0, so a draw falls every interval_ + 1 samples.
  if (n >= interval_) {
    // Uniform 0..32767, this object's own generator.
    auto draw = [&m] {
      m.random = m.random * 1103515245u + 12345u;
      return static_cast<int32_t>((m.random >> 16) & 0x7FFFu);
    };
    if (draw() < chance_) {
      // A hit sets the speed, 16000 to 81520, or 0.24 to 1.24 table entries a sample; a pulse
      // under way goes on from its phase.
      m.increment[channel] = ((draw() >> 3) + 1000) * 16;
      const uint32_t s = advanceAmplitudeState();
      float a = static_cast<float>(s) * (1.0f / 32767.0f) - 1.0f;
      if (a > 1.0f) a = 1.0f;
      if (a < -1.0f) a = -1.0f;
      if (std::memcmp(&a, &m.amplitude, sizeof a) != 0) nextGeneration(m);
      m.amplitude = a;
    }
    m.counter[channel] = 0;
  }
  const uint32_t k = (m.phase[channel] >> 16) & 0x0FFFu;
  // The table is symmetric, so both halves share one kept value.
  const uint32_t e = k <= kTableSize / 2 ? k : kTableSize - k;
  float y;
  if (shapedStamp_[e] == m.generation) {
    y = shaped_[e];
  } else {
    const float v = table_[k] * m.amplitude;
    // pow(0, 0) is 1, so with a zero exponent silence reads as -1.
    y = v > 0.0f ? std::pow(v, exponent_) : -std::pow(-v, exponent_);
    shaped_[e] = y;
    shapedStamp_[e] = m.generation;
  }
  m.phase[channel] += static_cast<uint32_t>(m.increment[channel]);
  if (static_cast<int16_t>(m.phase[channel] >> 16) >= kTableSize) {
    m.phase[channel] = 0;
    m.increment[channel] = 0;
  }
  return y;
}

void DISCTONER::process(int channel, float* out) {
  followExponent(moving_);
  *out = step(moving_, channel);
}

void DISCTONER::processBlock(float* left, float* right, int n) {
  if (n <= 0) return;
  Moving m = moving_;
  followExponent(m);
  if (right) {
    for (int i = 0; i < n; ++i) {
      left[i] = step(m, 0);
      right[i] = step(m, 1);
    }
  } else {
    for (int i = 0; i < n; ++i) left[i] = step(m, 0);
  }
  moving_ = m;
}

// 0 gives an interval of 1152 samples, 1 gives 128.
void DISCTONER::setSpeed(float x) { interval_ = 128 - static_cast<int32_t>(-1024.0f * (1.0f - x)); }

// Drive 0 gives exponent 0.8, which turns 0.00390625 into 0.012; 0.5 gives 0.4 and 0.109.
void DISCTONER::setDrive(float x) { exponent_ = (1.0f - x) * 0.8f; }

void DISCTONER::reset() {
  // Only the counters restart; a pulse under way, the amplitude and the generator carry on.
  moving_.counter[0] = 0;
  moving_.counter[1] = 0;
}
