#include "game/scenes/floor2_corridor/cScene13.h"

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cMesh.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/SceneStrips.h"
#include "game/scenes/common/SceneWeather.h"
#include "game/state/SceneRegistry.h"

namespace {

enum : int {
  EV_GOTO_SCENE_11 = 110082,
  EV_GOTO_SCENE_14 = 110088,

  // The yard's own events: 110507 to 110521, the rain's 108371 and 108372,
  // the radio line's 108898 and the leaves' 1164831.
  EV_SCENE_13_DOOR_CLICK = 110507,
  EV_SCENE_13_OPEN_WATER_ZOOM = 110508,
  EV_SCENE_13_VALVE_SOCKET_CLICK = 110510,
  EV_SCENE_13_VALVE_CLICK = 110511,
  EV_SCENE_13_WATER_FLOW = 110512,
  EV_SCENE_13_WATER_RISE = 110513,
  EV_SCENE_13_SHIMMER_A = 110514,
  EV_SCENE_13_SHIMMER_B = 110515,
  EV_SCENE_13_DOOR_HOVER = 110516,
  EV_SCENE_13_WATER_RISEN = 110517,
  EV_SCENE_13_BROOCH_CLICK = 110518,
  EV_SCENE_13_START_PLANT_SWAY = 110519,
  EV_SCENE_13_PLANT_SWAY_TICK = 110520,
  EV_SCENE_13_DRIPS_OFF = 110521,
  EV_SCENE_13_RAIN_ON = 108371,
  EV_SCENE_13_RAIN_OFF = 108372,
  EV_SCENE_13_RADIO_LINE = 108898,
  EV_SCENE_13_LEAVES = 1164831,

  ITEM_MASK = 213,
  ITEM_BROOCH = 273,
  ITEM_HANDLE_WHEEL = 291,

  SND_DOOR = 243,
  SND_WHEEL_FITTED = 244,
  SND_VALVE = 245,
  SND_OUT_OF_REACH = 246,
  SND_AMBIENCE_17_GREENHOUSE_GIRL_FLOWER = 105016,

  RADIO_LINE = 10022,
  JOURNAL_ENTRY = 13,
  RAIN_SOUND_VARIANT = 1,

  // Components of the yard.
  CMP_DOOR = 1,
  CMP_STREAM = 9,
  CMP_SKY = 10,
  CMP_BACK = 11,
  CMP_CLOSED_DOOR = 13,
  CMP_OPEN_DOOR = 14,
  CMP_WHEEL = 15,
  CMP_RADIO_LIGHT = 16,
  CMP_PLANT_BIG = 17,
  CMP_PLANT_LEFT = 18,
  CMP_PLANT_SMALL = 19,
  CMP_OUTLET = 20,
  // Components of the water close-up.
  CMP_WATER_A = 12,
  CMP_WATER_B = 13,
  CMP_BRICK = 14,
  CMP_BRICK_WET_A = 15,
  CMP_BRICK_WET_B = 16,
  CMP_WATER_STRING = 17,
  CMP_STRING_END = 18,
  CMP_VALVE = 20,
  CMP_SOCKET = 21,
  CMP_SMALL_DROPS = 38,
  CMP_LARGE_DROPS = 41,
  CMP_STRING_MESH = 3017,
  CMP_BROOCH_LOW = 1273,
  CMP_BROOCH_RISEN = 2273,
  CMP_VALVE_SPARKLE = 1020,

