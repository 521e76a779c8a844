/*
 * Runs the chorus and flanger signal path and maps the parameters onto its LFO, delay lines,
 * limiter and drive. For each block, processBlock reads the settings, lets prepareBlock pass them
 * on, and then picks one of two paths: processStereo for normal stereo output, or a frame loop for
 * bypass and single output. Both paths carry out the same steps in the same order, so a change to
 * one belongs in the other too. Meter levels live in a local array during the block and are stored
 * at its end.
 */
#include "CMerrowMod2Effect.h"

#include <cmath>
#include <cstring>

#include "CMerrowMod2Editor.h"
#include "DspCommon.h"
#include "FloatLanes.h"
#include "PredictedFlush.h"

namespace {

// Hosts recognise the plug-in by this code, so saved projects depend on it staying the same.
const VstInt32 kUniqueId = CCONST('M', 'm', 'd', '7');

// "Stereo Width" carries a unit code without a label; the editor shows degrees.
const VstInt32 kUnitNoLabel = 15;

// Rows carry no tag and must stand in the order of the parameter enum in the header.
constexpr ParameterRow kParameters[CMerrowMod2Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"X-Delay", kUnitStep, 0.f, 3.f, 0.f, kTaperInteger},
    {"LFO Sync", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"LFO Rate", kUnitHertz, 0.05f, 22.f, 1.f, kTaperLogarithmic},
    {"LFO Depth", kUnitPercent, 0.f, 100.f, 100.f, kTaperLinear},
    {"LFO Wave", kUnitStep, 0.f, 4.f, 0.f, kTaperInteger},
    {"Digital/Analog", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"Feedback", kUnitPercent, 0.f, 100.f, 0.f, kTaperLinear},
    {"Overdrive", kUnitPercent, 0.f, 100.f, 0.f, kTaperLinear},
    {"Stereo Width", kUnitNoLabel, 0.f, 180.f, 180.f, kTaperLinear},
    {"Output Level", kUnitDecibels, -12.f, 12.f, 0.f, kTaperLinear},
    {"Mix", kUnitPercent, 0.f, 100.f, 50.f, kTaperLinear},
    {"Chorus/Flanger", kUnitStep, 0.f, 1.f, 1.f, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// Delay ranges per X-Delay step: chorus (ms, ms, scale), flanger (ms, ms).
struct Range {
  float minMs, maxMs, scale;
};
// At 44100 Hz the first row gives trunc(1102 * 0.35) = 385 to trunc(2205 * 0.35) = 771 samples.
// The scale alone separates the four chorus steps.
const Range kChorusRanges[4] = {{25.f, 50.f, 0.35f}, {25.f, 50.f, 0.55f}, {25.f, 50.f, 0.75f}, {25.f, 50.f, 0.95f}};
const Range kFlangerRanges[4] = {{0.2f, 3.f, 1.f}, {0.3f, 4.f, 1.f}, {0.4f, 8.f, 1.f}, {0.5f, 12.f, 1.f}};

}  // namespace

CMerrowMod2Effect::CMerrowMod2Effect(audioMasterCallback audioMaster)
    : CMerrowEffect(audioMaster, kNumParams, kUniqueId, "Merrow Mod 2"),
      lfo(getSampleRate()),
      drive(COverdrive::Start::kUnityDrive, COverdrive::kNarrowRangeDb),
      chorus(wholeSampleRate(getSampleRate())),
      limiter(CBrickWallLimiter::Start::TableOnly),
      integerRate(processingRateOf(getSampleRate())) {
  // integerRate is the last member initialised, so the release time is set here in the body.
  limiter.setRelease(kLimiterReleaseMs, (float)integerRate);
  limiter.reset();
  lfo.reset();
  defineParameters(kParameters);
  completeConstruction();
}

CMerrowMod2Effect::~CMerrowMod2Effect() = default;

AEffEditor* CMerrowMod2Effect::createEditor() { return new CMerrowMod2Editor(this); }

// The delay range changes at once, while most settings wait for prepareBlock. A mode change passes
// the X-Delay value too, because updateDelayRange reads the mode itself.
void CMerrowMod2Effect::parameterChanged(VstInt32 index) {
  if (index == kLfoRate) setSyncDivision(toNormalized(kLfoRate));
  if (index == kXDelay || index == kChorusFlanger) updateDelayRange(toNormalized(kXDelay));
}

void CMerrowMod2Effect::updateDelayRange(float x) {
  // The factor 3.99 keeps x = 1 at step 3 rather than 4; 1/3 gives 1.33 and so step 1.
  const float s = std::trunc(x * 3.99f);
  // Written as a negated test so that NaN is refused as well, leaving the old range in place.
  if (!(s >= 0.f && s <= 3.f)) return;
  const int step = (int)s;
  const Range& r = toNormalized(kChorusFlanger) < 0.5f ? kChorusRanges[step] : kFlangerRanges[step];
  chorus.setDelayRange(r.minMs, r.maxMs, r.scale);
}

void CMerrowMod2Effect::setSampleRate(float rate) {
  // NaN fails the comparison and also becomes 44100.
  const float r = rate >= 44100.f ? rate : 44100.f;
  CTarnwellVST::setSampleRate(r);
  integerRate = processingRateOf(r);
  chorus.setSampleRate(integerRate);
  limiter.setRelease(kLimiterReleaseMs, (float)integerRate);
  limiter.reset();
  lfo.setSampleRate(integerRate);
  // Ranges are stored in samples, so this must come after chorus.setSampleRate: 12 ms is 529
  // samples at 44100 Hz but 1152 at 96000 Hz.
  updateDelayRange(toNormalized(kXDelay));
}

void CMerrowMod2Effect::suspend() {
  CTarnwellVST::suspend();
  lfo.reset();
}

void CMerrowMod2Effect::resetDspObjects() {
  lfo.reset();
  drive.restart();
  chorus.clear();
}

void CMerrowMod2Effect::prepareBlock(VstInt32 frames) {
  // Comes first because the tempo read below belongs to this block.
  updateTimeInfo();
  lfo.setWave(toNormalized(kLfoWave));
  lfo.setDepth(toNormalized(kLfoDepth));
  const float rate = toNormalized(kLfoRate);
  // Dividing by 60 turns beats per minute into beats per second, so 120 becomes 2.
  setLfoRate(lfo, rate, toNormalized(kLfoSync) > 0.5f, hostTime().tempo() / 60.0, frames);
  lfo.setEdgeSlope(rate);
  chorus.setParam(CFlangerChorus::kFeedback, toNormalized(kFeedback));
  chorus.setParam(CFlangerChorus::kSaturation, toNormalized(kDigitalAnalog));
  // At 0 the right delay equals the left, at 1 it sweeps the opposite way, and at 0.5 the two
  // movements cancel and it stands still mid-range.
  chorus.setParam(CFlangerChorus::kMirror, toNormalized(kStereoWidth));
  drive.setDrive(toNormalized(kOverdrive));
}

void CMerrowMod2Effect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                     VstInt32 outputCount) {
  const float bypass = getParameter(kBypass);
  // Normalised 0, 0.5 and 1 give -12, 0 and +12 dB, or factors of about 0.25, 1 and 3.98.
  const double gain = std::pow(10.0, (24.0 * (double)toNormalized(kOutputLevel) - 12.0) / 20.0);
  const float mix = toNormalized(kMix);
  // The squares of dry and wet add up to 1; an even mix gives about 0.707 for each.
  const float dry = std::sqrt(1.f - mix);
  const float wet = std::sqrt(mix);
  prepareBlock(frames);
  const bool overdrive = toNormalized(kOverdrive) > 0.f;
  const bool stereoIn = inputCount >= 2;
  const bool stereoOut = outputCount >= 2;
  const double fall = fallFactor;
  float m[5] = {meterLevels[0], meterLevels[1], meterLevels[2], meterLevels[3], meterLevels[4]};

  if (bypass < 0.5f && stereoOut) {
    processStereo(inputs, outputs, frames, inputCount, m, gain, dry, wet, overdrive);
    frames = 0;  // done; the frame loop below serves bypass and one output
  }
  for (VstInt32 i = 0; i < frames; ++i) {
    // Both inputs are read before any output is written, so input and output may share buffers.
    const float in0 = inputs[0][i];
    const float in1 = stereoIn ? inputs[1][i] : in0;
    if (bypass >= 0.5f) {
      outputs[0][i] = in0;
      if (stereoOut) outputs[1][i] = in1;
      // In bypass the four level meters fall away while the LFO and the delay lines stand still,
      // so the lines keep their old contents.
      for (int k = 0; k < 4; ++k) m[k] = flushDenormal((float)(m[k] * fall));
      continue;
    }
    follow(m[kInputLeft], in0, fall);
    follow(m[kInputRight], in1, fall);
    const float v = lfo.nextValue(0);
    m[kLfoValue] = v;
    // The sweep must be set before process, which derives this frame's delays from it.
    chorus.setParam(CFlangerChorus::kSweep, v);
    // A sample that is not finite enters as silence, so the lines and the
    // feedback cannot hold not a number for good.
    float wL, wR;
    chorus.process(std::isfinite(in0) ? in0 : 0.f, std::isfinite(in1) ? in1 : 0.f, &wL, &wR);
    float yL = limiter.step(0, wL);
    float yR = limiter.step(1, wR);
    if (overdrive) {
      yL = drive.process(0, yL);
      yR = drive.process(1, yR);
    }
    outputs[0][i] = in0 * dry + (float)(yL * gain) * wet;
    follow(m[kOutputLeft], outputs[0][i], fall);
    if (stereoOut) {
      outputs[1][i] = in1 * dry + (float)(yR * gain) * wet;
      follow(m[kOutputRight], outputs[1][i], fall);
    } else {
      // With one output the right meter repeats the left.
      m[kOutputRight] = m[kOutputLeft];
    }
    for (int k = 0; k < 4; ++k) m[k] = flushDenormal(m[k]);
  }
  for (int k = 0; k < 5; ++k) meterLevels[k] = m[k];
}

