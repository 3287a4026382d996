/*
 * Builds a yard and its water close-up from tables and plays the water puzzle through posted
 * events. Fitting the wheel sets a bit whose rules ready the valve; a click then leads through
 * TurnValve, PourWater, RiseWater, StopDrips and WaterRisen, which sets BIT_WATER_RISEN so that
 * ClickBrooch gives up the brooch. These bits decide what a later visit restores, while
 * waterRunning lasts for one visit. The Build calls follow the drawing order, and the parts in
 * kWaterGroup must exist before they are lowered. UpdateScene steps the rain, leaves, swings and
 * bulge.
 */
#include "game/scenes/floor2_corridor/cScene13.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene13;

namespace {

constexpr int kRoom = cScene13::MENU_SCENE_13;
constexpr int kZoom = cScene13::MENU_SCENE_13_WATER_ZOOM;
constexpr int kMapQueryLine = 388;

// Times the whole rise: the drips stop at 0.9 of it, after 9 s, and BIT_WATER_RISEN is set at its
// end, after 10 s.
constexpr float kRiseSeconds = 10.0f;
// One easing for the rocking of the floating parts and for the big plant's sliding edge.
constexpr int kEaseRock = kEaseWobble;
constexpr float kLowered = 0.1f;  // the water-level group is built this much below its drawn place
// Larger than kLowered, so the group ends above its drawn place: -0.1 + 0.12 leaves it 0.02 higher
// than the rows say.
constexpr float kRise = 0.12f;
// The water-level group: the water, the floating brick, the streams and the brooch.
constexpr int kWaterGroup[] = {CMP_WATER_A,     CMP_WATER_B,      CMP_BRICK,      CMP_BRICK_WET_A,
                               CMP_BRICK_WET_B, CMP_WATER_STRING, CMP_STRING_END, ITEM_BROOCH};
// The brooch's hit area once the water is up. Its top edge, 0.1030, lies about kRise above the low
// one set in AfterBuild, -0.0173, so the two must be changed together with kRise.
constexpr Rect4f kBroochRisenHit{-0.1857f, 0.1030f, -0.0188f, 0.0143f};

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
    cScrollRow{.id = CMP_SKY, .by = {225.0f, 0.0f}},
};

// Up to the mask; the leaves come next.
constexpr cBuildRow kRoomMiddle[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back0.png", .at = AtOrigin(), .click = EV_OPEN_VICTIM_ZOOM,
                .hover = EV_CURSOR_ZOOM},
    cPictureRow{.id = CMP_WALL, .picture = L"back1.png", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_STREAM, .picture = L"water_scene.png", .at = CentreAt(0.5931f, -0.1270f),
                .size = Pixels(5, 34), .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_CLOSED_DOOR, .picture = L"closedDoor.png", .at = At(-0.3045f, 0.0624f)},
    cPictureRow{.id = CMP_OPEN_DOOR, .picture = L"openedDoor.png", .at = At(-0.2654f, 0.0609f), .flags = kHidden},
    cPictureRow{.id = CMP_WHEEL, .picture = L"valve.png", .at = At(0.6142f, -0.0398f), .flags = kHidden},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_greeLight.png", .at = CentreAt(0.2729f, 0.2143f),
                .flags = kAdditive | kLinear | kHidden},
    cPickupRow{.item = ITEM_MASK, .picture = L"mask.png", .at = At(-0.1210f, -0.3616f)},
};

// Built after the leaves, so the plants stand in front of them. The outlet is a bare hot spot with
// no picture of its own; kBroochTaken disables it at the end.
constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_PLANT_BIG, .picture = L"plantBig.png", .at = CentreAt(0.4578f, 0.3180f), .flags = kLinear},
    cPictureRow{.id = CMP_PLANT_LEFT, .picture = L"plantLeft.png", .at = CentreAt(-0.6939f, 0.2924f),
                .flags = kLinear},
    cPictureRow{.id = CMP_PLANT_SMALL, .picture = L"plantSmall.png", .at = CentreAt(-0.6894f, 0.1195f),
                .flags = kLinear},
    cSparkleRow{.window = SPARKLE_MASK, .target = ITEM_MASK, .at = {-0.0624f, -0.3857f}},
    cHotspotRow{.id = CMP_OUTLET, .hit = {0.3992f, 0.0203f, 0.7675f, -0.3180f}, .click = EV_SCENE_13_OPEN_WATER_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_OUTLET, .target = CMP_OUTLET, .at = {0.6067f, -0.1496f}},
};