  STEP_BROOCH_RISEN = 1,
  STEP_GROUP_UP = 2,
};

constexpr int kRoom = cScene13::MENU_SCENE_13;
constexpr int kZoom = cScene13::MENU_SCENE_13_WATER_ZOOM;
constexpr int kMapQueryLine = 388;

constexpr float kRiseSeconds = 10.0f;
constexpr float kLowered = 0.1f;  // the water-level group is built this much below its drawn place
constexpr float kRise = 0.12f;
// The water-level group: the water, the floating brick, the streams and the brooch.
constexpr int kWaterGroup[] = {CMP_WATER_A,     CMP_WATER_B,      CMP_BRICK,      CMP_BRICK_WET_A,
                               CMP_BRICK_WET_B, CMP_WATER_STRING, CMP_STRING_END, ITEM_BROOCH};
constexpr Rect4f kBroochRisenHit{-0.1857f, 0.1030f, -0.0188f, 0.0143f};

// ---------------------------------------------------------------- files

constexpr cSceneSound kSounds[] = {{SND_DOOR}, {SND_WHEEL_FITTED}, {SND_VALVE}, {SND_OUT_OF_REACH}};

constexpr cScenePicture kPictures[] = {
    {L"broch.png"},          {L"sky.jpg"},          {L"back0.png"},           {L"back1.png"},
    {L"closedDoor.png"},     {L"openedDoor.png"},   {L"valve.png"},           {L"radio_greeLight.png"},
    {L"plantBig.png"},       {L"plantLeft.png"},    {L"plantSmall.png"},      {L"mask.png"},
    {L"maskInv.png"},        {L"z_back0.png"},      {L"z_back1.png"},         {L"z_waterF0.png"},
    {L"z_waterF1.png"},      {L"z_woodBrick.png"},  {L"z_woodBrickWetF0.png"}, {L"z_woodBrickWetF1.png"},
    {L"p_broch.png"},        {L"z_grill.png"},      {L"z_waterString.png"},   {L"z_waterStringEnd.png"},
    {L"z_waterMask.png"},    {L"valveAnim.png", L"valveAnim.xml"},            {L"overWaterString.png"},
    {L"drop.png"},           {L"l0.png"},           {L"l1.png"},              {L"l2.png"},
    {L"l3.png"},             {L"l4.png"},           {L"l5.png"},              {L"l6.png"},
    {L"l7.png"},             {L"l8.png"},           {L"l9.png"},              {L"victim.jpg"},
    {L"victim1.jpg"},        {L"victim_blur.jpg"},  {L"victim_blur1.jpg"},    {L"water_scene.png"},
};

// ---------------------------------------------------------------- the yard, in drawing order

// The door to location 14 stands open under the pointer and while the
// player leaves through it.
constexpr cDoorRow kDoor{.id = CMP_DOOR, .hit = {-0.3090f, 0.0519f, -0.1060f, -0.2879f},
                         .hover = EV_SCENE_13_DOOR_HOVER, .click = EV_SCENE_13_DOOR_CLICK,
                         .pictures = {CMP_OPEN_DOOR, -1, -1}, .closed = CMP_CLOSED_DOOR, .sound = SND_DOOR,
                         .volume = 1.0f, .cursor = EV_CURSOR_NORTHWEST, .gotoEvent = EV_GOTO_SCENE_14};

// Up to the sky; the rain comes next (BuildMenus).
constexpr cBuildRow kRoomSky[] = {
    cMenuRow{kRoom},
    kDoor,
    cPictureRow{.id = CMP_SKY, .picture = L"sky.jpg", .at = AtOrigin(), .flags = kLinear},
};

// Up to the mask; the leaves come next.
constexpr cBuildRow kRoomMiddle[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back0.png", .at = AtOrigin(), .click = EV_OPEN_VICTIM_ZOOM,
                .hover = EV_CURSOR_ZOOM},
    cPictureRow{.id = 12, .picture = L"back1.png", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_STREAM, .picture = L"water_scene.png", .at = CentreAt(0.5931f, -0.1270f),
                .size = Pixels(5, 34), .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_CLOSED_DOOR, .picture = L"closedDoor.png", .at = At(-0.3045f, 0.0624f)},
    cPictureRow{.id = CMP_OPEN_DOOR, .picture = L"openedDoor.png", .at = At(-0.2654f, 0.0609f), .flags = kHidden},
    cPictureRow{.id = CMP_WHEEL, .picture = L"valve.png", .at = At(0.6142f, -0.0398f), .flags = kHidden},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_greeLight.png", .at = CentreAt(0.2729f, 0.2143f),
                .flags = kAdditive | kLinear | kHidden},
    cPickupRow{.item = ITEM_MASK, .picture = L"mask.png", .at = At(-0.1210f, -0.3616f)},
};

constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_PLANT_BIG, .picture = L"plantBig.png", .at = CentreAt(0.4578f, 0.3180f), .flags = kLinear},
    cPictureRow{.id = CMP_PLANT_LEFT, .picture = L"plantLeft.png", .at = CentreAt(-0.6939f, 0.2924f),
                .flags = kLinear},
    cPictureRow{.id = CMP_PLANT_SMALL, .picture = L"plantSmall.png", .at = CentreAt(-0.6894f, 0.1195f),
                .flags = kLinear},
    cSparkleRow{.window = 1213, .target = ITEM_MASK, .at = {-0.0624f, -0.3857f}},
    cHotspotRow{.id = CMP_OUTLET, .hit = {0.3992f, 0.0203f, 0.7675f, -0.3180f}, .click = EV_SCENE_13_OPEN_WATER_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 1020, .target = CMP_OUTLET, .at = {0.6067f, -0.1496f}},
};

// ---------------------------------------------------------------- the water close-up

// Up to the streams' end; the group is lowered there (BuildWaterZoom).
constexpr cBuildRow kZoomBack[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = 10, .picture = L"z_back0.png", .at = At(-0.4819f, 0.4819f)},
    cPictureRow{.id = 11, .picture = L"z_back1.png", .at = At(0.2879f, 0.4819f)},
    cPictureRow{.id = CMP_WATER_A, .picture = L"z_waterF0.png", .at = At(-0.4022f, 0.2173f), .flags = kLinear,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_WATER_B, .picture = L"z_waterF1.png", .at = At(-0.4022f, 0.2173f), .flags = kLinear},
    cPictureRow{.id = CMP_BRICK, .picture = L"z_woodBrick.png", .at = At(-0.1977f, 0.1270f), .flags = kLinear},
    cPictureRow{.id = CMP_BRICK_WET_A, .picture = L"z_woodBrickWetF0.png", .at = At(-0.1977f, 0.0534f),
                .flags = kLinear, .alpha = 0.0f},
    cPictureRow{.id = CMP_BRICK_WET_B, .picture = L"z_woodBrickWetF1.png", .at = At(-0.1977f, 0.0534f),
                .flags = kLinear},
    cPictureRow{.id = ITEM_BROOCH, .picture = L"p_broch.png", .at = At(-0.1436f, 0.0955f), .flags = kLinear,
                .click = EV_SCENE_13_BROOCH_CLICK, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = CMP_BROOCH_LOW, .target = ITEM_BROOCH, .at = {-0.0789f, -0.0338f}, .postNow = false},
    cSparkleRow{.window = CMP_BROOCH_RISEN, .target = ITEM_BROOCH, .at = {-0.0789f, 0.0849f}, .postNow = false},
    // Small quick drops and large slow ones where the stream meets the water.
    cEmitterRow{.id = CMP_SMALL_DROPS, .picture = L"drop.png", .area = {0.035f, 0.01f}, .centre = {0.0233f, -0.0880f},
                .life = {0.25f, 0.35f}, .startSize = {0.005f, 0.0055f}, .endSize = {0.0055f, 0.008f},
                .speedMin = {-0.1f, 0.125f}, .speedMax = {0.1f, 0.15f}, .fade = {0.3f, 0.7f}, .rate = 10,
                .maxParticles = 128, .alpha = 0.8f, .flags = kNormalBlend},
    cEmitterRow{.id = CMP_LARGE_DROPS, .picture = L"drop.png", .area = {0.05f, 0.012f}, .centre = {0.0233f, -0.0880f},
                .life = {1.6f, 1.5f}, .startSize = {0.02f, 0.025f}, .endSize = {0.025f, 0.04f},
                .speedMin = {0.0f, 0.008f}, .speedMax = {0.001f, 0.011f}, .fade = {0.3f, 0.7f}, .rate = 30,
                .maxParticles = 128, .alpha = 0.13f, .flags = kNormalBlend},
    cPictureRow{.id = 1016, .picture = L"z_grill.png", .at = At(-0.3857f, 0.3902f)},
};

