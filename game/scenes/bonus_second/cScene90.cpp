/*
 * Runs the mini golf course and the close-up of the car's trunk. Constant tables describe the
 * pictures, click areas and sparkles, and BuildMenus turns them into two menus. Progress lives in
 * the scene's saved bits: a click or a fitted item sets a bit, and kRules turns the bits into what
 * is shown and enabled, both during play and when the room is built again. The shot is a chain of
 * delayed events that starts in Swing, passes through BallStep and DropHammer and ends in
 * HammerDown, each link posting the next. Lamps and sparks are loops of the same kind, started in
 * ActivateScene, while the swaying plants, the rain and the sparks' sound are updated from
 * UpdateScene.
 */
#include "game/scenes/bonus_second/cScene90.h"

#include "game/scenes/bonus_second/BonusLook.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene90;

namespace {

constexpr int kRoom = MENU_SCENE_90;
constexpr int kTrunk = MENU_SCENE_90_TRUNK;

// Also sets the ball's start: Swing posts the first BallStep at nine tenths of this time, so a
// longer strip delays the ball with it.
constexpr float kClubSeconds = 1.5f;
// Shared by the strip row and DropHammer's follow-up event, so the hammer becomes clickable just
// as its fall ends.
constexpr float kHammerSeconds = 0.7f;
constexpr float kRadioAfter = 0.5f;
constexpr float kRemarkAfterLine = 5.7f;

// One leg of the ball's run. The start point is not stored, because BallStep begins each leg at
// the ball's present centre.
struct cBallStep {
  Vec2 to;
  float seconds;
};
// The last row does double duty: its y is also the height at which BallScale reaches its smallest
// size. The legs add up to 0.7 + 1.1 + 0.4 + 0.6 = 2.8 s.
constexpr cBallStep kBallPath[4] = {
    {{0.4428f, -0.2759f}, 0.7f}, {{-0.0489f, -0.2579f}, 1.1f}, {{0.0293f, -0.2233f}, 0.4f}, {{0.2188f, -0.2112f}, 0.6f}};

// A swaying plant or tree: period in s, amplitude in degrees, pivot in design pixels.
struct cSway {
  float period;
  float degrees;
  Vec2 pivot;
};
// Row i belongs to component CMP_FIRST_PLANT + i, so the order must follow the plants' ids. Pivots
// are fixed points and may lie off the picture, like the one at x = -52.
constexpr cSway kPlants[7] = {{4.0f, 2.0f, {-52, 589}}, {5.9f, 1.9f, {-70, 850}}, {3.4f, 1.4f, {705, 820}},
                              {6.2f, 3.2f, {800, 810}}, {7.0f, 2.0f, {1100, 453}}, {5.1f, 3.1f, {1100, 377}},
                              {8.9f, 1.0f, {99, 562}}};
// Indexed together with kTreeDegrees, treePivots and the tree components; an entry moved in one
// has to move in the others.
constexpr float kTreePeriods[8] = {9.0f, 5.9f, 3.4f, 6.2f, 7.0f, 5.1f, 8.9f, 4.9f};
constexpr float kTreeDegrees[8] = {0.6f, 1.0f, 0.8f, 0.3f, 0.4f, 0.8f, 1.0f, 0.8f};
// Column of each spark, equal to the x values in kFenceArcPlaces. Spark animates only the height,
// so both tables must change together.
constexpr int kSparkX[4] = {115, 130, 100, 100};

// ---------------------------------------------------------------- the course

constexpr cPlace kFenceArcPlaces[] = {AtPixel(115, 344), AtPixel(130, 312), AtPixel(100, 327), AtPixel(100, 311)};

// Built after the rain, into the menu that kCourseRows has already created, which is why it opens
// with cInMenuRow instead of cMenuRow.
constexpr auto kCourseD = JoinRows(
    cInMenuRow{kRoom},
    Rows<L"fence_arc_%d.png", 1>(cPictureRow{.id = 193, .flags = kHidden | kAdditive}, kFenceArcPlaces),
    cHotspotRow{.id = CMP_TRUNK_SPOT, .hit = {-0.6653f, -0.1015f, -0.2503f, -0.3977f}, .click = EV_SCENE_90_OPEN_TRUNK,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_TRUNK, .target = CMP_TRUNK_SPOT, .at = {-0.6443f, -0.3255f}},
    cScrollRow{.id = CMP_CLOUDS, .by = {210.0f, 0.0f}, .seconds = 100000.0f}
);

// ---------------------------------------------------------------- the trunk

constexpr Rect4f kSocketRect{0.2624f, 0.2579f, 0.4849f, 0.0413f};
// The socket slot and the right latch share kSocketRect. The latch starts disabled, so until the
// handle is fitted a click there belongs to the slot; kHandleFitted then enables the latch.
// Sparkles of spots that start disabled have postNow off and are started by the rule that enables
// their spot.
constexpr cBuildRow kTrunkRows[] = {
    cMenuRow{kTrunk},
    cPictureRow{.id = CMP_TRUNK_BACK, .picture = L"trunk_back.jpg", .at = OnPixel(512, 330),
                .textureRect = {139, 0, 883, 512}},
    cPictureRow{.id = CMP_LEFT_LATCH_OPEN, .picture = L"trunk_latch_left_open.png", .at = AtPixel(223, 209),
                .flags = kHidden},
    cPictureRow{.id = CMP_RIGHT_LATCH_OPEN, .picture = L"trunk_latch_right_open.png", .at = AtPixel(682, 209),
                .flags = kHidden},
    cPictureRow{.id = CMP_SOCKET, .picture = L"trunk_latch_socket.png", .at = AtPixel(698, 223)},
    cPictureRow{.id = CMP_LID_OPEN, .picture = L"trunk_open.png", .at = AtPixel(5, 148), .flags = kHidden},
    cPictureRow{.id = CMP_TRUNK_TUMBLER, .picture = L"trunk_tumbler.png", .at = AtPixel(254, 276), .flags = kHidden},
    cSlotRow{.id = CMP_SOCKET_SPOT, .hit = kSocketRect, .click = EV_SCENE_90_FIT_HANDLE, .item = ITEM_LATCH_HANDLE,
             .hint = L"need_latch_handle", .sound = SND_HANDLE, .bit = BIT_HANDLE_FITTED, .use = eItemUse::Used,
             .hintOnWrongItem = true},
    cSparkleRow{.window = SPARKLE_SOCKET, .target = CMP_SOCKET_SPOT, .at = {0.3887f, 0.1451f}},
    cHotspotRow{.id = CMP_LEFT_LATCH, .hit = {-0.4548f, 0.2308f, -0.2624f, 0.0579f}, .click = EV_SCENE_90_LEFT_LATCH,
                .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_LEFT_LATCH, .target = CMP_LEFT_LATCH, .at = {-0.3766f, 0.1511f}},
    cHotspotRow{.id = CMP_RIGHT_LATCH, .hit = kSocketRect, .click = EV_SCENE_90_RIGHT_LATCH, .hover = EV_CURSOR_HAND,
                .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_RIGHT_LATCH, .target = CMP_RIGHT_LATCH, .at = {0.3887f, 0.1451f}, .postNow = false},
    cHotspotRow{.id = CMP_LID, .hit = {-0.33f, 0.2218f, 0.3556f, -0.0368f}, .click = EV_SCENE_90_OPEN_LID,
                .hover = EV_CURSOR_HAND, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_LID, .target = CMP_LID, .at = {0.0113f, 0.1827f}, .postNow = false},
    cHotspotRow{.id = CMP_TUMBLER, .hit = {-0.2233f, 0.1676f, 0.2022f, -0.0233f}, .click = EV_SCENE_90_TAKE_TUMBLER,
                .hover = EV_CURSOR_HAND, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_TUMBLER, .target = CMP_TUMBLER, .at = {-0.0053f, 0.0609f}, .postNow = false},
    cPictureRow{.id = CMP_VIGNETTE, .picture = L"trunk_vignette.png", .at = OnPixel(512, 330),
                .size = SizeOf(L"trunk_back.jpg")},
    cFrameRow{.width = 774, .height = 532},
};

// The order gives each tree its index, and with it its period, its amplitude and its pivot.
constexpr cPlace kTreePlaces[] = {AtPixel(456, 46), AtPixel(-121, 183), AtPixel(48, 269), AtPixel(-119, -263),
    AtPixel(525, 112), AtPixel(599, 79), AtPixel(110, 114), AtPixel(734, 294)};
// Six places numbered from id 6 take ids 6 to 11. The plant behind the car has id 12 and its own
// row, placed before the car's, which completes the run of seven that kPlants expects.
constexpr cPlace kFrontPlantPlaces[] = {CentreAt(-0.7239f, -0.1842f), CentreAt(-0.5721f, -0.4819f),
    CentreAt(0.3646f, -0.4834f), OnPixel(800, 750), OnPixel(975, 650), OnPixel(985, 550)};
// Each colour has exactly six lamps with consecutive ids: yellow 72 to 77, red 78 to 83, green 84
// to 89, blue 90 to 95. LightsOn and LightsOff count six from the first id, so a seventh lamp
// would run into the next colour.
constexpr cPlace kLightYellowPlaces[] = {AtPixel(338, 271), AtPixel(413, 172), AtPixel(520, 108), AtPixel(659, 86),
    AtPixel(796, 114), AtPixel(901, 204)};
constexpr cPlace kLightGreenPlaces[] = {AtPixel(370, 217), AtPixel(463, 139), AtPixel(592, 97), AtPixel(735, 92),
    AtPixel(862, 140), AtPixel(922, 275)};
constexpr cPlace kLightBluePlaces[] = {AtPixel(390, 190), AtPixel(493, 127), AtPixel(624, 85), AtPixel(768, 92),
    AtPixel(885, 172), AtPixel(927, 312)};

// The pictures for later stages are built here too but hidden, such as the open trunk, the ball
// and the nodding dinosaur; rules and events only switch them, and nothing is created during play.
constexpr auto kCourseRows = JoinRows(
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin(), .size = Pixels(1024, 768)},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.png", .at = AtPixel(0, -49), .flags = kWrap | kLinear},
    Rows<L"tree_%d.png", 1>(cPictureRow{.id = 64, .flags = kLinear}, kTreePlaces),
    cPictureRow{.id = CMP_MAIN, .picture = L"main.png", .at = AtPixel(0, -128)},
    cPictureRow{.id = 12, .picture = L"plant_behind_car.png", .at = CentreAt(-0.7615f, -0.1481f), .flags = kLinear},
    cPictureRow{.id = CMP_CAR, .picture = L"car.png", .at = AtPixel(-93, 417)},
    cPictureRow{.id = CMP_TRUNK_LOCKED, .picture = L"car_trunk_locked.png", .at = AtPixel(15, 585)},
    cPictureRow{.id = CMP_TRUNK_EMPTY, .picture = L"car_trunk_open.png", .at = AtPixel(11, 580), .flags = kHidden},
    cPictureRow{.id = CMP_TRUNK_FULL, .picture = L"car_trunk_tumbler.png", .at = AtPixel(11, 580), .flags = kHidden},
    cPictureRow{.id = CMP_BALL, .picture = L"golf_ball.png", .at = AtPixel(587, 605), .flags = kHidden | kLinear},
    Rows<L"front_plant_%d.png", 1>(cPictureRow{.id = 6, .flags = kLinear}, kFrontPlantPlaces),
    Rows<L"light_yellow_%d.png", 1>(cPictureRow{.id = 72, .flags = kHidden}, kLightYellowPlaces),
    cPictureRow{.id = 78, .picture = L"light_red_1.png", .at = AtPixel(353, 242), .flags = kHidden},
    cPictureRow{.id = 79, .picture = L"light_red_2.png", .at = AtPixel(438, 156), .flags = kHidden},
    cPictureRow{.id = 80, .picture = L"light_red_3.png", .at = AtPixel(555, 103), .flags = kHidden},
    // The fourth red lamp, between its neighbours on the string.
    cPictureRow{.id = 81, .picture = L"light_red_4.png", .at = AtPixel(697, 87), .flags = kHidden},
    cPictureRow{.id = 82, .picture = L"light_red_5.png", .at = AtPixel(826, 132), .flags = kHidden},
    cPictureRow{.id = 83, .picture = L"light_red_6.png", .at = AtPixel(920, 231), .flags = kHidden},
    Rows<L"light_green_%d.png", 1>(cPictureRow{.id = 84, .flags = kHidden}, kLightGreenPlaces),
    Rows<L"light_blue_%d.png", 1>(cPictureRow{.id = 90, .flags = kHidden}, kLightBluePlaces),
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_light.png", .at = AtPixel(702, 109),
                .flags = kHidden | kAdditive},
    cPictureRow{.id = CMP_DINO_NOD, .picture = L"dino_nod.png", .at = AtPixel(674, 351), .flags = kHidden},
    cStripRow{.id = CMP_DINO_HAMMER, .picture = L"hammer_anim.png", .at = AtOrigin(), .duration = kHammerSeconds,
              .waiting = true},
    cSlotRow{.id = CMP_TEE, .hit = {0.0729f, -0.2939f, 0.2052f, -0.4202f}, .click = EV_SCENE_90_PLACE_BALL,
             .item = ITEM_GOLF_BALL, .hint = L"need_golf_ball", .sound = SND_BALL, .bit = BIT_BALL_ON_TEE,
             .use = eItemUse::Used, .hintOnWrongItem = true},
    cSparkleRow{.window = SPARKLE_TEE, .target = CMP_TEE, .at = {0.1376f, -0.3571f}},
    cSlotRow{.id = CMP_BALL_SPOT, .hit = {0.0804f, -0.2563f, 0.2488f, -0.4578f}, .click = EV_SCENE_90_SWING_CLUB,
             .item = ITEM_GOLF_CLUB, .hint = L"need_golf_club_1", .foundHint = L"need_golf_club_2",
             .sound = SND_SWING, .bit = BIT_SHOT_PLAYED, .use = eItemUse::Used, .hintOnWrongItem = true},
    cSparkleRow{.window = SPARKLE_BALL, .target = CMP_BALL_SPOT, .at = {0.1376f, -0.342f}, .postNow = false},
    cStripRow{.id = CMP_CLUB, .picture = L"golf_club_anim.png", .at = AtOrigin(), .duration = kClubSeconds,
              .hidden = true, .waiting = true},
    cHotspotRow{.id = CMP_HAMMER, .hit = {0.4037f, -0.2669f, 0.5555f, -0.4232f}, .click = EV_SCENE_90_TAKE_HAMMER,
                .hover = EV_CURSOR_HAND, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_HAMMER, .target = CMP_HAMMER, .at = {0.4744f, -0.3451f}, .postNow = false},
    cHotspotRow{.id = CMP_CLUTCHED_HAMMER, .hit = {0.3887f, -0.0819f, 0.5601f, -0.2819f},
                .click = EV_SCENE_90_HAMMER_CLUTCHED, .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = SPARKLE_CLUTCHED, .target = CMP_CLUTCHED_HAMMER, .at = {0.4488f, -0.1195f}}
);

