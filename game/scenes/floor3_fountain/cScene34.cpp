/*
 * Builds and runs the fountain location: the pump close-up with its cartridge, the jets of the
 * placed figures, the view of the victim, and the show in which the red cross flies off the
 * fountain. Saved bits are turned into effects by kRules; where an effect needs code, it raises a
 * scene step that kHandlers maps to a method. Live actions run as chains of delayed events
 * instead, such as CrossRise, CrossFly and CrossLanded. Both routes have to end in the same
 * picture, so several methods come in pairs, one that plays a change and one that restores its
 * result.
 */
#include "game/scenes/floor3_fountain/cScene34.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene34;

namespace {

constexpr int kRoom = MENU_SCENE_34;
constexpr int kPump = MENU_SCENE_34_PUMP_ZOOM;
constexpr int SND_AMBIENCE_39_FOUNTAIN = 105038;
constexpr int SND_TRACK_VICTIM_INTRO = 105058;
constexpr int MENU_SPEECH_BAR = 103194;
// The length of the plant's sway timer. PlantSway passes the same 100000 to Ease as a literal, so
// the two have to be changed together.
constexpr float kEndless = 100000.0f;

// Each step is raised by a SceneStep effect and answered by an OnStep row in kHandlers; a new
// value needs both.
enum : int {
  STEP_BLOCK_MOVED = 1,
  STEP_EXIT_WIDENED,
  STEP_DOOR_OPEN,
  STEP_FISH_JET,
  STEP_CRAB_JET,
  STEP_SEAHORSE_JET,
  STEP_SHOW,
  STEP_FOUNTAIN_RUNS,
};

// The exit's rectangle once the cartridge is taken. Its left edge moves from 0.5976 to 0.4413,
// which overlaps the pump spot (0.42 to 0.60); kCartridgeTaken disables that spot in the same list
// of effects.
constexpr Rect4f kExit42Wide{0.4413f, 0.2864f, 0.7675f, -0.0759f};
// The end of the curve in CrossFly and also the centre of the pickup, so the swap in CrossLanded
// shows no jump. The sparkle and the hint use it as well.
constexpr Vec2 kCrossLanding{-0.6533f, -0.2729f};
constexpr Vec2 kFountainSpot{0.12f, 0.12f};
constexpr Vec2 kPumpSpot{0.52f, 0.10f};
constexpr Vec2 kSocketSpot{0.0f, -0.05f};
constexpr Vec2 kLadderSpot{-0.45f, -0.10f};

// Per figure: its bit in the fountain's record, its item, the jets' start,
// end points unsolved and solved, bends and loop sound.
struct cJetLook {
  // The bend fields are offsets added to the two inner points of the jet's curve, not points
  // themselves; StartJets does the sum.
  cSceneBit placed;
  int item;
  Vec2 start, startSolved, end, endSolved, bend, bendSolved;
  int sound;
};
// The index is the figure's number throughout: 0 fish, 1 crab, 2 seahorse. FishJet, CrabJet and
// SeahorseJet, kFigurePictures and the component ids all count in this order. Only the seahorse's
// start and bend change when the puzzle is solved; the end points change for all three.
constexpr cJetLook kJets[3] = {
    {shared::kFishPlaced, ITEM_FISH, {-0.0218f, 0.0293f}, {-0.0218f, 0.0293f}, {0.1225f, 0.2984f},
     {0.0744f, 0.3f}, {-0.02f, 0.02f}, {-0.02f, 0.02f}, SND_JET_FISH},
    {shared::kCrabPlaced, ITEM_STONECRAB, {0.2097f, -0.0895f}, {0.2097f, -0.0895f}, {0.0474f, 0.3f},
     {0.1225f, 0.2984f}, {0.02f, 0.02f}, {0.02f, 0.02f}, SND_JET_CRAB},
    {shared::kSeahorsePlaced, ITEM_SEAHORSE, {0.3977f, 0.0849f}, {0.3992f, 0.0804f}, {0.1451f, 0.2984f},
     {0.0489f, 0.3f}, {0.02f, 0.02f}, {0.04f, 0.08f}, SND_JET_SEAHORSE},
};
// Indexed by figure, then by 0 for unsolved and 1 for solved.
constexpr const wchar_t* kFigurePictures[3][2] = {{L"fig_fish.png", L"fig_fishGood.png"},
                                                  {L"fig_crab.png", L"fig_crabGood.png"},
                                                  {L"fig_seahorse.png", L"fig_seahorseGood.png"}};
// The three layers of a jet: first id, rate, alpha modifier (0: none, and
// additive), particle size at the start and at the end.
struct cJetLayer {
  // The figure's number is added to the first id: the crab's jet, figure 1, has the layers 126,
  // 1126 and 1226.
  int first, rate;
  float alpha;
  // BuildJets multiplies these by 0.75 before use, so {0.01, 0.04} becomes {0.0075, 0.03}.
  Vec2 start, end;
};
constexpr cJetLayer kJetLayers[3] = {{125, 16, 0.25f, {0.01f, 0.04f}, {0.02f, 0.07f}},
                                     {1125, 45, 0.55f, {0.004f, 0.008f}, {0.01f, 0.014f}},
                                     {1225, 20, 0.0f, {0.004f, 0.005f}, {0.004f, 0.008f}}};

// The pool's figures, placed in its close-up only.
constexpr int kFigures[] = {ITEM_FISH, ITEM_STONECRAB, ITEM_SEAHORSE};
constexpr Vec2 kFountainOutline[] = {{-0.20f, 0.10f}, {-0.05f, 0.16f}, {0.20f, 0.16f}, {0.40f, 0.12f},
                                     {0.45f, -0.05f}, {0.25f, -0.15f}, {-0.05f, -0.15f}, {-0.22f, -0.05f}};

// The pool's surface sways a thousandth of a unit about its rest, columns
// and rows out of step, on a clock that runs on from visit to visit.
constexpr cWave kWaterX{.amplitude = 0.001f, .rate = 2.0f, .perColumn = 1.1f, .rowPower = 0.0f};
constexpr cWave kWaterY{.amplitude = 0.001f, .rate = 3.0f, .perRow = 1.1f, .phase = kPi / 2.0f, .rowPower = 0.1f};

// BuildFoliage finds these meshes as 17 + i and 19 + i and gives the first pair a ripple and the
// second a bulge, so each pair must keep consecutive ids.
constexpr cBuildRow kFoliage[] = {
    cInMenuRow{kRoom},
    cMeshRow{.id = 17, .picture = L"leavesback0.png", .grid = 16, .at = CentreAt(-0.55f, 0.30f), .flags = kLinear},
    cMeshRow{.id = 18, .picture = L"leavesback1.png", .grid = 16, .at = CentreAt(0.55f, 0.30f), .flags = kLinear},
    cMeshRow{.id = 19, .picture = L"leaves0.png", .grid = 16, .at = CentreAt(-0.60f, 0.10f), .flags = kLinear},
    cMeshRow{.id = 20, .picture = L"leaves1.png", .grid = 16, .at = CentreAt(0.62f, 0.10f), .flags = kLinear},
};

// The only rows handed over through kValues; AfterBuild adds the others. The victim's hotspot
// starts disabled and is opened by kFountainSolved. The cloud picture is set to wrap because its
// row scrolls without end.
constexpr cBuildRow kRoomBack[] = {
    cMenuRow{kRoom},
    cHotspotRow{.id = CMP_EXIT_35, .hit = {-0.40f, 0.30f, -0.20f, -0.05f}, .click = EV_GOTO_SCENE_35,
                .hover = EV_CURSOR_NORTH},
    cHotspotRow{.id = CMP_EXIT_42, .hit = {0.5976f, 0.2654f, 0.7675f, -0.1225f}, .click = EV_GOTO_SCENE_42,
                .hover = EV_CURSOR_EAST},
    cHotspotRow{.id = CMP_VICTIM, .hit = {0.0f, 0.05f, 0.25f, -0.10f}, .click = EV_SCENE_34_OPEN_VICTIM,
                .hover = EV_CURSOR_ZOOM, .flags = kDisabled},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds_1024x400.jpg", .at = AtOrigin(), .size = Pixels(1024, 400),
                .flags = kLinear | kNoHit | kWrap},
    cScrollRow{.id = CMP_CLOUDS, .by = {-100.0f, 0.0f}},
    cPictureRow{.id = 8, .picture = L"back0.png", .at = AtOrigin()},
    cPictureRow{.id = 9, .picture = L"back1.jpg", .at = AtOrigin(256)},
};
// The fountain's loop and its start, played backwards.
constexpr cStripRow kFountains[] = {
    {.menu = kRoom, .id = CMP_FOUNTAIN_LOOP, .picture = L"fountainCycle.png", .at = CentreAt(0.12f, 0.22f),
     .duration = 1.0f, .reverse = true, .hidden = true, .filter = kFilterLinear},
    {.menu = kRoom, .id = CMP_FOUNTAIN_START, .picture = L"fountainFinAnim.png", .at = CentreAt(0.12f, 0.22f),
     .duration = 2.25f, .reverse = true, .hidden = true, .filter = kFilterLinear},
};
// The cross exists twice: CMP_CROSS is the one that flies and cannot be hit, ITEM_RED_CROSS the
// one that can be taken. The second stays hidden and disabled until CrossLanded or RunningFountain
// brings it out.
constexpr cBuildRow kRoomMiddle[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_CROSS, .picture = L"redCrossFlying.png", .at = CentreAt(0.10f, 0.20f), .flags = kLinear | kNoHit},
    cPictureRow{.id = 1013, .picture = L"crossMask.png", .at = CentreAt(0.10f, 0.17f), .flags = kNoHit},
    cPickupRow{.item = ITEM_LADDER, .picture = L"ladder.png", .at = CentreAt(kLadderSpot.x, kLadderSpot.y)},
    cSparkleRow{.window = 1234, .target = ITEM_LADDER, .at = kLadderSpot},
    cPickupRow{.item = ITEM_RED_CROSS, .picture = L"redcross.png", .at = CentreAt(kCrossLanding.x, kCrossLanding.y),
               .flags = kHidden | kDisabled, .click = EV_SCENE_34_TAKE_RED_CROSS, .takenBit = BIT_RED_CROSS_TAKEN},
    cSparkleRow{.window = SPARKLE_CROSS, .target = ITEM_RED_CROSS, .at = kCrossLanding, .postNow = false},
    cPictureRow{.id = CMP_BLOCK_ON, .picture = L"blockOn.png", .at = CentreAt(0.50f, 0.0f), .flags = kNoHit},
    cPictureRow{.id = CMP_BLOCK_OFF, .picture = L"blockOff.png", .at = CentreAt(0.50f, 0.0f), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_PUMP_FAR, .picture = L"pump.png", .at = CentreAt(0.52f, 0.08f), .flags = kHidden | kNoHit},
};
constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_DOOR, .picture = L"doorNextScene.png", .at = CentreAt(-0.3466f, 0.12f), .flags = kNoHit},
    cPictureRow{.id = 22, .picture = L"overDoor.png", .at = CentreAt(-0.30f, 0.12f), .flags = kNoHit},
    cMeshRow{.id = 23, .picture = L"water.png", .grid = 16, .at = CentreAt(0.12f, 0.0f), .flags = kLinear},
    cMeshWaveRow{.id = 23, .x = kWaterX, .y = kWaterY, .clock = eClock::Run},
    // The figures go into the pool close-up, not here: held, they are handed
    // back; with nothing held the pool opens.
    cSlotRow{.id = CMP_FOUNTAIN, .click = EV_SCENE_34_FOUNTAIN_CLICK, .hover = EV_CURSOR_ZOOM, .returnHint = L"hint2",
             .returnItems = kFigures, .keepEnabled = true, .actEmpty = true, .polygon = kFountainOutline},
    cSparkleRow{.window = 1007, .target = CMP_FOUNTAIN, .at = kFountainSpot},
};
constexpr cBuildRow kRoomTop[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.62f, -0.28f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = 30, .picture = L"fog.png", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kLinear | kNoHit | kWrap},
    cScrollRow{.id = 30, .by = {-200.0f, 0.0f}},
};
constexpr cBuildRow kRoomLast[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = 31, .picture = L"shadow.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kNoHit},
};
// The socket slot and the pump hotspot cover the same rectangle, so only one of them may be
// enabled at a time: the slot at first, the hotspot once kPumpPlaced has run. The cartridge has no
// picture of its own, only a hit area.
constexpr cBuildRow kPumpSpotRows[] = {
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_PUMP_SPOT, .hit = {0.42f, 0.20f, 0.60f, 0.0f}, .click = EV_SCENE_34_OPEN_PUMP_ZOOM,
                .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = 1005, .target = CMP_PUMP_SPOT, .at = kPumpSpot},
    cMenuRow{kPump},
    cPictureRow{.id = 42, .picture = L"z_back.jpg", .at = OnPixel(512, 320), .textureRect = {0, 65, 512, 447}},
    cPictureRow{.id = CMP_UNDER_BLOCK, .picture = L"z_underBlock.png", .at = CentreAt(0.10f, -0.05f), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_PUMP_IN_SOCKET, .picture = L"z_pump.png", .at = CentreAt(kSocketSpot.x, kSocketSpot.y),
                .flags = kHidden | kNoHit},
    // The block pushed aside, played backwards: it rests on frame 24.
    cStripRow{.id = CMP_BLOCK_ANIM, .picture = L"z_anim.png", .at = CentreAt(0.10f, -0.05f), .duration = 1.5f,
              .hold = 24, .reverse = true, .hidden = true, .waiting = true, .filter = kFilterLinear},
    cPictureRow{.id = CMP_PUMP_SHADOW, .picture = L"z_pumpShadow.png", .at = CentreAt(0.02f, -0.12f), .flags = kHidden | kNoHit},
    cPictureRow{.id = 48, .picture = L"z_grass.png", .at = CentreAt(-0.20f, -0.15f), .flags = kNoHit},
    cPictureRow{.id = CMP_PLANT, .picture = L"z_plant.png", .at = CentreAt(-0.30f, 0.20f), .flags = kLinear | kNoHit},
    cSwingRow{.id = CMP_PLANT, .pivot = {-0.3075f, 0.3887f}, .from = 0.01f, .to = -0.01f, .ease = kEaseWobble},
    cPictureRow{.id = 50, .picture = L"z_shadow.png", .at = OnPixel(512, 320), .flags = kLinear | kNoHit | kWrap},
    cScrollRow{.id = 50, .by = {-200.0f, 0.0f}},
    cSlotRow{.id = CMP_SOCKET, .hit = {-0.10f, 0.08f, 0.10f, -0.18f}, .click = EV_SCENE_34_PUMP_SOCKET,
             .item = ITEM_PUMP, .hint = L"hint1", .sound = SND_PUMP_PLACED, .bit = BIT_PUMP_PLACED},
    cSparkleRow{.window = 1051, .target = CMP_SOCKET, .at = kSocketSpot},
    cHotspotRow{.id = CMP_PUMP, .hit = {-0.10f, 0.08f, 0.10f, -0.18f}, .click = EV_SCENE_34_WORK_PUMP,
                .hover = EV_CURSOR_HAND, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_SOCKET, .target = CMP_PUMP, .at = kSocketSpot, .postNow = false},
    cPickupRow{.item = ITEM_CARTRIDGE, .at = CentreAt(0.10f, -0.05f), .flags = kDisabled,
               .click = EV_SCENE_34_TAKE_CARTRIDGE, .hit = {0.04f, 0.01f, 0.16f, -0.11f},
               .takenBit = BIT_CARTRIDGE_TAKEN, .clearMinigame = 1, .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_CARTRIDGE, .target = ITEM_CARTRIDGE, .at = {0.10f, -0.05f}, .postNow = false},
    cFrameRow{.width = 520, .height = 400},
};

