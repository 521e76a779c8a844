// The partner framework's test effect: one parameter of every type (and one
// of a type the framework does not know), a gain into the tape ceiling,
// the four peak meters, and the newest parameter defaulted for chunks that
// predate it.
#pragma once

#include "CClipper.h"
#include "CTemplateEffect.h"

class PartnerTestEffect : public CTemplateEffect {
 public:
  enum Parameter {
    kPower,
    kGain,     // linear, dB
    kSpeed,    // integer 1..6
    kAttack,   // power, ms
    kTone,     // exponential, Hz
    kCorner,   // octave, Hz
    kBoost,    // on/off
    kInput,    // in/out
    kMode,     // a type the framework does not know
    kPan,      // linear, Pan
    kCeiling,  // linear, dB: the newest parameter
    kNumParams
  };
  static constexpr VstInt32 kUniqueId = CCONST('P', 't', 's', 't');
  static constexpr VstInt32 kFirstMeterId = 12;
  static constexpr int kUnknownType = 9;
  static const TemplateProduct kProduct;
  static const TemplateParameterRow kParameters[kNumParams - 1];

  explicit PartnerTestEffect(audioMasterCallback audioMaster);

  void setParameter(VstInt32 index, float value) override;
  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override;
  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;

  // The product's editor (null while a test installs none).
  static AEffEditor* createEditor(CTemplateEffect* effect);
  using EditorFactory = AEffEditor* (*)(CTemplateEffect*);
  static EditorFactory editorFactory;

  float gainFactor() const { return gain; }

 protected:
  void defaultsForShortChunk(VstInt32 size) override;

 private:
  float gain = 1.f;
  CClipper ceiling;
};
