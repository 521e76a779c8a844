// The K-Graphic EQ editor opened in-process on a headless window: every
// control with its kind, place and tag, controls and value texts following
// the effect, the meter following on idle; and through the host's editor
// command, clicks and drags reaching the host as automation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "CKGraphicEQEditor.h"
#include "CKGraphicEQEffect.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CParamDisplay.h"
#include "CTarnwellSlider.h"
#include "EditorWindow.h"
#include "HostCommands.h"
#include "ResourceTable.h"
#include "TempFolder.h"

namespace {

using Fx = CKGraphicEQEffect;

// Only the sizes count in these tests, because the views take their cells from them; the pixels
// are a flat grey.
struct Picture {
  long id;
  int width, height;  // the whole strip
};

// Some strips stack several cells vertically: picture 500 is 5895 high, which is 131 meter cells
// of 45, 400 holds three switch positions of 12, and 133 and 134 hold two button states of 15.
const Picture kPictures[] = {{128, 676, 281}, {129, 8, 170}, {130, 8, 170}, {131, 8, 112},  {132, 8, 112},
                             {133, 49, 30},   {134, 49, 30}, {135, 101, 8}, {136, 101, 8},  {400, 100, 36},
                             {500, 109, 5895}};

// The entries point into the encoded buffers, so both vectors are static and outlive the call.
// Each call rebuilds them, which ends the life of the buffers from the call before.
void installPictures() {
  static std::vector<std::vector<uint8_t>> bytes;
  static std::vector<ResourceEntry> entries;
  bytes.clear();
  entries.clear();
  for (const Picture& p : kPictures) bytes.push_back(BmpCodec::encode(CSurface(p.width, p.height, CPixel{70, 70, 70, 255})));
  for (size_t i = 0; i < bytes.size(); ++i)
    entries.push_back(ResourceEntry{kPictures[i].id, nullptr, bytes[i].data(), bytes[i].size()});
  // Emptying the table first keeps repeated fixtures from piling up entries with the same ids.
  ResourceTable::instance().clear();
  ResourceTable::instance().add(entries.data(), entries.size());
}

class Opened {
 public:
  Opened() {
    installPictures();
    effect.reset(new Fx(nullptr));
    editor = static_cast<CKGraphicEQEditor*>(effect->getEditor());
    std::memset(&window, 0, sizeof window);
    declareEditorWindow(window);
  }
  // The body runs before the members are destroyed, so the editor closes while the effect and the
  // window still exist. The check covers tests that closed it themselves.
  ~Opened() {
    if (editor->isOpen()) editor->close();
    retractEditorWindow(window);
  }
  // ASSERT_TRUE needs a void function, which a constructor is not.
  void open() { ASSERT_TRUE(editor->open(&window)); }

  std::unique_ptr<Fx> effect;
  CKGraphicEQEditor* editor = nullptr;
  EditorWindow window;
};

// The null check comes first because the reads below dereference the view.
void expectRect(CView* view, int left, int top, int width, int height) {
  ASSERT_NE(view, nullptr);
  const CRect& r = view->getViewSize();
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.getWidth(), width);
  EXPECT_EQ(r.getHeight(), height);
}

std::string runHostEditor(const std::string& documents, const std::string& events, int& status) {
  return runBundleEditor("K-GraphicEQ", documents, events, status);
}

}  // namespace

TEST(KGraphicEditor, EveryControlInItsPlace) {
  Opened o;
  o.open();
  EXPECT_EQ(o.editor->getFrame()->getWidth(), 676);
  EXPECT_EQ(o.editor->getFrame()->getHeight(), 281);
  struct Row {
    VstInt32 tag;
    int left, top, width, height;
  };
  std::vector<Row> faders;
  // A band's tag is its parameter index, and the columns stand 25 pixels apart: band 0 is at x 48,
  // band 14 at 48 + 25 * 14 = 398.
  for (int b = 0; b < CEQ15::kBands; ++b) faders.push_back({b, 48 + 25 * b, 51, 8, 170});
  faders.push_back({Fx::kQ, 467, 80, 8, 112});
  faders.push_back({Fx::kInputLevel, 510, 149, 101, 8});
  faders.push_back({Fx::kOutputLevel, 510, 173, 101, 8});
  for (const Row& r : faders) {
    SCOPED_TRACE(r.tag);
    CTarnwellSlider* f = o.editor->getFader(r.tag);
    expectRect(f, r.left, r.top, r.width, r.height);
    EXPECT_EQ(f->getTag(), r.tag);
    EXPECT_FLOAT_EQ(f->getValue(), o.effect->getParameter(r.tag));
    // Nothing has been changed yet, so the default and the current value must both equal the
    // parameter.
    EXPECT_FLOAT_EQ(f->getDefaultValue(), o.effect->getParameter(r.tag));
  }
  expectRect(o.editor->getLimiterButton(), 562, 193, 49, 15);
  EXPECT_EQ(o.editor->getLimiterButton()->getTag(), Fx::kLimiter);
  expectRect(o.editor->getBypassButton(), 562, 214, 49, 15);
  EXPECT_EQ(o.editor->getBypassButton()->getTag(), Fx::kBypass);
  expectRect(o.editor->getMeterSwitch(), 533, 106, 100, 12);
  EXPECT_EQ(o.editor->getMeterSwitch()->getTag(), Fx::kMeterSwitch);
  // The middle of the three positions 0, 0.5 and 1.
  EXPECT_FLOAT_EQ(o.editor->getMeterSwitch()->getValue(), 0.5f);
  expectRect(o.editor->getMeter(), 529, 48, 109, 45);
  EXPECT_EQ(o.editor->getMeter()->getNbSubPixmaps(), 131);
  expectRect(o.editor->getInputText(), 620, 146, 45, 11);
  expectRect(o.editor->getOutputText(), 620, 171, 45, 11);
  // First generation: no preset controls.
  EXPECT_EQ(o.editor->getPresetMenu(), nullptr);
  EXPECT_EQ(o.editor->getAboutMenu(), nullptr);
}

