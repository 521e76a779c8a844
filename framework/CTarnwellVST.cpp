#include "CTarnwellVST.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AEffEditor.h"
#include "HostCallEntry.h"
#include "Dialogs.h"
#include "EditorLink.h"
#include "FileSystem.h"
#include "InputGuard.h"
#include "PresetFile.h"
#include "PresetName.h"
#include "TarnwellVendorCodes.h"
#include "TempoLookups.h"
#include "TextBuffer.h"
#include "UserSettingsFolder.h"

namespace {

const char kFactorySettingName[] = "Factory Setting";
const char kUntitledName[] = "Untitled";
const char kWelcomeName[] = "Welcome...";
const VstInt32 kLowestInternalRate = 44100;
const VstInt32 kTimeInfoRequest =
    kVstTransportChanged | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;  // 0x2E01
// Hosts hand out parameter text buffers of at least this size in practice.
const size_t kParameterTextSize = 32;

VstInt32 truncateToInt32(double v) {
  if (!(v > 0.0)) return 0;  // negative and NaN
  if (v >= 2147483647.0) return 2147483647;
  return (VstInt32)v;
}

}  // namespace

CTarnwellVST::CTarnwellVST(audioMasterCallback audioMaster, const EffectTraits& effectTraits, VstInt32 numParameters,
                           VstInt32 uniqueId, const char* productName, VstInt32 numPrograms)
    : AudioEffectX(audioMaster, effectTraits.isFirst() ? (numPrograms > 0 ? numPrograms : 1) : 1,
                   numParameters > 0 ? numParameters : 0),
      traits(effectTraits),
      defaultValues(new float[numParams > 0 ? numParams : 1]()),
      parameterTable(new ParameterDefinition[numParams > 0 ? numParams : 1]()),
      bankCount(0),
      currentIndex(0),
      bank(effectTraits.isFirst() ? ProgramBank::Layout::kFirstStyle : ProgramBank::Layout::kTagged, numParams,
           effectTraits.isFirst() ? AudioEffect::numPrograms : kBankSize),
      internalRate(kLowestInternalRate),
      tempo(120.0),
      beatsPerSecond(2.0),
      samplesPerBeat(0),
      tempoValid(false),
      ppqPosition(0.0),
      ppqValid(false),
      barStartPosition(0.0),
      barValid(false),
      timeSigDenominator(4.0),
      timeSigNumerator(4.0),
      timeSigValid(false),
      samplesToNextBar(0),
      timeInfoComplete(false),
      transportChanged(false),
      transportPlaying(false),
      beatsToNextBar(0.0),
      syncInterval(0),
      plainValueMode(false),
      handover(numParameters) {
  TextBuffer::copyCut(product, sizeof(product), productName);
  std::memset(defaultProgramName, 0, sizeof(defaultProgramName));
  std::memset(presetFolder, 0, sizeof(presetFolder));
  std::memset(folderNames, 0, sizeof(folderNames));
  std::memset(programName, 0, sizeof(programName));

  // Every 2.4 host expects the replacing form; the first generation's own
  // processReplacing is the sample loop.
  canProcessReplacing(true);
  // Every host call passes the handover to the audio thread.
  Entry::install(cEffect);
  setNumInputs(2);
  setNumOutputs(2);
  setUniqueID(uniqueId);
  programsAreChunks(true);
  if (traits.isClassicBank()) setInitialDelay(0);
  internalRate = rateFromHost(getSampleRate());
  if (traits.isSectioned()) isSynth(false);
  samplesPerBeat = internalRate / 2;

  if (traits.isClassicBank()) {
    for (VstInt32 r = 0; r < 2; ++r) bank.setName(r, kUntitledName);
  } else if (traits.isSectioned()) {
    for (VstInt32 r = 0; r < 2; ++r) bank.setName(r, kFactorySettingName);
  }
}

CTarnwellVST::~CTarnwellVST() = default;

void CTarnwellVST::completeConstruction(const float* firstGenerationDefaults) {
  if (AEffEditor* created = createEditor()) setEditor(created);
  if (traits.isFirst()) {
    for (VstInt32 p = 0; p < bank.count(); ++p) {
      float* values = bank.values(p);
      for (VstInt32 i = 0; i < numParams; ++i) values[i] = firstGenerationDefaults ? firstGenerationDefaults[i] : 0.f;
      bank.setName(p, kWelcomeName);
    }
    fillFactoryPrograms();
    for (VstInt32 p = 0; p < bank.count(); ++p) bank.terminateName(p);
    setProgram(0);
  } else if (traits.isClassicBank()) {
    TextBuffer::copyCut(defaultProgramName, sizeof(defaultProgramName), kFactorySettingName);
    loadFactorySetting();
  } else {
    bank.setName(currentIndex, kFactorySettingName);
    TextBuffer::copyCut(defaultProgramName, sizeof(defaultProgramName), kFactorySettingName);
    loadProgram(currentIndex);
  }
  Entry::report(*this);
}