// Flattened, so the frame step handed to the drive is inlined in its loop.
__attribute__((flatten)) void CMerrowMod2Effect::processStereo(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                      float* m, double gain, float dry, float wet, bool overdrive) {
  // The steps of the frame loop stage after stage over a stretch; the drive,
  // whose follower both channels share, takes both channels frame by frame.
  constexpr VstInt32 kStretch = 256;
  float in[2][kStretch], x[2][kStretch], w[2][kStretch], sweeps[kStretch];
  const bool stereoIn = inputCount >= 2;
  const double fall = fallFactor;
  // A block of 600 frames runs as 256, 256 and 88, so the stack buffers have a fixed size.
  for (VstInt32 start = 0; start < frames; start += kStretch) {
    const VstInt32 n = frames - start < kStretch ? frames - start : kStretch;
    // Copied before this stretch's outputs are written, since the dry signal and the input meters
    // still need the input afterwards.
    std::memcpy(in[0], inputs[0] + start, n * sizeof(float));
    std::memcpy(in[1], inputs[stereoIn ? 1 : 0] + start, n * sizeof(float));
    // A sample that is not finite enters as silence, so the lines and the
    // feedback cannot hold not a number for good.
    lanes::finiteOrZero(in[0], x[0], n);
    lanes::finiteOrZero(in[1], x[1], n);
    lfo.nextValues(0, sweeps, n);
    // The frame loop also ends on the last LFO value; n is at least 1 here.
    m[kLfoValue] = sweeps[n - 1];
    chorus.processBlock(x[0], x[1], sweeps, w[0], w[1], n);
    limiter.stepBlockStereo(w[0], w[1], n);
    // The mix and the meters, in scalars side by side, fused onto the drive's
    // frame loop (or their own).
    float* outL = outputs[0] + start;
    float* outR = outputs[1] + start;
    float inMeterL = m[kInputLeft], inMeterR = m[kInputRight];
    float outMeterL = m[kOutputLeft], outMeterR = m[kOutputRight];
    auto mixAndMeter = [&](VstInt32 i, float yL, float yR) {
      outL[i] = in[0][i] * dry + (float)(yL * gain) * wet;
      outR[i] = in[1][i] * dry + (float)(yR * gain) * wet;
      follow(inMeterL, in[0][i], fall);
      follow(inMeterR, in[1][i], fall);
      follow(outMeterL, outL[i], fall);
      follow(outMeterR, outR[i], fall);
      inMeterL = flushDenormalPredicted(inMeterL);
      inMeterR = flushDenormalPredicted(inMeterR);
      outMeterL = flushDenormalPredicted(outMeterL);
      outMeterR = flushDenormalPredicted(outMeterR);
    };
    // Works in place on the limited wet signal, so it must finish before the mix reads w.
    if (overdrive) drive.processBlockStereo(w[0], w[1], n);
    for (VstInt32 i = 0; i < n; ++i) mixAndMeter(i, w[0][i], w[1][i]);
    m[kInputLeft] = inMeterL;
    m[kInputRight] = inMeterR;
    m[kOutputLeft] = outMeterL;
    m[kOutputRight] = outMeterR;
  }
}
