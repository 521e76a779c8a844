// A small effect whose editor shows the framework's value controls, for the
// control and host editor tests: a level fader, a pan slider, a depth bar
// around the middle, a rate box, a low/high range and a meter that follows
// the level and falls back slowly.
#include <array>
#include <cstdio>
#include <cstring>

#include "AEffGUIEditor.h"
#include "AudioEffectX.h"
#include "CBitmap.h"
#include "CControlListener.h"
#include "CFrame.h"
#include "CHorizontalRangeSlider.h"
#include "CLFOMeter.h"
#include "CNumberBox.h"
#include "CTarnwellHorizontalSlider.h"
#include "CTarnwellVerticalSlider.h"
#include "CVSTGUITimer.h"
#include "CVerticalMerrowSlider.h"
#include "ValueFormatters.h"

namespace {

// These numbers serve as parameter indexes, control tags and positions in the two tables below, so
// the tables must keep this order.
enum { kLevel, kPan, kDepth, kRate, kLow, kHigh, kNumParams };

const char* const kNames[kNumParams] = {"Level", "Pan", "Depth", "Rate", "Low", "High"};
const float kInitialValues[kNumParams] = {0.5f, 0.5f, 0.5f, 0.5f, 0.3f, 0.6f};

// Where the controls sit on the 360x240 background.
const CRect kLevelRect(20, 30, 40, 130);
const CRect kDepthRect(60, 30, 80, 130);
const CRect kMeterRect(100, 30, 110, 130);
const CRect kRateRect(130, 40, 210, 60);
const CRect kPanRect(130, 90, 330, 110);
const CRect kRangeRect(130, 150, 330, 162);
const long kMeterSteps = 20;
const float kMeterDecay = 0.05f;
const long kDepthColourType = 4;

class ControlsEditor : public AEffGUIEditor, public CControlListener, public CBaseObject {
 public:
  // The background is loaded first because the editor's size is taken from it. The timer runs from
  // construction to destruction, not just while the window is open, so its ticks also arrive when
  // there are no controls.
  explicit ControlsEditor(AudioEffect* effect) : AEffGUIEditor(effect) {
    background = new CBitmap(128L);
    rect.right = short(background->getWidth());
    rect.bottom = short(background->getHeight());
    timer = new CVSTGUITimer(this, 75);
    timer->start();
  }
  ~ControlsEditor() override {
    // Gives up the references that came with the two constructor allocations.
    timer->forget();
    background->forget();
  }

  bool open(void* ptr) override {
    AEffGUIEditor::open(ptr);
    frame = new CFrame(CRect(0, 0, background->getWidth(), background->getHeight()), ptr, this);
    frame->setBackground(background);

    CBitmap* faderHandle = new CBitmap(10101L);
    CBitmap* faderTrack = new CBitmap(10100L);
    // The limits passed are 30 and 120 while the rectangle ends at 130, so a handle positioned by
    // its top edge stays inside if it is at most ten pixels tall. The pan slider does the same
    // sideways, with 130 and 320.
    level = new CTarnwellVerticalSlider(kLevelRect, this, kLevel, kLevelRect.top, kLevelRect.bottom - 10, faderHandle,
                                        faderTrack, CPoint(0, 0), kBottom);
    // A new CBitmap starts with one reference, held by this method. Dropping it leaves the
    // bitmap's life to the control that uses it; the same pattern follows for the other bitmaps.
    faderHandle->forget();
    faderTrack->forget();

    CBitmap* panHandle = new CBitmap(10103L);
    CBitmap* panTrack = new CBitmap(10102L);
    pan = new CTarnwellHorizontalSlider(kPanRect, this, kPan, kPanRect.left, kPanRect.right - 10, panHandle, panTrack,
                                        CPoint(0, 0), kLeft);
    panHandle->forget();
    panTrack->forget();

    depth = new CVerticalMerrowSlider(kDepthRect, this, kDepth, 0.5f, CPoint(0, 0), kDepthColourType, 0, 0);

    rate = new CNumberBox(kRateRect, this, kRate, nullptr, 0, CNumberBox::kDragVertical);
    rate->setStringConvert(formatHertzLfo);
    rate->setTransparency(false);
    rate->setBackColor(MakeCColor(20, 24, 30));
    rate->setFrameColor(MakeCColor(90, 100, 110));
    rate->setFontColor(MakeCColor(255, 153, 0));

    CBitmap* bar = new CBitmap(10110L);
    CBitmap* groove = new CBitmap(10111L);
    // One control carries two tags here, which is why it is left out of singleControls and gets
    // its values by tag further down.
    range = new CHorizontalRangeSlider(kRangeRect, this, kLow, kHigh, kRangeRect.left, kRangeRect.right, bar, groove,
                                       CPoint(0, 0), kLeft, CHorizontalRangeSlider::kPushBoth);
    bar->forget();
    groove->forget();

    CBitmap* on = new CBitmap(501L);
    CBitmap* off = new CBitmap(500L);
    meter = new CLFOMeter(kMeterRect, on, off, kMeterSteps, kVertical);
    meter->setDecay(kMeterDecay);
    on->forget();
    off->forget();

    // Loads the effect's current values before the views are shown. The default becomes the value
    // at opening time, not the one in kInitialValues: a level of 0.8 when the window opens makes
    // 0.8 the default.
    for (CControl* c : singleControls()) {
      c->setValue(effect->getParameter(c->getTag()));
      c->setDefaultValue(c->getValue());
      frame->addView(c);
    }
    for (long t : {long(kLow), long(kHigh)}) {
      range->setValueOfTag(t, effect->getParameter(t));
      range->setDefaultValueOfTag(t, effect->getParameter(t));
    }
    frame->addView(range);
    frame->addView(meter);
    // Set last, because idle and setParameter use the control pointers as soon as this is true.
    editorOpen = true;
    return true;
  }

