/*
 * Runs a rainy garden with two close-ups: a hole dug out in four strokes to free a sledgehammer,
 * and an arbour where a bucket of water puts out a fire over a medallion. Constant tables describe
 * the pictures, hot spots, effects and hints, and BuildMenus turns the picture tables into
 * components in an order that sets what lies in front. Clicks and the ends of animations come back
 * as events, which kHandlers routes to the methods. Lasting progress is kept in bits: setting one
 * runs its effects in kRules, and a later load restores the room from the same bits. UpdateScene
 * then moves the rain, swings, ripples and flickering lights on each call.
 */
#include "game/scenes/floor3_west/cScene29.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene29;

namespace {

constexpr int kGarden = MENU_SCENE_29;
constexpr int kHole = MENU_SCENE_29_HOLE_ZOOM;
constexpr int kArbour = MENU_SCENE_29_ARBOUR_ZOOM;

// Effects can only carry a number, so SceneStep in the effect tables sends one of these and the
// matching OnStep row in kHandlers calls the method. A new step needs both ends.
enum eStep : int { kStepFireOut, kStepFireBurns };

constexpr cRainLook kRain{.emitterId = CMP_RAIN, .dropsPerSecond = 150, .splashScale = 0.5f,
                          .firstSplashId = CMP_FIRST_SPLASH, .splashTime = 0.25f, .splashLife = 0.6f,
                          .dropAlpha = 0.25f, .splashAlpha = 0.25f};

constexpr cLightTarget kLamps[] = {{CMP_LAMP_A}, {CMP_LAMP_B}};

// Rectangles are left, top, right, bottom with y growing upwards, so the second number is larger
// than the fourth. The middle of this one is x = (-0.1684 - 0.018) / 2 = -0.0932, the x at which
// the garden's hole picture is centred; the sparkle and the hint use that middle too.
constexpr Rect4f kHoleSpotHit{-0.1684f, -0.2797f, -0.018f, -0.3849f};
constexpr Rect4f kArbourSpotHit{0.1624f, 0.006f, 0.4029f, -0.2045f};
constexpr Rect4f kDigHit{-0.1083f, 0.1263f, 0.1083f, -0.0692f};
constexpr Rect4f kFireHit{-0.1233f, 0.1564f, 0.1323f, -0.0541f};
// Shared by the closed and the open door, so the swap in OpenDoor does not make the picture jump,
// and by the door's sparkle.
constexpr Vec2 kDoor{0.5533f, 0.0812f};
constexpr Vec2 kSledgehammer{0.0f, 0.006f};
constexpr Vec2 kBall{0.1323f, -0.1443f};
// Used by the pickup, its sparkle and its hint. WaterFlow pours to the same point but spells the
// numbers out, so a change here must be repeated there.
constexpr Vec2 kMedallion{0.0068f, 0.0729f};

// The rows run from the sky at the back to the fire and hot spots at the front, so a row's place
// matters as much as its position. A scroll row names the id of the picture it moves, and the
// scrolled pictures carry kWrap so that they can repeat. The exit starts disabled and the open
// door and the dug hole start hidden; OpenDoor, Dig and kDugOut bring them in.
constexpr cBuildRow kGardenRows[] = {
    cMenuRow{kGarden},
    cPictureRow{.id = 9, .picture = L"sky.jpg", .at = AtOrigin(), .flags = kLinear | kWrap},
    cScrollRow{.id = 9, .by = {20.0f, 0.0f}, .seconds = 10000.0f},
    cPictureRow{.id = 11, .picture = L"mirror_move.png", .at = CentreAt(0.0f, 0.1263f), .size = Pixels(649, 100),
                .flags = kLinear | kWrap},
    cScrollRow{.id = 11, .by = {20.0f, 0.0f}, .seconds = 10000.0f},
    cMeshRow{.id = CMP_MIRROR, .picture = L"mirror_static.png", .grid = 4, .at = CentreAt(0.0f, 0.0962f)},
    cPictureRow{.id = 2, .picture = L"bg_2.png", .at = CentreAt(-0.3849f, 0.1925f)},
    cPictureRow{.id = 3, .picture = L"bg_3.png", .at = CentreAt(0.3849f, 0.1925f)},
    cPictureRow{.id = CMP_DOOR_CLOSED, .picture = L"door_0.png", .at = CentreAt(kDoor.x, kDoor.y),
                .click = EV_SCENE_29_OPEN_DOOR, .hover = EV_CURSOR_HAND},
    cPictureRow{.id = CMP_DOOR_OPEN, .picture = L"door_1.png", .at = CentreAt(kDoor.x, kDoor.y),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = 15, .picture = L"smog.png", .at = CentreAt(0.0f, 0.006f), .size = Scaled(2.0f),
                .flags = kLinear | kWrap | kNoHit},
    cScrollRow{.id = 15, .by = {40.0f, 0.0f}, .seconds = 10000.0f},
    cPictureRow{.id = CMP_TREE_C, .picture = L"tree_2.png", .at = CentreAt(-0.5443f, 0.1564f), .flags = kLinear | kNoHit},
    cPictureRow{.id = 0, .picture = L"bg_0.png", .at = AtOrigin(), .flags = kNoHit},
    cPictureRow{.id = 1, .picture = L"bg_1.png", .at = AtOrigin(512), .flags = kNoHit},
    cPictureRow{.id = CMP_LAMP_A, .picture = L"light_0.png", .at = CentreAt(-0.3187f, 0.2766f), .size = Scaled(2.0f),
                .flags = kLinear | kAdditive | kNoHit},
    cPictureRow{.id = CMP_LAMP_B, .picture = L"light_1.png", .at = CentreAt(0.2827f, 0.2766f), .size = Scaled(2.0f),
                .flags = kLinear | kAdditive | kNoHit},
    cFlickerRow{.lights = kLamps},
    cMeshRow{.id = CMP_TREE_B, .picture = L"tree_1.png", .grid = 6, .at = CentreAt(-0.2436f, 0.1864f), .flags = kLinear},
    cMeshRow{.id = CMP_TREE_A, .picture = L"tree_0.png", .grid = 6, .at = CentreAt(0.1624f, 0.1864f), .flags = kLinear},
    cPictureRow{.id = CMP_BUSH, .picture = L"bush.png", .at = CentreAt(0.5834f, -0.3548f), .flags = kLinear | kNoHit},
    cSparkleRow{.window = SPARKLE_DOOR, .target = CMP_DOOR_CLOSED, .at = kDoor, .scale = 1.0f},
    cPictureRow{.id = CMP_HOLE, .picture = L"hole_digged_big.png", .at = CentreAt(-0.0932f, -0.3248f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_FIRE_GLOW, .picture = L"fire_big_after.png", .at = CentreAt(0.2827f, -0.0992f),
                .flags = kAdditive | kNoHit},
    cGridFlipbookRow{.id = CMP_FIRE, .picture = L"flame_big.jpg", .count = 14, .cellWidth = 256, .cellHeight = 128,
                     .duration = 1.8f, .at = CentreAt(0.2827f, -0.0992f), .flags = kAdditive | kNoHit},
    cPictureRow{.id = CMP_FIRELIGHT, .picture = L"light_fire_big.png", .at = CentreAt(0.2827f, -0.0992f),
                .size = Scaled(2.0f), .flags = kLinear | kAdditive | kNoHit},
    cPictureRow{.id = 20, .picture = L"over_fire_big.png", .at = CentreAt(0.2827f, -0.0992f), .flags = kNoHit},
    cHotspotRow{.id = CMP_EXIT, .hit = {0.4631f, 0.2616f, 0.6435f, -0.0992f}, .click = EV_GOTO_SCENE_30,
                .hover = EV_CURSOR_NORTH, .flags = kDisabled},
    cHotspotRow{.id = CMP_HOLE_SPOT, .hit = kHoleSpotHit, .click = EV_SCENE_29_OPEN_HOLE_ZOOM, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_HOLE, .target = CMP_HOLE_SPOT, .at = MiddleOf(kHoleSpotHit), .scale = 1.0f},
    cHotspotRow{.id = CMP_ARBOUR_SPOT, .hit = kArbourSpotHit, .click = EV_SCENE_29_OPEN_ARBOUR_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_ARBOUR, .target = CMP_ARBOUR_SPOT, .at = MiddleOf(kArbourSpotHit), .scale = 1.0f},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenLight.png", .at = CentreAt(-0.6194f, -0.0241f),
                .flags = kHidden | kNoHit},
};

// The 512, 330 here is the same pixel on which the hole's backgrounds are placed, and the arbour's
// frame, pictures and large flame share it as well. Moving a close-up means changing all of them
// together.
constexpr cFrameLook kHoleFrame{10000, 512, 330, true, true, true, true, true, false};
constexpr cFrameLook kArbourFrame{20000, 512, 330, false, true, true, true, true, false};

// The three stage pictures lie on one spot and take the size of hole_1.png, so each can replace
// the one before it without a jump. The sledgehammer sits above them, hidden and disabled until
// kDugOut shows it, and hole_bg_over.png covers its edges from in front.
constexpr cBuildRow kHoleRows[] = {
    cMenuRow{kHole},
    cPictureRow{.id = 100, .picture = L"hole_bg.png", .at = OnPixel(512, 330)},
    cPictureRow{.id = CMP_STAGE_FIRST, .picture = L"hole_2.png", .at = CentreAt(0.0f, 0.0361f),
                .size = SizeOf(L"hole_1.png"), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_STAGE_FIRST + 1, .picture = L"hole_3.png", .at = CentreAt(0.0f, 0.0361f),
                .size = SizeOf(L"hole_1.png"), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_STAGE_FIRST + 2, .picture = L"hole_4.png", .at = CentreAt(0.0f, 0.0361f),
                .size = SizeOf(L"hole_1.png"), .flags = kHidden | kNoHit},
    cPickupRow{.item = ITEM_SLEDGEHAMMER, .picture = L"sledgeHammer_cut.png",
               .at = CentreAt(kSledgehammer.x, kSledgehammer.y), .flags = kLinear | kHidden | kDisabled,
               .click = EV_SCENE_29_TAKE_SLEDGEHAMMER, .clearMinigame = MINIGAME_HOLE, .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_SLEDGEHAMMER, .target = ITEM_SLEDGEHAMMER, .at = kSledgehammer, .postNow = false,
                .scale = 1.0f},
    cPictureRow{.id = 101, .picture = L"hole_bg_over.png", .at = OnPixel(512, 330), .flags = kNoHit},
    cFrameRow{.width = 540, .height = 428, .look = &kHoleFrame},
    // The shovel digs four times in one visit and is spent by the fourth.
    cSlotRow{.id = CMP_DIG_SPOT, .hit = kDigHit, .click = EV_SCENE_29_DIG, .item = ITEM_SHOVEL, .hint = L"hint0",
             .sound = SND_DIG, .use = eItemUse::Keep, .keepEnabled = true},
    cSparkleRow{.window = SPARKLE_DIG, .target = CMP_DIG_SPOT, .at = MiddleOf(kDigHit), .scale = 1.0f},
};

// The medallion is disabled but not hidden: it lies in view behind the flames, and ArbourEmptied
// relies on its being visible until it is taken. The ball can be taken from the start, fire or no
// fire. Using the water on the fire spot sets BIT_FIRE_OUT through the slot row, before PourWater
// plays the animation.
constexpr cBuildRow kArbourRows[] = {
    cMenuRow{kArbour},
    cPictureRow{.id = 200, .picture = L"arbore_bg_0.jpg", .at = OnPixel(512, 330)},
    cSlotRow{.id = CMP_FIRE_SPOT, .hit = kFireHit, .click = EV_SCENE_29_POUR_WATER, .item = ITEM_BUCKET_WATER,
             .hint = L"hint1", .sound = SND_WATER, .bit = BIT_FIRE_OUT, .use = eItemUse::Used},
    cPickupRow{.item = ITEM_BALL_1, .picture = L"ball1.png", .at = CentreAt(kBall.x, kBall.y), .flags = kLinear,
               .click = EV_SCENE_29_TAKE_BALL},
    cSparkleRow{.window = SPARKLE_BALL, .target = ITEM_BALL_1, .at = kBall, .scale = 1.0f},
    cPictureRow{.id = CMP_WATER, .picture = L"water.png", .at = CentreAt(-0.1684f, 0.2165f),
                .flags = kHidden | kNoHit, .alpha = 0.0f},
    cPictureRow{.id = 233, .picture = L"water_mask.png", .at = CentreAt(0.0f, -0.0541f), .flags = kNoHit},
    cPickupRow{.item = ITEM_MEDALLION, .picture = L"medallion.png", .at = CentreAt(kMedallion.x, kMedallion.y),
               .flags = kLinear | kDisabled, .click = EV_SCENE_29_TAKE_MEDALLION, .takenBit = BIT_MEDALLION_TAKEN,
               .clearMinigame = MINIGAME_ARBOUR},
    cSparkleRow{.window = SPARKLE_MEDALLION, .target = ITEM_MEDALLION, .at = kMedallion, .postNow = false,
                .scale = 1.0f},
};

// Kept apart from kArbourRows because BuildMenus adds the flames between the two, which puts the
// bucket, the foreground and the frame in front of the fire. The cInMenuRow entries go on filling
// menus that earlier tables created, so this table cannot be built first.
constexpr cBuildRow kArbourFront[] = {
    cInMenuRow{kArbour},
    cPictureRow{.id = CMP_BUCKET, .picture = L"bucket.png", .at = CentreAt(-0.1684f, -0.0992f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_ARBOUR_LIGHT, .picture = L"light_fire_in_arbore.png", .at = OnPixel(512, 330),
                .flags = kNoHit},
    cPictureRow{.id = 201, .picture = L"arbore_over_bg.png", .at = OnPixel(512, 330), .flags = kNoHit},
    cFrameRow{.width = 534, .height = 540, .look = &kArbourFrame},
    cEmitterRow{.id = CMP_SMOKE, .picture = L"smoke.png", .life = {1.1f, 2.5f}, .startSize = {0.1f, 0.15f},
                .endSize = {0.15f, 0.2f}, .speedMin = {0.08f, 0.05f}, .speedMax = {0.08f, 0.25f},
                .fade = {0.4f, 0.5f}, .burstPeriod = 1.0f, .rate = 100, .colour = {100.0f, 100.0f, 110.0f},
                .alpha = 0.25f, .flags = kNormalBlend, .points = {L"emitter.txt", L"emitter0"}},
    // The rain's rings on the garden's water.
    cInMenuRow{kGarden},
    cEmitterRow{.id = CMP_RINGS_A, .picture = L"rainCircle.png", .life = {0.75f, 1.0f}, .startSize = {0.001f, 0.025f},
                .endSize = {0.05f, 0.1f}, .fade = {0.1f, 0.8f}, .burstPeriod = 1.0f, .rate = 2,
                .colour = {160.0f, 145.0f, 120.0f}, .alpha = 0.65f, .flags = kNormalBlend | kLinear,
                .points = {L"emitter.txt", L"emitter6"}},
    cEmitterRow{.id = CMP_RINGS_B, .picture = L"rainCircle.png", .life = {0.5f, 0.75f}, .startSize = {0.001f, 0.025f},
                .endSize = {0.025f, 0.05f}, .fade = {0.1f, 0.8f}, .burstPeriod = 1.0f, .rate = 4,
                .colour = {170.0f, 150.0f, 110.0f}, .alpha = 0.65f, .flags = kNormalBlend | kLinear,
                .points = {L"emitter.txt", L"emitter7"}},
};

// Built after the rain is set up, so the grass and the drops picture stand in front of it.
constexpr cBuildRow kGardenFront[] = {
    cInMenuRow{kGarden},
    cPictureRow{.id = 2299, .picture = L"over_drops.png", .at = CentreAt(0.0f, -0.4811f), .flags = kNoHit},
    cMeshRow{.id = CMP_GRASS, .picture = L"grass.png", .grid = 2, .at = CentreAt(0.0f, -0.4751f), .flags = kLinear},
};

// The small flames left by the fire, around its middle.
constexpr Vec2 kSmallFlames[] = {{-0.0631f, 0.1113f}, {-0.018f, 0.1263f}, {0.0271f, 0.0962f},
                                 {0.0722f, 0.1263f},  {-0.0481f, 0.0511f}, {-0.003f, 0.0361f},
                                 {0.0421f, 0.0511f},  {-0.0631f, 0.006f},  {0.0647f, 0.006f}};
// Speed, amplitude and border of each small flame's ripple.
constexpr float kFlameRipples[9][3] = {{18, 0.04f, 0}, {22, 0.03f, 1}, {17, 0.04f, 0}, {13, 0.05f, 0}, {20, 0.03f, 0},
                                       {15, 0.05f, 0}, {15, 0.06f, 0}, {22, 0.06f, 0}, {18, 0.04f, 0}};

// Applies both when the fourth dig sets the bit and when a later visit restores it. During the dig
// the last stage and the garden's hole are already showing, so showing them again changes nothing;
// after a reload they are hidden again and need these rows.
constexpr cEffect kDugOut[] = {Enable(kHole, ITEM_SLEDGEHAMMER), Show(kHole, ITEM_SLEDGEHAMMER),
                               Show(kHole, CMP_STAGE_FIRST + 2), Show(kGarden, CMP_HOLE),
                               SparkleOf(kHole, SPARKLE_SLEDGEHAMMER), Disable(kHole, CMP_DIG_SPOT)};
// The rows marked OnRestore are held back during the pour itself, because FireOut enables the
// medallion and posts its sparkle once the water has reached the fire. Without the mark the
// medallion could be taken while the bucket is still rising.
constexpr cEffect kFireOut[] = {Hide(kGarden, CMP_FIRE), Disable(kArbour, CMP_FIRE_SPOT),
                                Enable(kArbour, ITEM_MEDALLION).OnRestore(),
                                SparkleOf(kArbour, SPARKLE_MEDALLION).OnRestore(), SceneStep(kStepFireOut).OnRestore()};

// Starts the crackle on entering a room whose fire still burns, by way of FireBurns.
constexpr cEffect kFireBurns[] = {SceneStep(kStepFireBurns).OnRestore()};

// The last two rules are opposites, so a restored room runs either FireIsOut or FireBurns, not
// both.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_DUG_OUT), {}, kDugOut},
    {IsSet(BIT_FIRE_OUT), {}, kFireOut},
    {IsClear(BIT_FIRE_OUT), {}, kFireBurns},
};

constexpr Vec2 kHoleSpot = MiddleOf(kHoleSpotHit), kArbourSpot = MiddleOf(kArbourSpotHit);
// The found, used and notUsed conditions follow the order of play. For example, a shovel that is
// held but not spent points at the dig spot; once the fourth dig spends it, the next row points at
// the sledgehammer in the same close-up. The ball's row depends on nothing but the ball.
constexpr cHintRow kHints[] = {
    {.found = ITEM_SHOVEL, .notUsed = ITEM_SHOVEL, .menu = kGarden, .spot = kHoleSpot, .closeUp = kHole,
     .inside = MiddleOf(kDigHit)},
    {.notFound = ITEM_SLEDGEHAMMER, .used = ITEM_SHOVEL, .menu = kGarden, .spot = kHoleSpot, .closeUp = kHole,
     .inside = kSledgehammer},
    {.notFound = ITEM_BALL_1, .menu = kGarden, .spot = kArbourSpot, .closeUp = kArbour, .inside = kBall},
    {.found = ITEM_BUCKET_WATER, .notUsed = ITEM_BUCKET_WATER, .menu = kGarden, .spot = kArbourSpot,
     .closeUp = kArbour, .inside = MiddleOf(kFireHit)},
    {.notFound = ITEM_MEDALLION, .used = ITEM_BUCKET_WATER, .menu = kGarden, .spot = kArbourSpot, .closeUp = kArbour,
     .inside = kMedallion},
};

// The smoke's stop and the radio check that may still be queued reach no
// other room's handler; only the rain is cancelled.
constexpr int kCancelled[] = {EV_SCENE_29_RAIN_ON, EV_SCENE_29_RAIN_OFF};

constexpr cIdRange kOwnIds[] = {{120079, 120088}, {120090, 120095}, {108173, 108173}};

// The way back leads to scene 28, while the way on is the CMP_EXIT hot spot, which posts
// EV_GOTO_SCENE_30 once the door is open. The rules, hints and cancelled events take effect by
// being named here.
constexpr cSceneValues kValues{
    .scene = 29,
    .mapPage = 3,
    .mainMenu = kGarden,
    .backTarget = EV_GOTO_SCENE_28,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_10_YARD,
    .moodAt = eMoodAt::First,
    .leaveSound = 4,
    .folder = L"data/scene29/",
    .mapQueryLine = 1,
    .firstVisitScript = L"data/scripts/29.xml",
    .firstVisitHost = FIRST_VISIT_HOST,
    .cancelOnUnload = kCancelled,
    .rules = kRules,
    .hints = kHints,
    .ownIds = kOwnIds,
};


}  // namespace

