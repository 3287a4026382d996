#pragma once

#include "game/scenes/common/cHOGameCartridge.h"
#include "game/scenes/floor2_west/Scene63Ids.h"

// Hidden-object scene 63, the bathroom cabinet behind location 22's shelf.
// Two rounds of twelve objects, one per visit of the story, chosen by the
// record's reward id (the second round when it is the toilet man, 4631;
// the first otherwise). Some objects take steps first: the cabinet door
// opens on the objects behind it, the toothbrush carried onto the dirty
// tooth uncovers the clean one, the batteries carried into the razor make
// it buzz, the soap bubble is released, and the origami is folded in four
// clicks. A carried tool hides the cursor and keeps object clicks away
// until it is used or let go.
class cScene63 : public cHOGameCartridge {
 public:
  cScene63();

  static constexpr int CART_SCENE_63 = scene63::CART_SCENE_63;
  static constexpr int MENU_SCENE_63 = scene63::MENU_SCENE_63;

  bool IsFirstRound() const { return GetGame() == scene63::FIRST_ROUND; }
  bool IsBrushHeld() const { return Piece(scene63::PIECE_BRUSH).IsCarried(); }
  bool AreBatteriesHeld() const { return Piece(scene63::PIECE_BATTERIES).IsCarried(); }
  int GetOrigamiStep() const { return origamiStep; }

 protected:
  void AfterBuild() override;
  void ResetGameVisit() override { origamiStep = 0; }
  void OnFound(int id) override;

 private:
  static const cHandlerRow kHandlers[];

  iGUIComponent* Room(int id);
  void OpenDoor();
  void DoorStandsOpen();
  void DoorOpened();
  void FindBehindDoor(const cEvent& e);
  void PressTooth();
  void BrushAtTooth();
  void Scrub();
  void BrushDone();
  void BrushDropped();
  void ToothBrushedHint();
  void LoadRazor();
  void RazorBuzzes();
  void Buzz();
  void ShakeLeft();
  void ShakeRight();
  void BatteriesDropped();
  void ReleaseBubble();
  void StretchBubble();
  void ShrinkBubble();
  void FloatBubble();
  void BubbleFloats();
  void FoldOrigami();
  void OrigamiFolded();

  int origamiStep = 0;
};
