#include "TemplateParameter.h"

#include <cmath>

namespace {

constexpr double kLn2 = 0.69314718055994531;

double unitRange(double v) {
  if (!(v >= 0.0)) return 0.0;
  return v > 1.0 ? 1.0 : v;
}

}  // namespace

double templateToPlain(TemplateParameter& p, double x) {
  const double lo = p.minimum, hi = p.maximum;
  double v = lo + (hi - lo) * x;
  switch (p.type) {
    case kParamInteger: {
      // hi - lo + 1 steps, the last one 0.01 narrower, so x = 1 stays on hi.
      const float steps = static_cast<float>(hi - lo + 1.0) - 0.01f;
      const double t1 = std::trunc(static_cast<double>(steps) * x);
      v = std::trunc(t1 + lo);
      break;
    }
    case kParamPower: v = lo + (hi - lo) * std::pow(x, p.exponent); break;
    case kParamExponential: v = std::exp(std::log(hi - lo + 1.0) * x) + lo - 1.0; break;
    case kParamOctave: v = lo * std::pow(2.0, std::log(hi / lo) * x / kLn2); break;
    default: break;
  }
  if (!std::isfinite(v)) v = lo;
  p.value = v;
  return v;
}

double templateToNormalized(const TemplateParameter& p) {
  const double lo = p.minimum, hi = p.maximum, v = p.value;
  double n;
  switch (p.type) {
    case kParamInteger: n = static_cast<float>(v - lo) / static_cast<float>(hi - lo); break;
    case kParamPower:
      // Worked out in double and kept in single precision, so that a value
      // read back from a chunk maps onto the same value again.
      n = static_cast<float>(std::pow((v - lo) / (hi - lo), 1.0 / p.exponent));
      break;
    case kParamExponential: n = std::log(1.0 - lo + v) / std::log(1.0 - lo + hi); break;
    case kParamOctave: n = (std::log(v / lo) / kLn2) / (std::log(hi / lo) / kLn2); break;
    default: n = (v - lo) / (hi - lo); break;
  }
  return unitRange(n);
}
