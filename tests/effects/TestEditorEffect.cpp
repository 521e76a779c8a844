// A small effect with a skinned editor, for the kit, skin and host editor
// tests: a gain knob, a bypass button, a three-position mode switch, a shape
// menu and a level meter that the editor's timer keeps up to date.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "AEffGUIEditor.h"
#include "AudioEffectX.h"
#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CControlListener.h"
#include "CFrame.h"
#include "CHorizontalSwitch.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CVSTGUITimer.h"
#include "CVuMeter.h"

namespace {

// The order is shared by the parameter indices, the control tags, kNames and the controls array in
// TestEditor::setParameter. That array covers only the entries before kShape.
enum { kGain, kBypass, kMode, kShape, kNumParams };

const char* const kNames[kNumParams] = {"Gain", "Bypass", "Mode", "Shape"};
const char* const kShapes[] = {"Soft", "Hard", "Fold"};
const long kNumShapes = 3;

// The background and timer live as long as the editor, the frame and controls only from open to
// close. A user's change goes from valueChanged to the effect, which stores it and calls
// setParameter here; a host's change enters at the effect and takes the same last step.
class TestEditor : public AEffGUIEditor, public CControlListener, public CBaseObject {
 public:
  explicit TestEditor(AudioEffect* effect) : AEffGUIEditor(effect) {
    background = new CBitmap(128L);
    // The size is taken from the picture at construction, so it is known before the window opens.
    rect.right = short(background->getWidth());
    rect.bottom = short(background->getHeight());
    // The timer runs from construction on, so ticks also arrive while no window is open;
    // editorOpen makes them harmless.
    timer = new CVSTGUITimer(this, 75);
    timer->start();
  }
  ~TestEditor() override {
    timer->forget();
    background->forget();
  }

  bool open(void* ptr) override {
    AEffGUIEditor::open(ptr);
    setKnobMode(kLinearMode);
    frame = new CFrame(CRect(0, 0, background->getWidth(), background->getHeight()), ptr, this);
    frame->setBackground(background);

    CBitmap* knobStrip = new CBitmap(129L);
    knobStrip->setTransparentColor(kGreenCColor);
    knob = new CAnimKnob(CRect(30, 60, 78, 108), this, kGain, 31, 48, knobStrip);
    knob->setTransparency(true);
    // The control keeps its own reference to the bitmap, so the local one is released here. The
    // other bitmaps below follow the same pattern.
    knobStrip->forget();

    CBitmap* onOff = new CBitmap(130L);
    bypass = new COnOffButton(CRect(120, 64, 160, 84), this, kBypass, onOff);
    onOff->forget();

    CBitmap* positions = new CBitmap(131L);
    mode = new CHorizontalSwitch(CRect(190, 62, 280, 86), this, kMode, 3, 24, 3, positions);
    positions->forget();

    shape = new COptionMenu(CRect(30, 150, 130, 168), this, kShape);
    for (const char* s : kShapes) shape->addEntry(s);

    CBitmap* on = new CBitmap(501L);
    CBitmap* off = new CBitmap(500L);
    meter = new CVuMeter(CRect(295, 40, 302, 140), on, off, 25);
    on->forget();
    off->forget();

    // Controls take the effect's current values before they join the frame. The value at opening
    // also becomes the default, so a reset returns to it and not to the effect's initial value.
    for (CControl* c : {static_cast<CControl*>(knob), static_cast<CControl*>(bypass), static_cast<CControl*>(mode)}) {
      c->setValue(effect->getParameter(c->getTag()));
      c->setDefaultValue(c->getValue());
      frame->addView(c);
    }
    // The menu works with entry numbers, so 0 to 1 is spread over the three shapes: 0.5 * 2 = 1
    // selects "Hard".
    shape->setCurrent(std::lround(effect->getParameter(kShape) * (kNumShapes - 1)));
    frame->addView(shape);
    frame->addView(meter);
    // Set only once all controls exist, since idle and setParameter use them as soon as it is
    // true.
    editorOpen = true;
    return true;
  }