// ---------------------------------------------------------------- the water close-up

constexpr cSwingRow Rocking(int id) {
  // The pivot, angles and easing are shared so that the brick, its two wet overlays and the brooch
  // turn as one body. Different values would let the brooch slide off the brick.
  return {.id = id, .pivot = {-0.1000f, 0.0368f}, .from = 0.01f, .to = -0.01f, .ease = kEaseRock};
}

// Up to the streams' end; the group is lowered there (BuildWaterZoom).
constexpr cBuildRow kZoomBack[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_BACK, .picture = L"z_back0.png", .at = At(-0.4819f, 0.4819f)},
    cPictureRow{.id = CMP_ZOOM_SIDE, .picture = L"z_back1.png", .at = At(0.2879f, 0.4819f)},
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
    cPictureRow{.id = CMP_GRILL, .picture = L"z_grill.png", .at = At(-0.3857f, 0.3902f)},
    // The floating parts rock gently for the whole visit.
    Rocking(CMP_BRICK),
    Rocking(CMP_BRICK_WET_A),
    Rocking(CMP_BRICK_WET_B),
    Rocking(ITEM_BROOCH),
};

// The plain stream has the picture, size and centre of the mesh from BuildStreamMesh, but it
// belongs to kWaterGroup and the mesh does not: this copy is lowered and rises, the mesh keeps its
// height. Both rows stay hidden until PourWater.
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
    cPictureRow{.id = CMP_PIPE, .picture = L"overWaterString.png", .at = At(0.0068f, 0.5781f), .size = Pixels(19, 98)},
    cPictureRow{.id = CMP_PIPE_SHADE, .at = At(0.0068f, 0.5781f), .size = Pixels(19, 98), .opacity = 0.85f,
                .colour = {0.0f, 0.0f, 0.0f}},
    cPictureRow{.id = CMP_WATER_MASK, .picture = L"z_waterMask.png", .at = At(-0.0789f, 0.4849f)},
};

// Comes after BuildValve because the first sparkle targets the valve made there. The slot sets
// BIT_WHEEL_FITTED when it takes the wheel, and the bit rules do the rest.
constexpr cBuildRow kZoomSocket[] = {
    cInMenuRow{kZoom},
    cSparkleRow{.window = CMP_VALVE_SPARKLE, .target = CMP_VALVE, .at = {0.0188f, 0.3420f}, .postNow = false},
    cSlotRow{.id = CMP_SOCKET, .hit = {-0.1000f, 0.4097f, 0.1466f, 0.2458f}, .click = EV_SCENE_13_VALVE_SOCKET_CLICK,
             .item = ITEM_HANDLE_WHEEL, .hint = L"hint0", .sound = SND_WHEEL_FITTED, .bit = BIT_WHEEL_FITTED},
    cSparkleRow{.window = SPARKLE_SOCKET, .target = CMP_SOCKET, .at = {0.0188f, 0.3420f}},
    cFrameRow{.width = 600, .height = 450},
};

// ---------------------------------------------------------------- what the bits restore

// The wheel on the socket shows from the yard too and the valve is there.
constexpr cEffect kWheelFitted[] = {Show(kRoom, CMP_WHEEL), Show(kZoom, CMP_VALVE)};
// Until the water has risen the valve can be turned (again, after a visit cut short mid-rise).
constexpr cEffect kValveReady[] = {Enable(kZoom, CMP_VALVE), SparkleOf(kZoom, CMP_VALVE_SPARKLE)};
// Marks the brooch at its low place while it is still out of reach; a click there brings only the
// hint from ClickBrooch.
constexpr cEffect kBroochLow[] = {SparkleOf(kZoom, CMP_BROOCH_LOW)};
// The rise animates the group; a later visit finds it up.
constexpr cEffect kWaterRisen[] = {Disable(kZoom, CMP_VALVE), SparkleOf(kZoom, CMP_BROOCH_RISEN),
                                   SceneStep(STEP_BROOCH_RISEN), SceneStep(STEP_GROUP_UP).OnRestore()};
