// The Skarn equaliser editors opened in-process on a headless window: every
// control of the layout with its kind and place, the status display's
// texts, controls following the effect, meters moving on idle.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CAnimKnob.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnEqualizerEditor.h"
#include "CSkarnEqualizerType1Effect.h"
#include "CSkarnEqualizerType2Effect.h"
#include "CSkarnEqualizerType3Effect.h"
#include "CVerticalSwitch.h"
#include "CVuMeter.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

namespace {

struct Picture {
  long id;
  int width, height;  // the whole strip
};

enum class Kind { Button, Knob, VSwitch, HSwitch, Movie, Leds };

struct Control {
  VstInt32 tag;
  Kind kind;
  int left, top, width, height;
};

struct Case {
  const char* name;
  const char* file;
  const char* product;
  int width, height;
  std::vector<Picture> pictures;
  std::function<CSkarnEqualizerEffect*()> make;
  std::vector<Control> controls;
  VstInt32 knob;  // a knob and a value with its status text
  float knobValue;
  const char* knobText;
};

std::vector<Control> type1Controls() {
  std::vector<Control> c = {{1, Kind::Button, 614, 161, 60, 15},  {26, Kind::Button, 614, 138, 61, 15},
                            {27, Kind::Button, 368, 138, 62, 28}, {24, Kind::VSwitch, 75, 68, 33, 98},
                            {25, Kind::VSwitch, 692, 68, 33, 98}, {2, Kind::Knob, 130, 49, 67, 67},
                            {3, Kind::Knob, 604, 49, 67, 67},     {34, Kind::Movie, 246, 78, 99, 61},
                            {35, Kind::Movie, 455, 78, 99, 61}};
  for (int band = 0; band < 5; ++band) {
    const int x = 133 * band;
    c.push_back({7 + 4 * band, Kind::Button, 150 + x, 214, 33, 13});
    c.push_back({6 + 4 * band, Kind::Knob, 91 + x, 203, 34, 34});
    c.push_back({4 + 4 * band, Kind::Knob, 101 + x, 272, 67, 67});
    c.push_back({5 + 4 * band, Kind::Knob, 101 + x, 381, 67, 67});
  }
  return c;
}

const std::vector<Picture> kCommon = {{10002, 67, 67 * 65}, {10003, 34, 34 * 65}, {10200, 60, 30},
                                      {10300, 19, 36},      {10301, 19, 36}};

std::vector<Picture> with(std::vector<Picture> own) {
  own.insert(own.end(), kCommon.begin(), kCommon.end());
  return own;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> kCases = {
      {"Type 1", "SkarnEqualizerType1", "Skarn Equalizer Type 1", 800, 472,
       with({{10001, 800, 472}, {10100, 62, 56}, {10101, 33, 588}, {10102, 33, 588}, {10201, 61, 30},
             {10202, 33, 26}, {30000, 99, 6100}}),
       [] { return (CSkarnEqualizerEffect*)new CSkarnEqualizerType1Effect(nullptr); }, type1Controls(), 13, 1.f,
       "MF Freq : 5.50 KHz"},
      {"Type 2", "SkarnEqualizerType2", "Skarn Equalizer Type 2", 800, 496,
       with({{10001, 800, 496}, {10201, 60, 30}, {10202, 33, 26}, {30000, 99, 6100}}),
       [] { return (CSkarnEqualizerEffect*)new CSkarnEqualizerType2Effect(nullptr); },
       {{1, Kind::Button, 631, 80, 60, 15},   {23, Kind::Button, 631, 56, 60, 15},  {2, Kind::Knob, 113, 134, 67, 67},
        {3, Kind::Knob, 231, 154, 67, 67},    {4, Kind::Knob, 247, 60, 34, 34},     {18, Kind::Knob, 502, 154, 67, 67},
        {19, Kind::Knob, 621, 134, 67, 67},   {20, Kind::Knob, 518, 60, 34, 34},    {6, Kind::Knob, 97, 296, 67, 67},
        {8, Kind::Knob, 211, 296, 67, 67},    {7, Kind::Knob, 153, 400, 67, 67},    {10, Kind::Knob, 307, 400, 67, 67},
        {12, Kind::Knob, 422, 400, 67, 67},   {11, Kind::Knob, 366, 296, 67, 67},   {14, Kind::Knob, 522, 296, 67, 67},
        {16, Kind::Knob, 636, 296, 67, 67},   {15, Kind::Knob, 578, 400, 67, 67},   {5, Kind::Button, 253, 112, 33, 13},
        {21, Kind::Button, 524, 112, 33, 13}, {9, Kind::Button, 175, 277, 33, 13},  {13, Kind::Button, 388, 383, 33, 13},
        {17, Kind::Button, 600, 277, 33, 13}, {22, Kind::Knob, 382, 193, 34, 34},   {30, Kind::Movie, 350, 77, 99, 61}},
       7, 1.f, "LMF Freq : 16.00 KHz"},
      {"Type 3", "SkarnEqualizerType3", "Skarn Equalizer Type 3", 800, 262,
       with({{10001, 800, 262}, {10100, 61, 30}, {10101, 60, 68}, {10500, 5, 46}, {10501, 5, 46}}),
       [] { return (CSkarnEqualizerEffect*)new CSkarnEqualizerType3Effect(nullptr); },
       {{1, Kind::Button, 622, 229, 60, 15}, {12, Kind::Button, 622, 204, 61, 15}, {3, Kind::HSwitch, 120, 59, 60, 17},
        {9, Kind::HSwitch, 488, 59, 60, 17}, {2, Kind::Knob, 116, 99, 67, 67},    {4, Kind::Knob, 132, 196, 34, 34},
        {5, Kind::Knob, 239, 99, 67, 67},    {6, Kind::Knob, 362, 99, 67, 67},    {7, Kind::Knob, 317, 196, 34, 34},
        {8, Kind::Knob, 485, 99, 67, 67},    {10, Kind::Knob, 501, 196, 34, 34},  {11, Kind::Knob, 613, 99, 67, 67},
        {19, Kind::Leds, 586, 105, 5, 46},   {20, Kind::Leds, 702, 105, 5, 46}},
       6, 1.f, "Middle Freq : 5.00 KHz"},
  };
  return kCases;
}

void installPictures(const std::vector<Picture>& pictures) {
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : pictures)
    bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{pictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

bool isKind(CControl* c, Kind k) {
  switch (k) {
    case Kind::Button: return dynamic_cast<COnOffButton*>(c) != nullptr;
    case Kind::Knob: return dynamic_cast<CAnimKnob*>(c) != nullptr;
    case Kind::VSwitch: return dynamic_cast<CVerticalSwitch*>(c) != nullptr;
    case Kind::HSwitch: return dynamic_cast<CHorizontalSwitch*>(c) != nullptr;
    case Kind::Movie: return dynamic_cast<CMovieBitmap*>(c) != nullptr;
    case Kind::Leds: return dynamic_cast<CVuMeter*>(c) != nullptr;
  }
  return false;
}

class Opened {
 public:
  explicit Opened(const Case& c) {
    installPictures(c.pictures);
    effect.reset(c.make());
    editor = static_cast<CSkarnEqualizerEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  ~Opened() {
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  void open() { ASSERT_TRUE(editor->open(&window)); }
  std::string status() {
    char text[CSkarnEqualizerEffect::kStatusTextSize] = {0};
    editor->statusText(editor->getStatusDisplay()->getValue(), text);
    return text;
  }

  std::unique_ptr<CSkarnEqualizerEffect> effect;
  CSkarnEqualizerEditor* editor = nullptr;
  EditorWindow window;
};

}  // namespace

TEST(SkarnEqEditor, EveryControlOfTheLayout) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    EXPECT_EQ(o.editor->getFrame()->getWidth(), c.width);
    EXPECT_EQ(o.editor->getFrame()->getHeight(), c.height);
    for (const Control& want : c.controls) {
      SCOPED_TRACE(want.tag);
      CControl* got = o.editor->getControlByTag(want.tag);
      ASSERT_NE(got, nullptr);
      EXPECT_TRUE(isKind(got, want.kind));
      const CRect r = got->getViewSize();
      EXPECT_EQ(r.left, want.left);
      EXPECT_EQ(r.top, want.top);
      EXPECT_EQ(r.getWidth(), want.width);
      EXPECT_EQ(r.getHeight(), want.height);
      if (want.kind != Kind::Movie && want.kind != Kind::Leds) {
        EXPECT_FLOAT_EQ(got->getValue(), o.effect->getParameter(want.tag));
      }
    }
    const VstInt32 n = o.effect->getNumParams();
    ASSERT_NE(o.editor->getPresetMenu(), nullptr);
    EXPECT_EQ(o.editor->getPresetMenu()->getTag(), n + 1);
    EXPECT_EQ(o.editor->getManageMenu()->getTag(), n + 2);
    EXPECT_EQ(o.editor->getNextButton()->getTag(), n + 3);
    EXPECT_EQ(o.editor->getPreviousButton()->getTag(), n + 4);
    EXPECT_EQ(o.editor->getAboutMenu()->getTag(), n + 5);
    EXPECT_EQ(o.editor->getStatusDisplay()->getViewSize(), CRect(555, 5, 738, 26));
  }
}

TEST(SkarnEqEditor, Type1OpensWithTheFiltersOffAndOutputMeters) {
  Opened o(cases()[0]);
  o.open();
  EXPECT_EQ(o.editor->getControlByTag(24)->getValue(), 1.f);
  EXPECT_EQ(o.editor->getControlByTag(25)->getValue(), 1.f);
  EXPECT_EQ(o.editor->getControlByTag(27)->getValue(), 1.f);
  EXPECT_EQ(o.status(), "Bypass : Off");
}

TEST(SkarnEqEditor, StatusDisplayShowsTheLastParameter) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    EXPECT_EQ(o.status(), "Bypass : Off");
    o.effect->setParameter(c.knob, c.knobValue);
    EXPECT_EQ(o.editor->getLastIndex(), c.knob);
    EXPECT_FLOAT_EQ(o.editor->getControlByTag(c.knob)->getValue(), o.effect->getParameter(c.knob));
    EXPECT_EQ(o.status(), c.knobText);
    // An index without a control becomes the last index all the same.
    o.editor->setParameter(0, 1.f);
    EXPECT_EQ(o.editor->getLastIndex(), 0);
    EXPECT_EQ(o.status(), "");
    o.effect->setParameter(c.knob, c.knobValue);
    // Closed, the last index survives; reopened, the display formats 0.
    o.editor->close();
    EXPECT_EQ(o.editor->getControlByTag(c.knob), nullptr);
    o.effect->setParameter(1, 1.f);  // closed: the editor keeps its index
    o.open();
    EXPECT_EQ(o.editor->getLastIndex(), c.knob);
    EXPECT_EQ(o.editor->getControlByTag(1)->getValue(), 1.f);
    EXPECT_EQ(o.editor->getStatusDisplay()->getValue(), 0.f);
    char expected[CSkarnEqualizerEffect::kStatusTextSize];
    o.effect->getStatusText(c.knob, 0.f, expected);
    EXPECT_EQ(o.status(), expected);
  }
  // Type 1's first band gain at 0 reads -17 dB.
  Opened o(cases()[0]);
  o.open();
  o.effect->setParameter(4, 0.3f);
  o.editor->close();
  o.open();
  EXPECT_EQ(o.status(), "LF Gain : -17.0 dB");
}

TEST(SkarnEqEditor, MetersFollowTheEffectOnIdle) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Opened o(c);
    o.open();
    std::vector<float> loud(2048, 0.7f), outL(2048), outR(2048);
    float* in[2] = {loud.data(), loud.data()};
    float* out[2] = {outL.data(), outR.data()};
    o.effect->processBlock(in, out, 2048, 2, 2);
    o.editor->idle();
    for (const Control& m : c.controls) {
      if (m.kind != Kind::Movie && m.kind != Kind::Leds) continue;
      const float value = o.effect->getParameter(m.tag);
      EXPECT_GT(value, 0.4f) << m.tag;
      EXPECT_EQ(o.editor->getControlByTag(m.tag)->getValue(), value) << m.tag;
    }
  }
}
