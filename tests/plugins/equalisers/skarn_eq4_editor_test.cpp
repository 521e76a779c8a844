// The Skarn Equalizer Type 4 editor opened in-process on a headless window:
// every control and the header strip where the skin puts them, the status
// texts following the last parameter, meters moving on idle.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CAnimKnob.h"
#include "CButtonMenu.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CSkarnEqualizerEditor.h"
#include "CSkarnEqualizerType4Effect.h"
#include "CStaticText.h"
#include "CVuMeter.h"
#include "EditorWindow.h"
#include "ResourceTable.h"

using E = CSkarnEqualizerType4Effect;

namespace {

struct Picture {
  long id;
  int width, height;
};

const Picture kPictures[] = {{10001, 660, 198}, {10002, 67, 4355}, {10200, 60, 30}, {10201, 61, 30},
                             {10300, 19, 36},   {10301, 19, 36},   {10500, 5, 46},  {10501, 5, 46},
                             {30001, 37, 682}};

void installPictures() {
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : kPictures)
    bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{kPictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

class Opened {
 public:
  Opened() {
    installPictures();
    effect.reset(new E(nullptr));
    editor = static_cast<CSkarnEqualizerEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
    EXPECT_TRUE(editor->open(&window));
  }
  ~Opened() {
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  std::string status() {
    char text[E::kStatusTextSize] = {0};
    editor->statusText(editor->getStatusDisplay()->getValue(), text);
    return text;
  }

  std::unique_ptr<E> effect;
  CSkarnEqualizerEditor* editor = nullptr;
  EditorWindow window;
};

}  // namespace

TEST(SkarnEq4Editor, EveryControlWhereTheSkinPutsIt) {
  Opened o;
  EXPECT_EQ(o.editor->getFrame()->getWidth(), 660);
  EXPECT_EQ(o.editor->getFrame()->getHeight(), 198);
  enum class Kind { Button, Knob, Movie, Leds };
  const struct {
    VstInt32 tag;
    Kind kind;
    int left, top, width, height;
  } rows[] = {
      {1, Kind::Button, 554, 127, 60, 15}, {2, Kind::Knob, 74, 90, 67, 67},    {4, Kind::Knob, 233, 90, 67, 67},
      {3, Kind::Knob, 395, 90, 67, 67},    {5, Kind::Button, 243, 48, 61, 15}, {12, Kind::Leds, 202, 96, 5, 46},
      {13, Kind::Leds, 328, 96, 5, 46},    {14, Kind::Movie, 533, 54, 37, 62}, {15, Kind::Movie, 585, 54, 37, 62},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.tag);
    CControl* c = o.editor->getControlByTag(r.tag);
    ASSERT_NE(c, nullptr);
    switch (r.kind) {
      case Kind::Button: EXPECT_NE(dynamic_cast<COnOffButton*>(c), nullptr); break;
      case Kind::Knob: EXPECT_NE(dynamic_cast<CAnimKnob*>(c), nullptr); break;
      case Kind::Movie: EXPECT_NE(dynamic_cast<CMovieBitmap*>(c), nullptr); break;
      case Kind::Leds: EXPECT_NE(dynamic_cast<CVuMeter*>(c), nullptr); break;
    }
    EXPECT_EQ(c->getViewSize(), CRect(r.left, r.top, r.left + r.width, r.top + r.height));
    if (r.tag <= 5) {
      EXPECT_FLOAT_EQ(c->getValue(), o.effect->getParameter(r.tag));
    }
  }
  // The header strip sits where this skin has it.
  EXPECT_EQ(o.editor->getManageMenu()->getViewSize(), CRect(183, 6, 222, 23));
  EXPECT_EQ(o.editor->getManageMenu()->getTag(), 8);
  EXPECT_EQ(o.editor->getProgramNameText()->getViewSize(), CRect(245, 7, 415, 21));
  EXPECT_EQ(o.editor->getPresetMenu()->getViewSize(), CRect(245, 7, 415, 21));
  EXPECT_EQ(o.editor->getPresetMenu()->getTag(), 7);
  EXPECT_EQ(o.editor->getPreviousButton()->getViewSize(), CRect(224, 6, 243, 24));
  EXPECT_EQ(o.editor->getPreviousButton()->getTag(), 10);
  EXPECT_EQ(o.editor->getNextButton()->getViewSize(), CRect(418, 6, 437, 24));
  EXPECT_EQ(o.editor->getNextButton()->getTag(), 9);
  EXPECT_EQ(o.editor->getAboutMenu()->getViewSize(), CRect(438, 6, 477, 22));
  EXPECT_EQ(o.editor->getAboutMenu()->getTag(), 11);
  EXPECT_EQ(o.editor->getStatusDisplay()->getViewSize(), CRect(485, 5, 668, 26));
}

TEST(SkarnEq4Editor, StatusFollowsTheLastParameterAndMetersMove) {
  Opened o;
  EXPECT_EQ(o.status(), "Bypass : Off");
  const struct {
    VstInt32 index;
    float value;
    const char* text;
  } rows[] = {{2, 0.8f, "Bass : 9.0 dB"},          {3, 0.1f, "Treble : -12.0 dB"},
              {4, 1.f, "Mater Level : 20.0 dB"},  {5, 0.f, "Limiter : Off"},
              {1, 1.f, "Bypass : On"}};
  for (const auto& r : rows) {
    o.effect->setParameter(r.index, r.value);
    EXPECT_EQ(o.editor->getLastIndex(), r.index);
    EXPECT_FLOAT_EQ(o.editor->getControlByTag(r.index)->getValue(), r.value);
    EXPECT_EQ(o.status(), r.text);
  }
  o.effect->setParameter(1, 0.f);
  o.effect->setParameter(4, 0.5f);
  std::vector<float> left(2048, 0.6f), right(2048, 0.3f), outL(2048), outR(2048);
  float* in[2] = {left.data(), right.data()};
  float* out[2] = {outL.data(), outR.data()};
  o.effect->processBlock(in, out, 2048, 2, 2);
  o.editor->idle();
  for (VstInt32 tag : {12, 13, 14, 15}) {
    const float value = o.effect->getParameter(tag);
    EXPECT_GT(value, 0.5f) << tag;
    EXPECT_EQ(o.editor->getControlByTag(tag)->getValue(), value) << tag;
  }
  EXPECT_NEAR(o.editor->getControlByTag(14)->getValue(), std::pow(0.6, 0.485), 1e-4);
  EXPECT_NEAR(o.editor->getControlByTag(15)->getValue(), std::pow(0.3, 0.485), 1e-4);
}
