// The console strip's linked RMS compressor: the shared RMS compressor with
// the channel-strip time laws (400^x ms attack, 50*40^x ms release), left
// unconfigured until the strip applies every parameter.
#pragma once

#include "CSkarnCompressor.h"

class CDunmoreComp : public CSkarnCompressor {
 public:
  explicit CDunmoreComp(double sampleRate) : CSkarnCompressor(sampleRate, Curves::ChannelStrip, Start::Unset) {}
};