constexpr cEffect kPumpPlaced[] = {Disable(kPump, CMP_SOCKET), Enable(kPump, CMP_PUMP),
                                   Show(kPump, CMP_PUMP_IN_SOCKET), Show(kPump, CMP_PUMP_SHADOW), Show(kRoom, CMP_PUMP_FAR)};
// Kept apart from kPumpPlaced because the sparkle is wanted only between placing the pump and
// working it.
constexpr cEffect kPumpWaiting[] = {SparkleOf(kPump, SPARKLE_SOCKET)};
// The plain effects serve both the live move and a later visit. The two marked OnRestore are for
// the later visit alone: live, WorkPump plays the block's animation and
// EV_SCENE_34_CARTRIDGE_SHOWN enables the cartridge when it ends.
constexpr cEffect kPumpWorked[] = {Hide(kPump, CMP_PUMP_IN_SOCKET), Show(kPump, CMP_UNDER_BLOCK), Show(kPump, CMP_BLOCK_ANIM),
                                   Disable(kPump, CMP_PUMP), Hide(kRoom, CMP_BLOCK_ON), Show(kRoom, CMP_BLOCK_OFF),
                                   SceneStep(STEP_BLOCK_MOVED).OnRestore(),
                                   Enable(kPump, ITEM_CARTRIDGE).OnRestore()};
