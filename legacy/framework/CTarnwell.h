// The effect base of the legacy plug-ins. Each keeps a fixed table of M
// program records in memory, filled with its factory programs, shows the
// host a single program, steps through its programs from the editor (or
// the last parameter, "Programs", which mirrors the current index as
// index / M), and saves and loads program and bank files the user picks.
//
// A plug-in's constructor runs, in order: this base constructor (the VST
// base with one program and P parameters, two inputs and outputs, the
// identifier, chunks or in-place processing, the integer sample rate, the
// zeroed values and the empty program table), its own DSP objects and
// state, and last completeConstruction(), which attaches the editor from
// createEditor(), fills the table with the defaults and the factory
// programs, loads program 0 and makes the product folder.
//
// The plug-in writes processBlock, applyParameter (its parameters 2 to
// P - 2 reaching its DSP), getParameterName and getParameterDisplay for its
// own parameters, fillFactoryPrograms and, where it has them, the meter
// readings, a sample-rate handler, suspend and resume. Parameters 0 and 1
// ("Internal use") and P - 1 ("Programs") are only stored.
//
// Threads: the host's user-interface thread runs the program and file
// operations and the chunk calls; processing runs on the audio thread.
// Parameter values are atomic words one thread writes and the other reads;
// what a value does to the DSP (applyParameter), a suspend and a resume are
// handed to the audio thread while it processes (AudioHandover) and carried
// out at the start of its next block. The editor hears of a change from any
// thread (it takes it over on its own thread, see CTarnwellEditor).
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "AudioEffectX.h"
#include "AudioHandover.h"
#include "LegacyFolders.h"
#include "LegacyProgramTable.h"
#include "LegacyTraits.h"
#include "MakeEffectInstance.h"

class CTarnwellEditor;

class CTarnwell : public AudioEffectX {
 public:
  static constexpr int kNameSize = LegacyProgramRecord::kNameSize;
  static constexpr int kPathSize = 256;

  CTarnwell(audioMasterCallback audioMaster, const LegacyTraits& traits);
  ~CTarnwell() override;

  const LegacyTraits& getTraits() const { return traits; }
  VstInt32 getNumParams() const { return numParams; }
  VstInt32 getProgramCount() const { return programs.count(); }
  size_t getRecordSize() const { return programs.recordSize(); }
  LegacyProgramTable& getPrograms() { return programs; }
  LegacyProgramRecord& currentRecord() { return programs.record(currentIndex); }
  VstInt32 getIntegerSampleRate() const { return integerSampleRate; }
  bool isParameterIndex(VstInt32 index) const { return index >= 0 && index < numParams; }
  // The "Programs" parameter, P - 1.
  VstInt32 programsParameter() const { return numParams - 1; }

