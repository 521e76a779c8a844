/*
 * Runs two channel strips, each a compressor, an optional tube stage and an output gain, either
 * separately or linked. applyParameter turns normalised values into engine settings and atomic
 * gains. Each block starts with beginBlock, which carries out pending resets, then runs the linked
 * or unlinked loop, and ends with endBlock, which silences non-finite output, publishes the meter
 * levels and asks for a restart if a stage lost its state. suspend and resume only raise flags for
 * the next block. getMeterReading turns the published levels into the needle and glow values the
 * editor polls.
 */
#include "CCaddowAmplifierEffect.h"

#include <cmath>
#include <cstdio>

#include "CCaddowAmplifierEditor.h"
#include "CaddowAmplifierPrograms.h"
#include "DspCommon.h"
#include "LegacyValueTexts.h"
#include "RangeGuards.h"
#include "TextBuffer.h"
#include "ValueFormatters.h"

namespace {

using Fx = CCaddowAmplifierEffect;

const size_t kNameSize = 32;
// The formatters are given no buffer length, so the caller's buffer must have room for the text,
// up to this many characters.
const size_t kTextSize = 64;
// Full scale and "no reduction" on the meters.
const float kMeterScale = 0.75f;
// Peaks are raised to this power so that quiet ones still move the needle: a peak of 0.25 reads
// 0.25^0.485 * 0.75, about 0.38, and a peak of 1 reads 0.75.
const float kMeterLaw = 0.485f;
const double kGlowLaw = 0.485;
// A held peak falls by 20 dB in this many seconds.
const double kMeterFallSeconds = 0.6;

// Indexed by channel and then by ChannelParameter, so the order must follow that enumeration.
const char* const kChannelNames[2][Fx::kChannelParameters] = {
    {"Input Level A", "Threshold A", "Attack/Release A", "DC Adjust A", "GR Adjust A", "Tube-Drive A", "Meter Mode A",
     "Power A"},
    {"Input Level B", "Threshold B", "Attack/Release B", "DC Adjust B", "GR Adjust B", "Tube-Drive B", "Meter Mode B",
     "Power B"},
};

// A peak that takes a louder level at once and otherwise falls; the fall is
// worked out in double precision.
float follow(float peak, float level, double decay) {
  return level > peak ? level : static_cast<float>(peak * decay);
}

// The written block's non-finite samples as 0; false when there were any.
bool keepFinite(float** outputs, VstInt32 channels, VstInt32 frames) {
  // There is no early exit, because every bad sample in the block has to be replaced, not just
  // found.
  bool finite = true;
  for (VstInt32 c = 0; c < channels; ++c)
    for (VstInt32 i = 0; i < frames; ++i)
      if (!std::isfinite(outputs[c][i])) {
        outputs[c][i] = 0.f;
        finite = false;
      }
  return finite;
}

// Does not check the range: its callers first rule out indices outside the two channels.
int channelOf(VstInt32 index) { return index >= Fx::kChannelB ? 1 : 0; }

}  // namespace

const LegacyTraits CCaddowAmplifierEffect::kTraits = {
    "Caddow Amplifier", kNumParams, kNumPrograms, CCONST('C', 'a', 'm', '6'), CCONST('C', 'a', 'm', '6'), false,
    "rxp", "rxb", "RX-418 Bank 1", false};

// A stored value picks its row by position, value * 12 cut to a whole number, so reordering the
// rows changes what saved settings mean. The rows are not sorted by time.
const CCaddowAmplifierEffect::TimePair CCaddowAmplifierEffect::kTimeTable[kTimeSteps] = {
    {0.2f, 300.f, "0.02 - 300"}, {0.2f, 800.f, "0.02 - 800"}, {0.4f, 2000.f, "0.04 - 2s"},
    {0.8f, 5000.f, "0.08 - 5s"}, {0.2f, 2000.f, "0.02 - 2s"}, {0.2f, 10000.f, "0.02 - 10s"},
    {20.f, 300.f, "20 - 300"},   {80.f, 300.f, "80 - 300"},   {100.f, 300.f, "100 - 300"},
    {20.f, 800.f, "20 - 800"},   {80.f, 800.f, "80 - 800"},   {120.f, 1000.f, "120 - 1s"},
    {300.f, 1000.f, "300 - 1s"},
};

