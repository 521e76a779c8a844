// Where an effect keeps its programs: the bank records, the chunk a host
// saves and loads, and the preset files behind savePreset and rescan. The
// generation picks the form: the first generation's factory programs, the
// classic bank of the second and third, the sectioned bank of the fourth and
// fifth. The effect's program calls forward here; the store calls back
// through the effect's own virtual functions, so a plug-in's overrides keep
// their place.
#pragma once

#include <memory>
#include <string>

#include "AudioEffectX.h"
#include "EffectTraits.h"
#include "PresetLibrary.h"
#include "ProgramBank.h"

class CTarnwellVST;

class ProgramStore {
 public:
  static constexpr int kNameSize = 32;

  // numPrograms: the program count of the effect's AEffect record.
  static std::unique_ptr<ProgramStore> make(CTarnwellVST& effect, const EffectTraits& traits, VstInt32 numParams,
                                            VstInt32 numPrograms);
  virtual ~ProgramStore() = default;

  ProgramBank& bank() { return records; }
  const ProgramBank& bank() const { return records; }
  VstInt32 bankCount() const { return count; }
  void setBankCount(VstInt32 bankCount) { count = bankCount; }
  VstInt32 currentIndex() const { return current; }
  void setCurrentIndex(VstInt32 index) { current = index; }
  const char* programName() const { return name; }
  const char* defaultProgramName() const { return defaultName; }
  const PresetLibrary& presetLibrary() const { return presets; }
  PresetLibrary& presetLibrary() { return presets; }

  // The starting programs, once the plug-in's definitions are in.
  virtual void start(const float* firstGenerationDefaults) = 0;
  // The host's side of a parameter call; false when the effect refuses the
  // value, which then goes no further.
  virtual bool storeHostValue(VstInt32 index, float value);
  // The record a definition's default goes into.
  virtual VstInt32 definitionRecord() const { return current; }

  virtual void loadFactorySetting() {}
  virtual void loadFactorySetting(VstInt32 index);
  virtual void loadProgram(VstInt32 index);
  virtual void setProgramRecordName(const char* text);
  virtual void getProgramRecordName(char* text);
  virtual bool getProgramRecordNameIndexed(VstInt32 index, char* text);
  virtual VstInt32 currentProgramIndex() const { return current; }
  virtual void nextProgram();
  virtual void previousProgram();
  virtual void setProgram(VstInt32 program);
  virtual void setProgramName(const char* text);
  virtual void copyProgramName(char* text, size_t size);
  virtual bool getProgramNameIndexed(VstInt32 index, char* text) { return false; }
  virtual VstInt32 getChunk(void** data);
  virtual VstInt32 setChunk(void* data, VstInt32 byteSize);

  virtual bool savePresetFile(const char* path);
  virtual bool loadPresetFile(VstInt32 index, const char* path);
  virtual VstInt32 loadPresetFolder(const char* folder);
  virtual VstInt32 loadPresetFolder(const char* folder, VstInt32 firstIndex, VstInt32 section);
  enum class PresetSave { kSaved, kFailed, kNoFolder };
  virtual PresetSave savePreset(const char* typed);
  virtual bool rescan() { return false; }

 protected:
  ProgramStore(CTarnwellVST& effect, const EffectTraits& traits, ProgramBank::Layout layout, VstInt32 numParams,
               VstInt32 records);

  // The record's values made safe and handed to the parameters.
  void applyRecordValues(VstInt32 index, bool automate);
  // The definitions' defaults handed to the parameters.
  void applyDefaults();
  void captureCurrentValues(VstInt32 index);
  // Where the folder of a preset path ends and the typed name begins; null
  // for a path that must not be written.
  const char* splitPresetPath(const char* path, std::string& folder) const;
  // Writes the current program as the typed name into folder (ending in a
  // separator).
  bool writePreset(const std::string& folder, const char* typed);
  // The name the record takes from a preset's cleaned file name.
  virtual void namePresetRecord(const char* fileName);
  // The user-presets sub-folder saving writes into, or "" for the product folder.
  virtual const char* saveSubFolder() const { return ""; }
  // The product folder's preset files are stored byte-swapped.
  virtual bool swapsPresetWords() const { return false; }
  // Runs after next/previous program loaded the new record.
  virtual void stepped() {}
  // The record loadProgram may apply: first .. end - 1.
  virtual VstInt32 firstLoadable() const { return 0; }
  virtual VstInt32 loadableEnd() const { return count; }
  // The program takes the name of record index.
  virtual void nameFromRecord(VstInt32 index);
  // The record a host's chunk goes into, made current.
  virtual VstInt32 takeChunkRecord();
  // A chunk longer than the record may be cut to it (as the traits allow).
  virtual bool cutsOversizeChunk() const { return true; }
  // getChunk writes the program's name into the record.
  virtual bool namesChunk() const { return false; }
  // A preset file must be exactly one record long.
  virtual bool needsWholeFile() const { return false; }
  // A failed save still leaves the name for the next rescan to follow.
  virtual bool followsUnsavedName() const { return false; }
  // The current index goes to the record among first .. end - 1 named
  // text, without applying it.
  void followProgram(const char* text, VstInt32 first, VstInt32 end);

  CTarnwellVST& fx;
  const EffectTraits& traits;
  const VstInt32 numParams;
  ProgramBank records;
  // Records 0 .. count - 1 hold programs (presets from record 2 on).
  VstInt32 count = 0;
  VstInt32 current = 0;
  char name[kNameSize] = {0};
  char defaultName[kNameSize] = {0};
  PresetLibrary presets;
};
