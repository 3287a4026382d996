#include "game/scenes/floor2_corridor/cScene12.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene12;

namespace {

// Steps of the bit rules, and a condition the scene answers.
enum : int {
  STEP_TILE_PLACED = 1,
  STEP_TILES_LIVE,
  STEP_TILES_STILL,
  STEP_COMPARTMENT_OPEN,
};
constexpr int COND_TICKET_FOUND = 0;

constexpr int kRoom = MENU_SCENE_12;
constexpr int kPuzzle = MENU_SCENE_12_PUZZLE;
constexpr int kMapQueryLine = 1156;
constexpr Vec2 kFramePivot{0.4262f, 0.33f};
constexpr Vec2 kHelpAt{-0.48f, 0.4533f};

// ---------------------------------------------------------------- the close-up, in drawing order

struct cLight {
  const wchar_t* picture;
  Vec2 centre;
  float opacity;
};
constexpr cLight kLights[cNumberTriangle::kLights] = {
    {L"t0.png", {0.0113f, 0.2834f}, 0.8f},    {L"t1.png", {-0.0955f, 0.0789f}, 0.65f},
    {L"t2.png", {0.0113f, 0.106f}, 0.65f},    {L"t3.png", {0.1225f, 0.0865f}, 0.65f},
    {L"t4.png", {-0.2067f, -0.1331f}, 0.65f}, {L"t5.png", {-0.094f, -0.0955f}, 0.65f},
    {L"t6.png", {0.0218f, -0.118f}, 0.65f},   {L"t7.png", {0.124f, -0.0819f}, 0.65f},
    {L"t8.png", {0.2293f, -0.1015f}, 1.0f},
};

// The cells' centres in reading order.
constexpr Vec2 kCellCentres[cNumberTriangle::kCells] = {
    {0.0068f, 0.3917f},  {-0.0985f, 0.1932f}, {0.1195f, 0.1917f}, {-0.2097f, -0.0158f}, {0.0203f, -0.0053f},
    {0.2278f, 0.0053f},  {-0.3255f, -0.2323f}, {-0.088f, -0.2112f}, {0.1316f, -0.1902f}, {0.3285f, -0.1737f},
};

constexpr cBuildRow kPuzzleBack[] = {
    cMenuRow{kPuzzle},
    cPictureRow{.id = CMP_PUZZLE_BACK, .picture = L"puzzleback.png", .at = OnPixel(512, 330)},
    cPictureRow{.id = CMP_BOARD_FACE, .picture = L"puzzleback1.png", .at = CentreAt(0.0083f, -0.0053f)},
    // The lights and the tiles come from BuildMenus.
};

constexpr cBuildRow kPuzzleFront[] = {
    cInMenuRow{kPuzzle},
    cPickupRow{.item = ITEM_TICKET, .picture = L"wardrobeticket44_small.png", .at = At(0.0188f, -0.106f),
               .flags = kHidden | kDisabled, .click = EV_SCENE_12_TAKE_TICKET, .closeCloseUp = true},
    cSparkleRow{.window = CMP_TICKET_SPARKLE, .target = ITEM_TICKET, .at = {0.0639f, -0.1496f}, .postNow = false},
    // The compartment's opening (an atlas) comes from BuildMenus, then the triangle.
};

constexpr Vec2 kTriangle[] = {{-0.0038f, 0.3706f}, {-0.3165f, -0.2278f}, {0.3255f, -0.1722f}};
constexpr Rect4f kTriangleBox{-0.3165f, 0.3706f, 0.3255f, -0.2278f};

constexpr cBuildRow kPuzzleTop[] = {
    cInMenuRow{kPuzzle},
    // The triangle's gap takes the missing tile; an empty hand is told so.
    cSlotRow{.id = CMP_TRIANGLE, .hit = kTriangleBox, .click = EV_SCENE_12_BOARD_CLICKED, .item = ITEM_MISSING_TILE,
             .sound = SND_SCENE_12_PLACE, .bit = BIT_TILE_PLACED, .use = eItemUse::Used, .actEmpty = true,
             .polygon = kTriangle},
    cSparkleRow{.window = SPARKLE_TRIANGLE, .target = CMP_TRIANGLE, .at = {0.0173f, -0.0008f}},
    cPictureRow{.id = CMP_MISSING_MARK, .picture = L"missinghint.png", .at = CentreAt(0.0203f, -0.0038f),
                .flags = kAdditive, .alpha = 0.0f},
    cFrameRow{.width = 670, .height = 530},
};

// ---------------------------------------------------------------- the room, in drawing order

constexpr cBuildRow kRoomRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_OPENED_BOARD, .picture = L"over1.png", .at = At(-0.3676f, 0.2218f), .flags = kHidden},
    cPictureRow{.id = CMP_BOARD, .picture = L"numbersdefault.png", .at = CentreAt(-0.1797f, 0.0218f)},
    cPictureRow{.id = CMP_TICKET_SEEN, .picture = L"wardrobeticket44_small_scene.png",
                .at = CentreAt(-0.1506f, -0.0894f), .flags = kHidden | kDisabled},
    cPickupRow{.item = ITEM_TUMBLER, .picture = L"tumbler.png", .at = At(0.6112f, -0.1481f)},
    cSparkleRow{.window = SPARKLE_TUMBLER, .target = ITEM_TUMBLER, .at = {0.6548f, -0.1977f}},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenlight.png", .at = CentreAt(0.4533f, 0.4563f),
                .flags = kAdditive | kHidden},
    cPickupRow{.item = ITEM_HOUSE, .picture = L"houseScene.png", .at = CentreAt(-0.4398f, -0.2939f),
               .hit = {-0.5796f, -0.1511f, -0.3586f, -0.3225f}},
    cSparkleRow{.window = SPARKLE_HOUSE, .target = ITEM_HOUSE, .at = {-0.4638f, -0.2518f}},
    // The lamp and its glow, each sized as the other's picture.
    cPictureRow{.id = CMP_GLOW, .picture = L"light0.png", .at = CentreAt(-0.5676f, -0.0489f),
                .size = SizeOf(L"light1.png"), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP, .picture = L"light1.png", .at = CentreAt(-0.5676f, -0.0489f),
                .size = SizeOf(L"light0.png"), .flags = kLinear},
    // The frame falls once the pointer touches it.
    cPictureRow{.id = CMP_FRAME, .picture = L"frame.png", .at = CentreAt(0.4338f, 0.2218f), .flags = kLinear,
                .hover = EV_SCENE_12_FRAME_TOUCHED},
    cPictureRow{.id = CMP_NAIL, .picture = L"framenail.png", .at = CentreAt(0.4232f, 0.3255f), .flags = kLinear},
    cPictureRow{.id = CMP_FALLEN_FRAME, .picture = L"frame2.png", .at = CentreAt(0.5074f, -0.094f), .flags = kHidden},
    cPictureRow{.id = CMP_FRONT, .picture = L"over.png", .at = CentreAt(0.536f, -0.0955f)},
    cHotspotRow{.id = CMP_BOARD_SPOT, .click = EV_SCENE_12_OPEN_PUZZLE, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_BOARD_SPOT, .target = CMP_BOARD_SPOT, .at = {-0.1797f, 0.0083f}},
};

