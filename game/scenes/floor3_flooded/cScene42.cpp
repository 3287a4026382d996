/*
 * Shows a pond with its board and rain, and drains it once the board is solved. The rule table
 * turns saved bits into looks and steps, and the handler table sends those steps, clicks and
 * posted events to the methods. BuildMenus has to come first, as it stores the mesh pointers and
 * rest vertices that the ripple works from. A due drain goes from DrainDue through a posted event
 * to StartDrain; from then on UpdateScene moves it along each frame until DrainSteps sets the last
 * bit. The draining flag, the clocks and the two drain bits are what these methods share.
 */
#include "game/scenes/floor3_flooded/cScene42.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene42Ids.h"
#include "game/scenes/floor3_flooded/Scene42Layout.h"

using namespace scene42;

namespace {

constexpr int kPond = MENU_SCENE_42;
constexpr int kZoom = MENU_SCENE_42_WATER_ZOOM;
// Vertices that Ripple moves in a row, and rows it moves. The mesh itself has one more each way,
// 33 by 33, so rest copies and mesh rows have different strides.
constexpr int kGrid = 32;
constexpr int kZoomGrid = 8;
// Also the number of ids counted up from CMP_BUBBLES_FIRST; the loops that start, fade, hide and
// stop the bubbles all run to it.
constexpr int kBubbles = 9;

// ---------------------------------------------------------------- the water's close-up

// The close-up's water ripples without the swell: x by its columns, y by
// its rows, both weighted down the picture.
constexpr cWave kZoomRippleX{.amplitude = 0.001f, .rate = 3.0f, .perColumn = 1.4f, .rowPower = 1.0f};
constexpr cWave kZoomRippleY{.amplitude = 0.002f, .rate = 4.0f, .perRow = 1.4f, .phase = kPi / 2.0f, .rowPower = 0.5f};

constexpr cBuildRow kZoomRows[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_BACK, .picture = L"zoomerback.jpg", .at = OnPixel(512, 330),
                .textureRect = {0, 55, 512, 456}},
    cPickupRow{.item = ITEM_FISH, .picture = L"fishZoomer.png", .at = CentreAt(kFishSpot.x, kFishSpot.y),
               .click = EV_SCENE_42_FISH_CLICK, .hit = kFishHit, .closeCloseUp = true},
    cSparkleRow{.window = CMP_FISH_SPARKLE, .target = ITEM_FISH, .at = kFishSpot, .scale = 0.9f},
    cMeshRow{.id = CMP_ZOOM_WATER, .picture = L"waterzoomer.png", .grid = kZoomGrid, .at = OnPixel(512, 330),
             .flags = kLinear},
    cMeshWaveRow{.id = CMP_ZOOM_WATER, .x = kZoomRippleX, .y = kZoomRippleY, .clock = eClock::Run},
    cFrameRow{.width = 520, .height = 410},
};

// ---------------------------------------------------------------- the pond

