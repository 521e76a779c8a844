/*
 * Control changes and audio meet in values and eqChanged. applyParameter stores a value, hands it
 * to the stage it belongs to and raises the flag; processBlock clears the flag and runs designEq
 * before it touches a sample. Audio then takes one of two routes: processStretch for two outputs
 * without bypass, or a per-sample loop around processChannel. Both routes must keep the same stage
 * order, or the sound would depend on the channel count. Both leave peaks and gains in fields that
 * getParameter reads for the meters.
 */
#include "CKChannelEffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CKChannelEditor.h"
#include "DspCommon.h"
#include "KMeters.h"
#include "KTexts.h"
#include "PredictedFlush.h"
#include "TextBuffer.h"
#include "ValueFormatters.h"

namespace {

using Fx = CKChannelEffect;

// A VST host identifies the plug-in by this number, so changing it would keep saved projects from
// finding the effect.
const VstInt32 kUniqueId = CCONST('K', 'c', 'h', '8');

// Entry 0 is the off position and entry s names the cutoff in kHpfHz[s - 1], so the text and
// frequency tables must change together. A stored 0.12 gives step 2, as 0.12 x 17 = 2.04, which
// shows 30Hz and sets 30 Hz.
const char* const kHpfTexts[18] = {"Off",   "20Hz",  "30Hz",  "40Hz",  "50Hz",  "60Hz",
                                   "70Hz",  "80Hz",  "90Hz",  "100Hz", "120Hz", "150Hz",
                                   "200Hz", "240Hz", "320Hz", "440Hz", "620Hz", "860Hz"};
// Laid out like kHpfTexts, against kLpfHz, but running downwards: a higher step removes more of
// the top.
const char* const kLpfTexts[18] = {"Off",   "17Khz", "16Khz", "14Khz", "12Khz", "10Khz", "9Khz",
                                   "8Khz",  "7Khz",  "6Khz",  "5Khz",  "4Khz",  "3Khz",  "2Khz",
                                   "1Khz",  "820hz", "720hz", "620hz"};
const char* const kPhaseTexts[4] = {"Normal", "Invert", "Invert L", "Invert R"};
const char* const kModeTexts[5] = {"Clean", "Warm", "Fat", "Dirty", "Hard"};
// Smoothing amount and drive of the analog stage for Mode steps 1 to 4.
const float kModeSettings[4][2] = {{0.7f, 0.f}, {0.7f, 0.05f}, {0.4f, 0.5f}, {0.2f, 0.8f}};

// Values stand in the order of the parameter enum, already normalised. A list that is too short
// still compiles and leaves its last parameters at 0, so inserting a parameter means editing each
// row.
struct Program {
  const char* name;
  float v[Fx::kNumParams];
};

// The welcome program is the defaults.
constexpr ParameterRow kRows[Fx::kNumParams] = {
    Fx::row("HPF Freq", 0.f),
    Fx::row("LPF Freq", 0.f),
    Fx::row("Master EQ", 0.f),
    Fx::row("LoShelf Insert", 0.f),
    Fx::row("LoShelf Gain", 0.5f),
    Fx::row("LoShelf Freq", 0.113421045f),
    Fx::row("Band A Insert", 0.f),
    Fx::row("Band A Gain", 0.5f),
    Fx::row("Band A Freq", 0.12456141f),
    Fx::row("Band A BW", 0.5f),
    Fx::row("Band B Insert", 0.f),
    Fx::row("Band B Gain", 0.5f),
    Fx::row("Band B Freq", 0.16949153f),
    Fx::row("Band B BW", 0.5f),
    Fx::row("Band C Insert", 0.f),
    Fx::row("Band C Gain", 0.5f),
    Fx::row("Band C Freq", 0.14942528f),
    Fx::row("Band C BW", 0.5f),
    Fx::row("HiShelf Insert", 0.f),
    Fx::row("HiShelf Gain", 0.5f),
    Fx::row("HiShelf Freq", 0.41666666f),
    Fx::row("CP Insert", 0.f),
    Fx::row("CP PreEQ", 0.f),
    Fx::row("CP Threshold", 0.40166664f),
    Fx::row("CP Ratio", 0.33333334f),
    Fx::row("CP Attack", 0.31654447f),
    Fx::row("CP Release", 0.30451155f),
    Fx::row("CP MakeUp", 0.12018746f),
    Fx::row("CP Type", 0.f),
    Fx::row("DS Insert", 0.f),
    Fx::row("DS Filter", 0.f),
    Fx::row("DS Freq", 0.21428572f),
    Fx::row("DS Threshold", 1.f),
    Fx::row("DS Attack", 0.31654447f),
    Fx::row("DS Listen", 0.f),
    Fx::row("Gate Insert", 0.f),
    Fx::row("Gate Threshold", 0.95666665f),
    Fx::row("Gate Attack", 0.f),
    Fx::row("Gate Release", 0.10050378f),
    Fx::row("In Gain", 0.5f),
    Fx::row("Out Gain", 0.5f),
    Fx::row("Limit", 0.f),
    Fx::row("Swap", 0.f),
    Fx::row("Phase", 0.f),
    Fx::row("Mode", 0.f),
    Fx::row("Mono", 0.f),
    Fx::row("Bypass", 0.f),
};
static_assert(parameterRowsFit(kRows), "K-Channel parameter rows");

// Programs 1 on.
const Program kPrograms[Fx::kNumPrograms - 1] = {
    {"BoomBox",
     {0.12f, 0, 1, 1, 0.61f, 0.48f, 0, 0.5f, 0.12f, 0.5f, 1, 0.42f, 0.17f, 1, 0, 0.5f, 0.15f, 0.5f, 1, 0.6f,
      0.11f, 1, 1, 0.78f, 0.6f, 0.46f, 0.49f, 0.06f, 1, 0, 0, 0.21f, 1, 0.32f, 0, 0, 0, 0, 0.1f, 0.5f, 0.5f,
      1, 0, 0, 0, 0, 0}},
    {"Car Bruise",
     {0.12f, 0, 1, 0, 0.5f, 0.11f, 1, 0.6f, 0.12f, 0.5f, 0, 0.5f, 0.17f, 0.5f, 1, 0.56f, 0.16f, 0.26f, 1,
      0.66f, 0.43f, 1, 0, 0.78f, 0.5f, 0.86f, 0.18f, 0.16f, 0, 1, 0, 0.43f, 0.74f, 0.27f, 0, 1, 0.63f, 0.3f,
      0.35f, 0.5f, 0.5f, 1, 0, 0, 0.25f, 0, 0}},
    {"Compressed and Bright",
     {0.12f, 0, 1, 0, 0.5f, 0.11f, 1, 0.62f, 0.12f, 1, 0, 0.5f, 0.17f, 0.5f, 0, 0.5f, 0.15f, 0.5f, 1, 0.66f,
      0.42f, 1, 0, 0.58f, 0.6f, 0, 0.14f, 0.07f, 0, 0, 0, 0.21f, 1, 0.32f, 0, 1, 0.03f, 0, 0.1f, 0.5f, 0.5f,
      1, 0, 0, 0, 0, 0}},
    {"Nice and Punchy",
     {0, 0, 1, 0, 0.5f, 0.11f, 1, 0.55f, 0.12f, 1, 0, 0.5f, 0.17f, 0.5f, 0, 0.5f, 0.15f, 0.5f, 1, 0.57f,
      0.42f, 1, 0, 0.58f, 0.6f, 0.31f, 0.33f, 0.07f, 0, 0, 0, 0.21f, 1, 0.32f, 0, 0, 0, 0, 0.1f, 0.5f, 0.5f,
      0, 0, 0, 0, 0, 0}},
    {"Warm Vocal",
     {0, 0, 1, 0, 0.5f, 0.11f, 1, 0.67f, 0.58f, 0.5f, 0, 0.5f, 0.17f, 0.5f, 0, 0.5f, 0.15f, 0.5f, 1, 0.61f,
      0.11f, 1, 0, 0.58f, 0.6f, 0, 0.33f, 0.07f, 0, 0, 0, 0.21f, 1, 0.32f, 0, 1, 0.03f, 0, 0.21f, 0.5f, 0.5f,
      0, 0, 0, 0, 0, 0}},
};

// Names the parameters that heldValue forces to 0 or 1. A new on/off parameter has to be listed
// here, or a fraction such as 0.3 would be stored: the audio code tests against 0 and would run
// it, while formatValue would show OFF.
bool isSwitch(VstInt32 i) {
  switch (i) {
    case Fx::kMasterEq: case Fx::kLoShelfInsert: case Fx::kBandAInsert: case Fx::kBandBInsert:
    case Fx::kBandCInsert: case Fx::kHiShelfInsert: case Fx::kCpInsert: case Fx::kCpPreEq: case Fx::kCpType:
    case Fx::kDsInsert: case Fx::kDsFilter: case Fx::kDsListen: case Fx::kGateInsert: case Fx::kLimit:
    case Fx::kSwap: case Fx::kMono: case Fx::kBypass:
      return true;
    default:
      return false;
  }
}

// Step of a list parameter, kept inside its table.
int step(float x, int steps) {
  // The cast cuts towards zero, so the last step is reached only at x = 1: with 4 steps, 0.99
  // gives 3 and 1 gives 4. A table indexed by the result needs steps + 1 entries.
  int s = (int)(x * (float)steps);
  return s < 0 ? 0 : (s > steps ? steps : s);
}

// NaN fails both comparisons and comes back unchanged, so formatValue tests for finite values
// before it calls this.
float clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }

// The buffer must have room for kFormattedTextSize characters; longer text is cut and still
// terminated.
void print(char* text, const char* format, double v) { std::snprintf(text, kFormattedTextSize, format, v); }

}  // namespace

// There is no entry for off, hence one fewer than the texts; applyParameter subtracts 1 from the
// step before indexing.
const float CKChannelEffect::kHpfHz[17] = {20,  30,  40,  50,  60,  70,  80,  90, 100,
                                           120, 150, 200, 240, 320, 440, 620, 860};
const float CKChannelEffect::kLpfHz[17] = {17000, 16000, 14000, 12000, 10000, 9000, 8000, 7000, 6000,
                                           5000,  4000,  3000,  2000,  1000,  820,  720,  620};

// Each stage starts from the host's sample rate, and the limiter and meters from internalRate.
// completeConstruction comes last, when the stages and meterDecay are ready for use.
CKChannelEffect::CKChannelEffect(audioMasterCallback audioMaster)
    : CKEffect(audioMaster, kNumParams, kUniqueId, "K-Channel", kNumPrograms, kRows, Refused::kNonFinite),
      eq(wholeSampleRate(getSampleRate()), CParametricEQ::Form::KChannel),
      comp(wholeSampleRate(getSampleRate()), CCompressor::Form::KChannel),
      gate(wholeSampleRate(getSampleRate())),
      deesser(wholeSampleRate(getSampleRate())),
      limiter(CLimit::Release::Instant) {
  plainValueMode = false;
  limiter.setRelease(kLimiterReleaseMs, internalRate);
  limiter.reset();
  meterDecay = kmeter::fallCoefficient((double)internalRate);
  completeConstruction();
}

