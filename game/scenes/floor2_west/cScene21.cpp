/*
 * Runs a room with three doors, a ring lock on the right door and a machine that takes two brooch
 * halves and gives up a lighter. Constant tables describe the pictures, the effects of the saved
 * bits, the timed sequences and the hints; kValues gathers them for the base class, and kHandlers
 * leads each event to its method. Progress lives in the bits, while flags such as centreDoorGuard
 * last for one visit and are cleared in ResetVisitState. BuildMenus must keep its order, since the
 * room's rows and hand-made meshes are layered by it. UpdateScene then moves the lights and
 * shadows each frame.
 */
#include "game/scenes/floor2_west/cScene21.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor2_west/Scene21Ids.h"

using namespace scene21;

namespace {

constexpr int kRoom = cScene21::MENU_SCENE_21;
constexpr int kLock = cScene21::MENU_SCENE_21_DOOR_LOCK;
constexpr int kMachine = cScene21::MENU_SCENE_21_LOCK_PUZZLE;

// ---------------------------------------------------------------- the room

constexpr cDoorRow kLeftDoor{.id = CMP_LEFT_DOOR, .hit = {-0.7194f, 0.3255f, -0.5450f, -0.2984f},
                             .hover = EV_SCENE_21_LEFT_DOOR_HOVER, .click = EV_SCENE_21_LEFT_DOOR_CLICKED,
                             .pictures = {CMP_LEFT_DOOR_OPEN, CMP_LEFT_DOOR_LIGHT, -1}, .sound = SND_LEFT_DOOR,
                             .volume = 1.0f, .cursor = EV_CURSOR_WEST, .gotoEvent = EV_GOTO_SCENE_22};
// Usable once the ring lock is open (the lock's bit enables it).
constexpr cDoorRow kRightDoor{.id = CMP_RIGHT_DOOR, .hit = {0.5465f, 0.2037f, 0.7540f, -0.3195f},
                              .hover = EV_SCENE_21_RIGHT_DOOR_HOVER, .click = EV_SCENE_21_RIGHT_DOOR_CLICKED,
                              .pictures = {CMP_RIGHT_DOOR_OPEN, CMP_RIGHT_DOOR_LIGHT, -1}, .sound = SND_RIGHT_DOOR,
                              .volume = 1.0f, .cursor = EV_CURSOR_EAST, .gotoEvent = EV_GOTO_SCENE_23};

// Up to the plant's shadow, which is a mesh made by hand.
constexpr cBuildRow kRoomRowsA[] = {
    cMenuRow{kRoom},
    kLeftDoor,
    kRightDoor,
    // The centre door is the room's own: right after the ring lock opens it
    // ignores its first two hovers.
    cHotspotRow{.id = CMP_CENTRE_DOOR, .hit = {-0.1601f, 0.1857f, 0.0218f, -0.2503f},
                .click = EV_SCENE_21_CENTRE_DOOR_CLICKED, .hover = EV_SCENE_21_CENTRE_DOOR_HOVER,
                .held = EV_SCENE_21_CENTRE_DOOR_HELD},
    cPictureRow{.id = 20, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 21, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_greenLight.png", .at = CentreAt(-0.0549f, 0.2473f),
                .flags = kAdditive | kLinear | kHidden},
};
// A table of its own because the plant must follow its shadow mesh, and two more meshes have to
// come between the light and the rows after it. It goes on in the room's menu instead of opening a
// new one.
constexpr cBuildRow kRoomRowsB[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = 23, .picture = L"plant.png", .at = At(0.0834f, 0.1195f)},
    cPictureRow{.id = CMP_LIGHT, .picture = L"light.png", .at = At(-0.3150f, 0.5781f), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
};
// The last layer of the room, built after all three shadow meshes. The pictures of open doors and
// of the opened and solved machine start hidden; hovers, handlers or the bit rules show them.
constexpr cBuildRow kRoomRowsC[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_SHADOW, .picture = L"shadow2.png", .at = At(-0.2067f, -0.3496f), .flags = kLinear},
    cPictureRow{.id = CMP_RIGHT_DOOR_LIGHT, .picture = L"door0_right_light.png", .at = At(0.3947f, 0.3255f),
                .size = Scaled(2.0f), .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_RIGHT_DOOR_OPEN, .picture = L"door0.png", .at = At(0.4563f, 0.3105f), .flags = kHidden},
    cPictureRow{.id = CMP_LEFT_DOOR_OPEN, .picture = L"door1.png", .at = CentreAt(-0.6157f, -0.0714f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LEFT_DOOR_LIGHT, .picture = L"door1_left_light.png", .at = CentreAt(-0.5480f, -0.0278f),
                .size = Scaled(2.0f), .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_CENTRE_DOOR_OPEN, .picture = L"door2.png", .at = At(-0.2458f, 0.3285f), .flags = kHidden},
    cPictureRow{.id = 31, .picture = L"maskLittleTable.png", .at = At(-0.5135f, 0.0053f)},
    cPictureRow{.id = 32, .picture = L"maskCenterTable.png", .at = At(-0.0293f, 0.1165f)},
    cPictureRow{.id = 33, .picture = L"maskTableRight.png", .at = At(0.3330f, 0.0128f)},
    cPictureRow{.id = CMP_MACHINE_OPENED, .picture = L"puzzleOpen.png", .at = At(-0.0308f, -0.0038f),
                .flags = kHidden},
    cPictureRow{.id = CMP_MACHINE_SOLVED, .picture = L"puzzleSolved.png", .at = At(0.1391f, 0.0173f),
                .flags = kHidden},
    cPictureRow{.id = CMP_BULB, .picture = L"lightBulb.png", .at = CentreAt(0.0759f, 0.3887f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP, .picture = L"lamp.png", .at = CentreAt(0.1105f, 0.4082f), .flags = kLinear},
    cHotspotRow{.id = CMP_MACHINE, .hit = {0.0534f, -0.0173f, 0.2924f, -0.2383f}, .click = EV_SCENE_21_OPEN_MACHINE,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 1040, .target = CMP_MACHINE, .at = {0.1391f, -0.0654f}},
    cHotspotRow{.id = CMP_DOOR_LOCK, .hit = {0.5285f, -0.0023f, 0.6337f, -0.1195f},
                .click = EV_SCENE_21_OPEN_DOOR_LOCK, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 99999, .target = CMP_DOOR_LOCK, .at = {0.5751f, -0.0534f}, .scale = 0.95f, .alpha = 1.0f},
};

// ---------------------------------------------------------------- what the bits restore

constexpr cEffect kPickIn[] = {Show(kLock, CMP_PICK), Enable(kLock, CMP_PICK), Hide(kLock, CMP_LOCK_HOTSPOT),
                               Disable(kLock, CMP_LOCK_HOTSPOT)};
// Not marked OnRestore, so these apply at once when the bit is set as well as on a later visit.
// The second effect undoes the disabling of the right door in BuildMenus.
constexpr cEffect kLockOpen[] = {Disable(kRoom, CMP_DOOR_LOCK), Enable(kRoom, CMP_RIGHT_DOOR)};

// The brooch halves: the first shows in the door; both in, the machine
// stands open and ready (its doors open by a sequence in the visit that
// puts the second in).
enum : int { STEP_MACHINE_OPEN = 1, STEP_MACHINE_SOLVED = 2 };
// Goes with the first half alone. Once both bits are set the rule no longer holds, and
// kMachineOpen takes over.
constexpr cEffect kFirstHalfIn[] = {Show(kMachine, CMP_BROOCH_LEFT)};
// The halves may go in in either order, so the right one needs a state of its own.
constexpr cEffect kSecondHalfAlone[] = {Show(kMachine, CMP_BROOCH_RIGHT)};
// Everything here is for a later visit only: in the visit that completes the brooch, the
// kDoorsOpening sequence brings the doors to this state step by step. The scene step at the end
// reaches MachineStaysOpen through kHandlers.
constexpr cEffect kMachineOpen[] = {
    Hide(kMachine, CMP_MACHINE_DOOR_CLOSED).OnRestore(),  Hide(kMachine, CMP_BROOCH_LEFT).OnRestore(),
    Hide(kMachine, CMP_BROOCH_RIGHT).OnRestore(),         Show(kMachine, CMP_MACHINE_DOOR_LEFT_WIDE).OnRestore(),
    Show(kMachine, CMP_MACHINE_DOOR_RIGHT_WIDE).OnRestore(), Show(kRoom, CMP_MACHINE_OPENED).OnRestore(),
    SceneStep(STEP_MACHINE_OPEN).OnRestore()};
// Solved: the base stands open with the lighter, until it is taken.
constexpr cEffect kMachineDone[] = {Show(kRoom, CMP_MACHINE_SOLVED).OnRestore(), Hide(kMachine, CMP_BASE).OnRestore(),
                                    Show(kMachine, CMP_BASE_OPEN_LAST).OnRestore(),
                                    SceneStep(STEP_MACHINE_SOLVED).OnRestore()};
// With the lighter taken the machine has nothing more to give, so its hot spot in the room goes
// dead, at once and on later visits.
constexpr cEffect kLighterGone[] = {Disable(kRoom, CMP_MACHINE)};
// For a player who solved the machine but left without the lighter: it can be clicked again and
// gets its sparkle back. In the solving visit the kBaseOpening sequence leads up to this.
constexpr cEffect kLighterWaits[] = {Enable(kMachine, ITEM_LIGHTER).OnRestore(),
                                     SparkleOf(kMachine, SPARKLE_LIGHTER).OnRestore()};

// The three brooch rules exclude one another, so a single half never shows beside the open doors.
// The two lighter rules also exclude each other, but both come on top of kMachineDone, which needs
// only the solved bit.
constexpr cBitRule kRules[] = {
    {IsSet(cScene21::BIT_PICK_INSERTED), {}, kPickIn},
    {IsSet(cScene21::BIT_LOCK_OPEN), {}, kLockOpen},
    {IsSet(cScene21::BIT_BROOCH_FIRST), IsClear(cScene21::BIT_BROOCH_SECOND), kFirstHalfIn},
    {IsSet(cScene21::BIT_BROOCH_SECOND), IsClear(cScene21::BIT_BROOCH_FIRST), kSecondHalfAlone},
    {IsSet(cScene21::BIT_BROOCH_FIRST), IsSet(cScene21::BIT_BROOCH_SECOND), kMachineOpen},
    {IsSet(cScene21::BIT_MACHINE_SOLVED), {}, kMachineDone},
    {IsSet(cScene21::BIT_MACHINE_SOLVED), IsSet(cScene21::BIT_LIGHTER_TAKEN), kLighterGone},
    {IsSet(cScene21::BIT_MACHINE_SOLVED), IsClear(cScene21::BIT_LIGHTER_TAKEN), kLighterWaits},
};

// The machine's doors open after the second half, and its base after the
// solve; neither holds the input.
constexpr cStep kDoorsOpeningSteps[] = {
    {EV_SCENE_21_MACHINE_DOORS_OPEN, 0.5f}, {EV_SCENE_21_MACHINE_DOORS_WIDE, 0.25f}, {EV_SCENE_21_MACHINE_READY, 0.25f}};
// The input stays free while this runs, so its handlers must cope with clicks and with leaving in
// between; the step events are among those cancelled on unload.
constexpr cSequenceRow kDoorsOpening{.steps = kDoorsOpeningSteps, .lockInput = false};
constexpr cStep kBaseOpeningSteps[] = {{EV_SCENE_21_BASE_OPEN_1, 0.5f},
                                       {EV_SCENE_21_BASE_OPEN_2, 0.15f},
                                       {EV_SCENE_21_BASE_OPEN_3, 0.15f},
                                       {EV_SCENE_21_LIGHTER_READY, 0.15f}};
constexpr cSequenceRow kBaseOpening{.steps = kBaseOpeningSteps, .lockInput = false};
// Lists both sequences that the Start methods at the end use; a new sequence belongs here too.
constexpr const cSequenceRow* kSequences[] = {&kDoorsOpening, &kBaseOpening};

// The check is asked for on activation and also 0.25 s after a reward closes, by the relay in
// kHandlers. The line depends on the lighter having been taken.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_21_RADIO_CHECK, .line = 10025, .playedBit = cScene21::BIT_RADIO_PLAYED,
     .needBit = cScene21::BIT_LIGHTER_TAKEN, .onActivate = 0.25f},
};

