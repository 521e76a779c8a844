// The collection the component glue hands to a plug-in's description entry;
// afterwards the host reads what it recorded.
#pragma once

#include <memory>
#include <vector>

#include "AAX_CEffectDescriptor.h"
#include "AAX_DescriptionRecord.h"
#include "AAX_ICollection.h"

class AAX_CCollection : public AAX_ICollection {
 public:
  AAX_IEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetPackageVersion(uint32_t version) override;

  const AAX_CollectionRecord& Record() const { return record; }

 private:
  AAX_CollectionRecord record;
  std::vector<std::unique_ptr<AAX_CEffectDescriptor>> descriptors;
};
