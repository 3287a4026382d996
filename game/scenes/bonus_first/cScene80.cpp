/*
 * Builds an outdoor night square with rain, lightning, rats and wind, plus four close-ups reached
 * from it: a door lock, a ticket booth, a mechanical hand and a rhombus lock. The constant tables
 * describe pictures, hot spots, hints and timers; BuildMenus turns them into menus and AfterBuild
 * attaches the mesh effects. Saved bits carry progress: kRules maps them to effects and scene
 * steps, and kHandlers sends steps and queued events to methods. ActivateScene starts the timed
 * chains, which keep themselves going by posting their own next event, and UpdateScene drives what
 * changes frame by frame. The lightningOn flag is shared by the rules, the radio intro and the
 * thunder.
 */
#include "game/scenes/bonus_first/cScene80.h"

#include "game/scenes/bonus_first/Scene80Tables.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene80;
using namespace scene80tables;

namespace {

constexpr int kSpeechBar = 103194;  // the radio's speech bar: no idle remark over it
// Seconds per frame. Lightning multiplies it by the number of frames it has laid, so the strip and
// its done event end together.
constexpr float kLightningFrame = 0.1f;

// Additive blending adds nothing where a picture is black, which is why the light pictures can be
// JPEGs without an alpha channel.
constexpr unsigned kGlow = kAdditive | kLinear;
constexpr cRainLook kRain{.emitterId = CMP_RAIN, .dropsPerSecond = 290, .splashScale = 0.3f,
                          .firstSplashId = CMP_SPLASHES, .splashTime = 0.25f, .splashLife = 0.5f,
                          .dropAlpha = 0.35f, .splashAlpha = 0.8f};
constexpr const wchar_t* kLeafPictures[] = {L"l0.png", L"l1.png", L"l2.png", L"l3.png",
                                             L"l4.png", L"l5.png", L"l6.png", L"l7.png"};
// LeavesFall starts a fall every 15 s, longer than the 7 s given here.
constexpr cLeavesLook kLeaves{.firstLeafId = CMP_LEAVES, .scale = 0.85f, .jitter = {1.5f, 0.75f},
                              .fallDuration = 7.0f, .pictures = kLeafPictures};

// The lamps of the square (and the hand close-up's light) flicker with the
// common lamp; the lamp by the tree and the tree's lamp with a slower one.
constexpr cLightTarget kLamps[] = {{CMP_CAROUSEL_LIGHT}, {CMP_LEFT_LIGHT}, {CMP_BULBS_0},
                                   {CMP_BULBS_1},        {CMP_BULBS_2},    {CMP_HAND_FLASH, 1.0f, kHand}};
constexpr cLightTarget kLamps2[] = {{CMP_LAMP_LIGHT}, {CMP_TREE_LAMP}};
// Goes with kLamps2 in the last row of kSquareF. The kLamps row there names no lamp and so takes
// the row's default one.
constexpr cLampFlicker kLamp2{.base = 0.5f, .lastTerm = 0.12f, .rates = {15.0f, 12.0f, 3.0f, 1.2f, 1.0f, 1.0f},
                              .weights = {0.1f, 0.15f, 0.2f, 0.25f, 0.05f, 0.025f}};

// ---------------------------------------------------------------- the square

constexpr cBuildRow kSquareA[] = {
    cMenuRow{kRoom},
    cHotspotRow{.id = CMP_EXIT_81, .hit = {-0.74f, 0.25f, -0.5f, -0.25f}, .click = EV_GOTO_SCENE_81,
                .hover = EV_CURSOR_NORTHWEST},
    cHotspotRow{.id = CMP_EXIT_82, .hit = {-0.02f, 0.3f, 0.18f, 0.04f}, .click = EV_GOTO_SCENE_82,
                .hover = EV_CURSOR_NORTH},
    cPictureRow{.id = 10, .picture = L"sky.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.png", .at = AtOrigin(), .flags = kWrap | kLinear},
    cPictureRow{.id = 12, .picture = L"railRoad.png", .at = AtPixel(0, 120)},
};
// Strips go through Strips() and not Build(), so they need tables of their own. BuildMenus puts
// this one between kSquareA and kSquareB.
constexpr cStripRow kSquareStrips[] = {
    {.menu = kRoom, .id = CMP_WHEEL, .picture = L"wheelAnim.png", .at = OnPixel(200, 150), .duration = 3.5f,
     .loop = true, .playing = true},
};
constexpr cRun kRatARuns[] = {{0, 49}, {49, 49}};
constexpr cRun kRatBRuns[] = {{0, 39}, {39, 39}};
// These runs hold until the first strike: Lightning clears the frames and lays its own from frames
// 0, 1 and 2 of the same picture.
constexpr cRun kLightningARuns[] = {{0, 2}};
// Flash B shares the picture with flash A but uses frames 3, 4 and 5, the numbers LightningB
// passes.
constexpr cRun kLightningBRuns[] = {{3, 5}};
// Both rats start hidden; RatA and RatB show them in turn. The durations also set the timing of
// the chain, because both methods read GetDuration to decide when the next event is due.
constexpr cStripRow kSquareStripsB[] = {
    {.menu = kRoom, .id = CMP_RAT_A, .picture = L"ratAnim0.png", .at = OnPixel(700, 640), .duration = 5.0f,
     .runs = kRatARuns, .reverse = true, .hidden = true},
    {.menu = kRoom, .id = CMP_RAT_B, .picture = L"ratAnim1.png", .at = OnPixel(860, 660), .duration = 5.0f,
     .runs = kRatBRuns, .reverse = true, .hidden = true},
};
// The 0.3 s duration is replaced at each strike, when Lightning sets one that fits the frames it
// laid.
constexpr cStripRow kLightningStrips[] = {
    {.menu = kRoom, .id = CMP_LIGHTNING_A, .picture = L"lightningAnim.png", .at = OnPixel(300, 80), .duration = 0.3f,
     .runs = kLightningARuns, .hidden = true},
    {.menu = kRoom, .id = CMP_LIGHTNING_B, .picture = L"lightningAnim.png", .at = OnPixel(760, 70), .duration = 0.3f,
     .runs = kLightningBRuns, .hidden = true},
};
// The order matters: place i belongs to component CMP_WATER_0 + i, and kRipples repeats the same
// four points as the centres of the ripples. Move a puddle in both tables.
constexpr cPlace kWaterPlaces[] = {CentreAt(-0.3721f, -0.5104f), CentreAt(-0.3f, 0.0549f), CentreAt(-0.1872f, 0.0429f),
    CentreAt(0.1962f, 0.1782f)};
// JoinRows is needed because Rows yields several rows, one for each water place. The cInMenuRow
// goes on with the menu that kSquareA created, so kSquareA has to be built first. The open gate
// stays hidden until the kGateOpen effect shows it.
constexpr auto kSquareB = JoinRows(
    cInMenuRow{kRoom},
    cPictureRow{.id = 14, .picture = L"skyShadow.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear},
    cMeshRow{.id = CMP_TREE, .picture = L"tree.png", .grid = 16, .at = At(-0.77f, 0.55f)},
    cPictureRow{.id = 16, .picture = L"back0.png", .at = AtOrigin()},
    cPictureRow{.id = 17, .picture = L"back1.jpg", .at = AtOrigin(512)},
    Rows<L"water%d.png">(cMeshRow{.id = CMP_WATER_0, .grid = 8, .flags = kLinear}, kWaterPlaces),
    cPictureRow{.id = CMP_OPEN_GATE, .picture = L"door.png", .at = CentreAt(0.2503f, -0.109f), .flags = kHidden}
);
// Three pictures here mirror progress made in the close-ups: the side door is shown until its lock
// is open, while the room ticket and the counter door stay hidden until kCoinIn and kHandOpen show
// them.
constexpr cBuildRow kSquareC[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = 1020, .picture = L"ratMask.png", .at = OnPixel(780, 680)},
    cPictureRow{.id = 21, .picture = L"mask0.png", .at = AtPixel(0, 560)},
    cPictureRow{.id = 22, .picture = L"mask1.png", .at = AtPixel(400, 620)},
    cPictureRow{.id = 23, .picture = L"mask2.png", .at = AtPixel(760, 600)},
    cMeshRow{.id = CMP_CLOTH, .picture = L"cortMaterial.png", .grid = 16, .at = CentreAt(0.321f, -0.4759f),
             .flags = kLinear},
    cPictureRow{.id = CMP_SIDE_DOOR, .picture = L"doorRight.png", .at = CentreAt(0.5631f, -0.1827f)},
    cPictureRow{.id = CMP_ROOM_TICKET, .picture = L"ticket.png", .at = CentreAt(-0.0413f, -0.16f), .flags = kHidden},
    cPictureRow{.id = CMP_COUNTER_DOOR, .picture = L"doorCounter.png", .at = CentreAt(-0.124f, -0.06f),
                .flags = kHidden},
    cPictureRow{.id = CMP_CAROUSEL_LIGHT, .picture = L"lightCaroussel.jpg", .at = OnPixel(600, 250),
                .size = Scaled(2.0f), .flags = kGlow | kNoHit},
    cPictureRow{.id = 29, .picture = L"shadow.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear | kNoHit},
};
// Each string of bulbs is two meshes at one place, an unlit base and the lit bulbs over it. Only
// the lit mesh is in kLamps, so the lamps can dim without the string vanishing. The flash starts
// at alpha 0 and is unseen until FlashPulse fades it in.
constexpr cBuildRow kSquareD[] = {
    cInMenuRow{kRoom},
    cMeshRow{.id = CMP_FLAGS, .picture = L"flags.png", .grid = 16, .at = CentreAt(-0.1346f, 0.2218f), .flags = kLinear},
    cMeshRow{.id = CMP_BULBS_BASE_0, .picture = L"lightBulbsBase0.png", .grid = 8, .at = CentreAt(-0.3f, -0.3616f),
             .flags = kLinear},
    cMeshRow{.id = CMP_BULBS_0, .picture = L"lightBulbs0.png", .grid = 8, .at = CentreAt(-0.3f, -0.3616f),
             .flags = kLinear},
    cPictureRow{.id = 34, .picture = L"pilon.png", .at = CentreAt(-0.46f, -0.2f)},
    cMeshRow{.id = CMP_BULBS_BASE_1, .picture = L"lightBulbsBase1.png", .grid = 8, .at = CentreAt(-0.1f, 0.3736f),
             .flags = kLinear},
    cMeshRow{.id = CMP_BULBS_1, .picture = L"lightBulbs1.png", .grid = 8, .at = CentreAt(-0.1f, 0.3736f),
             .flags = kLinear},
    cMeshRow{.id = CMP_BULBS_BASE_2, .picture = L"lightBulbsBase2.png", .grid = 8, .at = CentreAt(0.13f, 0.3736f),
             .flags = kLinear},
    cMeshRow{.id = CMP_BULBS_2, .picture = L"lightBulbs2.png", .grid = 8, .at = CentreAt(0.13f, 0.3736f),
             .flags = kLinear},
    cMeshRow{.id = CMP_BRANCH, .picture = L"branch.png", .grid = 16, .at = CentreAt(0.5135f, -0.4458f),
             .flags = kLinear},
    cMeshRow{.id = CMP_BRANCH_LIGHT, .picture = L"branchLight.png", .grid = 16, .at = CentreAt(0.5135f, -0.4458f),
             .size = Scaled(2.0f), .flags = kLinear},
    cPickupRow{.item = ITEM_GOLF_CLUB, .picture = L"hokeyStick.png", .at = CentreAt(0.114f, -0.36f)},
    cSparkleRow{.window = SPARKLE_GOLF_CLUB, .target = ITEM_GOLF_CLUB, .at = kGolfClubSpot},
    cPictureRow{.id = 42, .picture = L"maskOver0.png", .at = AtPixel(0, 660), .flags = kNoHit},
    cPictureRow{.id = 43, .picture = L"maskOver1.png", .at = AtPixel(330, 700), .flags = kNoHit},
    cPictureRow{.id = 44, .picture = L"maskOver2.png", .at = AtPixel(880, 640), .flags = kNoHit},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenRadioLight.png", .at = OnPixel(90, 600),
                .flags = kHidden | kGlow},
    cPictureRow{.id = CMP_LEFT_LIGHT, .picture = L"leftLight.jpg", .at = OnPixel(150, 300), .size = Scaled(2.0f),
                .flags = kGlow | kNoHit},
    cPictureRow{.id = CMP_LAMP_LIGHT, .picture = L"lampLight.jpg", .at = OnPixel(520, 330), .size = Scaled(2.0f),
                .flags = kGlow | kNoHit},
    cPictureRow{.id = CMP_TREE_LAMP, .picture = L"lightTreeLamp.jpg", .at = OnPixel(900, 420), .size = Scaled(2.0f),
                .flags = kGlow | kNoHit},
    cPictureRow{.id = 49, .picture = L"shadowBottom.png", .at = AtPixel(0, 640), .size = Scaled(2.0f),
                .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_FLASH, .picture = L"flashBottom.png", .at = AtPixel(0, 640), .size = Scaled(2.0f),
                .flags = kLinear | kNoHit, .alpha = 0.0f},
};
// The rain's rings in the puddles, born at the points of the scene's list.
constexpr cBuildRow kSquareE[] = {
    cInMenuRow{kRoom},
    cEmitterRow{.id = CMP_RAIN_RINGS_A, .picture = L"rainCircle.png", .life = {0.75f, 1.0f},
                .startSize = {0.001f, 0.025f}, .endSize = {0.05f, 0.1f}, .fade = {0.1f, 0.8f}, .burstPeriod = 1.0f,
                .rate = 2, .colour = {160.0f, 145.0f, 120.0f}, .alpha = 0.35f, .flags = kNormalBlend | kLinear,
                .points = {L"emitter.txt", L"emitter0"}, .start = true},
    cEmitterRow{.id = CMP_RAIN_RINGS_B, .picture = L"rainCircle.png", .life = {0.5f, 0.75f},
                .startSize = {0.001f, 0.025f}, .endSize = {0.025f, 0.05f}, .fade = {0.1f, 0.8f}, .burstPeriod = 1.0f,
                .rate = 4, .colour = {170.0f, 150.0f, 110.0f}, .alpha = 0.35f, .flags = kNormalBlend | kLinear,
                .points = {L"emitter.txt", L"emitter1"}, .start = true},
};
// The close-up openers; the side door's and the gate's become exits.
constexpr cBuildRow kSquareF[] = {
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_LOCK_DOOR, .hit = {0.48f, 0.02f, 0.65f, -0.38f}, .click = EV_SCENE_80_LOCK_DOOR_CLICKED,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_LOCK_DOOR, .target = CMP_LOCK_DOOR, .at = kSideDoorSpot, .postNow = false},
    cHotspotRow{.id = CMP_BOOTH, .hit = {-0.09f, -0.06f, 0.01f, -0.18f}, .click = EV_SCENE_80_BOOTH_CLICKED,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_BOOTH, .target = CMP_BOOTH, .at = kBoothSpot},
    cHotspotRow{.id = CMP_HAND, .hit = {-0.19f, -0.03f, -0.095f, -0.18f}, .click = EV_SCENE_80_HAND_CLICKED,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_HAND, .target = CMP_HAND, .at = kHandSpot},
    cHotspotRow{.id = CMP_GATE, .hit = {0.19f, 0.02f, 0.31f, -0.24f}, .click = EV_SCENE_80_PUZZLE_DOOR_CLICKED,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_GATE, .target = CMP_GATE, .at = kGateSpot},
    cScrollRow{.id = CMP_CLOUDS, .by = {-200.0f, 0.0f}},
    cSwingRow{.id = CMP_TREE, .pivot = {0.6653f, 0.1691f}, .from = -0.012f, .to = 0.012f},
    cSwingRow{.id = CMP_BRANCH, .pivot = {-0.5375f, -0.1676f}, .from = 0.01f, .to = -0.01f},
    cSwingRow{.id = CMP_BRANCH_LIGHT, .pivot = {-0.5375f, -0.1676f}, .from = 0.01f, .to = -0.01f},
    cFlickerRow{.lights = kLamps},
    cFlickerRow{.lights = kLamps2, .lamp = kLamp2},
};

