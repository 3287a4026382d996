/*
 * Describes location 40 as constant tables and hands them to the base cartridge, so little is left
 * to code. BuildMenus lays down the windows from two row tables with the rain between them. The
 * rule table turns shared progress bits into scene steps, and the handler table leads each step to
 * a small method that sets a bit or swaps the panel's picture. Those methods look the panel up by
 * id, so the menus must be built before a step runs.
 */
#include "game/scenes/floor3_flooded/cScene40.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene40Ids.h"

using namespace scene40;

namespace {

constexpr int kRoom = MENU_SCENE_40;
// Both swaying meshes, the grass and the tree, are built with this grid value.
constexpr int kGrid = 32;

// The panel's picture, its sparkle and its hint all take this spot, but the click rectangle in
// kSky is given separately and must be moved with it. Its middle is the same point: x (0.4150 +
// 0.5112) / 2 = 0.4631, y (0.1323 - 0.0601) / 2 = 0.0361.
constexpr Vec2 kPanelSpot{0.4631f, 0.0361f};
constexpr Vec2 kCapricornSpot{-0.424f, -0.3398f};

// The grass leans by its top rows and left columns, the tree by its left
// columns; both on clocks that run from visit to visit.
constexpr cWave kGrassLean{.amplitude = -0.005f, .rate = 1.5f, .perColumn = 0.12f, .lift = 1.0f, .rowPower = 1.25f,
                           .columnPower = 1.5f, .fromLastColumn = true, .fromLastRow = true};
constexpr cWave kTreeLeanX{.amplitude = -0.005f, .rate = 1.5f, .perColumn = 0.12f, .lift = 1.0f, .rowPower = 0.0f,
                           .columnPower = 1.5f, .fromLastColumn = true};
constexpr cWave kTreeLeanY{.amplitude = -0.0075f, .rate = 1.5f, .perColumn = 0.12f, .lift = 1.0f, .rowPower = 0.0f,
                           .columnPower = 1.5f, .fromLastColumn = true};

// The light behind the door flickers every frame, the lamp's glow 25 times
// a second; both run on from visit to visit.
constexpr cLightTarget kDoorLight[] = {{CMP_DOOR_LIGHT}};
constexpr cLightTarget kLampGlow[] = {{CMP_LAMP_GLOW, 0.825f}};

constexpr cBuildRow kSky[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.jpg", .at = AtOrigin(), .size = Pixels(1024, 512),
                .flags = kLinear | kWrap},
    cScrollRow{.id = CMP_CLOUDS, .by = {210.0f, 0.0f}},
    cPictureRow{.id = CMP_BACK_UPPER, .picture = L"back0.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_LOWER, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_PANEL, .picture = L"puzzle0.png", .at = CentreAt(kPanelSpot.x, kPanelSpot.y),
                .click = EV_SCENE_40_PANEL_CLICK, .hover = EV_CURSOR_ZOOM, .hit = {0.4150f, 0.1323f, 0.5112f, -0.0601f}},
    cSparkleRow{.window = CMP_PANEL_SPARKLE, .target = CMP_PANEL, .at = kPanelSpot, .scale = 0.85f},
    cPictureRow{.id = CMP_DOOR_CLOSED, .picture = L"doorclosed.png", .at = CentreAt(0.2827f, 0.0812f)},
    cDoorRow{.id = CMP_DOOR, .hit = {0.1865f, 0.2737f, 0.3789f, -0.1113f}, .hover = EV_SCENE_40_DOOR_HOVER,
             .click = EV_SCENE_40_DOOR_CLICK, .closed = CMP_DOOR_CLOSED, .light = CMP_DOOR_LIGHT,
             .lightBit = BIT_DOOR_LIGHT, .sound = SND_DOOR, .volume = 1.0f, .cursor = EV_CURSOR_NORTH,
             .gotoEvent = EV_GOTO_SCENE_41},
    cPictureRow{.id = CMP_DOOR_LIGHT, .picture = L"light.png", .at = CentreAt(0.2827f, 0.0812f), .flags = kHidden},
    cFlickerRow{.lights = kDoorLight, .clock = eClock::Run},
    cPickupRow{.item = ITEM_CAPRICORN, .picture = L"capricorn_scene.png",
               .at = CentreAt(kCapricornSpot.x, kCapricornSpot.y)},
    cSparkleRow{.window = CMP_CAPRICORN_SPARKLE, .target = ITEM_CAPRICORN, .at = kCapricornSpot, .scale = 0.8f},
};
// Goes on in the menu that kSky opened, hence cInMenuRow and not a second cMenuRow. Each wave or
// scroll row comes after the row that makes its window, which it finds by id.
constexpr cBuildRow kFront[] = {
    cInMenuRow{kRoom},
    cMeshRow{.id = CMP_GRASS, .picture = L"grass.png", .grid = kGrid, .at = AtOrigin(512), .flags = kLinear},
    cMeshWaveRow{.id = CMP_GRASS, .x = kGrassLean, .clock = eClock::Run},
    cMeshRow{.id = CMP_TREE, .picture = L"tree.png", .grid = kGrid, .at = AtOrigin(-9), .flags = kLinear},
    cMeshWaveRow{.id = CMP_TREE, .x = kTreeLeanX, .y = kTreeLeanY, .clock = eClock::Run},
    cPictureRow{.id = CMP_LAMP_GLOW, .picture = L"light1.png", .at = CentreAt(0.1323f, 0.3518f), .flags = kAdditive},
    cFlickerRow{.lights = kLampGlow, .lamp = {.lastTerm = 1.0f}, .clock = eClock::Run, .every = 0.04f},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.5443f, -0.0541f),
                .flags = kHidden},
    cPictureRow{.id = CMP_FOG_STATIC, .picture = L"fog_static.png", .at = AtOrigin(256)},
    cPictureRow{.id = CMP_FOG, .picture = L"fog_moving.png", .at = AtOrigin(200), .size = Scaled(1.01f),
                .flags = kLinear | kWrap},
    cScrollRow{.id = CMP_FOG, .by = {3000.0f, 0.0f}},
};

