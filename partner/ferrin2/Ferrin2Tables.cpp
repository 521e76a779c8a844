/*
 * Holds the plug-in's constant data and the one lookup that chooses among its filter tables. The
 * parameter rows follow the Parameter enum shifted by one, because kPower has no row here: row 0
 * is kGain and row 19 is kWowFlutter, so a new parameter must go into both lists at the same
 * place. modelStages turns a model and a reel speed into a pointer to eight stages in static
 * storage, which the caller reads and does not free. The reel and colour voicings are plain arrays
 * indexed from zero. The reel rows use two -12 dB shelves at the first two speeds and none after
 * that.
 */
#include "Ferrin2Tables.h"

namespace ferrin2 {

// name, label, minimum, maximum, default, type, exponent
const TemplateParameterRow kParameterRows[kNumParams - 1] = {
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
    {"Reel Speed", "", 1, 6, 5, kParamInteger, 0},
    {"Saturation", "%", 0, 100, 0, kParamLinear, 0},
    {"TapeColor", "%", 0, 100, 0, kParamLinear, 0},
    {"Lows-Model", "", 0, 2, 1, kParamInteger, 0},
    {"Highs-Model", "", 0, 2, 1, kParamInteger, 0},
    {"Internal Use", "", 0, 1, 0, kParamOnOff, 0},
    {"Saturation-Model", "", 0, 2, 0, kParamInteger, 0},
    {"TapeColor-Model", "", 0, 2, 1, kParamInteger, 0},
    {"Models", "", 1, 10, 1, kParamInteger, 0},
    {"Wow & Flutter", "", 0, 10, 5, kParamLinear, 0},
};

namespace {

// Short names that keep a stage of the table within half a line. In these rows a high-pass or
// low-pass has gain 0, since its gain column has no meaning, and a peaking stage at 0 dB leaves
// the level alone but still fills its place, so every row has exactly kStages entries.
constexpr StageKind HP = StageKind::kHighPass;
constexpr StageKind PK = StageKind::kPeaking;
constexpr StageKind HS = StageKind::kHighShelf;
constexpr StageKind LP = StageKind::kLowPass;

// Model 1 at every speed.
const ModelStage kFlat[kStages] = {{PK, 31.5f, 0, 1}, {PK, 63, 0, 1},   {PK, 160, 0, 1},   {PK, 315, 0, 1},
                                   {PK, 1250, 0, 1},  {PK, 6300, 0, 1}, {PK, 10000, 0, 1}, {PK, 16000, 0, 1}};
// Every other model at speed 6.
const ModelStage kFlatTop[kStages] = {{PK, 31.5f, 0, 1}, {PK, 63, 0, 1},   {PK, 160, 0, 1},   {PK, 315, 0, 1},
                                      {PK, 1250, 0, 1},  {PK, 6300, 0, 1}, {PK, 10000, 0, 1}, {HS, 16000, 0, 1}};

// Models 2 .. 10: variant A (speeds 1 to 4), then variant B (speed 5), a
// row of the table per line pair.
// clang-format off
const ModelStage kModelRows[kModelCount - 1][2][kStages] = {
    // model 2
    {{{HP, 31.5f, 0, 2}, {PK, 63, 1.8f, 1}, {PK, 160, -1.8f, 0.5f}, {PK, 315, -0.5f, 0.5f}, {PK, 1250, -0.8f, 0.5f},
      {PK, 6300, -1, 2}, {PK, 12500, -0.5f, 1}, {HS, 16000, 0, 0.8f}},
     {{HP, 50, 0, 2}, {PK, 125, 1.4f, 1}, {PK, 315, -1.8f, 0.5f}, {PK, 500, 0.25f, 0.5f}, {PK, 1250, -0.4f, 0.5f},
      {PK, 6300, -0.5f, 2}, {PK, 12500, -0.25f, 1}, {HS, 16000, 1, 0.8f}}},
    // model 3
    {{{HP, 25, 0, 2}, {PK, 40, 2.3f, 0.8f}, {PK, 80, -0.9f, 0.8f}, {PK, 100, 1, 0.8f}, {PK, 160, -1, 0.8f},
      {PK, 250, 1, 0.8f}, {PK, 5000, -1, 1.2f}, {HS, 12000, 0.3f, 0.8f}},
     {{HP, 31.5f, 0, 2}, {PK, 63, 1.8f, 0.8f}, {PK, 100, -0.9f, 0.8f}, {PK, 125, 1, 0.8f}, {PK, 200, -1, 0.8f},
      {PK, 315, 1, 0.8f}, {PK, 6300, -1, 1.2f}, {HS, 16000, 1.3f, 0.8f}}},
    // model 4
    {{{HP, 20, 0, 2}, {PK, 40, 3.3f, 1}, {PK, 70, -2.5f, 0.8f}, {PK, 100, 1.5f, 0.5f}, {PK, 200, 1.8f, 0.6f},
      {PK, 400, 1, 0.8f}, {HS, 1600, 2, 0.5f}, {LP, 16000, 0, 1}},
     {{HP, 50, 0, 2}, {PK, 80, 2.3f, 1}, {PK, 160, -3.5f, 0.8f}, {PK, 315, -1, 0.5f}, {PK, 400, 0.9f, 0.6f},
      {PK, 630, -1, 0.6f}, {HS, 6300, 2, 0.5f}, {LP, 19000, 0, 1}}},
    // model 5
    {{{HP, 20, 0, 2}, {PK, 40, -0.8f, 0.5f}, {PK, 63, 0.9f, 1.25f}, {PK, 160, -1, 1}, {PK, 800, 0.3f, 0.6f},
      {PK, 1600, -0.3f, 0.6f}, {HS, 3150, -0.5f, 1}, {HS, 18000, -0.5f, 1}},
     {{HP, 31.5f, 0, 2}, {PK, 50, -0.8f, 0.5f}, {PK, 80, 0.7f, 0.5f}, {PK, 315, -1, 1}, {PK, 630, 0.3f, 0.6f},
      {PK, 1250, -0.3f, 0.6f}, {HS, 6300, -0.5f, 1}, {HS, 18000, 0.5f, 1}}},
    // model 6
    {{{HP, 31.5f, 0, 2}, {PK, 63, 2, 0.9f}, {PK, 125, -1.6f, 0.9f}, {PK, 200, 1.8f, 1}, {PK, 250, -2, 0.6f},
      {PK, 315, 1.3f, 0.6f}, {PK, 6300, -1, 2.6f}, {HS, 18000, -0.5f, 1}},
     {{HP, 63, 0, 2}, {PK, 125, 2, 0.9f}, {PK, 250, -1.6f, 0.9f}, {PK, 400, 1.8f, 1}, {PK, 500, -2, 0.6f},
      {PK, 630, 1.3f, 0.6f}, {PK, 3150, -1, 2.6f}, {HS, 18000, 0.5f, 1}}},
    // model 7
    {{{HP, 20, 0, 2}, {PK, 40, 2, 2.9f}, {PK, 125, -0.5f, 0.5f}, {PK, 200, 0, 1}, {PK, 250, 0, 0.6f},
      {PK, 315, 0, 0.6f}, {PK, 5000, -0.5f, 2.6f}, {LP, 16000, 0, 2}},
     {{HP, 40, 0, 2}, {PK, 100, 1.6f, 2.9f}, {PK, 125, 0, 0.5f}, {PK, 200, 0, 1}, {PK, 250, 0, 0.6f},
      {PK, 315, 0, 0.6f}, {PK, 6300, -1, 2.6f}, {PK, 16000, 1, 0.6f}}},
    // model 8
    {{{HP, 20, 0, 2}, {PK, 31.5f, 2.8f, 2.9f}, {PK, 40, -2, 0.5f}, {PK, 63, 1, 1}, {PK, 125, -1.3f, 1.6f},
      {PK, 3150, -1, 2.6f}, {PK, 5000, 0, 2.6f}, {LP, 18000, 0, 1}},
     {{HP, 40, 0, 2}, {PK, 63, 2.1f, 2.9f}, {PK, 80, -2, 0.5f}, {PK, 125, 0.5f, 1}, {PK, 250, -1.3f, 1.6f},
      {PK, 6300, -1, 2.6f}, {PK, 5000, 0, 2.6f}, {HS, 16000, 1, 0.6f}}},
    // model 9
    {{{HP, 20, 0, 2}, {PK, 40, 3, 2.9f}, {PK, 50, -2, 0.5f}, {PK, 80, 1, 1}, {PK, 160, -1.3f, 1.6f},
      {PK, 4000, -1, 2.6f}, {PK, 3150, 0.6f, 0.6f}, {LP, 18000, 0, 1}},
     {{HP, 40, 0, 2}, {PK, 80, 2.3f, 2.9f}, {PK, 100, -2, 0.5f}, {PK, 160, 0.9f, 1}, {PK, 315, -1.3f, 1.6f},
      {PK, 7300, -1, 2.6f}, {PK, 1600, 0.6f, 0.6f}, {HS, 16000, 1, 0.6f}}},
    // model 10
    {{{HP, 20, 0, 2}, {PK, 40, 2.3f, 4}, {PK, 63, -1.3f, 0.8f}, {PK, 125, -0.6f, 0.8f}, {PK, 315, 0.6f, 0.8f},
      {PK, 1250, -1, 2.6f}, {PK, 2500, 0.8f, 0.9f}, {LP, 18000, 0, 1}},
     {{HP, 40, 0, 2}, {PK, 80, 2, 4}, {PK, 125, -1, 0.8f}, {PK, 250, -0.6f, 0.8f}, {PK, 630, 0.3f, 0.8f},
      {PK, 1250, -0.3f, 1.6f}, {PK, 5000, 0.2f, 0.9f}, {PK, 16000, 1, 1}}},
};
// clang-format on

}  // namespace

// Both arguments count from zero while the table's comments count from one: model index 3 at reel
// index 4 is model 4 at speed 5, which is kModelRows[2][1]. The model is tested before the speed,
// so model 1 gets kFlat even at speed 6. The answer is never null.
const ModelStage* modelStages(int modelIndex, int reelIndex) {
  // Index 0 has no rows in kModelRows, which is why the lookup below subtracts one. An index
  // outside 1 to 9 also ends here, so it gives the flat stages and never reads beyond the table.
  if (modelIndex <= 0 || modelIndex >= kModelCount) return kFlat;
  // Reel index 5, or anything above it, leaves the model's own curve. Stage 1 is a high-pass in
  // all of kModelRows but a 0 dB peaking stage here, so going from speed 5 to speed 6 also changes
  // the kind of filter that stage must be designed as.
  if (reelIndex >= kReelSpeeds - 1) return kFlatTop;
  // Only reel index 4 selects variant B. Indexes 0 to 3 share variant A, so speeds 1 to 4 of one
  // model have the same stages, and a negative index falls into variant A too.
  return kModelRows[modelIndex - 1][reelIndex == kReelSpeeds - 2 ? 1 : 0];
}

// shelves, high shelf Hz Q dB, low shelf Hz Q dB, EQ3 and EQ4 frequency,
// EQ3 low gain, EQ4 high gain
const ReelVoicing kReelVoicing[kReelSpeeds] = {
    {true, 4000, 1, -12, 600, 1, -12, 1.0f, 0.2f, 0, 0}, {true, 6000, 1, -12, 300, 1.3f, -12, 0.7f, 0.3f, 0, 0},
    {false, 0, 0, 0, 0, 0, 0, 0.5f, 0.6f, 0.2f, 0},      {false, 0, 0, 0, 0, 0, 0, 0.2f, 0.85f, 0.6f, 0},
    {false, 0, 0, 0, 0, 0, 0, 0, 1.0f, 0.55f, 0.45f},    {false, 0, 0, 0, 0, 0, 0, 0, 1.0f, 0.5f, 0.5f},
};

// make-up scale dB, detector high-pass and low-pass Hz, ratio, attack and
// release ms
const ColorVoicing kColorVoicing[3] = {
    {8, 20, 12000, 0.7f, 10, 100},
    {17, 360, 12000, 0.4f, 0.1f, 300},
    {14, 20, 12000, 0.5f, 20, 300},
};

}  // namespace ferrin2
