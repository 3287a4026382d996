/*
 * Runs a rainy yard with two puzzles: a padlocked cellar and a well that yields a bucket of water.
 * Constant tables describe the windows, the bit rules and the timed chain; the constructor passes
 * kValues and kHandlers to the base class, and BuildMenus builds the rows. Events reach the
 * methods through kHandlers, and a method often posts the next event, after a delay or at a
 * tween's end. Progress is held in bits, whose rules show the matching pictures and, on a return,
 * call the step methods that set up the later look at once.
 */
#include "game/scenes/floor3_west/cScene26.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene26;

namespace {

constexpr int kYard = MENU_SCENE_26;
constexpr int kZoom = MENU_SCENE_26_LOCK_ZOOM;

constexpr float kWinchTime = 0.5f;  // one turn of the winch
constexpr float kLowering = 0.5f;   // the bucket's way down
// Several places depend on this count. The first kTurns - 1 turns each take an entry of kWinding,
// so four turns need three entries, and the last turn sets ropeOverF0.png. RopeWound scrolls the
// rope by 0.8, which is four turns of the 0.2 used in WinchClicked.
constexpr int kTurns = 4;
constexpr Vec2 kEntrance{0.5165f, -0.2714f};
constexpr Vec2 kLockFallsTo{-0.1451f, -0.1195f};

// The rectangles run left, top, right, bottom, with y growing upwards. Sparkles and hints take
// their points from MiddleOf, so they follow a moved rectangle: kWellHit gives (-0.4315, -0.1293).
// The pictures have their own centres in the rows and do not follow.
constexpr Rect4f kWellHit{-0.5292f, 0.006f, -0.3338f, -0.2646f};
constexpr Rect4f kCellarHit{0.433f, -0.2045f, 0.6134f, -0.3398f};
constexpr Rect4f kPadlockHit{-0.0962f, 0.1774f, 0.0962f, -0.015f};
constexpr Rect4f kWinchHit{-0.2706f, 0.0782f, -0.1865f, -0.0060f};
constexpr Vec2 kShovel{0.1323f, -0.3548f};

// A rule names one of these through SceneStep, and OnStep in kHandlers ties the same value to a
// method, so a new step needs an entry at both ends.
enum eStep : int { kStepCellarOpen, kStepWellReady, kStepLowered, kStepWound };

constexpr cRainLook kRain{.emitterId = CMP_RAIN, .dropsPerSecond = 150, .splashScale = 0.5f,
                          .firstSplashId = CMP_FIRST_SPLASH, .splashTime = 0.25f, .splashLife = 0.6f,
                          .dropAlpha = 0.25f, .splashAlpha = 0.25f};

constexpr cLightTarget kLamp[] = {{CMP_LAMP_LIGHT}};

// The rope's frames added by the first three turns of the winch.
constexpr const wchar_t* kWinding[] = {L"ropeOverF3.png", L"ropeOverF2.png", L"ropeOverF1.png"};

constexpr const wchar_t* kCellarFrames[] = {L"doorUGroundF0.png", L"doorUGroundF1.png", L"doorUGroundF2.png",
                                            L"doorUGroundF3.png", L"doorUGroundF4.png", L"doorUGroundF5.png"};
constexpr const wchar_t* kWinchFrames[] = {L"wellF6.png", L"wellF5.png", L"wellF4.png", L"wellF3.png",
                                           L"wellF2.png", L"wellF1.png", L"wellF0.png"};
// Frame 0 is the rope wound up and frame 4 the rope let out. BucketDown plays them forwards; the
// turns of the winch then go back through 3, 2 and 1 from kWinding and end on 0.
constexpr const wchar_t* kRopeFrames[] = {L"ropeOverF0.png", L"ropeOverF1.png", L"ropeOverF2.png",
                                          L"ropeOverF3.png", L"ropeOverF4.png"};

// The sky and the yard, the radio, the puddles, the rain's rings on them.
constexpr cBuildRow kYardRows[] = {
    cMenuRow{kYard},
    cHotspotRow{.id = CMP_EXIT, .hit = {0.6185f, 0.3518f, 0.7598f, -0.1443f}, .click = EV_GOTO_SCENE_27,
                .hover = EV_CURSOR_NORTH},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.jpg", .at = AtOrigin(), .size = Pixels(1577, 449),
                .flags = kLinear | kWrap},
    cScrollRow{.id = CMP_CLOUDS, .by = {-100.0f, 0.0f}},
    cPictureRow{.id = 10, .picture = L"back0.png", .at = AtOrigin()},
    cPictureRow{.id = 11, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = 3, .picture = L"radio.png", .at = CentreAt(0.5834f, -0.0541f)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_green_light.png", .at = CentreAt(0.5909f, -0.0241f),
                .flags = kAdditive | kHidden},
    cMeshRow{.id = CMP_PUDDLE_A, .picture = L"puddle.png", .grid = 32, .at = CentreAt(-0.097f, 0.0308f)},
    cMeshRow{.id = CMP_PUDDLE_B, .picture = L"puddle1.png", .grid = 32, .at = CentreAt(-0.112f, -0.1571f)},
    cMeshRow{.id = CMP_PUDDLE_C, .picture = L"puddle2.png", .grid = 32, .at = CentreAt(-0.0188f, 0.1782f)},
    cMeshRow{.id = CMP_PUDDLE_SMALL, .picture = L"puddle3.png", .grid = 16, .at = CentreAt(0.2669f, 0.0053f)},
    cEmitterRow{.id = CMP_RINGS_A, .picture = L"rainCircle.png", .life = {0.75f, 1.0f}, .startSize = {0.001f, 0.025f},
                .endSize = {0.05f, 0.1f}, .fade = {0.1f, 0.8f}, .burstPeriod = 1.0f, .rate = 2,
                .colour = {160.0f, 145.0f, 120.0f}, .alpha = 0.65f, .flags = kNormalBlend,
                .points = {L"emitter.txt", L"emitter0"}},
    cEmitterRow{.id = CMP_RINGS_B, .picture = L"rainCircle.png", .life = {0.5f, 0.75f}, .startSize = {0.001f, 0.025f},
                .endSize = {0.025f, 0.05f}, .fade = {0.1f, 0.8f}, .burstPeriod = 1.0f, .rate = 4,
                .colour = {170.0f, 150.0f, 110.0f}, .alpha = 0.65f, .flags = kNormalBlend,
                .points = {L"emitter.txt", L"emitter1"}},
    cPictureRow{.id = 9020, .picture = L"waterOver.png", .at = CentreAt(-0.3939f, -0.1293f), .flags = kLinear},
    cPictureRow{.id = CMP_LEAVES_B, .picture = L"leaves0.png", .at = CentreAt(0.1609f, 0.0872f), .flags = kLinear},
    cPictureRow{.id = CMP_LEAVES_A, .picture = L"leaves1.png", .at = CentreAt(0.2887f, 0.1398f), .flags = kLinear},
    cPictureRow{.id = CMP_LEAVES_C, .picture = L"leaves2.png", .at = CentreAt(0.3428f, 0.006f), .flags = kLinear},
    cPictureRow{.id = 15, .picture = L"leaves_mask.png", .at = CentreAt(0.2827f, 0.1263f)},
    cPictureRow{.id = CMP_SWITCH_OFF, .picture = L"switchOff.png", .at = CentreAt(0.4781f, 0.0812f)},
    cPictureRow{.id = CMP_SWITCH_ON, .picture = L"switchOn.png", .at = CentreAt(0.4781f, 0.0812f), .flags = kHidden},
    cPictureRow{.id = CMP_MIST, .picture = L"mist.png", .at = CentreAt(0.0f, -0.0992f), .size = Scaled(2.0f),
                .flags = kLinear | kWrap},
    cScrollRow{.id = CMP_MIST, .by = {-1000.0f, 0.0f}},
    cPictureRow{.id = CMP_DOOR_OPEN, .picture = L"door_opened.png", .at = CentreAt(0.5533f, 0.2015f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LAMP_LIGHT, .picture = L"light.png", .at = CentreAt(-0.4992f, 0.3969f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cFlickerRow{.lights = kLamp},
    cPictureRow{.id = 21, .picture = L"bush0.png", .at = CentreAt(-0.6194f, -0.3248f), .flags = kLinear},
    cPictureRow{.id = 22, .picture = L"bush1.png", .at = CentreAt(0.6585f, -0.3548f), .flags = kLinear},
    cPictureRow{.id = CMP_MIST_LOW, .picture = L"mist1.png", .at = CentreAt(0.0f, -0.2496f), .size = Scaled(2.0f),
                .flags = kLinear | kWrap},
    cScrollRow{.id = CMP_MIST_LOW, .by = {-1500.0f, 0.0f}},
    cPictureRow{.id = 24, .picture = L"maskWell.png", .at = CentreAt(-0.3939f, -0.1744f)},
    cPictureRow{.id = 25, .picture = L"maskHouse.png", .at = CentreAt(0.433f, 0.2766f)},
    cFlipbookRow{.id = CMP_CELLAR_DOOR, .frames = kCellarFrames, .duration = 1.0f, .at = CentreAt(0.5172f, -0.2706f),
                 .flags = kLinear},
};

// The bucket and the rope go on the well in either order; an empty hand
// lowers the bucket once both are on, or says what is missing.
constexpr cSlotItem kWellItems[] = {{ITEM_BUCKET, BIT_BUCKET_HUNG}, {ITEM_ROPE, BIT_ROPE_FIXED}};

// The well, the shovel, the rain; the spots above them.
constexpr cBuildRow kWellRows[] = {
    cInMenuRow{kYard},
    cPictureRow{.id = CMP_ROPE_WITH_BUCKET, .picture = L"ropeWithBucket.png", .at = CentreAt(-0.3939f, -0.0241f),
                .flags = kHidden},
    cPictureRow{.id = CMP_ROPE_WINDING, .picture = L"ropeBucketTaken.png", .at = CentreAt(-0.3939f, -0.0241f),
                .flags = kHidden},
    cFlipbookRow{.id = CMP_WINCH, .frames = kWinchFrames, .duration = kWinchTime, .at = CentreAt(-0.2285f, 0.0361f),
                 .flags = kLinear | kDisabled, .click = EV_SCENE_26_WINCH_CLICKED, .hover = EV_CURSOR_HAND,
                 .hit = kWinchHit},
    cSparkleRow{.window = SPARKLE_WINCH, .target = CMP_WINCH, .at = MiddleOf(kWinchHit), .postNow = false},
    cPictureRow{.id = ITEM_BUCKET_WATER, .picture = L"bucketWet.png", .at = CentreAt(-0.3939f, -0.2045f),
                .size = Scaled(0.75f), .flags = kLinear | kDisabled, .hover = EV_CURSOR_HAND},
    cPictureRow{.id = CMP_WELL_RIM, .picture = L"maskBucket.png", .at = CentreAt(-0.3939f, -0.1744f)},
    cPictureRow{.id = CMP_BARE_ROPE, .picture = L"ropeBeforeBucket.png", .at = CentreAt(-0.3939f, -0.0241f),
                .flags = kHidden},
    cFlipbookRow{.id = CMP_ROPE_OVER, .frames = kRopeFrames, .duration = 1.0f, .at = CentreAt(-0.3338f, 0.0662f),
                 .flags = kLinear | kHidden},
    cPictureRow{.id = 28, .picture = L"overWellShine.png", .at = CentreAt(-0.3939f, -0.0692f), .flags = kLinear},
    cPictureRow{.id = CMP_HUNG_BUCKET, .picture = L"bucketDry.png", .at = CentreAt(-0.3939f, -0.0992f),
                .size = Scaled(0.75f), .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_BUCKET_LOWERING, .picture = L"bucketDryu.png", .at = CentreAt(-0.3939f, -0.0992f),
                .size = Scaled(0.75f), .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_WELL_LIGHT, .picture = L"lightWell.png", .at = CentreAt(-0.3939f, -0.0692f),
                .size = Scaled(2.0f), .flags = kLinear},
    cPickupRow{.item = ITEM_SHOVEL, .picture = L"shovel.png", .at = CentreAt(kShovel.x, kShovel.y), .flags = kLinear},
    cSparkleRow{.window = SPARKLE_SHOVEL, .target = ITEM_SHOVEL, .at = kShovel},
    cSlotRow{.id = CMP_WELL, .hit = kWellHit, .click = EV_SCENE_26_WELL_CLICKED, .items = kWellItems,
             .keepEnabled = true, .actEmpty = true},
    cSparkleRow{.window = SPARKLE_WELL, .target = CMP_WELL, .at = MiddleOf(kWellHit)},
};

// Built after the well and the rain, so the bloom lies over them. It starts at alpha zero and
// takes no hits, which keeps the spots below it clickable during the flash.
constexpr cBuildRow kCellarSpotRows[] = {
    cInMenuRow{kYard},
    cHotspotRow{.id = CMP_CELLAR, .hit = kCellarHit, .click = EV_SCENE_26_CELLAR_CLICKED, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cPictureRow{.id = CMP_BLOOM, .picture = L"bloom.jpg", .at = AtOrigin(), .flags = kAdditive | kNoHit,
                .alpha = 0.0f},
};

// The padlock's slot carries BIT_PADLOCK_OPEN and the key's sound itself, as the well's slot
// carries the bits of bucket and rope; no method of the scene sets these bits. The opened lock
// shares its centre with the closed one, so KeyTurned can swap them in place.
constexpr cBuildRow kZoomRows[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = 37, .picture = L"zm_bg.jpg", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_LOCK_CLOSED, .picture = L"zm_lock.png", .at = CentreAt(0.0f, 0.0812f)},
    cPictureRow{.id = CMP_LOCK_KEY, .picture = L"zm_key.png", .at = CentreAt(0.0f, 0.0361f), .flags = kHidden},
    cPictureRow{.id = CMP_LOCK_OPENED, .picture = L"zm_lockOpened.png", .at = CentreAt(0.0f, 0.0812f),
                .flags = kHidden},
    cPictureRow{.id = 38, .picture = L"zm_overLock.png", .at = CentreAt(0.0f, 0.1714f)},
    cSlotRow{.id = CMP_PADLOCK, .hit = kPadlockHit, .click = EV_SCENE_26_LOCK_CLICKED, .item = ITEM_KEY,
             .hint = L"hint0", .sound = SND_KEY, .bit = BIT_PADLOCK_OPEN},
    cSparkleRow{.window = SPARKLE_PADLOCK, .target = CMP_PADLOCK, .at = MiddleOf(kPadlockHit)},
    cFrameRow{.width = 520, .height = 520},
    // Seen from the yard, the padlock sparkles on the cellar door.
    cInMenuRow{kYard},
    cSparkleRow{.window = SPARKLE_PADLOCK, .target = CMP_PADLOCK, .targetMenu = kZoom, .at = MiddleOf(kCellarHit)},
};

// OnRestore keeps the step for a return to the scene. When the padlock has just been opened,
// CellarOpens plays the door at its normal speed instead.
constexpr cEffect kCellarOpen[] = {SceneStep(kStepCellarOpen).OnRestore()};
constexpr cEffect kBucketHung[] = {Show(kYard, CMP_HUNG_BUCKET)};
constexpr cEffect kRopeFixed[] = {Show(kYard, CMP_ROPE_OVER)};
constexpr cEffect kRopeAlone[] = {Show(kYard, CMP_BARE_ROPE)};
// Without OnRestore this step also serves the moment when the second of the two items goes on the
// well, whichever it is.
constexpr cEffect kWellReady[] = {SceneStep(kStepWellReady)};
constexpr cEffect kLowered[] = {SceneStep(kStepLowered).OnRestore()};
constexpr cEffect kWound[] = {SceneStep(kStepWound).OnRestore()};
constexpr cEffect kSwitchOn[] = {Hide(kYard, CMP_SWITCH_OFF), Show(kYard, CMP_SWITCH_ON)};
constexpr cEffect kDoorOpen[] = {Show(kYard, CMP_DOOR_OPEN)};
// The first look flashes once; later the bloom is gone.
constexpr cEffect kFirstLookDue[] = {Posts(EV_SCENE_26_FIRST_LOOK).OnRestore()};
constexpr cEffect kFirstLookHad[] = {Hide(kYard, CMP_BLOOM).OnRestore()};

// The order counts, since later rules correct earlier ones. With the water taken, a return first
// shows the hung bucket and the rope, then WellReady swaps in the rope with the bucket,
// LoweredLook hides both and readies the winch, and RopeWound finally switches the winch off and
// shows the rope wound up.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_PADLOCK_OPEN), {}, kCellarOpen},
    {IsSet(BIT_BUCKET_HUNG), {}, kBucketHung},
    {IsSet(BIT_ROPE_FIXED), {}, kRopeFixed},
    {IsSet(BIT_ROPE_FIXED), IsClear(BIT_BUCKET_HUNG), kRopeAlone},
    {IsSet(BIT_BUCKET_HUNG), IsSet(BIT_ROPE_FIXED), kWellReady},
    {IsSet(BIT_BUCKET_LOWERED), {}, kLowered},
    {IsSet(BIT_WATER_TAKEN), {}, kWound},
    {IsSet(shared::kSiteSwitchOn), {}, kSwitchOn},
    {IsSet(shared::kSiteSwitchOn), IsSet(shared::kSiteDoorOpen), kDoorOpen},
    // In this order: the first look sets its bit at once, and this visit's
    // flash must not be hidden by the rule of later visits.
    {IsSet(BIT_FIRST_LOOK), {}, kFirstLookHad},
    {IsClear(BIT_FIRST_LOOK), {}, kFirstLookDue},
};

// The key in the padlock: input stays locked until the close-up has closed.
constexpr cStep kPadlockSteps[] = {
    {EV_SCENE_26_KEY_TURNED, 0.75f},  {EV_SCENE_26_LOCK_OPENED, 0.75f}, {EV_SCENE_26_LOCK_FALLS, kByTween},
    {EV_SCENE_26_LOCK_DONE, 1.15f},   {EV_CLOSE_CLOSEUP, 0.0f},
};
// The door is not a step of the chain. LOCK_DONE is relayed to CELLAR_OPENS half a second later,
// while the chain goes straight on to close the close-up, so the door opens with the yard in view
// again.
constexpr int kPadlockSide[] = {EV_SCENE_26_CELLAR_OPENS};
constexpr cSequenceRow kPadlock{.steps = kPadlockSteps, .sideEvents = kPadlockSide};
constexpr const cSequenceRow* kSequences[] = {&kPadlock};

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_26_RADIO_CALL, .line = RADIO_LINE_WATER, .playedBit = BIT_RADIO_PLAYED,
     .needBit = BIT_WATER_TAKEN, .onActivate = 0.0f},
};