CKChannelEffect::~CKChannelEffect() = default;

AEffEditor* CKChannelEffect::createEditor() { return new CKChannelEditor(this); }

// Starts at program 1, because program 0 keeps the defaults from kRows. The copy bypasses
// heldValue, so switches in kPrograms must be written as exactly 0 or 1.
void CKChannelEffect::fillFactoryPrograms() {
  for (VstInt32 p = 1; p < kNumPrograms; ++p) {
    std::memcpy(bank.values(p), kPrograms[p - 1].v, sizeof(kPrograms[p - 1].v));
    bank.setName(p, kPrograms[p - 1].name);
  }
}

// The factor just under 49 gives whole steps from -24 to +24 and puts +24 at x = 1 alone. The
// centre stays neutral: 0.5 x 48.99 = 24.495, cut to 24, less 24 is 0 dB.
int CKChannelEffect::gainDb(float x) { return (int)(x * 48.99f) - 24; }

void CKChannelEffect::setSampleRate(float rate) {
  // Written as a negated test so that NaN also ends up at 44100, along with lower rates such as
  // 22050.
  if (!(rate >= 44100.f)) rate = 44100.f;
  CTarnwellVST::setSampleRate(rate);
  meterDecay = kmeter::fallCoefficient((double)internalRate);
  eq.setSampleRate((float)internalRate);
  comp.setSampleRate((float)internalRate);
  gate.setSampleRate((float)internalRate);
  deesser.setSampleRate((float)internalRate);
  limiter.setRelease(kLimiterReleaseMs, internalRate);
  limiter.reset();
  // Covers the parameters designEq reads, from the pass filters to the high shelf. Sending them
  // again has the sections designed anew, since their coefficients depend on the rate.
  for (VstInt32 i = 0; i <= kHiShelfFreq; ++i) setParameter(i, getParameter(i));
}

