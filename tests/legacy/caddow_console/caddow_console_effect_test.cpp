// Caddow Console's effect with its core compiled in: what the host reads,
// the value texts, plain-value mode, the factory programs, the chain
// against the stages' laws (levels, order of compressor and equaliser,
// tube, brick-wall, phase, power), the meters, the host's rate reaching
// every stage, and the invariants every plug-in keeps (block splits,
// silence, wild values, bad samples, busy threads).
#include <atomic>
#include <thread>

#include "CBrickWallLimiter.h"
#include "CEQTone.h"
#include "CMerrowCompressor.h"
#include "ConsoleTestSupport.h"
#include "TarnwellVendorCodes.h"
#include "caddow_tube/CTubeWarmer.h"

using namespace consoletest;

namespace {

// Stores the value before asking for its text, because the display call takes only an index and
// describes what the effect holds. The value stays set afterwards. The zeroed buffer means that an
// effect writing nothing yields an empty string.
std::string display(Fx& effect, VstInt32 index, float value) {
  effect.setParameter(index, value);
  char text[128] = {0};
  effect.getParameterDisplay(index, text);
  return text;
}

// Reads the name out of the stored record without loading it, so the current program stays as it
// was.
std::string recordName(Fx& effect, VstInt32 index) {
  char text[64] = {0};
  effect.getProgramRecordNameIndexed(0, index, text);
  return text;
}

std::string name(Fx& effect, VstInt32 index) {
  char text[128] = {0};
  effect.getParameterName(index, text);
  return text;
}

// The strip with every stage off but the levels: "Init Preset".
std::unique_ptr<Fx> plainStrip(float rate = 44100.f) {
  // initProgram rewrites the current record. Power stays at 1, the meter mode at 1 (GR) and both
  // levels at 0.5, so tests built on this strip set only what they want to change.
  auto fx = makeEffect(rate);
  fx->initProgram();
  return fx;
}

}  // namespace

TEST(CaddowConsoleEffect, WhatTheHostReads) {
  auto fx = makeEffect();
  AEffect* e = fx->getAeffect();
  EXPECT_EQ(e->numParams, 35);
  EXPECT_EQ(e->numPrograms, 1);
  EXPECT_EQ(e->uniqueID, CCONST('C', 'c', 'n', '6'));
  EXPECT_TRUE(e->flags & effFlagsCanReplacing);
  // Without the chunk flag the host has to save parameters one by one, and both chunk calls must
  // answer 0 to match that.
  EXPECT_FALSE(e->flags & effFlagsProgramChunks);
  EXPECT_EQ(fx->getVendorVersion(), 0);
  void* data = nullptr;
  EXPECT_EQ(fx->getChunk(&data), 0);
  unsigned char garbage[196];
  // Four 0xFF bytes read as a float are NaN, which never equals 1. If setChunk copied any of this
  // into the HPF value, the check on kHPF below would fail.
  std::memset(garbage, 0xFF, sizeof garbage);
  EXPECT_EQ(fx->setChunk(garbage, sizeof garbage), 0);
  EXPECT_EQ(fx->getParameter(Fx::kHPF), 1.f);
  const struct {
    const char* text;
    VstInt32 answer;
  } kCanDo[] = {{"1in1out", 1},  {"1in2out", 1},  {"2in2out", 1},   {"2in2out ", -1},
                {"receiveVstTimeInfo", -1}, {"plugAsChannelInsert", -1}, {"bypass", -1}, {"2in1out", -1}};
  // The whole string has to match: "2in2out" gets 1, but the same word with a trailing blank gets
  // -1. An unsupported ability is answered with -1, not 0.
  for (const auto& c : kCanDo) EXPECT_EQ(fx->canDo(const_cast<char*>(c.text)), c.answer) << c.text;

  // The position in this list is the parameter's index, so it pins the numbering that hosts use
  // for automation and saved settings. Inserting or moving a parameter shifts every name after it.
  const char* const names[P] = {
      "Internal use", "Internal use",  "HPF",          "EQ-CP",         "BrickWall",      "Phase",
      "Input Level",  "Output Level",  "Threshold",    "Compression",   "Attack",         "Release",
      "Compressor",   "Peak/RMS",      "TubeWarmth",   "Tube-Drive",    "Power",          "Bass",
      "Bass Freq",    "Bass Eq Type",  "Bass OnOff",   "Low Mid",       "Low Mid Freq",   "Low Mid OnOff",
      "Low Mid Q",    "High Mid",      "High Mid Freq", "High Mid OnOff", "High Mid Q",   "Treble",
      "Treble Freq",  "Treble Eq Type", "Treble OnOff", "Meter Mode",   "Programs"};
  for (VstInt32 i = 0; i < P; ++i) {
    EXPECT_EQ(name(*fx, i), names[i]) << i;
    char label[64];
    // The label buffer starts uninitialised, so the effect has to write a terminated string for
    // each index, including the empty one for the two internal parameters.
    fx->getParameterLabel(i, label);
    EXPECT_STREQ(label, i >= 2 ? " " : "") << i;
  }
  char text[64] = "untouched";
  fx->getParameterName(35, text);
  // Both the internal indices and those outside the list, including -1, must read as a plain 0.
  for (VstInt32 i : {0, 1, 35, 36, 39, 42, -1}) EXPECT_EQ(fx->getParameter(i), 0.f) << i;
  for (VstInt32 i : {0, 1, 35}) {
    // Putting "x" in the buffer first makes the check strict: the effect must write the empty text
    // itself, and leaving the buffer alone would fail.
    std::strcpy(text, "x");
    fx->getParameterDisplay(i, text);
    EXPECT_STREQ(text, "") << i;
  }
}