VstInt32 CTarnwellVST::rateFromHost(float rate) const {
  const VstInt32 whole = rate < 2147483647.f ? truncateToInt32(rate) : 0;
  if (traits.isFirst()) return whole > 0 ? whole : kLowestInternalRate;
  return whole < kLowestInternalRate ? kLowestInternalRate : whole;
}

EditorLink* CTarnwellVST::editorLink() const { return dynamic_cast<EditorLink*>(editor); }

bool CTarnwellVST::editorOpen() const {
  EditorLink* link = editorLink();
  return link && link->editorIsOpen();
}

void CTarnwellVST::showProgramNameInEditor() {
  if (editorOpen()) editorLink()->showProgramName();
}

const ParameterDefinition* CTarnwellVST::getDefinition(VstInt32 index) const {
  return !traits.isFirst() && isValidParameter(index) ? &parameterTable[index] : nullptr;
}

// --- the host's threads and the audio thread ---------------------------------

void CTarnwellVST::submitParameter(VstInt32 index, float value) { Entry::submitParameter(*this, index, value); }

float CTarnwellVST::currentValue(VstInt32 index) { return Entry::currentValue(*this, index); }

bool CTarnwellVST::storeHostValue(VstInt32 index, float value) {
  if (!traits.isFirst()) return storeValue(index, value);
  if (refusesValue(index, value)) return false;
  float recorded = 0.f;
  if (bank.isValid(curProgram) && recordValue(index, value, recorded)) bank.values(curProgram)[index] = recorded;
  return true;
}

void CTarnwellVST::setParameterAutomated(VstInt32 index, float value) {
  submitParameter(index, value);
  if (audioMaster) audioMaster(&cEffect, audioMasterAutomate, index, 0, nullptr, value);
}

// --- entry, host answers, audio ---------------------------------------------

VstIntPtr CTarnwellVST::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  const VstIntPtr result = AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
  if (opcode == effMainsChanged && value != 0) requestDspClear();
  return result;
}

void CTarnwellVST::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
  if (dspClearPending.exchange(false, std::memory_order_acquire)) resetDspObjects();
  if (sampleFrames <= 0 || !inputs || !inputs[0] || !inputs[1] || !outputs || !outputs[0] || !outputs[1]) {
    processBlock(inputs, outputs, sampleFrames, 2, 2);
    return;
  }
  if (allWithin(inputs[0], sampleFrames, kInputBound) && allWithin(inputs[1], sampleFrames, kInputBound))
    processBlock(inputs, outputs, sampleFrames, 2, 2);
  else
    processGuarded(inputs, outputs, sampleFrames);

  if (allWithin(outputs[0], sampleFrames, kOutputBound) && allWithin(outputs[1], sampleFrames, kOutputBound)) return;
  for (int c = 0; c < 2; ++c)
    for (VstInt32 i = 0; i < sampleFrames; ++i)
      if (!(outputs[c][i] >= -kOutputBound && outputs[c][i] <= kOutputBound)) outputs[c][i] = 0.f;
  requestDspClear();
}

// The host's buffers stay as they came (they may be the outputs, or read-only).
void CTarnwellVST::processGuarded(float** inputs, float** outputs, VstInt32 sampleFrames) {
  for (VstInt32 start = 0; start < sampleFrames; start += kGuardFrames) {
    const VstInt32 frames = sampleFrames - start < kGuardFrames ? sampleFrames - start : kGuardFrames;
    for (int c = 0; c < 2; ++c)
      for (VstInt32 i = 0; i < frames; ++i) guardedInput[c][i] = guardInputSample(inputs[c][start + i]);
    float* in[2] = {guardedInput[0], guardedInput[1]};
    float* out[2] = {outputs[0] + start, outputs[1] + start};
    processBlock(in, out, frames, 2, 2);
  }
}

void CTarnwellVST::setSampleRate(float rate) {
  AudioEffectX::setSampleRate(rate);
  internalRate = rateFromHost(rate);
}

void CTarnwellVST::suspend() { setSampleRate(getSampleRate()); }

