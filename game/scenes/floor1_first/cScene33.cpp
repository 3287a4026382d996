/*
 * Runs a passage with two close-ups: a painting that holds an eagle and a door lock that needs a
 * knob. Tables describe the menus and the rules that rebuild the room from its saved bits, while
 * the methods handle what moves. Fitting the knob makes it clickable; turning it sets the door's
 * bit at once, then a chain of tween and timed events turns it back, shuts the close-up and shows
 * the open door. The lamp and the door's light run beside this as loops in which each event posts
 * the next.
 */
#include "game/scenes/floor1_first/cScene33.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene33;

namespace {

constexpr int kRoom = MENU_SCENE_33;
constexpr int kPainting = MENU_SCENE_33_PAINTING_ZOOM;
constexpr int kDoor = MENU_SCENE_33_DOOR_ZOOM;

// The lock's own hot spot overlaps this area (x -0.085 to -0.0098), so the two must not compete:
// the rules keep the exit off while the door is shut and the lock off once it is open.
constexpr Rect4f kDoorway{-0.2548f, 0.2127f, -0.0098f, -0.2218f};
// TurnKnob ends at this angle and TurnKnobBack starts from it; a different value in either would
// make the knob jump.
constexpr float kKnobTurn = 2.094f;
// Time for one way. The knob takes 2 x 0.6 = 1.2 s there and back, and with the pauses of
// kTurnSteps the door shows open about 1.9 s after the click.
constexpr float kKnobTime = 0.6f;
// Raised by kDoorOpen and answered by FreeDoor, so both have to use the same number.
constexpr int kStepDoorFree = 1;

// One outline serves both dust layers, so the fine and the coarse grains fill the same part of the
// passage.
constexpr Vec2 kDust[] = {{-0.52f, 0.35f}, {-0.35f, 0.42f}, {-0.1f, 0.38f}, {0.12f, 0.3f},  {0.3f, 0.1f},  {0.32f, -0.15f},
                          {0.15f, -0.3f},  {-0.1f, -0.33f}, {-0.35f, -0.3f}, {-0.5f, -0.1f}, {-0.55f, 0.15f}};
constexpr Vec2 kPaintingQuad[] = {{0.4398f, 0.3150f}, {0.6549f, 0.3240f}, {0.6458f, 0.0684f}, {0.4443f, 0.0714f}};
constexpr cLightTarget kLamp[] = {{CMP_LAMP}};

// Fine and coarse dust in the passage, with a puff every second.
constexpr cDustLook Dust(float size, int rate, int burst, int most) {
  // The two layers differ just in grain size, rate, burst and limit: 150 fine grains with bursts
  // of 50 against 20 coarse ones with bursts of 3. What is written here holds for both.
  return {.area = {1.0f, 0.8f}, .centre = {-0.1f, 0.05f}, .size = size, .rate = rate, .burst = burst,
          .burstPeriod = 1.0f, .most = most, .fade = 0.25f, .alpha = 0.3f, .flags = kLinear};
}

// Rows after a cMenuRow belong to that menu, so their order decides where a piece ends up: first
// the room, then the painting, then the door. The knob's picture is built hidden and disabled at
// the slot's place and waits for the rule on BIT_KNOB_FITTED.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_SMALL_EAGLE, .picture = L"eagle-small.png", .at = OnPixel(874, 203), .flags = kNoHit},
    // The door to location 32, an exit once the knob has turned (shut, it takes
    // no pointer; its lock has a hot spot of its own).
    cDoorRow{.id = CMP_EXIT, .hit = kDoorway, .hover = EV_SCENE_33_DOOR_HOVER, .click = EV_SCENE_33_DOOR_CLICKED,
             .pictures = {CMP_DOOR_OPEN, -1, -1}, .sound = SND_DOOR_OPENS, .volume = 1.0f, .cursor = EV_CURSOR_NORTH,
             .gotoEvent = EV_GOTO_SCENE_32, .exitBit = BIT_DOOR_OPEN, .closeUp = kDoor},
    cPictureRow{.id = CMP_KNOB_ON_DOOR, .picture = L"doorknob-scene.png", .at = OnPixel(491, 418),
                .flags = kHidden | kDisabled | kNoHit},
    cPictureRow{.id = CMP_DOOR_OPEN, .picture = L"door_opened.png", .at = OnPixel(561, 430), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DOOR_LIGHT, .picture = L"door_light.png", .at = OnPixel(536, 435), .flags = kNoHit},
    cPictureRow{.id = CMP_LAMP, .picture = L"lamp-light.png", .at = OnPixel(213, 383), .flags = kHidden | kNoHit},
    cFlickerRow{.lights = kLamp, .lamp = {.base = 0.5f, .lastTerm = 1.0f, .extra = 0.1f}, .clock = eClock::Run,
                .every = 0.04f},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_light_bright.png", .at = OnPixel(405, 220),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_RADIO_LIGHT_DIM, .picture = L"radio_light_dim.png", .at = OnPixel(405, 220), .flags = kHidden | kNoHit},
    FloatingDust(CMP_DUST_FINE, kDust, Dust(0.003f, 150, 50, 768)),
    FloatingDust(CMP_DUST_COARSE, kDust, Dust(0.008f, 20, 3, 256)),
    cHotspotRow{.id = CMP_PAINTING, .click = EV_SCENE_33_OPEN_PAINTING, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM, .polygon = kPaintingQuad},
    cSparkleRow{.window = SPARKLE_PAINTING, .target = CMP_PAINTING, .at = {0.545f, 0.1917f}},
    cHotspotRow{.id = CMP_DOOR_LOCK, .hit = {-0.0850f, 0.0300f, 0.0250f, -0.1100f}, .click = EV_SCENE_33_OPEN_DOOR_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_DOOR_LOCK, .target = CMP_DOOR_LOCK, .at = {-0.0308f, -0.0413f}},

