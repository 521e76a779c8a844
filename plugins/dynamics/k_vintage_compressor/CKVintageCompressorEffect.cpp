/*
 * Splits the signal into three bands, compresses and limits them, mixes them back and shapes the
 * sum with one of seven curves. applyParameter stores each setting in kept and passes it on to the
 * compressor, crossover, gain or equaliser concerned. Stereo output is processed stage by stage in
 * short stretches by processStretch, single-channel output sample by sample by processFrames; both
 * run the same chain on the same objects, so a change to one belongs in the other. Both also write
 * the meters array, from which getParameter serves the editor.
 */
#include "CKVintageCompressorEffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "CKVintageCompressorEditor.h"
#include "FloatLanes.h"
#include "KMeters.h"
#include "KTexts.h"

namespace {

using Fx = CKVintageCompressorEffect;

// The crossover at 250 Hz and 4 kHz (log(3.9682539) and log(63.49206) over
// log(253.97)); attack and release: the square roots of 0.098196395 and
// 0.09070707.
constexpr float kLowMidWelcome = 0x1.fdc9fep-3f;
constexpr float kHiMidWelcome = 0x1.7fd0b8p-1f;
// Squared and put through the text formulas, these give 499 times 0.098196395 plus 1, or 50 ms of
// attack, and 4950 times 0.09070707 plus 50, or 499 ms of release.
constexpr float kAttackWelcome = 0x1.40e23ep-2f;
constexpr float kReleaseWelcome = 0x1.346786p-2f;

// In parameter order, with six rows per compressor. Index arithmetic throughout the file relies on
// that spacing and on Active, Mode, Threshold, Ratio, Attack, Release within a group.
constexpr ParameterRow kRows[Fx::kNumParams] = {
    Fx::row("Low Mid Freq", kLowMidWelcome),
    Fx::row("Hi Mid Freq", kHiMidWelcome),
    Fx::row("Low Freq Gain", 0.5f),
    Fx::row("Low Freq Solo", 0.f),
    Fx::row("Mid Freq Gain", 0.5f),
    Fx::row("Mid Freq Solo", 0.f),
    Fx::row("Hi Freq Gain", 0.5f),
    Fx::row("Hi Freq Solo", 0.f),
    Fx::row("CP1 Active", 0.f),
    Fx::row("CP1 Mode", 0.f),
    Fx::row("CP1 Threshold", 1.f),
    Fx::row("CP1 Ratio", 1.f / 3.f),
    Fx::row("CP1 Attack", kAttackWelcome),
    Fx::row("CP1 Release", kReleaseWelcome),
    Fx::row("CP2 Active", 0.f),
    Fx::row("CP2 Mode", 0.f),
    Fx::row("CP2 Threshold", 1.f),
    Fx::row("CP2 Ratio", 1.f / 3.f),
    Fx::row("CP2 Attack", kAttackWelcome),
    Fx::row("CP2 Release", kReleaseWelcome),
    Fx::row("CP3 Active", 0.f),
    Fx::row("CP3 Mode", 0.f),
    Fx::row("CP3 Threshold", 1.f),
    Fx::row("CP3 Ratio", 1.f / 3.f),
    Fx::row("CP3 Attack", kAttackWelcome),
    Fx::row("CP3 Release", kReleaseWelcome),
    Fx::row("Input Gain", 0.5f),
    Fx::row("Output Gain", 0.5f),
    Fx::row("Curve Mode", 0.f),
    Fx::row("Limit", 0.f),
    Fx::row("Swap", 0.f),
    Fx::row("Mono", 0.f),
    Fx::row("Master Bypass", 0.f),
};
static_assert(parameterRowsFit(kRows), "K-Vintage Compressor parameter rows");

// Indexed by curve number, like the section table below; the two must keep the same order.
const char* const kCurveNames[Fx::kCurves] = {"Linear",   "Hi Boost", "Lo Boost", "Hi Atten",
                                              "Lo Atten", "Smaile",   "Sad"};

// Low shelf, high shelf, high-pass, low-pass.
const float kCurveSections[Fx::kCurves][4] = {
    {0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}, {1, 1, 0, 0}, {0, 0, 1, 1},
};

// Switches whose kept value is a flag.
bool isFlag(VstInt32 index) {
  switch (index) {
    case Fx::kLowSolo:
    case Fx::kMidSolo:
    case Fx::kHiSolo:
    case Fx::kSwap:
    case Fx::kMono:
    case Fx::kMasterBypass:
      return true;
    default:
      // Active and Mode are the first two of a compressor's six parameters. Index 15 gives (15 -
      // 8) % 6 = 1, the mode of the second compressor.
      if (index >= Fx::kCp1Active && index < Fx::kInputGain) {
        const int k = (index - Fx::kCp1Active) % 6;
        return k == Fx::kActive || k == Fx::kMode;
      }
      return false;
  }
}

float flag(float value) { return value != 0.f ? 1.f : 0.f; }

// kmeter::follow, then kmeter::flush, choosing without a branch.
inline void followAndFlush(float& meter, float v, double coefficient) {
  // A louder sample is taken at once, otherwise the level decays by the coefficient. A NaN sample
  // fails the comparison, so the meter goes on falling and does not take it in.
  const float fallen = static_cast<float>(meter * coefficient);
  meter = flushDenormal(v > meter ? v : fallen);
}

}  // namespace