// ---------------------------------------------------------------- rules, radio, values

enum eStep : int { kStepHammerAtRest = 1, kStepShotWaiting };

// Holds after the shot as well, since the tee's bit stays set. On a rebuilt room kShotPlayed comes
// later in kRules and hides the ball again.
constexpr cEffect kBallWaits[] = {Show(kRoom, CMP_BALL)};
// Needs the shot's bit clear, so a room rebuilt after the shot does not offer the ball for a
// second swing.
constexpr cEffect kBallReady[] = {Enable(kRoom, CMP_BALL_SPOT), SparkleOf(kRoom, SPARKLE_BALL)};
// Reaches ShotWaiting through its OnStep row, which puts the shot's mark on the map until Swing
// removes it.
constexpr cEffect kShotWaiting[] = {SceneStep(kStepShotWaiting)};
// The effects marked OnRestore are for a room rebuilt from its bits. During a live shot the bit is
// set while the club is still swinging, so hiding the ball or enabling the hammer at once would
// spoil the animation; HammerDown does that part when the time comes.
constexpr cEffect kShotPlayed[] = {
    Disable(kRoom, CMP_BALL_SPOT),          Hide(kRoom, CMP_BALL).OnRestore(),
    Enable(kRoom, CMP_HAMMER).OnRestore(),  SparkleOf(kRoom, SPARKLE_HAMMER).OnRestore(),
    SceneStep(kStepHammerAtRest).OnRestore(), Show(kRoom, CMP_DINO_HAMMER).OnRestore(),
    Disable(kRoom, CMP_CLUTCHED_HAMMER).OnRestore()};
