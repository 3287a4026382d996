/*
 * Runs a shooting gallery with two close-ups: a panel whose handle, bolts and rope lead to an open
 * door, and a target game that gives a prize. Constant tables lay out the menus and tell how saved
 * bits change them, while the handler table sends events to the methods. Longer actions are chains
 * in which a method starts a tween and posts the next event with a delay as long as the tween, so
 * the two times have to change together. The game's progress lives in series, which the shot, hit,
 * miss and drop handlers consult, and UpdateAim decides on each update whether a shot counts. Bits
 * keep what was achieved for later visits; running effects are started afresh by ActivateScene.
 */
#include "game/scenes/bonus_first/cScene81.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene81;

namespace {

constexpr int kRoom = MENU_SCENE_81;
constexpr int kPanel = MENU_SCENE_81_PANEL_ZOOM;
constexpr int kTargets = MENU_SCENE_81_TARGET_ZOOM;

// Numbers that tie a SceneStep effect in the tables below to its OnStep row in kHandlers: 1 runs
// DoorShownOpen, 2 runs PrizeUp.
enum eStep : int { kStepDoorOpen = 1, kStepPrizeUp = 2 };

constexpr Vec2 kHandlePivot{0.0098f, -0.1316f};
// One pivot for each wrench, in the order they work. Each equals the centre of its wrench picture
// and of its bolt strip in kRows, so moving a bolt means changing three places.
constexpr Vec2 kWrenchPivots[] = {{-0.0834f, 0.3992f}, {0.1286f, 0.3751f}, {-0.0819f, -0.1947f}, {0.127f, -0.1782f}};
// Forward strokes per wrench. Each takes 0.4 s and its return 0.15 s, so four last 2.2 s, just
// longer than the 2 s in which the bolt's strip turns it out.
constexpr int kStrokes = 4;
// Component ids of the small bulbs, one entry per beat of BulbChase; -1 is a beat on which no bulb
// flashes. Seven beats of 0.25 s make a cycle of 1.75 s, with one pause after the first bulb and
// two after the last.
constexpr int kChaseOrder[] = {26, -1, 27, 28, 29, -1, -1};
// These share one alpha, which UpdateScene writes on each update, so a fade started on any of them
// would be overwritten.
constexpr int kFlickered[] = {CMP_LAMP_0, CMP_LAMP_1, CMP_LAMP_2, CMP_DOOR_LIGHT, CMP_SIGN};

constexpr unsigned kLight = kNoHit | kAdditive | kLinear;

// The strips' frames: every atlas frame, then the one each stands on
// appended (the sign's last, a target standing, the rifle's rightmost, a
// bolt screwed in); the panel closed is its frame 5.
constexpr cRun kSignRuns[] = {{0, 35}, {35, 35}};
// Frame 5, the one appended, is the frame that kStanding names further down; the two have to stay
// equal.
constexpr cRun kTargetRuns[] = {{0, 5}, {5, 5}};
// Frames 0 to 27, the same range that GunFrame can return.
constexpr cRun kRifleRuns[] = {{0, 27}, {27, 27}};
constexpr cRun kPanelRuns[] = {{0, 5}};
constexpr cRun kBoltRuns[] = {{0, 39}, {39, 39}};

constexpr cStripRow kSign{.id = CMP_SIGN_ANIM, .picture = L"lightAnim.png", .at = OnPixel(512, 70),
                          .duration = 2.0f, .runs = kSignRuns, .loop = true, .playing = true};
// Where each target rests, down behind the plank in front of it. Up, each
// stands its bull's eye (the middle of what its picture shows) level with
// the others above the planks, left, middle and right: the hit circles'
// offsets from the targets' centres differ, the places make up for it.
constexpr Vec2 kRest[] = {{-0.1564f, 0.0519f}, {0.0474f, 0.0444f}, {0.1008f, 0.0098f}};
// The planks in front of them, over where each bull's eye rests, side by
// side and clear of the prize box, which rises beside them.
constexpr Vec2 kPlank[] = {{-0.1f, -0.088f}, {0.0f, -0.088f}, {0.1f, -0.088f}};

// Each target stands on its last frame until hit, then flips back to its first.
constexpr cStripRow Target(int id, const wchar_t* picture, Vec2 rest) {
  // A target is built disabled and still: TargetReady enables it once it is up, and TargetHit
  // starts the strip. The 0.75 s here has to equal kFlipSeconds, after which the flipped target
  // drops.
  return {.id = id, .picture = picture, .at = CentreAt(rest.x, rest.y), .duration = 0.75f,
          .runs = kTargetRuns, .reverse = true, .disabled = true, .waiting = true,
          .click = EV_SCENE_81_TARGET_CLICKED};
}
constexpr cStripRow kRifle{.id = CMP_RIFLE, .picture = L"gunAnim.png", .at = CentreAt(0.0744f, -0.3f),
                           .duration = 2.0f, .runs = kRifleRuns, .hidden = true};
// The 2 s given here are not what the player sees, because PanelOpen shortens the strip to 0.5 s
// before it starts it.
constexpr cStripRow kPanelStrip{.id = CMP_PANEL_ANIM, .picture = L"z_panelAnim.png",
                                .at = CentreAt(0.0f, 0.1f), .duration = 2.0f, .runs = kPanelRuns, .reverse = true,
                                .waiting = true};
constexpr cStripRow Bolt(int id, const wchar_t* picture, float x, float y) {
  // Built waiting on the screwed-in frame; WrenchStart restarts the strip, which runs backwards to
  // turn the bolt out.
  return {.id = id, .picture = picture, .at = CentreAt(x, y), .duration = 2.0f, .runs = kBoltRuns,
          .reverse = true, .waiting = true};
}

constexpr cFrameLook kFrame{.firstComponentId = 512, .centerX = 512, .centerY = 352, .decorUpper = false,
                            .decorTopLeft = false, .decorTopRight = true, .decorBottomLeft = true,
                            .decorBottomRight = true};

// A shot's smoke: a burst of ten at the sight, quick or lingering.
constexpr cEmitterRow ShotSmoke(int id, Vec2 life, Vec2 startSize, Vec2 endSize, Vec2 speedMin, Vec2 speedMax,
                                float alpha) {
  // The centre is only a starting value, since Shot moves both emitters to the sight before each
  // burst.
  return {.id = id, .picture = L"data/ui/smoke32.dds", .area = {0.0025f, 0.0025f}, .centre = {0.0744f, 0.3f},
          .life = life, .startSize = startSize, .endSize = endSize, .speedMin = speedMin, .speedMax = speedMax,
          .fade = {0.1f, 0.3f}, .burst = 10, .colour = {53.0f, 49.0f, 44.0f}, .alpha = alpha,
          .flags = kNormalBlend | kLinear};
}


constexpr cFrameLook kPanelFrame{.firstComponentId = 512, .centerX = 512, .centerY = 320, .decorUpper = false,
                                 .decorTopLeft = false, .decorTopRight = true, .decorBottomLeft = true,
                                 .decorBottomRight = true};

// Seven places for the seven bulbs with ids from 18 on. kLampsOn and kLampsOff list the same ids,
// and PrizeRise and PrizeUp count to seven, so another bulb means changes there too.
constexpr cPlace kLightBulbPlaces[] = {OnPixel(380, 230), OnPixel(430, 230), OnPixel(480, 230), OnPixel(530, 230),
    OnPixel(580, 230), OnPixel(630, 230), OnPixel(680, 230)};
// Four places for the ids 26 to 29, the ones that kChaseOrder names.
constexpr cPlace kLightBulbSmallPlaces[] = {OnPixel(400, 150), OnPixel(470, 150), OnPixel(550, 150), OnPixel(620, 150)};
// Five places for the lamps 45 to 49 of the target close-up; the lamp tables and the loops that
// count to five depend on that number.
constexpr cPlace kTLightPlaces[] = {OnPixel(352, 150), OnPixel(432, 150), OnPixel(512, 150), OnPixel(592, 150),
    OnPixel(672, 150)};

// Rows after a cMenuRow belong to that menu, and cInMenuRow goes back to the room to add the
// panel's opener. Order within a menu is also layering: a target comes just before its plank mask
// so that the mask covers it at rest, and the prize stands between its box and the box's mask.
constexpr auto kRows = JoinRows(
    cMenuRow{kRoom},
    cHotspotRow{.id = CMP_DOOR, .hit = {-0.6322f, 0.2804f, -0.3526f, -0.2624f}, .click = EV_SCENE_81_DOOR_CLICKED,
                .hover = EV_CURSOR_ZOOM},
    cPictureRow{.id = 11, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 12, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_PANEL, .picture = L"handleAfter.png", .at = CentreAt(-0.3075f, 0.0083f), .flags = kNoHit},
    cPictureRow{.id = CMP_PANEL_NO_HANDLE, .picture = L"handleAfterNoHandle.png", .at = CentreAt(-0.3075f, 0.0083f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_PRIZE_BOX, .picture = L"prizeBox.png", .at = CentreAt(0.2443f, -0.2f), .flags = kNoHit},
    cPictureRow{.id = CMP_PRIZE_LIGHT, .picture = L"prizeBoxLight.png", .at = CentreAt(0.2443f, -0.2f),
                .flags = kNoHit | kAdditive},
    cPictureRow{.id = CMP_PRIZE_IN_BOX, .picture = L"puzzlePartScene.png", .at = CentreAt(0.2443f, -0.19f),
                .flags = kNoHit},
    cPictureRow{.id = 94, .picture = L"boxMask.png", .at = CentreAt(0.2443f, -0.25f), .flags = kNoHit},
    cPictureRow{.id = CMP_LAMP_0, .picture = L"light0.jpg", .at = OnPixel(260, 90), .size = Scaled(2.0f),
                .flags = kLight},
    cPictureRow{.id = CMP_LAMP_1, .picture = L"light1.jpg", .at = OnPixel(760, 90), .size = Scaled(2.0f),
                .flags = kLight},
    kSign,
    cPictureRow{.id = CMP_LAMP_2, .picture = L"light2.jpg", .at = OnPixel(512, 180), .size = Scaled(2.0f),
                .flags = kLight},
    Rows<L"lightBulb%d.jpg">(cPictureRow{.id = 18, .size = Scaled(2.0f), .flags = kLight, .alpha = 0.0f},
                             kLightBulbPlaces),
    cPictureRow{.id = CMP_OPEN_DOOR, .picture = L"door.png", .at = CentreAt(-0.4924f, 0.009f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DOOR_LIGHT, .picture = L"doorLight.jpg", .at = OnPixel(150, 120), .flags = kLight},
    Rows<L"lightBulbSmall%d.jpg">(cPictureRow{.id = 26, .flags = kLight, .alpha = 0.0f}, kLightBulbSmallPlaces),
    cPictureRow{.id = CMP_SIGN, .picture = L"lightSign.png", .at = OnPixel(512, 40), .flags = kNoHit | kAdditive},
    cPictureRow{.id = CMP_RIFLE_ON_STAND, .picture = L"rifle.png", .at = CentreAt(0.25f, -0.12f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = 32, .picture = L"flags0.png", .at = OnPixel(300, 20), .flags = kNoHit | kLinear},
    cPictureRow{.id = 33, .picture = L"flags1.png", .at = OnPixel(720, 20), .flags = kNoHit | kLinear},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenRadioLight.png", .at = OnPixel(960, 640),
                .flags = kHidden | kNoHit},
    cPickupRow{.item = ITEM_CAR_PART, .picture = L"puzzlePiece.png", .at = CentreAt(0.6653f, -0.2609f),
               .flags = kLinear, .pixelHit = false},
    cSparkleRow{.window = SPARKLE_CAR_PART, .target = ITEM_CAR_PART, .at = {0.6653f, -0.2609f}},
    cHotspotRow{.id = CMP_TARGET_OPENER, .hit = {-0.1105f, 0.3045f, 0.5992f, -0.2067f},
                .click = EV_SCENE_81_TARGET_ZOOM_CLICKED, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_TARGETS, .target = CMP_TARGET_OPENER, .at = {0.1992f, -0.115f}},
    cMenuRow{kTargets},
    cPictureRow{.id = 36, .picture = L"t_back0.jpg", .at = OnPixel(512, 352), .size = Pixels(683, 512)},
    cPictureRow{.id = 37, .picture = L"t_back1.png", .at = OnPixel(512, 352), .flags = kNoHit},
    // Each target's strip, then the mask in front of it; then the rifle's strip.
    Target(42, L"targetAnim0.png", kRest[2]),
    cPictureRow{.id = 39, .picture = L"targetAnimMask.png", .at = CentreAt(kPlank[2].x, kPlank[2].y), .flags = kNoHit},
    Target(40, L"targetAnim1.png", kRest[1]),
    cPictureRow{.id = 41, .picture = L"targetAnimMask1.png", .at = CentreAt(kPlank[1].x, kPlank[1].y), .flags = kNoHit},
    Target(38, L"targetAnim2.png", kRest[0]),
    cPictureRow{.id = 43, .picture = L"targetAnimMask2.png", .at = CentreAt(kPlank[0].x, kPlank[0].y), .flags = kNoHit},
    kRifle,
    cPictureRow{.id = CMP_ZOOM_PRIZE_BOX, .picture = L"t_prizeBox.png", .at = CentreAt(0.2458f, -0.2265f),
                .flags = kNoHit},
    cPictureRow{.id = CMP_ZOOM_PRIZE_LIGHT, .picture = L"t_prizeBoxLight.png", .at = CentreAt(0.2458f, -0.2265f),
                .flags = kNoHit | kAdditive},
    cPickupRow{.item = ITEM_RHOMBUS_PART, .picture = L"puzzlePart.png", .at = CentreAt(0.2458f, -0.2265f),
               .flags = kDisabled | kLinear, .click = EV_SCENE_81_PRIZE_PART_CLICKED, .takenBit = BIT_PRIZE_TAKEN,
               .clearMinigame = 0, .closeCloseUp = true, .pixelHit = false},
    cPictureRow{.id = 83, .picture = L"t_boxMask.png", .at = CentreAt(0.2458f, -0.29f), .flags = kNoHit},
    Rows<L"t_light%d.jpg">(cPictureRow{.id = 45, .size = Scaled(2.0f), .flags = kLight, .alpha = 0.0f}, kTLightPlaces),
    cSlotRow{.id = CMP_STAND, .hit = {-0.127f, -0.0729f, 0.124f, -0.2594f}, .click = EV_SCENE_81_STAND_CLICKED, .item = ITEM_RIFLE, .hint = L"hint2",
             .sound = SND_RIFLE, .bit = BIT_RIFLE_PLACED},
    cSparkleRow{.window = SPARKLE_STAND, .target = CMP_STAND, .at = {-0.0053f, -0.1631f}},
    cSparkleRow{.window = SPARKLE_PRIZE, .target = ITEM_RHOMBUS_PART, .at = {0.2458f, -0.1015f}, .postNow = false},
    cPictureRow{.id = CMP_SIGHT, .picture = L"target.png", .at = CentreAt(0.0f, 0.0f), .flags = kHidden | kNoHit},
    ShotSmoke(CMP_SMOKE_PUFF, {0.15f, 0.25f}, {0.0025f, 0.01f}, {0.01f, 0.035f}, {-0.021f, -0.027f}, {0.021f, 0.027f},
              0.5f),
    ShotSmoke(CMP_SMOKE_LINGER, {1.0f, 1.5f}, {0.005f, 0.02f}, {0.015f, 0.0525f}, {-0.006f, -0.007f},
              {0.006f, 0.015f}, 0.25f),
    cFrameRow{.width = 700, .height = 520, .centreY = 352, .look = &kFrame},
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_PANEL_OPENER, .hit = {-0.3511f, 0.1105f, -0.2639f, -0.094f},
                .click = EV_SCENE_81_PANEL_ZOOM_CLICKED, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_PANEL, .target = CMP_PANEL_OPENER, .at = {-0.324f, 0.0113f}},
    cMenuRow{kPanel},
    cPictureRow{.id = 50, .picture = L"z_back.jpg", .at = OnPixel(512, 320), .size = Pixels(500, 500)},
    cPictureRow{.id = CMP_ROPE_SHADOW, .picture = L"z_trossShadow.png", .at = CentreAt(0.01f, 0.02f),
                .flags = kNoHit | kLinear},
    cPictureRow{.id = CMP_ROPE, .picture = L"z_tross.png", .at = CentreAt(0.0f, 0.03f), .flags = kNoHit | kLinear},
    cPictureRow{.id = CMP_LOOP, .picture = L"loop.png", .at = CentreAt(0.0053f, -0.1f), .flags = kNoHit | kLinear},
    cPictureRow{.id = 54, .picture = L"z_mask0.png", .at = OnPixel(512, 320), .flags = kNoHit},
    cPictureRow{.id = 55, .picture = L"z_mask1.png", .at = OnPixel(512, 320), .flags = kNoHit},
    kPanelStrip,
    cPictureRow{.id = CMP_HANDLE, .picture = L"z_handle.png", .at = CentreAt(0.0091f, 0.0737f),
                .flags = kLinear, .click = EV_SCENE_81_HANDLE_CLICKED, .hover = EV_CURSOR_HAND,
                .hit = {-0.0293f, 0.2969f, 0.0474f, -0.1496f}},
    cSparkleRow{.window = SPARKLE_HANDLE, .target = CMP_HANDLE, .at = {0.0158f, 0.0519f}},
    cPictureRow{.id = CMP_HANDLE_COVER, .picture = L"z_handleMask.png", .at = CentreAt(0.0f, 0.1f), .flags = kNoHit},
    cPictureRow{.id = 60, .picture = L"z_tool0.png", .at = CentreAt(-0.0834f, 0.3992f), .flags = kHidden | kLinear | kNoHit},
    cPictureRow{.id = 61, .picture = L"z_tool1.png", .at = CentreAt(0.1286f, 0.3751f), .flags = kHidden | kLinear | kNoHit},
    cPictureRow{.id = 62, .picture = L"z_tool3.png", .at = CentreAt(-0.0819f, -0.1947f), .flags = kHidden | kLinear | kNoHit},
    cPictureRow{.id = 63, .picture = L"z_tool2.png", .at = CentreAt(0.127f, -0.1782f), .flags = kHidden | kLinear | kNoHit},
    Bolt(CMP_FIRST_BOLT, L"z_bolt0anim.png", -0.0834f, 0.3992f),
    Bolt(CMP_FIRST_BOLT + 1, L"z_bolt1anim.png", 0.1286f, 0.3751f),
    Bolt(CMP_FIRST_BOLT + 2, L"z_bolt2anim.png", -0.0819f, -0.1947f),
    Bolt(CMP_FIRST_BOLT + 3, L"z_bolt3anim.png", 0.127f, -0.1782f),
    cPictureRow{.id = 68, .picture = L"z_shadow.png", .at = OnPixel(512, 320), .size = Scaled(2.0f),
                .flags = kNoHit | kLinear},
    cSlotRow{.id = CMP_BOLT_SPOT, .hit = {-0.1947f, 0.4488f, 0.2007f, -0.2533f}, .click = EV_SCENE_81_BOLT_SPOT_CLICKED,
             .item = ITEM_TOOL, .hint = L"hint1", .sound = SND_TOOL, .bit = BIT_BOLTS_OFF},
    cSparkleRow{.window = SPARKLE_BOLT_SPOT, .target = CMP_BOLT_SPOT, .at = {0.0158f, 0.0519f}, .postNow = false},
    cHotspotRow{.id = CMP_ROPE_LOOP, .hit = {-0.0474f, -0.0398f, 0.0579f, -0.1631f}, .click = EV_SCENE_81_ROPE_CLICKED,
                .hover = EV_CURSOR_HAND, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_ROPE, .target = CMP_ROPE_LOOP, .at = {0.0008f, -0.1135f}, .postNow = false},
    cFrameRow{.width = 520, .height = 520, .centreY = 320, .look = &kPanelFrame}
);

// The handle broken off: the spot behind it takes the tool.
constexpr cEffect kHandleOff[] = {Disable(kPanel, CMP_HANDLE), Hide(kPanel, CMP_HANDLE).OnRestore(),
                                  Hide(kRoom, CMP_PANEL), Show(kRoom, CMP_PANEL_NO_HANDLE),
                                  Enable(kPanel, CMP_BOLT_SPOT).OnRestore(),
                                  SparkleOf(kPanel, SPARKLE_BOLT_SPOT).OnRestore()};
// The bolts out and the panel down: the rope's loop waits.
constexpr cEffect kBoltsOff[] = {Disable(kPanel, CMP_BOLT_SPOT), Disable(kPanel, CMP_HANDLE),
                                 Hide(kRoom, CMP_PANEL), Hide(kRoom, CMP_PANEL_NO_HANDLE),
                                 Hide(kPanel, CMP_FIRST_BOLT).OnRestore(), Hide(kPanel, CMP_FIRST_BOLT + 1).OnRestore(),
                                 Hide(kPanel, CMP_FIRST_BOLT + 2).OnRestore(), Hide(kPanel, CMP_FIRST_BOLT + 3).OnRestore(),
                                 Hide(kPanel, CMP_HANDLE_COVER).OnRestore(), Hide(kPanel, CMP_PANEL_ANIM).OnRestore(),
                                 Hide(kPanel, CMP_HANDLE).OnRestore(),
                                 Enable(kPanel, CMP_ROPE_LOOP).OnRestore(), SparkleOf(kPanel, SPARKLE_ROPE).OnRestore()};
// The step is kept for restored visits. During play RopeClicked posts EV_SCENE_81_DOOR_OPEN with a
// delay instead, so the door does not open while the close-up is still in front of it.
constexpr cEffect kDoorOpen[] = {Disable(kRoom, CMP_PANEL_OPENER), Disable(kPanel, CMP_ROPE_LOOP),
                                 SceneStep(kStepDoorOpen).OnRestore()};
constexpr cEffect kRiflePlaced[] = {Disable(kTargets, CMP_STAND), Show(kTargets, CMP_RIFLE),
                                    Show(kRoom, CMP_RIFLE_ON_STAND)};
// For restored visits only: during play PrizeRise moves the box, and running PrizeUp as well would
// raise it twice.
constexpr cEffect kPrizeUp[] = {SceneStep(kStepPrizeUp).OnRestore()};
// The opener and the prize in the box go at once, but the two lights are hidden only on a restore,
// because during play PrizeTaken fades them out.
constexpr cEffect kPrizeTaken[] = {Disable(kRoom, CMP_TARGET_OPENER), Hide(kRoom, CMP_PRIZE_IN_BOX),
                                   Hide(kRoom, CMP_PRIZE_LIGHT).OnRestore(),
                                   Hide(kTargets, CMP_ZOOM_PRIZE_LIGHT).OnRestore()};
// The spot behind the handle takes nothing while the handle is on.
constexpr cEffect kHandleOn[] = {Disable(kPanel, CMP_BOLT_SPOT)};
// Later stages stand below the earlier ones they partly undo. With both bits set, the handle's row
// enables the bolt spot and the bolts' row disables it again; in the same way the door's row
// switches off the rope loop that the bolts' row switched on. Keep that order when adding a row.
constexpr cBitRule kRules[] = {
    {IsClear(BIT_HANDLE_OFF), {}, kHandleOn},
    {IsSet(BIT_HANDLE_OFF), {}, kHandleOff},
    {IsSet(BIT_BOLTS_OFF), {}, kBoltsOff},
    {IsSet(BIT_DOOR_OPEN), IsSet(BIT_BOLTS_OFF), kDoorOpen},
    {IsSet(BIT_RIFLE_PLACED), {}, kRiflePlaced},
    {IsSet(BIT_GAME_WON), IsSet(BIT_RIFLE_PLACED), kPrizeUp},
    {IsSet(BIT_PRIZE_TAKEN), {}, kPrizeTaken},
};

// Needs the prize taken and the line not yet played. It is tried half a second after the scene is
// entered, and kHandlers relays the closing of the reward to the same event, so the line can also
// follow the prize within one visit.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_81_RADIO_LINE, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .needBit = BIT_PRIZE_TAKEN, .onActivate = 0.5f}};

// The radio check goes too: a check left queued would reach whichever scene
// comes next, and the next visit here checks again anyway.
constexpr int kKeptOnUnload[] = {kTargets, kPanel};

// Ranges of ids given as first and last, both included, so the radio line's range holds a single
// id. They rest on the order in which the ids are declared: an event placed outside them is not
// covered.
constexpr cIdRange kOwnIds[] = {{EV_SCENE_81_TARGET_ZOOM_CLICKED, EV_SCENE_81_PRIZE_BLINK},
                                {EV_SCENE_81_RADIO_LINE, EV_SCENE_81_RADIO_LINE},
                                {kTargets, kPanel}};

// The declarative half of the scene, handed to the base class by the constructor: places, rules
// for the bits, radio line and id ranges all reach it through this one object.
constexpr cSceneValues kValues{
    .scene = 81,
    .mapPage = 4,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_80,
    .tracks = {SND_TRACK_DAYS_GONE_BY, SND_TRACK_IDLE_MADNESS, -1, -1, -1, -1},
    .ambience = SND_AMBIENCE_SHOOTING_RANGE,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .folder = L"data/ce/scene81/",
    .mapQueryLine = 1196,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .rows = kRows,
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
};

// May give null, which is why callers test the result before they start a tween.
cGUITransform* Tween(iGUIComponent* c) { return c->GetTransform(); }

// Start and goal are centres, and the last argument of MoveTo is true here as in the other moves
// of centres below. The goal is fixed at the call, so a second MoveBy in the middle of a move
// would measure from the halfway place.
void MoveBy(iGUIComponent* c, Vec2 by, float seconds, int ease) {
  const Vec2 from = CentreOf(c);
  if (cGUITransform* move = Tween(c)) move->MoveTo(from, {from.x + by.x, from.y + by.y}, seconds, -1, ease, true);
}

}  // namespace

// The two Reveal rows need no method: they name the component and the sparkle that become
// available when the rope or the prize is ready. The two OnStep rows answer the SceneStep effects
// of kDoorOpen and kPrizeUp.
const cHandlerRow cScene81::kHandlers[] = {
    On(EV_SCENE_81_PANEL_ZOOM_CLICKED, &cScene81::PanelZoomClicked),
    On(EV_SCENE_81_DOOR_CLICKED, &cScene81::DoorClicked),
    On(EV_SCENE_81_DOOR_OPEN, &cScene81::DoorOpen),
    On(EV_SCENE_81_HANDLE_CLICKED, &cScene81::HandleClicked),
    On(EV_SCENE_81_HANDLE_FALL, &cScene81::HandleFall),
    On(EV_SCENE_81_BOLT_SPOT_CLICKED, &cScene81::BoltSpotClicked),
    On(EV_SCENE_81_WRENCH_START, &cScene81::WrenchStart),
    On(EV_SCENE_81_WRENCH_TURN, &cScene81::WrenchTurn),
    On(EV_SCENE_81_WRENCH_RETURN, &cScene81::WrenchReturn),
    On(EV_SCENE_81_BOLTS_FALL, &cScene81::BoltsFall),
    On(EV_SCENE_81_PANEL_OPEN, &cScene81::PanelOpen),
    On(EV_SCENE_81_PANEL_SLIDE, &cScene81::PanelSlide),
    On(EV_SCENE_81_ROPE_CLICKED, &cScene81::RopeClicked),
    Reveal(EV_SCENE_81_ROPE_READY, kPanel, CMP_ROPE_LOOP, SPARKLE_ROPE),
    On(EV_SCENE_81_BULB_CHASE, &cScene81::BulbChase),
    On(EV_SCENE_81_TARGET_ZOOM_CLICKED, &cScene81::TargetZoomClicked),
    On(EV_SCENE_81_STAND_CLICKED, &cScene81::StandClicked),
    On(EV_SCENE_81_TARGET_RISE, &cScene81::TargetRise),
    On(EV_SCENE_81_TARGET_READY, &cScene81::TargetReady),
    On(EV_SCENE_81_TARGET_HIT, &cScene81::TargetHit),
    On(EV_SCENE_81_MISS, &cScene81::Miss),
    On(EV_SCENE_81_TARGET_DROP, &cScene81::TargetDrop),
    On(EV_SCENE_81_PRIZE_RISE, &cScene81::PrizeRise),
    On(EV_SCENE_81_PRIZE_BLINK, &cScene81::PrizeBlink),
    Reveal(EV_SCENE_81_PRIZE_READY, kTargets, ITEM_RHOMBUS_PART, SPARKLE_PRIZE),
    On(EV_SCENE_81_PRIZE_PART_CLICKED, &cScene81::PrizeTaken),
    On(EV_SCENE_81_LAMP_CYCLE, &cScene81::LampCycle),
    On(EV_MOUSE_LEFT_UP, &cScene81::Shot),
    On(EV_SKIP_PUZZLE, &cScene81::SkipPuzzle),
    RelayLater(EV_REWARD_CLOSED, EV_SCENE_81_RADIO_LINE, 0.5f, 0),
    On(EV_IDLE_TICK, &cScene81::IdleTick),
    On(EV_CLOSE_CLOSEUP, &cScene81::CloseUpClosed),
    OnStep(kStepDoorOpen, &cScene81::DoorShownOpen),
    OnStep(kStepPrizeUp, &cScene81::PrizeUp),
};

cScene81::cScene81() : cSceneCartridge(kValues, kHandlers) { AddHints(); }

// The car part first, then the panel's steps (the handle, the tool, the
// rope), then the shooting game and its prize; a rule whose close-up does
// not have the input gives way to the next.
void cScene81::AddHints() {
  constexpr Vec2 kPanelOpener{-0.3255f, 0.0098f};
  // The conditions are lambdas, so they look at the bits and items when a hint is wanted and not
  // now, during construction.
  hints.Add([this] { return !Found(ITEM_CAR_PART); }, kRoom, {0.6683f, -0.2609f});
  hints.AddCloseUp([this] { return !Bit(BIT_HANDLE_OFF); }, kRoom, kPanelOpener, kPanel, {0.0188f, 0.0684f});
  // The panel after the handle: it holds from the moment the tool is found until the door is open,
  // and the three rules below divide that time between finding the tool's place and pulling the
  // rope.
  auto panelStep = [this] { return !Bit(BIT_DOOR_OPEN) && Found(ITEM_TOOL) && Bit(BIT_HANDLE_OFF); };
  hints.Add([this, panelStep] { return panelStep() && !Used(ITEM_TOOL); }, kRoom, kPanelOpener, eHintKind::Free);
  hints.Add([this, panelStep] { return panelStep() && !Bit(BIT_BOLTS_OFF) && !Used(ITEM_TOOL); }, kPanel,
            {-0.0834f, 0.3962f});
  hints.Add([this, panelStep] { return panelStep() && Bit(BIT_BOLTS_OFF); }, kPanel, {0.0053f, -0.1165f});
  // Holds from finding the rifle until the prize is taken. The order of the rules below does the
  // rest: rifle not placed, then game not won, and what remains for the last rule is the raised
  // prize waiting to be taken.
  auto game = [this] { return !Bit(BIT_PRIZE_TAKEN) && Found(ITEM_RIFLE); };
  hints.Add(game, kRoom, {0.2714f, -0.0143f}, eHintKind::Free);
  hints.Add([this, game] { return game() && !Bit(BIT_RIFLE_PLACED); }, kTargets, {-0.0053f, -0.1466f});
  hints.Add([this, game] { return game() && !Bit(BIT_GAME_WON); }, kTargets, {-0.0083f, -0.0624f});
  hints.Add(game, kTargets, {0.2443f, -0.0955f});
}

float cScene81::FlickerAlpha(float t) {
  // Five waves add between 0 and 0.15, 0.25, 0.2, 0.3 and 0.05 to a base of 0.5, and the last term
  // moves the sum by less than 0.03 either way. It can therefore reach about 1.48 but not fall
  // below about 0.47. At t = 0 it is about 1.18, which the clamp turns into 1: the lamps often
  // burn at full and dip from there.
  const float a = 0.5f + (std::sin(25.0f * t) + 1.0f) * 0.15f / 2.0f + (std::sin(10.0f * t) + 1.0f) * 0.25f / 2.0f +
                  (std::sin(5.0f * t) + 1.0f) * 0.2f / 2.0f + (std::cos(1.5f * t) + 1.0f) * 0.3f / 2.0f +
                  (std::cos(t) + 1.0f) * 0.05f / 2.0f + (std::cos(t) + 0.15f) * 0.05f / 2.0f;
  return std::min(a, 1.0f);
}

// ---------------------------------------------------------------- Load, Activate and Update

void cScene81::ResetVisitState() {
  series.Restart();
  aiming = false;
  // No wrench is at work. WrenchTurn and WrenchReturn ignore their events while wrench is below
  // CMP_WRENCH_FIRST, so a stroke left over from an earlier visit moves nothing.
  wrench = -1;
}

void cScene81::ActivateScene() {
  // Hits are not kept in a bit, so a game left unfinished begins again with target 0.
  if (Bit(BIT_RIFLE_PLACED) && !Bit(BIT_GAME_WON)) Post(EV_SCENE_81_TARGET_RISE).Desc(0);
  // The blink keeps itself going by posting its own event, so a visit that finds the prize still
  // waiting has to start it again.
  if (Bit(BIT_GAME_WON) && !Bit(BIT_PRIZE_TAKEN)) Post(EV_SCENE_81_PRIZE_BLINK).Desc(-1);
  Post(EV_SCENE_81_BULB_CHASE).Desc(0);
  // Once the game is won PrizeUp leaves the lamps at full alpha, and the cycle would fade them
  // again.
  if (!Bit(BIT_GAME_WON)) Post(EV_SCENE_81_LAMP_CYCLE).Desc(0);
}

void cScene81::UpdateScene(float /*t*/) {
  // Uses the time since the scene began, not the frame's step, because the flicker is a function
  // of absolute time.
  const float alpha = FlickerAlpha(GetSceneTime());
  for (int id : kFlickered) Component(kRoom, id)->SetAlpha(alpha);
  UpdateFlags();
  UpdateAim();
}

// The flags' free corner swings in depth on two slow wobbles.
void cScene81::UpdateFlags() {
  const float s = GetSceneTime();
  const struct {
    int id;
    float from, to;
    int curve;
  } flags[] = {{33, -0.03f, 0.075f, kEaseWobble}, {32, -0.04f, 0.095f, kEaseWobbleSlow}};
  // The time is passed as a fraction of a span of 100000 s, so the progress stays below 1 for more
  // than 27 hours and the wobble does not reach its end during a visit.
  for (const auto& f : flags) {
    SetCornerDepth(Component(kRoom, f.id), kCornerTopRight, Lerp(f.from, f.to, Ease(s / 100000.0f, f.curve, 100000.0f)));
  }
}

void cScene81::BulbChase(const cEvent& e) {
  // A desc outside 0 to 6 starts the chase at its first beat. Beat 6 is followed by (6 + 1) % 7 =
  // 0, which closes the loop.
  const int k = e.desc >= 0 && e.desc < 7 ? e.desc : 0;
  if (kChaseOrder[k] >= 0)
    if (cGUITransform* flash = Tween(Component(kRoom, kChaseOrder[k]))) flash->Fade(0.0f, 1.0f, 0.25f, -1, kEaseThereAndBack);
  Post(EV_SCENE_81_BULB_CHASE).Desc((k + 1) % 7).After(0.25f);
}

void cScene81::IdleTick() { AnswerIdleTick(); }
void cScene81::CloseUpClosed() { PostHintMode(); }

// ---------------------------------------------------------------- the door and the panel

void cScene81::PanelZoomClicked() { OpenCloseUp(kPanel); }

void cScene81::DoorClicked() {
  if (Bit(BIT_DOOR_OPEN))
    Post(EV_GOTO_SCENE_85);
  else
    ShowMessage(L"hint0");
}

void cScene81::DoorOpen() { DoorShownOpen(); }

// Shared by the delayed event during play and by the restore step, so both ways end in the same
// look. It only sets fixed states, so running it twice changes nothing more.
void cScene81::DoorShownOpen() {
  Component(kRoom, CMP_DOOR)->SetHoverEvent(EV_CURSOR_NORTHWEST);
  Component(kRoom, CMP_OPEN_DOOR)->SetVisible(true);
}

// A click carries the handle's channel (-1); only the pull that the falling
// bolts make (desc 0) opens the panel as well.
void cScene81::HandleClicked(const cEvent& e) {
  SetOwnBitWithSound(BIT_HANDLE_OFF, SND_HANDLE);
  iGUIComponent* handle = Component(kPanel, CMP_HANDLE);
  handle->SetEnabled(false);
  if (cGUITransform* pull = Tween(handle)) pull->RotateAbout(kHandlePivot, 0.0f, -0.9f, 0.3f, -1);
  // The pull lasts 0.3 s; the fall waits slightly longer so that HandleFall reads the angle and
  // centre the pull ended on.
  Post(EV_SCENE_81_HANDLE_FALL).After(0.32f);
  if (e.desc == 0) Post(EV_SCENE_81_PANEL_OPEN).After(0.35f);
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.75f);
}

