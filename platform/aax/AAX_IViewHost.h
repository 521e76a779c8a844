// What the host gives a plug-in view at initialisation: access to the
// effect-parameters object of the same instance.
#pragma once

class AAX_IEffectParameters;

class AAX_IViewHost {
 public:
  virtual ~AAX_IViewHost() = default;
  // Null when the instance has none; each acquire is matched by one release.
  virtual AAX_IEffectParameters* AcquireEffectParameters() = 0;
  virtual void ReleaseEffectParameters(AAX_IEffectParameters* parameters) = 0;
};
