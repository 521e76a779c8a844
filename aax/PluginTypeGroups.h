// The plug-in type identifiers (native and AudioSuite) each group of plug-ins
// gives its components, by channel layout. A layout without identifiers is
// registered with neither property.
#pragma once

#include "AAX.h"

struct PluginTypeIds {
  AAX_CTypeID native;
  AAX_CTypeID audioSuite;
  bool present() const { return native != 0; }
};

struct PluginTypeGroup {
  PluginTypeIds monoToMono;
  PluginTypeIds monoToStereo;
  PluginTypeIds stereoToStereo;
};

// Null for a group that does not exist.
const PluginTypeGroup* pluginTypeGroup(int group);

// The identifiers of one layout, picked by the component's output and input channel counts.
PluginTypeIds pluginTypeIds(const PluginTypeGroup& group, uint32_t inputStem, uint32_t outputStem);
