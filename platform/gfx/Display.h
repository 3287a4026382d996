#pragma once

#include "platform/window/Geometry.h"

namespace plat {

// Queries about the screen the program's window lives on.

// Logical pixels per inch; false (and 96, 96) when the platform cannot tell.
bool GetScreenDpi(int* dpiX, int* dpiY);
// The size of the primary screen in pixels.
void GetScreenSize(int* width, int* height);
// The rectangle of the display that holds the point (x, y), in screen
// pixels: the primary display's when none does (headless: the recorded
// desktop at 0, 0).
Rect DisplayBoundsAt(int x, int y);
// a * b / c rounded to the nearest integer with 64-bit intermediate; -1
// when c is 0.
int MulDiv(int a, int b, int c);

}  // namespace plat