// Undoes what kShotPlayed has just restored, so its rule must stay behind that one; otherwise a
// hammer already taken would lie there again.
constexpr cEffect kHammerTaken[] = {Disable(kRoom, CMP_HAMMER), Hide(kRoom, CMP_DINO_HAMMER)};
constexpr cEffect kHandleFitted[] = {Hide(kTrunk, CMP_SOCKET), Enable(kTrunk, CMP_RIGHT_LATCH),
                                     SparkleOf(kTrunk, SPARKLE_RIGHT_LATCH)};
constexpr cEffect kLeftOpen[] = {Show(kTrunk, CMP_LEFT_LATCH_OPEN), Disable(kTrunk, CMP_LEFT_LATCH)};
constexpr cEffect kRightOpen[] = {Show(kTrunk, CMP_RIGHT_LATCH_OPEN), Disable(kTrunk, CMP_RIGHT_LATCH)};
// The left latch can be opened at any time but the right one needs its handle, so either may come
// last. Testing both bits makes the order of clicks irrelevant.
constexpr cEffect kLatchesOpen[] = {Enable(kTrunk, CMP_LID), SparkleOf(kTrunk, SPARKLE_LID)};
// Reaches into both menus: the close-up shows the open lid, and the course behind it shows the
// trunk with the tumbler, ready for when the close-up shuts.
constexpr cEffect kLidOpen[] = {Show(kTrunk, CMP_LID_OPEN),   Show(kTrunk, CMP_TRUNK_TUMBLER),
                                Disable(kTrunk, CMP_LID),     Enable(kTrunk, CMP_TUMBLER),
                                SparkleOf(kTrunk, SPARKLE_TUMBLER), Show(kRoom, CMP_TRUNK_FULL)};