// Three kinds of event arrive here: clicks named in the row tables, the scene's own events posted
// by code or by a finished animation, and general events such as rain or a closed reward. The
// relays turn general events into the scene's own; the radio check waits half a second after a
// reward closes.
const cHandlerRow cScene29::kHandlers[] = {
    On(EV_SCENE_29_OPEN_DOOR, &cScene29::OpenDoor),
    On(EV_SCENE_29_OPEN_HOLE_ZOOM, &cScene29::OpenHoleZoom),
    On(EV_SCENE_29_OPEN_ARBOUR_ZOOM, &cScene29::OpenArbourZoom),
    On(EV_SCENE_29_DIG, &cScene29::Dig),
    On(EV_SCENE_29_POUR_WATER, &cScene29::PourWater),
    On(EV_SCENE_29_BUCKET_UP, &cScene29::BucketUp),
    On(EV_SCENE_29_BUCKET_AWAY, &cScene29::BucketAway),
    On(EV_SCENE_29_WATER_MOVE, &cScene29::WaterMove),
    On(EV_SCENE_29_WATER_FLOW, &cScene29::WaterFlow),
    On(EV_SCENE_29_FIRE_OUT, &cScene29::FireOut),
    On(EV_SCENE_29_SMOKE_STOP, &cScene29::SmokeStop),
    On(EV_SCENE_29_RAIN_ON, &cScene29::RainOn),
    On(EV_SCENE_29_RAIN_OFF, &cScene29::RainOff),
    On(EV_SCENE_29_RADIO_CHECK, &cScene29::RadioCheck),
    On(EV_SCENE_29_TAKE_SLEDGEHAMMER, &cScene29::SledgehammerTaken),
    On(EV_SCENE_29_TAKE_BALL, &cScene29::BallTaken),
    On(EV_SCENE_29_TAKE_MEDALLION, &cScene29::MedallionTaken),
    On(EV_RAIN_START, &cScene29::RainStart),
    Relay(EV_RAIN_STOP, EV_SCENE_29_RAIN_OFF),
    RelayLater(EV_REWARD_CLOSED, EV_SCENE_29_RADIO_CHECK, 0.5f),
    On(EV_IDLE_TICK, &cScene29::IdleTick),
    OnStep(kStepFireOut, &cScene29::FireIsOut),
    OnStep(kStepFireBurns, &cScene29::FireBurns),
};