    cMenuRow{kPainting},
    cPictureRow{.id = CMP_PAINTING_BACK, .picture = L"zoomer-painting-back.jpg", .at = OnPixel(512, 330)},
    cPickupRow{.item = ITEM_EAGLE, .picture = L"eagle-scene.png", .at = CentreAt(-0.0699f, 0.1872f),
               .click = EV_SCENE_33_EAGLE_CLICKED, .hit = {-0.1350f, 0.2800f, -0.0050f, 0.0950f},
               .takenBit = BIT_EAGLE_TAKEN, .closeCloseUp = true},
    // The glint names the painting's picture, which stays while the eagle goes.
    cSparkleRow{.window = SPARKLE_EAGLE, .target = CMP_PAINTING_BACK, .at = {-0.0699f, 0.1872f}},
    cFrameRow{.width = 512, .height = 512},

    cMenuRow{kDoor},
    cPictureRow{.id = CMP_DOOR_BACK, .picture = L"zoomer-door-back.png", .at = OnPixel(512, 330)},
    cSlotRow{.id = CMP_KNOB_SLOT, .hit = {-0.0650f, 0.1250f, 0.0400f, 0.0180f}, .click = EV_SCENE_33_KNOB_SLOT_CLICKED,
             .item = ITEM_KNOB, .hint = L"tip0", .sound = SND_KNOB_FITTED, .bit = BIT_KNOB_FITTED, .mapLock = 0,
             .use = eItemUse::Used},
    cSparkleRow{.window = SPARKLE_KNOB_SLOT, .target = CMP_KNOB_SLOT, .at = {-0.0128f, 0.0714f}},
    cPictureRow{.id = CMP_KNOB, .picture = L"doorknob.png", .at = CentreAt(-0.0128f, 0.0714f),
                .flags = kHidden | kDisabled | kLinear | kPixelHit, .click = EV_SCENE_33_KNOB_CLICKED,
                .hover = EV_CURSOR_HAND},
    cFrameRow{.width = 317, .height = 512, .firstId = 112001},
};

// With the eagle gone its close-up has no more use, so the painting's hot spot is disabled and the
// small eagle in the room disappears too.
constexpr cEffect kEagleTaken[] = {Disable(kRoom, CMP_PAINTING), Hide(kRoom, CMP_SMALL_EAGLE)};
// The fitted knob appears twice, on the door in the room and in the close-up, but it can be
// clicked only in the close-up.
constexpr cEffect kKnobFitted[] = {Show(kRoom, CMP_KNOB_ON_DOOR), Show(kDoor, CMP_KNOB), Enable(kDoor, CMP_KNOB)};
// The turn opens the door; the door's close-up retires after the knob has
// turned back (the turn's last step disables its hot spot then). In a later
// visit the open door shows only under the pointer.
constexpr cEffect kDoorOpen[] = {Enable(kRoom, CMP_EXIT), Disable(kRoom, CMP_DOOR_LOCK).OnRestore(),
                                 SceneStep(kStepDoorFree).OnRestore()};
// Keeps the exit from taking the pointer until the knob has been turned.
constexpr cEffect kDoorShut[] = {Disable(kRoom, CMP_EXIT)};
// Several rules can hold together. With the knob fitted but not turned, the first and third apply:
// the knob shows and the exit stays off. After the turn the third and fourth apply, and the exit
// is on.
constexpr cBitRule kRules[] = {
    {IsClear(BIT_DOOR_OPEN), {}, kDoorShut},
    {IsSet(BIT_EAGLE_TAKEN), {}, kEagleTaken},
    {IsSet(BIT_KNOB_FITTED), {}, kKnobFitted},
    {IsSet(BIT_DOOR_OPEN), {}, kDoorOpen},
};