// Dropping these on unload does not lose the puzzle's state. The lowered bit is set before the
// bucket moves, so a visit left halfway comes back through LoweredLook. If TAKE_WATER is dropped,
// its bit stays clear and the four turns are made again.
constexpr int kCancelled[] = {
    EV_SCENE_26_CELLAR_CLICKED, EV_SCENE_26_WELL_CLICKED,   EV_SCENE_26_WELL_READY,     EV_SCENE_26_LOWER_BUCKET,
    EV_SCENE_26_BUCKET_TIPS,    EV_SCENE_26_BUCKET_DOWN,    EV_SCENE_26_WINCH_CLICKED,  EV_SCENE_26_WINCH_READY,
    EV_SCENE_26_ROPE_PARTS,     EV_SCENE_26_BUCKET_LOWERED, EV_SCENE_26_BUCKET_UP,      EV_SCENE_26_TAKE_WATER,
    EV_SCENE_26_RAIN_ON,        EV_SCENE_26_RAIN_OFF,
};

constexpr cIdRange kOwnIds[] = {{110349, 110366}, {108170, 108170}, {108188, 108189}, {kZoom, kZoom}};

constexpr cSceneValues kValues{
    .scene = 26,
    .mapPage = 3,
    .mainMenu = kYard,
    .backTarget = EV_GOTO_SCENE_9,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_10_YARD,
    .moodAt = eMoodAt::First,
    .leaveSound = 4,
    .folder = L"data/scene26/",
    .mapQueryLine = 1,
    .cancelOnUnload = kCancelled,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .ownIds = kOwnIds,
};


