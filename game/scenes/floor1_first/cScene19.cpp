/*
 * Describes a room almost wholly through constant tables, which the constructor hands to the base
 * class; the few methods add what the tables cannot express. Clicking any part of the victim shows
 * a message, while clicking the lock marks a puzzle on the map and goes to location 73. A shared
 * bit decides whether the lock still sparkles or is switched off and its marker cleared. On
 * activation the victim view reports whether it is due, and that answer picks the music's intro.
 */
#include "game/scenes/floor1_first/cScene19.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene19;

namespace {

constexpr int kRoom = MENU_SCENE_19;
// Links the rule that finds the libra taken to ClearLockMarker: SceneStep raises this number and
// OnStep listens for it, so both must use the same one.
constexpr int kStepLockDone = 1;

// The victim lies in the room itself: its view flashes a screen over it and
// has no close-up.
constexpr cVictimPictures kVictim{.flashUpper = L"victim_screen.jpg", .flashLower = L"victim_screen1.jpg",
                                  .closeUp = false};

// The doorways, as the open doors' pictures cover them.
constexpr Vec2 kLeftDoor[] = {{-0.7555f, 0.4213f}, {-0.5405f, 0.4698f}, {-0.4623f, 0.4367f}, {-0.4473f, -0.2443f},
                              {-0.5195f, -0.3736f}, {-0.7555f, -0.4188f}, {-0.7705f, 0.0023f}};
constexpr Vec2 kRightDoor[] = {{0.4518f, 0.3887f}, {0.6188f, 0.4307f}, {0.6849f, 0.3917f},
                               {0.6849f, -0.3165f}, {0.4623f, -0.3315f}, {0.4383f, 0.0473f}};
// The victim: the body under the screen, the arm, the head.
constexpr Vec2 kVictimBody[] = {{-0.3781f, -0.1481f}, {-0.2849f, -0.0744f}, {-0.1526f, -0.0413f}, {-0.0053f, -0.0534f},
                                {0.1165f, -0.0880f},  {0.1917f, -0.1556f},  {0.1887f, -0.2353f},  {0.0654f, -0.2759f},
                                {-0.0714f, -0.2909f}, {-0.2233f, -0.2849f}, {-0.3330f, -0.2563f}, {-0.3916f, -0.2052f},
                                {-0.3977f, -0.1707f}};
// The first and last points are also corners of the body, so the two areas meet along that edge
// without a gap.
constexpr Vec2 kVictimArm[] = {{0.1917f, -0.1556f}, {0.2970f, -0.1917f}, {0.2910f, -0.2338f}, {0.1887f, -0.2353f}};
// The head shares the body's edge from (-0.3977, -0.1707) to (-0.3916, -0.2052). All three areas
// raise the same click event, so the seams do not matter to the player.
constexpr Vec2 kVictimHead[] = {{-0.3977f, -0.1707f}, {-0.4533f, -0.1286f}, {-0.5105f, -0.1316f}, {-0.5466f, -0.1677f},
                                {-0.5466f, -0.2143f}, {-0.5150f, -0.2473f}, {-0.4623f, -0.2549f}, {-0.4142f, -0.2353f},
                                {-0.3916f, -0.2052f}, {-0.3886f, -0.1887f}, {-0.3977f, -0.1707f}};

// Both hints point here, inside the lock's hit box (x 0.2639 to 0.3781, y -0.0128 to -0.0955). If
// the lock moves, this has to move with it.
constexpr Vec2 kLockSpot{0.33f, -0.0669f};
constexpr cLightTarget kLamp[] = {{CMP_LAMP}};

// The lock's sparkle is built with postNow off; kLockOpen posts it instead, so it does not appear
// once the libra is gone. Each door picture is hidden and named by its doorway row, which also
// holds the exit.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK_UPPER, .picture = L"victim.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_LOWER, .picture = L"victim1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(0.5811f, 0.312f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LEFT_DOOR, .picture = L"door_left.png", .at = OnPixel(112, 384), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_RIGHT_DOOR, .picture = L"door_right.png", .at = OnPixel(894, 384), .flags = kHidden | kNoHit},
    cDoorRow{.id = CMP_LEFT_DOORWAY, .hover = EV_SCENE_19_LEFT_DOOR_HOVER, .click = EV_SCENE_19_LEFT_DOOR_CLICK,
             .pictures = {CMP_LEFT_DOOR, -1, -1}, .sound = SND_LEFT_DOOR, .volume = 1.0f, .cursor = EV_CURSOR_NORTHWEST,
             .gotoEvent = EV_GOTO_SCENE_54, .polygon = kLeftDoor},
    cDoorRow{.id = CMP_RIGHT_DOORWAY, .hover = EV_SCENE_19_RIGHT_DOOR_HOVER, .click = EV_SCENE_19_RIGHT_DOOR_CLICK,
             .pictures = {CMP_RIGHT_DOOR, -1, -1}, .sound = SND_RIGHT_DOOR, .volume = 1.0f, .cursor = EV_CURSOR_NORTH,
             .gotoEvent = EV_GOTO_SCENE_56, .polygon = kRightDoor},
    cPictureRow{.id = CMP_LAMP, .picture = L"light.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear | kNoHit},
    cFlickerRow{.lights = kLamp, .lamp = {.base = 0.6f, .lastTerm = 1.0f}, .clock = eClock::Run, .every = 0.04f},
    cHotspotRow{.id = CMP_VICTIM_BODY, .click = EV_SCENE_19_VICTIM_SPOT_CLICK, .hover = EV_CURSOR_ZOOM,
                .polygon = kVictimBody},
    cHotspotRow{.id = CMP_VICTIM_HAND, .click = EV_SCENE_19_VICTIM_SPOT_CLICK, .hover = EV_CURSOR_ZOOM,
                .polygon = kVictimArm},
    cHotspotRow{.id = CMP_VICTIM_HEAD, .click = EV_SCENE_19_VICTIM_SPOT_CLICK, .hover = EV_CURSOR_ZOOM,
                .polygon = kVictimHead},
    cHotspotRow{.id = CMP_LOCK, .hit = {0.2639f, -0.0128f, 0.3781f, -0.0955f}, .click = EV_SCENE_19_LOCK_CLICK,
                .hover = EV_CURSOR_ZOOM_FLIPPED},
    cSparkleRow{.window = CMP_LOCK_SPARKLE, .target = CMP_LOCK, .at = {0.327f, -0.0654f}, .postNow = false},
};

// Once the libra is taken in the close-up, the lock leads nowhere and its
// map marker goes.
constexpr cEffect kLockOpen[] = {SparkleOf(kRoom, CMP_LOCK_SPARKLE)};
// The hot spot is a matter of the room's menu, but the map marker belongs to the record, so that
// part goes through a scene step to a method.
constexpr cEffect kLibraTaken[] = {Disable(kRoom, CMP_LOCK), SceneStep(kStepLockDone)};
// The two conditions are opposites, so exactly one of the rules applies at a time.
constexpr cBitRule kRules[] = {
    {IsClear(shared::kLibraTaken), {}, kLockOpen},
    {IsSet(shared::kLibraTaken), {}, kLibraTaken},
};

constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_19_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .journal = JOURNAL_ENTRY, .victimWait = 5.0f}};

