// Channel buffers in the float** form the processing calls take.
#pragma once

#include <vector>

class ChannelBuffers {
 public:
  ChannelBuffers(int channels, int frames);

  float** data() { return pointers.empty() ? nullptr : pointers.data(); }
  float* channel(int c) { return pointers[c]; }
  int channels() const { return (int)pointers.size(); }
  int frames() const { return frameCount; }
  void clear();
  // True when the first frames samples of every channel are finite.
  bool allFinite(int frames) const;
  // The largest magnitude in the first frames samples of every channel.
  float peak(int frames) const;

 private:
  int frameCount;
  std::vector<std::vector<float>> storage;
  std::vector<float*> pointers;
};