constexpr cBuildRow kSky[] = {
    cMenuRow{kPond},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.jpg", .at = AtOrigin(), .flags = kLinear | kWrap},
    cScrollRow{.id = CMP_CLOUDS, .by = {410.0f, 0.0f}},
};
constexpr cBuildRow kBack[] = {
    cInMenuRow{kPond},
    cPictureRow{.id = CMP_BACK_UPPER, .picture = L"back0.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_LOWER, .picture = L"back1.jpg", .at = AtOrigin(256)},
    cPictureRow{.id = CMP_DOOR, .picture = L"closedDoor.png", .at = CentreAt(kDoorSpot.x, kDoorSpot.y)},
    cPictureRow{.id = CMP_DOOR_OVER, .picture = L"over0.png", .at = CentreAt(0.0f, -0.0541f)},
    cMeshRow{.id = CMP_REFRACTION, .picture = L"refraction.png", .grid = kGrid, .at = AtOrigin(512), .flags = kLinear},
};
// Both meshes need kGrid and the same placing as the refraction in kBack, since Ripple handles the
// three together.
constexpr cBuildRow kWater[] = {
    cInMenuRow{kPond},
    cMeshRow{.id = CMP_WAVE, .picture = L"wave.png", .grid = kGrid, .at = AtOrigin(512), .flags = kLinear | kWrap},
    cMeshRow{.id = CMP_WATER, .picture = L"water.png", .grid = kGrid, .at = AtOrigin(512), .flags = kLinear},
    cHotspotRow{.id = CMP_WATER_SPOT, .click = EV_SCENE_42_WATER_CLICK, .hover = EV_CURSOR_ZOOM,
                .polygon = kWaterPolygon},
};
// The lamps' glow pulses between 0.245 and 0.7 on a clock that runs across visits.
constexpr cLightTarget kGlows[] = {{CMP_GLOW_A, 0.7f}, {CMP_GLOW_B, 0.7f}};

// The swing rows in kFront address these branches as CMP_BRANCH_FIRST to CMP_BRANCH_FIRST + 3,
// each with its own pivot, so a change of order here has to be made there too.
constexpr cPlace kBranchPlaces[] = {CentreAt(-0.5443f, 0.3970f), CentreAt(-0.3188f, 0.4571f),
    CentreAt(0.5081f, 0.4271f), CentreAt(0.6585f, 0.2767f)};

// The solved board and the puddle start hidden, and the puddle disabled as well, so the way on
// stays shut until the kDrained rule or DrainSteps opens it. The board's sparkle is not posted
// with its row; kBoardWaits starts it while the board is unsolved.
constexpr auto kFront = JoinRows(
    cInMenuRow{kPond},
    cSparkleRow{.window = CMP_WATER_SPOT_SPARKLE, .target = CMP_WATER_SPOT, .at = kWaterSpot, .scale = 0.9f},
    Rows<L"branch%d.png">(cPictureRow{.id = CMP_BRANCH_FIRST, .flags = kLinear}, kBranchPlaces),
    cPictureRow{.id = 11, .picture = L"branch4.png", .at = CentreAt(-0.6195f, 0.1263f)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.6f, -0.1f), .flags = kHidden},
    cPictureRow{.id = CMP_BOARD_SOLVED, .picture = L"puzzleSolved.png", .at = CentreAt(kBoardSpot.x, kBoardSpot.y),
                .flags = kHidden},
    cPictureRow{.id = CMP_BOARD_SHADOW, .picture = L"puzzleShadow.png", .at = CentreAt(kBoardSpot.x, kBoardSpot.y)},
    cPictureRow{.id = CMP_BOARD_ELEMENT, .picture = L"elementOff.png", .at = CentreAt(kBoardSpot.x, kBoardSpot.y)},
    cHotspotRow{.id = CMP_BOARD, .hit = kBoardHit, .click = EV_GOTO_SCENE_69, .hover = EV_CURSOR_NORTH},
    cSparkleRow{.window = CMP_BOARD_SPARKLE, .target = CMP_BOARD, .at = kBoardSpot, .postNow = false, .scale = 0.9f},
    cSwingRow{.id = CMP_BRANCH_FIRST, .pivot = {-0.6195f, 0.5112f}, .from = -0.015f, .to = 0.015f, .ease = kEaseWobble},
    cSwingRow{.id = CMP_BRANCH_FIRST + 1, .pivot = {-0.3939f, 0.5563f}, .from = 0.015f, .to = -0.015f,
              .ease = kEaseWobble},
    cSwingRow{.id = CMP_BRANCH_FIRST + 2, .pivot = {0.5983f, 0.5412f}, .from = -0.01f, .to = 0.01f, .ease = kEaseWobble},
    cSwingRow{.id = CMP_BRANCH_FIRST + 3, .pivot = {0.7367f, 0.3759f}, .from = -0.017f, .to = 0.017f,
              .ease = kEaseWobble},
    cPictureRow{.id = CMP_GLOW_A, .picture = L"light0.png", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kLinear | kAdditive},
    cPictureRow{.id = CMP_GLOW_B, .picture = L"light1.png", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kLinear | kAdditive},
    cPulseRow{.lights = kGlows, .low = 0.35f, .range = 0.65f, .clock = eClock::Run},
    cPictureRow{.id = CMP_PUDDLE, .picture = L"puddle.png", .at = CentreAt(kPuddleSpot.x, kPuddleSpot.y),
                .flags = kHidden | kDisabled, .click = EV_GOTO_SCENE_43, .hover = EV_CURSOR_NORTH, .hit = kPuddleHit},
    cPictureRow{.id = CMP_POND_FISH, .picture = L"fishScene.png", .at = CentreAt(kPondFishSpot.x, kPondFishSpot.y),
                .click = EV_SCENE_42_OPEN_WATER_ZOOM, .hover = EV_CURSOR_ZOOM, .hit = kPondFishHit},
    cSparkleRow{.window = CMP_POND_FISH_SPARKLE, .target = CMP_POND_FISH, .at = kPondFishSpot}
);

