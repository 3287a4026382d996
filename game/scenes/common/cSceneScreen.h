#pragma once

#include "engine/core/Ease.h"
#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "engine/core/cEventTimer.h"

// What a scene changes of the screen for the whole game: the input
// rectangle (outside it no pointer position reaches a menu), the pointer's
// opacity, and the draw range of the sprite layers (a layer scaled and
// moved: camera moves, shaking). A scene changes them only through here,
// so that its Unload gives back exactly what it changed and a visit cut
// short never leaves the game without a mouse, with a dim pointer or with
// a moved view.
//
// Shaking the view moves one layer (or the layers up to `lastLayer`) by a
// random offset that swells and dies away: every `interval` seconds for
// `duration`, with e the ease of the progress, the layers are drawn offset
// by (±offset·e, ±offset·e) and scaled by 1 − (least .. scale)·e: a shake
// with a least shrink never shows the layer at its full size while it
// swells. The offset's x, its y and the scale are drawn in that order.
struct cShake {
  int layer = -1;
  int lastLayer = -1;  // -1: the one layer
  float duration = 0.0f;
  float interval = 0.08f;
  float offset = 0.0f;
  float scale = 0.0f;
  float least = 0.0f;  // the smallest shrink, at most `scale`
  int tickEvent = -1;  // an own event of the scene, answered by the kit
  int ease = kEaseThereAndBack;
};

class cSceneScreen {
 public:
  // No pointer position lies in the input rectangle.
  void LockInput();
  void SetInputRect(const Rect4f& rect);
  void FullInput();
  bool IsInputChanged() const { return inputChanged; }

  // The pointer's opacity in percent, on the next queue pass.
  void SetPointerOpacity(int percent);
  void RestorePointer();
  bool IsPointerChanged() const { return pointerChanged; }

  // Sprites of the layers minLayer .. maxLayer drawn scaled and offset.
  void SetDrawRange(int minLayer, int maxLayer, float scale, Vec2 offset);
  void ResetDrawRange();
  bool IsDrawRangeChanged() const { return drawRangeChanged; }

  void Shake(const cShake& shake);
  bool IsShaking() const { return shakeTimer.IsRunning(); }
  // True when `id` is the running shake's tick (the layer moved).
  bool AnswerTick(int id);

  // Unload: everything still changed goes back.
  void GiveBack();

 private:
  cShake shaking;
  cEventTimer shakeTimer;
  bool inputChanged = false;
  bool pointerChanged = false;
  bool drawRangeChanged = false;
};
