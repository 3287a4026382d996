#pragma once

#include "game/scenes/common/cClipShow.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_second/Scene55Ids.h"

// Location 55, the main story's last clip: a white screen while its music
// starts, then the clip with its effects track, a spoken recording and
// eight timed captions, and a skip button as the player's only control.
// At the clip's end or the skip the screen fades to black, the profile
// records the ending's first step and the ending's cutscenes take over.
class cScene55 : public cSceneCartridge {
 public:
  cScene55();

  static constexpr int CART_SCENE_55 = scene55::CART_SCENE_55;
  bool HasClip() const { return show.HasClip(); }
  bool IsFinishing() const { return show.IsFinishing(); }

 protected:
  void AfterBuild() override;
  void ActivateScene() override;

 private:
  static const cHandlerRow kHandlers[];
  void StartVideo();
  void EnableSkip();
  void StartSound();
  void FadeCaption(float from, float to);
  void CaptionFadeOut() { FadeCaption(1.0f, 0.0f); }
  void CaptionFadeIn() { FadeCaption(0.0f, 1.0f); }
  void FadedToBlack();

  cClipShow show;
};