// Each row holds while its item is found but not used, and gives one spot in the room and another
// inside the close-up. Both halves share their spots since they go into the same door. With both
// used no brooch row holds, and the hint added in the constructor takes over.
constexpr cHintRow kHints[] = {
    {.found = ITEM_PICKLOCK, .notUsed = ITEM_PICKLOCK, .menu = kRoom, .spot = {0.5766f, -0.0519f},
     .closeUp = kLock, .inside = {0.0368f, 0.1706f}},
    {.found = ITEM_BROOCH_RIGHT, .notUsed = ITEM_BROOCH_RIGHT, .menu = kRoom, .spot = {0.1616f, -0.1180f},
     .closeUp = kMachine, .inside = {-0.0053f, 0.0940f}},
    {.found = ITEM_BROOCH_LEFT, .notUsed = ITEM_BROOCH_LEFT, .menu = kRoom, .spot = {0.1616f, -0.1180f},
     .closeUp = kMachine, .inside = {-0.0053f, 0.0940f}},
};

// Unload cancels the room's and the machine's queued events.
constexpr int kCancelOnUnload[] = {
    110467, 110468, 110469, 110470, 110471, 110472, 110473, 110474, 110475, 110476, 110477, 110478,
    110479, 110480, 110481, 110482, 110483, 110484, 110485, 110486, 110487, 110488, 110489, 110490,
    110491, 110492, 110493, 110494, 110495, 110496, 110497, 110498, 110499, 110500,
};
// The first sound comes 2 to 6 s into the visit and later ones 10 to 15 s apart; AmbientSound
// plays them.
constexpr cRepeatRow kRepeats[] = {{.event = EV_SCENE_21_AMBIENT_SOUND, .first = {2.0f, 6.0f}, .every = {10.0f, 15.0f}}};

