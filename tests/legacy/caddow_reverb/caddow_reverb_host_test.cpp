// The Caddow Reverb deliverable loaded from the bundle as hosts load it:
// what tarnwell-host info shows, its chunk round trip, its editor worked
// headless (clicks and drags reaching the host, program files through the
// scripted dialogs, the picture written).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TestFolder.h"

namespace {

// Each test starts the host program as a separate process on the built plug-in and judges it from
// outside, by its exit code, its printed lines and the files it leaves behind. The host helper
// builds the command line and points the child's folders into the test's own TestFolder. The
// output is then cut into lines for hasLine, and readFile brings written files back as bytes.
// Every check of output or files comes after the exit code has been tested, with the error stream
// shown on failure.
const std::string kPlugin = std::string(TARNWELL_BUNDLE_DIR) + "/CaddowReverb.so";

// Matches a whole line exactly, so the doubled and trailing spaces in the expected texts count.
bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

ProcessResult host(const std::vector<std::string>& args, const TestFolder& folder) {
  std::vector<std::string> argv = {TARNWELL_HOST_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, {{"XDG_DATA_HOME", folder.path()}, {"XDG_DOCUMENTS_DIR", folder.path()}});
}

// A file that cannot be opened gives an empty vector, so callers check the size before they index
// into it.
std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(CaddowReverbHost, InfoShowsWhatTheEffectGives) {
  TestFolder folder;
  const ProcessResult run = host({"info", kPlugin}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  // The 136 bytes of the chunk are a 56-byte head and one 4-byte float for each of the 20
  // parameters: 56 + 20 x 4.
  const char* const expected[] = {
      "effect name: Caddow Reverb",
      "vendor: Tarnwell",
      "product: Caddow Reverb",
      "vendor version: 0",
      "unique ID: Crv6 (0x43727636)",
      "category: 1",
      "inputs: 2",
      "outputs: 2",
      "flags: 0x31 editor replacing chunks",
      "programs: 1 (current 0)",
      "  program 0: Welcome...",
      "parameters: 20",
      "  param 0: Internal use =   (0.000000)",
      "  param 1: Internal use =   (0.000000)",
      "  param 2: PreDelay = 0.0 ms   (0.000000)",
      "  param 3: Ambiance = X 50.0   (0.416667)",
      "  param 4: Amb-Level = 30.0   (0.300000)",
      "  param 5: Decay-RT60 = 7.53 Sec   (0.740000)",
      "  param 6: Damping = 7.50   (0.500000)",
      "  param 7: Tail Level = 50.0   (0.500000)",
      "  param 8: Width = 100.0   (1.000000)",
      "  param 9: Power = ON   (1.000000)",
      "  param 10: Eq OnOff = OFF   (0.000000)",
      "  param 11: LoGain = 0.0 dB   (0.500000)",
      "  param 12: LoFreq = 315.2 Hz   (0.500000)",
      "  param 13: HiGain = 0.0 dB   (0.500000)",
      "  param 14: HiFreq = 3.5 Khz   (0.500000)",
      "  param 15: Input Level = 0.0 dB   (0.500000)",
      "  param 16: Output Level = 0.0 dB   (0.500000)",
      "  param 17: Mix = 100.0   (1.000000)",
      "  param 18: Quality = Low   (0.000000)",
      "  param 19: Programs = 0   (0.000000)",
      "chunk size: 136",
  };
  // EXPECT rather than ASSERT, so one run reports every line that differs. Neither the order of
  // the lines nor extra ones are checked.
  for (const char* line : expected) EXPECT_TRUE(hasLine(lines, line)) << line << "\n" << run.out;
  // No capability is claimed.
  const auto canDo = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("canDo:", 0) == 0; });
  // The iterator is dereferenced next, so the test must end here if there is no such line.
  ASSERT_NE(canDo, lines.end());
  EXPECT_EQ(canDo->find("=1"), std::string::npos) << *canDo;

