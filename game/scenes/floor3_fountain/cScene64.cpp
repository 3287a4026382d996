/*
 * Runs a path puzzle as a chain of posted events: a clicked arrow becomes a move request, then a
 * cell to enter, then an opened cap, and only then does the board take input again or end the
 * game. The labyrinth member holds the path, while arrows, caps and lamps are addressed by a base
 * id plus a cell or step number and follow its state. Opening the last cap of a good path, or
 * skipping, leads to Solve, which starts a timed sequence that fades the caps, slides the panel
 * down and makes the mirror part clickable. A board solved earlier gets the same end state at once
 * through ShowSolved.
 */
#include "game/scenes/floor3_fountain/cScene64.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene64;

namespace {

constexpr int kRoom = MENU_SCENE_64;
constexpr const char* kSource = "cScene64";
// Passed to LogErrorWithEvents together with kSource, a different value for each failed check, so
// that log entries can be told apart.
enum : int { kLineDirection = 422, kLineTarget = 427, kLineCell = 443, kLineSteps = 493 };

constexpr int SND_AMBIENCE_46_SHED = 105045;

enum : int { STEP_SOLVED = 1 };

// The board in design pixels: the centre of cell (0, 0) and the pitch.
constexpr int kBoardLeft = 232, kBoardTop = 172, kPitchX = 56, kPitchY = 52;
// Shared by the cap's animation, the wait before CapOpened and the fade that follows. If the wait
// were shorter than the animation, the next move would be offered while the cap is still opening.
constexpr float kCapTime = 0.5f;
// Both the length of the final fade in FadeCaps and the delay before the panel starts to slide, so
// that the panel moves once the caps are gone.
constexpr float kCapFade = 0.25f;
constexpr float kSlideTime = 3.0f;
constexpr float kSlideDrop = -1.1f;
// Long enough that the glow's pulse does not run out during a visit; ShineStop ends it.
constexpr float kEndless = 100000.0f;
constexpr Vec2 kHelpAt{-0.6849f, 0.4999f};

// Per direction code (up, right, down, left): the arrow's id base, its
// offset from the cell's centre in design pixels, its box and pictures.
struct cArrowLook {
  // Arrow ids are this base plus the cell number, so the four bases must lie at least kCells apart
  // or two arrows would share an id.
  int base;
  int dx, dy;
  int width, height;
  const wchar_t* over;
  const wchar_t* click;
  int event;
};
// The index is the direction code, and ArrowClicked gets that code by subtracting
// EV_SCENE_64_ARROW_UP from the event's id. The rows and the four arrow events must therefore stay
// in the same order: 0 up, 1 right, 2 down, 3 left.
constexpr cArrowLook kArrows[4] = {
    {CMP_ARROW_UP, 0, -17, 23, 19, L"button_up_over.png", L"button_up_click.png", EV_SCENE_64_ARROW_UP},
    {CMP_ARROW_RIGHT, 19, 0, 19, 23, L"button_right_over.png", L"button_right_click.png", EV_SCENE_64_ARROW_RIGHT},
    {CMP_ARROW_DOWN, 0, 17, 23, 19, L"button_down_over.png", L"button_down_click.png", EV_SCENE_64_ARROW_DOWN},
    {CMP_ARROW_LEFT, -19, 0, 19, 23, L"button_left_over.png", L"button_left_click.png", EV_SCENE_64_ARROW_LEFT},
};

constexpr const wchar_t* kLockFrames[] = {L"locksClosed.png", L"locksOpened.png"};

// The mirror part is visible but disabled from the start: the panel drawn over it hides it, and
// ShowMirror only has to enable it.
constexpr cBuildRow kBackRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 10, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 11, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_MIRROR, .picture = L"mirror.png", .at = OnPixel(512, 368), .flags = kDisabled,
                .click = EV_SCENE_64_MIRROR_CLICKED, .hover = EV_CURSOR_HAND},
};
// Kept apart from the rows in kValues because the lamps have to be created between the backgrounds
// and the panel.
constexpr cBuildRow kPanelRows[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_PANEL_UPPER, .picture = L"labyrinth_done0.png", .at = AtOrigin(), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_PANEL_LOWER, .picture = L"labyrinth_done1.png", .at = AtOrigin(512),
                .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_GLOW, .picture = L"shineButton.png", .at = OnPixel(kBoardLeft + 19, kBoardTop),
                .flags = kAdditive | kLinear, .alpha = 0.0f, .hover = EV_SCENE_64_SHINE_STOP},
};
constexpr cBuildRow kTopRows[] = {
    cInMenuRow{kRoom},
    cButtonRow{.id = CMP_RESET, .normal = L"reset_idle.png", .hovered = L"reset_over.png",
               .pressed = L"reset_click.png", .at = OnPixel(884, 640), .click = EV_SCENE_64_RESET_CLICKED,
               .hover = EV_CURSOR_FINGER},
    cPictureRow{.id = CMP_LIGHT_UPPER, .picture = L"lightOverCaps0.png", .at = AtOrigin(),
                .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_LIGHT_LOWER, .picture = L"lightOverCaps1.png", .at = AtOrigin(512),
                .flags = kLinear | kNoHit},
    cFlipbookRow{.id = CMP_LOCKS, .frames = kLockFrames, .duration = 0.01f, .at = OnPixel(884, 300),
                 .flags = kLinear | kNoHit},
    cHotspotRow{.id = CMP_BOARD, .hit = {-0.4297f, 0.3177f, 0.3828f, -0.2344f}, .click = EV_SCENE_64_BOARD_CLICKED,
                .flags = kDisabled},
};

