#pragma once

#include <array>

#include "engine/vfx/cVFXRain.h"
#include "game/scenes/bonus_second/Scene92Ids.h"
#include "game/scenes/common/cFallingLeaves.h"
#include "game/scenes/common/cIdleRemark.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneClip.h"

// Location 92, the back yard behind the cinema: the trash container's lid
// is held shut until its handle goes on; cranked open, it plays a short
// clip at the container, and inside lie the deactivator part and the rope
// reel. The door to the power station opens under the pointer. Electric
// arcs crawl along three lanes by the left wall, buzzing while they show.
class cScene92 : public cSceneCartridge {
 public:
  cScene92();

  static constexpr int CART_SCENE_92 = scene92::CART_SCENE_92;

  bool HasClip() const { return clip.IsOpen(); }
  const cSceneClip& Clip() const { return clip; }
  // The letter of the arc picture lane `lane` shows ('A', 'B' or 'C'), or 0
  // while the lane is dark.
  char ArcVariant(int lane) const;

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];

  void UseContainer(const cEvent& e);
  void Crank();
  void RestartAnimation(const cEvent& e);
  void LidStandsOpen();
  void ZoomContainer();
  void ItemTaken();
  void PlayVideo();
  void VideoEnd();
  void ArcStart(const cEvent& e);
  void ArcFlicker(const cEvent& e);
  void ArcEnd(const cEvent& e);
  void ShowArc(int lane, char letter);
  void UpdateBuzz();

  cVFXRain rain;
  cFallingLeaves leaves;
  cIdleRemark idle{*this};
  cSceneClip clip{*this, scene92::kClipFile};
  std::array<char, scene92::ARC_LANES> arcVariant{};
};
