/*
 * Maps normalised settings to gains, delay lengths and display texts. valueText picks a law by
 * parameter index, and level texts go through levelGain, so the displayed decibels come from the
 * same gain that callers get. Text buffers must hold kTextSize characters, the bound given to
 * snprintf.
 */
#include "CaddowReverbTexts.h"

#include <cmath>
#include <cstdio>

#include "CCaddowReverbEffect.h"
#include "ValueFormatters.h"

namespace CaddowReverbTexts {

namespace {

using E = CCaddowReverbEffect;

constexpr float kLevelExponent = 0.26262626f;
constexpr float kLevelSpanDb = 144.f;
constexpr float kLevelOffsetDb = 120.f;
constexpr float kSilenceDb = -90.f;
constexpr float kMaxPreDelayMs = 999.f;

void print(char* text, const char* format, float value) { std::snprintf(text, kTextSize, format, (double)value); }

// Hz below 1000, kHz from there.
void frequencyText(float hertz, char* text) {
  if (hertz < 1000.f)
    print(text, "%.1f Hz", hertz);
  else
    print(text, "%.1f Khz", hertz * 0.001f);
}

void levelText(float x, char* text) {
  const float gain = levelGain(x);
  if (gain == 0.f)
    std::snprintf(text, kTextSize, "oo");
  else
    print(text, "%.1f dB", 20.f * std::log10(gain));
}

}  // namespace

float levelGain(float x) {
  // The negation also sends NaN to silence and keeps negative values out of pow.
  if (!(x > 0.f)) return 0.f;
  // x = 1 gives 24 dB; x = 0.5 gives about 0.03 dB, close to unity gain.
  const float db = std::pow(x, kLevelExponent) * kLevelSpanDb - kLevelOffsetDb;
  return db > kSilenceDb ? std::pow(10.f, db / 20.f) : 0.f;
}

int preDelaySamples(float x, int rate) {
  const float square = x * x;
  // The integer division comes first: at 44100 the factor is 44, so x = 0.5 gives 0.25 x 44 x 999
  // = 10989 samples.
  return static_cast<int>(static_cast<double>(square) * (rate / 1000) * static_cast<double>(kMaxPreDelayMs));
}

void valueText(VstInt32 index, float x, char* text) {
  switch (index) {
    case E::kPreDelay: print(text, "%.1f ms", kMaxPreDelayMs * x * x); return;
    case E::kAmbiance: print(text, "X %.1f", 60.f * x + 25.f); return;
    case E::kAmbLevel:
    case E::kTailLevel:
    case E::kWidth:
    case E::kMix: formatScale100(x, text); return;
    case E::kDecay: print(text, "%.2f Sec", 9.5f * x + 0.5f); return;
    case E::kDamping: print(text, "%.2f", 15.f * x); return;
    case E::kPower:
    case E::kEqOnOff: formatOnOff(x, text); return;
    case E::kLoGain:
    case E::kHiGain: formatDecibelsLinear(x, 30.f, 15.f, text); return;
    // For x in 0 .. 1 this spans 50 to 800 Hz, so it stays in the Hz form, while the high band
    // starts at 1000 and shows kHz.
    case E::kLoFreq: frequencyText(750.f * x * std::sqrt(x) + 50.f, text); return;
    case E::kHiFreq: frequencyText(7000.f * x * std::sqrt(x) + 1000.f, text); return;
    case E::kInputLevel:
    case E::kOutputLevel: levelText(x, text); return;
    case E::kQuality: std::snprintf(text, kTextSize, "%s", x == 1.f ? "High" : "Low"); return;
    // The factor just under 26 keeps x = 1 at 25 instead of 26.
    case E::kPrograms: std::snprintf(text, kTextSize, "%d", static_cast<int>(x * 25.99f)); return;
    default: *text = 0; return;
  }
}

}  // namespace CaddowReverbTexts
