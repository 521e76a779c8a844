/*
 * Runs the stereo compressor. applyParameter hands the detector settings to the gain computer,
 * while processBlock reads the switches and MakeUp afresh for each block and gives the base
 * class's runChain two callbacks: one turns a pair of samples into a gain, the other may limit the
 * output pair. The gain computer and the limiter keep state between blocks, and resetDetector
 * restarts both.
 */
#include "CMerrowCompressor2Effect.h"

#include <cmath>

#include "CMerrowCompressor2Editor.h"

namespace {

// Hosts recognise a VST plug-in by this id, so changing it would cut saved sessions off from the
// plug-in.
const VstInt32 kUniqueId = CCONST('M', 'c', 'q', '7');

// A row's position is its index in the effect's enum, so reorder both together. A row left out
// would not shift the count but leave a zeroed row at the end.
constexpr ParameterRow kParameters[CMerrowCompressor2Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"SC Bypass", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"SC Listen", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"RMS/PEAK", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Soft Knee", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"BrickWall", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Low Cut", kUnitHertz, 22.f, 22000.f, 22.f, kTaperLogarithmic},
    {"High Cut", kUnitHertz, 22.f, 22000.f, 22000.f, kTaperLogarithmic},
    {"Threshold", kUnitDecibels, -60.f, 0.f, 0.f, kTaperLinear},
    {"Ratio", kUnitRatio, 1.f, 20.f, 2.5f, kTaperLogarithmic},
    {"Attack Time", kUnitMilliseconds, 0.1f, 1000.f, 5.f, kTaperLogarithmic},
    {"Release Time", kUnitMilliseconds, 1.f, 5000.f, 489.5f, kTaperLogarithmic},
    {"MakeUp", kUnitDecibels, -36.f, 36.f, 0.f, kTaperLinear},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

}  // namespace

CMerrowCompressor2Effect::CMerrowCompressor2Effect(audioMasterCallback audioMaster)
    : CMerrowDynamicsEffect(audioMaster, kNumParams, kUniqueId, "Merrow Compressor 2", kLowCut, kHighCut),
      computer(getSampleRate()),
      brickWall(CBrickWallLimiter::Start::TableOnly) {
  // The limiter gets its release and a clean state before the parameters are defined.
  brickWall.setRelease(kLimiterReleaseMs, (float)getInternalRate());
  brickWall.reset();
  defineParametersAndComplete(kParameters, kNumParams);
}

CMerrowCompressor2Effect::~CMerrowCompressor2Effect() = default;

AEffEditor* CMerrowCompressor2Effect::createEditor() { return new CMerrowCompressor2Editor(this); }

// The new rate goes in before attack and release are sent again, so that the computer takes both
// times at that rate. Threshold, ratio, knee and blend are not sent again.
void CMerrowCompressor2Effect::applySampleRate(VstInt32 rate) {
  brickWall.setRelease(kLimiterReleaseMs, (float)rate);
  computer.setSampleRate((double)rate);
  updateFilters();
  computer.setParam(CMerrowCompressor::kAttack, toNormalized(kAttackTime));
  computer.setParam(CMerrowCompressor::kRelease, toNormalized(kReleaseTime));
}

// Only the gain computer's settings have a case. The switches and MakeUp are read in processBlock,
// and the two cutoffs were named to the base class in the constructor. As an example of the
// reversed threshold, -15 dB is 0.75 here and reaches the computer as 0.25.
void CMerrowCompressor2Effect::applyParameter(VstInt32 index) {
  const double x = toNormalized(index);
  switch (index) {
    case kRmsPeak: computer.setParam(CMerrowCompressor::kBlend, x); break;
    case kSoftKnee: computer.setParam(CMerrowCompressor::kKnee, x); break;
    // The computer's threshold runs from 0 dB at 0 down to -60 dB at 1.
    case kThreshold: computer.setParam(CMerrowCompressor::kThreshold, 1.0 - x); break;
    case kRatio: computer.setParam(CMerrowCompressor::kRatio, x); break;
    case kAttackTime: computer.setParam(CMerrowCompressor::kAttack, x); break;
    case kReleaseTime: computer.setParam(CMerrowCompressor::kRelease, x); break;
    default: break;
  }
}

void CMerrowCompressor2Effect::resetDetector() {
  computer.restart();
  brickWall.reset();
}

float CMerrowCompressor2Effect::getParameter(VstInt32 index) {
  // The gain meter is published shaped like the level meters.
  if (index == kGainMeter) {
    // A gain of 0.5 is published as about 0.71. Zero or less gives 0, which also keeps pow from a
    // negative base, where the result would be NaN.
    const float g = meter(kGainLeft);
    return g > 0.f ? std::pow(g, 0.485f) : 0.f;
  }
  return CMerrowDynamicsEffect::getParameter(index);
}

void CMerrowCompressor2Effect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                            VstInt32 outputCount) {
  const ChainSwitches switches = {toNormalized(kBypass), toNormalized(kScBypass), toNormalized(kScListen)};
  const bool limit = toNormalized(kBrickWall) != 0.f;
  // Repeats the table's -36 to 36 dB range, so change both together: the middle position 0.5 gives
  // 36 - 36 = 0 dB, a factor of 1.
  const double makeUp = decibelFactor(72.0 * (double)toNormalized(kMakeUp) - 36.0);
  // The detector's every-fourth-frame step keeps its phase across blocks, so
  // the output does not depend on how the host splits them (a restart per
  // block would freeze the detector under blocks of fewer than four frames).
  runChain(
      inputs, outputs, frames, inputCount, outputCount, switches, makeUp,
      [this](float a, float b) { return computer.process(a, b); },
      [this, limit](float& l, float& r) {
        // While BrickWall is off the limiter is not stepped, so its state stands still until it is
        // switched on again.
        if (!limit) return;
        l = brickWall.step(0, l);
        r = brickWall.step(1, r);
      });
}