constexpr cBuildRow kZoomStream[] = {
    cInMenuRow{kZoom},
    cPictureRow{.id = CMP_WATER_STRING, .picture = L"z_waterString.png", .at = CentreAt(0.0208f, 0.2248f),
                .size = Pixels(16, 287), .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_STRING_END, .picture = L"z_waterStringEnd.png", .at = CentreAt(0.0203f, -0.0173f),
                .flags = kLinear | kHidden},
};

// After the lowering: the pipe over the stream, the valve and its socket.
constexpr cBuildRow kZoomFront[] = {
    cInMenuRow{kZoom},
    cPictureRow{.id = 1017, .picture = L"overWaterString.png", .at = At(0.0068f, 0.5781f), .size = Pixels(19, 98)},
    cPictureRow{.id = 1018, .at = At(0.0068f, 0.5781f), .size = Pixels(19, 98), .opacity = 0.85f,
                .colour = {0.0f, 0.0f, 0.0f}},
    cPictureRow{.id = 19, .picture = L"z_waterMask.png", .at = At(-0.0789f, 0.4849f)},
};

constexpr cBuildRow kZoomSocket[] = {
    cInMenuRow{kZoom},
    cSparkleRow{.window = CMP_VALVE_SPARKLE, .target = CMP_VALVE, .at = {0.0188f, 0.3420f}, .postNow = false},
    cSlotRow{.id = CMP_SOCKET, .hit = {-0.1000f, 0.4097f, 0.1466f, 0.2458f}, .click = EV_SCENE_13_VALVE_SOCKET_CLICK,
             .item = ITEM_HANDLE_WHEEL, .hint = L"hint0", .sound = SND_WHEEL_FITTED, .bit = cScene13::BIT_WHEEL_FITTED},
    cSparkleRow{.window = 1021, .target = CMP_SOCKET, .at = {0.0188f, 0.3420f}},
    cFrameRow{.width = 600, .height = 450},
};

// ---------------------------------------------------------------- what the bits restore

// The wheel on the socket shows from the yard too and the valve is there.
constexpr cEffect kWheelFitted[] = {Show(kRoom, CMP_WHEEL), Show(kZoom, CMP_VALVE)};
// Until the water has risen the valve can be turned (again, after a visit cut short mid-rise).
constexpr cEffect kValveReady[] = {Enable(kZoom, CMP_VALVE), SparkleOf(kZoom, CMP_VALVE_SPARKLE)};
constexpr cEffect kBroochLow[] = {SparkleOf(kZoom, CMP_BROOCH_LOW)};
// The rise animates the group; a later visit finds it up.
constexpr cEffect kWaterRisen[] = {Disable(kZoom, CMP_VALVE), SparkleOf(kZoom, CMP_BROOCH_RISEN),
                                   SceneStep(STEP_BROOCH_RISEN), SceneStep(STEP_GROUP_UP).OnRestore()};
constexpr cEffect kBroochTaken[] = {Disable(kRoom, CMP_OUTLET)};

constexpr cBitRule kRules[] = {
    {IsSet(cScene13::BIT_WHEEL_FITTED), {}, kWheelFitted},
    {IsSet(cScene13::BIT_WHEEL_FITTED), IsClear(cScene13::BIT_WATER_RISEN), kValveReady},
    {IsClear(cScene13::BIT_WATER_RISEN), {}, kBroochLow},
    {IsSet(cScene13::BIT_WATER_RISEN), {}, kWaterRisen},
    {IsSet(cScene13::BIT_BROOCH_TAKEN), {}, kBroochTaken},
};

constexpr cVictimPictures kVictim{.frameWidth = 520, .frameHeight = 390};

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_13_RADIO_LINE, .line = RADIO_LINE, .playedBit = cScene13::BIT_RADIO_LINE,
     .journal = JOURNAL_ENTRY, .victimWait = 5.0f},
};

