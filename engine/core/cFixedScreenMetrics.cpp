/*
 * Answers screen-size questions from fixed values and derives the projection scales from the
 * virtual size.
 */
#include "engine/core/cFixedScreenMetrics.h"

#include <cmath>

namespace {

// cot(30 degrees): the vertical scale of a 60-degree field of view.
const float kVerticalScale = 1.0f / std::tan(1.0471976f / 2.0f);

}  // namespace

cFixedScreenMetrics::cFixedScreenMetrics(Vec2 virtualSize_, Vec2 backBuffer_)
    : virtualSize(virtualSize_), backBuffer(backBuffer_) {}

bool cFixedScreenMetrics::IsWidescreen() const { return virtualSize.x > kDesignWidth || virtualSize.y > kDesignHeight; }

Vec2 cFixedScreenMetrics::GetExtraSize() const {
  return {virtualSize.x - kDesignWidth, virtualSize.y - kDesignHeight};
}

// A virtual width of 1536 gives an aspect of 2 and so about 1.732 / 2 = 0.866; the virtual height
// plays no part.
float cFixedScreenMetrics::GetProjection11() const {
  const float aspect = virtualSize.x / kDesignHeight;
  return kVerticalScale / aspect;
}

// At the design height the factor is 1; twice that height halves the result to about 0.866.
float cFixedScreenMetrics::GetProjection22() const { return kVerticalScale * (kDesignHeight / virtualSize.y); }

void cFixedScreenMetrics::GetClientOrigin(int* x, int* y) const {
  if (x != nullptr) *x = originX;
  if (y != nullptr) *y = originY;
}

void cFixedScreenMetrics::GetCursorScreenPos(int* x, int* y) const {
  if (x != nullptr) *x = cursorX;
  if (y != nullptr) *y = cursorY;
}
