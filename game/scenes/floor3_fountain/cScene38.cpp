/*
 * Builds a rainy yard in which a door leads on and a locked box holds a small chain of finds: star
 * in the lock, horseshoe, two figures, hidden sign. Constant tables describe the pictures, click
 * areas, hints and rules, and cScene38 supplies what they can't express. Progress lives in bits. A
 * rule turns bits into effects or scene steps, while the handlers play the same change as timed
 * fades during the visit, so a change of state usually has to be made in both places. Handlers
 * chain through posted events, and UpdateScene moves the leaf, the lantern's glow and the house
 * lights.
 */
#include "game/scenes/floor3_fountain/cScene38.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene38;

namespace {

constexpr int kRoom = MENU_SCENE_38;
constexpr int kBox = MENU_SCENE_38_BOX_ZOOM;
constexpr int SND_AMBIENCE_48_PLANETARY_YARD = 105047;
constexpr int kJournalPage = 38;
constexpr int kLightLayer = 1;
constexpr const wchar_t* kScript = L"data/scripts/38.xml";

// The page read large: the keypad code's picture of this room's folder.
constexpr wchar_t kPageBig[] = L"data/scene38/358126big.png";
// Measures both strings, then compares the last m characters of text with end. It is constexpr so
// that the static_assert below can run it while compiling. An empty end matches anything.
constexpr bool EndsWith(const wchar_t* text, const wchar_t* end) {
  size_t n = 0, m = 0;
  while (text[n]) ++n;
  while (end[m]) ++m;
  // Must come before the loop: n and m are unsigned, so with end longer than text, n - m would
  // wrap round to a huge index.
  if (m > n) return false;
  for (size_t k = 0; k < m; ++k)
    if (text[n - m + k] != end[k]) return false;
  return true;
}
static_assert(EndsWith(kPageBig, kKeypadNoteBig), "the page read large is the keypad code's picture");

// Steps link the rule table to methods: an effect names a step with SceneStep, and the OnStep row
// of the same number in kHandlers runs the method. A new step needs both.
enum : int { STEP_LOCK_OPEN = 1, STEP_FIGURES_PLACED, STEP_PAGE_TAKEN, STEP_POWER, STEP_POWER_ON, STEP_DOORWAY };

constexpr Vec2 kDoorOutline[] = {{-0.12f, 0.12f}, {-0.02f, 0.14f}, {0.06f, 0.12f}, {0.06f, -0.20f}, {-0.12f, -0.20f}};
constexpr Vec2 kPathBefore[] = {{0.55f, 0.10f}, {0.76f, 0.10f}, {0.76f, -0.30f}, {0.55f, -0.30f}, {0.50f, -0.10f},
                                {0.52f, 0.05f}};
// Reaches further left and down than kPathBefore, with x from 0.44 instead of 0.50 and y down to
// -0.36 instead of -0.30, over ground nearer to the page at (0.25, -0.32).
constexpr Vec2 kPathAfter[] = {{0.50f, 0.12f}, {0.76f, 0.12f}, {0.76f, -0.36f}, {0.48f, -0.36f}, {0.44f, -0.12f},
                               {0.47f, 0.06f}};
// These spots place pictures, sparkles and hints alike, but the click rectangles are written out
// separately. The box's runs from x -0.50 to -0.30 and y -0.15 to -0.35, whose middle is this
// spot, so moving a spot means moving its rectangle too.
constexpr Vec2 kBoxSpot{-0.40f, -0.25f};
constexpr Vec2 kPageSpot{0.25f, -0.32f};
constexpr Vec2 kLockSpot{0.0f, -0.05f};
constexpr Vec2 kHorseshoeSpot{0.0f, 0.05f};
constexpr Vec2 kHorsePlace{-0.20f, -0.10f};
constexpr Vec2 kArcherPlace{0.20f, -0.10f};
constexpr Vec2 kSignSpot{0.0f, -0.15f};

// paper1 comes twice so that the repeated list runs 0, 1, 2, 1, 0 and never jumps from the last
// picture straight back to the first.
constexpr const wchar_t* kPaperFrames[] = {L"paper0.png", L"paper1.png", L"paper2.png", L"paper1.png"};

// The close-up starts in its untouched state: lid and compartment shut, the two finds hidden and
// disabled. Sparkles with postNow = false wait until a rule or a handler posts them, so nothing
// glitters before it can be used. The slot rows name the bits that the rules and FigurePlaced
// read.
constexpr cBuildRow kBoxRows[] = {
    cMenuRow{kBox},
    cPictureRow{.id = 0, .picture = L"zoomback.jpg", .at = OnPixel(512, 330), .textureRect = {183, 0, 841, 512}},
    cPictureRow{.id = CMP_COMPARTMENT_CLOSED, .picture = L"secret_closed.png", .at = CentreAt(kSignSpot.x, kSignSpot.y),
                .flags = kNoHit},
    cPickupRow{.item = ITEM_HORSESHOE, .picture = L"horseshoe_scene.png",
               .at = CentreAt(kHorseshoeSpot.x, kHorseshoeSpot.y), .flags = kHidden | kDisabled,
               .click = EV_SCENE_38_TAKE_HORSESHOE, .takenBit = BIT_HORSESHOE_TAKEN},
    cSparkleRow{.window = SPARKLE_HORSESHOE, .target = ITEM_HORSESHOE, .at = kHorseshoeSpot, .postNow = false},
    cSlotRow{.id = CMP_HORSE_PLACE, .hit = {-0.28f, -0.02f, -0.12f, -0.18f}, .click = EV_SCENE_38_HORSE_PLACE_CLICK,
             .item = ITEM_HORSE, .hint = L"hint1", .sound = SND_FIGURE, .bit = BIT_HORSE_PLACED, .use = eItemUse::Used},
    cSparkleRow{.window = SPARKLE_HORSE_PLACE, .target = CMP_HORSE_PLACE, .at = kHorsePlace, .postNow = false},
    cSlotRow{.id = CMP_ARCHER_PLACE, .hit = {0.12f, -0.02f, 0.28f, -0.18f}, .click = EV_SCENE_38_ARCHER_PLACE_CLICK,
             .item = ITEM_ARCHER, .hint = L"hint2", .sound = SND_FIGURE, .bit = BIT_ARCHER_PLACED,
             .use = eItemUse::Used},
    cSparkleRow{.window = SPARKLE_ARCHER_PLACE, .target = CMP_ARCHER_PLACE, .at = kArcherPlace, .postNow = false},
    cPictureRow{.id = CMP_ARCHER, .picture = L"archer.png", .at = CentreAt(kArcherPlace.x, kArcherPlace.y),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_HORSE, .picture = L"horse.png", .at = CentreAt(kHorsePlace.x, kHorsePlace.y),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_LID_CLOSED, .picture = L"top_closed.png", .at = CentreAt(0.0f, 0.02f), .flags = kNoHit},
    cPictureRow{.id = CMP_LID_OPEN, .picture = L"top_opened.png", .at = CentreAt(0.0f, 0.20f), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_COMPARTMENT_OPEN, .picture = L"secret_opened.png", .at = CentreAt(kSignSpot.x, kSignSpot.y),
                .flags = kHidden | kNoHit},
    cPickupRow{.item = ITEM_SAGITTARIUS, .picture = L"sagittarius_scene.png", .at = CentreAt(kSignSpot.x, kSignSpot.y),
               .flags = kHidden | kDisabled, .click = EV_SCENE_38_TAKE_SAGITTARIUS,
               .takenBit = BIT_SAGITTARIUS_TAKEN},
    cSparkleRow{.window = SPARKLE_SIGN, .target = ITEM_SAGITTARIUS, .at = kSignSpot, .postNow = false},
    cSlotRow{.id = CMP_LOCK, .hit = {-0.05f, 0.0f, 0.05f, -0.10f}, .click = EV_SCENE_38_LOCK_CLICK, .item = ITEM_STAR,
             .hint = L"hint0", .sound = SND_LOCK, .bit = BIT_LOCK_OPEN, .use = eItemUse::Used},
    cPictureRow{.id = CMP_LOCK_LOOK, .picture = L"lock0.png", .at = CentreAt(kLockSpot.x, kLockSpot.y), .flags = kNoHit},
    cSparkleRow{.window = 103, .target = CMP_LOCK, .at = kLockSpot},
    cFrameRow{.width = 670, .height = 520, .firstId = 112000, .centreY = 330},
};

// This table opens the room's menu, which the later yard tables only re-enter, so it has to be
// built first. The closing rows go into kLightLayer, which HouseLit shows as a whole. The two
// doorway lights there also start at alpha 0, so they need both the layer shown and DoorwayLit
// before they can be seen.
constexpr cBuildRow kYardBack[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"clouds.jpg", .at = AtOrigin(), .size = Pixels(1024, 532),
                .flags = kLinear | kNoHit | kWrap},
    cScrollRow{.id = 0, .by = {210.0f, 0.0f}},
    cPictureRow{.id = 1, .picture = L"obj1.png", .at = CentreAt(-0.60f, 0.30f), .flags = kLinear | kNoHit},
    cPictureRow{.id = 2, .picture = L"obj0.png", .at = CentreAt(-0.45f, 0.25f), .flags = kNoHit},
    cPictureRow{.id = 3, .picture = L"obj2.png", .at = CentreAt(0.45f, 0.30f), .flags = kLinear | kNoHit},
    cPictureRow{.id = 4, .picture = L"obj3.png", .at = CentreAt(0.60f, 0.25f), .flags = kLinear | kNoHit},
    cPictureRow{.id = 5, .picture = L"obj4.png", .at = CentreAt(0.30f, 0.35f), .flags = kLinear | kNoHit},
    // The trees and hanging things sway about a point a little above their
    // centres, in steps of 0.035 s.
    cSwingRow{.id = 1, .pivot = {-0.60f, 0.38f}, .from = -0.0215f, .to = 0.0215f, .interval = 0.035f},
    cSwingRow{.id = 3, .pivot = {0.45f, 0.38f}, .from = -0.02f, .to = 0.02f, .interval = 0.035f},
    cSwingRow{.id = 4, .pivot = {0.60f, 0.33f}, .from = 0.02f, .to = -0.02f, .interval = 0.035f},
    cSwingRow{.id = 5, .pivot = {0.30f, 0.43f}, .from = 0.0125f, .to = -0.0125f, .interval = 0.035f},
    cPictureRow{.id = 6, .picture = L"back.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_DOOR_OPEN, .picture = L"dooropen_dark.png", .at = CentreAt(-0.03f, -0.03f),
                .flags = kHidden | kDisabled, .click = EV_GOTO_SCENE_39, .hover = EV_CURSOR_NORTH},
    cHotspotRow{.id = CMP_DOOR, .click = EV_SCENE_38_OPEN_DOOR, .hover = EV_CURSOR_HAND, .polygon = kDoorOutline},
    cSparkleRow{.window = 9, .target = CMP_DOOR, .at = {-0.03f, -0.03f}, .scale = 0.75f},
    cInMenuRow{kRoom, kLightLayer},
    cPictureRow{.id = CMP_DOOR_LIGHT, .picture = L"dooropen_light.png", .at = CentreAt(-0.03f, -0.03f), .flags = kHidden | kNoHit,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_DOOR_LIGHT_DIM, .picture = L"dooropen_light.png", .at = CentreAt(-0.03f, -0.03f),
                .flags = kHidden | kAdditive | kNoHit, .alpha = 0.0f},
    cPictureRow{.id = CMP_WINDOWS_LIGHT, .picture = L"windows_light.png", .at = CentreAt(0.0f, 0.20f), .flags = kHidden | kAdditive | kNoHit},
    cPictureRow{.id = CMP_BENCH_LIGHT, .picture = L"bench_light.png", .at = CentreAt(-0.35f, -0.20f), .flags = kHidden | kNoHit},
};
// The lamps flicker in steps of 0.025 s: 20 and 22 alike, 21 faster, the
// lantern's glow 23 and the lamp 24 from a lower base (23 never below 0.25).
constexpr cLightTarget kLampP[] = {{20}, {22}};
constexpr cLightTarget kLampQ[] = {{21}};
constexpr cLightTarget kLampR[] = {{CMP_LANTERN_LIGHT, 0.75f, -1, 0.25f}, {24}};
constexpr cLampFlicker kQ{.base = 0.6f, .lastTerm = 1.0f, .rates = {29, 12, 4, 1.75f, 1, 1}};
constexpr cLampFlicker kR{.base = 0.5f, .lastTerm = 1.0f, .rates = {22, 12, 4, 1.75f, 1, 1}};

