/*
 * Computes the echo one sample and one channel at a time. setParam turns values from 0 to 1 into
 * gains and coefficients that process uses on its next call. Each channel has its own drum, head
 * and filter state, but both share one flutter phase, which advances on every call to process.
 */
#include "CPellar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kTiny = 1e-24f;

float clamp01(float x) {
  if (!(x >= 0.f)) return 0.f;  // also NaN
  return x > 1.f ? 1.f : x;
}

// Maps 0 to 1 onto -20 to +20 dB: 0 gives a gain of 0.1, 0.5 gives 1 and 1 gives 10.
float levelGain(float x) { return (float)std::pow(10.0, (40.0 * x - 20.0) / 20.0); }

}  // namespace

CPellar::CPellar(float rate) : sampleRate(rate > 0.f ? rate : 44100.f) {
  for (auto& d : drum) d.allocate(kDrumSize);
  sineTable.reset(new float[kTableSize]);
  // A sine raised into 0 to 1, starting at its lowest point: entry 0 is 0 and entry 1024 is 1.
  for (int i = 0; i < kTableSize; ++i)
    sineTable[i] = (float)((std::sin(((double)i / kTableSize - 0.25) * kTwoPi) + 1.0) / 2.0);
}

CPellar::~CPellar() = default;

void CPellar::setParam(int code, float x) {
  x = clamp01(x);
  switch (code) {
    // A higher value slows the head and so lengthens the echo: 0 gives 2.5 positions per sample, 1
    // gives 1.
    case kSpeed: speed = 2.5f - 1.5f * x; break;
    case kColour: {
      static const float kCoefficients[4] = {0.15f, 0.3f, 0.4f, 0.5f};
      colour = kCoefficients[(int)(3.f * x)];
      break;
    }
    // Stays below 1, so the repeats die away.
    case kSustain: sustain = 0.95f * x; break;
    case kEchoMode: modeValue = x; break;
    case kFlutterRate: flutterRate = 0.99f * x + 0.01f; break;
    case kFlutterDepth: depth = 0.05f * x; break;
    case kMix:
      wetGain = std::sqrt(x);
      dryGain = std::sqrt(1.f - x);
      break;
    case kInputLevel: inputGain = levelGain(x); break;
    case kOutputLevel: outputGain = levelGain(x); break;
    default: break;
  }
}

int32_t CPellar::loopLengthFor() const {
  static const double kSeconds[3] = {0.25, 0.5, 1.0};
  // A mode of 0.5 picks index 1, half a second: 22050 positions at 44100.
  const double length = (double)sampleRate * kSeconds[(int)(2.f * modeValue)];
  // At least one position, so a tiny rate never asks for "mod 0".
  if (!(length >= 1.0)) return 1;
  return length > (double)kDrumSize ? kDrumSize : (int32_t)length;
}

void CPellar::process(int ch, float x, float* out) {
  const float b = inputGain * x + kTiny;

  flutterStep = flutterRate * 6.f / sampleRate;
  flutterPhase += flutterStep;
  if (flutterPhase >= 1.f) flutterPhase = 0.f;
  int index = (int)(kTableSize * flutterPhase);
  if (index >= kTableSize) index = kTableSize - 1;
  // Stays centred on 0.5 at any depth; a depth of 0.05 swings it between 0.475 and 0.525.
  flutterValue = depth * sineTable[index] + (1.f - depth) * 0.5f;

  float* d = drum[ch].get();
  const int32_t s = (int32_t)headPosition[ch];
  headStart[ch] = s;
  const int32_t len = loopLength[ch] = loopLengthFor();

  // The cells ahead of the head are the oldest ones. They must be read before the write below,
  // which may overwrite them.
  const float h = d[(s + 1) % len];
  const float l = d[(s + 2) % len];
  float r = h + (l - h) * (float)(headPosition[ch] - s);

  // The flutter is mirrored on the second channel: as one head speeds up, the other slows down.
  const float move = ch == 0 ? speed + flutterValue : speed + (1.f - flutterValue);
  headPosition[ch] += move;
  const int32_t end = (int32_t)headPosition[ch];
  const float written =
      lastInput[ch] + (b - lastInput[ch]) / (float)(headPosition[ch] - s + 1.0) + sustain * r;
  // Fills every cell the head passed: from 10.0 to 12.25 it writes cells 10 and 11.
  for (int32_t i = s; i < end; ++i) d[i % len] = written;
  // Writes wrap at len, so the whole loop counts as used; restart clears this far.
  if (end > s && drumReach[ch] < len) drumReach[ch] = len;

  lastInput[ch] = b;
  // After a switch to a shorter loop the head may stand several lengths out. One length comes off
  // per call, and the modulo above keeps the indices inside meanwhile.
  if (headPosition[ch] >= len) headPosition[ch] -= len;

  r += kTiny;
  const float q = 0.1f / (1.f - colour) + 0.1f;
  float& y1 = colourState[ch][0];
  float& y2 = colourState[ch][1];
  y1 = y1 + colour * ((r - y1) + q * (y1 - y2)) + kTiny;
  // Uses the y1 just updated, so the order of these two steps shapes the filter.
  y2 = y2 + colour * (y1 - y2);
  *out = (wetGain * y2 + dryGain * b) * outputGain;
}

void CPellar::reset() {
  for (int ch = 0; ch < 2; ++ch) {
    headStart[ch] = 0.0;
    headPosition[ch] = 0.0;
  }
}

void CPellar::restart() {
  reset();
  for (int ch = 0; ch < 2; ++ch) {
    // Clears only the part that was used, so an unused drum costs nothing.
    std::fill(drum[ch].get(), drum[ch].get() + drumReach[ch], 0.f);
    drumReach[ch] = 0;
    lastInput[ch] = 0.f;
    colourState[ch][0] = colourState[ch][1] = 0.f;
  }
}

// A rate that is no positive number would make the flutter step no number.
void CPellar::setSampleRate(float rate) { sampleRate = rate > 0.f ? rate : 44100.f; }