// Host texts of the laws, worked out by hand from them.
TEST(CaddowConsoleEffect, ValueTexts) {
  auto fx = makeEffect();
  // Attack and release move in twelfths. At step k the texts follow 1 + 499(k/12)^2 ms and 50 +
  // 5950(k/12)^2 ms: release step 4 gives 50 + 661.1 = 711.1. The added 1e-4 keeps float rounding
  // from dropping a value to the step below, and it must not show in the text; a continuous law
  // would print 711.5. Compression fits 1 + 9v^2, so 0.5 reads 3.25:1. Programs runs to 25 rather
  // than to the number of records, and 0.5 shows 12.
  const struct {
    VstInt32 index;
    float value;
    const char* text;
  } kCases[] = {
      {Fx::kHPF, 0.f, "80 Hz"},           {Fx::kHPF, 0.39f, "60 Hz"},        {Fx::kHPF, 0.8f, "20 Hz"},
      {Fx::kHPF, 1.f, "Off"},             {Fx::kHPF, 1.2f, ""},              {Fx::kEQCP, 0.5f, "ON"},
      {Fx::kBrickWall, 0.49f, "OFF"},     {Fx::kInputLevel, 0.5f, "5.00"},   {Fx::kOutputLevel, 1.f, "10.00"},
      {Fx::kThreshold, 1.f, "-70.00"},    {Fx::kThreshold, 0.f, "0.00"},     {Fx::kThreshold, 0.2f, "-14.00"},
      {Fx::kCompression, 0.f, "1.00:1"},  {Fx::kCompression, 0.5f, "3.25:1"}, {Fx::kCompression, 1.f, "10.00:1"},
      {Fx::kAttack, 0.f, "1.00 ms"},      {Fx::kAttack, 1.f / 12 + 1e-4f, "4.47 ms"},
      {Fx::kAttack, 2.f / 12 + 1e-4f, "14.9 ms"}, {Fx::kAttack, 1.f, "500.0 ms"},
      {Fx::kRelease, 0.f, "50.0 ms"},     {Fx::kRelease, 1.f / 12 + 1e-4f, "91.3 ms"},
      {Fx::kRelease, 4.f / 12 + 1e-4f, "711.1 ms"}, {Fx::kRelease, 5.f / 12 + 1e-4f, "1083 ms"},
      {Fx::kRelease, 1.f, "6000 ms"},     {Fx::kTubeDrive, 0.2f, "20.0"},    {Fx::kPower, 1.f, "ON"},
      {Fx::kBass, 0.f, "-24.00 dB"},      {Fx::kBass, 0.75f, "12.00 dB"},    {Fx::kLowMid, 1.f, "16.00 dB"},
      {Fx::kHighMid, 0.25f, "-8.00 dB"},  {Fx::kTreble, 0.5f, "0.00 dB"},    {Fx::kTreble, 1.f, "20.00 dB"},
      {Fx::kBassFreq, 0.f, "22 Hz"},      {Fx::kBassFreq, 1.f, "820 Hz"},    {Fx::kLowMidFreq, 8.f / 12, "1 Khz"},
      {Fx::kLowMidFreq, 0.75f, "1.5 Khz"}, {Fx::kHighMidFreq, 0.f, "1.2 Khz"}, {Fx::kHighMidFreq, 1.f, "6.8 Khz"},
      {Fx::kTrebleFreq, 0.5f, "8 Khz"},   {Fx::kTrebleFreq, 1.f, "18 Khz"},  {Fx::kMeterMode, 0.f, "In"},
      {Fx::kMeterMode, 0.5f, "Out"},      {Fx::kMeterMode, 1.f, "GR"},       {Fx::kPrograms, 1.f, "25"},
      {Fx::kPrograms, 0.5f, "12"},        {Fx::kBassEqType, 1.f, "ON"},      {Fx::kTrebleOnOff, 0.f, "OFF"},
  };
  for (const auto& c : kCases) EXPECT_EQ(display(*fx, c.index, c.value), c.text) << c.index << " at " << c.value;
}

// The AAX adapter's command switches plain values on; any other code off.
TEST(CaddowConsoleEffect, PlainValueMode) {
  auto fx = makeEffect();
  EXPECT_FALSE(fx->isPlainValueMode());
  EXPECT_EQ(fx->vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f), 1);
  EXPECT_TRUE(fx->isPlainValueMode());
  // Stepped parameters are divided by their last step: attack 6/12 = 0.5, HPF 4/5 = 0.8, meter
  // mode 1/2 = 0.5. Plain values beyond the ends are held, so 13 becomes 1 and -2 becomes 0. Bass
  // has no steps, and its 0.3 passes unchanged.
  const struct {
    VstInt32 index;
    float plain, normalised;
  } kCases[] = {{Fx::kAttack, 6.f, 0.5f},      {Fx::kAttack, 13.f, 1.f},      {Fx::kRelease, -2.f, 0.f},
                {Fx::kBassFreq, 12.f, 1.f},     {Fx::kTrebleFreq, 3.f, 0.25f}, {Fx::kMeterMode, 2.f, 1.f},
                {Fx::kMeterMode, 1.f, 0.5f},    {Fx::kHPF, 4.f, 0.8f},         {Fx::kBass, 0.3f, 0.3f}};
  for (const auto& c : kCases) {
    fx->setParameter(c.index, c.plain);
    EXPECT_FLOAT_EQ(fx->getParameter(c.index), c.normalised) << c.index << " " << c.plain;
    // The stored record has to hold the normalised value too. If it kept the plain one, loading
    // the program again would bring back a number outside 0 to 1.
    EXPECT_FLOAT_EQ(fx->currentRecord().values()[c.index], c.normalised) << c.index;
  }
  EXPECT_EQ(fx->vendorSpecific(kTarnwellPlainValueOff, 0, nullptr, 0.f), 0);
  EXPECT_FALSE(fx->isPlainValueMode());
  // The mode is switched on again first, otherwise the unknown code could not be seen to switch it
  // off.
  fx->vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f);
  EXPECT_EQ(fx->vendorSpecific(12345, 0, nullptr, 0.f), 0);
  EXPECT_FALSE(fx->isPlainValueMode());
  // With the mode off, 0.25 is stored as it stands. A division by 12 left active would give about
  // 0.021.
  fx->setParameter(Fx::kAttack, 0.25f);
  EXPECT_EQ(fx->getParameter(Fx::kAttack), 0.25f);
}

