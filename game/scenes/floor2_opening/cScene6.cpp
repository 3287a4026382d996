/*
 * Runs a room with a swinging lamp and two close-ups: a coin apparatus that gives up a fan, and a
 * ball puzzle that opens a door. Nearly all of it is a chain of events, in which a handler starts
 * a move or a flipbook and posts the next step for the moment it ends. Progress is kept in saved
 * bits, set at the start of a chain; on a later visit the bit rules post steps that put the
 * components straight into the chain's end state. The puzzle's arrangement lives in mNodes and
 * starts afresh with each visit. UpdateScene compares it with the goal in every frame, and play
 * and skip end in the same solved event.
 */
#include "game/scenes/floor2_opening/cScene6.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene6;

namespace {

// A rule in kRules posts a step by its number and kHandlers maps that number to a method, so the
// numbers need only be distinct and agree in both tables. Gaps in the sequence do no harm.
enum : int {
  kBallGroup = 1,

  STEP_ROLLS_AT_REST = 1,
  STEP_FAN_FREE = 2,
  STEP_DOOR_OPEN = 3,
  STEP_FIRST_PUSH = 4,
  STEP_PUSH_LATER = 5,
  STEP_BOARD_SOLVED = 7,
  STEP_BALLS_OUT = 8,
  STEP_BALLS_FREE = 9,
  STEP_BALLS_IN_TRAY = 10,
  STEP_TRAY_GATES_OPEN = 11,
};

constexpr int kRoom = MENU_SCENE_6;
constexpr int kApparatus = MENU_SCENE_6_LAMP_ZOOM;
constexpr int kBoard = MENU_SCENE_6_BALL_PUZZLE;

// Lamp and light cone turn about the same pivot, which keeps the cone attached to the lamp at any
// angle.
constexpr Vec2 kLampPivot{0.0308f, 0.7631f};
constexpr Vec2 kLeverPivot{0.1992f, 0.1646f};
constexpr Vec2 kFanFree{-0.0023f, -0.1616f};
constexpr Vec2 kCoinIn{0.1195f, 0.2308f};
constexpr Vec2 kTrayCoverDown{0.0206f, 0.2609f};
constexpr Vec2 kDoorPivot{0.5811f, -0.2639f};
constexpr float kPushInterval = 15.0f;
// The seven lamps alternate green and red from left to right. The list serves whenever the whole
// row is stopped, dimmed or flashed, and BlinkLamps tells the colours apart by id, so the green
// ids must stay below the red ones.
constexpr int kLamps[] = {CMP_GREEN_LAMP_0,     CMP_RED_LAMP_0,     CMP_GREEN_LAMP_0 + 1, CMP_RED_LAMP_0 + 1,
                          CMP_GREEN_LAMP_0 + 2, CMP_RED_LAMP_0 + 2, CMP_GREEN_LAMP_0 + 3};  // the order of the running light

// ---------------------------------------------------------------- the puzzle's start and its board

constexpr int Link(int k) { return CMP_LINK_0 + k; }
// Rings carry the number of the node they surround: the ring of node 3 is Ring(3), whatever ball
// or picture lies there.
constexpr int Ring(int k) { return CMP_SCENE_6_RING_0 + k; }

// node, neighbourA, neighbourB, ball, linkA, linkB, picture
constexpr cScene6Node kNodeTable[cBallPuzzle::kNodes] = {
    {0, 8, 3, 9, Link(0), Link(8), 9}, {1, 9, 2, 5, Link(2), Link(1), 5}, {2, 1, 7, 3, Link(5), Link(2), 3}, {3, 0, 4, 2, Link(3), Link(0), 2},
    {4, 3, 5, 7, Link(3), Link(4), 7}, {5, 7, 4, 8, Link(6), Link(4), 8}, {6, 8, -1, 1, Link(7), -1, 1}, {7, 2, 5, 4, Link(5), Link(6), 4},
    {8, 0, 6, 6, Link(7), Link(8), 6}, {9, 1, -1, 0, Link(1), -1, 0},
};

// This table and the two after it are indexed by node. Balls, gates and rings have slightly
// different centres for the same node because their pictures are cut differently, so moving a node
// means changing all three, and the links beside it.
constexpr Vec2 kNodeBallPos[] = {{-0.0481f, 0.2052f}, {0.0676f, 0.2037f},  {0.1608f, 0.1376f},  {0.1864f, 0.0338f},
                                 {0.1503f, -0.0684f}, {0.0376f, -0.1406f}, {-0.1038f, -0.1286f}, {-0.1805f, -0.0579f},
                                 {-0.197f, 0.0519f},  {-0.1414f, 0.1541f}};
constexpr Vec2 kNodeGatePos[] = {{-0.0481f, 0.2127f}, {0.0676f, 0.2127f},  {0.1593f, 0.1421f},  {0.1879f, 0.0368f},
                                 {0.1513f, -0.0699f}, {0.0396f, -0.1416f}, {-0.1038f, -0.1275f}, {-0.182f, -0.0564f},
                                 {-0.2f, 0.0564f},    {-0.1444f, 0.1616f}};
constexpr Vec2 kRingPos[] = {{-0.0481f, 0.2127f}, {0.0706f, 0.2112f},  {0.1608f, 0.1406f},  {0.1894f, 0.0368f},
                             {0.1548f, -0.0669f}, {0.0406f, -0.1406f}, {-0.1023f, -0.1255f}, {-0.179f, -0.0549f},
                             {-0.197f, 0.0594f},  {-0.1429f, 0.1601f}};
// Indexed by ball, not by node: ball 0 waits at the left end of the tray and ball 9 at the right.
constexpr Vec2 kTrayPos[] = {{-0.2316f, 0.1857f}, {-0.188f, 0.2398f}, {-0.1323f, 0.2804f}, {-0.0677f, 0.3075f},
                             {0.0015f, 0.324f},   {0.0691f, 0.3225f}, {0.1338f, 0.303f},   {0.1894f, 0.2699f},
                             {0.233f, 0.2233f},   {0.2676f, 0.1661f}};
constexpr Vec2 kTrayGatePos[] = {{-0.2301f, 0.1842f}, {-0.185f, 0.2398f}, {-0.1253f, 0.2789f}, {-0.0607f, 0.3095f},
                                 {0.0f, 0.324f},      {0.0661f, 0.3225f}, {0.1293f, 0.303f},   {0.1849f, 0.2654f},
                                 {0.2315f, 0.2233f},  {0.2676f, 0.1646f}};
constexpr Vec2 kLinkPos[] = {{0.0751f, 0.1346f},   {-0.0346f, 0.1782f}, {0.1187f, 0.1857f},
                             {0.1864f, -0.0143f},  {0.1022f, -0.1165f}, {-0.0075f, 0.0218f},
                             {-0.0677f, -0.091f},  {-0.1429f, -0.0278f}, {-0.1188f, 0.1346f}};
// Rings 403 ... 401 take the pictures light_circle_0 ... light_circle_9 in this order.
constexpr int kRingOrder[] = {Ring(3), Ring(4), Ring(5), Ring(6), Ring(7), Ring(8), Ring(9), Ring(0), Ring(2), Ring(1)};
constexpr Vec2 kCircleCentre{-0.0068f, 0.0391f};

// The four balls that come from elsewhere: item, ball K, spot K, bit.
struct cTrayBall {
  int item, ball, spot, bit;
};
// The ball numbers here are the ones BuildBalls hides and FillTray waits for; the spot number
// selects the empty place, the item the row. A fifth ball would have to be added in those places,
// in kTrayItems and in the rules as well.
constexpr cTrayBall kTrayBalls[] = {
    {ITEM_BALL_1, 1, 0, BIT_BALL_1},
    {ITEM_BALL_3, 3, 1, BIT_BALL_3},
    {ITEM_BALL_7, 7, 2, BIT_BALL_7},
    {ITEM_BALL_9, 9, 3, BIT_BALL_9},
};

// ---------------------------------------------------------------- files

constexpr const wchar_t* kGateFrames[] = {L"gate5.png", L"gate4.png", L"gate3.png",
                                          L"gate2.png", L"gate1.png", L"gate0.png"};
// Played once in half a second when the puzzle is solved; before that the flipbook rests on its
// last frame.
constexpr const wchar_t* kDiskFrames[] = {L"disk_0.png", L"disk_1.png", L"disk_2.png", L"disk_3.png",
                                          L"disk_4.png", L"disk_5.png", L"disk_6.png"};

// ---------------------------------------------------------------- the room, in drawing order

constexpr unsigned kWrap = kLinear;  // the wrapping states are set after the build

constexpr cPlace kSmallLightPlaces[] = {CentreAt(-0.4511f, 0.2256f), CentreAt(0.3008f, 0.2256f),
    CentreAt(0.5263f, 0.0752f)};

// The horn is drawn before both door pictures and so lies behind them. It starts disabled and its
// sparkle is not posted at the build, since it can be reached only when the door stands open.
constexpr auto kRoomRows = JoinRows(
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"bg0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_LOW, .picture = L"bg1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_SCENE_6_RADIO_LIGHT, .picture = L"radioLight.png", .at = At(0.1255f, 0.4157f),
                .flags = kHidden},
    cPictureRow{.id = CMP_SPEECH_LIGHT, .picture = L"speach_light.png", .at = CentreAt(0.1511f, 0.3466f)},
    cPictureRow{.id = CMP_SCENE_6_LAMP, .picture = L"lamp_big.png", .at = CentreAt(0.0188f, 0.3926f), .flags = kLinear},
    cMeshRow{.id = CMP_SHADOW_3, .picture = L"shadow3.png", .grid = 2, .at = CentreAt(-0.3308f, -0.1504f), .flags = kLinear},
    cMeshRow{.id = CMP_SHADOW_4, .picture = L"shadow4.png", .grid = 2, .at = CentreAt(0.2256f, -0.1955f), .flags = kLinear},
    cMeshRow{.id = CMP_SHADOW_5, .picture = L"shadow5.png", .grid = 2, .at = CentreAt(0.3759f, 0.0752f), .flags = kLinear},
    cMeshRow{.id = CMP_SHADOW_0, .picture = L"shadow0.png", .grid = 2, .at = CentreAt(-0.1504f, -0.3308f), .flags = kLinear},
    cMeshRow{.id = CMP_SHADOW_2, .picture = L"shadow2.png", .grid = 2, .at = CentreAt(0.0752f, -0.3308f), .flags = kLinear},
    cMeshRow{.id = CMP_SHADOW_1, .picture = L"shadow1.png", .grid = 2, .at = CentreAt(-0.4511f, 0.1504f), .flags = kLinear},
    cPictureRow{.id = CMP_MOBILE, .picture = L"mobil.png", .at = CentreAt(-0.2556f, 0.3459f)},
    cPickupRow{.item = ITEM_SCREW, .picture = L"screw.png", .at = CentreAt(-0.2368f, -0.2563f),
               .click = EV_SCENE_6_SCREW_CLICKED, .hit = {-0.2849f, -0.2082f, -0.1887f, -0.3044f},
               .takenBit = BIT_SCREW_TAKEN},
    cSparkleRow{.window = SPARKLE_SCREW, .target = ITEM_SCREW, .at = {-0.2368f, -0.2563f}},
    cPictureRow{.id = CMP_SCENE_6_LAMP_LIGHT, .picture = L"light_big.png", .at = CentreAt(-0.0639f, 0.0098f),
                .size = Scaled(4.0f), .flags = kLinear | kAdditive},
    Rows<L"light_small%d.png">(cPictureRow{.id = CMP_SMALL_LIGHT_0, .flags = kLinear | kAdditive, .opacity = 0.5f},
                               kSmallLightPlaces),
    cPickupRow{.item = ITEM_HORN, .picture = L"horn.png", .at = CentreAt(0.533f, -0.2879f), .flags = kDisabled,
               .click = EV_SCENE_6_HORN_CLICKED, .hit = {0.4849f, -0.2638f, 0.5811f, -0.312f},
               .takenBit = BIT_HORN_TAKEN},
    cSparkleRow{.window = SPARKLE_HORN, .target = ITEM_HORN, .at = {0.5225f, -0.2744f}, .postNow = false},
    cPictureRow{.id = CMP_SCENE_6_DOOR_CLOSED, .picture = L"door_closed.png", .at = CentreAt(0.5375f, -0.2759f),
                .flags = kLinear},
    cPictureRow{.id = CMP_SCENE_6_DOOR_OPEN, .picture = L"door_open.png", .at = CentreAt(0.5465f, -0.2774f),
                .flags = kLinear | kHidden},
    cHotspotRow{.id = CMP_SCENE_6_LAMP_SPOT, .hit = {-0.5931f, 0.0128f, -0.3255f, -0.2143f},
                .click = EV_SCENE_6_LAMP_ZOOM_CLICKED, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_LAMP_SPOT, .target = CMP_SCENE_6_LAMP_SPOT, .at = {-0.4323f, -0.1225f}},
    // The journal page lies on the floor in front of the apparatus.
    cJournalPageRow{.picture = L"journal0.png", .at = CentreAt(0.3601f, -0.3526f),
                    .hit = {0.321f, -0.3225f, 0.3977f, -0.3796f}, .glintAt = {0.3601f, -0.3526f},
                    .large = L"data/journal/scene6a.png", .entry = JOURNAL_PLAY_ROOM, .readKey = L"hint3"}
);

