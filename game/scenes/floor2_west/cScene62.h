#pragma once

#include <array>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_west/Scene62Puzzle.h"

class cButton;
class cTexture;
class cWindow;

// One place of the panel's 5 x 5 grid. The place (its centre, select
// button and neighbours) stays; the tile on it (window, kind, pictures)
// moves from place to place with the ring moves.
struct cPipeTile {
  cWindow* window = nullptr;
  int kind = 0;
  cTexture* texLit = nullptr;
  cTexture* texUnlit = nullptr;
  // The tile arriving here during a ring move; a set nextTexUnlit marks a
  // place that receives one.
  cWindow* nextWindow = nullptr;
  int nextKind = 0;
  cTexture* nextTexLit = nullptr;
  cTexture* nextTexUnlit = nullptr;
  Vec2 centre{};
  int lit = 0;
  cPipeTile* left = nullptr;
  cPipeTile* right = nullptr;
  cPipeTile* up = nullptr;
  cPipeTile* down = nullptr;
  cPipeTile* upLeft = nullptr;
  cPipeTile* upRight = nullptr;
  cPipeTile* downLeft = nullptr;
  cPipeTile* downRight = nullptr;
  cButton* selectButton = nullptr;
  Vec2 outDir{};  // of the last ring move through this place: leaving it
  Vec2 inDir{};   // and arriving at it

  cPipeTile() { Clear(); }
  void Clear();
};

// A tile's way in one ring move.
struct cScene62Move {
  cPipeTile* from = nullptr;
  cPipeTile* to = nullptr;
  bool adjacent = true;
};

// Close-up scene 62, the panel box of location 25. A lid opens on a panel
// whose first opening slides its cover away; the switch item goes into the
// socket and is turned on, which makes the pipe tiles playable: a tile is
// selected, the tiles round it move one place with each arrow, and the flow
// from the cross lights what it reaches. Once each corner leads the flow to
// an outlet the panel closes, a toy train runs over the box and leaves a
// glass cutter; taking it sends the player back to location 25, as does
// every later visit.
class cScene62 : public cSceneCartridge {
 public:
  cScene62();

  static constexpr int CART_SCENE_62 = 119061;
  enum : int {
    MENU_SCENE_62 = 103078,
    MENU_SCENE_62_PANEL = 103196,
  };

  // The kinds on the grid now, row by row.
  scene62::cLayout GetLayout() const;
  bool IsLit(int row, int column) const { return tiles[size_t(row)][size_t(column)].lit != 0; }
  const cButton* GetSelected() const { return selected; }

 protected:
  void BuildMenus() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void SolvePuzzle() override;
  void UnloadScene() override;

 private:
  static const cHandlerRow kHandlers[];

  // ---- the box and the panel's shell ----
  void BuildBox();
  void BuildPanel();
  void OpenPanel();
  void SocketClicked();
  void SwitchClicked();
  void Solved();
  void AfterSolve();
  void OpenLid();
  void EnableSwitch();
  void PuzzleMode();
  void StartTrain();
  void TakeCutter();
  void BoxClicked();
  void PanelClosed();
  void UpdateTrainEnd();
  void UpdateReturn();
  // What the bits restore on a visit.
  void LidStaysOpen();
  void SwitchStaysOn();
  void CoverStaysAway();

  // ---- the pipe tiles ----
  void BuildTiles();           // the tile windows, before the panel's face
  void BuildSelectButtons();   // after it
  void BuildOutlets();
  void BuildArrowsAndReset();
  void WriteStartLayout();
  void TileSelected(const cEvent& e);
  void ArrowClicked(const cEvent& e);
  void WrapHalfDone(const cEvent& e);
  void SelectTile(cButton* button);
  void ClearSelection();
  void RotateRing(bool counterClockwise, cPipeTile* centre);
  void ShowOutlets(const scene62::cOutlets& outlets);
  void RecheckFlow();
  void CommitRing();
  void WrapSecondHalf(void* transform);
  void ResetPuzzle();
  void DeselectOnRelease();
  void UpdateSelectionFade();
  cPipeTile* PlaceOf(const iGUIComponent* button);
  void SetTexturesOf(cPipeTile& tile);

  cSparkleDesc sparkleCutter;  // posted when the train has left the cutter
  bool exitPending = false;
  float exitDelay = 0.0f;
  cTimer clock;

  cButton* selected = nullptr;
  std::array<std::array<cPipeTile, scene62::kSize>, scene62::kSize> tiles{};
  float rotateDuration = 0.24f;
  std::vector<cPipeTile*> ring;
  std::vector<cScene62Move> moves;
};