// ---------------------------------------------------------------- what the bits restore

constexpr cEffect kFrameFallen[] = {Disable(kRoom, CMP_FRAME), Hide(kRoom, CMP_FRAME).OnRestore(),
                                    Show(kRoom, CMP_FALLEN_FRAME).OnRestore()};
// The tiles come to life at EV_SCENE_12_TILES_READY when the tile is placed in this visit.
constexpr cEffect kTilePlaced[] = {Disable(kPuzzle, CMP_TRIANGLE), Show(kPuzzle, CMP_MISSING_TILE),
                                   SceneStep(STEP_TILE_PLACED)};
// The compartment opens as an animation when the puzzle is solved in this visit.
constexpr cEffect kSolved[] = {
    Hide(kPuzzle, CMP_BOARD_FACE).OnRestore(), Show(kRoom, CMP_OPENED_BOARD).OnRestore(),
    Show(kPuzzle, ITEM_TICKET).OnRestore(),    Enable(kPuzzle, ITEM_TICKET).OnRestore(),
    Show(kRoom, CMP_TICKET_SEEN).OnRestore(),  Enable(kRoom, CMP_TICKET_SEEN).OnRestore(),
    Show(kPuzzle, CMP_COMPARTMENT).OnRestore(),
};

// The tiles move only between the missing tile's placing and the solve.
constexpr cEffect kTilesLive[] = {SceneStep(STEP_TILES_LIVE).OnRestore()};
constexpr cEffect kTilesStill[] = {SceneStep(STEP_TILES_STILL).OnRestore()};
constexpr cEffect kCompartmentOpen[] = {SceneStep(STEP_COMPARTMENT_OPEN).OnRestore()};
// With the ticket taken the close-up is done with for good.
constexpr cEffect kTicketTaken[] = {Disable(kRoom, CMP_BOARD_SPOT).OnRestore(), Hide(kRoom, CMP_TICKET_SEEN).OnRestore(),
                                    Disable(kRoom, CMP_TICKET_SEEN).OnRestore()};