// The rolls are narrow windows onto a picture that repeats vertically; they turn by shifting
// texture coordinates, not by moving the window.
constexpr cPlace kRollPlaces[] = {CentreAt(-0.1195f, 0.2909f), CentreAt(-0.0218f, 0.1887f), CentreAt(0.0594f, 0.303f)};
// Lamps and glows share these places, and the mirrors lie 0.0451 lower at the same x. The ids
// count up along the array, so that lamp k, mirror k and glow k belong together.
constexpr cPlace kGreenLampPlaces[] = {CentreAt(-0.2256f, -0.0752f), CentreAt(-0.1128f, -0.0752f),
    CentreAt(0.1128f, -0.0752f), CentreAt(0.2256f, -0.0752f)};
constexpr cPlace kGreenMirrorPlaces[] = {CentreAt(-0.2256f, -0.1203f), CentreAt(-0.1128f, -0.1203f),
    CentreAt(0.1128f, -0.1203f), CentreAt(0.2256f, -0.1203f)};
constexpr cPlace kRedLampPlaces[] = {CentreAt(-0.1692f, -0.0752f), CentreAt(0.0f, -0.0752f),
    CentreAt(0.1692f, -0.0752f)};
constexpr cPlace kRedMirrorPlaces[] = {CentreAt(-0.1692f, -0.1203f), CentreAt(0.0f, -0.1203f),
    CentreAt(0.1692f, -0.1203f)};

// The apparatus close-up: rolls, apparatus and fan below its background.
constexpr auto kApparatusRows = JoinRows(
    cMenuRow{kApparatus},
    Rows<L"roll%d.png">(cPictureRow{.id = CMP_SCENE_6_ROLL_0, .size = Pixels(39, 209), .flags = kWrap}, kRollPlaces),
    cPictureRow{.id = CMP_APPARATUS, .picture = L"sub_onehand_app.png", .at = CentreAt(0.0f, 0.09f)},
    cPickupRow{.item = ITEM_FAN, .picture = L"fan.png", .at = CentreAt(0.0002f, 0.068f), .flags = kDisabled,
               .click = EV_SCENE_6_FAN_CLICKED, .takenBit = BIT_FAN_TAKEN, .clearMinigame = 0,
               .closeCloseUp = true, .pixelHit = false},
    cSparkleRow{.window = SPARKLE_FAN, .target = ITEM_FAN, .at = {-0.0068f, -0.1722f}, .postNow = false},
    cPictureRow{.id = CMP_APPARATUS_BACK, .picture = L"one_hand_bg.png", .at = OnPixel(546, 318)},
    cPictureRow{.id = CMP_SCENE_6_LIGHT, .picture = L"light_in_hand_zoom.png", .at = OnPixel(546, 318),
                .size = Scaled(4.0f)},
    cFrameRow{518, 496},
    Rows(cPictureRow{.id = CMP_GREEN_LAMP_0, .picture = L"lamp_hand_zoom_g.png", .flags = kWrap}, kGreenLampPlaces),
    Rows(cPictureRow{.id = CMP_GREEN_MIRROR_0, .picture = L"green_mirror.png", .flags = kWrap}, kGreenMirrorPlaces),
    Rows(cPictureRow{.id = CMP_GREEN_GLOW_0, .picture = L"lamp_light_hand_zoom_g.png"}, kGreenLampPlaces),
    Rows(cPictureRow{.id = CMP_RED_LAMP_0, .picture = L"lamp_hand_zoom_r.png"}, kRedLampPlaces),
    Rows(cPictureRow{.id = CMP_RED_MIRROR_0, .picture = L"red_mirror.png", .flags = kWrap}, kRedMirrorPlaces),
    Rows(cPictureRow{.id = CMP_RED_GLOW_0, .picture = L"lamp_light_hand_zoom_r.png", .flags = kWrap}, kRedLampPlaces),
    cPictureRow{.id = CMP_SCENE_6_LEVER, .picture = L"lever.png", .at = CentreAt(0.3045f, 0.2022f), .flags = kLinear,
                .click = EV_SCENE_6_LEVER_CLICKED, .hover = EV_CURSOR_HAND},
    cPictureRow{.id = CMP_LEVER_FRONT, .picture = L"over_lever.png", .at = CentreAt(0.2105f, 0.1654f)},
    cPictureRow{.id = CMP_SCENE_6_COIN, .picture = L"moned_in_zoom.png", .at = CentreAt(0.1842f, 0.2248f),
                .flags = kHidden},
    cPictureRow{.id = CMP_COIN_MASK, .picture = L"moned_mask.png", .at = CentreAt(0.1368f, 0.2534f)},
    cSlotRow{.id = CMP_SCENE_6_COIN_SLOT, .hit = {0.0774f, 0.327f, 0.1962f, 0.121f},
             .click = EV_SCENE_6_COIN_SLOT_CLICKED, .item = ITEM_COIN, .hint = L"hint0", .sound = SND_SCENE_6_COIN,
             .bit = BIT_COIN_IN, .use = eItemUse::Used},
    cSparkleRow{.window = SPARKLE_COIN_SLOT, .target = CMP_SCENE_6_COIN_SLOT, .at = {0.1421f, 0.2293f}, .alpha = 0.85f}
);

// The tray of the ball puzzle takes the four balls from elsewhere.
constexpr cSlotItem kTrayItems[] = {
    {ITEM_BALL_1, BIT_BALL_1}, {ITEM_BALL_3, BIT_BALL_3}, {ITEM_BALL_7, BIT_BALL_7}, {ITEM_BALL_9, BIT_BALL_9}};
// One slot covers the whole tray and takes the four balls in any order; FillTray learns from the
// event which one it was. The rows are built late, from BuildBoardLights, so that the slot comes
// after the balls and gates.
constexpr cBuildRow kTrayRows[] = {
    cInMenuRow{kBoard},
    cSlotRow{.id = CMP_SCENE_6_BALL_TRAY, .hit = {-0.3007f, 0.3541f, 0.3142f, -0.1962f},
             .click = EV_SCENE_6_BALL_TRAY_CLICKED, .items = kTrayItems, .hint = L"hint1",
             .sound = SND_SCENE_6_BALL_PLACED, .use = eItemUse::Used},
};

// Made after the apparatus, still in the room, last in its order.
constexpr cBuildRow kRoomTailRows[] = {
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_SCENE_6_PUZZLE_SPOT, .hit = {0.3436f, -0.0669f, 0.6307f, -0.3015f},
                .click = EV_SCENE_6_PUZZLE_ZOOM_CLICKED, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_PUZZLE_SPOT, .target = CMP_SCENE_6_PUZZLE_SPOT, .at = {0.4969f, -0.1737f}},
};

// ---------------------------------------------------------------- what the bits restore

constexpr cEffect kCoinRestsIn[] = {Hide(kApparatus, CMP_SCENE_6_COIN).OnRestore(),
                               Hide(kApparatus, CMP_SCENE_6_COIN_SLOT).OnRestore()};
// The lever's bit alone frees the fan on a later visit. Leaving while the rolls still turn, before
// BIT_ROLLS_STOPPED is set, therefore does not cost the player the fan.
constexpr cEffect kLeverPulled[] = {SceneStep(STEP_ROLLS_AT_REST).OnRestore(), SceneStep(STEP_FAN_FREE).OnRestore(),
                                    Disable(kApparatus, CMP_SCENE_6_LEVER).OnRestore()};
constexpr cEffect kFanTaken[] = {Disable(kRoom, CMP_SCENE_6_LAMP_SPOT), Disable(kApparatus, ITEM_FAN).OnRestore(),
                                 Hide(kApparatus, ITEM_FAN).OnRestore()};
// The fan's sparkle row has postNow off, so somebody must post it: this rule on a later visit,
// RollsStopped during play.
constexpr cEffect kFanWaiting[] = {SparkleOf(kApparatus, SPARKLE_FAN).OnRestore()};
constexpr cEffect kLampsGreen[] = {Posts(EV_SCENE_6_LAMPS_GREEN).OnRestore()};
// The lamp's first push comes early while the coin is still to be used.
constexpr cEffect kFirstPush[] = {SceneStep(STEP_FIRST_PUSH).OnRestore()};
// Once the big push has happened, later visits take this step instead of the first push, and it
// offers the radio line again.
constexpr cEffect kPushLater[] = {SceneStep(STEP_PUSH_LATER).OnRestore()};
// The board: its four balls in the tray, or out on the circle, or solved.
constexpr cEffect kBoardSolved[] = {SceneStep(STEP_BOARD_SOLVED).OnRestore(),
                                    Enable(kBoard, CMP_SCENE_6_RED_BUTTON).OnRestore()};
// A ball placed on an earlier visit must be visible again, because FillTray counts visible balls
// and not bits to find out whether the tray is full.
constexpr cEffect kBall1InTray[] = {Show(kBoard, CMP_SCENE_6_BALL_0 + 1).OnRestore(),
                                    Disable(kBoard, CMP_SCENE_6_BALL_SPOT_0).OnRestore()};
constexpr cEffect kBall3InTray[] = {Show(kBoard, CMP_SCENE_6_BALL_0 + 3).OnRestore(),
                                    Disable(kBoard, CMP_SCENE_6_BALL_SPOT_0 + 1).OnRestore()};
constexpr cEffect kBall7InTray[] = {Show(kBoard, CMP_SCENE_6_BALL_0 + 7).OnRestore(),
                                    Disable(kBoard, CMP_SCENE_6_BALL_SPOT_0 + 2).OnRestore()};
constexpr cEffect kBall9InTray[] = {Show(kBoard, CMP_SCENE_6_BALL_0 + 9).OnRestore(),
                                    Disable(kBoard, CMP_SCENE_6_BALL_SPOT_0 + 3).OnRestore()};
