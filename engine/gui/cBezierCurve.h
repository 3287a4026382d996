#pragma once

#include "engine/gui/GuiSeam.h"

// A Bezier curve of up to nine control points in use (ten can be held, but
// the evaluation refuses a tenth), evaluated as a Bernstein sum. The
// position tween and the path emitters move things along it.
class cBezierCurve {
 public:
  static constexpr int kMaxPoints = 10;

  cBezierCurve();
  void SetCubic(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3);
  void AddPoint(const Vec2& point);
  Vec2 Evaluate(float t) const;
  float Binomial(int n, int k) const;
  int GetPointCount() const { return count; }
  const Vec2& GetPoint(int i) const { return points[i]; }

 private:
  Vec2 EvaluateCubic(float t) const;

  float factorials[10];
  Vec2 points[kMaxPoints];
  int count = 0;
};