// Bubbles: lives, sizes, speeds and their alpha, and where they rise.
struct cBubbles {
  Vec2 life, startSize, endSize, speedMin, speedMax;
  float alpha;
  Vec2 centre;
};
// The position in this table matters: it gives the emitter its id, and BuildMenus gives row 2 a
// wider area than the others.
constexpr cBubbles kBubbleRows[kBubbles] = {
    {{4.0f, 4.5f}, {0.004f, 0.005f}, {0.005f, 0.006f}, {-0.002f, 0.02f}, {0.002f, 0.03f}, 0.5f, {-0.35f, -0.42f}},
    {{5.5f, 6.0f}, {0.004f, 0.005f}, {0.005f, 0.006f}, {-0.001f, 0.02f}, {0.001f, 0.03f}, 0.5f, {-0.25f, -0.45f}},
    {{4.5f, 4.0f}, {0.004f, 0.005f}, {0.005f, 0.006f}, {-0.001f, 0.02f}, {-0.004f, 0.03f}, 0.5f, {-0.12f, -0.4f}},
    {{5.5f, 6.0f}, {0.003f, 0.004f}, {0.004f, 0.005f}, {-0.001f, 0.01f}, {0.001f, 0.02f}, 0.5f, {0.0f, -0.44f}},
    {{3.5f, 4.0f}, {0.004f, 0.005f}, {0.005f, 0.006f}, {-0.002f, 0.02f}, {0.002f, 0.03f}, 0.5f, {0.1f, -0.41f}},
    {{5.5f, 6.0f}, {0.003f, 0.004f}, {0.004f, 0.005f}, {-0.001f, 0.01f}, {0.001f, 0.02f}, 0.5f, {0.2f, -0.46f}},
    {{3.5f, 4.0f}, {0.003f, 0.004f}, {0.004f, 0.005f}, {-0.001f, 0.01f}, {0.001f, 0.02f}, 0.35f, {0.3f, -0.42f}},
    {{3.5f, 4.0f}, {0.004f, 0.005f}, {0.005f, 0.006f}, {-0.002f, 0.02f}, {0.002f, 0.03f}, 0.5f, {0.38f, -0.44f}},
    {{3.5f, 4.0f}, {0.004f, 0.005f}, {0.005f, 0.006f}, {-0.002f, 0.02f}, {0.002f, 0.03f}, 0.5f, {0.45f, -0.4f}},
};

// The mist along the sinking waterline: its area, where it starts, its
// rate, its size and the area's turn.
struct cMist {
  int id;
  Vec2 area, centre;
  // The second value goes to the emitter as its limit of particles.
  int rate, max;
  // Zero means the area is left unturned, and BuildMist then skips the call.
  float turn;
};
// A level strip in the middle and two at the sides, turned opposite ways. The centres are the
// starting places: during the drain UpdateScene lowers them by 0.05 a second, so the first goes
// from -0.321 to about -0.571 in five seconds.
constexpr cMist kMist[] = {
    {CMP_MIST_FIRST, {0.47f, 0.004f}, {0.0233f, -0.321f}, 170, 512, 0.0f},
    {CMP_MIST_FIRST + 1, {0.35f, 0.004f}, {-0.33f, -0.44f}, 150, 1024, 0.75f},
    {CMP_MIST_FIRST + 2, {0.35f, 0.004f}, {0.38f, -0.44f}, 150, 1024, -0.78f},
};

constexpr cRainValues kRain{.look = {.emitterId = 12220,
                                     .dropsPerSecond = 400,
                                     .drop = L"data/ui/drop1.png",
                                     .splashScale = 0.52f,
                                     .firstSplashId = 12260,
                                     .splashTime = 0.25f,
                                     .splashLife = 0.3f,
                                     .dropAlpha = 1.0f,
                                     .splashAlpha = 0.76f},
                            .menu = kPond,
                            .onEvent = EV_SCENE_42_RAIN_ON,
                            .offEvent = EV_SCENE_42_RAIN_OFF,
                            .soundVariant = 1};

// ---------------------------------------------------------------- what the bits restore