// The 22 records as the factory table gives them (parameters 2 to 33).
TEST(CaddowConsoleEffect, FactoryProgramsValuesAndNames) {
  // values[k] belongs to parameter k + 2. For example values[2] is BrickWall (4), values[10] is
  // Compressor (12), values[14] is Power (16) and values[31] is Meter Mode (33).
  struct Row {
    const char* name;
    float values[32];
  };
  // Comparisons with this table are exact, so a factory value must be the same float literal, not
  // one that is merely close. The row order is the program number, which other tests rely on when
  // they load 3, 6, 11 or 15.
  const Row rows[M] = {
      {"Welcome...", {1, 0, 0, 0, 0.5f, 0.5f, 0.2f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0.2f, 1, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0, 1}},
      {"Acoustic Guitar 1", {1, 0, 0, 0, 0.5f, 0.5f, 0.51f, 0.43f, 0.66f, 0.1f, 1, 0, 0, 0.2f, 1, 0.62f, 0.5f, 0, 1, 0.38f, 0.5f, 1, 0, 0.67f, 0.5f, 1, 0, 0.5f, 0.5f, 0, 0, 1}},
      {"Acoustic Guitar 2", {1, 1, 0, 0, 0.5f, 0.5f, 0.51f, 0.43f, 0.99f, 0.1f, 1, 0, 1, 0.2f, 1, 0.62f, 0.5f, 0, 1, 0.38f, 0.5f, 1, 0, 0.67f, 0.5f, 1, 0, 0.58f, 0.5f, 0, 1, 1}},
      {"Acoustic Piano", {1, 1, 0, 0, 0.5f, 0.5f, 0.48f, 0.22f, 0.68f, 0.42f, 1, 0, 0, 0.2f, 1, 0.61f, 0.5f, 0, 1, 0.5f, 0.5f, 0, 0, 0.55f, 0.5f, 1, 0, 0.68f, 0.38f, 1, 1, 1}},
      {"B3 Organ - TubeWarmer", {1, 1, 0, 0, 0.5f, 0.5f, 0.51f, 0.43f, 0.99f, 0.1f, 1, 0, 1, 0.44f, 1, 0.62f, 0.5f, 0, 1, 0.64f, 0.5f, 1, 0, 0.67f, 0.5f, 1, 0, 0.58f, 0.5f, 0, 1, 1}},
      {"CP-70 Piano", {1, 1, 0, 0, 0.5f, 0.5f, 0.48f, 0.19f, 0.95f, 0.27f, 1, 0, 0, 0.2f, 1, 0.61f, 0.5f, 0, 1, 0.43f, 0.5f, 1, 0, 0.5f, 0.5f, 0, 0, 0.68f, 0.36f, 1, 1, 1}},
      {"Drums - TubeWarmer", {1, 1, 0, 0, 0.5f, 0.5f, 0.51f, 0.3f, 1, 0, 1, 0, 1, 0.24f, 1, 0.61f, 0.3f, 1, 1, 0.62f, 0.61f, 1, 0, 0.65f, 0.5f, 1, 0, 0.67f, 0.43f, 1, 1, 1}},
      {"Drums 1", {1, 0, 0, 0, 0.5f, 0.5f, 0.2f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0.2f, 1, 0.61f, 0.3f, 0, 1, 0.44f, 0.5f, 1, 0, 0.65f, 0.5f, 1, 0, 0.5f, 0.5f, 0, 0, 1}},
      {"Drums 2", {1, 1, 0, 0, 0.5f, 0.5f, 0.51f, 0.25f, 0.71f, 0.11f, 1, 0, 0, 0.2f, 1, 0.61f, 0.3f, 0, 1, 0.44f, 0.5f, 1, 0, 0.65f, 0.5f, 1, 0, 0.55f, 0.43f, 1, 1, 1}},
      {"Drums 3", {1, 1, 0, 0, 0.5f, 0.5f, 0.51f, 0.43f, 1, 0, 1, 0, 0, 0.2f, 1, 0.61f, 0.3f, 0, 1, 0.62f, 0.61f, 1, 0, 0.65f, 0.5f, 1, 0, 0.55f, 0.43f, 1, 1, 1}},
      {"Electric Bass 1", {1, 0, 0, 0, 0.5f, 0.5f, 0.44f, 0.2f, 0.59f, 0, 1, 1, 0, 0.2f, 1, 0.86f, 0.15f, 1, 1, 0.55f, 0, 1, 0, 0.63f, 0.32f, 1, 0, 0.5f, 0.5f, 0, 0, 1}},
      {"Electric Bass 2", {1, 1, 1, 0, 0.5f, 0.46f, 0.5f, 0.34f, 0.7f, 0, 1, 0, 1, 0.2f, 1, 0.94f, 0.12f, 1, 1, 0.55f, 0, 1, 0, 0.68f, 0.32f, 1, 0, 0.5f, 0.5f, 0, 0, 1}},
      {"Electric Guitar 1", {1, 0, 0, 0, 0.5f, 0.5f, 0.2f, 0.5f, 0.5f, 0.5f, 0, 0, 1, 0.2f, 1, 0.61f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0.62f, 0.5f, 1, 0, 0.5f, 0.5f, 0, 0, 1}},
      {"Electric Guitar 2", {1, 1, 0, 0, 0.5f, 0.5f, 0.52f, 0.34f, 0.54f, 0, 1, 0, 1, 0.2f, 1, 0.64f, 0.5f, 0.5f, 0.5f, 0.57f, 0.5f, 1, 0, 0.63f, 0.5f, 1, 0, 0.5f, 0.5f, 0, 0, 1}},
      {"Kick 1", {1, 1, 0, 0, 0.5f, 0.5f, 0.5f, 0.25f, 0.31f, 0.18f, 1, 0, 0, 0.2f, 1, 0.66f, 0.15f, 1, 1, 0.5f, 0.61f, 0, 0, 0.81f, 0.28f, 1, 0, 0.62f, 0.28f, 1, 1, 1}},
      {"Kick 2", {1, 1, 1, 0, 0.5f, 0.5f, 0.5f, 0.48f, 0.35f, 0.44f, 1, 0, 1, 0.21f, 1, 0.66f, 0.25f, 1, 1, 0.32f, 0.61f, 1, 0, 0.68f, 0.18f, 1, 0, 0.63f, 0.28f, 1, 1, 1}},
      {"Mix EQ Smile", {1, 1, 0, 0, 0.5f, 0.5f, 0.34f, 0.5f, 0.51f, 0.25f, 1, 0, 0, 0.2f, 1, 0.56f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0.56f, 0.5f, 1, 0, 0.58f, 0.31f, 0, 1, 1}},
      {"Snare 1", {1, 1, 0, 0, 0.5f, 0.5f, 0.3f, 0.5f, 0.29f, 0.48f, 1, 0, 1, 0.2f, 1, 0.56f, 0.5f, 0, 1, 0.42f, 0.5f, 1, 0, 0.62f, 0.5f, 1, 1, 0.6f, 0.25f, 1, 1, 1}},
      {"Snare 2", {1, 1, 0, 0, 0.5f, 0.5f, 0.51f, 0.21f, 0.52f, 0.18f, 1, 0, 0, 0.2f, 1, 0.56f, 0.5f, 0, 1, 0.44f, 0.81f, 1, 0, 0.59f, 0.5f, 1, 1, 0.62f, 0.25f, 1, 1, 1}},
      {"Vocal - Female", {1, 1, 0, 0, 0.5f, 0.5f, 0.51f, 0.26f, 0.52f, 0.29f, 1, 0, 0, 0.2f, 1, 0.63f, 0.69f, 1, 1, 0.5f, 0.5f, 0, 0, 0.64f, 0.8f, 1, 0, 0.56f, 0.56f, 0, 1, 1}},
      {"Vocal - Male", {1, 1, 0, 0, 0.5f, 0.5f, 0.51f, 0.35f, 0.93f, 0.12f, 1, 0, 0, 0.2f, 1, 0.64f, 0.5f, 1, 1, 0.41f, 0.5f, 0, 0, 0.65f, 0.5f, 1, 0, 0.5f, 0.5f, 0, 0, 1}},
      {"Vocal Warmer", {1, 1, 0, 0, 0.5f, 0.5f, 0.44f, 0.2f, 0.93f, 0.12f, 1, 1, 1, 0.2f, 1, 0.64f, 0.5f, 1, 1, 0.5f, 0.5f, 0, 0, 0.65f, 0.5f, 1, 0, 0.5f, 0.5f, 0, 0, 1}},
  };
  auto fx = makeEffect();
  EXPECT_EQ(fx->getCurrentProgramIndex(), 0);
  for (VstInt32 r = 0; r < M; ++r) {
    SCOPED_TRACE(rows[r].name);
    EXPECT_EQ(recordName(*fx, r), rows[r].name);
    const float* v = fx->getPrograms().record(r).values();
    for (int k = 0; k < 32; ++k) EXPECT_EQ(v[2 + k], rows[r].values[k]) << "parameter " << 2 + k;
    // The two internal parameters and Programs lie outside the 32 columns and must be stored as 0.
    EXPECT_EQ(v[0], 0.f);
    EXPECT_EQ(v[1], 0.f);
    EXPECT_EQ(v[34], 0.f);
    // Loading applies every value and stamps the record.
    fx->loadProgram(r);
    // This reads the live parameters, whereas the loop above read the record. A value that is
    // stored correctly but not applied on loading fails only here.
    for (int k = 0; k < 32; ++k) EXPECT_EQ(fx->getParameter(2 + k), rows[r].values[k]) << "parameter " << 2 + k;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&fx->getPrograms().record(r));
    // CCONST puts 'C' in the highest byte. In little-endian memory the lowest byte comes first, so
    // the id 'Ccn6' reads as "6ncC". Byte 24 equals the parameter count of 35.
    EXPECT_EQ(std::string(bytes + 16, bytes + 20), "6ncC");
    EXPECT_EQ(bytes[24], 35);
    char host[64];
    fx->getProgramName(host);
    EXPECT_STREQ(host, rows[r].name);
  }
  fx->loadProgram(13);  // "Electric Guitar 2": treble off, meter on GR
  EXPECT_EQ(fx->getParameter(Fx::kTrebleOnOff), 0.f);
  EXPECT_EQ(fx->getParameter(Fx::kMeterMode), 1.f);
  // These are the only two rows with 1 in the BrickWall column, so they show that loading really
  // switches it on.
  for (VstInt32 r : {11, 15}) {  // "Electric Bass 2", "Kick 2"
    fx->loadProgram(r);
    EXPECT_EQ(fx->getParameter(Fx::kBrickWall), 1.f) << r;
  }
  // "Init Current Preset" writes the initial values and the name.
  fx->loadProgram(6);
  // The current record is overwritten in place and the program number does not move. The values
  // become those of row 0, but the name is "Init Preset" and not "Welcome...".
  fx->initProgram();
  EXPECT_EQ(fx->getCurrentProgramIndex(), 6);
  EXPECT_EQ(recordName(*fx, 6), "Init Preset");
  for (int k = 0; k < 32; ++k) EXPECT_EQ(fx->getParameter(2 + k), rows[0].values[k]) << "parameter " << 2 + k;
}

