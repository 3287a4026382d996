/*
 * Builds and runs one location with two views, a yard and a close-up inside it, where two puzzles
 * are solved: filling a can from a hose, and oiling a cylinder so that it winds a cable and drags
 * a stone door open. Constant tables describe the pictures, item slots, saved-bit rules, hints and
 * radio line, and the handler table sends each event to a method. Most methods do one step and
 * post the next with a delay, so the sequences run as chains of events. Lasting progress sits in
 * bits and found items, from which the rules rebuild both views on entry, while the spin flag and
 * the hose clock last for one visit.
 */
#include "game/scenes/floor3_fountain/cScene35.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene35;

namespace {

constexpr int kYard = MENU_SCENE_35;
constexpr int kZoom = MENU_SCENE_35_ZOOM;
constexpr int SND_AMBIENCE_45_PATH_NEAR_THE_SHED = 105044;
constexpr float kEndless = 100000.0f;
// Shared by the jam animation, the delay of JamEnd and, divided by four, the cable's tugs. All
// three end together because they use this one value.
constexpr float kJamTime = 0.75f;
constexpr float kOilerTime = 2.0f;
constexpr float kWindTime = 4.0f;
constexpr float kFlowTime = 4.0f;
// Both the emitter's centre in kYardRows and the start of its move in DoorSlide, so the dust sets
// off from where it was built.
constexpr Vec2 kDustStart{-0.1135f, -0.1165f};

// Ids that tie a SceneStep effect in the rules to its OnStep handler, for restoring what a plain
// show, hide or enable cannot express.
enum : int { STEP_DOOR_OPEN = 1, STEP_FULL_CAN = 2, STEP_TRIGGER_LOOK = 3 };
// Conditions of the rules that the scene answers.
enum : int { COND_CAN_TAKEN = 0, COND_EMPTIED = 1 };

constexpr Vec2 kItemSpot{-0.20f, -0.10f};
constexpr Vec2 kCanSpot{-0.12f, -0.18f};
constexpr Vec2 kHoseEnd{-0.28f, -0.08f};
constexpr Vec2 kAriesSpot{0.30f, -0.25f};
constexpr Vec2 kTriggerSpot{0.25f, 0.05f};
constexpr Vec2 kCylinder{0.10f, 0.08f};
constexpr Vec2 kZoomSpot{0.35f, -0.20f};
constexpr Vec2 kTriggerOutline[] = {{0.20f, 0.12f}, {0.30f, 0.12f}, {0.32f, 0.05f},
                                    {0.30f, -0.02f}, {0.20f, -0.02f}, {0.18f, 0.05f}};

// One slot takes both items in either order, and each sets its own bit. ItemSpot tests the two
// bits together to see when the water can run.
constexpr cSlotItem kWaterItems[] = {{ITEM_HOSE, BIT_HOSE}, {ITEM_CAN, BIT_CAN}};
constexpr cSlotItem kTriggerItems[] = {{ITEM_TOWING_CABLE, BIT_CABLE}, {ITEM_OILER, BIT_OILED}};
// The corners run left, top, right, bottom with y growing upwards: 0.25 and 0.05 with a margin of
// 0.042 give 0.208, 0.092, 0.292, 0.008.
constexpr Rect4f kTriggerHit{kTriggerSpot.x - 0.042f, kTriggerSpot.y + 0.042f, kTriggerSpot.x + 0.042f,
                             kTriggerSpot.y - 0.042f};  // the picture's 64 pixels
// The lower layer of the close-up. Rows flagged hidden or disabled wait for the rules or a
// handler; the two tip hotspots for the hose end and the can place, for example, are enabled once
// just one of the two items is in.
constexpr cBuildRow kZoomRows[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = 0, .picture = L"zoomerback.jpg", .at = OnPixel(512, 330), .textureRect = {169, 0, 855, 512}},
    cHotspotRow{.id = CMP_WATER_SPOT, .hit = {-0.30f, 0.0f, -0.10f, -0.15f}, .click = EV_SCENE_35_WATER_SPOT,
                .hover = EV_CURSOR_GEARS},
    cSparkleRow{.window = 2, .target = CMP_WATER_SPOT, .at = kItemSpot},
    cSlotRow{.id = CMP_ITEM_SPOT, .hit = {-0.34f, 0.04f, -0.04f, -0.26f}, .click = EV_SCENE_35_ITEM_SPOT, .hover = -1,
             .items = kWaterItems, .use = eItemUse::Used},
    cPictureRow{.id = CMP_HOSE, .picture = L"hose0.png", .at = CentreAt(kHoseEnd.x, kHoseEnd.y), .flags = kHidden | kNoHit},
    cMeshRow{.id = CMP_HOSE_FLOWING, .picture = L"hose1.png", .grid = 16, .at = CentreAt(kHoseEnd.x, kHoseEnd.y),
             .flags = kHidden | kLinear},
    cPickupRow{.item = ITEM_FULL_CAN, .picture = L"can.png", .at = CentreAt(kCanSpot.x, kCanSpot.y),
               .flags = kHidden | kDisabled, .click = EV_SCENE_35_TAKE_FULL_CAN, .hit = {-0.18f, -0.12f, -0.06f, -0.24f}},
    cSparkleRow{.window = SPARKLE_CAN, .target = ITEM_FULL_CAN, .at = kCanSpot, .postNow = false},
    cHotspotRow{.id = CMP_HOSE_END, .hit = {-0.34f, -0.02f, -0.22f, -0.14f}, .click = EV_SCENE_35_HOSE_CLICK,
                .hover = EV_CURSOR_GEARS, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_HOSE_END, .target = CMP_HOSE_END, .at = kHoseEnd, .postNow = false},
    cHotspotRow{.id = CMP_CAN_PLACE, .hit = {-0.18f, -0.12f, -0.06f, -0.24f}, .click = EV_SCENE_35_CAN_CLICK,
                .hover = EV_CURSOR_GEARS, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_CAN_PLACE, .target = CMP_CAN_PLACE, .at = kCanSpot, .postNow = false},
    cPickupRow{.item = ITEM_ARIES, .picture = L"aries_scene.png", .at = CentreAt(kAriesSpot.x, kAriesSpot.y),
               .click = EV_SCENE_35_TAKE_ARIES, .hit = {0.25f, -0.20f, 0.35f, -0.30f}},
    cSparkleRow{.window = 5366, .target = ITEM_ARIES, .at = kAriesSpot},
    // Drawn only between a pull and its end; clear, it still takes the clicks.
    cPictureRow{.id = CMP_TRIGGER_LOOK, .picture = L"trigger.png", .at = CentreAt(kTriggerSpot.x, kTriggerSpot.y),
                .flags = kNoHit, .alpha = 0.0f},
    // It takes the cable and the oiler; with nothing held it is pulled.
    cSlotRow{.id = CMP_TRIGGER, .hit = kTriggerHit, .click = EV_SCENE_35_TRIGGER, .hover = EV_CURSOR_HAND,
             .items = kTriggerItems, .use = eItemUse::Used, .keepEnabled = true, .actEmpty = true},
};
// The cylinder jams (rocking to and fro), turns wet and winds the rope; the
// oiler stands by, hidden until used.
constexpr cRun kJamRuns[] = {{0, 3}, {2, 0}, {1, 3}, {2, 0}};
// A single still frame to start with. Frames() swaps in the real range when the cylinder spins or
// the cable winds.
constexpr cRun kFirstFrame[] = {{0, 0}};
// The dry and wet cylinders and the wound cable share one centre, so showing, hiding or fading one
// over another reads as a single object changing.
constexpr cStripRow kZoomStrips[] = {
    {.menu = kZoom, .id = CMP_CYLINDER_DRY, .picture = L"cylinderDry.png", .at = CentreAt(kCylinder),
     .duration = kJamTime, .runs = kJamRuns},
    {.menu = kZoom, .id = CMP_CYLINDER_WET, .picture = L"cylinderWet.png", .at = CentreAt(kCylinder), .duration = 1.0f,
     .runs = kFirstFrame, .hidden = true},
    {.menu = kZoom, .id = CMP_WOUND_CABLE, .picture = L"ropeDry.png", .at = CentreAt(kCylinder), .duration = kWindTime,
     .runs = kFirstFrame, .hidden = true},
    {.menu = kZoom, .id = CMP_OILER, .picture = L"oilerAnim.png", .at = CentreAt(0.15f, 0.20f), .duration = kOilerTime,
     .hidden = true, .waiting = true},
};
// Kept apart from kZoomRows because these pictures must be built after the strips. The cable has
// kWrap because its texture is scrolled past its edge; its shade is moved and faded but not
// scrolled.
constexpr cBuildRow kZoomTop[] = {
    cInMenuRow{kZoom},
    cPictureRow{.id = CMP_CABLE, .picture = L"ropeTiled.png", .at = CentreAt(-0.02f, 0.12f), .size = Pixels(158, 8),
                .flags = kHidden | kNoHit | kWrap},
    cPictureRow{.id = CMP_CABLE_SHADE, .picture = L"ropeTiledDark.png", .at = CentreAt(-0.02f, 0.12f),
                .size = Pixels(158, 8), .flags = kHidden | kNoHit, .alpha = 0.5f},
    cPictureRow{.id = 25, .picture = L"over0.png", .at = CentreAt(-0.40f, -0.30f), .flags = kNoHit},
    cPictureRow{.id = 26, .picture = L"over1.png", .at = CentreAt(0.40f, 0.30f), .flags = kNoHit},
    cSparkleRow{.window = 30, .target = CMP_TRIGGER, .at = kTriggerSpot},
    cPictureRow{.id = 8000, .picture = L"mist.png", .at = OnPixel(512, 330), .size = Scaled(2.671f),
                .flags = kLinear | kNoHit | kWrap},
    cScrollRow{.id = 8000, .by = {1000.0f, 0.0f}},
    cPictureRow{.id = 8001, .picture = L"shadowzoomer.png", .at = OnPixel(512, 330), .size = Scaled(2.667f),
                .flags = kLinear | kNoHit},
    cFrameRow{.width = 700, .height = 520, .firstId = 112000, .centreY = 330},
};

