/*
 * Turns parameter changes into stage settings, runs the strip sample by sample, and supplies the
 * value texts and meter readings. The table kParameters routes this: the row of an index gives its
 * name, its text law and its setting type in the equaliser or the compressor. applyParameter
 * stores a gain or marks a bit, and processBlock starts with beginBlock, which carries out a
 * requested restart, then a new rate, then the marked parameters. The switches are read once per
 * block, and the meter peaks stay with the audio thread until the block ends, when the copies for
 * getMeterReading are refreshed.
 */
#include "CCaddowConsoleEffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CCaddowConsoleEditor.h"
#include "CaddowConsolePrograms.h"
#include "DspCommon.h"
#include "LegacyLevelLaw.h"
#include "LegacyValueTexts.h"
#include "RangeGuards.h"
#include "TarnwellVendorCodes.h"
#include "TextBuffer.h"
#include "ValueFormatters.h"

namespace {

using Fx = CCaddowConsoleEffect;

const size_t kNameSize = 32;
// The formatters get a bare pointer and print up to this many bytes, so a caller's buffer must
// hold at least 64.
const size_t kTextSize = 64;
const float kNeedleScale = 0.75f;
const double kMeterLaw = 0.485;
// A held peak falls by 20 dB in this many seconds.
const double kMeterFallSeconds = 0.6;
const float kLimiterReleaseMs = 75.f;
// A finite input beyond this is held to it before any recursive stage.
const float kInputBound = 1000.f;
const VstInt32 kLowestRate = 44100;

// Where a parameter goes: the equaliser's or the compressor's setting type,
// or neither (-1), and how its value reads.
enum class Text { OnOff, HighPass, Level, Threshold, Ratio, Attack, Release, Scale100, BassDb, MidDb, TrebleDb,
                  BassFreq, LowMidFreq, HighMidFreq, TrebleFreq, MeterMode };
// A type of -1 on both sides means that forwardParameter has nothing to hand on: the value is read
// as a switch in readSwitches or handled by name in applyParameter.
struct ParameterRow {
  VstInt32 index;
  const char* name;
  int eqType;
  int compressorType;
  Text text;
};
// The rows must stand in the order of the Parameter enum, because rowOf finds them by position
// (index - 2). The assertion below checks the number of rows, not their order.
const ParameterRow kParameters[] = {
    {Fx::kHPF, "HPF", CEQTone::kHighPassStep, -1, Text::HighPass},
    {Fx::kEQCP, "EQ-CP", -1, -1, Text::OnOff},
    {Fx::kBrickWall, "BrickWall", -1, -1, Text::OnOff},
    {Fx::kPhase, "Phase", -1, -1, Text::OnOff},
    {Fx::kInputLevel, "Input Level", -1, -1, Text::Level},
    {Fx::kOutputLevel, "Output Level", -1, -1, Text::Level},
    {Fx::kThreshold, "Threshold", -1, CMerrowCompressor::kThreshold, Text::Threshold},
    {Fx::kCompression, "Compression", -1, CMerrowCompressor::kRatio, Text::Ratio},
    {Fx::kAttack, "Attack", -1, CMerrowCompressor::kAttack, Text::Attack},
    {Fx::kRelease, "Release", -1, CMerrowCompressor::kRelease, Text::Release},
    {Fx::kCompressor, "Compressor", -1, -1, Text::OnOff},
    {Fx::kPeakRms, "Peak/RMS", -1, CMerrowCompressor::kBlend, Text::OnOff},
    {Fx::kTubeWarmth, "TubeWarmth", -1, -1, Text::OnOff},
    {Fx::kTubeDrive, "Tube-Drive", -1, -1, Text::Scale100},
    {Fx::kPower, "Power", -1, -1, Text::OnOff},
    {Fx::kBass, "Bass", CEQTone::kBassGain, -1, Text::BassDb},
    {Fx::kBassFreq, "Bass Freq", CEQTone::kBassFrequency, -1, Text::BassFreq},
    {Fx::kBassEqType, "Bass Eq Type", CEQTone::kBassType, -1, Text::OnOff},
    {Fx::kBassOnOff, "Bass OnOff", CEQTone::kBassOn, -1, Text::OnOff},
    {Fx::kLowMid, "Low Mid", CEQTone::kLowMidGain, -1, Text::MidDb},
    {Fx::kLowMidFreq, "Low Mid Freq", CEQTone::kLowMidFrequency, -1, Text::LowMidFreq},
    {Fx::kLowMidOnOff, "Low Mid OnOff", CEQTone::kLowMidOn, -1, Text::OnOff},
    {Fx::kLowMidQ, "Low Mid Q", CEQTone::kLowMidQ, -1, Text::OnOff},
    {Fx::kHighMid, "High Mid", CEQTone::kHighMidGain, -1, Text::MidDb},
    {Fx::kHighMidFreq, "High Mid Freq", CEQTone::kHighMidFrequency, -1, Text::HighMidFreq},
    {Fx::kHighMidOnOff, "High Mid OnOff", CEQTone::kHighMidOn, -1, Text::OnOff},
    {Fx::kHighMidQ, "High Mid Q", CEQTone::kHighMidQ, -1, Text::OnOff},
    {Fx::kTreble, "Treble", CEQTone::kTrebleGain, -1, Text::TrebleDb},
    {Fx::kTrebleFreq, "Treble Freq", CEQTone::kTrebleFrequency, -1, Text::TrebleFreq},
    {Fx::kTrebleEqType, "Treble Eq Type", CEQTone::kTrebleType, -1, Text::OnOff},
    {Fx::kTrebleOnOff, "Treble OnOff", CEQTone::kTrebleOn, -1, Text::OnOff},
    {Fx::kMeterMode, "Meter Mode", -1, -1, Text::MeterMode},
};
static_assert(sizeof kParameters / sizeof kParameters[0] == Fx::kPrograms - Fx::kHPF, "one row per parameter");

// Null for indexes 0 and 1, for kPrograms and for anything beyond, so callers test the result
// before using it.
const ParameterRow* rowOf(VstInt32 index) {
  return index >= Fx::kHPF && index < Fx::kPrograms ? &kParameters[index - Fx::kHPF] : nullptr;
}

const char* const kHighPassTexts[] = {"80 Hz", "60 Hz", "40 Hz", "30 Hz", "20 Hz", "Off"};
const char* const kMeterModeTexts[] = {"In", "Out", "GR"};
// The four frequency tables list the same steps in the same order as the tables in CEQTone; change
// both together or the text no longer names the frequency in use.
const char* const kBassFreqTexts[] = {"22 Hz",  "33 Hz",  "50 Hz",  "70 Hz",  "100 Hz", "160 Hz", "230 Hz",
                                      "320 Hz", "420 Hz", "520 Hz", "620 Hz", "720 Hz", "820 Hz"};
const char* const kLowMidFreqTexts[] = {"200 Hz", "300 Hz", "400 Hz", "500 Hz",  "600 Hz",  "700 Hz", "800 Hz",
                                        "900 Hz", "1 Khz",  "1.5 Khz", "2 Khz", "2.5 Khz", "3 Khz"};
const char* const kHighMidFreqTexts[] = {"1.2 Khz", "1.6 Khz", "1.8 Khz", "2.2 Khz", "2.8 Khz", "3.2 Khz", "3.8 Khz",
                                         "4.2 Khz", "4.8 Khz", "5.2 Khz", "5.8 Khz", "6.2 Khz", "6.8 Khz"};
const char* const kTrebleFreqTexts[] = {"2 Khz", "3 Khz",  "4 Khz",  "5 Khz",  "6 Khz",  "7 Khz", "8 Khz",
                                        "9 Khz", "10 Khz", "12 Khz", "14 Khz", "16 Khz", "18 Khz"};

// The step int(x * steps) of a table of count texts, or -1 beyond it.
int stepOf(float value, float steps, int count) {
  const float position = value * steps;
  // The cast truncates toward zero, so positions between -1 and 0 still give step 0. Written as a
  // negated test so that NaN also ends as -1 and never reaches the cast. Example: 0.5 * 12 is step
  // 6, "230 Hz" in the bass table.
  if (!(position > -1.f && position < static_cast<float>(count))) return -1;
  return static_cast<int>(position);
}

// Leaves text untouched when the value lies beyond the table, so the caller has to put something
// valid there first.
void writeStep(float value, float steps, const char* const* texts, int count, char* text) {
  const int step = stepOf(value, steps, count);
  if (step >= 0) std::snprintf(text, kTextSize, "%s", texts[step]);
}

// Rises to a new peak at once and falls by the factor decay per call, so it must be called once
// per sample for the fall time to hold.
float follow(float peak, float level, double decay) {
  return level > peak ? level : static_cast<float>(peak * decay);
}

float enteringSample(float x) {
  // Tested first because NaN would pass both comparisons below unchanged, and an infinity would
  // become a full 1000 instead of silence.
  if (!std::isfinite(x)) return 0.f;
  return x > kInputBound ? kInputBound : (x < -kInputBound ? -kInputBound : x);
}

// The written block's non-finite samples as 0; false when there were any.
bool keepFinite(float** outputs, VstInt32 channels, VstInt32 frames) {
  // The scan goes on after the first bad sample so that each one is zeroed. processBlock puts this
  // call on the left of its ||, which makes it run whatever the compressor's gain is.
  bool finite = true;
  for (VstInt32 c = 0; c < channels; ++c)
    for (VstInt32 i = 0; i < frames; ++i)
      if (!std::isfinite(outputs[c][i])) {
        outputs[c][i] = 0.f;
        finite = false;
      }
  return finite;
}

// Index 2 is bit 0 and index 33 is bit 31. Any other index would shift out of range, so
// applyParameter calls this only once a row has been found.
uint32_t bitOf(VstInt32 index) { return uint32_t(1) << (index - Fx::kHPF); }
// The word is full with 32 parameters; one more needs a wider type here and in pendingParameters.
static_assert(Fx::kPrograms - Fx::kHPF <= 32, "one bit per parameter");

}  // namespace