// Leads straight to the end of the roll-out, so a player who left in the middle of the animation
// finds the balls on the circle.
constexpr cEffect kBallsOut[] = {SceneStep(STEP_BALLS_OUT).OnRestore()};
constexpr cEffect kBallsFree[] = {SceneStep(STEP_BALLS_FREE).OnRestore()};
constexpr cEffect kBallsInTray[] = {SceneStep(STEP_BALLS_IN_TRAY).OnRestore()};
constexpr cEffect kTrayGatesOpen[] = {SceneStep(STEP_TRAY_GATES_OPEN).OnRestore()};

constexpr cEffect kDoorOpen[] = {SceneStep(STEP_DOOR_OPEN).OnRestore()};
constexpr cEffect kHornWaiting[] = {SparkleOf(kRoom, SPARKLE_HORN).OnRestore()};

// The rules for balls, gates and tray stop applying once the door is open: the spot that opens the
// board is then disabled, so its state no longer shows. Balls are freed only while the puzzle is
// unsolved, and exactly one of FirstPush and PushLater runs, as their conditions are opposites.
constexpr cBitRule kRules[] = {
    {IsClear(BIT_BIG_PUSH), {}, kFirstPush},
    {IsSet(BIT_BIG_PUSH), {}, kPushLater},
    {IsSet(BIT_COIN_IN), {}, kCoinRestsIn},
    {IsSet(BIT_COIN_IN), IsClear(BIT_LEVER_PULLED), kLampsGreen},
    {IsSet(BIT_LEVER_PULLED), {}, kLeverPulled},
    {IsSet(BIT_LEVER_PULLED), IsClear(BIT_FAN_TAKEN), kFanWaiting},
    {IsSet(BIT_PUZZLE_SOLVED), {}, kBoardSolved},
    {IsSet(BIT_BALL_1), IsClear(BIT_DOOR_OPEN), kBall1InTray},
    {IsSet(BIT_BALL_3), IsClear(BIT_DOOR_OPEN), kBall3InTray},
    {IsSet(BIT_BALL_7), IsClear(BIT_DOOR_OPEN), kBall7InTray},
    {IsSet(BIT_BALL_9), IsClear(BIT_DOOR_OPEN), kBall9InTray},
    {IsSet(BIT_BALLS_RELEASED), IsClear(BIT_DOOR_OPEN), kBallsOut},
    {IsSet(BIT_BALLS_RELEASED), IsClear(BIT_PUZZLE_SOLVED), kBallsFree},
    {IsClear(BIT_BALLS_RELEASED), IsClear(BIT_DOOR_OPEN), kBallsInTray},
    {IsClear(BIT_DOOR_OPEN), {}, kTrayGatesOpen},
    {IsSet(BIT_FAN_TAKEN), {}, kFanTaken},
    {IsSet(BIT_DOOR_OPEN), {}, kDoorOpen},
    {IsSet(BIT_DOOR_OPEN), IsClear(BIT_HORN_TAKEN), kHornWaiting},
};

// Each push posts the next one 15 seconds ahead, so without this entry a push would still be
// waiting when the scene is gone. The blinking lamps repeat too, but UnloadScene drops their
// events.
constexpr int kCancelOnUnload[] = {EV_SCENE_6_REMARK_LATE, EV_SCENE_6_REMARK_EARLY, EV_SCENE_6_LAMP_PUSH,
                                   EV_SCENE_6_LAMP_SWING_FREE};

// The line after the lamp's big push; its two remarks are the scene's.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_6_RADIO_LINE, .line = LINE_PLAY_ROOM, .playedBit = BIT_RADIO_PLAYED, .needBit = BIT_BIG_PUSH},
};

constexpr cIdRange kOwnIds[] = {{120001, 120057}, {109082, 109084}};

// The puzzle's menu, solved bit and skip record are given here once; EnterBoardPuzzleMode reads
// the help and skip values back from this table. No rows are listed, as BuildMenus builds them in
// several parts.
constexpr cSceneValues kValues{
    .scene = 6,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_5,
    .ambience = SND_AMBIENCE_05_PLAY_ROOM,
    .leaveSound = 1,
    .folder = L"data/scene6/",
    .textsBeforeSounds = true,
    .mapQueryLine = 1577,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightComponent = CMP_SCENE_6_RADIO_LIGHT,
    .frame = {.firstComponentId = 512, .centerX = 546, .centerY = 318, .decorBottomLeft = false},
    // Its marker is the scene's own: set on every opening, cleared with the horn.
    .puzzle = {.menu = kBoard, .helpKey = L"help", .helpAt = {-0.3609f, 0.428f},
               .solvedBit = BIT_PUZZLE_SOLVED, .skipRecord = SKIP_RECORD},
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
};

// Removes an event from both the log and the queue. With either left, a step that posts its own
// successor, such as the blinking of the lamps, could start again.
void Drop(int id) {
  Events().ConsumeFromLog(id);
  Events().CancelQueued(id);
}

cGUITransform* Tweens(iGUIComponent* c) { return c->GetTransform(); }

// A move by the centre from where the component is now, by (dx, dy).
void MoveBy(iGUIComponent* c, float dx, float dy, float seconds, int endEvent) {
  // The target is relative to the present place, so running the same move twice adds the distances
  // up. Where a fixed place matters, as in RaiseBalls, the target is given outright.
  const Vec2 from = CentreOf(c);
  if (cGUITransform* t = Tweens(c)) t->MoveTo(from, Vec2(from.x + dx, from.y + dy), seconds, endEvent, 0, true);
}

}  // namespace

// ---------------------------------------------------------------- the puzzle's model

cBallPuzzle cBallPuzzle::Start() {
  // Ball and picture are equal for each node in the table, which fits BuildBalls giving ball k the
  // picture k. No node starts with its own picture: node 0 holds 9, node 1 holds 5, and so on, so
  // the count of correct nodes begins at zero.
  cBallPuzzle puzzle;
  for (int k = 0; k < kNodes; ++k) puzzle.nodes[size_t(k)] = kNodeTable[k];
  return puzzle;
}

// Returns kNodes, one past the last index, for a ball that is not on the board. Callers must
// compare the result with kNodes before using it as an index.
int cBallPuzzle::NodeOfBall(int ballIndex) const {
  for (int k = 0; k < kNodes; ++k)
    if (nodes[size_t(k)].ball == ballIndex) return k;
  // An exchange moves pictures and not balls, so for a ball of the table the answer stays the same
  // during the whole visit.
  return kNodes;
}

int cBallPuzzle::CorrectCount() const {
  int correct = 0;
  // A node is correct when its picture number equals its index; each comparison adds 0 or 1, and
  // ten means solved.
  for (int k = 0; k < kNodes; ++k) correct += nodes[size_t(k)].picture == k;
  return correct;
}

// Refuses anything but two neighbours and reports whether the model changed. The range test comes
// first because -1 marks a missing neighbour in the table and must not be used as an index. The
// nodes form one chain, 9-1-2-7-5-4-3-0-8-6, so every arrangement can be reached by exchanges of
// neighbours; from the start it takes at least 30.
bool cBallPuzzle::Swap(int a, int b) {
  if (a < 0 || a >= kNodes || b < 0 || b >= kNodes || !nodes[size_t(a)].IsNeighbour(b)) return false;
  // Only the pictures change places. The ball numbers stay, so a ball's window keeps its node, its
  // place and its id.
  std::swap(nodes[size_t(a)].picture, nodes[size_t(b)].picture);
  return true;
}

// Changes the model alone; the windows keep the textures they have.
void cBallPuzzle::Solve() {
  for (int k = 0; k < kNodes; ++k) nodes[size_t(k)].picture = k;
}

// ---------------------------------------------------------------- Load

const cHandlerRow cScene6::kHandlers[] = {
    On(EV_SCENE_6_COIN_SLOT_CLICKED, &cScene6::CoinUsed),
    On(EV_SCENE_6_HORN_CLICKED, &cScene6::HornTaken),
    OnStep(STEP_ROLLS_AT_REST, &cScene6::RollsAtRest),
    OnStep(STEP_FAN_FREE, &cScene6::FanFree),
    OnStep(STEP_DOOR_OPEN, &cScene6::DoorStandsOpen),
    OnStep(STEP_FIRST_PUSH, &cScene6::FirstPush),
    OnStep(STEP_PUSH_LATER, &cScene6::PushLater),
    OnStep(STEP_BOARD_SOLVED, &cScene6::BoardStaysSolved),
    OnStep(STEP_BALLS_OUT, &cScene6::BallsOut),
    OnStep(STEP_BALLS_FREE, &cScene6::BallsFree),
    OnStep(STEP_BALLS_IN_TRAY, &cScene6::BallsInTray),
    OnStep(STEP_TRAY_GATES_OPEN, &cScene6::TrayGatesOpen),
    On(EV_SCENE_6_HIDE_SPEECH_LIGHT, &cScene6::HideSpeechLight),
    On(EV_SCENE_6_PUZZLE_ZOOM_CLICKED, &cScene6::OpenBoard),
    On(EV_SCENE_6_BALL_TRAY_CLICKED, &cScene6::FillTray),
    On(EV_SCENE_6_BALL_HOVER, &cScene6::BallHover),
    On(EV_SCENE_6_BALL_CLICKED, &cScene6::BallClicked),
    On(EV_SCENE_6_SHOW_RINGS, &cScene6::ShowRingsOf),
    On(EV_SCENE_6_SHOW_LINKS, &cScene6::ShowLinksOf),
    On(EV_SCENE_6_CLEAR_SELECTION, &cScene6::ClearSelection),
    On(EV_SCENE_6_PUZZLE_SOLVED, &cScene6::BoardSolved),
    On(EV_SCENE_6_RED_BUTTON_CLICKED, &cScene6::RedButtonClicked),
    On(EV_SCENE_6_OPEN_DOOR, &cScene6::OpenDoor),
    Reveal(EV_SCENE_6_DOOR_OPEN, kRoom, ITEM_HORN, SPARKLE_HORN),
    On(EV_SCENE_6_RELEASE_BALLS, &cScene6::ReleaseBalls),
    On(EV_SCENE_6_CLOSE_TRAY_GATES, &cScene6::CloseTrayGates),
    On(EV_SCENE_6_SLIDE_TRAY_COVER, &cScene6::SlideTrayCover),
    On(EV_SCENE_6_OPEN_NODE_GATES, &cScene6::OpenNodeGates),
    On(EV_SCENE_6_LAY_OUT_BALLS, &cScene6::LayOutBalls),
    On(EV_SCENE_6_RAISE_BALLS, &cScene6::RaiseBalls),
    On(EV_SCENE_6_BALLS_READY, &cScene6::BallsReady),
    On(EV_SCENE_6_SWAP, &cScene6::Swap),
    On(EV_SCENE_6_SWAP_LOWER_FIRST, &cScene6::SwapLowerFirst),
    On(EV_SCENE_6_SWAP_LOWER_SECOND, &cScene6::SwapLowerSecond),
    On(EV_SCENE_6_SWAP_CLOSE_FIRST_GATE, &cScene6::SwapCloseFirstGate),
    On(EV_SCENE_6_SWAP_CLOSE_SECOND_GATE, &cScene6::SwapCloseSecondGate),
    On(EV_SCENE_6_SWAP_PICTURES, &cScene6::SwapPictures),
    On(EV_SCENE_6_SWAP_OPEN_FIRST_GATE, &cScene6::SwapOpenFirstGate),
    On(EV_SCENE_6_SWAP_OPEN_SECOND_GATE, &cScene6::SwapOpenSecondGate),
    On(EV_SCENE_6_SWAP_RAISE_FIRST, &cScene6::SwapRaiseFirst),
    On(EV_SCENE_6_SWAP_RAISE_SECOND, &cScene6::SwapRaiseSecond),
    On(EV_SCENE_6_LAMP_ZOOM_CLICKED, &cScene6::LampZoomClicked),
    On(EV_SCENE_6_COIN_IN, &cScene6::CoinIn),
    On(EV_SCENE_6_LAMPS_GREEN, &cScene6::BlinkLamps),
    On(EV_SCENE_6_LAMPS_RED, &cScene6::BlinkLamps),
    On(EV_SCENE_6_LEVER_CLICKED, &cScene6::PullLever),
    On(EV_SCENE_6_LEVER_PULLED, &cScene6::LeverPulled),
    On(EV_SCENE_6_ROLLS_STOPPED, &cScene6::RollsStopped),
    On(EV_SCENE_6_LAMPS_GLOW, &cScene6::LampsGlow),
    On(EV_SCENE_6_LEVER_READY, &cScene6::LeverReady),
    On(EV_SCENE_6_LAMP_PUSH, &cScene6::LampPush),
    On(EV_SCENE_6_LAMP_SWING_FREE, &cScene6::LampSwingFree),
    On(EV_SCENE_6_RADIO_LINE, &cScene6::RadioLine),
    On(EV_SCENE_6_REMARK_EARLY, &cScene6::RemarkEarly),
    On(EV_SCENE_6_REMARK_LATE, &cScene6::RemarkLate),
    On(EV_RADIO_LINE_ENDED, &cScene6::RadioLineEnded),
};