  // The flag is cleared first so that a late timer tick or parameter change returns early.
  // Deleting the frame also releases the views added to it, so the control pointers are reset
  // rather than deleted one by one.
  void close() override {
    editorOpen = false;
    delete frame;
    frame = nullptr;
    level = pan = nullptr;
    depth = nullptr;
    rate = nullptr;
    range = nullptr;
    meter = nullptr;
    AEffGUIEditor::close();
  }

  void idle() override {
    if (!editorOpen) return;
    // The meter is fed the level parameter, not the audio signal, and is fed again on each idle
    // call so that its decay can proceed.
    meter->setValue(effect->getParameter(kLevel));
    AEffGUIEditor::idle();
  }

  // Called by the effect after it has stored a value, so that host automation moves the controls.
  // While the window is closed nothing needs doing, since open reads the values afresh.
  void setParameter(VstInt32 index, float value) override {
    if (!editorOpen) return;
    if (index == kLow || index == kHigh) {
      range->setValueOfTag(index, value);
      return;
    }
    for (CControl* c : singleControls())
      if (c->getTag() == index) c->setValue(value);
  }

  // Sends a user's edit to the effect and the host. A range edit may have moved either end, so
  // both are compared with the effect and just the changed ones are sent: with 0.3 and 0.6 stored,
  // moving the low end to 0.4 automates kLow alone. The exact float comparison works because the
  // effect stores values unaltered.
  void valueChanged(CControl* control) override {
    auto* host = static_cast<AudioEffectX*>(effect);
    if (control == range) {
      for (long t : {long(kLow), long(kHigh)})
        if (range->getValueOfTag(t) != effect->getParameter(VstInt32(t)))
          host->setParameterAutomated(VstInt32(t), range->getValueOfTag(t));
      return;
    }
    host->setParameterAutomated(VstInt32(control->getTag()), control->getValue());
  }

  CMessageResult notify(CBaseObject* sender, const char* message) override {
    // The timer message is known by its text, not its sender, and is answered as unknown while the
    // editor is closed.
    if (message && std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0 && editorOpen) {
      idle();
      return kMessageNotified;
    }
    return kMessageUnknown;
  }

 private:
  // The controls that carry one parameter each.
  std::array<CControl*, 4> singleControls() const { return {level, pan, depth, rate}; }

  CBitmap* background = nullptr;
  CVSTGUITimer* timer = nullptr;
  bool editorOpen = false;
  // The control pointers from here on are borrowed from the frame and are valid only between open
  // and close.
  CTarnwellSlider* level = nullptr;
  CTarnwellSlider* pan = nullptr;
  CVerticalMerrowSlider* depth = nullptr;
  CNumberBox* rate = nullptr;
  CHorizontalRangeSlider* range = nullptr;
  CLFOMeter* meter = nullptr;
};

// Holds six parameters, of which only the level reaches the audio; the others exist to be stored,
// displayed and edited.
class ControlsEffect : public AudioEffectX {
 public:
  explicit ControlsEffect(audioMasterCallback master) : AudioEffectX(master, 1, kNumParams) {
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(CCONST('T', 'c', 't', 'l'));
    canProcessReplacing(true);
    std::memcpy(values, kInitialValues, sizeof(values));
    // The pointer is not kept here because the AEffGUIEditor constructor attaches the editor to
    // the effect, which then owns it.
    new ControlsEditor(this);
  }
  void setParameter(VstInt32 index, float value) override {
    if (index < 0 || index >= kNumParams) return;
    values[index] = value;
    // The value is stored before the editor is told. The cast relies on ControlsEditor being the
    // editor this effect creates.
    if (editor) static_cast<AEffGUIEditor*>(editor)->setParameter(index, value);
  }
  float getParameter(VstInt32 index) override { return index >= 0 && index < kNumParams ? values[index] : 0.f; }
  void getParameterName(VstInt32 index, char* text) override {
    std::strcpy(text, index >= 0 && index < kNumParams ? kNames[index] : "");
  }
  void getParameterLabel(VstInt32 index, char* text) override { std::strcpy(text, ""); }
  void getParameterDisplay(VstInt32 index, char* text) override {
    // Uses the same formatter as the rate box, so host and editor show the same text for the same
    // value.
    if (index == kRate)
      formatHertzLfo(getParameter(index), text);
    else
      std::snprintf(text, 8, "%.3f", getParameter(index));
  }
  void getProgramName(char* name) override { std::strcpy(name, "Default"); }
  // strcpy returns its destination, so the comparison is just a way to return true in one
  // expression.
  bool getEffectName(char* name) override { return std::strcpy(name, TARNWELL_PRODUCT_NAME) != nullptr; }
  bool getProductString(char* text) override { return std::strcpy(text, TARNWELL_PRODUCT_NAME) != nullptr; }
  bool getVendorString(char* text) override { return std::strcpy(text, "Tarnwell") != nullptr; }
  VstInt32 getVendorVersion() override { return 5100; }
  void processReplacing(float** in, float** out, VstInt32 frames) override {
    for (VstInt32 i = 0; i < frames; ++i) {
      out[0][i] = in[0][i] * values[kLevel];
      out[1][i] = in[1][i] * values[kLevel];
    }
  }

 private:
  float values[kNumParams];
};

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback master) { return new ControlsEffect(master); }
