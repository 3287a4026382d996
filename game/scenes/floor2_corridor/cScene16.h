#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneVideo.h"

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

  static constexpr int CART_SCENE_16 = 110016;

  // Bits of record 16.
  enum : int {
    BIT_WC_USED = 0,
    BIT_WC_SETTLED = 1,
    BIT_INTRO_DONE = 2,
    BIT_GLASS_CUT = 3,
    BIT_SAW_STOPPED = 4,
  };

  enum : int {
    MENU_SCENE_16 = 103104,
    MENU_SCENE_16_WC_ZOOM = 103251,
    MENU_SCENE_16_SAW_ZOOM = 103252,
  };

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
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void RuleStep(int step) override;
  void UnloadScene() override;
  int IntroTrack() const override;

 private:
  struct cMotion;
  void BuildVideo();
  bool HandleIntro(int id, int extraDesc);
  bool HandleDoors(int id, void* extraData);
  bool HandleSaw(int id);
  bool HandleGlass(int id);
  void Move(const cMotion& motion);
  void StartSawSparks();
  void FadeOutSparks();
  void UpdateCutterParticles();
  void UpdateLight();

  bool introDue = false;  // this visit plays the intro (its bit clear and the clip open)
  bool cutterRunning = false;
  cSceneVideo video;
  // The light flickers on a clock that runs for the whole game, stepped 25 times a second.
  cTimer lightClock;
  cTimer lightStep;
};