// Each hint pairs a condition, evaluated later through the captured scene, with a place to point
// at. Their order is the order of priority noted beside them. The loop variable is captured by
// value because it is gone by the time a hint is asked for.
cScene6::cScene6() : cSceneCartridge(kValues, kHandlers) {
  // 1. The screw.
  hints.Add([this] { return !Found(ITEM_SCREW); }, kRoom, Vec2(-0.2473f, -0.2518f));
  // 2. The first ball found and not yet on the tray, in the order of the items.
  for (int item : {ITEM_BALL_3, ITEM_BALL_9, ITEM_BALL_1, ITEM_BALL_7})
    hints.AddCloseUp([this, item] { return Found(item) && !Used(item); }, kRoom, Vec2(0.5089f, -0.1857f), kBoard,
                     Vec2(0.0053f, 0.0759f));
  // 3. The balls are out and the puzzle waits; 4. the horn behind the open door.
  hints.Add([this] { return Bit(BIT_BALLS_RELEASED) && !Bit(BIT_DOOR_OPEN); }, kRoom, Vec2(0.5089f, -0.1857f),
            eHintKind::Free);
  // Follows the previous hint without overlap: that one needs the door closed, this one needs it
  // open and the horn still there.
  hints.Add([this] { return Bit(BIT_BALLS_RELEASED) && Bit(BIT_DOOR_OPEN) && !Found(ITEM_HORN); }, kRoom,
            Vec2(0.524f, -0.2909f), eHintKind::Free);
  // 5. The coin for the slot; 6. the fan once the coin is in.
  hints.AddCloseUp([this] { return Found(ITEM_COIN) && !Used(ITEM_COIN); }, kRoom, Vec2(-0.4247f, -0.121f), kApparatus,
                   Vec2(0.1421f, 0.2248f));
  // Both places of a close-up hint matter: the first lies on the apparatus spot in the room, the
  // second inside the opened close-up.
  hints.AddCloseUp([this] { return Found(ITEM_COIN) && Used(ITEM_COIN) && !Found(ITEM_FAN); }, kRoom,
                   Vec2(-0.4247f, -0.121f), kApparatus, Vec2(-0.0113f, -0.1496f));
}

// The puzzle spot is built after the apparatus, which is why the room's rows come in two parts.
// The board follows last and is assembled by hand, because its windows need loops, groups and
// flipbooks that depend on the node tables.
void cScene6::BuildMenus() {
  Build(kRoomRows);
  Build(kApparatusRows);
  Build(kRoomTailRows);

  // The ball puzzle: the board, the ten balls on the tray, the gates, the
  // overlays, the red button, rings, links, light, disks, the tray and the
  // four empty places.
  cGUIManager* gui = Gui();
  // The three board builders use the manager or the new menu without asking again, so they must
  // run only after this test.
  if (!gui || !CreateSceneMenu(kBoard)) return;
  BuildBalls();
  BuildBoardMarks();
  BuildBoardLights();
}

// The board, the ten balls on the tray and every gate.
void cScene6::BuildBalls() {
  // Within the board the order of creation is the order of drawing: background, balls, gates, then
  // the overlays from BuildBoardMarks that hide a lowered ball's edge.
  AddPictureCentred(kBoard, CMP_BOARD_BACK, L"puzzle_bg.png", Vec2(0.0f, 0.06f));
  mNodeBallPos = std::to_array(kNodeBallPos);
  mTrayPos = std::to_array(kTrayPos);
  for (int k = 0; k < 10; ++k) {
    // Ball k shows the picture k, b0.png to b9.png. SwapPictures later exchanges textures and
    // model together, so the file name tells the picture only at the start.
    const std::wstring name = L"b" + std::to_wstring(k) + L".png";
    cWindow* ball = AddPictureCentred(kBoard, CMP_SCENE_6_BALL_0 + k, name.c_str(), mTrayPos[size_t(k)]);
    if (!ball) continue;
    // On the tray a ball has 0.8 of its picture's size; LayOutBalls gives it the full size on the
    // circle.
    ball->SetSizeKeepCenter(Vec2(ball->GetSize()->x * 0.8f, ball->GetSize()->y * 0.8f));
    // The group lets SetBallsEnabled switch all ten with one call.
    ball->SetGroup(kBallGroup);
    ball->SetTextureFilter(kFilterLinear);
    ball->SetHoverEvent(EV_SCENE_6_BALL_HOVER);
    ball->SetClickEvent(EV_SCENE_6_BALL_CLICKED);
    ball->SetPixelHitTest(true, 0.0f);
    ball->SetEnabled(false);
    // These four come from elsewhere and stay hidden until FillTray or a restore rule shows them.
    if (k == 1 || k == 3 || k == 7 || k == 9) ball->SetVisible(false);
  }
  // Shared by the whole roll-out and by the exchange: each move, flipbook and delayed post takes
  // this time, so that one step ends as the next begins. A different value keeps the steps aligned
  // only because they all read it.
  mGateDuration = 0.2f;
  const Vec2 gateSize = GetTextureWorldSize(Tex(L"gate0.png"));
  // Made at the origin and centred afterwards, since the places in the tables are centres. The
  // size is taken from the last frame, gate0.png.
  auto gate = [&](int id, Vec2 centre) {
    cAnimatedWindow* g = AddFlipbook(kBoard, id, Vec2(0.0f, 0.0f), gateSize, mGateDuration,
                                     {kGateFrames[0], kGateFrames[1], kGateFrames[2], kGateFrames[3], kGateFrames[4],
                                      kGateFrames[5]});
    if (!g) return;
    g->SetTextureFilter(kFilterLinear);
    g->SetCenter(centre);
    // Leaves the gate on its last frame, the closed one. Playing forwards closes a gate and
    // playing in reverse opens it.
    g->Finish();
  };
  // Two gates are enough for an exchange, one for each ball; CloseSwapGate carries them to the
  // nodes concerned, so their place here does not matter.
  gate(CMP_SCENE_6_SWAP_GATE_A, Vec2(0.0f, 0.0f));
  gate(CMP_SCENE_6_SWAP_GATE_B, Vec2(0.0f, 0.0f));
  mNodeGatePos = std::to_array(kNodeGatePos);
  mTrayGatePos = std::to_array(kTrayGatePos);
  for (int k = 0; k < 10; ++k) gate(CMP_SCENE_6_TRAY_GATE_0 + k, mTrayGatePos[size_t(k)]);
  for (int k = 0; k < 10; ++k) gate(CMP_SCENE_6_NODE_GATE_0 + k, mNodeGatePos[size_t(k)]);
}

// The overlays, the numbers of the nodes and the red button.
void cScene6::BuildBoardMarks() {
  // Used below without a test; BuildMenus has already made sure that a manager exists.
  cGUIManager* gui = Gui();
  AddPictureCentred(kBoard, CMP_BOARD_OVER, L"puzzle_bg_over.png", Vec2(0.0f, 0.06f));
  AddPictureCentred(kBoard, CMP_SCENE_6_TRAY_COVER, L"over_up_balls.png", Vec2(0.0376f, 0.4067f));
  AddPictureCentred(kBoard, CMP_TRAY_MASK, L"over_up_balls_mask.png", Vec2(0.0376f, 0.4067f));
  AddPictureCentred(kBoard, CMP_BALLS_OVER, L"over_balls.png", kCircleCentre);
  // The node numbers, a little inside each node: the picture a node wants.
  for (int k = 0; k < 10; ++k) {
    const Vec2 node = kNodeBallPos[k];
    // Places the number 0.58 of the way from the circle's centre to the node. For node 0 at
    // (-0.0481, 0.2052) that gives x = -0.0068 - 0.0413 * 0.58 = -0.0308 and y = 0.0391 + 0.1661 *
    // 0.58 = 0.1354.
    const Vec2 at(kCircleCentre.x + (node.x - kCircleCentre.x) * 0.58f,
                  kCircleCentre.y + (node.y - kCircleCentre.y) * 0.58f);
    cAnimatedWindowUV2* clue = gui->AddAnimatedWindowUV2(kBoard);
    if (!clue) continue;
    cTexture* digits = Tex(L"clues.png");
    clue->CreateFromGrid(0, CMP_SCENE_6_CLUE_0 + k, digits, 10, Vec2(0.0f, 0.0f), 32, 32, 0.0f, 0);
    if (clue->GetTexture() != digits)  // a missing picture: the place stays, without a number
      clue->Create(0, CMP_SCENE_6_CLUE_0 + k, digits, Vec2(0.0f, 0.0f), PixelsToWorldSize(32, 32));
    clue->SetLoop(false);
    clue->ClearFrames();
    // The grid holds ten digits; with the frame list cleared and the single frame k added, the
    // window stands still on its node's number.
    clue->AddFrame(k, 1);
    clue->SetCenter(at);
    clue->SetEnabled(false);
  }
  if (cButton* button = gui->AddButton(kBoard)) {
    cTexture* normal = Tex(L"red_button2.png");
    button->Create(0, CMP_SCENE_6_RED_BUTTON, normal, Tex(L"red_button1.png"), Tex(L"red_button0.png"),
                   Vec2(0.0f, 0.0f), GetTextureWorldSize(Tex(L"red_button0.png")));
    button->SetCenter(Vec2(0.003f, 0.0398f));
    button->SetHoverEvent(EV_CURSOR_HAND);
    button->SetClickEvent(EV_SCENE_6_RED_BUTTON_CLICKED);
    // BoardSolved enables the button, or the solved rule on a later visit. Until then the door
    // cannot be opened from the board.
    button->SetEnabled(false);
  }
}