cScene29::cScene29() : cSceneCartridge(kValues, kHandlers) {}

// Adds slow and fast waves to a base of 0.5 so that the light does not visibly repeat. With these
// weights the result stays between about 0.52 and 0.98, so the glow never goes dark; at t = 0 it
// is about 0.85. The cap keeps it a valid alpha if a weight is raised.
float cScene29::FireFlicker(float t) {
  const float f = 0.5f + (std::sin(15.0f * t) + 1.0f) * 0.15f / 4.0f + (std::sin(20.0f * t) + 1.0f) * 0.25f / 4.0f +
                  (std::sin(t) + 1.0f) * 0.2f / 4.0f + (std::cos(5.5f * t) + 1.0f) * 0.3f / 4.0f +
                  (std::cos(t) + 2.0f) * 0.05f / 4.0f + (std::cos(t) + 0.15f) * 0.05f / 4.0f;
  return std::min(f, 1.0f);
}

// ---------------------------------------------------------------- Load

void cScene29::BuildMenus() {
  Build(kGardenRows);
  Build(kHoleRows);
  Build(kArbourRows);
  // Added by hand between the two arbour tables, so that it covers the ball and the medallion but
  // stays behind the foreground.
  if (cAnimatedWindowUV2* flame =
          AddAtlasStrip(kArbour, 0, CMP_ARBOUR_FIRE, Tex(L"flame_arbore.jpg"), Vec2(0.0f, 0.0f), 1.8f)) {
    Vec2 centre;
    VirtualToWorld(&centre, 512, 330);
    flame->SetCenter(centre);
    flame->SetLoop(true);
    flame->Restart();
    flame->SetRenderStates(kRenderAdditive);
  }
  cGUIManager* gui = Gui();
  for (int i = 0; i < SMALL_FLAMES; ++i) {
    cMesh* flame = gui->AddMesh(kArbour);
    if (!flame) continue;
    // Flame 1 alone has its own picture, and it is also the one whose row in kFlameRipples has a
    // border of 1. Keep the two in step when reordering the flames.
    cTexture* picture = Tex(i == 1 ? L"flame_arbore_small_1.png" : L"flame_arbore_small_0.png");
    const Vec2 size = GetTextureWorldSize(picture);
    // Each mesh is a quarter of its picture's width and height.
    flame->Create(0, CMP_SMALL_FLAME_FIRST + i, picture, Vec2(0.0f, 0.0f), Vec2(size.x / 4.0f, size.y / 4.0f), 6);
    flame->SetCenter(kSmallFlames[i]);
    // Transparent until the fire is out; from then on UpdateScene drives the alpha.
    flame->SetAlpha(0.0f);
  }
  Build(kArbourFront);
  SetupSceneRain(rain, kGarden, kRain, Path(L"rain.txt"));
  Build(kGardenFront);
  // The grass and the ripples take hold of meshes by id, so they must be set up after the tables
  // and the loop that create those meshes.
  grass.SetupMode200(Mesh(kGarden, CMP_GRASS), -0.06f);
  GridFlipbook(kGarden, CMP_FIRE)->SetLoop(true);
  GridFlipbook(kGarden, CMP_FIRE)->Restart();
  ripples[0].Setup(Mesh(kGarden, CMP_MIRROR), {0.0f, 0.0962f}, 100000.0f, 4.0f, 0.02f, 1.0f, 1);
  ripples[1].Setup(Mesh(kGarden, CMP_TREE_A), {0.1624f, 0.0f}, 2048.0f, 0.2f, 1.0f, 1.0f, 1);
  ripples[2].Setup(Mesh(kGarden, CMP_TREE_B), {-0.2436f, 0.0f}, 2048.0f, 0.5f, 0.1f, 1.0f, 1);
  // Flame i uses ripple 3 + i, after the mirror and the two trees, so the array needs SMALL_FLAMES
  // + 3 places, and kSmallFlames and kFlameRipples need a row for each flame. For i = 1 that is
  // ripples[4] with speed 22, amplitude 0.03 and border 1.
  for (int i = 0; i < SMALL_FLAMES; ++i)
    ripples[3 + i].Setup(Mesh(kArbour, CMP_SMALL_FLAME_FIRST + i), kSmallFlames[i], 1000.0f, kFlameRipples[i][0],
                         kFlameRipples[i][1], 1.0f, int(kFlameRipples[i][2]));
}

