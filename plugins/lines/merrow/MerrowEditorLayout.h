// The data a Merrow dynamics editor is built from (the box rows serve the
// modulation editors too): its on/off buttons, its
// bar sliders and numeric boxes with their value texts, and the position of
// its gain meter; the preset row and the level meters sit in the same place
// in every editor of the design.
#pragma once

#include <cstddef>

#include "CColor.h"
#include "CRect.h"
#include "aeffect.h"

struct MerrowButtonRow {
  VstInt32 tag;
  long bitmap;
  CRect rect;
};

struct MerrowSliderRow {
  VstInt32 tag;
  CRect rect;
  float origin;  // 0 grows from the bottom, 1 hangs from the top
  long colourType;
};

struct MerrowBoxRow {
  VstInt32 tag;
  CRect rect;
  void (*text)(float value, char* text);
  long dragLength;
  CColor fontColour;
};

struct MerrowEditorLayout {
  const MerrowButtonRow* buttons;
  std::size_t buttonCount;
  const MerrowSliderRow* sliders;
  std::size_t sliderCount;
  const MerrowBoxRow* boxes;
  std::size_t boxCount;
  CRect gainMeter;
};

// Bitmap numbers the editors share.
enum : long {
  kMerrowBackgroundBitmap = 10001,
  kMerrowFirstButtonBitmap = 10002,
  kMerrowBypassBitmap = 10303,
  kMerrowPreviousBitmap = 10300,
  kMerrowNextBitmap = 10301,
  kMerrowLevelUnlitBitmap = 10500,
  kMerrowLevelLitBitmap = 10501,
  kMerrowGainLitBitmap = 10600,
  kMerrowGainUnlitBitmap = 10601,
  kMerrowLfoOffBitmap = 10700,
  kMerrowLfoOnBitmap = 10701,
  kMerrowLfoMirrorOffBitmap = 10702,
};

// Value texts of the numeric boxes that are not among the framework's.
void merrowFrequencyText(float value, char* text);    // 22 * 1000^x Hz, Khz above 999 Hz
void merrowRatioText(float value, char* text);        // 20^x, "%.1f:1"
void merrowAttackText(float value, char* text);       // 0.1 * 10000^x ms
void merrowCompressorReleaseText(float value, char* text);  // 5000^x ms
void merrowGateReleaseText(float value, char* text);  // 10 * 500^x ms
void merrowMakeUpText(float value, char* text);       // 72x - 36 dB, never "-0.0"
void merrowHoldText(float value, char* text);         // 2000x ms
