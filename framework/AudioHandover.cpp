/*
 * Settles which thread may touch the DSP and carries values across when one side is refused. A
 * side takes owner by compare-and-swap, does its work and calls release. Posted values wait in one
 * slot per index until takeParameter collects them. The thread-local heldHere lets a holder
 * recognise itself on a nested call.
 */
#include "AudioHandover.h"

namespace {

// The handover whose DSP this thread holds now, if any.
thread_local const AudioHandover* heldHere = nullptr;

}  // namespace

// A count of zero or below still allocates one slot per array, which no index check lets through.
AudioHandover::AudioHandover(int parameterCount)
    : count(parameterCount > 0 ? parameterCount : 0),
      postedValues(new std::atomic<float>[count > 0 ? count : 1]),
      posted(new std::atomic<bool>[count > 0 ? count : 1]),
      reported(new std::atomic<float>[count > 0 ? count : 1]) {
  for (int i = 0; i < (count > 0 ? count : 1); ++i) {
    postedValues[i].store(0.f, std::memory_order_relaxed);
    posted[i].store(false, std::memory_order_relaxed);
    reported[i].store(0.f, std::memory_order_relaxed);
  }
}

bool AudioHandover::tryTakeForHost(bool evenWhileLive) {
  if (!evenWhileLive && live.load(std::memory_order_acquire)) return false;
  int expected = kFree;
  // Settles the race with a block that starts after the live test: the loser gets false at once
  // and never waits.
  if (!owner.compare_exchange_strong(expected, kHost, std::memory_order_acquire, std::memory_order_relaxed))
    return false;
  heldHere = this;
  return true;
}

bool AudioHandover::tryTakeForAudio() {
  int expected = kFree;
  if (!owner.compare_exchange_strong(expected, kAudio, std::memory_order_acquire, std::memory_order_relaxed))
    return false;
  live.store(true, std::memory_order_release);
  heldHere = this;
  return true;
}

void AudioHandover::release() {
  heldHere = nullptr;
  // Pairs with the acquire in both take methods, so the next holder sees what this one wrote.
  owner.store(kFree, std::memory_order_release);
}

bool AudioHandover::heldByThisThread() const { return heldHere == this; }

void AudioHandover::postParameter(int index, float value) {
  if (index < 0 || index >= count) return;
  postedValues[index].store(value, std::memory_order_relaxed);
  posted[index].store(true, std::memory_order_release);
  parametersPosted.store(true, std::memory_order_release);
}

void AudioHandover::postSuspend() { suspendPosted.store(true, std::memory_order_release); }

void AudioHandover::postResume() { resumePosted.store(true, std::memory_order_release); }

bool AudioHandover::takeParameter(int index, float& value) {
  // The flag is cleared before the value is read, so a post arriving in between sets it again and
  // is not lost. Several posts before one take leave only the newest value.
  if (index < 0 || index >= count || !posted[index].exchange(false, std::memory_order_acq_rel)) return false;
  value = postedValues[index].load(std::memory_order_relaxed);
  return true;
}

bool AudioHandover::readBack(int index, float& value) const {
  if (index < 0 || index >= count) return false;
  if (posted[index].load(std::memory_order_acquire)) {
    // As the effect will hold it: 0..1, and a NaN leaves the value as it is.
    const float v = postedValues[index].load(std::memory_order_relaxed);
    if (v == v) {
      value = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
      return true;
    }
  }
  value = reported[index].load(std::memory_order_relaxed);
  return true;
}

void AudioHandover::report(int index, float value) {
  if (index >= 0 && index < count) reported[index].store(value, std::memory_order_relaxed);
}
