/*
 * Connects the VST host, the editor and a plug-in's DSP, and keeps a table of program records in
 * step with them. A parameter change runs through setParameter, which hands the value to the DSP
 * or posts it, stores it in the atomic values and the current record, and tells an open editor.
 * Loading a program, a chunk or a file ends in that same path. The audio thread enters at
 * runBlock, which takes the DSP, carries out what other threads posted and then processes. The
 * plug-in's constructor has to call completeConstruction before the table holds usable programs.
 */
#include "CTarnwell.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "CTarnwellEditor.h"
#include "FileSystem.h"
#include "LegacyFileFormat.h"
#include "LegacyMessages.h"
#include "PresetFile.h"
#include "TextBuffer.h"

namespace {

const char kDefaultRecordName[] = "Welcome...";
// Hosts give parameter names more room than the 8 characters VST 2.4 names.
const size_t kParameterNameSize = 32;
const char kInitRecordName[] = "Init Preset";

// The folder part of a path, without its closing separator; empty when the
// path names no folder.
std::string folderOf(const char* path) {
  const std::string text = path;
  const size_t at = text.find_last_of("/\\");
  if (at == std::string::npos) return std::string();
  // A separator at position 0 is kept: "/a" gives "/", because an empty result would mean that the
  // path names no folder and writeFile would skip its check. "x/a" gives "x".
  return at == 0 ? text.substr(0, 1) : text.substr(0, at);
}

}  // namespace

CTarnwell::CTarnwell(audioMasterCallback audioMaster, const LegacyTraits& legacyTraits)
    : AudioEffectX(audioMaster, 1, legacyTraits.numParams),
      traits(legacyTraits),
      handover(legacyTraits.numParams),
      programs(legacyTraits.numParams, legacyTraits.numPrograms),
      values(new std::atomic<float>[static_cast<size_t>(legacyTraits.numParams > 0 ? legacyTraits.numParams : 1)]) {
  std::memset(programName, 0, sizeof programName);
  setNumInputs(2);
  setNumOutputs(2);
  setUniqueID(traits.uniqueId);
  // The VST 2.4 base declares in-place processing for every effect; the
  // plug-in with a host chunk also keeps its programs as chunks.
  canProcessReplacing(true);
  // The host calls through these pointers, so its blocks, mains changes and parameter reads pass
  // through the handover or the 0..1 limit first. Direct calls to the virtual methods bypass both.
  cEffect.dispatcher = dispatchFromHost;
  cEffect.processReplacing = processReplacingFromHost;
  cEffect.getParameter = getParameterFromHost;
  programsAreChunks(traits.offersChunk);
  editorOpenFlag = false;
  const float rate = AudioEffectX::getSampleRate();
  // NaN fails the first comparison and falls back to 44100 too. The upper bound keeps the cast
  // within what a 32-bit integer can hold.
  integerSampleRate = rate >= 1.f && rate < 2.1e9f ? static_cast<VstInt32>(rate) : 44100;
  currentIndex = 0;
  // Array new does not promise zeroed atomics in every language version, so each one is stored
  // before anything reads it.
  for (VstInt32 i = 0; i < numParams; ++i) values[i].store(0.f);
}

CTarnwell::~CTarnwell() {
  // A host may close the effect with the editor still open; the editor must
  // not reach into the effect once it is gone.
  if (legacyEditor && legacyEditor->isOpen()) legacyEditor->close();
  editorOpenFlag = false;
}

// These steps cannot run in the base constructor: createEditor, fillFactoryPrograms and
// applyParameter are virtual and would not reach the plug-in's overrides there. loadProgram also
// drives the DSP, so the plug-in's DSP objects must already exist.
void CTarnwell::completeConstruction(const float* defaults, const float* initValues) {
  legacyEditor = createEditor();
  for (VstInt32 r = 0; r < programs.count(); ++r) {
    LegacyProgramRecord& record = programs.record(r);
    record.setName(kDefaultRecordName);
    for (VstInt32 i = 0; i < numParams; ++i)
      record.values()[i] = defaults && i >= 2 && i < programsParameter() ? defaults[i] : 0.f;
  }
  // Only the pointer is kept. When both arguments are null it stays null and initProgram does
  // nothing.
  initialValues = initValues ? initValues : defaults;
  fillFactoryPrograms();
  loadProgram(0);
  // The folder is made for the product's installation; nothing here uses it.
  char path[kPathSize] = {0};
  LegacyFolders::ensureProductFolder(traits.productName, path, sizeof path);
}

