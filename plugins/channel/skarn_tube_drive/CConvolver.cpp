#include "CConvolver.h"

#include <algorithm>
#include <new>

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_CONVOLVER_LANES 1
#else
#define TARNWELL_CONVOLVER_LANES 0
#endif

namespace {

constexpr double kOffset = 1e-18;

#if TARNWELL_CONVOLVER_LANES
// Two neighbouring values in swapped order.
inline __m128d swapped(__m128d v) { return _mm_shuffle_pd(v, v, 1); }

inline __m128d floatPair(const float* p) {
  return _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(p))));
}

inline void storeFloatPair(float* p, __m128d v) {
  _mm_store_sd(reinterpret_cast<double*>(p), _mm_castps_pd(_mm_cvtpd_ps(v)));
}
#endif

}  // namespace

void CConvolver::multiplySpectra(double* s, const double* h, int n) {
  int k = 1;
#if TARNWELL_CONVOLVER_LANES
  // Bins k and k + 1 side by side; their imaginary parts lie at n - k - 1
  // and n - k, the other way round.
  for (; k + 1 < n / 2; k += 2) {
    const __m128d xr = _mm_loadu_pd(s + k), xi = swapped(_mm_loadu_pd(s + n - k - 1));
    const __m128d hr = _mm_loadu_pd(h + k), hi = swapped(_mm_loadu_pd(h + n - k - 1));
    _mm_storeu_pd(s + k, _mm_sub_pd(_mm_mul_pd(xr, hr), _mm_mul_pd(xi, hi)));
    _mm_storeu_pd(s + n - k - 1, swapped(_mm_add_pd(_mm_mul_pd(xr, hi), _mm_mul_pd(xi, hr))));
  }
#endif
  for (; k < n / 2; ++k) {
    const double xr = s[k], xi = s[n - k];
    const double hr = h[k], hi = h[n - k];
    s[k] = xr * hr - xi * hi;
    s[n - k] = xr * hi + xi * hr;
  }
  s[0] *= h[0];
  s[n / 2] *= h[n / 2];
}

void CConvolver::addTail(double* out, const float* tail, int count) {
  int i = 0;
#if TARNWELL_CONVOLVER_LANES
  const __m128d offset = _mm_set1_pd(kOffset);
  for (; i + 2 <= count; i += 2)
    _mm_storeu_pd(out + i, _mm_add_pd(_mm_loadu_pd(out + i), _mm_add_pd(floatPair(tail + i), offset)));
#endif
  for (; i < count; ++i) out[i] += (double)tail[i] + kOffset;
}

void CConvolver::keepTail(float* tail, const double* out, int count) {
  int i = 0;
#if TARNWELL_CONVOLVER_LANES
  const __m128d offset = _mm_set1_pd(kOffset);
  for (; i + 2 <= count; i += 2) storeFloatPair(tail + i, _mm_add_pd(_mm_loadu_pd(out + i), offset));
#endif
  for (; i < count; ++i) tail[i] = (float)(out[i] + kOffset);
}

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
  multiplySpectra(s, h, n);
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
  addTail(out, tail.get(), n - kBlockSize);
  keepTail(tail.get(), out + kBlockSize, n - kBlockSize);
  pendingGain = kOutputScale / (float)n * factor;
}

void CConvolver::clear() {
  std::fill(input.get(), input.get() + kMaxSize, 0.0);
  std::fill(output.get(), output.get() + kMaxSize, 0.0);
  std::fill(tail.get(), tail.get() + (kMaxSize - kBlockSize), 0.f);
  std::fill(outputBlock, outputBlock + kBlockSize, 0.f);
  inputCount = 0;
  outputIndex = 0;
}

inline float CConvolver::step(float x, int& gathered, int& played) {
  input[gathered] = (double)x + kOffset;
  if (++gathered == kBlockSize) {
    runBlock();
    gathered = played = 0;
  }
  const float result = outputBlock[played] * gain + (float)kOffset;
  if (++played == kBlockSize) {
    for (int j = 0; j < kBlockSize; ++j) outputBlock[j] = (float)(output[j] + kOffset);
    gain = pendingGain;
    played = 0;
  }
  return result + (float)kOffset;
}

float CConvolver::process(float x) { return step(x, inputCount, outputIndex); }

void CConvolver::processBlock(float* v, int n) {
  // The counts in locals: a step writes them, the next reads them.
  int gathered = inputCount, played = outputIndex;
  for (int i = 0; i < n;) {
    // The steps before the next one that completes a block or plays the
    // last sample of one only gather a sample and play one.
    const int plain = std::min({n - i, kBlockSize - gathered, kBlockSize - played}) - 1;
    double* into = input.get() + gathered;
    const float* from = outputBlock + played;
    const float g = gain;
    for (int j = 0; j < plain; ++j) {
      into[j] = (double)v[i + j] + kOffset;
      v[i + j] = (from[j] * g + (float)kOffset) + (float)kOffset;
    }
    gathered += plain;
    played += plain;
    i += plain;
    if (i < n) {
      v[i] = step(v[i], gathered, played);
      ++i;
    }
  }
  inputCount = gathered;
  outputIndex = played;
}
