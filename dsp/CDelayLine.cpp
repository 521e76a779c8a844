/*
 * Keeps past samples in a ring and hands them back at the set delay or at a chosen age behind the
 * write position. Delay changes and clears are posted as one atomic word, which the next access on
 * the audio side turns into a silenced span and new positions. Taps and block writes leave the
 * read position alone, so a delay taken through read needs one read for each write.
 */
#include "CDelayLine.h"

#include <algorithm>

namespace {

constexpr int32_t kMinimumRate = 44100;

// The sequence number makes a request differ from the applied one even when the delay repeats,
// which clear relies on.
uint64_t makeRequest(uint64_t sequence, int32_t delay) {
    return (sequence << 32) | static_cast<uint32_t>(delay);
}

}  // namespace

CDelayLine::CDelayLine(int32_t sampleRate, int32_t maxDelay)
    : sampleRate_(sampleRate < kMinimumRate ? kMinimumRate : sampleRate),
      maxDelay_(maxDelay > 0 ? maxDelay : 0),
      buffer_(static_cast<size_t>(maxDelay_) + kSpareElements) {}

CDelayLine::~CDelayLine() = default;

void CDelayLine::setSampleRate(float rate) {
    // NaN and rates outside int are not rates.
    if (!(rate > -2147483520.0f && rate < 2147483520.0f)) return;
    const int32_t whole = static_cast<int32_t>(rate);
    if (whole != sampleRate_) sampleRate_ = whole;
}

void CDelayLine::setDelay(int32_t n) {
    const int32_t delay = std::min(std::max(n, int32_t{0}), maxDelay_);
    uint64_t current = request_.load(std::memory_order_relaxed);
    // A failed exchange reloads current, so the number follows whichever request got in first.
    while (!request_.compare_exchange_weak(current, makeRequest((current >> 32) + 1, delay),
                                           std::memory_order_release, std::memory_order_relaxed)) {
    }
}

void CDelayLine::clear() {
    // A repeat of the latest delay: the same silence, and the read position
    // keeps its distance behind the write position.
    uint64_t current = request_.load(std::memory_order_relaxed);
    while (!request_.compare_exchange_weak(current, makeRequest((current >> 32) + 1, static_cast<int32_t>(current)),
                                           std::memory_order_release, std::memory_order_relaxed)) {
    }
}

void CDelayLine::applyPendingRequest() {
    const uint64_t request = request_.load(std::memory_order_acquire);
    if (request == applied_) return;
    applied_ = request;
    // Everything beyond the used span is still silent, so only the span needs zeroing.
    if (written_) std::fill(buffer_.get(), buffer_.get() + size_, 0.0f);
    written_ = false;
    delay_ = static_cast<int32_t>(static_cast<uint32_t>(request));
    size_ = delay_ + kSpareElements;
    writeIndex_ = 0;
    // With delay 100 the size is 111 and reading starts at 11, so the 101st read wraps to 0, where
    // the first write went.
    readIndex_ = delay_ > 0 ? size_ - delay_ : 0;
}

void CDelayLine::write(float x) {
    applyPendingRequest();
    buffer_[writeIndex_] = x;
    written_ = true;
    if (++writeIndex_ >= size_) writeIndex_ = 0;
}

void CDelayLine::writeBlock(float* x, int32_t n, bool tapped, int32_t k) {
    if (n <= 0) return;
    applyPendingRequest();
    written_ = true;
    // Checked after the request is applied, since that can change the size.
    if (k < 0 || k >= size_) k = 0;
    float* const b = buffer_.get();
    const int32_t size = size_;
    int32_t w = writeIndex_;
    for (int32_t i = 0; i < n; ++i) {
        b[w] = x[i];
        if (++w >= size) w = 0;
        if (tapped) {
            const int32_t index = w - 1 - k;
            x[i] = b[index < 0 ? index + size : index];
        }
    }
    writeIndex_ = w;
}

float CDelayLine::read() {
    applyPendingRequest();
    const float value = buffer_[readIndex_];
    if (++readIndex_ >= size_) readIndex_ = 0;
    return value;
}

float CDelayLine::tap(int32_t k) {
    applyPendingRequest();
    if (k < 0 || k >= size_) k = 0;
    // k is at most size - 1, so one addition is enough to bring a negative index back into the
    // ring.
    int32_t index = writeIndex_ - 1 - k;
    if (index < 0) index += size_;
    return buffer_[index];
}
