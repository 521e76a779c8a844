// Skarn Tempo Delay: three delay taps whose times are note lengths at the
// plug-in's own tempo or, with Sync on, the host's, with a click-free bypass.
#pragma once

#include "C3Delay.h"
#include "CBypassFade.h"
#include "CTarnwellVST.h"

class CSkarnTempoDelayEffect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 28;
  // The rate the engine's lines are sized for (50 s at this rate).
  static constexpr float kEngineRate = 96000.f;
  // Normalised tempo of 120 beats per minute on the 20..999 range.
  static constexpr float kDefaultTempoValue = 0.10214505f;
  enum {
    kInternalUse,
    kBypass,
    kTempo,
    kSync,
    kMix,
    kDly1In,
    kDly1Level,
    kDly1Pan,
    kDly1Note,
    kDly1Tri,
    kDly1Dot,
    kDly2In,
    kDly2Level,
    kDly2Pan,
    kDly2Note,
    kDly2Tri,
    kDly2Dot,
    kDly3In,
    kDly3Level,
    kDly3Pan,
    kDly3Note,
    kDly3Tri,
    kDly3Dot,
    kFeedback,
    kMasterLevel,
    kFiltersIn,
    kHpf,
    kLpf
  };

  explicit CSkarnTempoDelayEffect(audioMasterCallback audioMaster);
  ~CSkarnTempoDelayEffect() override;

  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  C3Delay& getEngine() { return engine; }
  float getBypassMix() const { return bypass.value(); }
  float getOutputGain() const { return outputGain; }

  // Normalised tempo that noteLengthMs reads: 20 + 979 t beats per minute.
  // The audio thread sets it and the editor reads it.
  RelaxedFloat tempoValue = kDefaultTempoValue;
  // The tempoValue the editor last showed.
  float shownTempo = kDefaultTempoValue;

 protected:
  void resetDspObjects() override { engine.clear(); }
  AEffEditor* createEditor() override;
  void parameterChanged(VstInt32 index) override;
  float getTempoSetting() override { return tempoValue; }

 private:
  C3Delay engine;
  CBypassFade bypass;
  float syncValue = 0.f;
  float bypassTarget = 0.f;
  float outputGain = 0.f;
};