const LegacyTraits CCaddowConsoleEffect::kTraits = {
    "Caddow Console", kNumParams, kNumPrograms, CCONST('C', 'c', 'n', '6'), CCONST('C', 'c', 'n', '6'), false,
    "tnp", "tnb", "TN-513 Bank 1", false};

CCaddowConsoleEffect::CCaddowConsoleEffect(audioMasterCallback audioMaster)
    : CTarnwell(audioMaster, kTraits),
      eq(getIntegerSampleRate()),
      tube(getIntegerSampleRate()),
      comp(AudioEffectX::getSampleRate(), CMerrowCompressor::Form::Switched),
      limiter(CBrickWallLimiter::Start::TableOnly) {
  // The stages are set up directly here, not through pendingRate, so the meter fall and the
  // limiter release are valid before the first block.
  const VstInt32 rate = getIntegerSampleRate() < kLowestRate ? kLowestRate : getIntegerSampleRate();
  meterDecay = decayFor(rate);
  limiter.setRelease(kLimiterReleaseMs, static_cast<float>(rate));
  limiter.reset();
  // The array has no initial values of its own and must be filled before it is handed on.
  CaddowConsolePrograms::fillValues(CaddowConsolePrograms::kInitial, defaultValues);
  completeConstruction(defaultValues);
}