// The entrance of the cellar: the smoke in bursts of ten, the micro
// particles short-lived, the sparks over a smaller area than most.
cEntranceSparkles CellarSparkles() {
  // Each call returns a new object made from the same values, so creating, starting and stopping
  // the sparkles agree on their settings without the scene having to keep one.
  cEntranceSparkleValues v = cEntranceSparkles::Compact(26);
  v.emitters[0].rate = 10;
  v.emitters[0].burst = 10;
  return cEntranceSparkles(v);
}

}  // namespace

// WellReady and the other methods marked OnStep are called by the rules; the On rows answer posted
// events. EV_RAIN_STOP is passed on as the scene's own RAIN_OFF, which kCancelled can drop on
// unload without touching the general event.
const cHandlerRow cScene26::kHandlers[] = {
    On(EV_SCENE_26_CELLAR_CLICKED, &cScene26::CellarClicked),
    On(EV_SCENE_26_LOCK_CLICKED, &cScene26::PadlockOpens),
    On(EV_SCENE_26_KEY_TURNED, &cScene26::KeyTurned),
    On(EV_SCENE_26_LOCK_OPENED, &cScene26::LockOpened),
    On(EV_SCENE_26_LOCK_FALLS, &cScene26::LockFalls),
    RelayLater(EV_SCENE_26_LOCK_DONE, EV_SCENE_26_CELLAR_OPENS, 0.5f),
    On(EV_SCENE_26_CELLAR_OPENS, &cScene26::CellarOpens),
    On(EV_SCENE_26_WELL_CLICKED, &cScene26::AtWell),
    On(EV_SCENE_26_WELL_READY, &cScene26::WellReady),
    On(EV_SCENE_26_LOWER_BUCKET, &cScene26::LowerBucket),
    On(EV_SCENE_26_BUCKET_TIPS, &cScene26::BucketTips),
    On(EV_SCENE_26_BUCKET_DOWN, &cScene26::BucketDown),
    On(EV_SCENE_26_BUCKET_LOWERED, &cScene26::BucketLowered),
    On(EV_SCENE_26_WINCH_CLICKED, &cScene26::WinchClicked),
    On(EV_SCENE_26_WINCH_READY, &cScene26::WinchReady),
    On(EV_SCENE_26_ROPE_PARTS, &cScene26::RopeParts),
    On(EV_SCENE_26_BUCKET_UP, &cScene26::BucketUp),
    On(EV_SCENE_26_TAKE_WATER, &cScene26::TakeWater),
    On(EV_SCENE_26_RAIN_ON, &cScene26::RainOn),
    On(EV_SCENE_26_RAIN_OFF, &cScene26::RainOff),
    On(EV_SCENE_26_FIRST_LOOK, &cScene26::FirstLook),
    On(EV_SCENE_26_BLOOM_OUT, &cScene26::BloomOut),
    On(EV_RAIN_START, &cScene26::RainStart),
    Relay(EV_RAIN_STOP, EV_SCENE_26_RAIN_OFF),
    On(EV_IDLE_TICK, &cScene26::IdleTick),
    On(EV_CLOSE_CLOSEUP, &cScene26::CloseUpClosed),
    On(EV_REWARD_CLOSED, &cScene26::RewardClosed),
    OnStep(kStepCellarOpen, &cScene26::CellarDoorOpen),
    OnStep(kStepWellReady, &cScene26::WellReady),
    OnStep(kStepLowered, &cScene26::LoweredLook),
    OnStep(kStepWound, &cScene26::RopeWound),
};