// Solved: the board stands open on the mirror part, until it is taken.
constexpr cEffect kSolved[] = {SceneStep(STEP_SOLVED).OnRestore()};
constexpr cEffect kMirrorTaken[] = {Disable(kRoom, CMP_MIRROR).OnRestore(), Hide(kRoom, CMP_MIRROR).OnRestore()};
constexpr cBitRule kRules[] = {
    {IsSet(BIT_SOLVED), {}, kSolved},
    {IsSet(BIT_MIRROR_TAKEN), {}, kMirrorTaken},
};

constexpr cHintRow kHints[] = {
    {.notFound = ITEM_MIRROR_PART, .menu = kRoom, .spot = {-0.0234f, 0.0417f}},
};

constexpr int kKeptOnUnload[] = {116506};

constexpr cIdRange kOwnIds[] = {{116493, 116512}};

// The skip posts the same event as a finished path, so both end in Solve.
constexpr cSceneValues kValues{
    .scene = 64,
    .location = LOCATION_36,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_36,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_46_SHED,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .folder = L"data/scene64/",
    .mapQueryLine = 326,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .puzzle = {.menu = kRoom, .helpKey = L"help", .helpAt = kHelpAt, .solvedBit = BIT_SOLVED,
               .skipEvent = EV_SCENE_64_SOLVED},
    .rows = kBackRows,
    .rules = kRules,
    .hints = kHints,
    .ownIds = kOwnIds,
};

Vec2 Pixel(int x, int y) {
  Vec2 out;
  VirtualToWorld(&out, x, y);
  return out;
}
// Turns a cell number into the world position of its centre. Column 2, row 1 gives pixel (232 + 2
// * 56, 172 + 52), that is (344, 224).
Vec2 CellCentre(int cell) { return Pixel(kBoardLeft + kPitchX * ColumnOf(cell), kBoardTop + kPitchY * RowOf(cell)); }

}  // namespace

const cHandlerRow cScene64::kHandlers[] = {
    On(EV_SCENE_64_RESET_LABYRINTH, &cScene64::ResetLabyrinth),
    On(EV_SCENE_64_ARROW_UP, &cScene64::ArrowClicked),
    On(EV_SCENE_64_ARROW_RIGHT, &cScene64::ArrowClicked),
    On(EV_SCENE_64_ARROW_DOWN, &cScene64::ArrowClicked),
    On(EV_SCENE_64_ARROW_LEFT, &cScene64::ArrowClicked),
    On(EV_SCENE_64_MOVE_REQUEST, &cScene64::RequestMove),
    On(EV_SCENE_64_ENTER_CELL, &cScene64::EnterCell),
    On(EV_SCENE_64_CELL_READY, &cScene64::CellReady),
    On(EV_SCENE_64_CAP_OPENED, &cScene64::CapOpened),
    On(EV_SCENE_64_RESET_CLICKED, &cScene64::ResetClicked),
    On(EV_SCENE_64_BOARD_CLICKED, &cScene64::BoardClicked),
    On(EV_SCENE_64_RED_LAMPS, &cScene64::SetRedLamps),
    On(EV_SCENE_64_SOLVED, &cScene64::Solve),
    On(EV_SCENE_64_FADE_CAPS, &cScene64::FadeCaps),
    On(EV_SCENE_64_SLIDE_PANEL, &cScene64::SlidePanel),
    On(EV_SCENE_64_SHOW_MIRROR, &cScene64::ShowMirror),
    On(EV_SCENE_64_MIRROR_CLICKED, &cScene64::MirrorClicked),
    On(EV_SCENE_64_SHINE_START, &cScene64::ShineStart),
    On(EV_SCENE_64_SHINE_STOP, &cScene64::ShineStop),
    OnStep(STEP_SOLVED, &cScene64::ShowSolved),
};

