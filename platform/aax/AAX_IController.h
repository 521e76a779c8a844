// What the host offers one effect-parameters instance: the session's sample
// rate, the place to report latency, and the requests that make a parameter
// change go through the host (which then calls UpdateParameterNormalizedValue).
#pragma once

#include <cstdint>

#include "AAX.h"

class AAX_IController {
 public:
  virtual ~AAX_IController() = default;
  virtual AAX_Result GetSampleRate(float* sampleRate) const = 0;
  virtual AAX_Result SetSignalLatency(int32_t samples) = 0;
  virtual AAX_Result GetSignalLatency(int32_t* samples) const = 0;

  virtual AAX_Result PostSetValueRequest(const char* parameterId, double normalized) = 0;
  virtual AAX_Result PostTouchRequest(const char* parameterId) = 0;
  virtual AAX_Result PostReleaseRequest(const char* parameterId) = 0;
};