cScene26::cScene26() : cSceneCartridge(kValues, kHandlers) {
  const Vec2 cellar = MiddleOf(kCellarHit), well = MiddleOf(kWellHit);
  // True while an item is in hand or in the inventory: found but not yet used. The hints keep
  // copies of this lambda and of hung below, because both are locals that end with the
  // constructor; capturing them by reference would leave the hints with dangling references.
  const auto found = [this](int item) { return Found(item) && !Used(item); };
  hints.Add([this] { return !Found(ITEM_SHOVEL); }, kYard, kShovel);
  hints.AddCloseUp([found] { return found(ITEM_KEY); }, kYard, cellar, kZoom, MiddleOf(kPadlockHit));
  hints.Add([this] { return Used(ITEM_KEY) && !ScenePassed(HIDDEN_OBJECT_SCENE); }, kYard, cellar, eHintKind::Free);
  hints.Add([found] { return found(ITEM_BUCKET) || found(ITEM_ROPE); }, kYard, well);
  // Bucket and rope on the well: the well, then the winch, whichever menu is on top.
  const auto hung = [this] { return Used(ITEM_BUCKET) && Used(ITEM_ROPE); };
  hints.Add([this, hung] { return hung() && !Bit(BIT_BUCKET_LOWERED); }, kAnyMenu, well);
  hints.Add([this, hung] { return hung() && Bit(BIT_BUCKET_LOWERED) && !Bit(BIT_WATER_TAKEN); }, kAnyMenu,
            MiddleOf(kWinchHit));
}