// The first range covers every id in kCancelOnUnload and 110466 besides.
constexpr cIdRange kOwnIds[] = {{110466, 110500}, {108323, 108323}, {108901, 108901},
                                {109006, 109008}, {109014, 109014}, {109017, 109017},
                                {103283, 103283}, {1105000, 1105000}};

// Ties the tables above together for the base class. The fields are designated initialisers, so
// they must stay in the order in which cSceneValues declares them.
constexpr cSceneValues kValues{
    .scene = 21,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_16,
    .ambience = SND_AMBIENCE_21_CENTRAL_ROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .folder = L"data/scene21/",
    .mapQueryLine = kLineMapQuery,
    .cancelOnUnload = kCancelOnUnload,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .puzzle = {.menu = kMachine, .helpAt = {-0.4909f, 0.4548f}, .solvedBit = cScene21::BIT_MACHINE_SOLVED},
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

// Adds a textured mesh to a menu, sized by its texture. Gives nullptr when there is no GUI manager
// or the mesh cannot be added, so callers have to check before using the result.
cMesh* AddMesh(int menu, int id, cTexture* texture, Vec2 topLeft, int grid) {
  cGUIManager* gui = Gui();
  cMesh* mesh = gui ? gui->AddMesh(menu) : nullptr;
  if (!mesh) return nullptr;
  mesh->Create(0, id, texture, topLeft, GetTextureWorldSize(texture), grid);
  return mesh;
}

}  // namespace