constexpr cBitRule kRules[] = {
    {IsSet(BIT_FRAME_FALLEN), {}, kFrameFallen},
    {IsSet(BIT_TILE_PLACED), {}, kTilePlaced},
    {IsSet(BIT_SOLVED), {}, kSolved},
    {IsSet(BIT_SOLVED), {}, kCompartmentOpen},
    {IsSet(BIT_TILE_PLACED), IsClear(BIT_SOLVED), kTilesLive},
    {IsClear(BIT_TILE_PLACED), {}, kTilesStill},
    {IsSet(BIT_SOLVED), {}, kTilesStill},
    {Condition(COND_TICKET_FOUND), {}, kTicketTaken},
};

// ---------------------------------------------------------------- timed sequences

// The missing tile placed: the glows flash, then the tiles can be moved.
constexpr cStep kTilesReadySteps[] = {{EV_SCENE_12_TILES_READY, 0.75f}};
constexpr cSequenceRow kTilesReady{.steps = kTilesReadySteps, .dimPointer = false};
// A swap: input is locked until the tiles' move ends.
constexpr cStep kSwapSteps[] = {{EV_SCENE_12_SWAP_DONE, kByTween}};
constexpr cSequenceRow kSwap{.steps = kSwapSteps, .dimPointer = false};
// Solved: the lights go out, then the compartment opens.
constexpr cStep kOpeningSteps[] = {{EV_SCENE_12_LIGHTS_OUT, 0.25f}, {EV_SCENE_12_OPEN_COMPARTMENT, 0.25f}};
constexpr cSequenceRow kOpening{.steps = kOpeningSteps, .dimPointer = false};
constexpr const cSequenceRow* kSequences[] = {&kTilesReady, &kSwap, &kOpening};

// The frame's fall; the remark it brings is the interface's to play.
constexpr int kCancelOnUnload[] = {EV_SCENE_12_FRAME_TOUCHED, EV_SCENE_12_FRAME_SWUNG, EV_SCENE_12_FRAME_SWUNG_BACK,
                                   EV_SCENE_12_FRAME_DROPPED, EV_SCENE_12_FRAME_SETTLED, EV_SCENE_12_FRAME_STEP};

// ---------------------------------------------------------------- radio line and hints

constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_12_RADIO_INTRO, .line = RADIO_LINE_INTRO,
                                 .playedBit = BIT_RADIO_INTRO, .onActivate = 0.75f}};

constexpr Vec2 kBoardSpot{-0.1812f, -0.0008f};
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_TUMBLER, .menu = kRoom, .spot = {0.6548f, -0.1962f}},
    {.notFound = ITEM_HOUSE, .menu = kRoom, .spot = {-0.4698f, -0.2458f}},
    // The missing tile in hand: the board, then the triangle in its close-up.
    {.found = ITEM_MISSING_TILE, .notUsed = ITEM_MISSING_TILE, .menu = kRoom, .spot = kBoardSpot},
    {.found = ITEM_MISSING_TILE, .notUsed = ITEM_MISSING_TILE, .menu = kPuzzle, .spot = {0.0173f, -0.0023f}},
    // Placed, unsolved: the board from the room.
    {.used = ITEM_MISSING_TILE, .bitSet = BIT_TILE_PLACED, .bitClear = BIT_SOLVED, .menu = kRoom,
     .spot = kBoardSpot},
    // Solved, the ticket still there: free to the board, charged inside.
    {.notFound = ITEM_TICKET, .bitSet = BIT_SOLVED, .menu = kRoom, .spot = kBoardSpot, .closeUp = kPuzzle,
     .inside = {0.0639f, -0.1496f}},
};

constexpr cIdRange kOwnIds[] = {{108251, 108272}, {108897, 108897}, {kPuzzle, kPuzzle}};

