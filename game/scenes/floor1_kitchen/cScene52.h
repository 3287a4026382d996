#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cVictimView.h"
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

 private:
  static const cHandlerRow kHandlers[];
  void VictimSeen() { SetOwnBit(scene52::BIT_VICTIM_SHOWN); }
  void OpenPainting();
  void IceClicked();
  void Strike();
  void CrackStep(const cEvent& e);
  void IceBroken();
  void PressButton();
  void CardRaisedAtOnce();
  void RaiseKeycard();
  void TakeKeycard(const cEvent& e);
  void GlintIn(const cEvent& e) { Glint(e.desc, true); }
  void GlintOut(const cEvent& e) { Glint(e.desc, false); }
  void Glint(int component, bool in);
  void TurnFan();

  cVictimView victim;
  cTimer chainClock;  // runs on across visits: the chains never jump
  bool victimShownNow = false;
};
