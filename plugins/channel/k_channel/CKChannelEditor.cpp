/*
 * Builds the channel strip's window from tables of coordinates, bitmaps and parameter tags, and
 * keeps its controls and the effect's parameters in step. open creates the views and files each
 * under its tag, which is also the parameter index. User changes go out through valueChanged,
 * parameter changes come in through setParameter, and idle polls the meters. Menus work in entry
 * numbers while the effect works in 0 to 1, so menuScale converts on the way. close drops the
 * stored pointers, and the entry points check for an open editor or a null pointer before they use
 * them.
 */
#include "CKChannelEditor.h"

#include "CBitmap.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CKChannelEffect.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CParamDisplay.h"
#include "CTarnwellSlider.h"
#include "CVuMeter.h"
#include "KEditorParts.h"

namespace {

using Fx = CKChannelEffect;

// Bitmap ids. kEqTrack has a second job: open compares a slider's track with it to pick the EQ
// column's sizes, handle and readout offset.
const long kEqHandle = 129, kEqTrack = 130, kHandle = 131, kCompTrack = 132, kDeesserTrack = 133, kGateTrack = 134,
           kGainTrack = 135, kInsertButton = 136, kMenuBackground = 145;
const long kLevelOff = 500, kLevelOn = 501, kGainOn = 502, kGateOn = 504, kGainOff = 503;
const long kSliderStyle = 8;
const long kMenuStyle = 1024;

// One drop-down: the parameter it sets, its top left corner and its entry texts. Width and height
// come from the menu bitmap.
struct Menu {
  VstInt32 tag;
  CCoord x, y;
  const char* const* entries;
  int count;
};

// Position in the list is what the parameter encodes, so entries can't be reordered without
// changing what a stored value shows. Entry 0 is parameter 0, and the last entry is 1.
const char* const kHpfEntries[] = {" Off", "20Hz",  "30Hz",  "40Hz",  "50Hz",  "60Hz",  "70Hz",  "80Hz",  "90Hz",
                                   "100Hz", "120Hz", "150Hz", "200Hz", "240Hz", "320Hz", "440Hz", "620Hz", "860Hz"};
const char* const kLpfEntries[] = {" Off", "17Khz", "16Khz", "14Khz", "12Khz", "10Khz", "9Khz",  "8Khz",  "7Khz",
                                   "6Khz", "5Khz",  "4Khz",  "3Khz",  "2Khz",  "1Khz",  "820hz", "720hz", "620hz"};
const char* const kPhaseEntries[] = {"Normal", "Invert", "Invert L", "Invert R"};
const char* const kModeEntries[] = {"Clean", "Warm", "Fat", "Dirty", "Hard"};

// Each count must match its array and the step in menuScale, which is 1 / (count - 1): 18 entries
// give 1/17, 4 give 1/3 and 5 give 1/4.
const Menu kMenus[] = {{Fx::kHpfFreq, 118, 33, kHpfEntries, 18},
                       {Fx::kLpfFreq, 200, 33, kLpfEntries, 18},
                       {Fx::kPhase, 591, 319, kPhaseEntries, 4},
                       {Fx::kMode, 591, 342, kModeEntries, 5}};

// One on/off switch. Unlike menus and meters, its size is given here and not read from the bitmap.
struct Button {
  VstInt32 tag;
  CCoord x, y;
  long bitmap;
  CCoord w, h;
};

const Button kButtons[] = {
    {Fx::kMasterEq, 20, 43, kInsertButton, 12, 12},      {Fx::kLoShelfInsert, 20, 61, kInsertButton, 12, 12},
    {Fx::kBandAInsert, 20, 118, kInsertButton, 12, 12},  {Fx::kBandBInsert, 20, 194, kInsertButton, 12, 12},
    {Fx::kBandCInsert, 20, 270, kInsertButton, 12, 12},  {Fx::kHiShelfInsert, 20, 346, kInsertButton, 12, 12},
    {Fx::kCpInsert, 437, 37, kInsertButton, 12, 12},     {Fx::kDsInsert, 437, 188, kInsertButton, 12, 12},
    {Fx::kGateInsert, 437, 301, kInsertButton, 12, 12},  {Fx::kCpPreEq, 458, 36, 137, 49, 15},
    {Fx::kCpType, 458, 150, 138, 49, 15},                {Fx::kDsFilter, 458, 187, 139, 49, 15},
    {Fx::kDsListen, 458, 263, 140, 49, 15},              {Fx::kLimit, 577, 265, 141, 49, 15},
    {Fx::kSwap, 585, 296, 143, 49, 15},                  {Fx::kMono, 550, 376, 144, 49, 15},
    {Fx::kBypass, 603, 376, 142, 49, 15}};

// One fader with its text readout. Both share the tag, and the readout has its own position
// because the two gain faders carry it below, not beside, the track.
struct Slider {
  VstInt32 tag;
  CCoord x, y;
  long track;
  CCoord readoutX, readoutY;
};

// A new row also needs a case in converterFor; without one its readout would be formatted as the
// output gain.
const Slider kSliders[] = {
    {Fx::kLoShelfGain, 52, 77, kEqTrack, 199, 74},
    {Fx::kLoShelfFreq, 52, 96, kEqTrack, 199, 93},
    {Fx::kBandAGain, 52, 134, kEqTrack, 199, 131},
    {Fx::kBandAFreq, 52, 153, kEqTrack, 199, 150},
    {Fx::kBandABw, 52, 172, kEqTrack, 199, 169},
    {Fx::kBandBGain, 52, 210, kEqTrack, 199, 207},
    {Fx::kBandBFreq, 52, 229, kEqTrack, 199, 226},
    {Fx::kBandBBw, 52, 248, kEqTrack, 199, 245},
    {Fx::kBandCGain, 52, 286, kEqTrack, 199, 283},
    {Fx::kBandCFreq, 52, 305, kEqTrack, 199, 302},
    {Fx::kBandCBw, 52, 324, kEqTrack, 199, 321},
    {Fx::kHiShelfGain, 52, 362, kEqTrack, 199, 359},
    {Fx::kHiShelfFreq, 52, 381, kEqTrack, 199, 378},
    {Fx::kCpThreshold, 347, 59, kCompTrack, 459, 56},
    {Fx::kCpRatio, 347, 78, kCompTrack, 459, 75},
    {Fx::kCpAttack, 347, 97, kCompTrack, 459, 94},
    {Fx::kCpRelease, 347, 116, kCompTrack, 459, 113},
    {Fx::kCpMakeUp, 347, 135, kCompTrack, 459, 132},
    {Fx::kDsFreq, 347, 210, kDeesserTrack, 459, 207},
    {Fx::kDsThreshold, 347, 229, kDeesserTrack, 459, 226},
    {Fx::kDsAttack, 347, 248, kDeesserTrack, 459, 245},
    {Fx::kGateThreshold, 347, 323, kGateTrack, 459, 320},
    {Fx::kGateAttack, 347, 342, kGateTrack, 459, 339},
    {Fx::kGateRelease, 347, 361, kGateTrack, 459, 358},
    {Fx::kInGain, 551, 205, kGainTrack, 551, 246},
    {Fx::kOutGain, 551, 229, kGainTrack, 604, 246},
};

// One level display. index is a parameter number that open and idle read through getParameter, as
// they would a setting.
struct Meter {
  CCoord x, y;
  bool vertical;
  long on, off;
  VstInt32 index;
};

// Row k describes meters[k] in both open and idle, so the order here fixes which meter shows which
// value.
const Meter kMeterRows[CKChannelEditor::kMeters] = {
    {555, 41, true, kLevelOn, kLevelOff, Fx::kMeterInL},     {573, 41, true, kLevelOn, kLevelOff, Fx::kMeterInR},
    {623, 41, true, kLevelOn, kLevelOff, Fx::kMeterOutL},    {641, 41, true, kLevelOn, kLevelOff, Fx::kMeterOutR},
    {347, 156, false, kGainOn, kGainOff, Fx::kMeterComp},    {347, 269, false, kGainOn, kGainOff, Fx::kMeterDeesser},
    {347, 382, false, kGateOn, kGainOff, Fx::kMeterGate}};

// A readout's converter: the effect's own text for that parameter.
template <VstInt32 I>
void convert(float value, char* text) {
  Fx::formatValue(I, value, text);
}

// The converter is a plain function of value and text with no room for a tag, so each parameter
// gets its own instance of convert with the index compiled in.
CParamDisplay::StringConvert converterFor(VstInt32 tag) {
  switch (tag) {
    case Fx::kLoShelfGain: return convert<Fx::kLoShelfGain>;
    case Fx::kLoShelfFreq: return convert<Fx::kLoShelfFreq>;
    case Fx::kBandAGain: return convert<Fx::kBandAGain>;
    case Fx::kBandAFreq: return convert<Fx::kBandAFreq>;
    case Fx::kBandABw: return convert<Fx::kBandABw>;
    case Fx::kBandBGain: return convert<Fx::kBandBGain>;
    case Fx::kBandBFreq: return convert<Fx::kBandBFreq>;
    case Fx::kBandBBw: return convert<Fx::kBandBBw>;
    case Fx::kBandCGain: return convert<Fx::kBandCGain>;
    case Fx::kBandCFreq: return convert<Fx::kBandCFreq>;
    case Fx::kBandCBw: return convert<Fx::kBandCBw>;
    case Fx::kHiShelfGain: return convert<Fx::kHiShelfGain>;
    case Fx::kHiShelfFreq: return convert<Fx::kHiShelfFreq>;
    case Fx::kCpThreshold: return convert<Fx::kCpThreshold>;
    case Fx::kCpRatio: return convert<Fx::kCpRatio>;
    case Fx::kCpAttack: return convert<Fx::kCpAttack>;
    case Fx::kCpRelease: return convert<Fx::kCpRelease>;
    case Fx::kCpMakeUp: return convert<Fx::kCpMakeUp>;
    case Fx::kDsFreq: return convert<Fx::kDsFreq>;
    case Fx::kDsThreshold: return convert<Fx::kDsThreshold>;
    case Fx::kDsAttack: return convert<Fx::kDsAttack>;
    case Fx::kGateThreshold: return convert<Fx::kGateThreshold>;
    case Fx::kGateAttack: return convert<Fx::kGateAttack>;
    case Fx::kGateRelease: return convert<Fx::kGateRelease>;
    case Fx::kInGain: return convert<Fx::kInGain>;
    default: return convert<Fx::kOutGain>;
  }
}

}  // namespace

