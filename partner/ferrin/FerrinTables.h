// FERRIN's tables: its parameters, the reel-speed voicing and the tape-colour
// models, row for row as the effect applies them.
#pragma once

#include "TemplateParameter.h"

namespace ferrin {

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
  kNumParams
};

// Parameters 1 to 18 (0 is the framework's "Power"): name, unit label,
// minimum, maximum, default, type, exponent.
constexpr TemplateParameterRow kParameters[kNumParams - 1] = {
    {"Gain", "dB", 0, 32, 0, kParamLinear, 0},
    {"Ceiling", "dB", -32, 0, 0, kParamLinear, 0},
    {"Boost", "", 0, 1, 1, kParamOnOff, 0},
    {"Lows On/Off", "", 0, 1, 1, kParamOnOff, 0},
    {"Highs On/Off", "", 0, 1, 1, kParamOnOff, 0},
    {"Internal Use", "", 0, 1, 0, kParamOnOff, 0},
    {"Saturation On/Off", "", 0, 1, 1, kParamOnOff, 0},
    {"TapeColor On/Off", "", 0, 1, 1, kParamOnOff, 0},
    {"Lows", "%", 0, 100, 50, kParamLinear, 0},
    {"Highs", "%", 0, 100, 50, kParamLinear, 0},
    {"Reel Speed", "", 1, 6, 6, kParamInteger, 0},
    {"Saturation", "%", 0, 100, 0, kParamLinear, 0},
    {"TapeColor", "%", 0, 100, 0, kParamLinear, 0},
    {"Lows-Model", "", 0, 2, 1, kParamInteger, 0},
    {"Highs-Model", "", 0, 2, 1, kParamInteger, 0},
    {"Internal Use", "", 0, 1, 0, kParamOnOff, 0},
    {"Saturation-Model", "", 0, 2, 0, kParamInteger, 0},
    {"TapeColor-Model", "", 0, 2, 1, kParamInteger, 0},
};

// A reel-speed shelf of both channels: frequency, quality factor, gain.
struct ReelShelf {
  double frequency, q, gainDb;
};

// By speed index (reel speed - 1): the head filters (designed only at the
// two slow speeds, where they run), then the settings of equaliser C's
// type 6, D's type 6, C's type 4 and D's type 5.
struct ReelVoicing {
  bool designsHeads;
  ReelShelf highShelf, lowShelf;
  float c6, d6, c4, d5;
};

constexpr ReelVoicing kReelVoicings[6] = {
    {true, {4000, 1, -12}, {600, 1, -12}, 1.f, 0.2f, 0.f, 0.f},
    {true, {6000, 1, -12}, {300, 1.3, -12}, 0.7f, 0.3f, 0.f, 0.f},
    {false, {}, {}, 0.5f, 0.6f, 0.2f, 0.f},
    {false, {}, {}, 0.2f, 0.85f, 0.6f, 0.f},
    {false, {}, {}, 0.f, 1.f, 0.55f, 0.45f},
    {false, {}, {}, 0.f, 1.f, 0.5f, 0.5f},
};

// The head filters run below this normalised reel speed (speeds 1 and 2).
constexpr float kHeadFilterSpeed = 0.35f;

// A tape-colour model: make-up factor, detector band, ratio setting,
// attack and release.
struct TapeColorModel {
  float makeupFactor;
  float bandLow, bandHigh;
  float ratio;
  float attackMs, releaseMs;
};

constexpr TapeColorModel kTapeColorModels[3] = {
    {8.f, 20.f, 12000.f, 0.7f, 10.f, 100.f},
    {17.f, 360.f, 12000.f, 0.4f, 0.1f, 300.f},
    {14.f, 20.f, 12000.f, 0.5f, 20.f, 300.f},
};

// The saturators' bias setting by Saturation-Model.
constexpr float kSaturationBias[3] = {0.f, 1.f, 0.75f};

}  // namespace ferrin