// The handle drops from where the pull left it, turning a little further.
void cScene81::HandleFall() {
  // The rotation about a pivot has changed both angle and centre. They are read and set again as
  // plain values, and the two tweens of the fall then start from exactly there, without a jump.
  iGUIComponent* handle = Component(kPanel, CMP_HANDLE);
  const Vec2 c = CentreOf(handle);
  const float angle = handle->GetRotation();
  handle->SetRotation(angle);
  handle->SetCenter(c);
  if (cGUITransform* fall = Tween(handle)) {
    fall->MoveTo(c, {c.x, c.y - 0.5f}, 0.5f, -1, 0, true);
    fall->RotateTo(angle, angle + 0.4f, 0.5f, -1, kEaseLinearThenQuadOut);
  }
  // The spot becomes usable only now, when the handle is out of the way, and stays off if the
  // bolts are already gone.
  if (!Bit(BIT_BOLTS_OFF)) EnableWithSparkle(kPanel, CMP_BOLT_SPOT, SPARKLE_BOLT_SPOT);
}

// The kit took the tool and set the bit: four wrenches in turn.
void cScene81::BoltSpotClicked(const cEvent& e) {
  // The spot's event can carry something other than the tool; only the tool starts the wrenches.
  if (e.item != ITEM_TOOL) return;
  // The first wrench appears at full alpha at once, as if put there by hand; the three after it
  // are faded in by WrenchTurn.
  Component(kPanel, CMP_WRENCH_FIRST)->SetAlpha(1.0f)->SetVisible(true);
  Post(EV_SCENE_81_WRENCH_START).Desc(CMP_WRENCH_FIRST);
}

