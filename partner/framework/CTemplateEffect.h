// The effect base of the partner framework. It supplies, for every partner
// product: the typed parameter table (TemplateParameter), the mapping
// between normalised and plain values and the value texts, the single
// program with its name, the host chunk (TemplateProgram), the working-rate
// rule, four peak meters, host tempo and transport helpers, and the answers
// to the host's identity and capability queries.
//
// A product derives its effect from this with its TemplateProduct
// constants. Its constructor runs after this one (which leaves every
// parameter as "Control n" and parameter 0 as "Power"), builds its DSP,
// declares parameters 1 .. N-1 with setupParameters (each default reaches
// the product's setParameter), and last sets readyToProcess. It writes its
// own processReplacing and, calling the base forms first, setParameter,
// setSampleRate, suspend and resume.
//
// Threads: setParameter, the chunk calls and the meter queries arrive on
// the host's threads while processReplacing runs on the audio thread. The
// AEffect record's entries pass through an AudioHandover: while blocks run,
// a parameter a host sets (directly, by a chunk, a program or the editor) is
// stored at once and the product's setParameter, which reaches its DSP, runs
// at the audio thread's next block, as do a suspend and a resume. Parameter
// values, meters and the ready flag are atomics.
// The editor hears of changes through TemplateEditorLink and applies them
// to its controls on its own idle.
#pragma once

#include <atomic>
#include <cmath>
#include <cstddef>

#include "AudioEffectX.h"
#include "AudioHandover.h"
#include "HostCallEntry.h"
#include "MakeEffectInstance.h"
#include "TemplateParameter.h"
#include "TemplateProduct.h"
#include "TemplateProgram.h"

class TemplateEditorLink;

class CTemplateEffect : public AudioEffectX {
 public:
  static constexpr float kLowestRate = 12500.f;
  static constexpr float kHighestRate = 192000.f;
  static constexpr float kFallbackRate = 44100.f;
  static constexpr int kMeters = 4;  // input left, input right, output left, output right
  static const char* const kFactorySetting;

  CTemplateEffect(audioMasterCallback audioMaster, const TemplateProduct& product);
  ~CTemplateEffect() override;

  // --- identity and capabilities -------------------------------------------
  bool getEffectName(char* name) override;
  bool getProductString(char* text) override;
  bool getVendorString(char* text) override;
  VstInt32 getVendorVersion() override;
  VstInt32 canDo(char* text) override;
  VstInt32 getGetTailSize() override { return tailSize(); }
  virtual VstInt32 tailSize() { return 0; }

  // --- parameters -------------------------------------------------------------
  // Fills the record of index and hands its default through setParameter
  // (the product's, once its constructor runs). An index outside the table
  // is ignored.
  void setupParameter(VstInt32 index, const char* name, const char* unitLabel, double minimum, double maximum,
                      double defaultValue, TemplateParameterType type, double exponent);
  // setupParameter for each row, the first row for parameter firstIndex.
  template <size_t Count>
  void setupParameters(const TemplateParameterRow (&rows)[Count], VstInt32 firstIndex = 1) {
    setupParameters(rows, Count, firstIndex);
  }
  void setupParameters(const TemplateParameterRow* rows, size_t count, VstInt32 firstIndex);

  double toPlain(VstInt32 index, double x);
  double toNormalized(VstInt32 index) const;

  // An index outside the table is ignored; the value is held to 0..1 (NaN
  // gives 0). Parameter 0 runs resume(). The editor then hears of it.
  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  // The framework's way of setting a parameter from a host path, and of
  // reading one as a host should (a posted value not yet applied included).
  void submitParameter(VstInt32 index, float value);
  float currentValue(VstInt32 index);
  void setParameterAutomated(VstInt32 index, float value) override;
  AudioHandover& audioHandover() { return handover; }
  // False outside the table.
  bool storeHostValue(VstInt32 index, float value);
  void getParameterName(VstInt32 index, char* text) override;
  // Always empty: the unit is part of the display text.
  void getParameterLabel(VstInt32 index, char* text) override;
  // By the parameter's type; empty for an index outside the table.
  void getParameterDisplay(VstInt32 index, char* text) override;
  // The text of value by the parameter's unit label (kTemplateTextSize bytes).
  virtual void formatParameterValue(VstInt32 index, char* text, float value);