// ---------------------------------------------------------------- Activate

void cScene29::ResetVisitState() { dig = 1; }

void cScene29::ActivateScene() {
  RequestRain();
  // Each point has the x of its picture in kGardenRows and a y below the picture's centre, so a
  // picture that is moved there needs its point moved here.
  swings[0].Start(Component(kGarden, CMP_TREE_B), {-0.2436f, -0.1894f}, 0.03f, 0.0f, 1.3f, 14);
  swings[1].Start(Component(kGarden, CMP_TREE_A), {0.1624f, -0.1894f}, -0.015f, 0.0f, 1.0f, 10);
  swings[2].Start(Component(kGarden, CMP_TREE_C), {-0.5443f, -0.2255f}, 0.01f, -0.01f, 1.0f, 14);
  swings[3].Start(Component(kGarden, CMP_BUSH), {0.5834f, -0.5353f}, 0.05f, 0.0f, 1.5f, 10);
  cSoundEngine& sound = Sound();
  // Stopped first, so that entering again does not lay a second loop over one still playing.
  sound.StopSound(SND_GARDEN_LOOP, 0.0f);
  sound.PlaySound(SND_GARDEN_LOOP, 0.75f, 0.0f, 0.0f, 0, true);
  // Catches a radio line that fell due on an earlier visit but was not played; RadioCheck returns
  // at once if there is none.
  Post(EV_SCENE_29_RADIO_CHECK);
}

