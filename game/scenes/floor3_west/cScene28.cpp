/*
 * Builds the garage and its trunk close-up from constant tables, then runs the trunk as a chain of
 * posted events: key, lid, inside, luggage case, house base. Each handler changes what is on
 * screen now and, through KeepState and the scene's bits, what a later visit finds. On a revisit
 * kRules turns the bits into effects, and the steps among them come back through kHandlers to the
 * methods that set the still pictures. The ball track and the victim view are built here too, but
 * their play lies in their own classes and in the scene's track methods.
 */
#include "game/scenes/floor3_west/cScene28.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene28;

namespace {

constexpr int kGarage = MENU_SCENE_28;
constexpr int kTrunk = MENU_SCENE_28_TRUNK_ZOOM;

// Join the two ends of a restore: an effect in the rules names a step with SceneStep, and the
// OnStep row of the same step in kHandlers calls the method. A new step needs both, or the rule
// reaches nothing.
enum eStep : int {
  kStepTrunkOpen,
  kStepLuggageWaits,
  kStepHouseBaseWaits,
  kStepLuggageOpen,
  kStepLuggageEmpty,
  kStepSolved
};

constexpr Vec2 kOiler{-0.3165f, -0.309f};
// Left, top, right, bottom, with y growing upwards. This box is kOiler widened by 0.05 each way:
// -0.3165 - 0.05 = -0.3665 on the left, -0.309 + 0.05 = -0.259 at the top. Moving the oiler means
// moving both.
constexpr Rect4f kOilerHit{-0.3665f, -0.259f, -0.2665f, -0.359f};
constexpr Rect4f kPuzzleHit{-0.3331f, 0.079f, -0.2097f, -0.0264f};
constexpr Rect4f kTrunkHit{0.3153f, -0.1433f, 0.5553f, -0.3093f};
constexpr Rect4f kVictimHit{-0.6796f, 0.1564f, -0.5067f, -0.0391f};
constexpr Rect4f kLockHit{0.0655f, -0.1362f, 0.1495f, -0.2202f};
// Places both the ball's item and the picture that covers the empty spot, so the cover lands
// exactly on the ball. The ball's row in kHints repeats the same numbers.
constexpr Vec2 kBall7{0.103f, -0.2022f};
// Shared by the luggage case and the house base inside it; the house base's row in kHints repeats
// it.
constexpr Vec2 kLuggage{-0.1616f, -0.1225f};
// The closed trunk and the inside frames use the same cut, so the picture does not jump when one
// replaces the other.
constexpr std::array<int, 4> kTrunkRect{21, 0, 490, 512};

constexpr cLightTarget kLamp[] = {{CMP_LAMP_LIGHT}};

// Dust drifts in the lamp's light.
constexpr Vec2 kDustArea[] = {{-0.0564f, 0.4789f}, {0.0609f, 0.4759f}, {0.2834f, -0.0985f}, {-0.3616f, -0.094f}};

// The pictures marked kHidden are later states of the room, built at once and only switched on by
// handlers or rules. They carry kNoHit so that they do not take clicks meant for the hot spots.
constexpr cBuildRow kGarageRows[] = {
    cMenuRow{kGarage},
    cPictureRow{.id = 0, .picture = L"bg_0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 1, .picture = L"bg_1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_SPEECH_LIGHT, .picture = L"speach_light.png", .at = CentreAt(-0.6495f, 0.1263f),
                .flags = kAdditive | kHidden},
    cDoorRow{.id = CMP_DOOR, .hit = {0.2827f, 0.3518f, 0.4932f, -0.0992f}, .hover = EV_SCENE_28_DOOR_HOVER,
             .click = EV_SCENE_28_DOOR_CLICK, .pictures = {CMP_DOOR_OPEN, -1, -1}, .sound = SND_DOOR, .volume = 0.85f,
             .cursor = EV_CURSOR_NORTHEAST, .gotoEvent = EV_GOTO_SCENE_29},
    cPictureRow{.id = CMP_DOOR_OPEN, .picture = L"door_open.png", .at = CentreAt(0.3879f, 0.1263f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_SOLVED_BOARD, .picture = L"puzzle_in_scene.png", .at = CentreAt(-0.2721f, 0.0271f),
                .flags = kHidden | kNoHit},
    cPickupRow{.item = ITEM_OILER, .picture = L"oiler.png", .at = CentreAt(kOiler.x, kOiler.y),
               .click = EV_SCENE_28_TAKE_OILER, .hit = kOilerHit},
    cSparkleRow{.window = SPARKLE_OILER, .target = ITEM_OILER, .at = {-0.3195f, -0.306f}},
    cPictureRow{.id = CMP_TRUNK_IN_ROOM, .picture = L"trunk_big.png", .at = CentreAt(0.4345f, -0.227f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_BALL7_IN_ROOM, .picture = L"ball_7_big.png", .at = CentreAt(0.433f, -0.2045f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_LAMP_LIGHT, .picture = L"light.png", .at = CentreAt(0.0f, 0.3518f), .size = Scaled(4.0f),
                .flags = kLinear | kAdditive | kNoHit},
    cFlickerRow{.lights = kLamp},
    cHotspotRow{.id = CMP_PUZZLE, .hit = kPuzzleHit, .click = EV_SCENE_28_OPEN_PUZZLE, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_PUZZLE, .target = CMP_PUZZLE, .at = {-0.2744f, 0.0218f}},
};

// cInMenuRow goes back to the garage menu that kGarageRows made, so this table can only be built
// after that one.
constexpr cBuildRow kGarageTrunkSpot[] = {
    cInMenuRow{kGarage},
    cHotspotRow{.id = CMP_TRUNK, .hit = kTrunkHit, .click = EV_SCENE_28_OPEN_TRUNK, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_TRUNK, .target = CMP_TRUNK, .at = {0.4653f, -0.2458f}},
};

// Four frames over 1.5 seconds; KeyTurned waits 1.6 before it posts the event that hides them.
constexpr const wchar_t* kLidFrames[] = {L"trunk1.png", L"trunk2.png", L"trunk3.png", L"trunk4.png"};
// Twelve frames over 1.5 seconds. LidOpened has that length written into its delays, so a change
// of the duration in kTrunkRows must be made there as well.
constexpr const wchar_t* kInsideFrames[] = {L"trunk6.jpg",  L"trunk7.jpg",  L"trunk8.jpg",  L"trunk9.jpg",
                                            L"trunk10.jpg", L"trunk11.jpg", L"trunk12.jpg", L"trunk13.jpg",
                                            L"trunk14.jpg", L"trunk15.jpg", L"trunk16.jpg", L"trunk17.jpg"};

constexpr cFrameLook kTrunkFrame{20000, 510, 330, false, true, true, true, true, false};

// Ball 7, the luggage and the house base start hidden and disabled, and their sparkles have
// postNow off, so none of them gives itself away while the trunk is locked. The ready events bring
// them in during play, the rules on a revisit.
constexpr cBuildRow kTrunkRows[] = {
    cMenuRow{kTrunk},
    cPictureRow{.id = CMP_TRUNK_CLOSED, .picture = L"trunk0.jpg", .at = OnPixel(510, 330), .textureRect = kTrunkRect},
    cSlotRow{.id = CMP_LOCK, .hit = kLockHit, .click = EV_SCENE_28_LOCK_CLICK, .item = ITEM_KEY, .hint = L"hint0",
             .sound = SND_TRUNK_LOCK, .bit = BIT_TRUNK_OPEN, .use = eItemUse::Used},
    cSparkleRow{.window = SPARKLE_LOCK, .target = CMP_LOCK, .at = {0.0985f, -0.1782f}},
    cFlipbookRow{.id = CMP_LID_ANIM, .frames = kLidFrames, .duration = 1.5f, .at = OnPixel(510, 330),
                 .flags = kHidden | kNoHit},
    cFlipbookRow{.id = CMP_INSIDE_ANIM, .frames = kInsideFrames, .duration = 1.5f, .at = OnPixel(510, 330),
                 .flags = kHidden | kNoHit, .textureRect = kTrunkRect},
    cPickupRow{.item = ITEM_BALL_7, .picture = L"b7.png", .at = CentreAt(kBall7.x, kBall7.y),
               .flags = kHidden | kDisabled, .click = EV_SCENE_28_TAKE_BALL7, .takenBit = BIT_BALL7_TAKEN},
    cSparkleRow{.window = SPARKLE_BALL7, .target = ITEM_BALL_7, .at = {0.1f, -0.2022f}, .postNow = false},
    cPictureRow{.id = CMP_NO_BALL, .picture = L"over_ball.png", .at = CentreAt(kBall7.x, kBall7.y),
                .flags = kHidden | kNoHit},
    cGridFlipbookRow{.id = CMP_LUGGAGE, .picture = L"luggage_anim.jpg", .count = 7, .cellWidth = 256,
                     .cellHeight = 256, .duration = 0.6f, .at = CentreAt(kLuggage.x, kLuggage.y),
                     .flags = kHidden | kDisabled, .click = EV_SCENE_28_LUGGAGE_CLICK, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_LUGGAGE, .target = CMP_LUGGAGE, .at = {-0.1571f, -0.115f}, .postNow = false},
    cPickupRow{.item = ITEM_HOUSE_BASE, .picture = L"housebase_inv.png", .at = CentreAt(kLuggage.x, kLuggage.y),
               .flags = kHidden | kDisabled, .click = EV_SCENE_28_TAKE_HOUSEBASE,
               .hit = {-0.3037f, -0.0241f, -0.018f, -0.2646f}, .takenBit = BIT_HOUSE_BASE_TAKEN},
    cSparkleRow{.window = SPARKLE_HOUSE_BASE, .target = ITEM_HOUSE_BASE, .at = {-0.1346f, -0.127f}, .postNow = false},
    cFrameRow{.width = 476, .height = 534, .look = &kTrunkFrame},
};

constexpr cBuildRow kGarageLast[] = {
    cInMenuRow{kGarage},
    cEmitterRow{.id = CMP_DUST, .picture = L"data/ui/vane_ho_microparticle.png", .area = {0.5f, 0.7f},
                .centre = {-0.0083f, 0.1691f}, .life = {1.0f, 2.0f}, .startSize = {0.006f, 0.009f},
                .endSize = {0.006f, 0.009f}, .speedMin = {0.01f, 0.001f}, .speedMax = {0.015f, 0.0015f},
                .fade = {0.5f, 0.5f}, .rate = 60, .maxParticles = 512, .flags = kAdditive | kLinear,
                .polygon = kDustArea, .start = true},
    cHotspotRow{.id = CMP_VICTIM, .hit = kVictimHit, .click = EV_SCENE_28_OPEN_VICTIM, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_VICTIM, .target = CMP_VICTIM, .at = {-0.5946f, 0.0564f}, .scale = 0.875f,
                .alpha = 0.95f},
};

// The luggage's outline; the house base inside takes clicks in its box.
constexpr Vec2 kLuggageOutline[] = {
    {-0.2887f, -0.0241f}, {-0.0331f, -0.0241f}, {-0.018f, -0.2045f}, {-0.1609f, -0.2646f}, {-0.3037f, -0.2045f}};

// The trunk unlocked: its inside at the last frame and the open trunk in
// the garage; ball 7 waits unless taken.
constexpr cEffect kTrunkOpen[] = {SceneStep(kStepTrunkOpen).OnRestore()};
// Ball 7 is drawn in the trunk's inside; its item is an unseen click target there.
constexpr cEffect kBallWaits[] = {Enable(kTrunk, ITEM_BALL_7).OnRestore(), SparkleOf(kTrunk, SPARKLE_BALL7).OnRestore()};
// TrunkOpenLook shows the ball in the garage whether or not it was taken, so this must take effect
// after that step. Ball7Taken does not hide the garage's picture itself.
constexpr cEffect kBallTaken[] = {Hide(kGarage, CMP_BALL7_IN_ROOM)};
constexpr cEffect kLuggageWaits[] = {SceneStep(kStepLuggageWaits).OnRestore()};
constexpr cEffect kHouseBaseWaits[] = {SceneStep(kStepHouseBaseWaits).OnRestore()};
// The luggage shows one still frame: closed, open, or emptied.
constexpr cEffect kLuggageOpen[] = {SceneStep(kStepLuggageOpen).OnRestore()};
constexpr cEffect kLuggageEmpty[] = {SceneStep(kStepLuggageEmpty).OnRestore()};
// A solved track shows the knight slide out again, the board in the garage
// while the knight waits.
constexpr cEffect kTrackSolved[] = {SceneStep(kStepSolved).OnRestore()};

// Several rows can hold at once, and their order matters. With the trunk open, ball 7 and the
// house base taken and the luggage open, the kTrunkOpen, kBallTaken, kLuggageOpen and
// kLuggageEmpty rows all hold: the luggage is set to frame 5 and then to frame 6, and the last one
// stays. Swapping those two rows would show a full case after the house base is gone.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_TRUNK_OPEN), {}, kTrunkOpen},
    {IsSet(BIT_TRUNK_OPEN), IsClear(BIT_BALL7_TAKEN), kBallWaits},
    {IsSet(BIT_TRUNK_OPEN), IsSet(BIT_BALL7_TAKEN), kBallTaken},
    {IsSet(BIT_TRUNK_OPEN), IsClear(BIT_LUGGAGE_OPEN), kLuggageWaits},
    {IsSet(BIT_LUGGAGE_OPEN), IsClear(BIT_HOUSE_BASE_TAKEN), kHouseBaseWaits},
    {IsSet(BIT_LUGGAGE_OPEN), {}, kLuggageOpen},
    {IsSet(BIT_HOUSE_BASE_TAKEN), {}, kLuggageEmpty},
    {IsSet(BIT_SOLVED), {}, kTrackSolved},
};

// The first line waits for the victim view; the trunk's follows the key,
// and on a visit that shows the view it is not asked for by Activate.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_28_RADIO_FIRST, .line = RADIO_LINE_FIRST, .playedBit = BIT_RADIO_FIRST, .journal = 28,
     .victimWait = 5.0f, .light = CMP_SPEECH_LIGHT, .lightMenu = kGarage},
    {.event = EV_SCENE_28_RADIO_TRUNK, .line = RADIO_LINE_TRUNK, .playedBit = BIT_RADIO_TRUNK,
     .needBit = BIT_TRUNK_OPEN, .victimWait = 0.0f, .skipWhileVictimShown = true, .light = CMP_SPEECH_LIGHT,
     .lightMenu = kGarage},
};

// The events named here have no rows in kHandlers; the victim view receives them through this
// struct. The garage's CMP_VICTIM hot spot uses the same openCloseUp event, so the two must agree.
constexpr cVictimPictures kVictim{.frameWidth = 520, .frameHeight = 390, .viewMenu = MENU_SCENE_28_VICTIM_VIEW,
                                  .closeUpMenu = MENU_SCENE_28_VICTIM_CLOSEUP, .flashOn = EV_SCENE_28_FLASH_ON,
                                  .flashOff = EV_SCENE_28_FLASH_OFF, .openCloseUp = EV_SCENE_28_OPEN_VICTIM,
                                  .closeUpClicked = EV_SCENE_28_VICTIM_CLICK, .hintKey = L"hint1"};

// The spots over hot spots are the middles of their boxes: for kTrunkHit, (0.3153 + 0.5553) / 2 =
// 0.4353 across and (-0.1433 - 0.3093) / 2 = -0.2263 up. The trunk's rows follow the key: found
// but unused, it points to the lock; once used, that row drops out and the ball and the house base
// can be hinted until found.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_OILER, .menu = kGarage, .spot = kOiler},
    {.notFound = ITEM_KNIGHT, .menu = kGarage, .spot = {-0.2714f, 0.0263f}},
    {.found = ITEM_KEY, .notUsed = ITEM_KEY, .menu = kGarage, .spot = {0.4353f, -0.2263f}, .closeUp = kTrunk,
     .inside = {0.1075f, -0.1782f}},
    {.notFound = ITEM_BALL_7, .used = ITEM_KEY, .menu = kGarage, .spot = {0.4353f, -0.2263f}, .closeUp = kTrunk,
     .inside = {0.103f, -0.2022f}},
    {.notFound = ITEM_HOUSE_BASE, .used = ITEM_KEY, .menu = kGarage, .spot = {0.4353f, -0.2263f}, .closeUp = kTrunk,
     .inside = {-0.1616f, -0.1225f}},
};

