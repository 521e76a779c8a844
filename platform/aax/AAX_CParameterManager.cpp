/*
 * Owns the parameters in a vector and finds them by index or, with a linear search, by identifier;
 * a failed search gives -1, which GetParameter turns into null.
 */
#include "AAX_CParameterManager.h"

#include <cstring>

void AAX_CParameterManager::AddParameter(AAX_IParameter* parameter) {
  if (parameter) parameters.emplace_back(parameter);
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index) const {
  return index >= 0 && index < NumParameters() ? parameters[(size_t)index].get() : nullptr;
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(const char* identifier) const {
  return GetParameter(GetParameterIndex(identifier));
}

int32_t AAX_CParameterManager::GetParameterIndex(const char* identifier) const {
  if (!identifier) return -1;
  // AddParameter does not check for duplicates, so of two equal identifiers the one added first is
  // found.
  for (size_t i = 0; i < parameters.size(); ++i)
    if (std::strcmp(parameters[i]->Identifier(), identifier) == 0) return (int32_t)i;
  return -1;
}