// Events reach the methods only through this table. Holding the pointer on the centre door is
// relayed as a hover, so both share one handler, and the OnStep rows answer the SceneStep effects
// of kMachineOpen and kMachineDone.
const cHandlerRow cScene21::kHandlers[] = {
    // The room.
    On(EV_SCENE_21_CENTRE_DOOR_HOVER, &cScene21::CentreDoorHovered),
    Relay(EV_SCENE_21_CENTRE_DOOR_HELD, EV_SCENE_21_CENTRE_DOOR_HOVER),
    On(EV_SCENE_21_CENTRE_DOOR_CLICKED, &cScene21::LeaveByCentreDoor),
    On(EV_SCENE_21_RIGHT_DOOR_UNLOCKED, &cScene21::RightDoorSwingsOpen),
    On(EV_SCENE_21_AMBIENT_SOUND, &cScene21::AmbientSound),
    RelayLater(EV_REWARD_CLOSED, EV_SCENE_21_RADIO_CHECK, 0.25f),
    // The ring lock.
    On(EV_SCENE_21_OPEN_DOOR_LOCK, &cScene21::OpenDoorLock),
    On(EV_SCENE_21_LOCK_CLICKED, &cScene21::LockClicked),
    On(EV_SCENE_21_LOCK_RATTLE, &cScene21::Rattle),
    On(EV_MOUSE_LEFT_PRESSED, &cScene21::MousePressed),
    On(EV_MOUSE_LEFT_UP, &cScene21::MouseReleased),
    // The machine's door, its solve and the lighter.
    On(EV_SCENE_21_OPEN_MACHINE, &cScene21::OpenMachine),
    On(EV_SCENE_21_MACHINE_TARGET_CLICKED, &cScene21::BroochIn),
    On(EV_SCENE_21_MACHINE_DOORS_OPEN, &cScene21::MachineDoorsOpen),
    On(EV_SCENE_21_MACHINE_DOORS_WIDE, &cScene21::MachineDoorsWide),
    On(EV_SCENE_21_MACHINE_READY, &cScene21::MachineReady),
    On(EV_SCENE_21_MACHINE_SOLVED, &cScene21::MachineSolved),
    On(EV_SCENE_21_BASE_OPEN_1, &cScene21::BaseOpens),
    On(EV_SCENE_21_BASE_OPEN_2, &cScene21::BaseOpensMore),
    On(EV_SCENE_21_BASE_OPEN_3, &cScene21::BaseOpenWide),
    On(EV_SCENE_21_LIGHTER_READY, &cScene21::LighterReady),
    On(EV_SCENE_21_LIGHTER_CLICKED, &cScene21::LighterTaken),
    On(EV_SCENE_21_OPEN_COLOUR_LOCK, &cScene21::ColourLockTurns),
    On(EV_SCENE_21_COLOUR_LOCK_OPENED, &cScene21::ColourLockOpened),
    OnStep(STEP_MACHINE_OPEN, &cScene21::MachineStaysOpen),
    OnStep(STEP_MACHINE_SOLVED, &cScene21::MachineStaysSolved),
    // A shot.
    On(EV_SCENE_21_PORT_PRESSED, &cScene21::PortPressed),
    On(EV_SCENE_21_HAMMER_PRESSED, &cScene21::HammerPressed),
    On(EV_SCENE_21_PORT_RELEASED, &cScene21::PortReleased),
    On(EV_SCENE_21_PORT_SNAPPED, &cScene21::PortSnapped),
    On(EV_SCENE_21_HAMMER_RELEASED, &cScene21::HammerReleased),
    On(EV_SCENE_21_HAMMER_RETURN_STEP, &cScene21::HammerReturnStep),
    On(EV_SCENE_21_HAMMER_RETURNED, &cScene21::HammerReturned),
    On(EV_SCENE_21_LAUNCH_REQUEST, &cScene21::LaunchRequested),
    On(EV_SCENE_21_LAUNCH_BALL, &cScene21::LaunchBall),
    On(EV_SCENE_21_SHOW_BALL_SHADE, &cScene21::ShowBallShade),
    On(EV_SCENE_21_BALL_AT_TOP, &cScene21::BallAtTop),
    On(EV_SCENE_21_BALL_ON_TRACK, &cScene21::BallOnTrack),
    On(EV_SCENE_21_HOLE_REACHED, &cScene21::HoleReached),
    On(EV_SCENE_21_BALL_DROPPED, &cScene21::BallDroppedIn),
};