constexpr cEffect kCartridgeWaiting[] = {SparkleOf(kPump, SPARKLE_CARTRIDGE).OnRestore()};
// Not limited to restoring, so the exit widens as soon as the cartridge is taken.
constexpr cEffect kCartridgeTaken[] = {Disable(kRoom, CMP_PUMP_SPOT), SceneStep(STEP_EXIT_WIDENED)};
constexpr cEffect kFountainSolved[] = {Disable(kRoom, CMP_FOUNTAIN), Enable(kRoom, CMP_VICTIM)};
constexpr cEffect kDoorOpen[] = {SceneStep(STEP_DOOR_OPEN)};
// The figures placed in the pool spout their jets; solved, the show plays
// once, after which the fountain runs.
constexpr cEffect kFishJet[] = {SceneStep(STEP_FISH_JET).OnRestore()};
constexpr cEffect kCrabJet[] = {SceneStep(STEP_CRAB_JET).OnRestore()};
constexpr cEffect kSeahorseJet[] = {SceneStep(STEP_SEAHORSE_JET).OnRestore()};
constexpr cEffect kShow[] = {SceneStep(STEP_SHOW).OnRestore()};
// OnRestore matters here: CrossRise sets BIT_SHOW_PLAYED while the show is still running, which
// makes this rule's condition true. Applied live, RunningFountain would hide the cross in
// mid-flight.
constexpr cEffect kRunning[] = {SceneStep(STEP_FOUNTAIN_RUNS).OnRestore()};
// A worked pump satisfies both the placed and the worked rule, and these disagree about CMP_PUMP
// and CMP_PUMP_IN_SOCKET. The worked rule stands later so that its Disable and Hide have the last
// word. The two final rules exclude each other through BIT_SHOW_PLAYED.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_PUMP_PLACED), {}, kPumpPlaced},
    {IsSet(BIT_PUMP_PLACED), IsClear(BIT_PUMP_WORKED), kPumpWaiting},
    {IsSet(BIT_PUMP_WORKED), {}, kPumpWorked},
    {IsSet(BIT_PUMP_WORKED), IsClear(BIT_CARTRIDGE_TAKEN), kCartridgeWaiting},
    {IsSet(BIT_CARTRIDGE_TAKEN), {}, kCartridgeTaken},
    {IsSet(shared::kFountainSolved), {}, kFountainSolved},
    {IsSet(shared::kPumpHouseOpen), {}, kDoorOpen},
    {IsSet(kJets[0].placed), {}, kFishJet},
    {IsSet(kJets[1].placed), {}, kCrabJet},
    {IsSet(kJets[2].placed), {}, kSeahorseJet},
    {IsSet(shared::kFountainSolved), IsClear(BIT_SHOW_PLAYED), kShow},
    {IsSet(shared::kFountainSolved), IsSet(BIT_SHOW_PLAYED), kRunning},
};

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_34_RADIO_FIRST, .line = 10045, .playedBit = BIT_RADIO_PLAYED, .journal = 34,
     .victimWait = 5.0f},
};

