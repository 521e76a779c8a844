// A MIDI node of a processing context: the packets of this block, and for a
// transport node the host's transport.
#pragma once

#include <cstdint>

class AAX_ITransport;

struct AAX_MidiPacket {
  uint32_t mTimestamp;  // frames into the block
  uint32_t mLength;     // bytes used of mData
  unsigned char mData[4];
  bool mIsImmediate;
};

struct AAX_MidiStream {
  uint32_t mBufferSize;  // packets in mBuffer
  const AAX_MidiPacket* mBuffer;
};

class AAX_IMidiNode {
 public:
  virtual ~AAX_IMidiNode() = default;
  virtual const AAX_MidiStream* GetNodeBuffer() const = 0;
  // Null for a node that does not carry the transport.
  virtual AAX_ITransport* GetTransport() = 0;
};
