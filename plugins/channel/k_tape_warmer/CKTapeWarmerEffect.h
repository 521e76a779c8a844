// K-Tape Warmer: two triode stages in series, a one-knob tone that lifts
// either the bass or the treble, a tape stage with two speeds, input and
// output level and a stereo level meter. First generation: 10 factory
// programs in memory and its own mapping.
#pragma once

#include "CProgramEQ.h"
#include "CKEffect.h"
#include "CTubeWarmer.h"
#include "RelaxedFloat.h"

class CKTapeWarmerEffect : public CKEffect {
 public:
  static constexpr VstInt32 kNumParams = 11;
  static constexpr VstInt32 kNumPrograms = 10;
  enum {
    kDriveA,
    kDriveB,
    kTone,
    kTapeSpeed,
    kTubeA,
    kTubeB,
    kTape,
    kInputLevel,
    kOutputLevel,
    kBypass,
    kMeterSwitch,
  };
  // getParameter indices the editor's meters read.
  enum { kMeterLeft = 16, kMeterRight = 17 };
  static constexpr float kMeterFloor = 3e-5f;
  static constexpr float kTrebleHz = 6500.f;
  static constexpr float kBassHz = 160.f;

  explicit CKTapeWarmerEffect(audioMasterCallback audioMaster);
  ~CKTapeWarmerEffect() override;

  void setSampleRate(float rate) override;
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;

  double getMeterFall() const { return meterFall; }
  float getInputGain() const { return inputGain; }
  float getOutputGain() const { return outputGain; }
  const CTubeWarmer& getTubeA() const { return tubeA; }
  const CTubeWarmer& getTubeB() const { return tubeB; }

  static void formatTone(float x, char* text);

 protected:
  void applyParameter(VstInt32 index, float value) override;
  float fromPlainValue(VstInt32 index, float value) override;
  AEffEditor* createEditor() override;

 private:
  void resetDsp();
  void resetDspObjects() override { resetDsp(); }
  // The stages run one after another over a stretch of the block through
  // here; each has its own state for each channel.
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  float inputLevels[2][kStretch] = {};
  void processStretch(const float* const* in, float** outputs, VstInt32 start, int n, int channels);

  CTubeWarmer tubeA;  // also carries the tape stage
  CTubeWarmer tubeB;
  CProgramEQ tone;
  RelaxedFloat values[kNumParams] = {};
  float inputGain = 0.f, outputGain = 0.f;
  RelaxedFloat levelMeter[2] = {kMeterFloor, kMeterFloor};
  double meterFall = 0.0;
};
