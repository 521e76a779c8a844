// The tone stage of Skarn Limiter: a low shelf at 100 Hz, peaks at 300 Hz,
// 1 kHz and 3 kHz and a high shelf at 10 kHz, each -12..+12 dB, run one after
// another as single-precision direct-form-I biquads. Six channel states per
// band; a band at exactly 0 dB is skipped and keeps its state. Only clear()
// (a resume) clears the states.
#pragma once

#include <memory>

class CFiveBandEQ {
 public:
  static constexpr int kBands = 5;
  static constexpr int kChannels = 6;
  // Designer types.
  enum { kPeaking = 4, kLowShelf = 5, kHighShelf = 6 };

  struct Section {
    float a0, a1, a2, b0, b1, b2;  // as designed
    float nb0, nb1, nb2, na1, na2;  // divided by a0
    float x0[kChannels], x1[kChannels], x2[kChannels];
    float y0[kChannels], y1[kChannels], y2[kChannels];
    float frequency;
  };
  struct Bands {
    float gainDb[kBands];  // 100 Hz, 300 Hz, 1 kHz, 3 kHz, 10 kHz
    Section sections[kBands];
  };

  explicit CFiveBandEQ(float sampleRate);

  CFiveBandEQ(const CFiveBandEQ&) = delete;
  CFiveBandEQ& operator=(const CFiveBandEQ&) = delete;

  // Stores the whole rate; the owner sets every band again afterwards.
  void setSampleRate(float rate);
  // x is the normalised gain: 24x - 12 dB.
  void setLowShelf(float frequency, float x);
  void setPeak1(float frequency, float x);
  void setPeak2(float frequency, float x);
  void setPeak3(float frequency, float x);
  void setHighShelf(float frequency, float x);

  void designSection(int type, float frequency, float gainDb, Section& section);
  float tickBand(Section& section, float x, int channel);
  // One sample of channel (0..5) through the bands, 10 kHz first.
  float process(int channel, float x);
  // Every band's channel states to rest; the designs stay.
  void clear();

  const Bands& bands() const { return *bands_; }
  int sampleRate() const { return sampleRate_; }

 private:
  void setBand(int band, int type, float frequency, float x);

  std::unique_ptr<Bands> bands_;
  int sampleRate_;
};
