#pragma once

#include <vector>

#include "engine/core/cTimer.h"
#include "game/scenes/common/cHOGameCartridge.h"
#include "game/scenes/floor3_flooded/Scene65Ids.h"

class cMesh;

// Hidden-object scene 65, the room of curiosities behind location 46. Two
// sets of fifteen objects; a hunt asks for twelve of one set, each set
// played while it is due and its reward still owed (the seahorse's from the
// blast room's first visit, the archer's once the star opens the house
// front's box). Four objects take steps of their own: the pin
// cushion fills with five pins scattered round the room, the abacus and the
// medallion lie under three cobwebs each, and the statue needs the glue
// bottle carried to its broken edge and then its top carried onto it. A
// water surface ripples under drifting caustics.
class cScene65 : public cHOGameCartridge {
 public:
  cScene65();

  static constexpr int CART_SCENE_65 = scene65::CART_SCENE_65;
  static constexpr int MENU_SCENE_65 = scene65::MENU_SCENE_65;

 protected:
  void AfterBuild() override;
  void ActivateGame() override;
  void UpdateGame(float t) override;
  void HandleGameEvent(int id, void* extraData, int extraDesc) override;
  bool MayPlace(const cCarriedPiece& piece) override;
  void RuleStep(int step) override;

 private:
  bool HandleSteps(int id, void* extraData, int extraDesc);
  void PinClicked(iGUIComponent* pin);
  void PinPlaced(iGUIComponent* pin);
  void PointAtNextPin();
  void CobwebRemoved(iGUIComponent* cobweb);
  void Released();
  void GlueStep(int step);
  void StatueWhole();
  void RippleWater();

  cMesh* waterMesh = nullptr;
  std::vector<D3DXVECTOR3> waterRest;  // 32 x 32, row by row
  cTimer waterClock;                   // never reset: the water runs on
};
