#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_fountain/Scene64Ids.h"
#include "game/scenes/floor3_fountain/Scene64Labyrinth.h"

// Close-up scene 64, the labyrinth panel of location 36. A lit path grows
// from the top-left cell through the open passages, one step lamp per cell;
// reaching the bottom-right cell within the lamps opens the locks, slides
// the panel away and uncovers the mirror part, which location 36 hands over
// once it is clicked. Spending the lamps elsewhere leaves only the reset.
class cScene64 : public cSceneCartridge {
 public:
  cScene64();

  static constexpr int CART_SCENE_64 = scene64::CART_SCENE_64;

  const scene64::cLabyrinth& GetLabyrinth() const { return labyrinth; }

 protected:
  void AfterBuild() override;
  void ActivateMode() override;
  void ActivateScene() override;

 private:
  static const cHandlerRow kHandlers[];
  void BuildLamps();
  void BuildArrows();
  void BuildCaps();
  void ShowSolved();
  void SetArrowsEnabled(bool on);
  iGUIComponent* Arrow(int cell, int direction);
  void ResetLabyrinth(const cEvent& e);
  void ArrowClicked(const cEvent& e);
  void RequestMove(const cEvent& e);
  void EnterCell(const cEvent& e);
  void CellReady();
  void CapOpened(const cEvent& e);
  void ResetClicked();
  void BoardClicked();
  void Solve();
  void FadeCaps();
  void SlidePanel();
  void ShowMirror();
  void MirrorClicked();
  void SetRedLamps(const cEvent& e);
  void ShineStart();
  void ShineStop();

  scene64::cLabyrinth labyrinth;
  cSparkleDesc mirrorSparkle;
};