constexpr cRainValues kRain{.look = {.emitterId = 1500000,
                                     .dropsPerSecond = 250,
                                     .drop = L"data/ui/drop0.png",
                                     .splashScale = 0.75f,
                                     .firstSplashId = 1600000,
                                     .splashTime = 0.25f,
                                     .splashLife = 0.6f,
                                     .dropAlpha = 0.3f,
                                     .splashAlpha = 0.45f},
                            .menu = kRoom,
                            .onEvent = EV_SCENE_40_RAIN_ON,
                            .offEvent = EV_SCENE_40_RAIN_OFF,
                            .soundVariant = 0};

// ---------------------------------------------------------------- what the bits restore

// The generator has run: the light behind the door is on for good. The
// panel shows how far the machine behind it got; finished, it takes no
// more clicks.
constexpr cEffect kPowered[] = {SceneStep(STEP_DOOR_LIGHT)};
constexpr cEffect kCartridgeIn[] = {SceneStep(STEP_PANEL_CARTRIDGE)};
constexpr cEffect kBalanced[] = {SceneStep(STEP_PANEL_SOLVED)};
constexpr cEffect kFinished[] = {SceneStep(STEP_PANEL_FINISHED), Disable(kRoom, CMP_PANEL)};
// The panel's three rules shut each other out as long as the bits are set in the order cartridge
// in, solved, star taken. With the first two set and the star still there, row two fails on its
// second condition, row three holds and the panel gets the solved picture. The generator's rule
// stands apart from them.
constexpr cBitRule kRules[] = {
    {IsSet(shared::kGeneratorRuns), {}, kPowered},
    {IsSet(shared::kBalanceCartridgeIn), IsClear(shared::kBalanceSolved), kCartridgeIn},
    {IsSet(shared::kBalanceSolved), IsClear(shared::kBalanceStarTaken), kBalanced},
    {IsSet(shared::kBalanceStarTaken), {}, kFinished},
};

