#pragma once

#include "engine/core/cEventTimer.h"

// A shake of the view: on every tick of an event timer the sprite layers of
// a scene's picture jump to a random place and size, hardest half-way
// through (the triangle ease), and come to rest at the end. Rooms shake
// when a machine starts, a charge goes off or timber falls. Stopping it, by
// hand or with the scene's Unload, puts the view back to neutral, so that a
// visit cut short leaves no shaken picture behind.
struct cShakeLook {
  int minLayer = -100;
  int maxLayer = -100;
  float duration = 1.0f;
  float interval = 0.04f;
  float offset = 0.005f;       // the largest jump on each axis, world units
  float shrinkMost = 0.01f;    // the scale drops by up to this...
  float shrinkLeast = 0.0025f; // ...and at least by this, times the ease
};

class cViewShake {
 public:
  // Ticks of `tickEvent` for the look's duration, then `finishEvent` (-1 none).
  void Start(const cShakeLook& look, int tickEvent, int finishEvent = -1);
  // The scene's answer to the tick event.
  void Tick();
  // No more ticks, and the view neutral.
  void Stop();
  bool IsRunning() const { return timer.IsRunning(); }

 private:
  cEventTimer timer;
  cShakeLook look{};
};

// Every layer drawn as it is: the setting of a view nobody moves.
void NeutralView();
