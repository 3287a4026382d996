/*
 * Builds a room and its close-up from constant tables and runs the short event chains that change
 * them. The rows create the components in drawing order, the rules turn saved bits into what is
 * shown, and the handler table sends events and scene steps to the methods. Opening the curtain
 * sets its bit at once and opens the way out one queue pass later. Either mount leads to
 * FanPlaced, which starts a timed chain (low fans, top fans, net) once both fan bits are set. A
 * later visit does not replay the chain: the effects marked OnRestore and the scene steps show
 * where it ended.
 */
#include "game/scenes/floor2_opening/cScene3.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene3;

namespace {

// These numbers join two tables: a SceneStep effect raises one and the OnStep row in kHandlers
// with the same number answers it. STEP_FANS_RUNNING, for example, goes from kFansRunning to
// FansRunning, so a new step needs an entry on both sides.
enum : int {
  STEP_CURTAIN_AT_REST = 1,
  STEP_FANS_RUNNING = 2,
  STEP_FANS_AT_REST = 3,
  STEP_BELLY_EMPTY = 4,
};

constexpr int kRoom = MENU_SCENE_3;
constexpr int kZoom = MENU_SCENE_3_NET_ZOOM;
// The same four ids are used in the room and in the close-up, so an emitter is identified only by
// menu and id together. AfterBuild starts both sets; ShowRoomDust touches the room's set alone.
constexpr int kDust[] = {CMP_DUST_LEFT, CMP_DUST_LEFT_MORE, CMP_DUST_RIGHT, CMP_DUST_RIGHT_MORE};

// Delays in seconds for the same radio line. This one serves a visit that begins with both fans in
// place, the next one the moment the second fan goes in, where the line has to wait for the fans
// and the net to appear first.
constexpr float kRadioOnActivate = 0.75f;
constexpr float kRadioAfterFans = 1.5f;

// ---------------------------------------------------------------- files

constexpr const wchar_t* kMote = L"data/ui/vane_ho_microparticle.png";

// The cones of light the motes are born in, narrow under each lamp and wide
// below it; each pair of emitters shares one.
constexpr Vec2 kZoomLeftCone[] = {{-0.3908f, 0.3f}, {-0.2708f, 0.3f}, {-0.1308f, -0.1f}, {-0.5308f, -0.1f}};
// The left cone mirrored about x = 0, with the corners still listed top left, top right, bottom
// right, bottom left. It widens from 0.12 at y = 0.3 to 0.4 at y = -0.1.
constexpr Vec2 kZoomRightCone[] = {{0.2708f, 0.3f}, {0.3908f, 0.3f}, {0.5308f, -0.1f}, {0.1308f, -0.1f}};
// A cone's bounding box equals the area and centre given to its Dust rows. Here x runs from
// -0.6861 to -0.1861 and y from -0.25 to 0.25, which is the area 0.5 by 0.5 around (-0.4361, 0).
// Move the cone and those two values together.
constexpr Vec2 kRoomLeftCone[] = {{-0.5161f, 0.25f}, {-0.3561f, 0.25f}, {-0.1861f, -0.25f}, {-0.6861f, -0.25f}};
constexpr Vec2 kRoomRightCone[] = {{0.3459f, 0.0f}, {0.4059f, 0.0f}, {0.4759f, -0.2f}, {0.2759f, -0.2f}};

// Dust in a lamp's light: the base size 0.003 to 0.0045 scaled at the start
// and the end, drifting down, bursting once a second.
constexpr cEmitterRow Dust(int id, Vec2 area, Vec2 centre, int rate, int burst, int most, float alpha, float grow,
                           float grown, Vec2 fall, std::span<const Vec2> cone) {
  // grow and grown scale the base size: 2.2 gives motes of 0.0066 to 0.0099 at birth, 2.3 gives
  // 0.0069 to 0.01035 at the end. fall is not a direction but the lowest and highest vertical
  // speed, both negative for a downward drift; there is no sideways speed. The cone is passed as a
  // span, so it must be an array that outlives the row, as the namespace constants do.
  return {.id = id, .picture = kMote, .area = area, .centre = centre, .life = {1.0f, 2.0f},
          .startSize = {0.003f * grow, 0.0045f * grow}, .endSize = {0.003f * grown, 0.0045f * grown},
          .speedMin = {0.0f, fall.x}, .speedMax = {0.0f, fall.y}, .fade = {0.25f, 0.25f}, .burstPeriod = 1.0f,
          .rate = rate, .burst = burst, .copies = 0, .maxParticles = most, .alpha = alpha, .flags = kLinear,
          .polygon = cone};
}

// The lamps of the room: one flicker with four sets of rates and bases.
constexpr cLampFlicker kLamp1{0.4f, 1.0f, 0.0f, {25.0f, 10.0f, 5.0f, 1.5f, 1.0f, 1.0f}};
constexpr cLampFlicker kLamp2{0.55f, 1.0f, 0.0f, {20.0f, 15.0f, 5.0f, 1.5f, 1.0f, 1.0f}};
constexpr cLampFlicker kLamp3{0.6f, 1.0f, 0.0f, {25.0f, 10.0f, 5.0f, 5.5f, 5.0f, 1.0f}};
constexpr cLampFlicker kLamp4{0.0f, 1.0f, 0.0f, {25.0f, 10.0f, 5.0f, 5.5f, 5.0f, 3.0f}};
// Lamps 13 and 14 shine in the close-up too. Their phase runs across visits;
// the first two take a new value every 0.04 s, the other two every 0.06 s.
constexpr cLightTarget kLampLights1[] = {{CMP_LAMP_1}};
// The second target names the close-up's menu, so one flicker row placed in the room drives the
// lamp in both views and the two brighten together.
constexpr cLightTarget kLampLights2[] = {{CMP_LAMP_2}, {CMP_ZOOM_LAMP_LEFT, 1.0f, MENU_SCENE_3_NET_ZOOM}};
constexpr cLightTarget kLampLights3[] = {{CMP_LAMP_3}, {CMP_ZOOM_LAMP_RIGHT, 1.0f, MENU_SCENE_3_NET_ZOOM}};
constexpr cLightTarget kLampLights4[] = {{CMP_LAMP_5}};

// The closed curtain ripples, more towards its lower right: it leans
// sideways and bends in depth.
constexpr cMeshWaveRow kCurtainRipple{
    .id = CMP_CURTAIN_MESH,
    .x = {.amplitude = 0.01f, .rate = 1.0f, .perColumn = 0.02f, .lift = 1.0f, .rowPower = 2.0f, .columnPower = 2.0f},
    .z = {.amplitude = 0.03f, .rate = 3.0f, .perColumn = 0.2f, .phase = 1.0f, .rowPower = 4.0f, .columnPower = 2.0f}};

// Left, top, right, bottom, with y growing upwards. The curtain and the exit share this rectangle,
// so just one of them may take clicks at a time: the exit is built disabled, and opening the
// curtain disables the curtain before the exit is enabled.
constexpr Rect4f kCurtainHit{-0.3255f, 0.1571f, -0.1601f, -0.1571f};
// Centred on kNetPlace and as large as the net's picture: 78 pixels match a width of 0.1172, about
// 0.0015 units a pixel. If the net's place or size changes, this rectangle has to follow.
constexpr Rect4f kNetHit{-0.0819f, 0.0819f, 0.0353f, -0.0128f};
// Shared by the rippling mesh and the opening flipbook, as is the size below, so the cloth does
// not jump when OpenCurtain swaps one for the other.
constexpr cPlace kCurtainPlace = CentreAt(-0.2428f, 0.0f);
constexpr cSize kCurtainSize = Pixels(110, 209);
constexpr cPlace kNetPlace = CentreAt(-0.0233f, 0.0346f);

// ---------------------------------------------------------------- the menus, in drawing order

constexpr cBuildRow kRows[] = {
    // The net close-up.
    cMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_BACK, .picture = L"zoomback.jpg", .at = OnPixel(512, 330), .size = Pixels(679, 506)},
    cPictureRow{.id = CMP_ZOOM_CURTAIN, .picture = L"zoomcurtain.png", .at = CentreAt(-0.4f, 0.05f),
                .flags = kHidden},
    cSlotRow{.id = CMP_LEFT_MOUNT, .hit = {-0.2188f, 0.2007f, -0.103f, 0.097f}, .click = EV_SCENE_3_LEFT_MOUNT,
             .item = ITEM_FAN_OF_SCENE_60, .hint = L"hint1", .sound = SND_SCENE_3_LEFT_FAN, .bit = BIT_LEFT_FAN,
             .use = eItemUse::Used, .returnItem = ITEM_FAN_OF_SCENE_6, .returnHint = L"hint2"},
    cSparkleRow{.window = SPARKLE_LEFT_MOUNT, .target = CMP_LEFT_MOUNT, .at = {-0.1586f, 0.1496f}},
    cSlotRow{.id = CMP_RIGHT_MOUNT, .hit = {0.0293f, 0.2278f, 0.1541f, 0.106f}, .click = EV_SCENE_3_RIGHT_MOUNT,
             .item = ITEM_FAN_OF_SCENE_6, .hint = L"hint0", .sound = SND_SCENE_3_RIGHT_FAN,
             .bit = BIT_RIGHT_FAN, .use = eItemUse::Used, .returnItem = ITEM_FAN_OF_SCENE_60,
             .returnHint = L"hint2"},
    cSparkleRow{.window = SPARKLE_RIGHT_MOUNT, .target = CMP_RIGHT_MOUNT, .at = {0.091f, 0.1661f}},
    cPictureRow{.id = CMP_LEFT_FAN_IN, .picture = L"leftin.png", .at = CentreAt(-0.1609f, 0.1489f), .flags = kHidden},
    cPictureRow{.id = CMP_RIGHT_FAN_IN, .picture = L"rightin.png", .at = CentreAt(0.0917f, 0.1669f), .flags = kHidden},
    cGridFlipbookRow{.id = CMP_TOP_FANS_RUN, .picture = L"topfans_anim.png", .count = 5, .cellWidth = 512,
                     .cellHeight = 128, .duration = 0.7f, .at = CentreAt(-0.0323f, 0.2484f), .size = Pixels(320, 80),
                     .flags = kHidden},
    cPictureRow{.id = CMP_BELLY_BACK, .picture = L"bellyback.png", .at = kNetPlace, .size = Pixels(96, 80),
                .flags = kHidden},
    cPickupRow{.item = ITEM_NET, .picture = L"bellynet.png", .at = kNetPlace, .size = Pixels(78, 63),
               .flags = kHidden | kDisabled, .click = EV_SCENE_3_TAKE_NET, .hit = kNetHit,
               .takenBit = BIT_NET_TAKEN, .clearMinigame = 0, .closeCloseUp = true},
    cSparkleRow{.window = CMP_NET_SPARKLE, .target = ITEM_NET, .at = {-0.0293f, 0.0323f}, .postNow = false},
    cGridFlipbookRow{.id = CMP_BELLY_FILLING, .picture = L"belly_anim.png", .count = 4, .cellWidth = 128,
                     .cellHeight = 64, .duration = 0.4f, .at = CentreAt(-0.0233f, -0.0441f), .size = Pixels(96, 48),
                     .flags = kHidden},
    cGridFlipbookRow{.id = CMP_LOW_FANS_RUN, .picture = L"lowfans_anim.png", .count = 4, .cellWidth = 512,
                     .cellHeight = 256, .duration = 0.4f, .at = CentreAt(-0.0323f, -0.1353f), .size = Pixels(320, 120),
                     .flags = kHidden},
    cPictureRow{.id = CMP_ZOOM_LAMP_LEFT, .picture = L"zlight0.png", .at = CentreAt(-0.3308f, 0.2556f), .size = Scaled(2.0f),
                .flags = kLinear},
    cPictureRow{.id = CMP_ZOOM_LAMP_RIGHT, .picture = L"zlight1.png", .at = CentreAt(0.3308f, 0.2556f), .size = Scaled(2.0f),
                .flags = kLinear},
    Dust(CMP_DUST_LEFT, {0.4f, 0.4f}, {-0.3308f, 0.1f}, 70, 30, 768, 0.3f, 2.2f, 2.3f, {-0.008f, -0.005f}, kZoomLeftCone),
    Dust(CMP_DUST_LEFT_MORE, {0.4f, 0.4f}, {-0.3308f, 0.1f}, 10, 5, 256, 0.9f, 2.2f, 2.3f, {-0.008f, -0.005f}, kZoomLeftCone),
    Dust(CMP_DUST_RIGHT, {0.4f, 0.4f}, {0.3308f, 0.1f}, 70, 30, 768, 0.3f, 2.2f, 2.3f, {-0.008f, -0.005f}, kZoomRightCone),
    Dust(CMP_DUST_RIGHT_MORE, {0.4f, 0.4f}, {0.3308f, 0.1f}, 10, 5, 256, 0.9f, 2.2f, 2.3f, {-0.008f, -0.005f}, kZoomRightCone),
    cPictureRow{.id = CMP_ZOOM_DARKEN, .picture = L"zdarken.png", .at = OnPixel(512, 330), .size = Pixels(1024, 512),
                .flags = kLinear},
    cFrameRow{690, 520},

