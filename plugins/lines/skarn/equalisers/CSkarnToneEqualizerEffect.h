// The Skarn equalisers built of one tone object per channel (Types 2, 3 and
// 4): the pair of tones, their reset and rate, and the block loop. The tones
// run a stretch of the block at a time, both channels side by side; then the
// output level and the limiter, linked across the channels, take left and
// right by turns, and the meters follow.
#pragma once

#include "CSkarnEqualizerEffect.h"

// Where the siblings differ.
struct SkarnToneForm {
  VstInt32 levelIndex;  // the output level parameter
  float levelSpanDb;    // which spans -span..+span dB
  VstInt32 limiterIndex;
  bool internalRate;    // the tones take the whole internal rate, else the host's
  bool rateOnSuspend;   // suspend and resume apply the current rate again
  bool inputMeters;     // the input meters follow the cleaned input
  bool flushOutput;     // the levelled sample is flushed before the limiter
  bool louderLeft;      // the left output meter carries the louder channel
};

template <class Tone>
class CSkarnToneEqualizerEffect : public CSkarnEqualizerEffect {
 public:
  void suspend() override {
    if (form.rateOnSuspend) setSampleRate(getSampleRate());
  }
  void resume() override {
    CSkarnEqualizerEffect::resume();
    if (form.rateOnSuspend) setSampleRate(getSampleRate());
  }

  void processBlock(float** inputs, float** outputs, VstInt32 frames, VstInt32, VstInt32) override {
    const bool bypass = toNormalized(kBypassIndex) >= 0.5f;
    const bool limit = toNormalized(form.limiterIndex) != 0.f;
    const float gain = levelFactor(toNormalized(form.levelIndex), form.levelSpanDb);
    const double d = fallFactor;
    const bool inputMeters = form.inputMeters, flushOutput = form.flushOutput, louderLeft = form.louderLeft;
    // Meters in locals for the loop: the output buffers cannot alias them.
    float m[kMeterCount];
    for (int k = 0; k < kMeterCount; ++k) m[k] = meters[k];
    if (bypass) {
      for (VstInt32 n = 0; n < frames; ++n)
        for (int c = 0; c < 2; ++c) {
          outputs[c][n] = inputs[c][n];
          meterFall(m[kOutputLeft + c], d);
          if (inputMeters) meterFall(m[kInputLeft + c], d);
        }
    } else {
      // The stretches, with follow(i, l, r) taking the meters on after pair i.
      auto run = [&](auto follow) {
        for (VstInt32 start = 0; start < frames; start += kStretch) {
          const int count = frames - start < kStretch ? (int)(frames - start) : kStretch;
          for (int c = 0; c < 2; ++c)
            if (inputMeters)
              for (int i = 0; i < count; ++i) cleaned[c][i] = stretch[c][i] = cleanInput(inputs[c][start + i]);
            else
              for (int i = 0; i < count; ++i) stretch[c][i] = cleanInput(inputs[c][start + i]);
          Tone::processBlockStereo(leftTone, rightTone, stretch[0], stretch[1], count);
          auto level = [&](int i, float& l, float& r) {
            l = stretch[0][i] * gain;
            r = stretch[1][i] * gain;
            // A decaying tail below the smallest normal float must not come out.
            if (flushOutput) {
              l = flushDenormal(l);
              r = flushDenormal(r);
            }
          };
          limitAndWrite(limit, count, level, [&](int i, float l, float r) { follow(i, l, r); }, outputs, start);
        }
      };
      // Each meter waits on itself only, so the four run side by side, and
      // beside the limiter's gain, after the samples they follow.
      if (inputMeters && !louderLeft) {
        SkarnMeterQuad quad(m, d);
        run([&](int i, float l, float r) { quad.step(cleaned[0][i], cleaned[1][i], l, r); });
        quad.store(m);
      } else {
        run([&](int i, float l, float r) {
          if (inputMeters)
            for (int c = 0; c < 2; ++c) {
              float& in = m[kInputLeft + c];
              meterStep(in, cleaned[c][i], d);
              in = flushDenormalPredicted(in);
            }
          for (int c = 0; c < 2; ++c) {
            float& meter = m[kOutputLeft + c];
            meterStep(meter, c == 0 ? l : r, d);
            if (louderLeft && m[kOutputRight] > m[kOutputLeft]) m[kOutputLeft] = m[kOutputRight];
            meter = flushDenormalPredicted(meter);
          }
        });
      }
    }
    for (int k = 0; k < kMeterCount; ++k) meters[k] = m[k];
  }

  Tone& tone(int channel) { return channel == 0 ? leftTone : rightTone; }

 protected:
  CSkarnToneEqualizerEffect(audioMasterCallback audioMaster, VstInt32 numParams, VstInt32 uniqueId,
                            const char* productName, const SkarnToneForm& toneForm)
      : CSkarnEqualizerEffect(audioMaster, numParams, uniqueId, productName, toneForm.limiterIndex),
        form(toneForm),
        leftTone(getSampleRate()),
        rightTone(getSampleRate()) {}

  void resetDsp() override {
    leftTone.reset();
    rightTone.reset();
  }
  void setDspSampleRate() override {
    const double rate = form.internalRate ? (double)getInternalRate() : (double)getSampleRate();
    leftTone.setSampleRate(rate);
    rightTone.setSampleRate(rate);
  }

  const SkarnToneForm form;
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  float cleaned[2][kStretch] = {};  // the input the input meters follow
  Tone leftTone;
  Tone rightTone;
};
