// Location 21's ball machine: two brooch halves open its door; five balls
// in a turnable port are shot by a spring hammer onto a spiral track with
// ten holes, and each ball that drops into its own hole opens the lock of
// its colour. With the five locks open the base gives the lighter.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor2_west/Scene21Ids.h"
#include "game/scenes/floor2_west/cScene21.h"

using namespace scene21;

namespace {

// Runs the ball machine as a chain of events: a handler does one step of the shot, then posts the
// next event or starts a movement that posts it when it ends. UpdateMachine works beside the chain
// every frame, moving a dragged hammer or port with the pointer and stepping the ball along the
// track. Both sides share selectedBall, power, rolling and shot, with -1 in selectedBall meaning
// that no ball is in play. Releasing the hammer or port switches the launcher off, and the step
// that ends the action switches it on again. Once the solved bit is set, the shot handlers return
// without effect.
constexpr int kRoom = cScene21::MENU_SCENE_21;
constexpr int kMachine = cScene21::MENU_SCENE_21_LOCK_PUZZLE;

// The port's rotation limits. Over the drag height of 0.1654 (0.3481 - 0.1827) they give portSlope
// = 1.525 / 0.1654, about 9.22 of rotation per world unit.
constexpr float kPortLowest = -0.75f;
constexpr float kPortHighest = 0.775f;
constexpr Vec2 kPortPivot{-0.1932f, 0.2624f};
// The hammer's x when fully pulled and at rest. kHammerRange must stay their difference, -0.1391 +
// 0.2218 = 0.0827, because the drag and the return both divide by it to get a fraction from 0 to
// 1.
constexpr float kHammerPulled = -0.2218f;
constexpr float kHammerRest = -0.1391f;
constexpr float kHammerRange = 0.0827f;
constexpr Vec2 kHammerRestCentre{-0.1391f, 0.2594f};
// Sets how much of the spring's texture is compressed into its window: the right-hand texture
// coordinate is 2.25 - 1.25 * s, so 2.25 with the hammer fully pulled (s = 0) and 1.0 at rest (s =
// 1).
constexpr float kSpringFactor = 1.25f;
constexpr Vec2 kTopOfTrack{0.1406f, 0.2600f};
// The same point as the third entry of kBallCentres, so an idle trail lies where that ball sits
// while the port is unturned.
constexpr Vec2 kTrailRest{-0.1090f, 0.2609f};
constexpr float kBallScale = 0.85f;
// Slightly longer than the 0.5 second shrink in DropBall, so BallDropped finds the ball at its
// final small size.
constexpr float kDropDelay = 0.55f;

constexpr const wchar_t* kBallPictures[5] = {L"ballGreen.png", L"ballRed.png", L"ballBlue.png", L"ballYellow.png",
                                             L"ballCyan.png"};
// Where the balls sit with the port at angle 0. The index is the same colour index as in
// kBallPictures and in the lock pairs of kLockHalves, so the three tables must keep one order.
constexpr Vec2 kBallCentres[5] = {
    {-0.1240f, 0.3135f}, {-0.1105f, 0.2879f}, {-0.1090f, 0.2609f}, {-0.1150f, 0.2338f}, {-0.1270f, 0.2112f}};

// The lock halves: component, pivot, open angle. Lock g (green, red, blue,
// yellow, cyan) is made of records 2g and 2g + 1 and belongs to ball 25 + g.
constexpr cScene21LockHalf kLockHalves[10] = {
    {-0.9f, {-0.4052f, 0.3736f}, 14, false}, {0.7f, {-0.3841f, 0.4007f}, 15, false},
    {0.85f, {0.3706f, -0.1932f}, 16, false}, {-0.8f, {0.3977f, -0.1661f}, 17, false},
    {1.6f, {-0.0128f, -0.1947f}, 18, false}, {-1.6f, {0.0173f, -0.1947f}, 19, false},
    {-0.75f, {0.3706f, 0.3992f}, 20, false}, {1.0f, {0.3947f, 0.3736f}, 21, false},
    {0.9f, {-0.3947f, -0.1722f}, 22, false}, {-1.0f, {-0.3676f, -0.1962f}, 23, false},
};

// The rows are split into three tables because BuildMachine adds the port, the balls and the
// hammer between them, and the order of creation is the drawing order.
constexpr cBuildRow kMachineRowsA[] = {
    cMenuRow{kMachine},
    cPictureRow{.id = 10, .picture = L"p_back0.jpg", .at = At(-0.5135f, 0.4819f)},
    cPictureRow{.id = 11, .picture = L"p_back1.png", .at = At(0.1917f, 0.4819f)},
    cPickupRow{.item = ITEM_LIGHTER, .picture = L"lighter.png", .at = At(-0.3150f, 0.2293f), .flags = kDisabled,
               .click = EV_SCENE_21_LIGHTER_CLICKED, .takenBit = cScene21::BIT_LIGHTER_TAKEN,
               .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_LIGHTER, .target = ITEM_LIGHTER, .at = {-0.0203f, 0.0248f}, .postNow = false},
    cPictureRow{.id = CMP_BASE, .picture = L"p_base.png", .at = At(-0.7706f, 0.4819f)},
    cPictureRow{.id = 16, .picture = L"lockRed0.png", .at = At(0.3060f, -0.1255f), .flags = kLinear},
    cPictureRow{.id = 17, .picture = L"lockRed1.png", .at = At(0.3285f, -0.1030f), .flags = kLinear},
    cPictureRow{.id = 18, .picture = L"lockBlue0.png", .at = At(-0.0368f, -0.1225f), .flags = kLinear},
    cPictureRow{.id = 19, .picture = L"lockBlue1.png", .at = At(-0.0038f, -0.1255f), .flags = kLinear},
    cPictureRow{.id = 22, .picture = L"lockCyan0.png", .at = At(-0.4232f, -0.1060f), .flags = kLinear},
    cPictureRow{.id = 23, .picture = L"lockCyan1.png", .at = At(-0.4022f, -0.1270f), .flags = kLinear},
    cPictureRow{.id = 20, .picture = L"lockYellow0.png", .at = At(0.3030f, 0.4308f), .flags = kLinear},
    cPictureRow{.id = 21, .picture = L"lockYellow1.png", .at = At(0.3270f, 0.4097f), .flags = kLinear},
    cPictureRow{.id = 14, .picture = L"lockGreen0.png", .at = At(-0.4232f, 0.4052f), .flags = kLinear},
    cPictureRow{.id = 15, .picture = L"lockGreen1.png", .at = At(-0.4067f, 0.4278f), .flags = kLinear},
};
constexpr cBuildRow kMachineRowsB[] = {
    cInMenuRow{kMachine},
    cPictureRow{.id = CMP_SHOT_BASE, .picture = L"shotBase.png", .at = At(-0.2729f, 0.3075f)},
    cPictureRow{.id = CMP_SPRING, .picture = L"spring.png", .at = CentreAt(-0.2067f, 0.2609f), .size = Pixels(86, 20)},
};
constexpr cSlotItem kBroochHalves[] = {{ITEM_BROOCH_LEFT, cScene21::BIT_BROOCH_FIRST},
                                       {ITEM_BROOCH_RIGHT, cScene21::BIT_BROOCH_SECOND}};
constexpr cBuildRow kMachineRowsC[] = {
    cInMenuRow{kMachine},
    cPictureRow{.id = CMP_MACHINE_DOOR_LEFT, .picture = L"p_doorLeft.png", .at = At(-0.4187f, 0.4819f), .flags = kHidden},
    cPictureRow{.id = CMP_MACHINE_DOOR_RIGHT, .picture = L"p_doorRight.png", .at = At(0.1210f, 0.4819f), .flags = kHidden},
    cPictureRow{.id = CMP_MACHINE_DOOR_LEFT_WIDE, .picture = L"p_doorLeft1.png", .at = At(-0.5135f, 0.4834f), .flags = kHidden},
    cPictureRow{.id = CMP_MACHINE_DOOR_RIGHT_WIDE, .picture = L"p_doorRight1.png", .at = At(0.4202f, 0.4834f), .flags = kHidden},
    cPictureRow{.id = CMP_BASE_OPEN_FIRST, .picture = L"p_baseOpen0.png", .at = At(-0.7706f, 0.4819f), .flags = kHidden},
    cPictureRow{.id = CMP_BASE_OPEN_FIRST + 1, .picture = L"p_baseOpen1.png", .at = At(-0.7706f, 0.4819f), .flags = kHidden},
    cPictureRow{.id = CMP_BASE_OPEN_LAST, .picture = L"p_baseOpen2.png", .at = At(-0.7706f, 0.4819f), .flags = kHidden},
    cPictureRow{.id = CMP_MACHINE_DOOR_CLOSED, .picture = L"p_doorClosed.png", .at = At(-0.7706f, 0.4819f)},
    cPictureRow{.id = CMP_BROOCH_LEFT, .picture = L"p_broch0.png", .at = At(-0.1947f, 0.1917f), .flags = kHidden},
    cPictureRow{.id = CMP_BROOCH_RIGHT, .picture = L"p_broch1.png", .at = At(-0.0053f, 0.1962f), .flags = kHidden},
    // The two brooch halves go in either order; the first in is the first bit's.
    cSlotRow{.id = CMP_MACHINE_DOOR, .hit = {-0.2458f, 0.2533f, 0.2203f, -0.0248f},
             .click = EV_SCENE_21_MACHINE_TARGET_CLICKED, .items = kBroochHalves, .bitsInOrder = true, .hint = L"hint0",
             .sound = SND_BROOCH},
    cSparkleRow{.window = 1043, .target = CMP_MACHINE_DOOR, .at = {-0.0068f, 0.0985f}},
};

// The order the hole hot spots are made in (drawing order; they draw nothing).
constexpr int kHoleMakingOrder[] = {45, 46, 47, 48, 49, 44, 50, 51, 52, 53};

void StopSound(int id) { Sound().StopSound(id, 0.0f); }
bool IsPlaying(int id) { return Sound().IsSoundPlaying(id); }
void SetVolume(int id, float volume) { Sound().SetSoundVolume(id, volume); }
void PlayOnce(int id, float volume, bool loop) { Sound().PlaySound(id, volume, 0.0f, 0.0f, 0, loop); }

// The events of one shot, from the hammer's release to the lock it opens;
// the solved machine cancels those still queued.
constexpr int kShotChain[] = {EV_SCENE_21_HAMMER_RETURN_STEP, EV_SCENE_21_HAMMER_RETURNED,
                              EV_SCENE_21_HAMMER_RELEASED,    EV_SCENE_21_LAUNCH_REQUEST,
                              EV_SCENE_21_LAUNCH_BALL,        EV_SCENE_21_BALL_ON_TRACK,
                              EV_SCENE_21_PORT_RELEASED,      EV_SCENE_21_PORT_SNAPPED,
                              EV_SCENE_21_BALL_AT_TOP,        EV_SCENE_21_HOLE_REACHED,
                              EV_SCENE_21_BALL_DROPPED,       EV_SCENE_21_OPEN_COLOUR_LOCK,
                              EV_SCENE_21_COLOUR_LOCK_OPENED, EV_SCENE_21_SHOW_BALL_SHADE};

// Gives the place where a component turned about a pivot really appears. The balls need it because
// the port and the track position them by rotation rather than by moving their centre.
Vec2 RotatedCentreOf(iGUIComponent* c) {
  Vec2 centre;
  c->GetRotatedCenter(&centre);
  return centre;
}

}  // namespace

