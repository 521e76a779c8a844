// Vendor-specific command codes shared by the framework's effects and the
// AAX adapter that drives them.
#pragma once

#include "aeffect.h"

// Sent as the index of effVendorSpecific: the first switches the effect into
// plain-value mode (values arrive in real units, not normalised), the second
// switches it back. Any other vendor-specific code also switches it back.
const VstInt32 kTarnwellPlainValueOn = CCONST('T', 'w', 'P', 'V');
const VstInt32 kTarnwellPlainValueOff = CCONST('T', 'w', 'N', 'V');

// The adapter's view reports a control's highlight with this code; the value
// is the parameter index and the option carries colour + 256 * highlighted.
const VstInt32 kTarnwellHighlightCode = CCONST('v', '2', 'a', '0');
