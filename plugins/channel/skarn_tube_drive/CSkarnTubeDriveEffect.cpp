/*
 * Connects the valve drive to the host: parameter changes become driver settings, audio runs
 * through the driver and is mixed with the dry input by the bypass fade, and two meters are kept
 * for reading back. A bypass change only sets a target, which the fade picks up at the next block.
 * Audio is cut into runs the driver can take; a run with a wholly dry frame goes frame by frame,
 * other stereo runs stage by stage. Both ways continue the same gate, filter and level state, so
 * they can follow each other freely.
 */
#include "CSkarnTubeDriveEffect.h"

#include <cmath>
#include <cstdio>

#include "CSkarnTubeDriveEditor.h"
#include "DspCommon.h"
#include "PredictedFlush.h"
#include "SkarnChannelTraits.h"

namespace {

const VstInt32 kUniqueId = CCONST('S', 't', 'u', '5');
constexpr float kOffset = 1e-18f;
static_assert(kOffset == kDenormalGuard, "the level's offset is the guard");
// The framework writes value texts up to this size too.
constexpr int kDisplayTextSize = 32;

// Rows are matched to parameters by position, so they must stay in the order of the parameter
// enum, as must kDriverType below.
constexpr ParameterRow kParameters[CSkarnTubeDriveEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Crustifier", kUnitStep, 0.f, 7.f, 0.f, kTaperInteger},
    {"Driver", kUnitNone, 0.f, 10.f, 1.9f, kTaperLinear},
    {"Driver In", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Filter Slope", kUnitNone, 0.f, 1.f, 0.2f, kTaperLinear},
    {"HP Filter", kUnitHertz, 20.f, 10000.f, 20.f, kTaperLogarithmic},
    {"LP Filter", kUnitHertz, 100.f, 22000.f, 3156.f, kTaperLogarithmic},
    {"Filter In", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Gate Threshold", kUnitDecibels, 0.f, 70.f, 0.f, kTaperLinear},
    {"Gate Attack", kUnitMilliseconds, 1.f, 400.f, 2.9f, kTaperLogarithmic},
    {"Gate Release", kUnitMilliseconds, 50.f, 4000.f, 200.f, kTaperLogarithmic},
    {"Gate In", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Output", kUnitDecibels, -20.f, 20.f, 0.f, kTaperLinear},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// The driver setting each parameter reaches; -1 for none.
const int kDriverType[CSkarnTubeDriveEffect::kNumParams] = {-1,
                                                            -1,
                                                            CDriver::kCrustifier,
                                                            CDriver::kDrive,
                                                            CDriver::kDriverIn,
                                                            CDriver::kFilterSlope,
                                                            CDriver::kHighPass,
                                                            CDriver::kLowPass,
                                                            CDriver::kFilterIn,
                                                            CDriver::kGateThreshold,
                                                            CDriver::kGateAttack,
                                                            CDriver::kGateRelease,
                                                            CDriver::kGateIn,
                                                            CDriver::kOutput};

// Indexed by the whole-number value 0 to 7; the texts have to fit kDisplayTextSize with their
// final zero.
const char* const kCrustifierTexts[8] = {"Crustifier : Off", "Crustifier : A", "Crustifier : B", "Crustifier : C",
                                         "Crustifier : D",   "Crustifier : E", "Crustifier : F", "Crustifier : G"};

}  // namespace

// internalRate comes from the base, which is built first, so driver and levelDecay can use it.
// levelDecay is 10^(-1 / rate): at 44100, that many multiplications bring the level down to a
// tenth. Virtual calls made from this body reach this class's overrides with the driver already
// built; from the base constructor they would not.
CSkarnTubeDriveEffect::CSkarnTubeDriveEffect(audioMasterCallback audioMaster)
    : CTarnwellVST(audioMaster, skarnChannelTraits(), kNumParams, kUniqueId, "Skarn Tube Drive"),
      driver(internalRate),
      levelDecay(1.0 / std::pow(10.0, 1.0 / (double)internalRate)) {
  setInitialDelay(0);
  updateTimeInfo();
  defineParameters(kParameters);
  completeConstruction();
}

CSkarnTubeDriveEffect::~CSkarnTubeDriveEffect() = default;

AEffEditor* CSkarnTubeDriveEffect::createEditor() { return new CSkarnTubeDriveEditor(this); }

void CSkarnTubeDriveEffect::parameterChanged(VstInt32 index) {
  // The range test must come first, since index is used to look up kDriverType.
  if (index >= 0 && index < kNumParams && kDriverType[index] >= 0)
    driver.setParam(kDriverType[index], toNormalized(index));
  // Refreshed whichever parameter moved. processBlock reads it once per call, so a change starts
  // its fade at a block boundary.
  bypassTarget = toNormalized(kBypass);
}

void CSkarnTubeDriveEffect::setSampleRate(float rate) {
  const float r = skarnChannelRate(rate);
  AudioEffectX::setSampleRate(r);
  // internalRate has to be updated before the next line, which designs the filters from it.
  internalRate = skarnChannelWholeRate(r);
  driver.setSampleRate((float)internalRate);
}

float CSkarnTubeDriveEffect::getParameter(VstInt32 index) {
  if (isValidParameter(index)) return toNormalized(index);
  if (index == kGateMeterIndex) return gateMeter;
  // The level never falls below 0, so the power is defined. A level of 1 reads 0.75 and 0.1 reads
  // about 0.22, which lifts quiet signals on the meter.
  if (index == kLevelMeterIndex) return std::pow(level, 0.54f) * 0.75f;
  return 0.f;
}

void CSkarnTubeDriveEffect::getParameterDisplay(VstInt32 index, char* text) {
  if (index == kCrustifier) {
    // The value is already a step from 0 to 7, not a normalized one. The comparison sends
    // negatives and NaN to 0 before the cast, which is undefined for NaN.
    const float v = getDefinition(kCrustifier)->value;
    int k = v >= 0.f ? (int)v : 0;
    if (k > 7) k = 7;
    std::snprintf(text, kDisplayTextSize, "%s", kCrustifierTexts[k]);
    return;
  }
  CTarnwellVST::getParameterDisplay(index, text);
}

void CSkarnTubeDriveEffect::setParameterAutomated(VstInt32 index, float value) {
  // The base call is skipped whole while a program or the factory setting is loading.
  if (loadingQuietly) return;
  CTarnwellVST::setParameterAutomated(index, value);
}

void CSkarnTubeDriveEffect::loadFactorySetting() {
  loadingQuietly = true;
  CTarnwellVST::loadFactorySetting();
  loadingQuietly = false;
}

void CSkarnTubeDriveEffect::loadProgram(VstInt32 index) {
  // A plain flag, not a count: if one load ran inside another, the inner one's end would also end
  // the quiet for the outer.
  loadingQuietly = true;
  CTarnwellVST::loadProgram(index);
  loadingQuietly = false;
}

void CSkarnTubeDriveEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                         VstInt32 outputCount) {
  if (frames < 1) return;
  bypass.beginBlock(bypassTarget, frames);
  // With fewer than two inputs or outputs no channel is processed and the output buffers are left
  // untouched.
  const int channels = inputCount < 2 || outputCount < 2 ? 0 : 2;
  float lvl = level;
  const double decay = levelDecay;
  constexpr int kRun = CDriver::kRun;
  // kRun is also the size of the driver's own stage buffers, so a longer run must not be passed
  // on. 600 frames make runs of 256, 256 and 88.
  float mixes[kRun], x[2][kRun];
  for (VstInt32 start = 0; start < frames; start += kRun) {
    const int n = frames - start < kRun ? (int)(frames - start) : kRun;
    bool anyDry = false;
    for (int i = 0; i < n; ++i) {
      // The fade advances one step per frame, so next is called here exactly once per frame
      // whichever path the run takes.
      mixes[i] = bypass.next();
      anyDry = anyDry || mixes[i] == 1.f;
    }
    // A run with no wholly dry frame goes through the driver stage by
    // stage; the mix and the level meter run inside its last stage's loop,
    // the meter's recursion beside the filters'.
    if (channels == 2 && !anyDry) {
      // Adding and then subtracting the offset turns 1e-30 into 0, as it is lost in the sum, while
      // 0.5 stays 0.5. Math options that let the compiler cancel the pair would lose this.
      for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i) x[c][i] = inputs[c][start + i] + kOffset - kOffset;
      const float* in[2] = {inputs[0] + start, inputs[1] + start};
      float* out[2] = {outputs[0] + start, outputs[1] + start};
      gateMeter = driver.processBlockStereoThen(x[0], x[1], n, [&](int i, float wetL, float wetR) {
        const float w[2] = {wetL, wetR};
        for (int c = 0; c < 2; ++c) {
          // A mix of 0 is all driver and 1 all dry: in = 1, w = 0.2 and a mix of 0.25 give 0.4.
          // The input is read before the output is written, so a channel may be processed in
          // place.
          const float y = (in[c][i] - w[c]) * mixes[i] + w[c];
          out[c][i] = y;
          // The level follows positive peaks; negative samples only let it decay. A NaN fails the
          // comparison too and so never enters the level.
          if (y > lvl)
            lvl = y;
          else
            lvl = (float)(lvl * decay);
          // The offset is the guard: lvl + kOffset - kOffset.
          lvl = flushDenormalPredicted(lvl);
        }
      });
      continue;
    }
    for (int j = 0; j < n; ++j) {
      const VstInt32 i = start + j;
      const float mix = mixes[j];
      if (mix == 1.f) {
        // Copied rather than mixed, so bypassed audio keeps its exact bits. The driver is not run
        // here, and its state waits unchanged for the next frame that is not dry.
        for (int c = 0; c < channels; ++c) outputs[c][i] = inputs[c][i];
        gateMeter = 1.f;
        lvl = (float)(lvl * decay);
        continue;
      }
      for (int c = 0; c < channels; ++c) {
        const float in = inputs[c][i];
        float w;
        gateMeter = driver.process(c, in + kOffset - kOffset, &w);
        const float out = (in - w) * mix + w;
        outputs[c][i] = out;
        if (out > lvl)
          lvl = out;
        else
          lvl = (float)(lvl * decay);
        lvl = lvl + kOffset - kOffset;
      }
    }
  }
  // The running level is kept in a local and published once per block, so a reader on another
  // thread never sees the steps between.
  level = lvl;
}