// The knob turns there and back with the pointer hidden; 0.2 s later the
// close-up shuts (and the pointer comes back), 0.5 s after that the door
// shows open.
constexpr cStep kTurnSteps[] = {{EV_SCENE_33_KNOB_TURNED, kByTween},
                                {EV_SCENE_33_KNOB_BACK, kByTween},
                                {EV_CLOSE_CLOSEUP, 0.2f},
                                {EV_SCENE_33_DOOR_HOVER, 0.5f, DESC_BY_SCENE}};
// Input is not locked during the turn; TurnKnob disables the knob and hides the pointer instead.
constexpr cSequenceRow kTurn{.steps = kTurnSteps, .lockInput = false};
constexpr const cSequenceRow* kSequences[] = {&kTurn};

// The radio check comes once, 0.75 s after arrival.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_33_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .onActivate = 0.75f, .lowerMusic = true, .lineRemark = {64, -1, -1},
                                 .lineRemarkDelay = 7.9f}};

// The spots repeat the positions of the matching sparkles in kRows, so they have to be changed
// together. The second hint needs the knob found but not yet used, and so ends when it is fitted.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_EAGLE, .menu = kRoom, .spot = {0.545f, 0.1917f}, .free = true, .closeUp = kPainting,
     .inside = {-0.0699f, 0.1872f}},
    {.found = ITEM_KNOB, .notUsed = ITEM_KNOB, .menu = kRoom, .spot = {-0.0308f, -0.0413f}, .free = true,
     .closeUp = kDoor, .inside = {-0.0128f, 0.0714f}},
};

// The lamp and the door's light always have a next event waiting, up to several seconds ahead.
// Unless those are cancelled, they would arrive after the room's components are gone.
constexpr int kCancelled[] = {EV_SCENE_33_OPEN_PAINTING,     EV_SCENE_33_EAGLE_CLICKED,  EV_SCENE_33_OPEN_DOOR_ZOOM,
                              EV_SCENE_33_KNOB_CLICKED,      EV_SCENE_33_LAMP_BLINK,     EV_SCENE_33_DOOR_LIGHT_DIM,
                              EV_SCENE_33_DOOR_LIGHT_BRIGHT, EV_SCENE_33_KNOB_SLOT_CLICKED, EV_SCENE_33_DOOR_CLICKED};

// The first range runs from a menu id to an event id, so it depends on the order of the scene's
// ids: everything numbered between the two counts as this scene's own.
constexpr cIdRange kOwnIds[] = {{kPainting, EV_SCENE_33_DOOR_CLICKED}, {EV_SCENE_33_RADIO_CHECK, EV_SCENE_33_RADIO_CHECK}};

constexpr cSceneValues kValues{
    .scene = 33,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_47,
    .ambience = SND_AMBIENCE_37_PASSAGE2,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene33/",
    .mapQueryLine = 351,
    .cancelOnUnload = kCancelled,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = kCornerFrame,
    .rows = kRows,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

// DimDoorLight and BrightenDoorLight both pass this one look, so the two halves of the loop keep
// to the same timing.
constexpr cLightLoopLook kDoorLight{.dimPause = {2.0f, 12.0f}, .upTime = {5.0f, 7.0f}, .upPause = {2.0f, 12.0f}};

}  // namespace

// The close-up event is a general one and comes here for the painting as well as for the door.
const cHandlerRow cScene33::kHandlers[] = {
    On(EV_SCENE_33_OPEN_PAINTING, &cScene33::OpenPainting),
    On(EV_SCENE_33_OPEN_DOOR_ZOOM, &cScene33::OpenDoorLock),
    On(EV_SCENE_33_KNOB_CLICKED, &cScene33::TurnKnob),
    On(EV_SCENE_33_KNOB_TURNED, &cScene33::TurnKnobBack),
    On(EV_SCENE_33_KNOB_BACK, &cScene33::KnobBack),
    On(EV_CLOSE_CLOSEUP, &cScene33::CloseUpClosed),
    On(EV_SCENE_33_LAMP_BLINK, &cScene33::BlinkLamp),
    On(EV_SCENE_33_DOOR_LIGHT_DIM, &cScene33::DimDoorLight),
    On(EV_SCENE_33_DOOR_LIGHT_BRIGHT, &cScene33::BrightenDoorLight),
    OnStep(kStepDoorFree, &cScene33::FreeDoor),
};

