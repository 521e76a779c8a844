// The effect base of every main-framework plug-in. One class serves all five
// generations: the EffectTraits given to the constructor choose the program
// store (bank layout, chunk, naming, preset files) and the parameter
// display and host answers the plug-in gets.
//
// A plug-in's constructor runs, in order: this base constructor (the VST
// base, i/o, identifier, chunks, initial delay, internal rate, parameter
// table and bank), its own DSP objects and state, the defineParameter call
// for every index (second generation on), and last completeConstruction(),
// which attaches the editor from createEditor() and applies the starting
// program.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "AudioEffectX.h"
#include "AudioHandover.h"
#include "EffectTraits.h"
#include "HostCallEntry.h"
#include "HostTime.h"
#include "MakeEffectInstance.h"
#include "ParameterDefinition.h"
#include "ParameterSet.h"
#include "PresetLibrary.h"
#include "ProgramBank.h"
#include "ProgramStore.h"
#include "RelaxedFloat.h"

class EditorLink;

class CTarnwellVST : public AudioEffectX {
 public:
  static constexpr VstInt32 kBankSize = 512;
  static constexpr int kNameSize = 32;
  static constexpr int kPathSize = 256;
  static constexpr int kMaxFolders = 128;
  static constexpr VstInt32 kVendorVersion = 5100;

  // numPrograms is the number of factory programs in the first generation
  // and ignored (one program) in the others.
  CTarnwellVST(audioMasterCallback audioMaster, const EffectTraits& traits, VstInt32 numParams, VstInt32 uniqueId,
               const char* productName, VstInt32 numPrograms = 1);
  ~CTarnwellVST() override;

  const EffectTraits& getTraits() const { return traits; }
  VstInt32 getNumParams() const { return numParams; }
  VstInt32 getRecordSize() const { return bank.recordSize(); }

  // --- entry, host answers, audio ---------------------------------------
  // Every turn on (effMainsChanged 1) asks for a clear of the DSP state,
  // carried out by the audio thread at its next block.
  VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;
  // processBlock behind the input guard: a block whose samples all lie within
  // +-1000 goes through untouched; otherwise a copy in which NaN and
  // infinities are 0 and absurd values the bound, in pieces of at most
  // kGuardFrames. An output sample that is not finite (or beyond
  // kOutputBound) is written as 0 and every stage restarts from rest at the
  // next block. A requested clear runs first.
  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override;
  bool getEffectName(char* name) override;
  bool getProductString(char* text) override;
  bool getVendorString(char* text) override;
  VstInt32 getVendorVersion() override;
  VstInt32 canDo(char* text) override;
  VstPlugCategory getPlugCategory() override;
  VstInt32 getGetTailSize() override;
  VstIntPtr vendorSpecific(VstInt32 lArg, VstIntPtr lArg2, void* ptrArg, float floatArg) override;
  // Second and third generation: the record's initial delay stays 0.
  void setInitialDelay(VstInt32 delay) override;
  // Fourth and fifth generation: stores the delay in the AEffect record.
  virtual void setLatency(VstInt32 samples);

  // --- the host's threads -------------------------------------------------
  // Threads: the host may call in from its own threads while the audio
  // thread processes. The AEffect record's entries pass through an
  // AudioHandover: while blocks run, a parameter a host sets (directly, by
  // a chunk, a program or the editor) is posted and applied through the
  // plug-in's own setParameter at the start of the next block, as are a
  // suspend and a resume; while nothing processes, every call runs at once.
  // The plug-ins' DSP objects are thus only ever touched by one thread.
  //
  // The framework's own way of setting a parameter from a host path.
  void submitParameter(VstInt32 index, float value);
  // A parameter's value as a host should read it: a posted value not yet
  // applied, or the value the effect had at its last block.
  float currentValue(VstInt32 index);
  void setParameterAutomated(VstInt32 index, float value) override;
  AudioHandover& audioHandover() { return handover; }
  // The host's side of every parameter call, on the host's thread: second
  // generation on the definition's value, first generation the current
  // program's record (the audio thread's setParameter leaves the bank alone).
  // False for a value the effect refuses.
  bool storeHostValue(VstInt32 index, float value);
  // First generation: the value a host's call leaves in the program record,
  // as the plug-in's setParameter takes it; false for a call that changes
  // nothing (an index outside the table, a NaN).
  virtual bool recordValue(VstInt32 index, float value, float& recorded) { return false; }
  // First generation: a value the plug-in's setParameter takes as no change.
  virtual bool refusesValue(VstInt32 index, float value) { return false; }

