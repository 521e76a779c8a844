// An effect that reaches the OS layer and the host from inside a deliverable,
// on request through vendorSpecific, so tests can watch the calls arrive in
// the host process.
#include <cstring>

#include "AudioEffectX.h"
#include "OsProbeRequests.h"
#include "Dialogs.h"
#include "InputState.h"
#include "Shell.h"
#include "SystemClock.h"
#include "SystemFolders.h"

namespace {

class OsProbeEffect : public AudioEffectX {
 public:
  explicit OsProbeEffect(audioMasterCallback master) : AudioEffectX(master, 1, 2) {
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(CCONST('T', 'o', 's', 'p'));
    canProcessReplacing(true);
  }
  // Masking with 1 keeps every index inside the two values: 2 lands on 0 and 3 on 1.
  void setParameter(VstInt32 index, float value) override { values[index & 1] = value; }
  float getParameter(VstInt32 index) override { return values[index & 1]; }
  void getParameterName(VstInt32 index, char* text) override { std::strcpy(text, index ? "B" : "A"); }
  bool getEffectName(char* name) override { return std::strcpy(name, "Test Os Probe") != nullptr; }
  bool getVendorString(char* text) override { return std::strcpy(text, "Tarnwell") != nullptr; }

  // The caller must pass a ptr that fits the request, with value giving the buffer size for a name
  // or folder. An unknown request answers 0, the same as a No, a cancelled dialog or a missing
  // time.
  VstIntPtr vendorSpecific(VstInt32 request, VstIntPtr value, void* ptr, float opt) override {
    switch (request) {
      case kProbeQuestion:
        return Dialogs::messageBox("Warning", (const char*)ptr, kButtonsYesNo, kIconNone) == kAnswerYes;
      case kProbePresetName: return Dialogs::askPresetName((char*)ptr, (size_t)value) ? 1 : 0;
      case kProbeDocuments: return SystemFolders::getDocumentsFolder((char*)ptr, (size_t)value) ? 1 : 0;
      case kProbeInputState: return InputState::get();
      case kProbeOpen: Shell::openDocument((const char*)ptr); return 1;
      case kProbeTicks: return SystemClock::getTickCount();
      case kProbeAutomate:
        // The begin and end calls frame the change so that the host can treat it as one edit;
        // setParameterAutomated both sets the value in this effect and reports it to the host.
        beginEdit((VstInt32)value);
        setParameterAutomated((VstInt32)value, opt);
        endEdit((VstInt32)value);
        updateDisplay();
        return 1;
      case kProbeTime:
        // The struct belongs to the host, so its contents are copied out before returning. With a
        // null answer ptr is left untouched. The flags only ask for fields; those in the copy tell
        // which ones the host filled in.
        if (VstTimeInfo* time = getTimeInfo(kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid)) {
          std::memcpy(ptr, time, sizeof *time);
          return 1;
        }
        return 0;
      default: return 0;
    }
  }
  // Passes the audio through unchanged, so the probe does not alter the sound.
  void processReplacing(float** in, float** out, VstInt32 frames) override {
    for (VstInt32 i = 0; i < frames; ++i) {
      out[0][i] = in[0][i];
      out[1][i] = in[1][i];
    }
  }

 private:
  float values[2] = {0.f, 0.f};
};

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback master) { return new OsProbeEffect(master); }
