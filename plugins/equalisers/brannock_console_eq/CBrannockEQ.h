// The signal path of Brannock Console EQ, on both channels: a high band that
// boosts with a bell (after a small opposing pre-bell) or cuts with a shelf,
// then a low shelf, the output level and a hard clip just below full scale.
#pragma once

#include "BiquadFilter.h"

class CBrannockEQ {
 public:
  static constexpr float kClip = 0.9999f;

  // Designs every filter for these settings at rate; a positive high gain
  // takes the bells, any other the shelf.
  void design(float lowCornerHz, float lowGainDb, float highFrequencyHz, float highGainDb, float rate);
  // Clears the state of every filter.
  void clear();
  // Filters frames of the two channels, scales them by gain and clips them.
  // A non-finite input sample enters as silence.
  void process(float* const* inputs, float* const* outputs, int frames, float gain);

 private:
  // The filters run a stretch of the block at a time through here.
  static constexpr int kStretch = 256;
  float stretch[2][kStretch] = {};
  bool boost = false;
  // Pairs: left, right.
  BiquadFilter lowShelf[2] = {};
  BiquadFilter highBell[2] = {};
  BiquadFilter highPreBell[2] = {};
  BiquadFilter highCutShelf[2] = {};
};
