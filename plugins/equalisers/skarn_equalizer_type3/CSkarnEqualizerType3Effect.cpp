/*
 * Defines the 13 parameters of Type 3, passes the nine tone settings to both channels, and
 * supplies meter values and status text. Parameters 2 to 10 follow CBritishTone's Setting order,
 * so a setting's parameter is kBass plus its number; reordering either list breaks that mapping.
 * The step texts and display formulas here repeat values held in the tone and must be changed with
 * them.
 */
#include "CSkarnEqualizerType3Effect.h"

#include <cmath>
#include <initializer_list>

#include "CSkarnEqualizerType3Editor.h"
#include "SkarnEqStatusText.h"

namespace {

// Identifies the plug-in to hosts, so it has to stay fixed for saved sessions and differ from that
// of the other types.
const VstInt32 kUniqueId = CCONST('S', 'q', 'c', '6');

// Stepped rows count from 0 to 3: the default of 1 for the bass frequency is a third when
// normalised, which stepOf maps to step 1, 90 Hz.
constexpr ParameterRow kParameters[CSkarnEqualizerType3Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Bass", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Bass Freq", kUnitStep, 0.f, 3.f, 1.f, kTaperInteger},
    {"Bass Slope", kUnitNone, 0.05f, 2.f, 1.69f, kTaperLinear},
    {"Middle", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Middle Freq", kUnitHertz, 300.f, 5000.f, 2650.f, kTaperLinear},
    {"Middle Band", kUnitNone, 0.25f, 4.f, 2.14f, kTaperLinear},
    {"Treble", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Treble Freq", kUnitStep, 0.f, 3.f, 1.f, kTaperInteger},
    {"Treble Slope", kUnitNone, 0.05f, 2.f, 0.39f, kTaperLinear},
    {"Output Level", kUnitDecibels, -10.f, 10.f, 0.f, kTaperLinear},
    {"Limiter", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// Texts stand in the order of kBassHz, as the step number picks both.
const char* const kBassFreqTexts[] = {"Bass Freq : 60 Hz", "Bass Freq : 90 Hz", "Bass Freq : 120 Hz",
                                      "Bass Freq : 220 Hz"};
const char* const kTrebleFreqTexts[] = {"Treble Freq : 6 KHz", "Treble Freq : 8 KHz", "Treble Freq : 10 KHz",
                                        "Treble Freq : 12 KHz"};

}  // namespace

CSkarnEqualizerType3Effect::CSkarnEqualizerType3Effect(audioMasterCallback audioMaster)
    : CSkarnToneEqualizerEffect(audioMaster, kNumParams, kUniqueId, "Skarn Equalizer Type 3",
                                {kOutputLevel, kLevelSpanDb, kLimiter, false, true, false, false, false}) {
  // Runs once the tones and the base exist, so overrides reached from here find complete members.
  defineParametersAndComplete(kParameters, kNumParams);
}

CSkarnEqualizerType3Effect::~CSkarnEqualizerType3Effect() = default;

AEffEditor* CSkarnEqualizerType3Effect::createEditor() { return new CSkarnEqualizerType3Editor(this); }

void CSkarnEqualizerType3Effect::applySettings() {
  // Ranges and shapes first, then frequencies, then gains.
  static const int kOrder[9] = {
      CBritishTone::kMiddleBand, CBritishTone::kBassSlope,       CBritishTone::kTrebleSlope,
      CBritishTone::kBassFrequency, CBritishTone::kMiddleFrequency, CBritishTone::kTrebleFrequency,
      CBritishTone::kBassGain,   CBritishTone::kMiddleGain,      CBritishTone::kTrebleGain};
  for (int group = 0; group < 3; ++group) {
    // Iterates over pointers so that setParam changes the members themselves, and both channels
    // finish a group before the next begins.
    for (CBritishTone* t : {&leftTone, &rightTone})
      for (int k = 0; k < 3; ++k) {
        // Group 1 with k = 2 reads entry 5, kTrebleFrequency, which is 7; adding kBass gives
        // parameter 9, kTrebleFreq.
        const int type = kOrder[group * 3 + k];
        t->setParam(type, toNormalized(kBass + type));
      }
  }
}

float CSkarnEqualizerType3Effect::getParameter(VstInt32 index) {
  if (isValidParameter(index)) return toNormalized(index);
  if (index == kLeftMeterIndex || index == kRightMeterIndex) {
    // Index 20 gives an offset of 1, so the right output level has to directly follow the left in
    // meters.
    const float m = meters[kOutputLeft + (index - kLeftMeterIndex)];
    // Close to a square root: 0.25 reads about 0.51 while 1 stays 1. Zero, negative and NaN levels
    // read 0.
    return m > 0.f ? std::pow(m, 0.485f) : 0.f;
  }
  return 0.f;
}

void CSkarnEqualizerType3Effect::getStatusText(VstInt32 index, float x, char* text) {
  // Leaves an empty string for indices without a case, such as kInternalUse or the meters.
  text[0] = 0;
  switch (index) {
    case kBypass: eqStatusTwoState(x, "Bypass", "On", "Off", text); break;
    case kBass: eqStatusNumber("Bass : %.1f dB", 30.f * x - 15.f, text); break;
    // The 3 is the scale stepOf uses and the 4 is the number of texts.
    case kBassFreq: eqStatusStep(x, 3.f, kBassFreqTexts, 4, text); break;
    case kBassSlope: eqStatusNumber("Bass Slope : %.2f", 0.05f + 1.95f * x, text); break;
    case kMiddle: eqStatusNumber("Middle : %.1f dB", 30.f * x - 15.f, text); break;
    // Same law as the tone's middle frequency, so 0.5 shows the 2650 Hz in use.
    case kMiddleFreq: eqStatusFrequency("Middle Freq", 300.f + 4700.f * x, text); break;
    case kMiddleBand: eqStatusNumber("Middle Band : %.2f", 0.25f + 3.75f * x, text); break;
    case kTreble: eqStatusNumber("Treble : %.1f dB", 30.f * x - 15.f, text); break;
    case kTrebleFreq: eqStatusStep(x, 3.f, kTrebleFreqTexts, 4, text); break;
    case kTrebleSlope: eqStatusNumber("Treble Slope : %.2f", 0.05f + 1.95f * x, text); break;
    // Follows the span of 10 dB either way in kLevelSpanDb: 0.75 shows 5 dB.
    case kOutputLevel: eqStatusNumber("Output Level : %.1f dB", 20.f * x - 10.f, text); break;
    case kLimiter: eqStatusTwoState(x, "Limiter", "On", "Off", text); break;
    default: break;
  }
}
