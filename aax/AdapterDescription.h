// How a plug-in describes itself to an AAX host: one effect with one
// processing component per channel layout, described from a temporary
// instance of the plug-in's own VST effect.
#pragma once

#include "AAX.h"
#include "aeffect.h"

class AAX_ICollection;
class AAX_IEffectDescriptor;
class AAX_IComponentDescriptor;
class AAX_IEffectParameters;
class AAX_IEffectGUI;

AAX_Result describeEffect(AAX_ICollection* collection);
AAX_Result describeEffectVariant(AAX_IEffectDescriptor* descriptor, AEffect* effect);
void describeComponent(uint32_t inputStem, uint32_t outputStem, AAX_IComponentDescriptor* component, AEffect* effect,
                       bool noEditor);

// The two factories the description registers (procedures 0 and 1).
AAX_IEffectParameters* createEffectParameters();
AAX_IEffectGUI* createEffectGUI();