void cScene81::WrenchStart(const cEvent& e) {
  // Accepts the four wrench ids and nothing else, because wrench is used below and in the stroke
  // methods as an index into the bolts and kWrenchPivots.
  if (e.desc < CMP_WRENCH_FIRST || e.desc > CMP_WRENCH_FIRST + 3) return;
  wrench = e.desc;
  GridFlipbook(kPanel, CMP_BOLT_FIRST + (wrench - CMP_WRENCH_FIRST))->Restart();  // the bolt turns out
  Post(EV_SCENE_81_WRENCH_TURN).Desc(kStrokes);
}

// A stroke forward, then back; after the last the wrench fades and the next
// one comes, and after the fourth wrench the bolts fall.
void cScene81::WrenchTurn(const cEvent& e) {
  if (wrench < CMP_WRENCH_FIRST) return;
  iGUIComponent* w = Component(kPanel, wrench);
  // The desc counts the strokes still to do. It starts at 4, and each stroke hands one less to
  // WrenchReturn, which passes it back here: 4, 3, 2, 1 turn the wrench and 0 ends its work.
  if (e.desc > 0) {
    if (cGUITransform* turn = Tween(w)) turn->RotateAboutBy(kWrenchPivots[wrench - CMP_WRENCH_FIRST], 0.5f, 0.4f, -1);
    Post(EV_SCENE_81_WRENCH_RETURN).Desc(e.desc - 1).After(0.4f);
    return;
  }
  if (cGUITransform* fade = Tween(w)) fade->Fade(1.0f, 0.0f, 0.25f, -1);
  // After the fourth wrench there is no next one to show, so the chain leaves the loop once the
  // fade is over.
  if (wrench == CMP_WRENCH_FIRST + 3) {
    Post(EV_SCENE_81_BOLTS_FALL).After(0.25f);
    return;
  }
  iGUIComponent* next = Component(kPanel, wrench + 1);
  // Alpha goes to 0 before the wrench is made visible, so it does not show at full strength before
  // its fade begins.
  next->SetAlpha(0.0f)->SetVisible(true);
  if (cGUITransform* fade = Tween(next)) fade->Fade(0.0f, 1.0f, 0.25f, -1);
  // Waits for the fades to end. WrenchStart then moves wrench on, so until that event the member
  // still names the fading one.
  Post(EV_SCENE_81_WRENCH_START).Desc(wrench + 1).After(0.25f);
}