// --- the VST 2.4 operations -----------------------------------------------------

void CTarnwell::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
  // Reached from runBlock with the DSP already held; the two counts match the inputs and outputs
  // declared in the constructor.
  processBlock(inputs, outputs, sampleFrames, 2, 2);
}

void CTarnwell::runBlock(float** inputs, float** outputs, VstInt32 sampleFrames) {
  if (!handover.tryTakeForAudio()) {
    // A host call holds the DSP (only before the first block after a
    // suspend): this one block is silence rather than a torn state.
    if (outputs && sampleFrames > 0)
      for (VstInt32 c = 0; c < cEffect.numOutputs; ++c)
        if (outputs[c]) std::memset(outputs[c], 0, sizeof(float) * (size_t)sampleFrames);
    // Returns without release, since the DSP was not taken. Requests already posted stay waiting
    // for a later block.
    return;
  }
  // Posted work is done before the samples, so the whole block runs in the new state. When a
  // suspend and a resume are both waiting, the suspend runs first and the DSP ends up resumed.
  if (handover.takeSuspend()) suspend();
  if (handover.takeResume()) resume();
  if (handover.anyParameterPosted()) {
    float value = 0.f;
    for (VstInt32 i = 2; i < programsParameter(); ++i)
      if (handover.takeParameter(i, value)) applyParameter(i, value);
  }
  processReplacing(inputs, outputs, sampleFrames);
  handover.release();
}

// Runs resume or suspend on the calling thread when the DSP can be taken, and otherwise leaves a
// request that runBlock picks up at its next block.
void CTarnwell::hostMainsChanged(bool on) {
  // Taken even while blocks run: a host that suspends has stopped them.
  if (handover.tryTakeForHost(true)) {
    if (on) {
      resume();
    } else {
      suspend();
      // Marked while the DSP is still held, after suspend has finished and before release lets
      // another thread in.
      handover.markStopped();
    }
    handover.release();
  } else if (on) {
    handover.postResume();
  } else {
    handover.postSuspend();
  }
}

VstIntPtr VSTCALLBACK CTarnwell::dispatchFromHost(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                                  void* ptr, float opt) {
  // Only the mains opcode is intercepted, because it touches the DSP and must go through the
  // handover. Every other opcode takes the base class's usual route.
  if (opcode != effMainsChanged) return dispatchEffectClass(e, opcode, index, value, ptr, opt);
  // The object pointer is untyped and was stored as an AudioEffect, so it is cast back to that
  // type first and only then down to CTarnwell.
  static_cast<CTarnwell*>(static_cast<AudioEffect*>(e->object))->hostMainsChanged(value != 0);
  return 0;
}

float VSTCALLBACK CTarnwell::getParameterFromHost(AEffect* e, VstInt32 index) {
  CTarnwell* self = static_cast<CTarnwell*>(static_cast<AudioEffect*>(e->object));
  const float v = self->getParameter(index);
  // The plug-ins judge stored values as they came; a host reads one in 0..1.
  if (!self->isParameterIndex(index)) return v;
  // NaN fails the first test and becomes 0; 1.25 becomes 1 and -0.5 becomes 0. The stored value
  // itself is not changed, so getParameter still returns it as it came.
  return v >= 0.f ? (v > 1.f ? 1.f : v) : 0.f;
}

void VSTCALLBACK CTarnwell::processReplacingFromHost(AEffect* e, float** inputs, float** outputs,
                                                     VstInt32 sampleFrames) {
  static_cast<CTarnwell*>(static_cast<AudioEffect*>(e->object))->runBlock(inputs, outputs, sampleFrames);
}

void CTarnwell::setSampleRate(float rate) {
  // The base receives every rate, even one passed over below; in that case integerSampleRate keeps
  // its previous value.
  AudioEffectX::setSampleRate(rate);
  // No floor and no ceiling; only a rate no integer can hold is passed over.
  if (std::isfinite(rate) && rate > -2.1e9f && rate < 2.1e9f) integerSampleRate = static_cast<VstInt32>(rate);
}

