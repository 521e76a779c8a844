// A headless frame for driving framework controls: a kit editor without an
// effect that records the frame's begin and end edits, a listener that
// records what controls report, plain-colour bitmaps, and mouse helpers
// that go through the frame as a window's events do.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AEffGUIEditor.h"
#include "CBitmap.h"
#include "CControl.h"
#include "CControlListener.h"
#include "CFrame.h"
#include "CMultiControl.h"

namespace controls_test {

class RecordingEditor : public AEffGUIEditor {
 public:
  RecordingEditor() : AEffGUIEditor(nullptr) {}
  bool beginEdit(VstInt32 index) override {
    edits.push_back("begin " + std::to_string(index));
    return true;
  }
  bool endEdit(VstInt32 index) override {
    edits.push_back("end " + std::to_string(index));
    return true;
  }
  void doIdleStuff() override {
    ++idleSteps;
    AEffGUIEditor::doIdleStuff();
  }
  void attach(CFrame* f) { frame = f; }
  void detach() { frame = nullptr; }

  std::vector<std::string> edits;
  int idleSteps = 0;
};

struct Report {
  long tag;
  float value;   // the control's value, or the first of a multi-value control
  float second;  // the second value of a multi-value control, else 0
};

class RecordingListener : public CControlListener {
 public:
  void valueChanged(CControl* control) override {
    if (auto* multi = dynamic_cast<CMultiControl*>(control))
      reports.push_back({control->getTag(), multi->getValueAt(0), multi->getValueAt(1)});
    else
      reports.push_back({control->getTag(), control->getValue(), 0.f});
  }
  std::vector<Report> reports;
};

// A bitmap of one colour.
inline CBitmap* solidBitmap(int width, int height, CColor colour) {
  return new CBitmap(CSurface(width, height, colour.toPixel()));
}

inline CColor colourAt(const CFrame& frame, int x, int y) {
  return CColor::fromPixel(frame.getWindowSurface().at(x, y));
}

// A frame of the given size on no window, black behind the controls.
class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override { makeFrame(400, 300); }
  void TearDown() override {
    editor.detach();
    delete frame;
    frame = nullptr;
  }

  void makeFrame(CCoord width, CCoord height) {
    frame = new CFrame(CRect(0, 0, width, height), nullptr, &editor);
    editor.attach(frame);
  }

  // The control joins the frame, which takes over the caller's reference.
  template <class T>
  T* add(T* control) {
    frame->addView(control);
    return control;
  }

  CMouseEventResult down(CCoord x, CCoord y, long buttons = kLButton) {
    CPoint p(x, y);
    return frame->onMouseDown(p, buttons);
  }
  CMouseEventResult move(CCoord x, CCoord y, long buttons = kLButton) {
    CPoint p(x, y);
    return frame->onMouseMoved(p, buttons);
  }
  CMouseEventResult up(CCoord x, CCoord y, long buttons = 0) {
    CPoint p(x, y);
    return frame->onMouseUp(p, buttons);
  }
  long key(unsigned char virt, unsigned char modifier = 0) {
    VstKeyCode code{0, virt, modifier};
    return frame->onKeyDown(code);
  }
  void redraw() { frame->idle(); }
  CColor pixel(int x, int y) const { return colourAt(*frame, x, y); }

  RecordingEditor editor;
  RecordingListener listener;
  CFrame* frame = nullptr;
};

inline ::testing::AssertionResult sameColour(const CColor& got, const CColor& want) {
  if (got.red == want.red && got.green == want.green && got.blue == want.blue) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour (" << int(got.red) << ", " << int(got.green) << ", " << int(got.blue)
                                       << "), wanted (" << int(want.red) << ", " << int(want.green) << ", "
                                       << int(want.blue) << ")";
}

}  // namespace controls_test
