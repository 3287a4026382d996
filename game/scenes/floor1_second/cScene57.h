#pragma once

#include "engine/vfx/cVFXMeshRipple.h"
#include "game/scenes/common/cFadeToBlack.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneClip.h"
#include "game/scenes/floor1_second/Scene57Ids.h"

// Location 57, a foggy tunnel with two lights, a lamp, dust and a dripping
// ceiling, the main story's last room. On the first visit a figure fades
// away in the tunnel; a radio call plays once. The far end of the tunnel
// plays a short clip over the tunnel, fades to black and goes on to the
// last clip (location 55); without the clip it goes straight to the black.
class cScene57 : public cSceneCartridge {
 public:
  cScene57();

  static constexpr int CART_SCENE_57 = scene57::CART_SCENE_57;
  bool HasClip() const { return clip.IsOpen(); }

 protected:
  void AfterBuild() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  void FirstVisit();
  void ExitClicked();
  void StartVideo();
  void VideoDone();
  void DropAppear();
  void DropFall();
  void DropFade();
  void DropSplash();

  cSceneClip clip{*this, L"data/scene57/anim.ogg"};
  cFadeToBlack black{*this, scene57::MENU_SCENE_57_FADE, scene57::CMP_BLACK};
  cVFXMeshRipple fogRipple;
};