// The cross in the tiles shows on the board; solved, the board shows it
// and leads there no more. Back from the solved tiles the pond drains
// once; drained, the water, its bubbles and the door are gone and the
// puddle leads on.
constexpr cEffect kCrossIn[] = {SceneStep(STEP_BOARD_CROSS)};
constexpr cEffect kBoardSolved[] = {Show(kPond, CMP_BOARD_SOLVED), Disable(kPond, CMP_BOARD)};
constexpr cEffect kBoardWaits[] = {SparkleOf(kPond, CMP_BOARD_SPARKLE)};
constexpr cEffect kDrainDue[] = {SceneStep(STEP_DRAIN)};
constexpr cEffect kFull[] = {SceneStep(STEP_BUBBLING)};
// The entries marked OnRestore are those the drain plays out itself: DrainDue hides the
// refraction, StartDrain sinks the door, and DrainSteps swaps water for puddle and hides the
// bubbles. The two unmarked ones, the close-up's water and the water's hotspot, are handled by
// none of these methods. The waves need no entry, because BuildMenus leaves them at alpha 0.
constexpr cEffect kDrained[] = {
    Hide(kPond, CMP_WATER).OnRestore(), Hide(kPond, CMP_DOOR).OnRestore(), Hide(kPond, CMP_REFRACTION).OnRestore(),
    Hide(kZoom, CMP_ZOOM_WATER),        Disable(kPond, CMP_WATER_SPOT),      Show(kPond, CMP_PUDDLE).OnRestore(),
    Enable(kPond, CMP_PUDDLE).OnRestore(), SceneStep(STEP_BUBBLES_GONE).OnRestore()};
// The looks hang on BIT_DRAIN_BEGUN, not on BIT_DRAINED, so a player who leaves in the middle of
// the drain comes back to a drained pond rather than to a second drain.
constexpr cBitRule kRules[] = {
    {IsSet(shared::kBoardCrossIn), {}, kCrossIn},
    {IsSet(shared::kBoardSolved), {}, kBoardSolved},
    {IsClear(shared::kBoardSolved), {}, kBoardWaits},
    {IsClear(BIT_DRAIN_BEGUN), {}, kFull},
    {IsSet(BIT_DRAIN_BEGUN), {}, kDrained},
    // Last: the drain it starts sets its bit, which the rules above read.
    {IsSet(shared::kBoardSolved), IsClear(BIT_DRAIN_BEGUN), kDrainDue},
};

constexpr Rect4f kPondFront[] = {{-0.6127f, -0.2518f, 0.5736f, -0.4804f}};

// The fish has two spots: the one on the pond, whose click opens the close-up, and the one inside
// it, where the item is picked up. The board's hints depend on conditions, so the constructor adds
// them.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_FISH, .menu = kPond, .spot = kPondFishSpot, .free = true, .closeUp = kZoom, .inside = kFishSpot},
};

constexpr cIdRange kOwnIds[] = {{108639, 108641}, {108661, 108661}, {108726, 108727}, {103250, 103250}};

constexpr cSceneValues kValues{
    .scene = LOCATION,
    .mapPage = 3,
    .mainMenu = kPond,
    .backTarget = EV_GOTO_SCENE_34,
    .backZoneBlocks = kPondFront,
    .tracks = {SND_TRACK_RAZORS_EDGE, SND_TRACK_PUPPETEER, SND_TRACK_FALSE_CALM, -1, -1, -1},
    .ambience = SND_AMBIENCE_40_BASIN,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 10,
    .folder = L"data/scene42/",
    .mapQueryLine = 568,
    .frame = kCornerFrame,
    .rules = kRules,
    .hints = kHints,
    .ownIds = kOwnIds,
};

// The copy is packed, grid values to a row without the mesh's extra column. With no mesh it is
// still filled with zeros, so an empty copy means that nothing was built, and a missing mesh has
// to be tested by its pointer.
void CopyRest(cMesh* mesh, std::vector<D3DXVECTOR3>& rest, int grid) {
  rest.assign(size_t(grid) * size_t(grid), D3DXVECTOR3{});
  if (mesh) CopyRestVertices(mesh, rest);
}

}  // namespace

// Each SceneStep in the effect tables above needs its OnStep row here; the On rows take clicks and
// posted events.
const cHandlerRow cScene42::kHandlers[] = {
    OnStep(STEP_BOARD_CROSS, &cScene42::ShowCrossOnBoard),
    OnStep(STEP_DRAIN, &cScene42::DrainDue),
    OnStep(STEP_BUBBLING, &cScene42::Bubble),
    OnStep(STEP_BUBBLES_GONE, &cScene42::BubblesGone),
    On(EV_SCENE_42_WATER_CLICK, &cScene42::WaterClicked),
    On(EV_SCENE_42_OPEN_WATER_ZOOM, &cScene42::OpenWater),
    On(EV_SCENE_42_DRAIN, &cScene42::StartDrain),
    On(EV_SCENE_42_FISH_CLICK, &cScene42::FishTaken),
    On(EV_IDLE_TICK, &cScene42::Idle),
};

