#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneVideo.h"
#include "game/scenes/floor2_corridor/Scene16Ids.h"

// Location 16, the hub of the corridor. The central door leads on to
// location 21; the WC door to location 20 opens once the right figure is
// set in the WC close-up; the passage to location 17 is guarded by two
// swinging saw blades until the saw's stop button, under a glass cover that
// the glass cutter opens, has been pressed. On the first visit an intro
// runs with the mouse blocked for 27 s: a clip in a window of the room, two
// swings of the saw and a radio line.
class cScene16 : public cSceneCartridge {
 public:
  cScene16();

  static constexpr int CART_SCENE_16 = scene16::CART_SCENE_16;
  using enum scene16::eBit;
  using enum scene16::eMenu;

  // Where the blades stand: the lower and the upper blade's centre.
  struct cSawPose {
    Vec2 lower;
    Vec2 upper;
  };
  static const cSawPose kRest, kRunEnd, kSwingEnd, kParked;

  bool IsVideoOpen() const { return video.IsOpen(); }
  bool IsCutterRunning() const { return cutterRunning; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void UpdateScene(float t) override;
  void UnloadScene() override;
  int IntroTrack() const override;

 private:
  struct cMotion;
  static const cMotion kRun, kReturn, kSwing, kSpin, kSwingBack, kPark;
  static const cHandlerRow kHandlers[];
  void BuildVideo();
  void SetHitShapes();
  // The rules' restores
  void GlassCutLook();
  void SawStoppedLook();
  void HideClip();
  void SettleWcDoor();
  // The WC and the doors
  void OpenWcZoom();
  void FigureIn();
  void ShowWcDoor();
  void HoverWcDoor();
  void ClickWcDoor();
  void HoverCentralDoor();
  void ClickCentralDoor();
  // The intro
  void StartIntro();
  void IntroLineEnded();
  void EndIntro();
  void FadeClipOut();
  // The saw
  void Move(const cMotion& motion);
  void ClickPassage();
  void RunSaw();
  void ReturnSaw();
  void SawStopped();
  void SwingSaw();
  void SpinSaw();
  void SwingSawBack();
  void SwingDone();
  void ParkSaw();
  void StartSawSparks();
  void FadeOutSparks();
  void StopSparks();
  // The glass cover and the stop button
  void OpenSawZoom();
  void UseCover(const cEvent& e);
  void GlassCut();
  void GlassFall();
  void PressStop();
  void SawZoomDone();
  void UpdateCutterParticles();
  void UpdateLight();

  bool introDue = false;  // this visit plays the intro (its bit clear and the clip open)
  bool cutterRunning = false;
  cSceneVideo video;
  // The light flickers on a clock that runs for the whole game, stepped 25 times a second.
  cTimer lightClock;
  cTimer lightStep;
};
