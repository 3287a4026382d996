#pragma once

#include <array>

#include "engine/core/Vec3.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXLeaves.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/common/SceneFountain.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_fountain/Scene71Figures.h"
#include "game/scenes/floor3_fountain/Scene71Ids.h"

class cMesh;

// Close-up scene 71, the pool of location 34. The fish, the stone crab and
// the sea horse go into the pool; each spouts a stream that a click turns
// to its next of seven stops. With the three streams on their targets the
// pool applies its script, marks the hidden-object scene of location 54 and
// goes back to location 34. The figures' stops start afresh on every visit;
// only the placements and the solve are kept.
class cScene71 : public cSceneCartridge {
 public:
  cScene71();

  static constexpr int CART_SCENE_71 = scene71::CART_SCENE_71;

  const scene71::cPoolFigures& GetFigures() const { return figures; }

 protected:
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;

 private:
  void BuildFigures();
  void BuildStreams();
  void BuildVictimZoom();
  void ShowFigure(int figure);
  void PlaceFigure();
  void TurnFigure(iGUIComponent* component);
  void StartStream(int desc);
  void StartSplash(int figure);
  void Check();
  void SolvedLeave();
  void SetRain(bool on);
  void Wave();
  bool AllPlaced();

  scene71::cPoolFigures figures;
  std::array<cSparkleDesc, scene71::kFigures> figureSparkles{};
  cVFXRain rain;
  cVFXLeaves leaves;
  std::array<cVFXMeshRipple, 4> hair{};
  cWaterRest waterRest{};
  cTimer waveClock;
  int hintPick = 0;
};