// With the outlet disabled the close-up cannot be opened from the yard again, which suits a puzzle
// that has nothing left to give.
constexpr cEffect kBroochTaken[] = {Disable(kRoom, CMP_OUTLET)};

// Several rows can hold at once. With the wheel fitted and the water still low, the first three
// apply: the valve is shown, enabled and sparkling, and the low brooch sparkles. Once the water
// has risen the first and fourth apply, so the valve stays visible but no longer answers.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_WHEEL_FITTED), {}, kWheelFitted},
    {IsSet(BIT_WHEEL_FITTED), IsClear(BIT_WATER_RISEN), kValveReady},
    {IsClear(BIT_WATER_RISEN), {}, kBroochLow},
    {IsSet(BIT_WATER_RISEN), {}, kWaterRisen},
    {IsSet(BIT_BROOCH_TAKEN), {}, kBroochTaken},
};

constexpr cVictimPictures kVictim{.frameWidth = 520, .frameHeight = 390,
                                  .closeUpHit = {-0.3225f, 0.3300f, 0.3135f, -0.1180f}};

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_13_RADIO_LINE, .line = RADIO_LINE, .playedBit = BIT_RADIO_LINE,
     .journal = JOURNAL_ENTRY, .victimWait = 5.0f},
};

// Every own event Unload cancels; the radio check and the rain's are left to fire.
constexpr int kCancelOnUnload[] = {110507, 110508, 110510, 110511, 110512, 110513, 110514, 110515, 110516,
                                   110517, 110518, 110519, 110520, 110521, EV_SCENE_13_LEAVES};

// ---------------------------------------------------------------- hints

constexpr Vec2 kOutletSpot{0.5961f, -0.1511f};
// The two brooch rows share the outlet as their yard spot and differ by BIT_WATER_RISEN in the
// place inside the close-up: the risen brooch when it is set, the valve and its socket when it is
// clear. Both need the wheel to have been found.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_MASK, .menu = kRoom, .spot = {-0.0624f, -0.3841f}},
    {.notFound = ITEM_BROOCH, .found = ITEM_HANDLE_WHEEL, .bitSet = BIT_WATER_RISEN, .menu = kRoom,
     .spot = kOutletSpot, .free = true, .closeUp = kZoom, .inside = {-0.0955f, 0.0699f}},
    {.notFound = ITEM_BROOCH, .found = ITEM_HANDLE_WHEEL, .bitClear = BIT_WATER_RISEN, .menu = kRoom,
     .spot = kOutletSpot, .free = true, .closeUp = kZoom, .inside = {0.0173f, 0.3345f}},
};

constexpr Rect4f kBackZoneBlocks[] = {{-0.1586f, -0.3420f, 0.0083f, -0.4278f}};  // over the mask

// The first range runs from 110507 to 110521, and kCancelOnUnload names all of it but 110509. An
// event added to the scene needs the same choice: cancelled on Unload or left to fire.
constexpr cIdRange kOwnIds[] = {{110507, 110521}, {108371, 108372}, {108898, 108898}, {1164831, 1164831}};

// ClickBrooch clears map minigame 0 once the brooch is taken, the same number as in this row.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_13_OPEN_WATER_ZOOM, .menu = kZoom, .minigame = 0},
};

// Hands the tables above to the base class. ByScene for the mood means that ActivateScene has to
// call PlaySceneMood itself.
constexpr cSceneValues kValues{
    .scene = 13,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_11,
    .backZoneBlocks = kBackZoneBlocks,
    .ambience = SND_AMBIENCE_17_GREENHOUSE_GIRL_FLOWER,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = 3,
    .folder = L"data/scene13/",
    .mapQueryLine = kMapQueryLine,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {.decorTopLeft = true, .decorBottomRight = true},
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

constexpr cRainLook kRain{.emitterId = 12220, .dropsPerSecond = 300, .drop = L"data/ui/drop1.png",
                          .splashScale = 0.55f, .firstSplashId = 12260, .splashTime = 0.25f, .splashLife = 0.3f,
                          .dropAlpha = 1.0f, .splashAlpha = 0.8f};
constexpr cLeavesLook kLeaves{.firstLeafId = 7777, .scale = 0.85f, .jitter = {1.5f, 0.75f}, .fallDuration = 7.0f};

// Endless tweens run for this long.
constexpr float kEndless = 100000.0f;

}  // namespace

