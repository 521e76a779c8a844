// FERRIN, the first tape and tube channel: a stereo chain of the lows and
// highs equalisers, two tube/tape saturators, the tape colour, the
// reel-speed head shelves and voicing equalisers, the soft clip, then the
// Boost stage (the look-ahead limiter and the output ceiling) or, with
// Boost off, a plain delay of the same length and the ceiling as a gain. A
// gain-reduction follower feeds the editor's needle (meter id 30); the
// framework's four peak meters are ids 26 to 29.
//
// Threads: the audio thread owns every DSP object. setParameter, on any
// thread, stores the normalised value and marks the parameter; the next
// block applies the marked parameters in index order before it runs. A
// rate change, suspend and resume ask the next block to retune or clear
// the stages. Nothing of the host's buffers is written but the outputs: the
// chain works in the effect's own buffers, a chunk of frames at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "CClipper.h"
#include "CCorbelEQ.h"
#include "CTapeColor.h"
#include "CTapeCompressor.h"
#include "CTemplateEffect.h"
#include "CTubeTapeDSP.h"
#include "CubicSoftClip.h"
#include "FerrinTables.h"
#include "TapeBiquad.h"

class CBrelk_Ferrin_Effect : public CTemplateEffect {
 public:
  static constexpr VstInt32 kUniqueId = CCONST('F', 'r', 'n', '1');
  static constexpr VstInt32 kVendorVersion = 5010;
  static constexpr VstInt32 kFirstMeterId = 26;
  static constexpr VstInt32 kReductionMeterId = 30;
  static const TemplateProduct kProduct;
  // The DSP is built for the highest rate the effect accepts.
  static constexpr float kDspRate = 192000.f;
  // Frames the chain works on at a time, in its own buffers.
  static constexpr VstInt32 kChunkFrames = 512;
  // A finite sample beyond this is held to it before any stage.
  static constexpr float kInputLimit = 1000.f;

  explicit CBrelk_Ferrin_Effect(audioMasterCallback audioMaster);
  ~CBrelk_Ferrin_Effect() override;

  void setParameter(VstInt32 index, float value) override;
  void setSampleRate(float rate) override;
  void suspend() override;
  void resume() override;
  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
  float getExtraMeterValue(VstInt32 id) override;

  // The editor, for createEffectInstance and the tests.
  static AEffEditor* createEditor(CTemplateEffect* effect);

  // --- read access for the editor and the tests (audio-thread state: read
  // it only while no block runs) ---
  float getReductionLevel() const { return reductionLevel.load(std::memory_order_relaxed); }
  // The initial delay a block reports: the limiter's look-ahead.
  static VstInt32 latencyFor(float rate);
  const CCorbelEQ& equaliser(int k) const { return eq[k]; }
  const CTubeTapeDSP& saturator(int channel) const { return channel ? tubeRight : tubeLeft; }
  const CTapeColor& tapeColour() const { return tapeColor; }
  const CTapeCompressor& compressor() const { return boost; }
  const CClipper& clipper() const { return ceiling; }
  const TapeBiquad& headFilter(int k) const { return heads[k]; }
  float followerThreshold() const { return followT; }
  float followerScale() const { return followS; }
  float getMakeupFactor() const { return makeupFactor; }
  // Applies what the host set since the last block, as the next block
  // would (for tests that look at the stages without running audio).
  void applyPending();

  enum Equaliser { kLowsEQ, kHighsEQ, kVoicingC, kVoicingD };
  // heads[]: the high shelves of the left and right channel, then the low
  // shelves.
  enum Head { kHighShelfLeft, kHighShelfRight, kLowShelfLeft, kLowShelfRight };

 private:
  void applyParameter(VstInt32 index, float n);
  void applyVoicing(int speedIndex);
  void applyTapeColorModel(float n);
  void retune(float rate);
  void clearStages();
  float value(VstInt32 index) const { return settings[index].load(std::memory_order_relaxed); }
  void passThrough(float** inputs, float** outputs, VstInt32 frames);
  // What a block reads once, and the meters it carries from chunk to chunk.
  struct Block;
  void runChunk(Block& b, const float* inL, const float* inR, float* outL, float* outR, VstInt32 frames);

  // The gain-reduction level, meter id 30.
  std::atomic<float> reductionLevel{1.f};
  CCorbelEQ eq[4];
  CubicSoftClip softClip;
  CTubeTapeDSP tubeLeft{kDspRate};
  CTubeTapeDSP tubeRight{kDspRate};
  CTapeColor tapeColor;
  TapeBiquad heads[4];
  CTapeCompressor boost{kDspRate};
  CClipper ceiling;
  // The rate the stages are tuned for (the audio thread's copy).
  float dspRate;
  VstInt32 reportedLatency = -1;
  // The gain-reduction follower: threshold, scale, attack and release
  // coefficients, envelope and smoothed gain.
  float followT = 1.f, followS = 1.f;
  float followAttack = 0.f, followRelease = 0.f;
  float followEnvelope = 0.f, followGain = 1.f;
  float makeupFactor = 0.f;
  int speedIndex = 5;

  // Host to audio thread: each parameter's normalised value and a mark per
  // parameter set since the last block; a rate to retune for; a clear.
  std::atomic<float> settings[ferrin::kNumParams];
  std::atomic<uint32_t> changed{0};
  std::atomic<float> pendingRate{0.f};
  std::atomic<bool> clearPending{false};

  // The chain's own buffers: the input held clean, then the first pass.
  std::vector<float> work[2];
};
