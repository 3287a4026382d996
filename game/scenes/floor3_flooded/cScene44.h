#pragma once

#include <array>

#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneVideo.h"
#include "game/state/cRemarkDesc.h"

// Location 44, a flooded catacomb between the water chamber and location
// 45. Water shimmers in three layers, lamps swing and flicker. The
// scorpion lies here; the bars' close-up takes the saw, which cuts the
// three bars in 7.5 s, and gives the jack. When location 45's fuse has
// burnt, the next visit plays the explosion once: a flash, smoke, dust, a
// two-second shake and a clip, with the way to 45 closed until it ends.
class cScene44 : public cSceneCartridge {
 public:
  cScene44();

  bool IsSawing() const { return sawing; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void UpdateScene(float t) override;
  void UnloadScene() override;

 private:
  static const cHandlerRow kHandlers[];
  // The room and the explosion (cScene44.cpp).
  void BuildRoom();
  void ExplosionDue();
  void Explode();
  void ExplosionFades();
  void WayOnOpens();
  void DustA();
  void DustAFalls();
  void DustAStops();
  void DustB();
  void DustBFalls();
  void DustBStops();
  void Idle();
  void WatchVideo();
  // The bars' close-up (cScene44Bars.cpp).
  void BuildBars();
  void SawIn();
  void StrokeA(const cEvent& e);
  void StrokeB(const cEvent& e);
  void SwapSaws(const cEvent& e);
  void SawStroke(int bar, bool pictureB);
  void BarCut(const cEvent& e);
  void BarsClosed();
  void SawnLook();

  cRemarkDesc explosionRemark;
  std::array<cVFXMeshRipple, 10> ripples;  // nine on the water layers and their masks, one in the close-up
  cSceneVideo video;
  bool videoFinished = false;
  // The saw: which picture strokes, and the clock of its stroke.
  cTimer sawClock;
  bool sawing = false, strokeA = false, strokeB = false;
};