constexpr cIdRange kOwnIds[] = {{120059, 120078}, {108132, 108133}, {108171, 108172}, {108429, 108432},
                                {110501, 110506}};

// Hands the tables above to the base class. The puzzle's solvedBit is the bit the last rule tests,
// which is how a solved track finds its way to SolvedLook on a revisit.
constexpr cSceneValues kValues{
    .scene = 28,
    .mapPage = 3,
    .mainMenu = kGarage,
    .backTarget = EV_GOTO_SCENE_27,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_12_GARAGE,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = 2,
    .folder = L"data/scene28/",
    .mapQueryLine = 1,
    .sparkle = {4.0f, 1, 1.0f, 1.0f},
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .puzzle = {.menu = MENU_SCENE_28_BALL_PUZZLE, .helpKey = L"help", .helpAt = {-0.4698f, 0.4458f},
               .solvedBit = BIT_SOLVED},
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};


}  // namespace

// The click events of slots and pickups arrive here too. KeyTurned makes no check of its own: it
// relies on the slot having accepted the key and set BIT_TRUNK_OPEN. Reveal rows need no method,
// only the menu, the item and its sparkle.
const cHandlerRow cScene28::kHandlers[] = {
    On(EV_SCENE_28_SPEECH_LIGHT_OFF, &cScene28::SpeechLightOff),
    On(EV_SCENE_28_SPEECH_LIGHT_ON, &cScene28::SpeechLightOn),
    On(EV_SCENE_28_OPEN_TRUNK, &cScene28::OpenTrunk),
    On(EV_SCENE_28_LOCK_CLICK, &cScene28::KeyTurned),
    On(EV_SCENE_28_LID_OPENED, &cScene28::LidOpened),
    On(EV_SCENE_28_LUGGAGE_READY, &cScene28::LuggageReady),
    Reveal(EV_SCENE_28_BALL7_READY, kTrunk, ITEM_BALL_7, SPARKLE_BALL7),
    On(EV_SCENE_28_LUGGAGE_CLICK, &cScene28::LuggageClick),
    Reveal(EV_SCENE_28_HOUSEBASE_READY, kTrunk, ITEM_HOUSE_BASE, SPARKLE_HOUSE_BASE),
    On(EV_SCENE_28_TAKE_OILER, &cScene28::OilerTaken),
    On(EV_SCENE_28_TAKE_BALL7, &cScene28::Ball7Taken),
    On(EV_SCENE_28_TAKE_HOUSEBASE, &cScene28::HouseBaseTaken),
    On(EV_SCENE_28_TAKE_KNIGHT, &cScene28::KnightTaken),
    On(EV_SCENE_28_OPEN_PUZZLE, &cScene28::OpenPuzzle),
    On(EV_SCENE_28_BALL_HOVER, &cScene28::BallHover),
    On(EV_SCENE_28_BALL_PRESS, &cScene28::BallPress),
    On(EV_SCENE_28_STOP_PRESS, &cScene28::StopPress),
    On(EV_MOUSE_LEFT_UP, &cScene28::MouseUp),
    On(EV_SCENE_28_RESET, &cScene28::Reset),
    On(EV_SCENE_28_CHECK_SOLVED, &cScene28::CheckSolved),
    On(EV_SCENE_28_KNIGHT_SLIDE, &cScene28::KnightSlide),
    Reveal(EV_SCENE_28_KNIGHT_READY, MENU_SCENE_28_BALL_PUZZLE, ITEM_KNIGHT, SPARKLE_KNIGHT),
    OnStep(kStepTrunkOpen, &cScene28::TrunkOpenLook),
    OnStep(kStepLuggageWaits, &cScene28::LuggageWaits),
    OnStep(kStepHouseBaseWaits, &cScene28::HouseBaseWaits),
    OnStep(kStepLuggageOpen, &cScene28::LuggageOpenLook),
    OnStep(kStepLuggageEmpty, &cScene28::LuggageEmptyLook),
    OnStep(kStepSolved, &cScene28::SolvedLook),
};

