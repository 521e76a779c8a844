/*
 * Keeps an effect's programs and moves them between the bank, the host's chunks and preset files.
 * ProgramStore holds the shared paths, while make() picks a subclass whose overrides decide which
 * record takes a chunk, which records may load and how strictly files are read. Reading a folder
 * fills records from index 2 up; loadProgram later cleans a record's values and submits them to
 * the effect, as setChunk does at once. Many steps go through fx, the effect, instead of straight
 * to the store. A rescan has to set count before it searches records by name.
 */
#include "ProgramStore.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "CTarnwellVST.h"
#include "EditorLink.h"
#include "FileSystem.h"
#include "PresetFile.h"
#include "PresetName.h"
#include "TextBuffer.h"
#include "UserSettingsFolder.h"

namespace {

const char kFactorySettingName[] = "Factory Setting";
const char kUntitledName[] = "Untitled";
const char kWelcomeName[] = "Welcome...";
const char kPresetExtension[] = ".prg";
const VstInt32 kPathSize = CTarnwellVST::kPathSize;

// Matches anywhere in the name, so "a.prg.bak" passes here and is turned down later by
// loadPresetFile, which looks at the last extension.
bool containsPresetExtension(const std::string& name) { return name.find(kPresetExtension) != std::string::npos; }

}  // namespace

// The first generation: the factory programs of the AEffect record, the
// current one a host's chunk; no preset files.
class FirstGenerationPrograms : public ProgramStore {
 public:
  FirstGenerationPrograms(CTarnwellVST& effect, const EffectTraits& traits, VstInt32 numParams, VstInt32 numPrograms)
      : ProgramStore(effect, traits, ProgramBank::Layout::kFirstStyle, numParams, numPrograms) {}

  // Each record gets values and a name before fillFactoryPrograms runs, with zeros when defaults
  // is null. The names are terminated after the fill, which may have written them, and
  // setProgram(0) comes last because it submits what the first record then holds.
  void start(const float* defaults) override {
    for (VstInt32 p = 0; p < records.count(); ++p) {
      float* values = records.values(p);
      for (VstInt32 i = 0; i < numParams; ++i) values[i] = defaults ? defaults[i] : 0.f;
      records.setName(p, kWelcomeName);
    }
    fx.fillFactoryPrograms();
    for (VstInt32 p = 0; p < records.count(); ++p) records.terminateName(p);
    fx.setProgram(0);
  }

  // The plug-ins keep their own parameters; a host's call lands in the
  // current program's record.
  bool storeHostValue(VstInt32 index, float value) override {
    // A refused value leaves the record alone. Otherwise the result is true even when nothing is
    // recorded, for instance without a valid current program.
    if (fx.refusesValue(index, value)) return false;
    float recorded = 0.f;
    if (records.isValid(fx.curProgram) && fx.recordValue(index, value, recorded))
      records.values(fx.curProgram)[index] = recorded;
    return true;
  }

  void setProgramRecordName(const char* text) override { fx.setProgramName(const_cast<char*>(text)); }
  void getProgramRecordName(char* text) override { copyProgramName(text, ProgramBank::kFirstStyleNameSize); }
  bool getProgramRecordNameIndexed(VstInt32 index, char* text) override {
    if (!records.isValid(index)) return false;
    TextBuffer::copyCut(text, ProgramBank::kFirstStyleNameSize, records.name(index));
    return true;
  }
  // This generation's index lives in the effect's curProgram; the base class's current plays no
  // part in these overrides.
  VstInt32 currentProgramIndex() const override { return fx.curProgram; }
  void loadProgram(VstInt32 index) override {}
  void nextProgram() override {}
  void previousProgram() override {}