// Fills the gap the hint rows leave: after both halves are used and before the solve, no item is
// left to point with. The condition is a lambda because it combines two items and a bit.
cScene21::cScene21() : cSceneCartridge(kValues, kHandlers) {
  // With both brooch halves in and the machine not solved, the room points
  // at the machine.
  hints.Add(
      [this] { return Used(ITEM_BROOCH_LEFT) && Used(ITEM_BROOCH_RIGHT) && !Bit(BIT_MACHINE_SOLVED); }, kRoom,
      Vec2(0.1616f, -0.1180f));
}

// ---------------------------------------------------------------- Load

void cScene21::BuildMenus() {
  BuildLock();
  Build(kRoomRowsA);
  // Placed at the same corner as plant.png and added before it, so that the plant covers its own
  // shadow.
  cMesh* plantShadow = AddMesh(kRoom, 1023, Tex(L"plant_shadow.png"), Vec2(0.0834f, 0.1195f), 2);
  Build(kRoomRowsB);
  cMesh* shadow0 = AddMesh(kRoom, 25, Tex(L"shadow0.png"), Vec2(-0.7254f, -0.1331f), 2);
  cMesh* shadow1 = AddMesh(kRoom, 26, Tex(L"shadow1.png"), Vec2(0.3571f, 0.0834f), 2);
  for (cMesh* mesh : {plantShadow, shadow0, shadow1})
    if (mesh) mesh->SetTextureFilter(kFilterLinear);
  // Each helper bends one mesh; UpdateScene feeds all three the same sway, and the modes and
  // factors given here make them answer differently.
  shadowA.SetupMode200(shadow0, -0.075f);
  shadowB.SetupMode102(shadow1, -0.175f);
  shadowC.SetupMode102(plantShadow, -0.125f);
  Build(kRoomRowsC);
  // The door row would otherwise be usable from the start; only the BIT_LOCK_OPEN rule enables it
  // again.
  Component(kRoom, CMP_RIGHT_DOOR)->SetEnabled(false);
  BuildMachine();
}