void CTarnwellVST::resume() {}

bool CTarnwellVST::getEffectName(char* name) {
  TextBuffer::copyCut(name, kVstMaxEffectNameLen, product);
  return true;
}

bool CTarnwellVST::getProductString(char* text) { return getEffectName(text); }

bool CTarnwellVST::getVendorString(char* text) {
  TextBuffer::copyCut(text, kVstMaxVendorStrLen, "Tarnwell");
  return true;
}

VstInt32 CTarnwellVST::getVendorVersion() { return kVendorVersion; }

VstInt32 CTarnwellVST::canDo(char* text) {
  if (traits.isFirst()) return AudioEffectX::canDo(text);
  static const char* const kCapabilities[] = {"receiveVstTimeInfo", "plugAsChannelInsert", "plugAsSend",
                                              "1in1out",            "1in2out",             "2in2out"};
  for (const char* capability : kCapabilities)
    if (text && std::strcmp(text, capability) == 0) return 1;
  return -1;
}

VstPlugCategory CTarnwellVST::getPlugCategory() { return kPlugCategEffect; }

VstInt32 CTarnwellVST::getGetTailSize() { return traits.isFirst() ? AudioEffectX::getGetTailSize() : 1; }

VstIntPtr CTarnwellVST::vendorSpecific(VstInt32 lArg, VstIntPtr lArg2, void* ptrArg, float floatArg) {
  if (!traits.hasPlainValueMode) return AudioEffectX::vendorSpecific(lArg, lArg2, ptrArg, floatArg);
  plainValueMode = lArg == kTarnwellPlainValueOn;
  return plainValueMode ? 1 : 0;
}

void CTarnwellVST::setInitialDelay(VstInt32 delay) {
  if (traits.isClassicBank()) return;
  AudioEffectX::setInitialDelay(delay);
}

void CTarnwellVST::setLatency(VstInt32 samples) {
  if (traits.isSectioned()) AudioEffectX::setInitialDelay(samples);
}

// --- parameters --------------------------------------------------------------

void CTarnwellVST::defineParameter(VstInt32 index, const char* name, VstInt32 unit, float minimum, float maximum,
                                   float defaultValue, VstInt32 taper, float power) {
  if (traits.isFirst() || !isValidParameter(index)) return;
  ParameterDefinition& def = parameterTable[index];
  std::memset(def.name, 0, sizeof(def.name));
  TextBuffer::copyCut(def.name, sizeof(def.name), name);
  def.taper = taper;
  def.unit = unit;
  def.minimum = minimum;
  def.maximum = maximum;
  def.value = defaultValue;
  def.defaultValue = defaultValue;
  def.power = power;
  const float normalized = toNormalized(index);
  bank.values(traits.isClassicBank() ? 0 : currentIndex)[index] = normalized;
  defaultValues[index] = normalized;
  if (!traits.writesLabels) return;
  if (const char* label = unitLabel(unit)) {
    std::memset(def.label, 0, sizeof(def.label));
    TextBuffer::copyCut(def.label, sizeof(def.label), label);
  }
}

void CTarnwellVST::defineParameters(const ParameterRow* rows, VstInt32 count, VstInt32 first) {
  for (VstInt32 i = 0; i < count; ++i) {
    const ParameterRow& r = rows[i];
    defineParameter(first + i, r.name, r.unit, r.minimum, r.maximum, r.defaultValue, r.taper, 0.f);
  }
}

float CTarnwellVST::paramMin(VstInt32 index) {
  const ParameterDefinition* def = getDefinition(index);
  return def ? def->minimum : 0.f;
}

float CTarnwellVST::paramMax(VstInt32 index) {
  const ParameterDefinition* def = getDefinition(index);
  return def ? def->maximum : 0.f;
}

VstInt32 CTarnwellVST::paramUnit(VstInt32 index) {
  const ParameterDefinition* def = getDefinition(index);
  return def ? def->unit : 0;
}

bool CTarnwellVST::paramIsLog(VstInt32 index) {
  const ParameterDefinition* def = getDefinition(index);
  return def && def->taper == kTaperLogarithmic;
}

float CTarnwellVST::toPlain(VstInt32 index, float x) {
  if (!getDefinition(index)) return 0.f;
  ParameterDefinition& def = parameterTable[index];
  if (def.taper == kTaperNone) return def.maximum;
  def.value = (float)taperToPlain(def, x);
  return def.value;
}

