// What the adapter needs to know about one plug-in besides its effect: the
// plug-in type group, the AAX category, the partner plug-ins' fixed product
// identifier and the way the plug-in's chunks are restored. Each deliverable
// states these in its tarnwell_add_plugin line.
#pragma once

#include <cstdint>

enum class AdapterChunkStyle {
  kFromThirdParameter,    // own 'elck' chunks restore parameters 2 and up
  kFromFirstParameter,    // first generation: from parameter 0
  kPartner,               // reversed chunk identifier, 'All ' chunk, no own 'elck' restore
  kAllInPlainValueMode,   // 'All ' chunk inside plain-value mode, no own 'elck' restore
};

struct AdapterPluginTraits {
  int typeGroup;
  uint32_t category;
  uint32_t productId;  // 0: the effect's unique identifier
  AdapterChunkStyle chunkStyle;
};

// Defined once per deliverable.
const AdapterPluginTraits& adapterPluginTraits();