// The wind on the cloth, the flags, the tree and the bulbs; the puddles' ripples.
struct cWind {
  // Component id in kRoom. AfterBuild looks it up with Mesh(), so it has to name a component built
  // by a cMeshRow, not a plain picture.
  int mesh;
  // Centre of the effect, which need not be the mesh's own place: bulb strings 1 and 2 hang at x
  // -0.1 and 0.13 but share the centre 0.0128, so the wind moves them as one.
  Vec2 centre;
  float amplitude;
};
// Row i sets up bulges[i], and AfterBuild checks the counts at compile time. Meshes that lie on
// each other, such as a bulb string and its base or the branch and its light, need the same centre
// and amplitude here, or they would drift apart.
constexpr cWind kBulges[] = {
    {CMP_TREE, {-0.515f, 0.1842f}, 0.05f},         {CMP_CLOTH, {0.321f, -0.4759f}, 0.05f},
    {CMP_FLAGS, {-0.1346f, 0.2218f}, 0.05f},       {CMP_BRANCH, {0.5135f, -0.4458f}, 0.05f},
    {CMP_BRANCH_LIGHT, {0.5135f, -0.4458f}, 0.05f}, {CMP_BULBS_BASE_2, {0.0128f, 0.3736f}, 0.05f},
    {CMP_BULBS_2, {0.0128f, 0.3736f}, 0.05f},      {CMP_BULBS_BASE_1, {0.0128f, 0.3736f}, 0.05f},
    {CMP_BULBS_1, {0.0128f, 0.3736f}, 0.05f},      {CMP_BULBS_BASE_0, {-0.3f, -0.3616f}, 0.05f},
    {CMP_BULBS_0, {-0.3f, -0.3616f}, 0.05f},
};
// Row i sets up ripples[i]. The loop in AfterBuild runs to the size of that array, so the table
// needs at least as many rows. The first puddle gets half the amplitude of the others.
constexpr cWind kRipples[] = {
    {CMP_WATER_0, {-0.3721f, -0.5104f}, 0.025f},
    {CMP_WATER_0 + 1, {-0.3f, 0.0549f}, 0.05f},
    {CMP_WATER_0 + 2, {-0.1872f, 0.0429f}, 0.05f},
    {CMP_WATER_0 + 3, {0.1962f, 0.1782f}, 0.05f},
};