CCaddowAmplifierEffect::CCaddowAmplifierEffect(audioMasterCallback audioMaster)
    : CTarnwell(audioMaster, kTraits),
      engines{CAmpCompressor(getIntegerSampleRate()), CAmpCompressor(getIntegerSampleRate())},
      tubes{caddow::CTubeWarmer(getIntegerSampleRate()), caddow::CTubeWarmer(getIntegerSampleRate())} {
  for (int c = 0; c < 2; ++c) {
    inputGain[c].store(0.f);
    outputGain[c].store(0.f);
    publishedInputPeak[c].store(0.f);
    publishedOutputPeak[c].store(0.f);
    publishedReduction[c].store(0.f);
  }
  updateMeterDecay();
  CaddowAmplifierPrograms::fillValues(CaddowAmplifierPrograms::kWelcome, defaultValues);
  CaddowAmplifierPrograms::fillValues(CaddowAmplifierPrograms::kInit, initValues);
  // Comes last: it receives both value tables, and the engines and tubes that parameters act on
  // exist by now.
  completeConstruction(defaultValues, initValues);
}

CCaddowAmplifierEffect::~CCaddowAmplifierEffect() = default;

void CCaddowAmplifierEffect::fillFactoryPrograms() {
  for (int p = 0; p < CaddowAmplifierPrograms::kFactoryCount; ++p) {
    const CaddowAmplifierPrograms::Program& program = CaddowAmplifierPrograms::kFactory[p];
    // Factory program p goes into record p + 1, so record 0 is not written here.
    LegacyProgramRecord& record = getPrograms().record(p + 1);
    record.setName(program.name);
    CaddowAmplifierPrograms::fillValues(program, record.values());
  }
}

void CCaddowAmplifierEffect::getProgramRecordName(char* text) {
  CTarnwell::getProgramRecordName(text);
  copyProgramName(text);
}

// --- parameters ----------------------------------------------------------------------

void CCaddowAmplifierEffect::applyParameter(VstInt32 index, float value) {
  if (index < kChannelA || index >= kPrograms) return;
  const int c = channelOf(index);
  switch (index - (c == 0 ? kChannelA : kChannelB)) {
    case kInputLevel:
      engines[c].setInputLevel(value);
      // A second copy of the gain for getMeterReading, because the input peaks are measured before
      // the engine applies it.
      inputGain[c].store(CAmpCompressor::levelGain(value), std::memory_order_relaxed);
      break;
    // The engine squares its argument, so the setting works to the power 2.6: 0.5 becomes about
    // 0.406 and the threshold about 0.117.
    case kThreshold: engines[c].setThreshold(std::pow(clampUnit(value), 1.3f)); break;
    case kAttackRelease: applyTimeStep(c, value); break;
    case kDCAdjust: engines[c].setSlope(value); break;
    case kGRAdjust: outputGain[c].store(CAmpCompressor::levelGain(value), std::memory_order_relaxed); break;
    case kTubeDrive: tubes[c].setParam(caddow::CTubeWarmer::kDrive, value); break;
    default: break;  // Meter Mode and Power are read by the chains
  }
}

void CCaddowAmplifierEffect::applyTimeStep(int c, float value) {
  // Truncated toward zero; a step outside the table keeps the times.
  const float position = value * 12.f;
  // Written as a negated condition so that NaN is rejected as well. A value of 0.5 gives position
  // 6, the seventh row; 1 gives 12, the last one.
  if (!(position > -1.f && position < static_cast<float>(kTimeSteps))) return;
  const TimePair& pair = kTimeTable[static_cast<int>(position)];
  // A range from 0 to the table's time, taken at position 1, yields exactly that time.
  engines[c].setRelease(0.f, pair.releaseMs, 1.f);
  engines[c].setAttack(0.f, pair.attackMs, 1.f);
}

void CCaddowAmplifierEffect::getParameterName(VstInt32 index, char* text) {
  if (index == kLink) {
    TextBuffer::copyCut(text, kNameSize, "Link");
  } else if (index >= kChannelA && index < kPrograms) {
    const int c = channelOf(index);
    TextBuffer::copyCut(text, kNameSize, kChannelNames[c][index - (c ? kChannelB : kChannelA)]);
  } else {
    CTarnwell::getParameterName(index, text);
  }
}

