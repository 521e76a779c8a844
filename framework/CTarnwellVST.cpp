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
      bank(effectTraits.isFirst() ? ProgramBank::Layout::kFirstStyle : ProgramBank::Layout::kTagged, numParams,
           effectTraits.isFirst() ? AudioEffect::numPrograms : kBankSize),
      internalRate(kLowestInternalRate),
      plainValueMode(false),
      params(effectTraits.isFirst() ? 0 : numParams, effectTraits.isMerrow(), effectTraits.writesLabels),
      handover(numParameters),
      timeState(0) {
  TextBuffer::copyCut(product, sizeof(product), productName);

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
  timeState = HostTime(internalRate);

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

const ParameterDefinition* CTarnwellVST::getDefinition(VstInt32 index) const { return params.definition(index); }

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
  if (!params.define(index, name, unit, minimum, maximum, defaultValue, taper, power)) return;
  bank.values(traits.isClassicBank() ? 0 : currentIndex)[index] = params.defaultValue(index);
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

float CTarnwellVST::toPlain(VstInt32 index, float x) { return params.storeNormalized(index, x); }

float CTarnwellVST::toNormalized(VstInt32 index) { return params.normalized(index); }

float CTarnwellVST::storedToPlain(VstInt32 index) { return params.storedToPlain(index); }

float CTarnwellVST::plainToNormalized(VstInt32 index, float v) { return params.plainToNormalized(index, v); }

float CTarnwellVST::normalizedToPlain(VstInt32 index, float x) { return params.normalizedToPlain(index, x); }

void CTarnwellVST::setParameter(VstInt32 index, float value) {
  if (!storeValue(index, value)) return;
  if (EditorLink* link = editorLink()) link->parameterChanged(index, params.normalized(index));
  parameterChanged(index);
}

bool CTarnwellVST::storeValue(VstInt32 index, float value) { return params.store(index, value, plainValueMode); }

float CTarnwellVST::getParameter(VstInt32 index) {
  if (traits.isFirst()) return 0.f;
  if (isValidParameter(index)) return params.normalized(index);
  return 0.f;
}

void CTarnwellVST::getParameterName(VstInt32 index, char* text) {
  if (traits.isFirst()) return AudioEffectX::getParameterName(index, text);
  params.name(index, text);
}

void CTarnwellVST::getParameterLabel(VstInt32 index, char* text) {
  if (traits.isFirst()) {
    *text = 0;
    return;
  }
  params.label(index, text);
}

void CTarnwellVST::getParameterDisplay(VstInt32 index, char* text) {
  if (traits.isFirst()) return AudioEffectX::getParameterDisplay(index, text);
  params.display(index, text);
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
    submitParameter(i, params.defaultValue(i));
    setParameterAutomated(i, params.defaultValue(i));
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
    submitParameter(i, params.defaultValue(i));
    setParameterAutomated(i, params.defaultValue(i));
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
  std::string saveFolder = presets.folder();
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
  return typed && writePreset(folder, typed);
}

bool CTarnwellVST::writePreset(const std::string& folder, const char* typed) {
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
  for (VstInt32 i = 0; i < numParams; ++i) values[i] = params.defaultValue(i);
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

VstInt32 CTarnwellVST::countPresetFiles(const char* folder) { return PresetLibrary::countFiles(folder); }

VstInt32 CTarnwellVST::listPresetFolders(const char* folder) { return presets.listFolders(folder); }

CTarnwellVST::PresetSave CTarnwellVST::savePreset(const char* name) {
  if (traits.isFirst() || !name) return PresetSave::kFailed;
  char productName[64];
  productName[0] = 0;
  getProductString(productName);
  char located[kPathSize];
  if (!getUserSettingsFolder(productName, located, sizeof(located))) return PresetSave::kNoFolder;
  std::string folder = located;
  if (traits.isSectioned()) folder = folder + kUserPresetsFolder + (folder.back() == '\\' ? "\\" : "/");
  const bool saved = writePreset(folder, name);
  // The next rescan finds the saved file's record: the name the program
  // carries after the attempt (second and third generation) or after a save.
  char current[kNameSize];
  getProgramRecordName(current);
  if (traits.isClassicBank())
    presets.setFollowName(current);
  else if (saved)
    presets.setFollowName(current);
  return saved ? PresetSave::kSaved : PresetSave::kFailed;
}

bool CTarnwellVST::rescan() {
  if (traits.isFirst()) return false;
  char productName[64];
  productName[0] = 0;
  getProductString(productName);
  if (traits.isClassicBank()) {
    const bool located = presets.locate(productName);
    if (located) bankCount = loadPresetFolder(presets.folder());
    followProgram(presets.followName(), 2, bankCount);
    presets.clearFollowName();
    return located;
  }

  // The program the user has, so the rebuilt bank keeps pointing at it.
  char current[kNameSize];
  getProgramRecordName(current);
  const VstInt32 currentBefore = currentIndex;
  presets.clearSections();
  if (!presets.locate(productName)) {
    presets.clearFollowName();
    return false;
  }
  const std::string root = presets.folder();
  const char* separator = presets.separator();
  const VstInt32 count = listPresetFolders(root.c_str());
  const int sections = count < PresetLibrary::kMaxSections ? (count > 0 ? count : 0) : PresetLibrary::kMaxSections;
  VstInt32 next = 2;
  VstInt32 userFirst = 2, userEnd = 2;
  for (int k = 0; k < sections; ++k) {
    char name[kNameSize];
    TextBuffer::copyCut(name, sizeof(name), presets.folderName(k));
    const VstInt32 before = next;
    char folder[kPathSize];
    if (TextBuffer::copyWhole(folder, sizeof(folder), root.c_str()) &&
        TextBuffer::appendWhole(folder, sizeof(folder), name) &&
        TextBuffer::appendWhole(folder, sizeof(folder), separator))
      next = loadPresetFolder(folder, next, k);
    // What was read, not what the folder seems to hold, so positions in the
    // section always map onto its own records.
    presets.addSection(name, before, next);
    if (std::strcmp(name, kUserPresetsFolder) == 0) {
      userFirst = before;
      userEnd = next;
    }
  }
  bankCount = next;

  // A save named the current record after its file: the current index goes
  // to that file's record in the user section. Otherwise, when the record
  // under the current index now holds another preset, it follows the one
  // the user chose.
  if (presets.followName()[0]) {
    followProgram(presets.followName(), userFirst, userEnd);
  } else if (currentBefore >= 2) {
    char atIndex[kNameSize];
    if (!getProgramRecordNameIndexed(0, currentBefore, atIndex) || std::strcmp(atIndex, current) != 0)
      followProgram(current, 2, next);
  }
  presets.clearFollowName();
  return true;
}

void CTarnwellVST::followProgram(const char* name, VstInt32 first, VstInt32 end) {
  if (!name || !name[0]) return;
  char recordName[kNameSize];
  for (VstInt32 i = first; i < end; ++i) {
    if (!getProgramRecordNameIndexed(0, i, recordName)) continue;
    if (std::strcmp(recordName, name) == 0) {
      currentIndex = i;
      return;
    }
  }
}

// --- host time ---------------------------------------------------------------

void CTarnwellVST::updateTimeInfo() { timeState.update(getTimeInfo(HostTime::kRequest), internalRate); }

void CTarnwellVST::setSyncDivision(float x) { timeState.setSyncDivision(x); }

float CTarnwellVST::getSyncMultiplier(float x) { return syncMultiplier(x); }

float CTarnwellVST::getTimeMultiplier(float x) { return timeMultiplier(x); }

float CTarnwellVST::noteLengthMs(float noteValue, float triplet, float dotted) {
  return ::noteLengthMs(getTempoSetting(), noteValue, triplet, dotted);
}
