#pragma once

#include "game/scenes/common/cHOGameCartridge.h"
#include "game/scenes/floor1_kitchen/Scene67Ids.h"

// Hidden-object scene 67, the kitchen's refrigerator. Two sets of twelve
// objects, each played while it is due and its reward still owed: the
// first (the dolphin as reward) with the doors shut, the second (the fuse)
// with them open. Four
// objects take steps first: the ice tray carried into the open freezer
// gives the ice cubes, the canape stick carried to the salami, the tomato
// and the cheese in one carry gives the canape, three covers lifted off a
// bowl uncover the dolphin, and the whipper carried over the cup whips the
// cream. Clicks on an object keep what lies below it from the same click.
class cScene67 : public cHOGameCartridge {
 public:
  cScene67();

  static constexpr int CART_SCENE_67 = scene67::CART_SCENE_67;

  bool IsTrayCarried() const { return Piece(scene67::PIECE_TRAY).IsCarried(); }
  bool IsStickCarried() const { return Piece(scene67::PIECE_STICK).IsCarried(); }
  bool IsWhipperCarried() const { return Piece(scene67::PIECE_WHIPPER).IsCarried(); }

 protected:
  void AfterBuild() override;
  void ResetGameVisit() override;
  void UpdateGame(float t) override;
  void HandleGameEvent(int id, void* extraData, int extraDesc) override;
  bool MayPlace(const cCarriedPiece& piece) override;
  void RuleStep(int step) override;

 private:
  bool HandleDoorsAndBowl(int id, void* extraData);
  bool HandleTray(int id, void* extraData);
  bool HandleStick(int id);
  bool HandleCream(int id, void* extraData);
  void OpenDoor(bool left, iGUIComponent* clicked);
  void LiftCover(iGUIComponent* cover);
  void TrayPlaced();
  void StickPicked();
  void StickReleased();
  bool Spear();
  void StickDropped();
  void StickBack();
  void CanapeAssembled();
  void WhipperPlaced();
  void FoamDone();
  void WhipperFaded();
};