// Input and output level follow the level law; with every other stage off
// the strip is their product. Input 0 is silence, 1.0 is +24 dB.
TEST(CaddowConsoleEffect, LevelsFollowTheirLaw) {
  const float kLevels[][2] = {{0.5f, 0.5f}, {1.f, 0.5f}, {0.5f, 0.25f}, {0.f, 1.f}, {0.8f, 0.7f}};
  for (const auto& lv : kLevels) {
    auto fx = plainStrip();
    fx->setParameter(Fx::kInputLevel, lv[0]);
    fx->setParameter(Fx::kOutputLevel, lv[1]);
    // The tolerance scales with the gain, so level 0, which is silence, leaves no room for error.
    EXPECT_NEAR(fx->getInputGain(), levelGain(lv[0]), 1e-6 * levelGain(lv[0]));
    const Stereo in = music(2048, 0.05f);
    const Stereo out = run(*fx, in);
    const double g = levelGain(lv[0]) * levelGain(lv[1]);
    for (size_t i = 0; i < in.size(); i += 37) {
      // The 1 in the tolerance gives an absolute floor, needed when g is 0 or small. The g part
      // allows for float rounding that grows with the signal.
      EXPECT_NEAR(out.left[i], in.left[i] * g, 1e-5 * (1 + g)) << lv[0] << " " << lv[1] << " at " << i;
      EXPECT_NEAR(out.right[i], in.right[i] * g, 1e-5 * (1 + g));
    }
  }
  EXPECT_NEAR(20 * std::log10(levelGain(1.0)), 24.0, 1e-6);
  // Mid position is only close to unity, which is why this tolerance is wider than the one for 24
  // dB. Tests that need a product of gains call levelGain(0.5) rather than assuming 1.
  EXPECT_NEAR(20 * std::log10(levelGain(0.5)), 0.0, 0.05);
}