// Holds from finding the pump until the cartridge is found, so one hint covers placing the pump,
// working it and taking the cartridge.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_CARTRIDGE, .found = ITEM_PUMP, .menu = kRoom, .spot = kPumpSpot, .free = true,
     .closeUp = kPump, .inside = kSocketSpot},
};

// Exceptions to cancelOwnIds. The three bare numbers lie inside the second range of kOwnIds,
// 1167150 to 1167163, and would otherwise be cancelled with it.
constexpr int kKeptOnUnload[] = {EV_SCENE_34_RADIO_FIRST, MENU_SCENE_34_PUMP_ZOOM, MENU_SCENE_34_VICTIM_CLOSEUP,
                                 MENU_SCENE_34_VICTIM_VIEW, 1167154, 1167155, 1167161, EV_SCENE_34_FOUNTAIN_CLICK};

constexpr cIdRange kOwnIds[] = {{116702, 116715}, {1167150, 1167163}, {108932, 108932}};

constexpr cRainLook kRain{.emitterId = 12220, .dropsPerSecond = 290, .drop = L"data/ui/drop0.png", .splashScale = 0.3f,
                          .firstSplashId = 12260, .splashTime = 0.25f, .splashLife = 0.3f, .dropAlpha = 0.35f,
                          .splashAlpha = 0.8f};
constexpr int kRings[] = {8018, 9018};
constexpr cRainValues kRainValues{.look = kRain,
                                   .menu = kRoom,
                                   .onEvent = EV_SCENE_34_RAIN_ON,
                                   .offEvent = EV_SCENE_34_RAIN_OFF,
                                   .soundVariant = 0,
                                   .emitters = kRings};
constexpr cFallingLeavesValues kLeaves{
    .event = EV_SCENE_34_LEAVES,
    .look = {.firstLeafId = 7777, .scale = 0.85f, .jitter = {1.5f, 0.75f}, .fallDuration = 7.0f}};