// Disabling the course's trunk spot ends the trunk's part for good, as no rule enables it again.
constexpr cEffect kTumblerTaken[] = {Disable(kRoom, CMP_TRUNK_SPOT), Show(kRoom, CMP_TRUNK_EMPTY),
                                     Hide(kRoom, CMP_TRUNK_FULL), Disable(kTrunk, CMP_TUMBLER)};
// Rows are meant to apply from top to bottom, with later ones correcting earlier ones. For a room
// left with the hammer taken, the ball is shown and then hidden, and the hammer is enabled and
// then disabled. Put a new rule after every rule whose result it must override.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_BALL_ON_TEE), {}, kBallWaits},
    {IsSet(BIT_BALL_ON_TEE), IsClear(BIT_SHOT_PLAYED), kBallReady},
    {IsClear(BIT_SHOT_PLAYED), {}, kShotWaiting},
    {IsSet(BIT_SHOT_PLAYED), {}, kShotPlayed},
    {IsSet(BIT_HAMMER_TAKEN), {}, kHammerTaken},
    {IsSet(BIT_HANDLE_FITTED), {}, kHandleFitted},
    {IsSet(BIT_LEFT_LATCH), {}, kLeftOpen},
    {IsSet(BIT_RIGHT_LATCH), {}, kRightOpen},
    {IsSet(BIT_LEFT_LATCH), IsSet(BIT_RIGHT_LATCH), kLatchesOpen},
    {IsSet(BIT_LID_OPEN), {}, kLidOpen},
    {IsSet(BIT_TUMBLER_TAKEN), {}, kTumblerTaken},
};

