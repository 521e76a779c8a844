// What the host said of its time at the last update: tempo, position, bar
// and signature, the counts derived from them at the effect's internal rate,
// and the bar interval a tempo-synced restart waits for.
#pragma once

#include "aeffect.h"

class HostTime {
 public:
  // The time record the effect asks its host for.
  static constexpr VstInt32 kRequest =
      kVstTransportChanged | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;  // 0x2E01

  explicit HostTime(VstInt32 internalRate) : beatSamples(internalRate / 2) {}

  // Reads the host's answer (null when it gave none) at internalRate. A
  // missing or unusable tempo counts as 120, a missing signature as 4/4, and
  // a position that is not a number as not given. The beats to the next bar
  // change only when the host gave tempo, position, bar and signature.
  void update(const VstTimeInfo* info, VstInt32 internalRate);

  double tempo() const { return bpm; }
  double beatsPerSecond() const { return beatRate; }
  VstInt32 samplesPerBeat() const { return beatSamples; }
  bool tempoValid() const { return hasTempo; }
  double ppqPosition() const { return ppq; }
  bool ppqValid() const { return hasPpq; }
  double barStartPosition() const { return barStart; }
  bool barValid() const { return hasBar; }
  double timeSigNumerator() const { return numerator; }
  double timeSigDenominator() const { return denominator; }
  bool timeSigValid() const { return hasSignature; }
  // Tempo, position, bar and signature all given.
  bool timeInfoComplete() const { return complete; }
  bool transportChanged() const { return changed; }
  bool transportPlaying() const { return playing; }
  double beatsToNextBar() const { return beatsLeft; }
  VstInt32 samplesToNextBar() const { return samplesLeft; }

  // The restart interval in bars a sync-division setting chose.
  VstInt32 syncInterval() const { return interval; }
  void setSyncDivision(float x);
  void setSyncInterval(VstInt32 bars) { interval = bars; }

 private:
  double bpm = 120.0;
  double beatRate = 2.0;
  VstInt32 beatSamples;
  bool hasTempo = false;
  double ppq = 0.0;
  bool hasPpq = false;
  double barStart = 0.0;
  bool hasBar = false;
  double denominator = 4.0;
  double numerator = 4.0;
  bool hasSignature = false;
  VstInt32 samplesLeft = 0;
  bool complete = false;
  bool changed = false;
  bool playing = false;
  double beatsLeft = 0.0;
  VstInt32 interval = 0;
};
