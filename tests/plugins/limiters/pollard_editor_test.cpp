// The Pollard editors opened in-process on a headless window: every control
// where its layout puts it, the status texts, the display following the
// control under the mouse, meters on idle and on suspend, the about overlay
// holding them, the power lamp; and through the host's editor command, a
// click and a drag reaching the host.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CAboutScreen.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "CParamDisplay.h"
#include "CPollardEditor.h"
#include "CPollardLevelerEffect.h"
#include "CPollardMultibandEffect.h"
#include "CPollardWarmthEffect.h"
#include "EditorWindow.h"
#include "HostCommands.h"
#include "PollardStatusText.h"
#include "ResourceTable.h"
#include "TempFolder.h"

namespace {

// Frames are stacked one below the other, so the bitmap is width by frameHeight * frames: id 10200
// in kCommon is 36 by 44.
struct Picture {
  long id;
  int width, frameHeight, frames;
};

// Plain pictures of the sizes the skins paint, installed as resources.
void installPictures(const std::vector<Picture>& pictures) {
  // Static, because the entries hold bare pointers into the encoded bytes, which must outlive this
  // call. The next call replaces both lists and the table, so just one case's pictures are
  // installed at a time.
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : pictures)
    bytes.push_back(BmpCodec::encode(CSurface(p.width, p.frameHeight * p.frames, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

const std::vector<Picture> kCommon = {{10200, 36, 22, 2}, {10300, 19, 18, 2}, {10301, 19, 18, 2}};

std::vector<Picture> with(std::vector<Picture> own) {
  own.insert(own.end(), kCommon.begin(), kCommon.end());
  return own;
}

// A control of the layout: its tag (or meter index) and top-left corner.
struct Placed {
  VstInt32 tag;
  int x, y;
};

// x is the normalised value, not decibels or hertz. An empty text means that the index has no
// status line.
struct StatusCase {
  VstInt32 index;
  float x;
  const char* text;
};

// Order matters in two lists. parameters[0] has to be the power switch (tag 1) and parameters[2]
// the "Out Ceiling" knob (tag 3), because the mouse test picks them by position; the meter test
// takes meters[0] and the last meter in the same way.
struct Case {
  const char* name;
  std::function<CTarnwellVST*()> make;
  std::vector<Picture> pictures;
  int width, height;
  std::vector<Placed> parameters;  // every parameter control
  std::vector<Placed> meters;      // by meter index
  VstInt32 aboutTag;
  bool metersStopWithAbout;
  std::vector<StatusCase> texts;
  VstInt32 firstMenuTag;  // the preset menu; save menu, next, previous, about follow
};

// Input Thres and Out Ceiling show 40x - 20 dB, so 0.75 gives +10.0; the gains show 24x - 12, so
// 0.25 gives -6.0. The value 20.0004 / 40 is 0.0004 dB above zero and must print as 0.0 without a
// plus sign, while 20.1 / 40 prints +0.1. The power lamp test takes Leveler as entry 0 and Warmth
// as entry 1, so new cases belong at the end.
const Case kCases[] = {
    {"Leveler",
     [] { return (CTarnwellVST*)new CPollardLevelerEffect(nullptr); },
     with({{10001, 880, 230, 1}, {10002, 520, 230, 1}, {10010, 64, 64, 101}, {10011, 48, 48, 5}, {10201, 40, 14, 2},
           {30000, 130, 36, 101}, {30001, 10, 150, 1}, {30002, 10, 150, 1}, {30003, 10, 150, 1}, {30004, 10, 150, 1},
           {30005, 16, 8, 6}, {30006, 16, 8, 6}}),
     880, 230,
     {{1, 629, 136}, {2, 106, 81}, {3, 716, 81}, {4, 255, 105}},
     {{11, 350, 58}, {12, 546, 58}, {13, 347, 47}, {14, 546, 47}, {15, 412, 83}},
     16, true,
     {{2, 0.5f, "Input Thres : 0.0 dB"},
      {2, 0.75f, "Input Thres : +10.0 dB"},
      {2, 1e-8f, "Input Thres : -20.0 dB"},
      {3, 20.0004f / 40.f, "Out Ceiling : 0.0 dB"},
      {3, 20.1f / 40.f, "Out Ceiling : +0.1 dB"},
      {3, 17.f / 40.f, "Out Ceiling : -3.0 dB"},
      {4, 0.f, "Recovery : Ultra-Fast"},
      {4, 0.25f, "Recovery : Fast"},
      {4, 0.5f, "Recovery : Medium"},
      {4, 0.75f, "Recovery : Slow"},
      {4, 1.f, "Recovery : Ultra-Slow"},
      {1, 1.f, ""},
      {7, 0.5f, ""}},
     6},
    {"Warmth",
     [] { return (CTarnwellVST*)new CPollardWarmthEffect(nullptr); },
     with({{10001, 710, 540, 1}, {10002, 600, 400, 1}, {10010, 64, 64, 101}, {10011, 48, 48, 5}, {10012, 48, 48, 81},
           {10013, 48, 48, 81}, {10014, 48, 48, 81}, {10015, 48, 48, 81}, {10020, 30, 18, 2}, {10021, 30, 18, 2},
           {20000, 120, 36, 101}, {20001, 10, 150, 1}, {20002, 10, 150, 1}, {20003, 10, 150, 1}, {20004, 10, 150, 1},
           {20005, 16, 8, 6}, {20006, 16, 8, 6}}),
     710, 540,
     {{1, 263, 500}, {2, 53, 82}, {3, 429, 82}, {4, 257, 239}, {5, 247, 411}, {6, 72, 301}, {7, 423, 301}, {8, 103, 427},
      {9, 391, 427}, {10, 50, 390}, {11, 480, 390}, {12, 37, 470}, {13, 493, 470}},
     {{20, 240, 79}, {21, 176, 44}, {22, 376, 44}, {23, 179, 55}, {24, 375, 55}},
     25, true,
     {{4, 1.f, "Mode : Pumping"},
      {4, 0.f, "Mode : Minimum"},
      {4, 0.5f, "Mode : Medium"},
      {5, 0.f, "Recovery : 10.0 ms"},
      {5, 1.f, "Recovery : 999.0 ms"},
      {6, 0.f, "Low Freq : 60.0 Hz"},
      {6, 1.f, "Low Freq : 800.0 Hz"},
      {7, 0.f, "High Freq : 1.2 KHz"},
      {7, 1.f, "High Freq : 16.0 KHz"},
      {8, 0.5f, "Low Gain : 0.0 dB"},
      {8, 0.75f, "Low Gain : +6.0 dB"},
      {9, 0.f, "High Gain : -12.0 dB"},
      {3, 0.55f, "Out Ceiling : +2.0 dB"},
      {10, 1.f, ""},
      {13, 1.f, ""},
      {20, 0.5f, ""}},
     15},
    {"Multiband",
     [] { return (CTarnwellVST*)new CPollardMultibandEffect(nullptr); },
     with({{10001, 710, 600, 1}, {10002, 600, 400, 1}, {10010, 64, 64, 101}, {10012, 48, 48, 81}, {10013, 48, 48, 5},
           {10014, 48, 48, 81}, {10015, 48, 48, 81}, {10020, 30, 18, 2}, {10021, 30, 18, 2}, {10022, 30, 18, 2},
           {20000, 120, 36, 101}, {20001, 10, 150, 1}, {20002, 10, 150, 1}, {20003, 10, 150, 1}, {20004, 10, 150, 1},
           {20005, 16, 8, 6}, {20006, 16, 8, 6}, {30000, 60, 40, 101}}),
     710, 600,
     {{1, 263, 553}, {2, 53, 82}, {3, 429, 82}, {4, 186, 317}, {5, 331, 317}, {6, 72, 354}, {7, 423, 354}, {8, 50, 443},
      {9, 480, 443}, {10, 103, 480}, {11, 247, 459}, {12, 391, 480}, {13, 87, 278}, {14, 263, 304}, {15, 438, 278},
      {16, 506, 215}},
     {{23, 240, 80}, {24, 98, 219}, {25, 243, 219}, {26, 388, 219}, {27, 176, 44}, {28, 376, 44}, {29, 179, 55},
      {30, 375, 55}},
     31, false,
     {{4, 0.25f, "Recovery : Fast"},
      {5, 0.75f, "Mode : Hard"},
      {6, 0.f, "Low-X-Over : 60.0 Hz"},
      {7, 1.f, "High-X-Over : 7.2 KHz"},
      {7, 0.f, "High-X-Over : 1.2 KHz"},
      {10, 1.f, "Low Gain : +12.0 dB"},
      {11, 0.25f, "Mid Gain : -6.0 dB"},
      {12, 0.5f, "High Gain : 0.0 dB"},
      {2, 0.f, "Input Thres : -20.0 dB"},
      {14, 1.f, ""},
      {16, 1.f, ""}},
     18},
};

// Holds one effect, its editor and a headless window for the length of a test. The constructor
// leaves the editor closed, so open() has to come before anything that reaches for a control.
class Opened {
 public:
  explicit Opened(const Case& c) {
    // The pictures go in before the effect is built, so they are in the table by the time anything
    // of the editor is created.
    installPictures(c.pictures);
    effect.reset(c.make());
    editor = dynamic_cast<CPollardEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  ~Opened() {
    // This runs before the members are destroyed, so the editor closes while its effect still
    // exists, and the window is withdrawn after that. The isOpen check covers a test that has
    // already closed the editor itself.
    if (editor && editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // ASSERT_TRUE returns only from this function: if opening fails, the failure is recorded but the
  // calling test goes on.
  void open() { ASSERT_TRUE(editor->open(&window)); }
  // Builds the text again from the last parameter and the value held by the display instead of
  // reading drawn pixels, so a stale index or value shows here.
  std::string status() {
    char text[kPollardStatusTextSize] = {0};
    editor->statusText(editor->getLastParameter(), editor->getStatusDisplay()->getValue(), text);
    return text;
  }
  // Only reports the new position, with no button held; callers run idle() before they look at the
  // display.
  void hover(int x, int y) {
    CPoint where(x, y);
    editor->getFrame()->onMouseMoved(where, 0);
  }
  // Feeds a constant level to both inputs and discards the outputs; what the tests use is the
  // change in the effect's meters.
  void play(float level, int frames = 4096) {
    std::vector<float> in(frames, level), outL(frames), outR(frames);
    float* ins[2] = {in.data(), in.data()};
    float* outs[2] = {outL.data(), outR.data()};
    effect->processBlock(ins, outs, frames, 2, 2);
  }

  std::unique_ptr<CTarnwellVST> effect;
  CPollardEditor* editor = nullptr;
  EditorWindow window;
};

}  // namespace

TEST(PollardEditor, EveryControlSitsWhereTheLayoutPutsIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    ASSERT_NE(o.editor, nullptr);
    o.open();
    EXPECT_EQ(o.editor->getFrame()->getWidth(), c.width);
    EXPECT_EQ(o.editor->getFrame()->getHeight(), c.height);
    for (const Placed& p : c.parameters) {
      CControl* control = o.editor->getControlByTag(p.tag);
      ASSERT_NE(control, nullptr) << p.tag;
      // The general lookup and the parameter lookup must find the same object, and its value must
      // match the effect right after opening.
      EXPECT_EQ(control, o.editor->getParameterControl(p.tag)) << p.tag;
      EXPECT_EQ(control->getViewSize().left, p.x) << p.tag;
      EXPECT_EQ(control->getViewSize().top, p.y) << p.tag;
      EXPECT_FLOAT_EQ(control->getValue(), o.effect->getParameter(p.tag)) << p.tag;
    }
    for (const Placed& m : c.meters) {
      CControl* meter = o.editor->getMeterByIndex(m.tag);
      ASSERT_NE(meter, nullptr) << m.tag;
      EXPECT_EQ(meter->getViewSize().left, m.x) << m.tag;
      EXPECT_EQ(meter->getViewSize().top, m.y) << m.tag;
    }
    ASSERT_NE(o.editor->getAboutScreen(), nullptr);
    EXPECT_EQ(o.editor->getAboutScreen()->getTag(), c.aboutTag);
    // The five tags run on without a gap and end just before the first meter: Leveler has 6 to 10
    // with meters from 11, Warmth 15 to 19, Multiband 18 to 22.
    EXPECT_EQ(o.editor->getPresetMenu()->getTag(), c.firstMenuTag);
    EXPECT_EQ(o.editor->getManageMenu()->getTag(), c.firstMenuTag + 1);
    EXPECT_EQ(o.editor->getNextButton()->getTag(), c.firstMenuTag + 2);
    EXPECT_EQ(o.editor->getPreviousButton()->getTag(), c.firstMenuTag + 3);
    EXPECT_EQ(o.editor->getAboutMenu()->getTag(), c.firstMenuTag + 4);
    o.editor->close();
    // Closing drops the controls while the editor object lives on, so lookups must give null and
    // not a stale pointer.
    EXPECT_EQ(o.editor->getControlByTag(2), nullptr);
    EXPECT_EQ(o.editor->getStatusDisplay(), nullptr);
  }
}

TEST(PollardEditor, StatusTexts) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    for (const StatusCase& s : c.texts) {
      char text[kPollardStatusTextSize] = {0};
      // The editor is not opened in this test, so the text has to come from index and value alone.
      o.editor->statusText(s.index, s.x, text);
      EXPECT_STREQ(text, s.text) << s.index << " " << s.x;
    }
  }
}

TEST(PollardEditor, StatusDisplayFollowsSettingsAndTheMouse) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    EXPECT_EQ(o.status(), "");
    // A host change names its parameter.
    o.effect->setParameter(2, 0.75f);
    // A host change needs no idle: the last parameter, the text and the control are up to date as
    // soon as setParameter returns.
    EXPECT_EQ(o.editor->getLastParameter(), 2);
    EXPECT_EQ(o.status(), "Input Thres : +10.0 dB");
    EXPECT_FLOAT_EQ(o.editor->getControlByTag(2)->getValue(), 0.75f);
    // Over a knob: its text at the current value; at 0 the display gets
    // 1e-8, the bottom of the range.
    o.effect->setParameter(3, 0.f);
    const Placed& knob = c.parameters[2];  // "Out Ceiling"
    o.hover(knob.x + 5, knob.y + 5);
    o.editor->idle();
    EXPECT_EQ(o.editor->getLastParameter(), 3);
    // The display holds 0 when nothing is under the mouse, as checked further down; 1e-8 keeps a
    // knob at 0 apart from that, and 40 * 1e-8 - 20 still prints as -20.0.
    EXPECT_EQ(o.editor->getStatusDisplay()->getValue(), 1e-8f);
    EXPECT_EQ(o.status(), "Out Ceiling : -20.0 dB");
    // Over the power switch or the empty background: nothing.
    const Placed& power = c.parameters[0];
    o.hover(power.x + 3, power.y + 3);
    o.editor->idle();
    // The switch is recognised, as tag 1, but has no text, whereas the background below gives 0.
    // The empty status alone would not tell the two apart.
    EXPECT_EQ(o.editor->getLastParameter(), 1);
    EXPECT_EQ(o.status(), "");
    o.hover(c.width - 2, c.height - 2);
    o.editor->idle();
    EXPECT_EQ(o.editor->getLastParameter(), 0);
    EXPECT_EQ(o.editor->getStatusDisplay()->getValue(), 0.f);
    EXPECT_EQ(o.status(), "");
  }
}

TEST(PollardEditor, MetersMoveOnIdleAndStandStillUnderTheAbout) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    o.effect->setParameter(2, 1.f);  // +20 dB in
    // At +20 dB the 0.5 becomes 5, well over full scale, which gives the meters something to show.
    o.play(0.5f);
    o.editor->idle();
    int moving = 0;
    for (const Placed& m : c.meters) {
      const float value = o.editor->getMeterByIndex(m.tag)->getValue();
      EXPECT_EQ(value, o.effect->getParameter(m.tag)) << m.tag;
      if (value > 0.01f) ++moving;
    }
    // The equality above would also pass with every meter at rest; this asks for real movement.
    EXPECT_GE(moving, 3);
    // With the about overlay shown idle leaves everything standing.
    CPoint inside(o.editor->getAboutScreen()->getViewSize().left + 2, o.editor->getAboutScreen()->getViewSize().top + 2);
    o.editor->getAboutScreen()->onMouseDown(inside, kLButton);
    ASSERT_EQ(o.editor->getAboutScreen()->getValue(), 1.f);
    o.editor->idle();  // paints the picture
    ASSERT_TRUE(o.editor->getAboutScreen()->isAboutShown());
    const Placed& peak = c.meters.back();
    const float before = o.editor->getMeterByIndex(peak.tag)->getValue();
    // A second of silence moves the effect's own meter away from the drawn value, so a control
    // that still followed it would be noticed.
    o.play(0.f, 44100);
    o.editor->idle();
    EXPECT_EQ(o.editor->getMeterByIndex(peak.tag)->getValue(), before);
    // A suspend clears the levels; the meters show it at the first idle
    // without the overlay.
    o.effect->suspend();
    o.editor->idle();
    // The control keeps the level from the loud block while the effect has been cleared, so the
    // two must differ until the overlay is gone.
    EXPECT_NE(o.editor->getMeterByIndex(c.meters[0].tag)->getValue(), o.effect->getParameter(c.meters[0].tag));
    o.editor->getAboutScreen()->hideAbout();
    o.effect->suspend();
    o.editor->idle();
    for (const Placed& m : c.meters)
      EXPECT_EQ(o.editor->getMeterByIndex(m.tag)->getValue(), o.effect->getParameter(m.tag)) << m.tag;
  }
}