float CTarnwellVST::toNormalized(VstInt32 index) {
  const ParameterDefinition* def = getDefinition(index);
  return def ? taperToNormalized(*def, def->value) : 0.f;
}

float CTarnwellVST::storedToPlain(VstInt32 index) {
  const ParameterDefinition* def = getDefinition(index);
  if (!def) return 0.f;
  // The stored value is a plain value, not clamped to 0..1 like a host's.
  const float plain = (float)taperLaw(*def, def->value);
  return std::isfinite(plain) ? plain : 0.f;
}

float CTarnwellVST::plainToNormalized(VstInt32 index, float v) {
  const ParameterDefinition* def = getDefinition(index);
  return def ? taperToNormalized(*def, v) : 0.f;
}

float CTarnwellVST::normalizedToPlain(VstInt32 index, float x) {
  const ParameterDefinition* def = getDefinition(index);
  return def ? (float)taperToPlain(*def, x) : 0.f;
}

void CTarnwellVST::setParameter(VstInt32 index, float value) {
  if (!storeValue(index, value)) return;
  if (EditorLink* link = editorLink()) link->parameterChanged(index, toNormalized(index));
  parameterChanged(index);
}

bool CTarnwellVST::storeValue(VstInt32 index, float value) {
  if (!getDefinition(index)) return false;
  ParameterDefinition& def = parameterTable[index];
  if (plainValueMode && def.unit == kUnitStep) {
    // Step numbers in real units; NaN lands on the minimum.
    float v = value;
    if (!(v >= def.minimum)) v = def.minimum;
    if (v > def.maximum) v = def.maximum;
    def.value = v;
  } else {
    toPlain(index, value);
  }
  return true;
}

float CTarnwellVST::getParameter(VstInt32 index) {
  if (traits.isFirst()) return 0.f;
  if (isValidParameter(index)) return toNormalized(index);
  return 0.f;
}

void CTarnwellVST::getParameterName(VstInt32 index, char* text) {
  if (traits.isFirst()) return AudioEffectX::getParameterName(index, text);
  if (const ParameterDefinition* def = getDefinition(index)) TextBuffer::copyCut(text, sizeof(def->name), def->name);
}

void CTarnwellVST::getParameterLabel(VstInt32 index, char* text) {
  if (traits.isFirst()) {
    *text = 0;
    return;
  }
  if (const ParameterDefinition* def = getDefinition(index)) TextBuffer::copyCut(text, sizeof(def->label), def->label);
}

void CTarnwellVST::getParameterDisplay(VstInt32 index, char* text) {
  if (traits.isFirst()) return AudioEffectX::getParameterDisplay(index, text);
  const ParameterDefinition* def = getDefinition(index);
  if (!def) return;
  const double min = def->minimum, max = def->maximum;
  if (def->taper == kTaperExponential) {
    const double span = max - min + 1.0;
    const double number = span > 0.0 ? std::exp(toNormalized(index) * std::log(span)) + min - 1.0 : min;
    std::snprintf(text, kParameterTextSize, "%.1f", number);
    return;
  }
  if (def->taper == kTaperLogarithmic) {
    const float fmin = def->minimum, fmax = def->maximum;
    const float number = fmin > 0.f && fmax > 0.f
                             ? std::pow(2.f, toNormalized(index) * std::log(fmax / fmin) / std::log(2.f)) * fmin
                             : fmin;
    std::snprintf(text, kParameterTextSize, "%.1f", number);
    return;
  }
  const bool oneDecimal = traits.isMerrow();
  const float number = def->value;
  switch (def->unit) {
    case kUnitSwitch: TextBuffer::copyCut(text, kParameterTextSize, number >= 0.5f ? "On" : "Off"); break;
    case kUnitPercent: std::snprintf(text, kParameterTextSize, "%.1f %%", number); break;
    case kUnitHertz: std::snprintf(text, kParameterTextSize, oneDecimal ? "%.1f Hz" : "%.2f Hz", number); break;
    case kUnitMilliseconds: std::snprintf(text, kParameterTextSize, "%.1f ms", number); break;
    case kUnitRatio: std::snprintf(text, kParameterTextSize, "%.1f:1", number); break;
    default: std::snprintf(text, kParameterTextSize, oneDecimal ? "%.1f" : "%.2f", number); break;
  }
}

// --- programs ----------------------------------------------------------------

void CTarnwellVST::applyRecordValues(VstInt32 index, bool automate) {
  sanitizeRecordValues(index);
  const float* values = bank.values(index);
  for (VstInt32 i = 0; i < numParams; ++i) {
    submitParameter(i, values[i]);
    if (automate) setParameterAutomated(i, values[i]);
  }
}

