#include "game/scenes/floor2_opening/cScene0.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "game/state/SceneEvents.h"
#include "game/scenes/common/SceneFormulas.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"

namespace {

enum : int {
  EV_GOTO_SCENE_1 = 110062,
  EV_GOTO_SCENE_2 = 110064,
  EV_GOTO_SCENE_3 = 110066,
  EV_GOTO_SCENE_5 = 110070,

  // The room's own events: the block 110315 to 110347, with 119348 and the
  // radio checks 108159 to 108161 besides.
  EV_SCENE_0_INTRO_START = 119348,
  EV_SCENE_0_INTRO_DOOR_CLOSE = 110334,
  EV_SCENE_0_INTRO_BALL = 110317,
  EV_SCENE_0_BALL_LANDED = 110318,
  EV_SCENE_0_RADIO_INTRO = 108159,
  EV_SCENE_0_RADIO_GEAR = 108160,
  EV_SCENE_0_RADIO_WALL = 108161,
  EV_SCENE_0_HOVER_LEFT_DOOR = 110319,
  EV_SCENE_0_HOVER_RIGHT_DOOR = 110320,
  EV_SCENE_0_HOVER_FAR_LEFT_DOOR = 110321,
  EV_SCENE_0_HOVER_FRONT_DOOR = 110322,
  EV_SCENE_0_LEFT_DOOR_CLICKED = 110323,
  EV_SCENE_0_RIGHT_DOOR_CLICKED = 110324,
  EV_SCENE_0_FAR_LEFT_DOOR_CLICKED = 110325,
  EV_SCENE_0_FRONT_DOOR_CLICKED = 110326,
  EV_SCENE_0_MASK_DOOR_OPEN = 110327,
  EV_SCENE_0_GEAR_DOOR_OPEN = 110328,
  EV_SCENE_0_TURN_HANDLE = 110329,
  EV_SCENE_0_HANDLE_STOPPED = 110330,
  EV_SCENE_0_GEAR_SLOT_CLICKED = 110331,
  EV_SCENE_0_MASK_SLOT_CLICKED = 110332,
  EV_SCENE_0_MASK_EYES = 110333,
  EV_SCENE_0_TAKE_BALL = 110335,
  EV_SCENE_0_OPEN_WALL_ZOOM = 110337,
  EV_SCENE_0_WALL_CLICKED = 110338,
  EV_SCENE_0_HAMMER_START = 110339,
  EV_SCENE_0_HAMMER_STRIKE = 110340,
  EV_SCENE_0_WALL_BROKEN = 110341,
  EV_SCENE_0_WALL_LAYER_OFF = 110342,
  EV_SCENE_0_ROCK_FALL = 110343,
  EV_SCENE_0_DUST_BURST = 110344,
  EV_SCENE_0_ROCK_FADE = 110345,
  EV_SCENE_0_TAKE_SLIDE = 110346,
  EV_SCENE_0_DOOR_OPENED = 110347,

  // The tutorial's events of this room (108195 and 108198, the check and
  // skip-all, are shared with the other tutorial rooms).
  EV_TUTORIAL_0_YES = 108192,
  EV_TUTORIAL_0_NO = 108193,
  EV_TUTORIAL_1_CLOSE = 108196,
  EV_TUTORIAL_1_CLOSED = 108197,
  EV_TUTORIAL_2_CLOSE = 108199,
  EV_TUTORIAL_2_CLOSED = 108200,
  EV_TUTORIAL_3_CLOSE = 108201,
  EV_TUTORIAL_3_CLOSED = 108202,
  EV_TUTORIAL_4_CLOSE = 108203,
  EV_TUTORIAL_4_CLOSED = 108204,

  // The interface's journal, which tutorial step 2 explains.
  EV_OPEN_JOURNAL = 108007,
  EV_CLOSE_JOURNAL = 108010,
  EV_SHOW_RECORDINGS_TAB = 108013,
  EV_JOURNAL_ENTRY_CLICKED = 108144,
  MENU_JOURNAL = 103190,

  CMP_SCENE_0_RADIO_LIGHT = 21,

  ITEM_TUNER = 200,
  ITEM_MASK = 213,
  ITEM_SLIDE = 280,
  ITEM_SLEDGEHAMMER = 289,
  ITEM_BALL = 401,
  ITEM_GEAR = 1000,

  SND_FRONT_DOOR_CLOSES = 100,
  SND_FRONT_DOOR = 101,
  SND_HANDLE = 102,
  SND_GEAR = 103,
  SND_DOOR_OPENED = 104,
  SND_WINDOW_LIGHT = 112,
  SND_LEFT_DOOR = 113,
  SND_RIGHT_DOOR = 114,
  SND_SLEDGEHAMMER = 168,
  SND_MASK = 299,

  SND_AMBIENCE_01_CORRIDOR = 105000,
  LOCATION1_LIGHTS_ON_BIT = 4,  // of record 1: the light behind the left door

