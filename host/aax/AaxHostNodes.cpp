/*
 * Answers transport queries by copying out the fields the caller has set, after checking that
 * every output pointer is there, and packs a block's packets into the stream a MIDI node shows.
 */
#include "AaxHostNodes.h"

AAX_Result AaxHostTransport::GetCurrentTempo(double* bpm) const {
  if (!bpm) return AAX_ERROR_NULL_OBJECT;
  *bpm = tempo;
  return AAX_SUCCESS;
}

AAX_Result AaxHostTransport::GetCurrentMeter(int32_t* num, int32_t* den) const {
  if (!num || !den) return AAX_ERROR_NULL_OBJECT;
  *num = numerator;
  *den = denominator;
  return AAX_SUCCESS;
}

AAX_Result AaxHostTransport::IsTransportPlaying(bool* isPlaying) const {
  if (!isPlaying) return AAX_ERROR_NULL_OBJECT;
  *isPlaying = playing;
  return AAX_SUCCESS;
}

AAX_Result AaxHostTransport::GetCurrentTickPosition(int64_t* ticks) const {
  if (!ticks) return AAX_ERROR_NULL_OBJECT;
  *ticks = tickPosition;
  return AAX_SUCCESS;
}

AAX_Result AaxHostTransport::GetCurrentLoopPosition(bool* isLooping, int64_t* startTick, int64_t* endTick) const {
  if (!isLooping || !startTick || !endTick) return AAX_ERROR_NULL_OBJECT;
  *isLooping = looping;
  *startTick = loopStartTick;
  *endTick = loopEndTick;
  return AAX_SUCCESS;
}

AAX_Result AaxHostTransport::GetCurrentNativeSampleLocation(int64_t* sample) const {
  if (!sample) return AAX_ERROR_NULL_OBJECT;
  *sample = sampleLocation;
  return AAX_SUCCESS;
}

// The stream points into this node's own copy, so the caller's vector may go away, but a buffer
// pointer taken earlier must not be used after the next call. An empty block gives size 0 and a
// null buffer.
void AaxHostMidiNode::setPackets(const std::vector<AAX_MidiPacket>& block) {
  packets = block;
  stream.mBufferSize = (uint32_t)packets.size();
  stream.mBuffer = packets.empty() ? nullptr : packets.data();
}
