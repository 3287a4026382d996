/*
 * Builds a room with four doors and three close-ups, plays its scripted moments and leads the
 * player through the first tutorial steps. The tables above the class say what stands in each
 * menu, what a saved bit restores, which events follow each other in time and when a radio line or
 * a hint applies; kValues hands them to the base class. Clicks and timed steps arrive as events,
 * kHandlers sends them to the methods, and these start further sequences or tweens that end in
 * more events. Lasting progress sits in the room's bits and the tutorial's bits, while a few flags
 * live for one visit. A sequence must be started before the tween that feeds it.
 */
#include "game/scenes/floor2_opening/cScene0.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene0;

namespace {

constexpr int kRoom = MENU_SCENE_0;
constexpr int kMaskZoom = MENU_SCENE_0_MASK_ZOOM;
constexpr int kGearZoom = MENU_SCENE_0_GEAR_ZOOM;
constexpr int kWallZoom = MENU_SCENE_0_WALL_ZOOM;

// Which door a closing close-up opens in the room (the desc of the room's
// own EV_CLOSE_CLOSEUP and EV_SCENE_0_DOOR_OPENED).
enum : int { DOOR_FRONT = 0, DOOR_FAR_LEFT = 1 };

// The room's own steps of its bit rules.
enum : int { STEP_OPENING = 1, STEP_BALL_AT_REST, STEP_WINDOW_LIGHT_MOVED };

// The ball appears at half size and grows to its full size on the way, which makes it seem to come
// nearer.
constexpr float kBallStartScale = 0.5f;
constexpr float kBallRollTime = 2.0f;
// 2.0 * 0.15 gives 0.3 seconds for one run through the eight pictures, so the looping ball turns
// between six and seven times before it lands.
constexpr float kBallFrameTime = kBallRollTime * 0.15f;
// The sequences kGearDoor and kHandleStops wait this same time before their first event, so the
// event comes just as the pictures have run through.
constexpr float kHandleTime = 0.6f;  // the handle's and the gear's flip-books
// Also the delay of the dust and of each layer's removal, which keeps both in step with the blow.
constexpr float kHammerTime = 0.6f;  // one strike of the sledgehammer
// Shared by the end of the roll in RollBall and by BallAtRest, so a later visit finds the ball
// where the animation left it.
constexpr Vec2 kBallRest{0.0308f, -0.2714f};
constexpr Vec2 kBallStart{0.0429f, -0.1406f};

// ---------------------------------------------------------------- files

constexpr const wchar_t* kBallFrames[] = {L"ball3.png", L"ball2.png", L"ball1.png", L"ball0.png",
                                          L"ball7.png", L"ball6.png", L"ball5.png", L"ball4.png"};
// Goes 0 to 3 and back to 0, so one run turns the handle and returns it to the picture it started
// from.
constexpr const wchar_t* kHandleFrames[] = {L"zmG_handleF0.png", L"zmG_handleF1.png", L"zmG_handleF2.png",
                                            L"zmG_handleF3.png", L"zmG_handleF3.png", L"zmG_handleF2.png",
                                            L"zmG_handleF1.png", L"zmG_handleF0.png"};
// Out and back like the handle, with ten pictures in the same time, so gear and handle start and
// stop together.
constexpr const wchar_t* kGearFrames[] = {L"zmG_gearF0.png", L"zmG_gearF1.png", L"zmG_gearF2.png", L"zmG_gearF3.png",
                                          L"zmG_gearF4.png", L"zmG_gearF4.png", L"zmG_gearF3.png", L"zmG_gearF2.png",
                                          L"zmG_gearF1.png", L"zmG_gearF0.png"};
// Ends on picture 3 instead of returning to 0; each strike restarts the run from the first
// picture.
constexpr const wchar_t* kHammerFrames[] = {L"zmW_hammerF0.png", L"zmW_hammerF1.png", L"zmW_hammerF2.png",
                                            L"zmW_hammerF3.png", L"zmW_hammerF4.png", L"zmW_hammerF3.png"};

// ---------------------------------------------------------------- the menus, in drawing order

// The room's four doors: left and right open from the start, far left once
// the mask is placed (else its close-up), front once the handle turned the
// placed gear (else the mechanism's close-up).
constexpr cDoorRow kLeftDoor{.id = CMP_LEFT_DOOR, .hit = {-0.527f, 0.3195f, -0.327f, -0.2624f},
                             .hover = EV_SCENE_0_HOVER_LEFT_DOOR, .click = EV_SCENE_0_LEFT_DOOR_CLICKED,
                             .pictures = {CMP_LEFT_DOOR_OPEN, CMP_LEFT_DOOR_OPEN_LOW, -1}, .light = CMP_LEFT_DOOR_LIGHT,
                             .lightOf = shared::kLightsOn, .sound = SND_LEFT_DOOR,
                             .cursor = EV_CURSOR_NORTHWEST, .gotoEvent = EV_GOTO_SCENE_1};
// The light is one of the door's ordinary pictures here, where the left door names its light
// separately and ties it to shared::kLightsOn.
constexpr cDoorRow kRightDoor{.id = CMP_RIGHT_DOOR, .hit = {0.4443f, 0.4383f, 0.7059f, -0.3075f},
                              .hover = EV_SCENE_0_HOVER_RIGHT_DOOR, .click = EV_SCENE_0_RIGHT_DOOR_CLICKED,
                              .pictures = {CMP_RIGHT_DOOR_LIGHT, CMP_RIGHT_DOOR_OPEN, CMP_RIGHT_DOOR_OPEN_LOW},
                              .sound = SND_RIGHT_DOOR, .cursor = EV_CURSOR_NORTHEAST, .gotoEvent = EV_GOTO_SCENE_2};
// IsDoorHeldOpen recognises this door by its hover event, so a new hover id here has to be changed
// there too.
constexpr cDoorRow kFarLeftDoor{.id = CMP_FAR_LEFT_DOOR, .hit = {-0.2248f, 0.2263f, -0.121f, -0.1722f},
                                .hover = EV_SCENE_0_HOVER_FAR_LEFT_DOOR, .click = EV_SCENE_0_FAR_LEFT_DOOR_CLICKED,
                                .pictures = {CMP_FAR_LEFT_DOOR_LIGHT, CMP_FAR_LEFT_DOOR_OPEN, -1},
                                .sound = SND_LEFT_DOOR, .cursor = EV_CURSOR_NORTHWEST, .gotoEvent = EV_GOTO_SCENE_3,
                                .exitBit = BIT_MASK_PLACED, .closeUp = kMaskZoom};
// Until BIT_FRONT_DOOR_OPEN is set, a click leads to the gear close-up instead of location 5.
// TurnHandle sets that bit, and only when the gear is in place.
constexpr cDoorRow kFrontDoor{.id = CMP_FRONT_DOOR, .hit = {-0.0083f, 0.1361f, 0.1752f, -0.1496f},
                              .hover = EV_SCENE_0_HOVER_FRONT_DOOR, .click = EV_SCENE_0_FRONT_DOOR_CLICKED,
                              .pictures = {CMP_FRONT_DOOR_LIGHT, CMP_FRONT_DOOR_OPEN, -1}, .sound = SND_FRONT_DOOR,
                              .cursor = EV_CURSOR_NORTH, .gotoEvent = EV_GOTO_SCENE_5,
                              .exitBit = BIT_FRONT_DOOR_OPEN, .closeUp = kGearZoom};

constexpr cColour kBlack{0.0f, 0.0f, 0.0f};

// The lamp and the light through the doors flicker; the daylight pulses.
constexpr cLightTarget kLamps[] = {{CMP_LAMP}, {CMP_LEFT_DOOR_LIGHT}, {CMP_RIGHT_DOOR_LIGHT}, {CMP_FRONT_DOOR_LIGHT},
                                   {CMP_FAR_LEFT_DOOR_LIGHT}};
constexpr cLightTarget kDaylight[] = {{CMP_DAYLIGHT}};

// Dust and stones of each hammer strike: one burst per Simulate, never started.
constexpr cEmitterRow kBurst(int id, const wchar_t* picture, Vec2 life, Vec2 startSize, Vec2 endSize, Vec2 lowest,
                             Vec2 highest, int count, cColour colour, float alpha) {
  // All three emitters share one centre and area, so dust and stones burst from the same spot on
  // the wall. Heights grow upwards in this room's coordinates, so the negative vertical speeds
  // make everything fall: the dust at 0.1 to 0.2, the stones at 0.51 to 0.75. With rate and period
  // at zero, nothing comes out until DustBurst asks for it.
  return {.id = id, .picture = picture, .area = {0.2f, 0.2f}, .centre = {-0.0188f, 0.118f}, .life = life,
          .startSize = startSize, .endSize = endSize, .speedMin = lowest, .speedMax = highest, .fade = {0.1f, 0.3f},
          .burstPeriod = 0.0f, .rate = 0, .burst = count, .copies = 0, .colour = colour, .maxParticles = 512,
          .alpha = alpha, .flags = kNormalBlend | kLinear};
}

// A row belongs to the menu named by the nearest cMenuRow or cInMenuRow above it, so moving a row
// past one of these puts it in another window. The short switches to kRoom and back lay a sparkle
// in the room for a target inside a close-up. Later rows cover earlier ones: the wall's layers
// must follow the bricks and the slide, and among themselves run from the innermost to the
// outermost. The ball starts hidden and disabled, the slide visible but disabled behind the wall.
constexpr cBuildRow kRows[] = {
    // The room.
    cMenuRow{kRoom},
    kLeftDoor,
    kRightDoor,
    kFarLeftDoor,
    kFrontDoor,
    cPictureRow{.id = CMP_BACK_LEFT, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_RIGHT, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_WINDOW_LIGHT, .picture = L"windowLight.png", .at = At(-0.327f, -0.3285f),
                .flags = kAdditive | kLinear, .alpha = 0.5f},
    cPictureRow{.id = CMP_OVER_WINDOW_LIGHT, .picture = L"overWindowLight.png", .at = At(-0.3315f, -0.2443f)},
    cPictureRow{.id = CMP_RIGHT_DOOR_OPEN, .picture = L"rightDoor0.png", .at = At(0.3902f, 0.4518f), .flags = kHidden},
    cPictureRow{.id = CMP_RIGHT_DOOR_OPEN_LOW, .picture = L"rightDoor1.png", .at = At(0.3902f, -0.318f),
                .flags = kHidden},
    cPictureRow{.id = CMP_FRONT_DOOR_OPEN, .picture = L"frontDoor.png", .at = At(-0.0113f, 0.1571f), .flags = kHidden},
    cPictureRow{.id = CMP_FRONT_DOOR_LIGHT, .picture = L"frontDoorLight.png", .at = At(-0.0113f, 0.1571f),
                .flags = kAdditive | kLinear | kHidden, .opacity = 0.5f},
    cPictureRow{.id = CMP_FAR_LEFT_DOOR_OPEN, .picture = L"farLeftDoor.png", .at = At(-0.2819f, 0.3721f),
                .flags = kHidden},
    cPictureRow{.id = CMP_FAR_LEFT_DOOR_LIGHT, .picture = L"farLeftDoorLight.png", .at = At(-0.2819f, 0.3721f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_LEFT_DOOR_OPEN, .picture = L"leftDoor0.png", .at = At(-0.6458f, 0.4548f), .flags = kHidden},
    cPictureRow{.id = CMP_LEFT_DOOR_OPEN_LOW, .picture = L"leftDoor1.png", .at = At(-0.6458f, -0.315f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LEFT_DOOR_LIGHT, .picture = L"lightLeftDoor.png", .at = CentreAt(-0.4984f, -0.097f),
                .flags = kHidden},
    cPictureRow{.id = CMP_RIGHT_DOOR_LIGHT, .picture = L"lightDoorRight.png", .at = At(0.2894f, 0.303f),
                .flags = kHidden},
    cPickupRow{.item = ITEM_TUNER, .picture = L"tuner.png", .at = At(-0.6638f, -0.2503f)},
    cSparkleRow{.window = SPARKLE_TUNER, .target = ITEM_TUNER, .at = {-0.5165f, -0.2939f}},
    cPictureRow{.id = CMP_WALL_CRACK, .picture = L"wallCrack.png", .at = At(0.2082f, 0.3781f), .flags = kHidden},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenRadioLight.png", .at = CentreAt(0.0594f, 0.1902f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LAMP, .picture = L"light.png", .at = At(-0.3616f, 0.4157f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_DAYLIGHT, .picture = L"lightFromTheWindow.png", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kLinear},
    cFlickerRow{.lights = kLamps},
    cPulseRow{.lights = kDaylight, .rate = 1.0f, .low = 0.35f, .range = 0.65f, .min = 0.0f, .max = 1.0f},
    // The ball rolls in during the opening sequence.
    cPickupRow{.item = ITEM_BALL, .frames = kBallFrames, .duration = kBallFrameTime,
               .at = CentreAt(kBallStart.x, kBallStart.y), .size = SizeOf(L"ball0.png", kBallStartScale),
               .flags = kHidden | kDisabled, .click = EV_SCENE_0_TAKE_BALL, .takenBit = BIT_BALL_TAKEN},
    cSparkleRow{.window = SPARKLE_BALL, .target = ITEM_BALL, .at = {0.0293f, -0.2654f}, .postNow = false},
    // The shades of the tutorial's first steps.
    cPictureRow{.id = CMP_TUTORIAL_SHADE, .at = AtOrigin(), .size = Pixels(1024, 1024), .flags = kHidden,
                .opacity = 0.8f, .colour = kBlack},
    cPictureRow{.id = CMP_TUTORIAL_TUNER_SHADE, .picture = L"tut3_fade.png", .at = AtOrigin(),
                .size = Pixels(1024, 1024), .flags = kLinear | kHidden, .opacity = 0.0f},
    cPictureRow{.id = CMP_TUTORIAL_DOOR_SHADE, .picture = L"tut4_fade.png", .at = AtOrigin(),
                .size = Pixels(1024, 1024), .flags = kLinear | kHidden, .opacity = 0.0f},

    // The mask close-up.
    cMenuRow{kMaskZoom},
    cPictureRow{.id = CMP_MASK_ZOOM_BACK, .picture = L"zmM_bk.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_MASK, .picture = L"zmM_mask.png", .at = At(-0.1812f, 0.1767f), .flags = kHidden},
    cPictureRow{.id = CMP_MASK_EYES, .picture = L"zmM_eyes.png", .at = At(-0.0714f, 0.1045f), .flags = kHidden},
    cSlotRow{.id = CMP_MASK_SLOT, .hit = {-0.1631f, 0.2383f, 0.2082f, -0.0654f}, .click = EV_SCENE_0_MASK_SLOT_CLICKED,
             .item = ITEM_MASK, .hint = L"hint3", .sound = SND_MASK, .bit = BIT_MASK_PLACED, .mapLock = 0},
    cSparkleRow{.window = SPARKLE_MASK_SLOT, .target = CMP_MASK_SLOT, .at = {0.0248f, 0.0744f}},
    cInMenuRow{kRoom},
    cSparkleRow{.window = SPARKLE_MASK_SLOT_FROM_ROOM, .target = CMP_MASK_SLOT, .targetMenu = kMaskZoom, .at = {-0.1962f, -0.0474f}},
    cInMenuRow{kMaskZoom},
    cFrameRow{490, 370},

    // The gear mechanism close-up.
    cMenuRow{kGearZoom},
    cPictureRow{.id = CMP_GEAR_ZOOM_BACK, .picture = L"zmG_bk.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_MECHANISM, .picture = L"zmG_mech.png", .at = CentreAt(0.0248f, 0.1045f)},
    cFlipbookRow{.id = CMP_HANDLE, .frames = kHandleFrames, .duration = kHandleTime, .at = At(-0.0323f, 0.3f),
                 .flags = kPixelHit, .click = EV_SCENE_0_TURN_HANDLE, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_HANDLE, .target = CMP_HANDLE, .at = {0.0834f, 0.1812f}, .postNow = false},
    cInMenuRow{kRoom},
    cSparkleRow{.window = SPARKLE_HANDLE_FROM_ROOM, .target = CMP_HANDLE, .targetMenu = kGearZoom,
                .at = {0.0368f, -0.0248f}},
    cInMenuRow{kGearZoom},
    cFlipbookRow{.id = CMP_GEAR, .frames = kGearFrames, .duration = kHandleTime, .at = CentreAt(0.0308f, 0.097f),
                 .flags = kHidden},
    cSlotRow{.id = CMP_GEAR_SLOT, .hit = {-0.0519f, 0.1331f, 0.115f, 0.0038f}, .click = EV_SCENE_0_GEAR_SLOT_CLICKED,
             .item = ITEM_GEAR, .hint = L"hint1", .sound = SND_GEAR, .bit = BIT_GEAR_PLACED, .mapLock = 1},
    cSparkleRow{.window = SPARKLE_GEAR_SLOT, .target = CMP_GEAR_SLOT, .at = {0.0338f, 0.091f}},
    cFrameRow{512, 390},

    // The wall, seen from the room.
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_WALL_SPOT, .hit = {0.2684f, 0.2518f, 0.4157f, -0.0308f}, .click = EV_SCENE_0_OPEN_WALL_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_WALL_SPOT, .target = CMP_WALL_SPOT, .at = {0.3405f, 0.1f}},

    // The wall close-up.
    cMenuRow{kWallZoom},
    cPictureRow{.id = CMP_BRICKS, .picture = L"zmW_bricks.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_WALL_WHOLE, .picture = L"zmW_wall0.png", .at = OnPixel(512, 320)},
    cPickupRow{.item = ITEM_SLIDE, .picture = L"slide.png", .at = At(-0.1827f, 0.1827f), .flags = kDisabled,
               .click = EV_SCENE_0_TAKE_SLIDE, .takenBit = BIT_SLIDE_TAKEN, .clearMinigame = 0, .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_SLIDE, .target = ITEM_SLIDE, .at = {0.0158f, 0.115f}, .postNow = false},
    cPictureRow{.id = CMP_OVER_ROCK, .picture = L"zmW_overRock.jpg", .at = At(-0.1992f, -0.2503f), .size = Pixels(181, 164),
                .flags = kNoHit},
    cPictureRow{.id = CMP_OVER_ROCK_SHADE, .at = At(-0.1992f, -0.2503f), .size = Pixels(181, 164), .flags = kNoHit, .opacity = 0.85f,
                .colour = kBlack},
    cPictureRow{.id = CMP_WALL_LAYER_FIRST, .picture = L"zmW_wall1.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_WALL_LAYER_MIDDLE, .picture = L"zmW_wall2.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_WALL_LAYER_LAST, .picture = L"zmW_wall3.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_WALL_SHADOW, .picture = L"zmW_shadow.png", .at = OnPixel(512, 320)},
    cFlipbookRow{.id = CMP_HAMMER, .frames = kHammerFrames, .duration = kHammerTime, .at = At(-0.2188f, 0.4187f),
                 .flags = kHidden},
    cSlotRow{.id = CMP_WALL_SLOT, .hit = {-0.3601f, 0.4232f, 0.3601f, -0.2278f}, .click = EV_SCENE_0_WALL_CLICKED,
             .item = ITEM_SLEDGEHAMMER, .hint = L"hint4", .sound = SND_SLEDGEHAMMER, .bit = BIT_WALL_BROKEN},
    cSparkleRow{.window = SPARKLE_WALL_SLOT, .target = CMP_WALL_SLOT, .at = {-0.0293f, 0.1361f}},
    cFrameRow{530, 480},
    cPictureRow{.id = CMP_ROCK, .picture = L"rock.png", .at = At(-0.2548f, 0.2158f), .flags = kLinear | kHidden},
    kBurst(CMP_DUST, L"dust.png", {1.0f, 1.5f}, {0.2f, 0.3f}, {0.5f, 0.7f}, {-0.003f, -0.1f}, {0.003f, -0.2f}, 10,
           {196, 178, 159}, 0.85f),
    kBurst(CMP_STONES, L"zmW_rocks0.png", {0.5f, 1.0f}, {0.05f, 0.1f}, {0.3f, 0.4f}, {-0.1f, -0.51f}, {0.1f, -0.75f},
           2, {255, 255, 255}, 1.0f),
    kBurst(CMP_PEBBLES, L"zmW_rocks1.png", {0.5f, 1.0f}, {0.05f, 0.1f}, {0.3f, 0.4f}, {-0.1f, -0.34f},
           {0.1f, -0.52f}, 2, {255, 255, 255}, 1.0f),
    // The tutorial pop-ups of this room are built by the tutorial.
};

// ---------------------------------------------------------------- what the bits restore

constexpr cEffect kOpening[] = {SceneStep(STEP_OPENING).OnRestore()};
// Only for a restored room. During the first visit ShiftWindowLight moves the light as an
// animation, and jumping to the end place would spoil it.
constexpr cEffect kOpeningDone[] = {SceneStep(STEP_WINDOW_LIGHT_MOVED).OnRestore()};
// RollBall and BallLanded bring the ball to the same state in live play, so both effects are kept
// for the restore.
constexpr cEffect kBallLying[] = {SceneStep(STEP_BALL_AT_REST).OnRestore(), SparkleOf(kRoom, SPARKLE_BALL).OnRestore()};
// Neither effect is limited to the restore, because the gear slot's click has no handler of its
// own: this rule is what shows the gear and the handle's sparkle, at the moment of placing as well
// as on a later visit.
constexpr cEffect kGearPlaced[] = {Show(kGearZoom, CMP_GEAR), SparkleOf(kGearZoom, SPARKLE_HANDLE)};
// Once the door is open the handle has done its work and can't be turned again.
constexpr cEffect kFrontDoorOpen[] = {Disable(kGearZoom, CMP_HANDLE)};
// The mask appears as soon as it is placed, but its eyes are left to MaskEyes, 0.75 seconds later,
// and are shown here only on a restore.
constexpr cEffect kMaskPlaced[] = {Show(kMaskZoom, CMP_MASK), Show(kMaskZoom, CMP_MASK_EYES).OnRestore()};
// The slot sets BIT_WALL_BROKEN on the click, before the first blow falls. All but the crack in
// the room is therefore marked for the restore only; otherwise the three layers would vanish at
// once and the slide could be taken while the hammer still swings.
constexpr cEffect kWallBroken[] = {
    Show(kRoom, CMP_WALL_CRACK),
    Hide(kWallZoom, CMP_WALL_LAYER_FIRST).OnRestore(),
    Hide(kWallZoom, CMP_WALL_LAYER_MIDDLE).OnRestore(),
    Hide(kWallZoom, CMP_WALL_LAYER_LAST).OnRestore(),
    Show(kWallZoom, ITEM_SLIDE).OnRestore(),
    Enable(kWallZoom, ITEM_SLIDE).OnRestore(),
    SparkleOf(kWallZoom, SPARKLE_SLIDE).OnRestore(),
};
// With the slide gone the close-up has nothing more to offer, so its hot spot in the room goes
// dead.
constexpr cEffect kSlideTaken[] = {Disable(kRoom, CMP_WALL_SPOT)};

// A rule applies when both its conditions hold, and an empty one asks for nothing. With the
// opening done and the ball not yet taken, the second and third rules apply: the light stands at
// its new place and the ball lies ready. Once the ball is taken, only the second remains of the
// two.
constexpr cBitRule kRules[] = {
    {IsClear(BIT_OPENING_DONE), {}, kOpening},
    {IsSet(BIT_OPENING_DONE), {}, kOpeningDone},
    {IsSet(BIT_OPENING_DONE), IsClear(BIT_BALL_TAKEN), kBallLying},
    {IsSet(BIT_GEAR_PLACED), {}, kGearPlaced},
    {IsSet(BIT_FRONT_DOOR_OPEN), {}, kFrontDoorOpen},
    {IsSet(BIT_MASK_PLACED), {}, kMaskPlaced},
    {IsSet(BIT_WALL_BROKEN), {}, kWallBroken},
    {IsSet(BIT_SLIDE_TAKEN), IsSet(BIT_WALL_BROKEN), kSlideTaken},
};

// ---------------------------------------------------------------- timed sequences

// First visit: the window light shifts, the front door closes, the ball comes.
constexpr cStep kOpeningSteps[] = {
    {EV_SCENE_0_INTRO_START, 2.0f}, {EV_SCENE_0_INTRO_DOOR_CLOSE, 1.5f}, {EV_SCENE_0_INTRO_BALL, 0.25f}};
// Each delay counts from the step before, so the light shifts at 2.0 seconds, the door closes at
// 3.5 and the ball comes at 3.75. The last 0.25 is exactly the door's fade, which RollBall then
// tidies up.
constexpr cSequenceRow kOpeningChain{.steps = kOpeningSteps};

// The mask placed: its eyes light, the close-up closes, the far-left door opens.
constexpr cStep kMaskSteps[] = {{EV_SCENE_0_MASK_EYES, 0.75f},
                                {EV_CLOSE_CLOSEUP, 1.0f, DOOR_FAR_LEFT},
                                {EV_SCENE_0_DOOR_OPENED, 0.5f, DOOR_FAR_LEFT}};
// Eyes at 0.75 seconds, close-up gone at 1.75, door open at 2.25. The desc on the last step picks
// FarLeftDoorOpened rather than FrontDoorOpened, as both doors share one event.
constexpr cSequenceRow kMaskEyes{.steps = kMaskSteps};

// The handle turned with the gear in place: the close-up closes, the front door opens.
constexpr cStep kGearDoorSteps[] = {{EV_SCENE_0_GEAR_DOOR_OPEN, kHandleTime},
                                    {EV_CLOSE_CLOSEUP, 0.5f, DOOR_FRONT},
                                    {EV_SCENE_0_DOOR_OPENED, 0.5f, DOOR_FRONT}};
// Runs at 0.6, 1.1 and 1.6 seconds: the flip-books finish first, then the close-up closes, and the
// door opens in full view of the room.
constexpr cSequenceRow kGearDoor{.steps = kGearDoorSteps};

// The handle turned without the gear springs back.
constexpr cStep kHandleStopsSteps[] = {{EV_SCENE_0_HANDLE_STOPPED, kHandleTime}};
// Input stays free here, so TurnHandle disables the handle itself until HandleStopped enables it
// again.
constexpr cSequenceRow kHandleStops{.steps = kHandleStopsSteps, .lockInput = false};

// Four strikes: each of the first three takes a layer off the wall, the
// fourth reveals the rock and the slide.
constexpr cStep kHammerSteps[] = {
    {EV_SCENE_0_HAMMER_START},         {EV_SCENE_0_HAMMER_STRIKE, 0.0f, 3},
    {EV_SCENE_0_WALL_LAYER_OFF, kHammerTime, 2}, {EV_SCENE_0_HAMMER_STRIKE, 0.0f, 2},
    {EV_SCENE_0_WALL_LAYER_OFF, kHammerTime, 1}, {EV_SCENE_0_HAMMER_STRIKE, 0.0f, 1},
    {EV_SCENE_0_WALL_LAYER_OFF, kHammerTime, 0}, {EV_SCENE_0_HAMMER_STRIKE, 0.0f, 0},
    {EV_SCENE_0_WALL_BROKEN, kHammerTime},
};
// HammerStrike posts this event beside the chain, one for each blow, so it is no step of its own.
constexpr int kHammerSideEvents[] = {EV_SCENE_0_DUST_BURST};
// Strikes start at 0, 0.6, 1.2 and 1.8 seconds, and the wall is broken at 2.4. The strikes' desc
// runs 3, 2, 1, 0 and the layers' desc 2, 1, 0, because WallLayerOff uses it as an offset and has
// to begin with the outermost layer.
constexpr cSequenceRow kHammer{.steps = kHammerSteps, .sideEvents = kHammerSideEvents};

// The rock falls out of the broken wall and fades (input is free again).
constexpr cStep kRockSteps[] = {{EV_SCENE_0_ROCK_FALL, kByTween}, {EV_SCENE_0_ROCK_FADE, 0.35f}};
// The first step has no delay of its own: it waits for the event that the tween in WallBroken
// posts at its end. The fade begins 0.35 seconds after that, while the rock is still falling.
constexpr cSequenceRow kRockFall{.steps = kRockSteps, .lockInput = false};

constexpr const cSequenceRow* kSequences[] = {&kOpeningChain, &kMaskEyes, &kGearDoor,
                                              &kHandleStops,  &kHammer,   &kRockFall};

// ---------------------------------------------------------------- radio lines and hints

// The first line once the opening is over: at the ball's landing, or on
// entering after it.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_0_RADIO_INTRO, .line = LINE_INTRO, .playedBit = BIT_RADIO_INTRO, .needBit = BIT_OPENING_DONE,
     .onActivate = 0.0f, .remark = 57, .remarkDelay = 1.0f},
    {.event = EV_SCENE_0_RADIO_GEAR, .line = LINE_GEAR, .playedBit = BIT_RADIO_GEAR, .needBit = BIT_GEAR_PLACED,
     .onActivate = 0.0f},
    {.event = EV_SCENE_0_RADIO_WALL, .line = LINE_WALL, .playedBit = BIT_RADIO_WALL, .needBit = BIT_WALL_BROKEN,
     .onActivate = 0.0f},
};

// The sledgehammer's hint needs the tool unused and the slide's needs it used, so the two never
// hold together although both lead to the same spot. The spot lies in the room; the inside point
// belongs to the close-up that the spot opens.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_BALL, .menu = kRoom, .spot = {0.0323f, -0.2714f}},
    {.notFound = ITEM_TUNER, .menu = kRoom, .spot = {-0.5495f, -0.2954f}},
    {.found = ITEM_SLEDGEHAMMER, .notUsed = ITEM_SLEDGEHAMMER, .menu = kRoom, .spot = {0.336f, 0.0714f},
     .closeUp = kWallZoom, .inside = {-0.0143f, 0.0549f}},
    {.notFound = ITEM_SLIDE, .used = ITEM_SLEDGEHAMMER, .menu = kRoom, .spot = {0.336f, 0.0714f},
     .closeUp = kWallZoom, .inside = {0.0203f, 0.0895f}},
    {.found = ITEM_GEAR, .notUsed = ITEM_GEAR, .menu = kRoom, .spot = {0.0368f, -0.0293f}, .closeUp = kGearZoom,
     .inside = {0.0368f, 0.088f}},
    {.found = ITEM_MASK, .notUsed = ITEM_MASK, .menu = kRoom, .spot = {-0.2007f, -0.0459f}, .closeUp = kMaskZoom,
     .inside = {0.0218f, 0.0744f}},
};

// ---------------------------------------------------------------- the tutorial's pop-ups

constexpr int kTutorial(int step) { return MENU_TUTORIAL_0 + step; }

// The question, then steps 1 to 4: the tutorial itself, the journal, the
// tuner and the right door.
constexpr cTutorialPopupValues kQuestion{
    .step = 0, .frameWidth = 470, .frameHeight = 240, .closeEvent = EV_TUTORIAL_0_YES, .closeArea = {}, .shade = 0.8f,
    .closeButton = L"data/mainmenu/yes", .skipAllButton = L"data/mainmenu/no", .skipAllEvent = EV_TUTORIAL_0_NO,
    .textFont = FONT_TIMES_28, .textBox = {0.5f, 0.2f}, .text = {0.0068f, 0.0474f}, .title = {-0.0023f, 0.1601f},
    .close = {-0.1451f, -0.0734f}, .skipAll = {0.1481f, -0.0734f}};
// Entry 0 is step 1, in the same order as kStepCloses. A step's closeEvent has to be the same in
// both tables, since CloseStep finds the step by it.
constexpr cTutorialPopupValues kSteps[] = {
    {.step = 1, .closeEvent = EV_TUTORIAL_1_CLOSE, .text = {0.0023f, 0.0353f}, .title = {0.0038f, 0.1586f},
     .close = {-0.1556f, -0.0915f}, .skipAll = {0.1496f, -0.0915f}, .arrow = L"arrow0.png",
     .arrowCentre = {0.4638f, -0.2293f}},
    // The journal's step: only its buttons close it, or the journal's own events.
    {.step = 2, .centreX = 570, .centreY = 514, .closeEvent = EV_TUTORIAL_2_CLOSE, .closeArea = {},
     .text = {0.088f, -0.1616f}, .title = {0.091f, -0.0353f}, .close = {-0.0594f, -0.2954f},
     .skipAll = {0.2353f, -0.2954f}, .arrow = L"arrow1.png", .arrowCentre = {-0.3375f, 0.0233f}},
    {.step = 3, .centreX = 512, .centreY = 336, .frameHeight = 314, .background = L"data/UI/uitutorialbg.png",
     .closeEvent = EV_TUTORIAL_3_CLOSE, .text = {0.0068f, 0.1286f}, .title = {0.0023f, 0.2864f},
     .close = {-0.1451f, -0.0609f}, .skipAll = {0.1526f, -0.0609f}, .arrow = L"arrow2.png",
     .arrowCentre = {-0.4638f, -0.1391f}},
    {.step = 4, .centreX = 500, .centreY = 336, .frameHeight = 314, .background = L"data/UI/uitutorialbg.png",
     .closeEvent = EV_TUTORIAL_4_CLOSE, .text = {-0.0143f, 0.124f}, .title = {-0.0173f, 0.2864f},
     .close = {-0.1706f, -0.0639f}, .skipAll = {0.1286f, -0.0639f}, .arrow = L"arrow3.png",
     .arrowCentre = {0.4698f, 0.0068f}},
};

// Each step's close event, and the line a close without its sender logs.
struct cStepClose {
  int closeEvent;
  // Given to tutorial.CloseStep; its handler gives back what the step had blocked, such as the
  // room's input or the journal's shade.
  int closedEvent;
  int nullLine;
};
// Looked up as step - 1 by CloseStep and SkipAllSteps, so the order is part of the meaning and a
// new step goes at the end.
constexpr cStepClose kStepCloses[] = {
    {EV_TUTORIAL_1_CLOSE, EV_TUTORIAL_1_CLOSED, 2150},
    {EV_TUTORIAL_2_CLOSE, EV_TUTORIAL_2_CLOSED, 2115},
    {EV_TUTORIAL_3_CLOSE, EV_TUTORIAL_3_CLOSED, 2069},
    {EV_TUTORIAL_4_CLOSE, EV_TUTORIAL_4_CLOSED, 2028},
};

// Where the room still takes clicks while a step points at something in it.
constexpr Rect4f kTunerOnly{-0.6412f, -0.2458f, -0.4894f, -0.3436f};
// Starts at 0.4999, a little inside the door's own hit area from 0.4443 to 0.7059, and covers
// nearly all its height.
constexpr Rect4f kRightDoorOnly{0.4999f, 0.4368f, 0.754f, -0.2984f};
// The room's normal extent, put back by DoorStepClosed after either of the narrow areas.
constexpr Rect4f kEverywhere{-1.0f, 1.0f, 1.0f, -1.0f};

// Both ends belong to a range, so the middle entry stands for a single id.
constexpr cIdRange kOwnIds[] = {{110315, 110347}, {119348, 119348}, {108159, 108161}};

// Only the wall needs a row: the mask and gear close-ups are opened by their doors, through
// closeUp in the door rows. Taking the slide clears the same minigame number 0 and closes the
// close-up.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_0_OPEN_WALL_ZOOM, .menu = kWallZoom, .minigame = 0},
};

// The bit set on load is not the one the opening depends on. Its rule tests BIT_OPENING_DONE,
// which RollBall sets, so a visit that ends before the ball comes plays the opening again next
// time.
constexpr cSceneValues kValues{
    .scene = 0,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = -1,
    .clearBackTarget = true,
    .activateJournalEntry = 0,
    .ambience = SND_AMBIENCE_01_CORRIDOR,
    .leaveSound = 1,
    .folder = L"data/scene0/",
    .mapQueryLine = 1269,
    .firstVisitScript = L"data/scripts/0.xml",
    .bitOnLoad = BIT_INTRO_SEEN,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .rows = kRows,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

}  // namespace

// OnStep rows answer the SceneStep effects of kRules, and OnDesc rows split one event by its desc.
// The four tutorial close events share CloseStep, which tells them apart by id. Slots, pickups and
// close-ups that need nothing beyond their table rows have no entry here, such as the gear slot or
// taking the ball.
const cHandlerRow cScene0::kHandlers[] = {
    // The opening.
    On(EV_SCENE_0_INTRO_START, &cScene0::ShiftWindowLight),
    On(EV_SCENE_0_INTRO_DOOR_CLOSE, &cScene0::CloseFrontDoor),
    On(EV_SCENE_0_INTRO_BALL, &cScene0::RollBall),
    On(EV_SCENE_0_BALL_LANDED, &cScene0::BallLanded),
    On(EV_SCENE_0_RADIO_INTRO, &cScene0::IntroLineChecked),
    OnStep(STEP_OPENING, &cScene0::StartOpening),
    OnStep(STEP_WINDOW_LIGHT_MOVED, &cScene0::WindowLightMoved),
    OnStep(STEP_BALL_AT_REST, &cScene0::BallAtRest),
    // The close-ups and their doors.
    On(EV_SCENE_0_MASK_SLOT_CLICKED, &cScene0::MaskPlaced),
    On(EV_SCENE_0_MASK_EYES, &cScene0::MaskEyes),
    On(EV_SCENE_0_TURN_HANDLE, &cScene0::TurnHandle),
    On(EV_SCENE_0_HANDLE_STOPPED, &cScene0::HandleStopped),
    On(EV_SCENE_0_GEAR_DOOR_OPEN, &cScene0::GearDoorOpen),
    OnDesc(EV_SCENE_0_DOOR_OPENED, DOOR_FRONT, &cScene0::FrontDoorOpened),
    OnDesc(EV_SCENE_0_DOOR_OPENED, DOOR_FAR_LEFT, &cScene0::FarLeftDoorOpened),
    // The wall.
    On(EV_SCENE_0_WALL_CLICKED, &cScene0::WallStruck),
    On(EV_SCENE_0_HAMMER_START, &cScene0::HammerStart),
    On(EV_SCENE_0_HAMMER_STRIKE, &cScene0::HammerStrike),
    On(EV_SCENE_0_WALL_LAYER_OFF, &cScene0::WallLayerOff),
    On(EV_SCENE_0_DUST_BURST, &cScene0::DustBurst),
    On(EV_SCENE_0_WALL_BROKEN, &cScene0::WallBroken),
    On(EV_SCENE_0_ROCK_FALL, &cScene0::RockFall),
    On(EV_SCENE_0_ROCK_FADE, &cScene0::RockFade),
    On(EV_REWARD_CLOSED, &cScene0::RewardClosed),
    // The tutorial.
    On(EV_SCENE_0_RIGHT_DOOR_CLICKED, &cScene0::RightDoorClicked),
    On(EV_RADIO_LINE_ENDED, &cScene0::RadioLineEnded),
    On(EV_TUTORIAL_CHECK, &cScene0::TutorialCheck),
    On(EV_TUTORIAL_0_YES, &cScene0::TutorialYes),
    On(EV_TUTORIAL_0_NO, &cScene0::TutorialNo),
    On(EV_SKIP_ALL_TUTORIALS, &cScene0::SkipAllSteps),
    On(EV_TUTORIAL_1_CLOSE, &cScene0::CloseStep),
    On(EV_TUTORIAL_2_CLOSE, &cScene0::CloseStep),
    On(EV_TUTORIAL_3_CLOSE, &cScene0::CloseStep),
    On(EV_TUTORIAL_4_CLOSE, &cScene0::CloseStep),
    On(EV_TUTORIAL_1_CLOSED, &cScene0::RoomBack),
    On(EV_TUTORIAL_2_CLOSED, &cScene0::JournalBack),
    On(EV_TUTORIAL_3_CLOSED, &cScene0::TunerStepClosed),
    On(EV_TUTORIAL_4_CLOSED, &cScene0::DoorStepClosed),
    On(EV_OPEN_JOURNAL, &cScene0::JournalOpened),
    On(EV_CLOSE_JOURNAL, &cScene0::JournalClosed),
    On(EV_SHOW_RECORDINGS_TAB, &cScene0::CloseJournalStep),
    On(EV_JOURNAL_ENTRY_CLICKED, &cScene0::CloseJournalStep),
    On(EV_TAKE_ITEM, &cScene0::ItemTaken),
};

cScene0::cScene0() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load and the restores

void cScene0::AfterBuild() {
  // Measured while the light is still where its row put it. WindowLightMoved works from these
  // stored values and not from the current ones, so running it twice gives the same place instead
  // of a second shift. The measuring must therefore come before that step.
  iGUIComponent* light = Component(kRoom, CMP_WINDOW_LIGHT);
  light->GetCenter(&windowLightCentre);
  windowLightSize = *light->GetSize();
  BuildTutorial();
}

// Holds what a visit needs but no bit records. It has to run before the rules start the opening,
// or it would wipe the introRunning that StartOpening has just set.
void cScene0::ResetVisitState() {
  introRunning = false;
  farLeftDoorOpening = false;
  frontDoorOpening = false;
  // Growth and shift are used by the animation and by the restore alike, so both end with a light
  // 1.3 times as large, its centre 0.1 lower.
  windowLightGrowth = 1.3f;
  windowLightShift = Vec2(0.0f, -0.1f);
}

// Jumps to where ShiftWindowLight's tweens end. The size is set first and the centre after it, so
// the centre comes out right whichever point the resizing keeps fixed.
void cScene0::WindowLightMoved() {
  iGUIComponent* light = Component(kRoom, CMP_WINDOW_LIGHT);
  light->SetSize(Vec2(windowLightSize.x * windowLightGrowth, windowLightSize.y * windowLightGrowth));
  light->SetCenter(Vec2(windowLightCentre.x + windowLightShift.x, windowLightCentre.y + windowLightShift.y));
}

// Undoes everything the ball's row starts with: half size, the starting place, hidden and
// disabled.
void cScene0::BallAtRest() {
  iGUIComponent* ball = Component(kRoom, ITEM_BALL);
  ball->SetSize(GetTextureWorldSize(Tex(L"ball0.png")));
  ball->SetCenter(kBallRest);
  ball->SetEnabled(true)->SetVisible(true);
}

// Covers the two doors whose open pictures are shown by a handler instead of by the pointer. The
// front door counts as held during the opening and again once the handle has turned the gear, the
// far-left door from the moment the mask's eyes light. The latter two flags stay up until the next
// ResetVisitState. The left and right doors are never held.
bool cScene0::IsDoorHeldOpen(const cDoorRow& door) const {
  if (door.hover == EV_SCENE_0_HOVER_FRONT_DOOR) return frontDoorOpening || introRunning;
  if (door.hover == EV_SCENE_0_HOVER_FAR_LEFT_DOOR) return farLeftDoorOpening;
  return false;
}

// ---------------------------------------------------------------- the opening

// Until the opening is over, the front door stands open and input waits.
void cScene0::StartOpening() {
  // From here until RollBall the front door counts as held open, which protects the two pictures
  // shown next. Input waits because kOpeningChain, unlike kHandleStops, doesn't switch the lock
  // off.
  introRunning = true;
  Component(kRoom, CMP_FRONT_DOOR_OPEN)->SetVisible(true);
  Component(kRoom, CMP_FRONT_DOOR_LIGHT)->SetVisible(true);
  Start(kOpeningChain);
}

// Starts from the light's current centre and size and runs both tweens over the same 0.75 seconds,
// so the light grows as it slides.
void cScene0::ShiftWindowLight() {
  RestartSound(SND_WINDOW_LIGHT);
  iGUIComponent* light = Component(kRoom, CMP_WINDOW_LIGHT);
  Vec2 from;
  light->GetCenter(&from);
  const Vec2 size = *light->GetSize();
  if (cGUITransform* move = light->GetTransform()) {
    // The -1 stands where RollBall passes its landing event: nothing is posted when this tween
    // ends, as the chain keeps its own time.
    move->MoveTo(from, Vec2(from.x + windowLightShift.x, from.y + windowLightShift.y), 0.75f, -1, kEaseLinear, true);
    move->ResizeTo(size, Vec2(size.x * windowLightGrowth, size.y * windowLightGrowth), 0.75f, -1);
  }
}

void cScene0::CloseFrontDoor() {
  RestartSound(SND_FRONT_DOOR_CLOSES);
  Component(kRoom, CMP_FRONT_DOOR_LIGHT)->SetVisible(false);
  // The light goes at once and the door picture fades, leaving it visible in name but with alpha
  // 0. RollBall, due 0.25 seconds later, hides it properly.
  if (cGUITransform* fade = Component(kRoom, CMP_FRONT_DOOR_OPEN)->GetTransform()) fade->Fade(1.0f, 0.0f, 0.25f, -1);
}

void cScene0::RollBall() {
  // Set at the start of the roll and not at the landing: a player who leaves while the ball is
  // rolling finds it at rest on return, and the opening isn't repeated.
  SetOwnBit(BIT_OPENING_DONE);
  introRunning = false;
  // The fade left the picture at alpha 0. Without the reset the door would stay invisible when a
  // handler or the pointer shows it later.
  Component(kRoom, CMP_FRONT_DOOR_OPEN)->SetAlpha(1.0f)->SetVisible(false);
  cAnimatedWindow* ball = Flipbook(kRoom, ITEM_BALL);
  // Alpha goes to 0 before the ball becomes visible, so it can't flash up at full strength before
  // the fade begins.
  ball->SetAlpha(0.0f)->SetVisible(true);
  ball->SetLoop(true);
  ball->Restart();
  if (cGUITransform* roll = ball->GetTransform()) {
    const Vec2 full = GetTextureWorldSize(Tex(L"ball0.png"));
    roll->Fade(0.0f, 1.0f, 0.25f, -1);
    // The two middle points bend the path between start and rest. Its end event leads to
    // BallLanded, which makes the ball ready to take.
    roll->MoveAlongCurve(kBallStart, Vec2(0.0113f, -0.1722f), Vec2(-0.0188f, -0.2037f), kBallRest, kBallRollTime,
                         EV_SCENE_0_BALL_LANDED, kEaseLinear, true);
    // Same duration as the curve, so the ball reaches its full size exactly where it comes to
    // rest.
    roll->ResizeTo(Vec2(full.x * kBallStartScale, full.y * kBallStartScale), full, kBallRollTime, -1);
  }
}

void cScene0::BallLanded() {
  cAnimatedWindow* ball = Flipbook(kRoom, ITEM_BALL);
  ball->SetLoop(false);
  ball->Finish();
  // Enabled only now, so a rolling ball can't be picked up.
  ball->SetEnabled(true);
  // The sparkle's row says postNow = false, which leaves it to this call or, on a later visit, to
  // the kBallLying rule.
  PostSparkleOf(kRoom, SPARKLE_BALL);
  // The line needs BIT_OPENING_DONE, which RollBall has set two seconds before.
  Post(EV_SCENE_0_RADIO_INTRO);
}

// A later visit: the first line was played before, so the tutorial is
// offered now (a player who left before the line ended is asked on return).
void cScene0::IntroLineChecked(const cEvent& e) {
  // If the check has just played the line, the offer is left to RadioLineEnded, when the voice has
  // finished. If the line has never been played, there is nothing to follow up.
  if (e.played || !Bit(BIT_RADIO_INTRO)) return;
  // TutorialCheck turns back at once without this bit, so it has to be set before the check is
  // posted.
  tutorial.SetBit(TUT_OFFERED);
  tutorial.PostCheck();
}

// ---------------------------------------------------------------- the close-ups

// The far-left door turned into the exit with the mask's bit.
void cScene0::MaskPlaced() {
  Post(EV_SCENE_0_MASK_DOOR_OPEN);
  // BIT_MASK_PLACED is set by the slot's row, not here. A player who leaves during the sequence
  // still finds the mask in place and the door usable.
  Start(kMaskEyes);
}

void cScene0::MaskEyes() {
  Component(kMaskZoom, CMP_MASK_EYES)->SetVisible(true);
  Post(EV_SCENE_0_MASK_DOOR_OPEN);
  // Raised 1.5 seconds before FarLeftDoorOpened shows the pictures, so the door already counts as
  // held when they appear.
  farLeftDoorOpening = true;
}

void cScene0::TurnHandle() {
  cAnimatedWindow* handle = Flipbook(kGearZoom, CMP_HANDLE);
  // Disabled before anything else, so a second click can't start another sequence. HandleStopped
  // enables it again after an empty turn; with the gear in place it stays off for good.
  handle->SetEnabled(false);
  handle->Restart();
  RestartSound(SND_HANDLE);
  // Without the gear the handle only plays its movement and ends in a hint. No bit changes, so it
  // can be tried as often as the player likes.
  if (!Bit(BIT_GEAR_PLACED)) {
    Start(kHandleStops);
    return;
  }
  // Set on the turn itself and not at the end of the 1.6 second sequence, so progress is kept if
  // the player leaves in between.
  SetOwnBit(BIT_FRONT_DOOR_OPEN);
  Flipbook(kGearZoom, CMP_GEAR)->Restart();
  Start(kGearDoor);
}

void cScene0::HandleStopped() {
  Component(kGearZoom, CMP_HANDLE)->SetEnabled(true);
  PostSparkleOf(kRoom, SPARKLE_HANDLE_FROM_ROOM);
  // Checked again because the empty turn leaves input free: the gear can be placed during those
  // 0.6 seconds. Its rule then posted the sparkle for a handle that was still disabled, so it is
  // posted once more.
  if (Bit(BIT_GEAR_PLACED)) PostSparkleOf(kGearZoom, SPARKLE_HANDLE);
  ShowMessage(L"hint0");
}

// The door itself became the exit with its bit.
void cScene0::GearDoorOpen() { frontDoorOpening = true; }

void cScene0::FrontDoorOpened() {
  for (int id : {CMP_FRONT_DOOR_OPEN, CMP_FRONT_DOOR_LIGHT}) Component(kRoom, id)->SetVisible(true);
  // Waits a moment so that the voice doesn't start together with the door's sound. If the player
  // leaves first, the row's onActivate tries the line again on entering.
  Post(EV_SCENE_0_RADIO_GEAR).After(0.25f);
  RestartSound(SND_DOOR_OPENED);
}

void cScene0::FarLeftDoorOpened() {
  for (int id : {CMP_FAR_LEFT_DOOR_OPEN, CMP_FAR_LEFT_DOOR_LIGHT}) Component(kRoom, id)->SetVisible(true);
  RestartSound(SND_DOOR_OPENED);
}

// ---------------------------------------------------------------- the wall

void cScene0::WallStruck() {
  // The slot has accepted the sledgehammer and set BIT_WALL_BROKEN by now. The blows are only the
  // show; leaving in the middle gives a broken wall next time.
  Component(kWallZoom, CMP_HAMMER)->SetVisible(true);
  Start(kHammer);
}

void cScene0::HammerStart() { PostRemarks({58, 59}); }

// The desc counts the strikes down; the last (0) breaks through.
void cScene0::HammerStrike(const cEvent& e) {
  Flipbook(kWallZoom, CMP_HAMMER)->Restart();
  // The last layer went just before this strike began, so the rock has to appear now to fill the
  // hole. It is drawn above the slide, which can be taken once the sequence gives input back.
  if (e.desc == 0) {
    Component(kWallZoom, CMP_ROCK)->SetVisible(true);
    Component(kWallZoom, ITEM_SLIDE)->SetVisible(true)->SetEnabled(true);
    PostSparkleOf(kWallZoom, SPARKLE_SLIDE);
  }
  // The blow lands when the flip-book ends, so the dust comes together with the layer's removal
  // or, on the fourth strike, with the breakthrough.
  Post(EV_SCENE_0_DUST_BURST).After(kHammerTime);
}

// Needs the three layer ids to follow each other without a gap. Desc 2 gives CMP_WALL_LAYER_LAST,
// the outermost and drawn on top, then 1 the middle one, then 0 the first.
void cScene0::WallLayerOff(const cEvent& e) { Component(kWallZoom, CMP_WALL_LAYER_FIRST + e.desc)->SetVisible(false); }

void cScene0::DustBurst() {
  for (int e : {CMP_DUST, CMP_STONES, CMP_PEBBLES}) Emitter(kWallZoom, e)->Simulate();
}

void cScene0::WallBroken() {
  if (cGUITransform* fade = Component(kWallZoom, CMP_HAMMER)->GetTransform()) fade->Fade(1.0f, 0.0f, 0.15f, -1);
  iGUIComponent* rock = Component(kWallZoom, CMP_ROCK);
  Vec2 c;
  rock->GetCenter(&c);
  // Started before the tween below, because its first step waits for the event that this tween
  // posts.
  Start(kRockFall);
  // Moves the rock from its centre to the same centre in no time. Its only purpose is the end
  // event, which sets off kRockFall.
  if (cGUITransform* fall = rock->GetTransform()) fall->MoveTo(c, c, 0.0f, EV_SCENE_0_ROCK_FALL, kEaseLinear, true);
}

void cScene0::RockFall() {
  iGUIComponent* rock = Component(kWallZoom, CMP_ROCK);
  Vec2 c;
  rock->GetCenter(&c);
  if (cGUITransform* fall = rock->GetTransform()) {
    // Falls 0.8 in one second at even speed. RockFade starts after 0.35 seconds and takes 0.25, so
    // the rock is gone after 0.6 seconds, when it has dropped 0.48, and never has to leave the
    // picture.
    fall->MoveTo(c, Vec2(c.x, c.y - 0.8f), 1.0f, -1, kEaseLinear, true);
    fall->RotateBy(1.8f, 1.0f, -1);
  }
}

void cScene0::RockFade() {
  if (cGUITransform* fade = Component(kWallZoom, CMP_ROCK)->GetTransform()) fade->Fade(1.0f, 0.0f, 0.25f, -1);
}

// The wall's line follows the slide's reward; the tuner's tutorial step
// passes and the door's comes.
void cScene0::RewardClosed() {
  // The event doesn't say which reward was closed, so any one closed after the hammer's use asks
  // for the line; the radio row's playedBit records that it has been heard.
  if (Used(ITEM_SLEDGEHAMMER)) Post(EV_SCENE_0_RADIO_WALL).After(0.5f);
  if (Found(ITEM_TUNER)) tutorial.PostCheck();
}

// ---------------------------------------------------------------- the tutorial

void cScene0::BuildTutorial() {
  // Step 0 is the question, so step k has the menu id MENU_TUTORIAL_0 + k, which kTutorial works
  // out for all other methods.
  tutorial.BuildStep(kQuestion);
  for (const cTutorialPopupValues& step : kSteps) tutorial.BuildStep(step);
}

bool cScene0::IsShown(int menuId) const {
  // No GUI counts as not shown, so callers need no test of their own before they try to close a
  // step.
  cGUIManager* gui = Gui();
  return gui && gui->IsMenuShown(menuId);
}

// The right door clicked while its step points at it closes the step first.
void cScene0::RightDoorClicked(const cEvent& e) {
  // The event must come from the door component itself, and a missing sender is turned away before
  // the comparison; otherwise null could match a door that wasn't found.
  if (!IsShown(kTutorial(4)) || !e.data || e.data != FindComponent(kRoom, CMP_RIGHT_DOOR)) return;
  // Called directly and not posted, so step 4 is marked done and step 5 armed within this call,
  // before the way to location 2, where step 5 waits.
  OnEvent(EV_TUTORIAL_4_CLOSE, FindComponent(kTutorial(4), TUTORIAL_BACKGROUND), -1);
}

// The tutorial is offered after the first line; outside casual mode the
// question is settled at once, without it.
void cScene0::RadioLineEnded() {
  cPlayerProfile* profile = Profile();
  // Every radio line ends with this event. Any tutorial bit already set means the offer was made
  // or settled earlier, so only the first line's end gets through.
  if (!profile || profile->tutbits != 0) return;
  tutorial.SetBit(TUT_OFFERED);
  if (profile->IsCasualMode()) {
    tutorial.PostCheck();
  } else {
    // Settled and off together mean that neither the question nor a step will come up on later
    // checks.
    tutorial.SetBit(TUT_SETTLED);
    tutorial.SetBit(TUT_ON, false);
  }
}

void cScene0::TutorialCheck() {
  if (!tutorial.Bit(TUT_OFFERED)) return;
  // Several handlers may have asked for a check in the same pass. One run answers them all, and a
  // queued second one could open the same step twice.
  Events().CancelQueued(EV_TUTORIAL_CHECK);
  cGUIManager* gui = Gui();
  // With the room's menu gone the checks stop here. Going on to the PostCheck at the end would
  // keep them running for nothing.
  if (!gui || !gui->GetMenu(kRoom)) return;
  if (gui->MenuReceivesInput(kRoom)) {
    RoomStepsCheck();
    return;
  }
  // Something lies above the room: the journal's step, or wait for the room.
  if (tutorial.Bit(TUT_ON) && tutorial.Bit(TUT_STEP2_ARMED) && !tutorial.Bit(TUT_STEP2_OPENED) &&
      gui->MenuReceivesInput(MENU_JOURNAL)) {
    tutorial.OpenStep(kTutorial(2));
    // Marked when it opens, not when it closes like the other steps, so opening the journal again
    // doesn't bring it back.
    tutorial.SetBit(TUT_STEP2_OPENED);
    // The journal's shade must not take clicks while the pop-up is up; JournalBack enables it
    // again.
    if (cGUIMenu* journal = gui->GetMenu(MENU_JOURNAL))
      if (iGUIComponent* shade = journal->GetComponent(CMP_JOURNAL_SHADE)) shade->SetEnabled(false);
    return;
  }
  // Asks again until the room or the journal receives input, so a reward or another window above
  // the room merely delays the step.
  tutorial.PostCheck();
}

// The question, then the steps that point into the room.
void cScene0::RoomStepsCheck() {
  // Used without a test for null, as is the room below: TutorialCheck, the only caller, has made
  // sure of both.
  cGUIManager* gui = Gui();
  cGUIMenu* room = gui->GetMenu(kRoom);
  // As long as the question is open, no step may follow. Outside casual mode it isn't asked, and
  // the check simply ends.
  if (!tutorial.Bit(TUT_SETTLED)) {
    cPlayerProfile* profile = Profile();
    if (profile && profile->IsCasualMode()) {
      Post(EV_PLAY_OPEN_SOUND);
      gui->ShowMenu(kTutorial(0), false, false);
    }
    return;
  }
  if (!tutorial.Bit(TUT_ON)) return;
  // The done bit comes only when the step closes, so a player who leaves with the pop-up open sees
  // it again. Step 3 isn't armed before that either, so these two can't open in the same pass.
  if (tutorial.Bit(TUT_STEP1_ARMED) && !tutorial.Bit(TUT_STEP1_DONE)) {
    tutorial.OpenStep(kTutorial(1));
    // The whole room is switched off for this step, as its arrow points at nothing in it. RoomBack
    // switches it on again.
    room->SetEnabled(false);
    Component(kRoom, CMP_TUTORIAL_SHADE)->SetVisible(true);
  }
  if (tutorial.Bit(TUT_STEP3_ARMED) && !tutorial.Bit(TUT_STEP3_DONE)) {
    if (Found(ITEM_TUNER)) {
      // The tuner is taken already: its step is passed over.
      tutorial.SetBit(TUT_STEP3_DONE);
      // Falls through to the test for step 4 below, so the right door's step can open in this same
      // pass.
      tutorial.SetBit(TUT_STEP4_ARMED);
    } else {
      tutorial.OpenStep(kTutorial(3));
      // Narrows the room to the tuner, so that no other object takes a click while the step asks
      // for it.
      room->SetRect(kTunerOnly.left, kTunerOnly.top, kTunerOnly.right, kTunerOnly.bottom);
      Component(kRoom, CMP_TUTORIAL_TUNER_SHADE)->SetVisible(true);
      // The door reaches left to -0.527 and down to -0.2624, the tuner's area right to -0.4894 and
      // up to -0.2458, so a corner belongs to both. TunerStepClosed enables the door again.
      Component(kRoom, CMP_LEFT_DOOR)->SetEnabled(false);  // its hit area reaches into the tuner's
    }
  }
  // Waits for a tuner that has been taken but not yet used. Once it is used the step has lost its
  // point and doesn't open any more.
  if (tutorial.Bit(TUT_STEP4_ARMED) && !tutorial.Bit(TUT_STEP4_DONE) && Found(ITEM_TUNER) && !Used(ITEM_TUNER)) {
    tutorial.OpenStep(kTutorial(4));
    Component(kRoom, CMP_TUTORIAL_DOOR_SHADE)->SetVisible(true);
    room->SetRect(kRightDoorOnly.left, kRightDoorOnly.top, kRightDoorOnly.right, kRightDoorOnly.bottom);
  }
}

void cScene0::TutorialYes() {
  Post(EV_PLAY_CLOSE_SOUND);
  tutorial.SetBit(TUT_SETTLED);
  tutorial.SetBit(TUT_ON);
  if (cGUIManager* gui = Gui()) gui->HideMenu(kTutorial(0));
  // Only the first step is armed; closing it arms the next ones. The question is hidden before the
  // check, so the room can receive input by then.
  tutorial.SetBit(TUT_STEP1_ARMED);
  tutorial.PostCheck();
}

void cScene0::TutorialNo() {
  Post(EV_PLAY_CLOSE_SOUND);
  Post(EV_SKIP_ALL_TUTORIALS);
  if (cGUIManager* gui = Gui()) gui->HideMenu(kTutorial(0));
}

void cScene0::SkipAllSteps() {
  Post(EV_PLAY_CLOSE_SOUND);
  // Sends each open step through its normal close event with the close button as sender, so
  // CloseStep and the closed events also take away shades and give back the room's input area.
  for (int step = 1; step <= 4; ++step)
    if (IsShown(kTutorial(step))) Post(kStepCloses[step - 1].closeEvent).Data(FindComponent(kTutorial(step), TUTORIAL_CLOSE));
}

// A step's close event: the step closes, and its flags arm the next.
void cScene0::CloseStep(const cEvent& e) {
  // Stops at the matching id, or at 4 without a comparison, since only the four close events lead
  // here. For EV_TUTORIAL_3_CLOSE it passes entries 0 and 1 and stops with step 3.
  int step = 1;
  while (step < 4 && kStepCloses[step - 1].closeEvent != e.id) ++step;
  const cStepClose& close = kStepCloses[step - 1];
  // If the close is refused, no bit may change, or a step still on the screen would count as done.
  if (!tutorial.CloseStep(kTutorial(step), e.data, close.nullLine, close.closedEvent)) return;
  switch (step) {
    case 1:
      tutorial.SetBit(TUT_STEP1_DONE);
      Component(kRoom, CMP_TUTORIAL_SHADE)->SetVisible(false);
      tutorial.SetBit(TUT_STEP2_ARMED);
      // Steps 2 and 3 are armed together because they wait for different things: one for the
      // journal to open, the other for the room to be on top. The player may take them in either
      // order.
      tutorial.SetBit(TUT_STEP3_ARMED);
      tutorial.PostCheck();
      break;
    case 3:
      tutorial.SetBit(TUT_STEP3_DONE);
      Component(kRoom, CMP_TUTORIAL_TUNER_SHADE)->SetVisible(false);
      // Armed whether the step was closed by its button or by taking the tuner; RoomStepsCheck
      // still waits until the tuner is found.
      tutorial.SetBit(TUT_STEP4_ARMED);
      tutorial.PostCheck();
      break;
    case 4:
      tutorial.SetBit(TUT_STEP4_DONE);
      Component(kRoom, CMP_TUTORIAL_DOOR_SHADE)->SetVisible(false);
      tutorial.SetBit(TUT_STEP5_ARMED);  // the next step waits in location 2
      break;
    default:
      break;  // the journal's step was marked when it opened
  }
}

// The closed events come on the next pass, after the closing click was routed.
void cScene0::RoomBack() {
  cGUIManager* gui = Gui();
  // Switched on any sooner, the room could take the very click that closed the pop-up.
  if (cGUIMenu* room = gui ? gui->GetMenu(kRoom) : nullptr) room->SetEnabled(true);
}

void cScene0::JournalBack() {
  cGUIManager* gui = Gui();
  if (cGUIMenu* journal = gui ? gui->GetMenu(MENU_JOURNAL) : nullptr)
    if (iGUIComponent* shade = journal->GetComponent(CMP_JOURNAL_SHADE)) shade->SetEnabled(true);
}

void cScene0::TunerStepClosed() {
  // Borrowed for the room's full area, which both steps narrow; only the left door is special to
  // this one.
  DoorStepClosed();
  Component(kRoom, CMP_LEFT_DOOR)->SetEnabled(true);
}

void cScene0::DoorStepClosed() {
  cGUIManager* gui = Gui();
  if (cGUIMenu* room = gui ? gui->GetMenu(kRoom) : nullptr)
    room->SetRect(kEverywhere.left, kEverywhere.top, kEverywhere.right, kEverywhere.bottom);
}

// The check finds the journal on top and opens step 2 if it is armed.
void cScene0::JournalOpened() { tutorial.PostCheck(); }

void cScene0::JournalClosed() {
  // The pop-up goes first, so it doesn't outlive the journal it points at. The check then picks up
  // the steps that were waiting for the room.
  CloseJournalStep();
  tutorial.PostCheck();
}

// The journal's own events close its step, silently.
void cScene0::CloseJournalStep() {
  // These events also come when no step is open, hence the test. The close area stands in as
  // sender, because CloseStep passes the sender on to the tutorial.
  if (IsShown(kTutorial(2))) OnEvent(EV_TUTORIAL_2_CLOSE, FindComponent(kTutorial(2), TUTORIAL_CLOSE_AREA), -1);
}

// Taking the tuner ends the step that points at it, without a close sound.
void cScene0::ItemTaken(const cEvent& e) {
  // The event comes for every item, so the sender is compared with the tuner. The close arms step
  // 4, which then opens once the room is on top again.
  if (IsShown(kTutorial(3)) && e.data && e.data == FindComponent(kRoom, ITEM_TUNER))
    OnEvent(EV_TUTORIAL_3_CLOSE, FindComponent(kTutorial(3), TUTORIAL_BACKGROUND), -1);
}

REGISTER_CARTRIDGE(cScene0, cScene0::CART_SCENE_0)