// ---------------------------------------------------------------- the close-ups

constexpr cFrameLook kCloseUpFrame{.firstComponentId = 512, .centerX = 512, .centerY = 320, .decorUpper = false,
                                   .decorTopLeft = false, .decorTopRight = true, .decorBottomLeft = true,
                                   .decorBottomRight = true};
// Same as kCloseUpFrame but with the top left ornament as well.
constexpr cFrameLook kTicketFrame{.firstComponentId = 512, .centerX = 512, .centerY = 320, .decorUpper = false,
                                  .decorTopLeft = true, .decorTopRight = true, .decorBottomLeft = true,
                                  .decorBottomRight = true};
// Sits lower than the other frames because the board is taller. Its back pictures are 512 and 128
// high with centres at y 288 and 608, so they meet at y 544 and span y 32 to 672, whose middle is
// 352.
constexpr cFrameLook kRhombusFrame{.firstComponentId = 512, .centerX = 512, .centerY = 350, .decorUpper = false,
                                   .decorTopLeft = false, .decorTopRight = true, .decorBottomLeft = true,
                                   .decorBottomRight = true};

// The closed lock is the one state picture shown at first; the key, the opened lock and the open
// door wait hidden. BIT_LOCK_OPEN named by the slot is the bit that the lock rules in kRules and
// the key's hint test, so all of them have to change together.
constexpr cBuildRow kLockZoom[] = {
    cMenuRow{kLock},
    cPictureRow{.id = 10, .picture = L"zmLock_back.jpg", .at = OnPixel(512, 320), .textureRect = {20, 0, 492, 512}},
    cPictureRow{.id = CMP_LOCK_OPEN_DOOR, .picture = L"zmLock_openDoor.png", .at = OnPixel(512, 320),
                .flags = kHidden},
    cPictureRow{.id = CMP_LOCK_OPENED, .picture = L"zmLock_lock0.png", .at = CentreAt(-0.0579f, 0.0278f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LOCK_CLOSED, .picture = L"zmLock_lockLocked.png", .at = CentreAt(-0.0579f, 0.0278f)},
    cPictureRow{.id = CMP_LOCK_KEY, .picture = L"zmLock_key.png", .at = CentreAt(-0.0579f, 0.0278f), .flags = kHidden},
    cPictureRow{.id = 16, .picture = L"zmLock_overLock0.png", .at = CentreAt(-0.0579f, 0.12f), .flags = kNoHit},
    cPictureRow{.id = CMP_LOCK_OVERLAY, .picture = L"zmLock_overLock1.png", .at = CentreAt(-0.0579f, -0.06f),
                .flags = kNoHit},
    cSlotRow{.id = CMP_KEYHOLE, .hit = {-0.1f, 0.07f, -0.015f, -0.015f}, .click = EV_SCENE_80_KEYHOLE_CLICKED,
             .item = ITEM_CANDY_SHOP_KEY, .hint = L"hint0", .sound = SND_KEY_TURNS, .bit = BIT_LOCK_OPEN,
             .mapLock = 1},
    cSparkleRow{.window = SPARKLE_KEYHOLE, .target = CMP_KEYHOLE, .at = kKeyholeSpot},
    cFrameRow{.width = 490, .height = 520, .look = &kCloseUpFrame},
};

// The ticket is built disabled and its sparkle is not posted at once, because the coin has to go
// in first. When the coin is already in on a later visit, kCoinIn reaches RestoreTicket through
// kStepTicketOut.
constexpr cBuildRow kTicketZoom[] = {
    cMenuRow{kTicket},
    cPictureRow{.id = 10, .picture = L"zmTick_back.jpg", .at = OnPixel(512, 320), .textureRect = {0, 10, 512, 502}},
    cPickupRow{.item = ITEM_PARK_TICKET, .picture = L"zmTick_ticket.png", .at = At(-0.1872f, 0.33f),
               .flags = kDisabled, .click = EV_SCENE_80_TICKET_CLICKED, .takenBit = BIT_TICKET_TAKEN,
               .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_TICKET, .target = ITEM_PARK_TICKET, .at = kTicketSpot, .postNow = false},
    cPictureRow{.id = CMP_TICKET_COIN, .picture = L"zmTick_moned.png", .at = At(0.1616f, 0.3f),
                .flags = kHidden | kLinear},
    cPictureRow{.id = 13, .picture = L"zmTick_mask0.png", .at = At(-0.2f, 0.42f), .flags = kNoHit},
    cPictureRow{.id = 14, .picture = L"zmTick_mask1.png", .at = At(0.13f, 0.36f), .flags = kNoHit},
    cSlotRow{.id = CMP_COIN_SLOT, .hit = {0.14f, 0.24f, 0.22f, 0.15f}, .click = EV_SCENE_80_COIN_SLOT_CLICKED,
             .item = ITEM_COIN, .hint = L"hint1", .sound = SND_COIN, .bit = BIT_COIN_IN},
    cSparkleRow{.window = SPARKLE_COIN_SLOT, .target = CMP_COIN_SLOT, .at = kCoinSlotSpot},
    cFrameRow{.width = 520, .height = 510, .look = &kTicketFrame},
};

// The stages follow one another: the handle goes into the socket (BIT_HANDLE_FITTED), the lever is
// pulled (BIT_HAND_OPEN), the opener is taken (BIT_OPENER_TAKEN). Lever and opener therefore start
// hidden and disabled, with sparkles that are not posted at build time.
constexpr cBuildRow kHandZoom[] = {
    cMenuRow{kHand},
    cPictureRow{.id = 10, .picture = L"zmHand_back.jpg", .at = OnPixel(512, 320), .textureRect = {95, 0, 417, 512}},
    cPictureRow{.id = CMP_HAND_FLASH, .picture = L"zmHand_flash.png", .at = OnPixel(512, 200), .flags = kNoHit},
    cPictureRow{.id = CMP_HAND_OPEN, .picture = L"zmHand_open.png", .at = CentreAt(-0.04f, 0.03f), .flags = kHidden},
    cPickupRow{.item = ITEM_OPENER, .picture = L"handle.png", .at = CentreAt(-0.0459f, 0.0308f),
               .flags = kHidden | kDisabled, .click = EV_SCENE_80_OPENER_CLICKED, .takenBit = BIT_OPENER_TAKEN,
               .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_OPENER, .target = ITEM_OPENER, .at = kOpenerSpot, .postNow = false},
    cPictureRow{.id = CMP_HAND_SHADOW, .picture = L"zmHand_shadow.png", .at = CentreAt(-0.04f, -0.02f),
                .size = Scaled(2.0f), .flags = kHidden | kLinear | kNoHit},
    cPictureRow{.id = CMP_LEVER, .picture = L"zmHand_activHand.png", .at = CentreAt(0.0564f, 0.25f),
                .flags = kHidden | kDisabled, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_LEVER, .target = CMP_LEVER, .at = {0.0564f, 0.25f}, .postNow = false},
    cSlotRow{.id = CMP_SOCKET, .hit = {0.02f, 0.21f, 0.09f, 0.13f}, .click = EV_SCENE_80_SOCKET_CLICKED,
             .item = ITEM_PANEL_HANDLE, .hint = L"hint2", .sound = SND_HANDLE_FITTED, .bit = BIT_HANDLE_FITTED},
    cSparkleRow{.window = SPARKLE_SOCKET, .target = CMP_SOCKET, .at = kSocketSpot},
    cFrameRow{.width = 340, .height = 510, .look = &kCloseUpFrame},
};

// ---------------------------------------------------------------- the rhombus-light lock

constexpr cBuildRow kRhombusA[] = {
    cMenuRow{kRhombus},
    cPictureRow{.id = 10, .picture = L"p_back0.jpg", .at = OnPixel(512, 288), .textureRect = {20, 0, 492, 512}},
    cPictureRow{.id = 11, .picture = L"p_back1.jpg", .at = OnPixel(512, 608), .textureRect = {20, 0, 492, 128}},
};
// Built after BuildRhombusBoard, so these rows follow the board's own parts. Lamps and bolts take
// consecutive ids from a base. Round lamps count from 1 and bolts from 0: lamp 1 and bolt 0 share
// y 120, lamp 2 and bolt 1 share y 160, lamp 3 and bolt 2 share y 200.
constexpr cBuildRow kRhombusB[] = {
    cInMenuRow{kRhombus},
    cPictureRow{.id = 84, .picture = L"p_backOver0.png", .at = OnPixel(512, 288), .flags = kNoHit},
    cPictureRow{.id = 85, .picture = L"p_backOver1.png", .at = OnPixel(512, 608), .flags = kNoHit},
    cPictureRow{.id = CMP_STEP_LAMP_0, .picture = L"p_lightLongLeft.png", .at = OnPixel(432, 245), .flags = kHidden},
    cPictureRow{.id = CMP_STEP_LAMP_0 + 1, .picture = L"p_lightLongLeft.png", .at = OnPixel(512, 245),
                .flags = kHidden},
    cPictureRow{.id = CMP_STEP_LAMP_0 + 2, .picture = L"p_lightLongLeft.png", .at = OnPixel(592, 245),
                .flags = kHidden},
    cPictureRow{.id = CMP_RIGHT_LAMP_0, .picture = L"p_lightLongRight.png", .at = OnPixel(432, 260), .flags = kHidden},
    cPictureRow{.id = CMP_RIGHT_LAMP_0 + 1, .picture = L"p_lightLongRight.png", .at = OnPixel(512, 260),
                .flags = kHidden},
    cPictureRow{.id = CMP_RIGHT_LAMP_0 + 2, .picture = L"p_lightLongRight.png", .at = OnPixel(592, 260),
                .flags = kHidden},
    cPictureRow{.id = CMP_ROUND_LAMP_0 + 1, .picture = L"p_lightSmall.png", .at = OnPixel(700, 120), .flags = kHidden},
    cPictureRow{.id = CMP_ROUND_LAMP_0 + 2, .picture = L"p_lightSmall.png", .at = OnPixel(700, 160), .flags = kHidden},
    cPictureRow{.id = CMP_ROUND_LAMP_0 + 3, .picture = L"p_lightSmall.png", .at = OnPixel(700, 200), .flags = kHidden},
    cPictureRow{.id = CMP_BOLT_0, .picture = L"p_lock.png", .at = OnPixel(330, 120)},
    cPictureRow{.id = CMP_BOLT_0 + 1, .picture = L"p_lock.png", .at = OnPixel(330, 160)},
    cPictureRow{.id = CMP_BOLT_0 + 2, .picture = L"p_lock.png", .at = OnPixel(330, 200)},
    cPictureRow{.id = 100, .picture = L"p_lockMask.png", .at = OnPixel(310, 160), .flags = kNoHit},
    cPictureRow{.id = CMP_PIECE, .picture = L"p_smallRombsOff.png", .at = CentreAt(0.2248f, 0.0519f), .flags = kHidden},
    cPictureRow{.id = CMP_BIG_LIGHT, .picture = L"p_lightRombBig.png", .at = CentreAt(-0.0804f, 0.3015f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_SELECTION_LIGHT, .picture = L"p_lightRombSmallGreen.png", .at = OnPixel(512, 400),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_HOVER_LIGHT, .picture = L"p_lightRombSmallBlue.png", .at = OnPixel(512, 400),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = 122, .picture = L"p_shadow.png", .at = OnPixel(512, 350), .size = Scaled(2.0f),
                .flags = kLinear | kNoHit},
    cSlotRow{.id = CMP_PIECE_SLOT, .hit = {0.19f, 0.09f, 0.26f, 0.01f}, .click = EV_SCENE_80_PIECE_SLOT_CLICKED,
             .item = ITEM_RHOMBUS_PIECE, .hint = L"hint3", .sound = SND_PIECE_IN, .bit = BIT_PIECE_IN},
    cSparkleRow{.window = SPARKLE_PIECE_SLOT, .target = CMP_PIECE_SLOT, .at = kPieceSlotSpot},
    cFrameRow{.width = 500, .height = 650, .look = &kRhombusFrame},
};

// ---------------------------------------------------------------- what the bits restore

constexpr cEffect kRoundDue[] = {SceneStep(kStepRoundStart).OnRestore()};
// The counterpart of kRoundDue: the two rules test the same bit in opposite ways, so a visit
// either has a round to start or shows the gate open.
constexpr cEffect kGateOpen[] = {Show(kRoom, CMP_OPEN_GATE), SceneStep(kStepGateOpen)};
// Does not depend on the gate, so the piece stays in its place and the slot stays closed after the
// lock is solved too.
constexpr cEffect kPieceIn[] = {Show(kRhombus, CMP_PIECE), Disable(kRhombus, CMP_PIECE_SLOT)};
// Relayed as EV_SCENE_80_STEP_START. Its rule also requires the gate to be shut, since an open
// gate leaves no step to play.
constexpr cEffect kPieceInPlaying[] = {SceneStep(kStepPieceIn).OnRestore()};
// The sparkle row of the side door is built with postNow off, so this effect is what posts the
// sparkle, and it does so while the lock is still shut.
constexpr cEffect kLockShut[] = {SparkleOf(kRoom, SPARKLE_LOCK_DOOR)};
constexpr cEffect kLockOpen[] = {Hide(kRoom, CMP_SIDE_DOOR).OnRestore(), SceneStep(kStepSideDoorOpen).OnRestore()};
// The slot takes one coin, so it is disabled from then on. The step leads to RestoreTicket, which
// belongs to a return visit and not to the moment the coin drops; CoinUsed, CoinDropped and
// TicketOut handle that.
constexpr cEffect kCoinIn[] = {Disable(kTicket, CMP_COIN_SLOT), Show(kRoom, CMP_ROOM_TICKET).OnRestore(),
                               SceneStep(kStepTicketOut).OnRestore()};
// With the ticket taken the booth has nothing left to do, so its hot spot no longer opens the
// close-up.
constexpr cEffect kTicketTaken[] = {Disable(kRoom, CMP_BOOTH)};
// Closes the socket and runs RestoreLever through kStepLever. The lever is built hidden and
// disabled, so a fitted handle alone would leave nothing to pull.
constexpr cEffect kHandleIn[] = {Disable(kHand, CMP_SOCKET), SceneStep(kStepLever)};
constexpr cEffect kHandOpen[] = {Show(kRoom, CMP_COUNTER_DOOR), SceneStep(kStepHandOpen).OnRestore()};
constexpr cEffect kOpenerTaken[] = {Disable(kRoom, CMP_HAND)};
// Covers a visit that ended after the first sound began but before the radio line. The relay waits
// 0.35 s, the same pause as in WaitFirstSound.
constexpr cEffect kRadioDue[] = {SceneStep(kStepRadioDue).OnRestore()};
// Lightning is visible from the start of a visit once the first sound has been heard. This has to
// take effect after ResetVisitState, which clears lightningOn.
constexpr cEffect kLightning[] = {SceneStep(kStepLightning).OnRestore()};

// Each row has a condition, an optional second one that must hold too, and the effects. With no
// bits set, just kRoundDue and kLockShut apply. With BIT_FIRST_SOUND set and BIT_RADIO_PLAYED
// clear, both kLightning and kRadioDue apply.
constexpr cBitRule kRules[] = {
    {IsClear(BIT_GATE_OPEN), {}, kRoundDue},
    {IsSet(BIT_GATE_OPEN), {}, kGateOpen},
    {IsSet(BIT_PIECE_IN), {}, kPieceIn},
    {IsSet(BIT_PIECE_IN), IsClear(BIT_GATE_OPEN), kPieceInPlaying},
    {IsClear(BIT_LOCK_OPEN), {}, kLockShut},
    {IsSet(BIT_LOCK_OPEN), {}, kLockOpen},
    {IsSet(BIT_COIN_IN), {}, kCoinIn},
    {IsSet(BIT_TICKET_TAKEN), {}, kTicketTaken},
    {IsSet(BIT_HANDLE_FITTED), {}, kHandleIn},
    {IsSet(BIT_HAND_OPEN), {}, kHandOpen},
    {IsSet(BIT_OPENER_TAKEN), {}, kOpenerTaken},
    {IsSet(BIT_FIRST_SOUND), {}, kLightning},
    {IsSet(BIT_FIRST_SOUND), IsClear(BIT_RADIO_PLAYED), kRadioDue},
};

// The first lines of the hint list: the golf club, the key, the coin, the
// ticket (the hand and the gate follow in the constructor).
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_GOLF_CLUB, .menu = kRoom, .spot = kGolfClubSpot},
    {.found = ITEM_CANDY_SHOP_KEY, .bitClear = BIT_LOCK_OPEN, .menu = kRoom, .spot = kSideDoorSpot, .closeUp = kLock,
     .inside = kKeyholeSpot},
    {.found = ITEM_COIN, .bitClear = BIT_COIN_IN, .menu = kRoom, .spot = kBoothSpot, .closeUp = kTicket,
     .inside = kCoinSlotSpot},
    {.bitSet = BIT_COIN_IN, .bitClear = BIT_TICKET_TAKEN, .menu = kRoom, .spot = kBoothSpot, .closeUp = kTicket,
     .inside = kTicketSpot},
};

