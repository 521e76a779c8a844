/*
 * Gives the adapter its probe effects through createEffectInstance and holds the process-wide
 * state the tests read. A probe joins the live list on construction; its destructor stores a copy
 * of its calls and then leaves that list. The set-up and both lists are function statics that
 * outlast a test, so fixtures must reset what they rely on.
 */
#include "AdapterTestSupport.h"

#include "AdapterDescription.h"

namespace {

class TrackedProbe : public AaxProbeEffect {
 public:
  TrackedProbe(audioMasterCallback master, const AaxProbeConfig& config) : AaxProbeEffect(master, config) {
    liveProbes().push_back(this);
  }
  ~TrackedProbe() override {
    closedProbeCalls().push_back(calls);
    auto& live = liveProbes();
    for (auto it = live.begin(); it != live.end(); ++it)
      if (*it == this) {
        live.erase(it);
        break;
      }
  }
};

}  // namespace

AdapterTestSetup& adapterTestSetup() {
  static AdapterTestSetup setup;
  return setup;
}

std::vector<AaxProbeEffect*>& liveProbes() {
  static std::vector<AaxProbeEffect*> probes;
  return probes;
}

std::vector<std::vector<AaxProbeEffect::Call>>& closedProbeCalls() {
  static std::vector<std::vector<AaxProbeEffect::Call>> calls;
  return calls;
}

const AdapterPluginTraits& adapterPluginTraits() { return adapterTestSetup().traits; }

AudioEffect* createEffectInstance(audioMasterCallback master) {
  // The set-up is read at the time of the call, so a test has to change it before making a
  // description or instance.
  if (!adapterTestSetup().createEffects) return nullptr;
  return new TrackedProbe(master, adapterTestSetup().config);
}

InProcessDescription::InProcessDescription() : result(describeEffect(&collection)) {}

InProcessInstance::InProcessInstance(float sampleRate) {
  host = std::make_unique<AaxHostInstance>(description.effect(), [] { return createEffectParameters(); },
                                           sampleRate);
  std::string error;
  host->create(error);
}

AaxProbeEffect* InProcessInstance::probe() const {
  VOV2UVO_Parameters* made = parameters();
  // The object field is an untyped pointer, so it goes back to AudioEffect before the downcast to
  // the probe.
  return made && made->effect ? static_cast<AaxProbeEffect*>(static_cast<AudioEffect*>(made->effect->object))
                              : nullptr;
}