// Clears the signal history of the six stages; the meter fields and parameter values are not
// touched here.
void CKChannelEffect::resetDsp() {
  eq.reset();
  comp.reset();
  deesser.reset();
  gate.reset();
  analog.reset();
  limiter.reset();
}

// Rebuilds all seven sections from values and the cutoffs applyParameter chose. It is called from
// processBlock, between blocks of samples, and the frequency and width laws here must match those
// in formatValue, or the readouts would show something other than what is heard.
void CKChannelEffect::designEq() {
  const RelaxedFloat* v = values;
  auto on = [&](VstInt32 i) { return v[i] != 0.f ? 1.f : 0.f; };
  // The range is 20 to 400 Hz; the default 0.113421045 gives 380 x 0.1134 + 20, about 63.1 Hz.
  eq.setBand(CParametricEQ::kLowShelf, (float)gainDb(v[kLoShelfGain]), 380.f * v[kLoShelfFreq] + 20.f, 0.f, 0,
             on(kLoShelfInsert));
  eq.setBand(CParametricEQ::kPeaking, (float)gainDb(v[kBandAGain]), 570.f * v[kBandAFreq] + 30.f,
             1.9f * v[kBandABw] + 0.1f, 0, on(kBandAInsert));
  eq.setBand(CParametricEQ::kPeaking, (float)gainDb(v[kBandBGain]), 5900.f * v[kBandBFreq] + 100.f,
             1.9f * v[kBandBBw] + 0.1f, 1, on(kBandBInsert));
  eq.setBand(CParametricEQ::kPeaking, (float)gainDb(v[kBandCGain]), 17400.f * v[kBandCFreq] + 600.f,
             1.4f * v[kBandCBw] + 0.1f, 2, on(kBandCInsert));
  eq.setBand(CParametricEQ::kHighShelf, (float)gainDb(v[kHiShelfGain]), 9000.f * v[kHiShelfFreq] + 1000.f, 0.f, 0,
             on(kHiShelfInsert));
  // When a pass filter is off, hpfHz or lpfHz still holds the last cutoff chosen, so the on flag
  // alone decides whether the section counts.
  eq.setBand(CParametricEQ::kHighPass, 0.f, hpfHz, 1.95f, 0, hpfOn ? 1.f : 0.f);
  eq.setBand(CParametricEQ::kLowPass, 0.f, lpfHz, 1.95f, 0, lpfOn ? 1.f : 0.f);
}

float CKChannelEffect::fromPlainValue(VstInt32 index, float x) {
  // Step numbers in real units.
  if (index == kHpfFreq || index == kLpfFreq) return (float)((double)(clamp(x, 0.f, 17.f) * 0.05882353f) + 0.0001);
  // The small addition keeps rounding from leaving the product just below a step, which the cast
  // in step would cut to the entry before. For the pass filters, entry 3 becomes 0.17647 + 0.0001
  // = 0.17657, and x 17 gives 3.0017, so step 3. The top entry lands slightly above 1, where step
  // still returns the last entry.
  if (index == kPhase) return (float)((double)(clamp(x, 0.f, 3.f) * 0.33333334f) + 0.0001);
  if (index == kMode) return (float)((double)(clamp(x, 0.f, 4.f) * 0.25f) + 0.0001);
  return x;
}

// The switches keep 0 or 1, in the record too.
float CKChannelEffect::heldValue(VstInt32 index, float x) {
  x = clamp(x, 0.f, 1.f);
  // For a switch, whatever is left above 0 counts as on: 0.3 is held as 1, while -0.2 is clamped
  // to 0 first and held as off.
  return isSwitch(index) ? (x != 0.f ? 1.f : 0.f) : x;
}