// The value reaches the DSP at once when this thread holds it or can take it, and is posted for
// the next block otherwise. The stored value and the record are updated right away either way, so
// they can be ahead of the DSP for a short time.
void CTarnwell::setParameter(VstInt32 index, float value) {
  if (!isParameterIndex(index)) return;
  value = incomingValue(index, value);
  if (index >= 2 && index < programsParameter()) {
    // The DSP is the audio thread's while it processes: the value is posted.
    if (handover.heldByThisThread()) {
      // No release here: the hold belongs to an outer caller, such as runBlock or a resume in
      // progress, and releasing it would let another thread in too early.
      applyParameter(index, value);
    } else if (handover.tryTakeForHost()) {
      applyParameter(index, value);
      handover.release();
    } else {
      handover.postParameter(index, value);
    }
  }
  // Relaxed order is enough because each value stands alone and publishes no other data. Indexes 0
  // and 1 are left out, since getParameter answers 0 for them, but they still go into the record
  // below.
  if (index >= 2) values[index].store(value, std::memory_order_relaxed);
  // Edits land directly in the current record, so they survive stepping to another program and
  // back without a separate save.
  currentRecord().values()[index] = value;
  notifyEditor(index, value);
}

float CTarnwell::getParameter(VstInt32 index) {
  if (index >= 2 && index < numParams) return values[index].load(std::memory_order_relaxed);
  if (index == 0 || index == 1) return 0.f;
  // Reached by negative indexes and by those from P upwards: with 20 parameters, index 20 is the
  // first one past the table that asks the plug-in for a meter.
  return getMeterReading(index);
}

float CTarnwell::storedValue(VstInt32 index) const {
  return index >= 2 && index < numParams ? values[index].load(std::memory_order_relaxed) : 0.f;
}

void CTarnwell::setProgramName(char* name) { TextBuffer::copyCut(programName, sizeof programName, name ? name : ""); }

// A 2.4 host's buffer is sure to hold kVstMaxProgNameLen bytes only.
void CTarnwell::getProgramName(char* name) {
  if (name) TextBuffer::copyCut(name, kVstMaxProgNameLen, programName);
}

void CTarnwell::copyProgramName(char* text) const {
  if (text) TextBuffer::copyCut(text, kNameSize, programName);
}

void CTarnwell::getParameterLabel(VstInt32 index, char* label) {
  TextBuffer::copyCut(label, kVstMaxLabelLen, index >= 2 && index < numParams ? " " : "");
}

void CTarnwell::getParameterName(VstInt32 index, char* text) {
  const char* name = "";
  if (index == 0 || index == 1)
    name = "Internal use";
  else if (index == programsParameter() && index >= 2)
    name = "Programs";
  TextBuffer::copyCut(text, kParameterNameSize, name);
}

void CTarnwell::getParameterDisplay(VstInt32 index, char* text) { *text = 0; }

bool CTarnwell::getEffectName(char* name) {
  TextBuffer::copyCut(name, kVstMaxEffectNameLen, traits.productName);
  return true;
}

bool CTarnwell::getProductString(char* text) {
  TextBuffer::copyCut(text, kVstMaxProductStrLen, traits.productName);
  return true;
}

bool CTarnwell::getVendorString(char* text) {
  TextBuffer::copyCut(text, kVstMaxVendorStrLen, "Tarnwell");
  return true;
}

VstPlugCategory CTarnwell::getPlugCategory() { return kPlugCategEffect; }

VstInt32 CTarnwell::getChunk(void** data, bool isPreset) {
  if (!traits.offersChunk || !data) return 0;
  *data = &currentRecord();
  // The host gets a pointer into the table, not a copy, so later parameter changes show through
  // it. isPreset makes no difference.
  return static_cast<VstInt32>(programs.recordSize());
}