// Unload cancels the square's and the close-ups' queued events; a radio
// intro still queued goes too, as Activate queues it again when due.
constexpr int kCancelOnUnload[] = {
    EV_SCENE_80_WAIT_FIRST_SOUND, EV_SCENE_80_FIRST_SOUND, EV_SCENE_80_RADIO_INTRO, EV_SCENE_80_RAT_B,
    EV_SCENE_80_RAT_DONE, EV_SCENE_80_LIGHTNING_A_DONE, EV_SCENE_80_LIGHTNING_B_DONE, EV_SCENE_80_FLASH_PULSE,
    EV_SCENE_80_LEAVES,
    EV_SCENE_80_COIN_DROPPED, EV_SCENE_80_TICKET_OUT, EV_SCENE_80_HAND_OPENS, EV_SCENE_80_OPENER_READY,
    EV_SCENE_80_LOCK_OPENS, EV_SCENE_80_ROUND_START, EV_SCENE_80_STEP_START, EV_SCENE_80_SHUTTER_OPEN,
    EV_SCENE_80_BIG_LIGHT, EV_SCENE_80_STEP_LIGHT, EV_SCENE_80_RHOMBUS_CHECK, EV_SCENE_80_STEP_DONE,
    EV_SCENE_80_ROUND_DONE, EV_SCENE_80_SHUTTERS_CLOSE, EV_SCENE_80_NEXT_ROUND, EV_SCENE_80_PUZZLE_SOLVED,
};