// The victim close-up: the picture in two pieces, each shown from a part of
// its art, the floating hair rippling over it and the overlays above.
constexpr std::array<int, 4> kLeftPart{0, 20, 512, 492};
// The left piece is 512 wide about x = 448 and ends at 448 + 256 = 704; this one is 128 wide about
// 768 and begins at 768 - 64 = 704, so they meet without a gap. Moving one piece or changing its
// width means moving the other, and the overlays use the same parts.
constexpr std::array<int, 4> kRightPart{0, 20, 128, 492};
constexpr cPlace kHairPlaces[] = {OnPixel(400, 260), OnPixel(520, 250), OnPixel(450, 380), OnPixel(600, 360)};
constexpr auto kVictimCloseUpRows = JoinRows(
    cInMenuRow{MENU_SCENE_34_VICTIM_CLOSEUP},
    cPictureRow{.id = CMP_VICTIM_LEFT, .picture = L"v_back0.jpg", .at = OnPixel(448, 320), .textureRect = kLeftPart},
    cPictureRow{.id = CMP_VICTIM_RIGHT, .picture = L"v_back1.jpg", .at = OnPixel(768, 320), .textureRect = kRightPart},
    Rows<L"v_hair%d.png">(cMeshRow{.id = CMP_FIRST_HAIR + 0, .grid = 16, .flags = kLinear}, kHairPlaces),
    cPictureRow{.id = CMP_VICTIM_OVER_LEFT, .picture = L"v_overVictim0.png", .at = OnPixel(448, 320),
                .textureRect = kLeftPart},
    cPictureRow{.id = CMP_VICTIM_OVER_RIGHT, .picture = L"v_overVictim1.png", .at = OnPixel(768, 320),
                .textureRect = kRightPart},
    cHotspotRow{.id = CMP_VICTIM_ZOOMED, .hit = {-0.3f, 0.25f, 0.3f, -0.2f}, .click = EV_SCENE_34_VICTIM_CLICK,
                .hover = EV_CURSOR_ZOOM}
);
// The ids that Rows gives the four kHairPlaces, counted up from CMP_FIRST_HAIR; a lock of hair
// added there has to be listed here to ripple.
constexpr int kHair[] = {CMP_FIRST_HAIR, CMP_FIRST_HAIR + 1, CMP_FIRST_HAIR + 2, CMP_FIRST_HAIR + 3};

// The victim in the fountain, seen once, with the scene's own menus and events.
constexpr cVictimPictures kVictim{.frameWidth = 660,
                                  .frameHeight = 500,
                                  .ownCloseUp = {.rows = kVictimCloseUpRows, .rippling = kHair},
                                  .viewMenu = MENU_SCENE_34_VICTIM_VIEW,
                                  .closeUpMenu = MENU_SCENE_34_VICTIM_CLOSEUP,
                                  .flashOn = EV_SCENE_34_FLASH_ON,
                                  .flashOff = EV_SCENE_34_FLASH_OFF,
                                  .openCloseUp = EV_SCENE_34_OPEN_VICTIM,
                                  .closeUpClicked = EV_SCENE_34_VICTIM_CLICK,
                                  .hintKey = L"hint0"};

// Minigame 1 is the number the cartridge's pickup row clears.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_34_OPEN_PUMP_ZOOM, .menu = kPump, .minigame = 1},
};

// There is no sequence table: the show and the pump time themselves with delayed posts. With
// moodAt left to the scene, ActivateScene has to call PlaySceneMood itself.
constexpr cSceneValues kValues{
    .scene = 34,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_32,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_39_FOUNTAIN,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = 4,
    .folder = L"data/scene34/",
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rows = kRoomBack,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

}  // namespace

// The fountain click is relayed straight to scene 71. Events that belong to pickup, slot and
// close-up rows, such as EV_SCENE_34_TAKE_CARTRIDGE, need no entry here.
const cHandlerRow cScene34::kHandlers[] = {
    On(EV_SCENE_34_JET_SPLASH, &cScene34::JetSplash),
    Relay(EV_SCENE_34_FOUNTAIN_CLICK, EV_GOTO_SCENE_71),
    On(EV_SCENE_34_CROSS_RISE, &cScene34::CrossRise),
    On(EV_SCENE_34_CROSS_FLY, &cScene34::CrossFly),
    On(EV_SCENE_34_CROSS_LANDED, &cScene34::CrossLanded),
    On(EV_SCENE_34_FOUNTAIN_START, &cScene34::FountainStart),
    On(EV_SCENE_34_FOUNTAIN_LOOP, &cScene34::FountainLoop),
    On(EV_SCENE_34_START_PLANT_SWAY, &cScene34::StartPlantSway),
    On(EV_SCENE_34_PLANT_SWAY_TICK, &cScene34::PlantSway),
    On(EV_SCENE_34_WORK_PUMP, &cScene34::WorkPump),
    Reveal(EV_SCENE_34_CARTRIDGE_SHOWN, kPump, ITEM_CARTRIDGE, SPARKLE_CARTRIDGE),
    OnStep(STEP_BLOCK_MOVED, &cScene34::BlockMoved),
    OnStep(STEP_EXIT_WIDENED, &cScene34::ExitWidened),
    OnStep(STEP_DOOR_OPEN, &cScene34::DoorOpen),
    OnStep(STEP_FISH_JET, &cScene34::FishJet),
    OnStep(STEP_CRAB_JET, &cScene34::CrabJet),
    OnStep(STEP_SEAHORSE_JET, &cScene34::SeahorseJet),
    OnStep(STEP_SHOW, &cScene34::PlayShow),
    OnStep(STEP_FOUNTAIN_RUNS, &cScene34::RunningFountain),
};

cScene34::cScene34()
    : cSceneCartridge(kValues, kHandlers),
      victim(*this, kVictim),
      idle(*this, {MENU_SPEECH_BAR, MENU_SCENE_34_VICTIM_VIEW}),
      rain(*this, kRainValues),
      leaves(*this, kLeaves) {
  // The figures in the bag, or all three placed: the fountain, free.
  hints.Add(
      [this] {
        // Once the figures are solved the fountain needs nothing more, and the hint for the cross
        // takes over.
        if (Bit(shared::kFountainSolved)) return false;
        const auto inBag = [this](int item) { return Found(item) && !Used(item); };
        // Points at the fountain if a figure is at hand, or if all three are placed but not yet
        // solved. With one figure placed and the others still to be found, neither part holds and
        // the hint stays silent.
        return inBag(ITEM_STONECRAB) || inBag(ITEM_FISH) || inBag(ITEM_SEAHORSE) ||
               (Bit(kJets[0].placed) && Bit(kJets[1].placed) && Bit(kJets[2].placed));
      },
      kRoom, kFountainSpot, eHintKind::Free);
  // Holds from the solution until the cross is taken, whether or not the show has finished.
  hints.Add([this] { return Bit(shared::kFountainSolved) && !Bit(BIT_RED_CROSS_TAKEN); }, kRoom, kCrossLanding);
  hints.Add([this] { return !Found(ITEM_LADDER); }, kRoom, kLadderSpot);
}