CKVintageCompressorEffect::CKVintageCompressorEffect(audioMasterCallback audioMaster)
    : CKEffect(audioMaster, kNumParams, CCONST('K', 'v', 'c', '8'), "K-Vintage Compressor", kNumPrograms,
               kRows, Refused::kNan),
      crossover(static_cast<int>(getSampleRate())),
      compressor1(static_cast<int>(getSampleRate()), CCompressor::Form::KVintageCompressor),
      compressor2(static_cast<int>(getSampleRate()), CCompressor::Form::KVintageCompressor),
      compressor3(static_cast<int>(getSampleRate()), CCompressor::Form::KVintageCompressor),
      curveEq(static_cast<int>(getSampleRate()), CParametricEQ::Form::KVintageCompressor) {
  // Slots 2 to 4 hold the compressors' gains, which start at 1, meaning no reduction; the level
  // slots are left alone here.
  for (int c = 0; c < 2; ++c)
    for (int g = 2; g < 5; ++g) meters[c][g] = 1.f;
  for (CLimit* l : {&lowLimiter, &midLimiter, &highLimiter, &outputLimiter}) {
    l->setRelease(kLimiterReleaseMs, internalRate);
    l->reset();
  }
  meterFall = kmeter::fallCoefficient(internalRate);
  // Runs after the crossover, compressors, equaliser and limiters are set up. It writes the
  // default programs that fillFactoryPrograms builds on.
  completeConstruction();
}

CKVintageCompressorEffect::~CKVintageCompressorEffect() = default;

AEffEditor* CKVintageCompressorEffect::createEditor() { return new CKVintageCompressorEditor(this); }

