// The host's side of a component's MIDI fields: a transport whose state the
// caller sets, and a node that carries one block's packets.
#pragma once

#include <vector>

#include "AAX_IMidiNode.h"
#include "AAX_ITransport.h"

// The caller writes these public fields directly and the getters read them at the time of the
// call, so a change shows at the next query. Nothing here moves the position on; the caller has to
// do that between blocks.
class AaxHostTransport : public AAX_ITransport {
 public:
  double tempo = 120.0;
  int32_t numerator = 4;
  int32_t denominator = 4;
  bool playing = false;
  int64_t tickPosition = 0;
  bool looping = false;
  int64_t loopStartTick = 0;
  int64_t loopEndTick = 0;
  int64_t sampleLocation = 0;

  AAX_Result GetCurrentTempo(double* bpm) const override;
  AAX_Result GetCurrentMeter(int32_t* num, int32_t* den) const override;
  AAX_Result IsTransportPlaying(bool* isPlaying) const override;
  AAX_Result GetCurrentTickPosition(int64_t* ticks) const override;
  AAX_Result GetCurrentLoopPosition(bool* isLooping, int64_t* startTick, int64_t* endTick) const override;
  AAX_Result GetCurrentNativeSampleLocation(int64_t* sample) const override;
};

class AaxHostMidiNode : public AAX_IMidiNode {
 public:
  explicit AaxHostMidiNode(AAX_ITransport* transport = nullptr) : transport(transport) {}

  void setPackets(const std::vector<AAX_MidiPacket>& block);
  const AAX_MidiStream* GetNodeBuffer() const override { return &stream; }
  AAX_ITransport* GetTransport() override { return transport; }

 private:
  // Not owned, and has to outlive the node; null by default, for a node that carries only packets.
  AAX_ITransport* transport;
  std::vector<AAX_MidiPacket> packets;
  // A view into packets that setPackets() refreshes in place, so GetNodeBuffer() returns the same
  // address for every block.
  AAX_MidiStream stream = {0, nullptr};
};