constexpr cSceneValues kValues{
    .scene = 12,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_11,
    .ambience = SND_AMBIENCE,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .folder = L"data/scene12/",
    .mapQueryLine = kMapQueryLine,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 1.0f},
    .frame = {.centerY = 330, .decorUpper = true, .decorBottomRight = true},
    // The skip solves only a board whose missing tile is in: SolvePuzzle
    // checks that, the kit the rest.
    .puzzle = {.menu = kPuzzle, .helpKey = L"help", .helpAt = kHelpAt, .solvedBit = BIT_SOLVED,
               .mapPuzzle = 0},
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

// Numbers 1 to 5 twice over; the targets are the sums of the board with
// tile 100 + k on cell k. The help text of the close-up names them.
const std::array<int, cNumberTriangle::kCells> cScene12::kTileValues = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
const cNumberTriangle::cTargets cScene12::kTargets = {6, 11, 10, 9, 9, 12, 12, 10, 10};
const std::array<int, cNumberTriangle::kCells> cScene12::kStartTiles = {
    CMP_FIRST_TILE + 5, CMP_FIRST_TILE + 6, CMP_FIRST_TILE + 1, CMP_FIRST_TILE,     CMP_FIRST_TILE + 7,
    CMP_FIRST_TILE + 8, CMP_FIRST_TILE + 4, CMP_FIRST_TILE + 2, CMP_FIRST_TILE + 9, CMP_FIRST_TILE + 3};

// ---------------------------------------------------------------- a cell

cScene12Cell::~cScene12Cell() {
  value = -1;
  tile = nullptr;
}

void cScene12Cell::Set(float x, float y, int r, int c) {
  centre = Vec2(x, y);
  row = r;
  column = c;
}

void cScene12Cell::SetValueAndTile(int v, cCheckbox* t) {
  value = v;
  tile = t;
}

bool cScene12Cell::IsNeighbour(const cScene12Cell* other) const {
  if (!other) {
    LogErrorWithEvents("cScene12.h", 49);
    return false;
  }
  return cNumberTriangle::AreNeighbours(cNumberTriangle::Index(row, column),
                                        cNumberTriangle::Index(other->row, other->column));
}

// ---------------------------------------------------------------- the scene

const cHandlerRow cScene12::kHandlers[] = {
    On(EV_SCENE_12_FRAME_TOUCHED, &cScene12::FrameTouched),
    On(EV_SCENE_12_FRAME_SWUNG, &cScene12::FrameSwung),
    On(EV_SCENE_12_FRAME_SWUNG_BACK, &cScene12::FrameMove),
    On(EV_SCENE_12_FRAME_DROPPED, &cScene12::FrameMove),
    On(EV_SCENE_12_OPEN_PUZZLE, &cScene12::OpenPuzzleCloseUp),
    On(EV_SCENE_12_BOARD_CLICKED, &cScene12::BoardClicked),
    On(EV_SCENE_12_TILES_READY, &cScene12::TilesReady),
    On(EV_SCENE_12_TILE_CLICKED, &cScene12::TileClicked),
    On(EV_SCENE_12_SWAP_DONE, &cScene12::SwapDone),
    On(EV_SCENE_12_SOLVED, &cScene12::Solved),
    On(EV_SCENE_12_LIGHTS_OUT, &cScene12::LightsOut),
    On(EV_SCENE_12_OPEN_COMPARTMENT, &cScene12::OpenCompartment),
    On(EV_SCENE_12_TAKE_TICKET, &cScene12::TicketTaken),
    OnStep(STEP_TILE_PLACED, &cScene12::BoardShowsNumbers),
    OnStep(STEP_TILES_LIVE, &cScene12::TilesLive),
    OnStep(STEP_TILES_STILL, &cScene12::TilesStill),
    OnStep(STEP_COMPARTMENT_OPEN, &cScene12::CompartmentOpen),
};

cScene12::cScene12() : cSceneCartridge(kValues, kHandlers) {
  for (int k = 0; k < cNumberTriangle::kCells; ++k) {
    const int r = cNumberTriangle::RowOf(k), c = cNumberTriangle::ColumnOf(k);
    cells[size_t(r)][size_t(c)].Set(kCellCentres[k].x, kCellCentres[k].y, r, c);
  }
}

cScene12Cell* cScene12::Cell(int index) {
  return &cells[size_t(cNumberTriangle::RowOf(index))][size_t(cNumberTriangle::ColumnOf(index))];
}

