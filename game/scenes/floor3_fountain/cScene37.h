#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneVideo.h"
#include "game/scenes/floor3_fountain/Scene37Ids.h"

// Location 37, the cabinet room behind location 36. The dowel that holds
// the cabinet's panel is knocked out with the mallet, the suction cup pulls
// the panel off, and a short clip opens the cabinet on the stone crab.
// Three radio lines go with the visit.
class cScene37 : public cSceneCartridge {
 public:
  cScene37();

  static constexpr int CART_SCENE_37 = scene37::CART_SCENE_37;

  bool IsRevealed() const { return revealed; }

 protected:
  void AfterBuild() override;
  void ResetVisitState() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;
  void RuleStep(int step) override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;
  void UnloadScene() override;

 private:
  void BuildZoom();
  void PanelClick();
  void Wobble();
  void KnockStep(int id);
  void Tug();
  void Pull();
  void OpenCabinet();
  void Reveal(bool withClip);
  void MalletFrames(std::initializer_list<int> frames);
  void Blow(const wchar_t* dowel, Vec2 offset, bool fadeFlash);
  void UpdatePulse();
  void UpdateCobweb();
  void UpdateVideo();
  void Flicker();

  cSceneVideo video;
  bool revealed = false;
  cTimer cobwebClock;
  cTimer pulseClock;
  cTimer flickerClock;  // runs across visits: the lights never start over
};