// The rain is answered in two ways: its start passes through RainStart, while its stop is relayed
// straight to RainOff's event. The two OnStep rows are no events of their own but are reached from
// the SceneStep effects in kWaterRisen.
const cHandlerRow cScene13::kHandlers[] = {
    On(EV_SCENE_13_START_PLANT_SWAY, &cScene13::StartPlantSway),
    On(EV_SCENE_13_PLANT_SWAY_TICK, &cScene13::SwayPlant),
    On(EV_SCENE_13_LEAVES, &cScene13::DropLeaves),
    On(EV_RAIN_START, &cScene13::RainStart),
    Relay(EV_RAIN_STOP, EV_SCENE_13_RAIN_OFF),
    On(EV_SCENE_13_RAIN_ON, &cScene13::RainOn),
    On(EV_SCENE_13_RAIN_OFF, &cScene13::RainOff),
    On(EV_SCENE_13_SHIMMER_A, &cScene13::ShimmerA),
    On(EV_SCENE_13_SHIMMER_B, &cScene13::ShimmerB),
    On(EV_SCENE_13_VALVE_CLICK, &cScene13::TurnValve),
    On(EV_SCENE_13_WATER_FLOW, &cScene13::PourWater),
    On(EV_SCENE_13_WATER_RISE, &cScene13::RiseWater),
    On(EV_SCENE_13_DRIPS_OFF, &cScene13::StopDrips),
    On(EV_SCENE_13_WATER_RISEN, &cScene13::WaterRisen),
    On(EV_SCENE_13_BROOCH_CLICK, &cScene13::ClickBrooch),
    OnStep(STEP_BROOCH_RISEN, &cScene13::BroochRisen),
    OnStep(STEP_GROUP_UP, &cScene13::RaiseGroup),
};

cScene13::cScene13() : cSceneCartridge(kValues, kHandlers), victim(*this, kVictim) {}

// ---------------------------------------------------------------- Load

void cScene13::BuildMenus() {
  victim.Build();
  // From here each call adds its pieces in front of the earlier ones: the rain falls over the sky
  // but behind the walls, and the leaves fall before the walls but behind the plants.
  Build(kRoomSky);
  SetupSceneRain(rain, kRoom, kRain, Path(L"rain.txt"));
  Build(kRoomMiddle);
  SetupSceneLeaves(leaves, kRoom, kLeaves, GetValues().folder);
  Build(kRoomFront);
  BuildWaterZoom();
}

void cScene13::BuildWaterZoom() {
  Build(kZoomBack);
  // The mesh goes in before the plain stream so that it lies beneath it.
  BuildStreamMesh();
  Build(kZoomStream);
  // The water level is built low: the rise lifts it.
  for (int id : kWaterGroup) {
    // The parts are used directly, so every id in kWaterGroup must have been built by kZoomBack or
    // kZoomStream before this loop. Only the height changes.
    iGUIComponent* part = Component(kZoom, id);
    part->SetPosition(Vec2(part->GetPosition()->x, part->GetPosition()->y - kLowered));
  }
  Build(kZoomFront);
  BuildValve();
  Build(kZoomSocket);
}

// The stream as a mesh that the bulge makes wobble, under a plain copy of it.
void cScene13::BuildStreamMesh() {
  cMesh* mesh = Gui()->AddMesh(kZoom);
  if (!mesh) return;
  mesh->Create(0, CMP_STRING_MESH, Tex(L"z_waterString.png"), Vec2(0.0f, 0.0f), PixelsToWorldSize(16, 287), 8);
  mesh->SetCenter(Vec2(0.0208f, 0.2248f));
  // PourWater scrolls the texture far beyond one picture height, so it has to wrap round.
  mesh->SetRenderStates(kRenderWrapBlend);
  mesh->SetTextureFilter(kFilterLinear);
  mesh->SetVisible(false);
  // The bulge works on this mesh and is stepped by UpdateScene on every frame, even while the
  // stream is hidden.
  waterBulge.Setup(mesh, Vec2(-0.1361f, 0.1165f), 64.0f, 3.0f, 0.4f, 1.0f, 1);
}