  // --- parameters --------------------------------------------------------
  virtual void defineParameter(VstInt32 index, const char* name, VstInt32 unit, float minimum, float maximum,
                               float defaultValue, VstInt32 taper, float power);
  // Rows 0..count-1 of a table as parameters first .. first + count - 1.
  void defineParameters(const ParameterRow* rows, VstInt32 count, VstInt32 first = 0);
  template <std::size_t N>
  void defineParameters(const ParameterRow (&rows)[N]) {
    defineParameters(rows, (VstInt32)N);
  }
  virtual float paramMin(VstInt32 index);
  virtual float paramMax(VstInt32 index);
  virtual VstInt32 paramUnit(VstInt32 index);
  virtual bool paramIsLog(VstInt32 index);
  virtual float toPlain(VstInt32 index, float x);
  virtual float toNormalized(VstInt32 index);
  virtual float storedToPlain(VstInt32 index);
  virtual float plainToNormalized(VstInt32 index, float v);
  virtual float normalizedToPlain(VstInt32 index, float x);

  // Second generation on: plain-value mode, the taper, the editor, then
  // parameterChanged for the plug-in's DSP. First generation: the plug-in's.
  void setParameter(VstInt32 index, float value) override;
  // Second generation on: toNormalized below N, 0 for any other index.
  float getParameter(VstInt32 index) override;
  void getParameterName(VstInt32 index, char* text) override;
  void getParameterLabel(VstInt32 index, char* text) override;
  void getParameterDisplay(VstInt32 index, char* text) override;

