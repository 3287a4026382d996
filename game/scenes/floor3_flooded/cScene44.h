#pragma once

#include <array>
#include <vector>

#include "engine/core/cTimer.h"
#include "engine/gui/GuiSeam.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneVideo.h"
#include "game/scenes/common/cViewShake.h"
#include "game/state/cRemarkDesc.h"

class cMesh;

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
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void UnloadScene() override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;

 private:
  void BuildRoom();
  void BuildBars();
  void SwingLamps();
  void Explode();
  bool HandleSawEvent(int id, int bar);
  void SawStroke(int bar, bool pictureB);
  void BarCut(int bar);
  void SawnLook();
  void WobbleWater();
  void FlickerLamps();
  void PulseMasks();
  void WatchVideo();

  cRemarkDesc explosionRemark;
  std::array<cVFXMeshRipple, 10> ripples;  // nine on the water layers and their masks, one in the close-up
  cTimer waveClock, glowClock;
  cViewShake shake;
  cSceneVideo video;
  bool videoFinished = false;
  cMesh* waterMesh = nullptr;
  std::vector<D3DXVECTOR3> waterRest;  // 16 x 16, row by row
  // The saw: which picture strokes, and the clock of its stroke.
  cTimer sawClock;
  bool sawing = false, strokeA = false, strokeB = false;
};
