/*
 * Keeps the fixed table of bundled plug-ins and turns a row of it into what a test needs: a case
 * name, a library path, parsed settings or AAX identifiers. The table is built on the first call
 * of rows() and is constant from then on. Settings come from two places, the row's own string and
 * the text file at TARNWELL_BUNDLE_SETTINGS, and both go through parseSettings, so they share one
 * "index=value" form. An AAX lookup outside its table answers "" instead of failing.
 */
#include "Deliverables.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace deliverables {

namespace {

// Text and case are part of the expected change, so a row whose plug-in reports "(ON)", or is
// matched on a shorter text, spells out its own string instead of using these.
constexpr const char* kBypassOn = "Bypass: 0.000000 -> 1.000000 (On)";
constexpr const char* kPowerOn = "Power: 0.000000 -> 1.000000 (On)";
constexpr const char* kUser = "00-User Presets/";

}  // namespace

// The local static is initialised on first use, so code running during another file's static
// initialisation can already call this, and the reference stays valid. Braces fill Row by
// position: a field added in the middle of the struct shifts every row. Empty braces keep the
// defaults, so {} for the click means index -1 and {} for the drag a null gesture; three menu
// entries leave the extension at ".prg".
const std::vector<Row>& rows() {
  // clang-format off
  static const std::vector<Row> kRows = {
    // file, product, unique ID, AAX group, AAX category, record size,
    // click {x, y, index, change}, drag {gesture, index},
    // preset menus {save, load, folder, extension}[, still settings]
    {"BrannockConsoleEQ", "Brannock Console EQ", "Bcq3", 7, 1, 56,
     {}, {"470,180:0,-30", 4}, {"7:0", "5000:0", kUser}},
    {"CaddowAmplifier", "Caddow Amplifier", "Cam6", 4, 2, 0, {}, {}, {}},
    {"CaddowConsole", "Caddow Console", "Ccn6", 4, 3, 0, {}, {}, {}},
    {"CaddowProgramEQ", "Caddow Program EQ", "Cpq6", 4, 1, 0, {}, {}, {}},
    {"CaddowReverb", "Caddow Reverb", "Crv6", 5, 8, 136, {}, {}, {}},
    {"FERRIN", "FERRIN", "Frn1", 6, 66, 112,
     {}, {"471,376:0,-40", 12}, {"32:0", "6000:0", kUser, ".brelkprg"}},
    {"FERRINII", "FERRIN II", "Frn2", 6, 66, 120,
     {}, {"288,119:0,-40", 1}, {"34:0", "6000:0", kUser, ".brelkprg"}},
    {"HovenTubeEQs", "Hoven Tube EQs", "Hvn6", 2, 1, 132,
     {800, 540, 1, "Power: 0.000000 -> 1.000000"}, {"170,540:30,-30", 2}, {"26:0", "5000:0", kUser}},
    {"K-Channel", "K-Channel", "Kch8", 4, 3, 216,
     {627, 383, 46, "Bypass: 0.000000 -> 1.000000 (ON)"}, {}, {}},
    {"K-Compressor", "K-Compressor", "Kcm8", 4, 2, 72, {}, {}, {}},
    {"K-GateExpander", "K-Gate Expander", "Kgx8", 4, 2, 64, {}, {}, {}},
    {"K-GraphicEQ", "K-Graphic EQ", "Kgq8", 4, 1, 112,
     {586, 221, 19, "Bypass: 0.000000 -> 1.000000 (ON)"}, {"52,134:0,-40", 0}, {}},
    {"K-Maximizer", "K-Maximizer", "Kmx8", 4, 2, 56,
     {396, 253, 6, "Bypass: 0.000000 -> "}, {"159,100:0,40", 2}, {}},
    {"K-Sepia", "K-Sepia", "Ksp8", 4, 2, 104, {}, {}, {}},
    {"K-TapeWarmer", "K-Tape Warmer", "Ktp8", 4, 8192, 72, {}, {}, {}},
    {"K-VintageCompressor", "K-Vintage Compressor", "Kvc8", 4, 2, 160, {}, {}, {}},
    {"K-VintageMaximizer", "K-Vintage Maximizer", "Kvm8", 4, 2, 64,
     {397, 381, 8, "Bypass: 0.000000 -> "}, {"43,281:0,-30", 2}, {}},
    {"LanternCinemaTone", "Lantern Cinema Tone", "Nci9", 2, 1, 80,
     {739, 140, 1, "Power: 0.000000 -> 1.000000"}, {"110,120:0,-40", 2}, {"13:0", "5000:0", kUser}},
    {"LanternStudioTone", "Lantern Studio Tone", "Nst9", 2, 1, 80,
     {739, 140, 1, "Power: 0.000000 -> 1.000000"}, {"110,120:0,-40", 2}, {"13:0", "5000:0", kUser}},
    {"MerrowCompressor2", "Merrow Compressor 2", "Mcq7", 2, 2, 92,
     {528, 371, 1, kBypassOn}, {"157,200:0,20", 9}, {"16:0", "15:1"}},
    {"MerrowDelays2", "Merrow Delays 2", "Mdl7", 1, 16, 156,
     {600, 463, 1, kBypassOn}, {"358,370:0,-20", 24}, {"32:0", "31:1"}, "6=0.5"},
    {"MerrowGate2", "Merrow Gate 2", "Mgt7", 2, 2, 84,
     {388, 106, 3, "Listen: 0.000000 -> 1.000000 (On)"}, {"157,200:0,20", 7}, {"14:0", "13:1"}},
    {"MerrowMod2", "Merrow Mod 2", "Mmd7", 1, 32, 92,
     {528, 371, 1, kBypassOn}, {"123,103:0,-20", 8}, {"16:0", "15:1"}},
    {"MerrowPhase2", "Merrow Phase 2", "Mfs7", 1, 32, 104,
     {577, 400, 1, kBypassOn}, {"243,260:0,-20", 7}, {"19:0", "18:1"},
     "4=0 7=0.8 12=1 13=0.3 14=0.7"},
    {"MerrowVerb2", "Merrow Verb 2", "Mvb7", 1, 8, 116,
     {576, 405, 1, kBypassOn}, {"255,210:0,-20", 9}, {"22:0", "21:1"}},
    {"PollardLeveler", "Pollard Leveler", "Plv4", 2, 2, 56,
     {640, 142, 1, kPowerOn}, {"138,113:0,-40", 2}, {"7:0", "5000:0", kUser}},
    {"PollardMultiband", "Pollard Multiband", "Pmb4", 2, 2, 104,
     {275, 559, 1, kPowerOn}, {"85,114:0,-40", 2}, {"19:0", "5000:0", kUser}},
    {"PollardWarmth", "Pollard Warmth", "Pwr4", 2, 2, 92,
     {275, 506, 1, kPowerOn}, {"85,114:0,-40", 2}, {"16:0", "5000:0", kUser}},
    {"SkarnChorus", "Skarn Chorus", "Sco5", 1, 32, 168,
     {674, 175, 1, kBypassOn}, {"131,91:0,-30", 2}, {"35:0", "34:1"}},
    {"SkarnCompressorType1", "Skarn Compressor Type 1", "Sca5", 2, 2, 68,
     {572, 145, 1, kBypassOn}, {"357,160:0,-40", 3}, {"10:0", "9:1"}},
    {"SkarnCompressorType2", "Skarn Compressor Type 2", "Scb5", 2, 2, 72,
     {572, 145, 1, kBypassOn}, {"263,100:0,-40", 2}, {"11:0", "10:1"}},
    {"SkarnConsoleStrip", "Skarn Console Strip", "Sst5", 2, 3, 184,
     {634, 176, 1, kBypassOn}, {"173,90:0,-40", 2}, {"39:0", "38:1"}},
    {"SkarnDe-Esser", "Skarn De-Esser", "Sde5", 2, 2, 72,
     {572, 145, 1, kBypassOn}, {"282,100:0,-40", 2}, {"11:0", "10:1"}},
    {"SkarnEqualizerType1", "Skarn Equalizer Type 1", "Sqa6", 2, 1, 148,
     {640, 168, 1, kBypassOn}, {"400,414:0,-40", 13}, {"30:0", "29:1"}},
    {"SkarnEqualizerType2", "Skarn Equalizer Type 2", "Sqb6", 2, 1, 132,
     {650, 87, 1, kBypassOn}, {"186,433:0,-40", 7}, {"26:0", "25:1"}},
    {"SkarnEqualizerType3", "Skarn Equalizer Type 3", "Sqc6", 2, 1, 88,
     {640, 236, 1, kBypassOn}, {"395,132:0,-40", 6}, {"15:0", "14:1"}},
    {"SkarnEqualizerType4", "Skarn Equalizer Type 4", "Sqd6", 2, 1, 60,
     {580, 134, 1, kBypassOn}, {"107,123:0,-40", 2}, {"8:0", "7:1"}},
    {"SkarnExpanderGate", "Skarn Expander Gate", "Sxg5", 2, 2, 80,
     {538, 239, 1, kBypassOn}, {"543,144:0,-40", 2}, {"13:0", "12:1"}},
    {"SkarnGraphicEqualizer", "Skarn Graphic Equalizer", "Sqg6", 2, 1, 104,
     {90, 51, 1, kBypassOn}, {"116,113:0,-30", 3}, {"19:0", "18:1"}},
    {"SkarnHardLimiter", "Skarn Hard Limiter", "Shl5", 2, 2, 60,
     {659, 61, 1, kBypassOn}, {"148,146:0,-40", 2}, {"8:0", "7:1"}},
    {"SkarnLimiter", "Skarn Limiter", "Sli5", 2, 2, 88,
     {584, 134, 1, kBypassOn}, {"92,112:0,-40", 2}, {"15:0", "14:1"}},
    {"SkarnPhaser", "Skarn Phaser", "Sfs5", 1, 32, 88,
     {209, 224, 4, "Wave: 0.250100 -> 0.500100 (Square)"}, {"527,152:0,-40", 9}, {"15:0", "14:1"}},
    {"SkarnStereoWidth", "Skarn Stereo Width", "Swd5", 3, 64, 56,
     {660, 87, 1, kBypassOn}, {"146,168:0,-40", 2}, {"7:0", "6:1"}},
    {"SkarnTankDelay", "Skarn Tank Delay", "Stk5", 1, 16, 76,
     {450, 49, 7, "Color: 0.333333 -> 1.000000 (Color : 2007)"}, {"535,77:0,-30", 8}, {"12:0", "11:1"}},
    {"SkarnTempoDelay", "Skarn Tempo Delay", "Stm5", 1, 16, 148,
     {94, 72, 3, "Sync: 0.000000 -> 1.000000 (On)"}, {"566,90:0,-40", 23}, {"30:0", "29:1"}},
    {"SkarnTubeDrive", "Skarn Tube Drive", "Stu5", 2, 64, 92,
     {678, 239, 1, kBypassOn}, {"459,203:0,-40", 13}, {"16:0", "15:1"}},
    {"TOLLEN", "TOLLEN", "Tlln", 6, 16, 96,
     {}, {"459,367:0,-40", 11}, {"23:0", "6000:0", kUser, ".brelkprg"}},
    {"VESSARY", "VESSARY", "Vsry", 6, 66, 76,
     {}, {"471,412:0,-60", 9}, {"24:0", "6000:0", kUser, ".brelkprg"}},
  };
  // clang-format on
  return kRows;
}

