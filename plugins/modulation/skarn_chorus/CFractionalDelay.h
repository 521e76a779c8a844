// One chorus voice: a ring of length slots read at a fractional delay with
// linear interpolation. A new line is filled with 0.001, not silence.
#pragma once

#include <cstdint>
#include <memory>

class CFractionalDelay {
 public:
  CFractionalDelay(float initialDelay, int32_t maximumDelay);
  ~CFractionalDelay() = default;

  CFractionalDelay(const CFractionalDelay&) = delete;
  CFractionalDelay& operator=(const CFractionalDelay&) = delete;

  // The delay in samples for the next tick; above length - 1 it saturates
  // there, below 0 (or NaN) it is 0.
  void setDelay(float delay) {
    float p;
    if (delay > (float)(length - 1))
      p = (float)((double)writeIndex + 1.0);
    else if (delay >= 0.f)
      p = (float)writeIndex - delay;
    else
      p = (float)writeIndex;  // negative or NaN: no delay
    while (p < 0.f) p += (float)length;
    readIndex = (int32_t)p;
    if (readIndex >= length) readIndex -= length;
    frac = p - (float)(int32_t)p;
    oneMinusFrac = 1.f - frac;
  }
  float tick(float x) {
    if (busy) return 0.f;
    buffer[writeIndex] = x;
    if (++writeIndex == length) writeIndex = 0;
    if (readPending) {
      const int32_t later = readIndex + 1 == length ? 0 : readIndex + 1;
      *output = buffer[readIndex] * oneMinusFrac + buffer[later] * frac;
      readPending = false;
    }
    if (++readIndex >= length) readIndex -= length;
    readPending = true;
    return *output;
  }
  // setDelay(delays[i]) then tick(in[i]) for n frames into out (which may be
  // in), the heads, the fraction and the last output in locals.
  void tickBlock(const float* delays, const float* in, float* out, int n);
  // The line filled with silence; the delay and the heads stay.
  void clear();

  int32_t getLength() const { return length; }

 private:
  float frac = 0.f;
  float oneMinusFrac = 1.f;
  bool readPending = false;
  int32_t writeIndex = 0;
  int32_t readIndex = 0;
  int32_t length;
  std::unique_ptr<float> output;
  std::unique_ptr<float[]> buffer;
  bool busy = false;
};

inline void CFractionalDelay::tickBlock(const float* delays, const float* in, float* out, int n) {
  if (n <= 0) return;
  if (busy || !readPending) {
    for (int i = 0; i < n; ++i) {
      setDelay(delays[i]);
      out[i] = tick(in[i]);
    }
    return;
  }
  float* const line = buffer.get();
  const int32_t len = length;
  int32_t w = writeIndex, r = readIndex;
  float f = frac, g = oneMinusFrac, y = 0.f;
  for (int i = 0; i < n; ++i) {
    const float delay = delays[i];
    float p;
    if (delay > (float)(len - 1))
      p = (float)((double)w + 1.0);
    else if (delay >= 0.f)
      p = (float)w - delay;
    else
      p = (float)w;
    while (p < 0.f) p += (float)len;
    r = (int32_t)p;
    if (r >= len) r -= len;
    f = p - (float)(int32_t)p;
    g = 1.f - f;
    line[w] = in[i];
    if (++w == len) w = 0;
    const int32_t later = r + 1 == len ? 0 : r + 1;
    y = line[r] * g + line[later] * f;
    out[i] = y;
    if (++r >= len) r -= len;
  }
  writeIndex = w;
  readIndex = r;
  frac = f;
  oneMinusFrac = g;
  *output = y;
}