void CTarnwellVST::sanitizeRecordValues(VstInt32 index) {
  float* values = bank.values(index);
  for (VstInt32 i = 0; i < numParams; ++i) {
    float v = values[i];
    if (!std::isfinite(v)) v = currentValue(i);
    if (!(v >= 0.f)) v = 0.f;
    if (v > 1.f) v = 1.f;
    values[i] = v;
  }
}

void CTarnwellVST::loadFactorySetting() {
  if (traits.isSectioned()) return loadFactorySetting(0);
  if (!traits.isClassicBank()) return;
  for (VstInt32 i = 0; i < numParams; ++i) {
    submitParameter(i, defaultValues[i]);
    setParameterAutomated(i, defaultValues[i]);
  }
  setProgramName(defaultProgramName);
  showProgramNameInEditor();
  currentIndex = 1;
}

void CTarnwellVST::loadFactorySetting(VstInt32 index) {
  if (!traits.isSectioned()) return loadFactorySetting();
  if (!bank.isValid(index)) return;
  currentIndex = index;
  bank.setTag(index, cEffect.uniqueID);
  for (VstInt32 i = 0; i < numParams; ++i) {
    submitParameter(i, defaultValues[i]);
    setParameterAutomated(i, defaultValues[i]);
  }
  setProgramRecordName(defaultProgramName);
  showProgramNameInEditor();
}

void CTarnwellVST::loadProgram(VstInt32 index) {
  if (traits.isFirst()) return;
  // Records past the last preset read hold nothing worth applying; records
  // 0 and 1 (factory setting, host chunk) always do from the fourth on.
  const VstInt32 first = traits.isClassicBank() ? 2 : 0;
  const VstInt32 end = traits.isClassicBank() ? bankCount : (bankCount > 2 ? bankCount : 2);
  if (index < first || index >= end || !bank.isValid(index)) return;
  currentIndex = index;
  bank.setTag(index, cEffect.uniqueID);
  bank.terminateName(index);
  applyRecordValues(index, true);
  if (traits.isClassicBank())
    setProgramName(bank.name(index));
  else
    setProgramRecordName(bank.name(index));
  showProgramNameInEditor();
}

void CTarnwellVST::setProgramRecordName(const char* name) {
  if (traits.isFirst()) {
    setProgramName(const_cast<char*>(name));
    return;
  }
  char copy[kNameSize];
  TextBuffer::copyCut(copy, sizeof(copy), name);
  bank.setName(currentIndex, copy);
  if (traits.isSectioned()) setProgramName(copy);
}

void CTarnwellVST::getProgramRecordName(char* text) {
  if (traits.isFirst()) return copyProgramName(text, ProgramBank::kFirstStyleNameSize);
  TextBuffer::copyCut(text, kNameSize, bank.name(currentIndex));
  if (traits.isSectioned()) copyProgramName(text, kNameSize);
}

bool CTarnwellVST::getProgramRecordNameIndexed(VstInt32 category, VstInt32 index, char* text) {
  if (traits.isFirst()) {
    if (!bank.isValid(index)) return false;
    TextBuffer::copyCut(text, ProgramBank::kFirstStyleNameSize, bank.name(index));
    return true;
  }
  if (index < 0 || index >= bankCount || !bank.isValid(index)) return false;
  TextBuffer::copyCut(text, kNameSize, bank.name(index));
  return true;
}

VstInt32 CTarnwellVST::getCurrentProgramIndex() { return traits.isFirst() ? curProgram : currentIndex; }

void CTarnwellVST::nextProgram() {
  if (traits.isFirst() || bankCount < 3) return;
  currentIndex = currentIndex + 1;
  if (currentIndex == 1 || currentIndex >= bankCount) currentIndex = 2;
  loadProgram(currentIndex);
  if (traits.isSectioned()) suspend();
}

void CTarnwellVST::previousProgram() {
  if (traits.isFirst() || bankCount < 3) return;
  currentIndex = currentIndex - 1;
  if (currentIndex < 2) currentIndex = bankCount - 1;
  loadProgram(currentIndex);
  if (traits.isSectioned()) suspend();
}

void CTarnwellVST::setProgram(VstInt32 program) {
  if (program < 0 || program >= numPrograms) return;
  if (!traits.isFirst()) return AudioEffectX::setProgram(program);
  curProgram = program;
  const float* values = bank.values(program);
  for (VstInt32 i = 0; i < numParams; ++i) {
    submitParameter(i, values[i]);
    setParameterAutomated(i, values[i]);
  }
}