// The two lightnings strike again 2 to 4 and 3 to 6 s after each went out;
// a rat runs out 10 to 20 s after the last one ran in.
constexpr cRepeatRow kRepeats[] = {
    {.event = EV_SCENE_80_LIGHTNING_A, .first = {2.0f, 4.0f}, .every = {2.0f, 4.0f},
     .roundEnd = EV_SCENE_80_LIGHTNING_A_DONE, .onActivate = false},
    {.event = EV_SCENE_80_LIGHTNING_B, .first = {1.0f, 3.0f}, .every = {3.0f, 6.0f},
     .roundEnd = EV_SCENE_80_LIGHTNING_B_DONE, .onActivate = false},
    {.event = EV_SCENE_80_RAT_A, .every = {10.0f, 20.0f}, .roundEnd = EV_SCENE_80_RAT_DONE, .onActivate = false},
};

// Ranges of ids from first to last, so they depend on the numeric order in which the ids are
// declared. The second row has the same id at both ends and covers just that one.
constexpr cIdRange kOwnIds[] = {{kLock, EV_SCENE_80_STEP_LIGHT},
                                {EV_SCENE_80_RADIO_INTRO, EV_SCENE_80_RADIO_INTRO},
                                {EV_SCENE_80_FIRST_SOUND, EV_SCENE_80_WAIT_FIRST_SOUND}};