cScene33::cScene33() : cSceneCartridge(kValues, kHandlers) {}

// The reset assumes a door opened on this visit. When the room is restored with the door already
// open, the rule's step calls FreeDoor and turns this off, so the reset has to run before the
// rules.
void cScene33::ResetVisitState() { doorHeld = true; }

// Reached through an effect marked OnRestore, so turning the knob does not trigger it and the door
// stays open for the rest of that visit.
void cScene33::FreeDoor() { doorHeld = false; }

void cScene33::ActivateScene() {
  // Starts the two light loops. Each handler posts exactly one successor, so starting a loop twice
  // would leave two chains running side by side.
  Post(EV_SCENE_33_LAMP_BLINK);
  Post(EV_SCENE_33_DOOR_LIGHT_DIM).After(RandomFloat(5.0f, 10.0f));
}

// On the visit of the turn the open door stays; later it shows under the
// pointer only.
bool cScene33::IsDoorHeldOpen(const cDoorRow& /*door*/) const { return doorHeld; }

void cScene33::OpenPainting() { OpenCloseUp(kPainting); }

void cScene33::OpenDoorLock() { OpenCloseUp(kDoor); }

void cScene33::TurnKnob() {
  // The bit is set at the start of the turn, not at its end, so a player who leaves during the
  // movement still finds the door open.
  SetOwnBitWithSound(BIT_DOOR_OPEN, SND_KNOB_TURNED);
  iGUIComponent* knob = Component(kDoor, CMP_KNOB);
  // A second click during the turn would start the sequence again.
  knob->SetEnabled(false);
  doorHeld = true;
  // CloseUpClosed gives the pointer back, normally when the sequence itself shuts the close-up.
  Screen().SetPointerOpacity(0);
  // The sequence starts before the rotation whose end event is its first step, so it is already
  // waiting when that event comes.
  Start(kTurn);
  if (cGUITransform* turn = knob->GetTransform()) turn->RotateTo(0.0f, kKnobTurn, kKnobTime, EV_SCENE_33_KNOB_TURNED, kEaseQuadIn);
}

void cScene33::TurnKnobBack() {
  // The end event of this second half lets the sequence go on to its timed steps and makes
  // KnobBack retire the lock's hot spot.
  if (cGUITransform* turn = Component(kDoor, CMP_KNOB)->GetTransform())
    turn->RotateTo(kKnobTurn, 0.0f, kKnobTime, EV_SCENE_33_KNOB_BACK, kEaseQuadIn);
}

// The knob is back: the door's close-up is done with.
void cScene33::KnobBack() { Component(kRoom, CMP_DOOR_LOCK)->SetEnabled(false); }

// A close-up shut while the pointer is hidden gives it back.
void cScene33::CloseUpClosed() {
  // The check matters because most closings do not follow a turn; then the pointer was never
  // hidden and is left alone.
  if (Screen().IsPointerChanged()) Screen().RestorePointer();
}

void cScene33::BlinkLamp() {
  iGUIComponent* lamp = Component(kRoom, CMP_LAMP);
  float wait;
  // A dark phase lasts 10 to 15 ms. The lamp is built hidden, so the first event after the build
  // lights it.
  if (lamp->IsVisible()) {
    lamp->SetVisible(false);
    wait = RandomFloat(0.01f, 0.015f);
  } else {
    lamp->SetVisible(true);
    // Now and then it blinks twice.
    wait = RandomInt(0, 100) >= 80 ? RandomFloat(0.02f, 0.021f) : RandomFloat(1.2f, 7.5f);
  }
  // The handler keeps itself going. About one time in five the lit phase lasts just 20 to 21 ms,
  // so the next dark phase follows almost at once; otherwise it lasts 1.2 to 7.5 s.
  Post(EV_SCENE_33_LAMP_BLINK).After(wait);
}

void cScene33::DimDoorLight() {
  iGUIComponent* const lights[] = {Component(kRoom, CMP_DOOR_LIGHT)};
  // DimLights starts the change and returns the delay in seconds, which times the opposite event.
  Post(EV_SCENE_33_DOOR_LIGHT_BRIGHT).After(DimLights(lights, kDoorLight));
}

void cScene33::BrightenDoorLight() {
  iGUIComponent* const lights[] = {Component(kRoom, CMP_DOOR_LIGHT)};
  // Hands back to DimDoorLight, which closes the loop; it runs until the waiting event is
  // cancelled on unload.
  Post(EV_SCENE_33_DOOR_LIGHT_DIM).After(BrightenLights(lights, kDoorLight));
}

REGISTER_CARTRIDGE(cScene33, cScene33::CART_SCENE_33)