CCaddowConsoleEffect::~CCaddowConsoleEffect() = default;

CTarnwellEditor* CCaddowConsoleEffect::createEditor() { return new CCaddowConsoleEditor(this); }

void CCaddowConsoleEffect::fillFactoryPrograms() {
  for (int p = 0; p < CaddowConsolePrograms::kFactoryCount; ++p) {
    const CaddowConsolePrograms::Program& program = CaddowConsolePrograms::kFactory[p];
    // Factory programs go into records 1 and up; record 0 is not written here. Within a record the
    // values start at kHPF, so entries 0 and 1 are left as they are.
    LegacyProgramRecord& record = getPrograms().record(p + 1);
    record.setName(program.name);
    for (int k = 0; k < CaddowConsolePrograms::kValues; ++k) record.values()[kHPF + k] = program.values[k];
  }
}

// --- parameters ----------------------------------------------------------------------

float CCaddowConsoleEffect::incomingValue(VstInt32 index, float value) {
  // In plain value mode the host sends step numbers, which are brought to the 0 to 1 range here:
  // attack 6 becomes 0.5, and meter mode 1 becomes exactly 0.5, the value readSwitches compares
  // with. Parameters not listed arrive as 0 to 1 in both modes.
  if (plainValueMode.load(std::memory_order_relaxed)) {
    switch (index) {
      case kAttack:
      case kRelease:
      case kBassFreq:
      case kLowMidFreq:
      case kHighMidFreq:
      case kTrebleFreq:
        value = (value < 0.f ? 0.f : (value > 12.f ? 12.f : value)) / 12.f;
        break;
      case kMeterMode: value = (value < 0.f ? 0.f : (value > 2.f ? 2.f : value)) * 0.5f; break;
      // Step 5 becomes 1.0, the off position. There is no clamp here because the range check below
      // allows this parameter up to 2.
      case kHPF: value *= 0.2f; break;
      default: break;
    }
  }
  // A host's NaN counts as 0 and values stay in the range every law keeps
  // finite; the high-pass keeps the steps past its table, which change nothing.
  if (!std::isfinite(value)) return 0.f;
  const float top = index == kHPF ? 2.f : 1.f;
  return value < 0.f ? 0.f : (value > top ? top : value);
}