// Size of one menu entry in parameter units. Other tags return 1, which lets valueChanged multiply
// without asking what kind of control it has; setParameter also uses the 1 to tell menus from the
// rest.
float CKChannelEditor::menuScale(VstInt32 tag) {
  switch (tag) {
    case Fx::kHpfFreq:
    case Fx::kLpfFreq: return 0.05882353f;
    case Fx::kPhase: return 0.33333334f;
    case Fx::kMode: return 0.25f;
    default: return 1.f;
  }
}

CKChannelEditor::CKChannelEditor(CKChannelEffect* effect) : CVSTEditor(effect) {}

CKChannelEditor::~CKChannelEditor() {
  // Covers an editor destroyed while its window is still up.
  if (frame) close();
}

bool CKChannelEditor::open(void* ptr) {
  // The base class opens first; the frame below is then built from rect and backgroundBitmap.
  CVSTEditor::open(ptr);
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
  frame->setBackground(backgroundBitmap);
  CTarnwellVST* fx = tarnwellEffect;

  const BitmapHandle menuBitmap(kMenuBackground);
  for (const Menu& m : kMenus) {
    const CRect r(m.x, m.y, m.x + menuBitmap->getWidth(), m.y + menuBitmap->getHeight());
    COptionMenu* menu = new COptionMenu(r, this, m.tag, menuBitmap, menuBitmap, kMenuStyle);
    for (int e = 0; e < m.count; ++e) menu->addEntry(m.entries[e]);
    menu->setFont(kNormalFontSmall);
    menu->setFontColor(kedit::kTextColour);
    menu->setHoriAlign(kLeftText);
    // Dividing turns the parameter back into an entry number: a phase of 0.6667 over 0.3333
    // selects entry 2, "Invert L".
    menu->setValue(fx->getParameter(m.tag) / menuScale(m.tag));
    controls[m.tag] = menu;
    frame->addView(menu);
  }

  for (const Button& b : kButtons) {
    const BitmapHandle bitmap(b.bitmap);
    COnOffButton* button = new COnOffButton(CRect(b.x, b.y, b.x + b.w, b.y + b.h), this, b.tag, bitmap, 0);
    button->setValue(fx->getParameter(b.tag));
    controls[b.tag] = button;
    frame->addView(button);
  }

  const BitmapHandle handle(kHandle);
  for (const Slider& s : kSliders) {
    // EQ faders are 136 wide with a span of 132, the others 101 and 97, so both spans end 4 short
    // of the right edge. Only the others are passed the shared handle bitmap; EQ rows pass null
    // and name kEqHandle in the row.
    const bool eqColumn = s.track == kEqTrack;
    const CCoord w = eqColumn ? 136 : 101;
    const kedit::FaderRow row = {s.tag,  false, CRect(s.x, s.y, s.x + w, s.y + 8), s.x, s.x + (eqColumn ? 132 : 97),
                                 eqColumn ? kEqHandle : kHandle, s.track, CPoint(0, 0), kSliderStyle, false};
    CTarnwellSlider* slider =
        kedit::makeFader(row, this, backgroundBitmap, fx->getParameter(s.tag), eqColumn ? nullptr : handle.get());
    controls[s.tag] = slider;
    frame->addView(slider);
  }

  // Readouts come in a second pass over the same table, after every fader is in the frame. They
  // take the raw parameter value and leave the wording to their converter.
  for (const Slider& s : kSliders) {
    const CRect r(s.readoutX, s.readoutY, s.readoutX + 45, s.readoutY + 13);
    CParamDisplay* text =
        kedit::makeValueText(r, backgroundBitmap, kRightText, converterFor(s.tag), fx->getParameter(s.tag));
    // The EQ column's backdrop offset lies one pixel above the top of the text box.
    if (s.track == kEqTrack) text->setBackOffset(CPoint(s.readoutX, s.readoutY - 1));
    readouts[s.tag] = text;
    frame->addView(text);
  }

  for (int k = 0; k < kMeters; ++k) {
    const Meter& m = kMeterRows[k];
    const BitmapHandle on(m.on);
    const BitmapHandle off(m.off);
    // The lit bitmap sets the size, so the unlit one should have the same dimensions.
    const CRect r(m.x, m.y, m.x + on->getWidth(), m.y + on->getHeight());
    meters[k] = new CVuMeter(r, on, off, 100, m.vertical ? kVertical : kHorizontal);
    meters[k]->setValue(fx->getParameter(m.index));
    frame->addView(meters[k]);
  }

  // The table copied here is indexed by tag, so it has to be filled by the loops above and handed
  // over before finishOpen runs.
  for (VstInt32 tag = 0; tag < kParams; ++tag) parameterControls[(size_t)tag] = controls[tag];
  finishOpen();
  return true;
}

