#pragma once

// The screen's DPI and size, read once (and again after a display change).
class cDPIInfo {
 public:
  void Query();
  void Invalidate() { queried = false; }
  int GetScaledScreenWidth();   // screen width at 96 DPI
  int GetScaledScreenHeight();

  bool queried = false;
  int dpiX = 96;
  int dpiY = 96;
  int screenWidth = -1;
  int screenHeight = -1;
};
