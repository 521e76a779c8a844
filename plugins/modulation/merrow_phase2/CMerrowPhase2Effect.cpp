#include "CMerrowPhase2Effect.h"

#include <cmath>
#include <cstring>

#include "CMerrowPhase2Editor.h"
#include "DspCommon.h"
#include "FloatLanes.h"
#include "LfoTables.h"
#include "PredictedFlush.h"

namespace {

const VstInt32 kUniqueId = CCONST('M', 'f', 's', '7');

// "Stereo Width" carries a unit code without a label; the editor shows degrees.
const VstInt32 kUnitNoLabel = 15;

constexpr ParameterRow kParameters[CMerrowPhase2Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"LFO Sync", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"LFO Rate", kUnitHertz, 0.05f, 22.f, 1.f, kTaperLogarithmic},
    {"LFO Depth", kUnitPercent, 0.f, 100.f, 100.f, kTaperLinear},
    {"LFO Wave", kUnitStep, 0.f, 4.f, 1.f, kTaperInteger},
    {"Phaser Stage", kUnitStep, 2.f, 24.f, 12.f, kTaperInteger},
    {"Resonance", kUnitPercent, 0.f, 100.f, 25.f, kTaperLinear},
    {"Low Contour", kUnitHertz, 90.f, 6000.f, 226.4f, kTaperLogarithmic},
    {"High Contour", kUnitHertz, 90.f, 6000.f, 2000.f, kTaperLogarithmic},
    {"Digital/Analog", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"Invert Feed", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"Peak Limit", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"Overdrive", kUnitPercent, 0.f, 100.f, 0.f, kTaperLinear},
    {"Stereo Width", kUnitNoLabel, 0.f, 180.f, 0.f, kTaperLinear},
    {"Output Level", kUnitDecibels, -24.f, 24.f, 0.f, kTaperLinear},
    {"Mix", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

}  // namespace

CMerrowPhase2Effect::CMerrowPhase2Effect(audioMasterCallback audioMaster)
    : CMerrowEffect(audioMaster, kNumParams, kUniqueId, "Merrow Phase 2"),
      lfo(getSampleRate()),
      phaser(processingRateOf(getSampleRate())),
      limiter(CBrickWallLimiter::Start::TableOnly),
      integerRate(processingRateOf(getSampleRate())) {
  limiter.setRelease(kLimiterReleaseMs, (float)integerRate);
  limiter.reset();
  defineParameters(kParameters);
  completeConstruction();
}

CMerrowPhase2Effect::~CMerrowPhase2Effect() = default;

AEffEditor* CMerrowPhase2Effect::createEditor() { return new CMerrowPhase2Editor(this); }

void CMerrowPhase2Effect::parameterChanged(VstInt32 index) {
  if (index == kLfoRate) setSyncDivision(toNormalized(kLfoRate));
}

void CMerrowPhase2Effect::setSampleRate(float rate) {
  // Only rates below 22050 Hz (and NaN) are replaced.
  const float r = rate >= kLowestHostRate ? rate : 44100.f;
  CTarnwellVST::setSampleRate(r);
  integerRate = wholeSampleRate(r);
  phaser.setSampleRate(integerRate);
  limiter.setRelease(kLimiterReleaseMs, (float)integerRate);
  limiter.reset();
  lfo.setSampleRate(integerRate);
}

void CMerrowPhase2Effect::resetDspObjects() {
  lfo.reset();
  drive.restart();
  phaser.reset();
  limiter.reset();
}

void CMerrowPhase2Effect::prepareBlock(VstInt32 frames) {
  lfo.setWave(toNormalized(kLfoWave));
  lfo.setDepth(toNormalized(kLfoDepth));
  const float rate = toNormalized(kLfoRate);
  setLfoRate(lfo, rate, toNormalized(kLfoSync) > 0.5f, hostTime().tempo() / 60.0, frames);
  lfo.setEdgeSlope(rate);

  phaser.setParam(CPhaser::kMix, toNormalized(kMix));
  phaser.setParam(CPhaser::kStages, toNormalized(kPhaserStage));
  phaser.setParam(CPhaser::kLowContour, toNormalized(kLowContour));
  phaser.setParam(CPhaser::kHighContour, toNormalized(kHighContour));
  phaser.setParam(CPhaser::kResonance, toNormalized(kResonance));
  phaser.setParam(CPhaser::kInvert, toNormalized(kInvertFeed));
  phaser.setParam(CPhaser::kWidth, toNormalized(kStereoWidth));
  phaser.setParam(CPhaser::kAnalog, toNormalized(kDigitalAnalog));
  phaser.setSweep(meterLevels[kLfoValue]);
  drive.setDrive(toNormalized(kOverdrive));
}

void CMerrowPhase2Effect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                       VstInt32 outputCount) {
  const float bypass = getParameter(kBypass);
  const double gain = std::pow(10.0, ((double)toNormalized(kOutputLevel) * 48.0 - 24.0) / 20.0);
  prepareBlock(frames);
  const bool limit = toNormalized(kPeakLimit) > 0.5f;
  const bool overdrive = toNormalized(kOverdrive) > 0.f;
  const int channels = outputCount >= 2 ? 2 : 1;
  const double fall = fallFactor;
  float m[5] = {meterLevels[0], meterLevels[1], meterLevels[2], meterLevels[3], meterLevels[4]};

  if (bypass < 0.5f && channels == 2) {
    processStereo(inputs, outputs, frames, inputCount, m, gain, limit, overdrive);
    for (int k = 0; k < 5; ++k) meterLevels[k] = m[k];
    if (frames > 0) updateTimeInfo();
    return;
  }
  for (VstInt32 i = 0; i < frames; ++i) {
    m[kLfoValue] = lfo.nextValue(0);
    for (int j = 0; j < channels; ++j) {
      const float* in = (j == 1 && inputCount >= 2) ? inputs[1] : inputs[0];
      float& inMeter = m[kInputLeft + j];
      float& outMeter = m[kOutputLeft + j];
      if (bypass >= 0.5f) {
        outputs[j][i] = in[i];
        inMeter = flushDenormal((float)(inMeter * fall));
        outMeter = flushDenormal((float)(outMeter * fall));
        continue;
      }
      // A sample that is not finite enters as silence, so the all-pass
      // states and the limiter gain cannot turn not a number for good.
      const float x = std::isfinite(in[i]) ? in[i] : 0.f;
      follow(inMeter, x, fall);
      float y;
      phaser.process(j, x, y);
      if (limit) y = limiter.step(0, y);
      if (overdrive) y = drive.process(j, y);
      y = (float)(y * gain);
      outputs[j][i] = y;
      inMeter = flushDenormal(inMeter);
      outMeter = flushDenormal(outMeter);
    }
    if (bypass < 0.5f) {
      follow(m[kOutputLeft], outputs[0][i], fall);
      if (channels == 2)
        follow(m[kOutputRight], outputs[1][i], fall);
      else
        m[kOutputRight] = m[kOutputLeft];
    }
  }
  for (int k = 0; k < 5; ++k) meterLevels[k] = m[k];
  // The next block's settings read the host's time of this one; a host
  // answers one time for a whole process call, so one question suffices.
  if (frames > 0) updateTimeInfo();
}