// Undoes the stroke's turn of 0.5 in less than half its time, so a wrench ends each pair of moves
// at the angle it began with. The count in desc was already lowered by WrenchTurn and goes back
// unchanged.
void cScene81::WrenchReturn(const cEvent& e) {
  if (wrench < CMP_WRENCH_FIRST) return;
  if (cGUITransform* back = Tween(Component(kPanel, wrench)))
    back->RotateAboutBy(kWrenchPivots[wrench - CMP_WRENCH_FIRST], -0.5f, 0.15f, -1);
  Post(EV_SCENE_81_WRENCH_TURN).Desc(e.desc).After(0.15f);
}

// Lets the four bolts fall together and waits the 0.75 s of their fall before the panel follows.
// With the handle already off the panel opens directly.
void cScene81::BoltsFall() {
  for (int bolt = CMP_BOLT_FIRST; bolt < CMP_BOLT_FIRST + 4; ++bolt)
    MoveBy(Component(kPanel, bolt), {0.0f, -0.8f}, 0.75f, kEaseQuadIn);
  if (Bit(BIT_HANDLE_OFF))
    Post(EV_SCENE_81_PANEL_OPEN).After(0.75f);
  else
    Post(EV_SCENE_81_HANDLE_CLICKED).Desc(0).After(0.75f);
}