// ---------------------------------------------------------------- Load

void cScene26::BuildMenus() {
  // The yard rows come first because they create the menu that the well and cellar rows enter with
  // cInMenuRow. The later parts then lie above the earlier ones, and the padlock's second sparkle
  // row at the end of kZoomRows needs both menus.
  Build(kYardRows);
  CellarSparkles().CreateEntranceSparkles(kYard, kEntrance);
  Build(kWellRows);
  SetupSceneRain(rain, kYard, kRain, Path(L"rain.txt"));
  Build(kCellarSpotRows);
  Build(kZoomRows);
  const struct {
    int mesh;
    Vec2 centre;
    float phaseScale;
  } bulges[] = {{CMP_PUDDLE_A, {-0.097f, 0.0308f}, 2048.0f},
                {CMP_PUDDLE_B, {-0.112f, -0.1571f}, 2048.0f},
                {CMP_PUDDLE_C, {-0.0188f, 0.1782f}, 2048.0f},
                {CMP_PUDDLE_SMALL, {0.2669f, 0.0053f}, 512.0f}};
  // Meshes and puddles pair by index. The centres repeat those of the mesh rows in kYardRows, so a
  // moved puddle must be changed in both tables or its bulge will sit off the picture. The three
  // meshes with a grid of 32 take 2048, the one with 16 takes 512.
  for (int i = 0; i < 4; ++i)
    puddles[i].Setup(Mesh(kYard, bulges[i].mesh), bulges[i].centre, bulges[i].phaseScale, 3.0f, 0.05f, 1.0f, 1);
}

// ---------------------------------------------------------------- Activate

void cScene26::ResetVisitState() { winchTurns = 0; }

void cScene26::ActivateScene() {
  // This only asks for rain; the drops and rings start when RAIN_ON arrives. The point given for
  // each bunch of leaves lies about 0.1 above the centre of its picture, and the differing numbers
  // keep the three from moving in step.
  RequestRain();
  leaves[0].Start(Component(kYard, CMP_LEAVES_A), {0.2894f, 0.2458f}, -0.035f, 0.0f, 2.2f, 15);
  leaves[1].Start(Component(kYard, CMP_LEAVES_B), {0.1616f, 0.1917f}, -0.025f, 0.0f, 1.8f, 13);
  leaves[2].Start(Component(kYard, CMP_LEAVES_C), {0.3436f, 0.112f}, -0.01f, 0.005f, 2.5f, 10);
}