void CKVintageCompressorEffect::fillFactoryPrograms() {
  // Holds just the values in which the programs differ. cp1 and cp3 set both Active and Mode of
  // their compressor, while the second compressor has a separate mode.
  struct Row {
    const char* name;
    float lowMid, hiMid, gain, cp1, cp1Threshold, cp2Mode, cp2, cp2Threshold, cp2Ratio, cp3, cp3Threshold, cp3Attack,
        curveValue, limit;
  };
  // Positions on the scale of frequencyOf: 0.123741 is about 125 Hz and 0.83732 about 6.5 kHz.
  const float lo250 = 0.24892f, lo125 = 0.123741f, hi4k = 0.749639f, hi65 = 0.83732f;
  // Sixths select a curve through curveOf: 5/6 gives curve 5 and 1/6 gives curve 1.
  const float smile = 5.f / 6.f, hiBoost = 1.f / 6.f;
  const Row rows[kNumPrograms - 1] = {
      {"Final Master", lo125, hi65, 0.680556f, 1, 0.73125f, 0, 1, 0.7525f, 0.344444f, 1, 0.65625f, 0.612168f, 0, 1},
      {"Mastering Class A", lo125, hi65, 0.605556f, 1, 0.73125f, 0, 1, 0.7525f, 0.344444f, 1, 0.65625f, 0.612168f, 0,
       1},
      {"Mastering High curve", lo125, hi65, 0.605556f, 1, 0.73125f, 0, 1, 0.7525f, 0.344444f, 1, 0.65625f, 0.612168f,
       hiBoost, 1},
      {"Peak Limiter", lo250, hi4k, 0.5f, 0, 1, 0, 0, 1, 0.333333f, 0, 1, 0.313363f, 0, 1},
      {"Smile Limiter", lo250, hi4k, 0.5f, 0, 1, 0, 0, 1, 0.333333f, 0, 1, 0.313363f, smile, 1},
      {"Smile Master", lo125, hi65, 0.680556f, 1, 0.73125f, 0, 1, 0.7525f, 0.344444f, 1, 0.65625f, 0.612168f, smile, 1},
  };
  // Program 0 keeps the defaults; program p takes row p - 1.
  for (VstInt32 p = 1; p < kNumPrograms; ++p) {
    const Row& r = rows[p - 1];
    // Each starts from the defaults completeConstruction wrote.
    float* v = bank.values(p);
    v[kLowMidFreq] = r.lowMid;
    v[kHiMidFreq] = r.hiMid;
    v[kLowGain] = v[kMidGain] = v[kHiGain] = r.gain;
    // Common values go to the three bands first. The second band's ratio and the third band's
    // attack are replaced below, so this loop has to stay ahead of them.
    for (int b = 0; b < kBands; ++b) {
      float* c = v + kCp1Active + 6 * b;
      c[kRatio] = 0.333333f;
      c[kAttack] = 0.313363f;
      c[kRelease] = 0.301176f;
    }
    v[kCp1Active + kActive] = r.cp1;
    v[kCp1Active + kMode] = r.cp1;
    v[kCp1Active + kThreshold] = r.cp1Threshold;
    v[kCp2Active + kActive] = r.cp2;
    v[kCp2Active + kMode] = r.cp2Mode;
    v[kCp2Active + kThreshold] = r.cp2Threshold;
    v[kCp2Active + kRatio] = r.cp2Ratio;
    v[kCp3Active + kActive] = r.cp3;
    v[kCp3Active + kMode] = r.cp3;
    v[kCp3Active + kThreshold] = r.cp3Threshold;
    v[kCp3Active + kAttack] = r.cp3Attack;
    v[kCurveMode] = r.curveValue;
    v[kLimit] = r.limit;
    bank.setName(p, r.name);
  }
}

// Equal steps of x multiply the frequency by equal factors: 0 gives 63 Hz and 1 gives 63 times
// 253.97, about 16 kHz.
float CKVintageCompressorEffect::frequencyOf(float x) { return 63.f * std::pow(253.97f, x); }

float CKVintageCompressorEffect::gainOf(float x) {
  // Cuts to whole decibels from -24 to 24. With 48.99 in place of 48, the top still cuts to 48,
  // and 0.5 gives 24.495, cut to 24, hence 0 dB.
  const float db = std::trunc(48.99f * x) - 24.f;
  return static_cast<float>(std::pow(10.0, db / 20.0));
}

int CKVintageCompressorEffect::curveOf(float x) {
  // Rounding the product to float before the cut matters: 5/6 as a float lies slightly below the
  // fraction, yet the rounded product is 5. A cut of the unrounded product would give 4.
  const float product = 6.f * x;
  int n = static_cast<int>(product);
  // Keeps the number within the curve tables, which designCurve indexes without a further check.
  return n < 0 ? 0 : (n > kCurves - 1 ? kCurves - 1 : n);
}

const char* CKVintageCompressorEffect::curveName(int n) { return kCurveNames[n < 0 ? 0 : (n > 6 ? 6 : n)]; }

// Sets the four sections on each call, including those the curve does not use, so that nothing of
// the previous curve stays on. For curve 5 the two shelves get 1 and the two passes 0.
void CKVintageCompressorEffect::designCurve() {
  const float* on = kCurveSections[curve];
  curveEq.setBand(CParametricEQ::kLowShelf, 2.f, 150.f, 1.f, 0, on[0]);
  curveEq.setBand(CParametricEQ::kHighShelf, 2.f, 10000.f, 1.f, 0, on[1]);
  curveEq.setBand(CParametricEQ::kHighPass, 0.f, 75.f, 2.f, 0, on[2]);
  curveEq.setBand(CParametricEQ::kLowPass, 0.f, 14000.f, 2.f, 0, on[3]);
}