  // --- the program and the chunk ----------------------------------------------
  void getProgramName(char* name) override;
  // Cut to 31 characters; the editor's copy follows.
  void setProgramName(char* name) override;
  void setProgramName(const char* name);
  // One program: the block's values are applied again.
  void setProgram(VstInt32 program) override;
  VstInt32 getChunk(void** data, bool isPreset = false) override;
  // Refuses no data or a size of 0 or less (answers 0). Otherwise copies at
  // most one block, never more than size bytes (the rest of the block keeps
  // its content, apart from the product's defaultsForShortChunk), terminates
  // the name inside its field, holds every value to 0..1 (a NaN keeps the
  // parameter's current value), applies them with host automation, takes
  // the name and hands the editor the preset index (kept as it came: the
  // editor checks it before stepping with it). Answers 1.
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset = false) override;

  // What the preset files share with the chunk: copies bytes (at most one
  // block) into the block, terminates the name, holds the values as
  // setChunk does and applies them with host automation. The copied length.
  VstInt32 takeProgramBytes(const void* data, VstInt32 size);
  // values[i] = getParameter(i) for every parameter.
  void refreshProgramValues();
  VstInt32 programSize() const { return static_cast<VstInt32>(TemplateProgram::sizeFor(numParams)); }
  TemplateProgram& program() { return block; }
  const TemplateProgram& program() const { return block; }

  // --- processing support -------------------------------------------------------
  // A rate below 12500 Hz, above 192000 Hz or not a number becomes 44100 Hz,
  // stored as the VST rate and the working rate.
  void setSampleRate(float rate) override;
  // The four peak meters to 0.
  void suspend() override;
  // Asks the host for events (the old request), the base resume, meters 0.
  void resume() override;
  // Runs suspend and answers onOff; audio is not passed through here.
  bool setBypass(bool onOff) override;
  // The accumulating call replaces, as processReplacing does.
  void process(float** inputs, float** outputs, VstInt32 sampleFrames) override;

  // Ids firstMeterId .. +3: input left, input right, output left, output
  // right; any other id 0.
  virtual float getMeterValue(VstInt32 id);
  // The product's further meters; 0 unless it has some.
  virtual float getExtraMeterValue(VstInt32 id) { return 0.f; }
  // Peak meter k (0 .. 3) over a block of samples: it takes |x| when that
  // is above it and otherwise falls by meterDecay per sample.
  void followPeak(int meter, const float* samples, VstInt32 frames);
  void followPeak(int meter, float sample);
  // The 1e-24 a product adds to its meters after every block.
  void biasMeters();
  static constexpr float kMeterBias = 1e-24f;
  // One step of a peak level with the effect's fall factor.
  float peakStep(float level, float sample) const {
    const float magnitude = std::fabs(sample);
    return magnitude > level ? magnitude : (float)(level * meterDecay);
  }
  void setMeter(int meter, float level);

  // True on every fourth bar line after the transport starts (and at a
  // start); false without playing time information.
  virtual bool syncToHostTempo(VstInt32 blockSize);
  // True once when the transport returns to the start of a bar, then quiet
  // for 2048 calls.
  virtual bool detectTransportRestart();

  // --- read access ---------------------------------------------------------------
  const TemplateProduct& getProduct() const { return product; }
  VstInt32 getNumParams() const { return numParams; }
  const TemplateParameter* getParameterRecord(VstInt32 index) const;
  float getWorkingSampleRate() const { return workingSampleRate; }
  double getMeterDecay() const { return meterDecay; }
  float getBeatsPerSecond() const { return beatsPerSecond; }
  VstInt32 getBarCounter() const { return barCounter; }
  TemplateEditorLink* editorLink() const { return link; }
  bool isReadyToProcess() const { return readyToProcess.load(std::memory_order_acquire); }

  // Normalised defaults, one per parameter.
  float defaultValues[TemplateProgram::kMaxParameters];

 protected:
  // A chunk shorter than the block keeps the rest of the block; a product
  // may give its newest parameters their defaults here (size: the bytes
  // the host gave).
  virtual void defaultsForShortChunk(VstInt32 size) {}
  bool isParameter(VstInt32 index) const { return index >= 0 && index < numParams; }

  // False while the constructor, a rate change, suspend or resume rebuild
  // the product's DSP; its processReplacing then passes audio through.
  // Written and read on different threads.
  std::atomic<bool> readyToProcess{false};

  const TemplateProduct product;
  TemplateProgram block;
  float beatsPerSecond = 0.f;
  VstInt32 restartHoldOff = 0;
  bool restartAtZeroLatch = false;
  VstInt32 barCounter = 1;
  TemplateParameter parameters[TemplateProgram::kMaxParameters];
  float workingSampleRate = kFallbackRate;
  std::atomic<float> peakMeters[kMeters];
  double meterDecay = 1.0;

 private:
  void holdProgramValues();
  using Entry = HostCallEntry<CTemplateEffect>;
  AudioHandover handover;
  TemplateEditorLink* link = nullptr;
};
