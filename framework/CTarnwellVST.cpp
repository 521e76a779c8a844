/*
 * Answers the host for every plug-in built on it, runs the audio between two range checks and
 * passes programs and parameters to the objects that keep them. Parameters set on a host path go
 * to Entry; setParameter stores the value in params, tells the editor, then calls
 * parameterChanged. Program, chunk and preset calls go to programStore, whose form follows the
 * traits. A turn on or an output out of range sets dspClearPending, and the next processReplacing
 * acts on it before any sample is processed.
 */
#include "CTarnwellVST.h"

#include <cstring>

#include "AEffEditor.h"
#include "HostCallEntry.h"
#include "Dialogs.h"
#include "EditorLink.h"
#include "InputGuard.h"
#include "TarnwellVendorCodes.h"
#include "TempoLookups.h"
#include "TextBuffer.h"

namespace {

const VstInt32 kLowestInternalRate = 44100;

VstInt32 truncateToInt32(double v) {
  if (!(v > 0.0)) return 0;  // negative and NaN
  if (v >= 2147483647.0) return 2147483647;
  return (VstInt32)v;
}

}  // namespace

// Members are built in the header's order, so programStore exists before bank refers into it.
// timeState starts at 0 and is replaced in the body, once internalRate is known.
CTarnwellVST::CTarnwellVST(audioMasterCallback audioMaster, const EffectTraits& effectTraits, VstInt32 numParameters,
                           VstInt32 uniqueId, const char* productName, VstInt32 numPrograms)
    : AudioEffectX(audioMaster, effectTraits.isFirst() ? (numPrograms > 0 ? numPrograms : 1) : 1,
                   numParameters > 0 ? numParameters : 0),
      traits(effectTraits),
      programStore(ProgramStore::make(*this, traits, numParams, AudioEffect::numPrograms)),
      bank(programStore->bank()),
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
}

CTarnwellVST::~CTarnwellVST() = default;

// Kept out of the base constructor because createEditor is virtual: called there, it would reach
// this class's version and give no editor. The editor is attached before the starting program is
// applied, and the report follows both.
void CTarnwellVST::completeConstruction(const float* firstGenerationDefaults) {
  if (AEffEditor* created = createEditor()) setEditor(created);
  programStore->start(firstGenerationDefaults);
  Entry::report(*this);
}

// A host rate of 22050 stays 22050 in the first generation and is raised to 44100 in the others.
// Zero or a negative rate gives 44100 in all of them.
VstInt32 CTarnwellVST::rateFromHost(float rate) const {
  // NaN fails the comparison and becomes 0. So does infinity, which truncateToInt32 alone would
  // turn into the largest int and so into an accepted rate.
  const VstInt32 whole = rate < 2147483647.f ? truncateToInt32(rate) : 0;
  if (traits.isFirst()) return whole > 0 ? whole : kLowestInternalRate;
  return whole < kLowestInternalRate ? kLowestInternalRate : whole;
}

// Null when there is no editor or when the editor does not implement EditorLink, so callers test
// the result.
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

bool CTarnwellVST::storeHostValue(VstInt32 index, float value) { return programStore->storeHostValue(index, value); }

void CTarnwellVST::setParameterAutomated(VstInt32 index, float value) {
  // The SDK's own version calls setParameter directly on the calling thread; here the value goes
  // through Entry, and the host is told afterwards.
  submitParameter(index, value);
  if (audioMaster) audioMaster(&cEffect, audioMasterAutomate, index, 0, nullptr, value);
}

// --- entry, host answers, audio ---------------------------------------------

VstIntPtr CTarnwellVST::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  const VstIntPtr result = AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
  // Only sets a flag, since this call may come from a thread other than the audio one.
  if (opcode == effMainsChanged && value != 0) requestDspClear();
  return result;
}

