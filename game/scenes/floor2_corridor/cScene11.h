#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_corridor/Scene11Ids.h"

class cMesh;

// Location 11, a passage. A puddle bars the way on to location 13 until it
// is mopped (the wet floor wipes away behind the mop). In the spring
// close-up the hook hangs on the spring's end and is pulled down by hand,
// by holding the button on it and moving the pointer, until the spring is
// stretched fully: the stairs to location 12 come down and a radio line
// follows. A mosaic part lies in the passage.
class cScene11 : public cSceneCartridge {
 public:
  cScene11();

  static constexpr int CART_SCENE_11 = scene11::CART_SCENE_11;
  using enum scene11::eBit;
  using enum scene11::eMenu;

  // The spring's states.
  enum : int { SPRING_REST = 0, SPRING_BOUNCE = 1, SPRING_PULLING = 2, SPRING_RETURNING = 3 };

  int GetSpringState() const { return springState; }
  bool IsMopping() const { return mopping; }
  float GetPullStrength() const { return pullStrength.GetTime(); }

  static constexpr float kMopDuration = 2.75f;
  static constexpr float kBounceDuration = 0.65f;
  static constexpr float kPullDuration = 2.5f;

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  void BuildDust();
  void BuildBubbles();
  void SetSpringExtension(float r);
  void StartMopping();
  void SamplePointer();
  void RunSpring();
  void PullComplete();
  void WipePuddle();
  static const cHandlerRow kHandlers[];
  void StairsStand();
  void PuddleLoop();
  void HookPulled();
  void HideMop();
  void ExitHover();
  void ExitClicked();
  void StairsClicked();
  void OpenSpringZoom();
  void PuddleVolume(float volume);
  void HookHeld();
  void CloseUpClosed();
  void StairsDown();
  void SpringEndClicked(const cEvent& e);
  void MopUsed();

  cMesh* wetMesh = nullptr;
  cMesh* dryMesh = nullptr;
  bool mopping = false;
  cTimer samplingTimer;
  cTimer mopTimer;
  cTimer rippleTimer;
  cTimer bounceTimer;
  cTimer pullTimer;
  // How strongly the pointer pulls, 0 to 1: it rises while the pointer
  // moves (not upwards) and falls while it does not.
  cTimer pullStrength;
  Vec2 springRestPosition;
  Vec2 springRestSize;
  int springState = SPRING_REST;
  Vec2 previousPointer;
  Vec2 currentPointer;
  float pointerTravel = 0.0f;
  int pointerDirection = 0;
};