constexpr cLightTarget kLight[] = {{6}};

// The highlight of the west door starts hidden and is shown by DoorHover. The north exit starts
// disabled and is enabled by kOpen once the door bit is set.
constexpr cBuildRow kYardRows[] = {
    cMenuRow{kYard},
    cPictureRow{.id = 0, .picture = L"clouds.jpg", .at = AtOrigin(), .flags = kLinear | kNoHit | kWrap},
    cScrollRow{.id = 0, .by = {210.0f, 0.0f}},
    cPictureRow{.id = 3, .picture = L"tree0.png", .at = CentreAt(-0.55f, 0.20f), .flags = kLinear | kNoHit},
    cSwingRow{.id = 3, .pivot = {-0.55f, 0.0f}, .from = -0.0215f, .to = 0.0215f, .interval = 0.035f},
    cPictureRow{.id = 4, .picture = L"tree1.png", .at = CentreAt(0.55f, 0.20f), .flags = kLinear | kNoHit},
    cSwingRow{.id = 4, .pivot = {0.55f, 0.0f}, .from = 0.015f, .to = -0.015f, .interval = 0.035f},
    cPictureRow{.id = 1, .picture = L"back.png", .at = AtOrigin(), .flags = kPixelHit},
    cHotspotRow{.id = CMP_EXIT_38, .hit = {-0.20f, 0.15f, -0.02f, -0.25f}, .click = EV_GOTO_SCENE_38,
                .hover = EV_CURSOR_NORTH, .flags = kDisabled},
    cPictureRow{.id = CMP_DOOR_36, .picture = L"door.png", .at = CentreAt(-0.60f, -0.05f), .flags = kHidden,
                .click = EV_GOTO_SCENE_36, .hover = EV_SCENE_35_DOOR_HOVER, .hit = {-0.70f, 0.20f, -0.50f, -0.30f}},
    cPictureRow{.id = 6, .picture = L"light.png", .at = CentreAt(0.20f, 0.30f), .flags = kAdditive | kNoHit},
    // The light flickers in steps of 0.04 s, on a clock that never starts over.
    cFlickerRow{.lights = kLight, .lamp = {.lastTerm = 1.0f}, .clock = eClock::Run, .every = 0.04f},
    cMeshRow{.id = 7, .picture = L"leaves.png", .grid = 32, .at = AtOrigin(), .flags = kLinear},
    // The leaves wave towards their free edge, also on a clock of their own.
    cMeshWaveRow{.id = 7,
                 .z = {.amplitude = 0.0035f, .rate = 2.0f, .perColumn = 0.025f, .lift = 1.0f, .rowPower = 0.0f,
                       .columnPower = 1.0f},
                 .clock = eClock::Run},
    cPictureRow{.id = CMP_STONE_DOOR, .picture = L"stonedoor.png", .at = CentreAt(-0.11f, -0.05f),
                .flags = kPixelHit | kLinear, .click = EV_SCENE_35_STONE_DOOR_CLICK, .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = 15, .target = CMP_STONE_DOOR, .at = {-0.11f, -0.05f}},
    cEmitterRow{.id = CMP_DUST, .picture = L"dust1.dds", .area = {0.02f, 0.02f}, .centre = kDustStart,
                .life = {2.0f, 2.5f}, .startSize = {0.02f, 0.03f}, .endSize = {0.03f, 0.034f},
                .speedMin = {-0.01f, -0.005f}, .speedMax = {0.0f, 0.02f}, .fade = {0.1f, 0.3f}, .rate = 125,
                .colour = {148, 143, 121}, .alpha = 0.25f, .flags = kNormalBlend},
    cPictureRow{.id = 16, .picture = L"over2.png", .at = CentreAt(-0.35f, -0.35f), .flags = kNoHit},
    cPictureRow{.id = CMP_CABLE_HANGING, .picture = L"ropescene0.png", .at = CentreAt(-0.05f, -0.10f),
                .flags = kHidden | kLinear | kNoHit},
    cPictureRow{.id = CMP_CABLE_TAUT, .picture = L"ropescene1.png", .at = CentreAt(-0.05f, -0.10f),
                .flags = kHidden | kLinear | kNoHit},
    cPictureRow{.id = 19, .picture = L"over3.png", .at = CentreAt(0.35f, -0.35f), .flags = kNoHit},
    cHotspotRow{.id = CMP_CLOSE_UP, .hit = {0.25f, -0.10f, 0.45f, -0.30f}, .click = EV_SCENE_35_OPEN_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_CLOSE_UP, .target = CMP_CLOSE_UP, .at = kZoomSpot},
    cPictureRow{.id = CMP_HOSE_OUTSIDE, .picture = L"outside_hose0.png", .at = CentreAt(0.35f, -0.22f), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_HOSE_OUTSIDE_FLOWING, .picture = L"outside_hose1.png", .at = CentreAt(0.35f, -0.22f), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_CAN_OUTSIDE, .picture = L"outside_can.png", .at = CentreAt(0.35f, -0.22f), .flags = kHidden | kNoHit},
    cHotspotRow{.id = 99, .hit = {0.55f, -0.10f, 0.70f, -0.30f}, .click = EV_SCENE_35_REMARK_SPOT, .hover = EV_CURSOR_ZOOM},
    cPictureRow{.id = 889, .picture = L"radio.png", .at = CentreAt(-0.62f, -0.30f), .flags = kNoHit},
    cPictureRow{.id = 890, .picture = L"radioGreenLight.png", .at = CentreAt(-0.62f, -0.28f), .flags = kHidden | kNoHit},
    cPictureRow{.id = 888, .picture = L"shadow.png", .at = AtOrigin(), .size = Scaled(4.0f), .flags = kLinear | kNoHit},
};