// The rings and links that light, the board's light and disks, the tray
// and its four empty places, the frame.
void cScene6::BuildBoardLights() {
  for (int k = 0; k < 10; ++k) {
    const std::wstring name = L"light_circle_" + std::to_wstring(k) + L".png";
    // The picture follows k, while place and id follow the ring: light_circle_0.png goes to
    // Ring(3) at kRingPos[3]. Use the ring number and not k to index the places.
    const int ring = kRingOrder[k];
    cWindow* w = AddPictureCentred(kBoard, ring, name.c_str(), kRingPos[ring - CMP_SCENE_6_RING_0]);
    if (!w) continue;
    if (ring != Ring(6)) w->SetRenderStates(kRenderWrapBlend);
    w->SetVisible(false);
  }
  for (int k = 0; k < 9; ++k) {
    const std::wstring name = L"stripe_light" + std::to_wstring(k) + L".png";
    cWindow* w = AddPictureCentred(kBoard, CMP_LINK_0 + k, name.c_str(), kLinkPos[k]);
    if (!w) continue;
    w->SetRenderStates(kRenderWrapBlend);
    w->SetVisible(false);
  }
  if (cWindow* light = AddPictureCentred(kBoard, CMP_SCENE_6_BOARD_LIGHT, L"balls_puzzle_light.png", kCircleCentre)) {
    // The light's picture is small and stretched to four times its size about its centre; linear
    // filtering keeps it smooth.
    light->SetSizeKeepCenter(Vec2(light->GetSize()->x * 4.0f, light->GetSize()->y * 4.0f));
    light->SetTextureFilter(kFilterLinear);
    light->SetRenderStates(kRenderWrapBlend);
  }
  const Vec2 diskSize = GetTextureWorldSize(Tex(L"disk_0.png"));
  if (cAnimatedWindow* disks = AddFlipbook(kBoard, CMP_SCENE_6_DISKS, Vec2(0.0f, 0.0f), diskSize, 0.5f,
                                           {kDiskFrames[0], kDiskFrames[1], kDiskFrames[2], kDiskFrames[3],
                                            kDiskFrames[4], kDiskFrames[5], kDiskFrames[6]})) {
    disks->SetTextureFilter(kFilterLinear);
    disks->SetCenter(Vec2(0.0015f, 0.0368f));
    disks->Finish();
  }
  // Comes after rings, links and disks, which places the tray's slot above them.
  Build(kTrayRows);
  constexpr Vec2 kSpotSparkles[] = {{-0.188f, 0.2473f}, {-0.0662f, 0.312f}, {0.1849f, 0.2789f}, {0.2646f, 0.1767f}};
  // These spots have an empty rectangle and no events, so they take no clicks. They exist as
  // targets for the four sparkles, and each is disabled when its ball arrives.
  for (int k = 0; k < 4; ++k) AddHotspot(kBoard, CMP_SCENE_6_BALL_SPOT_0 + k, Rect4f{}, -1, -1);
  for (int k = 0; k < 4; ++k)
    AddSparkle(kBoard, SPARKLE_BALL_SPOT_0 + k, Component(kBoard, CMP_SCENE_6_BALL_SPOT_0 + k), kSpotSparkles[k], true);
  AddPictureCentred(kBoard, CMP_TRAY_TOP, L"over_over_up_bals.png", Vec2(0.0376f, 0.4067f));
  // A copy of the room's frame look with its own range of ids, so that the components of the two
  // frames do not share numbers, and centred for the board at 512 instead of 546.
  cFrameLook look = GetValues().frame;
  look.firstComponentId = BOARD_FRAME_FIRST_ID;
  look.centerX = 512;
  PostDialogFrame(kBoard, 518, 466, look);
}

void cScene6::AfterBuild() {
  // Wrapping addressing for the rolls, lamps, reflections and glows that scroll or repeat.
  for (int first : {int(CMP_SCENE_6_ROLL_0), int(CMP_GREEN_LAMP_0), int(CMP_GREEN_MIRROR_0), int(CMP_RED_MIRROR_0), int(CMP_RED_GLOW_0)}) {
    // There are four green lamps and mirrors but three of everything else; a wrong count would
    // reach into the ids that follow.
    const int count = first == CMP_GREEN_LAMP_0 || first == CMP_GREEN_MIRROR_0 ? 4 : 3;
    for (int k = 0; k < count; ++k) Component(kApparatus, first + k)->SetRenderStates(kRenderWrapBlend);
  }
  // The offsets make the three rolls start at different parts of their picture. LeverPulled is
  // tuned to them, so change both together.
  const float tilt[] = {0.06f, 0.07f, 0.08f}, offset[] = {0.2f, 0.3f, 0.5f};
  for (int k = 0; k < 3; ++k) {
    iGUIComponent* roll = Component(kApparatus, CMP_SCENE_6_ROLL_0 + k);
    roll->SetRotation(tilt[k]);
    for (int corner = 0; corner < 4; ++corner) {
      Vec2 uv;
      // All four corners shift by the same amount, which moves the picture within the window
      // without stretching it.
      roll->GetTexCoord(corner, &uv);
      roll->SetTexCoord(corner, Vec2(uv.x, uv.y + offset[k]));
    }
  }
  // The six shadows sway with the lamp: mesh, the way it sways and strength.
  using cSetup = void (cVFXShadowTransform::*)(cMesh*, float);
  constexpr cSetup kStretchBottom = &cVFXShadowTransform::SetupMode101;
  constexpr cSetup kStretchLeft = &cVFXShadowTransform::SetupMode102;
  constexpr cSetup kLeanLeft = &cVFXShadowTransform::SetupMode200;
  constexpr cSetup kLeanRight = &cVFXShadowTransform::SetupMode201;
  // The position in this table, not the shadow's number, decides which effect drives it:
  // mShadows[1] belongs to CMP_SHADOW_0. The setups share one signature and can therefore be
  // called through a member pointer.
  const struct {
    int mesh;
    cSetup setup;
    float strength;
  } shadows[] = {{CMP_SHADOW_3, kStretchBottom, -0.15f}, {CMP_SHADOW_0, kStretchBottom, 0.15f},
                 {CMP_SHADOW_1, kStretchLeft, 0.15f},    {CMP_SHADOW_4, kLeanLeft, 0.1f},
                 {CMP_SHADOW_5, kStretchLeft, 0.15f},    {CMP_SHADOW_2, kLeanRight, -0.1f}};
  // Runs over mShadows, so the table needs at least as many entries as that array has.
  for (size_t k = 0; k < mShadows.size(); ++k)
    if (cMesh* mesh = Mesh(kRoom, shadows[k].mesh)) (mShadows[k].*shadows[k].setup)(mesh, shadows[k].strength);
}

// ---------------------------------------------------------------- Activate

void cScene6::ResetVisitState() {
  // Puts back what a visit changes without saving: the swing, the selection, the lever's lock and
  // the arrangement of the board. Progress that must last is in the bits and is not touched here.
  mSwingAmplitude = mSmallSwingAmplitude;
  mSwingActive = 0;
  mSwingSpeed = 10.0f;
  mCorrectCount = 0;
  mSelecting = false;
  mSelectedBallId = 0;
  mSelectedNode = 0;
  mMovingBallId = 0;
  mLeverBusy = false;
  // An unfinished arrangement is not kept; the puzzle starts again from the table at each visit.
  mNodes = cBallPuzzle::Start();
}

// The apparatus lamps start dark. If the coin is in and the lever not yet pulled, the rule for
// green lamps starts the blinking.
void cScene6::ActivateScene() {
  Post(EV_SCENE_6_HIDE_SPEECH_LIGHT);
  SetLampAlpha(0.0f);
}

// ---------------------------------------------------------------- steps of the bit rules

void cScene6::FirstPush() { Post(EV_SCENE_6_LAMP_PUSH).After(Found(ITEM_COIN) ? 0.5f : 4.0f); }

// The push waits for four seconds, but the radio line is offered after half a second, since no big
// push comes before it any more.
void cScene6::PushLater() {
  Post(EV_SCENE_6_LAMP_PUSH).After(4.0f);
  Post(EV_SCENE_6_RADIO_LINE).Desc(0).After(0.5f);
}

// Restores the look of a solved board: balls that cannot be clicked and the disks played through
// once more. The balls lie in their starting order, as the model does not keep the solution.
void cScene6::BoardStaysSolved() {
  SetBallsEnabled(false);
  Flipbook(kBoard, CMP_SCENE_6_DISKS)->Restart();
}

// Reaches without animation what ReleaseBalls and its followers reach step by step: the cover
// down, the node gates gone and the balls at full size on their nodes.
void cScene6::BallsOut() {
  Component(kBoard, CMP_SCENE_6_TRAY_COVER)->SetCenter(kTrayCoverDown);
  for (int k = 0; k < 10; ++k) Component(kBoard, CMP_SCENE_6_NODE_GATE_0 + k)->SetVisible(false);
  LayOutBalls();
}

void cScene6::BallsFree() { SetBallsEnabled(true); }

// With the balls still on the tray the nodes are covered. Restart plays the gates forwards, so
// they end closed.
void cScene6::BallsInTray() {
  for (int k = 0; k < 10; ++k) {
    cAnimatedWindow* g = Flipbook(kBoard, CMP_SCENE_6_NODE_GATE_0 + k);
    g->Restart();
    g->SetVisible(true);
  }
}

// The tray's gates stay out of sight until CloseTrayGates needs them.
void cScene6::TrayGatesOpen() {
  for (int k = 0; k < 10; ++k) Component(kBoard, CMP_SCENE_6_TRAY_GATE_0 + k)->SetVisible(false);
}

// Whole turns from where Load left them: the rolls look the same.
void cScene6::RollsAtRest() {
  for (int k = 0; k < 3; ++k) {
    iGUIComponent* roll = Component(kApparatus, CMP_SCENE_6_ROLL_0 + k);
    // With wrapping addressing a shift by exactly one texture height cannot be seen, in either
    // direction.
    const float turns = k == 2 ? -1.0f : 1.0f;
    for (int corner = 0; corner < 4; ++corner) {
      Vec2 uv;
      roll->GetTexCoord(corner, &uv);
      roll->SetTexCoord(corner, Vec2(uv.x, uv.y + turns));
    }
  }
}

// The same place and state in which RollsStopped leaves the fan, here without the slide.
void cScene6::FanFree() {
  Component(kApparatus, ITEM_FAN)->SetCenter(kFanFree);
  Component(kApparatus, ITEM_FAN)->SetEnabled(true);
}

// The counterpart of OpenDoor for a later visit. It enables the horn itself, because no door event
// is posted that would reveal it.
void cScene6::DoorStandsOpen() {
  Component(kRoom, CMP_SCENE_6_PUZZLE_SPOT)->SetEnabled(false);
  Component(kRoom, CMP_SCENE_6_DOOR_CLOSED)->SetVisible(false);
  iGUIComponent* door = Component(kRoom, CMP_SCENE_6_DOOR_OPEN);
  door->SetVisible(true);
  if (cGUITransform* t = Tweens(door)) {
    // A duration of zero with an update right after it applies the final shape at once: the door
    // narrowed to 0.4 of its width about its pivot.
    t->ResizeAbout(kDoorPivot, Vec2(1.0f, 1.0f), Vec2(0.4f, 1.0f), 0.0f, -1);
    t->UpdateResizeAbout();
  }
  Component(kRoom, ITEM_HORN)->SetEnabled(true);
}

// ---------------------------------------------------------------- Update

