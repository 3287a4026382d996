#pragma once

class iGUIComponent;
class iParticleEmitter;

// A curtain of dust shaken loose by a blast: its window, back as it was
// built, falls 1.5 world units in 4 s while it fades in and out again, and
// a burst of puffs spills from its point emitter for a moment. The scene
// posts the start; the start posts the fall and, later, the puffs' stop.
struct cDustCurtain {
  int fallEvent = -1;
  int stopEvent = -1;
  float puffTime = 0.8f;  // seconds of puffs
  float fade = 2.0f;      // seconds of the fade in and out

  void Start(iGUIComponent* window, iParticleEmitter* puffs) const;
  void Fall(iGUIComponent* window) const;
};