// With the hose alone in place, the general water hotspot gives way to one at the hose end, which
// has its own text. kCanOnly does the same for the can.
constexpr cEffect kHoseOnly[] = {Show(kZoom, CMP_HOSE), Disable(kZoom, CMP_WATER_SPOT), Enable(kZoom, CMP_HOSE_END),
                                 SparkleOf(kZoom, SPARKLE_HOSE_END), Show(kYard, CMP_HOSE_OUTSIDE)};
constexpr cEffect kCanOnly[] = {Show(kZoom, ITEM_FULL_CAN), Disable(kZoom, CMP_WATER_SPOT),
                                Enable(kZoom, CMP_CAN_PLACE), SparkleOf(kZoom, SPARKLE_CAN_PLACE), Show(kYard, CMP_CAN_OUTSIDE)};
// The still hose is hidden because FillStart shows the flowing one in its place. The restore step
// offers the full can at once, so leaving while the water runs does not lose it.
constexpr cEffect kBoth[] = {Disable(kZoom, CMP_WATER_SPOT), Disable(kZoom, CMP_HOSE_END),
                             Disable(kZoom, CMP_CAN_PLACE), Hide(kZoom, CMP_HOSE), Show(kZoom, ITEM_FULL_CAN),
                             SceneStep(STEP_FULL_CAN).OnRestore()};
constexpr cEffect kCable[] = {Show(kZoom, CMP_WOUND_CABLE), Show(kZoom, CMP_CABLE), Show(kZoom, CMP_CABLE_SHADE)};
constexpr cEffect kCableHangs[] = {Show(kYard, CMP_CABLE_HANGING)};
// Both effects are for restoring only. During play CylinderWet cross-fades the two cylinders, and
// an immediate swap here would cut that short.
constexpr cEffect kOiled[] = {Hide(kZoom, CMP_CYLINDER_DRY).OnRestore(), Show(kZoom, CMP_CYLINDER_WET).OnRestore()};
// Applied as soon as WindCable sets the bit, before the door has moved. The step that puts the
// door in its open place is for restoring only, since DoorSlide animates it during play.
constexpr cEffect kOpen[] = {Disable(kZoom, CMP_TRIGGER), Disable(kYard, CMP_STONE_DOOR), Enable(kYard, CMP_EXIT_38),
                             Hide(kYard, CMP_CABLE_HANGING), Show(kYard, CMP_CABLE_TAUT),
                             SceneStep(STEP_DOOR_OPEN).OnRestore()};