// Runs on the thread that changes the value. The gains are turned into factors here so that the
// audio thread only loads them, and the drive goes to the tube at once; equaliser and compressor
// settings are only marked.
void CCaddowConsoleEffect::applyParameter(VstInt32 index, float value) {
  if (index == kInputLevel) inputGain.store(LegacyLevelLaw::levelGain(value), std::memory_order_relaxed);
  if (index == kOutputLevel) outputGain.store(LegacyLevelLaw::levelGain(value), std::memory_order_relaxed);
  if (index == kTubeDrive) tube.setParam(caddow::CTubeWarmer::kDrive, value);
  const ParameterRow* row = rowOf(index);
  // The release order pairs with the acquire in applyPendingParameters: whatever was written
  // before the bit was set is visible to the audio thread once it sees the bit.
  if (row && (row->eqType >= 0 || row->compressorType >= 0))
    pendingParameters.fetch_or(bitOf(index), std::memory_order_release);
}

// Called from beginBlock's steps only, since it changes coefficients that the sample loop uses.
void CCaddowConsoleEffect::forwardParameter(VstInt32 index, float value) {
  const ParameterRow* row = rowOf(index);
  if (!row) return;
  if (row->eqType >= 0) eq.setParam(row->eqType, value);
  if (row->compressorType >= 0) comp.setParam(row->compressorType, value);
}

void CCaddowConsoleEffect::getParameterName(VstInt32 index, char* text) {
  if (const ParameterRow* row = rowOf(index))
    TextBuffer::copyCut(text, kNameSize, row->name);
  else
    CTarnwell::getParameterName(index, text);
}

void CCaddowConsoleEffect::formatLevelDb(float value, char* text) {
  // Catches zero, negative values and NaN before the logarithm.
  if (!(value > 0.f)) {
    std::snprintf(text, kTextSize, "oo");
    return;
  }
  std::snprintf(text, kTextSize, "%.1f dB", 20.0 * std::log10(static_cast<double>(LegacyLevelLaw::levelGain(value))));
}

// The text follows the knob's step, not the raw value: 0.5 is step 6, so b is 0.5 and the time
// 0.25 * 499 + 1 = 125.75, shown as "125.8 ms". Steps 0 and 1 get two decimals; the range is 1 to
// 500 ms.
void CCaddowConsoleEffect::formatAttack(float value, char* text) {
  const int k = stepOf(value, 12.f, 13);
  if (k < 0) return;
  const float b = static_cast<float>(k) / 12.f;
  const float ms = static_cast<float>(static_cast<double>(b) * b) * 499.f + 1.f;
  std::snprintf(text, kTextSize, k < 2 ? "%.2f ms" : "%.1f ms", static_cast<double>(ms));
}

// The same square law from 50 to 6000 ms. Step 4 gives 5950 / 9 + 50, shown as "711.1 ms"; from
// step 5 on the decimals are dropped.
void CCaddowConsoleEffect::formatRelease(float value, char* text) {
  const int k = stepOf(value, 12.f, 13);
  if (k < 0) return;
  const float b = static_cast<float>(k) / 12.f;
  const float ms = static_cast<float>(static_cast<double>(b) * b) * 5950.f + 50.f;
  std::snprintf(text, kTextSize, k < 5 ? "%.1f ms" : "%.f ms", static_cast<double>(ms));
}

// The three gain texts use the spans of kBands in CEQTone (48, 32 and 40 dB) and have to change
// with them. A value of 0.75 reads 12.00 dB for the bass, 8.00 dB for the mids and 10.00 dB for
// the treble.
void CCaddowConsoleEffect::formatBassGain(float value, char* text) {
  std::snprintf(text, kTextSize, "%.2f dB", static_cast<double>(value * 48.f - 24.f));
}

