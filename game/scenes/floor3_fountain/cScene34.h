#pragma once

#include <array>

#include "engine/core/cEventTimer.h"
#include "engine/vfx/cVFXMeshBulge.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "game/scenes/common/cFallingLeaves.h"
#include "game/scenes/common/cIdleRemark.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneRain.h"
#include "game/scenes/common/cVictimView.h"
#include "game/scenes/floor3_fountain/Scene34Ids.h"

// Location 34, the fountain square between locations 32, 35 and 42. The
// figures placed in the pool close-up (scene 71) spout their jets here; once
// they are turned right the fountain starts and a red cross flies out of it
// across the square. The ladder lies here, the pump close-up yields the
// cartridge, and the victim in the fountain is seen once on the first visit.
class cScene34 : public cSceneCartridge {
 public:
  cScene34();

  static constexpr int CART_SCENE_34 = scene34::CART_SCENE_34;

 protected:
  void AfterBuild() override;
  int IntroTrack() const override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void UnloadScene() override;

 private:
  static const cHandlerRow kHandlers[];
  void BuildJets();
  void BuildFoliage();
  void AddSmoke(int id, const wchar_t* section, Vec2 speedMin, Vec2 speedMax, int rate, int burst,
                std::array<float, 3> colour, float alpha);
  bool FiguresSolved();
  void BlockMoved();
  void ExitWidened();
  void DoorOpen();
  void FishJet();
  void CrabJet();
  void SeahorseJet();
  void StartJets(int figure);
  void JetSplash(const cEvent& e);
  void PlayShow();
  void RunningFountain();
  void FountainStart();
  void FountainLoop();
  void CrossRise();
  void CrossFly();
  void CrossLanded();
  void WorkPump();
  void StartPlantSway(const cEvent& e);
  void PlantSway();

  cVictimView victim;
  cIdleRemark idle;
  cSceneRain rain;
  cFallingLeaves leaves;
  cEventTimer plantSway;
  std::array<cVFXMeshRipple, 2> foliageRipples{};
  std::array<cVFXMeshBulge, 2> foliageBulges{};
  bool popupDue = false;
};
