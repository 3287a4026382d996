#pragma once

#include <array>

#include "engine/vfx/cVFXMeshRipple.h"
#include "game/scenes/common/cFallingLeaves.h"
#include "game/scenes/common/cIdleRemark.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneRain.h"
#include "game/scenes/floor3_fountain/Scene71Figures.h"
#include "game/scenes/floor3_fountain/Scene71Ids.h"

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
  bool HoldsCondition(int id) override;

 private:
  static const cHandlerRow kHandlers[];
  void BuildFigures();
  void BuildStreams();
  void BuildVictimZoom();
  bool AllPlaced();
  void FishStands();
  void CrabStands();
  void SeahorseStands();
  void Restore(int figure);
  void ShowFigure(int figure);
  void PlaceFigure(const cEvent& e);
  void TurnFigure(const cEvent& e);
  void StartStream(const cEvent& e);
  void StartStreamSplash(int figure, bool turned, bool restoring);
  void StartSplash(const cEvent& e);
  void Check();
  void SolvedLeave();
  void VictimText();
  void OpenVictimZoom();

  cIdleRemark idle{*this};
  cSceneRain rain;
  cFallingLeaves leaves;
  scene71::cPoolFigures figures;
  std::array<cSparkleDesc, scene71::kFigures> figureSparkles{};
  std::array<cVFXMeshRipple, 4> hair{};
  int hintPick = 0;
};