// The bucket let down before: the rope at its end, the winch ready.
void cScene26::LoweredLook() {
  Component(kYard, CMP_WELL)->SetEnabled(false);
  // The rules for the hung bucket and for WellReady have already shown some of these on the same
  // return, so they have to be hidden again here.
  for (int id : {CMP_HUNG_BUCKET, CMP_BUCKET_LOWERING, CMP_ROPE_WITH_BUCKET}) Component(kYard, id)->SetVisible(false);
  Component(kYard, CMP_ROPE_WINDING)->SetVisible(true);
  WellFront();
  // BucketDown, which sets this in a live run, has not run on a return, and the flipbook was built
  // with 1.0 s. WinchClicked reads this duration for the scroll of the rope, which should last as
  // long as the 0.5 s turn.
  Flipbook(kYard, CMP_ROPE_OVER)->SetDuration(kLowering);
  RopeFrames({L"ropeOverF4.png"}, false);
  WinchReady();
}

// Open on a revisit: the door's last frame at once; the entrance sparkles
// while the hidden-object scene waits, the spot retired once it is passed.
void cScene26::CellarDoorOpen() {
  cAnimatedWindow* door = Flipbook(kYard, CMP_CELLAR_DOOR);
  // So short a duration makes the restarted flipbook reach its last frame at once, with no door
  // swinging on arrival.
  door->SetDuration(0.0001f);
  door->Restart();
  if (ScenePassed(HIDDEN_OBJECT_SCENE)) {
    Component(kYard, CMP_CELLAR)->SetEnabled(false);
    CellarSparkles().StopEntranceSparkles(kYard);
  } else {
    CellarSparkles().StartEntranceSparkles(kYard);
  }
}

// The bucket of water taken: the rope fully wound, the winch at rest.
void cScene26::RopeWound() {
  // LoweredLook has run just before and enabled the winch with the rope let out; both are undone
  // here. The scroll of 0.8 equals the four turns of 0.2 that the player made, done in next to no
  // time.
  Component(kYard, CMP_WINCH)->SetEnabled(false);
  RopeFrames({L"ropeOverF0.png"}, false);
  if (cGUITransform* scroll = Component(kYard, CMP_ROPE_WINDING)->GetTransform())
    scroll->ScrollTexCoords(Vec2(0.0f, 0.8f), 0.0001f, -1, 0);
}

// ---------------------------------------------------------------- Update

void cScene26::UpdateScene(float /*t*/) {
  rain.Update();
  for (cVFXMeshBulge& puddle : puddles) puddle.Update();
  for (cVFXSwing& leaf : leaves) leaf.Update();
}

// ---------------------------------------------------------------- events

void cScene26::IdleTick() { AnswerIdleTick(); }

void cScene26::CloseUpClosed() {
  if (IsInputLocked()) return;  // the padlock's chain lifts its own lock
  Screen().FullInput();
  Screen().RestorePointer();
}

void cScene26::RewardClosed() {
  // The radio speaks only about water already taken. The asked bit is set before the call is
  // posted, so a reward closed later does not call again.
  if (!Bit(BIT_WATER_TAKEN) || Bit(BIT_RADIO_ASKED)) return;
  SetOwnBit(BIT_RADIO_ASKED);
  Post(EV_SCENE_26_RADIO_CALL).After(0.5f);
}

// The first look: a remark, and the yard flashes bright and fades back.
void cScene26::FirstLook() {
  iGUIComponent* bloom = Component(kYard, CMP_BLOOM);
  PostRemark(RandomInt(REMARK_FIRST_LOOK, REMARK_FIRST_LOOK + 1));
  // Set at the start of the flash, not at its end, so a visit cut short still counts as the first
  // look. The fade up takes 0.4 s, and its end event starts BloomOut.
  SetOwnBit(BIT_FIRST_LOOK);
  if (cGUITransform* fade = bloom->GetTransform()) fade->Fade(0.0f, 1.0f, 0.4f, EV_SCENE_26_BLOOM_OUT, kEaseQuadIn);
}

void cScene26::BloomOut() {
  iGUIComponent* bloom = Component(kYard, CMP_BLOOM);
  // Starts from the alpha the bloom has now, so there is no jump, and ends at zero after 3.5 s; -1
  // means that no event follows.
  if (cGUITransform* fade = bloom->GetTransform()) fade->Fade(bloom->GetAlpha(), 0.0f, 3.5f, -1, 0);
}

// ---------------------------------------------------------------- the cellar and its padlock

void cScene26::CellarClicked() {
  // The same spot serves both states: before the key it opens the close-up and marks the padlock
  // on the map, afterwards it leads to scene 61. PadlockOpens takes the mark off again.
  if (Bit(BIT_PADLOCK_OPEN)) {
    Post(EV_GOTO_SCENE_61);
    return;
  }
  OpenCloseUp(kZoom);
  Record()->SetMapMinigame(MINIGAME_PADLOCK);
}

void cScene26::PadlockOpens() {
  Record()->ClearMapMinigame(MINIGAME_PADLOCK);
  Component(kZoom, CMP_LOCK_KEY)->SetVisible(true);
  // Counted from here, the key turns at 0.75 s and the lock opens at 1.5 s. Its quarter-second
  // rotation ends at 1.75 s and starts the fall, LOCK_DONE comes at 2.9 s together with the
  // closing of the close-up, and the cellar door opens at 3.4 s.
  Start(kPadlock);
}