  // --- the VST 2.4 operations ---------------------------------------------
  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
  // Keeps the host's rate as an integer, truncated; plug-ins that follow the
  // rate call this first.
  void setSampleRate(float rate) override;
  // An index outside 0 .. P - 1 is ignored. Otherwise the plug-in applies
  // its own parameters (2 .. P - 2), the value is stored, written into the
  // current record and, while the editor is open, shown there.
  void setParameter(VstInt32 index, float value) final;
  // The stored value for 2 .. P - 1, 0 for 0 and 1, the plug-in's meter
  // readings at any other index. A host reads a parameter held to 0..1 (NaN
  // as 0).
  float getParameter(VstInt32 index) final;
  // The host-visible name only; the record keeps its own. The host's copy
  // is cut to kVstMaxProgNameLen bytes; copyProgramName gives it whole
  // (kNameSize bytes).
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  void copyProgramName(char* text) const;
  // " " for 2 .. P - 1 (the unit is part of each value text), else empty.
  void getParameterLabel(VstInt32 index, char* label) override;
  // "Internal use" for 0 and 1, "Programs" for P - 1, else empty: plug-ins
  // name their own parameters and fall back to this.
  void getParameterName(VstInt32 index, char* text) override;
  // Empty: plug-ins write their own texts.
  void getParameterDisplay(VstInt32 index, char* text) override;
  bool getEffectName(char* name) override;
  bool getProductString(char* text) override;
  bool getVendorString(char* text) override;
  VstPlugCategory getPlugCategory() override;
  // Only a plug-in that offers the host a chunk answers these: the current
  // record as it lies in memory, and a restore into record 1.
  VstInt32 getChunk(void** data, bool isPreset = false) override;
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset = false) override;

  // --- the legacy operations, in the order the plug-ins know them ----------
  virtual void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                            VstInt32 outputCount) = 0;
  // Makes record index current and applies its values 2 .. P - 2 with host
  // automation; an index outside 0 .. M - 1 is ignored.
  virtual void loadProgram(VstInt32 index);
  // Names the current record (cut to 27 characters) and the host-visible name.
  virtual void setProgramRecordName(const char* name);
  virtual void getProgramRecordName(char* text);
  // False for an index outside 0 .. M - 1; the category is ignored.
  virtual bool getProgramRecordNameIndexed(VstInt32 category, VstInt32 index, char* text);
  // The plug-in writes its factory programs over the default records.
  virtual void fillFactoryPrograms() {}
  virtual VstInt32 getCurrentProgramIndex() { return currentIndex; }
  // Step with wrap-around: after M - 1 comes 0, before 0 comes M - 1.
  virtual void nextProgram();
  virtual void previousProgram();
  // The current record takes the plug-in's initial values for 2 .. P - 2,
  // is named "Init Preset" and is loaded again.
  virtual void initProgram();

  // --- program and bank files ------------------------------------------------
  // Each reports its failures to the user itself and answers whether it
  // changed or wrote anything.
  //
  // Writes the current record, named after the file, as a program file.
  // The file is written whole beside the target and then put in its place,
  // and only then does the record take the new name; a failure leaves the
  // record and any file already there as they were.
  bool saveProgramFile(const char* path);
  // Writes all M records as a bank file, the same way.
  bool saveBankFile(const char* path);
  // Reads a program file over the current record and applies it. A file
  // that cannot be read changes nothing silently; one of another size than
  // a record changes nothing and says so.
  bool loadProgramFile(const char* path);
  // Reads a bank file over the whole table, applies every record in turn
  // and then the one that was current.
  bool loadBankFile(const char* path);

  // --- the editor ---------------------------------------------------------------
  // The editor sets the flag while it is open; the effect talks to its
  // editor only while it is set.
  void setEditorOpen(bool open) { editorOpenFlag.store(open); }
  bool isEditorOpen() const { return editorOpenFlag.load(); }
  CTarnwellEditor* getLegacyEditor() const { return legacyEditor; }

 protected:
  // Runs the steps that follow the plug-in's own construction; see the top.
  // defaults: the P values every record starts with (those of 0, 1 and
  // P - 1 are taken as 0); initValues: the P values initProgram writes
  // (2 .. P - 2 are used), null for the defaults. Both must outlive the
  // effect.
  void completeConstruction(const float* defaults, const float* initValues = nullptr);

  // The plug-in's editor, or null for none. Called once, by completeConstruction.
  virtual CTarnwellEditor* createEditor() { return nullptr; }
  // The plug-in's parameter index (2 .. P - 2) reaches its DSP.
  virtual void applyParameter(VstInt32 index, float value) {}
  // The normalised value a value from the host stands for; a plug-in with a
  // plain-value mode converts here while the mode is on.
  virtual float incomingValue(VstInt32 index, float value) { return value; }
  // Readings at indexes that are not parameters (meters).
  virtual float getMeterReading(VstInt32 index) { return 0.f; }
  // The stored normalised value of parameter index, 0 outside 2 .. P - 1.
  float storedValue(VstInt32 index) const;

  const LegacyTraits traits;

 private:
  void refreshAfterFile();
  void notifyEditor(VstInt32 index, float value);
  // Records first .. first + count - 1 as a file holds them.
  std::vector<unsigned char> fileBytes(VstInt32 first, VstInt32 count);
  // Writes a whole file in place of path; a failure is reported to the user.
  bool writeFile(const char* path, const std::vector<unsigned char>& bytes);

  void runBlock(float** inputs, float** outputs, VstInt32 sampleFrames);
  void hostMainsChanged(bool on);
  static VstIntPtr VSTCALLBACK dispatchFromHost(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                                void* ptr, float opt);
  static float VSTCALLBACK getParameterFromHost(AEffect* e, VstInt32 index);
  static void VSTCALLBACK processReplacingFromHost(AEffect* e, float** inputs, float** outputs,
                                                   VstInt32 sampleFrames);

  AudioHandover handover;
  LegacyProgramTable programs;
  VstInt32 currentIndex = 0;
  char programName[kNameSize];
  std::atomic<bool> editorOpenFlag{false};
  VstInt32 integerSampleRate = 44100;
  std::unique_ptr<std::atomic<float>[]> values;
  const float* initialValues = nullptr;
  CTarnwellEditor* legacyEditor = nullptr;
};

// The body of a legacy plug-in's createEffectInstance. The maker folder in
// the user's documents is made when it can be; an effect that cannot make
// it loads all the same, since only saving needs a folder and a save into a
// missing one says so.
template <class Effect>
AudioEffect* makeLegacyEffectInstance(audioMasterCallback audioMaster) {
  LegacyFolders::ensureMakerFolder();
  return makeEffectInstance<Effect>(audioMaster);
}
