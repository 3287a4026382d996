#pragma once

namespace plat {

// Queries about the screen the program's window lives on.

// Logical pixels per inch; false (and 96, 96) when the platform cannot tell.
bool GetScreenDpi(int* dpiX, int* dpiY);
// The size of the primary screen in pixels.
void GetScreenSize(int* width, int* height);
// a * b / c rounded to the nearest integer with 64-bit intermediate; -1
// when c is 0.
int MulDiv(int a, int b, int c);

}  // namespace plat