void CKVintageCompressorEffect::setSampleRate(float rate) {
  // A NaN rate fails the comparison too and becomes 44100.
  if (!(rate >= 44100.f)) rate = 44100.f;
  CTarnwellVST::setSampleRate(rate);
  meterFall = kmeter::fallCoefficient(internalRate);
  const float whole = static_cast<float>(internalRate);
  crossover.setSampleRate(whole);
  for (CCompressor* c : {&compressor1, &compressor2, &compressor3}) c->setSampleRate(whole);
  // The limiters' release is set from a time in milliseconds and the rate, so it has to be set
  // again whenever the rate changes.
  for (CLimit* l : {&lowLimiter, &midLimiter, &highLimiter, &outputLimiter}) {
    l->setRelease(kLimiterReleaseMs, internalRate);
    l->reset();
  }
  curveEq.setSampleRate(whole);
  // The curve is designed again at the new rate from the kept curve number,
  // not through setParameter, which in plain-value mode would read the
  // normalised value as a curve number.
  designCurve();
}

// Clears the processing objects' running state; the kept settings and the meters array are not
// touched.
void CKVintageCompressorEffect::resetDsp() {
  crossover.reset();
  for (CCompressor* c : {&compressor1, &compressor2, &compressor3}) c->reset();
  curveEq.reset();
  for (CLimit* l : {&outputLimiter, &lowLimiter, &midLimiter, &highLimiter}) l->reset();
}

// Curve Mode takes the curve number.
float CKVintageCompressorEffect::fromPlainValue(VstInt32 index, float value) {
  if (index != kCurveMode) return value;
  const float n = value < 0.f ? 0.f : (value > 6.f ? 6.f : value);
  // The small addition keeps the product in curveOf above the whole number, so the cut cannot land
  // one curve too low: 3 becomes 0.5001, then 3.0006, then 3.
  return n / 6.f + 0.0001f;
}

// Stores the value first, then passes it on. The index must be a valid parameter, as it is used on
// kept unchecked.
void CKVintageCompressorEffect::applyParameter(VstInt32 index, float value) {
  kept[index] = isFlag(index) ? flag(value) : value;
  if (index >= kCp1Active && index < kInputGain) {
    CCompressor* compressors[kBands] = {&compressor1, &compressor2, &compressor3};
    // Dividing by 6 picks the compressor and the remainder picks its parameter: index 17 gives 9 /
    // 6 = 1 and 9 % 6 = 3, the ratio of the second compressor.
    CCompressor& c = *compressors[(index - kCp1Active) / 6];
    switch ((index - kCp1Active) % 6) {
      case kThreshold:
        // Threshold is passed reversed, so its default 1 reaches the compressor as 0.
        c.setParam(1, 0.f, 0.f, 1.f - value, 1.f);
        break;
      case kRatio:
        c.setParam(2, 1.f, 10.f, value, 2.f);
        break;
      case kAttack:
        // Attack and release are given the same ranges that their texts print, 1 to 500 ms and 50
        // to 5000 ms.
        c.setParam(3, 1.f, 500.f, value, 2.f);
        break;
      case kRelease:
        c.setParam(4, 50.f, 5000.f, value, 2.f);
        break;
      // Active and Mode need no call here; the processing loops read them from kept.
      default:
        break;
    }
  }
  switch (index) {
    case kLowMidFreq:
      crossover.setLowFreq(frequencyOf(value));
      break;
    case kHiMidFreq:
      crossover.setHighFreq(frequencyOf(value));
      break;
    case kLowGain:
      // The band gain lives in the band's compressor and is applied nowhere else in this class, so
      // a band whose compressor is switched off passes without it.
      compressor1.setParam(5, 0.f, 0.f, value, 1.5f);
      break;
    case kMidGain:
      compressor2.setParam(5, 0.f, 0.f, value, 1.5f);
      break;
    case kHiGain:
      compressor3.setParam(5, 0.f, 0.f, value, 1.5f);
      break;
    case kInputGain:
      inputGain = gainOf(value);
      break;
    case kOutputGain:
      outputGain = gainOf(value);
      break;
    case kCurveMode:
      curveMode = value;
      // curve must be updated before designCurve, which reads it. The raw value stays in
      // curveMode, which the loops test to decide whether the equaliser runs.
      curve = curveOf(value);
      designCurve();
      break;
    default:
      break;
  }
}

