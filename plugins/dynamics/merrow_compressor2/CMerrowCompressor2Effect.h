// Merrow Compressor 2: a stereo compressor whose detector hears the input
// through a Low Cut / High Cut pair (or plain, with SC Bypass), with blended
// RMS/peak detection, switchable soft knee, MakeUp, a brick-wall output
// stage and SC Listen to hear the sidechain.
#pragma once

#include "CBrickWallLimiter.h"
#include "CMerrowCompressor.h"
#include "CMerrowDynamicsEffect.h"

class CMerrowCompressor2Effect : public CMerrowDynamicsEffect {
 public:
  static constexpr VstInt32 kNumParams = 14;
  enum {
    kInternalUse,
    kBypass,
    kScBypass,
    kScListen,
    kRmsPeak,
    kSoftKnee,
    kBrickWall,
    kLowCut,
    kHighCut,
    kThreshold,
    kRatio,
    kAttackTime,
    kReleaseTime,
    kMakeUp,
  };
  // getParameter indexes of the meters: levels, then the left gain.
  static constexpr VstInt32 kInputLeftMeter = 20;
  static constexpr VstInt32 kGainMeter = 24;
  static constexpr float kLimiterReleaseMs = 1750.f;

  explicit CMerrowCompressor2Effect(audioMasterCallback audioMaster);
  ~CMerrowCompressor2Effect() override;

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  float getParameter(VstInt32 index) override;

  CMerrowCompressor& gainComputer() { return computer; }
  CBrickWallLimiter& limiter() { return brickWall; }

 protected:
  AEffEditor* createEditor() override;
  void applySampleRate(VstInt32 rate) override;
  void applyParameter(VstInt32 index) override;
  void resetDetector() override;

 private:
  CMerrowCompressor computer;
  CBrickWallLimiter brickWall;
};
