/*
 * Maps the normalised parameters onto two KR550 compressors and runs audio through the first,
 * whose single gain serves both channels. Settings flow one way: applySettings converts the
 * parameters to milliseconds and normalised values and pushes them into both objects, and
 * processBlock then uses what they hold. The time-constant table feeds both the DSP and the status
 * text, so sound and display pick the same row.
 */
#include "CSkarnCompressorType1Effect.h"

#include "CSkarnCompressorType1Editor.h"

#include <cstdio>

namespace {

// Hosts recognise a VST plug-in by this identifier, so changing it breaks the link to saved
// projects.
const VstInt32 kUniqueId = CCONST('S', 'c', 'a', '5');

// Rows are in the order of the parameter enum in the class, which indexes them; moving one without
// the other would attach names and ranges to the wrong settings.
constexpr ParameterRow kParameters[CSkarnCompressorType1Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Input", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Threshold", kUnitDecibels, 0.f, 60.f, 0.f, kTaperLinear},
    {"Time Constant", kUnitStep, 1.f, 6.f, 3.f, kTaperInteger},
    {"Attack Mode", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"Makeup", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Meters Mode", kUnitStep, 0.f, 2.f, 2.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// Times are in milliseconds. The texts repeat them for display and are not derived from them, so a
// changed time needs its text changed too.
struct TimeConstant {
  double attackA;
  double attackB;
  double release;
  const char* textA;
  const char* textB;
};

// The shortest attack is the single-precision 0.2 widened.
const double kShortAttack = (double)0.2f;

const TimeConstant kTimeConstants[6] = {
    {kShortAttack, 20.0, 300.0, "Attack : 0.2 ms / Release 300 ms", "Attack : 20 ms / Release 300 ms"},
    {kShortAttack, 20.0, 800.0, "Attack : 0.2 ms / Release 800 ms", "Attack : 20 ms / Release 800 ms"},
    {4.0, 40.0, 2000.0, "Attack : 4 ms / Release 2 sec.", "Attack : 40 ms / Release 2 sec."},
    {4.0, 40.0, 5000.0, "Attack : 4 ms / Release 5 sec.", "Attack : 40 ms / Release 5 sec."},
    {40.0, 120.0, 600.0, "Attack : 40 ms / Release 600 ms", "Attack : 120 ms / Release 600 ms"},
    {40.0, 120.0, 300.0, "Attack : 40 ms / Release 300 ms", "Attack : 120 ms / Release 300 ms"},
};

}  // namespace

// The base is constructed before the members, so getSampleRate() can already supply the rate for
// both compressors.
CSkarnCompressorType1Effect::CSkarnCompressorType1Effect(audioMasterCallback audioMaster)
    : CSkarnDynamicsEffect(audioMaster, kNumParams, kUniqueId, "Skarn Compressor Type 1", MeterStyle::kReduction),
      first(getSampleRate()),
      second(getSampleRate()) {
  // Called from this body rather than from the base constructor: both compressors exist by now,
  // and virtual calls reach this class's overrides.
  defineParametersAndComplete(kParameters, kNumParams);
}

CSkarnCompressorType1Effect::~CSkarnCompressorType1Effect() = default;

AEffEditor* CSkarnCompressorType1Effect::createEditor() { return new CSkarnCompressorType1Editor(this); }

// Truncates 5 * x to a table row: 0.4 gives row 2, 0.99 gives 4.95 and so row 4, and the last row
// needs x = 1.
int CSkarnCompressorType1Effect::timeConstantStep(float x) {
  const float step = 5.f * x;
  // Written as a negation so that a NaN also returns 0 here, before the cast to int, which is
  // undefined for it.
  if (!(step >= 0.f)) return 0;
  return step >= 5.f ? 5 : (int)step;
}

// Clamps the row itself because a caller may pass any int: -3 reads row 0 and 9 reads row 5. Row 2
// in mode B gives 40 ms.
double CSkarnCompressorType1Effect::attackMs(int step, bool modeB) {
  const TimeConstant& t = kTimeConstants[step < 0 ? 0 : (step > 5 ? 5 : step)];
  return modeB ? t.attackB : t.attackA;
}

double CSkarnCompressorType1Effect::releaseMs(int step) { return kTimeConstants[step < 0 ? 0 : (step > 5 ? 5 : step)].release; }

// Ignores the index and pushes every setting, since the attack time depends on two parameters at
// once: the time constant picks the row and the attack mode the column.
void CSkarnCompressorType1Effect::applySettings(VstInt32) {
  const int step = timeConstantStep(toNormalized(kTimeConstant));
  const bool modeB = isAttackModeB(toNormalized(kAttackMode));
  const double attack = attackMs(step, modeB), release = releaseMs(step);
  first.setParam(CSkarnKR550::kAttackMs, attack);
  second.setParam(CSkarnKR550::kAttackMs, attack);
  first.setParam(CSkarnKR550::kReleaseMs, release);
  second.setParam(CSkarnKR550::kReleaseMs, release);
  first.setParam(CSkarnKR550::kThreshold, toNormalized(kThreshold));
  second.setParam(CSkarnKR550::kThreshold, toNormalized(kThreshold));
  // The compressor doubles this value, so x = 0.5 leaves the detector at unity gain.
  first.setParam(CSkarnKR550::kInputGain, toNormalized(kInput));
  second.setParam(CSkarnKR550::kInputGain, toNormalized(kInput));
  setOutputFactorFrom(kMakeup);
}

void CSkarnCompressorType1Effect::resetDsp() {
  first.reset();
  second.reset();
}

// The compressors keep their old time coefficients, so applySettings has to run after this. A 300
// ms release set at 48 kHz spans 14400 samples, which would last only 150 ms at 96 kHz.
void CSkarnCompressorType1Effect::setDspSampleRate(double rate) {
  first.setSampleRate(rate);
  second.setSampleRate(rate);
}

void CSkarnCompressorType1Effect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32,
                                               VstInt32 outputCount) {
  runChain(inputs, outputs, frames, outputCount, outputFactor(), [this](float& l, float& r, bool) {
    // The samples go in by value and come back through the pointers, so writing over l and r in
    // place is fine.
    const float g = (float)first.process(l, r, &l, &r);
    // Hands the chain the amount of reduction, not the gain: a gain of 0.25 returns 0.75.
    return 1.f - g;
  });
}

void CSkarnCompressorType1Effect::getStatusText(VstInt32 index, float x, char* text) {
  switch (index) {
    case kBypass: skarnStatusBypass(x, text); break;
    case kInput: skarnStatusNumber("Input Gain : %.1f", 10.f * x, text); break;
    case kThreshold: skarnStatusNumber("Threshold : %.1f dB", -60.f * x, text); break;
    case kTimeConstant: {
      // The row follows the x passed in, while the A or B text follows the stored attack mode, so
      // this text also depends on a second parameter.
      const TimeConstant& t = kTimeConstants[timeConstantStep(x)];
      std::snprintf(text, kSkarnStatusTextSize, "%s",
                    isAttackModeB(toNormalized(kAttackMode)) ? t.textB : t.textA);
      break;
    }
    case kAttackMode: skarnStatusTwoState(x, "Attack Mode", "B", "A", text); break;
    // Repeats the -20..20 range of the Makeup row: x = 0.75 reads 10.0 dB.
    case kMakeup: skarnStatusNumber("Makeup Gain : %.1f dB", 40.f * x - 20.f, text); break;
    case kMetersMode: skarnStatusMeters(x, text); break;
    default: text[0] = 0; break;
  }
}