void cScene81::PanelOpen() {
  // The cover is a separate picture over the panel's strip, so it has to go before the strip moves
  // or it would hang in place.
  Component(kPanel, CMP_HANDLE_COVER)->SetVisible(false);
  cAnimatedWindowUV2* panel = GridFlipbook(kPanel, CMP_PANEL_ANIM);
  // Set before Restart so that the strip plays at the new speed and is finished when PanelSlide
  // comes, 0.5 s later.
  panel->SetDuration(0.5f);
  panel->Restart();
  Post(EV_SCENE_81_PANEL_SLIDE).After(0.5f);
}

void cScene81::PanelSlide() {
  MoveBy(Component(kPanel, CMP_PANEL_ANIM), {0.0f, -0.8f}, 0.5f, kEaseQuadIn);
  // The rope's loop becomes clickable only when the panel has slid away, not while the panel is
  // still moving in front of it.
  Post(EV_SCENE_81_ROPE_READY).After(0.5f);
}

// The rope is tugged and springs back; the door opens as the close-up closes.
void cScene81::RopeClicked() {
  Record()->ClearMapLock(0);
  // The bit is set at the click, ahead of the animation. A player who leaves during the following
  // second finds the door open on the next visit, through kDoorOpen.
  SetOwnBitWithSound(BIT_DOOR_OPEN, SND_ROPE);
  Component(kRoom, CMP_PANEL_OPENER)->SetEnabled(false);
  Component(kPanel, CMP_ROPE_LOOP)->SetEnabled(false);
  // The rope and its shadow dip by 0.1 while the loop rises by 0.1; the there-and-back curve
  // brings all three home within the 0.5 s before the close-up closes.
  MoveBy(Component(kPanel, CMP_ROPE_SHADOW), {0.0f, -0.1f}, 0.5f, kEaseThereAndBack);
  MoveBy(Component(kPanel, CMP_ROPE), {0.0f, -0.1f}, 0.5f, kEaseThereAndBack);
  MoveBy(Component(kPanel, CMP_LOOP), {0.0f, 0.1f}, 0.5f, kEaseThereAndBack);
  // Half a second after the close-up closes, so the player is back in the room when the door
  // opens.
  Post(EV_SCENE_81_DOOR_OPEN).After(1.0f);
  Post(EV_CLOSE_CLOSEUP).After(0.5f);
}

