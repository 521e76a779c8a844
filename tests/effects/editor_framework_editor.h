// The editor of the framework test effects: a knob for every parameter from
// 1 on, the program name, the preset, save and about menus and the previous
// and next buttons, all on the framework's editor base. It counts its idle
// calls so tests can see what the timer drives.
#pragma once

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "CStaticText.h"
#include "CTarnwellVST.h"
#include "CVSTEditor.h"
#include "framework_test_editor_hook.h"

class FrameworkTestEditor : public CVSTEditor {
 public:
  // Resource numbers and layout, shared with the skin table.
  static constexpr long kKnobStrip = 10010;
  static constexpr long kPreviousBitmap = 10300;
  static constexpr long kNextBitmap = 10301;
  static constexpr long kKnobFrames = 31;
  static constexpr CCoord kKnobSize = 40;

  static CRect knobRect(VstInt32 tag) {
    const CCoord x = 20 + 50 * (tag - 1);
    return CRect(x, 20, x + kKnobSize, 20 + kKnobSize);
  }
  static CRect programNameRect() { return CRect(20, 100, 200, 116); }
  static CRect presetMenuRect() { return CRect(210, 100, 260, 116); }
  static CRect manageMenuRect() { return CRect(270, 100, 320, 116); }
  static CRect aboutMenuRect() { return CRect(330, 100, 380, 116); }
  static CRect previousRect() { return CRect(20, 124, 39, 142); }
  static CRect nextRect() { return CRect(45, 124, 64, 142); }

  explicit FrameworkTestEditor(CTarnwellVST* effect) : CVSTEditor(effect) {}

  // Makes every framework test effect created from now on get this editor.
  static void install() {
    FrameworkTestEditorHook::factory = [](AudioEffect* effect) -> AEffEditor* {
      return new FrameworkTestEditor(static_cast<CTarnwellVST*>(effect));
    };
  }

  bool open(void* ptr) override {
    CVSTEditor::open(ptr);
    frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
    frame->setBackground(backgroundBitmap);

    CBitmap* strip = new CBitmap(kKnobStrip);
    strip->setTransparentColor(kGreenCColor);
    for (VstInt32 tag = 1; tag < numParams(); ++tag) {
      const CRect r = knobRect(tag);
      if (generation() >= 4) {
        makeKnob(r.left, r.top, tag, kKnobFrames, strip, true, true);
      } else {
        CAnimKnob* knob = new CAnimKnob(r, this, tag, kKnobFrames, kKnobSize, strip);
        knob->setValue(tarnwellEffect->getParameter(tag));
        knob->setDefaultValue(knob->getValue());
        knob->setTransparency(true);
        parameterControls[static_cast<size_t>(tag)] = knob;
        frame->addView(knob);
      }
    }
    strip->forget();

    addProgramNameText(programNameRect())->setFontColor(kGreyCColor);
    addPresetMenu(presetMenuRect());
    addManageMenu(manageMenuRect());
    addAboutMenu(aboutMenuRect());
    CBitmap* previous = new CBitmap(kPreviousBitmap);
    CBitmap* next = new CBitmap(kNextBitmap);
    addPreviousButton(previousRect(), previous);
    addNextButton(nextRect(), next);
    previous->forget();
    next->forget();
    finishOpen();
    return true;
  }

  void idle() override {
    if (!editorOpen) return;
    ++idleCount;
    CVSTEditor::idle();
  }

  void setParameter(VstInt32 index, float value) override {
    if (!editorOpen) return;
    if (CControl* control = getParameterControl(index)) control->setValue(value);
  }

  int idleCount = 0;
};