// The same event is raised from two sides, after activation and by the relay on EV_REWARD_CLOSED.
// The needed bit keeps the line back until the hammer is taken, and the played bit keeps it from
// repeating.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_90_RADIO_LINE, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .needBit = BIT_HAMMER_TAKEN, .onActivate = kRadioAfter, .journal = 90}};

// Exceptions to cancelOwnIds: these two ids survive when the scene's other pending events are
// dropped at unload.
constexpr int kKeptOnUnload[] = {EV_SCENE_90_RADIO_LINE, MENU_SCENE_90_TRUNK};

// Both ends count, as the ranges holding a single id show. The first one therefore covers 19 ids.
constexpr cIdRange kOwnIds[] = {{120271, 120289}, {120315, 120315}, {108960, 108960}};

// The done bit is the one OpenLid sets, and OpenLid also clears MINIGAME_TRUNK, so the map mark
// and the close-up agree on when the trunk is solved.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_90_OPEN_TRUNK, .menu = kTrunk, .minigame = MINIGAME_TRUNK, .doneBits = {BIT_LID_OPEN}},
};

constexpr cSceneValues kValues{
    .scene = 90,
    .mapPage = bonus::kMapPage,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_87,
    .tracks = bonus::kTracks,
    .ambience = SND_AMBIENCE_10_MINI_DINO_GOLF,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/ce/scene90/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = bonus::kSparkle,
    .frame = bonus::kFrame,
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

constexpr cRainLook kRain{.emitterId = EMIT_RAIN, .dropsPerSecond = 400, .splashScale = 0.75f,
                          .firstSplashId = CMP_RAIN_SPLASHES, .splashTime = 0.25f, .splashLife = 0.6f,
                          .dropAlpha = 0.35f, .splashAlpha = 0.45f};

// Turns design pixels, with y growing downwards, into world units with y growing upwards and the
// origin at pixel (512.5, 384.5). Pixel (115, 344) becomes (-795 / 1330.2, 81 / 1330.2), about
// (-0.598, 0.061).
Vec2 DesignToWorld(Vec2 pixel) { return {(2.0f * pixel.x - 1025.0f) / 1330.2f, (769.0f - 2.0f * pixel.y) / 1330.2f}; }

// Shifts the sine into 0 to 1, so the angle runs from 0 to the full amplitude and never to the
// other side. With 2 degrees and a period of 4 s it is 1 degree at t = 0, 2 at t = 1 and 0 at t =
// 3. The result is in radians, and the period must not be zero.
float SwayAngle(float degrees, float period, float t) {
  return DegToRad(degrees * (std::sin(2.0f * std::numbers::pi_v<float> * t / period) + 1.0f) / 2.0f);
}

}  // namespace

// Fade, show and hide are general handlers that take a component id in desc, so one row each
// serves the club, the ball, the dinosaur and the sparks. The OnStep rows are reached from
// SceneStep effects in the rules, not from clicks.
const cHandlerRow cScene90::kHandlers[] = {
    On(EV_SCENE_90_SWING_CLUB, &cScene90::Swing),
    On(EV_SCENE_90_BALL_STEP, &cScene90::BallStep),
    On(EV_SCENE_90_FADE_OUT, &cScene90::FadeOut),
    On(EV_SCENE_90_SHOW, &cScene90::ShowOne),
    On(EV_SCENE_90_HIDE, &cScene90::HideOne),
    On(EV_SCENE_90_DROP_HAMMER, &cScene90::DropHammer),
    On(EV_SCENE_90_HAMMER_DOWN, &cScene90::HammerDown),
    On(EV_SCENE_90_TAKE_HAMMER, &cScene90::TakeHammer),
    On(EV_SCENE_90_HAMMER_CLUTCHED, &cScene90::HammerClutched),
    OnStep(kStepHammerAtRest, &cScene90::HammerAtRest),
    OnStep(kStepShotWaiting, &cScene90::ShotWaiting),
    On(EV_SCENE_90_RADIO_LINE, &cScene90::RadioChecked),
    RelayLater(EV_REWARD_CLOSED, EV_SCENE_90_RADIO_LINE, kRadioAfter, 0),
    On(EV_IDLE_TICK, &cScene90::IdleRemark),
    On(EV_SCENE_90_LEFT_LATCH, &cScene90::LeftLatch),
    On(EV_SCENE_90_RIGHT_LATCH, &cScene90::RightLatch),
    On(EV_SCENE_90_OPEN_LID, &cScene90::OpenLid),
    On(EV_SCENE_90_TAKE_TUMBLER, &cScene90::TakeTumbler),
    On(EV_SCENE_90_LIGHTS_ON, &cScene90::LightsOn),
    On(EV_SCENE_90_LIGHTS_OFF, &cScene90::LightsOff),
    On(EV_SCENE_90_SPARK, &cScene90::Spark),
};

cScene90::cScene90() : cSceneCartridge(kValues, kHandlers) { AddHints(); }

