/*
 * Owns one zeroed vector per channel and a parallel array of pointers into them.
 */
#include "ChannelBuffers.h"

#include <algorithm>
#include <cmath>

ChannelBuffers::ChannelBuffers(int channels, int frames)
    : frameCount(frames), storage(channels > 0 ? channels : 0, std::vector<float>(frames > 0 ? frames : 0)) {
  // Runs once storage has its final size, since growing it later could leave these pointers
  // dangling.
  for (auto& c : storage) pointers.push_back(c.data());
}

void ChannelBuffers::clear() {
  for (auto& c : storage) std::fill(c.begin(), c.end(), 0.f);
}

bool ChannelBuffers::allFinite(int frames) const {
  for (const auto& c : storage)
    for (int i = 0; i < frames; ++i)
      if (!std::isfinite(c[i])) return false;
  return true;
}

float ChannelBuffers::peak(int frames) const {
  float most = 0.f;
  // A NaN sample is passed over: comparing with it is false, so max keeps most.
  for (const auto& c : storage)
    for (int i = 0; i < frames; ++i) most = std::max(most, std::fabs(c[i]));
  return most;
}