  void setProgram(VstInt32 program) override {
    fx.curProgram = program;
    const float* values = records.values(program);
    for (VstInt32 i = 0; i < numParams; ++i) {
      fx.submitParameter(i, values[i]);
      fx.setParameterAutomated(i, values[i]);
    }
  }
  void setProgramName(const char* text) override {
    if (!records.isValid(fx.curProgram)) return;
    // The text can be the record's own name field, as when nameFromRecord runs after a chunk, so
    // it is copied aside before setName rewrites that field.
    char copy[ProgramBank::kFirstStyleNameSize];
    TextBuffer::copyCut(copy, sizeof(copy), text);
    records.setName(fx.curProgram, copy);
  }
  void copyProgramName(char* text, size_t size) override {
    if (records.isValid(fx.curProgram))
      TextBuffer::copyCut(text, size, records.name(fx.curProgram));
    else
      *text = 0;
  }
  bool getProgramNameIndexed(VstInt32 index, char* text) override {
    if (!records.isValid(index)) return false;
    // Cut to the host's limit, whereas the record's field holds up to 27 characters and a
    // terminator.
    TextBuffer::copyCut(text, kVstMaxProgNameLen, records.name(index));
    return true;
  }

  VstInt32 getChunk(void** data) override {
    // Without a valid current program the size is 0 and *data keeps its old value.
    if (!records.isValid(fx.curProgram)) return 0;
    captureCurrentValues(fx.curProgram);
    records.terminateName(fx.curProgram);
    *data = records.data(fx.curProgram);
    return records.recordSize();
  }

  bool savePresetFile(const char* path) override { return false; }
  bool loadPresetFile(VstInt32 index, const char* path) override { return false; }
  VstInt32 loadPresetFolder(const char* folder) override { return 0; }
  VstInt32 loadPresetFolder(const char* folder, VstInt32 firstIndex, VstInt32 section) override { return firstIndex; }
  PresetSave savePreset(const char* typed) override { return PresetSave::kFailed; }

 protected:
  VstInt32 takeChunkRecord() override {
    // The chunk goes to record 1 and so spares program 0, unless the bank has a single program.
    fx.curProgram = records.count() > 1 ? 1 : 0;
    return fx.curProgram;
  }
  // setChunk asks this before it looks at traits.oversizeChunk, so an oversize chunk is refused
  // here whatever the traits say.
  bool cutsOversizeChunk() const override { return false; }
};

// The second and third generation: record 0 the definitions' defaults,
// record 1 the factory setting and a host's chunk, the product folder's
// files from record 2 on.
class ClassicBankStore : public ProgramStore {
 public:
  ClassicBankStore(CTarnwellVST& effect, const EffectTraits& traits, VstInt32 numParams)
      : ProgramStore(effect, traits, ProgramBank::Layout::kTagged, numParams, CTarnwellVST::kBankSize) {
    for (VstInt32 r = 0; r < 2; ++r) records.setName(r, kUntitledName);
  }

  void start(const float*) override {
    // Filled first, because loadFactorySetting names the program from it.
    TextBuffer::copyCut(defaultName, sizeof(defaultName), kFactorySettingName);
    fx.loadFactorySetting();
  }
  VstInt32 definitionRecord() const override { return 0; }

  void loadFactorySetting() override {
    // No record values are written here. Record 1 becomes current and receives them once getChunk
    // or writePreset captures the effect's values.
    applyDefaults();
    fx.setProgramName(defaultName);
    fx.showProgramNameInEditor();
    current = 1;
  }

  bool rescan() override {
    char productName[64];
    productName[0] = 0;
    fx.getProductString(productName);
    const bool located = presets.locate(productName);
    // count becomes one past the last record read, or 0 when no preset loaded, which makes
    // loadProgram and the stepping methods do nothing. When the folder can't be located, count and
    // the records stay as they were.
    if (located) count = fx.loadPresetFolder(presets.folder());
    followProgram(presets.followName(), 2, count);
    presets.clearFollowName();
    return located;
  }

 protected:
  bool namesChunk() const override { return traits.isMerrow(); }
  VstInt32 firstLoadable() const override { return 2; }
  VstInt32 loadableEnd() const override { return count; }
  // The name runs to the first '.'; the host's program name follows it.
  void namePresetRecord(const char* fileName) override {
    char recordName[kNameSize];
    // For "Pad.v2" the length is 3, so 4 bytes hold "Pad" and its terminator, while the file
    // itself is still called "Pad.v2.prg".
    const size_t length = std::strcspn(fileName, ".");
    TextBuffer::copyCut(recordName, length + 1 < sizeof(recordName) ? length + 1 : sizeof(recordName), fileName);
    fx.setProgramRecordName(recordName);
    fx.setProgramName(recordName);
  }
  bool swapsPresetWords() const override { return true; }
  bool needsWholeFile() const override { return true; }
  bool followsUnsavedName() const override { return true; }
};