void CMerrowPhase2Effect::processStereo(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                        float* m, double gain, bool limit, bool overdrive) {
  // The steps of the frame loop stage after stage over a stretch; the
  // limiter's one gain and the drive's one follower, which both channels
  // share, go frame by frame, left then right.
  constexpr VstInt32 kStretch = 256;
  float x[2][kStretch], y[2][kStretch];
  const float* in[2] = {inputs[0], inputCount >= 2 ? inputs[1] : inputs[0]};
  const double fall = fallFactor;
  for (VstInt32 start = 0; start < frames; start += kStretch) {
    const VstInt32 n = frames - start < kStretch ? frames - start : kStretch;
    // The LFO's phase steps run in the meters' loop, beside their recursions.
    const bool lfoInLoop = lfo.runsInCallerLoop();
    if (!lfoInLoop) m[kLfoValue] = lfo.lastOfValues(0, n);
    CLFO::PhaseRun run = lfo.phaseRun(0);
    for (int j = 0; j < 2; ++j) {
      // A sample that is not finite enters as silence, so the all-pass
      // states and the limiter gain cannot turn not a number for good.
      lanes::finiteOrZero(in[j] + start, x[j], n);
      std::memcpy(y[j], x[j], n * sizeof(float));
    }
    phaser.processBlockStereo(y[0], y[1], n);
    // Each of them sees its samples in the frame loop's order, so the
    // limiter can run the whole stretch before the drive does.
    if (limit) limiter.stepBlockLinked(y[0], y[1], n);
    if (overdrive) drive.processBlockStereo(y[0], y[1], n);
    float* outL = outputs[0] + start;
    float* outR = outputs[1] + start;
    // The output gain, then the meters in scalars, side by side, with the
    // flushes of the frame loop in the predicted form, which gives the same
    // bits.
    float inMeterL = m[kInputLeft], inMeterR = m[kInputRight];
    float outMeterL = m[kOutputLeft], outMeterR = m[kOutputRight];
    for (VstInt32 i = 0; i < n; ++i) {
      run.phase = wrapLfoPhase(run.phase + run.increment);
      outL[i] = (float)(y[0][i] * gain);
      outR[i] = (float)(y[1][i] * gain);
      follow(inMeterL, x[0][i], fall);
      follow(inMeterR, x[1][i], fall);
      inMeterL = flushDenormalPredicted(inMeterL);
      inMeterR = flushDenormalPredicted(inMeterR);
      outMeterL = flushDenormalPredicted(outMeterL);
      outMeterR = flushDenormalPredicted(outMeterR);
      follow(outMeterL, outL[i], fall);
      follow(outMeterR, outR[i], fall);
    }
    m[kInputLeft] = inMeterL;
    m[kInputRight] = inMeterR;
    m[kOutputLeft] = outMeterL;
    m[kOutputRight] = outMeterR;
    if (lfoInLoop) m[kLfoValue] = lfo.endOfRun(0, run.phase);
  }
}