// ---------------------------------------------------------------- the shooting game

namespace {

// The area where the sight replaces the pointer, as left, top, right and bottom with y growing
// upwards. It is 0.5188 wide, which GunFrame divides among the rifle's frames.
constexpr Rect4f kAim{-0.2594f, 0.0368f, 0.2594f, -0.115f};
// The number of steps across the aim area and also the last frame's number, so there are 28
// frames, 0 to 27.
constexpr int kGunFrames = 27;
// How far each target rises from kRest. Resting place, rise and hit offset add up to a common
// height: for target 0, 0.0519 + 0.08 - 0.1319 = 0, and for target 2, 0.0098 + 0.09 - 0.0998 = 0.
// The raised bull's eyes thus stand at x -0.1, 0 and 0.1 on y 0. Change one of the three tables
// and the others have to follow.
constexpr float kRise[] = {0.08f, 0.08f, 0.09f};
// The centre of each target's hit circle, relative to the target's centre.
constexpr Vec2 kHitOffset[] = {{0.0564f, -0.1319f}, {-0.0474f, -0.1244f}, {-0.0008f, -0.0998f}};
constexpr float kFlipSeconds = 0.75f;
constexpr int kStanding = 5;  // a target's frame while it stands
// Pairs of menu and component id. These lamps brighten while those in kLampsOff dim, and the even
// bulbs of the room run with the odd lamps of the close-up.
constexpr int kLampsOn[][2] = {{kRoom, 18}, {kRoom, 20}, {kRoom, 22}, {kRoom, 24}, {kTargets, 45}, {kTargets, 47},
                               {kTargets, 49}};
constexpr int kLampsOff[][2] = {{kRoom, 19}, {kRoom, 21}, {kRoom, 23}, {kTargets, 46}, {kTargets, 48}};
constexpr Vec2 kHelpAt{-0.4894f, 0.4052f};

// Targets take every second id, because the mask in front of each has the id after it: 38, 40 and
// 42 are targets, 39, 41 and 43 masks.
int TargetId(int k) { return CMP_TARGET_FIRST + 2 * k; }
bool Inside(Vec2 p) { return p.x >= kAim.left && p.x <= kAim.right && p.y >= kAim.bottom && p.y <= kAim.top; }
// Also decides whether sounds are played: targets and prize go on moving while the close-up is
// shut, but silently.
bool TargetsShown() {
  cGUIManager* gui = Gui();
  return gui && gui->IsMenuShown(kTargets);
}

}  // namespace