// Only forgets the pointers and deletes nothing; the views were handed to the frame with addView.
void CKChannelEditor::clearControls() {
  for (auto& c : controls) c = nullptr;
  for (auto& r : readouts) r = nullptr;
  for (auto& m : meters) m = nullptr;
}

void CKChannelEditor::close() {
  // The base class closes the window first, then the pointers are cleared, so that later updates
  // find null and not a view of the closed window.
  CVSTEditor::close();
  clearControls();
}

// The passed value is ignored and read back from the effect, so the window shows what the effect
// reports.
void CKChannelEditor::setParameter(VstInt32 index, float) {
  if (!editorOpen || !frame) return;
  if (index < 0 || index >= kParams) return;
  const float v = tarnwellEffect->getParameter(index);
  // Undoes menuScale with whole factors of entries minus one: mode 0.5 * 4 gives entry 2, "Fat".
  // These factors, menuScale and the counts in kMenus must change together.
  const float shown = menuScale(index) != 1.f ? v * (index == Fx::kPhase ? 3.f : index == Fx::kMode ? 4.f : 17.f) : v;
  if (controls[index]) controls[index]->setValue(shown);
  // Menus and switches have no readout, so their slot is null.
  if (readouts[index]) readouts[index]->setValue(v);
  frame->setDirty();
}

void CKChannelEditor::valueChanged(CControl* control) {
  if (!control || !tarnwellEffect) return;
  const long tag = control->getTag();
  // The tag indexes parameters, so anything outside 0 to kParams - 1 is dropped before it reaches
  // the effect.
  if (tag < 0 || tag >= kParams) return;
  // The automated call also tells the host, so the move can be recorded. Choosing "Warm", entry 1,
  // sends 0.25.
  tarnwellEffect->setParameterAutomated((VstInt32)tag, control->getValue() * menuScale((VstInt32)tag));
}

void CKChannelEditor::idle() {
  if (!editorOpen) return;
  CVSTEditor::idle();
  // Meter values are polled here and bypass setParameter, whose range check covers only the tags
  // below kParams.
  for (int k = 0; k < kMeters; ++k)
    if (meters[k]) meters[k]->setValue(tarnwellEffect->getParameter(kMeterRows[k].index));
}