void CCaddowConsoleEffect::formatMidGain(float value, char* text) {
  std::snprintf(text, kTextSize, "%.2f dB", static_cast<double>(value * 32.f - 16.f));
}

void CCaddowConsoleEffect::formatTrebleGain(float value, char* text) {
  std::snprintf(text, kTextSize, "%.2f dB", static_cast<double>(value * 40.f - 20.f));
}

void CCaddowConsoleEffect::formatBassFreq(float value, char* text) {
  writeStep(value, 12.f, kBassFreqTexts, 13, text);
}
void CCaddowConsoleEffect::formatLowMidFreq(float value, char* text) {
  writeStep(value, 12.f, kLowMidFreqTexts, 13, text);
}
void CCaddowConsoleEffect::formatHighMidFreq(float value, char* text) {
  writeStep(value, 12.f, kHighMidFreqTexts, 13, text);
}
void CCaddowConsoleEffect::formatTrebleFreq(float value, char* text) {
  writeStep(value, 12.f, kTrebleFreqTexts, 13, text);
}

// The text is emptied first, so an index without a row, or a step beyond its table such as a
// high-pass value of 2, shows as blank.
void CCaddowConsoleEffect::getParameterDisplay(VstInt32 index, char* text) {
  *text = 0;
  const float v = getParameter(index);
  if (index == kPrograms) {
    std::snprintf(text, kTextSize, "%d", truncToStep(v * 25.99, 1 << 30));
    return;
  }
  const ParameterRow* row = rowOf(index);
  if (!row) return;
  switch (row->text) {
    case Text::OnOff: formatOnOff(v, text); break;
    case Text::HighPass: writeStep(v, 5.f, kHighPassTexts, 6, text); break;
    // Levels read as a knob position from 0.00 to 10.00 here; formatLevelDb gives the same value
    // in decibels.
    case Text::Level: std::snprintf(text, kTextSize, "%.2f", static_cast<double>(v * 10.f)); break;
    case Text::Threshold: LegacyValueTexts::formatThreshold(v, text); break;
    case Text::Ratio: LegacyValueTexts::formatRatio(v, text); break;
    case Text::Attack: formatAttack(v, text); break;
    case Text::Release: formatRelease(v, text); break;
    case Text::Scale100: formatScale100(v, text); break;
    case Text::BassDb: formatBassGain(v, text); break;
    case Text::MidDb: formatMidGain(v, text); break;
    case Text::TrebleDb: formatTrebleGain(v, text); break;
    case Text::BassFreq: formatBassFreq(v, text); break;
    case Text::LowMidFreq: formatLowMidFreq(v, text); break;
    case Text::HighMidFreq: formatHighMidFreq(v, text); break;
    case Text::TrebleFreq: formatTrebleFreq(v, text); break;
    case Text::MeterMode: writeStep(v, 2.f, kMeterModeTexts, 3, text); break;
  }
}

// --- host calls ----------------------------------------------------------------------

VstIntPtr CCaddowConsoleEffect::vendorSpecific(VstInt32 lArg, VstIntPtr, void*, float) {
  // Any other code switches the mode off, not just a dedicated one. The return value is the new
  // state.
  const bool on = lArg == kTarnwellPlainValueOn;
  plainValueMode.store(on);
  return on ? 1 : 0;
}

VstInt32 CCaddowConsoleEffect::canDo(char* text) {
  if (!text) return -1;
  for (const char* yes : {"1in1out", "1in2out", "2in2out"})
    if (std::strcmp(text, yes) == 0) return 1;
  return -1;
}

double CCaddowConsoleEffect::decayFor(VstInt32 rate) const {
  // At 44100 Hz the fall takes 26460 samples, so each sample multiplies by 10^(-1/26460), about
  // 0.999913, and after 0.6 seconds a tenth of the peak is left.
  const double samples = kMeterFallSeconds * (rate >= 1 ? rate : kLowestRate);
  return 1.0 / std::pow(10.0, 1.0 / samples) + kDenormalGuardD;
}

