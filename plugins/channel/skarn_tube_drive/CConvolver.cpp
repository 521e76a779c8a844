#include "CConvolver.h"

#include <algorithm>
#include <new>

namespace {

constexpr double kOffset = 1e-18;

}  // namespace

CConvolver::CConvolver(int32_t rate)
    : input(new double[kMaxSize]()),
      spectrum(new double[kMaxSize]()),
      output(new double[kMaxSize]()),
      tail(new float[kMaxSize - kBlockSize]()),
      sampleRate(rate) {
  prepareImpulses();
  inputCount = 0;
  outputIndex = 0;
  selectImpulse(0);
  tailSize = sizes[0];
  tailFactor = outputFactor(0);
  gain = pendingGain = kOutputScale / (float)sizes[0] * outputFactor(0);
}

CConvolver::~CConvolver() {
  for (int k = 0; k < kImpulseCount; ++k) {
    if (forwardPlans[k]) rfftw_destroy_plan(forwardPlans[k]);
    if (inversePlans[k]) rfftw_destroy_plan(inversePlans[k]);
  }
}

int CConvolver::transformSize(int length) {
  int n = 32;
  while (n < length + kBlockSize) n *= 2;
  return n;
}

float CConvolver::outputFactor(int32_t index) {
  return index >= 0 && index < kImpulseCount ? kImpulseTable[index].gain : 1.f;
}

void CConvolver::prepareImpulses() {
  for (int k = 0; k < kImpulseCount; ++k) {
    const ImpulseEntry& e = kImpulseTable[k];
    impulseSpectra[k].reset(new double[transformSize(e.length)]);
    prepareImpulse(k, e.samples, e.length, impulseSpectra[k].get());
  }
}

void CConvolver::prepareImpulse(int index, const float* samples, int length, double* destination) {
  const int n = transformSize(length);
  sizes[index] = n;
  forwardPlans[index] = rfftw_create_plan(n, FFTW_REAL_TO_COMPLEX, FFTW_ESTIMATE);
  inversePlans[index] = rfftw_create_plan(n, FFTW_COMPLEX_TO_REAL, FFTW_ESTIMATE);
  if (!forwardPlans[index] || !inversePlans[index]) throw std::bad_alloc();
  std::unique_ptr<double[]> padded(new double[n]());
  for (int i = 0; i < length; ++i) padded[i] = samples[i];
  rfftw_one(forwardPlans[index], padded.get(), destination);
}

void CConvolver::selectImpulse(int32_t index) {
  if (index < 0) index = 0;
  requestedIndex.store(index, std::memory_order_relaxed);
  selectedIndex.store(std::min(index, (int32_t)kImpulseCount - 1), std::memory_order_relaxed);
}

void CConvolver::runBlock() {
  // One snapshot of the selection serves the whole block.
  const int32_t requested = requestedIndex.load(std::memory_order_relaxed);
  const int entry = std::min(std::max(requested, (int32_t)0), (int32_t)kImpulseCount - 1);
  const int n = sizes[entry];
  const double* h = impulseSpectra[entry].get();
  double* s = spectrum.get();
  double* out = output.get();

  rfftw_one(forwardPlans[entry], input.get(), s);
  for (int k = 1; k < n / 2; ++k) {
    const double xr = s[k], xi = s[n - k];
    const double hr = h[k], hi = h[n - k];
    s[k] = xr * hr - xi * hi;
    s[n - k] = xr * hi + xi * hr;
  }
  s[0] *= h[0];
  s[n / 2] *= h[n / 2];
  rfftw_one(inversePlans[entry], s, out);

  // The tail holds the last block's result at that block's scale (N times,
  // for its factor); bring it to this block's scale so every block is heard
  // at its own gain. A shorter transform than the last leaves tail places
  // past its own reach; they would come back as old audio on a later longer
  // one, so they are cleared.
  const float factor = outputFactor(requested);
  if (n != tailSize || factor != tailFactor) {
    const int carried = std::min(n, tailSize) - kBlockSize;
    const float rescale = (float)((double)n * tailFactor / ((double)tailSize * factor));
    for (int i = 0; i < carried; ++i) tail[i] *= rescale;
    if (n < tailSize) std::fill(tail.get() + (n - kBlockSize), tail.get() + (tailSize - kBlockSize), 0.f);
    tailSize = n;
    tailFactor = factor;
  }
  for (int i = 0; i <= n - 17; ++i) out[i] += (double)tail[i] + kOffset;
  for (int i = kBlockSize; i < n; ++i) tail[i - kBlockSize] = (float)(out[i] + kOffset);
  pendingGain = kOutputScale / (float)n * factor;
  inputCount = 0;
  outputIndex = 0;
}

void CConvolver::clear() {
  std::fill(input.get(), input.get() + kMaxSize, 0.0);
  std::fill(output.get(), output.get() + kMaxSize, 0.0);
  std::fill(tail.get(), tail.get() + (kMaxSize - kBlockSize), 0.f);
  std::fill(outputBlock, outputBlock + kBlockSize, 0.f);
  inputCount = 0;
  outputIndex = 0;
}

inline float CConvolver::step(float x) {
  input[inputCount] = (double)x + kOffset;
  if (++inputCount == kBlockSize) runBlock();
  const float result = outputBlock[outputIndex] * gain + (float)kOffset;
  if (++outputIndex == kBlockSize) {
    for (int j = 0; j < kBlockSize; ++j) outputBlock[j] = (float)(output[j] + kOffset);
    gain = pendingGain;
    outputIndex = 0;
  }
  return result + (float)kOffset;
}

float CConvolver::process(float x) { return step(x); }

void CConvolver::processBlock(float* v, int n) {
  for (int i = 0; i < n; ++i) v[i] = step(v[i]);
}
