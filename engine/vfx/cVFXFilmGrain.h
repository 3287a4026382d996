#pragma once

#include <vector>

#include "engine/core/cTimer.h"
#include "engine/gui/GuiRenderSeam.h"

// Animated noise in a picture: at a fixed interval every pixel of a grain
// texture gets a random grey, optionally shaped by the alpha of a mask.
// The texture is drawn by a window of the owner's screen; this only
// rewrites its pixels. Held by value; the owner calls Update every frame.
// Its timer keeps running while the game is paused.
class cVFXFilmGrain {
 public:
  cVFXFilmGrain() = default;
  // The null texture is refused (logged); mask may be null.
  void Init(cTexture* grain, float minGrey, float maxGrey, float intervalSeconds, cTexture* mask);
  // Mode 0: grey noise; 1: sparse dark specks (clamped to 0..1).
  void SetEnabled(bool enabled, int mode);
  bool IsEnabled() const { return enabled; }
  int GetMode() const { return mode; }
  void Update();

  // The four 8-bit channels of pixel (x, y) of a locked picture, in memory
  // order (the fourth is the alpha).
  static void GetPixelRGBA(const plat::LockedRect& rect, int x, int y, float out[4]);
  // Written values are truncated to whole numbers.
  static void SetPixelRGBA(const plat::LockedRect& rect, int x, int y, float c0, float c1, float c2, float c3);

 private:
  void Rewrite();

  float minGrey = 0;
  float maxGrey = 255;
  cTexture* grain = nullptr;
  bool enabled = false;
  cTimer timer{1};
  float interval = 0;
  float height = -1, width = -1;
  cTexture* mask = nullptr;
  int mode = 0;
  std::vector<float> greys;  // one row's random greys, kept between rewrites
};
