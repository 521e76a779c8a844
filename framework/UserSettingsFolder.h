// Locates the preset folder of a product inside the user's documents
// folder, creating each missing level:
//   <documents>/Tarnwell/Plug-In Settings/<product>/00-User Presets
#pragma once

#include <cstddef>

// Writes "<documents>/Tarnwell/Plug-In Settings/<product>/" (the product
// folder, with its trailing separator) into path. False, with path left as
// it was, when the system names no documents folder, when a level cannot
// be created, or when a path would not fit in size bytes (a cut path would
// be another folder).
bool getUserSettingsFolder(const char* product, char* path, size_t size = 256);

// The sub-folder that saving writes into from the fourth generation on.
extern const char kUserPresetsFolder[];