    // The room.
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin(), .size = Pixels(1024, 768)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(0.4662f, 0.2105f),
                .flags = kHidden},
    cGridFlipbookRow{.id = CMP_CURTAIN, .picture = L"curtain_anim.png", .count = 4, .cellWidth = 128,
                     .cellHeight = 256, .duration = 0.3f, .at = kCurtainPlace, .size = kCurtainSize, .flags = kHidden,
                     .reverse = true, .click = EV_SCENE_3_OPEN_CURTAIN, .hover = EV_CURSOR_HAND, .hit = kCurtainHit},
    cMeshRow{.id = CMP_CURTAIN_MESH, .picture = L"curtainmesh.png", .grid = cScene3::kCurtainGrid, .at = kCurtainPlace,
             .size = kCurtainSize, .flags = kLinear},
    kCurtainRipple,
    cHotspotRow{.id = CMP_EXIT, .hit = kCurtainHit, .click = EV_GOTO_SCENE_4, .hover = EV_CURSOR_NORTHWEST,
                .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_CURTAIN, .target = CMP_CURTAIN, .at = {-0.2398f, -0.0008f}},
    cPickupRow{.item = ITEM_MOSAIC_PART, .picture = L"mosaicpart.png", .at = CentreAt(0.3556f, -0.23f),
               .size = Pixels(58, 43), .click = EV_SCENE_3_TAKE_MOSAIC_PART, .hit = {0.312f, -0.1977f, 0.3992f, -0.2624f}},
    cSparkleRow{.window = SPARKLE_MOSAIC_PART, .target = ITEM_MOSAIC_PART, .at = {0.3556f, -0.2338f}},
    cPictureRow{.id = CMP_TOP_FANS, .picture = L"topfans0.png", .at = CentreAt(0.0557f, 0.2556f)},
    cPictureRow{.id = CMP_BELLY, .picture = L"mainbellynet.png", .at = CentreAt(0.0557f, 0.0451f), .flags = kHidden},
    cPictureRow{.id = CMP_LEFT_LOW_FAN, .picture = L"left_lowfans0.png", .at = CentreAt(-0.0406f, -0.1203f),
                .flags = kHidden},
    cPictureRow{.id = CMP_RIGHT_LOW_FAN, .picture = L"right_lowfans0.png", .at = CentreAt(0.1504f, -0.1203f),
                .flags = kHidden},
    cHotspotRow{.id = CMP_ZOOM_SPOT, .hit = {-0.112f, 0.3255f, 0.2233f, -0.1812f}, .click = EV_SCENE_3_OPEN_NET_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_ZOOM_SPOT, .target = CMP_ZOOM_SPOT, .at = {0.0549f, 0.0729f}},
    cPictureRow{.id = CMP_LAMP_2, .picture = L"light1.png", .at = CentreAt(-0.5263f, 0.3007f)},
    cPictureRow{.id = CMP_LAMP_3, .picture = L"light2.png", .at = CentreAt(0.5263f, 0.3007f)},
    cPictureRow{.id = CMP_LAMP_4, .picture = L"light3.png", .at = CentreAt(0.0557f, 0.4511f)},
    cPictureRow{.id = CMP_LAMP_5, .picture = L"light4.png", .at = CentreAt(0.3759f, -0.0752f), .flags = kAdditive},
    cPictureRow{.id = CMP_LAMP_1, .picture = L"light0.png", .at = CentreAt(-0.4361f, -0.0752f)},
    cFlickerRow{.lights = kLampLights1, .lamp = kLamp1, .clock = eClock::Run, .every = 0.04f},
    cFlickerRow{.lights = kLampLights2, .lamp = kLamp2, .clock = eClock::Run, .every = 0.04f},
    cFlickerRow{.lights = kLampLights3, .lamp = kLamp3, .clock = eClock::Run, .every = 0.06f},
    cFlickerRow{.lights = kLampLights4, .lamp = kLamp4, .clock = eClock::Run, .every = 0.06f},
    Dust(CMP_DUST_LEFT, {0.5f, 0.5f}, {-0.4361f, 0.0f}, 120, 50, 768, 0.3f, 2.2f, 2.3f, {-0.008f, -0.005f}, kRoomLeftCone),
    Dust(CMP_DUST_LEFT_MORE, {0.5f, 0.5f}, {-0.4361f, 0.0f}, 15, 6, 768, 0.9f, 2.2f, 2.3f, {-0.008f, -0.005f}, kRoomLeftCone),
    Dust(CMP_DUST_RIGHT, {0.2f, 0.2f}, {0.3759f, -0.1f}, 30, 10, 256, 0.3f, 2.0f, 2.1f, {-0.006f, -0.003f}, kRoomRightCone),
    Dust(CMP_DUST_RIGHT_MORE, {0.2f, 0.2f}, {0.3759f, -0.1f}, 4, 2, 256, 0.9f, 2.0f, 2.1f, {-0.006f, -0.003f}, kRoomRightCone),
    cPictureRow{.id = CMP_DARKEN, .picture = L"darken.png", .at = OnPixel(512, 512), .size = Pixels(1026, 1026),
                .flags = kLinear},
};