void CCaddowConsoleEffect::setSampleRate(float rate) {
  CTarnwell::setSampleRate(rate);
  // pendingRate uses 0 for "no request", so a rate below 1 is replaced before it is stored. If
  // several rates arrive before the next block, only the last one is applied.
  const VstInt32 integerRate = getIntegerSampleRate();
  tube.setSampleRate(static_cast<float>(integerRate));
  // The meters, the equaliser, the compressor's times and the limiter's
  // release follow at the next block.
  pendingRate.store(integerRate >= 1 ? integerRate : kLowestRate);
}

// Only raises a flag, because the audio thread owns the stages' state.
void CCaddowConsoleEffect::resume() { restartPending.store(true); }

// --- processing ----------------------------------------------------------------------

void CCaddowConsoleEffect::restartStages() {
  // Clears the stages' running state but not the meters, which go on falling from where they were.
  eq.reset();
  tube.restart();
  limiter.reset();
  comp.restart();
}

void CCaddowConsoleEffect::applyPendingRate() {
  // Takes the request and clears it in one step, so a rate stored while this runs waits for the
  // next block instead of being lost.
  const VstInt32 rate = pendingRate.exchange(0);
  if (rate == 0) return;
  meterDecay = decayFor(rate);
  // This only stores the rate. The coefficients are computed in setParam, so the parameters must
  // be forwarded after it, as the loop below does.
  eq.setSampleRate(rate);
  limiter.setRelease(kLimiterReleaseMs, static_cast<float>(rate));
  comp.setSampleRate(static_cast<double>(rate));
  // The sections are designed again at the new rate.
  for (VstInt32 index : {kBassFreq, kLowMidFreq, kHighMidFreq, kTrebleFreq, kHPF})
    forwardParameter(index, storedValue(index));
}

void CCaddowConsoleEffect::applyPendingParameters() {
  // A parameter that moved several times since the last block is forwarded once, with its latest
  // value. A bit set after this exchange is handled at the next block.
  const uint32_t pending = pendingParameters.exchange(0, std::memory_order_acquire);
  if (!pending) return;
  for (VstInt32 index = kHPF; index < kPrograms; ++index)
    if (pending & bitOf(index)) forwardParameter(index, storedValue(index));
}

void CCaddowConsoleEffect::beginBlock() {
  // The rate comes before the parameters so that marked settings are designed at the new rate and
  // not computed twice with different results.
  if (restartPending.exchange(false)) restartStages();
  applyPendingRate();
  applyPendingParameters();
}

CCaddowConsoleEffect::Switches CCaddowConsoleEffect::readSwitches() const {
  Switches s;
  s.power = storedValue(kPower) != 0.f;
  s.tube = storedValue(kTubeWarmth) != 0.f;
  s.compressor = storedValue(kCompressor) != 0.f;
  s.eqFirst = storedValue(kEQCP) != 0.f;
  s.brickWall = storedValue(kBrickWall) != 0.f;
  s.phase = storedValue(kPhase) != 0.f;
  // The three modes are exact matches with 0, 0.5 and 1; a value in between sets none of the
  // flags.
  const float mode = storedValue(kMeterMode);
  s.meterIn = mode == 0.f;
  s.meterOut = mode == 0.5f;
  s.meterGR = mode == 1.f;
  s.inputGain = inputGain.load(std::memory_order_relaxed);
  s.outputGain = outputGain.load(std::memory_order_relaxed);
  return s;
}

void CCaddowConsoleEffect::Meters::flush() {
  // Falling peaks shrink toward zero without reaching it, and denormal floats can be very slow to
  // compute with.
  inputLeft = flushDenormal(inputLeft);
  inputRight = flushDenormal(inputRight);
  outputLeft = flushDenormal(outputLeft);
  outputRight = flushDenormal(outputRight);
  reduction = flushDenormal(reduction);
}

void CCaddowConsoleEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                        VstInt32 outputCount) {
  beginBlock();
  const Switches s = readSwitches();
  const double decay = meterDecay;
  // At most two outputs are written; further ones are left alone.
  const VstInt32 channels = outputCount < 1 ? 0 : (outputCount > 2 ? 2 : outputCount);
  Meters& m = meters;
  for (VstInt32 i = 0; i < frames; ++i) {
    float left = enteringSample(inputs[0][i]) + kDenormalGuard;
    // With a single input both sides carry the same signal, so the stereo stages below need no
    // mono case.
    float right = inputCount == 2 ? enteringSample(inputs[1][i]) + kDenormalGuard : left;
    if (!s.power) {
      m.inputLeft = static_cast<float>(m.inputLeft * decay);
      m.inputRight = static_cast<float>(m.inputRight * decay);
      m.outputLeft = static_cast<float>(m.outputLeft * decay);
      m.outputRight = static_cast<float>(m.outputRight * decay);
      // With the power off the needle should rest: 0.75 minus 0.75 * 0.999913 leaves about 0.00007
      // in the gain reduction mode.
      m.reduction = static_cast<float>(decay * kNeedleScale);
    } else {
      left *= s.inputGain;
      right *= s.inputGain;
      if (s.tube) {
        tube.process(0, left, &left);
        tube.process(1, right, &right);
      }
      m.inputLeft = follow(m.inputLeft, std::fabs(left), decay);
      m.inputRight = follow(m.inputRight, std::fabs(right), decay);
      double reduction = 0.0;
      // Only one of the two compressor calls can run, chosen by eqFirst. With the compressor off
      // neither does.
      if (s.compressor && !s.eqFirst) reduction = comp.processStereo(left, right, &left, &right);
      eq.process(0, left, &left);
      eq.process(1, right, &right);
      if (s.compressor && s.eqFirst) reduction = comp.processStereo(left, right, &left, &right);
      if (s.compressor) {
        // The stored value jumps up and falls slowly, and the needle shows 0.75 minus it, so the
        // needle drops at once and climbs back slowly.
        if (s.meterGR) m.reduction = follow(m.reduction, static_cast<float>(std::fabs(reduction)), decay);
      } else {
        m.reduction = 1.f;
      }
      left *= s.outputGain;
      right *= s.outputGain;
      // Comes after the output gain, so raising the output level drives the limiter harder instead
      // of lifting its result.
      if (s.brickWall) {
        left = limiter.step(0, left);
        right = limiter.step(1, right);
      }
      if (s.meterOut) {
        m.outputLeft = follow(m.outputLeft, std::fabs(left), decay);
        m.outputRight = follow(m.outputRight, std::fabs(right), decay);
      }
    }
    m.flush();
    // Outside the power branch, so inversion also works with the strip switched off. The peaks use
    // absolute values and do not depend on it.
    if (s.phase) {
      left = -left;
      right = -right;
    }
    // Both inputs of this frame were read before either output is written, so a host may pass the
    // same buffers for input and output.
    if (channels > 0) outputs[0][i] = left;
    if (channels > 1) outputs[1][i] = right;
  }
  publishedInputLeft.store(m.inputLeft, std::memory_order_relaxed);
  publishedOutputLeft.store(m.outputLeft, std::memory_order_relaxed);
  publishedReduction.store(m.reduction, std::memory_order_relaxed);
  // A stage that lost its state starts again from rest at the next block.
  if (!keepFinite(outputs, channels, frames) || !std::isfinite(comp.gain())) restartPending.store(true);
}

// --- meters ----------------------------------------------------------------------------

float CCaddowConsoleEffect::getMeterReading(VstInt32 index) {
  if (index == kNeedle) {
    const float mode = storedValue(kMeterMode);
    if (mode == 0.f) {
      // The exponent lifts low levels: a product of 0.25 gives 0.25^0.485, about 0.51, and a
      // reading of about 0.38.
      const double level = static_cast<double>(inputGain.load(std::memory_order_relaxed)) *
                           publishedInputLeft.load(std::memory_order_relaxed);
      return static_cast<float>(std::pow(level, kMeterLaw) * kNeedleScale);
    }
    if (mode == 0.5f)
      return static_cast<float>(std::pow(static_cast<double>(publishedOutputLeft.load(std::memory_order_relaxed)),
                                         kMeterLaw) *
                                kNeedleScale);
    if (mode == 1.f) return kNeedleScale - publishedReduction.load(std::memory_order_relaxed);
    return 0.f;
  }
  if (index == kTubeLamp) {
    if (storedValue(kTubeWarmth) == 0.f) return 0.f;
    const double glow = std::pow(static_cast<double>(publishedInputLeft.load(std::memory_order_relaxed)), kMeterLaw);
    // With the power on, the lamp keeps a base glow of 0.1 in silence, and a peak of 0.25 gives
    // about 0.56. With it off there is no base, so the lamp fades out with the falling peak.
    return static_cast<float>(storedValue(kPower) == 0.f ? glow : glow * 0.9 + 0.1);
  }
  return 0.f;
}
