#pragma once

#include <array>

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_first/Scene73Ids.h"
#include "game/scenes/floor1_first/cNeedleLock.h"

// Location 73, the close-up of the zodiac lock in location 19. The vinyl
// needle goes on the dial; then the player opens gates on the dial's rings
// and works the lever so that the turning needle spirals in to the centre.
// There the lock opens: the needle rewinds, gates and cover plates slide
// away, and the libra sign can be taken; closing its tip returns to 19.
class cScene73 : public cSceneCartridge {
 public:
  cScene73();

  static constexpr int CART_SCENE_73 = scene73::CART_SCENE_73;
  using enum scene73::eBit;
  using enum scene73::eMenu;

  const cNeedleLock& GetLock() const { return lock; }
  bool IsTurning() const { return turning; }
  int GetLeverState() const { return leverState; }
  bool IsLeverGrabbed() const { return grabbed; }

 protected:
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  // The dial and the needle (cScene73.cpp).
  void OpenPuzzleMode();
  void PuzzleOff();
  void PuzzleOn();
  void ShowSolved();
  void ShowLibra();
  void PlaceNeedle();
  void SetPuzzleEnabled(bool on);
  void ResetLock();
  void CloseGates();
  void ClickGate(const cEvent& e);
  void ClickFixedNode();
  void Turn();
  void TrackTip();
  void ChangeLevel();
  void StopNeedle(const cEvent& e);
  void RecordSolve();
  void Solve();
  void OpenCover();
  // The lever (cScene73Lever.cpp).
  void GrabLever();
  void DragLever();
  void ReleaseLever(const cEvent& e);
  void LeverReady();
  void CentreLever();
  void Run();
  void Halt();
  void TurnLever(float to, float seconds, int ease = 0);
  void Creak(const Vec2& before);

  cNeedleLock lock;
  std::array<Vec2, 4> rest{};  // the tip's and segments 80 to 82's centres at rest
  bool turning = false;
  bool solvedShown = false;  // the solved look has begun in this visit
  float timeScale = 1.0f;
  bool grabbed = false;
  int leverState = 0;
  cTimer creak{0};  // counts down after each lever movement
};
