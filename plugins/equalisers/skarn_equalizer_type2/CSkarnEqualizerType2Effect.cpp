/*
 * Defines the 24 parameters of Type 2, feeds the tone settings to both channels, and answers meter
 * and status text queries. Parameters 2 to 21 are tone settings 0 to 19 shifted by a constant, so
 * the table order, CQuellCTone's Setting order and the literal indices in getStatusText have to
 * stay in step. Both channels receive the same values, read back through toNormalized.
 */
#include "CSkarnEqualizerType2Effect.h"

#include <cmath>
#include <cstdio>

#include "CSkarnEqualizerType2Editor.h"
#include "SkarnEqStatusText.h"

namespace {

// Hosts recognise a plug-in by this number, so changing it would stop saved sessions from finding
// the effect.
const VstInt32 kUniqueId = CCONST('S', 'q', 'b', '6');

// Rows stand in parameter index order. Defaults are in display units: 80 Hz for the low frequency
// is 0.5 normalised, which the tone turns back into 20 + 120 * 0.5 = 80.
constexpr ParameterRow kParameters[CSkarnEqualizerType2Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Band 1 LF Boost", kUnitNone, 0.f, 10.f, 0.f, kTaperLinear},
    {"Band 1 LF Atten", kUnitNone, 0.f, 10.f, 0.f, kTaperLinear},
    {"Band 1 LF Freq", kUnitHertz, 20.f, 140.f, 80.f, kTaperLinear},
    {"Band 1 LF Insert", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Band 2 LMF Bandwidth", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Band 2 LMF Freq", kUnitHertz, 20.f, 16000.f, 604.f, kTaperLogarithmic},
    {"Band 2 LMF Gain", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Band 2 LMF Insert", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Band 3 MF Bandwidth", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Band 3 MF Freq", kUnitHertz, 20.f, 16000.f, 604.f, kTaperLogarithmic},
    {"Band 3 MF Gain", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Band 3 MF Insert", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Band 4 HMF Bandwidth", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Band 4 HMF Freq", kUnitHertz, 20.f, 16000.f, 604.f, kTaperLogarithmic},
    {"Band 4 HMF Gain", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Band 4 HMF Insert", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Band 5 HF Boost", kUnitNone, 0.f, 10.f, 0.f, kTaperLinear},
    {"Band 5 HF Atten", kUnitNone, 0.f, 10.f, 0.f, kTaperLinear},
    {"Band 5 HF Freq", kUnitHertz, 2000.f, 16000.f, 9000.f, kTaperLinear},
    {"Band 5 HF Insert", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Output Level", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Limiter", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
};
// Checked at compile time, which is why the table is constexpr: a bad row stops the build.
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

const char* const kMidLabels[3] = {"LMF", "MF", "HMF"};

}  // namespace

CSkarnEqualizerType2Effect::CSkarnEqualizerType2Effect(audioMasterCallback audioMaster)
    : CSkarnToneEqualizerEffect(audioMaster, kNumParams, kUniqueId, "Skarn Equalizer Type 2",
                                {kOutputLevel, kLevelSpanDb, kLimiter, true, false, false, false, true}) {
  // Called from this constructor's body and not the base's, so any virtual call made from it
  // reaches this class's overrides, with both tones already constructed.
  defineParametersAndComplete(kParameters, kNumParams);
}

CSkarnEqualizerType2Effect::~CSkarnEqualizerType2Effect() = default;

AEffEditor* CSkarnEqualizerType2Effect::createEditor() { return new CSkarnEqualizerType2Editor(this); }

// Each setParam redesigns the whole tone, so one pass costs twenty designs per channel. Passing
// coefficients mix old and new settings; those left after the last call reflect the full set. The
// pass also brings in a changed sample rate, which the tone's setSampleRate only stores.
void CSkarnEqualizerType2Effect::applySettings() {
  for (int type = 0; type < CQuellCTone::kSettingCount; ++type) {
    const float x = toNormalized(kFirstToneParameter + type);
    leftTone.setParam(type, x);
    rightTone.setParam(type, x);
  }
}

float CSkarnEqualizerType2Effect::getParameter(VstInt32 index) {
  if (isValidParameter(index)) return toNormalized(index);
  if (index == kMeterIndex) {
    const float m = meters[kOutputLeft];
    // The power lifts quiet levels and 0.75 sets where full scale lands: a level of 1 reads 0.75
    // and 0.1 reads about 0.22. The test turns zero, negative and NaN levels into 0.
    return m > 0.f ? std::pow(m, 0.54f) * 0.75f : 0.f;
  }
  return 0.f;
}

void CSkarnEqualizerType2Effect::getStatusText(VstInt32 index, float x, char* text) {
  // Emptied first, so an index with no case yields an empty string.
  text[0] = 0;
  // Three bands of four parameters: index 13 gives 13 - 6 = 7, hence band 1, case 3, the "MF In"
  // text.
  if (index >= 6 && index <= 17) {
    const int mid = (index - 6) / 4;
    const char* label = kMidLabels[mid];
    char format[64];
    switch ((index - 6) % 4) {
      case 0:
        // Formatting takes two passes: this one inserts the label and reduces %%.2f to %.2f, which
        // is left for eqStatusNumber to fill.
        std::snprintf(format, sizeof format, "%s Bandwidth : %%.2f", label);
        eqStatusNumber(format, 10.f * x, text);
        break;
      case 1:
        std::snprintf(format, sizeof format, "%s Freq", label);
        // 20 and 800 repeat the constants of the tone's mid frequency law and must change with
        // them.
        eqStatusFrequency(format, 20.f * eqPower(x, 800.f), text);
        break;
      case 2:
        std::snprintf(format, sizeof format, "%s Boost/Atten : %%.2f dB", label);
        eqStatusNumber(format, 30.f * x - 15.f, text);
        break;
      default:
        std::snprintf(format, sizeof format, "%s In", label);
        eqStatusTwoState(x, format, "IN", "Off", text);
        break;
    }
    return;
  }
  switch (index) {
    case kBypass: eqStatusTwoState(x, "Bypass", "On", "Off", text); break;
    // The bare numbers are tone parameters around the mid bands, setting plus 2: kHighBoost is 16,
    // so its case is 18.
    case 2: eqStatusNumber("Low Boost : %.2f", 10.f * x, text); break;
    case 3: eqStatusNumber("Low Atten : %.2f", 10.f * x, text); break;
    case 4: eqStatusNumber("Low Freq : %.2f Hz", 20.f + 120.f * x, text); break;
    case 5: eqStatusTwoState(x, "Low In", "IN", "Off", text); break;
    case 18: eqStatusNumber("High Boost : %.2f", 10.f * x, text); break;
    case 19: eqStatusNumber("High Atten : %.2f", 10.f * x, text); break;
    case 20: eqStatusNumber("High Freq : %.2f KHz", 2.f + 14.f * x, text); break;
    case 21: eqStatusTwoState(x, "High In", "IN", "Off", text); break;
    // Repeats the table's span of 20 dB either way; 0.5 shows 0 dB.
    case kOutputLevel: eqStatusNumber("Output Level : %.2f dB", 40.f * x - 20.f, text); break;
    case kLimiter: eqStatusTwoState(x, "Limiter", "On", "Off", text); break;
    default: break;
  }
}