// The trigger's cursor follows three bits (SetTriggerHover).
constexpr cEffect kTriggerLook[] = {SceneStep(STEP_TRIGGER_LOOK).OnRestore()};
constexpr cEffect kCanTaken[] = {Hide(kYard, CMP_CAN_OUTSIDE)};
constexpr cEffect kEmptied[] = {Disable(kYard, CMP_CLOSE_UP)};
// Each row holds two conditions, either of which may be empty, and the effects to apply; the first
// row has none and so applies regardless. The hose and can rows exclude one another, while the
// cable, oil and door rows can hold together, so kOpen comes after kCableHangs to replace the
// slack cable with the taut one.
constexpr cBitRule kRules[] = {
    {{}, {}, kTriggerLook},
    {IsSet(BIT_HOSE), IsClear(BIT_CAN), kHoseOnly},
    {IsSet(BIT_CAN), IsClear(BIT_HOSE), kCanOnly},
    {IsSet(BIT_HOSE), IsSet(BIT_CAN), kBoth},
    {IsSet(BIT_CABLE), {}, kCable},
    {IsSet(BIT_CABLE), IsClear(BIT_DOOR_OPEN), kCableHangs},
    {IsSet(BIT_OILED), {}, kOiled},
    {IsSet(BIT_DOOR_OPEN), {}, kOpen},
    {Condition(COND_CAN_TAKEN), {}, kCanTaken},
    {IsSet(BIT_DOOR_OPEN), Condition(COND_EMPTIED), kEmptied},
};

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_35_RADIO_CHECK, .line = 10046, .playedBit = BIT_RADIO_PLAYED, .needBit = BIT_DOOR_OPEN,
     .onActivate = 0.5f},
};

// The spot in the yard is the same for every row, the way into the close-up, and .inside gives the
// place to point at there. The last row covers the time when cable and oil are both in and just
// the pull is left.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_ARIES, .menu = kYard, .spot = kZoomSpot, .free = true, .closeUp = kZoom, .inside = kAriesSpot},
    {.found = ITEM_HOSE, .notUsed = ITEM_HOSE, .menu = kYard, .spot = kZoomSpot, .free = true, .closeUp = kZoom,
     .inside = kItemSpot},
    {.found = ITEM_CAN, .notUsed = ITEM_CAN, .menu = kYard, .spot = kZoomSpot, .free = true, .closeUp = kZoom,
     .inside = kItemSpot},
    {.notFound = ITEM_FULL_CAN, .used = ITEM_HOSE, .bitSet = BIT_CAN, .menu = kYard, .spot = kZoomSpot, .free = true,
     .closeUp = kZoom, .inside = kCanSpot},
    {.found = ITEM_TOWING_CABLE, .notUsed = ITEM_TOWING_CABLE, .menu = kYard, .spot = kZoomSpot, .free = true,
     .closeUp = kZoom, .inside = kTriggerSpot},
    {.found = ITEM_OILER, .notUsed = ITEM_OILER, .menu = kYard, .spot = kZoomSpot, .free = true, .closeUp = kZoom,
     .inside = kTriggerSpot},
    {.used = ITEM_OILER, .bitSet = BIT_CABLE, .bitClear = BIT_DOOR_OPEN, .menu = kYard, .spot = kZoomSpot,
     .free = true, .closeUp = kZoom, .inside = kTriggerSpot},
};

// Steps of the running sequences that may still be pending when the scene is left. Dropping them
// loses no progress, as the bits are set at the start of a sequence and the rules restore its
// outcome.
constexpr int kCancel[] = {EV_SCENE_35_FILL_START, EV_SCENE_35_FLOW_START, EV_SCENE_35_FLOW_END,
                           EV_SCENE_35_CAN_FULL,   EV_SCENE_35_JAM_END,    EV_SCENE_35_ROPE_TUG_1,
                           108619, 108620,         EV_SCENE_35_ROPE_TUG_4, EV_SCENE_35_OILER_DONE,
                           EV_SCENE_35_CYLINDER_WET, EV_SCENE_35_SPIN_START, EV_SCENE_35_DOOR_SLIDE,
                           EV_SCENE_35_DOOR_OPENED, EV_SCENE_35_SPIN_STOP};

constexpr cIdRange kOwnIds[] = {{108594, 108605}, {108612, 108638}, {108933, 108933}, {103246, 103246}};

constexpr cRainLook kRain{.emitterId = 1500000, .dropsPerSecond = 200, .splashScale = 0.65f,
                          .firstSplashId = 1600000, .splashTime = 0.25f, .splashLife = 0.5f, .dropAlpha = 0.25f,
                          .splashAlpha = 0.4f};

// Just the close-up's lower rows are given here; AfterBuild adds its strips and top layer and then
// the whole yard.
constexpr cSceneValues kValues{
    .scene = 35,
    .mapPage = 3,
    .mainMenu = kYard,
    .backTarget = EV_GOTO_SCENE_34,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_45_PATH_NEAR_THE_SHED,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 4,
    .folder = L"data/scene35/",
    .cancelOnUnload = kCancel,
    .radioLightComponent = 890,
    .sparkle = {4.0f, 1, 1.0f, 0.9f},
    .frame = kCornerFrame,
    .rows = kZoomRows,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

// An unchecked cast: the id passed in must belong to a component built from kZoomStrips, or the
// behaviour is undefined.
cAnimatedWindowUV2* Strip(iGUIComponent* c) { return static_cast<cAnimatedWindowUV2*>(c); }

// Replaces the strip's frames with an ascending range that includes both ends: 0 to 15 gives
// sixteen frames. A first above last would leave the strip with no frames.
void Frames(cAnimatedWindowUV2* strip, int first, int last) {
  strip->ClearFrames();
  for (int f = first; f <= last; ++f) strip->AddFrame(f, 1);
}

}  // namespace

