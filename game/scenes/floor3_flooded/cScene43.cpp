/*
 * Runs a chamber with flickering lamps, rippling water and a box in the wall, and plays a scripted
 * dive on the first click on its way on. Constant tables describe the pictures, the camera steps,
 * the bubble cycles and what the scene's bits restore; the methods add the motion and the timing.
 * The dive is a chain of posted events and timer ends: WayOn starts it, StartCamera walks through
 * kCamera, and the flashes lead on to the video, the radio line, the zoom and EndDive. Sway and
 * Zoom just store view values, which CameraTick sends to the screen.
 */
#include "game/scenes/floor3_flooded/cScene43.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene43Ids.h"
#include "game/scenes/floor3_flooded/Scene43Layout.h"

using namespace scene43;

namespace {

constexpr int kRoom = MENU_SCENE_43;
constexpr int kBox = MENU_SCENE_43_BOX_PUZZLE;
// The surface mesh, its stored rest positions and the loops in SwaySurface all take their size
// from this, so a mesh built with another grid would no longer fit the 16 * 16 = 256 rest entries.
constexpr int kGrid = 16;

// ---------------------------------------------------------------- the chamber

// The water and the two lamp lights on it share one displaced grid; the
// lamps' lights flicker together.
constexpr cWave kRippleX{.amplitude = 0.0015f, .rate = 6.0f, .perColumn = 2.5f, .rowPower = 0.0f};
constexpr cWave kRippleY{.amplitude = 0.0015f, .rate = 8.0f, .perRow = 2.5f, .phase = kPi / 2.0f, .rowPower = 0.1f};
constexpr cLightTarget kLampLights[] = {
    {CMP_LAMP_WATER_A}, {CMP_LAMP_WATER_B}, {CMP_LAMP_LIGHT}, {CMP_LAMP_GLOW_B}, {CMP_LAMP_GLOW_A}};
constexpr cLightTarget kPatchA[] = {{CMP_LIGHT_PATCH_FIRST}};
constexpr cLightTarget kPatchB[] = {{CMP_LIGHT_PATCH_FIRST + 1}};
constexpr cLightTarget kPatchC[] = {{CMP_LIGHT_PATCH_FIRST + 2}};
constexpr cLightTarget kPatchD[] = {{CMP_LIGHT_PATCH_FIRST + 3}};

// Everything but the two flash screens lies in the layer the dive moves;
// the water area lies below the screen, 768 design pixels down.
constexpr cBuildRow kBelow[] = {
    cMenuRow{kRoom, GROUP_DIVE},
    cHotspotRow{.id = CMP_WAY_ON, .hit = kWayOnHit, .click = EV_SCENE_43_EXIT_CLICK, .hover = EV_CURSOR_NORTH},
    cPictureRow{.id = CMP_UNDERWATER, .picture = L"background.jpg", .at = OnPixel(512, 1152), .flags = kLinear},
};
// Four places for the four ids that kPatchA to kPatchD address; a place added here needs a pulse
// row too if its patch is to pulse.
constexpr cPlace kLightPatchPlaces[] = {CentreAt(-0.4f, -0.95f), CentreAt(0.1f, -1.05f), CentreAt(0.45f, -1.2f),
    CentreAt(-0.15f, -1.4f)};
constexpr auto kWaterArea = JoinRows(
    cInMenuRow{kRoom, GROUP_DIVE},
    cPictureRow{.id = CMP_WATER_BOTTOM, .picture = L"bottomWater.png", .at = AtOrigin(768), .flags = kLinear,
                .alpha = 0.5f},
    cMeshRow{.id = CMP_SURFACE_BELOW, .picture = L"topWater.png", .grid = kGrid, .at = OnPixel(512, 1152),
             .size = Pixels(1086, 640), .flags = kLinear},
    cEmitterRow{.id = CMP_BUBBLES_A, .picture = L"bubble0.png", .area = {0.35f, 0.35f}, .centre = {-0.3f, -1.5277f},
                .life = {4.5f, 8.0f}, .startSize = {0.001f, 0.02f}, .endSize = {0.03f, 0.04f},
                .speedMin = {-0.006f, 0.15f}, .speedMax = {0.006f, 0.2f}, .fade = {0.002f, 0.06f},
                .burstPeriod = 0.15f, .rate = 15, .burst = 15, .maxParticles = 512, .alpha = 0.3f,
                .flags = kLinear | kNormalBlend},
    cEmitterRow{.id = CMP_BUBBLES_B, .picture = L"bubble1.png", .area = {0.35f, 0.35f}, .centre = {0.05f, -1.5277f},
                .life = {4.5f, 10.0f}, .startSize = {0.001f, 0.03f}, .endSize = {0.03f, 0.04f},
                .speedMin = {-0.005f, 0.15f}, .speedMax = {0.005f, 0.2f}, .fade = {0.002f, 0.06f},
                .burstPeriod = 0.15f, .rate = 15, .burst = 15, .maxParticles = 512, .alpha = 0.3f,
                .flags = kLinear | kNormalBlend},
    cEmitterRow{.id = CMP_BUBBLES_C, .picture = L"bubble1.png", .area = {0.25f, 0.25f}, .centre = {0.35f, -1.5277f},
                .life = {5.5f, 10.0f}, .startSize = {0.001f, 0.03f}, .endSize = {0.03f, 0.04f},
                .speedMin = {-0.008f, 0.1f}, .speedMax = {0.008f, 0.2f}, .fade = {0.002f, 0.06f},
                .burstPeriod = 0.15f, .rate = 15, .burst = 15, .maxParticles = 512, .alpha = 0.3f,
                .flags = kLinear | kNormalBlend},
    cEmitterRow{.id = CMP_SPECKS_A, .picture = L"noise0.png", .area = {1.45f, 1.0f}, .centre = {0.0f, -1.1547f},
                .life = {2.0f, 4.0f}, .startSize = {0.0045f, 0.00675f}, .endSize = {0.0075f, 0.01125f},
                .speedMin = {-0.01f, -0.001f}, .speedMax = {0.01f, -0.002f}, .fade = {0.5f, 0.5f}, .rate = 30,
                .maxParticles = 512, .alpha = 0.85f, .flags = kLinear | kAdditive},
    cEmitterRow{.id = CMP_SPECKS_B, .picture = L"noise1.png", .area = {1.45f, 1.0f}, .centre = {0.0f, -1.1547f},
                .life = {3.0f, 4.0f}, .startSize = {0.0015f, 0.00375f}, .endSize = {0.0045f, 0.00675f},
                .speedMin = {-0.01f, -0.001f}, .speedMax = {0.01f, -0.002f}, .fade = {0.5f, 0.5f}, .rate = 30,
                .maxParticles = 512, .alpha = 0.85f, .flags = kLinear | kAdditive},
    Rows<L"underWaterLight%d.png">(cPictureRow{.id = CMP_LIGHT_PATCH_FIRST, .size = Scaled(2.0f), .flags = kLinear},
                                   kLightPatchPlaces),
    // The light patches under water pulse about 0.5, each at its own pace.
    cPulseRow{.lights = kPatchA, .rate = 0.75f * 2.66f, .low = 0.5f, .range = 0.5f},
    cPulseRow{.lights = kPatchB, .rate = 0.5f * 2.66f, .low = 0.5f, .range = 0.5f},
    cPulseRow{.lights = kPatchC, .rate = 0.3f * 2.66f, .low = 0.5f, .range = 0.5f},
    cPulseRow{.lights = kPatchD, .rate = 0.1f * 2.66f, .low = 0.5f, .range = 0.25f}
);
// The flash screens sit between a switch to group 0 and a switch back, because CameraTick moves
// and scales GROUP_DIVE and they must keep covering the view meanwhile. A row belongs to the group
// named last, so mind where new rows go. Each lamp and its glow have the same pivot, range and
// ease, which keeps the glow on the lamp as it swings.
constexpr cBuildRow kChamber[] = {
    cInMenuRow{kRoom, GROUP_DIVE},
    cPictureRow{.id = CMP_TOP, .picture = L"topAddon.png", .at = OnPixel(512, 704), .flags = kLinear},
    cPictureRow{.id = CMP_BACK_UPPER, .picture = L"back0.jpg", .at = AtOrigin(), .flags = kLinear},
    cPictureRow{.id = CMP_BACK_LOWER, .picture = L"back1.jpg", .at = AtOrigin(512), .flags = kLinear},
    cPictureRow{.id = CMP_BOX_OPEN, .picture = L"door0.png", .at = CentreAt(kBoxSpot.x, kBoxSpot.y),
                .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_BOX_ITEM_IN, .picture = L"door1.png", .at = CentreAt(kBoxSpot.x, kBoxSpot.y),
                .flags = kLinear, .alpha = 0.0f},
    cPictureRow{.id = CMP_BOX_DYNAMITE, .picture = L"dynamite.png", .at = CentreAt(kBoxSpot.x, kBoxSpot.y),
                .flags = kHidden | kLinear},
    cMeshRow{.id = CMP_WATER, .picture = L"water.png", .grid = kGrid, .at = AtOrigin(512), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_A, .picture = L"lamp0.png", .at = CentreAt(-0.3759f, 0.4661f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_PART, .picture = L"lamp1.png", .at = CentreAt(-0.3759f, 0.3459f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_B, .picture = L"lamp2.png", .at = CentreAt(0.3759f, 0.4661f), .flags = kLinear},
    cPictureRow{.id = CMP_CHAIN, .picture = L"chain.png", .at = CentreAt(-0.0902f, 0.4661f), .flags = kLinear},
    cMeshRow{.id = CMP_LAMP_WATER_A, .picture = L"lampLight0.png", .grid = kGrid, .at = AtOrigin(512), .flags = kLinear},
    cMeshRow{.id = CMP_LAMP_WATER_B, .picture = L"lampLight1.png", .grid = kGrid, .at = AtOrigin(512), .flags = kLinear},
    cMeshWaveRow{.id = CMP_WATER, .x = kRippleX, .y = kRippleY},
    cMeshWaveRow{.id = CMP_LAMP_WATER_A, .x = kRippleX, .y = kRippleY, .restOf = CMP_WATER},
    cMeshWaveRow{.id = CMP_LAMP_WATER_B, .x = kRippleX, .y = kRippleY, .restOf = CMP_WATER},
    cPictureRow{.id = CMP_LAMP_LIGHT, .picture = L"lampLight2.png", .at = CentreAt(0.0f, 0.3f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_GLOW_B, .picture = L"lampLight0.jpg", .at = CentreAt(0.3759f, 0.3459f),
                .size = Scaled(2.0f), .flags = kLinear | kAdditive},
    cPictureRow{.id = CMP_LAMP_GLOW_A, .picture = L"lampLight1.jpg", .at = CentreAt(-0.3759f, 0.3459f),
                .size = Scaled(2.0f), .flags = kLinear | kAdditive},
    cFlickerRow{.lights = kLampLights},
    cSwingRow{.id = CMP_LAMP_A, .pivot = kLampAPivot, .from = 0.03f, .to = -0.03f},
    cSwingRow{.id = CMP_LAMP_GLOW_A, .pivot = kLampAPivot, .from = 0.03f, .to = -0.03f},
    cSwingRow{.id = CMP_LAMP_B, .pivot = kLampBPivot, .from = 0.03f, .to = -0.03f, .ease = kEaseWobble},
    cSwingRow{.id = CMP_LAMP_GLOW_B, .pivot = kLampBPivot, .from = 0.03f, .to = -0.03f, .ease = kEaseWobble},
    cSwingRow{.id = CMP_CHAIN, .pivot = kChainPivot, .from = 0.03f, .to = -0.03f},
    cPictureRow{.id = CMP_BLUR_A, .picture = L"motionBlurNew0.png", .at = OnPixel(512, 896), .flags = kLinear,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_BLUR_B, .picture = L"motionBlurNew1.png", .at = OnPixel(512, 768), .flags = kLinear,
                .alpha = 0.0f},
    cInMenuRow{kRoom, 0},
    cPictureRow{.id = CMP_BLACK, .picture = L"blackScreen.jpg", .at = AtOrigin(), .size = Scaled(4.0f),
                .flags = kLinear, .alpha = 0.0f},
    cPictureRow{.id = CMP_WHITE, .picture = L"whiteScreen.jpg", .at = AtOrigin(), .size = Scaled(4.0f),
                .flags = kLinear | kAdditive, .alpha = 0.0f},
    cInMenuRow{kRoom, GROUP_DIVE},
    cHotspotRow{.id = CMP_BOX_SPOT, .hit = kBoxHit, .click = EV_SCENE_43_BOX_CLICK, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = CMP_BOX_SPOT_SPARKLE, .target = CMP_BOX_SPOT, .at = kBoxSpot},
};

// ---------------------------------------------------------------- the dive

// A camera step: started by its event, it moves the view's y from one
// height to another (design pixels, negative up) along a curve.
struct cCameraStep {
  // Also the key by which HandleEvent recognises a step to start, so it must be unique in the
  // table.
  int startEvent;
  float duration;
  // Sent while the step's timer runs; CameraTick finds its row again through this id.
  int tickEvent;
  int from, to;
  int curve;
  // Handed to the timer as its end event, which chains the steps; -1 ends the chain.
  int finishEvent;
};
// Each step begins at the height where the one before ended, so the view never jumps. It rises
// 512, falls past the target to 1220 and settles at 832, with the steps starting at 0, 0.75 and 2
// seconds and the bobbing at 3.5. From then on it swings between 832 and 950, one round taking
// 1.65 + 1.75 = 3.4 seconds.
constexpr cCameraStep kCamera[] = {
    {EV_SCENE_43_CAMERA_1_START, 0.75f, EV_SCENE_43_CAMERA_1_TICK, 0, -512, kEaseCubicInOut, EV_SCENE_43_CAMERA_2_START},
    {EV_SCENE_43_CAMERA_2_START, 1.25f, EV_SCENE_43_CAMERA_2_TICK, -512, 1220, kEaseQuadInOut, EV_SCENE_43_CAMERA_3_START},
    {EV_SCENE_43_CAMERA_3_START, 1.5f, EV_SCENE_43_CAMERA_3_TICK, 1220, 832, kEaseQuadInOut, EV_SCENE_43_BOB_DOWN_START},
    {EV_SCENE_43_BOB_DOWN_START, 1.65f, EV_SCENE_43_BOB_DOWN_TICK, 832, 950, kEaseQuadInOut, EV_SCENE_43_BOB_UP_START},
    {EV_SCENE_43_BOB_UP_START, 1.75f, EV_SCENE_43_BOB_UP_TICK, 950, 832, kEaseQuadInOut, -1},
};
// Looks an event up either as a tick or as a start. Null means that the id belongs to no camera
// step, which HandleEvent uses as its test; StartCamera and CameraTick dereference the result
// unchecked and so may only be given ids that passed it.
const cCameraStep* CameraStep(int event, bool tick) {
  for (const cCameraStep& s : kCamera)
    if ((tick ? s.tickEvent : s.startEvent) == event) return &s;
  return nullptr;
}
// For example, H(-512) converts 512 and negates the result, so the conversion itself is only given
// counts of zero or more.
float H(int pixels) {
  // The world height of a number of design pixels, keeping its sign.
  return pixels < 0 ? -PixelsToWorldSize(0, -pixels).y : PixelsToWorldSize(0, pixels).y;
}

// What the end of the dive cancels: the camera, the flashes, the bubbles.
constexpr int kDiveQueued[] = {116672, 116673, 116674, 116675, 116676, 116677, 116678, 116679, 116680, 116681,
                               116682, 116683, 116684, 116690, 116691, 116692, 116693, 116694, 116695};

// The three bubble cycles: on for a while, off for a while, for ever.
struct cBubbleCycle {
  int on, off, emitter;
  // Seconds, drawn at random between low and high each time: how long the emitter runs, then how
  // long it rests.
  float onLow, onHigh, offLow, offHigh;
};
// The first cycle, for instance, bubbles for 4 to 6 seconds and then pauses for 13 to 16. The
// differing ranges keep the three from falling into a common rhythm.
constexpr cBubbleCycle kCycles[] = {
    {EV_SCENE_43_BUBBLES_A_ON, EV_SCENE_43_BUBBLES_A_OFF, CMP_BUBBLES_A, 4.0f, 6.0f, 13.0f, 16.0f},
    {EV_SCENE_43_BUBBLES_B_ON, EV_SCENE_43_BUBBLES_B_OFF, CMP_BUBBLES_B, 2.0f, 6.0f, 13.0f, 17.0f},
    {EV_SCENE_43_BUBBLES_C_ON, EV_SCENE_43_BUBBLES_C_OFF, CMP_BUBBLES_C, 3.0f, 6.0f, 5.0f, 10.0f},
};

// ---------------------------------------------------------------- what the bits restore

// The item in the box: the coloured sticks and their bottom LEDs show, the
// outer covers stand open, the sticks take the pointer. Solved: the box in
// the wall stands open with its dynamite, the sticks and inner covers are
// out of the box, the dynamite can be taken. Taken: the box is empty and
// shut to the pointer.
constexpr cEffect kItemIn[] = {
    Show(kBox, kColoured[0].id - 400), Show(kBox, kColoured[1].id - 400), Show(kBox, kColoured[2].id - 400),
    Show(kBox, kColoured[3].id - 400), Show(kBox, CMP_LED_BOTTOM_FIRST),  Show(kBox, CMP_LED_BOTTOM_FIRST + 1),
    Show(kBox, CMP_LED_BOTTOM_FIRST + 2), Show(kBox, CMP_LED_BOTTOM_FIRST + 3), SceneStep(STEP_COVERS_OPEN).OnRestore()};
// The step is routed to PuzzleReady, the same method that answers EV_SCENE_43_PUZZLE_READY in
// play, so a change there affects both ways in.
constexpr cEffect kPuzzleOpen[] = {SceneStep(STEP_PUZZLE_READY).OnRestore()};
constexpr cEffect kSolved[] = {Hide(kRoom, CMP_BOX_ITEM_IN), Show(kRoom, CMP_BOX_OPEN), Show(kRoom, CMP_BOX_DYNAMITE),
                               Disable(kBox, CMP_RESET), SceneStep(STEP_BOX_EMPTIED).OnRestore()};
// These apply on restore; in play, the Reveal row for EV_SCENE_43_DYNAMITE_READY names the same
// item and the same sparkle. Keep the two in agreement.
constexpr cEffect kDynamiteWaits[] = {Enable(kBox, ITEM_DYNAMITE).OnRestore(),
                                      SparkleOf(kBox, CMP_DYNAMITE_SPARKLE).OnRestore()};
// EndDive tests the same bit before it enables the box spot; otherwise the dive would bring an
// emptied box back to life for the pointer.
constexpr cEffect kDynamiteTaken[] = {Hide(kRoom, CMP_BOX_DYNAMITE), Disable(kRoom, CMP_BOX_SPOT)};
// Several rows can hold at once. With the item placed, the puzzle solved and the dynamite taken,
// kSolved shows the dynamite in the room and kDynamiteTaken hides it, so the row for the taken
// dynamite has to stay behind the one for the solved box.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_ITEM_PLACED), {}, kItemIn},
    {IsSet(BIT_ITEM_PLACED), IsClear(BIT_SOLVED), kPuzzleOpen},
    {IsSet(BIT_SOLVED), {}, kSolved},
    {IsSet(BIT_SOLVED), IsClear(BIT_DYNAMITE_TAKEN), kDynamiteWaits},
    {IsSet(BIT_DYNAMITE_TAKEN), {}, kDynamiteTaken},
};

// The dive holds the pointer from the first click on the way on until the
// chamber is back in view.
constexpr cStep kDiveSteps[] = {{EV_SCENE_43_DIVE_BEGIN}, {EV_SCENE_43_DIVE_END, kByTween}};
// The sequence only brackets the dive. Its last event comes from WhiteOut, at the end of the chain
// through the camera, the flashes, the radio cue and the zoom; a link removed from that chain
// would leave EndDive uncalled and the pointer held.
constexpr cSequenceRow kDive{.steps = kDiveSteps};
constexpr const cSequenceRow* kSequences[] = {&kDive};

constexpr int kKeptOnUnload[] = {EV_SCENE_43_RADIO_CUE, MENU_SCENE_43_BOX_PUZZLE, EV_SCENE_43_BUBBLES_STOP,
                                 EV_SCENE_43_EXIT_CLICK, EV_SCENE_43_RESET_DONE};

// Both ends of a range count: the last one holds the single id 108939. The first covers all the
// ids in kDiveQueued.
constexpr cIdRange kOwnIds[] = {{116672, 116701}, {1167010, 1167023}, {108939, 108939}};

// The rules, the sequences, the id ranges and the list of kept ids take effect through this table
// alone, so a new table of that kind must be entered here as well.
constexpr cSceneValues kValues{
    .scene = LOCATION,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_42,
    .tracks = {SND_TRACK_RAZORS_EDGE, SND_TRACK_PUPPETEER, SND_TRACK_FALSE_CALM, -1, -1, -1},
    .ambience = SND_AMBIENCE_41_CATACOMBS1,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 12,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene43/",
    .mapQueryLine = 1,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {512, 512, 352, false, false, true, true, true, false},
    .puzzle = {.menu = kBox, .solvedBit = BIT_SOLVED},
    .rules = kRules,
    .sequences = kSequences,
    .ownIds = kOwnIds,
};

}  // namespace

// The camera and bubble events have no row here and reach HandleEvent instead. BOB_REPEAT is
// merely relayed to the start of the downward bob, which closes the camera's endless loop.
const cHandlerRow cScene43::kHandlers[] = {
    OnStep(STEP_COVERS_OPEN, &cScene43::CoversStandOpen),
    OnStep(STEP_PUZZLE_READY, &cScene43::PuzzleReady),
    OnStep(STEP_BOX_EMPTIED, &cScene43::BoxStandsEmpty),
    On(EV_SCENE_43_EXIT_CLICK, &cScene43::WayOn),
    On(EV_SCENE_43_DIVE_BEGIN, &cScene43::DiveBegins),
    On(EV_SCENE_43_SWAY_START, &cScene43::SwayStarts),
    On(EV_SCENE_43_SWAY_TICK, &cScene43::Sway),
    Relay(EV_SCENE_43_BOB_REPEAT, EV_SCENE_43_BOB_DOWN_START),
    On(EV_SCENE_43_FLASH, &cScene43::Flash),
    On(EV_SCENE_43_FLASH_OUT, &cScene43::FlashOut),
    On(EV_SCENE_43_VIDEO_START, &cScene43::VideoStarts),
    On(EV_SCENE_43_RADIO_CUE, &cScene43::RadioCue),
    On(EV_SCENE_43_ZOOM_START, &cScene43::ZoomStarts),
    On(EV_SCENE_43_ZOOM_TICK, &cScene43::Zoom),
    On(EV_SCENE_43_WHITE_OUT, &cScene43::WhiteOut),
    On(EV_SCENE_43_DIVE_END, &cScene43::EndDive),
    On(EV_SCENE_43_BUBBLES_STOP, &cScene43::BubblesStop),
    On(EV_RADIO_LINE_ENDED, &cScene43::RadioEnded),
    On(EV_SCENE_43_BOX_CLICK, &cScene43::OpenBox),
    On(EV_SCENE_43_SLOT_CLICK, &cScene43::ItemPlaced),
    On(EV_SCENE_43_COVERS_OPEN, &cScene43::CoversOpen),
    On(EV_SCENE_43_PUZZLE_READY, &cScene43::PuzzleReady),
    On(EV_SCENE_43_PIECE_PRESS, &cScene43::PressPiece),
    On(EV_MOUSE_LEFT_UP, &cScene43::DropPiece),
    On(EV_SCENE_43_PIECE_DROPPED, &cScene43::PieceDropped),
    On(EV_SCENE_43_SOLVED, &cScene43::Solve),
    Reveal(EV_SCENE_43_DYNAMITE_READY, kBox, ITEM_DYNAMITE, CMP_DYNAMITE_SPARKLE),
    On(EV_SCENE_43_DYNAMITE_CLICK, &cScene43::DynamiteTaken),
    On(EV_SCENE_43_RESET, &cScene43::ResetClicked),
    On(EV_SCENE_43_RESET_DONE, &cScene43::ResetDone),
};

// The hints follow three states that exclude one another: the item is in hand, it is placed with
// the box unsolved, or the box is solved with the dynamite still inside. Before the item is found
// and after the dynamite is taken, none of them holds.
cScene43::cScene43() : cSceneCartridge(kValues, kHandlers) {
  // The conditions are lambdas that read the state whenever they are called. They capture this
  // helper by value because it is a local of the constructor and would be gone by the time a hint
  // is asked for.
  const auto dynamiteGone = [this] { return Found(ITEM_DYNAMITE); };
  const auto itemInHand = [this, dynamiteGone] {
    return !dynamiteGone() && Found(ITEM_FOUR_ELEMENTS) && !Used(ITEM_FOUR_ELEMENTS);
  };
  const auto boxOpen = [this, dynamiteGone] { return !dynamiteGone() && Used(ITEM_FOUR_ELEMENTS) && Bit(BIT_SOLVED); };
  const auto boxShut = [this, dynamiteGone] { return !dynamiteGone() && Used(ITEM_FOUR_ELEMENTS) && !Bit(BIT_SOLVED); };
  hints.Add(itemInHand, kRoom, kBoxSpot, eHintKind::Free);
  hints.Add(boxOpen, MENU_SCENE_43_BOX_PUZZLE, kDynamiteSpot);
  hints.Add(boxOpen, kRoom, kBoxSpot, eHintKind::Free);
  hints.Add(boxShut, kRoom, kBoxSpot);
  hints.Add(itemInHand, MENU_SCENE_43_BOX_PUZZLE, kSlotSpot);
}

// Gives the dive its own intro track; -1 means none. WayOn must therefore set the flag before it
// asks for the scene's mood.
int cScene43::IntroTrack() const { return diving ? SND_TRACK_PALPITATION : -1; }

// ---------------------------------------------------------------- Load

void cScene43::BuildMenus() {
  BuildRoom();
  BuildBox();
}

void cScene43::BuildRoom() {
  // The build is split in three so that the video window is added after the underwater background
  // and before the water, bubbles and specks that belong in front of it.
  Build(kBelow);
  video.Open(textures, Path(L"anim.ogg").c_str(), L"cutscene0");
  if (cWindow* clip = video.AddWindow(kRoom, CMP_VIDEO, GROUP_DIVE, 1.0f)) {
    // A clip that failed to open still gets its window, only without filter, crop and position, so
    // that later lookups of CMP_VIDEO find a component.
    if (video.IsOpen()) {
      clip->SetTextureFilter(2);
      const int rect[4] = {5, 5, 377, 523};
      SetTextureRect(clip, rect);
      Vec2 centre;
      // The same design pixel as the centre of the underwater background: 768 for the screen above
      // plus 384, half the height of the area.
      VirtualToWorld(&centre, 512, 1152);
      clip->SetCenter(centre);
    }
    // Invisible until VideoStarts raises the alpha.
    clip->SetAlpha(0.0f);
  }
  Build(kWaterArea);
  Build(kChamber);
  // The rest positions are copied before the first sway moves a vertex. If the mesh is missing,
  // the pointer stays null and SwaySurface does nothing.
  surfaceMesh = Mesh(kRoom, CMP_SURFACE_BELOW);
  surfaceRest.assign(size_t(kGrid) * kGrid, D3DXVECTOR3{});
  if (surfaceMesh) CopyRestVertices(surfaceMesh, surfaceRest);
}

// ---------------------------------------------------------------- Activate

// The box's close-up is built afresh by every Load, its sticks on their
// start edges.
void cScene43::ResetVisitState() {
  // Scale 1 and offset 0 leave the view unchanged, which is what the first camera tick applies if
  // it comes before any sway tick.
  viewScale = 1.0f;
  viewOffset = Vec2(0.0f, 0.0f);
  zoomStartScale = 1.0f;
  surfaceSwayStopped = false;
  diving = false;
  pressed = dragging = halfTurn = false;
  // Components are rebuilt on each load, so a pointer kept from an earlier visit must not survive.
  dragged = nullptr;
  pivot = -1;
  lattice.Reset();
}

// A dive cut short before its radio line (the game closed during it) is
// not run again, as bit 11 is set when it begins; the line and its journal
// entry come with the next visit instead of being lost for good.
void cScene43::ActivateScene() {
  for (int id : {CMP_SPECKS_A, CMP_SPECKS_B}) Emitter(kRoom, id)->Start();
  // Posting the three start events is enough: from here each cycle keeps itself going in
  // HandleEvent until BubblesStop.
  for (const cBubbleCycle& c : kCycles) Post(c.on);
  if (Bit(BIT_DIVE_BEGUN) && !Bit(BIT_RADIO_PLAYED)) {
    // The bit is set along with the posting, and RadioCue tests it too, so the line and its
    // journal entry are not queued twice.
    SetOwnBit(BIT_RADIO_PLAYED);
    PostRadioLine(RADIO_LINE, -1, -1, JOURNAL_ENTRY);
  }
}

// ---------------------------------------------------------------- Update

void cScene43::UpdateScene(float t) {
  DragPiece();
  SwaySurface(t);
  if (video.IsOpen()) {
    video.Update();
    if (video.IsDone()) Component(kRoom, CMP_VIDEO)->SetVisible(false);
  }
}

// The surface seen from below sways on its own until the dive's zoom stills it.
void cScene43::SwaySurface(float t) {
  if (surfaceSwayStopped || !surfaceMesh || surfaceRest.empty()) return;
  // Computed once per column and reused for all rows: 16 sines a frame instead of 256.
  std::array<float, kGrid> columnSine;  // the sideways sine depends on the column alone
  for (int c = 0; c < kGrid; ++c) columnSine[size_t(c)] = std::sin(3 * t + 1.6f * float(c));
  for (int r = 0; r < kGrid; ++r) {
    // Scales the vertical motion by row: 0 in row 0, which therefore moves only sideways, already
    // about 0.76 in row 1 and about 0.99 in row 15.
    const float depth = std::pow(float(r) / kGrid, 0.1f);
    const float rowCosine = std::cos(4 * t + 1.6f * float(r));
    for (int c = 0; c < kGrid; ++c) {
      const D3DXVECTOR3& v = surfaceRest[size_t(r) * kGrid + size_t(c)];
      // Always offset from the rest position, never from the current one, so no vertex strays more
      // than 0.0015 either way and no error builds up over time.
      surfaceMesh->SetVertex(r, c, v.x + columnSine[size_t(c)] * 0.0015f, v.y + depth * rowCosine * 0.0015f, v.z);
    }
  }
}

// ---------------------------------------------------------------- events no row names

// The bubble cycles and the camera's steps are tables of their own.
void cScene43::HandleEvent(int id, void* /*extraData*/, int /*extraDesc*/) {
  // Starts are looked up before ticks, and either kind returns at once. An id that is neither a
  // camera nor a bubble event falls through without effect.
  if (CameraStep(id, false)) {
    StartCamera(id);
    return;
  }
  if (CameraStep(id, true)) {
    CameraTick(id);
    return;
  }
  for (const cBubbleCycle& c : kCycles) {
    if (id == c.on) {
      Emitter(kRoom, c.emitter)->Start();
      // Each start queues its stop and each stop queues the next start, so one of the two is
      // pending at any time while a cycle runs.
      Post(c.off).After(RandomFloat(c.onLow, c.onHigh));
    } else if (id == c.off) {
      Emitter(kRoom, c.emitter)->Stop();
      Post(c.on).After(RandomFloat(c.offLow, c.offHigh));
    }
  }
}

// Both events have to be cancelled, since either may be the pending one; a start left in the queue
// would set the cycle going again. The cycles then rest until the scene is next activated. The
// specks are not touched.
void cScene43::BubblesStop() {
  for (const cBubbleCycle& c : kCycles) {
    Events().CancelQueued(c.on);
    Events().CancelQueued(c.off);
    Emitter(kRoom, c.emitter)->Stop();
  }
}

// Takes back the 0.25 that WayOn pushed, so the ambience stays low beyond the end of the dive if
// the radio line lasts longer.
void cScene43::RadioEnded() { Sound().ClearAmbienceVolumeFactors(); }

// ---------------------------------------------------------------- the dive

// The first click on the way on dives, the pointer held and dimmed until
// the chamber is back: the dive's mood with its intro, the ambience lowered.
// After the dive the way leads on.
void cScene43::WayOn() {
  // DiveBegins sets this bit, so the same hotspot dives once and from then on leads to the next
  // location.
  if (Bit(BIT_DIVE_BEGUN)) {
    Post(EV_GOTO_SCENE_44);
    return;
  }
  RestartSound(SND_DIVE);
  Start(kDive);
  diving = true;
  PlaySceneMood();
  Sound().PushAmbienceVolumeFactor(0.25f);
}

// Sway and camera run side by side on separate timers: one drives the sideways offset and the
// scale, the other the height.
void cScene43::DiveBegins() {
  SetOwnBit(BIT_DIVE_BEGUN);
  Post(EV_SCENE_43_SWAY_START);
  Post(EV_SCENE_43_CAMERA_1_START);
}

void cScene43::SwayStarts() {
  swayTimer.Stop();
  // 100 seconds is far longer than the dive, so the sway does not run out before it ends.
  swayTimer.Start(100.0f, 0.01f, EV_SCENE_43_SWAY_TICK, nullptr, -1, -1);
}

void cScene43::Sway() {
  const float e = Ease(swayTimer.GetProgress(), kEaseWobbleSlow, 100.0f);
  viewOffset.x = Lerp(-0.01f, 0.01f, e);
  // Once the zoom has begun, the scale belongs to Zoom; writing it here as well would make the two
  // fight over it. The sideways sway goes on.
  if (!surfaceSwayStopped) viewScale = Lerp(0.95f, 1.0f, e);
}

// Starts the timer of one step and adds the effects that go with it. Every step uses the same
// timer, so starting one ends the one before.
void cScene43::StartCamera(int startEvent) {
  const cCameraStep& s = *CameraStep(startEvent, false);
  cameraTimer.Stop();
  cameraTimer.Start(s.duration, 0.01f, s.tickEvent, nullptr, -1, s.finishEvent);
  auto fadeInOut = [this](int id, float seconds) {
    Component(kRoom, id)->GetTransform()->Fade(0.0f, 1.0f, seconds, -1, kEaseThereAndBack);
  };
  switch (s.startEvent) {
    case EV_SCENE_43_CAMERA_1_START:
      fadeInOut(CMP_BLUR_B, 0.75f);
      Post(EV_SCENE_43_FLASH).Desc(0).After(0.25f);
      // Keeps the way on shut while the view is moving; EndDive opens it again.
      Component(kRoom, CMP_WAY_ON)->SetEnabled(false);
      break;
    case EV_SCENE_43_CAMERA_2_START:
      for (int id : {CMP_BLUR_B, CMP_BLUR_A, CMP_BLACK}) fadeInOut(id, 1.25f);
      Component(kRoom, CMP_WHITE)->GetTransform()->Fade(-1.0f, 0.0f, 0.625f, -1);
      Post(EV_SCENE_43_FLASH).Desc(1).After(0.9375f);
      break;
    case EV_SCENE_43_CAMERA_3_START:
      // Longer than the step's own 1.5 seconds, so this flash falls half a second into the first
      // bob.
      Post(EV_SCENE_43_FLASH).Desc(2).After(2.0f);
      break;
    case EV_SCENE_43_BOB_UP_START:
      // Matches the duration of the upward bob, whose table row has no finish event. Change the
      // two together, or the bob will pause or be cut short.
      Post(EV_SCENE_43_BOB_REPEAT).After(1.75f);
      break;
    default:
      break;
  }
}

void cScene43::CameraTick(int tickEvent) {
  const cCameraStep& s = *CameraStep(tickEvent, true);
  // Blends between the two ends of the step: halfway through the third one, the view stands at
  // 1026, midway between 1220 and 832.
  viewOffset.y = Lerp(H(s.from), H(s.to), Ease(cameraTimer.GetProgress(), s.curve, 1.0f));
  // Sway and zoom become visible through this call, so they depend on the bob ticking on; with the
  // camera timer at rest, the picture would freeze.
  Screen().SetDrawRange(GROUP_DIVE, GROUP_DIVE, viewScale, viewOffset);
}

void cScene43::Flash(const cEvent& e) {
  cGUITransform* white = Component(kRoom, CMP_WHITE)->GetTransform();
  switch (e.desc) {
    case 0:
      white->Fade(0.0f, 0.25f, 0.5f, -1);
      break;
    case 1:
      white->Fade(0.0f, 0.75f, 0.35f, -1, kEaseThereAndBack);
      break;
    case 2:
      white->Fade(0.0f, 1.0f, 1.25f, -1);
      // The fade takes 1.25 seconds, so the screen stays fully white for another 1.5 before it
      // clears.
      Post(EV_SCENE_43_FLASH_OUT).After(2.75f);
      break;
    default:
      break;  // no such flash
  }
}

void cScene43::FlashOut() {
  Component(kRoom, CMP_WHITE)->GetTransform()->Fade(1.0f, 0.0f, 2.5f, -1);
  // The clip starts while the white still covers the view and comes into sight as it fades.
  Post(EV_SCENE_43_VIDEO_START);
  Post(EV_SCENE_43_RADIO_CUE).Desc(0).After(0.25f);
}

void cScene43::VideoStarts() {
  iGUIComponent* clip = Component(kRoom, CMP_VIDEO);
  // Without a clip the dive goes on regardless, as the radio cue and all that follows are timed by
  // events and not by the video.
  if (!video.IsOpen()) {
    clip->SetAlpha(0.0f);
    return;
  }
  clip->SetAlpha(1.0f);
  video.Play();
}

void cScene43::RadioCue() {
  if (!Bit(BIT_RADIO_PLAYED)) {
    SetOwnBit(BIT_RADIO_PLAYED);
    PostRadioLine(RADIO_LINE, -1, -1, JOURNAL_ENTRY);
  }
  // Runs whether or not the line was played, because the rest of the dive hangs on the zoom event
  // posted here.
  Post(EV_SCENE_43_BUBBLES_STOP);
  Post(EV_SCENE_43_ZOOM_START).After(3.0f);
}

void cScene43::ZoomStarts() {
  // Stops two things: the vertex sway of the surface and the scale changes made by Sway. It must
  // come before the zoom's first tick.
  surfaceSwayStopped = true;
  // The sway may have left the scale anywhere from 0.95 to 1, and starting from that value avoids
  // a jump.
  zoomStartScale = viewScale;
  zoomTimer.Stop();
  zoomTimer.Start(7.0f, 0.01f, EV_SCENE_43_ZOOM_TICK, nullptr, -1, -1);
  Component(kRoom, CMP_SURFACE_BELOW)->GetTransform()->ResizeAbout(kSurfacePivot, Vec2(1.0f, 1.0f), Vec2(1.0f, 0.4f),
                                                                    7.0f, -1);
  // The white is complete 4.2 + 2 = 6.2 seconds into the zoom and the dive ends at 8.7, so the
  // zoom's stop at 7 seconds is hidden.
  Post(EV_SCENE_43_WHITE_OUT).After(4.2f);
}

// A straight blend without easing: from 0.95, the scale is 0.8 at half time.
void cScene43::Zoom() { viewScale = Lerp(zoomStartScale, 0.65f, zoomTimer.GetProgress()); }

void cScene43::WhiteOut() {
  Component(kRoom, CMP_WHITE)->GetTransform()->Fade(0.0f, 1.0f, 2.0f, -1);
  // 2 seconds of fading and 2.5 of full white, behind which EndDive can put the view back unseen.
  Post(EV_SCENE_43_DIVE_END).After(4.5f);
}

// Back in the chamber: the view as it was, the way on and (while its
// dynamite lies there) the box take the pointer again.
void cScene43::EndDive() {
  // The timer is stopped and its queued events are cancelled before the draw range is reset; a
  // late camera tick would otherwise shift the chamber again.
  cameraTimer.Stop();
  for (int id : kDiveQueued) Events().CancelQueued(id);
  Screen().ResetDrawRange();
  Component(kRoom, CMP_WHITE)->GetTransform()->Fade(-1.0f, 0.0f, 2.0f, -1);
  Component(kRoom, CMP_WAY_ON)->SetEnabled(true);
  if (!Bit(BIT_DYNAMITE_TAKEN)) EnableWithSparkle(kRoom, CMP_BOX_SPOT, CMP_BOX_SPOT_SPARKLE);
}

// ---------------------------------------------------------------- Unload

void cScene43::UnloadScene() {
  // The timers would go on sending ticks to a scene whose components are gone.
  for (cEventTimer* t : {&cameraTimer, &swayTimer, &zoomTimer}) t->Stop();
  video.Close();
  diving = false;
  dragged = nullptr;
  // SwaySurface takes null as its sign to do nothing, until BuildRoom looks up the new mesh.
  surfaceMesh = nullptr;
}

REGISTER_CARTRIDGE(cScene43, CART_SCENE_43)