// Each channel's meter slots are 0 for the band sum, 1 for the output, 2 to 4 for the compressors'
// gains and 5 to 7 for the band levels. Gains and band levels are reported from the left channel;
// sum and output have one index per side. Other indices return 0.
float CKVintageCompressorEffect::getParameter(VstInt32 index) {
  if (index >= 0 && index < kNumParams) return kept[index];
  switch (index) {
    case kMeterGain1:
    case kMeterGain2:
    case kMeterGain3:
      return meters[0][2 + index - kMeterGain1];
    case kMeterSumLeft:
    case kMeterSumRight:
      return kmeter::shaped(meters[index - kMeterSumLeft][0]);
    case kMeterOutputLeft:
    case kMeterOutputRight:
      return kmeter::shaped(meters[index - kMeterOutputLeft][1]);
    case kMeterLowBand:
    case kMeterMidBand:
    case kMeterHighBand:
      return meters[0][5 + index - kMeterLowBand];
    default:
      return 0.f;
  }
}

void CKVintageCompressorEffect::formatFrequency(float value, char* text) {
  const float f = frequencyOf(value);
  // Switching at 999 keeps a value such as 999.96 from being printed as 1000.0 Hz; it reads 1.0
  // Khz.
  if (f > 999.f)
    std::snprintf(text, kFormattedTextSize, "%.1f Khz", (double)(f / 1000.f));
  else
    std::snprintf(text, kFormattedTextSize, "%.1f Hz", (double)f);
}
void CKVintageCompressorEffect::formatBandGain(float value, char* text) { ktext::decibels(value, 36.f, 18.f, text); }
void CKVintageCompressorEffect::formatThreshold(float value, char* text) { ktext::decibels(value, 80.f, 80.f, text); }
void CKVintageCompressorEffect::formatRatio(float value, char* text) { ktext::ratio(value, 9.f, 1.f, text); }
void CKVintageCompressorEffect::formatAttack(float value, char* text) {
  std::snprintf(text, kFormattedTextSize, "%.f ms", (double)(499.f * value * value + 1.f));
}
void CKVintageCompressorEffect::formatRelease(float value, char* text) {
  std::snprintf(text, kFormattedTextSize, "%.f ms", (double)(4950.f * value * value + 50.f));
}
void CKVintageCompressorEffect::formatLevel(float value, char* text) { ktext::decibels(value, 48.f, 24.f, text); }

void CKVintageCompressorEffect::getParameterDisplay(VstInt32 index, char* text) {
  // An index out of range leaves text untouched.
  if (index < 0 || index >= kNumParams) return;
  const float v = kept[index];
  if (index >= kCp1Active && index < kInputGain) {
    switch ((index - kCp1Active) % 6) {
      case kActive:
        formatOnOff(v, text);
        break;
      case kMode:
        formatPeakRms(v, text);
        break;
      case kThreshold:
        formatThreshold(v, text);
        break;
      case kRatio:
        formatRatio(v, text);
        break;
      case kAttack:
        formatAttack(v, text);
        break;
      case kRelease:
        formatRelease(v, text);
        break;
    }
    return;
  }
  switch (index) {
    case kLowMidFreq:
    case kHiMidFreq:
      formatFrequency(v, text);
      break;
    case kLowGain:
    case kMidGain:
    case kHiGain:
      formatBandGain(v, text);
      break;
    case kInputGain:
    case kOutputGain:
      formatLevel(v, text);
      break;
    case kCurveMode:
      // Uses the curve number that applyParameter derived, so the name matches the curve in use.
      std::snprintf(text, kFormattedTextSize, "%s", curveName(curve));
      break;
    case kSwap:
      formatTwoState(v, "R/L", "L/R", text);
      break;
    default:
      formatOnOff(v, text);
      break;  // solos, Limit, Mono, Master Bypass
  }
}

// Program and bank requests get the same answer, the current program's record. The pointer leads
// into the bank, which keeps ownership.
VstInt32 CKVintageCompressorEffect::getChunk(void** data, bool) {
  if (!data || !bank.isValid(curProgram)) return 0;
  // The record as held, not refreshed from the parameters.
  *data = bank.data(curProgram);
  return bank.recordSize();
}