// ---------------------------------------------------------------- what the bits restore

constexpr cEffect kCurtainOpen[] = {
    Hide(kRoom, CMP_CURTAIN_MESH),       Show(kRoom, CMP_CURTAIN),
    Disable(kRoom, CMP_CURTAIN),         Show(kZoom, CMP_ZOOM_CURTAIN),
    Enable(kRoom, CMP_EXIT).OnRestore(), SceneStep(STEP_CURTAIN_AT_REST).OnRestore(),
};
// Neither effect is marked OnRestore, so the fan appears in the close-up and in the room as soon
// as its bit is set, and again on a later visit.
constexpr cEffect kRightFan[] = {Show(kZoom, CMP_RIGHT_FAN_IN), Show(kRoom, CMP_RIGHT_LOW_FAN)};
constexpr cEffect kLeftFan[] = {Show(kZoom, CMP_LEFT_FAN_IN), Show(kRoom, CMP_LEFT_LOW_FAN)};
// With both fans in, the fans run and the belly fills: the action plays it,
// a later visit shows where it ended.
constexpr cEffect kFansRunning[] = {
    SceneStep(STEP_FANS_RUNNING),
    Show(kZoom, CMP_TOP_FANS_RUN).OnRestore(),
    Show(kZoom, CMP_LOW_FANS_RUN).OnRestore(),
    Show(kZoom, CMP_BELLY_BACK).OnRestore(),
    Show(kZoom, ITEM_NET).OnRestore(),
    Enable(kZoom, ITEM_NET).OnRestore(),
    Show(kZoom, CMP_BELLY_FILLING).OnRestore(),
    Show(kRoom, CMP_BELLY).OnRestore(),
    SceneStep(STEP_FANS_AT_REST).OnRestore(),
};
// Taking the net closes off the close-up's opener and leaves the belly in view with its empty
// picture. Nothing here waits for a later visit, so it applies at the moment of taking too.
constexpr cEffect kNetTaken[] = {Disable(kRoom, CMP_ZOOM_SPOT), Show(kRoom, CMP_BELLY), SceneStep(STEP_BELLY_EMPTY)};

