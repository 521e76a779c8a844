// The skinned test effect's editor opened headless by tarnwell-host: the
// snapshot shows the skin the generator painted, simulated mouse and menu
// events change the effect's parameters, and a plug-in without an editor
// says so.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "EditorWindow.h"
#include "PngIO.h"
#include "ProcessRunner.h"
#include "SkinPainter.h"
#include "SkinTable.h"
#include "VstHost.h"

namespace {

struct HostRun {
  int status;
  std::string output;
};

HostRun runHost(const std::string& arguments) {
  const std::string command = std::string(TARNWELL_HOST) + " " + arguments;
  HostRun r{-1, ""};
  r.output = runCommand(command, r.status);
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
      // Keys reach the view last clicked; with none clicked they go nowhere.
      {"--click 54,84 --key up", {"parameter 0 Gain: 0.500000 -> 0.600000"}, 129, 18, 30, 60},
      {"--key up", {}, 129, 15, 30, 60},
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

TEST(SkinEditorDeliverables, EachCarriesItsOwnSkin) {
  // Two deliverables from the same code with different skins, loaded side by
  // side in one process: each editor is as large as its own background.
  struct Case {
    const char* path;
    int width, height;
  };
  const Case cases[] = {{TEST_EDITOR_EFFECT, 320, 200}, {TEST_EDITOR_WIDE_EFFECT, 400, 240}};
  VstHost hosts[2];
  EditorWindow windows[2];
  for (int i = 0; i < 2; ++i) {
    std::string error;
    ASSERT_TRUE(hosts[i].load(cases[i].path, error)) << error;
    hosts[i].open();
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].path);
    ERect* rect = nullptr;
    hosts[i].dispatch(effEditGetRect, 0, 0, &rect);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, cases[i].width);
    EXPECT_EQ(rect->bottom - rect->top, cases[i].height);
    std::memset(&windows[i], 0, sizeof(EditorWindow));
    declareEditorWindow(windows[i]);
    hosts[i].dispatch(effEditOpen, 0, 0, &windows[i]);
    ASSERT_NE(windows[i].frame, nullptr);
    EXPECT_EQ(windows[i].width, cases[i].width);
    EXPECT_EQ(windows[i].height, cases[i].height);
  }
  // Both open at once; the bottom-right corner of each shows its own
  // background's frame line, not the black of an undrawn window.
  for (int i = 0; i < 2; ++i) {
    CSurface shot(cases[i].width, cases[i].height);
    ASSERT_EQ(windows[i].readPixels(windows[i].frame, reinterpret_cast<uint8_t*>(shot.data()), cases[i].width,
                                    cases[i].height),
              1);
    EXPECT_EQ(shot.at(cases[i].width - 1, cases[i].height - 1), (CPixel{20, 22, 26, 255}));
    EXPECT_NE(shot.at(cases[i].width - 2, cases[i].height - 2), (CPixel{0, 0, 0, 255}));
    hosts[i].dispatch(effEditClose);
    EXPECT_EQ(windows[i].frame, nullptr);
  }
}

}  // namespace