cNumberTriangle::cValues cScene12::GetValues() const {
  cNumberTriangle::cValues values{};
  for (int k = 0; k < cNumberTriangle::kCells; ++k)
    values[size_t(k)] = cells[size_t(cNumberTriangle::RowOf(k))][size_t(cNumberTriangle::ColumnOf(k))].value;
  return values;
}

// ---------------------------------------------------------------- Load

void cScene12::BuildMenus() {
  Build(kPuzzleBack);
  for (int k = 0; k < cNumberTriangle::kLights; ++k) {
    const cLight& light = kLights[k];
    cWindow* w = AddPictureCentred(kPuzzle, CMP_FIRST_LIGHT + k, light.picture, light.centre);
    if (!w) continue;
    w->SetRenderStates(kRenderAdditive);
    w->PushAlphaModifier(light.opacity);
    w->SetVisible(false);
  }
  BuildTiles();
  Build(kPuzzleFront);
  if (cAnimatedWindowUV2* opening =
          AddAtlasStrip(kPuzzle, 0, CMP_COMPARTMENT, Tex(L"out_anim.png"), Vec2(-0.3451f, 0.3736f), 0.4f)) {
    opening->ClearFrames();
    for (int frame = 0; frame < 6; ++frame) opening->AddFrame(frame, 1);
    opening->SetReverse(true);
    opening->SetLoop(false);
    opening->SetVisible(false);
  }
  Build(kPuzzleTop);
  Build(kRoomRows);
}

// Tile 100 + k with its glow 600 + k (a copy drawn over it when the tile is
// placed), each showing the pair of pictures of its number: the lit one
// while unselected.
void cScene12::BuildTiles() {
  cGUIManager* gui = Gui();
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  for (int k = 0; k < cNumberTriangle::kCells; ++k) {
    const std::wstring number = std::to_wstring(kTileValues[size_t(k)]);
    cTexture* on = Tex((number + L"_on.png").c_str());
    cTexture* off = Tex((number + L"_off.png").c_str());
    const Vec2 size = GetTextureWorldSize(on);
    if (cCheckbox* tile = gui->AddCheckbox(kPuzzle)) {
      tile->Create(0, CMP_FIRST_TILE + k, off, on, Vec2(0.0f, 0.0f), size);
      tile->SetCenter(kCellCentres[k]);
      tile->SetClickEvent(EV_SCENE_12_TILE_CLICKED);
      tile->SetEnabled(false);
      if (CMP_FIRST_TILE + k == CMP_MISSING_TILE) tile->SetVisible(false);
    }
    if (cCheckbox* glow = gui->AddCheckbox(kPuzzle)) {
      glow->Create(0, CMP_FIRST_TILE_GLOW + k, off, on, origin, size);
      glow->SetEnabled(false);
      glow->SetRenderStates(kRenderAdditive);
      glow->SetAlpha(0.0f);
    }
  }
  ArrangeTiles();
}

// Every visit lays the tiles out the same way, solved or not: the stored
// states of the tiles keep them still after the solve.
void cScene12::ArrangeTiles() {
  for (int k = 0; k < cNumberTriangle::kCells; ++k) {
    const int tileId = kStartTiles[size_t(k)];
    iGUIComponent* tile = Component(kPuzzle, tileId);
    cScene12Cell* cell = Cell(k);
    cell->SetValueAndTile(kTileValues[size_t(tileId - CMP_FIRST_TILE)], tile->AsCheckbox());
    tile->SetCenter(cell->centre);
  }
}

void cScene12::AfterBuild() {
  Component(kRoom, CMP_FRAME)->SetClipRect(Rect4f{0.2533f, 0.339f, 0.5676f, 0.0699f}, false);
  Component(kRoom, CMP_BOARD_SPOT)
      ->SetHitTriangle(Vec2(-0.1932f, 0.1947f), Vec2(-0.3451f, -0.1421f), Vec2(-0.0188f, -0.097f), true);
  lampSwing.Start(Component(kRoom, CMP_LAMP), Vec2(-0.6007f, 0.5345f), -0.01f, 0.01f, 3.0f, 2000);
}

// ---------------------------------------------------------------- steps of the bit rules

void cScene12::BoardShowsNumbers() {
  if (cWindow* board = Component(kRoom, CMP_BOARD)->AsWindow()) board->SetTexture(Tex(L"numbers.png"));
}

void cScene12::SetTilesEnabled(bool on) {
  for (int k = 0; k < cNumberTriangle::kCells; ++k) Component(kPuzzle, CMP_FIRST_TILE + k)->SetEnabled(on);
}