// Several ids share one method, which then tells them apart by the event: the three water hotspots
// by their text, the four tugs by their offset from the first.
const cHandlerRow cScene35::kHandlers[] = {
    On(EV_CLOSE_CLOSEUP, &cScene35::CloseUpClosed),
    On(EV_SCENE_35_DOOR_HOVER, &cScene35::DoorHover),
    On(EV_SCENE_35_OPEN_ZOOM, &cScene35::OpenZoom),
    On(EV_SCENE_35_WATER_SPOT, &cScene35::WaterSpotText),
    On(EV_SCENE_35_HOSE_CLICK, &cScene35::WaterSpotText),
    On(EV_SCENE_35_CAN_CLICK, &cScene35::WaterSpotText),
    On(EV_SCENE_35_ITEM_SPOT, &cScene35::ItemSpot),
    On(EV_SCENE_35_FILL_START, &cScene35::FillStart),
    On(EV_SCENE_35_FLOW_START, &cScene35::FlowStart),
    On(EV_SCENE_35_FLOW_END, &cScene35::FlowEnd),
    On(EV_SCENE_35_CAN_FULL, &cScene35::CanFull),
    On(EV_SCENE_35_TAKE_FULL_CAN, &cScene35::ItemTaken),
    On(EV_SCENE_35_TAKE_ARIES, &cScene35::ItemTaken),
    On(EV_SCENE_35_TRIGGER, &cScene35::Trigger),
    On(EV_SCENE_35_JAM_END, &cScene35::JamEnd),
    On(EV_SCENE_35_ROPE_TUG_1, &cScene35::RopeTug),
    On(EV_SCENE_35_ROPE_TUG_1 + 1, &cScene35::RopeTug),
    On(EV_SCENE_35_ROPE_TUG_1 + 2, &cScene35::RopeTug),
    On(EV_SCENE_35_ROPE_TUG_4, &cScene35::RopeTug),
    On(EV_SCENE_35_OILER_DONE, &cScene35::OilerDone),
    On(EV_SCENE_35_CYLINDER_WET, &cScene35::CylinderWet),
    On(EV_SCENE_35_SPIN_START, &cScene35::SpinStart),
    On(EV_SCENE_35_SPIN_STOP, &cScene35::SpinStop),
    On(EV_SCENE_35_DOOR_SLIDE, &cScene35::DoorSlide),
    On(EV_SCENE_35_DOOR_OPENED, &cScene35::DoorOpened),
    On(EV_SCENE_35_STONE_DOOR_CLICK, &cScene35::StoneDoorText),
    On(EV_SCENE_35_REMARK_SPOT, &cScene35::RemarkSpotText),
    OnStep(STEP_FULL_CAN, &cScene35::FullCanWaits),
    OnStep(STEP_DOOR_OPEN, &cScene35::DoorStandsOpen),
    OnStep(STEP_TRIGGER_LOOK, &cScene35::SetTriggerHover),
};

cScene35::cScene35() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load

void cScene35::AfterBuild() {
  // The order sets the layers: strips go on top of kZoomRows, then kZoomTop puts the cable, edges
  // and mist over the strips.
  for (const cStripRow& strip : kZoomStrips) BuildAtlasStrip(strip, Tex(strip.picture));
  Build(kZoomTop);
  // Saves the unwound position while nothing has moved yet. Pull and WindCable return to it, so
  // saving after DoorStandsOpen had shifted the pieces would give them a wrong start.
  Component(kZoom, CMP_CABLE)->SaveState();
  Component(kZoom, CMP_CABLE_SHADE)->SaveState();
  Build(kYardRows);
  rain.AddLayer(kYard, kRain, Path(L"rain.txt"));
}

void cScene35::ResetVisitState() {
  // Spinning is not kept between visits, so a cylinder left turning stands still on return.
  spinning = false;
  hoseClock.Reset();
  // A negative time means no water is flowing. Zero would not do: UpdateHose would take it as a
  // running clock, count it below zero and post the end of the flow.
  hoseClock.SetTime(-1.0f);
}

// Answers the rules about found items, which no scene bit records. The door is not tested for
// COND_EMPTIED because that rule names BIT_DOOR_OPEN itself; an unknown id gives false.
bool cScene35::HoldsCondition(int id) {
  if (id == COND_CAN_TAKEN) return Found(ITEM_FULL_CAN);
  return id == COND_EMPTIED && Found(ITEM_FULL_CAN) && Found(ITEM_ARIES);
}

// ---------------------------------------------------------------- what the bits restore

// The flow's end: the full can waits to be taken.
void cScene35::FullCanWaits() {
  // This runs on every restore with both bits set, so a can already taken must not be offered
  // again.
  if (Found(ITEM_FULL_CAN)) return;
  EnableWithSparkle(kZoom, ITEM_FULL_CAN, SPARKLE_CAN);
  Component(kYard, CMP_CAN_OUTSIDE)->SetVisible(true);
}

// The door stands open and the cable wound, at once.
void cScene35::DoorStandsOpen() {
  // These offsets, the angle and frame 15 are the end values of DoorSlide and WindCable. Change
  // them in both places, or the door and cable will stand differently after a return than after
  // the animation.
  MoveBy(kYard, CMP_STONE_DOOR, 80, 0);
  MoveBy(kYard, CMP_CABLE_TAUT, 72, -15);
  Component(kYard, CMP_CABLE_TAUT)->SetRotation(-0.13f);
  Frames(Strip(Component(kZoom, CMP_WOUND_CABLE)), 15, 15);
  for (int id : {CMP_CABLE, CMP_CABLE_SHADE}) {
    MoveBy(kZoom, id, 44, -37);
    Component(kZoom, id)->SetAlpha(1.0f);
  }
}

// Shifts a component by a pixel distance from wherever it is now. It is relative, so a second call
// moves it twice as far; DoorStandsOpen relies on freshly built positions.
void cScene35::MoveBy(int menu, int id, int dx, int dy) {
  iGUIComponent* c = Component(menu, id);
  Vec2 centre;
  c->GetCenter(&centre);
  c->SetCenter(centre + PixelsToWorldSize(dx, dy));
}

// On entry the trigger shows the hand until it has been pulled once, and
// again with the cable on the oiled cylinder.
void cScene35::SetTriggerHover() { SetTriggerHover((Bit(BIT_CABLE) && Bit(BIT_OILED)) || !Bit(BIT_PULLED)); }

void cScene35::SetTriggerHover(bool hand) {
  iGUIComponent* trigger = Component(kZoom, CMP_TRIGGER);
  trigger->SetHoverEvent(hand ? EV_CURSOR_HAND : EV_CURSOR_GEARS);
  // Also restores clicking, which Oil switches off while the oiler plays.
  trigger->SetClickEvent(EV_SCENE_35_TRIGGER);
}

