#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_kitchen/Scene52Ids.h"

// Location 52, the frozen room behind the kitchen's door: the victim held in
// ice (shown once as the victim view), a turning fan, steam, swaying chains
// and two glints. The mallet lies in the room, the bear hangs in the
// painting's close-up, and a key card is frozen into a block of ice: the ice
// pick cracks the ice in seven strikes, the freed button raises the card.
class cScene52 : public cSceneCartridge {
 public:
  cScene52();

  static constexpr int CART_SCENE_52 = scene52::CART_SCENE_52;

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  int IntroTrack() const override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void RuleStep(int step) override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;

 private:
  void IceClicked();
  void CrackStep(int step);
  void IceBroken();
  void PressButton();
  void RaiseKeycard();
  void TakeKeycard(void* extraData, int extraDesc);
  void Glint(int component, bool in);
  void TurnFan();

  cTimer chainClock;  // runs on across visits: the chains never jump
  bool victimShownNow = false;
};