// The grass bends sideways, most at its roots' opposite end, each patch on a
// clock of its own that never starts over.
constexpr cWave Grass(float rate, float spread) {
  // The patches share the amplitude and differ only in rate and spread: 1.5 with 0.45 and 0.5 for
  // meshes 27 and 28, 1.25 with 0.25 for 29 and 30. Changing a value here changes all four.
  return {.amplitude = -0.0035f, .rate = rate, .perColumn = spread, .lift = 1.0f, .rowPower = 1.5f,
          .fromLastRow = true};
}

constexpr cBuildRow kYardMiddle[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = 14, .picture = L"mist.png", .at = AtOrigin(), .size = Scaled(1.01f),
                .flags = kLinear | kNoHit | kWrap},
    cScrollRow{.id = 14, .by = {1270.0f, 0.0f}},
    cPictureRow{.id = CMP_LANTERN, .picture = L"lantern.png", .at = CentreAt(0.35f, 0.15f), .flags = kLinear | kNoHit},
    cSwingRow{.id = CMP_LANTERN, .pivot = {0.35f, 0.23f}, .from = -0.05f, .to = 0.05f, .ease = kEaseWave, .interval = 0.035f},
    cPictureRow{.id = 16, .picture = L"obj5.png", .at = CentreAt(-0.55f, -0.20f), .flags = kNoHit},
    cPictureRow{.id = 17, .picture = L"obj6.png", .at = CentreAt(0.55f, -0.25f), .flags = kNoHit},
    cPictureRow{.id = 18, .picture = L"over0.png", .at = CentreAt(-0.60f, -0.35f), .flags = kNoHit},
    cPictureRow{.id = 19, .picture = L"over1.png", .at = CentreAt(0.62f, -0.38f), .flags = kNoHit},
    cPictureRow{.id = 20, .picture = L"light0.png", .at = CentreAt(-0.30f, 0.20f), .size = Pixels(278, 278),
                .flags = kLinear | kAdditive | kNoHit},
    cPictureRow{.id = 21, .picture = L"light1.png", .at = CentreAt(0.10f, 0.25f), .flags = kAdditive | kNoHit},
    cPictureRow{.id = 22, .picture = L"light2.png", .at = CentreAt(0.30f, 0.25f), .flags = kAdditive | kNoHit},
    cPictureRow{.id = CMP_LANTERN_LIGHT, .picture = L"light3.png", .at = CentreAt(0.35f, 0.10f), .flags = kLinear | kAdditive | kNoHit},
    cPictureRow{.id = 24, .picture = L"light4.png", .at = CentreAt(-0.10f, 0.30f), .flags = kAdditive | kNoHit},
    cFlickerRow{.lights = kLampP, .lamp = {.base = 0.6f, .lastTerm = 1.0f}, .clock = eClock::Run, .every = 0.025f},
    cFlickerRow{.lights = kLampQ, .lamp = kQ, .clock = eClock::Run, .every = 0.025f},
    cFlickerRow{.lights = kLampR, .lamp = kR, .clock = eClock::Run, .every = 0.025f},
    cMeshRow{.id = CMP_LEAF, .picture = L"leaf.png", .grid = 5, .at = CentreAt(-0.68f, 0.15f), .flags = kLinear},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.20f, -0.35f),
                .flags = kHidden | kNoHit},
    cMeshRow{.id = 27, .picture = L"grass0.png", .grid = 32, .at = CentreAt(-0.40f, -0.40f), .flags = kLinear},
    cMeshWaveRow{.id = 27, .x = Grass(1.5f, 0.45f), .clock = eClock::Run},
    cMeshRow{.id = 28, .picture = L"grass1.png", .grid = 16, .at = CentreAt(0.10f, -0.42f), .flags = kLinear},
    cMeshWaveRow{.id = 28, .x = Grass(1.5f, 0.5f), .clock = eClock::Run},
};
// Kept apart from kYardMiddle because AfterBuild sets up the falling leaves between the two.
constexpr cBuildRow kYardFront[] = {
    cInMenuRow{kRoom},
    cMeshRow{.id = 29, .picture = L"grass2.png", .grid = 16, .at = CentreAt(0.45f, -0.42f), .flags = kLinear},
    cMeshWaveRow{.id = 29, .x = Grass(1.25f, 0.25f), .clock = eClock::Run},
    cMeshRow{.id = 30, .picture = L"grass3.png", .grid = 8, .at = CentreAt(-0.10f, -0.45f), .flags = kLinear},
    cMeshWaveRow{.id = 30, .x = Grass(1.25f, 0.25f), .clock = eClock::Run},
};
// The click areas, the box's picture and the page come after the heavy rain. The side path starts
// with the narrow outline, which SidePathAfterPage replaces once the page is taken.
constexpr cBuildRow kYardTop[] = {
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_SIDE_PATH, .click = EV_GOTO_SCENE_40, .hover = EV_CURSOR_NORTHEAST, .polygon = kPathBefore},
    cHotspotRow{.id = CMP_BOX, .hit = {-0.50f, -0.15f, -0.30f, -0.35f}, .click = EV_SCENE_38_OPEN_BOX_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 33, .target = CMP_BOX, .at = kBoxSpot, .scale = 0.85f},
    cPictureRow{.id = CMP_BOX_LOOK, .picture = L"top_state0.png", .at = CentreAt(kBoxSpot.x, kBoxSpot.y), .flags = kNoHit},
    cJournalPageRow{.id = CMP_PAGE, .at = CentreAt(kPageSpot.x, kPageSpot.y), .glint = SPARKLE_PAGE, .glintAt = kPageSpot,
                    .glintNow = false, .large = kPageBig, .entry = kJournalPage, .readKey = L"hint3",
                    .takenBit = BIT_PAGE_TAKEN, .frames = kPaperFrames, .duration = 0.5f},
};

