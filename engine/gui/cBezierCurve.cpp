#include "engine/gui/cBezierCurve.h"

#include "engine/core/cLog.h"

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
    LOG_ERROR();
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
    LOG_ERROR();
    return Vec2(0, 0);
  }
  int n = count - 1;
  Vec2 sum(0, 0);
  for (int i = 0; i <= n; ++i) {
    float w = Binomial(n, i) * IntPow(1 - t, n - i) * IntPow(t, i);
    sum = sum + points[i] * w;
  }
  return sum;
}