// victim is declared last in the class, so the base and the track are already constructed when it
// is given the scene.
cScene28::cScene28() : cSceneCartridge(kValues, kHandlers), track(kBallTargets), victim(*this, kVictim) {}

// ---------------------------------------------------------------- Load

void cScene28::BuildMenus() {
  victim.Build();
  Build(kGarageRows);
  // Stands between the garage tables; the next table names its menu again, so it does not depend
  // on which menu the track was building last.
  BuildTrack();
  Build(kGarageTrunkSpot);
  Build(kTrunkRows);
  // The outline can only be added once kTrunkRows has made the luggage.
  for (const Vec2& p : kLuggageOutline) Component(kTrunk, CMP_LUGGAGE)->AddHitPoint(p, false);
  // The row builds the strip with all 7 cells; cut down to cell 0, the case stays closed and
  // LuggageClick can append the opening cells behind it.
  LuggageFrame(0);
  Build(kGarageLast);
}

// The luggage shows one still frame: closed, open, or emptied.
void cScene28::LuggageFrame(int frame) {
  // Cell 0 is the closed case, 1 to 5 its opening, 6 the emptied case. The old cells must go
  // first, or the new one would only join the end of the animation.
  cAnimatedWindowUV2* luggage = GridFlipbook(kTrunk, CMP_LUGGAGE);
  luggage->ClearFrames();
  luggage->AddFrame(frame, 1);
}

