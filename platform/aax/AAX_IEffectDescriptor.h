// Describes one effect: name, category, its components, its factories and resources.
#pragma once

#include "AAX.h"

class AAX_IComponentDescriptor;
class AAX_IPropertyMap;

class AAX_IEffectDescriptor {
 public:
  virtual ~AAX_IEffectDescriptor() = default;
  // Null when none can be made; the effect descriptor owns what it hands out.
  virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
  virtual AAX_Result AddName(const char* name) = 0;
  virtual AAX_Result AddCategory(uint32_t category) = 0;
  virtual AAX_IPropertyMap* NewPropertyMap() = 0;
  virtual AAX_Result SetProperties(AAX_IPropertyMap* properties) = 0;
  // Takes a snapshot of the component descriptor as it is now.
  virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;
  virtual AAX_Result AddProcPtr(void* procedure, AAX_EProcPtrID procedureId) = 0;
  virtual AAX_Result AddResourceInfo(AAX_EResourceType type, const char* fileName) = 0;
};