void cScene12::TilesLive() { SetTilesEnabled(true); }

void cScene12::TilesStill() { SetTilesEnabled(false); }

// Opened before: the compartment stands open.
void cScene12::CompartmentOpen() {
  if (cAnimatedWindowUV2* opening = Component(kPuzzle, CMP_COMPARTMENT)->AsAnimatedWindowUV2()) {
    opening->ClearFrames();
    opening->AddFrame(0, 1);
  }
}

bool cScene12::HoldsCondition(int id) { return id == COND_TICKET_FOUND && Found(ITEM_TICKET); }

// ---------------------------------------------------------------- Activate and Update

void cScene12::ResetVisitState() {
  firstSelected = nullptr;
  secondSelected = nullptr;
}

// The tiles come to life, and the remark's chance is taken, 0.75 s after the
// tile is placed. A game closed in between keeps the tile placed, and the
// next visit enables the tiles by the bits; the remark's chance comes then.
void cScene12::ActivateScene() {
  if (Bit(BIT_TILE_PLACED) && !Bit(BIT_REMARK_TAKEN)) EntryRemark(BIT_REMARK_TAKEN, 0.5f);
}

void cScene12::UpdateScene(float /*t*/) {
  lampSwing.Update();
  iGUIComponent* lamp = Component(kRoom, CMP_LAMP);
  Component(kRoom, CMP_GLOW)->SetRotationAbout(lamp->GetRotation(), *lamp->GetRotationPivot());
  flickerClock.Update();
  const float g = LampFlicker(flickerClock.GetTime(), {.base = 0.3f});
  Component(kRoom, CMP_GLOW)->SetAlpha(g * 0.4f + 0.6f);
}

// ---------------------------------------------------------------- OnEvent

// The frame falls once the pointer touches it: it swings, drops, slides
// and lies where the last move left it.
void cScene12::FrameTouched() {
  if (Bit(BIT_FRAME_FALLEN)) return;
  remark = cRemarkDesc{};
  remark.soundIds[0] = REMARK_FRAME_FIRST;
  remark.soundIds[1] = REMARK_FRAME_SECOND;
  Post(EV_PLAY_REMARK).Data(&remark).Desc(0).After(1.0f);
  SetOwnBit(BIT_FRAME_FALLEN);  // the hover fires once; the next visit shows it fallen
  if (cGUITransform* t = Component(kRoom, CMP_FRAME)->GetTransform())
    t->RotateAbout(kFramePivot, 0.0f, -0.25f, 0.3f, EV_SCENE_12_FRAME_SWUNG, kEaseSqrtOut);
  RestartSound(SND_SCENE_12_FRAME);
}

void cScene12::FrameSwung() {
  if (cGUITransform* t = Component(kRoom, CMP_FRAME)->GetTransform())
    t->RotateAbout(kFramePivot, -0.25f, -0.15f, 0.15f, EV_SCENE_12_FRAME_SWUNG_BACK, 0);
}

void cScene12::FrameMove(const cEvent& e) {
  struct cMove {
    int event, endEvent;
    int dx, dy;  // design pixels down and left
    float seconds, fromAngle, toAngle;
  };
  constexpr cMove kMoves[] = {{EV_SCENE_12_FRAME_SWUNG_BACK, EV_SCENE_12_FRAME_DROPPED, 128, 170, 0.25f, -0.15f, 0.6f},
                              {EV_SCENE_12_FRAME_DROPPED, EV_SCENE_12_FRAME_SETTLED, 15, 5, 0.15f, 0.6f, 0.7f}};
  iGUIComponent* frame = Component(kRoom, CMP_FRAME);
  cGUITransform* t = frame->GetTransform();
  Vec2 centre;
  frame->GetCenter(&centre);
  for (const cMove& m : kMoves) {
    if (m.event != e.id || !t) continue;
    const Vec2 by = PixelsToWorldSize(m.dx, m.dy);
    t->MoveTo(centre, Vec2(centre.x - by.x, centre.y - by.y), m.seconds, m.endEvent, kEaseQuadIn, true);
    t->RotateAbout(kFramePivot, m.fromAngle, m.toAngle, m.seconds, -1, 0);
  }
}

void cScene12::TilesReady() {
  EntryRemark(BIT_REMARK_TAKEN, 0.5f);
  SetTilesEnabled(true);
}  // the sequence's end gives the input back