TEST(KGraphicEditor, ControlsFollowTheEffectAndReachIt) {
  Opened o;
  o.open();
  o.effect->setProgram(2);
  // Tags 0 to 17 are the fifteen bands, Q and the two levels; the button and switch parameters
  // after them have no fader.
  for (VstInt32 tag = 0; tag < 18; ++tag)
    EXPECT_FLOAT_EQ(o.editor->getFader(tag)->getValue(), o.effect->getParameter(tag)) << tag;
  EXPECT_FLOAT_EQ(o.editor->getInputText()->getValue(), 0.83f);
  // A Limiter value of 0.3 shows the stored 1 on the button.
  o.effect->setParameter(Fx::kLimiter, 0.3f);
  EXPECT_EQ(o.editor->getLimiterButton()->getValue(), 1.f);
  o.effect->setParameter(Fx::kOutputLevel, 0.25f);
  EXPECT_FLOAT_EQ(o.editor->getOutputText()->getValue(), 0.25f);
  EXPECT_FLOAT_EQ(o.editor->getFader(Fx::kOutputLevel)->getValue(), 0.25f);
  // Moving a control sets its parameter.
  CTarnwellSlider* band = o.editor->getFader(6);
  band->setValue(0.8f);
  // The test calls the listener itself, in place of a mouse gesture, to carry the control's new
  // value to the effect.
  o.editor->valueChanged(band);
  EXPECT_FLOAT_EQ(o.effect->getParameter(6), 0.8f);
  // 48 * 0.8 - 24 gives 14.4 dB, so the change reached the engine and not just the stored
  // parameter.
  EXPECT_FLOAT_EQ(o.effect->engine().getGainDb(6), 48.f * 0.8f - 24.f);
  o.editor->getMeterSwitch()->setValue(1.f);
  o.editor->valueChanged(o.editor->getMeterSwitch());
  EXPECT_EQ(o.effect->getParameter(Fx::kMeterSwitch), 1.f);
  // Closed, the editor drops its controls and ignores changes.
  o.editor->close();
  EXPECT_EQ(o.editor->getFader(6), nullptr);
  // Set while no control exists, so the reopened fader can show 0.1 only by reading the effect.
  o.effect->setParameter(6, 0.1f);
  o.open();
  EXPECT_FLOAT_EQ(o.editor->getFader(6)->getValue(), 0.1f);
}

TEST(KGraphicEditor, MeterFollowsOnIdle) {
  Opened o;
  o.open();
  std::vector<float> loud(2048, 0.7f), outL(2048), outR(2048);
  float* in[2] = {loud.data(), loud.data()};
  float* out[2] = {outL.data(), outR.data()};
  o.effect->processReplacing(in, out, 2048);
  // The meter picture is checked only after idle, which brings it the level left by the processed
  // block.
  o.editor->idle();
  const float value = o.effect->getParameter(Fx::kMeterIndex);
  // With flat bands and both levels at 0 dB the peak stays 0.7, so the expected index is about
  // 0.841 * 0.665 = 0.559.
  EXPECT_NEAR(value, std::pow(0.7f, 0.485f) * 0.665f, 1e-3);
  EXPECT_EQ(o.editor->getMeter()->getValue(), value);
}

// Clicks and drags through the host's headless editor reach the host.
TEST(KGraphicEditor, ClicksAndDragsReachTheHost) {
  struct Case {
    const char* events;
    const char* line;
  };
  // The points fall inside the rectangles checked above: x 616 is 83 pixels into the 100-wide
  // switch, hence its last third and 1.0. The drag starts near the middle of the 40Hz fader, and
  // its end value is left open.
  const Case cases[] = {
      {"--click 586,200", "parameter 18 Limiter: 0.000000 -> 1.000000 (ON)"},
      {"--click 616,112", "parameter 20 Meter Switch: 0.500000 -> 1.000000 (100.0)"},
      {"--drag 52,134:0,-40", "parameter 0 40Hz: 0.500000 -> "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    // A fresh folder for each case keeps one host run's files away from the next.
    const TempFolder temp;
    ASSERT_FALSE(temp.path().empty());
    const std::string& folder = temp.path();
    int status = 0;
    const std::string output = runHostEditor(folder, std::string(c.events) + " --idle 100", status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find(c.line), std::string::npos) << output;
  }
}
