#include "CSkarnEqualizerType4Effect.h"

#include <cmath>

#include "CSkarnEqualizerType4Editor.h"
#include "SkarnEqStatusText.h"

namespace {

const VstInt32 kUniqueId = CCONST('S', 'q', 'd', '6');

constexpr ParameterRow kParameters[CSkarnEqualizerType4Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Bass", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Treble", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Master Level", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
    {"Limiter", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

float meterDisplay(float level) { return level > 0.f ? std::pow(level, 0.485f) : 0.f; }

}  // namespace

CSkarnEqualizerType4Effect::CSkarnEqualizerType4Effect(audioMasterCallback audioMaster)
    : CSkarnEqualizerEffect(audioMaster, kNumParams, kUniqueId, "Skarn Equalizer Type 4", kLimiter),
      leftTone(getSampleRate()),
      rightTone(getSampleRate()) {
  defineParametersAndComplete(kParameters, kNumParams);
}

CSkarnEqualizerType4Effect::~CSkarnEqualizerType4Effect() = default;

AEffEditor* CSkarnEqualizerType4Effect::createEditor() { return new CSkarnEqualizerType4Editor(this); }

void CSkarnEqualizerType4Effect::suspend() { setSampleRate(getSampleRate()); }

void CSkarnEqualizerType4Effect::resume() {
  CSkarnEqualizerEffect::resume();
  setSampleRate(getSampleRate());
}

void CSkarnEqualizerType4Effect::applySettings() {
  for (CBaxandallTone* t : {&leftTone, &rightTone}) {
    t->setParam(CBaxandallTone::kBass, toNormalized(kBass));
    t->setParam(CBaxandallTone::kTreble, toNormalized(kTreble));
  }
}

void CSkarnEqualizerType4Effect::resetDsp() {
  leftTone.reset();
  rightTone.reset();
}

void CSkarnEqualizerType4Effect::setDspSampleRate() {
  leftTone.setSampleRate((double)getSampleRate());
  rightTone.setSampleRate((double)getSampleRate());
}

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

void CSkarnEqualizerType4Effect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32,
                                              VstInt32) {
  const float bypass = toNormalized(kBypass);
  const float gain = levelFactor(toNormalized(kMasterLevel), kLevelSpanDb);
  const bool limit = toNormalized(kLimiter) != 0.f;
  const double d = fallFactor;
  CBaxandallTone* tones[2] = {&leftTone, &rightTone};

  if (bypass >= 0.5f) {
    for (VstInt32 n = 0; n < frames; ++n) {
      for (int c = 0; c < 2; ++c) {
        outputs[c][n] = inputs[c][n];
        meterFall(meters[kOutputLeft + c], d);
        meterFall(meters[kInputLeft + c], d);
      }
    }
    return;
  }
  // Meters in locals for the loop: the output buffers cannot alias them.
  float m[kMeterCount];
  for (int k = 0; k < kMeterCount; ++k) m[k] = meters[k];
  // The filters run a stretch at a time, both channels side by side; the
  // limiter, linked across the channels, takes left and right by turns.
  for (VstInt32 start = 0; start < frames; start += kStretch) {
    const int count = frames - start < kStretch ? (int)(frames - start) : kStretch;
    for (int c = 0; c < 2; ++c) {
      float& in = m[kInputLeft + c];
      float* v = stretch[c];
      for (int i = 0; i < count; ++i) {
        float s = flushDenormal(inputs[c][start + i]);
        // A non-finite sample would stay in the filters' state for good.
        if (!std::isfinite(s)) s = 0.f;
        meterStep(in, s, d);
        in = flushDenormal(in);
        v[i] = s;
      }
    }
    CBaxandallTone::processBlockStereo(*tones[0], *tones[1], stretch[0], stretch[1], count);
    for (int i = 0; i < count; ++i) {
      for (int c = 0; c < 2; ++c) {
        float& out = m[kOutputLeft + c];
        // A decaying tail below the smallest normal float must not come out.
        float s = flushDenormal(stretch[c][i] * gain);
        if (limit) limiter.process(s, &s);
        outputs[c][start + i] = s;
        meterStep(out, s, d);
        out = flushDenormal(out);
      }
    }
  }
  for (int k = 0; k < kMeterCount; ++k) meters[k] = m[k];
}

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
