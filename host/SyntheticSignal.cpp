/*
 * Computes each frame from a running position and a noise state that both carry over between
 * calls, so blocks join without a break and the result does not depend on how frames are split.
 */
#include "SyntheticSignal.h"

#include <cmath>

SyntheticSignal::SyntheticSignal(double sampleRate) : rate(sampleRate > 0 ? sampleRate : 44100.0) {}

void SyntheticSignal::fill(float** channels, int numChannels, int frames) {
  const double twoPi = 6.283185307179586;
  for (int i = 0; i < frames; ++i, ++position) {
    double t = (double)position / rate;
    // Unsigned arithmetic wraps at 32 bits, which keeps the sequence repeatable.
    noiseState = noiseState * 1664525u + 1013904223u;
    // The upper 24 bits become a value from -0.025 to just under 0.025, so samples stay within
    // about 0.425.
    double noise = ((double)(noiseState >> 8) / 16777216.0 - 0.5) * 0.05;
    float left = (float)(0.4 * std::sin(twoPi * 220.0 * t) + noise);
    float right = (float)(0.4 * std::sin(twoPi * 330.0 * t) - noise);
    for (int c = 0; c < numChannels; ++c) channels[c][i] = (c % 2) ? right : left;
  }
}