cScene42::cScene42() : cSceneCartridge(kValues, kHandlers), rain(*this, kRain) {
  // The board while it is unsolved and the cross is in hand or in place.
  const auto boardDue = [this] { return !Bit(shared::kBoardSolved) && Found(ITEM_CROSS); };
  // The hints outlive this constructor, so boardDue is captured by value; a reference to the local
  // would dangle.
  hints.Add([this, boardDue] { return boardDue() && Used(ITEM_CROSS); }, kPond, kBoardSpot);
  // The counterpart for a cross still in hand. The two conditions exclude each other, so at most
  // one of these hints holds at a time.
  hints.Add([this, boardDue] { return boardDue() && !Used(ITEM_CROSS); }, kPond, kBoardSpot, eHintKind::Free);
}

// ---------------------------------------------------------------- Load

void cScene42::BuildMenus() {
  // The close-up is a menu of its own; the pond's rows follow from far to near, with the rain
  // between the sky and the back, and the bubbles and the water before the mist and the front.
  Build(kZoomRows);
  Build(kSky);
  rain.Build();
  Build(kBack);
  for (int b = 0; b < kBubbles; ++b) {
    const cBubbles& r = kBubbleRows[b];
    // The third emitter spreads its bubbles over ten times the width and height of the others.
    const float area = b == 2 ? 0.015f : 0.0015f;
    // Filled anew on each pass, because the id, the area and the ranges depend on b.
    const cBuildRow bubble[] = {
        cInMenuRow{kPond, 1000},
        cEmitterRow{.id = CMP_BUBBLES_FIRST + b, .picture = L"bubble0.png", .area = {area, area}, .centre = r.centre,
                    .life = r.life, .startSize = r.startSize, .endSize = r.endSize, .speedMin = r.speedMin,
                    .speedMax = r.speedMax, .fade = {0.05f, 0.04f}, .rate = 2, .alpha = r.alpha,
                    .flags = kLinear | kNormalBlend}};
    Build(bubble);
  }
  Build(kWater);
  BuildMist();
  Build(kFront);
  // The waves belong to the drain alone: they are clear until StartDrain fades them in.
  Component(kPond, CMP_WAVE)->SetAlpha(0.0f);
  water.mesh = Mesh(kPond, CMP_WATER);
  wave.mesh = Mesh(kPond, CMP_WAVE);
  // Zero stands for "not yet written at rest", so the first Ripple writes the waves' grid whatever
  // stamp the mesh has.
  wave.restStamp = 0;
  // No rest copy is taken for the refraction: Ripple lays it out from the water's rest vertices.
  refraction.mesh = Mesh(kPond, CMP_REFRACTION);
  // Copied before any ripple has touched the meshes. Every frame adds its shift to these vertices,
  // not to the last frame's, so the shifts can't pile up.
  CopyRest(water.mesh, water.rest, kGrid);
  CopyRest(wave.mesh, wave.rest, kGrid);
}

// Only sets the emitters up; StartDrain starts them.
void cScene42::BuildMist() {
  for (const cMist& m : kMist) {
    const cBuildRow mist[] = {
        cInMenuRow{kPond},
        cEmitterRow{.id = m.id, .picture = L"data/ui/smoke16.dds", .area = m.area, .centre = m.centre,
                    .life = {0.7f, 1.0f}, .startSize = {0.005f, 0.015f}, .endSize = {0.015f, 0.02f},
                    .speedMin = {-0.01f, 0.002f}, .speedMax = {0.0f, 0.005f}, .fade = {0.1f, 0.3f}, .rate = m.rate,
                    .colour = {195.0f, 242.0f, 255.0f}, .maxParticles = m.max, .alpha = 0.2f,
                    .flags = kLinear | kNormalBlend}};
    Build(mist);
    if (m.turn != 0.0f) Emitter(kPond, m.id)->SetAreaRotation(m.turn);
  }
}

// ---------------------------------------------------------------- the bits' steps

void cScene42::ResetVisitState() { draining = false; }

void cScene42::ShowCrossOnBoard() {
  if (cWindow* w = Component(kPond, CMP_BOARD_ELEMENT)->AsWindow()) w->SetTexture(Tex(L"elementOn.png"));
}