void CCaddowAmplifierEffect::formatLevel(float value, char* text) {
  if (!(value > 0.f)) {
    std::snprintf(text, kTextSize, "oo");
    return;
  }
  std::snprintf(text, kTextSize, "%.1f dB", 20.0 * std::log10(static_cast<double>(CAmpCompressor::levelGain(value))));
}

void CCaddowAmplifierEffect::formatThreshold(float value, char* text) { LegacyValueTexts::formatThreshold(value, text); }

void CCaddowAmplifierEffect::formatRatio(float value, char* text) { LegacyValueTexts::formatRatio(value, text); }

void CCaddowAmplifierEffect::formatMeterMode(float value, char* text) {
  static const char* const kModes[] = {"In", "Out", "GR"};
  std::snprintf(text, kTextSize, "%s", kModes[truncToStep(value * 2.0, 2)]);
}

void CCaddowAmplifierEffect::formatTimeStep(float value, char* text) {
  std::snprintf(text, kTextSize, "%s", kTimeTable[truncToStep(value * 12.0, kTimeSteps - 1)].text);
}

void CCaddowAmplifierEffect::getParameterDisplay(VstInt32 index, char* text) {
  const float v = getParameter(index);
  if (index == kPrograms) {
    // 25.99 instead of 26 keeps a value of 1 at 25 after truncation; 0.5 gives 12.
    std::snprintf(text, kTextSize, "%d", truncToStep(v * 25.99, 1 << 30));
    return;
  }
  if (index == kLink) {
    formatOnOff(v, text);
    return;
  }
  if (index < kChannelA || index >= kPrograms) {
    *text = 0;
    return;
  }
  switch (index - (channelOf(index) ? kChannelB : kChannelA)) {
    case kInputLevel:
    case kGRAdjust: formatLevel(v, text); break;
    case kThreshold: formatThreshold(v, text); break;
    case kAttackRelease: formatTimeStep(v, text); break;
    // The host gets a ratio here, while the editor's own field shows the same setting through
    // formatScale100.
    case kDCAdjust: formatRatio(v, text); break;
    case kTubeDrive: formatScale100(v, text); break;
    case kMeterMode: formatMeterMode(v, text); break;
    case kPower: formatOnOff(v, text); break;
    default: *text = 0;
  }
}

// --- host calls ----------------------------------------------------------------------

void CCaddowAmplifierEffect::updateMeterDecay() {
  const VstInt32 rate = getIntegerSampleRate();
  // At 44100 Hz this is 26460 samples, so each one multiplies the peak by about 10^(-1/26460) and
  // the full 0.6 s leaves a tenth, which is -20 dB.
  const double samples = kMeterFallSeconds * (rate >= 1 ? rate : kDefaultSampleRate);
  meterDecay.store(1.0 / std::pow(10.0, 1.0 / samples) + kDenormalGuardD, std::memory_order_relaxed);
}

void CCaddowAmplifierEffect::setSampleRate(float rate) {
  // The base class takes the rate first, because the meter decay and the engines read it back
  // through getIntegerSampleRate.
  CTarnwell::setSampleRate(rate);
  updateMeterDecay();
  for (int c = 0; c < 2; ++c) {
    tubes[c].setSampleRate(rate);
    // The engines' times follow the host's rate too.
    engines[c].setSampleRate(getIntegerSampleRate());
  }
}

// Nothing is reset here: the flag is only raised and beginBlock acts on it, so this call does not
// disturb state that a running block may be using.
void CCaddowAmplifierEffect::suspend() { tubeResetPending.store(true); }

void CCaddowAmplifierEffect::resume() {
  // A resume starts every stage from rest: detectors, DC blockers, tape.
  tubeResetPending.store(true);
  // Adds the compressors' detectors and the tubes' restart to the reset that suspend asks for.
  restartPending.store(true);
}

// --- processing ----------------------------------------------------------------------

