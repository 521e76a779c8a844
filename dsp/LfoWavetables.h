// The five 2048-entry tables of a wavetable LFO, in one owned block: the
// sine and triangle filled on construction, the square and the two saws left
// for the owner, whose edges differ between the LFOs.
#pragma once

#include "LfoTables.h"

#include <memory>

class LfoWavetables {
public:
    enum Wave { kSine, kTriangle, kSquare, kRisingSaw, kFallingSaw, kWaveCount };
    // The tables of the centred LFOs by whole wave number: the falling saw
    // comes before the rising one.
    static constexpr int kByWaveNumber[kWaveCount] = {kSine, kTriangle, kSquare, kFallingSaw, kRisingSaw};

    LfoWavetables() : entries_(new float[kWaveCount * kLfoTableSize]()) {
        fillLfoSineTable((*this)[kSine]);
        fillLfoTriangleTable((*this)[kTriangle]);
    }

    float* operator[](int wave) { return entries_.get() + wave * kLfoTableSize; }
    const float* operator[](int wave) const { return entries_.get() + wave * kLfoTableSize; }

private:
    std::unique_ptr<float[]> entries_;
};
