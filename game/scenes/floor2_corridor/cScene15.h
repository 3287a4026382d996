#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/cEventTimer.h"
#include "engine/vfx/cVFXLeaves.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_corridor/Scene15Ids.h"
#include "game/scenes/floor2_corridor/cFlowerRing.h"

class iGUIComponent;

// Location 15: a room under a drifting sky, with rain on some visits,
// falling leaves and a swaying plant. The puzzle fragment lies on the
// floor; the closed flower opens a close-up whose twelve leaves are
// dragged around their ring until each stands at home, and the flower then
// gives the wardrobe ticket.
class cScene15 : public cSceneCartridge {
 public:
  cScene15();

  static constexpr int CART_SCENE_15 = scene15::CART_SCENE_15;
  using enum scene15::eBit;
  using enum scene15::eMenu;

  // The ring's centre.
  static constexpr Vec2 kRingCentre{-0.0038f, 0.0940f};

  const cFlowerRing& GetRing() const { return ring; }
  const iGUIComponent* GetDraggedLeaf() const { return draggedLeaf; }
  bool IsDropVoid() const { return dropVoid; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;
  void UnloadScene() override;

 private:
  static const cHandlerRow kHandlers[];
  void BuildPuzzle();
  void BuildLeaf(int j);
  void OpenPuzzle15();
  void RestoreSolved();
  void PressLeafEvent(const cEvent& e);
  void EnableLeavesNow();
  void CheckSolved();
  void Solved();
  void Pause();
  void Resume();
  void CloseUpClosed();
  void RainStart();
  void RainOn();
  void RainOff();
  void DropLeaves();
  void StartPlantSway();
  void SwayPlant();
  void InitRing();
  void TurnLeaf(int componentId, float angle);
  void EnableLeaves(bool enable);
  void Hover();
  void Drag();
  void PressLeaf(iGUIComponent* grip);
  void Release();
  void EndDrag(int slot);
  void PlaceRestingPictures();
  void ShowSolved();
  void ShowPlaced(int leaf);

  cVFXLeaves leaves;
  cVFXRain rain;
  cEventTimer plantSway;
  float pressInset = 0.085f;
  float restInset = 0.035f;
  cFlowerRing ring;
  iGUIComponent* draggedLeaf = nullptr;
  Vec2 leafVector{};
  float slotStep = cFlowerRing::kSlotStep;
  bool paused = false;
  bool dropVoid = false;
  // The resting pictures are drawn further in from a press until the drag
  // ends; placed from where Load put them, never moved by steps, so that no
  // sequence of presses and releases can make them drift.
  bool pressedIn = false;
  Vec2 restingCentre[cFlowerRing::kSlots]{};  // unrotated, before any inset
  Vec2 inward[cFlowerRing::kSlots]{};         // from the ring centre outwards, normalised
};