// The chain against its stages run by hand: input gain, tube, compressor
// before or after the equaliser as EQ-CP says, output gain, brick-wall.
TEST(CaddowConsoleEffect, ChainRunsItsStagesInOrder) {
  for (float eqcp : {0.f, 1.f}) {
    for (float tubeOn : {0.f, 1.f}) {
      SCOPED_TRACE(testing::Message() << "EQ-CP " << eqcp << " tube " << tubeOn);
      auto fx = makeEffect();
      // The hand-run loop below has no branch for the compressor switch, brick-wall, phase or
      // power. It matches only because this program has the compressor, brick-wall and power at 1
      // and phase at 0; another program would need those cases added.
      fx->loadProgram(11);  // "Electric Bass 2": compressor, bands, brick-wall
      fx->setParameter(Fx::kEQCP, eqcp);
      fx->setParameter(Fx::kTubeWarmth, tubeOn);
      fx->setParameter(Fx::kInputLevel, 0.62f);

      // The results are compared bit for bit, so these stages need the same rate, the same
      // construction options and the same rest state as the ones inside the effect. A changed
      // constant in the effect, such as the 75 ms limiter release, has to be changed here as well.
      CEQTone eq(44100);
      CMerrowCompressor comp(44100.0, CMerrowCompressor::Form::Switched);
      caddow::CTubeWarmer tube(44100);
      CBrickWallLimiter limiter(CBrickWallLimiter::Start::TableOnly);
      limiter.setRelease(75.f, 44100.f);
      limiter.reset();
      // Each pair is the effect's parameter and the equaliser's own number for it. The two
      // numberings differ, so the pairs cannot be replaced by an offset. The values are read back
      // from the effect and are therefore the ones it really uses.
      const int eqTypes[][2] = {{Fx::kHPF, 17},        {Fx::kBass, 1},         {Fx::kBassFreq, 2},
                                {Fx::kBassEqType, 3},  {Fx::kBassOnOff, 0},    {Fx::kLowMid, 5},
                                {Fx::kLowMidFreq, 6},  {Fx::kLowMidOnOff, 4},  {Fx::kLowMidQ, 7},
                                {Fx::kHighMid, 9},     {Fx::kHighMidFreq, 10}, {Fx::kHighMidOnOff, 8},
                                {Fx::kHighMidQ, 11},   {Fx::kTreble, 13},      {Fx::kTrebleFreq, 14},
                                {Fx::kTrebleEqType, 15}, {Fx::kTrebleOnOff, 12}};
      for (const auto& t : eqTypes) eq.setParam(t[1], fx->getParameter(t[0]));
      const int compTypes[][2] = {{Fx::kThreshold, 3}, {Fx::kCompression, 4}, {Fx::kAttack, 1},
                                  {Fx::kRelease, 2},   {Fx::kPeakRms, 0}};
      for (const auto& t : compTypes) comp.setParam(t[1], fx->getParameter(t[0]));
      tube.setParam(caddow::CTubeWarmer::kDrive, fx->getParameter(Fx::kTubeDrive));
      // The gains are taken from the effect as floats, because computing them through levelGain
      // could differ in the last bit and break the exact comparison. The next check ties the input
      // gain to the law separately.
      const float in = fx->getInputGain(), out = fx->getOutputGain();
      EXPECT_NEAR(in, levelGain(0.62f), 1e-6);

      const Stereo input = music(4096, 0.9f);
      const Stereo output = run(*fx, input);
      for (size_t i = 0; i < input.size(); ++i) {
        // The tiny guard is added before the gain, as the effect must do to match exactly. It
        // disappears in rounding for ordinary samples, while an input of 0 becomes a very small
        // but normal number.
        float l = (input.left[i] + 1e-18f) * in, r = (input.right[i] + 1e-18f) * in;
        if (tubeOn != 0.f) {
          tube.process(0, l, &l);
          tube.process(1, r, &r);
        }
        // The compressor takes both channels in one call, unlike the tube and equaliser, which
        // keep a state per channel. EQ-CP 0 puts it before the equaliser, any other value after
        // it.
        if (eqcp == 0.f) comp.processStereo(l, r, &l, &r);
        eq.process(0, l, &l);
        eq.process(1, r, &r);
        if (eqcp != 0.f) comp.processStereo(l, r, &l, &r);
        // Output gain comes before the limiter, so a high output level cannot push the result past
        // the ceiling.
        l = limiter.step(0, l * out);
        r = limiter.step(1, r * out);
        // ASSERT stops at the first difference. The stages carry state, so one mismatch would make
        // most later samples differ too and bury the place where it began.
        ASSERT_EQ(output.left[i], l) << i;
        ASSERT_EQ(output.right[i], r) << i;
      }
    }
  }
}