// Booth and hand are opened from this table. The side door and the gate have handlers of their
// own, LockDoorClicked and PuzzleDoorClicked, because their hot spots turn into exits.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_80_BOOTH_CLICKED, .menu = kTicket, .minigame = 1, .doneBits = {BIT_COIN_IN}},
    {.event = EV_SCENE_80_HAND_CLICKED, .menu = kHand, .minigame = 0, .doneBits = {BIT_HANDLE_FITTED}},
};

// The hints are left empty on purpose: the constructor adds them through AddHints, since some need
// conditions that call the scene. The unused track places hold -1. BIT_GATE_OPEN is the puzzle's
// solved bit and is also what kRules tests, so solving and restoring agree.
constexpr cSceneValues kValues{
    .scene = 80,
    .mapPage = 4,
    .mainMenu = kRoom,
    .tracks = {SND_TRACK_DAYS_GONE_BY, SND_TRACK_IDLE_MADNESS, -1, -1, -1, -1},
    .ambience = SND_AMBIENCE_ENTRY_SQUARE,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 6,
    .folder = L"data/ce/scene80/",
    .mapQueryLine = 2368,
    .firstVisitScript = L"data/scripts/80.xml",
    .firstVisitBit = BIT_SCRIPT_APPLIED,
    .bitOnLoad = BIT_INTRO_SEEN,
    .cancelOnUnload = kCancelOnUnload,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .puzzle = {.menu = kRhombus, .helpAt = kHelpAt, .solvedBit = BIT_GATE_OPEN, .mapPuzzle = 0},
    .rules = kRules,
    .hints = {},
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

}  // namespace

// On binds an event to a method, OnStep binds a step named by a kRules effect, and RelayStep turns
// such a step into an event posted after the given delay. An event the scene posts with a delay
// also belongs in kCancelOnUnload or kRepeats, or it could still arrive after the scene was left.
const cHandlerRow cScene80::kHandlers[] = {
    // The square.
    On(EV_SCENE_80_FIRST_SOUND, &cScene80::FirstSound),
    On(EV_SCENE_80_WAIT_FIRST_SOUND, &cScene80::WaitFirstSound),
    On(EV_SCENE_80_RADIO_INTRO, &cScene80::RadioIntro),
    On(EV_IDLE_TICK, &cScene80::IdleTick),
    On(EV_SCENE_80_LIGHTNING_A, &cScene80::LightningA),
    On(EV_SCENE_80_LIGHTNING_B, &cScene80::LightningB),
    On(EV_SCENE_80_LIGHTNING_A_DONE, &cScene80::LightningADone),
    On(EV_SCENE_80_LIGHTNING_B_DONE, &cScene80::LightningBDone),
    On(EV_SCENE_80_RAT_A, &cScene80::RatA),
    On(EV_SCENE_80_RAT_B, &cScene80::RatB),
    On(EV_SCENE_80_RAT_DONE, &cScene80::RatDone),
    On(EV_SCENE_80_FLASH_PULSE, &cScene80::FlashPulse),
    On(EV_SCENE_80_LEAVES, &cScene80::LeavesFall),
    OnStep(kStepGateOpen, &cScene80::GateOpen),
    RelayStep(kStepRadioDue, EV_SCENE_80_RADIO_INTRO, 0.35f),
    OnStep(kStepLightning, &cScene80::LightningOn),
    RelayStep(kStepRoundStart, EV_SCENE_80_ROUND_START, 0.0f, 0),
    // The lock, ticket and hand close-ups.
    On(EV_SCENE_80_LOCK_DOOR_CLICKED, &cScene80::LockDoorClicked),
    On(EV_SCENE_80_KEYHOLE_CLICKED, &cScene80::KeyUsed),
    On(EV_SCENE_80_LOCK_OPENS, &cScene80::LockOpens),
    On(EV_SCENE_80_COIN_SLOT_CLICKED, &cScene80::CoinUsed),
    On(EV_SCENE_80_COIN_DROPPED, &cScene80::CoinDropped),
    On(EV_SCENE_80_TICKET_OUT, &cScene80::TicketOut),
    On(EV_SCENE_80_LEVER_PRESSED, &cScene80::LeverPressed),
    On(EV_MOUSE_LEFT_UP, &cScene80::LeverReleased),
    On(EV_SCENE_80_HAND_OPENS, &cScene80::HandOpens),
    On(EV_SCENE_80_OPENER_READY, &cScene80::OpenerReady),
    OnStep(kStepTicketOut, &cScene80::RestoreTicket),
    OnStep(kStepLever, &cScene80::RestoreLever),
    OnStep(kStepHandOpen, &cScene80::RestoreHand),
    OnStep(kStepSideDoorOpen, &cScene80::SideDoorOpen),
    // The rhombus-light lock.
    On(EV_SCENE_80_PUZZLE_DOOR_CLICKED, &cScene80::PuzzleDoorClicked),
    On(EV_SCENE_80_PIECE_SLOT_CLICKED, &cScene80::PieceInserted),
    RelayStep(kStepPieceIn, EV_SCENE_80_STEP_START, 0.0f, 0),
    On(EV_SCENE_80_ROUND_START, &cScene80::RoundStart),
    On(EV_SCENE_80_STEP_START, &cScene80::StepStart),
    On(EV_SCENE_80_SHUTTER_OPEN, &cScene80::ShutterOpen),
    On(EV_SCENE_80_BIG_LIGHT, &cScene80::BigLight),
    On(EV_SCENE_80_STEP_LIGHT, &cScene80::StepLight),
    On(EV_SCENE_80_RHOMBUS_HOVER, &cScene80::RhombusHover),
    On(EV_SCENE_80_RHOMBUS_HELD, &cScene80::RhombusHeld),
    On(EV_SCENE_80_RHOMBUS_CLICKED, &cScene80::RhombusClicked),
    On(EV_SCENE_80_RHOMBUS_CHECK, &cScene80::RhombusCheck),
    On(EV_SCENE_80_STEP_DONE, &cScene80::StepDone),
    On(EV_SCENE_80_ROUND_DONE, &cScene80::RoundDone),
    On(EV_SCENE_80_SHUTTERS_CLOSE, &cScene80::ShuttersClose),
    On(EV_SCENE_80_NEXT_ROUND, &cScene80::NextRound),
    On(EV_SCENE_80_PUZZLE_SOLVED, &cScene80::Solved),
};

// The hints are added here and not in kValues because several of them are lambdas that capture
// this, which a constant table cannot hold.
cScene80::cScene80() : cSceneCartridge(kValues, kHandlers) { AddHints(); }

// ---------------------------------------------------------------- Load

void cScene80::Strips(std::span<const cStripRow> strips) {
  // Tex finds the picture by the name in the row, so a strip row is complete in itself.
  for (const cStripRow& strip : strips) BuildAtlasStrip(strip, Tex(strip.picture));
}