  // --- audio and meters (plug-in) ----------------------------------------
  virtual void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                            VstInt32 outputCount) {}
  // Fifth generation: one meter level for the editor.
  virtual float getMeterValue(VstInt32 identifier) { return 0.f; }

  // --- programs ----------------------------------------------------------
  // Second and third generation: record 1 becomes current with the defaults.
  // Fourth and fifth: loadFactorySetting(0).
  virtual void loadFactorySetting();
  // Fourth and fifth generation: record index becomes current with the
  // defaults. Second and third: as loadFactorySetting().
  virtual void loadFactorySetting(VstInt32 index);
  virtual void loadProgram(VstInt32 index);
  virtual void setProgramRecordName(const char* name);
  virtual void getProgramRecordName(char* text);
  virtual bool getProgramRecordNameIndexed(VstInt32 category, VstInt32 index, char* text);
  virtual VstInt32 getCurrentProgramIndex();
  virtual void nextProgram();
  virtual void previousProgram();
  // First generation: writes the factory programs into the program array.
  virtual void fillFactoryPrograms() {}

  void setProgram(VstInt32 program) override;
  void setProgramName(char* name) override;
  // Both cut the name to the host's kVstMaxProgNameLen bytes.
  void getProgramName(char* name) override;
  // The current program's whole name (size bytes at most), as the editor shows it.
  void copyProgramName(char* name, size_t size);
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
  VstInt32 getChunk(void** data, bool isPreset = false) override;
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset = false) override;

  // --- host time ---------------------------------------------------------
  // Asks the host for its time; hostTime() then holds the answer.
  virtual void updateTimeInfo();
  const HostTime& hostTime() const { return timeState; }
  virtual void setSyncDivision(float x);
  void setSyncInterval(VstInt32 bars) { timeState.setSyncInterval(bars); }
  // The Merrow plug-ins' form in place of setSyncDivision.
  virtual float getSyncMultiplier(float x);
  virtual float getTimeMultiplier(float x);
  // Third generation: one note's length at the plug-in's tempo setting.
  virtual float noteLengthMs(float noteValue, float triplet, float dotted);

  // --- preset files (second generation on) --------------------------------
  using PresetSave = ProgramStore::PresetSave;
  // Saves the current program as the preset name (a name the user typed or
  // the program's own, one file name) into the folder saving writes into:
  // the product folder, or its "00-User Presets" from the fourth generation
  // on. kNoFolder when the product folder cannot be located.
  PresetSave savePreset(const char* name);
  // Re-reads the bank from the product folder: its files in the second and
  // third generation, one section per sub-folder from the fourth on. The
  // current index then follows the preset just saved, or (fourth on) the
  // program the user has when its record now holds another. False when the
  // product folder cannot be located.
  bool rescan();
  const PresetLibrary& presetLibrary() const { return programStore->presetLibrary(); }

  // path: the folder, ending in '/', and the preset's name without an
  // extension. Names the current program after the file and writes it as
  // "<name>.prg". Behind the folder saving writes into (the product folder,
  // or its "00-User Presets" from the fourth generation on) the whole rest
  // is the name, so a typed separator or ".." cannot leave it. False when the
  // name cannot be a file there, the path would not fit, or the file could
  // not be written completely; a preset already there is then left as it was.
  virtual bool savePresetFile(const char* path);
  // Reads a ".prg" file into bank record index; false for another
  // extension, a file that cannot be read (or is no regular file) or a
  // length wrong for the generation. From the fourth generation on a file may
  // be shorter than the record but must hold the tag, the name and one
  // value; the values it does not cover take the defaults.
  virtual bool loadPresetFile(VstInt32 index, const char* path);
  // Every preset file directly inside folder, into records 2 on; the first
  // free record, or 0 when none was read.
  virtual VstInt32 loadPresetFolder(const char* folder);
  // The preset files of one sub-folder into records from firstIndex on, each
  // named in the editor's menu section; the next free record.
  virtual VstInt32 loadPresetFolder(const char* folder, VstInt32 firstIndex, VstInt32 section);
  virtual VstInt32 countPresetFiles(const char* folder);
  // The sub-folders of folder into presetLibrary().folderName(0 ..); their number.
  virtual VstInt32 listPresetFolders(const char* folder);

  // Read access for tests and the adapter.
  bool isPlainValueMode() const { return plainValueMode; }
  VstInt32 getInternalRate() const { return internalRate; }
  VstInt32 getBankCount() const { return programStore->bankCount(); }
  // The bank record that is current (second generation on).
  VstInt32 getCurrentIndex() const { return programStore->currentIndex(); }
  const char* currentProgramName() const { return programStore->programName(); }
  const char* getDefaultProgramName() const { return programStore->defaultProgramName(); }
  // For a caller that filled the bank's records itself: records 2 ..
  // count - 1 hold its presets, as a rescan would have found them.
  void setBankCount(VstInt32 count) { programStore->setBankCount(count); }
  // Record index becomes current without being applied.
  void setCurrentIndex(VstInt32 index) { programStore->setCurrentIndex(index); }
  ProgramBank& getBank() { return bank; }
  // Null in the first generation, whose plug-ins keep their own parameters.
  const ParameterDefinition* getDefinition(VstInt32 index) const;
  const ParameterSet& parameters() const { return params; }

 protected:
  // Runs the steps that follow the plug-in's definitions; see the top.
  // firstGenerationDefaults: the N values every factory program starts from
  // (first generation only).
  void completeConstruction(const float* firstGenerationDefaults = nullptr);

  // The plug-in's editor, or nullptr for an effect without one. Called once
  // by completeConstruction.
  virtual AEffEditor* createEditor() { return nullptr; }
  // The plug-in's DSP settings follow parameter index (second generation on).
  virtual void parameterChanged(VstInt32 index) {}
  // Every recursive stage of the plug-in back to rest (settings kept). A
  // plug-in's resume may call it; otherwise only the audio thread, at the
  // start of a block after a requestDspClear.
  virtual void resetDspObjects() {}
  // Any thread: resetDspObjects runs before the next block.
  void requestDspClear() { dspClearPending.store(true, std::memory_order_release); }
  // The plug-in's normalised tempo setting that noteLengthMs reads.
  virtual float getTempoSetting() { return 100.f / 979.f; }

  bool isValidParameter(VstInt32 index) const { return index >= 0 && index < numParams; }
  EditorLink* editorLink() const;
  bool editorOpen() const;
  void showProgramNameInEditor();
  // The modal message box a refused oversize chunk shows.
  virtual void showChunkMismatch();

  const EffectTraits traits;
  char product[64];

 private:
  // The generation's form of the programs, bank, chunk and preset files.
  std::unique_ptr<ProgramStore> programStore;

 protected:
  // The program store's bank, for the plug-ins that edit their records.
  ProgramBank& bank;
  // The rate the DSP runs at, which a plug-in may derive from the host's.
  VstInt32 internalRate;

  // Set by a host's vendorSpecific call on its thread, read by the audio
  // thread's setParameter.
  Relaxed<bool> plainValueMode;

 public:

  static constexpr VstInt32 kGuardFrames = 2048;
  // +200 dBFS: beyond what the held input and every gain stage together can
  // give, so only a diverging stage reaches it.
  static constexpr float kOutputBound = 1e10f;

 private:
  // setParameter's first step: the definition's value from a host's value;
  // false for an index without a definition.
  bool storeValue(VstInt32 index, float value);
  ParameterSet params;
  friend class ProgramStore;
  friend class FirstGenerationPrograms;
  friend class ClassicBankStore;
  friend class SectionedBankStore;
  template <class> friend class HostCallEntry;
  using Entry = HostCallEntry<CTarnwellVST>;
  AudioHandover handover;
  HostTime timeState;

  void processGuarded(float** inputs, float** outputs, VstInt32 sampleFrames);

  std::atomic<bool> dspClearPending{false};
  float guardedInput[2][kGuardFrames];
  VstInt32 rateFromHost(float rate) const;
};
