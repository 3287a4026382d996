#pragma once

// Dust that floats in a room's light: the interface's fine particle, born
// inside a polygon (a shaft of light, a stairwell's beam), drifting a
// little either way and fading in and out over one to two seconds. Rooms
// differ in the box it fills, how large and how many the motes are, and how
// they are drawn; the rest is one look.
#include <span>

#include "engine/core/Vec2.h"
#include "game/scenes/common/SceneRows.h"

struct cDustLook {
  Vec2 area{};
  Vec2 centre{};
  float size = 0.004f;  // the smallest mote; the largest is twice as large
  int rate = 20;
  int burst = 0;  // motes added at once every `burstPeriod` seconds
  float burstPeriod = 0.0f;
  int most = 256;
  float fade = 0.5f;
  float alpha = 1.0f;
  unsigned flags = kLinear | kAdditive;
  float opacity = 1.0f;
};

constexpr cEmitterRow FloatingDust(int id, std::span<const Vec2> polygon, const cDustLook& look) {
  return {.id = id, .picture = L"data/ui/vane_ho_microparticle.png", .area = look.area, .centre = look.centre,
          .life = {1.0f, 2.0f}, .startSize = {look.size, 2.0f * look.size}, .endSize = {look.size, 2.0f * look.size},
          .speedMin = {-0.01f, -0.01f}, .speedMax = {0.01f, 0.01f}, .fade = {look.fade, look.fade},
          .burstPeriod = look.burstPeriod, .rate = look.rate, .burst = look.burst, .maxParticles = look.most,
          .alpha = look.alpha, .flags = look.flags, .polygon = polygon, .opacity = look.opacity, .start = true};
}
