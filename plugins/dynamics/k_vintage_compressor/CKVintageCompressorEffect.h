// K-Vintage Compressor: a three-band mastering compressor. A crossover
// splits low, mid and high; each band has its compressor, gain, solo and
// limiter; the sum passes an output gain, a fixed curve equaliser with seven
// settings, an output limiter and a hard clip. First generation: 7 factory
// programs, 33 parameters, its own chunk handling and sample loop.
#pragma once

#include "CCompressor.h"
#include "CLimit.h"
#include "CParametricEQ.h"
#include "CKEffect.h"
#include "CXOverFilters.h"
#include "RelaxedFloat.h"

class CKVintageCompressorEffect : public CKEffect {
 public:
  static constexpr VstInt32 kNumParams = 33;
  static constexpr VstInt32 kNumPrograms = 7;
  static constexpr int kBands = 3;
  static constexpr int kCurves = 7;
  enum {
    kLowMidFreq,
    kHiMidFreq,
    kLowGain,
    kLowSolo,
    kMidGain,
    kMidSolo,
    kHiGain,
    kHiSolo,
    kCp1Active,  // each compressor: Active, Mode, Threshold, Ratio, Attack, Release
    kCp2Active = kCp1Active + 6,
    kCp3Active = kCp2Active + 6,
    kInputGain = kCp3Active + 6,
    kOutputGain,
    kCurveMode,
    kLimit,
    kSwap,
    kMono,
    kMasterBypass,
  };
  // Offsets within a compressor's six parameters.
  enum { kActive, kMode, kThreshold, kRatio, kAttack, kRelease };
  enum {
    kMeterGain1 = 38,
    kMeterGain2,
    kMeterGain3,
    kMeterSumLeft,
    kMeterSumRight,
    kMeterOutputLeft,
    kMeterOutputRight,
    kMeterLowBand,
    kMeterMidBand,
    kMeterHighBand,
  };
  static constexpr float kLimiterReleaseMs = 100.f;

  explicit CKVintageCompressorEffect(audioMasterCallback audioMaster);
  ~CKVintageCompressorEffect() override;

  void setSampleRate(float rate) override;
  float getParameter(VstInt32 index) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  VstInt32 getChunk(void** data, bool isPreset = false) override;
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset = false) override;
  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32 inputCount,
                    VstInt32 outputCount) override;
  void fillFactoryPrograms() override;
  // The sample loop, for either channel count: what processBlock runs for
  // one output, and the stereo path (stage by stage over stretches of the
  // block, with the same bits) in tests.
  void processFrames(float* const* in, float** outputs, VstInt32 first, VstInt32 frames, int channels);

  double getMeterFall() const { return meterFall; }
  int getCurve() const { return curve; }
  CXOverFilters& getCrossover() { return crossover; }
  // The curve number of a normalised Curve Mode value.
  static int curveOf(float x);
  static const char* curveName(int n);
  // 63 * 253.97^x Hz.
  static float frequencyOf(float x);
  // Whole decibels from -24 to +24 as a factor.
  static float gainOf(float x);

  static void formatFrequency(float value, char* text);
  static void formatBandGain(float value, char* text);
  static void formatThreshold(float value, char* text);
  static void formatRatio(float value, char* text);
  static void formatAttack(float value, char* text);
  static void formatRelease(float value, char* text);
  static void formatLevel(float value, char* text);

 protected:
  void applyParameter(VstInt32 index, float value) override;
  float fromPlainValue(VstInt32 index, float value) override;
  AEffEditor* createEditor() override;

 private:
  // Frames at a time of the stereo path.
  static constexpr int kStretch = 256;
  void designCurve();
  void processStretch(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n);
  void resetDsp();
  void resetDspObjects() override { resetDsp(); }

  CXOverFilters crossover;
  CCompressor compressor1, compressor2, compressor3;
  CParametricEQ curveEq;
  CLimit outputLimiter, lowLimiter, midLimiter, highLimiter;
  RelaxedFloat curveMode = 0.f;
  // Written on the audio thread, read by the host's value texts.
  Relaxed<int> curve = 0;
  // Every kept value and flag, by parameter index.
  RelaxedFloat kept[kNumParams] = {};
  // Per channel: sum, output, gain 1..3, low, mid, high band.
  RelaxedFloat meters[2][8] = {};
  double meterFall = 0.0;
  float inputGain = 0.f, outputGain = 0.f;
};
