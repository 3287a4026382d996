#pragma once

#include <string>

#include "engine/core/Vec2.h"

class cEmitterP;

// A point emitter of the floor's rooms: particles born at the points of one
// section of the room's point list ("emitter.txt"), drawn with plain alpha
// blending. Colours are 0..255 without spread.
struct cPointEmitterRow {
  int id = -1;
  const wchar_t* picture = nullptr;  // of the room's folder
  const wchar_t* section = nullptr;  // the point list's section
  Vec2 life{};
  Vec2 startSize{};
  Vec2 endSize{};
  Vec2 speedMin{};
  Vec2 speedMax{};
  Vec2 fade{};
  float burstPeriod = 0.0f;
  int rate = 0;
  int burst = 0;
  float red = 255.0f, green = 255.0f, blue = 255.0f;
  float alpha = 1.0f;
  bool linear = false;  // texture filter 2 instead of 1
  int group = 0;
};

// The emitter in `menuId`, stopped, where the call stands in the menu's
// drawing order; `folder` is the room's data folder ("data/scene26/").
cEmitterP* AddPointEmitter(int menuId, const std::wstring& folder, const cPointEmitterRow& row);
