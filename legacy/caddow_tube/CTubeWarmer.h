// The legacy plug-ins' tube stage: an asymmetric square-root waveshaper
// whose curve is designed from one drive value, followed by a first-order
// DC-blocking high-pass, per channel (0 and 1). It also carries a tape
// low-pass. This is not the shared library's CTubeWarmer: it lives in the
// caddow namespace so both can sit in one deliverable.
//
// Threads: setParam and setSampleRate may come from the host's or the
// editor's thread while process runs on the audio thread. They store plain
// atomic numbers; the curve is designed on the audio thread, by the first
// process call that sees a drive other than the one it was designed for.
// Everything else (process*, lowPass, reset, restart) belongs to the audio
// thread.
//
// Units: the drive setting is normalised 0..1 (drive 0.1 + 9.9 x); the rate
// is in Hz. Arithmetic is single precision.
#pragma once

#include <atomic>
#include <cstdint>

namespace caddow {

class CTubeWarmer {
 public:
  enum ParamType { kDrive = 0, kTapeAmount = 1 };

  // 0 (or any rate below 1 Hz) means 44100 Hz. The curve is designed by
  // the first process call.
  explicit CTubeWarmer(int32_t sampleRate);
  virtual ~CTubeWarmer();

  // kDrive: drive = 0.1 + 9.9 x, x held to 0..1 (NaN as 0), designed at
  // the next process. kTapeAmount: the tape amount, and its coefficient
  // base 0.7 when x > 0, else 0.4. Other types are ignored.
  virtual void setParam(int type, float value);
  // kDrive: the drive (0.1 .. 10), kTapeAmount: the tape amount, else 0.
  virtual float getParam(int type) const;
  // One step of the channel's two-pole low-pass with coefficient b and
  // feedback c; returns the filtered value.
  virtual float lowPass(int channel, float x, float b, float c);
  // One sample of one channel through the curve and the DC blocker.
  virtual void process(int channel, float x, float* out);
  // Both channels with the latest design: the branch of the curve is
  // chosen for both samples by the larger of the two.
  virtual void processStereo(float left, float right, float* outLeft, float* outRight);
  // One sample through the tape low-pass; writes and returns it.
  virtual float processTape(int channel, float x, float* out);
  // Both channels through the tape low-pass; returns the right result.
  virtual float processTapeStereo(float left, float right, float* outLeft, float* outRight);
  // Stores the truncated rate when it differs; a rate below 1 Hz or beyond
  // int is ignored. The DC blocker takes it at the next curve design.
  virtual void setSampleRate(float rate);
  // Clears the tape low-pass; the DC blocker and the design keep theirs.
  virtual void reset();

  // Every memory back at rest (DC blocker and tape low-pass), the design
  // kept: what a resume, or a stage that lost its state, starts from.
  void restart();

 private:
  void design(float newDrive);

  std::atomic<int32_t> sampleRate;
  std::atomic<float> drive{0.f};
  std::atomic<float> tapeAmount{0.f};
  std::atomic<float> tapeBase{0.f};
  float previousCurve[2] = {0.f, 0.f};
  float previousOutput[2] = {0.f, 0.f};
  // The curve, designed for designDrive; hp is the DC blocker's coefficient.
  float k = 0.f, k2 = 0.f, e = 0.f, c0 = 0.f, q3 = 0.f, q1 = 0.f, c1 = 0.f, q2 = 0.f, p = 0.f, e2 = 0.f, hp = 0.f,
        l = 0.f, g = 0.f;
  float designDrive = 0.f;
  float lowPassState1[2] = {0.f, 0.f};
  float lowPassState2[2] = {0.f, 0.f};
};

}  // namespace caddow