// The house has power while the generator of location 41 runs.
constexpr cEffect kPower[] = {SceneStep(STEP_POWER).OnRestore()};
// Not marked OnRestore, so the house lights up as soon as BIT_POWER is set as well as on later
// visits.
constexpr cEffect kPowerOn[] = {SceneStep(STEP_POWER_ON)};
// An effect marked OnRestore is applied only when a visit is set up from saved bits; an unmarked
// one also acts the moment its bit is set. Enabling the doorway is marked because, in the visit
// that opens the door, EnableDoor does it one pass later.
constexpr cEffect kDoor[] = {Show(kRoom, CMP_DOOR_OPEN), Enable(kRoom, CMP_DOOR_OPEN).OnRestore(),
                             Disable(kRoom, CMP_DOOR), SceneStep(STEP_DOORWAY)};
// The star opens the lock at once and the lid half a second later (OpenLid);
// a later visit finds both open. The figures' places take items only once
// the horseshoe is out of the box.
constexpr cEffect kLock[] = {Disable(kBox, CMP_LOCK), Show(kBox, CMP_LID_OPEN).OnRestore(),
                             Hide(kBox, CMP_LID_CLOSED).OnRestore(), Show(kBox, ITEM_HORSESHOE).OnRestore(),
                             Enable(kBox, ITEM_HORSESHOE).OnRestore(), SceneStep(STEP_LOCK_OPEN)};