// The fourth and fifth generation: records 0 and 1 the factory setting and
// a host's chunk, then one menu section per sub-folder of the product folder.
class SectionedBankStore : public ProgramStore {
 public:
  SectionedBankStore(CTarnwellVST& effect, const EffectTraits& traits, VstInt32 numParams)
      : ProgramStore(effect, traits, ProgramBank::Layout::kTagged, numParams, CTarnwellVST::kBankSize) {
    for (VstInt32 r = 0; r < 2; ++r) records.setName(r, kFactorySettingName);
  }

  void start(const float*) override {
    records.setName(current, kFactorySettingName);
    TextBuffer::copyCut(defaultName, sizeof(defaultName), kFactorySettingName);
    fx.loadProgram(current);
  }

  void loadFactorySetting() override { fx.loadFactorySetting(0); }
  void loadFactorySetting(VstInt32 index) override {
    if (!records.isValid(index)) return;
    // Set before the name, since setProgramRecordName writes into the current record. An index
    // outside the bank has changed nothing by this point.
    current = index;
    records.setTag(index, fx.cEffect.uniqueID);
    applyDefaults();
    fx.setProgramRecordName(defaultName);
    fx.showProgramNameInEditor();
  }

  void setProgramRecordName(const char* text) override {
    // The record's name and the program name are set together, so they stay equal; nameFromRecord
    // below comes this way too after a load or a chunk.
    ProgramStore::setProgramRecordName(text);
    char copy[kNameSize];
    TextBuffer::copyCut(copy, sizeof(copy), text);
    fx.setProgramName(copy);
  }
  void getProgramRecordName(char* text) override {
    ProgramStore::getProgramRecordName(text);
    fx.copyProgramName(text, kNameSize);
  }

  bool rescan() override;

 protected:
  void stepped() override { fx.suspend(); }
  bool namesChunk() const override { return true; }
  VstInt32 firstLoadable() const override { return 0; }
  // The floor of 2 keeps records 0 and 1 loadable even when no preset was found. With a count of 5
  // the loadable records are 0 to 4.
  VstInt32 loadableEnd() const override { return count > 2 ? count : 2; }
  void nameFromRecord(VstInt32 index) override { fx.setProgramRecordName(records.name(index)); }
  const char* saveSubFolder() const override { return kUserPresetsFolder; }
};

std::unique_ptr<ProgramStore> ProgramStore::make(CTarnwellVST& effect, const EffectTraits& traits, VstInt32 numParams,
                                                 VstInt32 numPrograms) {
  // numPrograms matters to the first generation alone; both other stores hold kBankSize records.
  // Traits that are neither first nor classic get the sectioned store.
  if (traits.isFirst()) return std::make_unique<FirstGenerationPrograms>(effect, traits, numParams, numPrograms);
  if (traits.isClassicBank()) return std::make_unique<ClassicBankStore>(effect, traits, numParams);
  return std::make_unique<SectionedBankStore>(effect, traits, numParams);
}

ProgramStore::ProgramStore(CTarnwellVST& effect, const EffectTraits& effectTraits, ProgramBank::Layout layout,
                           VstInt32 parameterCount, VstInt32 recordCount)
    : fx(effect), traits(effectTraits), numParams(parameterCount), records(layout, parameterCount, recordCount) {}

bool ProgramStore::storeHostValue(VstInt32 index, float value) { return fx.storeValue(index, value); }

// Brings a record up to date with the effect before it leaves the bank in a chunk or a file. The
// index must be valid, and the name is left to the caller.
void ProgramStore::captureCurrentValues(VstInt32 index) {
  float* values = records.values(index);
  for (VstInt32 i = 0; i < numParams; ++i) values[i] = fx.currentValue(i);
}

void ProgramStore::applyDefaults() {
  for (VstInt32 i = 0; i < numParams; ++i) {
    const float value = fx.params.defaultValue(i);
    fx.submitParameter(i, value);
    fx.setParameterAutomated(i, value);
  }
}

