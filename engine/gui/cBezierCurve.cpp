#include "engine/gui/cBezierCurve.h"

#include "engine/core/cLog.h"
#include "engine/gui/BezierCurveLog.h"

cBezierCurve::cBezierCurve() {
  factorials[0] = 1;
  for (int i = 1; i < 10; ++i) factorials[i] = factorials[i - 1] * float(i);
}

void cBezierCurve::SetCubic(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) {
  points[0] = p0;
  points[1] = p1;
  points[2] = p2;
  points[3] = p3;
  count = 4;
}

void cBezierCurve::AddPoint(const Vec2& point) {
  if (count >= kMaxPoints) {
    LogError(beziercurve_log::kTooManyPoints);
    return;
  }
  points[count++] = point;
}

float cBezierCurve::Binomial(int n, int k) const {
  if (k == 0) return 1;
  if (n < 0 || n > 9 || k < 0 || k > n) return 0;
  return factorials[n] / (factorials[k] * factorials[n - k]);
}

static float IntPow(float base, int exponent) {
  float r = 1;
  for (int i = 0; i < exponent; ++i) r *= base;
  return r;
}

// A tenth point would need 9! in the denominator's partner table; the sum
// is refused for it, as for an empty curve.
Vec2 cBezierCurve::Evaluate(float t) const {
  if (count == 0) return Vec2(0, 0);
  if (count >= kMaxPoints) {
    LogError(beziercurve_log::kEvaluateFull);
    return Vec2(0, 0);
  }
  if (count == 4) return EvaluateCubic(t);
  int n = count - 1;
  Vec2 sum(0, 0);
  for (int i = 0; i <= n; ++i) {
    float w = Binomial(n, i) * IntPow(1 - t, n - i) * IntPow(t, i);
    sum = sum + points[i] * w;
  }
  return sum;
}

// The sum above for four points, its terms written out: the binomials 1 3
// 3 1 and the powers multiplied in the same order as there (a power of 1
// or a factor of 1 gives its other factor to the bit), and each term added
// to a sum that starts at +0, so that the point is the same to the bit.
// Every tween along a curve takes this path each frame.
Vec2 cBezierCurve::EvaluateCubic(float t) const {
  const float u = 1 - t;
  const float uu = u * u, tt = t * t;
  const float w0 = uu * u;
  const float w1 = (3.0f * uu) * t;
  const float w2 = (3.0f * u) * tt;
  const float w3 = tt * t;
  Vec2 sum(0, 0);
  sum = sum + points[0] * w0;
  sum = sum + points[1] * w1;
  sum = sum + points[2] * w2;
  sum = sum + points[3] * w3;
  return sum;
}