// Only for a return visit with the horseshoe still lying there; during the visit that opens the
// lock, OpenLid posts this sparkle.
constexpr cEffect kHorseshoeWaits[] = {SparkleOf(kBox, SPARKLE_HORSESHOE).OnRestore()};
constexpr cEffect kPlacesShut[] = {Disable(kBox, CMP_HORSE_PLACE), Disable(kBox, CMP_ARCHER_PLACE)};
// Marked OnRestore because PlacesWait opens the places, with their sparkles, in the visit in which
// the horseshoe is taken.
constexpr cEffect kPlacesOpen[] = {Enable(kBox, CMP_HORSE_PLACE).OnRestore(), Enable(kBox, CMP_ARCHER_PLACE).OnRestore()};
constexpr cEffect kHorseWaits[] = {SparkleOf(kBox, SPARKLE_HORSE_PLACE).OnRestore()};
constexpr cEffect kArcherWaits[] = {SparkleOf(kBox, SPARKLE_ARCHER_PLACE).OnRestore()};
// Its rule has to stay after the one for kPlacesOpen. On a return with the horse placed and the
// archer not, kPlacesOpen enables both places and this disables the horse's again, leaving just
// the archer's to fill.
constexpr cEffect kHorse[] = {Disable(kBox, CMP_HORSE_PLACE), Show(kBox, CMP_HORSE)};
constexpr cEffect kArcher[] = {Disable(kBox, CMP_ARCHER_PLACE), Show(kBox, CMP_ARCHER)};
// The end state of OpenCompartment without its fades. Every effect is marked, so during the visit
// the fades are not cut short; a change to what the compartment shows belongs in both.
constexpr cEffect kFigures[] = {Hide(kBox, CMP_ARCHER).OnRestore(), Hide(kBox, CMP_HORSE).OnRestore(),
                                Hide(kBox, CMP_COMPARTMENT_CLOSED).OnRestore(),
                                Show(kBox, CMP_COMPARTMENT_OPEN).OnRestore(), Show(kBox, ITEM_SAGITTARIUS).OnRestore(),
                                Enable(kBox, ITEM_SAGITTARIUS).OnRestore(), SparkleOf(kBox, SPARKLE_SIGN).OnRestore(),
                                SceneStep(STEP_FIGURES_PLACED).OnRestore()};
