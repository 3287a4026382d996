#pragma once

#include "engine/gui/cWindow.h"

// An invisible clickable area: a window without a picture that only takes
// input. It is drawn, as a half-transparent box of a random colour, only
// when asked (one hot link, or all of them with the shared switch).
class cHotlink : public cWindow {
 public:
  cHotlink* Create(int group, int id, const Vec2& pos, const Vec2& size);
  cHotlink* SetShow(bool on);
  bool IsShown() const { return shown; }
  static void SetShowAll(bool on) { showAll = on; }

  void Render() override;
  cHotlink* AsHotlink() override { return this; }

 private:
  bool shown = false;
  static bool showAll;
};