// Back from the solved tiles the drain starts at once.
void cScene42::DrainDue() {
  // Ripple no longer moves the refraction once the pond drains, so it would stand still behind the
  // sinking water.
  Component(kPond, CMP_REFRACTION)->SetVisible(false);
  // Posted rather than called: StartDrain, which sets the bit, runs when the event is handled.
  Post(EV_SCENE_42_DRAIN);
  RestartSound(SND_DRAIN);
}

// Runs while the drain has not begun, which includes the visit in which it is due, so StartDrain
// then has bubbles to fade out.
void cScene42::Bubble() {
  for (int b = 0; b < kBubbles; ++b) Emitter(kPond, CMP_BUBBLES_FIRST + b)->Start();
  Sound().PlaySound(SND_BUBBLES, 1.0f, 0.0f, 0.0f, 0, true);
}

// For a visit that finds the drain already begun. Bubble has not run then, so hiding is enough;
// DrainSteps, which ends running emitters, stops them as well.
void cScene42::BubblesGone() {
  for (int b = 0; b < kBubbles; ++b) Component(kPond, CMP_BUBBLES_FIRST + b)->SetVisible(false);
}

// ---------------------------------------------------------------- the drain

void cScene42::StartDrain() {
  // From here on the rule for a due drain no longer matches.
  SetOwnBit(BIT_DRAIN_BEGUN);
  swell.Reset();
  // The swell multiplies the ripples. It counts down from 7 and UpdateScene holds it at 1, so it
  // would need six seconds to settle; at the drain's end, after five, it is still about 2.
  swell.SetTime(7.0f);
  drainClock.Reset();
  draining = true;
  for (const cMist& m : kMist) {
    Emitter(kPond, m.id)->Start();
    // The fade lasts as long as the drain, so the mist has thinned out by the time DrainSteps
    // stops its emitters.
    Component(kPond, m.id)->GetTransform()->Fade(-1.0f, 0.0f, 5.0f, -1);
  }
  for (int b = 0; b < kBubbles; ++b)
    Component(kPond, CMP_BUBBLES_FIRST + b)->GetTransform()->Fade(1.0f, 0.0f, 0.5f, -1);
  cGUITransform* waves = Component(kPond, CMP_WAVE)->GetTransform();
  waves->ScrollTexCoords(Vec2(0.0f, 2.5f), 5.0f, -1, -1);
  waves->Fade(0.0f, 1.0f, 0.75f, -1);
  iGUIComponent* door = Component(kPond, CMP_DOOR);
  Vec2 from;
  door->GetCenter(&from);
  // World y grows upwards, so the 128 pixels are subtracted. The door's 4.5 seconds end before the
  // drain does.
  const Vec2 down = PixelsToWorldSize(0, 128);
  door->GetTransform()->MoveTo(from, Vec2(from.x, from.y - down.y), 4.5f, -1, 0, true);
}

// ---------------------------------------------------------------- Update

void cScene42::UpdateScene(float /*t*/) {
  // Once drained, in this visit or an earlier one, there is no water left to move.
  if (Bit(BIT_DRAINED)) return;
  swell.UpdateDown();
  // The floor is the strength of the ripple at rest. Without it the countdown would flatten the
  // water at 0 and then turn the shifts round.
  if (swell.GetTime() < 1.0f) swell.SetTime(1.0f);
  waveClock.Update();
  float d = 0.0f;
  if (draining) {
    drainClock.Update();
    d = drainClock.GetTime();
    DrainSteps(d);
  }
  // DrainSteps may have cleared the draining flag just above, in which case this frame already
  // takes the branch for water at rest; the water was hidden there, and the waves' fade was due to
  // end earlier.
  Ripple(waveClock.GetTime(), swell.GetTime(), d);
  if (draining)
    for (const cMist& m : kMist) Component(kPond, m.id)->SetCenter(Vec2(m.centre.x, m.centre.y - 0.05f * d));
}

