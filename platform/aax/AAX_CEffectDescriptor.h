// Effect descriptor that records the effect's description for the host.
#pragma once

#include <memory>
#include <vector>

#include "AAX_CComponentDescriptor.h"
#include "AAX_CPropertyMap.h"
#include "AAX_DescriptionRecord.h"
#include "AAX_IEffectDescriptor.h"

// Gathers one effect's description in an AAX_EffectRecord and owns the component descriptors and
// property maps it hands out for filling. Callers get plain pointers, valid as long as this object
// lives, and must not delete them.
class AAX_CEffectDescriptor : public AAX_IEffectDescriptor {
 public:
  AAX_IComponentDescriptor* NewComponentDescriptor() override;
  AAX_Result AddName(const char* name) override;
  AAX_Result AddCategory(uint32_t category) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result SetProperties(AAX_IPropertyMap* properties) override;
  AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;
  AAX_Result AddProcPtr(void* procedure, AAX_EProcPtrID procedureId) override;
  AAX_Result AddResourceInfo(AAX_EResourceType type, const char* fileName) override;

  const AAX_EffectRecord& Record() const { return record; }

 private:
  AAX_EffectRecord record;
  // Held through unique_ptr so that pointers already given out stay valid when the vector grows.
  std::vector<std::unique_ptr<AAX_CComponentDescriptor>> componentDescriptors;
  std::vector<std::unique_ptr<AAX_CPropertyMap>> maps;
};