VstInt32 CTarnwell::setChunk(void* data, VstInt32 byteSize, bool isPreset) {
  if (!traits.offersChunk) return 0;
  // The chunk's record becomes current even when the chunk is refused.
  if (programs.isValid(1)) currentIndex = 1;
  if (!data || byteSize <= 0) return 0;
  // A chunk shorter than a record is accepted and its real size passed on to takeRecord; only a
  // longer one is refused.
  if (static_cast<size_t>(byteSize) > programs.recordSize()) {
    LegacyMessages::chunkMismatch();
    return 0;
  }
  LegacyProgramRecord& record = currentRecord();
  LegacyFileFormat::takeRecord(static_cast<const unsigned char*>(data), static_cast<size_t>(byteSize), numParams,
                               false, record);
  // Each value goes through setParameter so that the DSP and an open editor follow the restored
  // record. The automated call is not used, as the host itself supplied these values.
  for (VstInt32 i = 0; i < numParams; ++i) setParameter(i, record.values()[i]);
  setProgramRecordName(record.name);
  return 1;
}

// --- programs ---------------------------------------------------------------------

void CTarnwell::loadProgram(VstInt32 index) {
  if (!programs.isValid(index)) return;
  // Must be set before the loop: setParameter writes into the current record, so with the old
  // index the new program's values would overwrite the program being left.
  currentIndex = index;
  LegacyProgramRecord& record = programs.record(index);
  // The identifier and parameter count are stamped on each load, so a record read from a file or
  // chunk carries this plug-in's own before it is saved again.
  record.fxID = traits.programTag;
  record.numParams = numParams;
  for (VstInt32 i = 2; i < programsParameter(); ++i) {
    const float value = record.values()[i];
    setParameter(i, value);
    setParameterAutomated(i, value);
  }
  setProgramRecordName(record.name);
  updateDisplay();
  if (legacyEditor && isEditorOpen()) {
    // With 64 programs, index 16 is shown as 0.25 and the last one as 63/64, so the position never
    // reaches 1.
    legacyEditor->parameterChanged(programsParameter(), static_cast<float>(index) / static_cast<float>(programs.count()));
    legacyEditor->fillPresetMenu();
  }
}

void CTarnwell::setProgramRecordName(const char* name) {
  LegacyProgramRecord& record = currentRecord();
  record.setName(name);
  char copy[kNameSize];
  // Copied after setName has cut the name, so the record and the host-visible name agree.
  std::memcpy(copy, record.name, sizeof copy);
  setProgramName(copy);
}

void CTarnwell::getProgramRecordName(char* text) {
  if (text) TextBuffer::copyCut(text, kNameSize, currentRecord().name);
}

bool CTarnwell::getProgramRecordNameIndexed(VstInt32 category, VstInt32 index, char* text) {
  if (!programs.isValid(index)) return false;
  // A null text is allowed: the result then just tells whether the program exists.
  if (text) TextBuffer::copyCut(text, kNameSize, programs.record(index).name);
  return true;
}

void CTarnwell::nextProgram() {
  loadProgram(currentIndex + 1 >= programs.count() ? 0 : currentIndex + 1);
  updateDisplay();
}

void CTarnwell::previousProgram() {
  loadProgram(currentIndex - 1 < 0 ? programs.count() - 1 : currentIndex - 1);
  updateDisplay();
}

void CTarnwell::initProgram() {
  if (!programs.isValid(currentIndex) || !initialValues) return;
  LegacyProgramRecord& record = currentRecord();
  for (VstInt32 i = 2; i < programsParameter(); ++i) record.values()[i] = initialValues[i];
  for (VstInt32 i = 2; i < programsParameter(); ++i) setParameterAutomated(i, initialValues[i]);
  record.setName(kInitRecordName);
  // The values are already in place; loading again gives the host the new name and refreshes an
  // open editor's preset menu.
  loadProgram(currentIndex);
}

// --- program and bank files ---------------------------------------------------------

std::vector<unsigned char> CTarnwell::fileBytes(VstInt32 first, VstInt32 count) {
  // The values are swapped in a copy, so the records never hold file order.
  const size_t recordSize = programs.recordSize();
  // Records lie back to back: with 100-byte records, the third one starts at byte 200.
  std::vector<unsigned char> bytes(recordSize * static_cast<size_t>(count));
  for (VstInt32 i = 0; i < count; ++i)
    LegacyFileFormat::toFile(programs.record(first + i), numParams, traits.nativeOrderFiles,
                             bytes.data() + recordSize * static_cast<size_t>(i));
  return bytes;
}