// ---------------------------------------------------------------- Activate

int cScene28::IntroTrack() const { return popupDue ? int(INTRO_TRACK) : -1; }

void cScene28::ResetVisitState() {
  ballPressed = false;
  // -1 stands for no stop; 0 could be a real one.
  lastStopPressed = -1;
  track.Reset();
}

// The victim view once, with the intro track; the radio lines wait for it.
void cScene28::ActivateScene() {
  // Stored before the mood starts, because IntroTrack reads it: true gives the intro track, false
  // gives -1 and no intro.
  popupDue = victim.ShowOnce();
  PlaySceneMood();
  PlaceBalls();
}

// A revisit after the key: the inside at its last frame, the trunk open in the garage.
void cScene28::TrunkOpenLook() {
  Component(kTrunk, CMP_LID_ANIM)->SetVisible(false);
  cAnimatedWindow* inside = Flipbook(kTrunk, CMP_INSIDE_ANIM);
  inside->SetVisible(true);
  // A duration of 0: the restart shows the last frame at once.
  inside->SetDuration(0.0f);
  inside->Restart();
  Component(kGarage, CMP_TRUNK_IN_ROOM)->SetVisible(true);
  Component(kGarage, CMP_BALL7_IN_ROOM)->SetVisible(true);
}

// The sparkle's row does not post itself, so a revisit has to ask for it; in play LuggageReady
// does.
void cScene28::LuggageWaits() { PostSparkleOf(kTrunk, SPARKLE_LUGGAGE); }