// Loud input through the brick-wall stays within full scale and keeps its
// sign; phase inverts both outputs; Power off passes the input (plus the
// guard) and still inverts.
TEST(CaddowConsoleEffect, BrickWallPhaseAndPower) {
  auto fx = plainStrip();
  fx->setParameter(Fx::kBrickWall, 1.f);
  fx->setParameter(Fx::kInputLevel, 1.f);  // +24 dB
  Stereo loud(2000);
  // Alternating signs at 0.2 reach about 3.17 after the +24 dB, well over full scale. The equal
  // size of all samples is what lets one fixed magnitude be expected below, from the first sample
  // on.
  for (size_t i = 0; i < loud.size(); ++i) loud.left[i] = loud.right[i] = 0.2f * (i % 2 ? 1.f : -1.f);
  const Stereo limited = run(*fx, loud);
  for (size_t i = 0; i < loud.size(); ++i) {
    EXPECT_LE(std::fabs(limited.left[i]), 1.f) << i;
    EXPECT_EQ(limited.left[i] > 0.f, loud.left[i] > 0.f) << i;
    EXPECT_NEAR(std::fabs(limited.left[i]), 0.94280904f, 1e-6) << i;
  }
  // The missing pair, power on with phase normal, is what the level test already covers.
  const struct {
    float power, phase;
  } kCases[] = {{1.f, 1.f}, {0.f, 0.f}, {0.f, 1.f}};
  for (const auto& c : kCases) {
    auto strip = plainStrip();
    strip->setParameter(Fx::kInputLevel, 0.8f);
    strip->setParameter(Fx::kPower, c.power);
    strip->setParameter(Fx::kPhase, c.phase);
    const Stereo in = music(1024, 0.3f);
    const Stereo out = run(*strip, in);
    const float sign = c.phase != 0.f ? -1.f : 1.f;
    // With power on, the output level is still the initial 0.5, hence the second factor. With
    // power off both levels are skipped, and the check can demand exact equality instead of a
    // tolerance.
    const double g = c.power != 0.f ? levelGain(0.8) * levelGain(0.5) : 1.0;
    for (size_t i = 0; i < in.size(); i += 17) {
      if (c.power == 0.f) {
        EXPECT_EQ(out.left[i], sign * (in.left[i] + 1e-18f)) << i;
        EXPECT_EQ(out.right[i], sign * (in.right[i] + 1e-18f)) << i;
      } else {
        EXPECT_NEAR(out.left[i], sign * in.left[i] * g, 1e-5) << i;
      }
    }
  }
}

// The needle by meter mode, the tube lamp, and which meters each mode moves.
TEST(CaddowConsoleEffect, Meters) {
  // A held peak falls by a factor of 10, or 20 dB, in 0.6 s. At 44100 Hz that is 26460 samples, so
  // each sample multiplies it by about 0.999913.
  const double decay44 = 1.0 / std::pow(10.0, 1.0 / (0.6 * 44100)) + 1e-18;
  {
    auto fx = plainStrip();
    EXPECT_NEAR(fx->getMeterDecay(), decay44, 1e-15);
    // GR with the compressor off: 0.75 - 1.
    run(*fx, music(1024));
    EXPECT_FLOAT_EQ(fx->getParameter(Fx::kNeedle), -0.25f);
    fx->setParameter(Fx::kCompressor, 1.f);
    // Full compression is 10:1 and full threshold is -70 dB, so a steady 0.5 is reduced heavily.
    // At the initial attack of 0.5 the time is 491^0.5 + 9, about 31 ms or 1374 samples, so 8192
    // frames let the gain settle before the needle is read.
    fx->setParameter(Fx::kCompression, 1.f);
    fx->setParameter(Fx::kThreshold, 1.f);
    run(*fx, Stereo(8192, 0.5f, 0.5f));
    const float needle = fx->getParameter(Fx::kNeedle);
    EXPECT_LT(needle, 0.5f);
    EXPECT_GT(needle, -0.25f);
    // In GR mode the needle sits at 0.75 for a gain of 1 and drops as the gain falls: a gain of
    // 0.5 reads 0.25. The -0.25 seen above is the same formula at a gain of 0.
    EXPECT_NEAR(needle, 0.75f - (1.f - fx->compressor().gain()), 0.01);
    // Power off: the reduction rests at 0.75 x decay, the needle at the stop.
    fx->setParameter(Fx::kPower, 0.f);
    run(*fx, Stereo(64, 0.5f, 0.5f));
    EXPECT_NEAR(fx->getParameter(Fx::kNeedle), 0.75 - 0.75 * decay44, 1e-6);
  }
  {
    // "In": the input peak times the input gain once more; "Out": the output peak.
    auto fx = plainStrip();
    fx->setParameter(Fx::kInputLevel, 0.6f);
    fx->setParameter(Fx::kOutputLevel, 0.4f);
    fx->setParameter(Fx::kMeterMode, 0.f);
    // The channels differ on purpose. The expected reading comes from the louder 0.25, so the
    // right channel's 0.1 must not pull it down.
    run(*fx, Stereo(256, 0.25f, 0.1f));
    const double gIn = levelGain(0.6), gOut = levelGain(0.4);
    // A peak of 1 stands at 0.75 of the scale. The power of 0.485 lifts quiet signals: 0.25 at
    // unity gain reads about 0.38.
    EXPECT_NEAR(fx->getParameter(Fx::kNeedle), std::pow(gIn * 0.25 * gIn, 0.485) * 0.75, 1e-4);
    EXPECT_EQ(fx->getParameter(Fx::kTubeLamp), 0.f);
    // The output meters did not move while the mode was "In".
    fx->setParameter(Fx::kMeterMode, 0.5f);
    EXPECT_EQ(fx->getParameter(Fx::kNeedle), 0.f);
    run(*fx, Stereo(256, 0.25f, 0.1f));
    EXPECT_NEAR(fx->getParameter(Fx::kNeedle), std::pow(0.25 * gIn * gOut, 0.485) * 0.75, 1e-4);
    // 0.7 is none of the three positions 0, 0.5 and 1. The needle must drop to 0 instead of
    // showing the output peak still held from the last run.
    fx->setParameter(Fx::kMeterMode, 0.7f);
    EXPECT_EQ(fx->getParameter(Fx::kNeedle), 0.f);
    // The lamp glows with the input peak while the tube is on.
    fx->setParameter(Fx::kTubeWarmth, 1.f);
    fx->setParameter(Fx::kInputLevel, 0.5f);
    // One second of silence lets the earlier peak fall to about 2 % of itself, so the lamp reading
    // that follows comes from the new 0.3 signal.
    run(*fx, Stereo(44100, 0.f, 0.f));
    run(*fx, Stereo(64, 0.3f, 0.3f));
    const float lamp = fx->getParameter(Fx::kTubeLamp);
    EXPECT_GT(lamp, 0.1f);
    EXPECT_LT(lamp, 1.f);
    fx->setParameter(Fx::kPower, 0.f);
    // With power on, the lamp starts from a floor of 0.1 and the peak fills the other 0.9, so a
    // share of 0.5 shows as 0.55. Power off removes the floor, which this formula undoes.
    EXPECT_NEAR(fx->getParameter(Fx::kTubeLamp), (lamp - 0.1f) / 0.9f, 1e-5);
  }
}

