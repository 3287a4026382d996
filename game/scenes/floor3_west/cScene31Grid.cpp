// Location 31's picture grid: 7 x 7 cells of three picture kinds, each a
// window of its kind's atlas placed by the frame's cut offset, a turn
// animation and a hot spot. The grid's rules (the cycle, the stages, the
// layouts and the reset) are cPictureGrid's; the scene plays the turns and
// the stages' looks.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_west/cScene31.h"

using namespace scene31;

namespace {

constexpr int kRoom = MENU_SCENE_31;
constexpr int kZoom = MENU_SCENE_31_SCREEN_ZOOM;
constexpr int kSide = cPictureGrid::kSide;
constexpr int kCells = cPictureGrid::kCells;
constexpr float kPitch = 0.054f;     // cells' distance, both ways
constexpr float kCell = 0.046f;      // a cell's hot spot
constexpr float kTurnTime = 0.15f;   // one cell's turn
constexpr float kNudge = 0.0001f;    // the atlases' origin per column and row
constexpr Vec2 kFirstCell{-0.1797f, 0.0699f};  // top-left of cell 0's hot spot
constexpr Vec2 kFirstTurn{-0.1571f, 0.0474f};  // centre of cell 0's turn
constexpr float kStripStep = 0.34f;  // the slide strip's scroll per stage

struct cKindAtlas {
  int kind;
  const wchar_t* picture;
  bool mirrored;  // frames numbered right to left along a row
};
constexpr cKindAtlas kAtlases[] = {{cPictureGrid::kWoron, L"woron.png", false},
                                   {cPictureGrid::kKnight, L"knight.png", false},
                                   {cPictureGrid::kTree, L"tree.png", true}};

constexpr cFrameLook kNoFrame{};

constexpr cBuildRow kAfterGrid[] = {
    cInMenuRow{kZoom},
    cPictureRow{.id = CMP_GRILL, .picture = L"grill.png", .at = CentreAt(0.0053f, -0.1151f), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_GRILL_MASK, .picture = L"grill_mask.png", .at = CentreAt(0.0053f, -0.1151f), .flags = kNoHit},
    cButtonRow{.id = CMP_RESET, .normal = L"resetClick.png", .hovered = L"resetOver.png", .pressed = L"reset.png",
               .at = CentreAt(0.2827f, -0.2646f), .size = SizeOf(L"reset.png"), .flags = kDisabled,
               .click = EV_SCENE_31_RESET, .hover = EV_CURSOR_FINGER},
    cPictureRow{.id = CMP_STAGE_LAMP_FIRST, .picture = L"lightBulbBigger.png", .at = CentreAt(-0.3187f, -0.0241f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_STAGE_LAMP_FIRST + 1, .picture = L"lightBulbBigger.png", .at = CentreAt(-0.3187f, -0.0842f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_STAGE_LAMP_FIRST + 2, .picture = L"lightBulbBigger.png", .at = CentreAt(-0.3187f, -0.1443f),
                .flags = kHidden | kNoHit},
};

int Draw() { return plat::Rand(); }

// The grid's own queued steps.
constexpr int kGridSteps[] = {EV_SCENE_31_CELL_TURN, EV_SCENE_31_CHECK_GRID, EV_SCENE_31_NEXT_STAGE,
                              EV_SCENE_31_ENABLE_GRID};

}  // namespace

// A fresh layout for every visit; the mechanism and the case behind it,
// the pictures of all three kinds (one shown per cell), the turns and the
// cells' hot spots, then the grill, the reset button and the stage lamps.
void cScene31::BuildGrid() {
  grid.Layout(&Draw);
  if (cAnimatedWindowUV2* door = AddAtlasStrip(kZoom, 0, CMP_CASE_DOOR, Tex(L"door.png"), {}, 0.75f)) {
    door->SetCenter(Vec2(0.0f, -0.1143f));
    door->SetLoop(false);
    door->SetVisible(false);
  }
  AddPictureCentred(kZoom, CMP_GRID_MECHANISM, L"mechanism.png", Vec2(0.0f, -0.1143f));
  for (const cKindAtlas& atlas : kAtlases) {
    for (int k = 0; k < kCells; ++k) {
      const int row = k / kSide, col = k % kSide;
      const Vec2 origin(kFirstCell.x + kNudge * float(col), kFirstCell.y - kNudge * float(row));
      cAnimatedWindowUV2* cell = AddAtlasStrip(kZoom, 0, atlas.kind + k, Tex(atlas.picture), origin, 3.25f);
      if (!cell) continue;
      cell->ClearFrames();
      cell->AddFrame(kSide * row + (atlas.mirrored ? kSide - 1 - col : col), 1);
      cell->SetLoop(false);
      cell->SetVisible(grid.Cell(k) == atlas.kind);
      cell->SetClipRect(Rect4f{0.0f, 0.0f, 0.0f, 0.0f}, false);
    }
  }
  for (int k = 0; k < kCells; ++k) {
    const int row = k / kSide, col = k % kSide;
    cAnimatedWindowUV2* turn =
        AddGridStrip(kZoom, 0, CMP_TURN_FIRST + k, Tex(L"triangle.png"), 3, 32, 32, {}, kTurnTime);
    if (!turn) continue;
    turn->SetCenter(Vec2(kFirstTurn.x + 0.0541f * float(col), kFirstTurn.y - kPitch * float(row)));
    turn->SetLoop(false);
    turn->SetReverse(true);
    turn->SetVisible(false);
    turn->SetClipRect(Rect4f{0.0f, 0.0f, 0.0f, 0.0f}, false);
  }
  for (int k = 0; k < kCells; ++k) {
    const int row = k / kSide, col = k % kSide;
    const float left = kFirstCell.x + kPitch * float(col), top = kFirstCell.y - kPitch * float(row);
    if (cHotlink* cell = AddHotspot(kZoom, CMP_CELL_FIRST + k, {left, top, left + kCell, top - kCell},
                                    EV_SCENE_31_CELL_CLICK, EV_CURSOR_FINGER))
      cell->SetEnabled(false);
  }
  Build(kAfterGrid);
  Component(kZoom, CMP_GRILL)->SaveState();
}

// The cells and the reset button take clicks, or none.
void cScene31::SetPuzzleEnabled(bool on) {
  for (int k = 0; k < kCells; ++k) Component(kZoom, CMP_CELL_FIRST + k)->SetEnabled(on);
  Component(kZoom, CMP_RESET)->SetEnabled(on);
}

// ---------------------------------------------------------------- playing

// A click turns the cell to the next picture when its turn has played; no
// cell takes a click meanwhile.
void cScene31::CellClick(const cEvent& e) {
  const iGUIComponent* hotspot = e.Sender();
  if (!hotspot) return;
  const int k = hotspot->GetState().id - CMP_CELL_FIRST;
  if (k < 0 || k >= kCells) return;
  RestartSound(SND_CELL);
  Component(kZoom, PictureOf(k))->SetVisible(false);
  SetPuzzleEnabled(false);
  TurnCell(k);
  Post(EV_SCENE_31_CHECK_GRID).After(kTurnTime);
}

void cScene31::TurnCell(int cell) {
  cAnimatedWindowUV2* turn = GridFlipbook(kZoom, CMP_TURN_FIRST + cell);
  turn->SetVisible(true);
  turn->Restart();
  Post(EV_SCENE_31_CELL_TURN).Desc(cell).After(kTurnTime);
}

void cScene31::CellTurn(const cEvent& e) {
  const int cell = e.desc;
  if (cell < 0 || cell >= kCells) return;
  Component(kZoom, CMP_TURN_FIRST + cell)->SetVisible(false);
  grid.Turn(cell);
  Component(kZoom, PictureOf(cell))->SetVisible(true);
}

// Solving the last stage by play ends the puzzle as a skip does.
void cScene31::CheckGrid() {
  switch (grid.Check()) {
    case cPictureGrid::eCheck::Differs:
      SetPuzzleEnabled(true);
      return;
    case cPictureGrid::eCheck::Solved:
      Post(EV_SCENE_31_SOLVED);
      Post(EV_PUZZLE_SOLVED);
      return;
    case cPictureGrid::eCheck::StageDone:
      break;
  }
  const int done = grid.Stage() - 1;
  Component(kZoom, CMP_STAGE_LAMP_FIRST + done)->SetVisible(true);
  Component(kRoom, CMP_DIODE_STAGE_FIRST + done)->SetVisible(true);
  Component(kRoom, CMP_PROJECTOR_SLIDE_FIRST + 2 - done)->SetVisible(false);
  SetOwnBit(BIT_STAGE_1 + done);
  Post(EV_SCENE_31_NEXT_STAGE).After(0.5f);
}

// A new layout turns in at once; no check follows it.
void cScene31::NextStage() {
  RestartSound(SND_NEXT_STAGE);
  if (cGUITransform* scroll = Component(kZoom, CMP_SLIDE_STRIP)->GetTransform())
    scroll->ScrollTexCoords(Vec2(0.0f, kStripStep), 1.0f, -1, -1);
  for (int k = 0; k < kCells; ++k) Component(kZoom, PictureOf(k))->SetVisible(false);
  grid.NewLayout(&Draw);
  for (int k = 0; k < kCells; ++k) TurnCell(k);
  Post(EV_SCENE_31_ENABLE_GRID).After(kTurnTime);
}

void cScene31::EnableGrid() { SetPuzzleEnabled(true); }

// The stage's layout back: only the cells that changed turn.
void cScene31::Reset() {
  RestartSound(SND_RESET);
  SetPuzzleEnabled(false);
  for (int k = 0; k < kCells; ++k)
    if (grid.Cell(k) != grid.Backup(k)) Component(kZoom, PictureOf(k))->SetVisible(false);
  for (int k : grid.ResetCells()) TurnCell(k);
  Post(EV_SCENE_31_ENABLE_GRID).After(kTurnTime);
}

// ---------------------------------------------------------------- the stages' looks and the end

// A revisit in a later stage: the lamps, the diodes and the strip as they
// stood, and a new layout for the stage.
void cScene31::StageReached(int stage) {
  grid.SetStage(stage);
  Component(kZoom, CMP_STAGE_LAMP_FIRST + stage - 1)->SetVisible(true);
  Component(kRoom, CMP_PROJECTOR_SLIDE_FIRST + 3 - stage)->SetVisible(false);
  Component(kRoom, CMP_DIODE_STAGE_FIRST + stage - 1)->SetVisible(true);
  if (cGUITransform* scroll = Component(kZoom, CMP_SLIDE_STRIP)->GetTransform())
    scroll->ScrollTexCoords(Vec2(0.0f, kStripStep), 0.0001f, -1, -1);
}

void cScene31::SolvePuzzle() {
  Post(EV_SCENE_31_SOLVED);
  Post(EV_PUZZLE_SOLVED);
}

// The solve ends the grid for good: a turn, a check, a stage change or an
// enabling still queued (a skip right after a click or between two stages)
// is dropped with the turns under way, so no picture comes back over the
// opened case and no cell takes a click again.
void cScene31::Solved() {
  SetOwnBit(BIT_SOLVED);
  for (int id : kGridSteps) Events().CancelQueued(id);
  SetPuzzleEnabled(false);
  for (int k = 0; k < kCells; ++k) {
    for (const cKindAtlas& atlas : kAtlases) Component(kZoom, atlas.kind + k)->SetVisible(false);
    Component(kZoom, CMP_TURN_FIRST + k)->SetVisible(false);
  }
  RestartSound(SND_SOLVED);
  Post(EV_SCENE_31_RADIO_SOLVED).Desc(0).After(0.75f);
  for (int id : std::initializer_list<int>{CMP_STAGE_LAMP_FIRST, CMP_STAGE_LAMP_FIRST + 1, CMP_STAGE_LAMP_FIRST + 2, CMP_GRILL,
                 CMP_GRID_MECHANISM, CMP_GRILL_MASK, CMP_RESET, CMP_CLOSED_DOOR})
    Component(kZoom, id)->SetVisible(false);
  for (int k = 0; k < 3; ++k) Component(kRoom, CMP_DIODE_STAGE_FIRST + k)->SetVisible(false);
  cAnimatedWindowUV2* door = GridFlipbook(kZoom, CMP_CASE_DOOR);
  door->SetVisible(true);
  door->Restart();
  Component(kRoom, CMP_CASE_OPEN)->SetVisible(true);
  Component(kRoom, CMP_HORN_IN_ROOM)->SetVisible(true);
  Component(kZoom, ITEM_HORN)->SetVisible(true);
  Post(EV_SCENE_31_DOOR_OPENED).After(door->GetDuration());
}