void cScene26::KeyTurned() {
  Component(kZoom, CMP_LOCK_CLOSED)->SetVisible(false);
  Component(kZoom, CMP_LOCK_KEY)->SetVisible(false);
  Component(kZoom, CMP_LOCK_OPENED)->SetVisible(true);
}

void cScene26::LockOpened() {
  // The end of this rotation posts LOCK_FALLS, which the chain marks as kByTween. Without that end
  // event the chain would stop here with the input still locked.
  if (cGUITransform* turn = Component(kZoom, CMP_LOCK_OPENED)->GetTransform())
    turn->RotateBy(1.0f, 0.25f, EV_SCENE_26_LOCK_FALLS, 0);
}

void cScene26::LockFalls() {
  iGUIComponent* lock = Component(kZoom, CMP_LOCK_OPENED);
  // No end event is needed, as the chain times the next step itself: the fall lasts 0.65 s of the
  // 1.15 s before LOCK_DONE, leaving the lock half a second at rest.
  if (cGUITransform* fall = lock->GetTransform()) fall->MoveTo(*lock->GetPosition(), kLockFallsTo, 0.65f, -1, kEaseQuadIn);
}

void cScene26::CellarOpens() {
  RestartSound(SND_CELLAR_DOOR);
  Flipbook(kYard, CMP_CELLAR_DOOR)->Restart();
  CellarSparkles().StartEntranceSparkles(kYard);
}

// ---------------------------------------------------------------- the well

// The kit hung the bucket or the rope (its bit's rules show it), or the
// hand was empty.
void cScene26::AtWell(const cEvent& e) {
  // A negative item means an empty hand. For an item the slot has set the bit already, so just the
  // sound is left to do.
  if (e.item < 0)
    EmptyHandAtWell();
  else
    RestartSound(e.item == ITEM_BUCKET ? SND_BUCKET_HUNG : SND_ROPE_FIXED);
}

void cScene26::EmptyHandAtWell() {
  Record()->SetMapMinigame(MINIGAME_WELL);
  // Both bits are needed before the bucket can go down. Otherwise the message depends on what
  // hangs there: hint3 with the bucket alone, hint2 with the rope alone, hint1 with neither.
  if (Bit(BIT_BUCKET_HUNG) && Bit(BIT_ROPE_FIXED)) {
    RestartSound(SND_BUCKET_LOWERED);
    Post(EV_SCENE_26_LOWER_BUCKET);
  } else {
    ShowMessage(Bit(BIT_BUCKET_HUNG) ? L"hint3" : (Bit(BIT_ROPE_FIXED) ? L"hint2" : L"hint1"));
  }
}

// The bucket hangs on the rope; the well no longer takes items.
void cScene26::WellReady() {
  Component(kYard, CMP_BARE_ROPE)->SetVisible(false);
  Component(kYard, CMP_ROPE_WITH_BUCKET)->SetVisible(true);
  // Channel -1 takes the well off the channel for held items, and the hand cursor shows that it
  // now answers a plain click, which AtWell receives as an empty hand.
  Component(kYard, CMP_WELL)->SetInputChannel(-1)->SetHoverEvent(EV_CURSOR_HAND);
}

void cScene26::LowerBucket() {
  // Saved before anything moves, and the well is disabled in the same call, so a second click
  // cannot lower the bucket twice. The moving bucket is a separate picture with the same centre as
  // the hung one, which makes the swap invisible in place.
  SetOwnBit(BIT_BUCKET_LOWERED);
  Component(kYard, CMP_WELL)->SetEnabled(false);
  Component(kYard, CMP_HUNG_BUCKET)->SetVisible(false);
  Component(kYard, CMP_BUCKET_LOWERING)->SetVisible(true);
  Post(EV_SCENE_26_BUCKET_TIPS);
}

void cScene26::BucketTips() {
  iGUIComponent* bucket = Component(kYard, CMP_BUCKET_LOWERING);
  Vec2 c = CentreOf(bucket);
  if (cGUITransform* tween = bucket->GetTransform()) {
    tween->MoveTo(c, Vec2(c.x + 0.035f, c.y + 0.025f), 0.5f, -1, 0, true);
    tween->RotateBy(-1.25f, 0.5f, -1, 0);
  }
  // The tip lasts 0.5 s and the descent begins as it ends. The rope with the bucket disappears a
  // little earlier, at 0.375 s, through RopeParts with desc 0.
  Post(EV_SCENE_26_BUCKET_DOWN).After(0.5f);
  Post(EV_SCENE_26_ROPE_PARTS).Desc(0).After(0.375f);
}

void cScene26::BucketDown() {
  // Comes 0.15 s into the descent, or 0.65 s after the tip began, and shows the long rope through
  // RopeParts with desc 1.
  Post(EV_SCENE_26_ROPE_PARTS).Desc(1).After(0.3f * kLowering);
  iGUIComponent* bucket = Component(kYard, CMP_BUCKET_LOWERING);
  Vec2 c = CentreOf(bucket);
  if (cGUITransform* move = bucket->GetTransform())
    move->MoveTo(c, Vec2(c.x, c.y - 0.15f), kLowering, EV_SCENE_26_BUCKET_LOWERED, kEaseCubicInOut, true);
  WellFront();
  cAnimatedWindow* rope = Flipbook(kYard, CMP_ROPE_OVER);
  rope->SetDuration(kLowering);
  rope->Restart();
  cAnimatedWindow* winch = Flipbook(kYard, CMP_WINCH);
  // One pass takes 0.05 s, so the looping winch goes round about ten times during the 0.5 s
  // descent. BucketLowered must end the loop and restore the duration.
  winch->SetDuration(0.1f * kWinchTime);  // the winch spins fast while the rope runs out
  winch->SetReverse(false);
  winch->SetLoop(true);
  winch->Restart();
}

