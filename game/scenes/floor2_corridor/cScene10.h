#pragma once

#include "game/scenes/common/cJournalPage.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_corridor/Scene10Ids.h"
#include "game/scenes/floor2_corridor/cSafeDial.h"

// Location 10, the safe room. A painting slides aside and uncovers a wall
// safe whose dial opens on a hidden entry of 22 turns; the mechanical eye
// lies inside. The door to location 11 has two empty horn sockets: with
// both horns in, it opens and a radio line follows. The hair dryer, a ball
// and a journal page lie in the room.
class cScene10 : public cSceneCartridge {
 public:
  cScene10();

  static constexpr int CART_SCENE_10 = scene10::CART_SCENE_10;
  using enum scene10::eBit;
  using enum scene10::eMenu;

  // The dial's entry: the positions of steps 1 to 22, each one stop from
  // the one before (step 0 is stop 0). Right to the eleventh stop, back to
  // the top, then right to the last stop; the journal page of this room
  // tells it.
  static const cSafeDial::cSequence kDialSequence;

  const cSafeDial& GetDial() const { return dial; }

 protected:
  void ActivateScene() override;
  void SolvePuzzle() override;

 private:
  static const cHandlerRow kHandlers[];
  // The room.
  void OpenDoorZoom();
  void MovePainting();
  void EnableSafe();
  void OpenSafeZoom();
  void CloseUpClosed();
  void EyeTaken();
  // The safe.
  void DialHeld();
  void DialReleased();
  void DialFailed();
  void DialReset();
  void SafeSolved();
  void SafeOpening();
  void ResetDial();
  void UpdateDialDrag();
  void PlayDialClick();
  void CheckDialSequence();
  void RefreshDialTextures();
  void LightOn(int light);
  // The safe open by the dial or the skip: the door animation waits for
  // EV_SCENE_10_SAFE_SOLVED half a second later.
  void OpenSafe();
  void ShowPainting(const wchar_t* picture);
  // The door.
  void HornIn(const cEvent& event);
  void OpenDoor();
  // What the bits restore.
  void PaintingAside();
  void SafeLeftOpen();
  void SafeEmptied();
  void LeftHornIn();
  void RightHornIn();
  void DoorLeftOpen();
  void DialAtRest();

  cSafeDial dial;
  cJournalPage journal{*this};
};
