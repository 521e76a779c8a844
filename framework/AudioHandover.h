// Hands a host's calls over to the audio thread. A host may set parameters,
// restore chunks, change programs, suspend, resume and drive the editor from
// its own thread while the audio thread processes; the audio thread owns
// every DSP object.
//
// Who may touch the DSP is one atomic word: the audio thread takes it for a
// block, a host thread for one call. A host call that finds the audio thread
// running (or likely to run: it has processed since the last suspend) is
// posted instead: the value goes into an atomic slot marked pending, a
// suspend or resume into a flag, and the audio thread carries them out at the
// start of its next block, before processing. A host call made while nothing
// processes runs at once, so a single-threaded host sees every call take
// effect as before. Nothing here locks or allocates after construction.
#pragma once

#include <atomic>
#include <memory>

class AudioHandover {
 public:
  explicit AudioHandover(int parameterCount);

  // --- host side --------------------------------------------------------
  // Takes the DSP for one host call; false when the audio thread has it or
  // is processing blocks (then post the call instead). Pair with release.
  bool tryTakeForHost(bool evenWhileLive = false);
  void release();
  void postParameter(int index, float value);
  void postSuspend();
  void postResume();
  // A suspend that ran on the host: blocks have stopped until the next one.
  void markStopped() { live.store(false, std::memory_order_release); }
  // The value a host reads back: a posted one not yet applied, else the
  // last one the effect reported (see report). False outside the table.
  bool readBack(int index, float& value) const;
  bool isLive() const { return live.load(std::memory_order_acquire); }

  // --- audio side -------------------------------------------------------
  // Takes the DSP for a block; false while a host call holds it (then the
  // block is not processed). Pair with release.
  bool tryTakeForAudio();
  bool takeSuspend() { return suspendPosted.exchange(false, std::memory_order_acq_rel); }
  bool takeResume() { return resumePosted.exchange(false, std::memory_order_acq_rel); }
  bool anyParameterPosted() { return parametersPosted.exchange(false, std::memory_order_acq_rel); }
  // True with the value when parameter index was posted since last taken.
  bool takeParameter(int index, float& value);

  // --- either side, while holding the DSP -------------------------------
  // The effect's current value of parameter index, as readBack gives it.
  void report(int index, float value);

  // The thread that holds the DSP of some effect, so that calls an effect
  // makes into itself (a setParameter from inside setParameter, or from
  // processing) run at once.
  bool heldByThisThread() const;
  // Held by this thread for a host call (not for a block).
  bool heldForHostByThisThread() const { return heldByThisThread() && owner.load(std::memory_order_relaxed) == kHost; }

 private:
  enum : int { kFree = 0, kAudio = 1, kHost = 2 };
  const int count;
  std::atomic<int> owner{kFree};
  std::atomic<bool> live{false};
  std::atomic<bool> suspendPosted{false};
  std::atomic<bool> resumePosted{false};
  std::atomic<bool> parametersPosted{false};
  std::unique_ptr<std::atomic<float>[]> postedValues;
  std::unique_ptr<std::atomic<bool>[]> posted;
  std::unique_ptr<std::atomic<float>[]> reported;
};