// ---------------------------------------------------------------- Load

void cScene21::BuildMachine() {
  // The order of creation matters here: the doors and the closed door picture come after the port,
  // balls and hammer so that they cover them, and the hole hot spots come last.
  cGUIManager* gui = Gui();
  if (!gui) return;
  Build(kMachineRowsA);
  if (cButton* port = gui->AddButton(kMachine)) {
    cTexture* normal = Tex(L"ballport.png");
    port->Create(0, CMP_PORT, normal, Tex(L"ballportover.png"), Tex(L"ballportover.png"), Vec2(-0.2413f, 0.3571f),
                 GetTextureWorldSize(normal));
    port->SetPressEvent(EV_SCENE_21_PORT_PRESSED);
    port->SetHoverEvent(EV_CURSOR_FINGER);
    port->SetPixelHitTest(true, 0.0f);
    port->SetTextureFilter(kFilterLinear);
  }
  BuildMachineBalls();
  Build(kMachineRowsB);
  if (cButton* hammer = gui->AddButton(kMachine)) {
    cTexture* normal = Tex(L"shotHammer.png");
    hammer->Create(0, CMP_HAMMER, normal, Tex(L"shotHammerover.png"), Tex(L"shotHammerover.png"), Vec2(0.0f, 0.0f),
                   GetTextureWorldSize(normal));
    hammer->SetCenter(kHammerRestCentre);
    hammer->SetPressEvent(EV_SCENE_21_HAMMER_PRESSED);
    hammer->SetHoverEvent(EV_CURSOR_FINGER);
    hammer->SetPixelHitTest(true, 0.0f);
  }
  Build(kMachineRowsC);
  BuildMachineHoles();
  PostDialogFrame(kMachine, 700, 520, cFrameLook{512, 512, 318, false, false, true, false, false, false});
}