// Cleans the whole record before submitting any of it, so a non-finite value falls back to what
// the effect held before this load. With a current value of 0.4, NaN and infinity both become 0.4,
// while 1.7 becomes 1 and -0.2 becomes 0. The cleaned values are also written back to the record.
// Chunks pass automate as false, so their values are not reported back to the host that sent them.
void ProgramStore::applyRecordValues(VstInt32 index, bool automate) {
  float* values = records.values(index);
  for (VstInt32 i = 0; i < numParams; ++i) {
    float v = values[i];
    if (!std::isfinite(v)) v = fx.currentValue(i);
    // Written as a negation so that a NaN coming from currentValue also ends up as 0.
    if (!(v >= 0.f)) v = 0.f;
    if (v > 1.f) v = 1.f;
    values[i] = v;
  }
  for (VstInt32 i = 0; i < numParams; ++i) {
    fx.submitParameter(i, values[i]);
    if (automate) fx.setParameterAutomated(i, values[i]);
  }
}

// --- records -----------------------------------------------------------------

void ProgramStore::loadFactorySetting(VstInt32) { fx.loadFactorySetting(); }

void ProgramStore::loadProgram(VstInt32 index) {
  // Records past the last preset read hold nothing worth applying.
  if (index < firstLoadable() || index >= loadableEnd() || !records.isValid(index)) return;
  current = index;
  // The effect's own id replaces whatever tag the file carried, and the name is terminated before
  // nameFromRecord reads it as a string.
  records.setTag(index, fx.cEffect.uniqueID);
  records.terminateName(index);
  applyRecordValues(index, true);
  nameFromRecord(index);
  fx.showProgramNameInEditor();
}

void ProgramStore::setProgramRecordName(const char* text) {
  char copy[kNameSize];
  // nameFromRecord can hand in the current record's own name field. The copy keeps source and
  // destination apart for the memcpy in setName.
  TextBuffer::copyCut(copy, sizeof(copy), text);
  records.setName(current, copy);
}

void ProgramStore::getProgramRecordName(char* text) { TextBuffer::copyCut(text, kNameSize, records.name(current)); }

bool ProgramStore::getProgramRecordNameIndexed(VstInt32 index, char* text) {
  // Records at or past count are refused even though the bank has them, since they may be left
  // over from an earlier scan that found more files.
  if (index < 0 || index >= count || !records.isValid(index)) return false;
  TextBuffer::copyCut(text, kNameSize, records.name(index));
  return true;
}

void ProgramStore::nextProgram() {
  // A count below 3 means there is no preset record to step to. With a count of 5, stepping runs
  // 2, 3, 4 and back to 2; from record 0 or 1 it enters at 2.
  if (count < 3) return;
  current = current + 1;
  if (current == 1 || current >= count) current = 2;
  fx.loadProgram(current);
  stepped();
}

void ProgramStore::previousProgram() {
  if (count < 3) return;
  current = current - 1;
  // Both record 2 and the two records before it wrap to the last preset, which is 4 for a count of
  // 5.
  if (current < 2) current = count - 1;
  fx.loadProgram(current);
  stepped();
}

// The qualified name bypasses virtual dispatch, so an effect whose own setProgram forwards to the
// store doesn't call itself endlessly.
void ProgramStore::setProgram(VstInt32 program) { fx.AudioEffectX::setProgram(program); }

void ProgramStore::setProgramName(const char* text) { TextBuffer::copyCut(name, sizeof(name), text); }

void ProgramStore::copyProgramName(char* text, size_t size) { TextBuffer::copyCut(text, size, name); }

// --- chunks ------------------------------------------------------------------

VstInt32 ProgramStore::getChunk(void** data) {
  // The record may lag behind the effect, so it is refreshed first. The host then gets a pointer
  // into the bank, not a copy: the bank keeps ownership, and later changes to the record show
  // through it.
  captureCurrentValues(current);
  if (namesChunk()) records.setName(current, name);
  *data = records.data(current);
  return records.recordSize();
}

VstInt32 ProgramStore::takeChunkRecord() {
  current = 1;
  return current;
}

