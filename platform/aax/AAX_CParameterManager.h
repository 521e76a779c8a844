// The effect-parameters object's parameters, in the order they were added;
// the position in that order is a parameter's index.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "AAX_IParameter.h"

class AAX_CParameterManager {
 public:
  // Takes ownership; null is refused.
  void AddParameter(AAX_IParameter* parameter);
  void RemoveAllParameters() { parameters.clear(); }

  int32_t NumParameters() const { return (int32_t)parameters.size(); }
  AAX_IParameter* GetParameter(int32_t index) const;
  AAX_IParameter* GetParameterByID(const char* identifier) const;
  // -1 when no parameter carries the identifier.
  int32_t GetParameterIndex(const char* identifier) const;

 private:
  std::vector<std::unique_ptr<AAX_IParameter>> parameters;
};
