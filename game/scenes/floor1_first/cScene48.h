#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_first/Scene48Ids.h"

// Location 48, the servants' room behind location 47: clouds drift past the
// window, the curtain sways, two lights pulse over the dust. The gemini sign
// lies in the room; the cabinet's lock takes the cabinet key, the skeleton
// inside moves and drops a cord, which gives the puzzle element.
class cScene48 : public cSceneCartridge {
 public:
  cScene48();

  static constexpr int CART_SCENE_48 = scene48::CART_SCENE_48;
  using enum scene48::eBit;
  using enum scene48::eMenu;

 protected:
  void BuildMenus() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  void OpenCabinet();
  void ShowTip();
  void ClickLock(const cEvent& e);
  void KeyTurned();
  void CordFalls();
  void SwingBack();
  void SwingOnce();
  void CordSettles();
  void SkeletonAtRest();
  void SwingCord(float from, float to, float seconds, int endEvent);
  void Play(int id);  // a strip of the close-up shown and started

  cTimer lightClock;  // never reset: the lights pulse on across visits
};