  void close() override {
    // Cleared first, so that idle and setParameter no longer touch controls that are about to go.
    editorOpen = false;
    // The frame owns the views added to it and deletes them too, so the control pointers are only
    // reset.
    delete frame;
    frame = nullptr;
    knob = nullptr;
    bypass = nullptr;
    mode = nullptr;
    shape = nullptr;
    meter = nullptr;
    AEffGUIEditor::close();
  }

  void idle() override {
    if (!editorOpen) return;
    AEffGUIEditor::idle();
    // The meter shows the gain parameter, not the level of the audio.
    meter->setValue(effect->getParameter(kGain));
    meter->setDirty();
  }

  // Changes that arrive while the window is closed can be dropped, because open reads every value
  // from the effect again.
  void setParameter(VstInt32 index, float value) override {
    if (!editorOpen || index < 0 || index >= kNumParams) return;
    CControl* controls[] = {knob, bypass, mode};
    if (index < kShape) controls[index]->setValue(value);
    if (index == kShape) shape->setCurrent(std::lround(value * (kNumShapes - 1)));
  }

  void valueChanged(CControl* control) override {
    float value = control->getValue();
    // Turns the entry number back into 0 to 1, the inverse of the step in open: entry 1 of 0 to 2
    // gives 0.5.
    if (control->getTag() == kShape) value = float(shape->getCurrent()) / float(kNumShapes - 1);
    static_cast<AudioEffectX*>(effect)->setParameterAutomated(VstInt32(control->getTag()), value);
  }

  CMessageResult notify(CBaseObject* sender, const char* message) override {
    if (message && std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0 && editorOpen) {
      idle();
      return kMessageNotified;
    }
    return kMessageUnknown;
  }

 private:
  CBitmap* background = nullptr;
  CVSTGUITimer* timer = nullptr;
  bool editorOpen = false;
  CAnimKnob* knob = nullptr;
  COnOffButton* bypass = nullptr;
  CHorizontalSwitch* mode = nullptr;
  COptionMenu* shape = nullptr;
  CVuMeter* meter = nullptr;
};

class TestEditorEffect : public AudioEffectX {
 public:
  explicit TestEditorEffect(audioMasterCallback master) : AudioEffectX(master, 1, kNumParams) {
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(CCONST('T', 'e', 'd', 't'));
    canProcessReplacing(true);
    // The pointer is not kept here because the AEffGUIEditor constructor registers the editor with
    // the effect, which then owns it.
    new TestEditor(this);
  }
  void setParameter(VstInt32 index, float value) override {
    if (index < 0 || index >= kNumParams) return;
    values[index] = value;
    // The value is stored first, so anything the editor reads back through getParameter is already
    // new.
    if (editor) static_cast<AEffGUIEditor*>(editor)->setParameter(index, value);
  }
  float getParameter(VstInt32 index) override { return index >= 0 && index < kNumParams ? values[index] : 0.f; }
  void getParameterName(VstInt32 index, char* text) override {
    std::strcpy(text, index >= 0 && index < kNumParams ? kNames[index] : "");
  }
  void getParameterLabel(VstInt32 index, char* text) override { std::strcpy(text, ""); }
  void getParameterDisplay(VstInt32 index, char* text) override {
    std::snprintf(text, 8, "%.3f", getParameter(index));
  }
  void getProgramName(char* name) override { std::strcpy(name, "Default"); }
  bool getEffectName(char* name) override { return std::strcpy(name, TARNWELL_PRODUCT_NAME) != nullptr; }
  bool getProductString(char* text) override { return std::strcpy(text, TARNWELL_PRODUCT_NAME) != nullptr; }
  bool getVendorString(char* text) override { return std::strcpy(text, "Tarnwell") != nullptr; }
  VstInt32 getVendorVersion() override { return 5100; }
  void processReplacing(float** in, float** out, VstInt32 frames) override {
    // Bypass above 0.5 means unity gain; mode and shape do not affect the sound. The factor is
    // read once, so a change during a block is heard from the next one.
    const float g = values[kBypass] > 0.5f ? 1.f : values[kGain];
    for (VstInt32 i = 0; i < frames; ++i) {
      out[0][i] = in[0][i] * g;
      out[1][i] = in[1][i] * g;
    }
  }

 private:
  float values[kNumParams] = {0.5f, 0.f, 0.f, 0.f};
};

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback master) { return new TestEditorEffect(master); }
