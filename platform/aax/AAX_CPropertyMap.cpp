#include "AAX_CPropertyMap.h"

AAX_Result AAX_CPropertyMap::AddProperty(AAX_EProperty property, AAX_CPropertyValue value) {
  // A second value for the same property replaces the first, keeping its place.
  for (auto& entry : properties)
    if (entry.first == property) {
      entry.second = value;
      return AAX_SUCCESS;
    }
  properties.emplace_back(property, value);
  return AAX_SUCCESS;
}