  const ProcessResult chunk = host({"chunk", kPlugin, "roundtrip"}, folder);
  EXPECT_EQ(chunk.exitCode, 0) << chunk.err;
  EXPECT_TRUE(hasLine(splitLines(chunk.out), "round trip OK: 136 bytes, 20 parameters")) << chunk.out;
}

TEST(CaddowReverbHost, EditorClicksAndDragsReachTheHost) {
  TestFolder folder;
  const std::string png = folder.path() + "/editor.png";
  // PreDelay starts at 0 and Mix at 1, so each can move only one way: one drag goes up by 30
  // pixels, the other down by 20.
  const ProcessResult run = host({"editor", kPlugin, "--png", png, "--click", "700,130", "--click", "240,268",
                                  "--click", "620,50", "--drag", "109,144:0,-30", "--drag", "637,332:0,20"},
                                 folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  EXPECT_TRUE(hasLine(lines, "wrote " + png + " (800x440)")) << run.out;
  for (const char* line : {"parameter 9 Power: 1.000000 -> 0.000000 (OFF  )",
                           "parameter 10 Eq OnOff: 0.000000 -> 1.000000 (ON  )",
                           "parameter 18 Quality: 0.000000 -> 1.000000 (High  )"})
    EXPECT_TRUE(hasLine(lines, line)) << line << "\n" << run.out;
  // Only the start value is fixed here. Where a drag ends depends on the travel of the control, so
  // the text after the arrow is left open.
  for (const char* prefix : {"parameter 2 PreDelay: 0.000000 -> ", "parameter 17 Mix: 1.000000 -> "})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }))
        << prefix << "\n" << run.out;
  // A PNG of the whole editor.
  const std::vector<unsigned char> picture = readFile(png);
  // The size comes first so that the slice of bytes 1 to 3 stays inside the data. A PNG file
  // begins with one non-text byte before these letters.
  ASSERT_GT(picture.size(), 24u);
  EXPECT_EQ(std::string(picture.begin() + 1, picture.begin() + 4), "PNG");
}

TEST(CaddowReverbHost, ProgramFilesThroughTheScriptedDialogs) {
  TestFolder folder;
  // The host is given one --file answer for each --menu choice, in the same order. The click steps
  // to another program first, so the saved record is not the one the plug-in starts with.
  const std::string saved = folder.path() + "/Room.svp", bank = folder.path() + "/All.svb";
  // Next program, save it, save the bank, then load the program file back.
  const ProcessResult run =
      host({"editor", kPlugin, "--png", folder.path() + "/editor.png", "--click", "495,18", "--menu", "21:1", "--file",
            saved, "--menu", "21:2", "--file", bank, "--menu", "21:3", "--file", saved, "--menu", "21:4", "--file",
            "cancel"},
           folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  // The program is called "Room" after the save because the record takes the name of the chosen
  // file without its extension. The plain literals are wrapped in std::string since a braced list
  // needs a single element type.
  for (const std::string& line :
       {std::string("program \"Ambiance Hall\""),
        "file dialog save \"Save Program\" (svp) at \"Ambiance Hall\" -> \"" + saved + "\"", std::string("program \"Room\""),
        "file dialog save \"Save Bank\" (svb) at \"SkarnVerb Bank 1\" -> \"" + bank + "\"",
        "file dialog open \"Load Program\" (svp) at \"\" -> \"" + saved + "\"",
        std::string("file dialog open \"Load Bank\" (svb) at \"\" -> Cancel")})
    EXPECT_TRUE(hasLine(lines, line)) << line << "\n" << run.out;
  const std::vector<unsigned char> program = readFile(saved);
  ASSERT_EQ(program.size(), 136u);
  // The tag is a 32-bit integer stored low byte first, so its letters appear in reverse.
  EXPECT_EQ(std::string(program.begin() + 16, program.begin() + 20), "bvrC");
  // The name starts at byte 28 and is read up to its first zero byte.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&program[28])), "Room");
  // A bank is 26 records back to back with no head of its own: 26 x 136 = 3536 bytes.
  EXPECT_EQ(readFile(bank).size(), 26u * 136u);
}
