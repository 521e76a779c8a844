#include "CMerrowGateExpander.h"

#include <cfloat>
#include <cmath>

#include "DspCommon.h"
#include "MerrowLaws.h"

namespace {
// The hold length truncated to whole frames; a length no int holds (from a
// setting far outside 0..1) saturates instead of overflowing.
int wholeFrames(float length) {
  if (!(length > 0.f)) return 0;
  if (length >= 2147483520.f) return 2147483647;
  return (int)length;
}
}  // namespace

CMerrowGateExpander::CMerrowGateExpander(double sampleRate) : sampleRate_(floorSampleRate(sampleRate)) { reset(); }

void CMerrowGateExpander::reset() {
  state_ = kClosed;
  holdCounter_ = 0;
  envelope_ = 0.f;
}

void CMerrowGateExpander::setSampleRate(double rate) { sampleRate_ = floorSampleRate(rate); }

void CMerrowGateExpander::setParam(int type, double x) {
  switch (type) {
    case kMode:
      mode_ = x;
      break;
    case kAttack:
      attackStep_ = (float)(1000.0 / (sampleRate_ * (double)merrowExponential((float)x, 0.1f, 10000.f)));
      break;
    case kRelease:
      releaseStep_ = (float)(1000.0 / (sampleRate_ * (double)merrowExponential((float)x, 10.f, 500.f)));
      break;
    case kThreshold:
      threshold_ = (float)std::exp((1.0 - x) * (-90.0) * kDbToLog);
      break;
    case kHold:
      holdLength_ = (float)(x * 2000.0 * sampleRate_ * (double)0.001f);
      break;
    default:
      break;
  }
}

double CMerrowGateExpander::process(float a, float b) {
  // A non-finite sample would leave the envelope not a number or infinite
  // for good, freezing the gate shut or open; it counts as silence.
  if (!std::isfinite(a)) a = 0.f;
  if (!std::isfinite(b)) b = 0.f;
  const float m = b > a ? b : a;
  const float v = mode_ < 0.5 ? (float)std::fmin((double)m * m, (double)FLT_MAX) : m;
  envelope_ = v > envelope_ ? v : v * 0.01f + envelope_ * 0.99f;

  if (state_ == kClosed && envelope_ >= threshold_) state_ = kOpening;
  if (state_ == kOpening) {
    opening_ += attackStep_;
    if (opening_ >= 1.f) {
      opening_ = 1.f;
      state_ = kHolding;
      holdCounter_ = wholeFrames(holdLength_);
    }
  }
  if (state_ == kHolding) {
    if (holdCounter_ > 0)
      --holdCounter_;
    else if (envelope_ < threshold_)
      state_ = kClosing;
  }
  if (state_ == kClosing) {
    opening_ -= releaseStep_;
    if (envelope_ >= threshold_) {
      state_ = kOpening;
    } else if (!(opening_ > 0.f)) {
      opening_ = 0.f;
      state_ = kClosed;
    }
  }
  envelope_ = flushDenormal(envelope_);
  return (double)opening_;
}
