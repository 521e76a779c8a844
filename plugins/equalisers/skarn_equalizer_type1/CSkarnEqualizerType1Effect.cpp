#include "CSkarnEqualizerType1Effect.h"

#include <cmath>
#include <initializer_list>
#include <cstdio>

#include "CSkarnEqualizerType1Editor.h"
#include "SkarnEqStatusText.h"

namespace {

const VstInt32 kUniqueId = CCONST('S', 'q', 'a', '6');

constexpr ParameterRow kParameters[CSkarnEqualizerType1Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Input Level", kUnitDecibels, -28.f, 28.f, 0.f, kTaperLinear},
    {"Output Level", kUnitDecibels, -28.f, 28.f, 0.f, kTaperLinear},
    {"Band 1 Gain", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Band 1 Freq", kUnitHertz, 30.f, 450.f, 245.f, kTaperLinear},
    {"Band 1 Q", kUnitNone, 0.1f, 1.5f, 0.8f, kTaperLinear},
    {"Band 1 In", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Band 2 Gain", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Band 2 Freq", kUnitHertz, 200.f, 2500.f, 1360.f, kTaperLinear},
    {"Band 2 Q", kUnitNone, 0.1f, 3.5f, 1.8f, kTaperLinear},
    {"Band 2 In", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Band 3 Gain", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Band 3 Freq", kUnitHertz, 400.f, 5500.f, 3000.f, kTaperLinear},
    {"Band 3 Q", kUnitNone, 0.1f, 3.5f, 1.8f, kTaperLinear},
    {"Band 3 In", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Band 4 Gain", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Band 4 Freq", kUnitHertz, 600.f, 7500.f, 4100.f, kTaperLinear},
    {"Band 4 Q", kUnitNone, 0.1f, 3.5f, 1.8f, kTaperLinear},
    {"Band 4 In", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Band 5 Gain", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Band 5 Freq", kUnitHertz, 1500.f, 16000.f, 8900.f, kTaperLinear},
    {"Band 5 Q", kUnitNone, 0.1f, 1.5f, 0.8f, kTaperLinear},
    {"Band 5 In", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"HPF", kUnitStep, 0.f, 5.f, 5.f, kTaperInteger},
    {"LPF", kUnitStep, 0.f, 5.f, 5.f, kTaperInteger},
    {"Limiter", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Meter Mode", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// Status labels of the five bands, low to high.
const char* const kBandLabels[5] = {"LF", "LMF", "MF", "HMF", "HF"};
// Frequency laws of the three peaks' status texts (lowest, span) in hertz.
const float kPeakFrequency[3][2] = {{200.f, 2300.f}, {400.f, 5100.f}, {600.f, 6900.f}};

const char* const kHighPassTexts[] = {"HPF : 80 Hz", "HPF : 60 Hz", "HPF : 40 Hz",
                                      "HPF : 30 Hz", "HPF : 20 Hz", "HPF : oo"};
const char* const kLowPassTexts[] = {"LPF : 18 KHz", "LPF : 16 KHz", "LPF : 14 KHz",
                                     "LPF : 12 KHz", "LPF : 10 KHz", "LPF : oo"};

}  // namespace

CSkarnEqualizerType1Effect::CSkarnEqualizerType1Effect(audioMasterCallback audioMaster)
    : CSkarnEqualizerEffect(audioMaster, kNumParams, kUniqueId, "Skarn Equalizer Type 1", kLimiter),
      leftTone(getSampleRate()),
      rightTone(getSampleRate()),
      leftPass(getInternalRate()),
      rightPass(getInternalRate()) {
  defineParametersAndComplete(kParameters, kNumParams);
}

CSkarnEqualizerType1Effect::~CSkarnEqualizerType1Effect() = default;

AEffEditor* CSkarnEqualizerType1Effect::createEditor() { return new CSkarnEqualizerType1Editor(this); }

void CSkarnEqualizerType1Effect::applySettings() {
  // Within each band: switch, gain, frequency, Q.
  static const int kOrder[4] = {3, 0, 1, 2};
  for (int band = 0; band < 5; ++band) {
    for (int k : kOrder) {
      const int type = band * 4 + k;
      const float x = toNormalized(kBand1Gain + type);
      leftTone.setParam(type, x);
      rightTone.setParam(type, x);
    }
  }
  const float highPass = toNormalized(kHighPass), lowPass = toNormalized(kLowPass);
  for (CSteppedPassFilters* p : {&leftPass, &rightPass}) {
    p->setParam(1, highPass);
    p->setParam(0, lowPass);
  }
}

void CSkarnEqualizerType1Effect::resetDsp() {
  leftTone.reset();
  rightTone.reset();
  leftPass.reset();
  rightPass.reset();
}

void CSkarnEqualizerType1Effect::setDspSampleRate() {
  const double rate = (double)getInternalRate();
  leftTone.setSampleRate(rate);
  rightTone.setSampleRate(rate);
  leftPass.setSampleRate(rate);
  rightPass.setSampleRate(rate);
}

float CSkarnEqualizerType1Effect::getParameter(VstInt32 index) {
  if (isValidParameter(index)) return toNormalized(index);
  if (index == kLeftMeterIndex || index == kRightMeterIndex) {
    const int channel = index - kLeftMeterIndex;
    const bool output = toNormalized(kMeterMode) != 0.f;
    const float m = meters[(output ? kOutputLeft : kInputLeft) + channel];
    return m > 0.f ? std::pow(m, 0.54f) * 0.75f : 0.f;
  }
  return 0.f;
}

void CSkarnEqualizerType1Effect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32,
                                              VstInt32) {
  const float bypass = toNormalized(kBypass);
  const float limit = toNormalized(kLimiter);
  const float inGain = levelFactor(toNormalized(kInputLevel), kLevelSpanDb);
  const float outGain = levelFactor(toNormalized(kOutputLevel), kLevelSpanDb);
  const double d = fallFactor;
  CQuellDTone* tones[2] = {&leftTone, &rightTone};
  CSteppedPassFilters* passes[2] = {&leftPass, &rightPass};

  // Meters in locals for the loop: the output buffers cannot alias them.
  float m[kMeterCount];
  for (int k = 0; k < kMeterCount; ++k) m[k] = meters[k];
  if (bypass >= 0.5f) {
    for (VstInt32 n = 0; n < frames; ++n) {
      for (int c = 0; c < 2; ++c) {
        outputs[c][n] = inputs[c][n];
        meterFall(m[kOutputLeft + c], d);
        meterFall(m[kInputLeft + c], d);
      }
    }
  } else {
    // The filters run a stretch at a time, both channels side by side; the
    // limiter, linked across the channels, takes left and right by turns.
    SkarnMeterQuad quad(m, d);
    for (VstInt32 start = 0; start < frames; start += kStretch) {
      const int count = frames - start < kStretch ? (int)(frames - start) : kStretch;
      for (int c = 0; c < 2; ++c)
        for (int i = 0; i < count; ++i) cleaned[c][i] = stretch[c][i] = cleanInput(inputs[c][start + i]) * inGain;
      CSteppedPassFilters::processBlockStereo(*passes[0], *passes[1], stretch[0], stretch[1], count);
      CQuellDTone::processBlockStereo(*tones[0], *tones[1], stretch[0], stretch[1], count);
      auto level = [&](int i, float& l, float& r) {
        l = stretch[0][i] * outGain;
        r = stretch[1][i] * outGain;
      };
      // The four meters side by side, beside the limiter's gain.
      auto followAt = [&](int i, float l, float r) { quad.step(cleaned[0][i], cleaned[1][i], l, r); };
      limitAndWrite(limit != 0.f, count, level, followAt, outputs, start);
    }
    quad.store(m);
  }
  for (int k = 0; k < kMeterCount; ++k) meters[k] = m[k];
}

void CSkarnEqualizerType1Effect::getStatusText(VstInt32 index, float x, char* text) {
  text[0] = 0;
  if (index >= kBand1Gain && index < kHighPass) {
    const int band = (index - kBand1Gain) / 4;
    const char* label = kBandLabels[band];
    const bool shelf = band == 0 || band == 4;
    char format[64];
    switch ((index - kBand1Gain) % 4) {
      case 0:
        std::snprintf(format, sizeof format, "%s Gain : %%.1f dB", label);
        eqStatusNumber(format, band == 0 ? 34.f * x - 17.f : 30.f * x - 15.f, text);
        break;
      case 1:
        // The shelves keep one unit; the peaks switch to kilohertz from 1 kHz.
        if (band == 0) {
          eqStatusNumber("LF Freq : %.2f Hz", 30.f + 420.f * x, text);
        } else if (band == 4) {
          eqStatusNumber("HF Freq : %.2f KHz", 1.5f + 14.5f * x, text);
        } else {
          std::snprintf(format, sizeof format, "%s Freq", label);
          eqStatusFrequency(format, kPeakFrequency[band - 1][0] + kPeakFrequency[band - 1][1] * x, text);
        }
        break;
      case 2:
        std::snprintf(format, sizeof format, "%s Slope : %%.2f", label);
        eqStatusNumber(format, shelf ? 1.5f - 1.4f * x : 3.5f - 3.4f * x, text);
        break;
      default: eqStatusTwoState(x, label, "IN", "Off", text); break;
    }
    return;
  }
  switch (index) {
    case kBypass: eqStatusTwoState(x, "Bypass", "On", "Off", text); break;
    case kInputLevel: eqStatusNumber("Input Level : %.1f dB", 48.f * x - 24.f, text); break;
    case kOutputLevel: eqStatusNumber("Output Level : %.1f dB", 48.f * x - 24.f, text); break;
    case kHighPass: eqStatusStep(eqUnit(x), 5.f, kHighPassTexts, 6, text); break;
    case kLowPass: eqStatusStep(eqUnit(x), 5.f, kLowPassTexts, 6, text); break;
    case kLimiter: eqStatusTwoState(x, "Limiter", "On", "Off", text); break;
    case kMeterMode: eqStatusTwoState(x, "Meter Mode", "OUT", "IN", text); break;
    default: break;
  }
}