void cScene6::UpdateScene(float /*t*/) {
  // The apparatus keeps sounding when its close-up is shut, but at a tenth of the volume.
  cSoundEngine& sound = Sound();
  if (sound.IsSoundPlaying(SND_SCENE_6_LAMP_SEQUENCE)) {
    cGUIManager* gui = Gui();
    sound.SetSoundVolume(SND_SCENE_6_LAMP_SEQUENCE, gui && gui->IsMenuShown(kApparatus) ? 1.0f : 0.1f);
  }
  mSwingTimer.Update();
  UpdateLamp();

  mFlickerTimer.Update();
  // One value drives the lights of the room, of the apparatus and of the board, so they flicker as
  // one lamp and do not jump when a close-up opens.
  mFlickerAlpha = LampFlicker(mFlickerTimer.GetTime());
  for (int id : {int(CMP_SCENE_6_LAMP_LIGHT), int(CMP_SMALL_LIGHT_0), CMP_SMALL_LIGHT_0 + 1, CMP_SMALL_LIGHT_0 + 2})
    Component(kRoom, id)->SetAlpha(mFlickerAlpha);
  Component(kApparatus, CMP_SCENE_6_LIGHT)->SetAlpha(mFlickerAlpha);
  Component(kBoard, CMP_SCENE_6_BOARD_LIGHT)->SetAlpha(mFlickerAlpha);

  // The solved test: every node shows its own picture.
  if (Bit(BIT_PUZZLE_SOLVED)) {
    SetBallsEnabled(false);
  } else {
    // Checked in every frame, so an exchange needs no test of its own. The event is posted again
    // until BoardSolved has set the bit, after which the other branch runs and keeps the balls
    // disabled.
    mCorrectCount = mNodes.CorrectCount();
    if (mCorrectCount == cBallPuzzle::kNodes) Post(EV_SCENE_6_PUZZLE_SOLVED);
  }

  // BallHover brightens a ball; in a frame without a hover event all ten go back to normal
  // blending.
  if (!Events().WasPostedThisFrame(EV_SCENE_6_BALL_HOVER))
    for (int k = 0; k < 10; ++k) Ball(k)->SetRenderStates(kRenderBlend);

  // The reflections follow their lamps.
  for (int k = 0; k < 4; ++k)
    Component(kApparatus, CMP_GREEN_MIRROR_0 + k)->SetAlpha(Component(kApparatus, CMP_GREEN_LAMP_0 + k)->GetAlpha());
  // The mirrors have no fades of their own. Copying the lamps' alpha each frame keeps them right
  // through blinking, flashing and sudden darkness.
  for (int k = 0; k < 3; ++k)
    Component(kApparatus, CMP_RED_MIRROR_0 + k)->SetAlpha(Component(kApparatus, CMP_RED_LAMP_0 + k)->GetAlpha());
}

// The lamp: its shadows lean with it, it swings freely after a push while
// amplitude and speed die away, and its light cone turns with it.
void cScene6::UpdateLamp() {
  iGUIComponent* lamp = Component(kRoom, CMP_SCENE_6_LAMP);
  // Read before this frame's swing is applied, so the shadows use the angle of the frame before,
  // halved to make them lean less than the lamp.
  const float r = lamp->GetRotation();
  for (size_t k : {size_t(0), size_t(3), size_t(4), size_t(5), size_t(1), size_t(2)}) mShadows[k].Update(r / 2.0f);
  // Handed over again each frame because amplitude and speed change; the swing always lies evenly
  // about the vertical.
  mLampSwing.Start(lamp, kLampPivot, -mSwingAmplitude, mSwingAmplitude, mSwingSpeed, 24);
  if (mSwingActive != 0) {
    mLampSwing.Update();
    const float d = mSwingTimer.GetDelta();
    // A - A / 1.25 is a fifth of A, so amplitude and speed lose about 20 percent a second. With a
    // speed of 10 and a frame of 0.05 seconds the loss is 0.05 * 2 = 0.1. By the next push, some
    // 14 seconds later, about 6 percent is left.
    mSwingAmplitude -= d * (mSwingAmplitude - mSwingAmplitude / 1.25f);
    mSwingSpeed -= d * (mSwingSpeed - mSwingSpeed / 1.25f);
    // The subtraction can pass zero only in a frame longer than five seconds; the limit keeps such
    // a pause from turning the swing round.
    if (mSwingAmplitude <= 0.0f) mSwingAmplitude = 0.0f;
    if (mSwingSpeed <= 0.0f) mSwingSpeed = 0.0f;
  }
  // Done in every frame, also while a push turns the lamp by tween, so the cone follows both kinds
  // of motion.
  Component(kRoom, CMP_SCENE_6_LAMP_LIGHT)->SetRotationAbout(lamp->GetRotation(), kLampPivot);
}

// ---------------------------------------------------------------- OnEvent

void cScene6::HideSpeechLight() {
  Component(kRoom, CMP_SPEECH_LIGHT)->SetAlpha(0.0f);
}

void cScene6::BallHover(const cEvent& e) {
  if (iGUIComponent* ball = BallOf(e.data)) ball->SetRenderStates(kRenderAdditive);
}

void cScene6::BallClicked(const cEvent& e) {
  if (iGUIComponent* ball = BallOf(e.data)) SelectBall(ball);
}

void cScene6::ShowRingsOf(const cEvent& e) {
  if (iGUIComponent* ball = BallOf(e.data)) ShowRings(NodeOfBall(ball->GetId()));
}

void cScene6::ShowLinksOf(const cEvent& e) {
  if (iGUIComponent* ball = BallOf(e.data)) ShowLinks(NodeOfBall(ball->GetId()));
}

// The bit is set before anything moves, so leaving now still finds the door open next time.
void cScene6::RedButtonClicked() {
  SetOwnBit(BIT_DOOR_OPEN);
  // The door takes a second to open and the close-up shuts after half of it, which leaves the
  // second half to be seen in the room.
  Post(EV_CLOSE_CLOSEUP).After(0.5f);
  Post(EV_SCENE_6_OPEN_DOOR);
  RestartSound(SND_SCENE_6_RED_BUTTON);
}

// With the spot disabled the board cannot be opened again. When the second is over the end event
// reveals the horn and its sparkle.
void cScene6::OpenDoor() {
  Component(kRoom, CMP_SCENE_6_PUZZLE_SPOT)->SetEnabled(false);
  Component(kRoom, CMP_SCENE_6_DOOR_CLOSED)->SetVisible(false);
  iGUIComponent* door = Component(kRoom, CMP_SCENE_6_DOOR_OPEN);
  door->SetVisible(true);
  if (cGUITransform* t = Tweens(door))
    t->ResizeAbout(kDoorPivot, Vec2(1.0f, 1.0f), Vec2(0.4f, 1.0f), 1.0f, EV_SCENE_6_DOOR_OPEN);
}

// First step of the roll-out: balls dip, tray gates close, the cover slides down, node gates open,
// balls rise, balls are enabled. Each step is started by the end of the one before.
void cScene6::ReleaseBalls() {
  cGUIManager* gui = Gui();
  // The player may have shut the close-up in the second since the last ball. Then OpenBoard enters
  // puzzle mode when the board is opened again.
  if (gui && gui->IsMenuShown(kBoard)) EnterBoardPuzzleMode();
  // All ten moves name the same end event, so the next step may be delivered more than once in a
  // frame and has to bear repetition.
  for (int k = 0; k < 10; ++k) MoveBy(Ball(k), 0.0f, -0.01f, mGateDuration, EV_SCENE_6_CLOSE_TRAY_GATES);
  RestartSound(SND_SCENE_6_BALLS_ROLL);
}

void cScene6::CloseTrayGates() {
  for (int k = 0; k < 10; ++k) {
    cAnimatedWindow* gate = Flipbook(kBoard, CMP_SCENE_6_TRAY_GATE_0 + k);
    gate->SetDuration(mGateDuration);
    gate->SetVisible(true);
    // The direction is set each time because a flipbook keeps it from its last use.
    gate->SetReverse(false);
    gate->Restart();
    Post(EV_SCENE_6_SLIDE_TRAY_COVER).After(mGateDuration);
  }
}

// The target is fixed, so starting the slide again does not carry the cover any further.
void cScene6::SlideTrayCover() {
  iGUIComponent* cover = Component(kBoard, CMP_SCENE_6_TRAY_COVER);
  if (cGUITransform* t = Tweens(cover))
    t->MoveTo(CentreOf(cover), kTrayCoverDown, mGateDuration, EV_SCENE_6_OPEN_NODE_GATES, 0, true);
}

// Plays the node gates backwards, which opens them, and has the balls placed beneath them; they
// rise when the gates have had their 0.2 seconds.
void cScene6::OpenNodeGates() {
  for (int k = 0; k < 10; ++k) {
    cAnimatedWindow* gate = Flipbook(kBoard, CMP_SCENE_6_NODE_GATE_0 + k);
    gate->SetReverse(true);
    gate->Restart();
    Post(EV_SCENE_6_RAISE_BALLS).After(mGateDuration);
  }
  Post(EV_SCENE_6_LAY_OUT_BALLS);
  for (int k = 0; k < 10; ++k) {
    const Vec2 c = CentreOf(Ball(k));
    Ball(k)->SetCenter(Vec2(c.x, c.y - 0.02f));
  }
}

void cScene6::RaiseBalls() {
  for (int k = 0; k < 10; ++k) {
    iGUIComponent* ball = Ball(k);
    const int node = mNodes.NodeOfBall(k);
    // To its node's place, wherever the repeated deliveries of this frame left it.
    const Vec2 to = node < cBallPuzzle::kNodes ? mNodeBallPos[size_t(node)] : CentreOf(ball);
    // The balls end on the exact node place, which later exchanges rely on, as they move a ball
    // down and up by relative distances.
    if (cGUITransform* t = Tweens(ball)) t->MoveTo(CentreOf(ball), to, mGateDuration, EV_SCENE_6_BALLS_READY, 0, true);
    Component(kBoard, CMP_SCENE_6_NODE_GATE_0 + k)->SetVisible(false);
  }
}

// A board skipped while the balls were still rolling is already solved by now and must stay still.
void cScene6::BallsReady() {
  if (!Bit(BIT_PUZZLE_SOLVED)) SetBallsEnabled(true);
}

// The ball of the selected node; the gates of an exchange close over a
// node and open again.
iGUIComponent* cScene6::SelectedBall() { return Ball(mNodes.nodes[size_t(mSelectedNode)].ball); }

// Brings one of the two loose gates to the node, shows it and plays it shut. The event for opening
// it again follows after the gate's duration, so the gate covers the ball fully for a moment.
void cScene6::CloseSwapGate(int gateId, int node, int openEvent) {
  cAnimatedWindow* gate = Flipbook(kBoard, gateId);
  gate->SetVisible(true);
  gate->SetReverse(false);
  gate->SetCenter(mNodeGatePos[size_t(node)]);
  gate->Restart();
  Post(openEvent).After(mGateDuration);
}

// The gate stays visible on its first frame until the raise step hides it.
void cScene6::OpenSwapGate(int gateId, int raiseEvent) {
  cAnimatedWindow* gate = Flipbook(kBoard, gateId);
  gate->SetReverse(true);
  gate->Restart();
  Post(raiseEvent).After(mGateDuration);
}

// Both balls run the same sequence side by side, with steps of 0.2 seconds: lowered from 0, gates
// closing and pictures exchanged at 0.2, gates opening at 0.4, balls rising at 0.6, at rest at
// 0.8. The first ball is known by mSelectedNode, the second by mMovingBallId.
void cScene6::Swap(const cEvent& e) {
  iGUIComponent* second = BallOf(e.data);
  if (!second) return;
  Post(EV_SCENE_6_SWAP_LOWER_FIRST);
  Post(EV_SCENE_6_SWAP_LOWER_SECOND).Desc(second->GetId());
  Post(EV_SCENE_6_SWAP_PICTURES).Data(second).After(mGateDuration);
  // The end events of moves and gates do not carry the ball, so the later steps for the second one
  // read its id from here.
  mMovingBallId = second->GetId();
  RestartSound(SND_SCENE_6_BALL_SWAP);
}

void cScene6::SwapLowerFirst() {
  // No ball may be clicked during the exchange, as a new selection would change mSelectedNode
  // under the steps still to come.
  SetBallsEnabled(false);
  MoveBy(SelectedBall(), 0.0f, -0.02f, mGateDuration, EV_SCENE_6_SWAP_CLOSE_FIRST_GATE);
}

