// Caddow Reverb's factory programs 1 to 25, in menu order: the name and the
// values of the parameters from "PreDelay" to "HiFreq" without "Power".
// Every program also has "Power" 1, both levels 0.5, "Mix" 1 and
// "Quality" 0.
#pragma once

namespace CaddowReverbPrograms {

struct Program {
  const char* name;
  float preDelay, ambiance, ambLevel, decay, damping, tailLevel, width, eqOnOff, loGain, loFreq, hiGain, hiFreq;
};

constexpr int kCount = 25;
extern const Program kTable[kCount];

constexpr float kPower = 1.f;
constexpr float kLevel = 0.5f;
constexpr float kMix = 1.f;
constexpr float kQuality = 0.f;

}  // namespace CaddowReverbPrograms