// Unmarked, so the box leaves the yard at once when the second bit is set. PageTaken also sets
// BIT_BOX_DONE, but the page alone doesn't remove the box: the sign must have been taken too.
constexpr cEffect kBoxDone[] = {Hide(kRoom, CMP_BOX), Disable(kRoom, CMP_BOX)};
// Marked because PageTaken posts EV_SCENE_38_RESHAPE_EXIT during the visit, and that runs the same
// method as this step.
constexpr cEffect kPage[] = {SceneStep(STEP_PAGE_TAKEN).OnRestore()};
constexpr cEffect kPageLies[] = {SparkleOf(kRoom, SPARKLE_PAGE).OnRestore()};
// Two conditions in a row must both hold, and an empty second one asks nothing more. Order matters
// where rows touch the same component: the figures are shown by kHorse and kArcher and then hidden
// by kFigures, so with both placed the later row has to win.
constexpr cBitRule kRules[] = {
    {IsSet(shared::kGeneratorRuns), IsClear(BIT_POWER), kPower},
    {IsSet(BIT_POWER), {}, kPowerOn},
    {IsSet(BIT_DOOR_OPEN), {}, kDoor},
    {IsSet(BIT_LOCK_OPEN), {}, kLock},
    {IsSet(BIT_LOCK_OPEN), IsClear(BIT_HORSESHOE_TAKEN), kHorseshoeWaits},
    {IsClear(BIT_HORSESHOE_TAKEN), {}, kPlacesShut},
    {IsSet(BIT_HORSESHOE_TAKEN), {}, kPlacesOpen},
    {IsSet(BIT_HORSESHOE_TAKEN), IsClear(BIT_HORSE_PLACED), kHorseWaits},
    {IsSet(BIT_HORSESHOE_TAKEN), IsClear(BIT_ARCHER_PLACED), kArcherWaits},
    {IsSet(BIT_HORSE_PLACED), {}, kHorse},
    {IsSet(BIT_ARCHER_PLACED), {}, kArcher},
    {IsSet(BIT_HORSE_PLACED), IsSet(BIT_ARCHER_PLACED), kFigures},
    {IsSet(BIT_SAGITTARIUS_TAKEN), IsSet(BIT_BOX_DONE), kBoxDone},
    {IsSet(BIT_PAGE_TAKEN), {}, kPage},
    {IsClear(BIT_PAGE_TAKEN), {}, kPageLies},
};

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_38_RADIO_LINE, .line = 10056, .playedBit = BIT_RADIO_PLAYED, .onActivate = 1.15f},
};

// The page in the yard first, whatever menu is on top.
constexpr cHintRow kHints[] = {
    {.bitClear = BIT_BOX_DONE, .menu = kAnyMenu, .spot = kPageSpot},
    {.found = ITEM_STAR, .notUsed = ITEM_STAR, .menu = kRoom, .spot = kBoxSpot, .free = true, .closeUp = kBox,
     .inside = kLockSpot},
    {.notFound = ITEM_HORSESHOE, .used = ITEM_STAR, .menu = kRoom, .spot = kBoxSpot, .free = true, .closeUp = kBox,
     .inside = kHorseshoeSpot},
    {.found = ITEM_HORSE, .notUsed = ITEM_HORSE, .bitSet = BIT_HORSESHOE_TAKEN, .menu = kRoom, .spot = kBoxSpot,
     .free = true, .closeUp = kBox, .inside = kHorsePlace},
    {.found = ITEM_ARCHER, .notUsed = ITEM_ARCHER, .bitSet = BIT_HORSESHOE_TAKEN, .menu = kRoom, .spot = kBoxSpot,
     .free = true, .closeUp = kBox, .inside = kArcherPlace},
    {.notFound = ITEM_SAGITTARIUS, .used = ITEM_ARCHER, .bitSet = BIT_HORSE_PLACED, .menu = kRoom, .spot = kBoxSpot,
     .free = true, .closeUp = kBox, .inside = kSignSpot},
};

// Each pair is a first and last id, both included; a single id is written twice.
constexpr cIdRange kOwnIds[] = {{108407, 108427}, {108943, 108943}, {109098, 109098}, {103229, 103229}};

