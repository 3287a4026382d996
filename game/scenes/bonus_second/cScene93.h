#pragma once

#include <array>

#include "engine/core/cEventTimer.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/bonus_second/Scene93Ids.h"
#include "game/scenes/bonus_second/cColourGate.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 93, the power station: three energy flows that flicker and hum,
// a lamp and a passage that flicker and spark, a rippling pit, drifting
// leaves and a thin rain. The container handle lies in the pit's edge; the
// arrow in the ladder mechanism raises the ladder to the finale's roof; the
// deactivator panel takes the four deactivator parts, then deals its colour
// gate, whose solution opens the gates over the main deactivator.
class cScene93 : public cSceneCartridge {
 public:
  cScene93();

  static constexpr int CART_SCENE_93 = scene93::CART_SCENE_93;

  const cColourGate& Gate() const { return gate; }
  bool IsLadderUp() const { return ladderUp; }
  // Frames since a flow last showed, as the electric glow's fading counts
  // them (bounded: the glow is gone long before the count stops).
  int GlowFadeFrames() const { return glowFadeFrames; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void UnloadScene() override;
  void SolvePuzzle() override;

 private:
  static const cHandlerRow kHandlers[];

  void AddHints();
  // The room (cScene93.cpp).
  void BuildStrips();
  void BuildFrameStrips(const cStripRow& first, int count);
  void EnergyTick();
  void SetEnergyVolume(bool anyFlow);
  void FadeGlow(bool anyFlow);
  void PassageFlicker();
  void Spark();
  void LeafFlight();
  void LeafTick(const cEvent& e);
  void ArrowIn();
  void LadderStep(const cEvent& e);
  void LadderStepEnd(const cEvent& e);
  void LadderUp();
  void LadderStands();
  void Exit();
  void LineEnded();
  // The panel (cScene93Panel.cpp).
  void BuildGrid();
  void OpenPanel();
  void ClosePanel();
  void SetRoomVolumes(float volume);
  void PartPlaced(const cEvent& e);
  void StartGrid();
  void DealGrid();
  void CheckGrid(const cEvent& e);
  void ShowLights();
  void CellClick(const cEvent& e);
  void SwapCells();
  void ResetGrid();
  void PlaceElements();
  void GridSolved();
  void OpenGates(const cEvent& e);
  void GatesOpen();
  void TakeDeactivator();
  void GatesStandOpen();
  void HoverGlow();
  void SetPuzzleEnabled(bool on);

  cColourGate gate;
  std::array<cTimer, 3> energyTimers;
  cVFXRain rain;
  cEventTimer leafTimer;
  int firstPick = -1;   // hot link ids of the picked cells; -1 none
  int secondPick = -1;
  int glowFadeFrames = 0;
  bool ladderUp = false;
};
