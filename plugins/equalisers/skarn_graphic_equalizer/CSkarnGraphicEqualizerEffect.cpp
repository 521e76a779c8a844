/*
 * Runs stereo audio through two twelve-band filter banks, an output gain and a linked limiter. A
 * changed band or Q goes through parameterChanged, which redesigns both banks alike. Bypass,
 * output level and the limiter switch are instead read from the parameters at the start of each
 * block. A new sample rate is only stored in the banks; their coefficients take it up when
 * parameterChanged next runs.
 */
#include "CSkarnGraphicEqualizerEffect.h"

#include <algorithm>

#include <cstdio>

#include "CSkarnGraphicEqualizerEditor.h"
#include "SkarnEqStatusText.h"

namespace {

const VstInt32 kUniqueId = CCONST('S', 'q', 'g', '6');

constexpr ParameterRow kParameters[CSkarnGraphicEqualizerEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"30 Hz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"60 Hz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"110 Hz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"220 Hz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"350 Hz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"700 Hz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"1.6 KHz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"3.2 KHz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"4.8 KHz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"7 KHz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"10 KHz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"12 KHz", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"Q", kUnitNone, 0.1f, 1.6f, 0.8f, kTaperLinear},
    {"Output Level", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"Limiter", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

}  // namespace

CSkarnGraphicEqualizerEffect::CSkarnGraphicEqualizerEffect(audioMasterCallback audioMaster)
    : CSkarnEqualizerEffect(audioMaster, kNumParams, kUniqueId, "Skarn Graphic Equalizer", kLimiter),
      eqLeft(getSampleRate()),
      eqRight(getSampleRate()) {
  // Runs after both banks are built, so any override it reaches finds them ready.
  defineParametersAndComplete(kParameters, kNumParams);
}

CSkarnGraphicEqualizerEffect::~CSkarnGraphicEqualizerEffect() = default;

AEffEditor* CSkarnGraphicEqualizerEffect::createEditor() { return new CSkarnGraphicEqualizerEditor(this); }

void CSkarnGraphicEqualizerEffect::suspend() { CTarnwellVST::suspend(); }

// Filters and limiter are cleared so that no tail from before the pause is heard.
void CSkarnGraphicEqualizerEffect::resume() {
  resetDsp();
  limiter.reset();
  setSampleRate(getSampleRate());
}

// A bank count of 2 or less is taken as having no presets: at 2 the call does nothing, at 3 it
// steps.
void CSkarnGraphicEqualizerEffect::nextProgram() {
  if (getBankCount() > 2) CTarnwellVST::nextProgram();
}

void CSkarnGraphicEqualizerEffect::previousProgram() {
  if (getBankCount() > 2) CTarnwellVST::previousProgram();
}

// Every index, even Output Level, sends the bandwidth again to both banks. A band index then adds
// its gain, so one band change makes four setParam calls of twelve designs each, 48 in all.
void CSkarnGraphicEqualizerEffect::parameterChanged(VstInt32 index) {
  // The limiter starts afresh each time its switch is set, in either direction.
  if (index == kLimiter) limiter.reset();
  const float fs = (float)getInternalRate();
  const float q = toNormalized(kQ);
  // Bandwidth goes in ahead of the gain because a bank starts with bandwidth 0; the gain's
  // redesign then already uses the current Q.
  eqLeft.setParam(C12BandTone::kBandwidthIndex, q, fs);
  eqRight.setParam(C12BandTone::kBandwidthIndex, q, fs);
  if (index >= kBand0 && index < kBand0 + C12BandTone::kBands) {
    const float x = toNormalized(index);
    eqLeft.setParam(index - kBand0, x, fs);
    eqRight.setParam(index - kBand0, x, fs);
  }
}

// Q needs no call of its own, as each band's call carries it. The remaining parameters are read
// per block.
void CSkarnGraphicEqualizerEffect::applySettings() {
  for (VstInt32 index = kBand0; index < kBand0 + C12BandTone::kBands; ++index) parameterChanged(index);
}

void CSkarnGraphicEqualizerEffect::resetDsp() {
  eqLeft.reset();
  eqRight.reset();
}

void CSkarnGraphicEqualizerEffect::setDspSampleRate() {
  eqLeft.setSampleRate((double)getInternalRate());
  eqRight.setSampleRate((double)getInternalRate());
}

float CSkarnGraphicEqualizerEffect::getParameter(VstInt32 index) {
  return isValidParameter(index) ? toNormalized(index) : 0.f;
}

void CSkarnGraphicEqualizerEffect::getParameterDisplay(VstInt32 index, char* text) {
  // An index without a parameter gets the empty text rather than stale bytes.
  if (!isValidParameter(index)) {
    text[0] = 0;
    return;
  }
  // Switches "On"/"Off", every other value "%.2f" beside its label.
  CTarnwellVST::getParameterDisplay(index, text);
}

// The channel counts are ignored: two inputs and two outputs must be present.
void CSkarnGraphicEqualizerEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32,
                                                VstInt32) {
  const float bypass = toNormalized(kBypass);
  const float gain = levelFactor(toNormalized(kOutputLevel), kLevelSpanDb);
  const bool limiterOn = toNormalized(kLimiter) != 0.f;
  // Bypass copies the input untouched. Filters and limiter do not run meanwhile, so they later
  // resume from the state they had.
  if (bypass >= 0.5f) {
    for (VstInt32 n = 0; n < frames; ++n)
      for (int c = 0; c < 2; ++c) outputs[c][n] = inputs[c][n];
    return;
  }
  // The equalisers run a stretch at a time, both channels side by side; the
  // limiter, linked across the channels, still takes left and right by turns.
  for (VstInt32 start = 0; start < frames; start += kStretch) {
    // A block of 600 frames runs as 256, 256 and 88.
    const int count = (int)std::min<VstInt32>(kStretch, frames - start);
    // Both channels are copied into stretch before either output is written, so a host may pass
    // the same buffers for input and output.
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < count; ++i) stretch[c][i] = flushDenormal(inputs[c][start + i]);
    C12BandTone::processBlockStereo(eqLeft, eqRight, stretch[0], stretch[1], count);
    // The gain comes before the limiter, so a raised output level is still limited.
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < count; ++i) stretch[c][i] *= gain;
    if (limiterOn) limiter.processStereo(stretch[0], stretch[1], count);
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < count; ++i) outputs[c][start + i] = stretch[c][i];
  }
}

void CSkarnGraphicEqualizerEffect::getStatusText(VstInt32 index, float x, char* text) {
  text[0] = 0;
  if (index >= kBand0 && index < kBand0 + C12BandTone::kBands) {
    char format[64];
    // The doubled percent sign survives this first formatting: index 2 yields "30 Hz : %.1f dB",
    // which eqStatusNumber fills in, giving 6.0 for x = 0.75. A band name must therefore contain
    // no percent sign.
    std::snprintf(format, sizeof format, "%s : %%.1f dB", kParameters[index].name);
    eqStatusNumber(format, 24.f * x - 12.f, text);
    return;
  }
  switch (index) {
    case kBypass: eqStatusTwoState(x, "Bypass", "On", "Off", text); break;
    case kQ: eqStatusNumber("Q : %.1f", 1.5f * x + 0.1f, text); break;
    case kOutputLevel: eqStatusNumber("Output Level : %.1f dB", 24.f * x - 12.f, text); break;
    case kLimiter: eqStatusTwoState(x, "Limiter", "On", "Off", text); break;
    default: break;
  }
}