void cScene12::LightsOut() {
  for (int k = 0; k < cNumberTriangle::kLights; ++k) {
    iGUIComponent* light = Component(kPuzzle, CMP_FIRST_LIGHT + k);
    if (cGUITransform* fade = light->GetTransform()) fade->Fade(light->GetAlpha(), 0.0f, 0.25f, -1, 0);
  }
}

// The sequence's end gives the input back.
void cScene12::OpenCompartment() {
  Post(EV_HINT_MODE);
  RefreshSumIndicators(true);
  if (cAnimatedWindowUV2* opening = Component(kPuzzle, CMP_COMPARTMENT)->AsAnimatedWindowUV2()) {
    opening->SetVisible(true);
    opening->Restart();
  }
  Component(kPuzzle, CMP_BOARD_FACE)->SetVisible(false);
  Component(kRoom, CMP_OPENED_BOARD)->SetVisible(true);
  Component(kPuzzle, ITEM_TICKET)->SetEnabled(true)->SetVisible(true);
  PostSparkleOf(kPuzzle, CMP_TICKET_SPARKLE);
  Component(kRoom, CMP_TICKET_SEEN)->SetEnabled(true)->SetVisible(true);
}

void cScene12::OpenPuzzleCloseUp() {
  Record()->SetMapPuzzle(0);
  RefreshSumIndicators(true);
  OpenCloseUp(kPuzzle);
  if (Bit(BIT_SOLVED)) {
    PostSparkleOf(kPuzzle, CMP_TICKET_SPARKLE);
  } else if (Bit(BIT_TILE_PLACED)) {
    RefreshSumIndicators(false);
    EnterPuzzleMode(L"help", kHelpAt);
  }
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.25f);
}

// The slot took the missing tile (its bit shows it in the board, its sound
// played, the use reported), or an empty hand is shown the gap.
void cScene12::BoardClicked(const cEvent& e) {
  if (e.item != ITEM_MISSING_TILE) {
    RestartSound(SND_SCENE_12_MISSING);
    ShowMessage(L"hint0");
    // The gap blinks once, up and back down.
    if (cGUITransform* blink = Component(kPuzzle, CMP_MISSING_MARK)->GetTransform())
      blink->Fade(0.0f, 1.0f, 0.3f, -1, kEaseGentleThereAndBack);
    return;
  }
  Start(kTilesReady);
  for (int k = 0; k < cNumberTriangle::kCells; ++k) {
    iGUIComponent* glow = Component(kPuzzle, CMP_FIRST_TILE_GLOW + k);
    Vec2 centre;
    Component(kPuzzle, CMP_FIRST_TILE + k)->GetCenter(&centre);
    glow->SetCenter(centre);
    glow->PushAlphaModifier(0.6f);
    if (cGUITransform* flash = glow->GetTransform()) flash->Fade(0.0f, 1.0f, 0.6f, -1, kEaseCubicThereAndBack);
  }
  RefreshSumIndicators(false);
  EnterPuzzleMode(L"help", kHelpAt);
}

cScene12Cell* cScene12::FindCell(const iGUIComponent* tile) {
  for (int k = 0; k < cNumberTriangle::kCells; ++k)
    if (Cell(k)->tile == tile) return Cell(k);
  return nullptr;
}

void cScene12::TileClicked(const cEvent& e) {
  void* extraData = e.data;
  if (!extraData) {
    LogErrorWithEvents("cScene12", 1453);
    return;
  }
  const iGUIComponent* tile = static_cast<iGUIComponent*>(extraData);
  if (firstSelected && firstSelected->tile == tile) {
    // Clicked again: the tile's own click took its selection back.
    firstSelected = secondSelected;
    secondSelected = nullptr;
    RestartSound(SND_SCENE_12_SELECT);
  } else if (!firstSelected) {
    RestartSound(SND_SCENE_12_SELECT);
    firstSelected = FindCell(tile);
  } else if (!secondSelected) {
    secondSelected = FindCell(tile);
    if (secondSelected && !firstSelected->IsNeighbour(secondSelected)) {
      // Not adjacent: the selection moves to the new tile.
      if (firstSelected->tile) firstSelected->tile->SetChecked(false);
      firstSelected = secondSelected;
      secondSelected = nullptr;
      RestartSound(SND_SCENE_12_SELECT);
    } else {
      SwapTiles();
    }
  }
  // Else a swap is running: nothing.
}