// Every own event Unload cancels; the radio check and the rain's are left to fire.
constexpr int kCancelOnUnload[] = {110507, 110508, 110510, 110511, 110512, 110513, 110514, 110515, 110516,
                                   110517, 110518, 110519, 110520, 110521, EV_SCENE_13_LEAVES};

// ---------------------------------------------------------------- hints

constexpr Vec2 kOutletSpot{0.5961f, -0.1511f};
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_MASK, .menu = kRoom, .spot = {-0.0624f, -0.3841f}},
    {.notFound = ITEM_BROOCH, .found = ITEM_HANDLE_WHEEL, .bitSet = cScene13::BIT_WATER_RISEN, .menu = kRoom,
     .spot = kOutletSpot, .free = true, .closeUp = kZoom, .inside = {-0.0955f, 0.0699f}},
    {.notFound = ITEM_BROOCH, .found = ITEM_HANDLE_WHEEL, .bitClear = cScene13::BIT_WATER_RISEN, .menu = kRoom,
     .spot = kOutletSpot, .free = true, .closeUp = kZoom, .inside = {0.0173f, 0.3345f}},
};

constexpr Rect4f kBackZoneBlocks[] = {{-0.1586f, -0.3420f, 0.0083f, -0.4278f}};  // over the mask

constexpr cIdRange kOwnIds[] = {{110507, 110521}, {108371, 108372}, {108898, 108898}, {1164831, 1164831}};

constexpr cSceneValues kValues{
    .scene = 13,
    .location = 13,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_11,
    .backZoneBlocks = kBackZoneBlocks,
    .ambience = SND_AMBIENCE_17_GREENHOUSE_GIRL_FLOWER,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = 3,
    .folder = L"data/scene13/",
    .sourceName = "cScene13",
    .mapQueryLine = kMapQueryLine,
    .sounds = kSounds,
    .pictures = kPictures,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightMenu = kRoom,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {.decorTopLeft = true, .decorBottomRight = true},
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

constexpr cRainLook kRain{.emitterId = 12220, .dropsPerSecond = 300, .drop = L"data/ui/drop1.png",
                          .splashScale = 0.55f, .firstSplashId = 12260, .splashTime = 0.25f, .splashLife = 0.3f,
                          .dropAlpha = 1.0f, .splashAlpha = 0.8f};
constexpr cLeavesLook kLeaves{.firstLeafId = 7777, .scale = 0.85f, .jitter = {1.5f, 0.75f}, .fallDuration = 7.0f};

// Endless tweens run for this long.
constexpr float kEndless = 100000.0f;

}  // namespace

cScene13::cScene13() : cSceneCartridge(kValues), victim(*this, kVictim) {}

// ---------------------------------------------------------------- Load

void cScene13::BuildMenus() {
  victim.Build();
  Build(kRoomSky);
  SetupSceneRain(rain, kRoom, kRain, Path(L"rain.txt"));
  Build(kRoomMiddle);
  SetupSceneLeaves(leaves, kRoom, kLeaves, GetValues().folder);
  Build(kRoomFront);
  BuildWaterZoom();
}