// A rule holds when both of its conditions do; {} leaves the second one open. With the right fan
// in and the left one missing, just kRightFan applies. When the left bit follows, kLeftFan and
// kFansRunning hold as well, and because the fourth rule tests both bits, the order in which the
// fans go in does not matter.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_CURTAIN_OPEN), {}, kCurtainOpen},
    {IsSet(BIT_RIGHT_FAN), {}, kRightFan},
    {IsSet(BIT_LEFT_FAN), {}, kLeftFan},
    {IsSet(BIT_RIGHT_FAN), IsSet(BIT_LEFT_FAN), kFansRunning},
    {IsSet(BIT_NET_TAKEN), {}, kNetTaken},
};

// ---------------------------------------------------------------- hints

// The room's opener of the close-up, where every fan step begins.
constexpr Vec2 kZoomOpener{0.0609f, 0.0624f};

// A fan's hint has two targets: the opener while the player is in the room and, inside the
// close-up, a point within the mount that accepts that fan. The stage after both fans are in has
// no row here; the constructor adds it as a test on the bits.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_MOSAIC_PART, .menu = kRoom, .spot = {0.3511f, -0.2293f}},
    {.found = ITEM_FAN_OF_SCENE_60, .notUsed = ITEM_FAN_OF_SCENE_60, .menu = kRoom, .spot = kZoomOpener, .free = true,
     .closeUp = kZoom, .inside = {-0.1646f, 0.1511f}},
    {.found = ITEM_FAN_OF_SCENE_6, .notUsed = ITEM_FAN_OF_SCENE_6, .menu = kRoom, .spot = kZoomOpener, .free = true,
     .closeUp = kZoom, .inside = {0.091f, 0.1706f}},
};

