#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cJournalPage.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_corridor/cSafeDial.h"

// Location 10, the safe room. A painting slides aside and uncovers a wall
// safe whose dial opens on a hidden entry of 22 turns; the mechanical eye
// lies inside. The door to location 11 has two empty horn sockets: with
// both horns in, it opens and a radio line follows. The hair dryer, a ball
// and a journal page lie in the room.
class cScene10 : public cSceneCartridge {
 public:
  cScene10();

  static constexpr int CART_SCENE_10 = 110010;

  // Bits of record 10.
  enum : int {
    BIT_PAINTING_MOVED = 0,
    BIT_SAFE_OPEN = 1,
    BIT_EYE_TAKEN = 2,
    BIT_LEFT_HORN = 13,
    BIT_RIGHT_HORN = 14,
    BIT_RADIO_DOOR = 30,
  };

  enum : int {
    MENU_SCENE_10 = 103098,
    MENU_SCENE_10_DOOR_ZOOM = 103191,
    MENU_SCENE_10_SAFE_ZOOM = 103192,
  };

  // The dial's entry: the positions of steps 1 to 22, each one stop from
  // the one before (step 0 is stop 0). Right to the eleventh stop, back to
  // the top, then right to the last stop; the journal page of this room
  // tells it.
  static const cSafeDial::cSequence kDialSequence;

  const cSafeDial& GetDial() const { return dial; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void SolvePuzzle() override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;
  void RuleStep(int step) override;

 private:
  bool HandleDial(int id);
  bool HandleDoor(int id);
  void ResetDial();
  void UpdateDialDrag();
  void CheckDialSequence();
  void RefreshDialTextures();
  void LightOn(int light);
  // The safe open by the dial or the skip: the door animation waits for
  // EV_SCENE_10_SAFE_SOLVED half a second later.
  void OpenSafe();
  void ShowPainting(const wchar_t* picture);
  void UseHorn();

  cSafeDial dial;
  // The lamps' flicker runs on from visit to visit.
  cTimer flickerClock;
  float flicker = 0.0f;
  cJournalPage journal{*this};
};