// ---------------------------------------------------------------- the yard

void cScene35::CloseUpClosed() {
  // The cylinder goes on turning after the close-up is shut, so its sound is lowered to be heard
  // from the yard. OpenZoom brings it back to full volume.
  if (Sound().IsSoundPlaying(SND_SPIN)) Sound().SetSoundVolume(SND_SPIN, 0.15f);
}

void cScene35::DoorHover() {
  // The sound plays just when the highlight was hidden, so repeated hover events over the door
  // stay quiet. UpdateScene hides the highlight again when the pointer leaves.
  if (!Component(kYard, CMP_DOOR_36)->IsVisible()) RestartSound(SND_DOOR);
  Component(kYard, CMP_DOOR_36)->SetVisible(true);
  Post(EV_CURSOR_WEST);
}

void cScene35::OpenZoom() {
  OpenCloseUp(kZoom);
  if (Sound().IsSoundPlaying(SND_SPIN)) Sound().SetSoundVolume(SND_SPIN, 1.0f);
  // Marks the open task on the map. ItemTaken or WindCable clears the mark, whichever completes
  // the task.
  if (!TaskDone()) Record()->SetMapMinigame(0);
}

void cScene35::StoneDoorText() { ShowMessage(L"tip6"); }

void cScene35::RemarkSpotText() { ShowMessage(L"tip7"); }

// Door, dust and taut cable move for the same 2 s with the same easing, so they stay together.
// Only the dust's move carries an end event, which makes DoorOpened run once.
void cScene35::DoorSlide() {
  iGUIComponent* door = Component(kYard, CMP_STONE_DOOR);
  Vec2 c;
  door->GetCenter(&c);
  if (cGUITransform* t = door->GetTransform()) t->MoveTo(c, c + PixelsToWorldSize(80, 0), 2.0f, -1, kEaseQuadInOut, true);
  Emitter(kYard, CMP_DUST)->Start();
  if (cGUITransform* t = Component(kYard, CMP_DUST)->GetTransform())
    t->MoveTo(kDustStart, kDustStart + PixelsToWorldSize(80, 0), 2.0f, EV_SCENE_35_DOOR_OPENED, kEaseQuadInOut, true);
  iGUIComponent* taut = Component(kYard, CMP_CABLE_TAUT);
  taut->GetCenter(&c);
  if (cGUITransform* t = taut->GetTransform()) {
    t->MoveTo(c, c + PixelsToWorldSize(72, -15), 2.0f, -1, kEaseQuadInOut, true);
    t->RotateTo(0.0f, -0.13f, 2.0f, -1, kEaseQuadInOut);
  }
}

void cScene35::DoorOpened() {
  Emitter(kYard, CMP_DUST)->Stop();
  if (cGUITransform* t = Component(kYard, CMP_DUST)->GetTransform()) t->Fade(-1.0f, 0.0f, 1.5f, -1);
  // The radio line needs BIT_DOOR_OPEN, which WindCable has set long before this point.
  Post(EV_SCENE_35_RADIO_CHECK);
}

// ---------------------------------------------------------------- the water task

// The two texts of the close-up, each marked; both read adds the journal entry.
void cScene35::Text(const wchar_t* key, int bit) {
  ShowMessage(key);
  TextRead(bit);
}

// Marks one of the two subjects as read. Once both are marked, the journal event is posted half a
// second later, and again on each later reading.
void cScene35::TextRead(int bit) {
  SetOwnBit(bit);
  if (Bit(BIT_WATER_TEXT) && Bit(BIT_MECHANISM_TEXT)) Post(EV_ADD_JOURNAL_ENTRY).Desc(35).After(0.5f);
}

// The clicked hotspot picks the text: tip0 with nothing placed, tip1 at the hose, tip2 at the can.
// All three set the same bit, so reading any one of them covers the water half of the journal
// entry.
void cScene35::WaterSpotText(const cEvent& e) {
  const wchar_t* key = e.id == EV_SCENE_35_WATER_SPOT ? L"tip0" : e.id == EV_SCENE_35_HOSE_CLICK ? L"tip1" : L"tip2";
  Text(key, BIT_WATER_TEXT);
}

// The Aries sign is not part of the task; it matters just for whether the close-up still holds
// something.
bool cScene35::TaskDone() { return Bit(BIT_DOOR_OPEN) && Found(ITEM_FULL_CAN); }

// The spot takes the hose and the can, each once; with both the water runs.
void cScene35::ItemSpot(const cEvent& e) {
  RestartSound(e.item == ITEM_HOSE ? SND_HOSE : SND_CAN);
  // After the first item one bit is still clear and nothing happens; the second item, whichever it
  // is, starts the water.
  if (Bit(BIT_HOSE) && Bit(BIT_CAN)) Post(EV_SCENE_35_FILL_START);
}

void cScene35::FillStart() {
  RestartSound(SND_WATER);
  Component(kZoom, CMP_HOSE_FLOWING)->SetVisible(true)->SetAlpha(1.0f);
  // kHoseOnly may have shown this picture earlier, and kBoth does not hide it, so it is replaced
  // by the flowing one here.
  Component(kYard, CMP_HOSE_OUTSIDE)->SetVisible(false);
  Component(kYard, CMP_HOSE_OUTSIDE_FLOWING)->SetVisible(true)->SetAlpha(1.0f);
  Component(kYard, CMP_CAN_OUTSIDE)->SetVisible(true);
  // Not enabled yet: the can fills while the water runs.
  Component(kZoom, ITEM_FULL_CAN)->SetEnabled(false);
  // From here the water takes about 4.7 s: 0.2 s until the clock starts, 4 s of flow and a 0.5 s
  // fade before the can may be taken.
  Post(EV_SCENE_35_FLOW_START).After(0.2f);
}

void cScene35::FlowStart() {
  hoseClock.Reset();
  // Setting the time to zero or more is what starts the water, as UpdateHose acts on the clock
  // from the next update.
  hoseClock.SetTime(kFlowTime);
}

