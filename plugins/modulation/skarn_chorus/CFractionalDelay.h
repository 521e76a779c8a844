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