// Once both fans run: at 1.5 s after the second went in, or on a later visit.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_3_RADIO_CHECK, .line = LINE_FANS, .playedBit = BIT_RADIO_PLAYED,
                                 .needBit = BIT_RIGHT_FAN, .alsoBit = BIT_LEFT_FAN, .onActivate = kRadioOnActivate}};

// A range gives its first and last id, both included, so a single id is written twice.
constexpr cIdRange kOwnIds[] = {{108342, 108357}, {108912, 108912}, {kZoom, kZoom}};

// Designated initialisers must follow the order in which cSceneValues declares its members, or the
// build fails; a member left out keeps its default.
constexpr cSceneValues kValues{
    .scene = 3,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_0,
    .ambience = SND_AMBIENCE_59_THEATER,
    .leaveSound = 0,
    .folder = L"data/scene3/",
    .mapQueryLine = 650,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 1.0f, 0.9f},
    .frame = {.firstComponentId = CMP_DIALOG_FRAME_BASE, .centerX = 512, .centerY = 330, .decorTopLeft = true,
              .decorBottomRight = true},
    .rows = kRows,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

// The two mounts are relayed to one event, so FanPlaced does not have to know which fan arrived
// and judges by the bits instead.
const cHandlerRow cScene3::kHandlers[] = {
    On(EV_CLOSE_CLOSEUP, &cScene3::CloseUpClosed),
    On(EV_SCENE_3_OPEN_CURTAIN, &cScene3::OpenCurtain),
    On(EV_SCENE_3_CURTAIN_OPENED, &cScene3::CurtainOpened),
    On(EV_SCENE_3_OPEN_NET_ZOOM, &cScene3::OpenNetZoom),
    Relay(EV_SCENE_3_LEFT_MOUNT, EV_SCENE_3_FAN_PLACED),
    Relay(EV_SCENE_3_RIGHT_MOUNT, EV_SCENE_3_FAN_PLACED),
    On(EV_SCENE_3_FAN_PLACED, &cScene3::FanPlaced),
    On(EV_SCENE_3_START_LOW_FANS, &cScene3::StartLowFans),
    On(EV_SCENE_3_START_TOP_FANS, &cScene3::StartTopFans),
    On(EV_SCENE_3_SHOW_NET, &cScene3::ShowNet),
    OnStep(STEP_CURTAIN_AT_REST, &cScene3::CurtainAtRest),
    OnStep(STEP_FANS_RUNNING, &cScene3::FansRunning),
    OnStep(STEP_FANS_AT_REST, &cScene3::FansAtRest),
    OnStep(STEP_BELLY_EMPTY, &cScene3::BellyEmpty),
};