void cScene35::FlowEnd() {
  // Both hoses fade over the same half second, but just this one reports its end, so the can is
  // released once.
  if (cGUITransform* t = Component(kZoom, CMP_HOSE_FLOWING)->GetTransform())
    t->Fade(1.0f, 0.0f, 0.5f, EV_SCENE_35_CAN_FULL);
  if (cGUITransform* t = Component(kYard, CMP_HOSE_OUTSIDE_FLOWING)->GetTransform()) t->Fade(1.0f, 0.0f, 0.5f, -1);
}

void cScene35::CanFull() {
  Component(kZoom, CMP_HOSE_FLOWING)->SetVisible(false);
  FullCanWaits();
}

// The full can or the Aries sign taken: the close-up closes once nothing is
// left in it.
void cScene35::ItemTaken(const cEvent& e) {
  // The yard's picture of the can must go with the item; on later visits the COND_CAN_TAKEN rule
  // hides it.
  if (e.item == ITEM_FULL_CAN) Component(kYard, CMP_CAN_OUTSIDE)->SetVisible(false);
  // TaskDone includes the open door, so taking the last item while the door is still shut leaves
  // the close-up open: the trigger is still needed.
  if (TaskDone() && Found(ITEM_ARIES)) {
    Component(kYard, CMP_CLOSE_UP)->SetEnabled(false);
    Post(EV_CLOSE_CLOSEUP);
  }
  if (TaskDone()) Record()->ClearMapMinigame(0);
}

// ---------------------------------------------------------------- the cylinder and the cable

// The trigger takes the cable and the oiler (the slot set their bits); with
// nothing held it is pulled, or a spinning cylinder is stopped.
void cScene35::Trigger(const cEvent& e) {
  // With an empty hand the alpha of CMP_TRIGGER_LOOK tells the lever's state. At 0 it is at rest
  // and gets pulled; above 0 a click stops a spinning cylinder, and during a jam it does nothing
  // until JamEnd sets the alpha back.
  if (e.item == ITEM_TOWING_CABLE) {
    RestartSound(SND_CABLE);
    SetTriggerHover(Bit(BIT_OILED));  // the hand only once the cylinder turns
  } else if (e.item == ITEM_OILER) {
    Oil();
  } else if (iGUIComponent* trigger = Component(kZoom, CMP_TRIGGER_LOOK); trigger->GetAlpha() <= 0.0f) {
    Pull();
  } else if (spinning) {
    Post(EV_SCENE_35_SPIN_STOP);
    trigger->SetAlpha(0.0f);
  }
}

// The cable is not fastened while the cylinder spins; the word is one of
// the mechanism's texts.
const wchar_t* cScene35::SlotRefusal(const cSlotRow& slot, int item) const {
  // A text key refuses the item and nullptr lets it in. Winding starts in SpinStart, so the player
  // has to stop the cylinder, fasten the cable and pull again.
  return slot.id == CMP_TRIGGER && item == ITEM_TOWING_CABLE && spinning ? L"tip5" : nullptr;
}

void cScene35::OnSlotRefused(const cSlotRow& /*slot*/, int /*item*/) { TextRead(BIT_MECHANISM_TEXT); }

void cScene35::Oil() {
  RestartSound(SND_OILER);
  iGUIComponent* trigger = Component(kZoom, CMP_TRIGGER);
  // The trigger is dead to hover and click while the oiler plays, so it cannot be pulled on a
  // half-oiled cylinder. OilerDone switches it back on.
  trigger->SetHoverEvent(-1);
  trigger->SetClickEvent(-1);
  cAnimatedWindowUV2* oiler = Strip(Component(kZoom, CMP_OILER));
  oiler->SetVisible(true);
  oiler->Restart();
  oiler->Update();
  // The wet cylinder is the one shown from now on, also on a later visit.
  Post(EV_SCENE_35_OILER_DONE).After(kOilerTime);
  // The cylinder starts to turn wet at 1.5 s, while the oiler is still in view, which leaves at 2
  // s.
  Post(EV_SCENE_35_CYLINDER_WET).After(0.75f * kOilerTime);
}

void cScene35::OilerDone() {
  Component(kZoom, CMP_OILER)->SetVisible(false);
  SetTriggerHover(Bit(BIT_CABLE));  // the hand only with the cable to wind
}

void cScene35::CylinderWet() {
  iGUIComponent* wet = Component(kZoom, CMP_CYLINDER_WET);
  // Made visible at alpha 0 first so that it does not flash up before the fade. It is fully there
  // after 0.25 s while the dry one needs 0.5 s, so no gap shows between them.
  wet->SetVisible(true)->SetAlpha(0.0f);
  if (cGUITransform* t = wet->GetTransform()) t->Fade(0.0f, 1.0f, 0.25f, -1);
  if (cGUITransform* t = Component(kZoom, CMP_CYLINDER_DRY)->GetTransform()) t->Fade(1.0f, 0.0f, 0.5f, -1);
}

// Oil and cable decide the outcome. Dry, the cylinder jams, and a fastened cable jerks with it;
// oiled, it spins, with a text if there is no cable, and winds the cable if there is one.
void cScene35::Pull() {
  SetOwnBit(BIT_PULLED);
  Component(kZoom, CMP_TRIGGER_LOOK)->SetAlpha(1.0f);
  if (!Bit(BIT_OILED)) {
    RestartSound(SND_JAM);
    Component(kZoom, CMP_TRIGGER)->SetHoverEvent(-1);
    Strip(Component(kZoom, CMP_CYLINDER_DRY))->Restart();
    Post(EV_SCENE_35_JAM_END).After(kJamTime);
  } else if (!spinning) {
    Post(EV_SCENE_35_SPIN_START);
  }
  if (Bit(BIT_CABLE) && !Bit(BIT_OILED)) {
    for (int id : {CMP_CABLE, CMP_CABLE_SHADE}) {
      // Any scroll left from an earlier pull is stopped before the saved state is put back; the
      // other way round it could go on shifting the restored cable.
      if (cGUITransform* t = Component(kZoom, id)->GetTransform()) t->StopAll();
      Component(kZoom, id)->RestoreState();
    }
    Post(EV_SCENE_35_ROPE_TUG_1);
  } else if (!Bit(BIT_CABLE) && Bit(BIT_OILED)) {
    Text(L"tip4", BIT_MECHANISM_TEXT);
  }
}