// The order of the calls is the order in which components are created. The table that holds a
// menu's cMenuRow has to come before the tables that continue it with cInMenuRow, and strips,
// leaves and rain are slotted in between to take their place among the pictures.
void cScene80::BuildMenus() {
  Build(kSquareA);
  Strips(kSquareStrips);
  Build(kSquareB);
  Strips(kSquareStripsB);
  Build(kSquareC);
  Strips(kLightningStrips);
  Build(kSquareD);
  SetupSceneLeaves(leaves, kRoom, kLeaves, GetValues().folder);
  Build(kSquareE);
  SetupSceneRain(rain, kRoom, kRain, Path(L"rain.txt"));
  Build(kSquareF);
  Build(kLockZoom);
  Build(kTicketZoom);
  Build(kHandZoom);
  Build(kRhombusA);
  // The rhombi are made in code between the back pictures of kRhombusA and the lamps, lights and
  // frame of kRhombusB.
  BuildRhombusBoard();
  Build(kRhombusB);
}

// Runs on the finished menus, because Mesh() has to find components that BuildMenus created.
void cScene80::AfterBuild() {
  // Stops the build when a mesh is added to kBulges without enlarging the array of effects, or the
  // other way round.
  static_assert(std::size(kBulges) == std::tuple_size_v<decltype(bulges)>);
  for (size_t i = 0; i < bulges.size(); ++i) {
    const cWind& w = kBulges[i];
    // All bulges share one set of parameters and differ in mesh, centre and amplitude alone.
    bulges[i].Setup(Mesh(kRoom, w.mesh), w.centre, 2048.0f, 3.0f, w.amplitude, 1.0f, 1);
  }
  for (size_t i = 0; i < ripples.size(); ++i) {
    const cWind& w = kRipples[i];
    ripples[i].Setup(Mesh(kRoom, w.mesh), w.centre, 2048.0f, 3.0f, w.amplitude, 1.0f, 1);
  }
}

// ---------------------------------------------------------------- Activate

void cScene80::ResetVisitState() {
  // A pull on the lever that was cut short by leaving the scene must not carry on in the next
  // visit.
  draggedLever = nullptr;
  leverHeld = false;
  // False until shown otherwise: the kLightning rule sets it on later visits, RadioIntro during
  // the first one.
  lightningOn = false;
  // The rounds begin anew on every visit. kRules has no bit for the current round, just for the
  // piece being in and the gate being open.
  lock.Restart();
}

// Starts the chains that last as long as the visit. The flash and the leaves post their own next
// event, so they are started once here and cancelled on unload; otherwise a second visit would run
// two of each.
void cScene80::ActivateScene() {
  StartRepeat(EV_SCENE_80_LIGHTNING_A);
  StartRepeat(EV_SCENE_80_LIGHTNING_B);
  // Phase 0, the rise, so that the pulse starts from dark.
  Post(EV_SCENE_80_FLASH_PULSE).Desc(0);
  Post(EV_SCENE_80_LEAVES).After(5.0f);
  rain.Start();
  StartRepeat(EV_SCENE_80_RAT_A);
  // Posted on every visit; FirstSound itself returns when its bit is set.
  Post(EV_SCENE_80_FIRST_SOUND).After(1.0f);
}

void cScene80::LightningOn() { lightningOn = true; }

// ---------------------------------------------------------------- the first visit

void cScene80::FirstSound() {
  // ActivateScene posts this event on each visit, so the bit is what keeps the sound to the first
  // one.
  if (Bit(BIT_FIRST_SOUND)) return;
  RestartSound(SND_FIRST_VISIT);
  Post(EV_SCENE_80_WAIT_FIRST_SOUND).After(0.5f);
  // Set when the sound starts, not when it ends. A player who leaves midway does not hear it
  // again, but the radio line still follows on the next visit through kRadioDue.
  SetOwnBit(BIT_FIRST_SOUND);
}

// Polls until the sound has stopped. A sound of 2.05 s is checked at about 0.5, 0.6 and so on to
// 2.1 s, and the radio intro follows 0.35 s later. If the sound is not playing at the first check,
// the intro is posted right then.
void cScene80::WaitFirstSound() {
  if (Sound().IsSoundPlaying(SND_FIRST_VISIT)) {
    Post(EV_SCENE_80_WAIT_FIRST_SOUND).After(0.1f);
    return;
  }
  Post(EV_SCENE_80_RADIO_INTRO).After(0.35f);
}

void cScene80::RadioIntro() {
  // The event can come from WaitFirstSound or from the kRadioDue relay; the bit keeps the line
  // from playing twice.
  if (Bit(BIT_RADIO_PLAYED)) return;
  // From here the flashes can be seen and heard. The kLightning rule does the same on later
  // visits, so the flag has to be set by hand on this one.
  lightningOn = true;
  PlayRadioLineOnce(BIT_RADIO_PLAYED, RADIO_LINE, JOURNAL_ENTRY);
  // Reset as a whole first, so that fields the loop does not fill keep nothing from earlier use.
  remark = {};
  for (int i = 0; i < 3; ++i) remark.soundIds[i] = kFirstRemarks[i];
  // The event carries the address of remark and is delivered 0.2 s later, so remark has to be a
  // member: a local variable would be gone by then.
  Post(EV_PLAY_REMARK).Data(&remark).Desc(0).After(0.2f);
}

// Idle remarks must not talk over the radio, so a tick is dropped while the intro is queued or its
// speech bar is shown. Without a Gui the bar counts as not shown.
void cScene80::IdleTick() {
  if (Events().IsQueued(EV_SCENE_80_RADIO_INTRO) || (Gui() && Gui()->IsMenuShown(kSpeechBar))) return;
  AnswerIdleTick();
}

// ---------------------------------------------------------------- the square's life

// A flash of `count` passes: the first frame, then each pass the next two
// frames, or those two and the first again.
void cScene80::Lightning(int window, int first, int next, int count, int doneEvent) {
  // With first 0, next 1 and a count of 2 the frames are 0, 1, 2, perhaps 0, then 1, 2, perhaps 0:
  // 5 to 7 frames, or 0.5 to 0.7 s.
  cAnimatedWindowUV2* strip = GridFlipbook(kRoom, window);
  // The strip still holds the frames of the last strike; without this they would pile up.
  strip->ClearFrames();
  strip->AddFrame(first, 1);
  int frames = 1;
  for (int i = 0; i < count; ++i) {
    strip->AddFrame(next, 1);
    strip->AddFrame(next + 1, 1);
    frames += 2;
    // Tossed anew for every pass, so two flashes with the same count can still differ in rhythm
    // and length.
    if (std::rand() % 2 == 0) {
      strip->AddFrame(first, 1);
      ++frames;
    }
  }
  // Computed from the frames actually laid, so a longer flash plays at the same speed as a short
  // one.
  const float duration = float(frames) * kLightningFrame;
  strip->SetDuration(duration);
  strip->SetVisible(true);
  strip->Restart();
  // Timed to the end of the strip. The same event is the roundEnd of the flash's row in kRepeats,
  // so the wait for the next strike counts from here.
  Post(doneEvent).After(duration);
}

// One to three passes, so 3 to 10 frames, or 0.3 to 1.0 s.
void cScene80::LightningA() { Lightning(CMP_LIGHTNING_A, 0, 1, std::rand() % 3 + 1, EV_SCENE_80_LIGHTNING_A_DONE); }
// Two to four passes, so 5 to 13 frames, or 0.5 to 1.3 s.
void cScene80::LightningB() { Lightning(CMP_LIGHTNING_B, 3, 4, std::rand() % 3 + 2, EV_SCENE_80_LIGHTNING_B_DONE); }

// Hiding the strip also lets UpdateThunder stop the thunder, unless the other flash is still
// playing.
void cScene80::LightningADone() {
  Component(kRoom, CMP_LIGHTNING_A)->SetVisible(false);
}