// The test captures the scene itself, so it reads the bits as they stand when a hint is asked for,
// not as they were at construction.
cScene3::cScene3() : cSceneCartridge(kValues, kHandlers) {
  // Both fans run and the net still hangs in the belly.
  hints.AddCloseUp([this] { return Bit(BIT_RIGHT_FAN) && Bit(BIT_LEFT_FAN) && !Found(ITEM_NET); }, kRoom, kZoomOpener,
                   kZoom, Vec2(-0.0308f, 0.0308f));
}

// ---------------------------------------------------------------- Load and Activate

void cScene3::AfterBuild() {
  // The close-up's background shows one rectangle of its picture.
  if (cTexture* back = Tex(L"zoomback.jpg"); back && back->GetWidth() > 0 && back->GetHeight() > 0) {
    const float w = float(back->GetWidth()), h = float(back->GetHeight());
    // The rectangle is 172 to 851 by 3 to 509 in the picture's pixels, that is 679 by 506, the
    // size CMP_ZOOM_BACK is drawn at, so it is not stretched. Dividing by the real size turns it
    // into texture coordinates: in a picture 1024 wide, u0 would be 172 / 1024 = 0.168. The limit
    // of 1 keeps the right and lower edges inside a smaller picture.
    const float u0 = 172.0f / w, v0 = 3.0f / h, u1 = std::min(851.0f / w, 1.0f), v1 = std::min(509.0f / h, 1.0f);
    iGUIComponent* picture = Component(kZoom, CMP_ZOOM_BACK);
    // The corners go bottom left, top left, bottom right, top right. v1 is the lower edge because
    // v grows downwards in the picture; another order would flip or twist it.
    picture->SetTexCoord(0, Vec2(u0, v1));
    picture->SetTexCoord(1, Vec2(u0, v0));
    picture->SetTexCoord(2, Vec2(u1, v1));
    picture->SetTexCoord(3, Vec2(u1, v0));
  }
  // Both sets are started once, here. Opening and closing the close-up afterwards changes
  // visibility and does not start or stop an emitter.
  for (int menu : {kRoom, kZoom})
    for (int id : kDust) Emitter(menu, id)->Start();
}