bool CTarnwell::writeFile(const char* path, const std::vector<unsigned char>& bytes) {
  const std::string folder = folderOf(path);
  // The folder is checked first so that the user is told about a missing folder rather than a
  // general write failure. A bare file name has no folder to check.
  if (!folder.empty() && !FileSystem::folderExists(folder.c_str())) {
    LegacyMessages::saveFailed(true);
    return false;
  }
  if (!PresetFile::writeReplacing(path, bytes.data(), bytes.size())) {
    LegacyMessages::saveFailed(false);
    return false;
  }
  return true;
}

bool CTarnwell::saveProgramFile(const char* path) {
  if (!path || !*path) return false;
  char name[kNameSize];
  LegacyFileFormat::nameFromPath(path, name);
  // The file carries the new name; the record takes it only once the file is written.
  std::vector<unsigned char> bytes = fileBytes(currentIndex, 1);
  // The name sits at the same offset in the file as in memory, and the single record starts at
  // byte 0, so it can be replaced in the finished bytes.
  std::memcpy(bytes.data() + offsetof(LegacyProgramRecord, name), name, sizeof name);
  if (!writeFile(path, bytes)) return false;
  setProgramRecordName(name);
  refreshAfterFile();
  return true;
}

bool CTarnwell::saveBankFile(const char* path) {
  if (!path || !*path) return false;
  // No refresh follows, because saving a bank changes neither the records nor the current index.
  return writeFile(path, fileBytes(0, programs.count()));
}

bool CTarnwell::loadProgramFile(const char* path) {
  if (!path || !*path) return false;
  // Only a readable file counts; anything else is as if it were not there.
  if (FileSystem::fileLength(path) < 0) return false;
  std::vector<unsigned char> bytes;
  const long long length = PresetFile::read(path, programs.recordSize(), bytes);
  if (length == -1) return false;
  if (length != static_cast<long long>(programs.recordSize())) {
    LegacyMessages::programFileMismatch();
    return false;
  }
  // The record is overwritten only after the length has matched exactly. The order flag is the
  // inverse of nativeOrderFiles, mirroring what fileBytes does on saving.
  LegacyFileFormat::takeRecord(bytes.data(), bytes.size(), numParams, !traits.nativeOrderFiles, currentRecord());
  refreshAfterFile();
  return true;
}

bool CTarnwell::loadBankFile(const char* path) {
  if (!path || !*path) return false;
  const size_t bankSize = programs.recordSize() * static_cast<size_t>(programs.count());
  if (FileSystem::fileLength(path) < 0) return false;
  std::vector<unsigned char> bytes;
  const long long length = PresetFile::read(path, bankSize, bytes);
  if (length == -1) return false;
  if (length != static_cast<long long>(bankSize)) {
    LegacyMessages::bankFileMismatch();
    return false;
  }
  // loadProgram moves currentIndex, so after the loop it would be left at the last program.
  const VstInt32 before = currentIndex;
  for (VstInt32 i = 0; i < programs.count(); ++i) {
    LegacyFileFormat::takeRecord(bytes.data() + programs.recordSize() * static_cast<size_t>(i), programs.recordSize(),
                                 numParams, !traits.nativeOrderFiles, programs.record(i));
    // Loading each record stamps its identifier and parameter count, but also sends its values to
    // the DSP and the host. Until refreshAfterFile runs, the last record's values are the ones in
    // force.
    loadProgram(i);
  }
  currentIndex = before;
  refreshAfterFile();
  return true;
}

void CTarnwell::refreshAfterFile() {
  // Runs the full load, so the values read from a file reach the DSP, the host and the editor
  // together.
  loadProgram(currentIndex);
  updateDisplay();
  if (legacyEditor && isEditorOpen()) legacyEditor->fillPresetMenu();
}

void CTarnwell::notifyEditor(VstInt32 index, float value) {
  // The pointer alone is not enough: the editor object exists from construction on, while the flag
  // tells whether it is open.
  if (legacyEditor && isEditorOpen()) legacyEditor->parameterChanged(index, value);
}