// Both ends of a range are included, which is why a single event is written twice. The first range
// leans on the order of the event ids, so a new event put between them falls inside it.
constexpr cIdRange kOwnIds[] = {{EV_SCENE_19_LEFT_DOOR_HOVER, EV_SCENE_19_VICTIM_SPOT_CLICK},
                                {EV_SCENE_19_LOCK_CLICK, EV_SCENE_19_LOCK_CLICK},
                                {EV_SCENE_19_RADIO_CHECK, EV_SCENE_19_RADIO_CHECK}};

// The mood is left to the scene (ByScene), so ActivateScene has to start it.
constexpr cSceneValues kValues{
    .scene = 19,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_53,
    .ambience = SND_AMBIENCE_53_LIVING_ROOM,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = 5,
    .folder = L"data/scene19/",
    .mapQueryLine = 318,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .rows = kRows,
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
};

}  // namespace

// The doors' hover and click events and the radio check have no row here; their ids are given in
// the build and radio tables.
const cHandlerRow cScene19::kHandlers[] = {
    On(EV_SCENE_19_VICTIM_SPOT_CLICK, &cScene19::ClickVictim),
    On(EV_SCENE_19_LOCK_CLICK, &cScene19::ClickLock),
    OnStep(kStepLockDone, &cScene19::ClearLockMarker),
};

cScene19::cScene19() : cSceneCartridge(kValues, kHandlers), victim(*this, kVictim) {
  // The lock, while the needle is found and the libra still in the lock:
  // free before the needle is used there, charged after.
  auto lockDue = [this] { return !Bit(shared::kLibraTaken) && Found(ITEM_NEEDLE); };
  // The hints outlive the constructor, so lockDue is captured by copy. With the needle found and
  // the libra not taken, exactly one of these two holds: this one before the needle is used, the
  // next one after.
  hints.Add([this, lockDue] { return lockDue() && !Used(ITEM_NEEDLE); }, kRoom, kLockSpot, eHintKind::Free);
  hints.Add([this, lockDue] { return lockDue() && Used(ITEM_NEEDLE); }, kRoom, kLockSpot);
}

void cScene19::BuildMenus() {
  victim.Build();
  Build(kRows);
}

// Clears the same puzzle number, 0, that ClickLock sets; the two must stay equal or the marker
// would remain.
void cScene19::ClearLockMarker() { Record()->ClearMapPuzzle(0); }

// Here -1 stands for no intro. The answer is right only after ActivateScene has set viewDue for
// this visit.
int cScene19::IntroTrack() const { return viewDue ? int(SND_TRACK_PRELUDE_TO_DANGER) : -1; }

void cScene19::ActivateScene() {
  // This has to be settled before the mood starts, as IntroTrack reads viewDue; in the other order
  // the value of an earlier visit would choose the intro.
  viewDue = victim.ShowOnce();
  PlaySceneMood();
}

void cScene19::ClickVictim() { ShowMessage(L"victimhint"); }

void cScene19::ClickLock() {
  // The map is marked on the click itself, before the scene change, so the puzzle counts as found
  // even if it is left unsolved.
  Record()->SetMapPuzzle(0);
  Post(EV_GOTO_SCENE_73);
}

REGISTER_CARTRIDGE(cScene19, cScene19::CART_SCENE_19)