void cScene28::HouseBaseWaits() { PostSparkleOf(kTrunk, SPARKLE_HOUSE_BASE); }

// ---------------------------------------------------------------- Update

void cScene28::UpdateScene(float /*t*/) {
  UpdateTrackBefore();
  UpdateTrackAfter();
}

// ---------------------------------------------------------------- the speech light

void cScene28::SpeechLightOff() { Component(kGarage, CMP_SPEECH_LIGHT)->SetAlpha(0.0f); }

void cScene28::SpeechLightOn() {
  // The length of 10000 keeps the fade from ending during a line; the wave easing, not the end of
  // the fade, moves the light. With -1 no event follows.
  if (cGUITransform* fade = Component(kGarage, CMP_SPEECH_LIGHT)->GetTransform())
    fade->Fade(0.0f, 1.0f, 10000.0f, -1, kEaseWaveFast);
}

// ---------------------------------------------------------------- taking

void cScene28::OilerTaken() { KeepState(kGarage, ITEM_OILER, false, false, 0.0f); }

void cScene28::Ball7Taken() {
  // The ball is part of the trunk's inside picture, so hiding the item would not remove it; this
  // picture covers it.
  Component(kTrunk, CMP_NO_BALL)->SetVisible(true);
  KeepState(kTrunk, ITEM_BALL_7, false, false, 0.0f);
  KeepState(kTrunk, CMP_NO_BALL, true, true, 1.0f);
  // Each of the two taking handlers tests the other item's bit, so either order works: the first
  // finds the other bit clear and leaves the trunk open, the second finds it set and closes it.
  if (Bit(BIT_HOUSE_BASE_TAKEN)) SecondItemTaken();
}

