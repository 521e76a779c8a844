/*
 * Feeds a stereo signal through the drum echo and crossfades it with the input for bypass. A
 * parameter change updates only the setting it belongs to, and processBlock picks it up at the
 * next block. While audio runs, processBlock also keeps a falling peak level, which getParameter
 * scales for the editor's meter.
 */
#include "CSkarnTankDelayEffect.h"

#include <cmath>
#include <cstdio>

#include "CSkarnTankDelayEditor.h"
#include "SkarnChannelTraits.h"
#include "TextBuffer.h"

namespace {

const VstInt32 kUniqueId = CCONST('S', 't', 'k', '5');
constexpr float kFlush = 1e-18f;
constexpr size_t kTextSize = 32;

const char* const kModeNames[3] = {"Mode : Slap", "Mode : Delay", "Mode : Echo"};
const char* const kColorNames[4] = {"Color : 1964", "Color : 1977", "Color : 1989", "Color : 2007"};

// Rows stand in enum order. Echo Mode and Color have a linear taper, so fractional values can
// occur; the engine and the display both truncate them.
constexpr ParameterRow kParameters[CSkarnTankDelayEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Echo Mode", kUnitStep, 0.f, 2.f, 1.f, kTaperLinear},
    {"Input Level", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Echo-Delay", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Sustain", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Flutter", kUnitNone, 0.f, 10.f, 2.f, kTaperLinear},
    {"Color", kUnitStep, 0.f, 3.f, 1.f, kTaperLinear},
    {"Mix", kUnitNone, 0.f, 10.f, 5.f, kTaperLinear},
    {"Output Level", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

}  // namespace

CSkarnTankDelayEffect::CSkarnTankDelayEffect(audioMasterCallback audioMaster)
    : CTarnwellVST(audioMaster, skarnChannelTraits(), kNumParams, kUniqueId, "Skarn Tank Delay"),
      engine(getSampleRate()) {
  // Raises a lower starting rate to 44100 before the engine and the meter decay are derived from
  // it.
  if (internalRate < 44100) internalRate = 44100;
  engine.setSampleRate((float)internalRate);
  declaredDelay = (VstInt32)(0.0005 * (double)getSampleRate());
  setInitialDelay(declaredDelay);
  // The first block then runs on the host's time, not on the reset values.
  updateTimeInfo();
  // A fall of 20 dB per second at the rate known now.
  meterDecay = 1.0 / std::pow(10.0, 1.0 / (double)internalRate);
  defineParameters(kParameters);
  completeConstruction();
}

CSkarnTankDelayEffect::~CSkarnTankDelayEffect() = default;

AEffEditor* CSkarnTankDelayEffect::createEditor() { return new CSkarnTankDelayEditor(this); }

void CSkarnTankDelayEffect::parameterChanged(VstInt32 index) {
  const float n = toNormalized(index);
  switch (index) {
    // Only the target is stored; the fade takes it up at the start of the next block.
    case kBypass: bypassTarget = n; break;
    case kEchoMode: engine.setParam(CPellar::kEchoMode, n); break;
    case kInputLevel: engine.setParam(CPellar::kInputLevel, n); break;
    // Echo-Delay works through the head speed: turning it up slows the head, and the repeat comes
    // later.
    case kEchoDelay: engine.setParam(CPellar::kSpeed, n); break;
    case kSustain: engine.setParam(CPellar::kSustain, n); break;
    // The knob sets how far the head speed wavers, not how fast.
    case kFlutter: engine.setParam(CPellar::kFlutterDepth, n); break;
    case kColor: engine.setParam(CPellar::kColour, n); break;
    case kMix: engine.setParam(CPellar::kMix, n); break;
    case kOutputLevel: engine.setParam(CPellar::kOutputLevel, n); break;
    default: break;
  }
}

float CSkarnTankDelayEffect::getParameter(VstInt32 index) {
  // The power curve lifts low levels on the meter: a level of 1 gives 0.75, and 0.1 still gives
  // about 0.22.
  if (index == kOutputMeter) return (float)std::pow((double)outputLevel, 0.54) * 0.75f;
  if (index >= 0 && index < kNumParams) return toNormalized(index);
  return 0.f;
}

void CSkarnTankDelayEffect::getParameterDisplay(VstInt32 index, char* text) {
  const ParameterDefinition* def = getDefinition(index);
  if (!def) return;
  const float p = def->value;
  if (index == kEchoMode || index == kColor) {
    const int count = index == kEchoMode ? 3 : 4;
    // This is the plain value, not the normalised one: Echo Mode 1.7 truncates to 1, "Mode :
    // Delay".
    if (p >= 0.f && p < (float)count) {
      const int step = (int)p;
      TextBuffer::copyCut(text, kTextSize, index == kEchoMode ? kModeNames[step] : kColorNames[step]);
    }
    return;
  }
  CTarnwellVST::getParameterDisplay(index, text);
}

void CSkarnTankDelayEffect::setSampleRate(float rate) {
  const float r = skarnChannelRate(rate);
  AudioEffectX::setSampleRate(r);
  internalRate = skarnChannelWholeRate(r);
  // The engine works out its loop length for each sample, so the new rate changes the echo time
  // from the next sample on.
  engine.setSampleRate((float)internalRate);
}

// Only the heads go back to 0, here and in resume; the drums keep their sound. Emptying them is
// left to resetDspObjects.
void CSkarnTankDelayEffect::suspend() { engine.reset(); }

void CSkarnTankDelayEffect::resume() { engine.reset(); }

void CSkarnTankDelayEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                         VstInt32 outputCount) {
  // Nothing is written to the outputs in these cases.
  if (frames < 1 || inputCount < 2 || outputCount < 2) return;
  bypass.beginBlock(bypassTarget, frames);
  const float decay = (float)meterDecay;
  for (VstInt32 i = 0; i < frames; ++i) {
    const float mix = bypass.next();
    // Exactly 1 means fully bypassed: the input is copied as it is, and the meter keeps falling.
    if (mix == 1.f) {
      outputs[0][i] = inputs[0][i];
      outputs[1][i] = inputs[1][i];
      outputLevel = outputLevel * decay + kFlush - kFlush;
      // The heads rest at 0 while bypassed; the drums keep their content.
      engine.reset();
      continue;
    }
    // Both channels run within each frame, because every engine call moves the shared flutter
    // phase.
    for (int j = 0; j < 2; ++j) {
      // Read before the output is written, so a channel may use one buffer for both.
      const float in = inputs[j][i];
      float w;
      engine.process(j, in + kFlush - kFlush, &w);
      // Mix 0 gives the echo alone: with echo 0.2, input 0.6 and mix 0.5 the result is 0.4.
      const float y = w + (in - w) * mix;
      outputs[j][i] = y;
      // The level starts at 0 and is only replaced by something larger or scaled down, so it never
      // turns negative and the power in getParameter stays defined.
      outputLevel = y > outputLevel ? y : outputLevel * decay;
      outputLevel = outputLevel + kFlush - kFlush;
    }
  }
}
