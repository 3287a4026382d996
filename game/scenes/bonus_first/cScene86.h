#pragma once

#include <optional>

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "game/scenes/bonus_first/Scene86Ids.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 86, the generator room behind the carousel: two flywheels turn,
// a cable sparks, the lamps flicker. A shelf close-up holds the panel
// handle and a puzzle piece; the starter handle put into the generator and
// turned once starts the machine, whose pillar knocks a stuck door
// fragment down to the floor.
class cScene86 : public cSceneCartridge {
 public:
  cScene86();

  static constexpr int CART_SCENE_86 = scene86::CART_SCENE_86;
  using enum scene86::eBit;
  using enum scene86::eMenu;

  // The lamps' flicker value at `t` seconds of the flicker clock, 0.5 to 1.
  static float LampFlicker(float t);

 protected:
  void BuildMenus() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];

  void DropGrow(const cEvent& e);
  void DropFall();
  void DropClear();
  void RippleFrame(const cEvent& e);
  void UpdateDrop();
  void BigWheelFrame(const cEvent& e);
  void SmallWheelFrame(const cEvent& e);
  void Sparks();
  void LampFade();
  void StuckFragmentClicked();
  void ItemsClicked();
  void SlotClicked();
  void CrankClicked();
  void CrankFrame(const cEvent& e);
  void GeneratorShake();
  void PillarStep(const cEvent& e);
  void FragmentLanded();
  void FragmentTaken(const cEvent& e);
  void PanelHandleTaken(const cEvent& e);
  void PieceTaken(const cEvent& e);
  void ShelfTaken(int bit, int otherBit, const cEvent& e);

  // The sparks' burst goes on from visit to visit.
  cTimer burstTimer;
  bool bursting = false;
  // The falling drop: its clock, where it starts and falls, the puddle it
  // falls into (taken on the first frame that needs them).
  cTimer dropTimer;
  std::optional<Vec2> dropStart;
  std::optional<Vec2> dropFalling;
  std::optional<Vec2> puddle;
  // Where the generator and its handle rest while they shake.
  std::optional<Vec2> generatorRest;
  std::optional<Vec2> crankRest;
};