// ---------------------------------------------------------------- the bits' steps

void cScene3::CurtainAtRest() {
  // The flipbook's row plays its four frames in reverse, so the opening ends on frame 0. A later
  // visit keeps that one frame, and the curtain stands open without moving.
  cAnimatedWindowUV2* curtain = GridFlipbook(kRoom, CMP_CURTAIN);
  curtain->ClearFrames();
  curtain->AddFrame(0, 1);
}

// Swaps the room's still pictures for those of the running fans. The step is raised when the
// second fan's bit is set and again on a later visit. The casts are unchecked, so these ids must
// keep naming cWindow components.
void cScene3::FansRunning() {
  static_cast<cWindow*>(Component(kRoom, CMP_TOP_FANS))->SetTexture(Tex(L"topfans1.png"));
  static_cast<cWindow*>(Component(kRoom, CMP_LEFT_LOW_FAN))->SetTexture(Tex(L"left_lowfans1.png"));
  static_cast<cWindow*>(Component(kRoom, CMP_RIGHT_LOW_FAN))->SetTexture(Tex(L"right_lowfans1.png"));
}

void cScene3::FansAtRest() {
  // The second number is the last frame, one less than the count in the flipbook's row: 5 frames
  // give 4, 4 frames give 3. A changed count has to be carried over here.
  for (auto [id, last] :
       {std::pair{CMP_TOP_FANS_RUN, 4}, std::pair{CMP_BELLY_FILLING, 3}, std::pair{CMP_LOW_FANS_RUN, 3}}) {
    cAnimatedWindowUV2* book = GridFlipbook(kZoom, id);
    book->ClearFrames();
    book->AddFrame(last, 1);
  }
}