void cScene13::BuildWaterZoom() {
  Build(kZoomBack);
  // The stream as a mesh that the bulge makes wobble, under a plain copy of it.
  if (cMesh* mesh = cGUIManager::GetInstance()->AddMesh(kZoom)) {
    mesh->Create(0, CMP_STRING_MESH, Tex(L"z_waterString.png"), Vec2(0.0f, 0.0f), PixelsToWorldSize(16, 287), 8);
    mesh->SetCenter(Vec2(0.0208f, 0.2248f));
    mesh->SetRenderStates(kRenderWrapBlend);
    mesh->SetTextureFilter(kFilterLinear);
    mesh->SetVisible(false);
    waterBulge.Setup(mesh, Vec2(-0.1361f, 0.1165f), 64.0f, 3.0f, 0.4f, 1.0f, 1);
  }
  Build(kZoomStream);
  // The water level is built low: the rise lifts it.
  for (int id : kWaterGroup) {
    iGUIComponent* part = Component(kZoom, id);
    part->SetPosition(Vec2(part->GetPosition()->x, part->GetPosition()->y - kLowered));
  }
  Build(kZoomFront);
  Vec2 topLeft(-0.0865f, 0.3872f);
  if (cAnimatedWindowUV2* valve = AddAtlasStrip(kZoom, 0, CMP_VALVE, Tex(L"valveAnim.png"), topLeft, 1.0f)) {
    for (int frame = 0; frame < 4; ++frame) valve->AddFrame(frame, 1);
    valve->SetLoop(false);
    valve->SetClipRect(Rect4f{-0.0368f, 0.3841f, 0.0789f, 0.3030f}, false);
    valve->SetClickEvent(EV_SCENE_13_VALVE_CLICK);
    valve->SetHoverEvent(EV_CURSOR_HAND);
    valve->SetVisible(false);
    valve->SetEnabled(false);
  }
  Build(kZoomSocket);
}

void cScene13::AfterBuild() {
  // Wrapped: the sky and the streams scroll endlessly.
  for (auto [menu, id] : {std::pair{kRoom, int(CMP_SKY)}, std::pair{kRoom, int(CMP_STREAM)},
                          std::pair{kZoom, int(CMP_WATER_STRING)}})
    Component(menu, id)->SetRenderStates(kRenderWrapBlend);
  Component(kRoom, CMP_BACK)->SetClipRect(Rect4f{-0.7164f, 0.3030f, -0.3526f, -0.3466f}, false);  // the victim
  Component(kZoom, ITEM_BROOCH)->SetClipRect(Rect4f{-0.1451f, -0.0173f, -0.0083f, -0.0534f}, false);
}