// The host's rate reaches every stage: the equaliser's designs, the
// compressor's attack and release (recomputed for the new rate), the
// limiter's release and the meters' fall.
TEST(CaddowConsoleEffect, HostRateReachesEveryStage) {
  for (float rate : {48000.f, 96000.f, 192000.f}) {
    SCOPED_TRACE(rate);
    auto fx = makeEffect();
    fx->loadProgram(3);
    // A block at the old rate comes first, so each stage has already worked with other
    // coefficients and must replace them. The second run gives the new rate a block of audio
    // before anything is read.
    run(*fx, Stereo(64));
    fx->setSampleRate(rate);
    run(*fx, Stereo(64));
    const double attackMs = std::pow(491.0, static_cast<double>(fx->getParameter(Fx::kAttack))) + 9.0;
    const double releaseMs = std::pow(5951.0, static_cast<double>(fx->getParameter(Fx::kRelease))) + 49.0;
    EXPECT_EQ(fx->compressor().sampleRate(), rate);
    // The coefficient is the per-sample factor that leaves 1 % after the whole time. Here attack
    // is 0.68, giving 491^0.68 + 9, about 76.6 ms, which is some 3677 samples at 48 kHz.
    EXPECT_NEAR(fx->compressor().attackCoefficient(), std::exp(std::log(0.01) / (rate * attackMs / 1000)), 1e-9);
    EXPECT_NEAR(fx->compressor().releaseCoefficient(), std::exp(std::log(0.01) / (rate * releaseMs / 1000)), 1e-9);
    EXPECT_EQ(fx->equaliser().sampleRate(), static_cast<int32_t>(rate));
    // The treble shelf designed at the new rate.
    CEQTone reference(static_cast<int32_t>(rate));
    reference.setParam(CEQTone::kTrebleFrequency, fx->getParameter(Fx::kTrebleFreq));
    reference.setParam(CEQTone::kTrebleType, fx->getParameter(Fx::kTrebleEqType));
    reference.setParam(CEQTone::kTrebleGain, fx->getParameter(Fx::kTreble));
    EXPECT_EQ(fx->equaliser().section(CEQTone::kTreble).nb0, reference.section(CEQTone::kTreble).nb0);
    // After 75 ms one thousandth of the distance is left. At 48 kHz that is 3600 samples, and the
    // fraction is the part covered in each one.
    EXPECT_NEAR(fx->brickWall().releaseFraction(), 1.0 - std::pow(0.001, 1.0 / (75 * rate * 0.001)), 1e-9);
    EXPECT_NEAR(fx->getMeterDecay(), 1.0 / std::pow(10.0, 1.0 / (0.6 * rate)) + 1e-18, 1e-15);
  }
}

// The same input in blocks of 1, 64, 512 and 4096 frames gives the same
// output with every stage engaged.
TEST(CaddowConsoleEffect, BlockSplitInvariance) {
  // The extra 77 frames leave a short last block for sizes 64, 512 and 4096 (13, 77 and 77
  // frames), so incomplete blocks are tested too.
  const Stereo input = music(3 * 4096 + 77, 1.f);
  std::vector<Stereo> outs;
  for (size_t block : {1, 64, 512, 4096}) {
    auto fx = makeEffect();
    fx->loadProgram(15);  // "Kick 2": tube, compressor, bands, brick-wall
    // The program stores HPF at 1, which is Off. This value engages the high-pass, so its state
    // has to survive the block borders as well.
    fx->setParameter(Fx::kHPF, 0.1f);
    fx->setParameter(Fx::kMeterMode, 0.5f);
    outs.push_back(run(*fx, input, block));
  }
  // Output from single-frame blocks is the reference and equality is exact. Anything computed once
  // per block that touches the sound would show up here.
  for (size_t k = 1; k < outs.size(); ++k) {
    EXPECT_EQ(outs[k].left, outs[0].left) << k;
    EXPECT_EQ(outs[k].right, outs[0].right) << k;
  }
}

// At every rate, silence after a loud passage settles without denormals,
// and one bad sample enters as silence (or held at 1000) and leaves the
// output finite and normal.
TEST(CaddowConsoleEffect, SilenceAndBadSamplesAtEveryRate) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float rate : {44100.f, 48000.f, 96000.f, 192000.f}) {
    SCOPED_TRACE(rate);
    for (VstInt32 program : {4, 15, 21}) {
      auto fx = makeEffect(rate);
      fx->loadProgram(program);
      fx->setParameter(Fx::kHPF, 0.7f);
      Stereo loud = music(static_cast<size_t>(rate / 2), 1.f, rate);
      // resize fills the added part with zeros, so half a second of music is followed by 2.5 s of
      // silence in which filter and compressor tails can die away.
      loud.left.resize(static_cast<size_t>(rate * 3));
      loud.right.resize(loud.left.size());
      EXPECT_TRUE(finiteAndNormal(run(*fx, loud))) << program;
    }
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1e30f};
    const float standsFor[] = {0.f, 0.f, 0.f, 1000.f};
    for (int k = 0; k < 4; ++k) {
      // Two identical effects differ only in the input sample. Equal output over the whole run
      // shows that the bad value was replaced on entry and left no trace in any stage's state.
      auto hit = makeEffect(rate), twin = makeEffect(rate);
      // NaN and -infinity go through program 6, +infinity and 1e30 through program 11, which also
      // has the brick-wall on.
      for (Fx* fx : {hit.get(), twin.get()}) fx->loadProgram(k % 2 ? 11 : 6);
      Stereo a = music(4096, 0.8f, rate), b = a;
      // Left and right are hit at different frames, so neither channel can rely on a check made
      // for the other.
      a.left[700] = bad[k];
      a.right[900] = bad[k];
      b.left[700] = standsFor[k];
      b.right[900] = standsFor[k];
      const Stereo outA = run(*hit, a), outB = run(*twin, b);
      EXPECT_EQ(outA.left, outB.left) << bad[k];
      EXPECT_EQ(outA.right, outB.right) << bad[k];
      EXPECT_TRUE(finiteAndNormal(outA));
      for (VstInt32 m : {Fx::kNeedle, Fx::kTubeLamp}) EXPECT_TRUE(std::isfinite(hit->getParameter(m)));
    }
  }
}