// The ball trail's four windows, then each ball and its shade.
void cScene21::BuildMachineBalls() {
  cGUIManager* gui = Gui();
  if (!gui) return;
  const Vec2 ballSize = GetTextureWorldSize(Tex(L"ballBlue.png"));
  const Vec2 small(ballSize.x * kBallScale, ballSize.y * kBallScale);
  for (int k = 0; k < 4; ++k)
    if (cWindow* trail = gui->AddWindow(kMachine)) {
      // The trail windows have no picture yet; LaunchBall gives them the picture of the ball it
      // shoots.
      trail->Create(0, CMP_TRAIL + k, GetNullTexture(), Vec2(0.0f, 0.0f), small);
      trail->SetCenter(kTrailRest);
      trail->SetTextureFilter(kFilterLinear);
      // Alpha rises 0.10, 0.15, 0.20, 0.25 from window 0 to window 3. UpdateTrail puts the newest
      // position in window 3, so the trail fades away behind the ball.
      trail->PushAlphaModifier(0.1f + 0.05f * float(k));
      trail->SetVisible(false);
    }
  for (int b = 0; b < 5; ++b) {
    cTexture* picture = Tex(kBallPictures[b]);
    const Vec2 size = GetTextureWorldSize(picture);
    for (int shade = 0; shade < 2; ++shade) {
      cWindow* ball = gui->AddWindow(kMachine);
      if (!ball) continue;
      // A shade has its ball's id plus CMP_SHADE_OFFSET; the shot handlers find it by that sum.
      ball->Create(0, CMP_FIRST_BALL + b + shade * CMP_SHADE_OFFSET, picture, Vec2(0.0f, 0.0f),
                   Vec2(size.x * kBallScale, size.y * kBallScale));
      ball->SetCenter(kBallCentres[b]);
      ball->SetTextureFilter(kFilterLinear);
      if (shade) {
        ball->SetColor(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f);
        ball->SetVisible(false);
      }
      // Saves the ball at its place for port angle 0. BallDropped and MachineSolved restore this
      // state and then turn the ball by the port's current rotation, so it must be taken before
      // anything moves the ball.
      ball->SaveState();
    }
  }
}