// The near layer, added after the front grass: 260 drops a second against 5 in kLight. Its ids
// start 1000 below kLight's because both layers live in the same menu and must not share any.
constexpr cRainLook kHeavy{.emitterId = 2220, .dropsPerSecond = 260, .splashScale = 0.65f, .firstSplashId = 2260,
                           .splashTime = 0.25f, .splashLife = 0.6f, .dropAlpha = 0.26f, .splashAlpha = 0.45f};
constexpr cRainLook kLight{.emitterId = 3220, .dropsPerSecond = 5, .splashScale = 0.35f, .firstSplashId = 3260,
                           .splashTime = 0.25f, .splashLife = 0.4f, .dropAlpha = 0.35f, .splashAlpha = 0.4f};
// Twenty-three leaves from the folder's ten pictures, in this order.
constexpr const wchar_t* kLeafPictures[] = {L"l0.png", L"l1.png", L"l2.png", L"l3.png", L"l4.png", L"l5.png",
    L"l6.png", L"l7.png", L"l8.png", L"l9.png", L"l1.png", L"l2.png", L"l7.png", L"l8.png", L"l9.png",
    L"l1.png", L"l2.png", L"l3.png", L"l1.png", L"l2.png", L"l3.png", L"l4.png", L"l4.png"};
// The leaves go into the room's menu beside both rain layers, so their ids, from 7777, must stay
// clear of the 2220 and 3220 groups.
constexpr cFallingLeavesValues kLeaves{
    .event = EV_SCENE_38_LEAVES,
    .every = 25.0f,
    .look = {.firstLeafId = 7777, .scale = 0.85f, .jitter = {1.5f, 0.6f}, .fallDuration = 10.0f, .pictures = kLeafPictures}};

// The close-up counts as finished once both figures stand in their places. Its minigame number 0
// is the one FiguresPlaced clears on the map.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_38_OPEN_BOX_ZOOM, .menu = kBox, .minigame = 0, .doneBits = {BIT_ARCHER_PLACED, BIT_HORSE_PLACED}},
};

// Only the box's rows are handed over here; the yard's four tables are built by AfterBuild, which
// has to put rain and leaves between them. The fields must keep the order of their declaration,
// since designated initializers in another order don't compile.
constexpr cSceneValues kValues{
    .scene = 38,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_35,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_48_PLANETARY_YARD,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 7,
    .folder = L"data/scene38/",
    .mapQueryLine = 737,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = kCornerFrame,
    .rows = kBoxRows,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

}  // namespace

// The two figure clicks share FigurePlaced, which tells them apart by event id. SidePathAfterPage
// is reached both by an event, during the visit, and by a step, on return. The sign is enabled by
// the Reveal row alone, with no method of its own.
const cHandlerRow cScene38::kHandlers[] = {
    On(EV_TAKE_JOURNAL_PAGE, &cScene38::PageTaken),
    On(EV_SCENE_38_OPEN_DOOR, &cScene38::OpenDoor),
    On(EV_SCENE_38_ENABLE_DOOR, &cScene38::EnableDoor),
    On(EV_SCENE_38_RESHAPE_EXIT, &cScene38::SidePathAfterPage),
    On(EV_SCENE_38_LOCK_CLICK, &cScene38::StarInLock),
    On(EV_SCENE_38_OPEN_LID, &cScene38::OpenLid),
    On(EV_SCENE_38_TAKE_HORSESHOE, &cScene38::HorseshoeTaken),
    On(EV_SCENE_38_ENABLE_PLACES, &cScene38::PlacesWait),
    On(EV_SCENE_38_HORSE_PLACE_CLICK, &cScene38::FigurePlaced),
    On(EV_SCENE_38_ARCHER_PLACE_CLICK, &cScene38::FigurePlaced),
    On(EV_SCENE_38_FIGURES_PLACED, &cScene38::FiguresPlaced),
    On(EV_SCENE_38_OPEN_COMPARTMENT, &cScene38::OpenCompartment),
    Reveal(EV_SCENE_38_ENABLE_SAGITTARIUS, kBox, ITEM_SAGITTARIUS, SPARKLE_SIGN),
    On(EV_SCENE_38_TAKE_SAGITTARIUS, &cScene38::SagittariusTaken),
    OnStep(STEP_LOCK_OPEN, &cScene38::LockStandsOpen),
    OnStep(STEP_FIGURES_PLACED, &cScene38::CompartmentStandsOpen),
    OnStep(STEP_PAGE_TAKEN, &cScene38::SidePathAfterPage),
    OnStep(STEP_POWER, &cScene38::PowerFromGenerator),
    OnStep(STEP_POWER_ON, &cScene38::HouseLit),
    OnStep(STEP_DOORWAY, &cScene38::DoorwayLit),
};

// The cartridge base is constructed before rain and leaves, which are given a reference to this
// scene. They get only their settings here; their parts in the room are added in AfterBuild, once
// the menu exists.
cScene38::cScene38()
    : cSceneCartridge(kValues, kHandlers),
      rain(*this, {.onEvent = EV_SCENE_38_RAIN_ON, .offEvent = EV_SCENE_38_RAIN_OFF, .soundVariant = 0}),
      leaves(*this, kLeaves) {}

// ---------------------------------------------------------------- Load

