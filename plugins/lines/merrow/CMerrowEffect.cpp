/*
 * Adds meter readings, a tempo-aware LFO rate and a resume sequence to the framework's effect. The
 * processing writes meterLevels, and getParameter turns them into readings at indexes past the
 * parameters. setLfoRate keeps its count of bar lines between blocks.
 */
#include "CMerrowEffect.h"

#include <cmath>

#include "CLFO.h"
#include "DspCommon.h"

namespace {

const float kLog2Of440 = 8.78135971f;

}  // namespace

EffectTraits CMerrowEffect::merrowTraits() {
  EffectTraits t;
  t.generation = FrameworkGeneration::kSecond;
  t.family = EffectFamily::kMerrow;
  return t;
}

VstInt32 CMerrowEffect::processingRateOf(float rate) {
  const VstInt32 whole = wholeSampleRate(rate);
  return whole < 44100 ? 44100 : whole;
}

// Multiplying by fallFactor 0.8 * rate times leaves a tenth of the level: at 44100 Hz, after 35280
// samples.
CMerrowEffect::CMerrowEffect(audioMasterCallback audioMaster, VstInt32 numParams, VstInt32 uniqueId,
                             const char* productName)
    : CTarnwellVST(audioMaster, merrowTraits(), numParams, uniqueId, productName),
      meterLevels(),
      fallFactor(1.0 / std::pow(10.0, 1.0 / (0.8 * (double)processingRateOf(getSampleRate())))) {}

float CMerrowEffect::getParameter(VstInt32 index) {
  // Compared before subtracting: any index may arrive, INT_MIN included.
  const VstInt32 first = getNumParams() + kMeterIndexOffset;
  if (index >= first && index <= first + kMeterSlots - 1) {
    const VstInt32 slot = index - first;
    // The power lifts quiet levels, so 0.25 reads about 0.51; the test keeps a negative base away
    // from pow.
    if (slot < 4) return meterLevels[slot] > 0.f ? std::pow(meterLevels[slot], 0.485f) : 0.f;
    return meterLevels[4];
  }
  return CTarnwellVST::getParameter(index);
}

void CMerrowEffect::resume() {
  setSampleRate(getSampleRate());
  resetDspObjects();
  setInitialDelay(0);
}

void CMerrowEffect::setLfoRate(CLFO& lfo, float x, bool sync, double beatsPerSecond, VstInt32 frames) {
  if (!sync) {
    lfo.setSync(0.f);
    // x = 0 gives 0.05 Hz and x = 1 gives 22 Hz.
    lfo.setRate(0.05f * std::exp2(x * kLog2Of440));
    return;
  }
  lfo.setTempoDivision(x);
  lfo.setSync(1.f);
  // Only a complete time report gives bar values that are not stale; without
  // one the LFO would restart at random.
  if (hostTime().timeInfoComplete() && hostTime().samplesToNextBar() < frames && hostTime().beatsToNextBar() == 0.0) {
    // Tested before counting, so the restarting line counts as the first: with an interval of 4,
    // restarts are four lines apart.
    if (bars >= hostTime().syncInterval()) {
      lfo.reset();
      bars = 0;
    }
    ++bars;
  }
  lfo.setRate((float)beatsPerSecond);
}
