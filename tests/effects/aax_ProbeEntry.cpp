// One probe deliverable; its traits come from the build line.
#include "aax_ProbeEffect.h"

#ifndef AAX_PROBE_OUTPUTS
#define AAX_PROBE_OUTPUTS 2
#endif
#ifndef AAX_PROBE_SYNTH
#define AAX_PROBE_SYNTH 0
#endif
#ifndef AAX_PROBE_EDITOR
#define AAX_PROBE_EDITOR 1
#endif
#ifndef AAX_PROBE_EVENTS
#define AAX_PROBE_EVENTS 0
#endif
#ifndef AAX_PROBE_PARAMS
#define AAX_PROBE_PARAMS 3
#endif
#ifndef AAX_PROBE_DELAY
#define AAX_PROBE_DELAY 0
#endif

AudioEffect* createEffectInstance(audioMasterCallback master) {
#if AAX_PROBE_NULL
  return nullptr;
#else
  AaxProbeConfig config;
  config.product = TARNWELL_PRODUCT_NAME;
  config.numOutputs = AAX_PROBE_OUTPUTS;
  config.synth = AAX_PROBE_SYNTH;
  config.editor = AAX_PROBE_EDITOR;
  config.receivesEvents = AAX_PROBE_EVENTS;
  config.canBypass = AAX_PROBE_EVENTS;
  config.numParams = AAX_PROBE_PARAMS;
  config.initialDelay = AAX_PROBE_DELAY;
  // Compared sample for sample with its VST self, whose host keeps other time.
  config.readsTime = false;
  return new AaxProbeEffect(master, config);
#endif
}