// gtest accepts only letters, digits and underscores in a case name, so "K-Channel" becomes
// "KChannel". Names must also stay unique, so two files may not differ in punctuation alone.
std::string testName(const Row& r) {
  std::string name;
  // std::isalnum is undefined for negative values, which a plain char may hold; hence the cast.
  for (const char* c = r.file; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

std::string libraryPath(const Row& r) { return std::string(TARNWELL_BUNDLE_DIR) + "/" + r.file + ".so"; }

namespace {

// Appends to settings whatever is left in the stream, from its current position on.
// engagedSettings relies on this: it has already taken the file name off the line.
void parseSettings(std::istream& fields, std::vector<std::pair<int, float>>& settings) {
  std::string setting;
  while (fields >> setting) {
    const size_t equals = setting.find('=');
    // A word without "=" is passed over, not treated as the end of the list.
    if (equals == std::string::npos) continue;
    // "7=0.8" has its "=" at 1, so "7" and "0.8" give the pair {7, 0.8f}. Text that does not begin
    // with a number makes std::stoi or std::stof throw, and neither caller catches it.
    settings.emplace_back(std::stoi(setting.substr(0, equals)), std::stof(setting.substr(equals + 1)));
  }
}

}  // namespace

std::vector<std::pair<int, float>> stillSettings(const Row& r) {
  std::vector<std::pair<int, float>> settings;
  // A std::string may not be built from a null pointer, so a row without still settings parses ""
  // and returns an empty vector.
  std::istringstream fields(r.stillSettings ? r.stillSettings : "");
  parseSettings(fields, settings);
  return settings;
}

// Reads the list afresh on each call. A list that cannot be opened gives the same empty result as
// one that does not mention the deliverable.
std::vector<std::pair<int, float>> engagedSettings(const Row& r) {
  std::vector<std::pair<int, float>> settings;
  std::ifstream list(TARNWELL_BUNDLE_SETTINGS);
  const std::string wanted = std::string(r.file) + ".so";
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    std::string file;
    // The whole first word must match, so "FERRIN.so" does not pick up the line of "FERRINII.so".
    // A blank line fails the read and is skipped; several lines for one file add up in file order.
    if (fields >> file && file == wanted) parseSettings(fields, settings);
  }
  return settings;
}

// Groups count from 1 and forms from 0: group 2, form 0 reads kNatives[1][0], "mmRT", while form 1
// of the same group is "". The range test comes first, so the table is never indexed outside its
// bounds.
const char* aaxNative(int group, int form) {
  static const char* const kNatives[7][3] = {
      {"mmRT", "msRT", "ssRT"}, {"mmRT", "", "ssRT"}, {"", "", "ssRT"},      {"mmCH", "", "ssCH"},
      {"mmCH", "msCH", "ssCH"}, {"rt11", "rt12", "rt22"}, {"rt11", "", "rt22"},
  };
  return group >= 1 && group <= 7 && form >= 0 && form < 3 ? kNatives[group - 1][form] : "";
}

// Takes no group, so it names a form even where the group has none: for group 3, form 0, aaxNative
// gives "" but this gives "ASMN". Ask aaxNative whether the form exists.
const char* aaxAudioSuite(int form) {
  static const char* const kAudioSuite[3] = {"ASMN", "ASMS", "ASST"};
  return form >= 0 && form < 3 ? kAudioSuite[form] : "";
}

}  // namespace deliverables
