#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/bonus_second/Scene89Ids.h"
#include "game/scenes/bonus_second/cWheelLock.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/cRemarkDesc.h"

// Location 89, the cinema: a bent starter lies in the hall; the projector
// takes the lamp and the code slide (either order), dims the hall and
// throws the door's code onto the screen; the door's five-wheel lock opens
// on that code, and the door leads on to the back yard.
class cScene89 : public cSceneCartridge {
 public:
  cScene89();

  static constexpr int CART_SCENE_89 = scene89::CART_SCENE_89;

  const cWheelLock& Lock() const { return lock; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];

  void AddHints();
  void OpenProjector();
  void LampIn();
  void SlideIn();
  void LampStandsIn();
  void SlideStandsIn();
  void CodeShown();
  void CodeShownBefore();
  void FinishProjector();
  void PlayAnimation(const cEvent& e);
  void OpenLock();
  void LayoutCodeDigits();
  void Roll(const cEvent& e);
  void Unlocked();
  void DoorStandsOpen();
  void NeedCode();
  void ScreenTip();

  cWheelLock lock{scene89::kDoorCode};
  cRemarkDesc remark;
  cTimer flickerClock;  // never reset: the projector's light flickers on from visit to visit
  float flickerDue = 0.0f;
  float trembleDue = 0.0f;
};
