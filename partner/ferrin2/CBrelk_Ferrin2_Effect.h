// FERRIN II: a tape machine channel on the partner framework. The chain,
// with Boost on: the Lows and Highs equalisers, tube or tape saturation, the
// tape colour, the reel shelves (speeds 1 and 2), the machine model's eight
// filter stages, the reel voicing or the soft clip, the look-ahead limiter,
// wow and flutter (speeds 1 to 5) and the output ceiling. With Boost off a
// plain delay of the limiter's length follows wow and flutter and the
// ceiling is a plain gain. Power off delays the input by the same length.
//
// Threads: setParameter, the chunk calls and the meter queries come from
// the host's threads. setParameter stores the normalised value in an atomic
// and marks the parameter changed; the audio thread, which owns every DSP
// object, applies the changed settings at the start of its next block, so
// no coefficient set is ever seen half written. suspend and resume ask for
// every stage to be cleared before the next block. setSampleRate re-tunes
// the DSP directly: hosts change the rate only while processing is stopped,
// and the ready flag passes audio through meanwhile.
//
// The chain works in the effect's own buffers, a chunk of kChunkFrames at a
// time, so the host's input buffers are only read and a block of any size
// is processed without allocating.
#pragma once

#include <atomic>
#include <cstdint>

#include "BiquadFilter.h"
#include "CClipper.h"
#include "CCorbelEQ.h"
#include "CLFO.h"
#include "CTapeColor.h"
#include "CTapeCompressor.h"
#include "CTemplateEffect.h"
#include "CTubeTapeDSP.h"
#include "CWowFlutter.h"
#include "CubicSoftClip.h"
#include "Ferrin2Tables.h"
#include "TapeBiquad.h"

class CBrelk_Ferrin2_Effect : public CTemplateEffect {
 public:
  static constexpr VstInt32 kUniqueId = CCONST('F', 'r', 'n', '2');
  static constexpr VstInt32 kFirstMeterId = 28;
  static constexpr VstInt32 kGainReductionMeterId = 32;
  static constexpr int kChunkFrames = 512;
  // Every DSP member is built for the highest rate, so no buffer grows.
  static constexpr float kBuildRate = 192000.f;
  // A finite sample beyond this is held to it before any recursive stage.
  static constexpr float kInputLimit = 1000.f;
  static const TemplateProduct kProduct;

  explicit CBrelk_Ferrin2_Effect(audioMasterCallback audioMaster);
  ~CBrelk_Ferrin2_Effect() override = default;

  void setParameter(VstInt32 index, float value) override;
  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override;
  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
  float getExtraMeterValue(VstInt32 id) override;

  // The look-ahead's whole samples at the working rate.
  VstInt32 latencySamples() const;

  static AEffEditor* createEditor(CTemplateEffect* effect);
  // Tests may build the effect without its editor.
  using EditorFactory = AEffEditor* (*)(CTemplateEffect*);
  static EditorFactory editorFactory;

 protected:
  // FERRIN's 112-byte blocks lack "Models" and "Wow & Flutter".
  void defaultsForShortChunk(VstInt32 size) override;

 private:
  // The output meter stage, which drives only the gain-reduction meter.
  struct OutputMeterStage {
    float threshold = 1.f;
    float attack = 0.f;
    float release = 0.f;
    float release2 = 0.f;
    float unity = 1.f;
    float exponent = 0.f;
    float knee = 1.f;
    float envelope = 0.f;
    float smoothed = 1.f;
  };

  // What a block reads of the settings once, at its start.
  struct BlockSettings {
    bool power, lowsOn, highsOn, saturationOn, colorOn, boost;
    float ceilingGain;
    int reel, model;
  };

  float setting(int index) const { return settings[index].load(std::memory_order_relaxed); }
  int reelIndex() const;
  int modelIndex() const;
  void setLatency();
  void setMeterTimes(float rate);
  // The settings of parameter index from its stored value; audio thread,
  // or while processing is stopped.
  void applyParameter(int index);
  void applyChanged();
  void applyReelVoicing();
  void applyColorVoicing();
  void designModel();
  void clearStages();
  void processChunk(const BlockSettings& b, const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                    int frames);

  std::atomic<float> gainReduction{1.f};
  CCorbelEQ eq1, eq2, eq3, eq4;
  CubicSoftClip softClip;
  CTubeTapeDSP tubeLeft{kBuildRate}, tubeRight{kBuildRate};
  CTapeColor tapeColor;
  TapeBiquad highShelfLeft, highShelfRight, lowShelfLeft, lowShelfRight;
  CTapeCompressor compressor{kBuildRate};
  CClipper clipper{kBuildRate};
  OutputMeterStage meterStage;
  // Stage s of the left channel at 2s, of the right at 2s + 1.
  BiquadFilter model[2 * ferrin2::kStages];
  CWowFlutter wowFlutter{kBuildRate};
  CLFO lfo{44100.0, CLFO::Form::kPartner};
  float makeupScale = 0.f;

  // What the host set, and which of it the audio thread has yet to apply.
  std::atomic<float> settings[ferrin2::kNumParams];
  std::atomic<uint32_t> changed{0};
  std::atomic<bool> clearPending{false};
  float pass[2][kChunkFrames];
};
