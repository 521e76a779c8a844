// In-process set-up of the adapter on the probe effect: the traits and the
// effect every createEffectInstance call makes are chosen by each test.
#pragma once

#include <memory>
#include <vector>

#include "AAX_CCollection.h"
#include "AdapterPluginTraits.h"
#include "AaxHostInstance.h"
#include "VOV2UVO_Parameters.h"
#include "aax_ProbeEffect.h"

struct AdapterTestSetup {
  AaxProbeConfig config;
  AdapterPluginTraits traits = {2, 1, 0, AdapterChunkStyle::kFromThirdParameter};
  bool createEffects = true;
};

// What the next effects are made with; reset by every fixture.
AdapterTestSetup& adapterTestSetup();
// Probes made and not yet closed, in order of creation.
std::vector<AaxProbeEffect*>& liveProbes();
// Calls each closed probe received, one list per probe, in order of closing.
std::vector<std::vector<AaxProbeEffect::Call>>& closedProbeCalls();

// Describes in process and keeps the record.
struct InProcessDescription {
  AAX_CCollection collection;
  AAX_Result result;
  InProcessDescription();
  const AAX_EffectRecord* effect() const {
    return collection.Record().effects.empty() ? nullptr : &collection.Record().effects.front();
  }
};

// One instance made by the adapter's factory under the stand-in host.
struct InProcessInstance {
  InProcessDescription description;
  std::unique_ptr<AaxHostInstance> host;
  explicit InProcessInstance(float sampleRate = 44100.f);
  VOV2UVO_Parameters* parameters() const { return static_cast<VOV2UVO_Parameters*>(host->parameters()); }
  AaxProbeEffect* probe() const;
};
