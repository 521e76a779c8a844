#include "CKGraphicEQEffect.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CKGraphicEQEditor.h"
#include "EditorLink.h"
#include "KMeters.h"
#include "TextBuffer.h"
#include "ValueFormatters.h"

namespace {

const VstInt32 kUniqueId = CCONST('K', 'g', 'q', '8');
// Hosts give at least this much room for a parameter name.
const size_t kNameTextSize = 32;

const char* const kNames[CKGraphicEQEffect::kNumParams] = {
    "40Hz",  "63Hz",  "100Hz",  "160Hz",  "250Hz", "400Hz",       "630Hz",        "1Khz",    "1.6Khz", "2.5Khz",
    "4Khz",  "6.3Khz", "10Khz", "14Khz",  "16Khz", "Q",           "Input Level",  "Output Level",
    "Limiter", "Bypass", "Meter Switch"};

// 0 dB on both levels: 24/29.
const float kUnityLevel = 0.8275862f;

// Bands flat, Q 0.5, levels at 0 dB, limiter and bypass off, meter at the
// output.
const float kWelcome[CKGraphicEQEffect::kNumParams] = {
    0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
    0.5f, kUnityLevel, kUnityLevel, 0.f, 0.f, 0.5f};

struct FactoryProgram {
  const char* name;
  float bands[CEQ15::kBands];
  float q;
};

const FactoryProgram kFactory[CKGraphicEQEffect::kNumPrograms - 1] = {
    {"HiFi Mix EQ",
     {0.77f, 0.67f, 0.58f, 0.52f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.54f, 0.6f, 0.69f, 0.79f},
     0.17f},
    {"Telephone", {0.f, 0.f, 0.f, 0.5f, 0.34f, 0.5f, 0.5f, 0.41f, 0.57f, 0.61f, 0.43f, 0.f, 0.f, 0.f, 0.f}, 0.25f},
};
const float kFactoryLevel = 0.83f;

float flag(float x) { return x != 0.f ? 1.f : 0.f; }

}  // namespace

EffectTraits CKGraphicEQEffect::traits() {
  EffectTraits t;
  t.generation = FrameworkGeneration::kFirst;
  return t;
}

CKGraphicEQEffect::CKGraphicEQEffect(audioMasterCallback audioMaster)
    : CTarnwellVST(audioMaster, traits(), kNumParams, kUniqueId, "K-Graphic EQ", kNumPrograms),
      eq(wholeSampleRate(getSampleRate())) {
  plainValueMode = false;
  limiter.setRelease(kLimiterReleaseMs, internalRate);
  limiter.reset();
  decay = kmeter::fallCoefficient((double)internalRate);
  completeConstruction(kWelcome);
}

CKGraphicEQEffect::~CKGraphicEQEffect() = default;

AEffEditor* CKGraphicEQEffect::createEditor() { return new CKGraphicEQEditor(this); }

void CKGraphicEQEffect::fillFactoryPrograms() {
  for (VstInt32 p = 1; p < kNumPrograms; ++p) {
    const FactoryProgram& f = kFactory[p - 1];
    float* v = bank.values(p);
    std::memcpy(v, f.bands, sizeof(f.bands));
    v[kQ] = f.q;
    v[kInputLevel] = kFactoryLevel;
    v[kOutputLevel] = kFactoryLevel;
    v[kLimiter] = 0.f;
    v[kBypass] = 0.f;
    v[kMeterSwitch] = 0.5f;
    bank.setName(p, f.name);
  }
}

float CKGraphicEQEffect::levelGain(float x) {
  const float db = 29.f * x - 24.f;
  return db > -90.f ? (float)std::pow(10.0, db / 20.0) : 0.f;
}

void CKGraphicEQEffect::formatLevel(float x, char* text) {
  std::snprintf(text, kFormattedTextSize, "%.1f dB", (double)(29.f * x - 24.f));
}

void CKGraphicEQEffect::setSampleRate(float rate) {
  // Rates below 44100 Hz (and unusable ones) run as 44100 Hz.
  if (!(rate >= 44100.f)) rate = 44100.f;
  CTarnwellVST::setSampleRate(rate);
  decay = kmeter::fallCoefficient((double)internalRate);
  eq.setSampleRate((float)internalRate);
  limiter.setRelease(kLimiterReleaseMs, internalRate);
  limiter.reset();
  // Any parameter change redesigns every band at the new rate.
  setParameter(kBypass, getParameter(kBypass));
}

void CKGraphicEQEffect::resetDsp() {
  eq.reset();
  limiter.reset();
}

void CKGraphicEQEffect::suspend() { resetDsp(); }
void CKGraphicEQEffect::resume() { resetDsp(); }