// The index is used without a check, so it must be a valid parameter. Inserts and equaliser
// settings need no case: the audio code and designEq read them from values. The cases translate a
// value once, so that the sample loops need no pow or table lookup.
void CKChannelEffect::applyParameter(VstInt32 index, float x) {
  values[index] = x;
  switch (index) {
    case kHpfFreq: {
      const int s = step(x, 17);
      hpfOn = s > 0;
      // Step 0 is off and has no table entry, so the old cutoff stays in place.
      if (s > 0) hpfHz = kHpfHz[s - 1];
      break;
    }
    case kLpfFreq: {
      const int s = step(x, 17);
      lpfOn = s > 0;
      if (s > 0) lpfHz = kLpfHz[s - 1];
      break;
    }
    // Decibels to a factor, 10^(dB / 20): the centre position is 0 dB and gives 1, full position
    // is 24 dB and gives about 15.85.
    case kInGain: inGainLin = (float)std::pow(10.0, (double)((float)gainDb(x) * 0.05f)); break;
    case kOutGain: outGainLin = (float)std::pow(10.0, (double)((float)gainDb(x) * 0.05f)); break;
    // Thresholds are turned round for the stages: a stored 1 is handed over as 0. The de-esser and
    // gate thresholds follow the same rule.
    case kCpThreshold: comp.setParam(1, 0.f, 0.f, 1.f - x, 1.f); break;
    case kCpRatio: comp.setParam(2, 1.f, 10.f, x, 2.f); break;
    case kCpAttack: comp.setParam(3, 1.f, 500.f, x, 2.f); break;
    case kCpRelease: comp.setParam(4, 50.f, 5000.f, x, 2.f); break;
    case kCpMakeUp: comp.setParam(5, 0.f, 0.f, x, 1.5f); break;
    case kDsFilter: deesser.setParam(4, x); break;
    case kDsFreq: deesser.setParam(2, x); break;
    case kDsThreshold: deesser.setParam(0, 1.f - x); break;
    case kDsAttack: deesser.setParam(1, x); break;
    case kDsListen: deesser.setParam(3, x); break;
    case kGateThreshold: gate.setParam(0, 1.f - x); break;
    case kGateAttack: gate.setParam(1, x); break;
    case kGateRelease: gate.setParam(2, x); break;
    case kSwap: swap = x; break;
    case kPhase: phaseMode = (float)step(x, 3); break;
    case kMode: {
      const int s = step(x, 4);
      // Clean leaves the stage's settings alone and only switches it off. For the other modes the
      // columns of kModeSettings go in crosswise, the first to setting 1 and the second to setting
      // 0: a stored 0.5 is step 2, Fat, with 0.4 and 0.5.
      analogOn = s > 0 ? 1.f : 0.f;
      if (s > 0) {
        analog.setParam(1, kModeSettings[s - 1][0]);
        analog.setParam(0, kModeSettings[s - 1][1]);
      }
      break;
    }
    default: break;
  }
  // The audio thread redesigns the sections before its next block, so no
  // section runs while its coefficients are half written.
  eqChanged.store(true, std::memory_order_release);
}

// Indexes past the parameters read the meters. The three gain meters report the left channel only,
// and the gap between the parameters and kMeterComp returns 0.
float CKChannelEffect::getParameter(VstInt32 index) {
  if (index >= 0 && index < kNumParams) return values[index];
  switch (index) {
    case kMeterComp: return compGain[0];
    case kMeterDeesser: return deesserGain[0];
    case kMeterGate: return gateGain[0];
    case kMeterInL: return kmeter::shaped(inputPeak[0]);
    case kMeterInR: return kmeter::shaped(inputPeak[1]);
    case kMeterOutL: return kmeter::shaped(outputPeak[0]);
    case kMeterOutR: return kmeter::shaped(outputPeak[1]);
    default: return 0.f;
  }
}

// An unknown index gets an empty text, never what the buffer held before.
void CKChannelEffect::getParameterName(VstInt32 index, char* text) {
  if (text && !isValidParameter(index)) text[0] = 0;
  CKEffect::getParameterName(index, text);
}

void CKChannelEffect::getParameterDisplay(VstInt32 index, char* text) {
  if (!text) return;
  formatValue(index, index >= 0 && index < kNumParams ? values[index].load() : 0.f, text);
}

