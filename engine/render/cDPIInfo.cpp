/*
 * Reads DPI and screen size on first use and rescales the size to 96 DPI, so 1920 pixels at 192
 * DPI count as 960.
 */
#include "engine/render/cDPIInfo.h"

#include "platform/gfx/Display.h"

void cDPIInfo::Query() {
  if (queried) return;
  int x = 96, y = 96;
  if (plat::GetScreenDpi(&x, &y)) {
    dpiX = x;
    dpiY = y;
  }
  queried = true;
  plat::GetScreenSize(&screenWidth, &screenHeight);
}

int cDPIInfo::GetScaledScreenWidth() {
  Query();
  return plat::MulDiv(screenWidth, 96, dpiX);
}

int cDPIInfo::GetScaledScreenHeight() {
  Query();
  return plat::MulDiv(screenHeight, 96, dpiY);
}