int cScene81::GunFrame(float x) {
  // One step is 0.5188 / 27, about 0.0192. A pointer at x 0 is 13.5 steps from the left edge and
  // gives frame 13; the clamp keeps the edges within 0 to 27. The lower limit of 0.001 prevents a
  // division by zero should the area be made empty.
  const float step = std::max((kAim.right - kAim.left) / float(kGunFrames), 0.001f);
  return std::clamp(int((x - kAim.left) / step), 0, kGunFrames);
}

Vec2 cScene81::Sway(float s) {
  const float p = s / 100000.0f;
  // The two axes follow different curves, so the sight wanders instead of moving along one line.
  // Shot aims with the sight's centre, so the sway is part of the difficulty and not just
  // decoration.
  return {Lerp(-0.01f, 0.01f, Ease(p, kEaseWobbleSlow, 100000.0f)), Lerp(0.01f, -0.01f, Ease(p, kEaseWave, 100000.0f))};
}

// While the game takes aim and the pointer is in the aim area, the pointer
// gives way to the swaying sight; it comes back as soon as either ends.
void cScene81::UpdateAim() {
  cGUIManager* gui = Gui();
  const Vec2 p = PointerInWorld();
  iGUIComponent* sight = Component(kTargets, CMP_SIGHT);
  // The order of the tests matters: TargetsShown is false without a GUI manager, so gui is used
  // only when it exists.
  if (!series.IsActive() || !TargetsShown() || !gui->MenuReceivesInput(kTargets) || !Inside(p)) {
    // The pointer is restored only on the change from aiming to not aiming, and hidden only on the
    // change back, so other users of the pointer are not overruled on each update.
    if (aiming) Screen().RestorePointer();
    sight->SetVisible(false);
    aiming = false;
    return;
  }
  if (!aiming) Screen().SetPointerOpacity(0);
  aiming = true;
  // The rifle turns with the pointer: one still frame of its atlas.
  cAnimatedWindowUV2* rifle = GridFlipbook(kTargets, CMP_RIFLE);
  // The old frame has to be cleared first, or the strip would collect a frame on each update
  // instead of standing on one.
  rifle->ClearFrames();
  rifle->AddFrame(GunFrame(p.x), 1);
  const Vec2 sway = Sway(GetSceneTime());
  sight->SetVisible(true);
  sight->SetCenter({p.x + sway.x, p.y + sway.y});
}

void cScene81::TargetZoomClicked() {
  OpenCloseUp(kTargets);
  // After a win the close-up is only a place to collect the prize, so it gets neither a map marker
  // nor the puzzle mode.
  if (Bit(BIT_GAME_WON)) {
    PostHintMode();
    return;
  }
  Record()->SetMapMinigame(0);
  // Without the rifle on its stand there is no game to explain or skip yet; StandClicked enters
  // the puzzle mode later.
  if (Bit(BIT_RIFLE_PLACED))
    EnterPuzzleMode(L"help", kHelpAt, 81);
  else
    PostHintMode();
}

// The kit took the rifle and set its bit: the first target rises.
void cScene81::StandClicked(const cEvent& e) {
  if (e.item != ITEM_RIFLE) return;
  // Armed before Current is read, so the target raised below is the one the series begins with.
  series.Arm();
  EnterPuzzleMode(L"help", kHelpAt, 81);
  Post(EV_SCENE_81_TARGET_RISE).Desc(series.Current());
}

// Target k moves to its raised or its resting place from wherever it is.
void cScene81::MoveTarget(int k, bool up, float seconds) {
  iGUIComponent* target = Component(kTargets, TargetId(k));
  const Vec2 from = CentreOf(target);
  // Both goals are fixed places and not distances, so a move that interrupts another still ends
  // exactly on the raised or resting spot.
  const Vec2 to{kRest[k].x, kRest[k].y + (up ? kRise[k] : 0.0f)};
  if (cGUITransform* move = Tween(target)) move->MoveTo(from, to, seconds, -1, kEaseCubicInOut, true);
}

void cScene81::TargetRise(const cEvent& e) {
  int k = e.desc;
  // kAll comes after a miss that starts the game over. Targets hit before it have flipped, so all
  // are put back on their standing frame, though only target 0 is raised; the others follow as the
  // hits come.
  if (k == cTargetSeries::kAll) {
    k = 0;
    for (int i = 0; i < cTargetSeries::kTargets; ++i) {
      cAnimatedWindowUV2* target = GridFlipbook(kTargets, TargetId(i));
      target->Finish();
      target->ShowFrame(kStanding);
    }
  }
  // A rise still on its way when the game is won is dropped here, before it can bring up another
  // target.
  if (k < 0 || k >= cTargetSeries::kTargets || Bit(BIT_GAME_WON)) return;
  if (TargetsShown()) RestartSound(SND_TARGET_RISES);
  MoveTarget(k, true, 0.6f);
  Post(EV_SCENE_81_TARGET_READY).Desc(k).After(0.6f);
}

void cScene81::TargetReady(const cEvent& e) {
  if (e.desc < 0 || e.desc >= cTargetSeries::kTargets || Bit(BIT_GAME_WON)) return;
  // The target has reached its place, 0.6 s after the rise began. Only now is it enabled and the
  // series told that it can be shot at.
  Component(kTargets, TargetId(e.desc))->SetEnabled(true);
  series.Ready(e.desc);
}

void cScene81::Shot() {
  const int k = series.Current();
  // The event comes for a release of the left button anywhere, so aiming filters out clicks beside
  // the aim area or with the close-up shut. The test on k protects the tables indexed below.
  if (!aiming || k >= cTargetSeries::kTargets) return;
  const Vec2 sight = CentreOf(Component(kTargets, CMP_SIGHT));
  for (int smoke : {CMP_SMOKE_PUFF, CMP_SMOKE_LINGER}) {
    cEmitter* puff = Emitter(kTargets, smoke);
    puff->SetCenter(sight);
    puff->Simulate();
  }
  const Vec2 at = CentreOf(Component(kTargets, TargetId(k)));
  // The bull's eye is not the middle of the picture. For target 1 fully raised, the centre
  // (0.0474, 0.1244) plus the offset (-0.0474, -0.1244) gives (0, 0).
  const Vec2 centre{at.x + kHitOffset[k].x, at.y + kHitOffset[k].y};
  switch (series.Shoot(sight, centre)) {
    case cTargetSeries::eShot::Hit:
      RestartSound(SND_HIT);
      Post(EV_SCENE_81_TARGET_HIT);
      return;
    case cTargetSeries::eShot::NearMiss:
      RestartSound(SND_NEAR_MISS);
      break;
    case cTargetSeries::eShot::Miss:
      RestartSound(SND_MISS);
      break;
  }
  // Reached by both kinds of miss, as a hit has returned already. The series decides whether a
  // miss costs the progress made so far.
  if (series.MissResets()) Post(EV_SCENE_81_MISS);
}

// The current target flips, then drops.
void cScene81::TargetHit() {
  // Kept before Hit is recorded, so the flip and the drop concern the target that was up.
  // SkipPuzzle comes through here as well, without a shot.
  const int k = series.Current();
  series.Hit();
  if (k >= cTargetSeries::kTargets) return;
  iGUIComponent* target = Component(kTargets, TargetId(k));
  target->SetEnabled(false);
  GridFlipbook(kTargets, TargetId(k))->Restart();  // the flip, from standing to flat
  // Waits for the whole flip, so the target is seen lying flat before it sinks behind its plank.
  Post(EV_SCENE_81_TARGET_DROP).Desc(k).After(kFlipSeconds);
}

void cScene81::Miss() {
  // The series can refuse the miss, and then nothing on the board changes.
  if (!series.Miss()) return;
  for (int i = 0; i < cTargetSeries::kTargets; ++i) Component(kTargets, TargetId(i))->SetEnabled(false);
  // kAll tells the series that this drop follows a miss, where TargetHit sends the number of the
  // target that was hit.
  Post(EV_SCENE_81_TARGET_DROP).Desc(cTargetSeries::kAll);
}

