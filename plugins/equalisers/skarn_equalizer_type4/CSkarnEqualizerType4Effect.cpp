/*
 * Supplies what sets this equaliser apart from its shared base: the parameter table, the mapping
 * of settings to the two tone controls, the meter readings and the status texts. Settings travel
 * normalised from the base's storage through applySettings into leftTone and rightTone. Meter
 * levels travel the other way, read by the editor through getParameter under indices above the
 * real parameters.
 */
#include "CSkarnEqualizerType4Effect.h"

#include <cmath>

#include "CSkarnEqualizerType4Editor.h"
#include "SkarnEqStatusText.h"

namespace {

const VstInt32 kUniqueId = CCONST('S', 'q', 'd', '6');

// Rows are looked up by the enum in the class, so their order must match it. The dB ranges recur
// as formulas in getStatusText and have to change together.
constexpr ParameterRow kParameters[CSkarnEqualizerType4Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Bass", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Treble", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Master Level", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Limiter", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// The exponent below one lifts quiet levels: 0.1 shows as about 0.33, while 1 stays 1. Zero and
// negative levels skip pow, which would give NaN for a negative base.
float meterDisplay(float level) { return level > 0.f ? std::pow(level, 0.485f) : 0.f; }

}  // namespace

CSkarnEqualizerType4Effect::CSkarnEqualizerType4Effect(audioMasterCallback audioMaster)
    : CSkarnToneEqualizerEffect(audioMaster, kNumParams, kUniqueId, "Skarn Equalizer Type 4",
                                {kMasterLevel, kLevelSpanDb, kLimiter, false, true, true, true, false}) {
  defineParametersAndComplete(kParameters, kNumParams);
}

CSkarnEqualizerType4Effect::~CSkarnEqualizerType4Effect() = default;

AEffEditor* CSkarnEqualizerType4Effect::createEditor() { return new CSkarnEqualizerType4Editor(this); }

// Both channels get the same two values. Each setParam redesigns four filters, so one pass makes
// sixteen designs.
void CSkarnEqualizerType4Effect::applySettings() {
  for (CBaxandallTone* t : {&leftTone, &rightTone}) {
    t->setParam(CBaxandallTone::kBass, toNormalized(kBass));
    t->setParam(CBaxandallTone::kTreble, toNormalized(kTreble));
  }
}

// Indices 0 to 5 are stored parameters and 12 to 15 live meters; the rest read as 0.
float CSkarnEqualizerType4Effect::getParameter(VstInt32 index) {
  if (isValidParameter(index)) return toNormalized(index);
  switch (index) {
    case kOutputLeftMeterIndex: return meterDisplay(meters[kOutputLeft]);
    case kOutputRightMeterIndex: return meterDisplay(meters[kOutputRight]);
    case kInputLeftMeterIndex: return meterDisplay(meters[kInputLeft]);
    case kInputRightMeterIndex: return meterDisplay(meters[kInputRight]);
    default: return 0.f;
  }
}

// Formats the x passed in, not the stored value: Bass at 0.75 reads 7.5 dB. Clearing text first
// leaves an empty string for an index without a case.
void CSkarnEqualizerType4Effect::getStatusText(VstInt32 index, float x, char* text) {
  text[0] = 0;
  switch (index) {
    case kBypass: eqStatusTwoState(x, "Bypass", "On", "Off", text); break;
    case kBass: eqStatusNumber("Bass : %.1f dB", 30.f * x - 15.f, text); break;
    case kTreble: eqStatusNumber("Treble : %.1f dB", 30.f * x - 15.f, text); break;
    case kMasterLevel: eqStatusNumber("Mater Level : %.1f dB", 40.f * x - 20.f, text); break;
    case kLimiter: eqStatusTwoState(x, "Limiter", "On", "Off", text); break;
    default: break;
  }
}
