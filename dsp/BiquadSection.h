// Double-precision biquad section with a state for each of two channels,
// filled by each equaliser class's own designer and stepped in direct form I.
// The 1e-18 offsets keep the state out of the denormal range.
#pragma once

struct BiquadSection {
    // As designed, before normalising.
    double a0 = 0.0, a1 = 0.0, a2 = 0.0, b0 = 0.0, b1 = 0.0, b2 = 0.0;
    // Divided by a0; a1 and a2 keep their sign (the step subtracts them).
    double nb0 = 0.0, nb1 = 0.0, nb2 = 0.0, na1 = 0.0, na2 = 0.0;
    // Per channel: 0 left, 1 right.
    double x0[2] = {0.0, 0.0};
    double x1[2] = {0.0, 0.0};
    double x2[2] = {0.0, 0.0};
    double y0[2] = {0.0, 0.0};
    double y1[2] = {0.0, 0.0};
    double y2[2] = {0.0, 0.0};
};

static_assert(sizeof(BiquadSection) == 23 * sizeof(double), "BiquadSection is 23 doubles");

// One channel's state of a section copied into locals for a block loop, and
// back.
struct SectionState {
    double x0, x1, x2, y0, y1, y2;
    void load(const BiquadSection& s, int k) {
        x0 = s.x0[k];
        x1 = s.x1[k];
        x2 = s.x2[k];
        y0 = s.y0[k];
        y1 = s.y1[k];
        y2 = s.y2[k];
    }
    void store(BiquadSection& s, int k) const {
        s.x0[k] = x0;
        s.x1[k] = x1;
        s.x2[k] = x2;
        s.y0[k] = y0;
        s.y1[k] = y1;
        s.y2[k] = y2;
    }
};

// Stores the raw coefficients and their a0-normalised forms.
void setSectionCoefficients(BiquadSection& section, double a0, double a1, double a2, double b0, double b1, double b2);

// Sets every state value of both channels to 0.
void clearSection(BiquadSection& section);

// One step of channel 0 or 1.
float tickSection(int channel, BiquadSection* section, float x);

// n steps of channel 0 or 1 over v in place, each sample exactly as
// tickSection steps it, with the state held in registers for the run.
void tickSectionBlock(int channel, BiquadSection* section, float* v, int n);
// Both channels at once (left over left, right over right): the two
// recursions run side by side.
void tickSectionBlockStereo(BiquadSection* section, float* left, float* right, int n);
// A cascade of sections run over a stretch in place, both channels side by
// side and up to eight sections a pass, as a wavefront; every sample comes out with the bits
// tickSection gives it, section after section.
void tickSectionCascadeStereo(BiquadSection* const* sections, int count, float* left, float* right, int n);