// ---------------------------------------------------------------- Load

void cScene34::AfterBuild() {
  // The groups are split up so that emitters and meshes made in code fall between the table rows.
  // The near smoke comes before the fountain strips and the flying cross, the far smoke after
  // them; the shadow follows the rain. Moving a call changes what lies over what.
  victim.Build();
  AddSmoke(CMP_SMOKE_NEAR, L"emitter0", {-0.003f, 0.015f}, {0.003f, 0.03f}, 0, 15, {146, 182, 190}, 0.15f);
  for (const cStripRow& fountain : kFountains) BuildAtlasStrip(fountain, Tex(fountain.picture));
  Build(kRoomMiddle);
  AddSmoke(CMP_SMOKE_FAR, L"emitter1", {-0.006f, 0.03f}, {0.006f, 0.05f}, 10, 20, {99, 98, 85}, 0.25f);
  BuildFoliage();
  Build(kRoomFront);
  BuildJets();
  Build(kRoomTop);
  AddRainCircles(kRoom, Tex(L"rainCircle.png"), Path(L"emitter.txt").c_str(), L"emitter4", L"emitter5");
  rain.Build();
  Build(kRoomLast);
  leaves.Setup(kRoom);
  Build(kPumpSpotRows);
}

// A puff of smoke where the cross rises or lands: one burst when simulated.
void cScene34::AddSmoke(int id, const wchar_t* section, Vec2 speedMin, Vec2 speedMax, int rate, int burst,
                        std::array<float, 3> colour, float alpha) {
  cGUIManager* gui = Gui();
  cEmitterP* smoke = gui ? gui->AddEmitterP(kRoom) : nullptr;
  if (!smoke) return;
  // The colour pairs carry the same value twice, which leaves no spread: the near smoke is 146,
  // 182, 190 for every puff.
  smoke->Create(0, id, FindTexture(L"data/ui/smoke32.dds"), Vec2(1.0f, 2.0f), Vec2(0.04f, 0.05f), Vec2(0.08f, 0.1f),
                speedMin, speedMax, Vec2(0.1f, 0.3f), 1.0f, rate, burst, 0, Vec2(colour[0], colour[0]),
                Vec2(colour[1], colour[1]), Vec2(colour[2], colour[2]), 256);
  smoke->LoadPoints(Path(L"emitter.txt").c_str(), section, L"<end>");
  smoke->SetRenderStates(kRenderBlend);
  smoke->SetTextureFilter(kFilterPoint);
  smoke->SetAlpha(alpha);
}

void cScene34::BuildFoliage() {
  Build(kFoliage);
  // Pass 0 sets up meshes 17 and 19, pass 1 meshes 18 and 20. A mesh that was not built is skipped
  // and its effect is left without a setup.
  for (int i = 0; i < 2; ++i) {
    if (cMesh* m = Mesh(kRoom, 17 + i)) {
      Vec2 c;
      m->GetCenter(&c);
      foliageRipples[size_t(i)].Setup(m, c, 2048.0f, 3.0f, 0.035f, 1.0f, 1);
    }
    if (cMesh* m = Mesh(kRoom, 19 + i)) {
      Vec2 c;
      m->GetCenter(&c);
      foliageBulges[size_t(i)].Setup(m, c, 2048.0f, 3.0f, 0.035f, 1.0f, 1);
    }
  }
}

// Per figure: its picture and its solved picture, three layers of jet
// particles and the splash where the jet lands.
void cScene34::BuildJets() {
  cGUIManager* gui = Gui();
  if (!gui) return;
  const Vec2 white(255.0f, 255.0f);
  for (int f = 0; f < 3; ++f) {
    // Both pictures are made hidden, the solved one with an id 1000 higher; StartJets shows one of
    // them. They sit 0.05 below the jet's start, so the water leaves from the upper part of the
    // figure.
    for (int solved = 0; solved < 2; ++solved)
      if (cWindow* fig = AddPictureCentred(kRoom, CMP_FIRST_FIGURE + f + 1000 * solved, kFigurePictures[f][solved],
                                           kJets[f].start - Vec2(0.0f, 0.05f)))
        fig->SetVisible(false);
    for (const cJetLayer& layer : kJetLayers)
      if (cEmitterB* jet = gui->AddEmitterB(kRoom)) {
        // No path is given here. The emitter gets its curve from StartJets, which knows whether
        // the figures are solved.
        jet->Create(0, layer.first + f, Tex(L"drop.png"), 0, Vec2(0.75f, 0.9375f), layer.start * 0.75f,
                    layer.end * 0.75f, Vec2(0.1f, 0.1f), 1.0f, layer.rate, 0, 0, white, white, white, 1024);
        if (layer.alpha > 0.0f) {
          jet->SetRenderStates(kRenderBlend);
          jet->PushAlphaModifier(layer.alpha);
        }
      }
    if (cEmitter* splash = gui->AddEmitter(kRoom)) {
      // Centred on the unsolved end point for now; StartJets moves it to wherever the jet really
      // lands.
      splash->Create(0, 1325 + f, Vec2(0.015f, 0.015f), kJets[f].end, Tex(L"drop.png"), Vec2(1.0f, 2.0f),
                     Vec2(0.0075f, 0.03f), Vec2(0.015f, 0.0525f), Vec2(-0.003f, -0.003f), Vec2(0.003f, 0.003f),
                     Vec2(0.1f, 0.3f), 0.0f, 20, 0, 0, white, white, white, 256);
      splash->SetRenderStates(kRenderBlend);
      splash->SetTextureFilter(kFilterLinear);
      splash->PushAlphaModifier(0.25f);
    }
  }
}

