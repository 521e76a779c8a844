// The AEffect entries of an effect whose host calls pass through an
// AudioHandover (see there): installed in the effect's constructor, they put
// every host call through the handover before it reaches the effect's own
// virtual functions. Shared by the main and the partner framework.
//
// Effect provides AudioHandover& audioHandover(), storeHostValue(index,
// value) (what a host's parameter call records on the host's side at once,
// whether it runs now or is posted: the value a host reads back and sees
// displayed, the program record; false for a value the effect refuses) and
// the AudioEffect virtuals.
#pragma once

#include <cstring>

#include "AudioEffect.h"
#include "AudioHandover.h"

template <class Effect>
class HostCallEntry {
 public:
  static void install(AEffect& e) {
    e.dispatcher = dispatch;
    e.setParameter = setParameterEntry;
    e.getParameter = getParameterEntry;
    e.processReplacing = processReplacingEntry;
    e.process = processEntry;
  }

  // A parameter set on a host path: at once while nothing processes (or on
  // the thread that holds the DSP), else stored and posted to the audio
  // thread, which runs the effect's setParameter at its next block.
  static void submitParameter(Effect& fx, VstInt32 index, float value) {
    AudioHandover& h = fx.audioHandover();
    if (h.heldByThisThread()) {
      // The host's side stays the host's: an effect calling itself while it
      // processes records nothing from the audio thread.
      if (h.heldForHostByThisThread()) fx.storeHostValue(index, value);
      return fx.setParameter(index, value);
    }
    if (h.tryTakeForHost()) {
      fx.storeHostValue(index, value);
      fx.setParameter(index, value);
      report(fx);
      h.release();
      return;
    }
    // A refused value is not posted: it would displace a pending one.
    if (fx.storeHostValue(index, value)) h.postParameter(index, value);
  }

  // A parameter's value as a host should read it: a posted value not yet
  // applied, or the effect's own answer at its last block. Readings at
  // other indexes (meters) are the effect's to keep readable from any thread.
  static float currentValue(Effect& fx, VstInt32 index) {
    AudioHandover& h = fx.audioHandover();
    if (h.heldByThisThread()) return fx.getParameter(index);
    const bool inTable = index >= 0 && index < fx.getAeffect()->numParams;
    if (!(inTable && h.isLive()) && h.tryTakeForHost()) {
      const float value = fx.getParameter(index);
      h.release();
      return value;
    }
    float value = 0.f;
    return h.readBack(index, value) ? value : fx.getParameter(index);
  }

  // What the handover answers for reads while blocks run.
  static void report(Effect& fx) {
    AudioHandover& h = fx.audioHandover();
    for (VstInt32 i = 0; i < fx.getAeffect()->numParams; ++i) h.report(i, fx.getParameter(i));
  }

 private:
  static Effect& of(AEffect* e) { return *static_cast<Effect*>(static_cast<AudioEffect*>(e->object)); }

  // Through the effect's dispatcher, as a host's own turn on would be, so
  // what the effect adds to every resume (a clear of its stages) comes too.
  static void resume(Effect& fx) { fx.dispatcher(effMainsChanged, 0, 1, nullptr, 0.f); }

  static void runBlock(Effect& fx, float** inputs, float** outputs, VstInt32 frames, bool replacing) {
    AudioHandover& h = fx.audioHandover();
    if (!h.tryTakeForAudio()) {
      // A host call holds the DSP (only before the first block after a
      // suspend): this one block is silence rather than a torn state.
      if (replacing && outputs && frames > 0)
        for (VstInt32 c = 0; c < fx.getAeffect()->numOutputs; ++c)
          if (outputs[c]) std::memset(outputs[c], 0, sizeof(float) * (size_t)frames);
      return;
    }
    bool changed = false;
    if (h.takeSuspend()) {
      fx.suspend();
      changed = true;
    }
    if (h.takeResume()) {
      resume(fx);
      changed = true;
    }
    if (h.anyParameterPosted()) {
      float value = 0.f;
      for (VstInt32 i = 0; i < fx.getAeffect()->numParams; ++i)
        if (h.takeParameter(i, value)) fx.setParameter(i, value);
      changed = true;
    }
    if (changed) report(fx);
    if (replacing)
      fx.processReplacing(inputs, outputs, frames);
    else
      fx.process(inputs, outputs, frames);
    h.release();
  }

  static void mainsChanged(Effect& fx, bool on) {
    AudioHandover& h = fx.audioHandover();
    // Taken even while blocks run: a host that suspends has stopped them.
    if (h.tryTakeForHost(true)) {
      if (on) {
        resume(fx);
      } else {
        fx.suspend();
        h.markStopped();
      }
      report(fx);
      h.release();
    } else if (on) {
      h.postResume();
    } else {
      h.postSuspend();
    }
  }

  static VstIntPtr VSTCALLBACK dispatch(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                        float opt) {
    Effect& fx = of(e);
    if (opcode == effClose) {
      fx.dispatcher(opcode, index, value, ptr, opt);
      delete &fx;
      return 1;
    }
    if (opcode == effMainsChanged) {
      mainsChanged(fx, value != 0);
      return 0;
    }
    // While nothing processes the call holds the DSP and runs as it always
    // has; while blocks run it goes ahead on the host's thread, and whatever
    // it sets is posted to the audio thread.
    AudioHandover& h = fx.audioHandover();
    if (h.heldByThisThread() || !h.tryTakeForHost()) return fx.dispatcher(opcode, index, value, ptr, opt);
    const VstIntPtr result = fx.dispatcher(opcode, index, value, ptr, opt);
    report(fx);
    h.release();
    return result;
  }

  static void VSTCALLBACK setParameterEntry(AEffect* e, VstInt32 index, float value) {
    submitParameter(of(e), index, value);
  }
  static float VSTCALLBACK getParameterEntry(AEffect* e, VstInt32 index) { return currentValue(of(e), index); }
  static void VSTCALLBACK processReplacingEntry(AEffect* e, float** inputs, float** outputs, VstInt32 frames) {
    runBlock(of(e), inputs, outputs, frames, true);
  }
  static void VSTCALLBACK processEntry(AEffect* e, float** inputs, float** outputs, VstInt32 frames) {
    runBlock(of(e), inputs, outputs, frames, false);
  }
};