// Static and independent of the stored values, so a readout can be formatted for a position not
// yet applied. text must not be null; getParameterDisplay checks that before calling.
void CKChannelEffect::formatValue(VstInt32 index, float x, char* text) {
  if (index < 0 || index >= kNumParams) {
    text[0] = 0;
    return;
  }
  // Must come before the switch: step on a non-finite number would be an undefined cast, and the
  // clamp keeps menu indexes inside their tables.
  x = std::isfinite(x) ? clamp(x, 0.f, 1.f) : 0.f;
  const bool on = x >= 0.5f;
  switch (index) {
    case kHpfFreq: std::strcpy(text, kHpfTexts[step(x, 17)]); return;
    case kLpfFreq: std::strcpy(text, kLpfTexts[step(x, 17)]); return;
    case kPhase: std::strcpy(text, kPhaseTexts[step(x, 3)]); return;
    case kMode: std::strcpy(text, kModeTexts[step(x, 4)]); return;
    case kCpPreEq: std::strcpy(text, on ? "Pre EQ" : "Post EQ"); return;
    case kCpType: std::strcpy(text, on ? "PEAK" : "RMS"); return;
    case kSwap: std::strcpy(text, on ? "R/L" : "L/R"); return;
    case kLoShelfGain: case kBandAGain: case kBandBGain: case kBandCGain: case kHiShelfGain:
      ktext::decibels(x, 48.f, 24.f, text);
      return;
    case kLoShelfFreq: print(text, "%.1f", 380.f * x + 20.f); return;
    case kBandAFreq: print(text, "%.1f", 570.f * x + 30.f); return;
    case kBandABw: case kBandBBw: print(text, "%.1f", 1.9f * x + 0.1f); return;
    case kBandBFreq: print(text, "%.1f", 5900.f * x + 100.f); return;
    case kBandCFreq: print(text, "%.1f", 17400.f * x + 600.f); return;
    case kBandCBw: print(text, "%.1f", 1.4f * x + 0.1f); return;
    case kHiShelfFreq: print(text, "%.1f", 9000.f * x + 1000.f); return;
    case kCpThreshold: case kDsThreshold: case kGateThreshold: ktext::decibels(x, 60.f, 60.f, text); return;
    // The squared laws use the same end points as the limits passed in applyParameter, 1 to 10
    // here. The default 0.33333334 gives 9 x 0.1111 + 1, a ratio of 2.
    case kCpRatio: ktext::ratio(x * x, 9.f, 1.f, text); return;
    case kCpAttack: case kDsAttack: case kGateAttack: print(text, "%.f ms", 499.f * x * x + 1.f); return;
    case kCpRelease: case kGateRelease: print(text, "%.f ms", 4950.f * x * x + 50.f); return;
    case kCpMakeUp: case kInGain: case kOutGain: print(text, "%.1f", 100.f * x); return;
    case kDsFreq: print(text, "%.1f Khz", (10000.f * x * x + 2000.f) / 1000.f); return;
    default: std::strcpy(text, on ? "ON" : "OFF"); return;
  }
}

// Takes one sample of channel c through the strip and records its levels and gains. processStretch
// repeats this order for whole stretches, so a change to the order or the conditions belongs in
// both.
float CKChannelEffect::processChannel(int c, float v) {
  v = inGainLin * v;
  const float m = v;
  const bool cpInsert = values[kCpInsert] != 0.f, preEq = values[kCpPreEq] != 0.f;
  const float peakMode = values[kCpType] != 0.f ? 1.f : 0.f;
  // A stage that is off writes meterDecay in place of a gain, so its meter does not hold the last
  // reduction. The two preEq tests exclude each other, so the compressor runs once at most.
  if (preEq) compGain[c] = cpInsert ? comp.process(c, peakMode, v, &v) : (float)meterDecay;
  if (values[kMasterEq] != 0.f) eq.process(c, v, &v);
  if (!preEq) compGain[c] = cpInsert ? comp.process(c, peakMode, v, &v) : (float)meterDecay;
  deesserGain[c] = values[kDsInsert] != 0.f ? deesser.process(c, v, &v) : (float)meterDecay;
  gateGain[c] = values[kGateInsert] != 0.f ? gate.process(c, v, &v) : (float)meterDecay;
  if (analogOn == 1.f) analog.process(c, v, &v);
  float o = outGainLin * v;
  if (values[kLimit] != 0.f) limiter.process(o);
  // m was taken after the input gain and before any stage; o is read after the limiter, so the
  // output meter follows what leaves the plug-in.
  kmeter::follow(inputPeak[c], std::fabs(m), meterDecay);
  kmeter::follow(outputPeak[c], std::fabs(o), meterDecay);
  return o;
}

void CKChannelEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                   VstInt32 outputCount) {
  if (!inputs || !outputs || frames <= 0 || inputCount <= 0 || outputCount <= 0) return;
  const int channels = outputCount < 2 ? outputCount : 2;
  const bool stereoIn = inputCount > 1;
  // A single input feeds both channels; swap, polarity and mono are then skipped, as they need two
  // distinct signals.
  float* in[2] = {inputs[0], stereoIn ? inputs[1] : inputs[0]};
  // The acquire side pairs with the release store in applyParameter, so values written before the
  // flag was raised are visible to designEq. Clearing the flag before the design means a change
  // arriving meanwhile raises it again for the next block.
  if (eqChanged.exchange(false, std::memory_order_acq_rel)) designEq();
  if (channels == 2 && values[kBypass] == 0.f) {
    // The stretch buffers hold kStretch samples, so longer blocks are split: 600 frames run as
    // 256, 256 and 88.
    for (VstInt32 start = 0; start < frames; start += kStretch)
      processStretch(in, outputs, start, frames - start < kStretch ? (int)(frames - start) : kStretch, stereoIn);
    return;
  }
  // Handles bypass and a single output. Both inputs are read before either output is written at i,
  // so a host may pass the same buffers for input and output.
  for (VstInt32 i = 0; i < frames; ++i) {
    float s[2] = {in[0][i], in[1][i]};
    // A non-finite input sample counts as silence, so no stage state is lost.
    for (float& x : s)
      if (!std::isfinite(x)) x = 0.f;
    s[0] += kDenormalGuard;
    s[1] += kDenormalGuard;
    const bool bypass = values[kBypass] != 0.f;
    if (!bypass && stereoIn) {
      if (swap != 0.f) std::swap(s[0], s[1]);
      if (phaseMode == 1.f) {
        s[0] = -s[0];
        s[1] = -s[1];
      } else if (phaseMode == 2.f) {
        s[0] = -s[0];
      } else if (phaseMode == 3.f) {
        s[1] = -s[1];
      }
      // Averaging comes after the polarity change, so Invert R with mono yields half the
      // difference, (L - R) / 2.
      if (values[kMono] != 0.f) s[0] = s[1] = (s[0] + s[1]) / 2.f;
    }
    for (int c = 0; c < channels; ++c) {
      float out;
      if (bypass) {
        out = s[c];
        // In bypass the stages are not run, so the peaks are made to fall here instead of freezing
        // on the meters.
        kmeter::fall(inputPeak[c], meterDecay);
        kmeter::fall(outputPeak[c], meterDecay);
        compGain[c] = deesserGain[c] = gateGain[c] = (float)meterDecay;
      } else {
        out = processChannel(c, s[c]);
      }
      kmeter::flush(inputPeak[c]);
      kmeter::flush(outputPeak[c]);
      kmeter::flush(compGain[c]);
      kmeter::flush(deesserGain[c]);
      kmeter::flush(gateGain[c]);
      outputs[c][i] = out;
    }
  }
}