void cScene28::HouseBaseTaken() {
  if (Bit(BIT_BALL7_TAKEN)) SecondItemTaken();
  LuggageFrame(6);
  KeepState(kTrunk, ITEM_HOUSE_BASE, false, false, 0.0f);
}

void cScene28::KnightTaken() {
  Record()->ClearMapPuzzle(0);
  // Kept for later visits, while the SetEnabled below switches the hot spot off for this one;
  // either alone would leave the puzzle open in the other case.
  KeepState(kGarage, CMP_PUZZLE, false, false, 0.0f);
  Component(kGarage, CMP_PUZZLE)->SetEnabled(false);
  Post(EV_CLOSE_CLOSEUP);
  Component(kGarage, CMP_SOLVED_BOARD)->SetVisible(false);
}

// ---------------------------------------------------------------- the trunk

void cScene28::OpenTrunk() {
  // The map's mark is set by looking into the trunk and cleared by SecondItemTaken, which also
  // disables the trunk's hot spot, so it cannot be set again from here.
  Record()->SetMapMinigame(0);
  Screen().FullInput();
  OpenCloseUp(kTrunk);
}

// The key turns: the lid opens, then the trunk to its inside.
void cScene28::KeyTurned() {
  cAnimatedWindow* lid = Flipbook(kTrunk, CMP_LID_ANIM);
  lid->SetVisible(true);
  lid->Restart();
  // Kept already at the turn of the key, although the luggage appears only about 3.1 seconds later
  // (1.6 for the lid, 1.5 for the inside). A player who leaves in between still finds it on the
  // next visit.
  KeepState(kTrunk, CMP_LUGGAGE, true, true, 1.0f);
  // Slightly longer than the lid's 1.5 seconds, so its last frame is seen before LidOpened hides
  // it.
  Post(EV_SCENE_28_LID_OPENED).After(1.6f);
  Post(EV_SCENE_28_RADIO_TRUNK).After(0.25f);
}