VstInt32 ProgramStore::setChunk(void* data, VstInt32 byteSize) {
  // The chunk record becomes current even when the chunk is refused.
  const VstInt32 target = takeChunkRecord();
  if (!data || byteSize <= 0) return 0;
  // A chunk shorter than the record is accepted and overwrites just its front. With ten values a
  // tagged record has 36 + 40 = 76 bytes, so a 56-byte chunk replaces the tag, the name and the
  // first five values, and the other five keep what the record held.
  VstInt32 size = byteSize;
  if (size > records.recordSize()) {
    if (!cutsOversizeChunk() || traits.oversizeChunk == OversizeChunk::kRefuse) return 0;
    if (traits.oversizeChunk == OversizeChunk::kRefuseWithMessage) {
      fx.showChunkMismatch();
      return 0;
    }
    // Under the remaining setting the chunk is cut: the part that fits is used and the surplus
    // ignored.
    size = records.recordSize();
  }
  std::memcpy(records.data(target), data, size);
  // The bytes come from outside, so the name needs its terminator before nameFromRecord treats it
  // as a string.
  records.terminateName(target);
  applyRecordValues(target, false);
  nameFromRecord(target);
  return 1;
}

void ProgramStore::nameFromRecord(VstInt32 index) { fx.setProgramName(const_cast<char*>(records.name(index))); }

// --- preset files ------------------------------------------------------------

