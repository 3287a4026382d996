#pragma once

#include <array>

#include "engine/core/Rect4f.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXDoubleFlicker.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_fountain/Scene72Disc.h"
#include "game/scenes/floor3_fountain/Scene72Ids.h"

class cGUITransform;

// A rod round the disc: its button, where it stands, the way it pushes and
// the sign it holds.
struct cScene72Rod {
  iGUIComponent* component = nullptr;
  Vec2 home{};
  Vec2 direction{};
  int sign = -1;  // held sign, -1 none
  bool busy = false;
};

// A sign's window: drawn turned about the disc's centre by angle + offset,
// its centre at the ring, or nearer the centre while a rod holds it.
struct cScene72Sign {
  iGUIComponent* component = nullptr;
  float angle = 0.0f;
  float startAngle = 0.0f;
  float offset = 0.0f;  // not 0 only while the disc settles
  Vec2 ring{};
  Vec2 held{};
  Vec2 touch{};
};

// Close-up scene 72, the zodiac disc under the roof light of location 39.
// The disc is turned by dragging and settles on the nearest of its 36
// stops; a click on a rod pushes the three rods of its colour, which take
// signs off the disc, put them back or recolour them (the rules are the
// plain model's). Every rod holding its sign in its picture solves it: the
// sun glows, the picture shakes for three seconds and the game goes back to
// location 39. Nothing of the disc is saved; a skip solves it.
class cScene72 : public cSceneCartridge {
 public:
  cScene72();

  static constexpr int CART_SCENE_72 = scene72::CART_SCENE_72;

  const scene72::cZodiacDisc& GetDisc() const { return disc; }
  float GetRotation() const { return rotation; }
  bool IsDragging() const { return dragging; }
  bool IsSnapping() const { return snapping; }

 protected:
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateMode() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  // ---- building ----
  void BuildRods();
  cTexture* DiskFace(bool bright);
  void BuildSigns();
  // ---- the disc ----
  void PressDisk();
  void DragStep();
  void ReleaseDisk();
  void SnapDisk();
  void SnapDone();
  void Settle();
  void CheckRelease();
  void DrawSign(int k);
  void BlockBackZone(const Rect4f& rect);
  // ---- the rods ----
  void RodClicked(const cEvent& e);
  void PushRod(iGUIComponent* component, int channel);
  void RodOut(const cEvent& e);
  void RodBack(const cEvent& e);
  int FindRod(const iGUIComponent* component) const;
  void MoveRodHome(int rod);
  void MoveSign(int sign, Vec2 from, Vec2 to);
  void Squash(int sign);
  void Sparks(int rod, int picture);
  void StopSparks();
  void ResetPuzzle();
  void ResetClicked();
  void Highlight(const cEvent& e);
  // ---- the end ----
  void Solved();
  void SolveStart();
  void SunSwing();
  void ShakeEnd();
  // ---- the pointer ----
  void PointerUp();
  void PointerFree();

  scene72::cZodiacDisc disc;
  std::array<cScene72Rod, scene72::kRods> rods{};
  std::array<cScene72Sign, scene72::kSigns> signs{};
  cTimer turnEnvelope;
  std::array<cVFXDoubleFlicker, 4> lights{};
  std::array<cTexture*, 2> diskFaces{};  // plain and bright, once found
  Rect4f dragRect{};
  Vec2 lastPointer{};
  float lastPointerAngle = 0.0f;
  float rotation = 0.0f;  // the disc's, as last given to it
  bool dragging = false;
  bool snapping = false;
  bool pointerFree = true;
  bool solved = false;  // this visit: the solve sequence runs once
};
