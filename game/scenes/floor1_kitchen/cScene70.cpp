/*
 * Lets the player drag coloured blocks over a grid and shows every move on screen with pictures,
 * sounds, ghosts, flaps and gears. The grid object decides which moves are legal; the scene asks
 * it for one step at a time and copies the result to the block's button. A press stores the held
 * cell in selected, the frame update moves it towards the pointer's cell, and a release compares
 * the board with the target. Solving and skipping meet in one event, whose handler starts the
 * closing show and a chain of delayed posts that ends by leaving the scene. The buttons must exist
 * before the grid is laid out, because the layout sets their pictures and places.
 */
#include "game/scenes/floor1_kitchen/cScene70.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene70;

namespace {

constexpr int kMenu = MENU_SCENE_70;

// The board: cell (row, column) has its top-left corner at design pixel
// (322 + 19 column, 8 + 19 row).
constexpr int kGridLeft = 322;
constexpr int kGridTop = 8;
constexpr int kCellPixels = 19;

constexpr float kDragPace = 0.01f;     // seconds between two drag steps
constexpr float kTrailFade = 0.1f;
constexpr float kFlapOpenTime = 0.1f;
constexpr float kGearsSlowAfter = 1.0f;
constexpr float kMaxGearSpeed = 1.5f;
constexpr float kSlowGearRatio = 0.41f;
constexpr float kWinFade = 1.75f;
constexpr float kGearTurn = 2.0f;
constexpr float kShowDoneAfter = 1.75f;
constexpr float kLeaveAfter = 0.1f;
constexpr float kRemarkDelay = 1.25f;
constexpr Vec2 kHelpAt{-0.6593f, 0.4999f};

// The pictures of each block colour (normal; hover and pressed), by code.
constexpr const wchar_t* kBlockLooks[][2] = {
    {L"white.png", L"whiter.png"}, {L"green.png", L"greener.png"}, {L"grey.png", L"greyer.png"},
    {L"brown.png", L"browner.png"}, {L"yellow.png", L"yellower.png"}, {L"blue.png", L"bluer.png"},
    {L"red.png", L"reder.png"},
};

// A flap lies on the line between two rows, over channel k's column.
constexpr cPlace FlapAt(int rowBelow, int k) {
  // Channel k runs down column 3 + 2k, so channel 0 uses column 3 and channel 5 column 13. The x
  // value is the middle of that column, with the half cell rounded down to 9 pixels: for k = 0 and
  // row 9 the flap lies at (322 + 57 + 9, 8 + 171) = (388, 179).
  return OnPixel(kGridLeft + kCellPixels * (3 + 2 * k) + kCellPixels / 2, kGridTop + kCellPixels * rowBelow);
}
// Each flap is a pair of pictures at one place, the open one hidden at the start. The ids run on
// from the base by channel, and OpenFlap finds a flap by the same sum, so each base needs six
// consecutive free ids.
constexpr cPictureRow Flap(int id, int rowBelow, int k, bool open) {
  return {.id = id + k, .picture = open ? L"block1.png" : L"block0.png", .at = FlapAt(rowBelow, k),
          .flags = open ? unsigned(kHidden) : 0u};
}

// Where the solving gears turn, and by how much (radians, ease curve).
struct cSolveGear {
  cPlace at;
  float turn;
  int ease;
};
// The index ties three things together: the place here, the picture chosen in SolveGear and the
// component that Solved turns. An entry moved or added must be changed in all of them.
constexpr cSolveGear kSolveGears[] = {
    {OnPixel(720, 90), 4.0f, kEaseQuadInOut},   {OnPixel(800, 150), -4.0f, kEaseQuadInOut},
    {OnPixel(740, 250), -3.0f, kEaseCubicInOut}, {OnPixel(830, 320), 3.0f, kEaseCubicInOut},
    {OnPixel(200, 180), 2.0f, kEaseCubicInOut},  {OnPixel(190, 330), -2.0f, kEaseCubicInOut},
};
constexpr cPlace kSpinGears = OnPixel(240, 520);

constexpr cPictureRow SolveGear(int i) {
  return {.id = CMP_FIRST_SOLVE_GEAR + i, .picture = i == 0   ? L"gear2.png"
                                                   : i == 1 ? L"gear3.png"
                                                   : i == 2 ? L"gear4.png"
                                                   : i == 3 ? L"gear5.png"
                                                   : i == 4 ? L"gear6.png"
                                                            : L"gear7.png",
          .at = kSolveGears[i].at, .flags = kLinear};
}

// Below the blocks, in drawing order.
constexpr cBuildRow kRows[] = {
    cMenuRow{kMenu},
    cPictureRow{.id = CMP_BACKGROUND, .picture = L"layer0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_SPIN_GEAR_SLOW, .picture = L"gear0.png", .at = kSpinGears, .flags = kLinear},
    cPictureRow{.id = CMP_SPIN_GEAR_FAST, .picture = L"gear1.png", .at = kSpinGears, .flags = kLinear},
    SolveGear(0), SolveGear(1), SolveGear(2), SolveGear(3), SolveGear(4), SolveGear(5),
    cPictureRow{.id = 109, .picture = L"shadow1.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear},
    cPictureRow{.id = 110, .picture = L"back.png", .at = OnPixel(484, 255)},
    cPictureRow{.id = 117, .picture = L"passages.png", .at = OnPixel(360 + 128, 158 + 64)},
    Flap(CMP_UPPER_FLAP_CLOSED, 9, 0, false), Flap(CMP_UPPER_FLAP_CLOSED, 9, 1, false),
    Flap(CMP_UPPER_FLAP_CLOSED, 9, 2, false), Flap(CMP_UPPER_FLAP_CLOSED, 9, 3, false),
    Flap(CMP_UPPER_FLAP_CLOSED, 9, 4, false), Flap(CMP_UPPER_FLAP_CLOSED, 9, 5, false),
    Flap(CMP_UPPER_FLAP_OPEN, 9, 0, true), Flap(CMP_UPPER_FLAP_OPEN, 9, 1, true),
    Flap(CMP_UPPER_FLAP_OPEN, 9, 2, true), Flap(CMP_UPPER_FLAP_OPEN, 9, 3, true),
    Flap(CMP_UPPER_FLAP_OPEN, 9, 4, true), Flap(CMP_UPPER_FLAP_OPEN, 9, 5, true),
    Flap(CMP_LOWER_FLAP_CLOSED, 13, 0, false), Flap(CMP_LOWER_FLAP_CLOSED, 13, 1, false),
    Flap(CMP_LOWER_FLAP_CLOSED, 13, 2, false), Flap(CMP_LOWER_FLAP_CLOSED, 13, 3, false),
    Flap(CMP_LOWER_FLAP_CLOSED, 13, 4, false), Flap(CMP_LOWER_FLAP_CLOSED, 13, 5, false),
    Flap(CMP_LOWER_FLAP_OPEN, 13, 0, true), Flap(CMP_LOWER_FLAP_OPEN, 13, 1, true),
    Flap(CMP_LOWER_FLAP_OPEN, 13, 2, true), Flap(CMP_LOWER_FLAP_OPEN, 13, 3, true),
    Flap(CMP_LOWER_FLAP_OPEN, 13, 4, true), Flap(CMP_LOWER_FLAP_OPEN, 13, 5, true),
    cButtonRow{.id = CMP_RESET, .normal = L"reset0.png", .hovered = L"reset1.png", .pressed = L"reset2.png",
               .at = OnPixel(760, 460), .flags = kPixelHit, .click = EV_SCENE_70_RESET},
    cPictureRow{.id = 112, .picture = L"over0.png", .at = OnPixel(484, 255)},
    cPictureRow{.id = 113, .picture = L"shadow.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear},
    cPictureRow{.id = CMP_DONE, .picture = L"done0.png", .at = OnPixel(760, 380)},
};
// Above the blocks.
constexpr cBuildRow kWinRows[] = {
    cInMenuRow{kMenu},
    cPictureRow{.id = CMP_WIN, .picture = L"win.png", .at = OnPixel(484, 255), .flags = kAdditive, .alpha = 0.0f},
};

// The flap changes and the release of the reset button are queued for later and name components of
// this menu. They are dropped at unload so that none arrives once the menu is gone.
constexpr int kCancelOnUnload[] = {EV_SHOW_COMPONENT, EV_HIDE_COMPONENT, EV_ENABLE_COMPONENT};

constexpr cIdRange kOwnIds[] = {{108703, 108708}, {120900, 120900}};

constexpr cSceneValues kValues{
    .scene = 70,
    .location = LOCATION,
    .mapPage = 1,
    .mainMenu = kMenu,
    .backTarget = EV_GOTO_SCENE_51,
    .ambience = SND_AMBIENCE_100_KITCHEN_PUZZLE,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/scene70/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOwnIds = true,
    .cancelOnUnload = kCancelOnUnload,
    .answerHints = false,
    .rows = kRows,
    .ownIds = kOwnIds,
};


}  // namespace

// The handler table also decides what a method receives: Solved alone takes the event itself,
// because it must read whether the puzzle was skipped.
const cHandlerRow cScene70::kHandlers[] = {
    On(EV_SCENE_70_BLOCK_PRESSED, &cScene70::PressBlock),
    On(EV_MOUSE_LEFT_UP, &cScene70::ReleaseButton),
    On(EV_SKIP_PUZZLE, &cScene70::Skip),
    On(EV_SCENE_70_SOLVED, &cScene70::Solved),
    On(EV_SCENE_70_SHOW_DONE, &cScene70::ShowDone),
    On(EV_SCENE_70_RESET, &cScene70::Reset),
    On(EV_SCENE_70_GEARS_SLOW, &cScene70::SlowGears),
};

cScene70::cScene70() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- geometry

Vec2 cScene70::Origin() const {
  Vec2 origin;
  VirtualToWorld(&origin, kGridLeft, kGridTop);
  return origin;
}

Vec2 cScene70::Pitch() const { return PixelsToWorldSize(kCellPixels, kCellPixels); }

// Rows grow downwards while world y grows upwards, hence the minus. Cell (row 9, column 3) has its
// corner at design pixel (379, 179).
Vec2 cScene70::CellPosition(cCell cell) const {
  const Vec2 origin = Origin(), pitch = Pitch();
  return {origin.x + float(cell.column) * pitch.x, origin.y - float(cell.row) * pitch.y};
}

Vec2 cScene70::CellCentre(cCell cell) const {
  const Vec2 corner = CellPosition(cell), pitch = Pitch();
  return {corner.x + pitch.x / 2.0f, corner.y - pitch.y / 2.0f};
}

// Truncated toward zero: a point just above or left of the board counts as
// row or column 0, one further out lies off the board.
cCell cScene70::PointToCell(Vec2 p) const {
  // Measured in cells, the centre of row 2 gives 2.5 and so row 2; a point half a cell above the
  // board gives -0.5 and row 0, and one and a half cells above gives -1.5 and row -1. Callers hand
  // such cells on to the grid, which has to cope with those off the board.
  const Vec2 origin = Origin(), pitch = Pitch();
  return {int((origin.y - p.y) / pitch.y), int((p.x - origin.x) / pitch.x)};
}

cCell cScene70::CellUnderPointer() const {
  Vec2 p;
  GetMouseWorldPos(&p);
  return PointToCell(p);
}

// ---------------------------------------------------------------- Load

void cScene70::AfterBuild() {
  cGUIManager* gui = Gui();
  if (!gui) return;
  // The blocks are created without textures, so their size has to come from a picture; the white
  // one stands for all colours.
  const Vec2 size = GetTextureWorldSize(Tex(L"white.png"));
  cTexture* none = GetNullTexture();
  for (int b = 0; b < kBlocks; ++b) {
    cButton* button = gui->AddButton(kMenu);
    if (!button) return;
    button->Create(0, CMP_FIRST_BLOCK + b, none, none, none, Vec2(0.0f, 0.0f), size);
    button->SetPixelHitTest(true, 0.0f);
    button->SetPressEvent(EV_SCENE_70_BLOCK_PRESSED);
    button->SetHeldEvent(EV_CURSOR_FINGER);
  }
  // Built after the blocks so that the win picture is drawn over them. BuildGrid comes last
  // because it looks up the block buttons made above.
  Build(kWinRows);
  BuildGrid();
}

cButton* cScene70::Block(int block) {
  iGUIComponent* c = Component(kMenu, CMP_FIRST_BLOCK + block);
  return c->AsButton();
}

void cScene70::SetBlockTextures(iGUIComponent* button, int code) {
  cButton* b = button ? button->AsButton() : nullptr;
  // The code indexes the picture table, so anything that is not a block colour must stop here. The
  // table's order has to follow the colour codes, beginning with kWhite.
  if (!b || !IsBlock(code)) return;
  const auto& look = kBlockLooks[code - kWhite];
  b->SetTextures(Tex(look[0]), Tex(look[1]), Tex(look[1]));
}

// Every block to its cell of the start layout, in the start's colours.
void cScene70::BuildGrid() {
  // The grid gives each block its number, and that number picks the button. The loop walks the
  // cells row by row: index kColumns is row 1, column 0. Cells without a block have a negative
  // number and are passed over.
  grid.BuildGrid(kStartLayout);
  for (int i = 0; i < kCells; ++i) {
    const cCell cell{i / kColumns, i % kColumns};
    const cBlockCell& c = grid.At(cell);
    if (c.block < 0) continue;
    iGUIComponent* button = Component(kMenu, CMP_FIRST_BLOCK + c.block);
    SetBlockTextures(button, c.code);
    button->SetPosition(CellPosition(cell));
  }
}

// ---------------------------------------------------------------- Activate

void cScene70::ResetVisitState() {
  // Only the drag and the gears start afresh here. The board itself is left as it is; AfterBuild
  // and Reset are the places that lay it out.
  dragging = false;
  selected = {};
  gearsRunning = false;
  gearAcceleration = gearSpeed = 0.0f;
  gearClock.Reset();
  dragClock.Reset();
  trailIndex = 0;
}

// The puzzle mode replaces the hint mode, at the end of Activate.
void cScene70::ActivateMode() {}

// After the frame's posts (visited, the menu shown, the back target).
void cScene70::ActivateScene() {
  MakeTrails();
  EntryRemark(BIT_ENTRY_REMARK, kRemarkDelay);
  if (cSceneState* kitchen = RecordOf(LOCATION)) kitchen->SetMapPuzzle(0);
  PlaySceneMood();
  EnterPuzzleMode(L"help", kHelpAt);
}

// The three ghosts a moving block leaves behind; made on every visit.
void cScene70::MakeTrails() {
  cGUIManager* gui = Gui();
  if (!gui) return;
  const Vec2 size = GetTextureWorldSize(Tex(L"white.png"));
  for (int i = 0; i < TRAILS; ++i) {
    // A ghost left from an earlier visit is kept, so repeated visits never create a second
    // component with the same id.
    if (FindComponent(kMenu, CMP_FIRST_TRAIL + i)) continue;
    cButton* trail = gui->AddButton(kMenu);
    if (!trail) return;
    cTexture* none = GetNullTexture();
    trail->Create(0, CMP_FIRST_TRAIL + i, none, none, none, Vec2(0.0f, 0.0f), size);
    trail->SetVisible(false)->SetEnabled(false);
  }
}

// ---------------------------------------------------------------- Update

void cScene70::UpdateScene(float /*t*/) {
  DragStep();
  SpinGears();
}

void cScene70::DragStep() {
  dragClock.Update();
  // The clock restarts whether or not a block is held, and time beyond the pace is dropped, not
  // saved up. With frames of 16 ms there is thus one step per frame, not 1.6.
  if (dragClock.GetTime() < kDragPace) return;
  dragClock.Reset();
  if (!dragging) return;
  // An empty result means that the block did not move, so nothing is shown and the same cell stays
  // selected for the next try.
  const std::optional<cMove> move = grid.DragStep(selected, CellUnderPointer());
  if (move) ShowMove(*move);
}

void cScene70::ShowMove(const cMove& move) {
  // The held cell must follow the block; otherwise the next step would start from the cell it has
  // just left.
  selected = move.to;
  iGUIComponent* button = Component(kMenu, CMP_FIRST_BLOCK + move.block);
  button->SetPosition(CellPosition(move.to));
  // A changed code means that the block was recoloured on this step, so its pictures are replaced
  // and the paint sound takes the place of the move sound.
  if (move.newCode != move.oldCode) {
    SetBlockTextures(button, move.newCode);
    RestartSound(SND_BLOCK_PAINTED);
  } else {
    RestartSound(SND_BLOCK_MOVED);
  }
  StartGears();
  LeaveTrail(move);
  if (move.flap >= 0) OpenFlap(move);
}

void cScene70::LeaveTrail(const cMove& move) {
  // The ghosts are used in turn: with three of them the indices run 1, 2, 0, 1. In a fast drag the
  // oldest ghost is taken again, even if it is still fading. It shows the block's new colour at
  // the cell just left.
  trailIndex = (trailIndex + 1) % TRAILS;
  iGUIComponent* trail = Component(kMenu, CMP_FIRST_TRAIL + trailIndex);
  SetBlockTextures(trail, move.newCode);
  trail->SetVisible(true);
  trail->SetPosition(CellPosition(move.from));
  if (cGUITransform* fade = trail->GetTransform()) fade->Fade(1.0f, 0.0f, kTrailFade, -1);
}

// The flap swings open as the block passes and shuts behind it.
void cScene70::OpenFlap(const cMove& move) {
  // The numbers match the rows given to the flaps in kRows: 9 is the upper line, and any other row
  // is taken as the lower one at 13.
  const bool upper = move.flapRow == 9;
  iGUIComponent* closed = Component(kMenu, (upper ? CMP_UPPER_FLAP_CLOSED : CMP_LOWER_FLAP_CLOSED) + move.flap);
  iGUIComponent* open = Component(kMenu, (upper ? CMP_UPPER_FLAP_OPEN : CMP_LOWER_FLAP_OPEN) + move.flap);
  closed->SetVisible(false);
  open->SetVisible(true);
  ChangeComponentLater(eEffect::Show, closed, kFlapOpenTime);
  ChangeComponentLater(eEffect::Hide, open, kFlapOpenTime);
}

void cScene70::StartGears() {
  if (!gearsRunning) {
    gearAcceleration = 1.0f;
    gearClock.Reset();
    gearsRunning = true;
  }
  // Each move withdraws the waiting event and posts a new one, so at most one is queued and it
  // comes one second after the latest move.
  Events().CancelQueued(EV_SCENE_70_GEARS_SLOW);
  Post(EV_SCENE_70_GEARS_SLOW).After(kGearsSlowAfter);
}

void cScene70::SpinGears() {
  gearClock.Update();
  const float dt = gearClock.GetTime();
  // Speed grows by the acceleration times the seconds since the last frame. From rest at
  // acceleration 1 the limit of 1.5 is reached after 1.5 seconds; a single move gives one second
  // of gain, to about 1.0, and then about one second of slowing.
  gearSpeed += dt * gearAcceleration;
  // Stopped once slowed to nothing; gears just started (no time passed yet
  // in this frame) run on.
  if (gearSpeed <= 0.0f && gearAcceleration <= 0.0f) {
    gearSpeed = gearAcceleration = 0.0f;
    gearsRunning = false;
  } else if (gearSpeed >= kMaxGearSpeed) {
    gearSpeed = kMaxGearSpeed;
  }
  for (int id : {int(CMP_SPIN_GEAR_SLOW), int(CMP_SPIN_GEAR_FAST)}) {
    iGUIComponent* gear = Component(kMenu, id);
    // Both gears share one speed, scaled for the slow one: at the limit they turn by 1.5 and 0.615
    // per second.
    const float ratio = id == CMP_SPIN_GEAR_SLOW ? kSlowGearRatio : 1.0f;
    gear->SetRotation(gear->GetRotation() + dt * gearSpeed * ratio);
  }
  // Restarted every frame, also at rest, so that the next reading covers just one frame.
  gearClock.Reset();
}

// ---------------------------------------------------------------- OnEvent

void cScene70::Skip() {
  // The solved bit is left for Solved to set; the description tells it that the player skipped.
  if (!Bit(BIT_SOLVED)) Post(EV_SCENE_70_SOLVED).Desc(SKIP_DESC);
}

void cScene70::ShowDone() {
  if (cWindow* done = Component(kMenu, CMP_DONE)->AsWindow()) done->SetTexture(Tex(L"done1.png"));
  Post(EV_GOTO_SCENE_51).After(kLeaveAfter);
}

void cScene70::Reset() {
  BuildGrid();
  RestartSound(SND_RESET);
}

// Only a block inside the board is taken hold of: a press whose pointer
// lies on a wall, an empty cell or off the board (a block picture reaching
// past its cell) takes nothing.
void cScene70::PressBlock() {
  // Once the puzzle is solved the board is frozen while the closing show runs.
  if (Bit(BIT_SOLVED)) return;
  const cCell cell = CellUnderPointer();
  if (!grid.CanPress(cell)) return;
  selected = cell;
  dragging = true;
  // Disabled for as long as the button is held, so the board is not rebuilt by a click while
  // selected still refers to a cell of it.
  Component(kMenu, CMP_RESET)->SetEnabled(false);
}

// Runs on every release of the left button, not just at the end of a drag, so it must do no harm
// when no block was held. The board is judged only here: passing through the target layout during
// a drag does not count.
void cScene70::ReleaseButton() {
  dragging = false;
  // On the next pass: a drag let go over the reset button does not press it.
  Post(EV_ENABLE_COMPONENT).Data(Component(kMenu, CMP_RESET)).NextPass();
  if (Bit(BIT_SOLVED) || !grid.Matches(kTargetLayout)) return;
  // Set before the event is handled, so that another release or a skip in between does not post
  // the solution twice.
  SetOwnBit(BIT_SOLVED);
  Post(EV_SCENE_70_SOLVED);
}

void cScene70::Solved(const cEvent& e) {
  const bool skipped = e.desc == SKIP_DESC;
  cSceneState* kitchen = RecordOf(LOCATION);
  if (kitchen) kitchen->ClearMapPuzzle(0);
  Post(EV_PUZZLE_SOLVED);
  SetOwnBitWithSound(BIT_SOLVED, SND_SOLVED);
  // After a skip the blocks do not show the target picture, so the win picture is left out; the
  // gears turn either way.
  if (!skipped)
    if (cGUITransform* win = Component(kMenu, CMP_WIN)->GetTransform()) win->Fade(0.0f, 1.0f, kWinFade, -1, kEaseThereAndBack);
  // The count must equal the entries of kSolveGears, which is read with the same index.
  for (int i = 0; i < 6; ++i) {
    iGUIComponent* gear = Component(kMenu, CMP_FIRST_SOLVE_GEAR + i);
    if (cGUITransform* turn = gear->GetTransform())
      turn->RotateAbout(CentreOf(gear), 0.0f, kSolveGears[i].turn, kGearTurn, -1, kSolveGears[i].ease);
  }
  // The done picture changes after 1.75 seconds, as the win fade ends, and ShowDone asks to leave
  // 0.1 seconds later. That makes about 1.85 seconds, slightly less than the 2 seconds the gears
  // are given to turn.
  Post(EV_SCENE_70_SHOW_DONE).Desc(0).After(kShowDoneAfter);
  if (kitchen) kitchen->SetMapHO(0);
  if (cPlayerProfile* profile = Profile())
    profile->ApplyProfileState(kScript);
}

REGISTER_CARTRIDGE(cScene70, cScene70::CART_SCENE_70)