// The fire burns: its crackle, quiet until the arbour is looked into.
void cScene29::FireBurns() {
  cSoundEngine& sound = Sound();
  sound.StopSound(SND_FIRE_LOOP, 0.0f);
  // Starts at 0.25, the level UpdateScene keeps while the arbour is closed, so there is no jump in
  // volume.
  sound.PlaySound(SND_FIRE_LOOP, 0.25f, 0.0f, 0.0f, 0, true);
}

// A revisit after the fire: the arbour's flame fades away, the small ones in.
void cScene29::FireIsOut() {
  // BuildMenus starts the large flame afresh on each load, so a room whose fire is out has to fade
  // it away again, as FireOut did during the pour.
  Fade(kArbour, CMP_ARBOUR_FIRE, 1.0f, 0.0f, 0.2f);
  for (int i = 0; i < SMALL_FLAMES; ++i) Fade(kArbour, CMP_SMALL_FLAME_FIRST + i, 0.0f, 1.0f, 0.2f);
}

// ---------------------------------------------------------------- Update

void cScene29::UpdateScene(float t) {
  cSoundEngine& sound = Sound();
  if (sound.IsSoundPlaying(SND_FIRE_LOOP))
    sound.SetSoundVolume(SND_FIRE_LOOP, Gui()->IsMenuShown(kArbour) ? 1.0f : 0.25f);
  rain.Update();
  for (cVFXSwing& swing : swings) swing.Update();
  // One value for each light per call, so the parts of the same fire brighten and dim together.
  const float lamp = LampFlicker(t), fire = FireFlicker(t);
  Component(kGarden, CMP_FIRELIGHT)->SetAlpha(fire);
  Component(kGarden, CMP_FIRE_GLOW)->SetAlpha(fire);
  // From the pour on, the small flames flicker in the arbour instead of its light.
  if (Bit(BIT_FIRE_OUT))
    for (int i = 0; i < SMALL_FLAMES; ++i) Component(kArbour, CMP_SMALL_FLAME_FIRST + i)->SetAlpha(lamp);
  else
    Component(kArbour, CMP_ARBOUR_LIGHT)->SetAlpha(fire);
  for (cVFXMeshRipple& ripple : ripples) ripple.Update();
  // Comes after the swings have moved, so the grass follows the tree's angle of this frame and not
  // the last one.
  grass.Update(Component(kGarden, CMP_TREE_C)->GetRotation());
}