// Half a second into a visit that finds the machine finished, once.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_40_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .needOf = shared::kBalanceStarTaken, .onActivate = 0.5f}};

constexpr cHintRow kHints[] = {{.notFound = ITEM_CAPRICORN, .menu = kRoom, .spot = kCapricornSpot}};

constexpr cIdRange kOwnIds[] = {{108433, 108435}, {108504, 108505}, {108944, 108944}};

constexpr cSceneValues kValues{
    .scene = LOCATION,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_38,
    .tracks = {SND_TRACK_RAZORS_EDGE, SND_TRACK_PUPPETEER, SND_TRACK_FALSE_CALM, -1, -1, -1},
    .ambience = SND_AMBIENCE_50_GENERATOR_YARD,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 4,
    .folder = L"data/scene40/",
    .mapQueryLine = 220,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

// A step named in kRules needs its row here to have an effect. The panel click needs no method: it
// is passed straight on as the event that opens scene 66.
const cHandlerRow cScene40::kHandlers[] = {
    OnStep(STEP_DOOR_LIGHT, &cScene40::PowerComes),
    OnStep(STEP_PANEL_CARTRIDGE, &cScene40::PanelWithCartridge),
    OnStep(STEP_PANEL_SOLVED, &cScene40::PanelSolved),
    OnStep(STEP_PANEL_FINISHED, &cScene40::PanelFinished),
    Relay(EV_SCENE_40_PANEL_CLICK, EV_GOTO_SCENE_66),
    On(EV_IDLE_TICK, &cScene40::Idle),
};

cScene40::cScene40() : cSceneCartridge(kValues, kHandlers), rain(*this, kRain) {
  // The panel while the machine behind it is not finished: with the
  // cartridge in, or with the cartridge found and not yet in.
  const auto panelDue = [this] {
    // Once the cartridge is in, the star bit alone decides, and whether the cartridge was found no
    // longer counts. Without this early return the hint would still be due after the star is taken
    // if the cartridge counts as found.
    if (Bit(shared::kBalanceCartridgeIn)) return !Bit(shared::kBalanceStarTaken);
    return Found(ITEM_CARTRIDGE);
  };
  // The test is handed over uncalled, so it reads the bits as they stand when the hint is asked
  // for. It holds a pointer to this scene and must not outlive it.
  hints.Add(panelDue, kRoom, kPanelSpot, eHintKind::Free);
}

void cScene40::BuildMenus() {
  // kSky has to come first because it opens the menu that the rain and kFront name. The rain goes
  // in before the grass, the tree and the fog.
  Build(kSky);
  rain.Build();
  Build(kFront);
}

// Touches no picture itself: it sets the bit that the door row in kSky names as its light bit. The
// step comes from a shared bit, so the generator's progress is turned here into a bit of this
// scene.
void cScene40::PowerComes() { SetOwnBit(BIT_DOOR_LIGHT); }

// CMP_PANEL must exist in the room's menu; when it is not a window, its texture is left as it is.
void cScene40::ShowPanel(const wchar_t* picture) {
  if (cWindow* w = Component(kRoom, CMP_PANEL)->AsWindow()) w->SetTexture(Tex(picture));
}

void cScene40::PanelWithCartridge() { ShowPanel(L"puzzle1.png"); }
// The picture numbers do not follow the progress: the panel starts with puzzle0, then shows
// puzzle1, puzzle3 when solved and puzzle2 when finished.
void cScene40::PanelSolved() { ShowPanel(L"puzzle3.png"); }
void cScene40::PanelFinished() { ShowPanel(L"puzzle2.png"); }

void cScene40::Idle() { AnswerIdleTick(); }

REGISTER_CARTRIDGE(cScene40, CART_SCENE_40)