// Linear in height: halfway between tee and end the factor is 0.6 + 0.4 * 0.5 = 0.8. Equal heights
// would divide by zero, so they give 1. Nothing is clamped, and a y outside the run gives a factor
// outside 0.6 to 1.
float cScene90::BallScale(float y, float teeY, float endY) {
  return endY == teeY ? 1.0f : 0.6f + 0.4f * (1.0f - (y - teeY) / (endY - teeY));
}

// ---------------------------------------------------------------- Load and Activate

void cScene90::BuildMenus() {
  Build(kCourseRows);
  // The rain goes into kRoom, so it has to wait for kCourseRows to create that menu.
  SetupSceneRain(rain, kRoom, kRain, Path(L"rain.txt"));
  Build(kCourseD);
  Build(kTrunkRows);
}

// The trees sway about a point below their middle.
void cScene90::AfterBuild() {
  for (int i = 0; i < 8; ++i) {
    iGUIComponent* tree = Component(kRoom, CMP_FIRST_TREE + i);
    const Vec2 at = *tree->GetPosition(), size = *tree->GetSize();
    // Half a width to the right of the tree's position and 1.15 heights down from it. Taken once
    // after building; a tree moved later would still turn about its old point.
    treePivots[size_t(i)] = {at.x + size.x / 2.0f, at.y - 1.15f * size.y};
  }
}

void cScene90::ActivateScene() {
  // Each string is lit for 0.2 s and dark for 0.1 s. Blue is lit from 0.10 to 0.30, green from
  // 0.17, red from 0.22 and yellow from 0.29, so the colours overlap and seem to run along.
  // Entries pair up with those of the next array.
  const float starts[] = {0.1f, 0.17f, 0.22f, 0.29f};
  const int strings[] = {CMP_BLUE_LAMPS, CMP_GREEN_LAMPS, CMP_RED_LAMPS, CMP_YELLOW_LAMPS};
  for (int i = 0; i < 4; ++i) Post(EV_SCENE_90_LIGHTS_ON).Desc(strings[i]).After(starts[i]);
  // Random starts keep the four sparks out of step. These loops repost themselves, so starting one
  // whose event is still pending would make it run twice.
  for (int k = 0; k < 4; ++k) Post(EV_SCENE_90_SPARK).Desc(k).After(RandomFloat(0.5f, 3.0f));
  rain.Start();
}

void cScene90::ShotWaiting() { Record()->SetMapMinigame(MINIGAME_SHOT); }

// After the shot: the hammer lies where the dinosaur dropped it.
void cScene90::HammerAtRest() {
  // Used for a room rebuilt after the shot. The strip's frames are replaced by the one with the
  // hammer on the ground, so showing the component does not play the fall again.
  cAnimatedWindowUV2* hammer = GridFlipbook(kRoom, CMP_DINO_HAMMER);
  hammer->ClearFrames();
  hammer->AddFrame(HAMMER_DROPPED_FRAME, 1);
}

// ---------------------------------------------------------------- the shot

void cScene90::Swing() {
  Record()->ClearMapMinigame(MINIGAME_SHOT);
  // The pointer stays invisible until HammerDown restores it, at the far end of the event chain. A
  // link that stops posting the next would leave the player without a pointer.
  Screen().SetPointerOpacity(0);
  iGUIComponent* club = Component(kRoom, CMP_CLUB);
  club->SetAlpha(1.0f)->SetVisible(true);
  GridFlipbook(kRoom, CMP_CLUB)->Restart();
  Post(EV_SCENE_90_FADE_OUT).Desc(CMP_CLUB).After(kClubSeconds);
  // 1.5 * 27 / 30 = 1.35 s, so the ball leaves 0.15 s before the club's strip ends.
  Post(EV_SCENE_90_BALL_STEP).Desc(0).After(kClubSeconds * 27.0f / 30.0f);
}

void cScene90::BallStep(const cEvent& e) {
  // The step number indexes kBallPath, so a value outside 0 to 3 is dropped before it can read
  // past the table.
  if (e.desc < 0 || e.desc > 3) return;
  iGUIComponent* ball = Component(kRoom, CMP_BALL);
  Vec2 from{};
  ball->GetCenter(&from);
  // Remembers the ball's place and size before the first leg changes them. The later legs scale
  // from this size; taking the current size each time would shrink a ball that is already shrunk.
  if (!teeKnown) {
    teeCentre = from;
    teeSize = *ball->GetSize();
    teeKnown = true;
  }
  const cBallStep& step = kBallPath[e.desc];
  const float endY = kBallPath[3].to.y;
  // Factors for the start and the end of this leg. One leg's end factor is the next one's start
  // factor, so the size changes without a jump, and the last leg ends at 0.6.
  const float a = BallScale(from.y, teeCentre.y, endY), b = BallScale(step.to.y, teeCentre.y, endY);
  if (cGUITransform* t = ball->GetTransform()) {
    t->MoveTo(from, step.to, step.seconds, -1, 0, true);
    t->ResizeTo(Vec2(teeSize.x * a, teeSize.y * a), Vec2(teeSize.x * b, teeSize.y * b), step.seconds, -1);
  }
  // Each leg posts the next for the moment it ends, so the legs begin 0, 0.7, 1.8 and 2.2 s after
  // the first.
  if (e.desc < 3) {
    Post(EV_SCENE_90_BALL_STEP).Desc(e.desc + 1).After(step.seconds);
    return;
  }
  // Matches the 0.6 s of the last leg, so the ball fades only once it has arrived; change the two
  // together.
  Post(EV_SCENE_90_FADE_OUT).Desc(CMP_BALL).After(0.6f);
  // Counted from the start of the last leg, the nod shows from 1.2 to 1.4 s, from 1.6 to 1.8 s and
  // from 2.0 to 2.2 s.
  for (int i = 1; i <= 3; ++i) {
    Post(EV_SCENE_90_SHOW).Desc(CMP_DINO_NOD).After(0.6f + 0.4f * float(i) + 0.2f);
    Post(EV_SCENE_90_HIDE).Desc(CMP_DINO_NOD).After(0.6f + 0.4f * float(i) + 0.4f);
  }
  // Leaves 1.3 s after the last nod. Counted from the swing, the hammer starts to fall at 1.35 +
  // 2.2 + 3.5 = 7.05 s and can be taken at 7.75 s.
  Post(EV_SCENE_90_DROP_HAMMER).After(3.5f);
}