VstInt32 CKVintageCompressorEffect::setChunk(void* data, VstInt32 byteSize, bool) {
  // The record goes into program 0 whichever program was current.
  curProgram = 0;
  // A longer record is refused, as it would overrun the slot. A shorter one is accepted and
  // overwrites just its own length, so the rest of program 0 stays as it was.
  if (byteSize > bank.recordSize()) return 0;
  if (!data || byteSize <= 0) return 0;
  std::memcpy(bank.data(0), data, byteSize);
  // The copied bytes may lack an end of string, and the name is read as a string below.
  bank.terminateName(0);
  // A garbled record applies as far as its values make sense: a NaN keeps
  // the setting it meets (and the record takes that setting) and the rest
  // are held to 0..1, in the record too. Like every host call, the values
  // pass to the audio thread.
  float* record = bank.values(0);
  for (VstInt32 i = 0; i < kNumParams; ++i) {
    if (std::isnan(record[i]))
      record[i] = currentValue(i);
    else
      submitParameter(i, record[i]);
  }
  setProgramName(bank.name(0));
  setProgram(0);
  return 1;
}

void CKVintageCompressorEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                             VstInt32 outputCount) {
  // Missing buffers or empty counts leave the outputs untouched.
  if (!inputs || !outputs || frames <= 0 || inputCount <= 0 || outputCount <= 0) return;
  const int channels = outputCount < 2 ? outputCount : 2;
  // A single input feeds both sides.
  float* in[2] = {inputs[0], inputCount > 1 ? inputs[1] : inputs[0]};
  // The stretch code writes both sides, so a single output takes the sample loop. That loop still
  // gets both inputs, because Swap and Mono can bring the right one into the left.
  if (channels < 2) {
    processFrames(in, outputs, 0, frames, channels);
    return;
  }
  for (VstInt32 first = 0; first < frames; first += kStretch) {
    // The last stretch takes what remains, so n does not exceed the size of processStretch's
    // buffers.
    const int n = frames - first < kStretch ? static_cast<int>(frames - first) : kStretch;
    processStretch(in[0] + first, in[1] + first, outputs[0] + first, outputs[1] + first, n);
  }
}