void CTarnwellVST::setProgramName(char* name) {
  if (traits.isFirst()) {
    if (bank.isValid(curProgram)) {
      char copy[ProgramBank::kFirstStyleNameSize];
      TextBuffer::copyCut(copy, sizeof(copy), name);
      bank.setName(curProgram, copy);
    }
    return;
  }
  TextBuffer::copyCut(programName, sizeof(programName), name);
}

void CTarnwellVST::copyProgramName(char* name, size_t size) {
  if (traits.isFirst()) {
    if (bank.isValid(curProgram))
      TextBuffer::copyCut(name, size, bank.name(curProgram));
    else
      *name = 0;
    return;
  }
  TextBuffer::copyCut(name, size, programName);
}

// A 2.4 host's buffer is sure to hold kVstMaxProgNameLen bytes only; the
// record and the editor keep the whole name.
void CTarnwellVST::getProgramName(char* name) { copyProgramName(name, kVstMaxProgNameLen); }

bool CTarnwellVST::getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) {
  if (!traits.isFirst() || !bank.isValid(index)) return false;
  TextBuffer::copyCut(text, kVstMaxProgNameLen, bank.name(index));
  return true;
}

VstInt32 CTarnwellVST::getChunk(void** data, bool isPreset) {
  if (!data) return 0;
  if (traits.isFirst()) {
    if (!bank.isValid(curProgram)) return 0;
    float* values = bank.values(curProgram);
    for (VstInt32 i = 0; i < numParams; ++i) values[i] = currentValue(i);
    bank.terminateName(curProgram);
    *data = bank.data(curProgram);
    return bank.recordSize();
  }
  float* values = bank.values(currentIndex);
  for (VstInt32 i = 0; i < numParams; ++i) values[i] = currentValue(i);
  if (traits.isMerrow() || traits.isSectioned()) bank.setName(currentIndex, programName);
  *data = bank.data(currentIndex);
  return bank.recordSize();
}

void CTarnwellVST::showChunkMismatch() {
  Dialogs::messageBox("Error -4588",
                      "Cannot load  the file: The selected file does not match the plug-in parameters. No change "
                      "occurred.",
                      kButtonsOk, kIconError);
}

VstInt32 CTarnwellVST::setChunk(void* data, VstInt32 byteSize, bool isPreset) {
  // The chunk record becomes current even when the chunk is refused.
  const VstInt32 target = traits.isFirst() ? (bank.count() > 1 ? 1 : 0) : 1;
  if (traits.isFirst())
    curProgram = target;
  else
    currentIndex = target;
  if (!data || byteSize <= 0) return 0;
  VstInt32 size = byteSize;
  if (size > bank.recordSize()) {
    if (traits.isFirst() || traits.oversizeChunk == OversizeChunk::kRefuse) return 0;
    if (traits.oversizeChunk == OversizeChunk::kRefuseWithMessage) {
      showChunkMismatch();
      return 0;
    }
    size = bank.recordSize();
  }
  std::memcpy(bank.data(target), data, size);
  bank.terminateName(target);
  applyRecordValues(target, false);
  if (traits.isSectioned())
    setProgramRecordName(bank.name(target));
  else
    setProgramName(bank.name(target));
  return 1;
}

// --- preset files ------------------------------------------------------------

namespace {

const char kPresetExtension[] = ".prg";

bool containsPresetExtension(const std::string& name) { return name.find(kPresetExtension) != std::string::npos; }

}  // namespace

const char* CTarnwellVST::splitPresetPath(const char* path, std::string& folder) const {
  // The name is everything behind the folder saving writes into, so that a
  // separator or ".." typed into the name stays part of the name: first the
  // located preset folder, then the product's folder found inside the path.
  std::string saveFolder = presetFolder;
  std::string marker = std::string("/Plug-In Settings/") + product + "/";
  if (traits.isSectioned()) {
    if (!saveFolder.empty()) saveFolder = saveFolder + kUserPresetsFolder + "/";
    marker = marker + kUserPresetsFolder + "/";
  }
  if (!saveFolder.empty() && std::strncmp(path, saveFolder.c_str(), saveFolder.size()) == 0) {
    folder = saveFolder;
    return path + saveFolder.size();
  }
  if (const char* found = std::strstr(path, marker.c_str())) {
    folder.assign(path, found + marker.size());
    return found + marker.size();
  }
  // Another folder of the caller's: the last separator ends it, and no
  // "." or ".." step may lead anywhere else.
  const char* slash = std::strrchr(path, '/');
  if (!slash) return nullptr;  // no folder: it would land wherever the host runs
  folder.assign(path, slash + 1);
  const std::string whole = std::string("/") + path + "/";
  if (whole.find("/../") != std::string::npos || whole.find("/./") != std::string::npos) return nullptr;
  return slash + 1;
}