// ---------------------------------------------------------------- events

void cScene29::IdleTick() { AnswerIdleTick(); }

// Once, after the sledgehammer has been taken.
void cScene29::RadioCheck() {
  // Called on entry and after a reward closes, so it may run many times. The line waits until the
  // hole is dug out and the sledgehammer taken, and BIT_RADIO_PLAYED stops a second playing.
  if (!Found(ITEM_SLEDGEHAMMER) || !Bit(BIT_DUG_OUT) || !Bit(BIT_RADIO_DUE) || Bit(BIT_RADIO_PLAYED)) return;
  SetOwnBit(BIT_RADIO_DUE);
  SetOwnBit(BIT_RADIO_PLAYED);
  PostRadioLine(RADIO_LINE_HAMMER, CMP_RADIO_LIGHT, kGarden);
}

void cScene29::OpenDoor() {
  RestartSound(SND_DOOR);
  Component(kGarden, CMP_DOOR_CLOSED)->SetVisible(false)->SetEnabled(false);
  Component(kGarden, CMP_DOOR_OPEN)->SetVisible(true);
  Component(kGarden, CMP_EXIT)->SetEnabled(true);
  // The tables build the door closed on each load, so the three changes are also recorded for
  // later visits.
  KeepState(kGarden, CMP_DOOR_OPEN, true, true, 1.0f);
  KeepState(kGarden, CMP_EXIT, true, true, 1.0f);
  KeepState(kGarden, CMP_DOOR_CLOSED, false, false, 1.0f);
}