// Stage after stage over the stretch, each stage as the sample loop steps
// it: a stage's steps keep their order, and stages with state shared by
// both channels (the compressors' level, the limiters' gain) step left then
// right each frame.
void CKVintageCompressorEffect::processStretch(const float* inLeft, const float* inRight, float* outLeft,
                                               float* outRight, int n) {
  // The local buffers hold kStretch frames, so a longer call would write past them.
  if (n <= 0 || n > kStretch) return;
  // The meters are worked on as plain local floats and written back once at the end, so a reader
  // sees them change per stretch and not per frame.
  float m[2][8];
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k < 8; ++k) m[c][k] = meters[c][k];
  const float fallF = static_cast<float>(meterFall);
  const double fall = meterFall;
  float y[2][kStretch];
  if (kept[kMasterBypass] != 0.f) {
    for (int i = 0; i < n; ++i) {
      y[0][i] = inLeft[i] + kDenormalGuard;
      y[1][i] = inRight[i] + kDenormalGuard;
    }
    // Under bypass the levels decay once per frame, as in the sample loop, while the three gains
    // are set to the constant fall coefficient.
    for (int c = 0; c < 2; ++c) {
      float* mc = m[c];
      for (int i = 0; i < n; ++i)
        for (int k : {0, 1, 5, 6, 7}) {
          kmeter::fall(mc[k], fall);
          kmeter::flush(mc[k]);
        }
      for (int k = 2; k < 5; ++k) mc[k] = flushDenormal(fallF);
    }
  } else {
    // Switches are read once per stretch, so a change made meanwhile takes effect with the next
    // one.
    const bool swap = kept[kSwap] != 0.f, mono = kept[kMono] != 0.f;
    float band[kBands][2][kStretch];
    if (mono) {
      for (int i = 0; i < n; ++i) {
        float ab[2] = {inLeft[i] + kDenormalGuard, inRight[i] + kDenormalGuard};
        if (swap) std::swap(ab[0], ab[1]);
        ab[0] = 0.5f * ab[0] + 0.5f * ab[1];
        ab[1] = 0.5f * ab[0] + 0.5f * ab[1];
        band[1][0][i] = inputGain * ab[0];
        band[1][1][i] = inputGain * ab[1];
      }
    } else {
      // The scaled input is written to the mid band's buffers, which then serve as the input of
      // the crossover.
      lanes::guardedScale(swap ? inRight : inLeft, inputGain, band[1][0], n);
      lanes::guardedScale(swap ? inLeft : inRight, inputGain, band[1][1], n);
    }
    // Low and high go to their own buffers, and the mid band replaces the input it was split from.
    crossover.splitBlockStereo(band[1][0], band[1][1], band[0][0], band[0][1], band[2][0], band[2][1], n);
    // The band meters read the bands as they leave the crossover.
    float split[kBands][2][kStretch];
    // The copy is needed because compressors and limiters overwrite the band buffers before the
    // meters are computed.
    std::memcpy(split, band, sizeof split);
    CCompressor* const all[kBands] = {&compressor1, &compressor2, &compressor3};
    CLimit* const bandLimiters[kBands] = {&lowLimiter, &midLimiter, &highLimiter};
    const bool limit = kept[kLimit] != 0.f;
    // The bands whose compressor is on are packed to the front of these arrays, since the call
    // below takes a list without gaps.
    CCompressor* active[kBands];
    float modes[kBands];
    float* lefts[kBands];
    float* rights[kBands];
    bool on[kBands];
    int count = 0;
    for (int b = 0; b < kBands; ++b) {
      const RelaxedFloat* cp = &kept[kCp1Active + 6 * b];
      on[b] = cp[kActive] != 0.f;
      if (!on[b]) {
        // A compressor that is off shows the same constant as under bypass, not a gain left over
        // from earlier.
        m[0][2 + b] = m[1][2 + b] = flushDenormal(fallF);
        continue;
      }
      active[count] = all[b];
      modes[count] = cp[kMode];
      lefts[count] = band[b][0];
      rights[count] = band[b][1];
      ++count;
    }
    float scaled[kBands][2];
    CCompressor::processStereoBlocks(active, modes, count, lefts, rights, n, scaled);
    // j walks the packed list while b walks the bands. With low and high on, the high band is b =
    // 2 but j = 1, so its gains are in scaled[1].
    for (int j = 0, b = 0; b < kBands; ++b) {
      if (!on[b]) continue;
      m[0][2 + b] = flushDenormal(scaled[j][0]);
      m[1][2 + b] = flushDenormal(scaled[j][1]);
      // Band limiters run for bands with an active compressor; a band that skips its compressor
      // skips its limiter too.
      if (limit) bandLimiters[b]->processBlockStereo(band[b][0], band[b][1], n);
      ++j;
    }
    const bool soloOn[kBands] = {kept[kLowSolo] != 0.f, kept[kMidSolo] != 0.f, kept[kHiSolo] != 0.f};
    const int soloed = soloOn[0] + soloOn[1] + soloOn[2];
    float sum[2][kStretch];
    for (int c = 0; c < 2; ++c) {
      // Soloing all three bands sounds the same as soloing none. With low and high soloed the
      // count is 2 and the mid band is left out.
      if (soloed == 0 || soloed == kBands) {
        lanes::sum3(band[0][c], band[1][c], band[2][c], sum[c], n);
      } else {
        for (int i = 0; i < n; ++i) {
          float s = 0.f;
          for (int b = 0; b < kBands; ++b)
            if (soloOn[b]) s += band[b][c][i];
          sum[c][i] = s;
        }
      }
      lanes::scale(sum[c], outputGain, y[c], n);
    }
    // Tests the parameter value, not the curve number: 0 skips the equaliser, while 0.1 still runs
    // it although curveOf gives curve 0.
    if (curveMode != 0.f) curveEq.processBlockStereo(y[0], y[1], n);
    // The clamp follows the limiter, so with Limit on no sample leaves outside -1 to 1 even where
    // the limiter lets a peak through.
    if (limit) {
      outputLimiter.processBlockStereo(y[0], y[1], n);
      for (int c = 0; c < 2; ++c) lanes::clampUnit(y[c], n);
    }
    // The ten level meters side by side.
    float sumL = m[0][0], outL = m[0][1], sumR = m[1][0], outR = m[1][1];
    float level[2][kBands];
    for (int c = 0; c < 2; ++c)
      for (int b = 0; b < kBands; ++b) level[c][b] = m[c][5 + b];
    // Band levels come from the copies taken before compression, the sums from before the output
    // gain, and the outputs from the end of the chain.
    for (int i = 0; i < n; ++i) {
      for (int c = 0; c < 2; ++c)
        for (int b = 0; b < kBands; ++b) followAndFlush(level[c][b], split[b][c][i], fall);
      followAndFlush(sumL, sum[0][i], fall);
      followAndFlush(outL, y[0][i], fall);
      followAndFlush(sumR, sum[1][i], fall);
      followAndFlush(outR, y[1][i], fall);
    }
    for (int c = 0; c < 2; ++c)
      for (int b = 0; b < kBands; ++b) m[c][5 + b] = level[c][b];
    m[0][0] = sumL;
    m[0][1] = outL;
    m[1][0] = sumR;
    m[1][1] = outR;
  }
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k < 8; ++k) meters[c][k] = m[c][k];
  // Outputs are written after the inputs of this stretch have been read, so a host may pass the
  // same buffers for both.
  std::memcpy(outLeft, y[0], n * sizeof(float));
  std::memcpy(outRight, y[1], n * sizeof(float));
}