// Takes a component of the course menu, not of the trunk. It lowers the alpha but leaves the
// visible flag set, which is why Swing sets the club's alpha as well as showing it.
void cScene90::FadeOut(const cEvent& e) {
  if (cGUITransform* t = Component(kRoom, e.desc)->GetTransform()) t->Fade(1.0f, 0.0f, 0.2f, -1);
}
void cScene90::ShowOne(const cEvent& e) { Component(kRoom, e.desc)->SetVisible(true); }
void cScene90::HideOne(const cEvent& e) { Component(kRoom, e.desc)->SetVisible(false); }

void cScene90::DropHammer() {
  GridFlipbook(kRoom, CMP_DINO_HAMMER)->Restart();
  Post(EV_SCENE_90_HAMMER_DOWN).After(kHammerSeconds);
  RestartSound(SND_HAMMER_DROPS);
}

// The live counterpart of kShotPlayed's restore effects; the two must leave the hammer and the
// clutched spot in the same state. A shot broken off before this point comes back as finished,
// since its bit is already set.
void cScene90::HammerDown() {
  Screen().RestorePointer();
  Component(kRoom, CMP_CLUTCHED_HAMMER)->SetEnabled(false);
  EnableWithSparkle(kRoom, CMP_HAMMER, SPARKLE_HAMMER);
}

void cScene90::TakeHammer(const cEvent& e) {
  // The bit comes first, so kHammerTaken clears the hammer away; the click's data and desc then go
  // on unchanged to the event that hands over the item.
  SetOwnBit(BIT_HAMMER_TAKEN);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
}

// The hammer's spot is enabled only once it has landed, so this tells a finished shot from one
// still running, which BIT_SHOT_PLAYED alone cannot.
bool cScene90::HammerReady() { return Component(kRoom, CMP_HAMMER)->IsEnabled(); }

void cScene90::HammerClutched() { ShowMessage(L"hammer_clutched"); }

// The kit played the line: the player's answer follows it.
void cScene90::RadioChecked(const cEvent& e) {
  if (!e.played) return;
  // Kept in a member because the event carries its address and fires 5.7 s later, when a local
  // would be gone.
  remarkAfterLine = {{51, 57, 65, -1}};
  Post(EV_PLAY_REMARK).Data(&remarkAfterLine).After(kRemarkAfterLine);
}

void cScene90::IdleRemark() { Post(EV_PLAY_REMARK).Desc(RandomInt(bonus::EV_IDLE_REMARK_SOUND, 62)); }

// ---------------------------------------------------------------- the trunk

void cScene90::LeftLatch() {
  // Only sets the bit and plays the sound. The open latch, the disabled spot and perhaps the freed
  // lid follow from kRules.
  SetOwnBitWithSound(BIT_LEFT_LATCH, SND_LATCH);
}

void cScene90::RightLatch() {
  SetOwnBitWithSound(BIT_RIGHT_LATCH, SND_LATCH);
}

void cScene90::OpenLid() {
  Record()->ClearMapMinigame(MINIGAME_TRUNK);
  SetOwnBitWithSound(BIT_LID_OPEN, SND_LID);
}

void cScene90::TakeTumbler(const cEvent& e) {
  SetOwnBit(BIT_TUMBLER_TAKEN);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  // Waits a second so the close-up does not shut at the very moment the tumbler is taken.
  Post(EV_CLOSE_CLOSEUP).After(1.0f);
}

// ---------------------------------------------------------------- the room's life

void cScene90::LightsOn(const cEvent& e) {
  // The desc is the string's first lamp id and travels on with every event, which lets four
  // strings share these two handlers.
  for (int i = 0; i < 6; ++i) Component(kRoom, e.desc + i)->SetVisible(true);
  Post(EV_SCENE_90_LIGHTS_OFF).Desc(e.desc).After(0.2f);
}

