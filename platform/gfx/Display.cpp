/*
 * Answers screen questions from the recorded configuration when headless, and from SDL otherwise.
 * SDL is asked only once its video subsystem is running; until then, or when a query fails,
 * callers get fallbacks: 96 DPI, or a size of 0 by 0. DisplayBoundsAt falls back on GetScreenSize,
 * while MulDiv is plain integer arithmetic.
 */
#include "platform/gfx/Display.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "platform/gfx/cRecorder.h"
#include "platform/system/Backend.h"

namespace plat {

bool GetScreenDpi(int* dpiX, int* dpiY) {
  int x = 96, y = 96;
  bool ok = false;
  if (IsHeadless()) {
    const RecordingConfig& config = GetRecordingConfig();
    if (!config.dpiFails) {
      x = config.dpiX;
      y = config.dpiY;
      ok = true;
    }
  } else if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    float hdpi = 0, vdpi = 0;
    // Both readings must be positive, or the pair stays at 96.
    if (SDL_GetDisplayDPI(0, nullptr, &hdpi, &vdpi) == 0 && hdpi > 0 && vdpi > 0) {
      x = int(std::lround(hdpi));
      y = int(std::lround(vdpi));
      ok = true;
    }
  }
  if (dpiX != nullptr) *dpiX = x;
  if (dpiY != nullptr) *dpiY = y;
  return ok;
}

void GetScreenSize(int* width, int* height) {
  int w = 0, h = 0;
  if (IsHeadless()) {
    w = GetRecordingConfig().desktop.width;
    h = GetRecordingConfig().desktop.height;
  } else {
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      w = mode.w;
      h = mode.h;
    }
  }
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
}

Rect DisplayBoundsAt(int x, int y) {
  if (!IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
      const SDL_Point point{x, y};
      // SDL leaves out the right and bottom edges, so x = 1920 is outside a display spanning 0 to
      // 1920 and belongs to its neighbour.
      if (SDL_PointInRect(&point, &bounds)) return {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    }
  }
  int width = 0, height = 0;
  GetScreenSize(&width, &height);
  return {0, 0, width, height};
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const int64_t p = int64_t(a) * int64_t(b);
  // Round half away from zero.
  const int64_t half = (c > 0 ? c : -int64_t(c)) / 2;
  const bool negative = (p < 0) != (c < 0);
  // Magnitudes are divided and the sign restored last: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7
  // gives -4.
  const int64_t q = ((p < 0 ? -p : p) + half) / (c < 0 ? -int64_t(c) : c);
  return int(negative ? -q : q);
}

}  // namespace plat