void cScene80::LightningBDone() {
  Component(kRoom, CMP_LIGHTNING_B)->SetVisible(false);
}

// The first rat stays visible after its run until RatB hides it. With a 5 s strip and a pause of 4
// to 7 s, the second rat starts 9 to 12 s after the first.
void cScene80::RatA() {
  cAnimatedWindowUV2* rat = GridFlipbook(kRoom, CMP_RAT_A);
  rat->SetVisible(true);
  rat->Restart();
  Post(EV_SCENE_80_RAT_B).After(rat->GetDuration() + RandomFloat(4.0f, 7.0f));
}

// Swaps the rats. RatDone follows as soon as this strip ends, with no pause, so the pair takes 14
// to 17 s in all.
void cScene80::RatB() {
  Component(kRoom, CMP_RAT_A)->SetVisible(false);
  cAnimatedWindowUV2* rat = GridFlipbook(kRoom, CMP_RAT_B);
  rat->SetVisible(true);
  rat->Restart();
  Post(EV_SCENE_80_RAT_DONE).After(rat->GetDuration());
}

// Ends the round: this event is the roundEnd in kRepeats, from which the wait for the next first
// rat is counted.
void cScene80::RatDone() {
  Component(kRoom, CMP_RAT_B)->SetVisible(false);
}

// The flash at the foot of the picture: up, held, down, then a rest.
void cScene80::FlashPulse(const cEvent& e) {
  iGUIComponent* flash = Component(kRoom, CMP_FLASH);
  // The event's desc carries the phase: 0 rises, 1 holds, 2 falls. Any other value is taken as 0,
  // so a stray event restarts the pulse cleanly.
  const int phase = e.desc == 1 || e.desc == 2 ? e.desc : 0;
  // The rise starts from 0 whatever the flash shows now; the other phases start from the current
  // alpha, so there is no jump between them.
  const float from = phase == 0 ? 0.0f : flash->GetAlpha();
  const float to = phase == 2 ? 0.0f : 1.0f;
  // In the hold the target stays 1, so a fade that has finished its rise goes from 1 to 1. Without
  // a transform the fade is skipped, but the chain goes on.
  if (cGUITransform* fade = flash->GetTransform()) fade->Fade(from, to, 0.5f, -1, kEaseFlicker);
  // Three phases of 0.5 s and a rest of 5 to 10 s after the fall give a cycle of 6.5 to 11.5 s.
  const float rest = phase == 2 ? RandomFloat(5.0f, 10.0f) : 0.0f;
  // The modulo leads from 2 back to 0, which closes the cycle.
  Post(EV_SCENE_80_FLASH_PULSE).Desc((phase + 1) % 3).After(0.5f + rest);
}

// The first fall comes 5 s after the scene starts, from ActivateScene; from then on this method
// posts itself every 15 s.
void cScene80::LeavesFall() {
  leaves.Start();
  Post(EV_SCENE_80_LEAVES).After(15.0f);
}

// The lightning flashes run unseen and silent until the first radio line;
// then the thunder rolls while either flash plays, softer under a close-up.
void cScene80::UpdateThunder() {
  bool playing = false;
  for (int id : {CMP_LIGHTNING_A, CMP_LIGHTNING_B}) {
    cAnimatedWindowUV2* strip = GridFlipbook(kRoom, id);
    // Modifiers are rebuilt every frame. Without the clearing, the zeros pushed while the
    // lightning is off would stay and keep the flashes dark after it is switched on.
    strip->ClearAlphaModifiers();
    if (!lightningOn) strip->PushAlphaModifier(0.0f);
    // A strip has to be both visible and playing, so one that is hidden by its done event no
    // longer counts.
    playing = playing || (strip->IsVisible() && strip->IsPlaying());
  }
  // Leaves before any sound call, so the unseen flashes stay silent while their timers run on.
  if (!lightningOn) return;
  if (!playing) {
    Sound().StopSound(SND_THUNDER, 0.0f);
    return;
  }
  // Started just when it is not already sounding; otherwise the thunder would begin afresh in
  // every frame. If it ends before the flash does, it starts again.
  if (!Sound().IsSoundPlaying(SND_THUNDER)) Sound().PlaySound(SND_THUNDER, 1.0f, 0.0f, 0.0f, 0, false);
  // Set in every frame because a close-up may open or close during a flash. Without a Gui the
  // softer volume applies.
  Sound().SetSoundVolume(SND_THUNDER, Gui() && Gui()->MenuReceivesInput(kRoom) ? 1.0f : 0.25f);
}

void cScene80::UpdateScene(float /*t*/) {
  UpdateThunder();
  rain.Update();
  // A frame without a hover event means that the pointer is off the rhombi, so the light goes out.
  // The hover event therefore has to be posted in each frame that the pointer rests on one.
  if (Gui() && Gui()->IsMenuShown(kRhombus) && !Events().WasPostedThisFrame(EV_SCENE_80_RHOMBUS_HOVER))
    Component(kRhombus, CMP_HOVER_LIGHT)->SetVisible(false);
  UpdateLever();
  leaves.Update();
  for (cVFXMeshBulge& bulge : bulges) bulge.Update();
  for (cVFXMeshRipple& ripple : ripples) ripple.Update();
}

// Left empty because the scene's events are answered by the methods in kHandlers.
void cScene80::HandleEvent(int /*id*/, void* /*extraData*/, int /*extraDesc*/) {}

// ---------------------------------------------------------------- hints

// The first line that holds and whose menu has the input answers. In the
// square the hints that point at a close-up still to be opened are free.
void cScene80::AddHints() {
  // The number is this scene's, as in kValues.
  for (const cHintRow& row : kHints) hints.Add(row, 80);
  // The hand: the socket, then the lever (free: it only needs a pull), then the opener.
  auto handDue = [this] { return Found(ITEM_PANEL_HANDLE) && !Bit(BIT_OPENER_TAKEN); };
  // Holds from the finding of the handle until the opener is taken, so this one line in the square
  // covers all three stages inside the close-up.
  hints.Add(handDue, kRoom, kHandSpot, eHintKind::Free);
  // The lambdas copy handDue because they are called long after AddHints has returned and its
  // locals are gone.
  hints.Add([this, handDue] { return handDue() && !Bit(BIT_HANDLE_FITTED); }, kHand, kSocketSpot);
  // Points at the socket because the lever is pulled where the handle was fitted.
  hints.Add([this, handDue] { return handDue() && Bit(BIT_HANDLE_FITTED) && !Bit(BIT_HAND_OPEN); }, kHand,
            kSocketSpot, eHintKind::Free);
  // With the hand open and handDue still true, the opener is what remains to be taken.
  hints.Add([this, handDue] { return handDue() && Bit(BIT_HAND_OPEN); }, kHand, kOpenerSpot);
  // The gate, once the piece is in; before it, the slot inside.
  hints.Add([this] { return Used(ITEM_RHOMBUS_PIECE) && !Bit(BIT_GATE_OPEN); }, kRoom, kGateSpot);
  // The line for the used piece is added before the two built on this condition, so in the square
  // it answers first if both hold.
  auto pieceDue = [this] { return Found(ITEM_RHOMBUS_PIECE) && !Bit(BIT_GATE_OPEN); };
  hints.Add(pieceDue, kRoom, kGateSpot, eHintKind::Free);
  // Inside the close-up the hint points at the slot until the piece is in, then stops; the rounds
  // themselves get no hint from this list.
  hints.Add([this, pieceDue] { return pieceDue() && !Bit(BIT_PIECE_IN); }, kRhombus, kPieceSlotSpot);
}

REGISTER_CARTRIDGE(cScene80, cScene80::CART_SCENE_80)