void cScene13::RuleStep(int step) {
  switch (step) {
    case STEP_BROOCH_RISEN:
      Component(kZoom, ITEM_BROOCH)->SetClipRect(kBroochRisenHit, false);
      return;
    case STEP_GROUP_UP:
      for (int id : kWaterGroup) {
        iGUIComponent* part = Component(kZoom, id);
        part->SetPosition(Vec2(part->GetPosition()->x, part->GetPosition()->y + kRise));
      }
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------- Activate

int cScene13::IntroTrack() const { return popupDue ? int(SND_TRACK_PRELUDE_TO_DANGER) : -1; }

void cScene13::ResetVisitState() { waterRunning = false; }

void cScene13::ActivateScene() {
  // The victim view once, with the intro track; the radio line waits for it.
  popupDue = victim.ShowOnce();
  PlaySceneMood();
  Post(EV_SCENE_13_START_PLANT_SWAY);
  smallPlantSwing.Start(Component(kRoom, CMP_PLANT_SMALL), Vec2(-0.7706f, 0.1421f), -0.01f, 0.0f, 2.2f, 15);
  leftPlantSwing.Start(Component(kRoom, CMP_PLANT_LEFT), Vec2(-0.7706f, 0.2864f), -0.035f, 0.0f, 1.8f, 13);
  bigPlantSwing.Start(Component(kRoom, CMP_PLANT_BIG), Vec2(0.7675f, 0.1917f), -0.015f, 0.01f, 1.8f, 13);
  if (cGUITransform* sky = Component(kRoom, CMP_SKY)->GetTransform())
    sky->ScrollTexCoords(Vec2(225.0f, 0.0f), kEndless, -1, -1);
  Post(EV_SCENE_13_SHIMMER_A);
  Post(EV_SCENE_13_LEAVES).Desc(0).After(5.0f);
  // The floating parts rock gently for the whole visit.
  for (int id : {int(CMP_BRICK), int(CMP_BRICK_WET_A), int(CMP_BRICK_WET_B), int(ITEM_BROOCH)})
    if (cGUITransform* bob = Component(kZoom, id)->GetTransform())
      bob->RotateAbout(Vec2(-0.1000f, 0.0368f), 0.01f, -0.01f, kEndless, -1, 102);
  RequestRain();
}

// ---------------------------------------------------------------- Update

void cScene13::UpdateScene(float /*t*/) {
  rain.Update();
  if (waterRunning) {
    // The drips climb with the water.
    waterClock.Update();
    const Vec2 offset(0.0f, 0.01f * waterClock.GetTime());
    Component(kZoom, CMP_LARGE_DROPS)->SetOffset(offset, false);
    Component(kZoom, CMP_SMALL_DROPS)->SetOffset(offset, false);
  }
  leaves.Update();
  smallPlantSwing.Update();
  leftPlantSwing.Update();
  bigPlantSwing.Update();
  waterBulge.Update();
}

// ---------------------------------------------------------------- OnEvent

void cScene13::HandleEvent(int id, void* extraData, int extraDesc) {
  if (HandleWater(id, extraData, extraDesc)) return;
  HandleRoom(id);
}

bool cScene13::HandleRoom(int id) {
  switch (id) {
    case EV_SCENE_13_START_PLANT_SWAY:
      plantSway.Start(kEndless, 0.01f, EV_SCENE_13_PLANT_SWAY_TICK, nullptr, -1, -1);
      return true;
    case EV_SCENE_13_PLANT_SWAY_TICK: {
      // The big plant's left edge slides to and fro in its picture while the right edge stays.
      const float e = Ease(plantSway.GetProgress(), 102, kEndless);
      const float u = Lerp(-0.005f, 0.01f, e);
      iGUIComponent* plant = Component(kRoom, CMP_PLANT_BIG);
      plant->SetTexCoord(1, Vec2(u, 0.0f));
      plant->SetTexCoord(0, Vec2(u, 1.0f));
      return true;
    }
    case EV_SCENE_13_LEAVES:
      leaves.Start();
      Post(EV_SCENE_13_LEAVES).Desc(0).After(15.0f);
      return true;
    case EV_RAIN_START:
      AnswerRainStart(EV_SCENE_13_RAIN_ON, RAIN_SOUND_VARIANT, -1);
      return true;
    case EV_RAIN_STOP:
      Post(EV_SCENE_13_RAIN_OFF);
      return true;
    case EV_SCENE_13_RAIN_ON:
      rain.Start();
      return true;
    case EV_SCENE_13_RAIN_OFF:
      rain.Stop();
      return true;
    default:
      return false;
  }
}

void cScene13::Shimmer(float from, float to) {
  for (int id : {int(CMP_WATER_A), int(CMP_BRICK_WET_A)})
    if (cGUITransform* fade = Component(kZoom, id)->GetTransform()) fade->Fade(from, to, 1.0f, -1, 0);
  for (int id : {int(CMP_WATER_B), int(CMP_BRICK_WET_B)})
    if (cGUITransform* fade = Component(kZoom, id)->GetTransform()) fade->Fade(to, from, 1.0f, -1, 0);
}

void cScene13::OnSlotUsed(const cSlotRow& /*slot*/, iGUIComponent* /*target*/) {
  // The bit rules have shown the wheel and readied the valve.
}

bool cScene13::HandleWater(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_SCENE_13_OPEN_WATER_ZOOM:
      OpenCloseUp(kZoom);
      Record()->SetMapMinigame(0);
      return true;
    case EV_SCENE_13_SHIMMER_A:
      Shimmer(0.5f, 1.0f);
      Post(EV_SCENE_13_SHIMMER_B).After(1.0f);
      return true;
    case EV_SCENE_13_SHIMMER_B:
      Shimmer(1.0f, 0.5f);
      Post(EV_SCENE_13_SHIMMER_A).After(1.0f);
      return true;
    case EV_SCENE_13_VALVE_CLICK: {
      RestartSound(SND_VALVE);
      iGUIComponent* valve = Component(kZoom, CMP_VALVE);
      valve->SetEnabled(false);
      float duration = 1.0f;
      if (cAnimatedWindowUV2* strip = valve->AsAnimatedWindowUV2()) {
        strip->Restart();
        duration = strip->GetDuration();
      }
      Post(EV_SCENE_13_WATER_FLOW).After(duration * 0.5f);
      return true;
    }
    case EV_SCENE_13_WATER_FLOW: {
      // The streams pour in: the close-up's at one picture height a second, the yard's at three.
      for (auto [menu, c] : {std::pair{kZoom, int(CMP_WATER_STRING)}, std::pair{kZoom, int(CMP_STRING_MESH)},
                             std::pair{kZoom, int(CMP_STRING_END)}, std::pair{kRoom, int(CMP_STREAM)}}) {
        iGUIComponent* stream = Component(menu, c);
        const bool fades = menu == kZoom;
        stream->SetVisible(true);
        if (fades) stream->SetAlpha(0.0f);
        cGUITransform* t = stream->GetTransform();
        if (!t) continue;
        if (fades) t->Fade(0.0f, 1.0f, 1.5f, -1, 0);
        if (c == CMP_STREAM)
          t->ScrollTexCoords(Vec2(0.0f, -300000.0f), kEndless, -1, -1);
        else if (c != CMP_STRING_END)
          t->ScrollTexCoords(Vec2(0.0f, -100000.0f), kEndless, -1, -1);
      }
      Post(EV_SCENE_13_WATER_RISE);
      return true;
    }
    case EV_SCENE_13_WATER_RISE:
      waterRunning = true;
      waterClock.Reset();
      Emitter(kZoom, CMP_LARGE_DROPS)->Start();
      Emitter(kZoom, CMP_SMALL_DROPS)->Start();
      for (int c : kWaterGroup) {
        iGUIComponent* part = Component(kZoom, c);
        const Vec2 from = *part->GetPosition();
        if (cGUITransform* t = part->GetTransform())
          t->MoveTo(from, Vec2(from.x, from.y + kRise), kRiseSeconds, -1, 0);
      }
      Component(kZoom, ITEM_BROOCH)->SetEnabled(false);
      Post(EV_SCENE_13_DRIPS_OFF).After(0.9f * kRiseSeconds);
      Post(EV_SCENE_13_WATER_RISEN).After(kRiseSeconds);
      return true;
    case EV_SCENE_13_DRIPS_OFF:
      waterRunning = false;
      Emitter(kZoom, CMP_LARGE_DROPS)->Stop();
      Emitter(kZoom, CMP_SMALL_DROPS)->Stop();
      return true;
    case EV_SCENE_13_WATER_RISEN:
      for (auto [menu, c] : {std::pair{kZoom, int(CMP_WATER_STRING)}, std::pair{kZoom, int(CMP_STRING_MESH)},
                             std::pair{kRoom, int(CMP_STREAM)}, std::pair{kZoom, int(CMP_STRING_END)}}) {
        iGUIComponent* stream = Component(menu, c);
        if (cGUITransform* t = stream->GetTransform()) t->Fade(stream->GetAlpha(), 0.0f, 1.0f, -1, 0);
      }
      Component(kZoom, ITEM_BROOCH)->SetEnabled(true);
      SetOwnBit(BIT_WATER_RISEN);  // the risen sparkle and the brooch's new hit area
      return true;
    case EV_SCENE_13_BROOCH_CLICK:
      if (!Bit(BIT_WATER_RISEN)) {
        RestartSound(SND_OUT_OF_REACH);
        ShowMessage(L"hint1");
        return true;
      }
      Record()->ClearMapMinigame(0);
      SetOwnBit(BIT_BROOCH_TAKEN);  // the outlet can no longer be opened
      Post(EV_CLOSE_CLOSEUP);
      Post(EV_TAKE_ITEM).Data(extraData).Desc(extraDesc);
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- Unload

void cScene13::UnloadScene() {
  plantSway.Stop();
  rain.Stop();
  leaves.Stop();
}

REGISTER_CARTRIDGE(cScene13, cScene13::CART_SCENE_13)