cScene64::cScene64() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load

void cScene64::AfterBuild() {
  // Drawing order: the backgrounds and the mirror part, the lamps, the
  // panel and its glow, the arrows and caps, then the reset, lights, locks
  // and the board's hot spot.
  mirrorSparkle = MakeSparkle(Component(kRoom, CMP_MIRROR), AddZeroWindow(kRoom, CMP_MIRROR_SPARKLE),
                              Pixel(512, 368) + Vec2(-0.0323f, -0.0744f), GetValues().sparkle);
  BuildLamps();
  Build(kPanelRows);
  BuildArrows();
  BuildCaps();
  Build(kTopRows);
  // Without looping, a Restart plays the two frames once and rests on the opened locks instead of
  // flipping between them.
  if (cAnimatedWindow* locks = Flipbook(kRoom, CMP_LOCKS)) locks->SetLoop(false);
}

// Makes two rows of kLampBudget + 1 lamps at the same places, the red ones second so that they lie
// over the others. Lamp i stands at x = 240 + 16 * i, so lamp 3 is at 288.
void cScene64::BuildLamps() {
  for (int red = 0; red < 2; ++red)
    for (int i = 0; i <= kLampBudget; ++i) {
      const int id = (red ? CMP_FIRST_RED_LAMP : CMP_FIRST_LAMP) + i;
      cWindow* lamp = AddPictureCentred(kRoom, id, red ? L"ledRed.png" : L"led.png", Pixel(240 + 16 * i, 612));
      if (!lamp) continue;
      // Lamp 0 belongs to the start cell and is lit from the beginning; lamp n lights with step n.
      // The red row stays hidden until the lamps are spent.
      lamp->SetVisible(!red && i == 0);
      if (red) lamp->SetAlpha(0.85f);
    }
}

// Creates four arrows for each cell, whether or not a passage leads that way; ResetLabyrinth later
// hides those without one.
void cScene64::BuildArrows() {
  cGUIManager* gui = Gui();
  if (!gui) return;
  for (const cArrowLook& look : kArrows)
    for (int cell = 0; cell < kCells; ++cell) {
      // Design pixels count downwards and world units upwards, so the vertical offset is
      // subtracted: the up arrow's -17 moves it 17 pixels up.
      const Vec2 centre = CellCentre(cell) + PixelsToWorldSize(look.dx, 0) - PixelsToWorldSize(0, look.dy);
      const Vec2 box = PixelsToWorldSize(look.width, look.height);
      // The box behind each arrow draws only in the hot spots' debug view.
      if (cHotlink* spot = gui->AddHotlink(kRoom))
        spot->Create(0, 1000 + look.base + cell, centre - Vec2(box.x / 2, -box.y / 2), box);
      cButton* arrow = gui->AddButton(kRoom);
      if (!arrow) continue;
      arrow->Create(0, look.base + cell, Tex(L"button_idle.png"), Tex(look.over), Tex(look.click), Vec2(0, 0), box);
      arrow->SetCenter(centre);
      arrow->SetClickEvent(look.event);
      arrow->SetHoverEvent(EV_CURSOR_FINGER);
      // Arrows start disabled, since SetArrowsEnabled only reaches visited cells and would not
      // switch off the others.
      arrow->SetEnabled(false);
    }
}

