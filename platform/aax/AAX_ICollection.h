// The description of a plug-in library: its effects and its package facts.
#pragma once

#include "AAX.h"

class AAX_IEffectDescriptor;

class AAX_ICollection {
 public:
  virtual ~AAX_ICollection() = default;
  // Null when none can be made; the collection owns what it hands out.
  virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
  virtual AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
};