// 3.25 s into the drain the puddle fades in and the water fades out; past
// 5 s the pond is drained for good.
void cScene42::DrainSteps(float d) {
  iGUIComponent* surface = Component(kPond, CMP_WATER);
  // The tests on the fade and the alpha let this run once: afterwards the surface is busy fading,
  // and then its alpha is near 0.
  if (d >= 3.25f && !surface->GetTransform()->IsBusy() && surface->GetAlpha() > 0.9f) {
    // Enabled at the start of its fade, so the way on can be clicked before the puddle is fully
    // visible.
    iGUIComponent* puddle = Component(kPond, CMP_PUDDLE)->SetVisible(true)->SetEnabled(true);
    puddle->SetAlpha(0.0f);
    puddle->GetTransform()->Fade(0.0f, 1.0f, 0.5f, -1);
    // Begun at 3.25 seconds, this ends at about 4.75, just before the surface is hidden at 5.
    for (int id : {CMP_WATER, CMP_WAVE}) Component(kPond, id)->GetTransform()->Fade(1.0f, 0.0f, 1.5f, -1);
  }
  if (d <= 5.0f) return;
  for (const cMist& m : kMist) Emitter(kPond, m.id)->Stop();
  // Makes UpdateScene return early from the next frame on.
  SetOwnBit(BIT_DRAINED);
  draining = false;
  surface->SetVisible(false);
  for (int b = 0; b < kBubbles; ++b) {
    Component(kPond, CMP_BUBBLES_FIRST + b)->SetVisible(false);
    Emitter(kPond, CMP_BUBBLES_FIRST + b)->Stop();
  }
}

namespace {

// A row of a surface: its rest vertices plus a shift, value by value (x,
// y, z of one vertex, then the next); a shift of -0 leaves a value as it
// is, bit for bit. Answers whether an x or a y changed, as a vertex
// compares them.
constexpr size_t kRowValues = size_t(kGrid) * 3;
using cRowValues = std::array<float, kRowValues>;

// Marks the values that count as a change of shape: 1, 1, 0 for x, y, z, and so on along the row.
// As a mask it keeps the test in PutRow's loop free of branches.
constexpr std::array<uint32_t, kRowValues> kShapeValues = [] {
  std::array<uint32_t, kRowValues> shape{};
  for (size_t k = 0; k < kRowValues; ++k) shape[k] = k % 3 != 2 ? 1u : 0u;
  return shape;
}();

// Walks both rows as plain floats, relying on a vertex being three floats without gaps. Both
// pointers must have kGrid vertices ahead of them.
bool PutRow(const D3DXVECTOR3* rest, D3DXVECTOR3* at, const cRowValues& shift) {
  const float* from = &rest->x;
  float* to = &at->x;
  uint32_t moved = 0;
  for (size_t k = 0; k < kRowValues; ++k) {
    const float value = from[k] + shift[k];
    // Has to come before the write, as it compares with the value from the last frame.
    moved |= uint32_t(to[k] != value) & kShapeValues[k];
    to[k] = value;
  }
  return moved != 0;
}

// x shifted by the column's share, y by the row's, z left as it is.
void Shifts(cRowValues& shift, const float* x, float y) {
  for (size_t c = 0; c < size_t(kGrid); ++c) {
    shift[3 * c] = x[c];
    shift[3 * c + 1] = y;
    // Adding +0 would turn a stored -0 into +0; adding -0 changes neither.
    shift[3 * c + 2] = -0.0f;
  }
}

}  // namespace