void CTarnwellVST::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
  // The exchange consumes the request, so one request gives one reset; a request made later in
  // this block stays set for the next.
  if (dspClearPending.exchange(false, std::memory_order_acquire)) resetDspObjects();
  // The range checks below read every sample, so a call without frames or with a missing channel
  // skips them and goes to processBlock as it came.
  if (sampleFrames <= 0 || !inputs || !inputs[0] || !inputs[1] || !outputs || !outputs[0] || !outputs[1]) {
    processBlock(inputs, outputs, sampleFrames, 2, 2);
    return;
  }
  if (allWithin(inputs[0], sampleFrames, kInputBound) && allWithin(inputs[1], sampleFrames, kInputBound))
    processBlock(inputs, outputs, sampleFrames, 2, 2);
  else
    processGuarded(inputs, outputs, sampleFrames);

  if (allWithin(outputs[0], sampleFrames, kOutputBound) && allWithin(outputs[1], sampleFrames, kOutputBound)) return;
  // The range test is negated so that NaN, which fails both comparisons, is caught as well: NaN
  // and 3e10 become 0, while 0.5 stays.
  for (int c = 0; c < 2; ++c)
    for (VstInt32 i = 0; i < sampleFrames; ++i)
      if (!(outputs[c][i] >= -kOutputBound && outputs[c][i] <= kOutputBound)) outputs[c][i] = 0.f;
  // A recursive stage may still hold the bad value, so zeroing the samples alone would not keep it
  // out of later blocks.
  requestDspClear();
}

// The host's buffers stay as they came (they may be the outputs, or read-only).
void CTarnwellVST::processGuarded(float** inputs, float** outputs, VstInt32 sampleFrames) {
  // 5000 frames run as pieces of 2048, 2048 and 904. Both channels of a piece are copied before
  // processBlock writes to it, so processing in place does not spoil input still to be read.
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

// Sending the stored rate through the virtual setSampleRate again recomputes internalRate and also
// runs a plug-in's override.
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

// From the second generation on, a listed string gives 1 and anything else, null included, gives
// -1, which in VST is a definite no.
VstInt32 CTarnwellVST::canDo(char* text) {
  if (traits.isFirst()) return AudioEffectX::canDo(text);
  static const char* const kCapabilities[] = {"receiveVstTimeInfo", "plugAsChannelInsert", "plugAsSend",
                                              "1in1out",            "1in2out",             "2in2out"};
  for (const char* capability : kCapabilities)
    if (text && std::strcmp(text, capability) == 0) return 1;
  return -1;
}

VstPlugCategory CTarnwellVST::getPlugCategory() { return kPlugCategEffect; }

// In VST a tail size of 1 means no tail, while 0 leaves the question open.
VstInt32 CTarnwellVST::getGetTailSize() { return traits.isFirst() ? AudioEffectX::getGetTailSize() : 1; }

// Any lArg other than kTarnwellPlainValueOn turns the mode off, so a call always sets it one way
// or the other. The result is the new state, not a sign that the code was recognised.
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
  // A refused definition leaves the bank untouched. The default is read back from params, so the
  // record gets the value as the table holds it.
  if (!params.define(index, name, unit, minimum, maximum, defaultValue, taper, power)) return;
  bank.values(programStore->definitionRecord())[index] = params.defaultValue(index);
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
  // A refused value stops here, before the editor or the DSP hears of it.
  if (!storeValue(index, value)) return;
  // The editor gets the value read back from params, because the argument may be a plain value
  // while plainValueMode is on.
  if (EditorLink* link = editorLink()) link->parameterChanged(index, params.normalized(index));
  parameterChanged(index);
}

bool CTarnwellVST::storeValue(VstInt32 index, float value) { return params.store(index, value, plainValueMode); }

