/*
 * Connects the host's 24 parameters and audio blocks to the signal path. A changed value reaches
 * the path through parameterChanged, in normalised form, and six of the switches are also read
 * afresh for each block in processBlock. The clipper switch is not among those six, so
 * parameterChanged is its only way in. Meter levels travel the other way, from the path through
 * getMeterValue to the editor.
 */
#include "CHovenTubeEQsEffect.h"

#include <cstring>

#include "CHovenTubeEQsEditor.h"
#include "TextBuffer.h"

namespace {

// Hosts recognise the plug-in in saved projects by this number, so changing it would cut those
// projects off from it.
const VstInt32 kUniqueId = CCONST('H', 'v', 'n', '6');
const float kLowestRate = 44100.f;
// Hosts hand out parameter text buffers of at least this size in practice.
const size_t kTextSize = 32;

// A row's position is its parameter index, so the order has to follow CHovenSignalPath::Index,
// with row 0 standing before its first entry. The numbers are minimum, maximum and default.
constexpr ParameterRow kParameters[CHovenTubeEQsEffect::kNumParams] = {
    {"Internal Use", kUnitSwitch, 0, 1, 0, kTaperNone},
    {"Power", kUnitSwitch, 0, 1, 0, kTaperInteger},
    {"Input", kUnitDecibels, -18, 18, 0, kTaperLinear},
    {"Output", kUnitDecibels, -18, 18, 0, kTaperLinear},
    {"Clipper", kUnitSwitch, 0, 1, 1, kTaperInteger},
    {"Meter", kUnitSwitch, 0, 1, 1, kTaperInteger},
    {"MEQ5-OnOff", kUnitSwitch, 0, 1, 1, kTaperInteger},
    {"MEQ5-Vintage", kUnitSwitch, 0, 1, 1, kTaperInteger},
    {"MEQ5-LoFreq", kUnitStep, 0, 4, 2, kTaperInteger},
    {"MEQ5-LoBoost", kUnitNone, 0, 10, 0, kTaperLinear},
    {"MEQ5-MidFreq", kUnitStep, 0, 10, 5, kTaperInteger},
    {"MEQ5-MidAtten", kUnitNone, 0, 10, 0, kTaperLinear},
    {"MEQ5-HiFreq", kUnitStep, 0, 4, 2, kTaperInteger},
    {"MEQ5-HiBoost", kUnitNone, 0, 10, 0, kTaperLinear},
    {"EQP1-OnOff", kUnitSwitch, 0, 1, 1, kTaperInteger},
    {"EQP1-Vintage", kUnitSwitch, 0, 1, 1, kTaperInteger},
    {"EQP1-LoBoost", kUnitNone, 0, 10, 0, kTaperLinear},
    {"EQP1-LoAtten", kUnitNone, 0, 10, 0, kTaperLinear},
    {"EQP1-LoFreq", kUnitStep, 0, 3, 2, kTaperInteger},
    {"Bandwidth", kUnitNone, 0, 10, 5, kTaperLinear},
    {"EQP1-HiBoost", kUnitNone, 0, 10, 0, kTaperLinear},
    {"EQP1-HiFreq", kUnitStep, 0, 6, 3, kTaperInteger},
    {"EQP1-HiAtten", kUnitNone, 0, 10, 0, kTaperLinear},
    {"EQP1-AttenSel", kUnitStep, 0, 2, 2, kTaperInteger},
};
static_assert(parameterRowsFit(kParameters), "kParameters: a name too long or a default out of range");

// Step names of the step parameters, by index; null for the others.
const char* const kMidLowNames[] = {"200 Hz", "300 Hz", "500 Hz", "700 Hz", "1000 Hz"};
const char* const kMidNames[] = {"200 Hz", "300 Hz", "500 Hz", "700 Hz", "1 KHz", "1.5 kHz",
                                 "2 kHz",  "3 kHz",  "4 kHz",  "5 kHz",  "7 kHz"};
const char* const kMidHighNames[] = {"1.5 kHz", "2 kHz", "3 kHz", "4 kHz", "5 kHz"};
const char* const kProgramLowNames[] = {"20 Hz", "30 Hz", "60 Hz", "100 Hz"};
const char* const kProgramHighNames[] = {"3 kHz", "4 kHz", "5 kHz", "8 kHz", "10 kHz", "12 kHz", "16 kHz"};
const char* const kAttenSelectNames[] = {"5 kHz", "10 KHz", "20 KHz"};

// The count travels with the pointer because the array's length is lost once it is stored as a
// pointer; getParameterDisplay uses it as its bound.
struct StepNames {
  VstInt32 index;
  const char* const* names;
  int count;
};

// Each count is one more than the maximum in the parameter's row: kMidMidFreq runs 0 to 10 and has
// 11 names.
const StepNames kStepNames[] = {
    {CHovenSignalPath::kMidLowFreq, kMidLowNames, 5},          {CHovenSignalPath::kMidMidFreq, kMidNames, 11},
    {CHovenSignalPath::kMidHighFreq, kMidHighNames, 5},        {CHovenSignalPath::kProgramLowFreq, kProgramLowNames, 4},
    {CHovenSignalPath::kProgramHighFreq, kProgramHighNames, 7}, {CHovenSignalPath::kProgramAttenSelect, kAttenSelectNames, 3},
};

}  // namespace

