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
    float v = static_cast<float>(k) * step;
    v = v * v;
    v = v * v;
    v = v * v;
    table_[k] = v;
  }
  for (int k = 2049; k < kTableSize; ++k) table_[k] = table_[kTableSize - k];
}

int32_t DISCTONER::draw() {
  random_ = random_ * 1103515245u + 12345u;
  return static_cast<int32_t>((random_ >> 16) & 0x7FFFu);
}

void DISCTONER::nextGeneration() {
  // After 2^32 generations the stamps start again from a cleared table.
  if (++generation_ == 0) {
    std::memset(shapedStamp_.get(), 0, kShapedEntries * sizeof(uint32_t));
    generation_ = 1;
  }
}

inline float DISCTONER::shapedValue(uint32_t k) {
  uint32_t exponentBits;
  std::memcpy(&exponentBits, &exponent_, sizeof exponentBits);
  if (exponentBits != shapedExponent_) {
    shapedExponent_ = exponentBits;
    nextGeneration();
  }
  const uint32_t e = k <= kTableSize / 2 ? k : kTableSize - k;
  if (shapedStamp_[e] != generation_) {
    const float v = table_[k] * amplitude_;
    // pow(0, 0) is 1, so with a zero exponent silence reads as -1.
    shaped_[e] = v > 0.0f ? std::pow(v, exponent_) : -std::pow(-v, exponent_);
    shapedStamp_[e] = generation_;
  }
  return shaped_[e];
}

inline void DISCTONER::step(int channel, float* out) {
  const int32_t n = counter_[channel];
  counter_[channel] = n + 1;
  if (n >= interval_) {
    if (draw() < chance_) {
      increment_[channel] = ((draw() >> 3) + 1000) * 16;
      const uint32_t s = advanceAmplitudeState();
      float a = static_cast<float>(s) * (1.0f / 32767.0f) - 1.0f;
      if (a > 1.0f) a = 1.0f;
      if (a < -1.0f) a = -1.0f;
      if (std::memcmp(&a, &amplitude_, sizeof a) != 0) nextGeneration();
      amplitude_ = a;
    }
    counter_[channel] = 0;
  }
  *out = shapedValue((phase_[channel] >> 16) & 0x0FFFu);
  phase_[channel] += static_cast<uint32_t>(increment_[channel]);
  if (static_cast<int16_t>(phase_[channel] >> 16) >= kTableSize) {
    phase_[channel] = 0;
    increment_[channel] = 0;
  }
}

void DISCTONER::process(int channel, float* out) { step(channel, out); }

void DISCTONER::processBlock(float* left, float* right, int n) {
  if (right) {
    for (int i = 0; i < n; ++i) {
      step(0, &left[i]);
      step(1, &right[i]);
    }
  } else {
    for (int i = 0; i < n; ++i) step(0, &left[i]);
  }
}

void DISCTONER::setSpeed(float x) { interval_ = 128 - static_cast<int32_t>(-1024.0f * (1.0f - x)); }

void DISCTONER::setDrive(float x) { exponent_ = (1.0f - x) * 0.8f; }

void DISCTONER::reset() {
  counter_[0] = 0;
  counter_[1] = 0;
}