float CTarnwellVST::getParameter(VstInt32 index) {
  // params is built with no entries in the first generation, so there is nothing to look up.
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

void CTarnwellVST::loadFactorySetting() { programStore->loadFactorySetting(); }

void CTarnwellVST::loadFactorySetting(VstInt32 index) { programStore->loadFactorySetting(index); }

void CTarnwellVST::loadProgram(VstInt32 index) { programStore->loadProgram(index); }

void CTarnwellVST::setProgramRecordName(const char* name) { programStore->setProgramRecordName(name); }

void CTarnwellVST::getProgramRecordName(char* text) { programStore->getProgramRecordName(text); }

bool CTarnwellVST::getProgramRecordNameIndexed(VstInt32 category, VstInt32 index, char* text) {
  return programStore->getProgramRecordNameIndexed(index, text);
}

VstInt32 CTarnwellVST::getCurrentProgramIndex() { return programStore->currentProgramIndex(); }

void CTarnwellVST::nextProgram() { programStore->nextProgram(); }

void CTarnwellVST::previousProgram() { programStore->previousProgram(); }

void CTarnwellVST::setProgram(VstInt32 program) {
  // From the second generation on numPrograms is 1, so only program 0 gets past this test.
  if (program < 0 || program >= numPrograms) return;
  programStore->setProgram(program);
}

void CTarnwellVST::setProgramName(char* name) { programStore->setProgramName(name); }

void CTarnwellVST::copyProgramName(char* name, size_t size) { programStore->copyProgramName(name, size); }

// A 2.4 host's buffer is sure to hold kVstMaxProgNameLen bytes only; the
// record and the editor keep the whole name.
void CTarnwellVST::getProgramName(char* name) { copyProgramName(name, kVstMaxProgNameLen); }

bool CTarnwellVST::getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) {
  return programStore->getProgramNameIndexed(index, text);
}

// isPreset is ignored: a host asking for one program or for the whole bank gets the same chunk.
// With nowhere to put the pointer, the size returned is 0.
VstInt32 CTarnwellVST::getChunk(void** data, bool isPreset) { return data ? programStore->getChunk(data) : 0; }

void CTarnwellVST::showChunkMismatch() {
  Dialogs::messageBox("Error -4588",
                      "Cannot load  the file: The selected file does not match the plug-in parameters. No change "
                      "occurred.",
                      kButtonsOk, kIconError);
}

VstInt32 CTarnwellVST::setChunk(void* data, VstInt32 byteSize, bool isPreset) {
  // isPreset is ignored here as in getChunk, so both kinds of restore take the same path.
  return programStore->setChunk(data, byteSize);
}

// --- preset files ------------------------------------------------------------

bool CTarnwellVST::savePresetFile(const char* path) { return programStore->savePresetFile(path); }

bool CTarnwellVST::loadPresetFile(VstInt32 index, const char* path) {
  return programStore->loadPresetFile(index, path);
}

VstInt32 CTarnwellVST::loadPresetFolder(const char* folder) { return programStore->loadPresetFolder(folder); }

VstInt32 CTarnwellVST::loadPresetFolder(const char* folder, VstInt32 firstIndex, VstInt32 section) {
  return programStore->loadPresetFolder(folder, firstIndex, section);
}

VstInt32 CTarnwellVST::countPresetFiles(const char* folder) { return PresetLibrary::countFiles(folder); }

VstInt32 CTarnwellVST::listPresetFolders(const char* folder) {
  return programStore->presetLibrary().listFolders(folder);
}

CTarnwellVST::PresetSave CTarnwellVST::savePreset(const char* name) { return programStore->savePreset(name); }

bool CTarnwellVST::rescan() { return programStore->rescan(); }

// --- host time ---------------------------------------------------------------

void CTarnwellVST::updateTimeInfo() { timeState.update(getTimeInfo(HostTime::kRequest), internalRate); }

void CTarnwellVST::setSyncDivision(float x) { timeState.setSyncDivision(x); }

// Works from x alone, unlike setSyncDivision, which hands its value to timeState.
float CTarnwellVST::getSyncMultiplier(float x) { return syncMultiplier(x); }

float CTarnwellVST::getTimeMultiplier(float x) { return timeMultiplier(x); }

float CTarnwellVST::noteLengthMs(float noteValue, float triplet, float dotted) {
  // The leading :: is needed because the member of the same name hides the free function. The
  // tempo comes from the virtual getTempoSetting; without an override it is 100/979, about 0.102.
  return ::noteLengthMs(getTempoSetting(), noteValue, triplet, dotted);
}
