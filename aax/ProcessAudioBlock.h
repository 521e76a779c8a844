// The native processing procedure of every component: runs each instance's
// effect on the host's block, with transport, MIDI and master bypass.
#pragma once

#include <cstdint>

#include "AAX.h"
#include "VOV2UVO_PrivateBlock.h"

class AAX_IMidiNode;

// One instance's processing context, one slot per declared field.
struct VOV2UVO_Context {
  float** inputs;
  float** outputs;
  int32_t* bufferLength;
  float* sampleRate;
  int64_t* clock;
  void* midiInput;  // an AAX_IMidiNode when the effect takes events, else 4 private bytes
  AAX_IMidiNode* transportNode;
  VOV2UVO_PrivateBlock* privateBlock;
};

// For a component whose host layout has these channel counts; the host gives
// exactly that many channel pointers, so no other channel is ever read.
template <int kInputs, int kOutputs>
void processAudioBlock(void* const inInstancesBegin[], const void* inInstancesEnd);

// The instantiation for a layout; null for a layout the adapter does not describe.
AAX_CProcessProc processAudioBlockFor(int inputs, int outputs);