// ---------------------------------------------------------------- Activate

void cScene21::ResetVisitState() {
  previousSlot = currentSlot = nullptr;
  lock = {};
  // Zero means that hovers are taken at once; only a value above zero holds the centre door back.
  centreDoorGuard = 0;
  rightDoorKeptOpen = false;
  leavingByCentre = false;
  mouseDown = false;
  ResetMachine();
}

void cScene21::ActivateScene() {
  // The lamp swings for good; its shadows follow it in Update.
  const Vec2 pivot(0.1150f, 0.5781f);
  // Bulb and lamp turn about one shared pivot, so they swing as one piece. The 100000 s last
  // nearly 28 hours, longer than a visit, and -1 asks for no event at the end.
  for (int id : {CMP_BULB, CMP_LAMP})
    if (cGUITransform* swing = Component(kRoom, id)->GetTransform())
      swing->RotateAbout(pivot, 0.015f, -0.015f, 100000.0f, -1, kEaseWobbleSlow);
  const struct {
    int id;
    float dx;
  } sways[] = {{CMP_SHADOW, 0.025f}, {CMP_LIGHT, -0.015f}};
  // Shadow and light drift in opposite directions, 0.025 to the right and 0.015 to the left, each
  // from its own position. That position is copied first because the move changes it.
  for (const auto& sway : sways) {
    iGUIComponent* c = Component(kRoom, sway.id);
    const Vec2 from = *c->GetPosition();
    if (cGUITransform* move = c->GetTransform())
      move->MoveTo(from, Vec2(from.x + sway.dx, from.y), 100000.0f, -1, kEaseWobbleSlow);
  }
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  // Both positions start equal, so the first frame sees no pointer movement left over from before
  // the visit.
  pointerNow = pointerBefore = pointer;
  meter.SetSpeed(5.0f);
  meter.SetTime(0.0f);
}

// The row is recognised by its hover event. Only the right door can be held open; the left one
// gets false whatever the flag says.
bool cScene21::IsDoorHeldOpen(const cDoorRow& door) const {
  return door.hover == EV_SCENE_21_RIGHT_DOOR_HOVER && rightDoorKeptOpen;
}

// ---------------------------------------------------------------- Update

void cScene21::UpdateScene(float t) {
  UpdateLock();
  UpdateMeter();
  // The shadows sway with the lamp.
  const float sway = -Component(kRoom, CMP_LAMP)->GetRotation() / 2.0f;
  // The sway is half the lamp's rotation with the sign turned: a rotation of 0.015 gives -0.0075,
  // so the shadows lean against the swing.
  shadowA.Update(sway);
  shadowB.Update(sway);
  shadowC.Update(sway);
  UpdateRoom(t);
  UpdateMachine();
}

