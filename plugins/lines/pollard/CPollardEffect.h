// What the Pollard leveling maximisers share on the fourth-generation base:
// "Power" as parameter 1 (1 bypasses through the look-ahead delays only),
// a reported latency of a whole number of 5 ms look-aheads at the internal
// rate, and the suspend that clears the meters and every DSP state, run by
// the host and by each change of "Power".
#pragma once

#include <optional>

#include "CLevelingMaximizer.h"
#include "CTarnwellVST.h"

class CPollardEffect : public CTarnwellVST {
 public:
  static constexpr VstInt32 kPowerIndex = 1;

  // lookAheads: how many 5 ms look-ahead delays the signal passes;
  // reductionFall: seconds the gain-reduction meter takes to fall 20 dB.
  CPollardEffect(audioMasterCallback audioMaster, VstInt32 numParams, VstInt32 uniqueId, const char* productName,
                 int lookAheads, double reductionFall);

  // The rate is floored at 44100 Hz; the latency follows it, and so do the
  // levelers' look-aheads, rebuilt at the new whole rate.
  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override {}

  // The latency the host is told for a whole rate.
  static VstInt32 latencyAt(VstInt32 rate, int lookAheads) { return lookAheads * (VstInt32)(rate * 0.005); }

  bool bypassed() { return toNormalized(kPowerIndex) >= 0.5f; }

  // Meter level readings for tests.
  virtual float meterLevel(int which) const = 0;

 protected:
  static EffectTraits pollardTraits();

  void defineParametersAndComplete(const ParameterRow* rows, VstInt32 count);

  // A leveler of form at the rate, with its clip switch set as given.
  static void buildLeveler(std::optional<CLevelingMaximizer>& slot, float rate, CLevelingMaximizer::Form form,
                           float clip);

  // The plug-in's own DSP: clear meters and states; follow a new rate
  // (rebuilt marks levelers built anew, whose settings must be handed
  // again); hand DSP objects the setting of parameter index.
  virtual void clearMeters() = 0;
  virtual void resetDsp() = 0;
  void resetDspObjects() override { resetDsp(); }
  virtual void setDspSampleRate(int rate, bool rebuild) = 0;
  virtual void applySetting(VstInt32 index) = 0;
  virtual void updateEditorMeters();

  void parameterChanged(VstInt32 index) override;

  const int lookAheads;
  // The whole rate the levelers were built at.
  int builtRate;
  // The "Power" value last acted on; none before the first, so the
  // constructor's defaults start everything from silence.
  float appliedPower = -1.f;
  // Fall factors of the meters, fixed at construction.
  double meterFallPeak;
  double meterFallOver;
  double meterFallReduction;
};
