// Brannock Console EQ: a stepped low shelf whose middle position bypasses
// the plug-in, a stepped high band that boosts with a bell (after a small
// opposing pre-bell) or cuts with a shelf, an output level and a hard clip
// just below full scale. All five parameters are the plug-in's own, from
// index 0; values are always taken normalised, even in plain-value mode, so
// the adapter's chunk restore in that mode applies them as stored.
#pragma once

#include "CBrannockEQ.h"
#include "CTarnwellVST.h"

class CBrannockConsoleEQEffect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kNumParams = 5;
  enum { kLoFreq, kLoEqualize, kHiFreq, kHiEqualize, kOutLevel };
  static constexpr int kGainSteps = 15;
  static constexpr float kClip = CBrannockEQ::kClip;

  explicit CBrannockConsoleEQEffect(audioMasterCallback audioMaster);

  void setParameter(VstInt32 index, float value) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  // Keeps the rate as the design rate and applies "LO FREQ" again, which
  // redesigns every filter (and clears them in the off position).
  void setSampleRate(float rate) override;
  // Clears the state of every filter.
  void suspend() override;
  void resume() override {}
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;

  // "LO FREQ" at its middle (off) position for a normalised value.
  static bool isBypassPosition(float n) { return n >= 0.3f && n <= 0.7f; }

  // Settings as the filters are designed from them, for tests.
  float lowCorner() const { return lowCornerHz; }
  float lowGain() const { return lowGainDb; }
  float highFrequency() const { return highFrequencyHz; }
  float highGain() const { return highGainDb; }
  float outputGain() const { return outputFactor; }
  VstInt32 designRate() const { return internalRate; }

 protected:
  // What a suspend clears, carried out by the audio thread.
  void resetDspObjects() override { CBrannockConsoleEQEffect::suspend(); }
  AEffEditor* createEditor() override;

 private:
  static EffectTraits brannockTraits();
  void applySetting(VstInt32 index);
  void redesign();

  float lowCornerHz = 0.f;
  float lowGainDb = 0.f;
  float highFrequencyHz = 0.f;
  float highGainDb = 0.f;
  float outputFactor = 0.f;
  CBrannockEQ eq;
};