void CKGraphicEQEffect::setParameter(VstInt32 index, float value) {
  if (index < 0 || index >= kNumParams) return;
  // A host's NaN or infinity changes nothing; the laws hold for 0..1, so a
  // value beyond it cannot push a band or a level to an infinite gain.
  if (!std::isfinite(value)) return;
  float x = value;
  if (index == kMeterSwitch && plainValueMode) x = std::fmin(std::fmax(x, 0.f), 2.f) / 2.f;
  x = std::fmin(std::fmax(x, 0.f), 1.f);
  if (index < CEQ15::kBands) {
    bands[index] = x;
  } else {
    switch (index) {
      case kQ:
        q = x;
        eq.setQ(1.f - x);
        break;
      case kInputLevel:
        inputLevel = x;
        inputGain = levelGain(x);
        break;
      case kOutputLevel:
        outputLevel = x;
        outputGain = levelGain(x);
        break;
      case kLimiter:
        limiterOn = flag(x);
        break;
      case kBypass:
        bypass = flag(x);
        break;
      case kMeterSwitch:
        meterSwitch = x;
        break;
    }
  }
  for (int b = 0; b < CEQ15::kBands; ++b) eq.setBand(b, bands[b]);
  if (bank.isValid(curProgram)) bank.values(curProgram)[index] = x;
  if (EditorLink* link = editorLink()) link->parameterChanged(index, x);
}

float CKGraphicEQEffect::getParameter(VstInt32 index) {
  if (index >= 0 && index < CEQ15::kBands) return bands[index];
  switch (index) {
    case kQ: return q;
    case kInputLevel: return inputLevel;
    case kOutputLevel: return outputLevel;
    case kLimiter: return limiterOn;
    case kBypass: return bypass;
    case kMeterSwitch: return meterSwitch;
    case kMeterIndex: return kmeter::shaped(meters[0]) * 0.665f;
    default: return 0.f;
  }
}

void CKGraphicEQEffect::getParameterName(VstInt32 index, char* text) {
  if (index >= 0 && index < kNumParams) TextBuffer::copyCut(text, kNameTextSize, kNames[index]);
}

void CKGraphicEQEffect::getParameterDisplay(VstInt32 index, char* text) {
  if (index < 0 || index >= kNumParams) return;
  const float x = getParameter(index);
  if (index < CEQ15::kBands) {
    std::snprintf(text, kFormattedTextSize, "%.1f dB", (double)(48.f * x - 24.f));
    return;
  }
  switch (index) {
    case kQ:
      // The Q the bands are designed with, so the text and the sound agree.
      std::snprintf(text, kFormattedTextSize, "%.1f", (double)appliedQ(x));
      break;
    case kInputLevel:
    case kOutputLevel:
      formatLevel(x, text);
      break;
    case kLimiter:
    case kBypass:
      std::strcpy(text, x == 1.f ? "ON" : "OFF");
      break;
    case kMeterSwitch:
      std::snprintf(text, kFormattedTextSize, "%.1f", (double)(100.f * x));
      break;
  }
}

void CKGraphicEQEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                     VstInt32 outputCount) {
  if (!inputs || !outputs || frames <= 0 || inputCount <= 0 || outputCount <= 0) return;
  const int channels = outputCount < 2 ? outputCount : 2;
  const float* in[2] = {inputs[0], inputCount > 1 ? inputs[1] : inputs[0]};
  for (VstInt32 start = 0; start < frames; start += kStretch) {
    const int n = (int)std::min<VstInt32>(kStretch, frames - start);
    processStretch(in, outputs, start, n, channels);
  }
}

void CKGraphicEQEffect::processStretch(const float* const* in, float** outputs, VstInt32 start, int n,
                                       int channels) {
  if (bypass != 0.f) {
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) {
        RelaxedFloat& m = meters[c];
        kmeter::fall(m, decay);
        kmeter::flush(m);
        outputs[c][start + i] = in[c][start + i] + kDenormalGuard;
      }
    return;
  }
  for (int c = 0; c < channels; ++c) {
    float* v = stretch[c];
    for (int i = 0; i < n; ++i) v[i] = inputGain * (in[c][start + i] + kDenormalGuard);
  }
  if (channels == 2)
    eq.processBlockStereo(stretch[0], stretch[1], n);
  else
    eq.processBlock(0, stretch[0], n);
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < n; ++i) levelled[c][i] = outputGain * stretch[c][i];
  // The meters in locals for the stretch; each waits on itself only, so
  // they run side by side, and beside the limiter's gain.
  float m[2] = {meters[0], meters[1]};
  const float meterFrom = meterSwitch;
  const float (*follows)[kStretch] = meterFrom == 0.f ? stretch : levelled;
  const bool following = meterFrom == 0.f || meterFrom == 0.5f;
  const bool falling = meterFrom == 1.f;
  auto followAt = [&](int i) {
    for (int c = 0; c < channels; ++c) {
      if (following) {
        // A magnitude, and never read below the floor.
        kmeter::follow(m[c], std::fabs(follows[c][i]), decay);
        if (m[c] < kMeterFloor) m[c] = kMeterFloor;
      } else if (falling) {
        kmeter::fall(m[c], decay);
      }
      kmeter::flush(m[c]);
    }
  };
  if (limiterOn != 0.f)
    limiter.processStereo(levelled[0], channels == 2 ? levelled[1] : nullptr, n, followAt);
  else
    for (int i = 0; i < n; ++i) followAt(i);
  for (int c = 0; c < channels; ++c) {
    meters[c] = m[c];
    for (int i = 0; i < n; ++i) outputs[c][start + i] = levelled[c][i];
  }
}
