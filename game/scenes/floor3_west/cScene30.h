#pragma once

#include "game/scenes/common/cJournalPage.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_west/Scene30Ids.h"

// Location 30, the ladder room between the garden (29) and the projector
// room (31), which lies up a ladder that hangs out of reach. A rope and a
// journal page lie in the room; the remote control's close-up holds a key
// and an empty slot. The remote part in the slot and a press of its button
// send an impulse that lowers the ladder. Three gears turn, a lamp
// flickers, dust drifts, and a streak of dust falls again and again.
class cScene30 : public cSceneCartridge {
 public:
  cScene30();

  static constexpr int CART_SCENE_30 = scene30::CART_SCENE_30;

 protected:
  void AfterBuild() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];

  void LowerLadder();
  void LadderLanded();
  void LadderSettle();
  void ClimbLadder();
  void OpenRemoteZoom();
  void RemoteSlide();
  void ButtonReady();
  void PressButton();
  void Impulse();
  void ImpulseDone();
  void DustReset();
  void DustFall();
  void CloseUpClosed();
  void KeyTaken();
  // The ladder's spot: up the ladder with the north cursor, or "hint0".
  void LadderIsDown();
  void LadderDownLook();
  void MoveLadder(Vec2 by, float seconds, int ease, int endEvent);

  Vec2 ladderAtLoad{};
  cJournalPage journal{*this};
};
