// FERRIN II's tables as data: its parameters, the machine models' filter
// stages, the reel-speed voicing and the tape-colour voicing.
#pragma once

#include "TemplateParameter.h"

namespace ferrin2 {

enum Parameter {
  kPower,
  kGain,
  kCeiling,
  kBoost,
  kLowsOn,
  kHighsOn,
  kInternalUse1,
  kSaturationOn,
  kTapeColorOn,
  kLows,
  kHighs,
  kReelSpeed,
  kSaturation,
  kTapeColor,
  kLowsModel,
  kHighsModel,
  kInternalUse2,
  kSaturationModel,
  kTapeColorModel,
  kModels,
  kWowFlutter,
  kNumParams
};

// Parameters 1 .. 20, in index order.
extern const TemplateParameterRow kParameterRows[kNumParams - 1];

constexpr int kReelSpeeds = 6;
constexpr int kModelCount = 10;
constexpr int kStages = 8;

enum class StageKind { kHighPass, kPeaking, kHighShelf, kLowPass };

// One filter stage of a machine model: frequency in Hz, gain in dB (peaking
// and high shelf) and bandwidth in octaves (peaking, low-pass) or slope
// (high shelf). A high-pass always has bandwidth 2.
struct ModelStage {
  StageKind kind;
  float frequency;
  float gainDb;
  float width;
};

// The eight stages of model index 0 .. 9 (models 1 .. 10) at reel index 0 ..
// 5 (speeds 1 .. 6), stage 1 first.
const ModelStage* modelStages(int modelIndex, int reelIndex);

// What a reel speed sets: the shelves used at speeds 1 and 2 (none given:
// the shelves keep their design) and the settings of the two voicing
// equalisers.
struct ReelVoicing {
  bool shelves;
  float highShelfHz, highShelfQ, highShelfDb;
  float lowShelfHz, lowShelfQ, lowShelfDb;
  float eq3Frequency, eq4Frequency;  // type 6
  float eq3LowGain, eq4HighGain;     // types 4 and 5
};
extern const ReelVoicing kReelVoicing[kReelSpeeds];
// At reel speed 3 a model other than 1 voices the equalisers with these.
constexpr float kSpeed3ModelLowGain = 0.5f;
constexpr float kSpeed3ModelHighGain = 0.4f;

// The tape colour's voicing by its model step 0 .. 2.
struct ColorVoicing {
  float makeupScale;
  float highPassHz, lowPassHz;
  float ratio;
  float attackMs, releaseMs;
};
extern const ColorVoicing kColorVoicing[3];

}  // namespace ferrin2
