#pragma once

#include "engine/core/iScreenMetrics.h"

// A fixed screen of the given virtual and back-buffer size with the camera's
// projection for that size (vertical field of view of 60 degrees, the aspect
// ratio of the virtual width to 768, scaled vertically by 768 / virtual
// height). The cursor and client origin are set by tests.
class cFixedScreenMetrics : public iScreenMetrics {
 public:
  cFixedScreenMetrics(Vec2 virtualSize = {kDesignWidth, kDesignHeight}, Vec2 backBuffer = {kDesignWidth, kDesignHeight});

  Vec2 GetVirtualSize() const override { return virtualSize; }
  Vec2 GetBackBufferSize() const override { return backBuffer; }
  bool IsWidescreen() const override;
  Vec2 GetExtraSize() const override;
  float GetProjection11() const override;
  float GetProjection22() const override;
  void GetClientOrigin(int* x, int* y) const override;
  void GetCursorScreenPos(int* x, int* y) const override;

  void SetClientOrigin(int x, int y) { originX = x; originY = y; }
  void SetCursorScreenPos(int x, int y) { cursorX = x; cursorY = y; }

 private:
  Vec2 virtualSize;
  Vec2 backBuffer;
  int originX = 0, originY = 0;
  int cursorX = 0, cursorY = 0;
};