void cScene90::LightsOff(const cEvent& e) {
  for (int i = 0; i < 6; ++i) Component(kRoom, e.desc + i)->SetVisible(false);
  Post(EV_SCENE_90_LIGHTS_ON).Desc(e.desc).After(0.1f);
}

void cScene90::Spark(const cEvent& e) {
  const int k = e.desc;
  if (k < 0 || k > 3) return;
  const int y0 = RandomInt(330, 360);
  // Design y grows downwards, so the first spark climbs by 10 to 30 pixels and the other three
  // fall.
  const int dy = RandomInt(10, 30) * (k == 0 ? -1 : 1);
  const float t = RandomFloat(0.1f, 0.5f);
  iGUIComponent* spark = Component(kRoom, CMP_FIRST_SPARK + k);
  spark->SetVisible(true);
  if (cGUITransform* move = spark->GetTransform())
    move->MoveTo(DesignToWorld(Vec2(float(kSparkX[k]), float(y0))), DesignToWorld(Vec2(float(kSparkX[k]), float(y0 + dy))),
                 t, -1);
  // Hides the spark when its move ends. The next one comes at least 0.1 s later, so this event
  // cannot cut a new spark short.
  Post(EV_SCENE_90_HIDE).Desc(CMP_FIRST_SPARK + k).After(t);
  Post(EV_SCENE_90_SPARK).Desc(k).After(t + RandomFloat(0.1f, 1.0f));
}

// The fence's crackle sounds while a spark shows, softer while a close-up covers the course.
void cScene90::UpdateSparkSound() {
  bool shown = false;
  // One visible spark is enough. The sound follows the components' state each frame, so Spark and
  // HideOne need not start or stop it.
  for (int k = 0; k < 4; ++k) shown = shown || Component(kRoom, CMP_FIRST_SPARK + k)->IsVisible();
  SoundWhileShown(SND_SPARKS, shown, kRoom, 0.1f, 0.05f);
}

void cScene90::Sway() {
  plantClock.Update();
  const float t = plantClock.GetTime();
  // Angles are worked out from the clock and not added up frame by frame, so the sway does not
  // depend on the frame rate and cannot drift.
  for (int i = 0; i < 7; ++i)
    Component(kRoom, CMP_FIRST_PLANT + i)
        ->SetRotationAbout(SwayAngle(kPlants[i].degrees, kPlants[i].period, t), DesignToWorld(kPlants[i].pivot));
  for (int i = 0; i < 8; ++i)
    Component(kRoom, CMP_FIRST_TREE + i)
        ->SetRotationAbout(SwayAngle(kTreeDegrees[i], kTreePeriods[i], t), treePivots[size_t(i)]);
}

void cScene90::UpdateScene(float) {
  UpdateSparkSound();
  rain.Update();
  Sway();
}

// ---------------------------------------------------------------- hints

void cScene90::AddHints() {
  // The points repeat the sparkle positions in the row tables, so a spot that moves needs both
  // changed.
  auto found = [this](int item) { return Found(item); };
  // The course.
  hints.Add([this, found] { return !Bit(BIT_TUMBLER_TAKEN) && found(ITEM_LATCH_HANDLE); }, kRoom,
            Vec2(-0.6443f, -0.3255f), eHintKind::Free);
  hints.Add([this, found] { return !Bit(BIT_BALL_ON_TEE) && found(ITEM_GOLF_BALL); }, kRoom, Vec2(0.1376f, -0.3571f));
  // Testing that the club is unused stops this hint at the swing; the hammer's hint takes over
  // only after the fall.
  hints.Add([this, found] {
    return Bit(BIT_BALL_ON_TEE) && !Bit(BIT_HAMMER_TAKEN) && found(ITEM_GOLF_CLUB) && !Used(ITEM_GOLF_CLUB);
  }, kRoom, Vec2(0.1376f, -0.342f));
  // While the shot still runs the hammer is not there yet: nothing to hint.
  hints.Add([this] { return Bit(BIT_SHOT_PLAYED) && !Bit(BIT_HAMMER_TAKEN) && HammerReady(); }, kRoom,
            Vec2(0.4744f, -0.3451f));
  // The trunk, step by step.
  hints.Add([this] { return !Bit(BIT_LEFT_LATCH); }, kTrunk, Vec2(-0.3766f, 0.1511f));
  auto handle = [found] { return found(ITEM_LATCH_HANDLE); };
  // From here the conditions overlap: with the handle found and nothing opened, this one and the
  // next two hold together. They are therefore added in the order the trunk is worked.
  hints.Add([this, handle] { return handle() && !Bit(BIT_RIGHT_LATCH); }, kTrunk, Vec2(0.3887f, 0.1451f));
  hints.Add([this, handle] { return handle() && !Bit(BIT_LID_OPEN); }, kTrunk, Vec2(0.0113f, 0.1827f));
  hints.Add([this, handle] { return handle() && !Bit(BIT_TUMBLER_TAKEN); }, kTrunk, Vec2(-0.0053f, 0.0609f));
}

REGISTER_CARTRIDGE(cScene90, cScene90::CART_SCENE_90)