void cScene81::TargetDrop(const cEvent& e) {
  // Lowered before Drop is called, because Drop may move the series on; the RiseNext case below
  // reads Current afterwards and gets the next target.
  if (series.Current() < cTargetSeries::kTargets) MoveTarget(series.Current(), false, 0.6f);
  switch (series.Drop(e.desc)) {
    case cTargetSeries::eNext::RiseFirst:
      // The 0.6 s are the length of the drop, so TargetRise resets the frames only when the target
      // is hidden behind its plank.
      Post(EV_SCENE_81_TARGET_RISE).Desc(cTargetSeries::kAll).After(0.6f);
      return;
    case cTargetSeries::eNext::RiseNext:
      Post(EV_SCENE_81_TARGET_RISE).Desc(series.Current()).After(0.6f);
      return;
    case cTargetSeries::eNext::End:
      EndGame();
      return;
  }
}

// Won by three hits or by the skip: solved once, whatever arrives after.
void cScene81::EndGame() {
  // Removes what could still bring up a target. This and the disabling below come before the test
  // of the bit, so they also happen when the win is reported a second time.
  for (int id : {EV_SCENE_81_TARGET_RISE, EV_SCENE_81_TARGET_READY}) Events().CancelQueued(id);
  for (int i = 0; i < cTargetSeries::kTargets; ++i) Component(kTargets, TargetId(i))->SetEnabled(false);
  if (Bit(BIT_GAME_WON)) return;
  // Set before the prize starts to move: whoever leaves in the 0.6 s before PrizeRise finds the
  // box raised by PrizeUp on the next visit.
  SetOwnBit(BIT_GAME_WON);
  Post(EV_PUZZLE_SOLVED);
  PostHintMode();
  Post(EV_SCENE_81_PRIZE_RISE).After(0.6f);
}

void cScene81::SkipPuzzle() {
  // A skip counts only while a game is in progress in the open close-up, and only once. The test
  // of the series covers the time between the winning shot or skip and EndGame, when the bit is
  // still clear.
  if (!TargetsShown() || !Bit(BIT_RIFLE_PLACED) || Bit(BIT_GAME_WON) || series.IsSkipped() || series.IsWon()) return;
  series.Skip();
  // Takes the same way as a shot that hits, so the target flips and drops and the game ends
  // through TargetDrop.
  Post(EV_SCENE_81_TARGET_HIT);
}

void cScene81::PrizeRise() {
  if (TargetsShown()) RestartSound(SND_PRIZE_RISES);
  // The distances, 0.12 in the room and 0.125 in the close-up, have to match those in PrizeUp, or
  // the box would stand elsewhere after a return.
  for (int id : {CMP_PRIZE_BOX, CMP_PRIZE_LIGHT, CMP_PRIZE_IN_BOX})
    MoveBy(Component(kRoom, id), {0.0f, 0.12f}, 1.0f, kEaseCubicInOut);
  for (int id : {CMP_ZOOM_PRIZE_BOX, CMP_ZOOM_PRIZE_LIGHT, ITEM_RHOMBUS_PART})
    MoveBy(Component(kTargets, id), {0.0f, 0.125f}, 1.0f, kEaseCubicInOut);
  Post(EV_SCENE_81_PRIZE_BLINK);
  // The part can be taken only when the rise of 1 s is over.
  Post(EV_SCENE_81_PRIZE_READY).After(1.0f);
  // The cycle fades the same lamps and would override the flash started below.
  Events().CancelQueued(EV_SCENE_81_LAMP_CYCLE);
  auto flash = [this](int menu, int id) {
    iGUIComponent* lamp = Component(menu, id);
    if (cGUITransform* fade = Tween(lamp)) fade->Fade(lamp->GetAlpha(), 1.0f, 0.5f, -1, kEaseThereAndBack);
  };
  for (int id = CMP_BULB_FIRST; id < CMP_BULB_FIRST + 7; ++id) flash(kRoom, id);
  for (int id = CMP_LAMP_FIRST; id < CMP_LAMP_FIRST + 5; ++id) flash(kTargets, id);
}

void cScene81::PrizeBlink() {
  for (iGUIComponent* light : {Component(kRoom, CMP_PRIZE_LIGHT), Component(kTargets, CMP_ZOOM_PRIZE_LIGHT)})
    if (cGUITransform* fade = Tween(light)) fade->Fade(1.0f, 0.0f, 0.5f, -1, kEaseThereAndBack);
  // Each blink takes 0.5 s and then asks for the next, so it runs on until PrizeTaken cancels the
  // queued event.
  Post(EV_SCENE_81_PRIZE_BLINK).After(0.5f);
}

// The kit took the part, set its bit, cleared the marker and closes the
// close-up; the box's light goes out.
void cScene81::PrizeTaken() {
  // Cancelled first, because one more blink would light the box again after the fade. That fade
  // begins at the present alpha, since the click can come in the middle of a blink.
  Events().CancelQueued(EV_SCENE_81_PRIZE_BLINK);
  for (iGUIComponent* light : {Component(kRoom, CMP_PRIZE_LIGHT), Component(kTargets, CMP_ZOOM_PRIZE_LIGHT)})
    if (cGUITransform* fade = Tween(light)) fade->Fade(light->GetAlpha(), 0.0f, 0.5f, -1);
}

// A game won on an earlier visit: the box up, the lamps on, the part ready.
void cScene81::PrizeUp() {
  // Shifts the pieces from the places kRows gave them, without a tween. The shift is relative, so
  // it must run once per build of the menus; a second run would lift them again.
  for (int id : {CMP_PRIZE_BOX, CMP_PRIZE_LIGHT, CMP_PRIZE_IN_BOX}) {
    const Vec2 c = CentreOf(Component(kRoom, id));
    Component(kRoom, id)->SetCenter({c.x, c.y + 0.12f});
  }
  for (int id : {CMP_ZOOM_PRIZE_BOX, CMP_ZOOM_PRIZE_LIGHT, ITEM_RHOMBUS_PART}) {
    const Vec2 c = CentreOf(Component(kTargets, id));
    Component(kTargets, id)->SetCenter({c.x, c.y + 0.125f});
  }
  for (int id = CMP_BULB_FIRST; id < CMP_BULB_FIRST + 7; ++id) Component(kRoom, id)->SetAlpha(1.0f)->SetVisible(true);
  for (int id = CMP_LAMP_FIRST; id < CMP_LAMP_FIRST + 5; ++id)
    Component(kTargets, id)->SetAlpha(1.0f)->SetVisible(true);
  // The raised box and the lit lamps belong to a won game whether or not the prize is still there;
  // only the part and its sparkle depend on it.
  if (Bit(BIT_PRIZE_TAKEN)) return;
  EnableWithSparkle(kTargets, ITEM_RHOMBUS_PART, SPARKLE_PRIZE);
}

// Every other lamp lights while its neighbours dim, once a second.
void cScene81::LampCycle() {
  // One group goes from dark to bright and back while the other does the reverse, so at the half
  // second the pattern is exactly swapped. Both menus are driven together and are in step when the
  // close-up opens.
  for (const auto& lamp : kLampsOn)
    if (cGUITransform* fade = Tween(Component(lamp[0], lamp[1]))) fade->Fade(0.0f, 1.0f, 1.0f, -1, kEaseThereAndBack);
  for (const auto& lamp : kLampsOff)
    if (cGUITransform* fade = Tween(Component(lamp[0], lamp[1]))) fade->Fade(1.0f, 0.0f, 1.0f, -1, kEaseThereAndBack);
  // Keeps itself going until PrizeRise cancels it; ActivateScene does not start it once the game
  // is won.
  Post(EV_SCENE_81_LAMP_CYCLE).Desc(0).After(1.0f);
}

REGISTER_CARTRIDGE(cScene81, cScene81::CART_SCENE_81)
