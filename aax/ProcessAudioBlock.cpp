/*
 * Runs the effect on one block for each instance in the host's list. processAudioBlock hands each
 * context to processOne, which refreshes the time record, delivers MIDI, and then either passes
 * the input through or calls the effect by way of scratch buffers. The effect is given two inputs
 * and two outputs in every layout, and the channel counts in the template arguments decide how the
 * host's channels are matched to them. Block size and sample rate are cached in the instance, so
 * the effect is reconfigured only when they change.
 */
#include "ProcessAudioBlock.h"

#include <algorithm>
#include <cstring>

#include "AAX_IMidiNode.h"
#include "AAX_ITransport.h"
#include "EffectCalls.h"
#include "VOV2UVO_Parameters.h"

namespace {

const VstInt32 kTimeInfoFlags = kVstNanosValid | kVstPpqPosValid | kVstTempoValid | kVstCyclePosValid | kVstTimeSigValid;

// The index is checked against the layout's channel count before the array is touched. A channel
// the layout lacks becomes null, and callers test for null instead of repeating the count.
template <int kCount>
float* channel(float** buffers, int index) {
  return index < kCount && buffers ? buffers[index] : nullptr;
}

void writeTimeInfo(VstTimeInfo& info, const VOV2UVO_Context& context) {
  if (context.sampleRate) info.sampleRate = *context.sampleRate;
  if (context.clock) info.nanoSeconds = (double)*context.clock;
  AAX_ITransport* transport = context.transportNode ? context.transportNode->GetTransport() : nullptr;
  // Without a transport the sample rate and clock are already updated, while position, tempo and
  // flags keep their earlier values.
  if (!transport) return;
  double tempo = 0;
  int32_t numerator = 0, denominator = 0;
  bool playing = false, looping = false;
  int64_t ticks = 0, loopStart = 0, loopEnd = 0, sample = 0;
  transport->GetCurrentTempo(&tempo);
  transport->GetCurrentMeter(&numerator, &denominator);
  transport->IsTransportPlaying(&playing);
  transport->GetCurrentLoopPosition(&looping, &loopStart, &loopEnd);
  transport->GetCurrentTickPosition(&ticks);
  transport->GetCurrentNativeSampleLocation(&sample);
  info.samplePos = (double)sample;
  // Ticks become quarter notes: kAAX_TicksPerQuarter / 2 ticks give 0.5. The loop points below are
  // scaled the same way.
  info.ppqPos = (double)ticks / (double)kAAX_TicksPerQuarter;
  info.tempo = tempo;
  info.cycleStartPos = (double)loopStart / (double)kAAX_TicksPerQuarter;
  info.cycleEndPos = (double)loopEnd / (double)kAAX_TicksPerQuarter;
  info.timeSigNumerator = numerator;
  info.timeSigDenominator = denominator;
  info.flags = kTimeInfoFlags | (playing ? kVstTransportPlaying : 0) | (looping ? kVstTransportCycleActive : 0);
}

void sendMidi(AEffect* effect, const AAX_IMidiNode* node) {
  const AAX_MidiStream* stream = node->GetNodeBuffer();
  if (!stream || !stream->mBuffer) return;
  for (uint32_t i = 0; i < stream->mBufferSize; ++i) {
    const AAX_MidiPacket& packet = stream->mBuffer[i];
    VstMidiEvent event;
    std::memset(&event, 0, sizeof(event));
    event.type = kVstMidiType;
    event.byteSize = sizeof(VstMidiEvent);
    event.deltaFrames = (VstInt32)packet.mTimestamp;
    event.flags = packet.mIsImmediate ? kVstMidiEventIsRealtime : 0;
    // The event has room for four bytes. A three-byte message leaves the fourth at the zero set
    // above.
    std::memcpy(event.midiData, packet.mData, std::min<uint32_t>(packet.mLength, 4));
    VstEvents list;
    std::memset(&list, 0, sizeof(list));
    // Each packet is sent as a list of its own, which stays within the fixed array inside
    // VstEvents. Event and list live on the stack and are valid only during the dispatch.
    list.numEvents = 1;
    list.events[0] = reinterpret_cast<VstEvent*>(&event);
    dispatchEffect(effect, effProcessEvents, 0, 0, &list);
  }
}

// Copies input to output while the effect is bypassed, recording in carriesInput which outputs
// were filled so that the rest can be silenced.
template <int kInputs, int kOutputs>
void passThrough(const VOV2UVO_Context& context, AEffect* effect, int32_t frames) {
  const size_t bytes = sizeof(float) * (size_t)frames;
  // At least one element, because C++ has no arrays of length zero.
  bool carriesInput[kOutputs > 0 ? kOutputs : 1] = {};
  const int paired = std::min(effect->numInputs, effect->numOutputs);
  for (int i = 0; i < paired && i < kOutputs; ++i) {
    float* in = channel<kInputs>(context.inputs, i);
    float* out = channel<kOutputs>(context.outputs, i);
    if (!in || !out) continue;
    // A host may use one buffer for both directions; the data is then already in place.
    if (in != out) std::memcpy(out, in, bytes);
    carriesInput[i] = true;
  }
  float* firstIn = channel<kInputs>(context.inputs, 0);
  float* secondOut = channel<kOutputs>(context.outputs, 1);
  // Spreads a mono input over a stereo output. In the 1-in, 2-out layout the loop fills output 0
  // and skips output 1 for want of a second input, and this step copies input 0 there.
  if (secondOut && !channel<kInputs>(context.inputs, 1) && firstIn) {
    std::memcpy(secondOut, firstIn, bytes);
    carriesInput[1] = true;
  }
  // Every other output is silent rather than left holding the host's old data.
  for (int i = 0; i < kOutputs; ++i) {
    float* out = channel<kOutputs>(context.outputs, i);
    if (out && !carriesInput[i]) std::memset(out, 0, bytes);
  }
}

template <int kInputs, int kOutputs>
void processOne(const VOV2UVO_Context& context) {
  VOV2UVO_PrivateBlock* block = context.privateBlock;
  if (!block || !block->instance || !block->instance->effect) return;
  VOV2UVO_Parameters& instance = *block->instance;
  AEffect* effect = instance.effect;

  // Time and MIDI come before the bypass and block size checks, so a bypassed effect or an empty
  // block still gets its events.
  writeTimeInfo(instance.timeInfo, context);
  if (instance.receivesEvents && context.midiInput) sendMidi(effect, static_cast<const AAX_IMidiNode*>(context.midiInput));

  const int32_t frames = context.bufferLength ? *context.bufferLength : 0;
  if (instance.updateMasterBypass()) {
    if (frames > 0) passThrough<kInputs, kOutputs>(context, effect, frames);
    return;
  }
  if (frames <= 0) return;

  // The recorded size only grows: after a block of 1024 frames, one of 512 changes nothing, while
  // 2048 reconfigures. The effect is switched off around the change because VST effects expect a
  // new block size only while suspended.
  if (frames > instance.largestBlockSize) {
    instance.largestBlockSize = frames;
    dispatchEffect(effect, effMainsChanged, 0, 0);
    dispatchEffect(effect, effSetBlockSize, 0, instance.largestBlockSize);
    dispatchEffect(effect, effMainsChanged, 0, 1);
  }
  if (!instance.ensureScratch()) return;
  // Copied after ensureScratch so that the private block holds the pointers used for this block.
  block->scratchInputLeft = instance.scratchInputLeft;
  block->scratchInputRight = instance.scratchInputRight;
  block->scratchOutputRight = instance.scratchOutputRight;

  // Without a rate from the host the last one stands, and no reconfiguration follows.
  const float rate = context.sampleRate ? *context.sampleRate : instance.lastSampleRate;
  if (rate != instance.lastSampleRate) {
    instance.lastSampleRate = rate;
    dispatchEffect(effect, effMainsChanged, 0, 0);
    dispatchEffect(effect, effSetSampleRate, 0, 0, nullptr, rate);
    dispatchEffect(effect, effMainsChanged, 0, 1);
  }

  const size_t bytes = sizeof(float) * (size_t)frames;
  float* firstIn = channel<kInputs>(context.inputs, 0);
  float* secondIn = channel<kInputs>(context.inputs, 1);
  // A mono input feeds both sides of the effect; with no input at all, both scratch buffers are
  // filled with silence below.
  if (!secondIn) secondIn = firstIn;
  // The effect reads copies, so its writes to the output cannot overwrite input it has yet to read
  // when the host uses one buffer for both.
  if (firstIn) std::memcpy(instance.scratchInputLeft, firstIn, bytes);
  else std::memset(instance.scratchInputLeft, 0, bytes);
  if (secondIn) std::memcpy(instance.scratchInputRight, secondIn, bytes);
  else std::memset(instance.scratchInputRight, 0, bytes);

  float* firstOut = channel<kOutputs>(context.outputs, 0);
  float* secondOut = channel<kOutputs>(context.outputs, 1);
  if (!firstOut) return;
  float* inputs[2] = {instance.scratchInputLeft, instance.scratchInputRight};
  // For a mono layout the right output goes to scratch, since the host gave no second channel.
  float* outputs[2] = {firstOut, secondOut ? secondOut : instance.scratchOutputRight};
  effect->processReplacing(effect, inputs, outputs, frames);

  // Folds the two outputs to mono by averaging: 0.6 left and 0.2 right give 0.4. The sum is halved
  // so that two full-scale channels stay within full scale.
  if (!secondOut)
    for (int32_t i = 0; i < frames; ++i) firstOut[i] = (firstOut[i] + instance.scratchOutputRight[i]) * 0.5f;
}

}  // namespace

