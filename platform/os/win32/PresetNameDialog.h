// Numbers of the one-line text dialog every Windows deliverable carries as a
// resource. Read by the resource compiler too: definitions only.
#pragma once

#define kPresetNameDialogID 1028
#define kPresetNameEditID 100
#define kPresetNamePromptID -1
