// Mono ring buffer with a fixed delay in samples: one write and one read per
// sample, and taps at any age up to the line's size (delay + 11; the spare
// elements let taps reach a little beyond the delay).
//
// The buffer is allocated once, by the constructor, for the longest delay the
// owner asks for. setDelay and clear may come from a parameter thread while
// audio runs: they only post a request, and the audio side (the next write,
// read or tap) applies it by silencing the used span and placing the
// positions. So the audio path never meets a freed or moved buffer, and
// nothing allocates after construction.
#pragma once

#include "ZeroedSamples.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CDelayLine {
public:
    static constexpr int32_t kSpareElements = 11;
    // One second at 192 kHz plus the ten samples the reverbs add.
    static constexpr int32_t kDefaultMaxDelay = 192000 + 10;

    explicit CDelayLine(int32_t sampleRate, int32_t maxDelay = kDefaultMaxDelay);
    virtual ~CDelayLine();

    CDelayLine(const CDelayLine&) = delete;
    CDelayLine& operator=(const CDelayLine&) = delete;

    // Stored (truncated) when it differs; not otherwise used.
    virtual void setSampleRate(float rate);
    // The line falls silent; positions keep their distance.
    virtual void clear();
    // n is held to 0 .. maxDelay. The line starts silent at the new delay.
    virtual void setDelay(int32_t n);
    virtual void write(float x);
    // The sample written delay samples before the one just written.
    virtual float read();
    // The sample written k samples before the latest (0 = latest); k at or
    // beyond the size, or negative, gives the latest.
    virtual float tap(int32_t k);
    // write of x[i] for i = 0 .. n-1; with tapped, each x[i] is then replaced
    // by tap(k) after its write. Any request is applied once, first.
    void writeBlock(float* x, int32_t n, bool tapped, int32_t k);

    int32_t sampleRate() const { return sampleRate_; }
    int32_t maxDelay() const { return maxDelay_; }

private:
    void applyPendingRequest();

    int32_t sampleRate_;
    int32_t maxDelay_;
    ZeroedSamples buffer_;  // zeroed by the system
    int32_t size_ = kSpareElements;
    int32_t writeIndex_ = 0;
    int32_t readIndex_ = 0;
    int32_t delay_ = 0;
    bool written_ = false;  // something non-zero may sit in the used span

    // Sequence number (high half) and delay (low half) of the latest request,
    // in one word so the audio side reads both at once without a lock.
    std::atomic<uint64_t> request_{0};
    uint64_t applied_ = 0;
};