// At rest the water and the refraction ripple against each other; while
// the pond drains the water and its waves sink 0.05 a second. Each row's
// shifts are worked out first (the refraction's are the water's taken the
// other way), then added to the rest vertices a row at a time.
void cScene42::Ripple(float t, float s, float d) {
  // The water and the waves are both required; the refraction may be missing, and is then skipped.
  if (!water.mesh || !wave.mesh || water.rest.empty() || wave.rest.empty()) return;
  constexpr size_t kRow = kGrid + 1;  // vertices a row of the grid
  // At rest the waves keep still: their grid is written once, and again
  // only after something else wrote to it.
  const bool waveStill = !draining && wave.restStamp != 0 && wave.restStamp == wave.mesh->GetVertexStamp();
  const std::span<D3DXVECTOR3> waterAt = water.mesh->EditVertices();
  // Still waves are not opened for editing at all; the empty span stands for that and is excused
  // from the size check below.
  const std::span<D3DXVECTOR3> waveAt = waveStill ? std::span<D3DXVECTOR3>{} : wave.mesh->EditVertices();
  const std::span<D3DXVECTOR3> refractionAt =
      !draining && refraction.mesh ? refraction.mesh->EditVertices() : std::span<D3DXVECTOR3>{};
  // The meshes must have 33 * 33 = 1089 vertices and the rest copies at least 32 * 32 = 1024, or
  // the row offsets below would run past their ends.
  if (waterAt.size() != kRow * kRow || (!waveStill && waveAt.size() != kRow * kRow) ||
      water.rest.size() < size_t(kGrid) * kGrid || wave.rest.size() < size_t(kGrid) * kGrid)
    return;
  const bool refracting = refractionAt.size() == kRow * kRow;
  // The sines depend on the row or on the column alone; their clock's angle
  // is wrapped, so that they stay on their fast path all visit long.
  const float columnClock = WrappedPhase(3.0f, t), rowClock = WrappedPhase(draining ? 3.0f : 4.0f, t);
  // Worked out once per column and shared by all rows: 32 sines a frame instead of 1024.
  std::array<float, kGrid> columnSine;
  for (int c = 0; c < kGrid; ++c)
    columnSine[size_t(c)] = draining ? std::sin(columnClock + float(c)) : std::sin(columnClock + 1.4f * float(c));
  bool waterMoved = false, waveMoved = false, refractionMoved = false;
  std::array<float, kGrid> waterX, otherX;  // the refraction's at rest, the waves' while draining
  cRowValues waterShift, otherShift;
  for (int r = 0; r < kGrid; ++r) {
    // Both weights are 0 in row 0, which therefore doesn't ripple, and grow down the picture, the
    // root faster. With s = 1, row 8 has q = 0.5 and down = 0.25.
    const float q = std::sqrt(float(r) / kGrid) * s, down = float(r) / kGrid * s;
    const float rowCosine = draining ? std::cos(rowClock + float(r)) : std::cos(rowClock + 1.4f * float(r));
    // Two strides: the rest copy has 32 vertices a row, the mesh 33. Row 2 starts at 64 in the one
    // and at 66 in the other.
    const size_t at = size_t(r) * kGrid, place = size_t(r) * kRow;
    if (!draining) {
      for (size_t c = 0; c < size_t(kGrid); ++c) {
        waterX[c] = columnSine[c] * 0.001f * down;
        // Against the water and twice as far; the y shift further down is reversed but equal in
        // size.
        otherX[c] = -(columnSine[c] * 0.002f * down);
      }
      const float y = rowCosine * 0.002f * q;
      Shifts(waterShift, waterX.data(), y);
      if (refracting) {
        Shifts(otherShift, otherX.data(), -y);
        refractionMoved |= PutRow(&water.rest[at], &refractionAt[place], otherShift);
      }
      // Used only when the waves' grid has to be written: it puts them back on their rest
      // vertices.
      otherShift.fill(-0.0f);  // the waves keep still
    } else {
      for (size_t c = 0; c < size_t(kGrid); ++c) {
        // Far rougher than at rest: with the swell at 7 the factor is 0.0315 instead of 0.001.
        waterX[c] = columnSine[c] * 0.0045f * down;
        otherX[c] = columnSine[c] * 0.002f * down;
      }
      // The sinking is added outside the row's weight, so all moved rows drop alike: by 0.1625 at
      // d = 3.25, when the water begins to fade.
      Shifts(waterShift, waterX.data(), rowCosine * 0.001f * q - 0.05f * d);
      Shifts(otherShift, otherX.data(), rowCosine * 0.0005f * q - 0.05f * d);
    }
    waterMoved |= PutRow(&water.rest[at], &waterAt[place], waterShift);
    if (!waveStill) waveMoved |= PutRow(&wave.rest[at], &waveAt[place], otherShift);
    // The waves are clear at the back and dense at the front; the last row clear.
    wave.mesh->SetRowAlpha(r, r == kGrid - 1 ? 0.0f : float(r) / kGrid);
  }
  // Reported once per mesh after all its rows are written, and only if an x or a y really changed.
  if (waterMoved) water.mesh->ShapeChanged();
  if (waveMoved) wave.mesh->ShapeChanged();
  if (refractionMoved) refraction.mesh->ShapeChanged();
  // Taken after the last write and after ShapeChanged, so that this method's own changes don't
  // look like someone else's on the next frame. While draining it goes back to 0, since the grid
  // is then not at rest.
  wave.restStamp = !draining ? wave.mesh->GetVertexStamp() : 0;
}

// ---------------------------------------------------------------- events

void cScene42::WaterClicked() { ShowMessage(L"tip0"); }

void cScene42::OpenWater() { OpenCloseUp(kZoom); }

void cScene42::FishTaken() {
  // The item is picked up in the close-up; this removes its picture from the pond and stores the
  // component's state with it hidden and disabled.
  StoreComponentState(Component(kPond, CMP_POND_FISH)->SetVisible(false)->SetEnabled(false));
}

void cScene42::Idle() { AnswerIdleTick(); }

REGISTER_CARTRIDGE(cScene42, CART_SCENE_42)