// The valve turns once through the four pictures of its strip.
void cScene13::BuildValve() {
  cAnimatedWindowUV2* valve = AddAtlasStrip(kZoom, 0, CMP_VALVE, Tex(L"valveAnim.png"), Vec2(-0.0865f, 0.3872f), 1.0f);
  if (!valve) return;
  // Four pictures, each held for one count. TurnValve asks the strip for the resulting duration
  // and times the water by it.
  for (int frame = 0; frame < 4; ++frame) valve->AddFrame(frame, 1);
  // Without looping the turn plays once for each Restart.
  valve->SetLoop(false);
  valve->SetClipRect(Rect4f{-0.0368f, 0.3841f, 0.0789f, 0.3030f}, false);
  valve->SetClickEvent(EV_SCENE_13_VALVE_CLICK);
  valve->SetHoverEvent(EV_CURSOR_HAND);
  // Hidden and disabled until the rules say otherwise: kWheelFitted shows the valve, and
  // kValveReady enables it only while the water is still low.
  valve->SetVisible(false);
  valve->SetEnabled(false);
}

void cScene13::AfterBuild() {
  // Wrapped: the sky and the streams scroll endlessly.
  for (auto [menu, id] : {std::pair{kRoom, int(CMP_SKY)}, std::pair{kRoom, int(CMP_STREAM)},
                          std::pair{kZoom, int(CMP_WATER_STRING)}})
    Component(menu, id)->SetRenderStates(kRenderWrapBlend);
  // The row of CMP_BACK gives no hit area, so the place that opens the victim view is narrowed
  // here.
  Component(kRoom, CMP_BACK)->SetClipRect(Rect4f{-0.7164f, 0.3030f, -0.3526f, -0.3466f}, false);  // the victim
  // The hit area for the lowered brooch. BroochRisen has to run after this on a visit that finds
  // the water up, or the low area would replace the risen one.
  Component(kZoom, ITEM_BROOCH)->SetClipRect(Rect4f{-0.1451f, -0.0173f, -0.0083f, -0.0534f}, false);
}

// Serves both the live rise and a restore. It sets a fixed area instead of shifting the old one,
// so running it twice changes nothing.
void cScene13::BroochRisen() { Component(kZoom, ITEM_BROOCH)->SetClipRect(kBroochRisenHit, false); }

void cScene13::RaiseGroup() {
  for (int id : kWaterGroup) {
    iGUIComponent* part = Component(kZoom, id);
    part->SetPosition(Vec2(part->GetPosition()->x, part->GetPosition()->y + kRise));
  }
}

// ---------------------------------------------------------------- Activate

int cScene13::IntroTrack() const { return popupDue ? int(SND_TRACK_PRELUDE_TO_DANGER) : -1; }

// UnloadScene leaves this flag alone. Carried over from a visit that ended mid-rise, it would make
// UpdateScene move the drips before the valve is turned.
void cScene13::ResetVisitState() { waterRunning = false; }

void cScene13::ActivateScene() {
  // The victim view once, with the intro track; the radio line waits for it.
  popupDue = victim.ShowOnce();
  // IntroTrack reads popupDue, so the line above has to come before the music is chosen.
  PlaySceneMood();
  Post(EV_SCENE_13_START_PLANT_SWAY);
  // The two left plants turn about points at the left side of the yard, the big one about a point
  // at the right. Their unequal angles and times keep them from moving in step.
  smallPlantSwing.Start(Component(kRoom, CMP_PLANT_SMALL), Vec2(-0.7706f, 0.1421f), -0.01f, 0.0f, 2.2f, 15);
  leftPlantSwing.Start(Component(kRoom, CMP_PLANT_LEFT), Vec2(-0.7706f, 0.2864f), -0.035f, 0.0f, 1.8f, 13);
  bigPlantSwing.Start(Component(kRoom, CMP_PLANT_BIG), Vec2(0.7675f, 0.1917f), -0.015f, 0.01f, 1.8f, 13);
  // Starts a chain that keeps itself going: ShimmerA and ShimmerB post each other in turn.
  Post(EV_SCENE_13_SHIMMER_A);
  // The first leaves come after 5 s, and DropLeaves then asks for the next 15 s later: 5, 20, 35
  // and so on, until Unload cancels the waiting event.
  Post(EV_SCENE_13_LEAVES).Desc(0).After(5.0f);
  RequestRain();
}

// ---------------------------------------------------------------- Update