template <int kInputs, int kOutputs>
void processAudioBlock(void* const inInstancesBegin[], const void* inInstancesEnd) {
  // The end pointer lies one past the last entry, and null entries are skipped.
  for (void* const* it = inInstancesBegin; it && it != inInstancesEnd; ++it)
    if (*it) processOne<kInputs, kOutputs>(*static_cast<const VOV2UVO_Context*>(*it));
}

// The template body is visible only in this source, so every layout that processAudioBlockFor
// returns is instantiated here. A new layout needs a line in both places.
template void processAudioBlock<1, 1>(void* const[], const void*);
template void processAudioBlock<1, 2>(void* const[], const void*);
template void processAudioBlock<2, 2>(void* const[], const void*);
template void processAudioBlock<0, 1>(void* const[], const void*);
template void processAudioBlock<0, 2>(void* const[], const void*);

// The argument pairs match what describeComponent can ask for: three layouts with audio input, and
// two without for synths. Two inputs with one output, for example, gives null.
AAX_CProcessProc processAudioBlockFor(int inputs, int outputs) {
  if (inputs == 1 && outputs == 1) return &processAudioBlock<1, 1>;
  if (inputs == 1 && outputs == 2) return &processAudioBlock<1, 2>;
  if (inputs == 2 && outputs == 2) return &processAudioBlock<2, 2>;
  if (inputs == 0 && outputs == 1) return &processAudioBlock<0, 1>;
  if (inputs == 0 && outputs == 2) return &processAudioBlock<0, 2>;
  return nullptr;
}
