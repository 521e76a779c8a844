// Property map that records its pairs in the order they were added.
#pragma once

#include "AAX_DescriptionRecord.h"
#include "AAX_IPropertyMap.h"

class AAX_CPropertyMap : public AAX_IPropertyMap {
 public:
  AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) override;
  const AAX_PropertyList& Properties() const { return properties; }

 private:
  AAX_PropertyList properties;
};
