/*
 * Turns five normalised parameters into the settings of a stereo equaliser and sends audio through
 * it. setParameter stores a value, applySetting translates the stored value into a frequency, a
 * gain or an output factor, and redesign hands the whole set to eq. The audio side reads the same
 * state: processBlock copies input to output while LO FREQ stands in the middle and otherwise runs
 * eq. A new sample rate takes the same road by applying LO FREQ again.
 */
#include "CBrannockConsoleEQEffect.h"

#include <cmath>
#include <cstdio>

#include "CBrannockConsoleEQEditor.h"
#include "EditorLink.h"
#include "TextBuffer.h"

namespace {

// Hosts recognise a VST plug-in by this code, so changing it would cut saved sessions off from the
// plug-in.
const VstInt32 kUniqueId = CCONST('B', 'c', 'q', '3');
// Hosts hand out parameter text buffers of at least this size in practice.
const size_t kTextSize = 32;

const float kLowGainsDb[CBrannockConsoleEQEffect::kGainSteps] = {-16.f, -14.f, -12.f, -10.f, -8.f, -6.f, -4.f, -2.f,
                                                                  0.f,   2.f,   4.f,   6.f,   8.f,   10.f, 12.f};
// The boost side moves in 2.4 dB steps while the panel scale reads 2 dB.
const float kHighGainsDb[CBrannockConsoleEQEffect::kGainSteps] = {-16.f, -14.f, -12.f, -10.f, -8.f,
                                                                   -6.f,  -4.f,  -2.f,  0.f,   2.4f,
                                                                   4.8f,  7.2f,  9.6f,  12.f,  14.4f};
const float kHighFrequenciesHz[4] = {3000.f, 5000.f, 10000.f, 15000.f};
const char* const kLoFreqTexts[3] = {"LO 40 Hz", "OFF Bypassed", "LO 100 Hz"};
const char* const kHiFreqTexts[4] = {"HI 3KC", "HI 5KC", "HI 10KC", "HI 15KC"};

// The whole part of steps * n, or -1 when it falls outside 0..count - 1.
int stepOf(float n, float steps, int count) {
  // A value between two steps takes the lower one: LO EQUALIZE at 0.6 gives 14 * 0.6 = 8.4, entry
  // 8, 0 dB. The negated test sends NaN to -1 as well.
  const float scaled = steps * n;
  if (!(scaled >= 0.f && scaled < (float)count)) return -1;
  return (int)scaled;
}

// Rows follow the index enum of the class. In the stepped rows the span from lowest to highest (2,
// 14, 3, 14) is the factor handed to stepOf, so a new range needs a new factor and table.
constexpr ParameterRow kParameters[CBrannockConsoleEQEffect::kNumParams] = {
    {"LO FREQ", kUnitStep, 1, 3, 3, kTaperInteger},
    {"LO EQUALIZE", kUnitStep, 1, 15, 9, kTaperInteger},
    {"HI FREQ", kUnitStep, 1, 4, 3, kTaperInteger},
    {"HI EQUALIZE", kUnitStep, 1, 15, 9, kTaperInteger},
    {"Out Level", kUnitDecibels, -18, 18, 0, kTaperLinear},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

}  // namespace

EffectTraits CBrannockConsoleEQEffect::brannockTraits() {
  EffectTraits traits;
  traits.generation = FrameworkGeneration::kFourth;
  // A longer chunk is taken for its first record, without a message.
  traits.oversizeChunk = OversizeChunk::kTakeRecord;
  return traits;
}

CBrannockConsoleEQEffect::CBrannockConsoleEQEffect(audioMasterCallback audioMaster)
    : CTarnwellVST(audioMaster, brannockTraits(), kNumParams, kUniqueId, "Brannock Console EQ") {
  setLatency(0);
  setCurrentIndex(0);
  defineParameters(kParameters);
  completeConstruction();
}

AEffEditor* CBrannockConsoleEQEffect::createEditor() { return new CBrannockConsoleEQEditor(this); }

void CBrannockConsoleEQEffect::setParameter(VstInt32 index, float value) {
  if (!isValidParameter(index)) return;
  // The setting is derived from the stored value, not from the argument, so filters and editor
  // both see what the store made of it.
  toPlain(index, value);
  applySetting(index);
  redesign();
  if (EditorLink* link = editorLink()) link->parameterChanged(index, toNormalized(index));
}

void CBrannockConsoleEQEffect::applySetting(VstInt32 index) {
  const float n = toNormalized(index);
  int step = -1;
  switch (index) {
    case kLoFreq:
      step = stepOf(n, 2.f, 3);
      if (step == 0) lowCornerHz = 40.f;
      if (step == 2) lowCornerHz = 100.f;
      // Bypass does not run the filters, so clearing them here keeps an old tail from sounding
      // when the knob leaves the middle. The corner keeps its last value.
      if (step == 1) suspend();
      break;
    case kLoEqualize:
      step = stepOf(n, 14.f, kGainSteps);
      if (step >= 0) lowGainDb = kLowGainsDb[step];
      break;
    case kHiFreq:
      step = stepOf(n, 3.f, 4);
      if (step >= 0) highFrequencyHz = kHighFrequenciesHz[step];
      break;
    case kHiEqualize:
      step = stepOf(n, 14.f, kGainSteps);
      if (step >= 0) highGainDb = kHighGainsDb[step];
      break;
    case kOutLevel: outputFactor = std::pow(10.f, (36.f * n - 18.f) / 20.f); break;
    default: break;
  }
}

void CBrannockConsoleEQEffect::redesign() {
  eq.design(lowCornerHz, lowGainDb, highFrequencyHz, highGainDb, (float)internalRate);
}

void CBrannockConsoleEQEffect::setSampleRate(float rate) {
  CTarnwellVST::setSampleRate(rate);
  // Has to follow the base call, because redesign reads internalRate.
  setParameter(kLoFreq, toNormalized(kLoFreq));
}

void CBrannockConsoleEQEffect::suspend() { eq.clear(); }

void CBrannockConsoleEQEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32, VstInt32) {
  // The copy skips the output level and the clip too, so Out Level has no effect in the off
  // position.
  if (isBypassPosition(toNormalized(kLoFreq))) {
    for (int c = 0; c < 2; ++c)
      for (VstInt32 i = 0; i < frames; ++i) outputs[c][i] = inputs[c][i];
    return;
  }
  eq.process(inputs, outputs, (int)frames, outputFactor);
}

void CBrannockConsoleEQEffect::getParameterDisplay(VstInt32 index, char* text) {
  if (!isValidParameter(index)) return;
  const float n = toNormalized(index);
  int step = -1;
  switch (index) {
    case kLoFreq:
      step = stepOf(n, 2.f, 3);
      TextBuffer::copyCut(text, kTextSize, step >= 0 ? kLoFreqTexts[step] : "");
      break;
    case kHiFreq:
      step = stepOf(n, 3.f, 4);
      TextBuffer::copyCut(text, kTextSize, step >= 0 ? kHiFreqTexts[step] : "");
      break;
    case kLoEqualize:
    // Shows the panel scale in whole decibels: HI EQUALIZE at 9/14 reads 2 dB while its table
    // applies 2.4 dB.
    case kHiEqualize: std::snprintf(text, kTextSize, "%.f dB", (double)(28.f * n - 16.f)); break;
    case kOutLevel: std::snprintf(text, kTextSize, "%.f dB", (double)(36.f * n - 18.f)); break;
    default: break;
  }
}