const char* ProgramStore::splitPresetPath(const char* path, std::string& folder) const {
  // The name is everything behind the folder saving writes into, so that a
  // separator or ".." typed into the name stays part of the name: first the
  // located preset folder, then the product's folder found inside the path.
  std::string saveFolder = presets.folder();
  // With product "Echo" and no sub-folder, "/d/Plug-In Settings/Echo/a/b" splits behind "Echo/"
  // into that folder and the name "a/b", which PresetName::clean later turns into "a_b".
  std::string marker = std::string("/Plug-In Settings/") + fx.product + "/";
  if (saveSubFolder()[0]) {
    if (!saveFolder.empty()) saveFolder = saveFolder + saveSubFolder() + "/";
    marker = marker + saveSubFolder() + "/";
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
  // The added slashes let a step at either end of the path match as well: "../x" is searched as
  // "/../x/".
  const std::string whole = std::string("/") + path + "/";
  if (whole.find("/../") != std::string::npos || whole.find("/./") != std::string::npos) return nullptr;
  return slash + 1;
}

bool ProgramStore::savePresetFile(const char* path) {
  if (!path) return false;
  std::string folder;
  const char* typed = splitPresetPath(path, folder);
  return typed && writePreset(folder, typed);
}

void ProgramStore::namePresetRecord(const char* fileName) {
  char recordName[kNameSize];
  TextBuffer::copyCut(recordName, sizeof(recordName), fileName);
  fx.setProgramRecordName(recordName);
}

bool ProgramStore::writePreset(const std::string& folder, const char* typed) {
  char fileName[kPathSize];
  if (!PresetName::clean(typed, fileName, sizeof(fileName))) return false;
  // Naming comes before the record's bytes are copied, so the file carries the new name. That
  // stored name, not the file name, is what followProgram compares after a rescan.
  namePresetRecord(fileName);

  char fullPath[kPathSize];
  // A path that doesn't fit fails the save, because a cut one would name a different file.
  if (!TextBuffer::copyWhole(fullPath, sizeof(fullPath), folder.c_str()) ||
      !TextBuffer::appendWhole(fullPath, sizeof(fullPath), fileName) ||
      !TextBuffer::appendWhole(fullPath, sizeof(fullPath), kPresetExtension))
    return false;

  captureCurrentValues(current);
  const unsigned char* record = static_cast<const unsigned char*>(records.data(current));
  // The swap works on a copy, so the record in the bank keeps its native byte order.
  std::vector<unsigned char> bytes(record, record + records.recordSize());
  // The offset skips the tag and the name, which are stored unswapped. A value of 1.0 lies in
  // memory as 00 00 80 3F and goes to the file as 3F 80 00 00.
  if (swapsPresetWords()) PresetFile::swapWords(bytes.data() + ProgramBank::kTaggedHeaderSize, numParams);
  return PresetFile::writeReplacing(fullPath, bytes.data(), bytes.size());
}

bool ProgramStore::loadPresetFile(VstInt32 index, const char* path) {
  // Every test that can refuse the file comes before the first write to the record, so a failed
  // load leaves it untouched and the same index can be tried with the next file.
  if (!path || !records.isValid(index)) return false;
  const char* dot = std::strrchr(path, '.');
  // The last extension has to be exactly ".prg" in lower case.
  if (!dot || std::strcmp(dot, kPresetExtension) != 0) return false;
  // A folder is no file, whatever its name and whatever the system lets it read as.
  if (FileSystem::folderExists(path)) return false;
  std::vector<unsigned char> bytes;
  const long long length = PresetFile::read(path, records.recordSize(), bytes);
  // Covers both of read's failure results, -1 and -2. Since a longer file yields -2, the memcpy
  // below can't run past the record.
  if (length < 0) return false;
  if (needsWholeFile() && length != records.recordSize()) return false;
  // A shorter file may be accepted, but one that cannot hold the tag, the
  // name and one value holds no preset.
  if (length < (long long)ProgramBank::kTaggedHeaderSize + (long long)sizeof(float) && numParams > 0) return false;
  // The values it does not reach are the plug-in's defaults.
  float* values = records.values(index);
  // With ten values, a 56-byte file then supplies the first five and these defaults remain in the
  // last five. Values are not clamped here; applyRecordValues does that when the program is
  // loaded.
  for (VstInt32 i = 0; i < numParams; ++i) values[i] = fx.params.defaultValue(i);
  std::memcpy(records.data(index), bytes.data(), bytes.size());
  records.terminateName(index);
  // Swapping twice restores the order, so this undoes what writePreset did. It reverses all the
  // values, defaults included, and therefore depends on needsWholeFile() being true wherever
  // swapsPresetWords() is.
  if (swapsPresetWords()) PresetFile::swapWords(records.values(index), numParams);
  return true;
}

VstInt32 ProgramStore::loadPresetFolder(const char* folder) {
  std::vector<DirectoryEntry> entries;
  if (!FileSystem::listFolder(folder, entries)) return 0;
  VstInt32 index = 2;
  for (const DirectoryEntry& entry : entries) {
    if (index >= CTarnwellVST::kBankSize) break;
    if (entry.isDirectory || entry.name.empty() || entry.name[0] == '.') continue;
    char path[kPathSize];
    // An entry whose path does not fit is skipped, never read under a cut name.
    if (!TextBuffer::copyWhole(path, sizeof(path), folder) ||
        !TextBuffer::appendWhole(path, sizeof(path), entry.name.c_str()))
      continue;
    // The index advances on success alone, which leaves no gaps between presets when a file is
    // refused.
    if (fx.loadPresetFile(index, path)) ++index;
  }
  // Three presets fill records 2, 3 and 4 and give 5; none gives 0.
  return index < 3 ? 0 : index;
}

VstInt32 ProgramStore::loadPresetFolder(const char* folder, VstInt32 firstIndex, VstInt32 section) {
  std::vector<DirectoryEntry> entries;
  // The result is the next free index, so an unreadable folder returns firstIndex and its section
  // comes out empty.
  if (!FileSystem::listFolder(folder, entries)) return firstIndex;
  VstInt32 index = firstIndex;
  for (const DirectoryEntry& entry : entries) {
    if (index < 0 || index >= CTarnwellVST::kBankSize) break;
    if (!containsPresetExtension(entry.name)) continue;
    char path[kPathSize];
    if (!TextBuffer::copyWhole(path, sizeof(path), folder) ||
        !TextBuffer::appendWhole(path, sizeof(path), entry.name.c_str()))
      continue;
    if (!fx.loadPresetFile(index, path)) continue;
    // Reached once the file has loaded, so the editor's entries match the records. loadPresetFile
    // requires the name to end in ".prg", hence the four characters cut off.
    if (EditorLink* link = fx.editorLink())
      link->addPresetToSection(section, entry.name.substr(0, entry.name.size() - 4).c_str());
    ++index;
  }
  return index;
}

ProgramStore::PresetSave ProgramStore::savePreset(const char* typed) {
  if (!typed) return PresetSave::kFailed;
  char productName[64];
  productName[0] = 0;
  fx.getProductString(productName);
  char located[kPathSize];
  if (!getUserSettingsFolder(productName, located, sizeof(located))) return PresetSave::kNoFolder;
  std::string folder = located;
  // writePreset appends the file name directly, so the folder must end in a separator; the
  // sub-folder gets the same kind as the located path.
  if (saveSubFolder()[0]) folder = folder + saveSubFolder() + (folder.back() == '\\' ? "\\" : "/");
  const bool saved = writePreset(folder, typed);
  // The next rescan finds the saved file's record: the name the program
  // carries after a save (or, for the classic bank, after the attempt).
  char currentName[kNameSize];
  // Read after writePreset, which is what gives the program its new name.
  fx.getProgramRecordName(currentName);
  if (saved || followsUnsavedName()) presets.setFollowName(currentName);
  return saved ? PresetSave::kSaved : PresetSave::kFailed;
}

// Makes the first record of that name in first .. end - 1 current. An empty name or no match
// leaves the current index alone.
void ProgramStore::followProgram(const char* text, VstInt32 first, VstInt32 end) {
  if (!text || !text[0]) return;
  char recordName[kNameSize];
  for (VstInt32 i = first; i < end; ++i) {
    if (!fx.getProgramRecordNameIndexed(0, i, recordName)) continue;
    if (std::strcmp(recordName, text) == 0) {
      current = i;
      return;
    }
  }
}

bool SectionedBankStore::rescan() {
  char productName[64];
  productName[0] = 0;
  fx.getProductString(productName);
  // The program the user has, so the rebuilt bank keeps pointing at it.
  char currentName[kNameSize];
  fx.getProgramRecordName(currentName);
  const VstInt32 currentBefore = current;
  // The old sections go even when the folder can't be located, whereas the records and count
  // survive that failure.
  presets.clearSections();
  if (!presets.locate(productName)) {
    presets.clearFollowName();
    return false;
  }
  const std::string root = presets.folder();
  const char* separator = presets.separator();
  const VstInt32 found = fx.listPresetFolders(root.c_str());
  // Limits the number to 0 .. kMaxSections: the folder table can hold 128 names, one more than the
  // menu takes.
  const int sections = found < PresetLibrary::kMaxSections ? (found > 0 ? found : 0) : PresetLibrary::kMaxSections;
  VstInt32 next = 2;
  VstInt32 userFirst = 2, userEnd = 2;
  for (int k = 0; k < sections; ++k) {
    char sectionName[kNameSize];
    TextBuffer::copyCut(sectionName, sizeof(sectionName), presets.folderName(k));
    // Sections follow one another without gaps. If the first folder yields three presets and the
    // second none, they run from 2 to 5 and from 5 to 5, the end being exclusive.
    const VstInt32 before = next;
    char folder[kPathSize];
    if (TextBuffer::copyWhole(folder, sizeof(folder), root.c_str()) &&
        TextBuffer::appendWhole(folder, sizeof(folder), sectionName) &&
        TextBuffer::appendWhole(folder, sizeof(folder), separator))
      next = fx.loadPresetFolder(folder, next, k);
    // What was read, not what the folder seems to hold, so positions in the
    // section always map onto its own records.
    presets.addSection(sectionName, before, next);
    // The range is remembered because saves go into this folder, and another section may hold a
    // preset of the same name.
    if (std::strcmp(sectionName, kUserPresetsFolder) == 0) {
      userFirst = before;
      userEnd = next;
    }
  }
  // Must precede the searches below, as getProgramRecordNameIndexed refuses any index at or past
  // count.
  count = next;

  // A save named the current record after its file: the current index goes
  // to that file's record in the user section. Otherwise, when the record
  // under the current index now holds another preset, it follows the one
  // the user chose.
  if (presets.followName()[0]) {
    followProgram(presets.followName(), userFirst, userEnd);
  } else if (currentBefore >= 2) {
    // An unchanged name keeps the index where it is. Searching regardless would jump to the first
    // preset of that name, perhaps in an earlier section.
    char atIndex[kNameSize];
    if (!fx.getProgramRecordNameIndexed(0, currentBefore, atIndex) || std::strcmp(atIndex, currentName) != 0)
      followProgram(currentName, 2, next);
  }
  // A follow name serves one rescan; if it stayed, later rescans would keep pulling the index back
  // to the saved preset.
  presets.clearFollowName();
  return true;
}