// The chain of processStretch taken one sample at a time. Stages keep their state in the same
// objects, so a host can change its channel count between blocks without a second set of filters.
void CKVintageCompressorEffect::processFrames(float* const* in, float** outputs, VstInt32 first, VstInt32 frames,
                                              int channels) {
  CCompressor* compressors[kBands] = {&compressor1, &compressor2, &compressor3};
  CLimit* bandLimiters[kBands] = {&lowLimiter, &midLimiter, &highLimiter};
  const float fallF = static_cast<float>(meterFall);
  const RelaxedFloat* solo[kBands] = {&kept[kLowSolo], &kept[kMidSolo], &kept[kHiSolo]};
  for (VstInt32 i = first; i < first + frames; ++i) {
    // Both sides are read before this frame's output is written, which matters when input and
    // output share a buffer.
    float ab[2] = {in[0][i] + kDenormalGuard, in[1][i] + kDenormalGuard};
    const bool bypassed = kept[kMasterBypass] != 0.f;
    if (!bypassed) {
      // Swap comes before the mono mix, the order processStretch uses.
      if (kept[kSwap] != 0.f) std::swap(ab[0], ab[1]);
      if (kept[kMono] != 0.f) {
        ab[0] = 0.5f * ab[0] + 0.5f * ab[1];
        ab[1] = 0.5f * ab[0] + 0.5f * ab[1];
      }
    }
    for (int c = 0; c < channels; ++c) {
      RelaxedFloat* m = meters[c];
      float y;
      if (bypassed) {
        y = ab[c];
        kmeter::fall(m[0], meterFall);
        kmeter::fall(m[1], meterFall);
        m[2] = m[3] = m[4] = fallF;
        for (int b = 5; b < 8; ++b) kmeter::fall(m[b], meterFall);
      } else {
        const float x = inputGain * ab[c];
        float band[kBands];
        crossover.split(c, x, &band[0], &band[1], &band[2]);
        // The band meters have to be updated here, because the compressors below overwrite band.
        for (int b = 0; b < kBands; ++b) kmeter::follow(m[5 + b], band[b], meterFall);
        for (int b = 0; b < kBands; ++b) {
          const RelaxedFloat* cp = &kept[kCp1Active + 6 * b];
          if (cp[kActive] != 0.f) {
            // Returns the gain for the meter and replaces the band's sample with the compressed
            // one, which the limiter then changes in place.
            m[2 + b] = compressors[b]->process(c, cp[kMode], band[b], &band[b]);
            if (kept[kLimit] != 0.f) bandLimiters[b]->process(band[b]);
          } else {
            m[2 + b] = fallF;
          }
        }
        const int soloed = (*solo[0] != 0.f) + (*solo[1] != 0.f) + (*solo[2] != 0.f);
        float s;
        if (soloed == 0 || soloed == kBands) {
          // Low and mid are added first, then high; float sums can round differently in another
          // order.
          s = (band[0] + band[1]) + band[2];
        } else {
          s = 0.f;
          for (int b = 0; b < kBands; ++b)
            if (*solo[b] != 0.f) s += band[b];
        }
        y = outputGain * s;
        if (curveMode != 0.f) curveEq.process(c, y, &y);
        if (kept[kLimit] != 0.f) {
          outputLimiter.process(y);
          y = y > 1.f ? 1.f : (y < -1.f ? -1.f : y);
        }
        // Slot 0 takes the sum before the output gain, slot 1 the finished sample.
        kmeter::follow(m[0], s, meterFall);
        kmeter::follow(m[1], y, meterFall);
      }
      // Decaying levels shrink towards zero, so they are flushed after each update to keep
      // denormals out of the next multiplication.
      for (int k = 0; k < 8; ++k) kmeter::flush(m[k]);
      outputs[c][i] = y;
    }
  }
}
