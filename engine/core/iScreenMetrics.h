#pragma once

#include "engine/core/Vec2.h"

// What the coordinate helpers need to know about the screen: the graphics
// device provides it (and registers itself with SetScreenMetrics once it
// exists); until then a plain 1024 by 768 window is assumed.
//
// The game is laid out on a 1024 by 768 design screen; on a widescreen
// display the "virtual" screen is wider and the design area sits centred in
// it, offset by half the extra size. The back buffer is what the window
// really shows. P11 and P22 are the diagonal terms of the camera's
// projection matrix.
class iScreenMetrics {
 public:
  static constexpr float kDesignWidth = 1024.0f;
  static constexpr float kDesignHeight = 768.0f;

  virtual ~iScreenMetrics() = default;

  virtual Vec2 GetVirtualSize() const = 0;
  virtual Vec2 GetBackBufferSize() const = 0;
  virtual bool IsWidescreen() const = 0;
  virtual Vec2 GetExtraSize() const = 0;  // virtual size minus the design size
  virtual float GetProjection11() const = 0;
  virtual float GetProjection22() const = 0;
  // The screen position of the window's client area and of the system
  // cursor, in whole pixels.
  virtual void GetClientOrigin(int* x, int* y) const = 0;
  virtual void GetCursorScreenPos(int* x, int* y) const = 0;
};

// The screen the helpers use; null restores the default 1024 by 768 one.
// The caller keeps ownership.
void SetScreenMetrics(iScreenMetrics* metrics);
iScreenMetrics& GetScreenMetrics();