bool CTarnwellVST::savePresetFile(const char* path) {
  if (traits.isFirst() || !path) return false;
  std::string folder;
  const char* typed = splitPresetPath(path, folder);
  if (!typed) return false;
  char fileName[kPathSize];
  if (!PresetName::clean(typed, fileName, sizeof(fileName))) return false;

  char name[kNameSize];
  if (traits.isClassicBank()) {
    const size_t length = std::strcspn(fileName, ".");
    TextBuffer::copyCut(name, length + 1 < sizeof(name) ? length + 1 : sizeof(name), fileName);
    setProgramRecordName(name);
    setProgramName(name);
  } else {
    TextBuffer::copyCut(name, sizeof(name), fileName);
    setProgramRecordName(name);
  }

  char fullPath[kPathSize];
  if (!TextBuffer::copyWhole(fullPath, sizeof(fullPath), folder.c_str()) ||
      !TextBuffer::appendWhole(fullPath, sizeof(fullPath), fileName) ||
      !TextBuffer::appendWhole(fullPath, sizeof(fullPath), kPresetExtension))
    return false;

  float* values = bank.values(currentIndex);
  for (VstInt32 i = 0; i < numParams; ++i) values[i] = currentValue(i);
  std::vector<unsigned char> bytes(static_cast<const unsigned char*>(bank.data(currentIndex)),
                                   static_cast<const unsigned char*>(bank.data(currentIndex)) + bank.recordSize());
  if (traits.isClassicBank()) PresetFile::swapWords(bytes.data() + ProgramBank::kTaggedHeaderSize, numParams);
  return PresetFile::writeReplacing(fullPath, bytes.data(), bytes.size());
}

bool CTarnwellVST::loadPresetFile(VstInt32 index, const char* path) {
  if (traits.isFirst() || !path || !bank.isValid(index)) return false;
  const char* dot = std::strrchr(path, '.');
  if (!dot || std::strcmp(dot, kPresetExtension) != 0) return false;
  // A folder is no file, whatever its name and whatever the system lets it read as.
  if (FileSystem::folderExists(path)) return false;
  std::vector<unsigned char> bytes;
  const long long length = PresetFile::read(path, bank.recordSize(), bytes);
  if (length < 0) return false;
  if (traits.isClassicBank() && length != bank.recordSize()) return false;
  // A shorter file is accepted from the fourth generation on, but one that
  // cannot hold the tag, the name and one value holds no preset.
  if (length < (long long)ProgramBank::kTaggedHeaderSize + (long long)sizeof(float) && numParams > 0) return false;
  // The values it does not reach are the plug-in's defaults.
  float* values = bank.values(index);
  for (VstInt32 i = 0; i < numParams; ++i) values[i] = defaultValues[i];
  std::memcpy(bank.data(index), bytes.data(), bytes.size());
  bank.terminateName(index);
  if (traits.isClassicBank()) PresetFile::swapWords(bank.values(index), numParams);
  return true;
}

VstInt32 CTarnwellVST::loadPresetFolder(const char* folder) {
  std::vector<DirectoryEntry> entries;
  if (traits.isFirst() || !FileSystem::listFolder(folder, entries)) return 0;
  VstInt32 index = 2;
  for (const DirectoryEntry& entry : entries) {
    if (index >= kBankSize) break;
    if (entry.isDirectory || entry.name.empty() || entry.name[0] == '.') continue;
    char path[kPathSize];
    // An entry whose path does not fit is skipped, never read under a cut name.
    if (!TextBuffer::copyWhole(path, sizeof(path), folder) ||
        !TextBuffer::appendWhole(path, sizeof(path), entry.name.c_str()))
      continue;
    if (loadPresetFile(index, path)) ++index;
  }
  return index < 3 ? 0 : index;
}

