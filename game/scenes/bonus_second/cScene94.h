#pragma once

#include <optional>

#include "engine/core/cEventTimer.h"
#include "engine/core/cTextTable.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/bonus_second/Scene94Ids.h"
#include "game/scenes/common/cClipShow.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 94, the electrified fence: the assembled deactivator goes into
// its socket, four sliders are dragged past 85 % of their tracks, the fence
// goes dark and the grand finale plays (its clip, music, the spoken
// recording with four captions, a slow zoom-out, the black curtain), then
// hands over to the newspaper. Without its clip the finale is a curtain
// and the hand-over alone.
class cScene94 : public cSceneCartridge {
 public:
  cScene94();

  static constexpr int CART_SCENE_94 = scene94::CART_SCENE_94;

  bool IsFinaleStarted() const { return finaleStarted; }
  bool IsFinaleEnded() const { return finaleEnded; }
  // Where slider k's track ends (world units, top-left corner).
  static Vec2 SliderStart(int k);
  static Vec2 SliderTarget(int k);

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void UnloadScene() override;
  // Silent once the finale's end has begun: the curtain hands over to the newspaper.
  int LeaveSound() const override;

 private:
  static const cHandlerRow kHandlers[];

  void AddHints();
  // The fence and the deactivator (cScene94.cpp).
  void ArcOn(const cEvent& e);
  void ArcOff(const cEvent& e);
  void FenceGlow();
  void FenceDark();
  void StartFence();
  bool HoldsCondition(int id) override;
  void OpenDeactivator();
  void Socket(const cEvent& e);
  void Push();
  void Zoom();
  void OpenLocks();
  void StandsZoomed();
  void Grab(const cEvent& e);
  void SliderHover(const cEvent& e);
  void MouseUp();
  void HideGlow(const cEvent& e);
  void Drag();
  void LockSlider(int k);
  void CheckSliders();
  void Needles();
  void Hum();
  // The finale (cScene94Finale.cpp).
  void CloseUpClosed();
  void FinaleDue();
  void StartFinale();
  void VideoShown();
  void ShowPanel();
  void HidePanel();
  void Caption(const cEvent& e);
  void StartZoomOut();
  void ZoomTick();
  void Skip(const cEvent& e);
  void CurtainDone();
  void Leave();

  cClipShow show;
  cVFXRain rain;
  cVFXRain splashes;
  std::optional<cTextTable> recordingTexts;
  cEventTimer zoomOutTimer;
  cTimer needleClock;  // never reset: the needles shake on from visit to visit
  float slideSoundLeft = 0.0f;
  Vec2 grabSliderPos{};
  Vec2 grabPointerPos{};
  int litArcCount = 0;
  int heldSlider = 0;
  bool finaleStarted = false;
  bool finaleEnded = false;
};
