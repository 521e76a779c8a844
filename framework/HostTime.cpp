#include "HostTime.h"

#include <cmath>

#include "TempoLookups.h"

namespace {

VstInt32 truncateToInt32(double v) {
  if (!(v > 0.0)) return 0;  // negative and NaN
  if (v >= 2147483647.0) return 2147483647;
  return (VstInt32)v;
}

}  // namespace

void HostTime::update(const VstTimeInfo* info, VstInt32 internalRate) {
  hasTempo = hasPpq = hasBar = hasSignature = false;
  complete = changed = playing = false;
  bpm = 120.0;
  ppq = barStart = 0.0;
  numerator = denominator = 4.0;
  samplesLeft = 0;

  if (info) {
    if (info->flags & kVstTempoValid) {
      hasTempo = true;
      bpm = info->tempo;
    }
    if ((info->flags & kVstPpqPosValid) && std::isfinite(info->ppqPos)) {
      hasPpq = true;
      ppq = info->ppqPos;
    }
    if ((info->flags & kVstBarsValid) && std::isfinite(info->barStartPos)) {
      hasBar = true;
      barStart = info->barStartPos;
    }
    if (info->flags & kVstTimeSigValid) {
      hasSignature = true;
      numerator = info->timeSigNumerator;
      denominator = info->timeSigDenominator;
    }
    if (info->flags & kVstTransportChanged) changed = true;
    if (info->flags & kVstTransportPlaying) playing = true;
  }

  if (!(bpm > 0.0) || !std::isfinite(bpm)) bpm = 120.0;
  beatRate = bpm * (1.0 / 60.0);
  beatSamples = truncateToInt32((1.0 / beatRate) * internalRate);
  complete = hasTempo && hasPpq && hasBar && hasSignature;
  if (!(numerator > 0.0)) numerator = 4.0;
  if (!(denominator > 0.0)) denominator = 4.0;

  if (complete) {
    if (ppq == barStart) {
      beatsLeft = 0.0;
    } else {
      beatsLeft = barStart + numerator - ppq;
      if (beatsLeft < 0.0) beatsLeft += numerator;
      if (beatsLeft > numerator) beatsLeft -= numerator;
    }
    samplesLeft = truncateToInt32((1.0 / beatRate) * internalRate * beatsLeft);
  }
}

void HostTime::setSyncDivision(float x) { interval = syncIntervalForDivision(x, interval); }