void cScene64::BuildCaps() {
  for (int cell = 0; cell < kCells; ++cell) {
    // Closed and still: the last frame, which the opening plays from.
    cStripRow cap{.menu = kRoom, .id = CMP_FIRST_CAP + cell, .picture = L"cap.png", .at = CentreAt(CellCentre(cell)),
                  .duration = kCapTime, .reverse = true, .hidden = cell == kStart, .waiting = true,
                  .filter = kFilterLinear};
    BuildAtlasStrip(cap, Tex(cap.picture));
  }
}

// ---------------------------------------------------------------- Activate

void cScene64::ActivateMode() {
  if (IsPuzzleSolved()) {
    PostHintMode();
    return;
  }
  // Marks the puzzle on the record of location 36, not on one of this close-up; Solve clears the
  // same mark.
  RecordOf(LOCATION_36)->SetMapPuzzle(0);
  EnterPuzzleMode(L"help", kHelpAt);
}

void cScene64::ActivateScene() {
  EntryRemark(BIT_REMARK_CHANCE, 1.15f);
  // Desc 0 skips the closing animation, as the caps have just been built closed.
  Post(EV_SCENE_64_RESET_LABYRINTH).Desc(0);
  Post(EV_SCENE_64_SHINE_START);
}

// The solved board: no arrows, the panel gone, the mirror part there until
// it is taken.
void cScene64::ShowSolved() {
  Component(kRoom, CMP_RESET)->SetEnabled(false);
  SetArrowsEnabled(false);
  for (int cell = 0; cell < kCells; ++cell)
    if (!labyrinth.Cell(cell).visited) Component(kRoom, CMP_FIRST_CAP + cell)->SetVisible(false);
  Flipbook(kRoom, CMP_LOCKS)->Restart();
  for (int id : {CMP_PANEL_UPPER, CMP_PANEL_LOWER, CMP_LIGHT_UPPER, CMP_LIGHT_LOWER})
    Component(kRoom, id)->SetVisible(false);
  // The solving sequence ends in this same call, so a restored board and a freshly solved one
  // leave the mirror part in the same state.
  ShowMirror();
}

// ---------------------------------------------------------------- the labyrinth

iGUIComponent* cScene64::Arrow(int cell, int direction) {
  return Component(kRoom, kArrows[direction].base + cell);
}

// Switches the arrows of the visited cells that have an open passage. That covers the whole path
// and not just its newest cell, so a branch may start from any visited cell.
void cScene64::SetArrowsEnabled(bool on) {
  for (int cell = 0; cell < kCells; ++cell) {
    const cLabyrinthCell& c = labyrinth.Cell(cell);
    if (!c.visited) continue;
    for (int d : {kDown, kLeft, kRight, kUp})
      if (c.passage[size_t(d)]) Arrow(cell, d)->SetEnabled(on);
  }
}

// Desc 0: the board as a visit finds it; otherwise the lit caps close again.
void cScene64::ResetLabyrinth(const cEvent& e) {
  // Must come before labyrinth.Reset: both this call and the loop below find their cells by the
  // visited marks that the reset clears.
  SetArrowsEnabled(false);
  for (int cell = 0; cell < kCells; ++cell) {
    if (!labyrinth.Cell(cell).visited || cell == kStart || e.desc == 0) continue;
    auto* cap = static_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_FIRST_CAP + cell));
    cap->SetReverse(false);  // closing
    // CapOpened may still be fading this cap out; a fade left running would override the full
    // alpha set next and the closing cap would vanish.
    if (cGUITransform* fade = cap->GetTransform()) fade->StopAll();
    cap->SetAlpha(1.0f);
    cap->Restart();
  }
  labyrinth.Reset();
  for (int cell = 0; cell < kCells; ++cell)
    for (int d : kDirections)
      if (!labyrinth.Cell(cell).passage[size_t(d)]) Arrow(cell, d)->SetVisible(false);
  // Goes through CellReady instead of enabling the arrows here, so that the check for a solved
  // board applies on entry too.
  Post(EV_SCENE_64_CELL_READY).Desc(kStart);
  // Starts at 1 because lamp 0, the start cell's, stays lit.
  for (int i = 1; i <= kLampBudget; ++i) Component(kRoom, CMP_FIRST_LAMP + i)->SetVisible(false);
}