// ---------------------------------------------------------------- Activate

int cScene34::IntroTrack() const { return popupDue ? SND_TRACK_VICTIM_INTRO : -1; }

void cScene34::ActivateScene() {
  Post(EV_SCENE_34_START_PLANT_SWAY);
  // Has to be set before PlaySceneMood: IntroTrack reads it to choose between the victim's track
  // and -1 for none.
  popupDue = victim.ShowOnce();  // the first radio line waits for the view
  PlaySceneMood();
}

bool cScene34::FiguresSolved() { return Bit(shared::kFountainSolved); }

// ---------------------------------------------------------------- what the bits restore

void cScene34::BlockMoved() {
  auto* block = static_cast<cAnimatedWindowUV2*>(Component(kPump, CMP_BLOCK_ANIM));
  // A duration of 0: the restart shows the last frame at once.
  block->SetDuration(0.0f);
  // WorkPump sets the duration back to 1.5 before it plays the same strip.
  block->Restart();
}

void cScene34::ExitWidened() { Component(kRoom, CMP_EXIT_42)->SetClipRect(kExit42Wide, false); }

void cScene34::DoorOpen() {
  iGUIComponent* door = Component(kRoom, CMP_DOOR);
  Vec2 c;
  door->GetCenter(&c);
  // Shifts the door to the right by 0.0752, from -0.3466, and keeps its height. The x is absolute,
  // so running the step again does not move the door further.
  door->SetCenter(Vec2(-0.2714f, c.y));
}

void cScene34::FishJet() { StartJets(0); }
void cScene34::CrabJet() { StartJets(1); }
void cScene34::SeahorseJet() { StartJets(2); }

// A figure placed in the pool spouts its jet here, aimed as its stream in
// the pool is: off the mark until the figures are solved.
void cScene34::StartJets(int f) {
  // Read once, so that the figure, the start, the end and the bend come from the same state.
  const bool solved = FiguresSolved();
  const cJetLook& look = kJets[f];
  // Picks the solved picture by adding 1000, the offset used in BuildJets.
  Component(kRoom, CMP_FIRST_FIGURE + f + (solved ? 1000 : 0))->SetVisible(true);
  const Vec2 s = solved ? look.startSolved : look.start, e = solved ? look.endSolved : look.end;
  // A third of the way from start to end. The two inner points lie at one and two thirds, each
  // pushed aside by the bend. For the unsolved fish o is (0.0481, 0.0897), which puts them at
  // about (0.006, 0.139) and (0.054, 0.229).
  const Vec2 bend = solved ? look.bendSolved : look.bend, o = (e - s) * (1.0f / 3.0f);
  if (cEmitter* splash = Component(kRoom, 1325 + f)->AsEmitter()) splash->SetCenter(e);
  // One warm-up count per layer, in the order of kJetLayers.
  constexpr int kBurst[3] = {50, 75, 25};
  int layer = 0;
  for (const cJetLayer& l : kJetLayers)
    if (cEmitterB* jet = Component(kRoom, l.first + f)->AsEmitterB()) {
      SetJetPaths(*jet, s, s + o + bend, s + o * 2.0f + bend, e);
      // Warmed up before the start, so the jet is already in the air when the room appears and
      // does not grow from nothing.
      WarmUp(*jet, kBurst[layer++]);
      jet->Start();
    }
  Post(EV_SCENE_34_JET_SPLASH).Desc(f);
  // The loop is started only if it is not already playing, so that a second call does not lay
  // another copy over it.
  if (!Sound().IsSoundPlaying(look.sound)) Sound().PlaySound(look.sound, 0.3f, 0.0f, 0.0f, 0, true);
}

void cScene34::JetSplash(const cEvent& e) {
  // The desc is the figure's number and is added to 1325 below; values outside 0 to 2 would name
  // some other component.
  if (e.desc < 0 || e.desc > 2) return;
  if (cEmitter* splash = Component(kRoom, 1325 + e.desc)->AsEmitter()) {
    splash->Start();
    WarmUp(*splash, 22);
  }
}

// The figures solved: the first visit after plays the show, later ones find
// the fountain running.
void cScene34::PlayShow() {
  // Two chains start together at 0.5. The cross flies at 1.25 and is exchanged for the pickup at
  // 4.1; the fountain's start strip lasts 2.25 and gives way to the loop at 2.75.
  Post(EV_SCENE_34_CROSS_RISE).After(0.5f);
  Post(EV_SCENE_34_FOUNTAIN_START).After(0.5f);
}

void cScene34::RunningFountain() {
  // Goes straight to the loop, without the start strip that the show plays first.
  FountainLoop();
  Component(kRoom, CMP_CROSS)->SetVisible(false);
  // The flying cross is hidden before this test because it must be gone whether or not the pickup
  // has been taken.
  if (Bit(BIT_RED_CROSS_TAKEN)) return;
  Component(kRoom, ITEM_RED_CROSS)->SetVisible(true)->SetAlpha(1.0f);
  EnableWithSparkle(kRoom, ITEM_RED_CROSS, SPARKLE_CROSS);
}

// ---------------------------------------------------------------- the fountain and the cross

void cScene34::FountainStart() {
  auto* start = static_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_FOUNTAIN_START));
  start->SetVisible(true);
  start->Restart();
  // Waits for exactly the strip's own length, so a new duration in kFountains needs no change
  // here.
  Post(EV_SCENE_34_FOUNTAIN_LOOP).After(start->GetDuration());
  RestartSound(SND_FOUNTAIN_START);
}