void cScene38::AfterBuild() {
  Build(kYardBack);
  // The thin rain goes in behind the middle pieces, straight after the back. This is the layer
  // whose splash points are loaded explicitly, from the section of rain.txt named here.
  rain.AddLayer(kRoom, kLight, Path(L"rain.txt")).LoadSplashPoints(Path(L"rain.txt").c_str(), L"rain1", L"<end>");
  Build(kYardMiddle);
  leaves.Setup(kRoom);
  Build(kYardFront);
  rain.AddLayer(kRoom, kHeavy, Path(L"rain.txt"));
  Build(kYardTop);
  // Without the mesh, neither the swing nor the ripple is started.
  if (cMesh* leaf = Mesh(kRoom, CMP_LEAF)) {
    Vec2 c;
    leaf->GetCenter(&c);
    // The centre is read before the swing moves the leaf, and swing and ripple are both set from
    // that resting point. The pivot lies 0.05 to the right of it, so the leaf tilts about a point
    // off its middle.
    leafSwing.Start(leaf, c + Vec2(0.05f, 0.0f), -0.006f, 0.006f, 2.0f, 15);
    leafSwing.Update();
    leafRipple.Setup(leaf, c, 2048.0f, 0.25f, 0.18f, 1.0f, 1);
  }
}

// ---------------------------------------------------------------- what the bits restore

void cScene38::PowerFromGenerator() { SetOwnBit(BIT_POWER); }

// The windows and bench lit while the power is on; the doorway once the
// door is open as well.
void cScene38::HouseLit() {
  // Shows every picture in the light layer, the doorway's two included. With the door still shut
  // those stay invisible, because their alpha is 0 until DoorwayLit.
  if (cGUIMenu* menu = Gui() ? Gui()->GetMenu(kRoom) : nullptr)
    menu->SetGroupVisible(kLightLayer, true);
}

// Sets alpha only and leaves visibility to HouseLit, so power and door may come in either order:
// an open door without power stays dark, and lights up when the layer is shown.
void cScene38::DoorwayLit() {
  Component(kRoom, CMP_DOOR_LIGHT)->SetAlpha(1.0f);
  Component(kRoom, CMP_DOOR_LIGHT_DIM)->SetAlpha(0.25f);
}

// Its step is not marked OnRestore, so it also runs in the visit in which the star goes in. That
// is what changes the box's picture in the yard, since StarInLock and OpenLid touch only the lock
// in the close-up.
void cScene38::LockStandsOpen() {
  SetBoxLook(L"top_state1.png");
  SetLockLook(L"lock2.png");
}

// Runs on a return visit; during the visit OpenCompartment sets the same picture itself.
void cScene38::CompartmentStandsOpen() { SetBoxLook(L"top_state2.png"); }

void cScene38::SetBoxLook(const wchar_t* picture) {
  if (auto* look = Component(kRoom, CMP_BOX_LOOK)->AsWindow()) look->SetTexture(Tex(picture));
}

void cScene38::SetLockLook(const wchar_t* picture) {
  if (auto* lock = Component(kBox, CMP_LOCK_LOOK)->AsWindow()) lock->SetTexture(Tex(picture));
}

// The side path's outline once the page is gone.
void cScene38::SidePathAfterPage() {
  // The old outline must be cleared first, or the new points would be added to the six already
  // there. Clearing also makes it harmless to run this twice.
  iGUIComponent* path = Component(kRoom, CMP_SIDE_PATH);
  path->ClearHitPolygon();
  for (const Vec2& p : kPathAfter) path->AddHitPoint(p, true);
}

// ---------------------------------------------------------------- the yard

void cScene38::OpenDoor() {
  RestartSound(SND_DOOR);
  SetOwnBit(BIT_DOOR_OPEN);  // the doorway shows and is lit; it takes clicks from the next pass
  // The doorway is visible now but must not take clicks yet, or the press that opened the door
  // could also carry the player through to the next location.
  Component(kRoom, CMP_DOOR_OPEN)->SetEnabled(false);
  Post(EV_SCENE_38_ENABLE_DOOR).NextPass();
}

void cScene38::EnableDoor() { Component(kRoom, CMP_DOOR_OPEN)->SetEnabled(true); }

// The journal page helper shows the page large; the box is done with once
// the page is read.
void cScene38::PageTaken() {
  // Through kBoxDone this also takes the box out of the yard if the sign has already been taken.
  SetOwnBit(BIT_BOX_DONE);
  Post(EV_SCENE_38_RESHAPE_EXIT).NextPass();
}

// ---------------------------------------------------------------- the box

// The star makes the curiosities' second hunt, the archer's, due: their
// entrance glitters on the map and they open again, a hunt under way there
// kept.
void cScene38::StarInLock() {
  RecordOf(46)->SetMapHO(0);
  if (cPlayerProfile* p = Profile()) p->ApplyProfileState(kScript);
  OpenHunt(SCENE_CURIOSITIES);
  SetLockLook(L"lock1.png");
  // lock1 stays on show for half a second before OpenLid changes it to lock2 and lifts the lid.
  Post(EV_SCENE_38_OPEN_LID).After(0.5f);
}

