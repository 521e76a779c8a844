// The processing callback's own 32 bytes of each instance's context.
#pragma once

class VOV2UVO_Parameters;

struct VOV2UVO_PrivateBlock {
  VOV2UVO_Parameters* instance;
  float* scratchInputLeft;
  float* scratchInputRight;
  float* scratchOutputRight;
};

// What the description declares for it, whatever the pointer width.
const int kPrivateBlockFieldSize = 32;
static_assert(sizeof(VOV2UVO_PrivateBlock) <= kPrivateBlockFieldSize, "private block fits its field");