void cScene34::FountainLoop() {
  // Does nothing visible when called from RunningFountain, where the start strip was never shown.
  Component(kRoom, CMP_FOUNTAIN_START)->SetVisible(false);
  auto* loop = static_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_FOUNTAIN_LOOP));
  loop->SetVisible(true);
  loop->SetLoop(true);
  loop->Restart();
  // Stopped first so that a loop left from before does not play along with the new one.
  Sound().StopSoundNow(SND_FOUNTAIN);
  Sound().PlaySound(SND_FOUNTAIN, 1.0f, 0.0f, 0.0f, 0, true);
}

void cScene34::CrossRise() {
  // Set at the start of the show, not at its end. A player who leaves halfway finds the fountain
  // running next time, with the cross already at its landing place, so it cannot be lost.
  SetOwnBit(BIT_SHOW_PLAYED);
  Emitter(kRoom, CMP_SMOKE_NEAR)->Simulate();
  iGUIComponent* cross = Component(kRoom, CMP_CROSS);
  Vec2 c;
  cross->GetCenter(&c);
  if (cGUITransform* t = cross->GetTransform()) {
    // Relative to where the cross stands: from (0.10, 0.20) it rises to (0.0, 0.70) while it makes
    // one full turn.
    t->MoveTo(c, c + Vec2(-0.1f, 0.5f), 0.75f, -1, 0, true);
    t->RotateBy(2.0f * kPi, 0.75f, -1);
  }
  // The same 0.75 as the move and the turn above; CrossFly takes its starting point from the place
  // the rise has reached.
  Post(EV_SCENE_34_CROSS_FLY).After(0.75f);
}

void cScene34::CrossFly() {
  // The cross was built among the middle rows, behind the foliage and the water; from here on it
  // flies in front of them.
  if (cGUIMenu* menu = Gui() ? Gui()->GetMenu(kRoom) : nullptr) menu->BringToFront(CMP_CROSS);
  iGUIComponent* cross = Component(kRoom, CMP_CROSS);
  Vec2 c;
  cross->GetCenter(&c);
  if (cGUITransform* t = cross->GetTransform()) {
    t->MoveAlongCurve(c, Vec2(-0.2774f, 0.5781f), Vec2(-0.551f, 0.1361f), kCrossLanding, 3.0f, -1, kEaseQuadIn, true);
    t->RotateBy(2.0f * kPi, 3.0f, -1);
  }
  // 2.85, a little before the flight ends. The fades in CrossLanded take 0.1, so the exchange is
  // over by 2.95, while the cross is still closing in on its landing place.
  Post(EV_SCENE_34_CROSS_LANDED).After(3.0f * 0.95f);
}

void cScene34::CrossLanded() {
  iGUIComponent* landed = Component(kRoom, ITEM_RED_CROSS);
  // Made visible at alpha 0 so that the fade begins from nothing; the flying cross fades out over
  // the same 0.1.
  landed->SetVisible(true)->SetAlpha(0.0f);
  if (cGUITransform* t = landed->GetTransform()) t->Fade(0.0f, 1.0f, 0.1f, -1);
  landed->SetEnabled(true);
  PostSparkleOf(kRoom, SPARKLE_CROSS);
  if (cGUITransform* t = Component(kRoom, CMP_CROSS)->GetTransform()) t->Fade(1.0f, 0.0f, 0.1f, -1);
  Emitter(kRoom, CMP_SMOKE_FAR)->Simulate();
}

// ---------------------------------------------------------------- the pump

void cScene34::WorkPump() {
  RestartSound(SND_PUMP_WORKED);
  SetOwnBit(BIT_PUMP_WORKED);  // the block moves, the cartridge waits for its end
  auto* block = static_cast<cAnimatedWindowUV2*>(Component(kPump, CMP_BLOCK_ANIM));
  // BlockMoved leaves the duration at 0. It has to be restored before the restart and before
  // GetDuration below, or the cartridge would be revealed at once.
  block->SetDuration(1.5f);
  block->Restart();
  // Until this event the cartridge stays disabled, so it cannot be taken from under the moving
  // block.
  Post(EV_SCENE_34_CARTRIDGE_SHOWN).After(block->GetDuration());
}

void cScene34::StartPlantSway(const cEvent& e) {
  // Ticks every 0.01 with the caller's desc; each tick reaches PlantSway as an event.
  plantSway.Start(kEndless, 0.01f, EV_SCENE_34_PLANT_SWAY_TICK, nullptr, e.desc, -1);
}

void cScene34::PlantSway() {
  // Both corners at v = 1 move by the same s, so that edge stays one texture wide: at s = 0.01 it
  // runs from 0.01 to 1.01. The edge at v = 0 is not touched, which makes the plant lean.
  const float s = Lerp(-0.01f, 0.01f, Ease(plantSway.GetProgress(), kEaseWobble, 100000.0f));
  Component(kPump, CMP_PLANT)->SetTexCoord(2, Vec2(1.0f + s, 1.0f));
  Component(kPump, CMP_PLANT)->SetTexCoord(0, Vec2(s, 1.0f));
}

// ---------------------------------------------------------------- Update

void cScene34::UpdateScene(float /*t*/) {
  // Only the foliage is advanced by hand here; the water's waves, the scrolling and the close-up's
  // swing belong to their rows.
  for (cVFXMeshRipple& r : foliageRipples) r.Update();
  for (cVFXMeshBulge& b : foliageBulges) b.Update();
}

// The timer posts its ticks independently of UpdateScene, so it has to be stopped here or they
// would go on after the scene is left.
void cScene34::UnloadScene() { plantSway.Stop(); }

REGISTER_CARTRIDGE(cScene34, cScene34::CART_SCENE_34)