void cScene38::OpenLid() {
  SetLockLook(L"lock2.png");
  // The open lid takes 0.25 s to appear while the closed one goes in 0.15 s, so the two overlap.
  // The closed lid ends at alpha 0 but is not hidden; it is built with kNoHit, so it doesn't catch
  // clicks meant for the horseshoe.
  FadeIn(kBox, CMP_LID_OPEN, 0.25f);
  if (cGUITransform* t = Component(kBox, CMP_LID_CLOSED)->GetTransform()) t->Fade(1.0f, 0.0f, 0.15f, -1, 0, 0.04f);
  Component(kBox, ITEM_HORSESHOE)->SetVisible(true)->SetEnabled(true);
  PostSparkleOf(kBox, SPARKLE_HORSESHOE);
}

// The places stay shut for the rest of this pass, so the click that takes the horseshoe can't also
// land on one of them.
void cScene38::HorseshoeTaken() { Post(EV_SCENE_38_ENABLE_PLACES).NextPass(); }

void cScene38::PlacesWait() {
  EnableWithSparkle(kBox, CMP_HORSE_PLACE, SPARKLE_HORSE_PLACE);
  EnableWithSparkle(kBox, CMP_ARCHER_PLACE, SPARKLE_ARCHER_PLACE);
}

// Relies on the slot having set its bit before this runs. With the horse first, BIT_ARCHER_PLACED
// is still clear and nothing follows; when the archer is placed both bits are set and the
// compartment is due. The other order works the same way.
void cScene38::FigurePlaced(const cEvent& e) {
  FadeIn(kBox, e.id == EV_SCENE_38_HORSE_PLACE_CLICK ? CMP_HORSE : CMP_ARCHER, 0.15f);
  if (Bit(BIT_HORSE_PLACED) && Bit(BIT_ARCHER_PLACED)) Post(EV_SCENE_38_FIGURES_PLACED);
}

void cScene38::FiguresPlaced() {
  Record()->ClearMapMinigame(0);
  // The last figure's fade takes 0.15 s, so it stands fully visible for a while before the
  // compartment starts to open.
  Post(EV_SCENE_38_OPEN_COMPARTMENT).After(0.5f);
  // Set before the sign can be reached, so that SagittariusTaken finds it and closes the close-up.
  SetOwnBit(BIT_BOX_DONE);
}

void cScene38::OpenCompartment() {
  RestartSound(SND_COMPARTMENT);
  SetBoxLook(L"top_state2.png");
  // These three fade out over 0.5 s while the open compartment and the sign take 0.55 s to fade
  // in, so the new picture settles just after the old one is gone. None of the three takes hits,
  // so they may stay there at alpha 0.
  for (int c : {CMP_ARCHER, CMP_HORSE, CMP_COMPARTMENT_CLOSED})
    if (cGUITransform* t = Component(kBox, c)->GetTransform()) t->Fade(1.0f, 0.0f, 0.5f, -1, 0, 0.04f);
  FadeIn(kBox, CMP_COMPARTMENT_OPEN, 0.55f);
  FadeIn(kBox, ITEM_SAGITTARIUS, 0.55f);
  // FadeIn makes the sign visible but leaves it disabled; the Reveal row in kHandlers makes it
  // clickable and starts its sparkle.
  Post(EV_SCENE_38_ENABLE_SAGITTARIUS).NextPass();
}

// Nothing is left to do in the box, so its close-up is shut and the player is back in the yard,
// where kBoxDone has removed the box.
void cScene38::SagittariusTaken() {
  if (Bit(BIT_BOX_DONE)) Post(EV_CLOSE_CLOSEUP);
}

// Alpha is set to 0 in the same call that shows the component, so it can't appear at full strength
// before the fade begins. It doesn't enable anything; callers do that separately.
void cScene38::FadeIn(int menu, int id, float duration) {
  iGUIComponent* c = Component(menu, id);
  c->SetVisible(true)->SetAlpha(0.0f);
  if (cGUITransform* t = c->GetTransform()) t->Fade(0.0f, 1.0f, duration, -1, 0, 0.04f);
}

// ---------------------------------------------------------------- Update

void cScene38::UpdateScene(float /*t*/) {
  leafSwing.Update();
  leafRipple.Update();
  // The lantern's glow turns with the lantern.
  iGUIComponent* lantern = Component(kRoom, CMP_LANTERN);
  // Uses the lantern's pivot, not the glow's own centre. The swing row puts that pivot at (0.35,
  // 0.23) and the glow is centred 0.13 below it, so the glow travels along an arc with the lantern
  // instead of spinning in place.
  Component(kRoom, CMP_LANTERN_LIGHT)->SetRotationAbout(lantern->GetRotation(), *lantern->GetRotationPivot());
  // The house's lights glow with the lamps' flicker, on a clock that never starts over.
  glowClock.Update();
  // The flicker only moves the upper part of the brightness: a flicker of 0 gives 0.65, 0.5 gives
  // 0.825 and 1 gives full strength.
  const float glow = 0.65f + 0.35f * LampFlicker(glowClock.GetTime());
  for (int id : {11, 10, 12, 13}) {
    iGUIComponent* light = Component(kRoom, id);
    // Clearing first keeps one modifier per light. Otherwise a new one would pile up on each
    // update. The glow is a modifier so that the alpha set by DoorwayLit is kept apart from it.
    light->ClearAlphaModifiers();
    light->PushAlphaModifier(glow);
  }
}

REGISTER_CARTRIDGE(cScene38, cScene38::CART_SCENE_38)