void cScene29::OpenHoleZoom() {
  Screen().FullInput();
  OpenCloseUp(kHole);
  // Needs no condition: taking the sledgehammer clears this mark and retires the hot spot that
  // leads here.
  Record()->SetMapMinigame(MINIGAME_HOLE);
}

void cScene29::OpenArbourZoom() {
  Screen().FullInput();
  OpenCloseUp(kArbour);
  // The ball may still be waiting after the medallion is taken, so the arbour can be opened again;
  // the check keeps the cleared mark from coming back.
  if (!Bit(BIT_MEDALLION_TAKEN)) Record()->SetMapMinigame(MINIGAME_ARBOUR);
}

// ---------------------------------------------------------------- digging

// Four digs in one visit uncover the sledgehammer; the shovel stays on the
// cursor until the fourth uses it up. Digs of a visit left early are lost.
void cScene29::Dig() {
  // With dig starting at 1 and DIGS at 4, the first dig shows stage 0 and the garden's hole, the
  // second swaps stage 0 for 1, and the third swaps 1 for 2. The fourth skips this block and
  // finishes the job.
  if (dig < DIGS) {
    KeepHeldItemHeld();
    if (dig == 1) Component(kGarden, CMP_HOLE)->SetVisible(true);
    if (dig > 1) Component(kHole, CMP_STAGE_FIRST + dig - 2)->SetVisible(false);
    Component(kHole, CMP_STAGE_FIRST + dig - 1)->SetVisible(true);
    ++dig;
    return;
  }
  // The slot row is set to keep the shovel, so it has to be spent here. The hints watch for this
  // as well.
  Post(EV_HELD_ITEM_USED);
  SetOwnBit(BIT_DUG_OUT);  // the sledgehammer shows, the spot retires
  // Only marks the radio line as due; RadioCheck holds it until the sledgehammer has been taken.
  SetOwnBit(BIT_RADIO_DUE);
}

void cScene29::SledgehammerTaken() {
  // The pickup row closes the close-up itself, so only the garden's hot spot is left to retire,
  // now and for later visits.
  Component(kGarden, CMP_HOLE_SPOT)->SetEnabled(false);
  KeepState(kGarden, CMP_HOLE_SPOT, false, false, 0.0f);
}

// The arbour closes for good once both the ball and the medallion are gone
// (the interface hides an item as it is taken).
void cScene29::ArbourEmptied(int other) {
  // The argument is the item that was not just taken. While it is still visible the arbour has to
  // stay open, which includes a medallion still lying behind the fire.
  if (Component(kArbour, other)->IsVisible()) return;
  Post(EV_CLOSE_CLOSEUP);
  Component(kGarden, CMP_ARBOUR_SPOT)->SetEnabled(false);
  KeepState(kGarden, CMP_ARBOUR_SPOT, false, false, 0.0f);
}

// ---------------------------------------------------------------- the fire