VstInt32 CTarnwellVST::loadPresetFolder(const char* folder, VstInt32 firstIndex, VstInt32 section) {
  std::vector<DirectoryEntry> entries;
  if (traits.isFirst() || !FileSystem::listFolder(folder, entries)) return firstIndex;
  VstInt32 index = firstIndex;
  for (const DirectoryEntry& entry : entries) {
    if (index < 0 || index >= kBankSize) break;
    if (!containsPresetExtension(entry.name)) continue;
    char path[kPathSize];
    if (!TextBuffer::copyWhole(path, sizeof(path), folder) ||
        !TextBuffer::appendWhole(path, sizeof(path), entry.name.c_str()))
      continue;
    if (!loadPresetFile(index, path)) continue;
    if (EditorLink* link = editorLink())
      link->addPresetToSection(section, entry.name.substr(0, entry.name.size() - 4).c_str());
    ++index;
  }
  return index;
}

VstInt32 CTarnwellVST::countPresetFiles(const char* folder) {
  std::vector<DirectoryEntry> entries;
  if (!FileSystem::listFolder(folder, entries)) return 0;
  VstInt32 count = 0;
  for (const DirectoryEntry& entry : entries)
    if (containsPresetExtension(entry.name)) ++count;
  return count;
}

VstInt32 CTarnwellVST::listPresetFolders(const char* folder) {
  std::vector<DirectoryEntry> entries;
  if (!FileSystem::listFolder(folder, entries)) return 0;
  VstInt32 count = 0;
  for (const DirectoryEntry& entry : entries) {
    if (count >= kMaxFolders) break;
    // A name too long for its slot is skipped: cut, it would open another folder.
    if (!entry.isDirectory || entry.name.size() <= 2 || entry.name[0] == '.' || entry.name.size() >= kNameSize)
      continue;
    TextBuffer::copyCut(folderNames[count++], kNameSize, entry.name.c_str());
  }
  return count;
}

// --- host time ---------------------------------------------------------------

void CTarnwellVST::updateTimeInfo() {
  tempoValid = ppqValid = barValid = timeSigValid = false;
  timeInfoComplete = transportChanged = transportPlaying = false;
  tempo = 120.0;
  ppqPosition = barStartPosition = 0.0;
  timeSigNumerator = timeSigDenominator = 4.0;
  samplesToNextBar = 0;

  if (const VstTimeInfo* info = getTimeInfo(kTimeInfoRequest)) {
    if (info->flags & kVstTempoValid) {
      tempoValid = true;
      tempo = info->tempo;
    }
    // A position the host cannot express as a number counts as not given.
    if ((info->flags & kVstPpqPosValid) && std::isfinite(info->ppqPos)) {
      ppqValid = true;
      ppqPosition = info->ppqPos;
    }
    if ((info->flags & kVstBarsValid) && std::isfinite(info->barStartPos)) {
      barValid = true;
      barStartPosition = info->barStartPos;
    }
    if (info->flags & kVstTimeSigValid) {
      timeSigValid = true;
      timeSigNumerator = info->timeSigNumerator;
      timeSigDenominator = info->timeSigDenominator;
    }
    if (info->flags & kVstTransportChanged) transportChanged = true;
    if (info->flags & kVstTransportPlaying) transportPlaying = true;
  }

  if (!(tempo > 0.0) || !std::isfinite(tempo)) tempo = 120.0;
  beatsPerSecond = tempo * (1.0 / 60.0);
  samplesPerBeat = truncateToInt32((1.0 / beatsPerSecond) * internalRate);
  timeInfoComplete = tempoValid && ppqValid && barValid && timeSigValid;
  if (!(timeSigNumerator > 0.0)) timeSigNumerator = 4.0;
  if (!(timeSigDenominator > 0.0)) timeSigDenominator = 4.0;

  if (timeInfoComplete) {
    if (ppqPosition == barStartPosition) {
      beatsToNextBar = 0.0;
    } else {
      beatsToNextBar = barStartPosition + timeSigNumerator - ppqPosition;
      if (beatsToNextBar < 0.0) beatsToNextBar += timeSigNumerator;
      if (beatsToNextBar > timeSigNumerator) beatsToNextBar -= timeSigNumerator;
    }
    samplesToNextBar = truncateToInt32((1.0 / beatsPerSecond) * internalRate * beatsToNextBar);
  }
}

void CTarnwellVST::setSyncDivision(float x) { syncInterval = syncIntervalForDivision(x, syncInterval); }

float CTarnwellVST::getSyncMultiplier(float x) { return syncMultiplier(x); }

float CTarnwellVST::getTimeMultiplier(float x) { return timeMultiplier(x); }

float CTarnwellVST::noteLengthMs(float noteValue, float triplet, float dotted) {
  return ::noteLengthMs(getTempoSetting(), noteValue, triplet, dotted);
}