void cScene64::ArrowClicked(const cEvent& e) {
  // The direction comes from the event and the cell from the arrow, which travels on in the
  // event's data. A down arrow gives direction 2.
  Post(EV_SCENE_64_MOVE_REQUEST).Data(e.data).Desc(e.id - EV_SCENE_64_ARROW_UP);
}

void cScene64::RequestMove(const cEvent& e) {
  const iGUIComponent* arrow = e.Sender();
  const int direction = e.desc;
  if (!arrow || direction < 0 || direction > 3) {
    LogErrorWithEvents(kSource, kLineDirection);
    return;
  }
  // Reverses the id made in Arrow: an arrow with id CMP_ARROW_RIGHT + 7 and direction 1 belongs to
  // cell 7. Neighbour's answer is checked against the board before it is used.
  const int target = Neighbour(arrow->GetId() - kArrows[direction].base, direction);
  if (target < 0 || target >= kCells) {
    LogErrorWithEvents(kSource, kLineTarget);
    return;
  }
  Post(EV_SCENE_64_ENTER_CELL).Desc(target);
}

void cScene64::EnterCell(const cEvent& e) {
  const int cell = e.desc;
  if (cell < 0 || cell >= kCells) {
    LogErrorWithEvents(kSource, kLineCell);
    return;
  }
  // An arrow between two visited cells stays enabled, so a click on it arrives here; it is dropped
  // without costing a step or a lamp.
  if (labyrinth.Cell(cell).visited || IsPuzzleSolved()) return;
  // Checked before Enter, because the step count picks the lamp to light below and the last lamp
  // is number kLampBudget.
  if (labyrinth.Steps() >= kLampBudget) {
    LogErrorWithEvents(kSource, kLineSteps);
    return;
  }
  RestartSound(SND_STEP);
  // A cell with a single open passage has no way on, which adds a second sound to the step's.
  if (labyrinth.Cell(cell).OpenPassages() == 1) RestartSound(SND_DEAD_END);
  // The reset and the arrows stay off until CapOpened, so neither a second move nor a reset can
  // start while this cap opens.
  Component(kRoom, CMP_RESET)->SetEnabled(false);
  SetArrowsEnabled(false);
  labyrinth.Enter(cell);
  auto* cap = static_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_FIRST_CAP + cell));
  cap->SetReverse(true);  // opening
  cap->Restart();
  Post(EV_SCENE_64_CAP_OPENED).Desc(cell).After(kCapTime);
  // Steps is read after Enter, so the lamp is the one for the step just made.
  Component(kRoom, CMP_FIRST_LAMP + labyrinth.Steps())->SetVisible(true);
}

void cScene64::CellReady() {
  // A move whose cap was still opening when the puzzle was solved (a skip)
  // offers nothing on the solved board.
  if (IsPuzzleSolved()) return;
  Component(kRoom, CMP_RESET)->SetEnabled(true);
  SetArrowsEnabled(true);
}

void cScene64::CapOpened(const cEvent& e) {
  const int cell = e.desc;
  if (cell < 0 || cell >= kCells) return;
  if (cGUITransform* fade = Component(kRoom, CMP_FIRST_CAP + cell)->GetTransform()) fade->Fade(-1.0f, 0.0f, kCapTime, -1);
  if (IsPuzzleSolved()) return;
  // Tested before IsSpent, so a path that reaches its goal on the last lamp counts as solved and
  // not as failed.
  if (labyrinth.IsSolved()) {
    Post(EV_SCENE_64_SOLVED);
  } else if (!labyrinth.IsSpent()) {
    Post(EV_SCENE_64_CELL_READY).Desc(cell);
  } else {
    // With the lamps spent the arrows stay disabled. The reset is the way on, and the board's hot
    // spot now answers clicks with a hint.
    Component(kRoom, CMP_RESET)->SetEnabled(true);
    Component(kRoom, CMP_BOARD)->SetEnabled(true);
    Post(EV_SCENE_64_RED_LAMPS).Desc(0);
    RestartSound(SND_LAMPS_SPENT);
  }
}

void cScene64::ResetClicked() {
  RestartSound(SND_RESET);
  // Any desc other than 0 makes the visited caps close visibly, the start cell excepted.
  Post(EV_SCENE_64_RESET_LABYRINTH).Desc(-1);
  Component(kRoom, CMP_BOARD)->SetEnabled(false);
  Post(EV_SCENE_64_RED_LAMPS).Desc(1);
}