void cScene26::BucketLowered() {
  cAnimatedWindow* winch = Flipbook(kYard, CMP_WINCH);
  // Undoes the fast spin: with the loop off and 0.5 s per pass, each click gives a single slow
  // turn. Only now is the winch enabled, so it cannot be clicked while the bucket is still going
  // down.
  winch->SetLoop(false);
  winch->SetDuration(kWinchTime);
  winch->SetReverse(false);
  winch->SetEnabled(true);
  PostSparkleOf(kYard, SPARKLE_WINCH);
  cAnimatedWindow* rope = Flipbook(kYard, CMP_ROPE_OVER);
  rope->Finish();
  rope->SetReverse(false);
  // From here the flipbook holds just the rope let out, and the turns add to it: after two turns
  // it has frames 4, 3 and 2.
  RopeFrames({L"ropeOverF4.png"}, false);
}

void cScene26::RopeParts(const cEvent& e) {
  if (e.desc == 0)
    Component(kYard, CMP_ROPE_WITH_BUCKET)->SetVisible(false);
  else
    Component(kYard, CMP_ROPE_WINDING)->SetVisible(true);
}

// The well's rim and its light drawn over the lowered bucket.
void cScene26::WellFront() {
  if (cGUIMenu* yard = Gui()->GetMenu(kYard)) {
    // The rim goes first and the light second, so the light ends up on top of both.
    yard->BringToFront(CMP_WELL_RIM);
    yard->BringToFront(CMP_WELL_LIGHT);
  }
}

void cScene26::RopeFrames(std::initializer_list<const wchar_t*> frames, bool append) {
  cAnimatedWindow* rope = Flipbook(kYard, CMP_ROPE_OVER);
  // Without append the old frames are dropped, leaving just the given ones; with it the new frames
  // go behind those already held.
  if (!append) rope->ClearFrames();
  for (const wchar_t* frame : frames) rope->AddFrame(Tex(frame), 1);
}

// ---------------------------------------------------------------- the winch

void cScene26::WinchClicked() {
  cAnimatedWindow* winch = Flipbook(kYard, CMP_WINCH);
  // The winch stays disabled until WinchReady, so a quick second click does not count as a turn.
  // The wait is read from the flipbook and is 0.5 s once the fast spin has been reset.
  winch->SetEnabled(false);
  winch->Restart();
  Post(EV_SCENE_26_WINCH_READY).After(winch->GetDuration());
  ++winchTurns;
  if (winchTurns < kTurns) {
    RopeFrames({kWinding[winchTurns - 1]}, true);
  } else if (winchTurns == kTurns) {
    // On the fourth turn the list is replaced rather than extended, so the rope rests on its
    // wound-up frame, and the bucket starts to rise in the same moment.
    RopeFrames({L"ropeOverF0.png"}, false);
    Post(EV_SCENE_26_BUCKET_UP);
  }
  cAnimatedWindow* rope = Flipbook(kYard, CMP_ROPE_OVER);
  if (cGUITransform* scroll = Component(kYard, CMP_ROPE_WINDING)->GetTransform())
    scroll->ScrollTexCoords(Vec2(0.0f, 0.2f), rope->GetDuration(), -1, 0);
  rope->SetProgress(0.5f);
  RestartSound(SND_WINCH);
}

void cScene26::WinchReady() {
  // After the last turn the winch stays off, although its READY event still arrives; enabling it
  // would allow a fifth turn.
  if (winchTurns == kTurns) return;
  EnableWithSparkle(kYard, CMP_WINCH, SPARKLE_WINCH);
}

void cScene26::BucketUp() {
  iGUIComponent* bucket = Component(kYard, ITEM_BUCKET_WATER);
  const Vec2 p = *bucket->GetPosition();
  if (cGUITransform* move = bucket->GetTransform()) move->MoveTo(p, Vec2(p.x, p.y + 0.075f), kWinchTime, -1, 0);
  // The rise takes 0.5 s and the bucket then rests for another 0.5 s before it is taken, so
  // TAKE_WATER comes one second after BUCKET_UP.
  Post(EV_SCENE_26_TAKE_WATER).After(kWinchTime + 0.5f);
}

void cScene26::TakeWater() {
  // The bit is set here and not on the fourth turn, so it goes together with the item being taken.
  // It also opens the way for the radio call in RewardClosed and makes the next visit restore
  // through RopeWound.
  SetOwnBit(BIT_WATER_TAKEN);
  iGUIComponent* bucket = Component(kYard, ITEM_BUCKET_WATER);
  Post(EV_TAKE_ITEM).Data(bucket).Desc(bucket->GetInputChannel());
  Record()->ClearMapMinigame(MINIGAME_WELL);
}

// ---------------------------------------------------------------- rain

void cScene26::RainStart(const cEvent& e) { AnswerRainStart(EV_SCENE_26_RAIN_ON, -1, e.desc); }

// The rings on the puddles are emitters apart from the falling drops, so RainOn and RainOff must
// switch both for the two to begin and end together.
void cScene26::RingEmitters(bool on) {
  for (int id : {CMP_RINGS_A, CMP_RINGS_B}) {
    if (on)
      Emitter(kYard, id)->Start();
    else
      Emitter(kYard, id)->Stop();
  }
}

void cScene26::RainOn() {
  rain.Start();
  RingEmitters(true);
}

void cScene26::RainOff() {
  rain.Stop();
  RingEmitters(false);
}

REGISTER_CARTRIDGE(cScene26, cScene26::CART_SCENE_26)