// The water taken (the kit set the bit: the big fire goes, the spot retires).
void cScene29::PourWater() {
  // Starts two chains side by side. The bucket goes from BucketUp to BucketAway, and the water
  // from WaterMove through WaterFlow to FireOut, about 0.6 seconds after the pour (0.2 to move,
  // 0.4 to turn). Each link is posted by the animation before it.
  Component(kArbour, CMP_BUCKET)->SetVisible(true);
  Post(EV_SCENE_29_BUCKET_UP);
  Post(EV_SCENE_29_WATER_MOVE);
  Sound().StopSound(SND_FIRE_LOOP, 0.5f);
}

// Starts from where the component is now, so moves can follow one another without a jump. An end
// event of -1 means that nothing follows. Without a transform no move starts and no end event
// comes, which would break off the pour's chain.
void cScene29::Move(int menu, int id, Vec2 to, float seconds, int ease, int endEvent) {
  iGUIComponent* c = Component(menu, id);
  Vec2 from = CentreOf(c);
  if (cGUITransform* move = c->GetTransform()) move->MoveTo(from, to, seconds, endEvent, ease, true);
}

void cScene29::Fade(int menu, int id, float from, float to, float seconds) {
  if (cGUITransform* fade = Component(menu, id)->GetTransform()) fade->Fade(from, to, seconds, -1, 0);
}

void cScene29::BucketUp() {
  Move(kArbour, CMP_BUCKET, {-0.1571f, 0.1802f}, 0.5f, kEaseCubicInOut, EV_SCENE_29_BUCKET_AWAY);
}

// Brings the water to the bucket's mouth while it is still hidden, so this move is not seen.
void cScene29::WaterMove() {
  Move(kArbour, CMP_WATER, {-0.0459f, 0.1902f}, 0.2f, kEaseCubicInOut, EV_SCENE_29_WATER_FLOW);
}

void cScene29::WaterFlow() {
  iGUIComponent* water = Component(kArbour, CMP_WATER);
  // The row builds the water both hidden and with zero alpha, so it must be made visible before
  // the fade can show.
  water->SetVisible(true);
  Fade(kArbour, CMP_WATER, 0.0f, 1.0f, 0.2f);
  // The water turns by 60 degrees and the bucket tips by 45. The water's turn, not its longer
  // move, triggers FireOut: the move lasts 0.6 seconds and the turn 0.4, so the remaining 0.2
  // seconds of travel match the fade that FireOut gives it.
  if (cGUITransform* turn = water->GetTransform()) turn->RotateBy(-1.0471976f, 0.4f, EV_SCENE_29_FIRE_OUT, 0);
  if (cGUITransform* tip = Component(kArbour, CMP_BUCKET)->GetTransform()) tip->RotateBy(-0.7853982f, 0.2f, -1, 0);
  Move(kArbour, CMP_WATER, {0.0068f, 0.0729f}, 0.6f, 0, -1);
}

void cScene29::BucketAway() {
  Move(kArbour, CMP_BUCKET, {-0.1511f, -0.1827f}, 1.0f, kEaseCubicInOut, -1);
  Fade(kArbour, CMP_BUCKET, 1.0f, 0.0f, 1.2f);
  // Fades from the current alpha because the flicker may have left it at any level. UpdateScene
  // stopped writing this light when BIT_FIRE_OUT was set, so the fade is not overwritten.
  Fade(kArbour, CMP_ARBOUR_LIGHT, Component(kArbour, CMP_ARBOUR_LIGHT)->GetAlpha(), 0.0f, 1.0f);
}

void cScene29::FireOut() {
  Fade(kArbour, CMP_WATER, 1.0f, 0.0f, 0.2f);
  Fade(kArbour, CMP_ARBOUR_FIRE, 1.0f, 0.0f, 0.2f);
  cEmitter* smoke = Emitter(kArbour, CMP_SMOKE);
  smoke->Start();
  Fade(kArbour, CMP_SMOKE, 1.0f, 0.25f, 6.0f);
  // Emission ends halfway through the six-second fade, leaving the last puffs to thin out by
  // themselves.
  Post(EV_SCENE_29_SMOKE_STOP).After(3.0f);
  PostSparkleOf(kArbour, SPARKLE_MEDALLION);
  // The live counterpart of the OnRestore rows in kFireOut; a change to one belongs in the other.
  Component(kArbour, ITEM_MEDALLION)->SetEnabled(true);
}

void cScene29::SmokeStop() { Emitter(kArbour, CMP_SMOKE)->Stop(); }

// ---------------------------------------------------------------- rain

void cScene29::RainStart(const cEvent& e) { AnswerRainStart(EV_SCENE_29_RAIN_ON, -1, e.desc); }

// The falling rain and both sets of rings on the water start together here and stop together in
// RainOff, so a new rain effect belongs in both.
void cScene29::RainOn() {
  rain.Start();
  Emitter(kGarden, CMP_RINGS_A)->Start();
  Emitter(kGarden, CMP_RINGS_B)->Start();
}

void cScene29::RainOff() {
  rain.Stop();
  Emitter(kGarden, CMP_RINGS_A)->Stop();
  Emitter(kGarden, CMP_RINGS_B)->Stop();
}

REGISTER_CARTRIDGE(cScene29, cScene29::CART_SCENE_29)
