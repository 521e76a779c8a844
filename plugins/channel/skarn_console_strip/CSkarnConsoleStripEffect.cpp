/*
 * Runs a channel strip: input level and phase, pass filters, gate, tubes, equaliser and compressor
 * in either order, output level and limiter. parameterChanged turns normalized settings into
 * module settings, gains and switches. processBlock sends active stereo blocks through
 * processStretch, stage by stage, and mono or bypassed blocks through a loop, frame by frame. Both
 * paths use the same module states, so their stage order has to stay the same. They leave peaks,
 * gate gain and reduction in members that getParameter reads back for the meters.
 */
#include "CSkarnConsoleStripEffect.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "CSkarnConsoleStripEditor.h"
#include "DspCommon.h"
#include "FloatLanes.h"
#include "PredictedFlush.h"
#include "SkarnChannelTraits.h"

namespace {

// Hosts recognise the plug-in in saved projects by this id, so changing it would cut those
// projects off.
const VstInt32 kUniqueId = CCONST('S', 's', 't', '5');
// Upper limit for a value text with its terminator; whoever calls valueText has to provide this
// much room.
constexpr size_t kTextSize = 32;

// The value texts carry the units.
EffectTraits unlabelledTraits() {
  EffectTraits t = skarnChannelTraits();
  t.writesLabels = false;
  return t;
}

// Rows stand in parameter index order. The frequency ranges repeat the laws of the equaliser and
// of valueText, such as 40 * 15^x for 40 to 600 Hz, so a new range has to be entered in all three
// places.
constexpr ParameterRow kDefinitions[CSkarnConsoleStripEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0.f, 1.f, 0.f, kTaperNone},
    {"Bypass", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Input Level", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Output Level", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"HPF", kUnitStep, 0.f, 5.f, 5.f, kTaperInteger},
    {"LPF", kUnitStep, 0.f, 5.f, 5.f, kTaperInteger},
    {"Phase", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Limit", kUnitSwitch, 0.f, 1.f, 1.f, kTaperInteger},
    {"Tube Amount", kUnitPercent, 0.f, 100.f, 34.f, kTaperLinear},
    {"Tube Color", kUnitNone, -10.f, 10.f, 0.f, kTaperLinear},
    {"Tube Triode", kUnitNone, 1.f, 2.f, 1.5f, kTaperLinear},
    {"Tube Insert", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Gate Threshold", kUnitDecibels, 0.f, 60.f, 0.f, kTaperLinear},
    {"Gate Attack", kUnitMilliseconds, 0.2f, 400.f, 0.2f, kTaperLogarithmic},
    {"Gate Release", kUnitMilliseconds, 50.f, 2000.f, 200.f, kTaperLogarithmic},
    {"Gate Insert", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Comp Threshold", kUnitDecibels, 0.f, 60.f, 0.f, kTaperLinear},
    {"Comp Attack", kUnitMilliseconds, 1.f, 400.f, 21.f, kTaperLogarithmic},
    {"Comp Release", kUnitMilliseconds, 50.f, 2000.f, 330.f, kTaperLogarithmic},
    {"Comp Ratio", kUnitRatio, 1.f, 10.f, 2.6f, kTaperLinear},
    {"Comp MakeUp", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"Comp PostEQ", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Comp Insert", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"EQ Band 1 Q", kUnitNone, 0.1f, 1.5f, 0.8f, kTaperLinear},
    {"EQ Band 1 Freq", kUnitHertz, 40.f, 600.f, 64.f, kTaperLogarithmic},
    {"EQ Band 1 Gain", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"EQ Band 2 Q", kUnitNone, 0.1f, 1.5f, 0.8f, kTaperLinear},
    {"EQ Band 2 Freq", kUnitHertz, 200.f, 2500.f, 500.f, kTaperLogarithmic},
    {"EQ Band 2 Gain", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"EQ Band 3 Q", kUnitNone, 0.1f, 1.5f, 0.8f, kTaperLinear},
    {"EQ Band 3 Freq", kUnitHertz, 600.f, 7500.f, 2200.f, kTaperLogarithmic},
    {"EQ Band 3 Gain", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"EQ Band 4 Q", kUnitNone, 0.1f, 1.5f, 0.8f, kTaperLinear},
    {"EQ Band 4 Freq", kUnitHertz, 1500.f, 16000.f, 7400.f, kTaperLogarithmic},
    {"EQ Band 4 Gain", kUnitDecibels, -15.f, 15.f, 0.f, kTaperLinear},
    {"EQ Insert", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
    {"Meter Mode", kUnitSwitch, 0.f, 1.f, 0.f, kTaperInteger},
};
static_assert(parameterRowsFit(kDefinitions), "kDefinitions: a name too long or a default out of range");

const char* const kHighPassTexts[6] = {"80 Hz", "60 Hz", "40 Hz", "30 Hz", "20 Hz", "oo"};
const char* const kLowPassTexts[6] = {"18 KHz", "16 KHz", "14 KHz", "12 KHz", "10 KHz", "oo"};

// Maps 0..1 to -15..15 dB and then to a factor: 0.5 gives 0 dB and 1.0, while 1 gives 15 dB and
// about 5.62.
float levelGain(float x) { return (float)std::pow(10.0, (30.0 * x - 15.0) / 20.0); }

// The decay of a meter that took no new peak, flushed.
float fall(float level, double decay) { return flushDenormal((float)(level * decay)); }

// Rises at once and falls by the decay. The comparison is signed, so negative half waves do not
// raise the level, and a NaN sample fails it and leaves the level falling. The result is not
// flushed here; callers do that.
float follow(float level, float sample, double decay) { return sample > level ? sample : (float)(level * decay); }

// Picks one of six texts: 0.5 gives 2.5 and so step 2, and 1 gives step 5. The negated test also
// sends NaN to step 0, which keeps the index inside the tables.
int stepOf(float x) {
  const float v = 5.f * x;
  if (!(v >= 0.f)) return 0;
  return v >= 5.f ? 5 : (int)v;
}

float zeroSubnormal(float v) { return std::fabs(v) < FLT_MIN ? 0.f : v; }

void copyText(char* text, const char* source) { std::snprintf(text, kTextSize, "%s", source); }

void frequencyText(char* text, float hz) {
  if (hz >= 1000.f)
    std::snprintf(text, kTextSize, "%.2f KHz", hz / 1000.f);
  else
    std::snprintf(text, kTextSize, "%.2f Hz", hz);
}

}  // namespace

CSkarnConsoleStripEffect::CSkarnConsoleStripEffect(audioMasterCallback audioMaster)
    : CTarnwellVST(audioMaster, unlabelledTraits(), kNumParams, kUniqueId, "Skarn Console Strip"),
      comp(getSampleRate()),
      gate(getSampleRate()),
      eqLeft(getSampleRate()),
      eqRight(getSampleRate()),
      passLeft((int)getSampleRate(), CSteppedPassFilters::Form::SkarnConsoleStrip),
      passRight((int)getSampleRate(), CSteppedPassFilters::Form::SkarnConsoleStrip),
      tubes{C12AX7Tube(getSampleRate()), C12AX7Tube(getSampleRate()), C12AX7Tube(getSampleRate()),
            C12AX7Tube(getSampleRate())},
      peakLimiter((int)getSampleRate()),
      rate((int)floorSampleRate(wholeSampleRate(getSampleRate()))) {
  // Tells the host that the strip adds no latency.
  setInitialDelay(0);
  updateTimeInfo();
  defineParameters(kDefinitions);
  completeConstruction();
}

CSkarnConsoleStripEffect::~CSkarnConsoleStripEffect() = default;

AEffEditor* CSkarnConsoleStripEffect::createEditor() { return new CSkarnConsoleStripEditor(this); }

// Ignores which parameter changed and sends all settings to all modules. This also brings in a new
// sample rate, because the gate and the equalisers work it into their steps and coefficients only
// when setParam is called.
void CSkarnConsoleStripEffect::parameterChanged(VstInt32) {
  gate.setParam(2, toNormalized(kGateThreshold));
  gate.setParam(0, toNormalized(kGateAttack));
  gate.setParam(1, toNormalized(kGateRelease));

  comp.setParam(3, toNormalized(kCompThreshold));
  comp.setParam(1, toNormalized(kCompAttack));
  comp.setParam(2, toNormalized(kCompRelease));
  comp.setParam(4, toNormalized(kCompRatio));

  // The type numbers are those of CDunmoreEqualizer::setParam. A call there redesigns six filters,
  // so one pass over these 12 routes for both channels makes 144 designs.
  static const struct {
    int type;
    VstInt32 index;
  } kEqRoutes[] = {{0, kEqBand1Gain},  {1, kEqBand1Freq},  {2, kEqBand1Q},  {4, kEqBand2Gain},
                   {5, kEqBand2Freq},  {6, kEqBand2Q},     {12, kEqBand3Gain}, {13, kEqBand3Freq},
                   {14, kEqBand3Q},    {16, kEqBand4Gain}, {17, kEqBand4Freq}, {18, kEqBand4Q}};
  for (const auto& route : kEqRoutes) {
    eqLeft.setParam(route.type, toNormalized(route.index));
    eqRight.setParam(route.type, toNormalized(route.index));
  }

  for (CSteppedPassFilters* pass : {&passLeft, &passRight}) {
    pass->setParam(1, toNormalized(kHpf));
    pass->setParam(0, toNormalized(kLpf));
  }

  // The tubes only store these values and rebuild their curves when they next process, so
  // repeating unchanged settings costs them no design.
  for (C12AX7Tube& tube : tubes) {
    tube.setParam(0, toNormalized(kTubeAmount));
    tube.setParam(1, toNormalized(kTubeColor));
  }

  // Switches are kept as normalized floats and compared with 0.5 in the audio code. tubeTriode is
  // not a switch but the mix between the first and second tube.
  tubeInsert = toNormalized(kTubeInsert);
  tubeTriode = toNormalized(kTubeTriode);
  phase = toNormalized(kPhase);
  eqInsert = toNormalized(kEqInsert);
  compPostEq = toNormalized(kCompPostEq);
  bypass = toNormalized(kBypass);
  gateInsert = toNormalized(kGateInsert);
  compInsert = toNormalized(kCompInsert);
  makeUpGain = levelGain(toNormalized(kCompMakeUp));
  inputGain = levelGain(toNormalized(kInputLevel));
  outputGain = levelGain(toNormalized(kOutputLevel));
  limit = toNormalized(kLimit);
}

void CSkarnConsoleStripEffect::setSampleRate(float hostRate) {
  CTarnwellVST::setSampleRate(hostRate);
  // The modules get a whole-number rate with a lower bound, which can differ from the rate the
  // host passed in.
  rate = (int)floorSampleRate(wholeSampleRate(hostRate));
  comp.setSampleRate(rate);
  gate.setSampleRate(rate);
  eqLeft.setSampleRate(rate);
  eqRight.setSampleRate(rate);
  passLeft.setSampleRate(rate);
  passRight.setSampleRate(rate);
  for (C12AX7Tube& tube : tubes) tube.setSampleRate(rate);
  peakLimiter.setSampleRate((float)rate);
  // States built up at the old rate are cleared.
  eqLeft.reset();
  eqRight.reset();
  peakLimiter.reset();
  // Factor per sample that takes a meter down to a tenth, or 20 dB, in one second: over rate
  // samples the product is 10^-1.
  decay = 1.0 / std::pow(10.0, 1.0 / rate);
  for (CSteppedPassFilters* pass : {&passLeft, &passRight}) {
    pass->setParam(1, getParameter(kHpf));
    pass->setParam(0, getParameter(kLpf));
  }
  bypass = toNormalized(kBypass);
  // Writes back the value just read, so the bypass setting itself does not change. The gate and
  // the equalisers still need a setParam call before the new rate reaches their coefficients.
  setParameter(kBypass, bypass);
}

// Clears the signal history of the modules listed. The tubes keep their DC blocker states, and the
// meter members are not touched.
void CSkarnConsoleStripEffect::resume() {
  comp.reset();
  gate.reset();
  eqLeft.reset();
  eqRight.reset();
  passLeft.reset();
  passRight.reset();
  peakLimiter.reset();
}

float CSkarnConsoleStripEffect::getParameter(VstInt32 index) {
  if (isValidParameter(index)) return toNormalized(index);
  // One set of meters serves both channels; the meter mode chooses the side they read.
  const int side = toNormalized(kMeterMode) >= 0.5f ? 1 : 0;
  switch (index) {
    // The power spreads out low levels. A peak of 1.0 reads 0.75, 0.25 reads about 0.35, and the
    // reading reaches 1 at a peak of about 1.7.
    case kInputMeter: return std::pow(inputPeak[side], 0.54f) * 0.75f;
    case kOutputMeter: return std::pow(outputPeak[side], 0.54f) * 0.75f;
    case kGateMeter: return gateGain[side];
    // A gain above 1 makes the reduction negative, and a fractional power of a negative number is
    // NaN, so the magnitude is taken.
    case kReductionMeter: return std::pow(std::fabs(reduction[side]), 0.54f);
    default: return 0.f;
  }
}

// An index without a parameter gets the empty text, never a stale one.
void CSkarnConsoleStripEffect::getParameterDisplay(VstInt32 index, char* text) {
  valueText(index, isValidParameter(index) ? toNormalized(index) : 0.f, text);
}

// Works from the normalized value alone and touches no instance state, so the editor can call it
// without an effect object. The formulas repeat laws that the modules hold separately; for
// example, the gate attack runs from 0.2 ms to 0.2 * 2000 = 400 ms in both places.
void CSkarnConsoleStripEffect::valueText(VstInt32 index, float x, char* text) {
  const bool high = x >= 0.5f;
  switch (index) {
    case kBypass: copyText(text, high ? "On" : "Off"); break;
    case kInputLevel:
    case kOutputLevel:
    case kCompMakeUp:
    case kEqBand1Gain:
    case kEqBand2Gain:
    case kEqBand3Gain:
    case kEqBand4Gain: std::snprintf(text, kTextSize, "%.1f dB", 30.f * x - 15.f); break;
    case kHpf: copyText(text, kHighPassTexts[stepOf(x)]); break;
    case kLpf: copyText(text, kLowPassTexts[stepOf(x)]); break;
    case kPhase: copyText(text, high ? "OUT" : "IN"); break;
    case kLimit:
    case kTubeInsert:
    case kGateInsert:
    case kCompInsert:
    case kEqInsert: copyText(text, high ? "In" : "Off"); break;
    case kTubeAmount: std::snprintf(text, kTextSize, "%.1f %%", 100.f * x); break;
    case kTubeColor: std::snprintf(text, kTextSize, "%.1f", 20.f * x - 10.f); break;
    // Shows the tube mix as a stage count: 1.00 is the first tube alone, 1.50 equal parts, 2.00
    // the second alone.
    case kTubeTriode: std::snprintf(text, kTextSize, "%.2f", x + 1.f); break;
    // The gate opens at 10^(-3(1-x)): the text shows that level.
    case kGateThreshold: std::snprintf(text, kTextSize, "%.1f dB", 60.f * x - 60.f); break;
    // Subtracting from zero makes x = 0 print as 0.0; a plain negation would give -0.0.
    case kCompThreshold: std::snprintf(text, kTextSize, "%.1f dB", 0.f - 60.f * x); break;
    case kGateAttack: std::snprintf(text, kTextSize, "%.1f ms", 0.2f * std::pow(2000.f, x)); break;
    case kGateRelease:
    case kCompRelease: std::snprintf(text, kTextSize, "%.1f ms", 50.f * std::pow(40.f, x)); break;
    case kCompAttack: std::snprintf(text, kTextSize, "%.1f ms", std::pow(400.f, x)); break;
    // The compressor applies a ratio of 10^x: the text shows that ratio.
    case kCompRatio: std::snprintf(text, kTextSize, "%.1f:1", std::pow(10.f, x)); break;
    case kCompPostEq: copyText(text, high ? "Post EQ" : "Pre EQ"); break;
    case kEqBand1Q:
    case kEqBand2Q:
    case kEqBand3Q:
    case kEqBand4Q: std::snprintf(text, kTextSize, "%.2f", 1.4f * x + 0.1f); break;
    case kEqBand1Freq: frequencyText(text, 40.f * std::pow(15.f, x)); break;
    case kEqBand2Freq: frequencyText(text, 200.f * std::pow(12.5f, x)); break;
    case kEqBand3Freq: frequencyText(text, 600.f * std::pow(12.5f, x)); break;
    case kEqBand4Freq: frequencyText(text, 1500.f * std::pow(10.666667f, x)); break;
    case kMeterMode: copyText(text, high ? "Right" : "Left"); break;
    default: *text = 0; break;
  }
}

// Channel 0 owns tubes 0 and 1, channel 1 owns tubes 2 and 3. The second tube runs even when the
// mix gives it no weight, so its DC blocker is up to date when the mix is turned up.
float CSkarnConsoleStripEffect::processChannelTube(int channel, float x) {
  float s1, s2;
  tubes[2 * channel].process(x, &s1);
  tubes[2 * channel + 1].process(s1, &s2);
  return (1.f - tubeTriode) * s1 + tubeTriode * s2;
}

void CSkarnConsoleStripEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                            VstInt32 outputCount) {
  if (frames < 1 || inputCount < 1 || outputCount < 1) return;
  const bool stereo = outputCount == 2 && inputCount >= 2;
  const int channels = stereo ? 2 : 1;
  // The stereo path needs exactly two outputs and bypass off at the start of the block. The loop
  // further down takes the other cases, and a change to a stage has to be made in both places.
  if (stereo && bypass < 0.5f) {
    // Splits the block so that no piece exceeds the stretch buffers; the last piece takes the
    // remainder and has at least one frame.
    for (VstInt32 start = 0; start < frames; start += kStretch)
      processStretch(inputs, outputs, start, frames - start < kStretch ? (int)(frames - start) : kStretch);
    return;
  }
  for (VstInt32 i = 0; i < frames; ++i) {
    // Both inputs are copied before an output is written, because a host may pass the same buffers
    // for input and output.
    float s[2] = {inputs[0][i], stereo ? inputs[1][i] : 0.f};
    if (bypass >= 0.5f) {
      for (int c = 0; c < channels; ++c) outputs[c][i] = s[c];
      // With bypass on, the gate meter reads fully open while the other meters fall at their
      // normal speed. The modules are not stepped, so their states wait unchanged.
      gateGain[0] = gateGain[1] = 1.f;
      for (int c = 0; c < 2; ++c) {
        reduction[c] = fall(reduction[c], decay);
        inputPeak[c] = fall(inputPeak[c], decay);
        outputPeak[c] = fall(outputPeak[c], decay);
      }
      continue;
    }
    for (int c = 0; c < channels; ++c) {
      if (phase > 0.5f) s[c] = -s[c];
      s[c] = flushDenormal(s[c]) * inputGain;
      // The peak is taken after phase and input level but ahead of the filters. As follow looks at
      // positive samples, inverting the phase changes which half wave is metered.
      inputPeak[c] = follow(inputPeak[c], s[c], decay);
      (c ? passRight : passLeft).process(s[c], &s[c]);
    }

    if (gateInsert > 0.5f) {
      if (stereo) {
        // One gain for both channels keeps the stereo image steady while the gate moves.
        gateGain[0] = gateGain[1] = (float)gate.processStereo(s[0], s[1], &s[0], &s[1]);
      } else {
        gateGain[0] = (float)gate.process(s[0], &s[0]);
        gateGain[1] = 1.f;
      }
    } else {
      gateGain[0] = gateGain[1] = 1.f;
    }

    if (tubeInsert > 0.5f)
      for (int c = 0; c < channels; ++c) s[c] = processChannelTube(c, s[c]);

    const bool eqOn = eqInsert > 0.5f;
    const bool postEq = compPostEq > 0.5f;
    // With compPostEq on, the equaliser runs here, ahead of the compressor; otherwise it runs
    // after it. The two conditions exclude each other, so it never runs twice in a frame.
    if (postEq && eqOn)
      for (int c = 0; c < channels; ++c) (c ? eqRight : eqLeft).process(s[c], &s[c]);

    if (compInsert > 0.5f) {
      // The detector expects a pair, so a mono sample is given to it twice.
      const float g = (float)comp.processStereo(s[0], stereo ? s[1] : s[0]);
      for (int c = 0; c < channels; ++c) s[c] = s[c] * g * makeUpGain;
      // The meter shows the compressor's own gain without make-up: a gain of 0.7 reads as 0.3.
      reduction[0] = 1.f - g;
      reduction[1] = stereo ? reduction[0].load() : (float)(reduction[1] * decay);
    } else {
      reduction[0] = fall(reduction[0], decay);
      reduction[1] = reduction[0];
    }

    if (!postEq && eqOn)
      for (int c = 0; c < channels; ++c) (c ? eqRight : eqLeft).process(s[c], &s[c]);

    for (int c = 0; c < channels; ++c) outputs[c][i] = s[c] * outputGain;
    // Both channels go through one limiter, left before right, so they share its state and the
    // order matters.
    if (limit > 0.5f)
      for (int c = 0; c < channels; ++c) peakLimiter.process(outputs[c][i], &outputs[c][i]);

    // The equaliser passes values just above the subnormal range, which the
    // gains and the limiter can push below it.
    for (int c = 0; c < channels; ++c) {
      outputs[c][i] = zeroSubnormal(outputs[c][i]);
      outputPeak[c] = follow(outputPeak[c], outputs[c][i], decay);
    }
    // follow returns its decay unflushed, so tiny levels are cleared here before the next frame
    // multiplies them again.
    for (int c = 0; c < 2; ++c) {
      inputPeak[c] = flushDenormal(inputPeak[c]);
      outputPeak[c] = flushDenormal(outputPeak[c]);
    }
  }
}

// The stereo path of processBlock, stage after stage over the stretch: each
// stage sees its samples in the same order, so the bits are the same.
void CSkarnConsoleStripEffect::processStretch(float** inputs, float** outputs, VstInt32 start, int n) {
  float* v[2] = {stretch[0], stretch[1]};
  // Meters in locals for the stretch: the output buffers cannot alias them.
  float inPeak[2] = {inputPeak[0], inputPeak[1]}, outPeak[2] = {outputPeak[0], outputPeak[1]};
  float reduced[2] = {reduction[0], reduction[1]};
  // The settings in locals too: the stretch buffers are floats like them.
  const bool invert = phase > 0.5f;
  const float gainIn = inputGain;
  const double fallBy = decay;
  // Prepares flushed, optionally inverted and scaled copies in the stretch buffers; the stages up
  // to the output level work on those copies in place.
  for (int c = 0; c < 2; ++c) lanes::flushedTimes(inputs[c] + start, v[c], n, invert, gainIn);
  // The input meters (on the input taken again: the filters work in place)
  // and the gate step inside the filters' loop, so their recursions overlap
  // the filters' own; the step holds its settings and meters by value.
  struct Front {
    const float *left, *right;
    bool invert;
    float gainIn;
    double by;
    float peakLeft, peakRight;
    bool gating;
    CDunmoreGate::Run gate;
    float *gatedLeft, *gatedRight;
    double gain;
    __attribute__((always_inline)) void operator()(int i) {
      // Reading the host's input again works even when it shares memory with the output, since
      // this stretch's outputs are first written after all the stages here are done.
      const float l = flushDenormal(invert ? -left[i] : left[i]) * gainIn;
      const float r = flushDenormal(invert ? -right[i] : right[i]) * gainIn;
      peakLeft = flushDenormalPredicted(follow(peakLeft, l, by));
      peakRight = flushDenormalPredicted(follow(peakRight, r, by));
      // The gate has to see sample i after the filters have written it, as in the frame loop. With
      // gating off, gain keeps its starting value of 1.0 and the meter shows an open gate.
      if (gating) gain = gate.stepStereo(gatedLeft[i], gatedRight[i]);
    }
  } front{inputs[0] + start, inputs[1] + start, invert, gainIn, fallBy, inPeak[0], inPeak[1],
          gateInsert > 0.5f, gate.run(), v[0], v[1], 1.0};
  CSteppedPassFilters::processBlockStereo(passLeft, passRight, v[0], v[1], n, front);
  // Stores the stepped copy back so that the next stretch continues the envelope, ramp and hold
  // count.
  if (front.gating) gate.keep(front.gate);
  inPeak[0] = front.peakLeft;
  inPeak[1] = front.peakRight;
  gateGain[0] = gateGain[1] = (float)front.gain;

  // Same result as processChannelTube on each channel, with tubeTriode as the mix.
  if (tubeInsert > 0.5f) C12AX7Tube::processSeriesBlockStereo(tubes, tubeTriode, v[0], v[1], n);

  const bool eqOn = eqInsert > 0.5f;
  const bool postEq = compPostEq > 0.5f;
  if (postEq && eqOn) CDunmoreEqualizer::processBlockStereo(eqLeft, eqRight, v[0], v[1], n);

  if (compInsert > 0.5f) {
    // One gain per frame, so n must not exceed kStretch; processBlock sees to that.
    double gains[kStretch];
    comp.processBlockStereo(v[0], v[1], n, gains);
    lanes::timesGains(v[0], v[1], gains, n, makeUpGain);
    // The meter keeps the last frame's value, as the frame loop would leave it. This needs n of at
    // least 1.
    reduced[0] = reduced[1] = 1.f - (float)gains[n - 1];
  } else {
    // Decays once per frame instead of using one power for the stretch, so rounding and flushing
    // match the frame loop.
    for (int i = 0; i < n; ++i) {
      reduced[0] = fall(reduced[0], decay);
      reduced[1] = reduced[0];
    }
  }

  if (!postEq && eqOn) CDunmoreEqualizer::processBlockStereo(eqLeft, eqRight, v[0], v[1], n);

  float* o[2] = {outputs[0] + start, outputs[1] + start};
  // First write to the host's outputs; from here on the limiter and the meters work on them in
  // place.
  for (int c = 0; c < 2; ++c) lanes::scale(v[c], outputGain, o[c], n);
  // The equaliser passes values just above the subnormal range, which the
  // gains and the limiter can push below it. The meters follow each limited
  // frame, so their recursions overlap the limiter's; the step holds them
  // and the outputs by value, so they stay in registers.
  struct Meters {
    float *left, *right;
    double by;
    float peakLeft, peakRight;
    __attribute__((always_inline)) void operator()(int i) {
      const float l = zeroSubnormal(left[i]), r = zeroSubnormal(right[i]);
      left[i] = l;
      right[i] = r;
      peakLeft = flushDenormalPredicted(follow(peakLeft, l, by));
      peakRight = flushDenormalPredicted(follow(peakRight, r, by));
    }
  } meter{o[0], o[1], fallBy, outPeak[0], outPeak[1]};
  // The limiter is handed the meter step to run along with its own loop. Without the limiter the
  // step still has to run by itself, since it also clears subnormal output samples.
  if (limit > 0.5f)
    peakLimiter.processStereo(o[0], o[1], n, meter);
  else
    for (int i = 0; i < n; ++i) meter(i);
  outPeak[0] = meter.peakLeft;
  outPeak[1] = meter.peakRight;
  // Puts the levels back into the members once per stretch, where getParameter and the next
  // stretch pick them up.
  for (int c = 0; c < 2; ++c) {
    inputPeak[c] = inPeak[c];
    outputPeak[c] = outPeak[c];
    reduction[c] = reduced[c];
  }
}