TEST(PollardEditor, PowerLampShowsTheInverse) {
  Opened o(kCases[0]);
  o.open();
  ASSERT_NE(o.editor->getPowerLamp(), nullptr);
  // The lamp shows 1 minus parameter 1, so it is lit while the parameter is 0. The switch with tag
  // 1 shows the parameter itself.
  EXPECT_EQ(o.editor->getPowerLamp()->getValue(), 1.f);
  o.effect->setParameter(1, 1.f);
  EXPECT_EQ(o.editor->getPowerLamp()->getValue(), 0.f);
  EXPECT_EQ(o.editor->getControlByTag(1)->getValue(), 1.f);
  o.effect->setParameter(1, 0.f);
  EXPECT_EQ(o.editor->getPowerLamp()->getValue(), 1.f);
  // Warmth and Multiband have none.
  Opened w(kCases[1]);
  w.open();
  EXPECT_EQ(w.editor->getPowerLamp(), nullptr);
}

namespace {

// The last line the host printed for the parameter at index.
std::string lastParameterLine(const std::string& output, VstInt32 index) {
  // The space after the number keeps index 1 from matching "parameter 12".
  const std::string prefix = "parameter " + std::to_string(index) + " ";
  // Searching from the end finds the newest line, since the host can print several for the same
  // parameter.
  size_t at = output.rfind(prefix);
  if (at == std::string::npos) return "";
  // If no newline follows, find returns npos and the huge count makes substr stop at the end of
  // the text.
  return output.substr(at, output.find('\n', at) - at);
}

// The positions come from the layouts in kCases and have to move with them: Leveler's power switch
// has its corner at 629,136, and 640,142 lies 11 and 6 pixels inside. A drag is written as
// start:distance; 138,113 is the "Input Thres" corner 106,81 plus 32 each way, and 0,-40 pulls up
// by 40 pixels.
struct Deliverable {
  const char* file;
  const char* product;
  VstInt32 numParams;
  int powerX, powerY;  // inside the power switch
  const char* drag;    // on the "Input Thres" knob
};

const Deliverable kDeliverables[] = {
    {"PollardLeveler", "Pollard Leveler", 5, 640, 142, "138,113:0,-40"},
    {"PollardWarmth", "Pollard Warmth", 14, 275, 506, "85,114:0,-40"},
    {"PollardMultiband", "Pollard Multiband", 17, 275, 559, "85,114:0,-40"},
};

}  // namespace

// Clicks and drags through the host's headless editor reach the host as
// automation of the parameter.
TEST(PollardEditor, ClicksAndDragsReachTheHost) {
  for (const Deliverable& d : kDeliverables) {
    SCOPED_TRACE(d.file);
    const TempFolder temp;
    ASSERT_FALSE(temp.path().empty());
    const std::string& folder = temp.path();
    int status = 0;
    const std::string output = runBundleEditor(
        d.file, folder,
        "--click " + std::to_string(d.powerX) + "," + std::to_string(d.powerY) + " --drag " + d.drag + " --idle 100",
        status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("parameter 1 Power: 0.000000 -> 1.000000 (On)"), std::string::npos) << output;
    // The click is checked for its full step from 0 to 1. For the drag only the starting value is
    // fixed, 0.5 or 0 dB; where it ends is left open.
    const std::string input = lastParameterLine(output, 2);
    EXPECT_NE(input.find("Input Thres: 0.500000 -> "), std::string::npos) << output;
  }
}
