/*
 * Builds and runs a flooded room of swinging lamps and rippling water, with an explosion that
 * plays once and a close-up of bars that are sawn to free a jack. Constant tables describe the
 * pictures, rules, hints and close-ups; kValues and kHandlers hand them to the cartridge base,
 * which turns events into calls of the methods here. BuildMenus fills the menus and the ripples
 * array, and UpdateScene then advances the ripples, the saw and the clip each frame. The explosion
 * goes from a rule through ExplosionDue and Explode to WatchVideo, with the way on shut until
 * WayOnOpens runs.
 */
#include "game/scenes/floor3_flooded/cScene44.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene44Ids.h"
#include "game/scenes/floor3_flooded/Scene44Layout.h"

using namespace scene44;

namespace {

constexpr int kRoom = MENU_SCENE_44;
constexpr int kZoom = MENU_SCENE_44_BARS_ZOOM;
// The water and its two lights must keep the same grid, because the lights' waves start from the
// water's rest points (restOf). The other water meshes have a grid of 32 and don't use this value.
constexpr int kGrid = 16;
constexpr float kClipEnd = 3.95f;  // the clip's time at which the way on opens again

// The lamps and their glows swing about their hooks; the lamps' light
// flickers, also in the bars' close-up; the water's masks pulse, the first
// of each pair up as the second goes down.
constexpr Vec2 kLampAPivot{-0.4511f, 0.5714f};
constexpr Vec2 kLampBPivot{-0.1504f, 0.5714f};
constexpr Vec2 kLampCPivot{0.1504f, 0.5714f};
constexpr cLightTarget kLampLights[] = {{CMP_LAMP_GLOW_A},   {CMP_LAMP_GLOW_B},   {CMP_LAMP_GLOW_C},
                                        {CMP_BIG_GLOW},      {CMP_WATER_LIGHT},   {CMP_WATER_LIGHT_A},
                                        {CMP_WATER_LIGHT_B}, {CMP_ZOOM_LIGHT, 1.0f, MENU_SCENE_44_BARS_ZOOM}};
// The ids stand in the same layer order in both lists, so that each A mask has its B partner in
// the same place. The two pulse rows in kFront give them the same rate and differ by a phase of
// kPi.
constexpr cLightTarget kMasksA[] = {{CMP_MASK_0A}, {CMP_MASK_1A}, {CMP_MASK_3A}};
constexpr cLightTarget kMasksB[] = {{CMP_MASK_0B}, {CMP_MASK_1B}, {CMP_MASK_3B}};
// The water and its two lights share the water's rest grid, on a clock
// that runs from visit to visit.
constexpr cWave kWobbleX{.amplitude = 0.002f, .rate = 3.0f, .perColumn = 1.4f, .rowPower = 0.0f};
constexpr cWave kWobbleY{.amplitude = 0.002f, .rate = 4.0f, .perRow = 1.4f, .phase = kPi / 2.0f, .rowPower = 0.1f};

// The way on sits in group 0, not in GROUP_ROOM with the pictures. kShake names GROUP_ROOM as its
// layer, so the hotspot isn't part of what it shakes.
constexpr cBuildRow kBack[] = {
    cMenuRow{kRoom, 0},
    cHotspotRow{.id = CMP_WAY_ON, .hit = kWayOnHit, .click = EV_GOTO_SCENE_45, .hover = EV_CURSOR_NORTH},
    cInMenuRow{kRoom, GROUP_ROOM},
    cPictureRow{.id = CMP_BACK_UPPER, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_LOWER, .picture = L"back1.jpg", .at = AtOrigin(512)},
};

// The last two rows name meshes that kFront creates later in BuildRoom. The water mesh they take
// their rest grid from is created by the row above them.
constexpr cBuildRow kWater[] = {
    cInMenuRow{kRoom, GROUP_ROOM},
    cMeshRow{.id = CMP_WATER, .picture = L"water.png", .grid = kGrid, .at = AtOrigin(512), .flags = kLinear},
    cMeshWaveRow{.id = CMP_WATER, .x = kWobbleX, .y = kWobbleY, .clock = eClock::Run},
    cMeshWaveRow{.id = CMP_WATER_LIGHT_A, .x = kWobbleX, .y = kWobbleY, .restOf = CMP_WATER, .clock = eClock::Run},
    cMeshWaveRow{.id = CMP_WATER_LIGHT_B, .x = kWobbleX, .y = kWobbleY, .restOf = CMP_WATER, .clock = eClock::Run},
};

// What lies over the water: the smoke and dust of the explosion, the jack
// and the bars, the scorpion, the lights and lamps.
constexpr cBuildRow kMiddle[] = {
    cInMenuRow{kRoom, GROUP_ROOM},
    cEmitterRow{.id = CMP_SMOKE, .picture = L"data/ui/smoke128.dds", .life = {3.75f, 4.0f},
                .startSize = {0.125f, 0.15f}, .endSize = {0.225f, 0.25f}, .speedMin = {0.05f, 0.0025f},
                .speedMax = {0.075f, -0.005f}, .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f, .rate = 20, .burst = 10,
                .colour = {60.0f, 79.0f, 76.0f}, .alpha = 0.85f, .flags = kNormalBlend, .points = {L"emitter.txt", L"emitter0"}},
    cPictureRow{.id = CMP_EXPLOSION_DUST, .picture = L"explDustMask.png", .at = CentreAt(0.0f, 0.1504f)},
    cEmitterRow{.id = CMP_SMOKE_BURST, .picture = L"data/ui/smoke128.dds", .life = {3.75f, 5.0f},
                .startSize = {0.125f, 0.15f}, .endSize = {0.275f, 0.3f}, .speedMin = {0.025f, 0.0005f},
                .speedMax = {0.045f, -0.0025f}, .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f, .rate = 30, .burst = 30,
                .colour = {60.0f, 79.0f, 76.0f}, .alpha = 0.85f, .flags = kNormalBlend, .points = {L"emitter.txt", L"emitter1"}},
    cPictureRow{.id = CMP_FLASH, .picture = L"explLight.jpg", .at = CentreAt(0.0f, 0.0f), .flags = kAdditive | kLinear,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_JACK_BEHIND, .picture = L"jack.png", .at = CentreAt(kBarsSpot.x, kBarsSpot.y - 0.1f)},
    cPictureRow{.id = CMP_BARS, .picture = L"bars.png", .at = CentreAt(kBarsSpot.x, kBarsSpot.y)},
};
// Each lamp and its glow have the same pivot, range and ease. Change them as a pair, or the glow
// drifts off its lamp. The flicker row also reaches into the bars' close-up, whose light is built
// later by BuildBars.
constexpr cBuildRow kFront[] = {
    cInMenuRow{kRoom, GROUP_ROOM},
    cPickupRow{.item = ITEM_SCORPION, .picture = L"scorpionScene.png", .at = CentreAt(kScorpionSpot.x, kScorpionSpot.y)},
    cSparkleRow{.window = CMP_SCORPION_SPARKLE, .target = ITEM_SCORPION, .at = kScorpionSpot},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.6015f, 0.0301f),
                .flags = kHidden},
    cPictureRow{.id = CMP_WATER_LIGHT, .picture = L"waterLight0.png", .at = CentreAt(0.0f, -0.2556f), .flags = kLinear},
    cMeshRow{.id = CMP_WATER_LIGHT_A, .picture = L"waterLight1.png", .grid = kGrid, .at = AtOrigin(512),
             .size = Scaled(2.0f), .flags = kLinear},
    cMeshRow{.id = CMP_WATER_LIGHT_B, .picture = L"waterLight2.png", .grid = kGrid, .at = AtOrigin(512),
             .size = Scaled(2.0f), .flags = kLinear},
    cPictureRow{.id = CMP_CHAIN_A, .picture = L"chain0.png", .at = CentreAt(-0.3008f, 0.4211f), .flags = kLinear},
    cPictureRow{.id = CMP_CHAIN_B, .picture = L"chain1.png", .at = CentreAt(0.3008f, 0.4211f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_A, .picture = L"lamp0.png", .at = CentreAt(-0.4511f, 0.3609f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_B, .picture = L"lamp1.png", .at = CentreAt(-0.1504f, 0.3910f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_C, .picture = L"lamp2.png", .at = CentreAt(0.1504f, 0.3609f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_GLOW_A, .picture = L"lampLight0.jpg", .at = CentreAt(-0.4511f, 0.3008f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_LAMP_GLOW_B, .picture = L"lampLight1.jpg", .at = CentreAt(-0.1504f, 0.3308f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_LAMP_GLOW_C, .picture = L"lampLight2.jpg", .at = CentreAt(0.1504f, 0.3008f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_OVERLAY, .picture = L"overMask.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_BIG_GLOW, .picture = L"lightBig.jpg", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_DUST_A, .picture = L"dust.png", .at = OnPixel(400, 200), .flags = kLinear, .alpha = 0.0f},
    cEmitterRow{.id = CMP_DUST_A_PUFFS, .picture = L"data/ui/smoke32.dds", .life = {2.5f, 3.5f},
                .startSize = {0.06f, 0.08f}, .endSize = {0.1f, 0.12f}, .speedMin = {-0.003f, -0.02f},
                .speedMax = {0.003f, -0.07f}, .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f, .rate = 30, .burst = 10,
                .colour = {99.0f, 98.0f, 78.0f}, .alpha = 0.5f, .flags = kNormalBlend | kLinear, .points = {L"emitter.txt", L"emitter2"}},
    cPictureRow{.id = CMP_DUST_B, .picture = L"dust.png", .at = OnPixel(650, 220), .size = Scaled(0.5f),
                .flags = kLinear, .alpha = 0.0f},
    cEmitterRow{.id = CMP_DUST_B_PUFFS, .picture = L"data/ui/smoke32.dds", .life = {2.0f, 3.0f},
                .startSize = {0.06f, 0.08f}, .endSize = {0.1f, 0.12f}, .speedMin = {-0.003f, -0.05f},
                .speedMax = {0.003f, -0.08f}, .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f, .rate = 55, .burst = 10,
                .colour = {99.0f, 98.0f, 78.0f}, .alpha = 0.5f, .flags = kNormalBlend | kLinear, .points = {L"emitter.txt", L"emitter3"}},
    cSwingRow{.id = CMP_CHAIN_A, .pivot = {-0.3008f, 0.5714f}, .from = 0.013f, .to = -0.013f, .ease = kEaseWobble},
    cSwingRow{.id = CMP_CHAIN_B, .pivot = {0.3008f, 0.5714f}, .from = 0.013f, .to = -0.013f},
    cSwingRow{.id = CMP_LAMP_C, .pivot = kLampCPivot, .from = 0.013f, .to = -0.018f, .ease = kEaseWave},
    cSwingRow{.id = CMP_LAMP_GLOW_C, .pivot = kLampCPivot, .from = 0.013f, .to = -0.018f, .ease = kEaseWave},
    cSwingRow{.id = CMP_LAMP_B, .pivot = kLampBPivot, .from = 0.015f, .to = -0.015f, .ease = kEaseWaveFast},
    cSwingRow{.id = CMP_LAMP_GLOW_B, .pivot = kLampBPivot, .from = 0.015f, .to = -0.015f, .ease = kEaseWaveFast},
    cSwingRow{.id = CMP_LAMP_A, .pivot = kLampAPivot, .from = -0.015f, .to = 0.015f, .ease = kEaseWave},
    cSwingRow{.id = CMP_LAMP_GLOW_A, .pivot = kLampAPivot, .from = -0.015f, .to = 0.015f, .ease = kEaseWave},
    cFlickerRow{.lights = kLampLights},
    cPulseRow{.lights = kMasksA, .rate = 0.5f * 2.66f, .low = 0.25f, .range = 0.5f},
    cPulseRow{.lights = kMasksB, .rate = 0.5f * 2.66f, .phase = kPi, .low = 0.0f, .range = 1.0f},
    cInMenuRow{kRoom, 0},
    cHotspotRow{.id = CMP_BARS_SPOT, .hit = kBarsSpotHit, .click = EV_SCENE_44_OPEN_BARS_ZOOM, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = CMP_BARS_SPOT_SPARKLE, .target = CMP_BARS_SPOT, .at = kBarsSpot, .scale = 0.875f,
                .alpha = 0.95f},
};

// The three water layers, each under two masks drawn additively; the
// layers and masks ripple from a centre of their own.
struct cWaterLayer {
  // Index 0 is the layer itself, 1 and 2 are its masks; pictures follows the same order. BuildRoom
  // relies on this when it makes every mesh with k above 0 additive.
  int ids[3];
  const wchar_t* pictures[3];
  Vec2 place;
  // This need not be the layer's place: the second row lies at (0.4, -0.1) but ripples from
  // (0.6773, 0.115).
  Vec2 rippleCentre;
};
// The order of the rows matters. BuildRoom puts kMiddle after the first row, so that layer lies
// under the smoke, the jack and the bars while the other two lie over them. The order also fixes
// which ripples each layer gets.
constexpr cWaterLayer kLayers[] = {
    {{CMP_WATER_FX_1, CMP_MASK_1A, CMP_MASK_1B}, {L"waterSFX1.png", L"waterSFX1_mask0.jpg", L"waterSFX1_mask1.jpg"},
     {0.0248f, -0.3195f}, {0.0248f, -0.3195f}},
    {{CMP_WATER_FX_0, CMP_MASK_0A, CMP_MASK_0B}, {L"waterSFX0.png", L"waterSFX0_mask0.jpg", L"waterSFX0_mask1.jpg"},
     {0.4f, -0.1f}, {0.6773f, 0.115f}},
    {{CMP_WATER_FX_3, CMP_MASK_3A, CMP_MASK_3B}, {L"waterSFX3.png", L"waterSFX3_mask0.jpg", L"waterSFX3_mask1.jpg"},
     {-0.4f, -0.1f}, {-0.4458f, 0.2067f}},
};

// ---------------------------------------------------------------- the bars' close-up

constexpr cBuildRow kBarsRows[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_BACK, .picture = L"z_back1.jpg", .at = OnPixel(512, 320),
                .textureRect = {0, 35, 512, 475}},
    cMeshRow{.id = CMP_ZOOM_WATER, .picture = L"z_water.png", .grid = 32, .at = CentreAt(0.0f, -0.2406f)},
    cPickupRow{.item = ITEM_JACK, .picture = L"z_jack.png", .at = CentreAt(kJackSpot.x, kJackSpot.y),
               .flags = kDisabled, .click = EV_SCENE_44_JACK_CLICK, .takenBit = BIT_JACK_TAKEN, .clearMinigame = 0,
               .closeCloseUp = true},
    cSparkleRow{.window = CMP_JACK_SPARKLE, .target = ITEM_JACK, .at = kJackSpot, .postNow = false, .scale = 0.875f,
                .alpha = 0.95f},
    cMeshRow{.id = CMP_ZOOM_WATER_FX, .picture = L"z_waterSFX.png", .grid = 32, .at = CentreAt(0.0f, -0.2406f)},
    cPictureRow{.id = CMP_SAW_A, .picture = L"z_saw0.png", .at = At(kSawA[0].x, kSawA[0].y), .flags = kLinear,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_SAW_B, .picture = L"z_saw1.png", .at = At(kSawB[0].x, kSawB[0].y), .flags = kLinear,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_BAR_FIRST + 2, .picture = L"z_bar0.png", .at = CentreAt(-0.2406f, 0.0902f)},
    cPictureRow{.id = CMP_BAR_FIRST + 1, .picture = L"z_bar1.png", .at = CentreAt(-0.1504f, 0.0902f)},
    cPictureRow{.id = CMP_BAR_FIRST, .picture = L"z_bar2.png", .at = CentreAt(-0.0602f, 0.0902f)},
    cPictureRow{.id = CMP_ZOOM_LIGHT, .picture = L"z_light.jpg", .at = OnPixel(512, 320), .flags = kAdditive | kLinear,
                .textureRect = {0, 35, 512, 475}},
    cSlotRow{.id = CMP_ZOOM_BARS, .hit = kZoomBarsHit, .click = EV_SCENE_44_BARS_CLICK, .item = ITEM_SAW,
             .hint = L"hint0", .bit = BIT_SAWN},
    cSparkleRow{.window = CMP_ZOOM_BARS_SPARKLE, .target = CMP_ZOOM_BARS, .at = kZoomBarsSpot, .scale = 0.875f,
                .alpha = 0.95f},
    cFrameRow{.width = 520, .height = 460},
};

// The two events lead back to DustAFalls and DustAStops through kHandlers. Curtain B has the same
// first time value and differs in the last, 3.0 against 2.0.
constexpr cDustCurtain kDustA{EV_SCENE_44_DUST_A_FALL, EV_SCENE_44_DUST_A_STOP, 0.8f, 2.0f};
constexpr cDustCurtain kDustB{EV_SCENE_44_DUST_B_FALL, EV_SCENE_44_DUST_B_STOP, 0.8f, 3.0f};

// Two seconds at 0.08 a step make about 25 steps. The shake thus ends well before the clip reaches
// kClipEnd.
constexpr cShake kShake{.layer = GROUP_ROOM, .duration = 2.0f, .interval = 0.08f, .offset = 0.01f, .scale = 0.025f,
                        .least = 0.01f, .tickEvent = EV_SCENE_44_SHAKE_TICK};

// ---------------------------------------------------------------- what the bits restore

// After 45's fuse the next visit plays the explosion, once. Sawn: the bars
// are gone and the jack free; taken: nothing is left behind the bars.
constexpr cEffect kExplosionDue[] = {SceneStep(STEP_EXPLOSION)};
// The slot in kBarsRows carries this bit, so it is set when the saw goes in, with the cutting
// still ahead. OnRestore keeps the finished look for a room that is entered with the bit already
// set.
constexpr cEffect kSawn[] = {SceneStep(STEP_SAWN).OnRestore()};
constexpr cEffect kJackTaken[] = {Hide(kRoom, CMP_JACK_BEHIND), Disable(kRoom, CMP_BARS_SPOT)};
// The first rule needs both halves: the shared bit stays set, and it is the scene's own bit, set
// in Explode, that ends the repetition. The other two can hold together, as a taken jack means
// sawn bars.
constexpr cBitRule kRules[] = {
    {IsSet(shared::kBlastDoorBlown), IsClear(BIT_EXPLOSION_PLAYED), kExplosionDue},
    {IsSet(BIT_SAWN), {}, kSawn},
    {IsSet(BIT_JACK_TAKEN), {}, kJackTaken},
};

// The line waits for the sawn bars and has a bit of its own to mark it as played. The check comes
// half a second after the scene becomes active.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_44_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED, .needBit = BIT_SAWN,
     .onActivate = 0.5f},
};

// The last two rows lead to the same spot and the same close-up, and they exclude each other: one
// asks for an unused saw, the other for a used one with the jack still to be found.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_SCORPION, .menu = kRoom, .spot = kScorpionSpot},
    {.found = ITEM_SAW, .notUsed = ITEM_SAW, .menu = kRoom, .spot = kBarsSpot, .free = true, .closeUp = kZoom,
     .inside = kZoomBarsSpot},
    {.notFound = ITEM_JACK, .used = ITEM_SAW, .menu = kRoom, .spot = kBarsSpot, .free = true, .closeUp = kZoom,
     .inside = kZoomBarsSpot},
};

// Only the scene's own steps: ids 116611 to 116613 belong to another room.
constexpr int kCancelOnUnload[] = {116608, 116609, 116610, 116614, 116616, 116617, 116618, 116619, 116620,
                                   116621, 116622, 116623, 116624, 116625, 116626, 116627, 116628};

// The gap between the first two ranges leaves out 116611 to 116613, as kCancelOnUnload does. When
// an id is added to the scene, look at both lists.
constexpr cIdRange kOwnIds[] = {{116608, 116610}, {116614, 116628}, {108940, 108940}};

// Minigame 0 is the one that the jack's pickup row clears, so the two numbers must stay equal.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_44_OPEN_BARS_ZOOM, .menu = kZoom, .minigame = 0},
};

// The tables above take effect by being named here, so a new one must be added to this list too.
// Designated initialisers have to follow the order in which the struct declares its fields.
constexpr cSceneValues kValues{
    .scene = LOCATION,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_43,
    .tracks = {SND_TRACK_RAZORS_EDGE, SND_TRACK_PUPPETEER, SND_TRACK_FALSE_CALM, -1, -1, -1},
    .ambience = SND_AMBIENCE_42_CATACOMBS2,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 12,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene44/",
    .mapQueryLine = 603,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

}  // namespace

// Steps raised by kRules arrive through OnStep, events through On. EV_SCENE_44_EXIT_READY is
// posted from two places, Explode and WatchVideo, and both end in WayOnOpens.
const cHandlerRow cScene44::kHandlers[] = {
    OnStep(STEP_EXPLOSION, &cScene44::ExplosionDue),
    OnStep(STEP_SAWN, &cScene44::SawnLook),
    On(EV_SCENE_44_EXPLOSION, &cScene44::Explode),
    On(EV_SCENE_44_EXPLOSION_FADE, &cScene44::ExplosionFades),
    On(EV_SCENE_44_EXIT_READY, &cScene44::WayOnOpens),
    On(EV_SCENE_44_DUST_A, &cScene44::DustA),
    On(EV_SCENE_44_DUST_A_FALL, &cScene44::DustAFalls),
    On(EV_SCENE_44_DUST_A_STOP, &cScene44::DustAStops),
    On(EV_SCENE_44_DUST_B, &cScene44::DustB),
    On(EV_SCENE_44_DUST_B_FALL, &cScene44::DustBFalls),
    On(EV_SCENE_44_DUST_B_STOP, &cScene44::DustBStops),
    On(EV_IDLE_TICK, &cScene44::Idle),
    On(EV_SCENE_44_BARS_CLICK, &cScene44::SawIn),
    On(EV_SCENE_44_SAW1_STROKE, &cScene44::StrokeB),
    On(EV_SCENE_44_SAW_SWAP, &cScene44::SwapSaws),
    On(EV_SCENE_44_SAW0_STROKE, &cScene44::StrokeA),
    On(EV_SCENE_44_BAR_CUT, &cScene44::BarCut),
    On(EV_CLOSE_CLOSEUP, &cScene44::BarsClosed),
};

cScene44::cScene44() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load

void cScene44::BuildMenus() {
  // The room takes ripples 0 to 8 and the close-up takes 9. UpdateScene walks the array in that
  // order.
  BuildRoom();
  BuildBars();
}

// The order of the builds is the order of the layers: back, clip, water, first water layer,
// kMiddle, the other two layers, kFront. Moving a call changes what covers what.
void cScene44::BuildRoom() {
  Build(kBack);
  // The clip of the explosion, opened only while it has not been played.
  if (!Bit(BIT_EXPLOSION_PLAYED)) video.Open(textures, Path(L"anim.ogg").c_str(), L"cutscene0");
  // Made here so that the clip lies over the back pictures and under the water. It is sized and
  // placed just when there is an open clip.
  if (cWindow* clip = video.AddWindow(kRoom, CMP_VIDEO, GROUP_ROOM, 1.0f)) {
    if (video.IsOpen()) {
      clip->SetSize(PixelsToWorldSize(1024, 1024));
      Vec2 origin;
      GetVirtualOriginWorld(&origin);
      // World y grows upwards and a position names the lower edge, so the height is taken off to
      // bring the clip's top to the origin.
      clip->SetPosition(Vec2(origin.x, origin.y - PixelsToWorldSize(1024, 1024).y));
    }
    // WatchVideo reads a visible window as a clip that has been started, so the window must stay
    // hidden until Explode shows it.
    clip->SetVisible(false);
  }
  Build(kWater);
  // Runs on across both loops: mesh k of row i gets ripple 3 * i + k, so the last mask of the last
  // row gets 3 * 2 + 2 = 8.
  size_t ripple = 0;
  for (const cWaterLayer& layer : kLayers) {
    for (int k = 0; k < 3; ++k) {
      const cBuildRow row[] = {
          cInMenuRow{kRoom, GROUP_ROOM},
          cMeshRow{.id = layer.ids[k], .picture = layer.pictures[k], .grid = 32,
                   .at = CentreAt(layer.place.x, layer.place.y), .size = Scaled(2.0f),
                   .flags = unsigned(kLinear | (k > 0 ? kAdditive : 0u))}};
      Build(row);
      iGUIComponent* mesh = Component(kRoom, layer.ids[k]);
      // One base mesh has its alpha set outright; the other eight meshes, all six masks among
      // them, get 0.5 as a pushed modifier. The masks are also the targets of the two pulse rows
      // in kFront.
      if (layer.ids[0] == CMP_WATER_FX_0 && k == 0)
        mesh->SetAlpha(0.5f);
      else
        mesh->PushAlphaModifier(0.5f);
      // The three meshes of a layer get the same centre and the same numbers, so that the masks
      // ripple in step with the picture beneath them.
      ripples[ripple++].Setup(Mesh(kRoom, layer.ids[k]), layer.rippleCentre, 2048.0f, 3.0f, 0.05f, 1.0f, 1);
    }
    // Comparing addresses works because the loop variable is a reference into kLayers. With a copy
    // the test would fail on every pass and kMiddle would not be built.
    if (&layer == &kLayers[0]) Build(kMiddle);
  }
  Build(kFront);
  // Has to follow Build(kFront), which creates the two pictures. It saves them at rest, with alpha
  // 0, before a curtain moves them.
  for (int id : {CMP_DUST_A, CMP_DUST_B}) Component(kRoom, id)->SaveState();
}

void cScene44::BuildBars() {
  Build(kBarsRows);
  // The mesh must exist before its ripple is set up, so this follows Build. The settings are those
  // of the room's ripples, with a centre that suits the close-up.
  ripples[9].Setup(Mesh(kZoom, CMP_ZOOM_WATER), Vec2(-0.0549f, -0.321f), 2048.0f, 3.0f, 0.05f, 1.0f, 1);
}

// A visit left in the middle of a stroke must not go on sawing at the next entry. Clearing
// videoFinished lets WatchVideo report the end of the clip again.
void cScene44::ResetVisitState() {
  sawClock.Reset();
  sawing = strokeA = strokeB = false;
  videoFinished = false;
}

// ---------------------------------------------------------------- the explosion

// A second after the entry's remark. The explosion counts as played once
// it goes off: a player who leaves or closes the game in that second meets
// it on the next visit instead of never.
void cScene44::ExplosionDue() {
  PostRemark(REMARK_EXPLOSION_AHEAD);
  // While this event waits in the queue, Idle finds it there and stays quiet.
  Post(EV_SCENE_44_EXPLOSION).After(1.0f);
}

// Sets everything off at once and leaves the rest to timed events: the flash starts to fade after
// 0.5 seconds, the remark follows after 1, and the way on opens when the clip reaches kClipEnd.
// The played bit comes first, so the rule for the explosion no longer holds from here on.
void cScene44::Explode() {
  SetOwnBit(BIT_EXPLOSION_PLAYED);
  // The event below carries a pointer to this remark and is handled a second later. It therefore
  // has to be a member; a local would be gone by then. The assignment clears what an earlier use
  // left in it.
  explosionRemark = {};
  // The first sound is drawn from 51 to 53, the second is fixed, so the remark varies only in its
  // opening.
  explosionRemark.soundIds[0] = RandomInt(51, 53);
  explosionRemark.soundIds[1] = 54;
  Post(EV_PLAY_REMARK).Data(&explosionRemark).Desc(0).After(1.0f);
  RestartSound(SND_EXPLOSION);
  // Every path from here must lead to EV_SCENE_44_EXIT_READY, or the player can't go on during
  // this visit.
  Component(kRoom, CMP_WAY_ON)->SetEnabled(false);
  Component(kRoom, CMP_FLASH)->GetTransform()->Fade(-1.0f, 1.0f, 0.5f, -1, kEaseFlicker);
  // The delay equals the length of the fade above, so the flash is at its full strength when
  // ExplosionFades takes it down. Change the two together.
  Post(EV_SCENE_44_EXPLOSION_FADE).After(0.5f);
  Emitter(kRoom, CMP_SMOKE)->Start();
  Screen().Shake(kShake);
  Post(EV_SCENE_44_DUST_A);
  Post(EV_SCENE_44_DUST_B);
  Screen().FullInput();
  // Without a clip WatchVideo returns at once and would not open the way, so it is opened from
  // here.
  if (!video.IsOpen()) {
    videoFinished = true;
    Post(EV_SCENE_44_EXIT_READY);
    return;
  }
  iGUIComponent* clip = Component(kRoom, CMP_VIDEO)->SetVisible(true);
  // Set before the first frame is drawn, so that the clip doesn't show at full strength before its
  // fade begins.
  clip->SetAlpha(0.0f);
  clip->GetTransform()->Fade(0.0f, 1.0f, 0.3f, -1);
  video.Play();
}

// Half a second after the blast the steady smoke gives way to the burst, while the flash goes out.
void cScene44::ExplosionFades() {
  Component(kRoom, CMP_FLASH)->GetTransform()->Fade(-1.0f, 0.0f, 0.5f, -1);
  Emitter(kRoom, CMP_SMOKE)->Stop();
  Emitter(kRoom, CMP_SMOKE_BURST)->Simulate();
}

void cScene44::WayOnOpens() { Component(kRoom, CMP_WAY_ON)->SetEnabled(true); }

// Start takes the picture and its puffs, Fall just the picture. The puffs run on until DustAStops,
// so the stop event must arrive for them to end.
void cScene44::DustA() { kDustA.Start(Component(kRoom, CMP_DUST_A), Emitter(kRoom, CMP_DUST_A_PUFFS)); }
void cScene44::DustAFalls() { kDustA.Fall(Component(kRoom, CMP_DUST_A)); }
void cScene44::DustAStops() { Emitter(kRoom, CMP_DUST_A_PUFFS)->Stop(); }
void cScene44::DustB() { kDustB.Start(Component(kRoom, CMP_DUST_B), Emitter(kRoom, CMP_DUST_B_PUFFS)); }
void cScene44::DustBFalls() { kDustB.Fall(Component(kRoom, CMP_DUST_B)); }
void cScene44::DustBStops() { Emitter(kRoom, CMP_DUST_B_PUFFS)->Stop(); }

// Quiet while the explosion comes or sounds.
void cScene44::Idle() {
  // The two tests cover the time without a gap: the event is queued until Explode runs, and
  // Explode starts the sound.
  if (!Events().IsQueued(EV_SCENE_44_EXPLOSION) &&
      !Sound().IsSoundPlaying(SND_EXPLOSION))
    AnswerIdleTick();
}

// ---------------------------------------------------------------- Update

void cScene44::UpdateScene(float /*t*/) {
  // A water layer's three meshes lie on one another with one centre: each
  // ripple offers the one before it its depths.
  for (size_t k = 0; k < ripples.size(); ++k) ripples[k].Update(k > 0 ? &ripples[k - 1] : nullptr);
  // The clock advances through the whole sawing, also between strokes.
  if (sawing) {
    sawClock.Update();
    // If both flags are set, saw B wins. With neither set the result is -1 and no saw is moved.
    const int saw = strokeB ? CMP_SAW_B : strokeA ? CMP_SAW_A : -1;
    // The offset is worked out from the clock's time, not added up frame by frame, so the speed
    // doesn't depend on the frame rate: at 2 seconds the saw is 0.07 to the right.
    if (saw >= 0) Component(kZoom, saw)->SetOffset(Vec2(0.035f * sawClock.GetTime(), 0.0f), false);
  }
  WatchVideo();
}

// The way on opens again when the clip reaches its mark, or ends short of it.
void cScene44::WatchVideo() {
  // The window is looked up only for an open clip. Until Explode shows the window, an open clip
  // just waits.
  if (!video.IsOpen() || !Component(kRoom, CMP_VIDEO)->IsVisible()) return;
  // Comes before the test of videoFinished, so the picture keeps moving while it fades out.
  video.Update();
  // At 3.9 seconds of a running clip this returns; at 3.95 it goes on. A clip that ends at 3.5
  // also goes on, through IsDone. The flag keeps the steps below to a single run, since the fade
  // leaves the window marked as visible.
  if (videoFinished || (video.GetTime() < kClipEnd && !video.IsDone())) return;
  videoFinished = true;
  Component(kRoom, CMP_VIDEO)->GetTransform()->Fade(-1.0f, 0.0f, 1.3f, -1);
  Post(EV_SCENE_44_EXIT_READY);
}

// Closes the clip whether it was played, cut short by leaving, or not started. BuildRoom opens it
// anew as long as the explosion's bit is clear.
void cScene44::UnloadScene() { video.Close(); }

REGISTER_CARTRIDGE(cScene44, CART_SCENE_44)
