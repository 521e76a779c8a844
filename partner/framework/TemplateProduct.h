// The constants a partner product gives its effect base.
#pragma once

#include "aeffect.h"

class AEffEditor;
class CTemplateEffect;

struct TemplateProduct {
  // Effect name, product string and preset folder name.
  const char* name;
  VstInt32 uniqueId;
  VstInt32 vendorVersion;
  // Parameter 0 is always "Power"; at most TemplateProgram::kMaxParameters.
  VstInt32 numParams;
  // The first of the four peak meters' ids (getMeterValue).
  VstInt32 firstMeterId;
  // Makes the product's editor for the effect; called once, by the base
  // constructor, before the product's own members exist. Null: no editor.
  AEffEditor* (*createEditor)(CTemplateEffect* effect);
};