void cScene28::LidOpened() {
  Component(kTrunk, CMP_LID_ANIM)->SetVisible(false);
  cAnimatedWindow* inside = Flipbook(kTrunk, CMP_INSIDE_ANIM);
  inside->SetVisible(true);
  inside->Restart();
  // Both finds wait for the inside animation's 1.5 seconds, so nothing can be clicked before the
  // trunk is seen open.
  Post(EV_SCENE_28_LUGGAGE_READY).After(1.5f);
  Post(EV_SCENE_28_BALL7_READY).After(1.5f);
  Component(kGarage, CMP_TRUNK_IN_ROOM)->SetVisible(true);
  Component(kGarage, CMP_BALL7_IN_ROOM)->SetVisible(true);
}

void cScene28::LuggageReady() {
  Component(kTrunk, CMP_LUGGAGE)->SetVisible(true)->SetEnabled(true);
  PostSparkleOf(kTrunk, SPARKLE_LUGGAGE);
}

void cScene28::LuggageClick() {
  RestartSound(SND_LUGGAGE);
  cAnimatedWindowUV2* luggage = GridFlipbook(kTrunk, CMP_LUGGAGE);
  // A second click would append the opening cells again, so the case is disabled before anything
  // else happens to it.
  luggage->SetEnabled(false);
  // Must follow the disabling: it replaces the enabled state KeyTurned kept, so an opened case is
  // not clickable on a revisit.
  if (cPlayerProfile* profile = Profile()) profile->StoreObjectState(luggage);
  // Cell 0 is already in the strip, so it plays 0 to 5 and stops on the picture LuggageOpenLook
  // sets later. Cell 6 is left to HouseBaseTaken.
  for (int frame = 1; frame <= 5; ++frame) luggage->AddFrame(frame, 1);
  luggage->Restart();
  SetOwnBit(BIT_LUGGAGE_OPEN);
  Post(EV_SCENE_28_HOUSEBASE_READY).After(luggage->GetDuration());
  // Kept at the click rather than when the house base is revealed, so leaving during the animation
  // does not lose it.
  KeepState(kTrunk, ITEM_HOUSE_BASE, false, true, 1.0f);
}

// The second of ball 7 and the house base closes the trunk for good.
void cScene28::SecondItemTaken() {
  Record()->ClearMapMinigame(0);
  KeepState(kGarage, CMP_TRUNK, false, false, 1.0f);
  Component(kGarage, CMP_TRUNK)->SetEnabled(false);
  Post(EV_CLOSE_CLOSEUP);
}

REGISTER_CARTRIDGE(cScene28, cScene28::CART_SCENE_28)
