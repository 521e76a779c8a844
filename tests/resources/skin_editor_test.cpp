// The skinned test effect's editor opened headless by tarnwell-host: the
// snapshot shows the skin the generator painted, simulated mouse and menu
// events change the effect's parameters, and a plug-in without an editor
// says so.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PngIO.h"
#include "SkinPainter.h"
#include "SkinTable.h"

namespace {

struct HostRun {
  int status;
  std::string output;
};

HostRun runHost(const std::string& arguments) {
  const std::string command = std::string(TARNWELL_HOST) + " " + arguments + " 2>&1";
  HostRun r{-1, ""};
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, p)) r.output += buffer;
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

const SkinItem* findItem(const SkinTable& table, long id) {
  for (const SkinItem& i : table.items)
    if (i.id == id) return &i;
  return nullptr;
}

class SkinEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(SkinTable::load(TEST_EDITOR_SKIN, table, error)) << error;
    png = ::testing::TempDir() + "skin_editor_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    std::remove(png.c_str());
  }
  void TearDown() override { std::remove(png.c_str()); }

  CSurface picture(long id) {
    const SkinItem* item = findItem(table, id);
    EXPECT_NE(item, nullptr) << id;
    return item ? SkinPainter::paint(*item, table.product) : CSurface();
  }

  // True when the snapshot shows frame of the strip at (x, y), with the key
  // colour's pixels showing the background instead.
  ::testing::AssertionResult showsFrame(const CSurface& shot, long id, int frame, int x, int y) {
    const SkinItem* item = findItem(table, id);
    if (!item) return ::testing::AssertionFailure() << "no item " << id;
    const CSurface strip = SkinPainter::paint(*item, table.product);
    const CSurface back = picture(128);
    for (int dy = 0; dy < item->frameHeight; ++dy)
      for (int dx = 0; dx < item->frameWidth; ++dx) {
        CPixel want = strip.at(dx, frame * item->frameHeight + dy);
        if (item->hasKey && want == CPixel{item->key[0], item->key[1], item->key[2], 255}) want = back.at(x + dx, y + dy);
        const CPixel& got = shot.at(x + dx, y + dy);
        if (got.r != want.r || got.g != want.g || got.b != want.b)
          return ::testing::AssertionFailure() << "bitmap " << id << " frame " << frame << " differs at " << x + dx
                                               << "," << y + dy;
      }
    return ::testing::AssertionSuccess();
  }

  SkinTable table;
  std::string png;
};

TEST_F(SkinEditor, SnapshotShowsTheSkinAndControls) {
  const HostRun r = runHost(std::string("editor ") + TEST_EDITOR_EFFECT + " --png " + png);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("wrote " + png + " (320x200)"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("parameter "), std::string::npos) << "nothing was touched: " << r.output;

  CSurface shot;
  ASSERT_TRUE(PngIO::read(png.c_str(), shot));
  ASSERT_EQ(shot.getWidth(), 320);
  ASSERT_EQ(shot.getHeight(), 200);
  // Background where no control stands: the title row and the bottom band.
  const CSurface back = picture(128);
  for (int y : {2, 10, 20, 185, 198})
    for (int x = 0; x < 280; ++x) ASSERT_EQ(shot.at(x, y), back.at(x, y)) << x << "," << y;
  // Gain 0.5 on a 31-frame knob shows the middle frame; bypass off; mode at
  // its first position.
  EXPECT_TRUE(showsFrame(shot, 129, 15, 30, 60));
  EXPECT_TRUE(showsFrame(shot, 130, 0, 120, 64));
  EXPECT_TRUE(showsFrame(shot, 131, 0, 190, 62));
}

TEST_F(SkinEditor, SimulatedEventsChangeParameters) {
  struct Case {
    const char* events;
    std::vector<std::string> changes;  // expected output lines, in order
    long bitmap;
    int frame, x, y;  // what the snapshot shows afterwards
  };
  const std::vector<Case> cases = {
      {"--click 140,74", {"parameter 1 Bypass: 0.000000 -> 1.000000"}, 130, 1, 120, 64},
      {"--click 140,74 --click 140,74", {}, 130, 0, 120, 64},
      {"--click 265,74", {"parameter 2 Mode: 0.000000 -> 1.000000"}, 131, 2, 190, 62},
      {"--click 235,74", {"parameter 2 Mode: 0.000000 -> 0.500000"}, 131, 1, 190, 62},
      {"--menu 3:1", {"parameter 3 Shape: 0.000000 -> 0.500000"}, 131, 0, 190, 62},
      {"--drag 54,84:0,-400 --idle 200", {"parameter 0 Gain: 0.500000 -> 1.000000"}, 129, 30, 30, 60},
      {"--drag 54,84:0,400", {"parameter 0 Gain: 0.500000 -> 0.000000"}, 129, 0, 30, 60},
      {"--click 5,190", {}, 129, 15, 30, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    const HostRun r = runHost(std::string("editor ") + TEST_EDITOR_EFFECT + " --png " + png + " " + c.events);
    ASSERT_EQ(r.status, 0) << r.output;
    size_t at = 0;
    for (const std::string& line : c.changes) {
      at = r.output.find(line, at);
      EXPECT_NE(at, std::string::npos) << "missing \"" << line << "\" in:\n" << r.output;
    }
    size_t count = 0;
    for (size_t p = r.output.find("parameter "); p != std::string::npos; p = r.output.find("parameter ", p + 1)) ++count;
    EXPECT_EQ(count, c.changes.size()) << r.output;
    CSurface shot;
    ASSERT_TRUE(PngIO::read(png.c_str(), shot));
    EXPECT_TRUE(showsFrame(shot, c.bitmap, c.frame, c.x, c.y));
  }
}

TEST_F(SkinEditor, RefusalsAreReported) {
  struct Case {
    std::string arguments;
    int status;
    const char* message;
  };
  const std::vector<Case> cases = {
      {std::string("editor ") + TEST_GAIN_EFFECT + " --png " + png, 1, "Test Gain has no editor"},
      {std::string("editor ") + TEST_EDITOR_EFFECT + " --png " + png + " --menu 99:0", 1, "no menu with tag 99"},
      {std::string("editor ") + TEST_EDITOR_EFFECT + " --png " + png + " --menu 3:7", 1, "no menu with tag 3 has an entry 7"},
      {std::string("editor ") + TEST_EDITOR_EFFECT + " --click 1,2", 2, "--png"},
      {std::string("editor ") + TEST_EDITOR_EFFECT + " --png " + png + " --drag 1,2", 2, "bad value for --drag"},
      {std::string("editor ") + TEST_EDITOR_EFFECT + " --png " + png + " --key nosuchkey", 2, "bad value for --key"},
      {std::string("editor ") + TEST_EDITOR_EFFECT + " --png /nonexistent-dir/x.png", 1, "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const HostRun r = runHost(c.arguments);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    FILE* f = std::fopen(png.c_str(), "rb");
    EXPECT_EQ(f, nullptr) << "a refused run wrote a snapshot";
    if (f) std::fclose(f);
  }
}

}  // namespace
