// Single-precision biquad kit: a record of five coefficients and four state
// values, cookbook designers that fill the coefficients, and a direct-form-I
// step that flushes denormal results to 0.
#pragma once

// The feedback pair is stored normalised by a0 and negated, so the step adds
// all five products.
struct BiquadCoefficients {
    float a1 = 0.0f;  // -a1/a0
    float a2 = 0.0f;  // -a2/a0
    float b0 = 0.0f;  // b0/a0
    float b1 = 0.0f;  // b1/a0
    float b2 = 0.0f;  // b2/a0
};

struct BiquadFilter : BiquadCoefficients {
    float x1 = 0.0f;
    float x2 = 0.0f;
    float y1 = 0.0f;
    float y2 = 0.0f;
};

// The build that carries its sample rate after the state: the rate-carrying
// designers read it, and clearing or designing with a rate stores it.
struct BiquadFilterWithRate : BiquadFilter {
    float sampleRate = 0.0f;
};

static_assert(sizeof(BiquadFilter) == 9 * sizeof(float), "BiquadFilter is nine floats");
static_assert(sizeof(BiquadFilterWithRate) == 10 * sizeof(float), "rate-carrying build adds one float");

// Owners whose designers take caller-bounded frequencies (20 Hz .. 18 kHz)
// design their pass filters without the frequency clamp.
enum class FrequencyClamp { On, Off };

// Frequencies below 1 Hz (or NaN) are designed at 1 Hz, above rate/2 at
// rate/2. A design whose coefficients are not finite or whose poles reach
// the unit circle on the Nyquist side becomes a unity pass-through; the
// state is kept in every case.
void designPeaking(BiquadCoefficients& filter, float frequency, float gainDb, float bandwidth, float sampleRate);
void designLowShelf(BiquadCoefficients& filter, float frequency, float gainDb, float slope, float sampleRate);
void designHighShelf(BiquadCoefficients& filter, float frequency, float gainDb, float slope, float sampleRate);
void designLowPass(BiquadCoefficients& filter, float frequency, float bandwidth, float sampleRate,
                   FrequencyClamp clamp = FrequencyClamp::On);
void designHighPass(BiquadCoefficients& filter, float frequency, float bandwidth, float sampleRate,
                    FrequencyClamp clamp = FrequencyClamp::On);

// Rate-carrying forms: with a rate they store it and design at it; the
// peaking form without a rate designs at the stored one.
void designPeaking(BiquadFilterWithRate& filter, float frequency, float gainDb, float bandwidth);
void designPeaking(BiquadFilterWithRate& filter, float frequency, float gainDb, float bandwidth, float sampleRate);
void designLowShelf(BiquadFilterWithRate& filter, float frequency, float gainDb, float slope, float sampleRate);
void designHighShelf(BiquadFilterWithRate& filter, float frequency, float gainDb, float slope, float sampleRate);
void designLowPass(BiquadFilterWithRate& filter, float frequency, float bandwidth, float sampleRate);
void designHighPass(BiquadFilterWithRate& filter, float frequency, float bandwidth, float sampleRate);

float tickBiquad(BiquadFilter& filter, float x);
// tickBiquad over n samples in place, with the state held in registers for
// the run; every sample comes out with the same bits.
void tickBiquadBlock(BiquadFilter& filter, float* v, int n);
// A cascade run over a stretch in place: left through leftFilters[0..count),
// right through rightFilters[0..count), the two channels side by side and
// several filters per pass (right may be null: left alone). Every sample
// comes out with the bits tickBiquad gives it, filter after filter.
void tickBiquadCascade(BiquadFilter* const* leftFilters, BiquadFilter* const* rightFilters, int count, float* left,
                       float* right, int n);
// Each channel through its own cascade: side by side when the two are of a
// length (each lane keeps its own filters), else one after the other.
void tickBiquadCascades(BiquadFilter* const* leftFilters, int leftCount, BiquadFilter* const* rightFilters,
                        int rightCount, float* left, float* right, int n);

void clearBiquad(BiquadFilter& filter);
void clearBiquad(BiquadFilterWithRate& filter, float sampleRate);

// Clears the state of a run of band records (nine in the band equalisers),
// leaving their coefficients.
void clearBandStates(BiquadFilter* bands, int count = 9);
