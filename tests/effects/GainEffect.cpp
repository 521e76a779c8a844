// Smallest effect of all: a gain on two channels, for the layer and host tests.
#include <cstdio>
#include <cstring>

#include "AudioEffectX.h"

namespace {

// One gain serves both channels, and the parameter and chunk calls work on that same member.
class GainEffect : public AudioEffectX {
 public:
  explicit GainEffect(audioMasterCallback master) : AudioEffectX(master, 1, 1) {
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(CCONST('T', 'g', 'a', 'n'));
    canProcessReplacing(true);
    programsAreChunks(true);
  }
  void setParameter(VstInt32 index, float value) override {
    // Stored as given, without clamping; other indices change nothing.
    if (index == 0) gain = value;
  }
  float getParameter(VstInt32 index) override { return index == 0 ? gain : 0.f; }
  void getParameterName(VstInt32 index, char* text) override { std::strcpy(text, index == 0 ? "Gain" : ""); }
  void getParameterLabel(VstInt32 index, char* text) override { std::strcpy(text, "x"); }
  void getParameterDisplay(VstInt32 index, char* text) override { std::snprintf(text, 8, "%.3f", gain); }
  void getProgramName(char* name) override { std::strcpy(name, "Default"); }
  // Hands out the address of the member itself, not a copy: the pointer is valid only while the
  // effect lives, and the bytes follow later changes of the gain.
  VstInt32 getChunk(void** data, bool) override {
    *data = &gain;
    return sizeof(gain);
  }
  VstInt32 setChunk(void* data, VstInt32 size, bool) override {
    // A chunk of another size is refused with 0 and leaves the gain as it was.
    if (size != sizeof(gain)) return 0;
    std::memcpy(&gain, data, sizeof(gain));
    return 1;
  }
  bool getEffectName(char* name) override { return std::strcpy(name, "Test Gain") != nullptr; }
  bool getProductString(char* text) override { return std::strcpy(text, "Test Gain") != nullptr; }
  bool getVendorString(char* text) override { return std::strcpy(text, "Tarnwell") != nullptr; }
  VstInt32 getVendorVersion() override { return 5100; }
  // In VST 2.4, -1 is a definite no, while 0 would mean "don't know".
  VstInt32 canDo(char* text) override { return std::strcmp(text, "2in2out") == 0 ? 1 : -1; }
  // Overwrites the outputs instead of adding to them, as replacing processing requires.
  void processReplacing(float** in, float** out, VstInt32 frames) override {
    for (VstInt32 i = 0; i < frames; ++i) {
      out[0][i] = in[0][i] * gain;
      out[1][i] = in[1][i] * gain;
    }
  }

 private:
  float gain = 0.5f;
};

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback master) { return new GainEffect(master); }