  // The room's own steps of its bit rules.
  STEP_BALL_AT_REST = 1,
  STEP_WINDOW_LIGHT_MOVED = 2,
};

constexpr int kRoom = cScene0::MENU_SCENE_0;
constexpr int kMaskZoom = cScene0::MENU_SCENE_0_MASK_ZOOM;
constexpr int kGearZoom = cScene0::MENU_SCENE_0_GEAR_ZOOM;
constexpr int kWallZoom = cScene0::MENU_SCENE_0_WALL_ZOOM;

// Which door a closing close-up opens in the room (the desc of the room's
// own EV_CLOSE_CLOSEUP and EV_SCENE_0_DOOR_OPENED).
enum : int { DOOR_FRONT = 0, DOOR_FAR_LEFT = 1 };

constexpr float kBallStartScale = 0.5f;
constexpr float kBallRollTime = 2.0f;
constexpr float kBallFrameTime = kBallRollTime * 0.15f;
constexpr float kHandleTime = 0.6f;  // the handle's and the gear's flip-books
constexpr float kHammerTime = 0.6f;  // one strike of the sledgehammer
constexpr Vec2 kBallRest{0.0308f, -0.2714f};
constexpr Vec2 kBallStart{0.0429f, -0.1406f};

// ---------------------------------------------------------------- files

constexpr cSceneSound kSounds[] = {
    {SND_FRONT_DOOR_CLOSES}, {SND_FRONT_DOOR}, {SND_LEFT_DOOR, L"101_L.ogg"}, {SND_RIGHT_DOOR, L"101_R.ogg"},
    {SND_HANDLE},            {SND_GEAR},       {SND_DOOR_OPENED},            {SND_WINDOW_LIGHT},
    {SND_SLEDGEHAMMER},      {SND_MASK},
};

constexpr cScenePicture kPictures[] = {
    {L"tuner.png"}, {L"back0.jpg"}, {L"back1.jpg"}, {L"rightDoor0.png"}, {L"rightDoor1.png"},
    {L"frontDoor.png"}, {L"frontDoorLight.png"}, {L"farLeftDoor.png"}, {L"farLeftDoorLight.png"},
    {L"leftDoor0.png"}, {L"leftDoor1.png"}, {L"lightLeftDoor.png"}, {L"lightDoorRight.png"},
    {L"wallCrack.png"}, {L"greenRadioLight.png"}, {L"light.png"}, {L"lightFromTheWindow.png"},
    {L"ball0.png"}, {L"ball1.png"}, {L"ball2.png"}, {L"ball3.png"}, {L"ball4.png"}, {L"ball5.png"},
    {L"ball6.png"}, {L"ball7.png"}, {L"zmM_bk.png"}, {L"zmM_mask.png"}, {L"zmM_eyes.png"}, {L"zmG_bk.png"},
    {L"zmG_mech.png"}, {L"zmG_handleF0.png"}, {L"zmG_handleF1.png"}, {L"zmG_handleF2.png"},
    {L"zmG_handleF3.png"}, {L"zmG_gearF0.png"}, {L"zmG_gearF1.png"}, {L"zmG_gearF2.png"},
    {L"zmG_gearF3.png"}, {L"zmG_gearF4.png"}, {L"zmW_bricks.png"}, {L"zmW_wall0.png"}, {L"rock.png"},
    {L"zmW_wall1.png"}, {L"zmW_wall2.png"}, {L"zmW_wall3.png"}, {L"zmW_rocks0.png"}, {L"zmW_rocks1.png"},
    {L"zmW_shadow.png"}, {L"zmW_hammerF0.png"}, {L"zmW_hammerF1.png"}, {L"zmW_hammerF2.png"},
    {L"zmW_hammerF3.png"}, {L"zmW_hammerF4.png"}, {L"zmW_overRock.jpg"}, {L"dust.png"}, {L"tunerInv.png"},
    {L"windowLight.png"}, {L"overWindowLight.png"}, {L"slide.png"}, {L"slideInv.png"}, {L"ball.png"},
    {L"arrow0.png"}, {L"arrow1.png"}, {L"arrow2.png"}, {L"arrow3.png"}, {L"tut3_fade.png"},
    {L"tut4_fade.png"},
};

constexpr const wchar_t* kBallFrames[] = {L"ball3.png", L"ball2.png", L"ball1.png", L"ball0.png",
                                          L"ball7.png", L"ball6.png", L"ball5.png", L"ball4.png"};
constexpr const wchar_t* kHandleFrames[] = {L"zmG_handleF0.png", L"zmG_handleF1.png", L"zmG_handleF2.png",
                                            L"zmG_handleF3.png", L"zmG_handleF3.png", L"zmG_handleF2.png",
                                            L"zmG_handleF1.png", L"zmG_handleF0.png"};
constexpr const wchar_t* kGearFrames[] = {L"zmG_gearF0.png", L"zmG_gearF1.png", L"zmG_gearF2.png", L"zmG_gearF3.png",
                                          L"zmG_gearF4.png", L"zmG_gearF4.png", L"zmG_gearF3.png", L"zmG_gearF2.png",
                                          L"zmG_gearF1.png", L"zmG_gearF0.png"};
constexpr const wchar_t* kHammerFrames[] = {L"zmW_hammerF0.png", L"zmW_hammerF1.png", L"zmW_hammerF2.png",
                                            L"zmW_hammerF3.png", L"zmW_hammerF4.png", L"zmW_hammerF3.png"};

// ---------------------------------------------------------------- the menus, in drawing order

// The room's four doors: left and right open from the start, far left once
// the mask is placed (else its close-up), front once the handle turned the
// placed gear (else the mechanism's close-up).
constexpr cDoorRow kLeftDoor{.id = 1, .hit = {-0.527f, 0.3195f, -0.327f, -0.2624f},
                             .hover = EV_SCENE_0_HOVER_LEFT_DOOR, .click = EV_SCENE_0_LEFT_DOOR_CLICKED,
                             .pictures = {16, 17, -1}, .light = 18, .lightRecord = 1,
                             .lightBit = LOCATION1_LIGHTS_ON_BIT, .sound = SND_LEFT_DOOR,
                             .cursor = EV_CURSOR_NORTHWEST, .gotoEvent = EV_GOTO_SCENE_1};
constexpr cDoorRow kRightDoor{.id = 2, .hit = {0.4443f, 0.4383f, 0.7059f, -0.3075f},
                              .hover = EV_SCENE_0_HOVER_RIGHT_DOOR, .click = EV_SCENE_0_RIGHT_DOOR_CLICKED,
                              .pictures = {19, 12, 13}, .sound = SND_RIGHT_DOOR, .cursor = EV_CURSOR_NORTHEAST,
                              .gotoEvent = EV_GOTO_SCENE_2};
constexpr cDoorRow kFarLeftDoor{.id = 3, .hit = {-0.2248f, 0.2263f, -0.121f, -0.1722f},
                                .hover = EV_SCENE_0_HOVER_FAR_LEFT_DOOR, .click = EV_SCENE_0_FAR_LEFT_DOOR_CLICKED,
                                .pictures = {1015, 15, -1}, .sound = SND_LEFT_DOOR, .cursor = EV_CURSOR_NORTHWEST,
                                .gotoEvent = EV_GOTO_SCENE_3, .exitBit = cScene0::BIT_MASK_PLACED,
                                .closeUp = kMaskZoom};
constexpr cDoorRow kFrontDoor{.id = 4, .hit = {-0.0083f, 0.1361f, 0.1752f, -0.1496f},
                              .hover = EV_SCENE_0_HOVER_FRONT_DOOR, .click = EV_SCENE_0_FRONT_DOOR_CLICKED,
                              .pictures = {1014, 14, -1}, .sound = SND_FRONT_DOOR, .cursor = EV_CURSOR_NORTH,
                              .gotoEvent = EV_GOTO_SCENE_5, .exitBit = cScene0::BIT_FRONT_DOOR_OPEN,
                              .closeUp = kGearZoom};

constexpr cColour kBlack{0.0f, 0.0f, 0.0f};

// Dust and stones of each hammer strike: one burst per Simulate, never started.
constexpr cEmitterRow kBurst(int id, const wchar_t* picture, Vec2 life, Vec2 startSize, Vec2 endSize, Vec2 lowest,
                             Vec2 highest, int count, cColour colour, float alpha) {
  return {.id = id, .picture = picture, .area = {0.2f, 0.2f}, .centre = {-0.0188f, 0.118f}, .life = life,
          .startSize = startSize, .endSize = endSize, .speedMin = lowest, .speedMax = highest, .fade = {0.1f, 0.3f},
          .burstPeriod = 0.0f, .rate = 0, .burst = count, .copies = 0, .colour = colour, .maxParticles = 512,
          .alpha = alpha, .flags = kNormalBlend | kLinear};
}

constexpr cBuildRow kRows[] = {
    // The room.
    cMenuRow{kRoom},
    kLeftDoor,
    kRightDoor,
    kFarLeftDoor,
    kFrontDoor,
    cPictureRow{.id = 10, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 11, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = 8, .picture = L"windowLight.png", .at = At(-0.327f, -0.3285f), .flags = kAdditive | kLinear,
                .alpha = 0.5f},
    cPictureRow{.id = 9, .picture = L"overWindowLight.png", .at = At(-0.3315f, -0.2443f)},
    cPictureRow{.id = 12, .picture = L"rightDoor0.png", .at = At(0.3902f, 0.4518f), .flags = kHidden},
    cPictureRow{.id = 13, .picture = L"rightDoor1.png", .at = At(0.3902f, -0.318f), .flags = kHidden},
    cPictureRow{.id = 14, .picture = L"frontDoor.png", .at = At(-0.0113f, 0.1571f), .flags = kHidden},
    cPictureRow{.id = 1014, .picture = L"frontDoorLight.png", .at = At(-0.0113f, 0.1571f),
                .flags = kAdditive | kLinear | kHidden, .opacity = 0.5f},
    cPictureRow{.id = 15, .picture = L"farLeftDoor.png", .at = At(-0.2819f, 0.3721f), .flags = kHidden},
    cPictureRow{.id = 1015, .picture = L"farLeftDoorLight.png", .at = At(-0.2819f, 0.3721f), .flags = kLinear | kHidden},
    cPictureRow{.id = 16, .picture = L"leftDoor0.png", .at = At(-0.6458f, 0.4548f), .flags = kHidden},
    cPictureRow{.id = 17, .picture = L"leftDoor1.png", .at = At(-0.6458f, -0.315f), .flags = kHidden},
    cPictureRow{.id = 18, .picture = L"lightLeftDoor.png", .at = CentreAt(-0.4984f, -0.097f), .flags = kHidden},
    cPictureRow{.id = 19, .picture = L"lightDoorRight.png", .at = At(0.2894f, 0.303f), .flags = kHidden},
    cPickupRow{.item = ITEM_TUNER, .picture = L"tuner.png", .at = At(-0.6638f, -0.2503f)},
    cSparkleRow{.window = 1200, .target = ITEM_TUNER, .at = {-0.5165f, -0.2939f}},
    cPictureRow{.id = 20, .picture = L"wallCrack.png", .at = At(0.2082f, 0.3781f), .flags = kHidden},
    cPictureRow{.id = CMP_SCENE_0_RADIO_LIGHT, .picture = L"greenRadioLight.png", .at = CentreAt(0.0594f, 0.1902f),
                .flags = kHidden},
    cPictureRow{.id = 22, .picture = L"light.png", .at = At(-0.3616f, 0.4157f), .flags = kAdditive | kLinear},
    cPictureRow{.id = 23, .picture = L"lightFromTheWindow.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear},
    // The ball rolls in during the opening sequence.
    cPickupRow{.item = ITEM_BALL, .frames = kBallFrames, .duration = kBallFrameTime, .at = CentreAt(kBallStart.x, kBallStart.y),
               .size = SizeOf(L"ball0.png", kBallStartScale), .flags = kHidden | kDisabled,
               .click = EV_SCENE_0_TAKE_BALL, .takenBit = cScene0::BIT_BALL_TAKEN},
    cSparkleRow{.window = 1401, .target = ITEM_BALL, .at = {0.0293f, -0.2654f}, .postNow = false},
    // The shades of the tutorial's first steps.
    cPictureRow{.id = 9999, .at = AtOrigin(), .size = Pixels(1024, 1024), .flags = kHidden, .opacity = 0.8f,
                .colour = kBlack},
    cPictureRow{.id = 9998, .picture = L"tut3_fade.png", .at = AtOrigin(), .size = Pixels(1024, 1024),
                .flags = kLinear | kHidden, .opacity = 0.0f},
    cPictureRow{.id = 9997, .picture = L"tut4_fade.png", .at = AtOrigin(), .size = Pixels(1024, 1024),
                .flags = kLinear | kHidden, .opacity = 0.0f},

    // The mask close-up.
    cMenuRow{kMaskZoom},
    cPictureRow{.id = 25, .picture = L"zmM_bk.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = 26, .picture = L"zmM_mask.png", .at = At(-0.1812f, 0.1767f), .flags = kHidden},
    cPictureRow{.id = 27, .picture = L"zmM_eyes.png", .at = At(-0.0714f, 0.1045f), .flags = kHidden},
    cSlotRow{.id = 28, .hit = {-0.1631f, 0.2383f, 0.2082f, -0.0654f}, .click = EV_SCENE_0_MASK_SLOT_CLICKED,
             .item = ITEM_MASK, .hint = L"hint3", .sound = SND_MASK, .bit = cScene0::BIT_MASK_PLACED, .mapLock = 0},
    cSparkleRow{.window = 1028, .target = 28, .at = {0.0248f, 0.0744f}},
    cInMenuRow{kRoom},
    cSparkleRow{.window = 1128, .target = 28, .targetMenu = kMaskZoom, .at = {-0.1962f, -0.0474f}},
    cInMenuRow{kMaskZoom},
    cFrameRow{490, 370},

    // The gear mechanism close-up.
    cMenuRow{kGearZoom},
    cPictureRow{.id = 10, .picture = L"zmG_bk.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = 11, .picture = L"zmG_mech.png", .at = CentreAt(0.0248f, 0.1045f)},
    cFlipbookRow{.id = 12, .frames = kHandleFrames, .duration = kHandleTime, .at = At(-0.0323f, 0.3f),
                 .flags = kPixelHit, .click = EV_SCENE_0_TURN_HANDLE, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = 1012, .target = 12, .at = {0.0834f, 0.1812f}, .postNow = false},
    cInMenuRow{kRoom},
    cSparkleRow{.window = 1112, .target = 12, .targetMenu = kGearZoom, .at = {0.0368f, -0.0248f}},
    cInMenuRow{kGearZoom},
    cFlipbookRow{.id = 13, .frames = kGearFrames, .duration = kHandleTime, .at = CentreAt(0.0308f, 0.097f),
                 .flags = kHidden},
    cSlotRow{.id = 14, .hit = {-0.0519f, 0.1331f, 0.115f, 0.0038f}, .click = EV_SCENE_0_GEAR_SLOT_CLICKED,
             .item = ITEM_GEAR, .hint = L"hint1", .sound = SND_GEAR, .bit = cScene0::BIT_GEAR_PLACED, .mapLock = 1},
    cSparkleRow{.window = 1014, .target = 14, .at = {0.0338f, 0.091f}},
    cFrameRow{512, 390},

    // The wall, seen from the room.
    cInMenuRow{kRoom},
    cHotspotRow{.id = 50, .hit = {0.2684f, 0.2518f, 0.4157f, -0.0308f}, .click = EV_SCENE_0_OPEN_WALL_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 1050, .target = 50, .at = {0.3405f, 0.1f}},

    // The wall close-up.
    cMenuRow{kWallZoom},
    cPictureRow{.id = 10, .picture = L"zmW_bricks.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = 11, .picture = L"zmW_wall0.png", .at = OnPixel(512, 320)},
    cPickupRow{.item = ITEM_SLIDE, .picture = L"slide.png", .at = At(-0.1827f, 0.1827f), .flags = kDisabled,
               .click = EV_SCENE_0_TAKE_SLIDE, .takenBit = cScene0::BIT_SLIDE_TAKEN, .clearMinigame = 0,
               .closeCloseUp = true},
    cSparkleRow{.window = 1280, .target = ITEM_SLIDE, .at = {0.0158f, 0.115f}, .postNow = false},
    cPictureRow{.id = 21, .picture = L"zmW_overRock.jpg", .at = At(-0.1992f, -0.2503f), .size = Pixels(181, 164),
                .flags = kNoHit},
    cPictureRow{.id = 22, .at = At(-0.1992f, -0.2503f), .size = Pixels(181, 164), .flags = kNoHit, .opacity = 0.85f,
                .colour = kBlack},
    cPictureRow{.id = 12, .picture = L"zmW_wall1.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = 13, .picture = L"zmW_wall2.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = 14, .picture = L"zmW_wall3.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = 18, .picture = L"zmW_shadow.png", .at = OnPixel(512, 320)},
    cFlipbookRow{.id = 19, .frames = kHammerFrames, .duration = kHammerTime, .at = At(-0.2188f, 0.4187f),
                 .flags = kHidden},
    cSlotRow{.id = 20, .hit = {-0.3601f, 0.4232f, 0.3601f, -0.2278f}, .click = EV_SCENE_0_WALL_CLICKED,
             .item = ITEM_SLEDGEHAMMER, .hint = L"hint4", .sound = SND_SLEDGEHAMMER,
             .bit = cScene0::BIT_WALL_BROKEN},
    cSparkleRow{.window = 1020, .target = 20, .at = {-0.0293f, 0.1361f}},
    cFrameRow{530, 480},
    cPictureRow{.id = 15, .picture = L"rock.png", .at = At(-0.2548f, 0.2158f), .flags = kLinear | kHidden},
    kBurst(23, L"dust.png", {1.0f, 1.5f}, {0.2f, 0.3f}, {0.5f, 0.7f}, {-0.003f, -0.1f}, {0.003f, -0.2f}, 10,
           {196, 178, 159}, 0.85f),
    kBurst(24, L"zmW_rocks0.png", {0.5f, 1.0f}, {0.05f, 0.1f}, {0.3f, 0.4f}, {-0.1f, -0.51f}, {0.1f, -0.75f}, 2,
           {255, 255, 255}, 1.0f),
    kBurst(25, L"zmW_rocks1.png", {0.5f, 1.0f}, {0.05f, 0.1f}, {0.3f, 0.4f}, {-0.1f, -0.34f}, {0.1f, -0.52f}, 2,
           {255, 255, 255}, 1.0f),
    // The tutorial pop-ups of this room are built by the tutorial.
};

// ---------------------------------------------------------------- what the bits restore

constexpr cEffect kOpeningDone[] = {SceneStep(STEP_WINDOW_LIGHT_MOVED).OnRestore()};
constexpr cEffect kBallLying[] = {SceneStep(STEP_BALL_AT_REST).OnRestore(), SparkleOf(kRoom, 1401).OnRestore()};
constexpr cEffect kGearPlaced[] = {Show(kGearZoom, 13), SparkleOf(kGearZoom, 1012)};
constexpr cEffect kFrontDoorOpen[] = {Disable(kGearZoom, 12)};
constexpr cEffect kMaskPlaced[] = {Show(kMaskZoom, 26), Show(kMaskZoom, 27).OnRestore()};
constexpr cEffect kWallBroken[] = {
    Show(kRoom, 20),
    Hide(kWallZoom, 12).OnRestore(),
    Hide(kWallZoom, 13).OnRestore(),
    Hide(kWallZoom, 14).OnRestore(),
    Show(kWallZoom, ITEM_SLIDE).OnRestore(),
    Enable(kWallZoom, ITEM_SLIDE).OnRestore(),
    SparkleOf(kWallZoom, 1280).OnRestore(),
};
constexpr cEffect kSlideTaken[] = {Disable(kRoom, 50)};

constexpr cBitRule kRules[] = {
    {IsSet(cScene0::BIT_OPENING_DONE), {}, kOpeningDone},
    {IsSet(cScene0::BIT_OPENING_DONE), IsClear(cScene0::BIT_BALL_TAKEN), kBallLying},
    {IsSet(cScene0::BIT_GEAR_PLACED), {}, kGearPlaced},
    {IsSet(cScene0::BIT_FRONT_DOOR_OPEN), {}, kFrontDoorOpen},
    {IsSet(cScene0::BIT_MASK_PLACED), {}, kMaskPlaced},
    {IsSet(cScene0::BIT_WALL_BROKEN), {}, kWallBroken},
    {IsSet(cScene0::BIT_SLIDE_TAKEN), IsSet(cScene0::BIT_WALL_BROKEN), kSlideTaken},
};

// ---------------------------------------------------------------- timed sequences

// First visit: the window light shifts, the front door closes, the ball comes.
constexpr cStep kOpeningSteps[] = {
    {EV_SCENE_0_INTRO_START, 2.0f}, {EV_SCENE_0_INTRO_DOOR_CLOSE, 1.5f}, {EV_SCENE_0_INTRO_BALL, 0.25f}};
constexpr cSequenceRow kOpening{.steps = kOpeningSteps};

// The mask placed: its eyes light, the close-up closes, the far-left door opens.
constexpr cStep kMaskSteps[] = {{EV_SCENE_0_MASK_EYES, 0.75f},
                                {EV_CLOSE_CLOSEUP, 1.0f, DOOR_FAR_LEFT},
                                {EV_SCENE_0_DOOR_OPENED, 0.5f, DOOR_FAR_LEFT}};
constexpr cSequenceRow kMaskEyes{.steps = kMaskSteps};

// The handle turned with the gear in place: the close-up closes, the front door opens.
constexpr cStep kGearDoorSteps[] = {{EV_SCENE_0_GEAR_DOOR_OPEN, kHandleTime},
                                    {EV_CLOSE_CLOSEUP, 0.5f, DOOR_FRONT},
                                    {EV_SCENE_0_DOOR_OPENED, 0.5f, DOOR_FRONT}};
constexpr cSequenceRow kGearDoor{.steps = kGearDoorSteps};

// The handle turned without the gear springs back.
constexpr cStep kHandleStopsSteps[] = {{EV_SCENE_0_HANDLE_STOPPED, kHandleTime}};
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
constexpr int kHammerSideEvents[] = {EV_SCENE_0_DUST_BURST};
constexpr cSequenceRow kHammer{.steps = kHammerSteps, .sideEvents = kHammerSideEvents};

// The rock falls out of the broken wall and fades (input is free again).
constexpr cStep kRockSteps[] = {{EV_SCENE_0_ROCK_FALL, kByTween}, {EV_SCENE_0_ROCK_FADE, 0.35f}};
constexpr cSequenceRow kRockFall{.steps = kRockSteps, .lockInput = false};

constexpr const cSequenceRow* kSequences[] = {&kOpening, &kMaskEyes, &kGearDoor, &kHandleStops, &kHammer, &kRockFall};

// ---------------------------------------------------------------- radio lines and hints

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_0_RADIO_INTRO, .line = 10003, .playedBit = cScene0::BIT_RADIO_INTRO, .remark = 57,
     .remarkDelay = 1.0f},
    {.event = EV_SCENE_0_RADIO_GEAR, .line = 10004, .playedBit = cScene0::BIT_RADIO_GEAR,
     .needBit = cScene0::BIT_GEAR_PLACED, .onActivate = 0.0f},
    {.event = EV_SCENE_0_RADIO_WALL, .line = 10005, .playedBit = cScene0::BIT_RADIO_WALL,
     .needBit = cScene0::BIT_WALL_BROKEN, .onActivate = 0.0f},
};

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
  int closedEvent;
  int nullLine;
};
constexpr cStepClose kStepCloses[] = {
    {EV_TUTORIAL_1_CLOSE, EV_TUTORIAL_1_CLOSED, 2150},
    {EV_TUTORIAL_2_CLOSE, EV_TUTORIAL_2_CLOSED, 2115},
    {EV_TUTORIAL_3_CLOSE, EV_TUTORIAL_3_CLOSED, 2069},
    {EV_TUTORIAL_4_CLOSE, EV_TUTORIAL_4_CLOSED, 2028},
};

// Where the room still takes clicks while a step points at something in it.
constexpr Rect4f kTunerOnly{-0.6412f, -0.2458f, -0.4894f, -0.3436f};
constexpr Rect4f kRightDoorOnly{0.4999f, 0.4368f, 0.754f, -0.2984f};
constexpr Rect4f kEverywhere{-1.0f, 1.0f, 1.0f, -1.0f};

constexpr cIdRange kOwnIds[] = {{110315, 110347}, {119348, 119348}, {108159, 108161}};

constexpr cSceneValues kValues{
    .scene = 0,
    .location = 0,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = -1,
    .clearBackTarget = true,
    .activateJournalEntry = 0,
    .ambience = SND_AMBIENCE_01_CORRIDOR,
    .leaveSound = 1,
    .folder = L"data/scene0/",
    .sourceName = "cScene0",
    .mapQueryLine = 1269,
    .firstVisitScript = L"data/scripts/0.xml",
    .bitOnLoad = cScene0::BIT_INTRO_SEEN,
    .sounds = kSounds,
    .pictures = kPictures,
    .radioLightMenu = kRoom,
    .radioLightComponent = CMP_SCENE_0_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .rows = kRows,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

cScene0::cScene0() : cSceneCartridge(kValues) {}

// ---------------------------------------------------------------- Load and Activate

void cScene0::AfterBuild() {
  iGUIComponent* light = Component(kRoom, 8);
  light->GetCenter(&windowLightCentre);
  windowLightSize = *light->GetSize();
  BuildTutorial();
}

void cScene0::BuildTutorial() {
  tutorial.BuildStep(kQuestion);
  for (const cTutorialPopupValues& step : kSteps) tutorial.BuildStep(step);
}

void cScene0::ResetVisitState() {
  introRunning = false;
  farLeftDoorOpening = false;
  frontDoorOpening = false;
  windowLightGrowth = 1.3f;
  windowLightShift = Vec2(0.0f, -0.1f);
}

void cScene0::ActivateScene() {
  if (Bit(BIT_OPENING_DONE)) {
    Post(EV_SCENE_0_RADIO_INTRO).NextPass();
    return;
  }
  introRunning = true;
  Component(kRoom, 14)->SetVisible(true);
  Component(kRoom, 1014)->SetVisible(true);
  Start(kOpening);
}

void cScene0::RuleStep(int step) {
  if (step == STEP_WINDOW_LIGHT_MOVED) {
    iGUIComponent* light = Component(kRoom, 8);
    light->SetSize(Vec2(windowLightSize.x * windowLightGrowth, windowLightSize.y * windowLightGrowth));
    light->SetCenter(Vec2(windowLightCentre.x + windowLightShift.x, windowLightCentre.y + windowLightShift.y));
  } else if (step == STEP_BALL_AT_REST) {
    iGUIComponent* ball = Component(kRoom, ITEM_BALL);
    ball->SetSize(GetTextureWorldSize(Tex(L"ball0.png")));
    ball->SetCenter(kBallRest);
    ball->SetEnabled(true)->SetVisible(true);
  }
}

bool cScene0::IsDoorHeldOpen(const cDoorRow& door) const {
  if (door.hover == EV_SCENE_0_HOVER_FRONT_DOOR) return frontDoorOpening || introRunning;
  if (door.hover == EV_SCENE_0_HOVER_FAR_LEFT_DOOR) return farLeftDoorOpening;
  return false;
}

// ---------------------------------------------------------------- Update

void cScene0::UpdateScene(float t) {
  lampAlpha = LampFlicker(t);
  for (int id : {22, 18, 19, 1014, 1015}) Component(kRoom, id)->SetAlpha(lampAlpha);
  const float daylight = std::clamp((std::sin(t) + 1.0f) / 2.0f * 0.65f + 0.35f, 0.0f, 1.0f);
  Component(kRoom, 23)->SetAlpha(daylight);
}

// ---------------------------------------------------------------- OnEvent

void cScene0::HandleEvent(int id, void* extraData, int extraDesc) {
  if (HandleOpening(id) || HandleCloseUps(id, extraDesc) || HandleWall(id, extraDesc) || HandleTutorial(id, extraData))
    return;
  if (id == EV_REWARD_CLOSED) {
    if (Used(ITEM_SLEDGEHAMMER)) Post(EV_SCENE_0_RADIO_WALL).After(0.5f);
    if (Found(ITEM_TUNER)) tutorial.PostCheck();  // the tuner's step passes, the door's comes
  }
}

bool cScene0::HandleOpening(int id) {
  switch (id) {
    case EV_SCENE_0_INTRO_START: {
      RestartSound(SND_WINDOW_LIGHT);
      iGUIComponent* light = Component(kRoom, 8);
      Vec2 from;
      light->GetCenter(&from);
      const Vec2 size = *light->GetSize();
      if (cGUITransform* move = light->GetTransform()) {
        move->MoveTo(from, Vec2(from.x + windowLightShift.x, from.y + windowLightShift.y), 0.75f, -1, 0, true);
        move->ResizeTo(size, Vec2(size.x * windowLightGrowth, size.y * windowLightGrowth), 0.75f, -1);
      }
      return true;
    }
    case EV_SCENE_0_INTRO_DOOR_CLOSE:
      RestartSound(SND_FRONT_DOOR_CLOSES);
      Component(kRoom, 1014)->SetVisible(false);
      if (cGUITransform* fade = Component(kRoom, 14)->GetTransform()) fade->Fade(1.0f, 0.0f, 0.25f, -1);
      return true;
    case EV_SCENE_0_INTRO_BALL: {
      SetOwnBit(BIT_OPENING_DONE);
      introRunning = false;
      Component(kRoom, 14)->SetAlpha(1.0f)->SetVisible(false);
      cAnimatedWindow* ball = Flipbook(kRoom, ITEM_BALL);
      ball->SetAlpha(0.0f)->SetVisible(true);
      ball->SetLoop(true);
      ball->Restart();
      if (cGUITransform* roll = ball->GetTransform()) {
        const Vec2 full = GetTextureWorldSize(Tex(L"ball0.png"));
        roll->Fade(0.0f, 1.0f, 0.25f, -1);
        roll->MoveAlongCurve(kBallStart, Vec2(0.0113f, -0.1722f), Vec2(-0.0188f, -0.2037f), kBallRest, kBallRollTime,
                             EV_SCENE_0_BALL_LANDED, 0, true);
        roll->ResizeTo(Vec2(full.x * kBallStartScale, full.y * kBallStartScale), full, kBallRollTime, -1);
      }
      return true;
    }
    case EV_SCENE_0_BALL_LANDED: {
      cAnimatedWindow* ball = Flipbook(kRoom, ITEM_BALL);
      ball->SetLoop(false);
      ball->Finish();
      ball->SetEnabled(true);
      PostSparkleOf(kRoom, 1401);
      Post(EV_SCENE_0_RADIO_INTRO);
      return true;
    }
    default:
      return false;
  }
}

void cScene0::OnSlotUsed(const cSlotRow& slot, iGUIComponent* /*target*/) {
  switch (slot.click) {
    case EV_SCENE_0_MASK_SLOT_CLICKED:
      Post(EV_SCENE_0_MASK_DOOR_OPEN);  // the far-left door turned into the exit with the bit
      Start(kMaskEyes);
      break;
    case EV_SCENE_0_WALL_CLICKED:
      Component(kWallZoom, 19)->SetVisible(true);
      Start(kHammer);
      break;
    default:
      break;  // the gear: its bit shows it
  }
}

bool cScene0::HandleCloseUps(int id, int extraDesc) {
  switch (id) {
    case EV_SCENE_0_MASK_EYES:
      Component(kMaskZoom, 27)->SetVisible(true);
      Post(EV_SCENE_0_MASK_DOOR_OPEN);
      farLeftDoorOpening = true;
      return true;
    case EV_SCENE_0_TURN_HANDLE: {
      cAnimatedWindow* handle = Flipbook(kGearZoom, 12);
      handle->SetEnabled(false);
      handle->Restart();
      RestartSound(SND_HANDLE);
      if (Bit(BIT_GEAR_PLACED)) {
        SetOwnBit(BIT_FRONT_DOOR_OPEN);
        Flipbook(kGearZoom, 13)->Restart();
        Start(kGearDoor);
      } else {
        Start(kHandleStops);
      }
      return true;
    }
    case EV_SCENE_0_HANDLE_STOPPED:
      Component(kGearZoom, 12)->SetEnabled(true);
      PostSparkleOf(kRoom, 1112);
      if (Bit(BIT_GEAR_PLACED)) PostSparkleOf(kGearZoom, 1012);
      ShowMessage(L"hint0");
      return true;
    case EV_SCENE_0_GEAR_DOOR_OPEN:
      frontDoorOpening = true;  // the door itself became the exit with its bit
      return true;
    case EV_SCENE_0_DOOR_OPENED:
      if (extraDesc == DOOR_FRONT) {
        for (int id : {14, 1014}) Component(kRoom, id)->SetVisible(true);
        Post(EV_SCENE_0_RADIO_GEAR).After(0.25f);
      } else if (extraDesc == DOOR_FAR_LEFT) {
        for (int id : {15, 1015}) Component(kRoom, id)->SetVisible(true);
      }
      RestartSound(SND_DOOR_OPENED);
      return true;
    default:
      return false;
  }
}

bool cScene0::HandleWall(int id, int extraDesc) {
  switch (id) {
    case EV_SCENE_0_OPEN_WALL_ZOOM:
      OpenCloseUp(kWallZoom);
      Record()->SetMapMinigame(0);
      return true;
    case EV_SCENE_0_HAMMER_START:
      PostRemarks({58, 59});
      return true;
    case EV_SCENE_0_HAMMER_STRIKE:
      Flipbook(kWallZoom, 19)->Restart();
      if (extraDesc == 0) {  // the last strike breaks through
        Component(kWallZoom, 15)->SetVisible(true);
        Component(kWallZoom, ITEM_SLIDE)->SetVisible(true)->SetEnabled(true);
        PostSparkleOf(kWallZoom, 1280);
      }
      Post(EV_SCENE_0_DUST_BURST).After(kHammerTime);
      return true;
    case EV_SCENE_0_WALL_LAYER_OFF:
      Component(kWallZoom, 12 + extraDesc)->SetVisible(false);
      return true;
    case EV_SCENE_0_DUST_BURST:
      for (int e : {23, 24, 25}) Emitter(kWallZoom, e)->Simulate();
      return true;
    case EV_SCENE_0_WALL_BROKEN: {
      if (cGUITransform* fade = Component(kWallZoom, 19)->GetTransform()) fade->Fade(1.0f, 0.0f, 0.15f, -1);
      iGUIComponent* rock = Component(kWallZoom, 15);
      Vec2 c;
      rock->GetCenter(&c);
      Start(kRockFall);
      if (cGUITransform* fall = rock->GetTransform()) fall->MoveTo(c, c, 0.0f, EV_SCENE_0_ROCK_FALL, 0, true);
      return true;
    }
    case EV_SCENE_0_ROCK_FALL: {
      iGUIComponent* rock = Component(kWallZoom, 15);
      Vec2 c;
      rock->GetCenter(&c);
      if (cGUITransform* fall = rock->GetTransform()) {
        fall->MoveTo(c, Vec2(c.x, c.y - 0.8f), 1.0f, -1, 0, true);
        fall->RotateBy(1.8f, 1.0f, -1);
      }
      return true;
    }
    case EV_SCENE_0_ROCK_FADE:
      if (cGUITransform* fade = Component(kWallZoom, 15)->GetTransform()) fade->Fade(1.0f, 0.0f, 0.25f, -1);
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- the tutorial

bool cScene0::IsShown(int menuId) const {
  cGUIManager* gui = cGUIManager::GetInstance();
  return gui && gui->IsMenuShown(menuId);
}

void cScene0::OnRadioChecked(const cRadioRow& radio, bool played) {
  // A later visit: the first line was played before, so the tutorial is
  // offered now (a player who left before the line ended is asked on return).
  if (radio.event != EV_SCENE_0_RADIO_INTRO || played || !Bit(BIT_RADIO_INTRO)) return;
  tutorial.SetBit(TUT_OFFERED);
  tutorial.PostCheck();
}

void cScene0::OnDoorClicked(const cDoorRow& door, void* extraData) {
  if (door.click != EV_SCENE_0_RIGHT_DOOR_CLICKED || !IsShown(kTutorial(4))) return;
  if (extraData && extraData == FindComponent(kRoom, kRightDoor.id))
    OnEvent(EV_TUTORIAL_4_CLOSE, FindComponent(kTutorial(4), 1), -1);
}

void cScene0::TutorialCheck() {
  if (!tutorial.Bit(TUT_OFFERED)) return;
  cEventManager::GetInstance().CancelQueued(EV_TUTORIAL_CHECK);
  cGUIManager* gui = cGUIManager::GetInstance();
  if (!gui) return;
  cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  cGUIMenu* room = gui->GetMenu(kRoom);
  if (!room) return;
  if (gui->MenuReceivesInput(kRoom)) {
    if (!tutorial.Bit(TUT_SETTLED)) {
      if (profile && profile->IsCasualMode()) {
        Post(EV_PLAY_OPEN_SOUND);
        gui->ShowMenu(kTutorial(0), false, false);
      }
      return;
    }
    if (!tutorial.Bit(TUT_ON)) return;
    if (tutorial.Bit(TUT_STEP1_ARMED) && !tutorial.Bit(TUT_STEP1_DONE)) {
      tutorial.OpenStep(kTutorial(1));
      room->SetEnabled(false);
      Component(kRoom, 9999)->SetVisible(true);
    }
    if (tutorial.Bit(TUT_STEP3_ARMED) && !tutorial.Bit(TUT_STEP3_DONE)) {
      if (Found(ITEM_TUNER)) {
        // The tuner is taken already: its step is passed over.
        tutorial.SetBit(TUT_STEP3_DONE);
        tutorial.SetBit(TUT_STEP4_ARMED);
      } else {
        tutorial.OpenStep(kTutorial(3));
        room->SetRect(kTunerOnly.left, kTunerOnly.top, kTunerOnly.right, kTunerOnly.bottom);
        Component(kRoom, 9998)->SetVisible(true);
        Component(kRoom, kLeftDoor.id)->SetEnabled(false);  // its hit area reaches into the tuner's
      }
    }
    if (tutorial.Bit(TUT_STEP4_ARMED) && !tutorial.Bit(TUT_STEP4_DONE) && Found(ITEM_TUNER) && !Used(ITEM_TUNER)) {
      tutorial.OpenStep(kTutorial(4));
      Component(kRoom, 9997)->SetVisible(true);
      room->SetRect(kRightDoorOnly.left, kRightDoorOnly.top, kRightDoorOnly.right, kRightDoorOnly.bottom);
    }
    return;
  }
  // Something lies above the room: the journal's step, or wait for the room.
  if (tutorial.Bit(TUT_ON) && tutorial.Bit(TUT_STEP2_ARMED) && !tutorial.Bit(TUT_STEP2_OPENED) &&
      gui->MenuReceivesInput(MENU_JOURNAL)) {
    tutorial.OpenStep(kTutorial(2));
    tutorial.SetBit(TUT_STEP2_OPENED);
    if (cGUIMenu* journal = gui->GetMenu(MENU_JOURNAL))
      if (iGUIComponent* shade = journal->GetComponent(0)) shade->SetEnabled(false);
    return;
  }
  tutorial.PostCheck();
}

void cScene0::CloseStep(int step, void* sender) {
  const cStepClose& close = kStepCloses[step - 1];
  if (!tutorial.CloseStep(kTutorial(step), sender, close.nullLine, close.closedEvent)) return;
  switch (step) {
    case 1:
      tutorial.SetBit(TUT_STEP1_DONE);
      Component(kRoom, 9999)->SetVisible(false);
      tutorial.SetBit(TUT_STEP2_ARMED);
      tutorial.SetBit(TUT_STEP3_ARMED);
      tutorial.PostCheck();
      break;
    case 3:
      tutorial.SetBit(TUT_STEP3_DONE);
      Component(kRoom, 9998)->SetVisible(false);
      tutorial.SetBit(TUT_STEP4_ARMED);
      tutorial.PostCheck();
      break;
    case 4:
      tutorial.SetBit(TUT_STEP4_DONE);
      Component(kRoom, 9997)->SetVisible(false);
      tutorial.SetBit(TUT_STEP5_ARMED);  // the next step waits in location 2
      break;
    default:
      break;  // the journal's step was marked when it opened
  }
}

bool cScene0::HandleTutorial(int id, void* extraData) {
  cGUIManager* gui = cGUIManager::GetInstance();
  auto closeJournalStep = [this] {
    if (IsShown(kTutorial(2))) OnEvent(EV_TUTORIAL_2_CLOSE, FindComponent(kTutorial(2), 0), -1);
  };
  switch (id) {
    case EV_RADIO_LINE_ENDED: {
      cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
      if (!profile || profile->tutbits != 0) return true;
      // The tutorial is offered after the first line; outside casual mode
      // the question is settled at once, without it.
      tutorial.SetBit(TUT_OFFERED);
      if (profile->IsCasualMode()) {
        tutorial.PostCheck();
      } else {
        tutorial.SetBit(TUT_SETTLED);
        tutorial.SetBit(TUT_ON, false);
      }
      return true;
    }
    case EV_TUTORIAL_CHECK:
      TutorialCheck();
      return true;
    case EV_TUTORIAL_0_YES:
      Post(EV_PLAY_CLOSE_SOUND);
      tutorial.SetBit(TUT_SETTLED);
      tutorial.SetBit(TUT_ON);
      if (gui) gui->HideMenu(kTutorial(0));
      tutorial.SetBit(TUT_STEP1_ARMED);
      tutorial.PostCheck();
      return true;
    case EV_TUTORIAL_0_NO:
      Post(EV_PLAY_CLOSE_SOUND);
      Post(EV_SKIP_ALL_TUTORIALS);
      if (gui) gui->HideMenu(kTutorial(0));
      return true;
    case EV_SKIP_ALL_TUTORIALS:
      Post(EV_PLAY_CLOSE_SOUND);
      for (int step = 1; step <= 4; ++step)
        if (IsShown(kTutorial(step)))
          Post(kStepCloses[step - 1].closeEvent).Data(FindComponent(kTutorial(step), 2));
      return true;
    case EV_TUTORIAL_1_CLOSE:
      CloseStep(1, extraData);
      return true;
    case EV_TUTORIAL_2_CLOSE:
      CloseStep(2, extraData);
      return true;
    case EV_TUTORIAL_3_CLOSE:
      CloseStep(3, extraData);
      return true;
    case EV_TUTORIAL_4_CLOSE:
      CloseStep(4, extraData);
      return true;
    case EV_TUTORIAL_1_CLOSED:
      if (cGUIMenu* room = gui ? gui->GetMenu(kRoom) : nullptr) room->SetEnabled(true);
      return true;
    case EV_TUTORIAL_2_CLOSED:
      if (cGUIMenu* journal = gui ? gui->GetMenu(MENU_JOURNAL) : nullptr)
        if (iGUIComponent* shade = journal->GetComponent(0)) shade->SetEnabled(true);
      return true;
    case EV_TUTORIAL_3_CLOSED:
      if (cGUIMenu* room = gui ? gui->GetMenu(kRoom) : nullptr)
        room->SetRect(kEverywhere.left, kEverywhere.top, kEverywhere.right, kEverywhere.bottom);
      Component(kRoom, kLeftDoor.id)->SetEnabled(true);
      return true;
    case EV_TUTORIAL_4_CLOSED:
      if (cGUIMenu* room = gui ? gui->GetMenu(kRoom) : nullptr)
        room->SetRect(kEverywhere.left, kEverywhere.top, kEverywhere.right, kEverywhere.bottom);
      return true;
    case EV_OPEN_JOURNAL:
      tutorial.PostCheck();
      return true;
    case EV_CLOSE_JOURNAL:
      closeJournalStep();
      tutorial.PostCheck();
      return true;
    case EV_SHOW_RECORDINGS_TAB:
    case EV_JOURNAL_ENTRY_CLICKED:
      closeJournalStep();
      return true;
    case EV_TAKE_ITEM:
      // Taking the tuner ends the step that points at it, without a close sound.
      if (IsShown(kTutorial(3)) && extraData && extraData == FindComponent(kRoom, ITEM_TUNER))
        OnEvent(EV_TUTORIAL_3_CLOSE, FindComponent(kTutorial(3), 1), -1);
      return true;
    default:
      return false;
  }
}

REGISTER_CARTRIDGE(cScene0, cScene0::CART_SCENE_0)