void cScene35::JamEnd() {
  Component(kZoom, CMP_TRIGGER)->SetHoverEvent(EV_CURSOR_GEARS);
  // Back at alpha 0 the lever counts as released, so Trigger accepts the next pull.
  Component(kZoom, CMP_TRIGGER_LOOK)->SetAlpha(0.0f);
  Text(L"tip3", BIT_MECHANISM_TEXT);
}

// The cable jerks four times while the dry cylinder jams.
void cScene35::RopeTug(const cEvent& e) {
  // The tugs alternate: -0.1, 0.1, -0.1, 0.1. They add up to zero, so the texture ends where it
  // began.
  const float shift = (e.id - EV_SCENE_35_ROPE_TUG_1) % 2 == 0 ? -0.1f : 0.1f;
  // Each tug names the next id as its end event and the fourth names none, so the four ids must be
  // consecutive. Each lasts 0.1875 s, which fills the 0.75 s jam.
  if (cGUITransform* t = Component(kZoom, CMP_CABLE)->GetTransform())
    t->ScrollTexCoords(Vec2(shift, 0.0f), kJamTime / 4.0f, e.id == EV_SCENE_35_ROPE_TUG_4 ? -1 : e.id + 1, 0);
}

void cScene35::SpinStart() {
  spinning = true;
  cAnimatedWindowUV2* wet = Strip(Component(kZoom, CMP_CYLINDER_WET));
  // Replaces the still frame with the full turn of 21 frames, which loops until SpinStop puts the
  // single frame back.
  Frames(wet, 0, 20);
  wet->SetLoop(true);
  wet->Restart();
  if (!Bit(BIT_CABLE)) {
    // The sound is looped, so one that is still playing is stopped first to avoid two running at
    // once.
    Sound().StopSoundNow(SND_SPIN);
    Sound().PlaySound(SND_SPIN, 1.0f, 0.0f, 0.0f, 0, true);
    return;
  }
  WindCable();
}

// The oiled cylinder winds the cable: the door opens from here on.
void cScene35::WindCable() {
  RestartSound(SND_WIND);
  cAnimatedWindowUV2* rope = Strip(Component(kZoom, CMP_WOUND_CABLE));
  Frames(rope, 0, 15);
  rope->Restart();
  for (int id : {CMP_CABLE, CMP_CABLE_SHADE}) {
    iGUIComponent* piece = Component(kZoom, id);
    // The move below is measured from the current centre, so the piece must be back at its saved
    // place or it would end beyond the cylinder.
    piece->RestoreState();
    Vec2 c;
    piece->GetCenter(&c);
    if (cGUITransform* t = piece->GetTransform()) {
      // The cable's texture runs two full widths to the left during the 4 s, so the rope seems to
      // be drawn in while the piece itself moves just 44 by -37 pixels.
      if (id == CMP_CABLE) t->ScrollTexCoords(Vec2(-2.0f, 0.0f), kWindTime, -1, 0);
      else t->Fade(-1.0f, 1.0f, 0.25f, -1);
      t->MoveTo(c, c + PixelsToWorldSize(44, -37), kWindTime, -1, 0, true);
    }
  }
  Record()->ClearMapLock(0);
  SetOwnBit(BIT_DOOR_OPEN);  // exit open, stone door closed to clicks, the cable taut, the close-up emptied
  // The close-up closes at 1.4 s, just after the door starts to move at 1.2 s, so the player sees
  // most of the 2 s slide in the yard.
  Post(EV_CLOSE_CLOSEUP).After(0.35f * kWindTime);
  Post(EV_SCENE_35_DOOR_SLIDE).After(0.3f * kWindTime);
  // Holds when the full can was taken before the door was opened; in the other order ItemTaken
  // clears the mark.
  if (TaskDone()) Record()->ClearMapMinigame(0);
}

void cScene35::SpinStop() {
  spinning = false;
  cAnimatedWindowUV2* wet = Strip(Component(kZoom, CMP_CYLINDER_WET));
  // The looping run is ended before its frames are exchanged, then the strip restarts on frame 0
  // and stands still.
  wet->Finish();
  Frames(wet, 0, 0);
  wet->Restart();
  Sound().StopSoundNow(SND_SPIN);
}

// ---------------------------------------------------------------- Update

void cScene35::UpdateScene(float /*t*/) {
  UpdateHose();
  // The door highlight shows only while the pointer is on it.
  Vec2 p;
  GetMouseWorldPos(&p);
  // Checked on every update by the pointer's position, so the highlight goes out without needing
  // an event for leaving the door.
  if (!Component(kYard, CMP_DOOR_36)->HitTest(p.x, p.y)) Component(kYard, CMP_DOOR_36)->SetVisible(false);
}

// The water runs down the hose while the flow's clock counts down.
void cScene35::UpdateHose() {
  if (hoseClock.GetTime() < 0.0f) return;
  hoseClock.UpdateDown();
  // The height uses r, which is held at zero, so its growth factor cannot pass 1. The end event
  // goes out once, because the clock is then negative and the next update returns at the top.
  float r = hoseClock.GetTime();
  if (r < 0.0f) {
    Post(EV_SCENE_35_FLOW_END);
    r = 0.0f;
  }
  // The mesh is looked up after the clock has been handled, so the flow still ends if the hose is
  // not there.
  cMesh* hose = FindComponent(kZoom, CMP_HOSE_FLOWING) ? Mesh(kZoom, CMP_HOSE_FLOWING) : nullptr;
  if (!hose) return;
  const float e = hoseClock.GetTime();
  // Must stay in step with .grid = 16 in the row for CMP_HOSE_FLOWING.
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j) {
      const Vec3 v = hose->GetVertex(i, j);
      // The sine plus 1 keeps the height between 0 and 0.012, and the clock counting down sends
      // the crests towards higher j. The fourth root makes the bulge grow fast at first: with 3.75
      // s left it is at 0.0625 to the power 0.25, or half strength, and with 2 s left at about
      // 0.84.
      hose->SetVertex(i, j, v.x, v.y,
                      std::pow(1.0f - r / kFlowTime, 0.25f) * (std::sin(7.5f * e + 2.0f * float(j)) + 1) * 0.006f);
    }
}

REGISTER_CARTRIDGE(cScene35, cScene35::CART_SCENE_35)
