#pragma once

#include "engine/core/cEventTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneVideo.h"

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

  static constexpr int CART_SCENE_7 = 110007;

  // Bits of record 7.
  enum : int {
    BIT_SCANNER_PASSED = 3,
    BIT_INTRO_DONE = 4,
  };
  // Bit 3 of record 8: location 8's switch box is finished, the fire is out.
  static constexpr int kSwitchBoxRecord = 8;
  static constexpr int kSwitchBoxBit = 3;

  enum : int {
    MENU_SCENE_7 = 103064,
    MENU_SCENE_7_SCANNER_ZOOM = 110246,
  };
  // The room's pictures are drawn in this layer, which the intro's camera scales.
  static constexpr int kZoomLayer = 1000;

  bool IsVideoOpen() const { return video.IsOpen(); }
  bool IsFireFlickering() const { return fireFlicker; }
  bool IsLampFlickering() const { return lampFlicker; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;
  void RuleStep(int step) override;
  void UnloadScene() override;
  int IntroTrack() const override;

 private:
  void BuildFire();
  bool HandleIntro(int id, int extraDesc);
  bool HandleScan(int id);
  bool HandleFire(int id);
  void Zoom(float scaleFrom, float scaleTo, float yFrom, float yTo);

  bool introDue = false;  // this visit plays the intro (Load finds its bit clear)
  bool fireFlicker = false;
  bool lampFlicker = true;
  cSceneVideo video;
  cEventTimer zoomTimer;
  float lampValue = 0.0f;
  float fireValue = 0.0f;
};