void CCaddowAmplifierEffect::Meters::fallSwitchedOff(double decay) {
  inputPeak = static_cast<float>(inputPeak * decay);
  outputPeak = static_cast<float>(outputPeak * decay);
  // Set afresh rather than decayed, so the GR reading, 0.75 minus this, drops to practically 0
  // while a channel is switched off.
  reductionLevel = static_cast<float>(kMeterScale * decay);
}

// Falling peaks would otherwise end in denormal numbers, which many processors handle slowly.
void CCaddowAmplifierEffect::Meters::flush() {
  inputPeak = flushDenormal(inputPeak);
  outputPeak = flushDenormal(outputPeak);
  reductionLevel = flushDenormal(reductionLevel);
}

// Read once for the whole block, so a change to one of these four values waits for the next block,
// whereas the engines' own settings act from the next sample.
CCaddowAmplifierEffect::ChannelSwitches CCaddowAmplifierEffect::switchesOf(int c) const {
  ChannelSwitches s;
  s.on = storedValue(channelParameter(c, kPower)) != 0.f;
  s.tube = storedValue(channelParameter(c, kTubeDrive)) > 0.f;
  s.followsGR = storedValue(channelParameter(c, kMeterMode)) == 1.f;
  s.outputGain = outputGain[c].load(std::memory_order_relaxed);
  return s;
}

void CCaddowAmplifierEffect::beginBlock() {
  // exchange reads and clears the flag in one step, so a request raised just afterwards by another
  // thread is kept for the next block.
  if (restartPending.exchange(false)) {
    for (int c = 0; c < 2; ++c) {
      engines[c].reset();
      tubes[c].restart();
    }
  }
  if (tubeResetPending.exchange(false))
    for (caddow::CTubeWarmer& tube : tubes) tube.reset();
}

void CCaddowAmplifierEffect::endBlock(float** outputs, VstInt32 channels, VstInt32 frames) {
  // The running meters are written sample by sample; getMeterReading sees only these atomic
  // copies, renewed once a block.
  for (int c = 0; c < 2; ++c) {
    publishedInputPeak[c].store(meters[c].inputPeak, std::memory_order_relaxed);
    publishedOutputPeak[c].store(meters[c].outputPeak, std::memory_order_relaxed);
    publishedReduction[c].store(meters[c].reductionLevel, std::memory_order_relaxed);
  }
  // A stage that lost its state starts again from rest at the next block.
  const bool finite = keepFinite(outputs, channels, frames);
  if (!finite || !engines[0].isSettled() || !engines[1].isSettled()) restartPending.store(true);
}

void CCaddowAmplifierEffect::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  if (storedValue(kLink) > 0.5f)
    processLinked(inputs, outputs, frames, true);
  else
    processUnlinked(inputs, outputs, frames, true);
}

// Unlinked, the host's output count is held to 0..2, so a count of 1 runs channel A alone.
void CCaddowAmplifierEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                          VstInt32 outputCount) {
  if (storedValue(kLink) > 0.5f)
    processLinked(inputs, outputs, frames, true);
  else
    runUnlinked(inputs, outputs, frames, outputCount < 0 ? 0 : (outputCount > 2 ? 2 : outputCount), true);
}

void CCaddowAmplifierEffect::processUnlinked(float** inputs, float** outputs, VstInt32 frames, bool replacing) {
  runUnlinked(inputs, outputs, frames, 2, replacing);
}

void CCaddowAmplifierEffect::runUnlinked(float** inputs, float** outputs, VstInt32 frames, int channels,
                                         bool replacing) {
  beginBlock();
  const double decay = meterDecay.load(std::memory_order_relaxed);
  const ChannelSwitches switches[2] = {switchesOf(0), switchesOf(1)};
  for (VstInt32 i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      const ChannelSwitches& s = switches[c];
      Meters& m = meters[c];
      // The meters and a bypassed channel take the sample as the engine does.
      const float x = CAmpCompressor::enteringSample(inputs[c][i]);
      // With Power off this stays the bounded input: neither the input gain nor the output gain
      // applies.
      float y = x;
      if (!s.on) {
        m.fallSwitchedOff(decay);
      } else {
        m.inputPeak = follow(m.inputPeak, std::fabs(x), decay);
        float sample;
        // Each channel has its own engine here, hence detector 0 in both. A gain of 0.6 makes the
        // reduction 0.4 * 0.75 = 0.3.
        const float reduction = kMeterScale * engines[c].process(0, x, &sample);
        if (s.tube) tubes[c].process(0, sample, &sample);
        if (s.followsGR) m.reductionLevel = follow(m.reductionLevel, std::fabs(reduction), decay);
        y = s.outputGain * sample;
        m.outputPeak = follow(m.outputPeak, std::fabs(y), decay);
      }
      m.flush();
      if (replacing)
        outputs[c][i] = y;
      else
        outputs[c][i] += y;
    }
  }
  endBlock(outputs, channels, frames);
}