// Static because the constructor calls it for the base's arguments, before the object exists.
EffectTraits CHovenTubeEQsEffect::hovenTraits() {
  EffectTraits traits;
  traits.generation = FrameworkGeneration::kFifth;
  // A longer chunk is taken for its first record, without a message.
  traits.oversizeChunk = OversizeChunk::kTakeRecord;
  return traits;
}

// The base is constructed before path, so getSampleRate can be asked in the initialiser. A rate
// below 44100 Hz, or NaN, fails the comparison and gives 44100 Hz.
CHovenTubeEQsEffect::CHovenTubeEQsEffect(audioMasterCallback audioMaster)
    : CTarnwellVST(audioMaster, hovenTraits(), kNumParams, kUniqueId, "Hoven Tube EQs"),
      path(getSampleRate() >= kLowestRate ? getSampleRate() : kLowestRate) {
  setLatency(0);
  defineParameters(kParameters);
  // Comes last, when the parameters are defined and path exists. Virtual calls made from here on
  // reach this class's overrides, which they could not do from the base's own constructor.
  completeConstruction();
}

AEffEditor* CHovenTubeEQsEffect::createEditor() { return new CHovenTubeEQsEditor(this); }

void CHovenTubeEQsEffect::parameterChanged(VstInt32 index) { path.setParameter(index, toNormalized(index)); }

void CHovenTubeEQsEffect::setSampleRate(float rate) {
  // The negated test catches NaN as well as low rates.
  if (!(rate >= kLowestRate)) rate = kLowestRate;
  CTarnwellVST::setSampleRate(rate);
  path.setSampleRate(rate);
  // The path designs at the new rate only from its next setParameter on, so these calls bring the
  // filters up to date. Since a single call redesigns every section filter, parameters outside
  // this list are covered too.
  static const VstInt32 kStepIndexes[] = {CHovenSignalPath::kMidLowFreq, CHovenSignalPath::kMidMidFreq,
                                          CHovenSignalPath::kMidHighFreq, CHovenSignalPath::kProgramLowFreq,
                                          CHovenSignalPath::kProgramHighFreq};
  // Re-applied from the stored values rather than through setParameter, so
  // that plain-value mode cannot read a normalised value as a step number.
  for (VstInt32 i : kStepIndexes) parameterChanged(i);
}

// Milder than resetDspObjects, which restarts the whole path. The editor is refreshed at once so
// that its meters show the cleared levels without waiting for the next idle.
void CHovenTubeEQsEffect::suspend() {
  path.reset();
  if (editorOpen())
    if (auto* hoven = dynamic_cast<CHovenTubeEQsEditor*>(editor)) hoven->updateMeters();
}

float CHovenTubeEQsEffect::getMeterValue(VstInt32 identifier) {
  if (identifier == kLeftMeter) return path.meterLevel(0);
  if (identifier == kRightMeter) return path.meterLevel(1);
  // Any other identifier reads as silence.
  return 0.f;
}

void CHovenTubeEQsEffect::getParameterDisplay(VstInt32 index, char* text) {
  const ParameterDefinition* def = getDefinition(index);
  if (!def) return;
  // The plain value, not the normalised one: a step parameter holds its step number here.
  const float p = def->value;
  if (index == CHovenSignalPath::kPower) {
    // The parameter works in reverse: 0, its default, means on, in agreement with powerOff in
    // processBlock.
    TextBuffer::copyCut(text, kTextSize, p < 0.5f ? "On" : "Off");
    return;
  }
  if (index == CHovenSignalPath::kClipper) {
    TextBuffer::copyCut(text, kTextSize, p >= 0.5f ? "In" : "Out");
    return;
  }
  for (const StepNames& list : kStepNames) {
    if (list.index != index) continue;
    // The fraction is cut off, so 2.0 and 2.9 both name step 2, which is "500 Hz" for kMidLowFreq.
    // Negative values and NaN become -1 before the cast, which could not represent NaN.
    const int step = p >= 0.f ? (int)p : -1;
    // A step outside the list leaves an empty text rather than stale bytes.
    TextBuffer::copyCut(text, kTextSize, step >= 0 && step < list.count ? list.names[step] : "");
    return;
  }
  CTarnwellVST::getParameterDisplay(index, text);
}

void CHovenTubeEQsEffect::processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                                       VstInt32 outputCount) {
  CHovenSignalPath::Switches s;
  // At exactly 0.5 this test and the meter's hold, while the four section tests below do not.
  s.powerOff = toNormalized(CHovenSignalPath::kPower) >= 0.5f;
  s.meterOutput = toNormalized(CHovenSignalPath::kMeter) >= 0.5f;
  s.midOn = toNormalized(CHovenSignalPath::kMidOn) > 0.5f;
  s.midVintage = toNormalized(CHovenSignalPath::kMidVintage) > 0.5f;
  s.programOn = toNormalized(CHovenSignalPath::kProgramOn) > 0.5f;
  s.programVintage = toNormalized(CHovenSignalPath::kProgramVintage) > 0.5f;
  path.process(inputs, outputs, frames, inputCount, outputCount, s);
}