// processChannel's stages for both channels over a stretch, one stage after
// another; each stage sees its samples in the same order.
void CKChannelEffect::processStretch(const float* const* in, float** outputs, VstInt32 start, int n, bool stereoIn) {
  // Switches are read once here, so a change takes effect at the next stretch. n must not exceed
  // kStretch.
  const bool cpInsert = values[kCpInsert] != 0.f, preEq = values[kCpPreEq] != 0.f;
  const float peakMode = values[kCpType] != 0.f ? 1.f : 0.f;
  // The input settings once for the stretch.
  const bool swapped = stereoIn && swap != 0.f, mono = stereoIn && values[kMono] != 0.f;
  const float phase = stereoIn ? phaseMode : 0.f;
  const bool flipLeft = phase == 1.f || phase == 2.f, flipRight = phase == 1.f || phase == 3.f;
  const float gain = inGainLin;
  for (int i = 0; i < n; ++i) {
    float s[2] = {in[0][start + i], in[1][start + i]};
    // A non-finite input sample counts as silence, so no stage state is lost.
    for (float& x : s)
      if (!std::isfinite(x)) x = 0.f;
    s[0] += kDenormalGuard;
    s[1] += kDenormalGuard;
    if (swapped) std::swap(s[0], s[1]);
    if (flipLeft) s[0] = -s[0];
    if (flipRight) s[1] = -s[1];
    if (mono) s[0] = s[1] = (s[0] + s[1]) / 2.f;
    for (int c = 0; c < 2; ++c) {
      const float v = gain * s[c];
      // The stages overwrite stretch in place, so the level after the input gain is kept apart for
      // the input meter at the end.
      inputLevels[c][i] = v;
      stretch[c][i] = v;
    }
  }
  // The compressor before or after the equaliser, over the stretch.
  auto compress = [&] {
    if (cpInsert) {
      // The block call takes a list of compressors; this strip passes a list of one, and gains[0]
      // receives its left and right readings.
      CCompressor* const compressors[1] = {&comp};
      float* const left[1] = {stretch[0]};
      float* const right[1] = {stretch[1]};
      float gains[1][2];
      CCompressor::processStereoBlocks(compressors, &peakMode, 1, left, right, n, gains);
      compGain[0] = flushDenormal(gains[0][0]);
      compGain[1] = flushDenormal(gains[0][1]);
    } else {
      compGain[0] = compGain[1] = flushDenormal((float)meterDecay);
    }
  };
  if (preEq) compress();
  if (values[kMasterEq] != 0.f) eq.processBlockStereo(stretch[0], stretch[1], n);
  if (!preEq) compress();
  // The de-esser, the gate and the colour stage keep a state for each
  // channel, so each runs over the stretch in turn.
  float last[2];
  if (values[kDsInsert] != 0.f) {
    // Plain floats stand in for the RelaxedFloat fields during the call, starting from the last
    // readings, and are stored back once.
    float gains[2] = {deesserGain[0], deesserGain[1]};
    deesser.processBlockStereo(stretch[0], stretch[1], n, gains);
    deesserGain[0] = gains[0];
    deesserGain[1] = gains[1];
  } else {
    deesserGain[0] = deesserGain[1] = (float)meterDecay;
  }
  if (values[kGateInsert] != 0.f) {
    float gains[2] = {gateGain[0], gateGain[1]};
    gate.processBlockStereo(stretch[0], stretch[1], n, gains);
    gateGain[0] = gains[0];
    gateGain[1] = gains[1];
  } else {
    gateGain[0] = gateGain[1] = (float)meterDecay;
  }
  if (analogOn == 1.f) analog.processBlockStereo(stretch[0], stretch[1], n, last);
  for (int c = 0; c < 2; ++c) {
    kmeter::flush(deesserGain[c]);
    kmeter::flush(gateGain[c]);
  }
  // Outputs are first written here, after the whole stretch has been read, so processing in place
  // works. The limiter then runs on the output buffers themselves, behind the output gain.
  for (int c = 0; c < 2; ++c) {
    float* o = outputs[c] + start;
    const float* v = stretch[c];
    for (int i = 0; i < n; ++i) o[i] = outGainLin * v[i];
  }
  if (values[kLimit] != 0.f) limiter.processBlockStereo(outputs[0] + start, outputs[1] + start, n);
  for (int c = 0; c < 2; ++c) {
    const float* o = outputs[c] + start;
    // The meters in locals for the loop: the output buffers cannot alias them.
    float inPeak = inputPeak[c], outPeak = outputPeak[c];
    const float* m = inputLevels[c];
    for (int i = 0; i < n; ++i) {
      kmeter::follow(inPeak, std::fabs(m[i]), meterDecay);
      kmeter::follow(outPeak, std::fabs(o[i]), meterDecay);
      inPeak = flushDenormalPredicted(inPeak);
      outPeak = flushDenormalPredicted(outPeak);
    }
    // The shared fields are written once per stretch, so a meter read from another thread sees
    // finished values.
    inputPeak[c] = inPeak;
    outputPeak[c] = outPeak;
  }
}