// The holes' hot spots: circles that draw nothing.
void cScene21::BuildMachineHoles() {
  cGUIManager* gui = Gui();
  if (!gui) return;
  // The records follow the order of kHoles, and their index is what the rolling shot reports. The
  // angle about the spiral's centre is kept because DropBall uses it to put the ball exactly on
  // the hole.
  for (size_t i = 0; i < holes.size(); ++i) {
    holes[i] = cScene21Hole{kHoles[i].position, true, kHoles[i].component,
                            AngleAbout(kSpiralCentre, kHoles[i].position)};
  }
  for (int component : kHoleMakingOrder) {
    // Each id in kHoleMakingOrder must have an entry in kHoles, since the record found here
    // supplies the hot spot's position.
    const auto hole = std::find_if(holes.begin(), holes.end(),
                                   [component](const cScene21Hole& h) { return h.componentId == component; });
    cHotlink* spot = gui->AddHotlink(kMachine);
    if (!spot) continue;
    spot->Create(0, component, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
    spot->SetHitCircle(hole->position, component == 53 ? 0.005f : 0.01f, false);
  }
}

// ---------------------------------------------------------------- Activate

void cScene21::ResetMachine() {
  hammerDragging = false;
  releasePoint = Vec2(0.0f, 0.0f);
  power = 0;
  returnDuration = 0.25f;
  hammerReturn.Stop();
  // The third ball is the one in line with the hammer while the port is at angle 0: its y is
  // 0.2609 and the hammer's is 0.2594. This has to agree with portAngle = 0 below.
  selectedBall = CMP_FIRST_BALL + 2;
  trailing = trailFading = false;
  trailTimer.Reset();
  trailFadeTimer.Reset();
  rolling = false;
  shot = cRollingShot();
  entry = Vec2(0.3360f, 0.0444f);
  stepTimer.Reset();
  rollClock.Reset();
  portDragging = false;
  portAngle = 0.0f;
  portY0 = 0.1827f;
  portY1 = 0.3481f;
  // Needs portY0 and portY1 set first. PortPressed later moves both limits but keeps their
  // distance, so the slope stays valid for the whole visit.
  portSlope = (kPortHighest - kPortLowest) / (portY1 - portY0);
  flightTime = 0.75f;
  rememberedBallSize = Vec2(0.0f, 0.0f);
  // Starts with all ten halves closed; MachineStaysSolved marks them open again when the puzzle
  // was solved earlier.
  std::copy(std::begin(kLockHalves), std::end(kLockHalves), lockHalves.begin());
  // Reads selectedBall, so it must come after that field is set above.
  trail.fill(CentreOf(Component(kMachine, selectedBall)));
  // The launcher and holes stay off until MachineStaysOpen or MachineReady turns them on, so
  // nothing reacts behind the closed door.
  EnableLauncher(false);
  EnableHoles(false);
}

// What the bits restore: the machine open, and solved.
void cScene21::MachineStaysOpen() {
  EnableLauncher(true);
  EnableHoles(true);
}

void cScene21::MachineStaysSolved() {
  EnableLauncher(false);
  // Relies on the ids from CMP_PORT to CMP_HAMMER being one unbroken run of components, because
  // every number between them is looked up. BaseOpens uses the same run.
  for (int id = CMP_PORT; id <= CMP_HAMMER; ++id) Component(kMachine, id)->SetVisible(false);
  for (cScene21LockHalf& half : lockHalves) {
    // Sets the open angle at once, without the 0.1 second turn that OpenColourLock plays.
    Component(kMachine, half.componentId)->SetRotationAbout(half.openAngle, half.pivot);
    half.open = true;
  }
}

// ---------------------------------------------------------------- helpers

void cScene21::EnableLauncher(bool on) {
  for (int id : {CMP_PORT, CMP_HAMMER}) Component(kMachine, id)->SetEnabled(on);
}

void cScene21::EnableHoles(bool on) {
  // The record's flag and the hot spot's state are changed together, here and in TrackStep, so
  // that IsHoleEnabled agrees with the component.
  for (cScene21Hole& hole : holes) {
    hole.enabled = on;
    Component(kMachine, hole.componentId)->SetEnabled(on);
  }
}

float cScene21::MachineVolume() {
  cGUIManager* gui = Gui();
  // A ball goes on rolling after the close-up is closed, so its sounds drop to 0.05 instead of
  // stopping.
  return gui && gui->IsMenuShown(kMachine) ? 1.0f : 0.05f;
}

// ---------------------------------------------------------------- the door and the solved machine

void cScene21::OpenMachine() {
  // Undone by ClearMapPuzzle(0) in LighterTaken, so the entry stays until the lighter is taken.
  Record()->SetMapPuzzle(0);
  OpenCloseUp(kMachine);
  // A solved machine whose lighter still lies there is in puzzle mode
  // again too; its skip then changes nothing.
  if (Bit(BIT_BROOCH_FIRST) && Bit(BIT_BROOCH_SECOND)) EnterMachinePuzzleMode();
  Post(EV_ADD_JOURNAL_ENTRY).Desc(21).After(0.5f);
}

void cScene21::EnterMachinePuzzleMode() { EnterPuzzleMode(L"help", GetValues().puzzle.helpAt); }

// A brooch half went in (the door's slot took it): the first shows by its
// bit's rule, the second opens the machine's doors.
void cScene21::BroochIn() {
  // The slot sets its bits in the order the halves go in, whichever half comes first, so the
  // second bit alone tells that both are in.
  if (!Bit(BIT_BROOCH_SECOND)) return;
  Component(kMachine, CMP_BROOCH_RIGHT)->SetVisible(true);
  StartDoorsOpening();
}

void cScene21::MachineDoorsOpen() {
  RestartSound(SND_MACHINE_DOOR);
  EnterMachinePuzzleMode();
  Component(kRoom, CMP_MACHINE_OPENED)->SetVisible(true);
  // The brooch pictures go together with the closed door they are set in; otherwise they would
  // hang in the opening between the doors.
  for (int c : {CMP_MACHINE_DOOR_CLOSED, CMP_BROOCH_LEFT, CMP_BROOCH_RIGHT}) Component(kMachine, c)->SetVisible(false);
  for (int c : {CMP_MACHINE_DOOR_LEFT, CMP_MACHINE_DOOR_RIGHT}) Component(kMachine, c)->SetVisible(true);
}

void cScene21::MachineDoorsWide() {
  for (int c : {CMP_MACHINE_DOOR_LEFT, CMP_MACHINE_DOOR_RIGHT}) Component(kMachine, c)->SetVisible(false);
  for (int c : {CMP_MACHINE_DOOR_LEFT_WIDE, CMP_MACHINE_DOOR_RIGHT_WIDE}) Component(kMachine, c)->SetVisible(true);
}

void cScene21::MachineReady() {
  // The machine can already be solved when the doors have finished opening, because SolvePuzzle
  // asks only for the two brooch bits. In that case the launcher and holes must stay off.
  EnableLauncher(!Bit(BIT_MACHINE_SOLVED));
  EnableHoles(!Bit(BIT_MACHINE_SOLVED));
  EnterMachinePuzzleMode();
  EntryRemark(BIT_MACHINE_REMARK, 0.5f);
}

// The base opens in three pictures, then the lighter can be taken.
void cScene21::BaseOpens() {
  for (int c = CMP_PORT; c <= CMP_HAMMER; ++c) Component(kMachine, c)->SetVisible(false);
  Component(kRoom, CMP_MACHINE_SOLVED)->SetVisible(true);
  Component(kMachine, CMP_BASE)->SetVisible(false);
  Component(kMachine, CMP_BASE_OPEN_FIRST)->SetVisible(true);
}

void cScene21::BaseOpensMore() {
  Component(kMachine, CMP_BASE_OPEN_FIRST)->SetVisible(false);
  Component(kMachine, CMP_BASE_OPEN_FIRST + 1)->SetVisible(true);
}

void cScene21::BaseOpenWide() {
  Component(kMachine, CMP_BASE_OPEN_FIRST + 1)->SetVisible(false);
  Component(kMachine, CMP_BASE_OPEN_LAST)->SetVisible(true);
}

void cScene21::LighterReady() {
  // A lighter taken earlier must not be enabled a second time.
  if (Bit(BIT_LIGHTER_TAKEN)) return;
  EnableWithSparkle(kMachine, ITEM_LIGHTER, SPARKLE_LIGHTER);
}

void cScene21::ColourLockTurns(const cEvent& e) {
  // The event's desc is the ball's component id, posted by BallDropped, not a lock or hole index.
  if (!Bit(BIT_MACHINE_SOLVED)) OpenColourLock(e.desc, true);
}

void cScene21::ColourLockOpened() {
  if (Bit(BIT_MACHINE_SOLVED)) return;
  // Puts both halves of all five locks to the test, so the balls can be brought home in whatever
  // order the player likes.
  if (std::all_of(lockHalves.begin(), lockHalves.end(), [](const cScene21LockHalf& h) { return h.open; })) {
    Post(EV_SCENE_21_MACHINE_SOLVED);
    return;
  }
  // The launcher has been off since the hammer was released, and TrackStep disabled each hole the
  // ball reached. Both come back here for the next ball.
  EnableLauncher(true);
  EnableHoles(true);
}

void cScene21::LighterTaken() {
  Component(kRoom, CMP_MACHINE)->SetEnabled(false);
  Record()->ClearMapPuzzle(0);
}

void cScene21::OpenColourLock(int ball, bool followUp) {
  // Turns the ball's id into its lock: ball 27 gives g = 2, the blue lock, made of records 4 and 5
  // and components 18 and 19.
  const int g = ball - CMP_FIRST_BALL;
  if (g < 0 || g > 4) return;
  for (int r : {2 * g, 2 * g + 1}) {
    cScene21LockHalf& half = lockHalves[size_t(r)];
    // A lock turns open once: a late drop into its hole turns nothing further.
    if (half.open) continue;
    if (cGUITransform* turn = Component(kMachine, half.componentId)->GetTransform())
      turn->RotateAboutBy(half.pivot, half.openAngle, 0.1f, -1);
    half.open = true;
  }
  // Posted even when the lock was already open, because ColourLockOpened is what gives the
  // launcher back after a hit. The 0.1 seconds match the turn above.
  if (followUp) Post(EV_SCENE_21_COLOUR_LOCK_OPENED).After(0.1f);
}

// Ends a shot in flight: its queued events and the hammer's return do not
// come any more, so nothing of it reaches the machine once it is solved.
void cScene21::StopShot() {
  cEventManager& events = Events();
  for (int id : kShotChain) {
    events.ConsumeFromLog(id);
    events.CancelQueued(id);
  }
  // The running timer would otherwise go on posting return steps after the queued ones were
  // cancelled.
  hammerReturn.Stop();
  hammerDragging = portDragging = false;
}

void cScene21::SolvePuzzle() {
  if (!Bit(BIT_BROOCH_FIRST) || !Bit(BIT_BROOCH_SECOND)) return;  // the door is still shut
  StopShot();
  EnableLauncher(false);
  EnableHoles(false);
  // No follow-up is asked for, since the solved event is posted once below rather than after each
  // lock.
  for (int g = 0; g < 5; ++g) OpenColourLock(CMP_FIRST_BALL + g, false);
  // Waits as long as the locks take to turn, so the base does not open before they have.
  Post(EV_SCENE_21_MACHINE_SOLVED).After(0.1f);
}

void cScene21::MachineSolved() {
  // Solved once: a second solve (a skip and the last lock together) does nothing.
  if (Bit(BIT_MACHINE_SOLVED)) return;
  RestartSound(SND_SOLVED, MachineVolume());
  StopShot();
  // After the last ball drops into its own hole selectedBall is -1 and there is no flight to stop;
  // after a skip a ball may still be moving, and its movement would pull it away from the place
  // restored below.
  if (selectedBall >= 0) {
    for (int id : {selectedBall, selectedBall + CMP_SHADE_OFFSET})
      if (cGUITransform* t = Component(kMachine, id)->GetTransform()) t->StopAll();
    Component(kMachine, selectedBall + CMP_SHADE_OFFSET)->SetVisible(false);
  }
  StopSound(SND_ROLLING);
  rolling = false;
  shot = cRollingShot();
  PuzzleSolved();  // bit 6 and EV_PUZZLE_SOLVED
  EnableLauncher(false);
  EnableHoles(false);
  for (int k = 0; k < 4; ++k) Component(kMachine, CMP_TRAIL + k)->SetVisible(false);
  // The saved ball places belong to port angle 0, so each restored ball has to be turned by the
  // angle the port has now.
  const float portRotation = Component(kMachine, CMP_PORT)->GetRotation();
  for (int b = CMP_FIRST_BALL; b < CMP_FIRST_BALL + 5; ++b) {
    iGUIComponent* ball = Component(kMachine, b);
    // Has to be read before RestoreState, which may bring the alpha back. A ball that vanished in
    // its hole then fades in from 0, while one still in the port fades from the alpha it has.
    const bool wasGone = ball->GetAlpha() <= 0.0f;
    ball->RestoreState();
    if (wasGone) ball->SetAlpha(0.0f);
    ball->SetRotationAbout(portRotation, kPortPivot);
    // The remembered size is zero until a first ball has dropped; the restored size is then kept.
    if (rememberedBallSize.x > 0.0f) ball->SetSizeKeepCenter(rememberedBallSize);
    if (cGUITransform* fade = ball->GetTransform()) fade->Fade(ball->GetAlpha(), 1.0f, 0.125f, -1);
  }
  StartBaseOpening();
}

// ---------------------------------------------------------------- a shot
// Once the machine is solved no shot event moves anything.

void cScene21::PortPressed() {
  if (ShotOver() || Events().WasPostedThisFrame(EV_SCENE_21_HAMMER_PRESSED))
    return;  // the hammer takes the press
  Vec2 p;
  GetMouseWorldPos(&p);
  const float q = Component(kMachine, CMP_PORT)->GetRotation();
  // Shifts the drag limits so that the pointer's present height stands for the port's present
  // angle, and the port does not jump when grabbed. With the port at 0 and the pointer at y =
  // 0.27, portY0 = 0.27 - 0.75 / 9.22, about 0.1887.
  portY0 = p.y - (q - kPortLowest) / portSlope;
  // The same 0.1654 span that portSlope was computed from.
  portY1 = portY0 + 0.1654f;
  portDragging = true;
}

void cScene21::HammerPressed() {
  if (!ShotOver()) hammerDragging = true;
}

// The button's release: the ring lock's drag ends, a pulled hammer or a
// turned port lets go.
void cScene21::MouseReleased() {
  EndDrag();
  if (hammerDragging) {
    hammerDragging = false;
    releasePoint = CentreOf(Component(kMachine, CMP_HAMMER));
    // Power comes from where the hammer stands, not from the pointer, which may be far outside the
    // hammer's travel. It is limited to 0 to 10, and 0 means that no ball will be launched.
    power = std::clamp(PowerAt(releasePoint.x), 0, 10);
    EnableLauncher(false);
    Post(EV_SCENE_21_HAMMER_RELEASED);
  }
  if (portDragging) {
    portDragging = false;
    EnableLauncher(false);
    Post(EV_SCENE_21_PORT_RELEASED);
  }
}

void cScene21::PortReleased() {
  if (ShotOver()) return;
  // A snap index below 0 is treated as the first position, so the table and ball lookups below
  // stay in range.
  const int i = std::max(0, SnapIndex(portAngle));
  const int ball = CMP_FIRST_BALL + i;
  // LaunchBall disables the ball it shoots, and a ball that went into its own hole is not
  // restored, so turning its empty place to the hammer selects nothing.
  selectedBall = Component(kMachine, ball)->IsEnabled() ? ball : -1;
  // Every one of these turns carries the snapped event, so PortSnapped can run several times for
  // one release; it only enables the launcher, which does no harm when repeated.
  for (int c = CMP_PORT; c <= CMP_FIRST_BALL + 4; ++c)
    if (cGUITransform* turn = Component(kMachine, c)->GetTransform())
      turn->RotateAbout(kPortPivot, portAngle, kSnapAngles[size_t(i)], 0.25f, EV_SCENE_21_PORT_SNAPPED, kEaseCubicInOut);
  portAngle = kSnapAngles[size_t(i)];
}

void cScene21::PortSnapped() {
  if (!ShotOver()) EnableLauncher(true);
}

void cScene21::HammerReleased() {
  if (ShotOver()) return;
  // Volume grows with power up to 4 and then stays full: power 2 plays at 0.5, power 7 at 1.0.
  RestartSound(SND_SPRING, power <= 4 ? float(power) / 4.0f : 1.0f);
  hammerReturn.Start(returnDuration, 0.01f, EV_SCENE_21_HAMMER_RETURN_STEP, nullptr, -1, EV_SCENE_21_HAMMER_RETURNED);
}

void cScene21::HammerReturnStep() {
  if (ShotOver()) return;
  // f is where the hammer was let go, 0 fully pulled and 1 at rest, and s runs from there to 1.
  // Released halfway (f = 0.5), at half of the return s is 0.75: the texture coordinate is 2.25 -
  // 0.9375 = 1.3125 and the hammer stands at x = -0.1598.
  const float f = (releasePoint.x - kHammerPulled) / kHammerRange;
  const float s = Lerp(f, 1.0f, hammerReturn.GetProgress());
  iGUIComponent* spring = Component(kMachine, CMP_SPRING);
  spring->SetTexCoord(3, Vec2(2.25f - kSpringFactor * s, 0.0f));
  spring->SetTexCoord(2, Vec2(2.25f - kSpringFactor * s, 1.0f));
  Component(kMachine, CMP_HAMMER)->SetCenter(Vec2(kHammerPulled + kHammerRange * s, kHammerRestCentre.y));
}

void cScene21::HammerReturned() {
  if (ShotOver()) return;
  // With no power or no ball the shot ends here, so the launcher must be given back at once.
  if (power != 0 && selectedBall >= 0)
    Post(EV_SCENE_21_LAUNCH_REQUEST);
  else
    EnableLauncher(true);
}

void cScene21::LaunchRequested() {
  if (!ShotOver()) Post(EV_SCENE_21_LAUNCH_BALL);
}

void cScene21::ShowBallShade(const cEvent& e) {
  if (!ShotOver()) Component(kMachine, e.desc + CMP_SHADE_OFFSET)->SetVisible(true);
}

void cScene21::BallAtTop() {
  if (ShotOver() || selectedBall < 0) return;
  iGUIComponent* ball = Component(kMachine, selectedBall);
  const Vec2 c = CentreOf(ball);
  const Vec2 v(entry.x - c.x, entry.y - c.y);
  // The control points lie at thirds of the straight line, pushed right and up so that the ball
  // swings out in an arc. From the top of the track (0.1406, 0.2600) to the entry (0.3360, 0.0444)
  // they are about (0.281, 0.233) and (0.341, 0.136).
  const Vec2 p1(c.x + v.x / 3.0f + 0.075f, c.y + v.y / 3.0f + 0.045f);
  const Vec2 p2(c.x + 2.0f * v.x / 3.0f + 0.07f, c.y + 2.0f * v.y / 3.0f + 0.02f);
  const float time = flightTime * 1.5f;
  if (cGUITransform* t = ball->GetTransform()) t->MoveAlongCurve(c, p1, p2, entry, time, EV_SCENE_21_BALL_ON_TRACK, 0, true);
  // The shade follows the same curve but posts no event, so BallOnTrack runs once for a shot.
  if (cGUITransform* t = Component(kMachine, selectedBall + CMP_SHADE_OFFSET)->GetTransform())
    t->MoveAlongCurve(c, p1, p2, entry, time, -1, 0, true);
}

void cScene21::BallOnTrack() {
  if (ShotOver()) return;
  rolling = true;
  stepTimer.Reset();
  rollClock.Reset();
  shot = cRollingShot(power);
  if (selectedBall < 0) return;
  iGUIComponent* ball = Component(kMachine, selectedBall);
  // Rotation left over from the port must go before the ball is put on the entry, because
  // TrackStep turns it about the spiral's centre from there.
  ball->SetRotation(0.0f);
  ball->SetCenter(entry);
}

void cScene21::HoleReached(const cEvent& e) {
  // Here desc is the index of a hole record; in BallDroppedIn it is the hole's component id.
  if (!ShotOver()) DropBall(e.desc);
}

void cScene21::BallDroppedIn(const cEvent& e) {
  if (!ShotOver()) BallDropped(e.desc);
}

void cScene21::LaunchBall() {
  if (ShotOver()) return;
  if (!IsPlaying(SND_ROLLING)) PlayOnce(SND_ROLLING, 1.0f, true);
  if (selectedBall < 0) return;
  iGUIComponent* ball = Component(kMachine, selectedBall);
  ball->SetEnabled(false);
  // The visible place is read before the rotation is cleared; afterwards the port's turn would be
  // lost and the ball would start from its unturned place.
  const Vec2 c = RotatedCentreOf(ball);
  const float q = ball->GetRotation();
  // Its place no longer hangs on the port's pivot.
  ball->SetRotation(0.0f);
  ball->SetCenter(c);
  ball->SetRotation(q);
  const float dx = kTopOfTrack.x - c.x;
  const Vec2 p1(c.x + dx / 3.0f, c.y + 0.005f);
  const Vec2 p2(c.x + 2.0f * dx / 3.0f, c.y + 0.0025f);
  if (cGUITransform* t = ball->GetTransform())
    t->MoveAlongCurve(c, p1, p2, kTopOfTrack, flightTime, EV_SCENE_21_BALL_AT_TOP, 0, true);
  // The shade becomes visible through a queued event, after the lines below have moved it to the
  // ball.
  Events().QueueEvent(EV_SCENE_21_SHOW_BALL_SHADE, nullptr, selectedBall);
  iGUIComponent* shade = Component(kMachine, selectedBall + CMP_SHADE_OFFSET);
  shade->SetCenter(c);
  if (cGUITransform* t = shade->GetTransform()) {
    t->MoveAlongCurve(c, p1, p2, kTopOfTrack, flightTime, -1, 0, true);
    // The fade's 100000 seconds far outlast a shot, so it ends only when stopped: StopAll in
    // BeginSlowing does this, or in MachineSolved for the selected ball.
    t->Fade(0.0f, 1.0f, 100000.0f, -1, kEaseWaveTen);
  }
  trailing = true;
  trailTimer.Reset();
  cTexture* picture = nullptr;
  if (cWindow* w = ball->AsWindow()) picture = w->GetTexture();
  for (int k = 0; k < 4; ++k) {
    iGUIComponent* trailWindow = Component(kMachine, CMP_TRAIL + k);
    trailWindow->SetVisible(true);
    if (cWindow* w = trailWindow->AsWindow(); w && picture) w->SetTexture(picture);
  }
}

void cScene21::DropBall(int holeRecord) {
  if (selectedBall < 0 || holeRecord < 0 || holeRecord >= int(holes.size())) return;
  iGUIComponent* ball = Component(kMachine, selectedBall);
  cGUITransform* t = ball->GetTransform();
  const cScene21Hole& hole = holes[size_t(holeRecord)];
  // The same event means two things: a ball that still has power bounces over the hole and rolls
  // on, and a slowed one falls in and ends the roll.
  if (!shot.IsSlowing()) {
    // It bounces over the hole: swells to 1.6 times its size and back.
    RestartSound(SND_BOUNCE, MachineVolume());
    if (t) t->ScaleBy(Vec2(1.6f, 1.6f), 0.15f, -1, kEaseThereAndBack, 0.01f);
    return;
  }
  StopSound(SND_ROLLING);
  rolling = false;
  shot = cRollingShot();
  // Kept before the shrink starts, because BallDropped grows the ball back to this size.
  rememberedBallSize = *ball->GetSize();
  ball->SetRotationAbout(hole.angle, kSpiralCentre);
  if (t) {
    const Vec2 quarter(rememberedBallSize.x / 4.0f, rememberedBallSize.y / 4.0f);
    t->ResizeTo(rememberedBallSize, quarter, 0.5f, -1);
    t->Fade(1.0f, 0.0f, 0.25f, -1);
  }
  // Ball and hole match by id: a ball's own hole is the ball's component id plus kOwnHoleOffset.
  const bool own = hole.componentId == selectedBall + kOwnHoleOffset;
  RestartSound(own ? SND_OWN_HOLE : SND_WRONG_HOLE, MachineVolume());
  Post(EV_SCENE_21_BALL_DROPPED).Desc(hole.componentId).After(kDropDelay);
}

void cScene21::BallDropped(int holeComponent) {
  if (selectedBall < 0) return;
  if (holeComponent == selectedBall + kOwnHoleOffset) {
    const int ball = selectedBall;
    // Cleared before the lock turns, so later steps no longer move the dropped ball; its id
    // travels in the event instead. The launcher stays off until ColourLockOpened.
    selectedBall = -1;
    Post(EV_SCENE_21_OPEN_COLOUR_LOCK).Desc(ball);
    return;
  }
  // A wrong hole: the ball comes back to the port.
  iGUIComponent* ball = Component(kMachine, selectedBall);
  // The shrunken size is read before RestoreState so that the ball can reappear in the port small
  // and transparent and grow back from there.
  const Vec2 s = *ball->GetSize();
  const float q = Component(kMachine, CMP_PORT)->GetRotation();
  ball->RestoreState();
  ball->SetAlpha(0.0f);
  ball->SetSizeKeepCenter(s);
  ball->SetRotationAbout(q, kPortPivot);
  if (cGUITransform* t = ball->GetTransform()) {
    t->ResizeTo(s, rememberedBallSize, 0.15f, -1);
    t->Fade(0.0f, 1.0f, 0.075f, -1);
  }
  Component(kMachine, selectedBall + CMP_SHADE_OFFSET)->SetCenter(RotatedCentreOf(ball));
  EnableLauncher(true);
  EnableHoles(true);
}

// ---------------------------------------------------------------- every frame

void cScene21::UpdateMeter() {
  // Holds the peak of the pointer's speed and lets it run down, which gives the drag sounds a
  // volume that swells and dies away. A move of 0.004 in one frame gives 150 * 0.004 = 0.6; from
  // about 0.0067 on it is capped at 1.
  meter.UpdateDown();
  if (meter.GetTime() <= 0.05f) meter.SetTime(0.0f);
  pointerBefore = pointerNow;
  GetMouseWorldPos(&pointerNow);
  const float m = 150.0f * Vec2Distance(&pointerNow, &pointerBefore);
  if (meter.GetTime() < m) meter.SetTime(m);
  if (meter.GetTime() > 1.0f) meter.SetTime(1.0f);
}

void cScene21::UpdateMachine() {
  cGUIManager* gui = Gui();
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  const float volume = meter.GetTime();
  // Dragging works only while the close-up is open, but the roll further down goes on without it,
  // so a shot still finishes after the player leaves.
  if (gui && gui->IsMenuShown(kMachine)) {
    if (!hammerDragging) {
      StopSound(SND_HAMMER_DRAG);
    } else {
      if (!IsPlaying(SND_HAMMER_DRAG)) PlayOnce(SND_HAMMER_DRAG, 1.0f, false);
      SetVolume(SND_HAMMER_DRAG, volume);
      const float x = std::clamp(pointer.x, kHammerPulled, kHammerRest);
      iGUIComponent* hammer = Component(kMachine, CMP_HAMMER);
      hammer->SetCenter(Vec2(x, CentreOf(hammer).y));
      const float t = (x - kHammerPulled) * kSpringFactor / kHammerRange;
      iGUIComponent* spring = Component(kMachine, CMP_SPRING);
      spring->SetTexCoord(3, Vec2(2.25f - t, 0.0f));
      spring->SetTexCoord(2, Vec2(2.25f - t, 1.0f));
    }
    if (!portDragging) {
      StopSound(SND_PORT_DRAG);
    } else {
      if (!IsPlaying(SND_PORT_DRAG)) PlayOnce(SND_PORT_DRAG, 1.0f, false);
      SetVolume(SND_PORT_DRAG, volume);
      const float y = std::clamp(pointer.y, portY0, portY1);
      // The lower limit gives -0.75 and the upper one 0.775, whatever height the port was grabbed
      // at.
      portAngle = (y - portY0) * portSlope + kPortLowest;
      for (int c = CMP_PORT; c <= CMP_FIRST_BALL + 4; ++c) Component(kMachine, c)->SetRotationAbout(portAngle, kPortPivot);
    }
  } else if (IsPlaying(SND_ROLLING)) {
    SetVolume(SND_ROLLING, 0.05f);
  }
  if (rolling) {
    if (selectedBall < 0) {
      StopSound(SND_ROLLING);
    } else {
      if (!IsPlaying(SND_ROLLING)) PlayOnce(SND_ROLLING, 1.0f, true);
      stepTimer.Update();
      rollClock.Update();
      // At most one step is taken in a frame. A slow frame does not slow the ball, since Advance
      // is given the clock's elapsed time and not a count of steps.
      if (stepTimer.GetTime() > 0.01f) {
        stepTimer.Reset();
        TrackStep();
      }
    }
  }
  UpdateTrail();
}

// The roll is the model's shot; the machine shows it and answers its holes.
void cScene21::TrackStep() {
  cGUIManager* gui = Gui();
  const bool shown = gui && gui->IsMenuShown(kMachine);
  // Full volume while the ball has power, half once it rolled slow a step.
  if (shown && IsPlaying(SND_ROLLING)) SetVolume(SND_ROLLING, shot.IsSlowing() ? 0.5f : 1.0f);
  const cRollingShot::cStep step = shot.Advance(rollClock.GetTime());
  if (step.slowedNow) BeginSlowing();
  iGUIComponent* ball = Component(kMachine, selectedBall);
  // The model gives an offset from the entry and an angle; placing the ball at that offset and
  // turning it about the spiral's centre makes the spiral path.
  ball->SetCenter(Vec2(entry.x + step.radius, entry.y));
  ball->SetRotationAbout(step.angle, kSpiralCentre);
  Component(kMachine, selectedBall + CMP_SHADE_OFFSET)->SetCenter(RotatedCentreOf(ball));
  if (step.noHoleLeft) {
    LogErrorWithEvents(kSource, kLineNoHole);
    return;
  }
  if (step.hole < 0) return;
  // A hole reached once is switched off for the rest of the shot. BallDropped or ColourLockOpened
  // switches all of them on again.
  holes[size_t(step.hole)].enabled = false;
  Component(kMachine, holes[size_t(step.hole)].componentId)->SetEnabled(false);
  Post(EV_SCENE_21_HOLE_REACHED).Desc(step.hole);
}

// Out of power: the ball rolls on at half speed from a clock started again,
// its shade and trail go.
void cScene21::BeginSlowing() {
  // TrackStep calls this after Advance, so the restarted clock counts from the next step on.
  rollClock.Reset();
  iGUIComponent* shade = Component(kMachine, selectedBall + CMP_SHADE_OFFSET);
  shade->SetVisible(false);
  if (cGUITransform* t = shade->GetTransform()) t->StopAll();
  trailFading = true;
  trailFadeTimer.Reset();
}

void cScene21::UpdateTrail() {
  trailTimer.Update();
  if (trailing && trailTimer.GetTime() > 0.05f) {
    trailTimer.Reset();
    if (selectedBall >= 0) {
      // Moves the samples down by one, the oldest in window 0. Samples are at least 0.05 seconds
      // apart, so window 0 trails the newest by 0.15 seconds or more.
      for (int k = 0; k < 3; ++k) {
        trail[size_t(k)] = trail[size_t(k) + 1];
        Component(kMachine, CMP_TRAIL + k)->SetCenter(trail[size_t(k)]);
      }
      trail[3] = RotatedCentreOf(Component(kMachine, selectedBall));
      Component(kMachine, CMP_TRAIL + 3)->SetCenter(trail[3]);
    }
  }
  trailFadeTimer.Update();
  // The shades copy the balls' sizes every frame, so a shade swells along with its ball in a
  // bounce.
  cGUIManager* gui = Gui();
  if (gui && gui->IsMenuShown(kMachine))
    for (int b = CMP_FIRST_BALL; b < CMP_FIRST_BALL + 5; ++b)
      Component(kMachine, b + CMP_SHADE_OFFSET)->SetSizeKeepCenter(*Component(kMachine, b)->GetSize());
  if (!trailFading || trailFadeTimer.GetTime() <= 0.05f) return;
  trailFadeTimer.Reset();
  // Hides one window per pass, the faintest and oldest first. Four passes empty the trail, and the
  // fifth finds none visible and falls through to the reset below.
  for (int k = 0; k < 4; ++k) {
    iGUIComponent* w = Component(kMachine, CMP_TRAIL + k);
    if (!w->IsVisible()) continue;
    w->SetVisible(false);
    return;
  }
  trailing = trailFading = false;
  trail.fill(kTrailRest);
  for (int k = 0; k < 4; ++k) Component(kMachine, CMP_TRAIL + k)->SetCenter(kTrailRest);
}
