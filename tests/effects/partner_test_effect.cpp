/*
 * Runs the signal through a gain and a ceiling and follows the peaks before and after them. Values
 * set through setParameter are turned into the gain factor and the ceiling's setting there, so
 * processReplacing works with finished numbers. The readyToProcess flag is lowered while the base
 * changes rate, suspends or resumes, and processReplacing passes the input through unless
 * isReadyToProcess agrees.
 */
#include "partner_test_effect.h"

#include <cmath>

PartnerTestEffect::EditorFactory PartnerTestEffect::editorFactory = nullptr;

const TemplateProduct PartnerTestEffect::kProduct = {"PARTNER TEST", kUniqueId, 5010, kNumParams, kFirstMeterId,
                                                     &PartnerTestEffect::createEditor};

// index 1 on: name, label, minimum, maximum, default, type, exponent
const TemplateParameterRow PartnerTestEffect::kParameters[kNumParams - 1] = {
    {"Gain", "dB", -12, 12, 0, kParamLinear, 0},
    {"Speed", "", 1, 6, 5, kParamInteger, 0},
    {"Attack", "ms", 0.1, 500, 10, kParamPower, 3},
    {"Tone", "Hz", 20, 20000, 1000, kParamExponential, 0},
    {"Corner", "Hz", 20, 20000, 1000, kParamOctave, 0},
    {"Boost", "", 0, 1, 1, kParamOnOff, 0},
    {"Input", "", 0, 1, 1, kParamInOut, 0},
    {"Mode", "", 0, 3, 1, kUnknownType, 0},
    {"Pan", "Pan", -1, 1, 0, kParamLinear, 0},
    {"Ceiling", "dB", -32, 0, 0, kParamLinear, 0},
};

// The product record points here; without an installed factory the effect has no editor.
AEffEditor* PartnerTestEffect::createEditor(CTemplateEffect* effect) {
  return editorFactory ? editorFactory(effect) : nullptr;
}

// The flag goes up last, once the parameters are set up.
PartnerTestEffect::PartnerTestEffect(audioMasterCallback audioMaster) : CTemplateEffect(audioMaster, kProduct) {
  setupParameters(kParameters);
  readyToProcess = true;
}

// The base runs first, so the record already holds the new value in the parameter's own unit. For
// the gain that is decibels: 6 dB gives a factor of about 2, and -12 dB about 0.25.
void PartnerTestEffect::setParameter(VstInt32 index, float value) {
  CTemplateEffect::setParameter(index, value);
  const TemplateParameter* p = getParameterRecord(index);
  if (!p) return;
  if (index == kGain) gain = (float)std::pow(10.0, p->value / 20.0);
  if (index == kCeiling) ceiling.setCeiling((float)p->value);
}

void PartnerTestEffect::setSampleRate(float rate) {
  readyToProcess = false;
  CTemplateEffect::setSampleRate(rate);
  readyToProcess = true;
}

void PartnerTestEffect::suspend() {
  readyToProcess = false;
  CTemplateEffect::suspend();
  readyToProcess = true;
}

void PartnerTestEffect::resume() {
  readyToProcess = false;
  CTemplateEffect::resume();
  readyToProcess = true;
}

// The ceiling is the eleventh value, at index 10. A chunk too short to hold eleven values can't
// contain it, so it gets its default; the other values are left alone.
void PartnerTestEffect::defaultsForShortChunk(VstInt32 size) {
  if (size < (VstInt32)TemplateProgram::sizeFor(kCeiling + 1)) program().values[kCeiling] = defaultValues[kCeiling];
}

// The input peaks are taken before the loop because a host may pass the same buffers for input and
// output, and the loop then overwrites them. For the same reason both channels are read before
// either is written. The output peaks are taken even when the signal passes through, and
// biasMeters follows once all four are in.
void PartnerTestEffect::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
  const bool pass = !isReadyToProcess() || getParameter(kPower) < 0.5f;
  for (int c = 0; c < 2; ++c) followPeak(c, inputs[c], frames);
  for (VstInt32 i = 0; i < frames; ++i) {
    float l = inputs[0][i], r = inputs[1][i];
    if (!pass) ceiling.process(l * gain, r * gain, l, r);
    outputs[0][i] = l;
    outputs[1][i] = r;
  }
  for (int c = 0; c < 2; ++c) followPeak(2 + c, outputs[c], frames);
  biasMeters();
}
