// The framework's value controls in a test effect's editor, worked through
// the host's headless editor window as a user would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CSurface.h"
#include "PngIO.h"
#include "ProcessRunner.h"
#include "ValueFormatters.h"

namespace {

const std::string kHost = TARNWELL_HOST_PATH;
const std::string kEffect = std::string(TEST_EFFECTS_DIR) + "/ControlsTest.so";

enum { kLevel, kPan, kDepth, kRate, kLow, kHigh };

struct Change {
  float before, after;
  std::string shown;
};

// The parameters the host says changed, by index.
std::map<int, Change> changes(const std::string& out) {
  std::map<int, Change> found;
  for (const std::string& line : splitLines(out)) {
    int index = -1;
    char name[64] = {0}, shown[64] = {0};
    float before = 0.f, after = 0.f;
    if (std::sscanf(line.c_str(), "parameter %d %63[^:]: %f -> %f (%63[^)])", &index, name, &before, &after, shown) ==
        5)
      found[index] = {before, after, shown};
  }
  return found;
}

ProcessResult runEditor(const std::vector<std::string>& events, const std::string& png) {
  std::vector<std::string> args = {kHost, "editor", kEffect, "--png", png};
  args.insert(args.end(), events.begin(), events.end());
  return runProcess(args);
}

std::string pngPath(const char* name) { return std::string(::testing::TempDir()) + "/controls_host_" + name + ".png"; }

struct EditorCase {
  const char* name;
  std::vector<std::string> events;
  // Parameter index and its value afterwards; no other parameter moves.
  std::map<int, float> expected;
};

// Controls (see the effect): level fader x 20..40, y 30..130 with a 90-pixel
// travel; depth bar x 60..80; rate box (130, 40)-(210, 60); pan slider
// y 90..110; range track x 130..330 (value v at x = 130 + 200 v), y 150..162.
// The host drags in 8 even steps.
const EditorCase kCases[] = {
    {"fader up 40 pixels: 0.01 a pixel", {"--drag", "30,80:0,-40"}, {{kLevel, 0.5f + 40 * 0.01f}}},
    {"fader down past the bottom snaps to 0", {"--drag", "30,80:0,60"}, {{kLevel, 0.f}}},
    {"rate box up 50 of 200 pixels", {"--drag", "170,50:0,-50"}, {{kRate, 0.5f + 50.f / 200.f}}},
    {"pan: a click, then the arrow keys",
     {"--click", "200,100", "--key", "right", "--key", "right", "--key", "shift+left"},
     {{kPan, 0.5f + 0.1f + 0.1f - 0.01f}}},
    {"depth bar: a press puts the value under the pointer", {"--click", "70,55"}, {{kDepth, 1.f - 25.f / 100.f}}},
    {"range: the lower end follows from below", {"--drag", "150,156:80,0"}, {{kLow, 0.5f}}},
    {"range: the upper end follows from above", {"--drag", "310,156:-80,0"}, {{kHigh, 0.5f}}},
    {"range: the lower end pushes the upper one", {"--drag", "150,156:140,0"}, {{kLow, 0.8f}, {kHigh, 0.8f}}},
};

TEST(ControlsHostTest, ControlsReportThroughTheHost) {
  for (const EditorCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const ProcessResult r = runEditor(c.events, pngPath("case"));
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::map<int, Change> found = changes(r.out);
    EXPECT_EQ(found.size(), c.expected.size()) << r.out;
    for (const auto& [index, value] : c.expected) {
      ASSERT_TRUE(found.count(index)) << "parameter " << index << " did not change:\n" << r.out;
      EXPECT_NEAR(found.at(index).after, value, 1e-5f);
    }
  }
}

TEST(ControlsHostTest, RateBoxShowsTheHostsText) {
  const ProcessResult r = runEditor({"--drag", "170,50:0,-50"}, pngPath("rate"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::map<int, Change> found = changes(r.out);
  ASSERT_TRUE(found.count(kRate));
  char text[kFormattedTextSize];
  formatHertzLfo(0.75f, text);
  EXPECT_EQ(found.at(kRate).shown, text);
}

CPixel at(const CSurface& s, int x, int y) { return s.at(x, y); }

TEST(ControlsHostTest, EditorRendersTheControls) {
  const std::string before = pngPath("before"), after = pngPath("after");
  ASSERT_EQ(runEditor({}, before).exitCode, 0);
  const ProcessResult r = runEditor({"--drag", "30,80:0,-37", "--click", "70,55"}, after);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  CSurface first, second;
  ASSERT_TRUE(PngIO::read(before.c_str(), first));
  ASSERT_TRUE(PngIO::read(after.c_str(), second));
  ASSERT_EQ(first.getWidth(), 360);
  ASSERT_EQ(second.getHeight(), 240);

  // Depth bar, origin 0.5: at 0.5 no bar; at 0.75 red from a quarter of the
  // height down to the middle, light grey elsewhere.
  const CPixel red{255, 0, 0, 255}, grey{220, 220, 220, 255};
  EXPECT_EQ(at(first, 70, 60), grey);
  EXPECT_EQ(at(second, 70, 30 + 24), grey);
  EXPECT_EQ(at(second, 70, 30 + 25), red);
  EXPECT_EQ(at(second, 70, 30 + 49), red);
  EXPECT_EQ(at(second, 70, 30 + 50), grey);

  // The fader's handle moves up from int(90 x 0.5) to int(90 x (1 - 0.87))
  // pixels below the top: what showed at one place now shows 34 rows higher.
  const int top = int(90 * (1.f - 0.87f));
  ASSERT_EQ(45 - top, 34);
  for (int row = 0; row < 10; ++row) {
    SCOPED_TRACE(row);
    for (int x = 20; x < 40; ++x) EXPECT_EQ(at(second, x, 30 + top + row), at(first, x, 30 + 45 + row));
  }
  EXPECT_NE(at(first, 30, 30 + top + 5), at(second, 30, 30 + top + 5));
}

}  // namespace