void cScene12::SwapTiles() {
  if (!firstSelected) {
    LogErrorWithEvents("cScene12", 627);
    return;
  }
  if (!secondSelected) {
    LogErrorWithEvents("cScene12", 633);
    return;
  }
  RestartSound(SND_SCENE_12_SWAP);
  Start(kSwap);  // input locked until the move's end
  const Vec2 a = firstSelected->centre, b = secondSelected->centre;
  const float duration = Vec2Distance(&a, &b) + 0.15f;
  // Ease 126 dips the alpha to half at the middle of the move and back.
  if (cGUITransform* t = firstSelected->tile ? firstSelected->tile->GetTransform() : nullptr) {
    t->MoveTo(a, b, duration, EV_SCENE_12_SWAP_DONE, kEaseCubicInOut, true, 0.03f);
    t->Fade(1.0f, 0.5f, duration, -1, kEaseCubicThereAndBack);
  }
  if (cGUITransform* t = secondSelected->tile ? secondSelected->tile->GetTransform() : nullptr) {
    t->MoveTo(b, a, duration, -1, kEaseCubicInOut, true, 0.03f);
    t->Fade(1.0f, 0.5f, duration, -1, kEaseCubicThereAndBack);
  }
}

void cScene12::SwapDone() {
  if (!firstSelected) {
    LogErrorWithEvents("cScene12", 1409);
    return;
  }
  if (!secondSelected) {
    LogErrorWithEvents("cScene12", 1415);
    return;
  }
  for (cScene12Cell* cell : {firstSelected, secondSelected}) {
    if (!cell->tile) continue;
    if (cGUITransform* t = cell->tile->PeekTransform()) t->StopAll();
    cell->tile->SetAlpha(1.0f);
    cell->tile->SetChecked(false);
  }
  if (firstSelected->tile) firstSelected->tile->SetCenter(secondSelected->centre);
  if (secondSelected->tile) secondSelected->tile->SetCenter(firstSelected->centre);
  const int value = firstSelected->value;
  cCheckbox* tile = firstSelected->tile;
  firstSelected->SetValueAndTile(secondSelected->value, secondSelected->tile);
  secondSelected->SetValueAndTile(value, tile);
  firstSelected = nullptr;
  secondSelected = nullptr;
  RefreshSumIndicators(false);
  CheckSolved();
}

void cScene12::RefreshSumIndicators(bool hideAll) {
  const cNumberTriangle::cValues values = GetValues();
  for (int k = 0; k < cNumberTriangle::kLights; ++k) {
    iGUIComponent* light = Component(kPuzzle, CMP_FIRST_LIGHT + k);
    if (hideAll || !cNumberTriangle::IsLit(values, kTargets, k)) {
      light->SetVisible(false);
      continue;
    }
    if (!light->IsVisible()) {
      light->SetAlpha(0.0f);
      if (cGUITransform* fade = light->GetTransform()) fade->Fade(0.0f, 1.0f, 0.0f, -1, 0);  // full at the next step
      light->SetVisible(true);
    }
  }
}

void cScene12::CheckSolved() {
  if (cNumberTriangle::IsSolved(GetValues(), kTargets)) Post(EV_SCENE_12_SOLVED);
}

void cScene12::Solved() {
  if (Bit(BIT_SOLVED)) return;  // solved once: a late skip or swap changes nothing
  RestartSound(SND_SCENE_12_SOLVED);
  Start(kOpening);  // locks the input until the compartment opens
  RefreshSumIndicators(false);
  PuzzleSolved();  // the bit, EV_PUZZLE_SOLVED and the map's puzzle marker
  SetTilesEnabled(false);
}

// The skip: the board as it lies is taken as solved, only once its missing
// tile is in (before that there is nothing to solve).
void cScene12::SolvePuzzle() {
  if (!Bit(BIT_TILE_PLACED)) return;
  for (cScene12Cell* cell : {firstSelected, secondSelected})
    if (cell && cell->tile) cell->tile->SetChecked(false);
  Post(EV_SCENE_12_SOLVED);
}

void cScene12::TicketTaken() {
  // The ticket: the close-up cannot be opened again, and the map's mark goes with it.
  Component(kRoom, CMP_BOARD_SPOT)->SetEnabled(false);
  Component(kRoom, CMP_TICKET_SEEN)->SetEnabled(false)->SetVisible(false);
  Record()->ClearMapPuzzle(0);
}

REGISTER_CARTRIDGE(cScene12, cScene12::CART_SCENE_12)