// Values outside 0 .. 1, NaN and infinities from a host, and settings that
// jump every few blocks, never drive the output to NaN or beyond reason.
TEST(CaddowConsoleEffect, WildAndJumpingSettingsStayFinite) {
  const float wild[] = {std::numeric_limits<float>::quiet_NaN(), -5.f, 7.f, std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 1e30f, 1.f};
  for (bool plain : {false, true}) {
    for (float w : wild) {
      auto fx = makeEffect();
      if (plain) fx->vendorSpecific(kTarnwellPlainValueOn, 0, nullptr, 0.f);
      // The loop runs three indices past the last parameter, so writes outside the list must do no
      // harm either.
      for (VstInt32 i = 0; i < P + 3; ++i) fx->setParameter(i, w);
      const Stereo out = run(*fx, music(8192, 1.f));
      EXPECT_TRUE(finiteAndNormal(out)) << w;
      for (VstInt32 m : {Fx::kNeedle, Fx::kTubeLamp}) EXPECT_TRUE(std::isfinite(fx->getParameter(m))) << w;
      char text[128];
      // The texts are not compared. The calls only have to cope with whatever value was stored.
      for (VstInt32 i = 0; i < P; ++i) fx->getParameterDisplay(i, text);
    }
  }
  auto fx = makeEffect();
  const Stereo input = music(64 * 400, 1.f);
  unsigned seed = 12345;
  auto random = [&seed] {
    // Unsigned arithmetic wraps, which keeps the sequence repeatable. The top 24 bits fit a float
    // exactly and give 0 up to just below 1, so random() * M truncates to a valid program number
    // from 0 to 21.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.f;
  };
  float peak = 0.f;
  for (size_t start = 0; start < input.size(); start += 64) {
    // Settings change every third block, that is every 192 frames, while one effect keeps running.
    // Its filters and envelopes therefore meet each jump with state left from the old settings.
    if ((start / 64) % 3 == 0) {
      if (random() < 0.3f)
        fx->loadProgram(static_cast<VstInt32>(random() * M));
      else
        for (VstInt32 i = 2; i < Fx::kPrograms; ++i) fx->setParameter(i, random());
    }
    Stereo block(64);
    std::copy(input.left.begin() + start, input.left.begin() + start + 64, block.left.begin());
    std::copy(input.right.begin() + start, input.right.begin() + start + 64, block.right.begin());
    const Stereo out = run(*fx, block);
    ASSERT_TRUE(finiteAndNormal(out)) << start;
    for (float v : out.left) peak = std::max(peak, std::fabs(v));
    for (float v : out.right) peak = std::max(peak, std::fabs(v));
  }
  // +24 dB in and out and +24 dB of bass at most.
  EXPECT_LT(peak, 16.f * 16.f * 16.f * 2.f);
}

// A resume starts every stage from rest: the effect then sounds like a
// fresh one.
TEST(CaddowConsoleEffect, ResumeStartsFromRest) {
  for (VstInt32 program : {6, 11}) {
    auto used = makeEffect(), fresh = makeEffect();
    for (Fx* fx : {used.get(), fresh.get()}) fx->loadProgram(program);
    // Loud music fills the filters, envelopes and limiter first. Any state that the suspend and
    // resume pair fails to clear makes the exact comparison below fail.
    run(*used, music(20000, 1.f));
    used->suspend();
    used->resume();
    const Stereo input = music(4096, 0.3f);
    const Stereo a = run(*used, input), b = run(*fresh, input);
    EXPECT_EQ(a.left, b.left) << program;
    EXPECT_EQ(a.right, b.right) << program;
  }
}

// A host thread setting parameters, loading programs and changing the rate
// while the audio thread runs tears nothing: the output stays finite (the
// sanitizer builds watch the memory).
TEST(CaddowConsoleEffect, HostThreadChangesWhileAudioRuns) {
  auto fx = makeEffect();
  std::atomic<bool> done{false};
  std::thread host([&] {
    unsigned seed = 7;
    for (int n = 0; !done.load(); ++n) {
      seed = seed * 1664525u + 1013904223u;
      const float v = (seed >> 8) / 16777216.f;
      if (n % 50 == 0)
        fx->loadProgram(static_cast<VstInt32>(v * M));
      else
        fx->setParameter(2 + static_cast<VstInt32>(seed % 32), v);
      // The rate alternates on every 200th turn: 96000 at n = 0, 48000 at 200, 96000 at 400.
      if (n % 200 == 0) fx->setSampleRate(n % 400 ? 48000.f : 96000.f);
      // The meters are read while the audio thread is updating them, the opposite direction of
      // sharing from the calls above.
      if (n % 7 == 0) fx->getParameter(Fx::kNeedle + static_cast<VstInt32>(seed % 2));
    }
  });
  const Stereo input = music(512, 1.f);
  bool finite = true;
  // Results are gathered in a flag instead of asserted in the loop. An ASSERT would return while
  // the thread is still joinable, and destroying it then ends the whole process. After a first
  // failure the && skips the remaining runs.
  for (int block = 0; block < 400; ++block) finite = finite && finiteAndNormal(run(*fx, input));
  // The flag must be set before join, or the host loop would never end. The join must come before
  // fx and done go out of scope, since the thread holds both by reference.
  done = true;
  host.join();
  EXPECT_TRUE(finite);
}