// The id arrives in the event's description. Both checks come before the move, since the lookup's
// result is used directly.
void cScene6::SwapLowerSecond(const cEvent& e) {
  if (FindComponent(kBoard, e.desc) && NodeOfBall(e.desc) < cBallPuzzle::kNodes)
    MoveBy(Component(kBoard, e.desc), 0.0f, -0.02f, mGateDuration, EV_SCENE_6_SWAP_CLOSE_SECOND_GATE);
}

void cScene6::SwapCloseFirstGate() {
  CloseSwapGate(CMP_SCENE_6_SWAP_GATE_A, mSelectedNode, EV_SCENE_6_SWAP_OPEN_FIRST_GATE);
}

// Asks for the node by ball id; the answer holds after the exchange of pictures too, because balls
// do not change nodes.
void cScene6::SwapCloseSecondGate() {
  const int node = NodeOfBall(mMovingBallId);
  if (node < cBallPuzzle::kNodes) CloseSwapGate(CMP_SCENE_6_SWAP_GATE_B, node, EV_SCENE_6_SWAP_OPEN_SECOND_GATE);
}

void cScene6::SwapPictures(const cEvent& e) {
  iGUIComponent* second = BallOf(e.data);
  if (!second) return;
  const int other = NodeOfBall(second->GetId());
  cWindow* a = SelectedBall()->AsWindow();
  cWindow* b = second->AsWindow();
  // The textures are exchanged only if the model accepts the pair. That keeps the picture on the
  // screen and the picture in mNodes the same, which the solved test depends on.
  if (a && b && mNodes.Swap(mSelectedNode, other)) {
    cTexture* picture = a->GetTexture();
    a->SetTexture(b->GetTexture());
    b->SetTexture(picture);
  }
}

void cScene6::SwapOpenFirstGate() {
  OpenSwapGate(CMP_SCENE_6_SWAP_GATE_A, EV_SCENE_6_SWAP_RAISE_FIRST);
}

void cScene6::SwapOpenSecondGate() {
  OpenSwapGate(CMP_SCENE_6_SWAP_GATE_B, EV_SCENE_6_SWAP_RAISE_SECOND);
}

// By now the gate is open, so it can go, and the ball rises by the same 0.02 by which it was
// lowered.
void cScene6::SwapRaiseFirst() {
  Component(kBoard, CMP_SCENE_6_SWAP_GATE_A)->SetVisible(false);
  MoveBy(SelectedBall(), 0.0f, 0.02f, mGateDuration, -1);
  // Must not come sooner: it sets mSelectedNode back to 0, and SelectedBall would then name the
  // ball of node 0 instead of the one being raised.
  Post(EV_SCENE_6_CLEAR_SELECTION).After(0.1f);
}

void cScene6::SwapRaiseSecond() {
  if (!Bit(BIT_PUZZLE_SOLVED)) SetBallsEnabled(true);  // a solving exchange leaves them still
  Component(kBoard, CMP_SCENE_6_SWAP_GATE_B)->SetVisible(false);
  // The check comes before the lookup because mMovingBallId is 0 until a first exchange has set
  // it.
  if (FindComponent(kBoard, mMovingBallId)) MoveBy(Component(kBoard, mMovingBallId), 0.0f, 0.02f, mGateDuration, -1);
}

// The held item stays in hand, so the coin can be carried into the close-up. The marker set on the
// map is the one the fan's row names for clearing.
void cScene6::LampZoomClicked() {
  KeepHeldItemHeld();
  Record()->SetMapMinigame(0);
  Screen().FullInput();  // a close-up takes input over the whole screen
  OpenCloseUp(kApparatus);
}

void cScene6::CoinIn() {
  return;  // the coin rests in its slot
}

// Serves both colours: the one named by the event fades in, the other fades out from wherever it
// is, and the opposite event follows half a second later. The alternation goes on until PullLever
// or UnloadScene drops the waiting events.
void cScene6::BlinkLamps(const cEvent& e) {
  const bool green = e.id == EV_SCENE_6_LAMPS_GREEN;
  cSoundEngine& sound = Sound();
  // The sound runs across many blinks and is started only if it is silent, or each green turn
  // would begin it anew.
  if (green && !Bit(BIT_ROLLS_STOPPED) && !sound.IsSoundPlaying(SND_SCENE_6_LAMP_SEQUENCE))
    RestartSound(SND_SCENE_6_LAMP_SEQUENCE);
  if (green)
    for (int k = EV_SCENE_6_CHASE_1; k <= EV_SCENE_6_CHASE_7; ++k) Drop(k);
  // A fade still running from the last turn would otherwise go on working on the same alpha.
  StopLampTweens();
  for (int lamp : kLamps) {
    iGUIComponent* c = Component(kApparatus, lamp);
    // For a red lamp the comparison is false, so it is lit when green is false too; for a green
    // lamp both are true on a green turn.
    const bool lit = (lamp < CMP_RED_LAMP_0) == green;
    if (cGUITransform* t = Tweens(c)) t->Fade(lit ? 0.0f : c->GetAlpha(), lit ? 1.0f : 0.0f, 0.2f, -1);
  }
  Post(green ? EV_SCENE_6_LAMPS_RED : EV_SCENE_6_LAMPS_GREEN).After(0.5f);
}

// The lever springs back while the rolls begin to turn.
void cScene6::LeverPulled() {
  if (cGUITransform* t = Tweens(Component(kApparatus, CMP_SCENE_6_LEVER)))
    t->RotateAbout(kLeverPivot, -0.5f, 0.0f, 0.3f, -1);
  // Together with the offsets from AfterBuild these make whole turns: 0.2 + 8.8 = 9, 0.3 + 9.7 =
  // 10 and 0.5 + 10.5 = 11, so all three rolls stop on the same line. The third takes the longest
  // and therefore alone reports that the rolls have stopped.
  const float turns[] = {8.8f, 9.7f, 10.5f}, seconds[] = {5.0f, 6.0f, 7.0f};
  for (int k = 0; k < 3; ++k)
    if (cGUITransform* t = Tweens(Component(kApparatus, CMP_SCENE_6_ROLL_0 + k)))
      t->ScrollTexCoords(Vec2(0.0f, turns[k]), seconds[k], k == 2 ? int(EV_SCENE_6_ROLLS_STOPPED) : -1);
}

// Frees the fan and gives the lever back. The lamps are darkened here, before the event just
// posted lets them glow once more.
void cScene6::RollsStopped() {
  Post(EV_SCENE_6_LAMPS_GLOW);
  Post(EV_SCENE_6_LEVER_READY);
  SetLampAlpha(0.0f);
  Sound().StopSound(SND_SCENE_6_LAMP_SEQUENCE, 0.0f);
  iGUIComponent* fan = Component(kApparatus, ITEM_FAN);
  fan->SetEnabled(true);
  if (cGUITransform* t = Tweens(fan)) t->MoveTo(CentreOf(fan), kFanFree, 0.5f, -1, 0, true);
  PostSparkleOf(kApparatus, SPARKLE_FAN);
  // From now on PullLever lets the lever rattle without effect.
  SetOwnBit(BIT_ROLLS_STOPPED);
}

void cScene6::LampsGlow() {
  for (int lamp : kLamps) FlashLamp(lamp, 3.0f, -1);  // replaces the running light's flash
}

// Ends both a rattle and the turning of the rolls. Without it mLeverBusy would stay set and the
// lever would ignore every click.
void cScene6::LeverReady() {
  Component(kApparatus, CMP_SCENE_6_LEVER)->SetEnabled(true);
  mLeverBusy = false;
}

// The first push with the coin found is the big one, and its bit makes it happen once in a game;
// every other push is small. The radio line follows the big push after 1.75 seconds, when its
// needed bit is already set.
void cScene6::LampPush() {
  if (Found(ITEM_COIN) && !Bit(BIT_BIG_PUSH)) {
    Post(EV_SCENE_6_RADIO_LINE).Desc(0).After(1.75f);
    SetOwnBitWithSound(BIT_BIG_PUSH, SND_SCENE_6_SWING_BIG);
    mSwingAmplitude = mBigSwingAmplitude;
  } else {
    RestartSound(SND_SCENE_6_SWING_SMALL);
    mSwingAmplitude = mSmallSwingAmplitude;
  }
  // Holds back the free swing while the tween below makes the first stroke; otherwise both would
  // turn the lamp at once.
  mSwingActive = 0;
  mSwingSpeed = 10.0f;
  iGUIComponent* lamp = Component(kRoom, CMP_SCENE_6_LAMP);
  for (iGUIComponent* c : {lamp, Component(kRoom, CMP_SCENE_6_LAMP_LIGHT)})
    if (cGUITransform* t = c->PeekTransform()) t->StopAll();
  // The stroke ends at minus the amplitude, one end of the free swing, where LampSwingFree takes
  // over. The amplitude must therefore be chosen before this line.
  if (cGUITransform* t = Tweens(lamp))
    t->RotateAbout(kLampPivot, 0.0f, -mSwingAmplitude, 0.6f, EV_SCENE_6_LAMP_SWING_FREE);
  // Keeps the pushes coming for as long as the scene runs; kCancelOnUnload ends the series.
  Post(EV_SCENE_6_LAMP_PUSH).After(kPushInterval);
}

void cScene6::LampSwingFree() {
  mSwingActive = 1;
}

// The remarks belong to a line that really plays; if the event was not played, nothing is
// scheduled.
void cScene6::RadioLine(const cEvent& e) {
  if (!e.played) return;
  Post(EV_SCENE_6_REMARK_EARLY).Desc(0).After(6.0f);
  Post(EV_SCENE_6_REMARK_LATE).Desc(0).After(10.0f);
}

void cScene6::RemarkEarly() {
  PostRemarks({REMARK_EARLY});
}

void cScene6::RemarkLate() {
  PostRemarks({REMARK_LATE});
}

// A line that ends within six seconds brings neither remark, one that ends between six and ten
// seconds only the early one. The ends of other lines are ignored.
void cScene6::RadioLineEnded(const cEvent& e) {
  if (e.desc != LINE_PLAY_ROOM) return;
  Events().CancelQueued(EV_SCENE_6_REMARK_EARLY);
  Events().CancelQueued(EV_SCENE_6_REMARK_LATE);
}

// Takes away the marker that OpenBoard sets on each opening; the puzzle's last prize is then in
// hand.
void cScene6::HornTaken() { Record()->ClearMapPuzzle(0); }

iGUIComponent* cScene6::Ball(int k) { return Component(kBoard, CMP_SCENE_6_BALL_0 + k); }

// Turns an event's data back into a ball, or into null if it is not one of the ten or has no node.
// The data must have been posted as an iGUIComponent pointer, because the cast from void cannot
// check or adjust it.
iGUIComponent* cScene6::BallOf(void* extraData) const {
  auto* ball = static_cast<iGUIComponent*>(extraData);
  if (!ball) return nullptr;
  const int k = ball->GetId() - CMP_SCENE_6_BALL_0;
  if (k < 0 || k >= cBallPuzzle::kNodes || mNodes.NodeOfBall(k) >= cBallPuzzle::kNodes) return nullptr;
  return ball;
}

// Does nothing without a manager or board menu, so it can also be called when no board was built.
void cScene6::SetBallsEnabled(bool on) {
  cGUIManager* gui = Gui();
  if (cGUIMenu* board = gui ? gui->GetMenu(kBoard) : nullptr) board->SetGroupEnabled(kBallGroup, on);
}

// ---------------------------------------------------------------- the ball puzzle

