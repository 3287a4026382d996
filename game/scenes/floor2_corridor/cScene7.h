#pragma once

#include "engine/core/cEventTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneVideo.h"
#include "game/scenes/floor2_corridor/Scene7Ids.h"

// Location 7, the corridor with the eye-scanner door. The scanner beside
// the door to location 8 takes the mechanical eye (from the safe of
// location 10) and lets the door open; the passage to location 9 sends out
// fire until the switch box of location 8 is finished; the side door to
// location 10 lights up and stands open under the pointer. On the first
// visit an intro runs with the mouse blocked: a clip in a window of the
// room, the camera zooming in on the room and slowly back, a radio line
// and a burst of fire.
class cScene7 : public cSceneCartridge {
 public:
  cScene7();

  static constexpr int CART_SCENE_7 = scene7::CART_SCENE_7;
  using enum scene7::eBit;
  using enum scene7::eMenu;
  // The room's pictures are drawn in this layer, which the intro's camera scales.
  static constexpr int kZoomLayer = 1000;

  bool IsVideoOpen() const { return video.IsOpen(); }
  bool IsFireFlickering() const { return fireFlicker; }
  bool IsLampFlickering() const { return lampFlicker; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void UpdateScene(float t) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;
  void UnloadScene() override;
  int IntroTrack() const override;

 private:
  static const cHandlerRow kHandlers[];
  void BuildFire();
  void ScannerDoorClicked();
  void OpenDoor();
  void OpenScanner();
  void RedEyeIn();
  void RedEyeOut();
  void PassageClicked();
  void FireBurst();
  void FireLit();
  void FireEnd();
  void EnablePassage();
  void LaserOn();
  void LaserHalf();
  void LaserFull();
  void EyeAccepted();
  void LaserFade();
  void LaserOff();
  void CloseScanner();
  void ScannerClosed();
  void StartIntro();
  void IntroSeen();
  void HideClip();
  void IntroEnd();
  void IntroLineEnded();
  void StartZoom();
  void ZoomIn();
  void ZoomedIn();
  void ZoomOut();
  void Zoom(float scaleFrom, float scaleTo, float yFrom, float yTo);

  bool introDue = false;  // this visit plays the intro (Load finds its bit clear)
  bool fireFlicker = false;
  bool lampFlicker = true;
  cSceneVideo video;
  cEventTimer zoomTimer;
  float lampValue = 0.0f;
  float fireValue = 0.0f;
};