// Channel A's engine and switches serve both sides, so B's input level, threshold, times and slope
// do not affect the sound. B keeps its output gain and the drive held in tubes[1]. engines[1] is
// not run, and its detector stays as the last unlinked block left it.
void CCaddowAmplifierEffect::processLinked(float** inputs, float** outputs, VstInt32 frames, bool replacing) {
  beginBlock();
  const double decay = meterDecay.load(std::memory_order_relaxed);
  const ChannelSwitches a = switchesOf(0);
  const float gainB = outputGain[1].load(std::memory_order_relaxed);
  for (VstInt32 i = 0; i < frames; ++i) {
    float left = CAmpCompressor::enteringSample(inputs[0][i]);
    float right = CAmpCompressor::enteringSample(inputs[1][i]);
    if (!a.on) {
      // Power B is not consulted: linked, channel A's switch serves both.
      for (Meters& m : meters) m.fallSwitchedOff(decay);
    } else {
      meters[0].inputPeak = follow(meters[0].inputPeak, std::fabs(left), decay);
      meters[1].inputPeak = follow(meters[1].inputPeak, std::fabs(right), decay);
      // The inputs are passed by value, so the same variables can take the results.
      const float reduction = kMeterScale * engines[0].processStereo(left, right, &left, &right);
      if (a.tube) {
        tubes[0].process(0, left, &left);
        tubes[1].process(0, right, &right);
      }
      if (a.followsGR)
        for (Meters& m : meters) m.reductionLevel = follow(m.reductionLevel, std::fabs(reduction), decay);
      left *= a.outputGain;
      right *= gainB;
      meters[0].outputPeak = follow(meters[0].outputPeak, std::fabs(left), decay);
      meters[1].outputPeak = follow(meters[1].outputPeak, std::fabs(right), decay);
    }
    for (Meters& m : meters) m.flush();
    outputs[0][i] = left;
    outputs[1][i] = right;
  }
  endBlock(outputs, 2, frames);
}

// --- meters ----------------------------------------------------------------------------

float CCaddowAmplifierEffect::getMeterReading(VstInt32 index) {
  if (index == kMeterA || index == kMeterB) {
    const int c = index == kMeterB;
    const float mode = storedValue(channelParameter(c, kMeterMode));
    if (mode == 0.f)
      return std::pow(publishedInputPeak[c].load(std::memory_order_relaxed) *
                          inputGain[c].load(std::memory_order_relaxed),
                      kMeterLaw) *
             kMeterScale;
    if (mode == 0.5f) return std::pow(publishedOutputPeak[c].load(std::memory_order_relaxed), kMeterLaw) * kMeterScale;
    // Inverted, so the needle rests at 0.75 without reduction; a gain of 0.6, published as 0.3,
    // reads 0.45. The mode values 0, 0.5 and 1 are exact as floats, which is why plain equality
    // can tell them apart.
    if (mode == 1.f) return kMeterScale - publishedReduction[c].load(std::memory_order_relaxed);
    return 0.f;
  }
  if (index == kGlowA || index == kGlowB) {
    const int c = index == kGlowB;
    if (!(storedValue(channelParameter(c, kTubeDrive)) > 0.f && storedValue(channelParameter(c, kPower)) > 0.f))
      return 0.f;
    const double peak = publishedInputPeak[c].load(std::memory_order_relaxed);
    // A tube that is on but idle still glows at 0.1; a peak of 1 gives the full 1.0.
    return static_cast<float>(std::pow(peak, kGlowLaw) * 0.9 + 0.1);
  }
  return 0.f;
}

CTarnwellEditor* CCaddowAmplifierEffect::createEditor() { return new CCaddowAmplifierEditor(this); }
