// A fixed stereo test signal: two tones a fifth apart with a little
// deterministic noise, the same on every run and machine.
#pragma once

class SyntheticSignal {
 public:
  explicit SyntheticSignal(double sampleRate);
  // Fills channels (any number; odd ones get the left signal) with the next frames.
  void fill(float** channels, int numChannels, int frames);

 private:
  double rate;
  long long position = 0;
  unsigned noiseState = 0x12345678u;
};
