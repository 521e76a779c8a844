// A Schroeder all-pass on a circular buffer of fixed length: the
// ambience network's smearing stage.
#pragma once

#include <cstdint>
#include <memory>

class CDiffuser {
 public:
  // length is held to at least 1; the buffer starts silent.
  CDiffuser(uint32_t length, float gain);
  virtual ~CDiffuser();

  CDiffuser(const CDiffuser&) = delete;
  CDiffuser& operator=(const CDiffuser&) = delete;

  // y = delayed; v = x - g y is stored; the output is g v + y.
  float process(float x) {
    const float y = buffer[position];
    const float v = x - gain * y;
    buffer[position] = v;
    if (++position >= static_cast<int32_t>(length)) position = 0;
    return gain * v + y;
  }

  void setGain(float g) { gain = g; }
  float getGain() const { return gain; }
  uint32_t getLength() const { return length; }
  int32_t getPosition() const { return position; }
  // Silence and the first position.
  void clear();

 private:
  std::unique_ptr<float[]> buffer;
  uint32_t length;
  int32_t position = 0;
  float gain;
};
