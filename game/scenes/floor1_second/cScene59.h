#pragma once

#include "engine/vfx/cVFXMeshBulge.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_second/Scene59Ids.h"
#include "game/scenes/floor1_second/cPressurePuzzle.h"

namespace scene59 {
// Where the pressure close-up lays out its gauges and buttons, in world
// units: the gauges' window, scales and marks are centred on kGaugesY, the
// machine's front on kFrontY.
constexpr float kGaugesY = 0.27f;
constexpr float kFrontY = 0.05f;
// A gauge bar's top-left corner at pressure 0 and at pressure 8.
constexpr float kBarLow = 0.0684f;
constexpr float kBarHigh = 0.4789f;
constexpr float ColumnX(int c) { return -0.2855f + 0.149f * float(c); }
constexpr float BarX(int c) { return ColumnX(c) - 0.02f; }
// Row r's up and down buttons under column c: their top-left corners.
constexpr float ButtonX(int c) { return -0.3315f + 0.1488f * float(c); }
constexpr float UpButtonY(int r) { return 0.2563f - 0.124f * float(r); }
constexpr float DownButtonY(int r) { return 0.1992f - 0.1235f * float(r); }
}  // namespace scene59

// Location 59, a boiler room full of steam with a trembling gauge and a
// locked machine. The machine's close-up is the steam-pressure puzzle
// (cPressurePuzzle): five columns of gauge bars set with three rows of
// up/down buttons each. When every column meets its target the machine
// opens on the can and the hose, and a radio line plays once.
class cScene59 : public cSceneCartridge {
 public:
  cScene59();

  static constexpr int CART_SCENE_59 = scene59::CART_SCENE_59;
  const cPressurePuzzle& GetPuzzle() const { return puzzle; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  void OpenZoom();
  void UpClicked(const cEvent& e);
  void DownClicked(const cEvent& e);
  void Press(int button, int direction);
  void ColumnMoved(const cEvent& e);
  void ColumnDrain(const cEvent& e);
  void ColumnReset(const cEvent& e);
  void ColumnCorrect(const cEvent& e);
  void CheckAll();
  void Solved();
  void OpenCompartment();
  void ItemsReady();
  void ItemTaken();
  void RestoreOpen();

  void EnableColumn(int column, bool enable);
  void ShowRowUsed(int row, int column, bool used);
  void Puff(int column, bool on);
  void MoveBar(int column, int from, int to);
  void FadeLight(int id, float to);
  void HighlightButtons();
  void NarrowButtons();

  cPressurePuzzle puzzle;
  cVFXMeshBulge heatBulge;  // the heat haze over the boiler
};