// The board in its close-up; puzzle mode (the skip) once the tray is full,
// solved or not, until the red button opens the door.
void cScene6::OpenBoard() {
  KeepHeldItemHeld();
  Record()->SetMapPuzzle(0);
  Screen().FullInput();  // a close-up takes input over the whole screen
  OpenCloseUp(kBoard);
  // Comes after the opening and has an effect only with a full tray; before that there is nothing
  // to skip.
  EnterBoardPuzzleMode();
}

void cScene6::EnterBoardPuzzleMode() {
  const cPuzzleRow& p = GetValues().puzzle;
  const bool trayFull = Bit(BIT_BALL_1) && Bit(BIT_BALL_3) && Bit(BIT_BALL_7) && Bit(BIT_BALL_9);
  if (trayFull) EnterPuzzleMode(p.helpKey, p.helpAt, p.skipRecord);
}

// The tray took a ball (its bit set, the use reported): the ball shows in
// its place; with the fourth the balls roll out onto the circle.
void cScene6::FillTray(const cEvent& e) {
  // The event names the item, the table gives its window and its empty place. An item that is not
  // in the table leaves the board as it is.
  const cTrayBall* placed = nullptr;
  for (const cTrayBall& b : kTrayBalls)
    if (b.item == e.item) placed = &b;
  if (!placed) return;
  Component(kBoard, CMP_SCENE_6_BALL_SPOT_0 + placed->spot)->SetEnabled(false);
  Ball(placed->ball)->SetVisible(true);
  // The first ball still hidden ends the method. Balls from earlier visits count, as the restore
  // rules have made them visible.
  for (int k : {1, 3, 7, 9})
    if (!Ball(k)->IsVisible()) return;
  // Saved a second before the balls start to roll, so a player who leaves at once finds them out
  // on the circle.
  SetOwnBit(BIT_BALLS_RELEASED);
  SetBallsEnabled(false);
  // The remark comes in about three of ten cases: 3000 of the 10000 or so equally likely numbers.
  if (RandomInt(0, 10000) < 3000) PostRemark(REMARK_TRAY, 0.5f);
  Post(EV_SCENE_6_RELEASE_BALLS).After(1.0f);
}

void cScene6::SelectBall(iGUIComponent* ball) {
  // Rings and links are hidden in one sweep, which relies on their ids lying next to each other
  // from the first ring to the last link.
  for (int id = CMP_SCENE_6_RING_0; id <= CMP_SCENE_6_LINK_LAST; ++id) Component(kBoard, id)->SetVisible(false);
  const int node = NodeOfBall(ball->GetId());
  // A second click settles the selection. With ball 9 of node 0 selected, ball 6 on node 8 is a
  // neighbour and starts an exchange, ball 5 on node 1 only clears the marks, and ball 9 itself is
  // deselected. mSelectedNode keeps its value, since the exchange needs it.
  if (mSelecting) {
    mSelecting = false;
    if (ball->GetId() == mSelectedBallId) return;  // deselected
    if (mNodes.nodes[size_t(mSelectedNode)].IsNeighbour(node))
      Post(EV_SCENE_6_SWAP).Data(ball);
    else
      Post(EV_SCENE_6_CLEAR_SELECTION);
    return;
  }
  mSelecting = true;
  mSelectedBallId = ball->GetId();
  mSelectedNode = node;
  Post(EV_SCENE_6_SHOW_RINGS).Data(ball);
  Post(EV_SCENE_6_SHOW_LINKS).Data(ball);
  RestartSound(SND_SCENE_6_BALL_SELECT);
}

// Marks where the selected ball may go: the neighbours' rings pulse, its own stays lit. The node
// must be a valid index, which BallOf has ensured for its callers.
void cScene6::ShowRings(int node) {
  const cScene6Node& n = mNodes.nodes[size_t(node)];
  for (int other : {n.neighbourA, n.neighbourB}) {
    // Nodes 6 and 9 are the ends of the chain and have one neighbour, with -1 in the second place.
    if (other < 0) continue;
    iGUIComponent* ring = Component(kBoard, CMP_SCENE_6_RING_0 + other);
    if (cGUITransform* t = Tweens(ring)) t->StopAll();
    ring->SetVisible(true);
    // The very long duration keeps the pulse going until a new selection stops it.
    if (cGUITransform* t = Tweens(ring)) t->Fade(0.0f, 1.0f, 10000.0f, -1, kEaseWaveTen);  // pulses
  }
  iGUIComponent* own = Component(kBoard, CMP_SCENE_6_RING_0 + n.node);
  // The ring may still be pulsing from a time when it marked a neighbour, and that fade would
  // override the steady alpha set below.
  if (cGUITransform* t = Tweens(own)) t->StopAll();
  own->SetVisible(true);
  own->SetAlpha(1.0f);
}

// Shows every link that touches the node. The links do not pair with the neighbours by position:
// node 0 lists neighbours 8 and 3 but links 0 and 8, and link 0 is the one to node 3.
void cScene6::ShowLinks(int node) {
  const cScene6Node& n = mNodes.nodes[size_t(node)];
  for (int link : {n.linkA, n.linkB})
    if (link >= 0) Component(kBoard, link)->SetVisible(true);
}

// Ends an exchange as well as a failed second click, which is why it also enables the balls that
// an exchange had disabled.
void cScene6::ClearSelection() {
  for (int id = CMP_SCENE_6_RING_0; id <= CMP_SCENE_6_LINK_LAST; ++id) Component(kBoard, id)->SetVisible(false);
  mSelecting = false;
  mSelectedBallId = 0;
  mSelectedNode = 0;
  if (!Bit(BIT_PUZZLE_SOLVED)) SetBallsEnabled(true);  // a solved board stays still
}

// By play or by skip. The pictures stay as they are: a skip solves the
// puzzle without rearranging the balls.
void cScene6::BoardSolved() {
  Flipbook(kBoard, CMP_SCENE_6_DISKS)->Restart();
  Component(kBoard, CMP_SCENE_6_RED_BUTTON)->SetEnabled(true);
  // Setting the bit stops UpdateScene from posting the solved event again and tells the late steps
  // of a running exchange to leave the balls disabled.
  PuzzleSolved();  // the bit, and the interface's skip button goes
  for (int k = 0; k < 10; ++k) Ball(k)->SetEnabled(false);
  for (int id = CMP_SCENE_6_RING_0; id <= CMP_SCENE_6_LINK_LAST; ++id) Component(kBoard, id)->SetVisible(false);
  RestartSound(SND_SCENE_6_PUZZLE_SOLVED);
}

// The skip counts only for a board in play: the balls out (the frame lets
// it through only while the board is shown).
void cScene6::SolvePuzzle() {
  // The skip takes the same way as play by posting the event, so sound, disks and red button
  // follow in either case.
  if (!Bit(BIT_BALLS_RELEASED)) return;
  Post(EV_SCENE_6_PUZZLE_SOLVED);
}

// Puts each ball on its node and enlarges it from the tray's 0.8 to the full picture size. The
// size is taken from one picture for all ten, so the ball pictures need equal dimensions.
void cScene6::LayOutBalls() {
  const Vec2 full = GetTextureWorldSize(Tex(L"b9.png"));
  for (int k = 0; k < 10; ++k) {
    iGUIComponent* ball = Ball(k);
    ball->SetSize(full);
    const int node = mNodes.NodeOfBall(k);
    if (node < cBallPuzzle::kNodes) ball->SetCenter(mNodeBallPos[size_t(node)]);
  }
}

// ---------------------------------------------------------------- an exchange of two pictures

// ---------------------------------------------------------------- the one-hand apparatus

void cScene6::CoinUsed() {
  // The slot's row has taken the item and set BIT_COIN_IN; what is left is to show the coin
  // sliding to the left, under the mask drawn after it.
  iGUIComponent* coin = Component(kApparatus, CMP_SCENE_6_COIN);
  coin->SetVisible(true);
  if (cGUITransform* t = Tweens(coin)) t->MoveTo(CentreOf(coin), kCoinIn, 1.0f, EV_SCENE_6_COIN_IN, 0, true);
  Post(EV_SCENE_6_LAMPS_GREEN).After(0.5f);
}

// Needed before the alpha is set directly, as in PullLever, since a fade still running would write
// over it.
void cScene6::StopLampTweens() {
  for (int lamp : kLamps)
    if (cGUITransform* t = Component(kApparatus, lamp)->PeekTransform()) t->StopAll();
}

void cScene6::SetLampAlpha(float alpha) {
  for (int lamp : kLamps) Component(kApparatus, lamp)->SetAlpha(alpha);
}

// A flash: ease 106 rises to 1 at half the time and falls back to 0.
void cScene6::FlashLamp(int lamp, float seconds, int endEvent) {
  if (cGUITransform* t = Tweens(Component(kApparatus, lamp))) t->Fade(0.0f, 1.0f, seconds, endEvent, kEaseThereAndBack);
}

// A short swing to -0.2 and back that ends in LeverReady. The caller sets mLeverBusy first, so a
// click during the rattle does not start another.
void cScene6::Rattle() {
  if (cGUITransform* t = Tweens(Component(kApparatus, CMP_SCENE_6_LEVER)))
    t->RotateAbout(kLeverPivot, 0.0f, -0.2f, 0.2f, EV_SCENE_6_LEVER_READY, kEaseThereAndBack);
}

// Three cases: with the coin in, the first pull starts the rolls; without it the lever is locked
// and the hint is shown; once the rolls have stopped it only rattles. mLeverBusy keeps them apart,
// since the first pull sets it and so passes over the last test.
void cScene6::PullLever() {
  if (Bit(BIT_COIN_IN)) {
    if (!mLeverBusy && !Bit(BIT_LEVER_PULLED)) {
      RestartSound(SND_SCENE_6_LEVER);
      mLeverBusy = true;
      // Saved at the pull and not at the end, so that the restore rules can free the fan if the
      // player leaves early.
      SetOwnBit(BIT_LEVER_PULLED);
      // Both colours must go, since either of them would post the other and set the lamps blinking
      // again.
      Drop(EV_SCENE_6_LAMPS_GREEN);
      Drop(EV_SCENE_6_LAMPS_RED);
      StopLampTweens();
      SetLampAlpha(0.0f);
      Post(EV_SCENE_6_CHASE_1);
      iGUIComponent* lever = Component(kApparatus, CMP_SCENE_6_LEVER);
      // Disabled for the time the rolls turn; LeverReady enables it again.
      lever->SetEnabled(false);
      if (cGUITransform* t = Tweens(lever)) t->RotateAbout(kLeverPivot, 0.0f, -0.5f, 0.3f, EV_SCENE_6_LEVER_PULLED);
    }
  } else if (!mLeverBusy) {
    RestartSound(SND_SCENE_6_LEVER_LOCKED);
    mLeverBusy = true;
    Rattle();
    if (!Bit(BIT_LEVER_PULLED)) ShowMessage(L"hint0");
  }
  if (Bit(BIT_ROLLS_STOPPED) && !mLeverBusy) {  // the spent apparatus only rattles, silently
    mLeverBusy = true;
    Rattle();
  }
}

// ---------------------------------------------------------------- the lamp's pushes and the radio line

// ---------------------------------------------------------------- Unload

void cScene6::UnloadScene() {
  // The blinking renews itself, so its events must not be left waiting when the scene is gone.
  // These ids are not in kCancelOnUnload and are dropped here, from the log as well as the queue.
  for (int id : {int(EV_SCENE_6_LAMPS_GREEN), int(EV_SCENE_6_LAMPS_RED)}) Drop(id);
  for (int id = EV_SCENE_6_CHASE_1; id <= EV_SCENE_6_CHASE_7; ++id) Drop(id);
}

REGISTER_CARTRIDGE(cScene6, cScene6::CART_SCENE_6)