// kNetTaken shows the belly before it raises this step, so the picture is swapped on a component
// that is already in view.
void cScene3::BellyEmpty() { static_cast<cWindow*>(Component(kRoom, CMP_BELLY))->SetTexture(Tex(L"mainbelly.png")); }

// ---------------------------------------------------------------- events

void cScene3::ShowRoomDust(bool shown) {
  for (int id : kDust) Emitter(kRoom, id)->SetVisible(shown);
}

// The counterpart of the hiding in OpenNetZoom; without it the room would stay without dust once
// the close-up had been opened.
void cScene3::CloseUpClosed() { ShowRoomDust(true); }

void cScene3::OpenCurtain() {
  RestartSound(SND_SCENE_3_CURTAIN);
  // The mesh is the closed cloth and lies where the flipbook plays, so it has to go or it would
  // cover the opening.
  Component(kRoom, CMP_CURTAIN_MESH)->SetVisible(false);
  GridFlipbook(kRoom, CMP_CURTAIN)->Restart();  // backwards: it comes to rest open
  SetOwnBit(BIT_CURTAIN_OPEN);                  // shown, disabled; the close-up's curtain too
  // The exit lies under the same rectangle as the curtain. Waiting one pass lets the click that
  // opened the curtain finish before the exit can take one.
  Post(EV_SCENE_3_CURTAIN_OPENED).NextPass();
}

void cScene3::CurtainOpened() { Component(kRoom, CMP_EXIT)->SetEnabled(true); }

void cScene3::OpenNetZoom() {
  EntryRemark(BIT_REMARK_CHANCE, 0.5f);
  // Sets the map mark with index 0, the one the net's pickup row names in clearMinigame, so taking
  // the net removes it.
  Record()->SetMapMinigame(0);
  OpenCloseUp(kZoom);  // a held item stays held
  ShowRoomDust(false);
  // The net's sparkle row has postNow switched off, so the sparkle is posted by hand: here at each
  // opening and in ShowNet when the net first appears.
  PostSparkleOf(kZoom, CMP_NET_SPARKLE);
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_NET).After(0.5f);
}

void cScene3::FanPlaced() {
  if (!Bit(BIT_RIGHT_FAN) || !Bit(BIT_LEFT_FAN)) return;  // one fan: its bit's rule showed it
  // Counted from the second fan, the low fans start at 0.3 s, the top fans at 0.4 s, the net shows
  // at 0.4 + 0.5 = 0.9 s and the radio check comes at 1.5 s.
  Post(EV_SCENE_3_START_LOW_FANS).After(0.3f);
  Post(EV_SCENE_3_START_TOP_FANS).After(0.4f);
  RestartSound(SND_SCENE_3_FANS_RUN);
  Post(EV_SCENE_3_RADIO_CHECK).After(kRadioAfterFans);
}

void cScene3::StartLowFans() {
  cAnimatedWindowUV2* fans = GridFlipbook(kZoom, CMP_LOW_FANS_RUN);
  fans->SetVisible(true);
  fans->Restart();
}

void cScene3::StartTopFans() {
  cAnimatedWindowUV2* fans = GridFlipbook(kZoom, CMP_TOP_FANS_RUN);
  fans->SetVisible(true);
  fans->Restart();
  // The net is timed from the top fans, not from the placing, so it keeps its distance if their
  // own delay changes.
  Post(EV_SCENE_3_SHOW_NET).After(0.5f);
}

void cScene3::ShowNet() {
  // ShowNet and the two start methods do live what the OnRestore entries of kFansRunning do on a
  // later visit. A component added to one side belongs in the other too, or the two visits will
  // look different.
  Component(kZoom, CMP_BELLY_BACK)->SetVisible(true);
  Component(kZoom, ITEM_NET)->SetVisible(true)->SetEnabled(true);
  Component(kRoom, CMP_BELLY)->SetVisible(true);
  cAnimatedWindowUV2* belly = GridFlipbook(kZoom, CMP_BELLY_FILLING);
  belly->SetVisible(true);
  belly->Restart();
  PostSparkleOf(kZoom, CMP_NET_SPARKLE);
}

REGISTER_CARTRIDGE(cScene3, cScene3::CART_SCENE_3)
