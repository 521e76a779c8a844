#include "BiquadSection.h"

#include "DspCommon.h"

void setSectionCoefficients(BiquadSection& s, double a0, double a1, double a2, double b0, double b1, double b2) {
    s.a0 = a0;
    s.a1 = a1;
    s.a2 = a2;
    s.b0 = b0;
    s.b1 = b1;
    s.b2 = b2;
    s.nb0 = b0 / a0;
    s.nb1 = b1 / a0;
    s.nb2 = b2 / a0;
    s.na1 = a1 / a0;
    s.na2 = a2 / a0;
}

void clearSection(BiquadSection& s) {
    for (int k = 0; k < 2; ++k) {
        s.x0[k] = 0.0;
        s.x1[k] = 0.0;
        s.x2[k] = 0.0;
        s.y0[k] = 0.0;
        s.y1[k] = 0.0;
        s.y2[k] = 0.0;
    }
}

float tickSection(int channel, BiquadSection* s, float x) {
    const int k = channel & 1;
    const double xin = static_cast<double>(x + kDenormalGuard);
    s->x0[k] = xin;
    double y = s->nb0 * xin + s->nb1 * s->x1[k] + s->nb2 * s->x2[k] - s->na1 * s->y1[k] - s->na2 * s->y2[k];
    y = static_cast<double>(static_cast<float>(y));
    s->y0[k] = y;
    s->y2[k] = s->y1[k] + kDenormalGuardD;
    s->y1[k] = y + kDenormalGuardD;
    s->x2[k] = s->x1[k] + kDenormalGuardD;
    s->x1[k] = xin + kDenormalGuardD;
    return static_cast<float>(y + kDenormalGuardD);
}
