/*
 * Describes the leveler's skin in tables and words the status text of its three knobs. The layout
 * joins the bitmap rows, the control rows and a few screen positions, and the constructor hands it
 * to CPollardEditor. Control rows name bitmaps by id, and parameters or meters by the index that
 * the effect's getParameter answers. statusText turns a normalised value into the text of one
 * knob.
 */
#include "CPollardLevelerEditor.h"

#include "CPollardLevelerEffect.h"
#include "PollardStatusText.h"

namespace {

using K = PollardControlKind;
using E = CPollardLevelerEffect;

// Each bitmap id used in kControls has a row here, so a control with a new id needs its bitmap
// added too.
const PollardBitmap kBitmaps[] = {
    {kPollardBackgroundBitmap, 880, 230, 1},
    {kPollardAboutBitmap, 520, 230, 1},
    {10010, 64, 64, 101},
    {10011, 48, 48, 5},
    {kPollardPowerBitmap, 36, 22, 2},
    {10201, 40, 14, 2},
    {kPollardPreviousBitmap, 19, 18, 2},
    {kPollardNextBitmap, 19, 18, 2},
    {30000, 130, 36, 101},
    {30001, 10, 150, 1},
    {30002, 10, 150, 1},
    {30003, 10, 150, 1},
    {30004, 10, 150, 1},
    {30005, 16, 8, 6},
    {30006, 16, 8, 6},
};

// Creation order.
const PollardControlRow kControls[] = {
    {K::kSwitch, E::kPower, kPollardPowerBitmap, 629, 136},
    {K::kPowerLamp, E::kPower, 10201, 627, 88},
    {K::kKnob, E::kInputThres, 10010, 106, 81},
    {K::kKnob, E::kOutCeiling, 10010, 716, 81},
    {K::kKnob, E::kRecovery, 10011, 255, 105},
    {K::kVuMeter, -1, 30002, 350, 58, 30001, E::kMeterPeakLeft},
    {K::kVuMeter, -1, 30004, 546, 58, 30003, E::kMeterPeakRight},
    {K::kMovie, E::kMeterOverLeft, 30005, 347, 47},
    {K::kMovie, E::kMeterOverRight, 30006, 546, 47},
    {K::kMovie, E::kMeterReduction, 30000, 412, 83},
    {K::kAbout, 16, kPollardAboutBitmap, 9, 122, 0, -1, 47, 204},
};

const PollardEditorLayout kLayout = {kBitmaps,
                                     sizeof(kBitmaps) / sizeof(kBitmaps[0]),
                                     kControls,
                                     sizeof(kControls) / sizeof(kControls[0]),
                                     {CRect(314, 2, 352, 19), CRect(376, 2, 546, 17), CPoint(355, 1), CPoint(549, 1),
                                      CRect(569, 1, 608, 19), CRect(622, 1, 869, 19)},
                                     true};

// One text for each of the five Recovery steps, in step order; the 1 to 5 range in the effect's
// parameter table must change along with it.
const char* const kRecoveryTexts[5] = {"Ultra-Fast", "Fast", "Medium", "Slow", "Ultra-Slow"};

}  // namespace

CPollardLevelerEditor::CPollardLevelerEditor(CPollardLevelerEffect* effect) : CPollardEditor(effect, kLayout) {}

void CPollardLevelerEditor::statusText(VstInt32 index, float x, char* text) {
  switch (index) {
    // Repeats the -20 to 20 dB range of the parameter table: 0.75 gives 40 * 0.75 - 20 = 10 dB.
    case CPollardLevelerEffect::kInputThres: pollardStatusSigned("Input Thres", 40.f * x - 20.f, 0.001f, " dB", text); break;
    case CPollardLevelerEffect::kOutCeiling: pollardStatusSigned("Out Ceiling", 40.f * x - 20.f, 0.001f, " dB", text); break;
    case CPollardLevelerEffect::kRecovery: pollardStatusStep("Recovery", x, kRecoveryTexts, text); break;
    // Power and other indexes get an empty text.
    default: text[0] = 0; break;
  }
}