void cScene13::UpdateScene(float /*t*/) {
  rain.Update();
  if (waterRunning) {
    // The drips climb with the water.
    waterClock.Update();
    // Grows by 0.01 a second from the Reset in RiseWater: 0.05 after 5 s and 0.09 when StopDrips
    // ends it after 9 s.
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

// ---------------------------------------------------------------- the yard

void cScene13::StartPlantSway() { plantSway.Start(kEndless, 0.01f, EV_SCENE_13_PLANT_SWAY_TICK, nullptr, -1, -1); }

// The big plant's left edge slides to and fro in its picture while the right edge stays.
void cScene13::SwayPlant() {
  // The eased progress moves u between -0.005 and 0.01; halfway, at 0.5, u is 0.0025.
  const float e = Ease(plantSway.GetProgress(), kEaseRock, kEndless);
  const float u = Lerp(-0.005f, 0.01f, e);
  iGUIComponent* plant = Component(kRoom, CMP_PLANT_BIG);
  // Corners 1 and 0 are the two ends of the left edge. They must get the same u, or the edge would
  // slant.
  plant->SetTexCoord(1, Vec2(u, 0.0f));
  plant->SetTexCoord(0, Vec2(u, 1.0f));
}

void cScene13::DropLeaves() {
  leaves.Start();
  Post(EV_SCENE_13_LEAVES).Desc(0).After(15.0f);
}

// Starts no rain itself: it names the scene's own event as the answer, and the drops begin when
// that event reaches RainOn.
void cScene13::RainStart() { AnswerRainStart(EV_SCENE_13_RAIN_ON, RAIN_SOUND_VARIANT, -1); }
void cScene13::RainOn() { rain.Start(); }
void cScene13::RainOff() { rain.Stop(); }

// ---------------------------------------------------------------- the water close-up

void cScene13::ShimmerA() {
  // The first half of a two-second cycle: the A pictures brighten from 0.5 to 1 while the B
  // pictures dim from 1 to 0.5.
  Shimmer(0.5f, 1.0f);
  // The wait equals the length of the fades in Shimmer. A shorter one would cut them off, a longer
  // one would hold the picture still between them.
  Post(EV_SCENE_13_SHIMMER_B).After(1.0f);
}

void cScene13::ShimmerB() {
  Shimmer(1.0f, 0.5f);
  Post(EV_SCENE_13_SHIMMER_A).After(1.0f);
}

// Fades the two layers of the water and of the wet brick in opposite directions over one second.
// The alphas of a pair add up to from + to throughout, here 1.5, so the water glitters without
// vanishing.
void cScene13::Shimmer(float from, float to) {
  for (int id : {int(CMP_WATER_A), int(CMP_BRICK_WET_A)})
    if (cGUITransform* fade = Component(kZoom, id)->GetTransform()) fade->Fade(from, to, 1.0f, -1, 0);
  for (int id : {int(CMP_WATER_B), int(CMP_BRICK_WET_B)})
    if (cGUITransform* fade = Component(kZoom, id)->GetTransform()) fade->Fade(to, from, 1.0f, -1, 0);
}

// The wheel's slot row has shown the wheel and readied the valve (bit rules).
void cScene13::TurnValve() {
  RestartSound(SND_VALVE);
  iGUIComponent* valve = Component(kZoom, CMP_VALVE);
  // Disabled at once, so a second click cannot pour the water twice. Nothing is recorded yet:
  // BIT_WATER_RISEN is set only when the rise ends.
  valve->SetEnabled(false);
  // Stands in when the valve is no animated strip; the water then comes after 0.5 s.
  float duration = 1.0f;
  if (cAnimatedWindowUV2* strip = valve->AsAnimatedWindowUV2()) {
    strip->Restart();
    duration = strip->GetDuration();
  }
  // The water starts when the valve is half turned.
  Post(EV_SCENE_13_WATER_FLOW).After(duration * 0.5f);
}

// The streams pour in: the close-up's at one picture height a second, the yard's at three.
void cScene13::PourWater() {
  for (auto [menu, c] : {std::pair{kZoom, int(CMP_WATER_STRING)}, std::pair{kZoom, int(CMP_STRING_MESH)},
                         std::pair{kZoom, int(CMP_STRING_END)}, std::pair{kRoom, int(CMP_STREAM)}}) {
    iGUIComponent* stream = Component(menu, c);
    // Only the streams in the close-up fade in; the one in the yard appears at full strength.
    const bool fades = menu == kZoom;
    stream->SetVisible(true);
    // Set before the fade begins, so the stream does not flash up in full first.
    if (fades) stream->SetAlpha(0.0f);
    cGUITransform* t = stream->GetTransform();
    if (!t) continue;
    if (fades) t->Fade(0.0f, 1.0f, 1.5f, -1, 0);
    // Distance over time gives the speed: -300000 over 100000 s is -3 picture heights a second,
    // and -100000 is -1. The stream's end fades in but does not scroll.
    if (c == CMP_STREAM)
      t->ScrollTexCoords(Vec2(0.0f, -300000.0f), kEndless, -1, -1);
    else if (c != CMP_STRING_END)
      t->ScrollTexCoords(Vec2(0.0f, -100000.0f), kEndless, -1, -1);
  }
  // Posted without delay, so the water begins to rise while the streams are still fading in.
  Post(EV_SCENE_13_WATER_RISE);
}

void cScene13::RiseWater() {
  waterRunning = true;
  // The offset of the drips is taken from this clock, so it has to start afresh with the rise.
  waterClock.Reset();
  Emitter(kZoom, CMP_LARGE_DROPS)->Start();
  Emitter(kZoom, CMP_SMALL_DROPS)->Start();
  for (int c : kWaterGroup) {
    iGUIComponent* part = Component(kZoom, c);
    // A copy of the position, so that both ends of the move are fixed before the part starts to
    // travel.
    const Vec2 from = *part->GetPosition();
    if (cGUITransform* t = part->GetTransform()) t->MoveTo(from, Vec2(from.x, from.y + kRise), kRiseSeconds, -1, 0);
  }
  // Out of play while it travels; WaterRisen enables it again.
  Component(kZoom, ITEM_BROOCH)->SetEnabled(false);
  // The drips end a second before the water stands still.
  Post(EV_SCENE_13_DRIPS_OFF).After(0.9f * kRiseSeconds);
  Post(EV_SCENE_13_WATER_RISEN).After(kRiseSeconds);
}

void cScene13::StopDrips() {
  // Ends the climbing offset in UpdateScene; the drops still in the air keep the offset they have.
  waterRunning = false;
  Emitter(kZoom, CMP_LARGE_DROPS)->Stop();
  Emitter(kZoom, CMP_SMALL_DROPS)->Stop();
}

void cScene13::WaterRisen() {
  for (auto [menu, c] : {std::pair{kZoom, int(CMP_WATER_STRING)}, std::pair{kZoom, int(CMP_STRING_MESH)},
                         std::pair{kRoom, int(CMP_STREAM)}, std::pair{kZoom, int(CMP_STRING_END)}}) {
    iGUIComponent* stream = Component(menu, c);
    // Fades from the present alpha rather than from 1, so a stream that is not at full strength
    // does not jump.
    if (cGUITransform* t = stream->GetTransform()) t->Fade(stream->GetAlpha(), 0.0f, 1.0f, -1, 0);
  }
  Component(kZoom, ITEM_BROOCH)->SetEnabled(true);
  // Also disables the valve through kWaterRisen. The group is not lifted again, since that step is
  // for restores only.
  SetOwnBit(BIT_WATER_RISEN);  // the risen sparkle and the brooch's new hit area
}

// Out of reach until the water has lifted it.
void cScene13::ClickBrooch(const cEvent& e) {
  // The bit, not the brooch's position, decides whether it can be taken, so the answer is the same
  // after a live rise and on a later visit.
  if (!Bit(BIT_WATER_RISEN)) {
    RestartSound(SND_OUT_OF_REACH);
    ShowMessage(L"hint1");
    return;
  }
  Record()->ClearMapMinigame(0);
  SetOwnBit(BIT_BROOCH_TAKEN);  // the outlet can no longer be opened
  Post(EV_CLOSE_CLOSEUP);
  // The click's own data and desc are passed on unchanged to the event that takes the item.
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
}

// ---------------------------------------------------------------- Unload

void cScene13::UnloadScene() {
  // The sway timer is started for kEndless seconds and would go on posting its tick after the
  // scene is left.
  plantSway.Stop();
  rain.Stop();
  leaves.Stop();
}

REGISTER_CARTRIDGE(cScene13, cScene13::CART_SCENE_13)
