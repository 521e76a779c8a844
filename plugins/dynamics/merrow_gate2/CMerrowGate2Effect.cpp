/*
 * Runs the stereo gate. applyParameter hands detector settings to the expander, and processBlock
 * gives the base class's runChain a callback that turns the expander's output into a gain no lower
 * than the floor set by Range. Range and the switches are read once per block, so a change is
 * heard from the next block on.
 */
#include "CMerrowGate2Effect.h"

#include "CMerrowGate2Editor.h"

namespace {

// Hosts tell plug-ins apart by this id, so it must stay fixed and differ from that of every other
// plug-in.
const VstInt32 kUniqueId = CCONST('M', 'g', 't', '7');

// Rows stand in the order of the effect's enum, so a new parameter needs an entry at the same
// place in both and a higher kNumParams.
constexpr ParameterRow kParameters[CMerrowGate2Effect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"Filter Bypass", kUnitSwitch, 0.f, 1.f, 1.f, kTaperLinear},
    {"Listen", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"RMS/PEAK", kUnitSwitch, 0.f, 1.f, 0.f, kTaperLinear},
    {"Low Cut", kUnitHertz, 22.f, 22000.f, 22.f, kTaperLogarithmic},
    {"High Cut", kUnitHertz, 22.f, 22000.f, 22000.f, kTaperLogarithmic},
    {"Threshold", kUnitDecibels, -60.f, 0.f, -30.f, kTaperLinear},
    {"Range", kUnitPercent, 0.f, 100.f, 100.f, kTaperLinear},
    {"Attack Time", kUnitMilliseconds, 0.1f, 1000.f, 0.1f, kTaperLogarithmic},
    {"Hold Time", kUnitMilliseconds, 0.f, 2000.f, 0.f, kTaperLinear},
    {"Release Time", kUnitMilliseconds, 10.f, 5000.f, 50.f, kTaperLogarithmic},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

}  // namespace

CMerrowGate2Effect::CMerrowGate2Effect(audioMasterCallback audioMaster)
    : CMerrowDynamicsEffect(audioMaster, kNumParams, kUniqueId, "Merrow Gate 2", kLowCut, kHighCut),
      expander(getSampleRate()) {
  defineParametersAndComplete(kParameters, kNumParams);
}

CMerrowGate2Effect::~CMerrowGate2Effect() = default;

AEffEditor* CMerrowGate2Effect::createEditor() { return new CMerrowGate2Editor(this); }

// The expander learns the rate first, then gets its three times again so that they are taken at
// the new rate.
void CMerrowGate2Effect::applySampleRate(VstInt32 rate) {
  expander.setSampleRate((double)rate);
  updateFilters();
  expander.setParam(CMerrowGateExpander::kAttack, toNormalized(kAttackTime));
  expander.setParam(CMerrowGateExpander::kHold, toNormalized(kHoldTime));
  expander.setParam(CMerrowGateExpander::kRelease, toNormalized(kReleaseTime));
}

void CMerrowGate2Effect::applyParameter(VstInt32 index) {
  const double x = toNormalized(index);
  switch (index) {
    case kRmsPeak: expander.setParam(CMerrowGateExpander::kMode, x); break;
    // Passed on unreversed, unlike in the compressor: the default of -30 dB arrives as 0.5.
    case kThreshold: expander.setParam(CMerrowGateExpander::kThreshold, x); break;
    case kAttackTime: expander.setParam(CMerrowGateExpander::kAttack, x); break;
    case kHoldTime: expander.setParam(CMerrowGateExpander::kHold, x); break;
    case kReleaseTime: expander.setParam(CMerrowGateExpander::kRelease, x); break;
    default: break;
  }
}

void CMerrowGate2Effect::resetDetector() { expander.reset(); }

void CMerrowGate2Effect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                      VstInt32 outputCount) {
  const ChainSwitches switches = {toNormalized(kBypass), toNormalized(kFilterBypass), toNormalized(kListen)};
  // The gain a closed gate leaves: 0 at a Range of 100 %, 1 at 0 %.
  const double floor = 1.0 - (double)toNormalized(kRange);
  // The gate has no make-up gain and no output stage, hence the factor 1.0 and the empty last
  // callback.
  runChain(
      inputs, outputs, frames, inputCount, outputCount, switches, 1.0,
      [this, floor](float a, float b) {
        const double o = expander.process(a, b);
        // Maps the expander's 0 to 1 onto floor to 1. With Range at 75 % the floor is 0.25, so an
        // output of 0 gives 0.25, 0.5 gives 0.625 and 1 stays 1.
        return o + (1.0 - o) * floor;
      },
      [](float&, float&) {});
}