void cScene64::BoardClicked() { ShowMessage(L"hint0"); }

// Solved once: a second end of a move (or a skip during one) finds it so,
// and the ends of moves still queued are dropped.
void cScene64::Solve() {
  if (IsPuzzleSolved()) return;
  cEventManager& events = Events();
  // A skip can arrive while a cap is opening. Its CapOpened is dropped here, but the cap still
  // disappears because FadeCaps covers every cell.
  for (int id : {EV_SCENE_64_ENTER_CELL, EV_SCENE_64_CAP_OPENED, EV_SCENE_64_CELL_READY}) events.CancelQueued(id);
  Post(EV_SCENE_64_SHINE_STOP);
  RecordOf(LOCATION_36)->ClearMapPuzzle(0);
  RestartSound(SND_SOLVED);
  PuzzleSolved();
  Component(kRoom, CMP_RESET)->SetEnabled(false);
  SetArrowsEnabled(false);
  // Visited cells are left out because their caps have already opened, or are opening now.
  for (int cell = 0; cell < kCells; ++cell)
    if (!labyrinth.Cell(cell).visited)
      static_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_FIRST_CAP + cell))->Restart();
  Flipbook(kRoom, CMP_LOCKS)->Restart();
  Post(EV_SCENE_64_FADE_CAPS).After(kCapTime);
}

void cScene64::FadeCaps() {
  for (int cell = 0; cell < kCells; ++cell)
    if (cGUITransform* fade = Component(kRoom, CMP_FIRST_CAP + cell)->GetTransform())
      fade->Fade(-1.0f, 0.0f, kCapFade, -1);
  Post(EV_SCENE_64_SLIDE_PANEL).After(kCapFade);
}

// Moves the panel halves and their lights by the same distance in the same time, each from its own
// centre, so they travel as one piece.
void cScene64::SlidePanel() {
  for (int id : {CMP_PANEL_UPPER, CMP_PANEL_LOWER, CMP_LIGHT_UPPER, CMP_LIGHT_LOWER}) {
    iGUIComponent* piece = Component(kRoom, id);
    Vec2 from;
    piece->GetCenter(&from);
    if (cGUITransform* move = piece->GetTransform())
      move->MoveTo(from, from + Vec2(0.0f, kSlideDrop), kSlideTime, -1, kEaseCubicInOut, true);
  }
  // The part takes clicks after 2.25 of the slide's 3 seconds. Counted from Solve that is 0.5 +
  // 0.25 + 2.25 = 3 seconds.
  Post(EV_SCENE_64_SHOW_MIRROR).After(kSlideTime * 0.75f);
}

void cScene64::ShowMirror() {
  Component(kRoom, CMP_MIRROR)->SetEnabled(true);
  PostSparkle(mirrorSparkle);
}

void cScene64::MirrorClicked() {
  // Both bits are set before the move to location 36 is posted, so they are already in place on
  // arrival.
  SetOwnBit(BIT_MIRROR_CLICKED);
  SetOwnBit(BIT_MIRROR_TAKEN);
  Post(EV_GOTO_SCENE_36).NextPass();
}

// Desc 0 shows the whole red row and desc 1 hides it; other values change nothing.
void cScene64::SetRedLamps(const cEvent& e) {
  if (e.desc != 0 && e.desc != 1) return;
  for (int i = 0; i <= kLampBudget; ++i) Component(kRoom, CMP_FIRST_RED_LAMP + i)->SetVisible(e.desc == 0);
}

void cScene64::ShineStart() {
  if (cGUITransform* pulse = Component(kRoom, CMP_GLOW)->GetTransform())
    pulse->Fade(0.0f, 1.0f, kEndless, -1, kEaseWaveTen);
}

// Runs when the cursor first touches the glow and again from Solve. Repeating it does no harm,
// since it only stops, disables and hides; the disabling keeps the hover from posting it over and
// over.
void cScene64::ShineStop() {
  iGUIComponent* glow = Component(kRoom, CMP_GLOW);
  glow->SetEnabled(false);
  if (cGUITransform* pulse = glow->GetTransform()) pulse->StopAll();
  glow->SetVisible(false);
}

REGISTER_CARTRIDGE(cScene64, cScene64::CART_SCENE_64)