void cScene21::UpdateRoom(float t) {
  // The open picture lasts only as long as hovers keep coming: a frame without one hides it.
  // Leaving is excepted, or the door would shut while the scene goes.
  if (!IsLeaving() && !leavingByCentre && !Events().WasPostedThisFrame(EV_SCENE_21_CENTRE_DOOR_HOVER))
    Component(kRoom, CMP_CENTRE_DOOR_OPEN)->SetVisible(false);
  const float lamp = LampFlicker(t);
  // One flicker value for all three, so that the lamp and the light it throws never differ. The
  // door light gets it even while hidden and is right as soon as it shows.
  for (int id : {CMP_LIGHT, CMP_BULB, CMP_RIGHT_DOOR_LIGHT}) Component(kRoom, id)->SetAlpha(lamp);
  // A slow pulse between 0.35 and 1: a sine of -1 gives 0.35, 0 gives 0.675 and 1 gives 1.
  Component(kRoom, CMP_LEFT_DOOR_LIGHT)->SetAlpha(std::clamp((std::sin(t) + 1.0f) / 2.0f * 0.65f + 0.35f, 0.0f, 1.0f));
}

// ---------------------------------------------------------------- the room's events

// Right after the ring lock opened, the first two hovers of the hot spot
// itself are not taken (the pointer still rests where the lock was).
void cScene21::CentreDoorHovered(const cEvent& e) {
  iGUIComponent* open = Component(kRoom, CMP_CENTRE_DOOR_OPEN);
  // Counts only hovers that carry data and arrive while the door looks closed. From 3, the first
  // two leave 2 and 1 and are refused, and the third leaves 0 and opens the door. Below zero the
  // count has no further effect.
  if (!open->IsVisible() && e.data != nullptr) --centreDoorGuard;
  if (centreDoorGuard > 0) return;
  // Tested before the picture is shown, so the sound plays once per opening and not on every
  // repeated hover.
  if (!open->IsVisible()) RestartSound(SND_CENTRE_DOOR);
  open->SetVisible(true);
  Post(EV_CURSOR_NORTH);
}

// A click counts as a hover first, and while the guard is above zero it goes no further, so the
// door cannot be used before it can be seen open. Setting leavingByCentre stops UpdateRoom from
// hiding the picture again.
void cScene21::LeaveByCentreDoor() {
  Post(EV_SCENE_21_CENTRE_DOOR_HOVER);
  if (centreDoorGuard > 0) return;
  Post(EV_GOTO_SCENE_24);
  Component(kRoom, CMP_CENTRE_DOOR_OPEN)->SetVisible(true);  // kept open while the scene goes
  leavingByCentre = true;
}

// The right door swings open by itself, with its sound but without a cursor
// change, and stays open for the visit.
void cScene21::RightDoorSwingsOpen() {
  // If a hover has already opened the door, the sound is not started a second time.
  if (!Component(kRoom, CMP_RIGHT_DOOR_OPEN)->IsVisible()) RestartSound(SND_RIGHT_DOOR);
  for (int c : {CMP_RIGHT_DOOR_OPEN, CMP_RIGHT_DOOR_LIGHT}) Component(kRoom, c)->SetVisible(true);
}

void cScene21::AmbientSound() {
  cGUIManager* gui = Gui();
  const bool machineShown = gui && gui->IsMenuShown(kMachine);
  // Quieter while the machine's close-up is on screen, at 0.1 instead of a random 0.5 to 0.6.
  // Without a GUI manager the room's level is used.
  RestartSound(SND_AMBIENT, machineShown ? 0.1f : RandomFloat(0.5f, 0.6f));
}

// The sequence rows have internal linkage, so these two methods are the way to start them from
// outside this source file.
void cScene21::StartDoorsOpening() { Start(kDoorsOpening); }
void cScene21::StartBaseOpening() { Start(kBaseOpening); }

// A hammer still returning or a drag still held must not run on after the visit, so both are ended
// here.
void cScene21::UnloadScene() {
  hammerReturn.Stop();
  EndDrag();
}

REGISTER_CARTRIDGE(cScene21, cScene21::CART_SCENE_21)
