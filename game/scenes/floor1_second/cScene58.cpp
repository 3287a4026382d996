/*
 * Runs a room with a shut door and a close-up in which an item set into a socket opens it. The
 * constexpr tables describe the menus, effects, hints and timers; kValues gathers them for the
 * base class, and kHandlers ties events to the methods. Setting the sun starts a chain of delayed
 * events: SocketUsed turns the mechanism, MechanismDone opens the close-up's door and closes the
 * close-up, and ShowDoor changes the room. BIT_SUN_SET is the lasting state that clicks, cursor
 * and restoring go by. Beside that, WaterFx keeps reposting itself to cycle the caustic layers.
 */
#include "game/scenes/floor1_second/cScene58.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene58;

namespace {

constexpr int kRoom = MENU_SCENE_58;
constexpr int kZoom = MENU_SCENE_58_MECHANISM_ZOOM;
// Both durations serve twice, as the strip's playing time in kRows and in the delays of SocketUsed
// and MechanismDone, so picture and event chain stay in step when one is changed.
constexpr float kMechanismSeconds = 1.0f;
constexpr float kZoomDoorSeconds = 0.5f;
constexpr int kCaustics = 3;
// Links the last effect of kSunSet to DoorOpen through the OnStep row in kHandlers.
constexpr int STEP_DOOR_OPEN = 1;

constexpr cEmitterRow Dust(int id, const wchar_t* points, float lifeLow, float lifeHigh) {
  return {.id = id, .picture = L"dust.png", .life = {lifeLow, lifeHigh}, .startSize = {0.015f, 0.02f},
          .endSize = {0.025f, 0.05f}, .speedMin = {0.075f, 0.075f}, .speedMax = {0.05f, 0.175f},
          .fade = {0.1f, 0.8f}, .burstPeriod = 1.0f, .rate = 30, .flags = kNormalBlend,
          .points = {L"emitter.txt", points}, .start = true};
}

// The layers share one place and size, so the cross-fade in WaterFx looks like one moving pattern.
// Their ids must run on from CMP_CAUSTIC_0 without a gap, because AfterBuild and WaterFx reach
// them by adding k.
constexpr cMeshRow Caustic(int k, const wchar_t* picture) {
  return {.id = CMP_CAUSTIC_0 + k, .picture = picture, .grid = 32, .at = At(-0.7706f, 0.1977f),
          .size = Scaled(2.0f), .flags = kLinear};
}

// A cMenuRow opens the menu that the rows after it belong to, so a row's place in the table
// decides whether it is found under kZoom or kRoom. The two strips start hidden and are shown by
// SocketUsed and MechanismDone.
constexpr cBuildRow kRows[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_BACK, .picture = L"z_back.jpg", .at = OnPixel(512, 320)},
    // Every frame of its atlas and one more, played backwards.
    cStripRow{.id = CMP_ZOOM_DOOR, .picture = L"z_door.png", .at = At(-0.1481f, 0.4668f), .duration = kZoomDoorSeconds,
              .hold = 6, .reverse = true, .hidden = true},
    cStripRow{.id = CMP_MECHANISM, .picture = L"mechanism.png", .at = At(-0.1932f, 0.4518f),
              .duration = kMechanismSeconds, .hold = 8, .reverse = true, .hidden = true},
    cSlotRow{.id = CMP_SOCKET, .hit = {-0.1406f, 0.3511f, 0.1872f, -0.1451f}, .click = EV_SCENE_58_SOCKET_CLICKED,
             .item = ITEM_SUN, .hint = L"hint0", .sound = SND_MECHANISM, .bit = BIT_SUN_SET, .mapLock = 0},
    cSparkleRow{.window = CMP_SOCKET_SPARKLE, .target = CMP_SOCKET, .at = {0.0068f, 0.1075f}, .scale = 0.875f,
                .alpha = 0.95f},
    cFrameRow{.width = 526, .height = 526},

    cMenuRow{kRoom},
    cHotspotRow{.id = CMP_DOOR, .hit = {-0.3872f, 0.4729f, -0.1676f, 0.1421f}, .click = EV_SCENE_58_DOOR_CLICKED,
                .hover = EV_SCENE_58_DOOR_HOVER, .held = EV_SCENE_58_DOOR_HOVER, .channel = CHAN_HELD_ITEM},
    cPictureRow{.id = CMP_BACK_TOP, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_BOTTOM, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenLight.png", .at = CentreAt(0.6232f, 0.4488f),
                .flags = kHidden | kLinear},
    cMeshRow{.id = CMP_WATER_LEFT, .picture = L"water0.png", .grid = 32, .at = At(-0.6548f, 0.0158f), .flags = kLinear},
    cMeshRow{.id = CMP_WATER_RIGHT, .picture = L"water1.png", .grid = 32, .at = At(0.0834f, -0.1767f), .flags = kLinear},
    Caustic(0, L"waterFX0.png"),
    Caustic(1, L"waterFX1.png"),
    Caustic(2, L"waterFX2.png"),
    cPictureRow{.id = CMP_SUN_SET, .picture = L"sunScene.png", .at = CentreAt(-0.2849f, 0.3225f), .flags = kHidden},
    cPictureRow{.id = CMP_DOOR_OPEN, .picture = L"door.png", .at = At(-0.3826f, 0.5074f), .flags = kHidden},
    cPictureRow{.id = CMP_DOOR_LIGHT, .picture = L"doorLight.png", .at = At(-0.2954f, 0.4984f),
                .flags = kHidden | kAdditive | kLinear},
    cPictureRow{.id = CMP_FOG_0, .picture = L"fog0.png", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kWrap | kLinear},
    cPictureRow{.id = CMP_FOG_1, .picture = L"fog1.png", .at = At(-0.7706f, -0.315f), .size = Scaled(2.0f),
                .flags = kWrap | kLinear},
    cPictureRow{.id = CMP_SHAFT, .picture = L"light.jpg", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_SHAFT_FLICKER, .picture = L"light1.jpg", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_LAMP_0, .picture = L"lamp0.png", .at = CentreAt(0.0489f, 0.4278f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_LIGHT_0, .picture = L"lampLight0.png", .at = At(-0.1301f, 0.4052f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_LAMP_1, .picture = L"lamp1.png", .at = CentreAt(0.2097f, 0.4623f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_LIGHT_1, .picture = L"lampLight1.png", .at = At(-0.1541f, 0.5044f),
                .size = Scaled(2.0f), .flags = kHidden | kAdditive | kLinear},
    cPickupRow{.item = ITEM_CANCER, .picture = L"cancerscene.png", .at = CentreAt(-0.0098f, -0.1812f)},
    cSparkleRow{.window = CMP_CANCER_SPARKLE, .target = ITEM_CANCER, .at = {-0.0113f, -0.1767f}},
    Dust(CMP_DUST_0, L"emitter0", 0.75f, 1.0f),
    Dust(CMP_DUST_1, L"emitter1", 0.5f, 0.75f),
    cSparkleRow{.window = CMP_DOOR_SPARKLE, .target = CMP_SOCKET, .targetMenu = kZoom, .at = {-0.2864f, 0.3315f},
                .scale = 0.875f, .alpha = 0.95f},
};

// The lamps swing, their lights and the second shaft flicker, the fog
// drifts; the light through the open door flickers on a pace of its own.
constexpr cLightTarget kLampLights[] = {{CMP_LAMP_LIGHT_0}, {CMP_LAMP_LIGHT_1}};
constexpr cLightTarget kShaft[] = {{CMP_SHAFT_FLICKER}};
constexpr cLightTarget kDoorLight[] = {{CMP_DOOR_LIGHT}};
// Built after kRows, so cInMenuRow goes back to the room instead of making it again. A lamp and
// its light have the same pivot, range and ease; if they differed, the glow would drift off the
// lamp.
constexpr cBuildRow kLife[] = {
    cInMenuRow{kRoom},
    cFlickerRow{.lights = kLampLights},
    // 0.4 of the lamp's flicker over 0.6.
    cFlickerRow{.lights = kShaft,
                .lamp = {.base = 0.8f, .weights = {0.06f, 0.1f, 0.08f, 0.12f, 0.02f, 0.02f}}},
    cFlickerRow{.lights = kDoorLight,
                .lamp = {.lastTerm = 1.0f, .rates = {24.0f, 11.0f, 5.0f, 1.5f, 1.0f, 1.0f}},
                .every = 0.04f},
    cSwingRow{.id = CMP_LAMP_0, .pivot = {0.0504f, 0.5571f}, .from = 0.013f, .to = -0.013f},
    cSwingRow{.id = CMP_LAMP_LIGHT_0, .pivot = {0.0504f, 0.5571f}, .from = 0.013f, .to = -0.013f},
    cSwingRow{.id = CMP_LAMP_1, .pivot = {0.2127f, 0.6281f}, .from = 0.014f, .to = -0.014f, .ease = kEaseWobble},
    cSwingRow{.id = CMP_LAMP_LIGHT_1, .pivot = {0.2127f, 0.6281f}, .from = 0.014f, .to = -0.014f, .ease = kEaseWobble},
    cScrollRow{.id = CMP_FOG_0, .by = {-5500.0f, 0.0f}},
    cScrollRow{.id = CMP_FOG_1, .by = {-3500.0f, 0.0f}},
};

// The sun in its socket: beside the open door with its light (shown a
// little after the close-up closes in the visit that sets it).
constexpr cEffect kSunSet[] = {Show(kRoom, CMP_SUN_SET), Show(kRoom, CMP_DOOR_OPEN).OnRestore(),
                               Show(kRoom, CMP_DOOR_LIGHT).OnRestore(), SceneStep(STEP_DOOR_OPEN)};
// Effects marked OnRestore are left out in the visit that sets the bit, where ShowDoor brings the
// door and its light in later. The sun's picture and the step carry no such mark.
constexpr cBitRule kRules[] = {{IsSet(BIT_SUN_SET), {}, kSunSet}};

// In the visit that sets the sun, MechanismDone posts this event itself; onActivate covers a visit
// that begins with the sun already set.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_58_RADIO_CALL, .line = RADIO_CALL, .playedBit = BIT_RADIO_PLAYED,
                                 .needBit = BIT_SUN_SET, .onActivate = 0.5f}};

// The second hint applies while the sun is found but not yet set: it points at the door in the
// room and, inside the close-up, at the socket.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_CANCER, .menu = kRoom, .spot = {-0.0113f, -0.1782f}},
    {.found = ITEM_SUN, .bitClear = BIT_SUN_SET, .menu = kRoom, .spot = {-0.2804f, 0.315f}, .free = true,
     .closeUp = kZoom, .inside = {0.0053f, 0.1075f}},
};

// The water event posts itself again without end. One left in the queue would run beside the chain
// that the next ActivateScene starts, and the layers would change too fast.
constexpr int kCancelOnUnload[] = {EV_SCENE_58_MECHANISM_DONE, EV_SCENE_58_WATER_FX};
constexpr cRepeatRow kRepeats[] = {{.event = EV_SCENE_58_AMBIENT_SOUND, .first = {10.0f, 20.0f}, .every = {10.0f, 20.0f}}};

constexpr cIdRange kOwnIds[] = {{116550, 116554}, {1165540, 1165540}, {108506, 108507}, {108951, 108951}};

// Designated initialisers must keep the order in which the struct declares its fields, so a new
// value goes in at its declared place.
constexpr cSceneValues kValues{
    .scene = 58,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_59,
    .ambience = SND_AMBIENCE_57_SEWER1,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/scene58/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOnUnload = kCancelOnUnload,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .rows = kRows,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

const cHandlerRow cScene58::kHandlers[] = {
    On(EV_SCENE_58_DOOR_CLICKED, &cScene58::DoorClicked),
    On(EV_SCENE_58_DOOR_HOVER, &cScene58::DoorHover),
    OnStep(STEP_DOOR_OPEN, &cScene58::DoorOpen),
    On(EV_SCENE_58_SOCKET_CLICKED, &cScene58::SocketUsed),
    On(EV_SCENE_58_MECHANISM_DONE, &cScene58::MechanismDone),
    On(EV_SCENE_58_SHOW_DOOR, &cScene58::ShowDoor),
    On(EV_SCENE_58_AMBIENT_SOUND, &cScene58::AmbientSound),
    On(EV_SCENE_58_WATER_FX, &cScene58::WaterFx),
};

cScene58::cScene58() : cSceneCartridge(kValues, kHandlers) {}

// The ripples need their meshes, so this runs once the rows are built. The caustics start at zero
// alpha because WaterFx fades from the current alpha; otherwise the layers would all show at
// first.
void cScene58::AfterBuild() {
  Build(kLife);
  ripples[0].Setup(Mesh(kRoom, CMP_WATER_LEFT), Vec2(-0.4488f, 0.2097f), 2048.0f, 3.0f, 0.05f, 1.0f, 1);
  ripples[1].Setup(Mesh(kRoom, CMP_WATER_RIGHT), Vec2(0.2112f, -0.3676f), 2048.0f, 3.0f, 0.05f, 1.0f, 1);
  for (int k = 0; k < kCaustics; ++k) Component(kRoom, CMP_CAUSTIC_0 + k)->SetAlpha(0.0f);
}

void cScene58::ActivateScene() { Post(EV_SCENE_58_WATER_FX); }

void cScene58::UpdateScene(float /*t*/) {
  for (cVFXMeshRipple& ripple : ripples) ripple.Update();
}

// One caustic layer rises while the one before it fades.
void cScene58::WaterFx() {
  // ResetVisitState leaves -1, which stands for a visit whose water has not started yet.
  if (waterIndex < 0) waterIndex = 0;
  // Adding kCaustics - 1 instead of subtracting 1 keeps the remainder from going negative: index 0
  // gives (0 + 3 - 1) % 3 = 2, the last layer.
  const int previous = (waterIndex + kCaustics - 1) % kCaustics;
  for (auto [k, to] : {std::pair{previous, 0.0f}, {waterIndex, 0.75f}}) {
    iGUIComponent* layer = Component(kRoom, CMP_CAUSTIC_0 + k);
    if (cGUITransform* fade = layer->GetTransform()) fade->Fade(layer->GetAlpha(), to, 0.5f, -1);
  }
  waterIndex = (waterIndex + 1) % kCaustics;
  // The delay equals the fade time, so a fade ends as the next begins. Three layers at 0.5 s make
  // a cycle of 1.5 s.
  Post(EV_SCENE_58_WATER_FX).After(0.5f);
}

void cScene58::AmbientSound() {
  RestartSound(SND_AMBIENT);
}

// ---------------------------------------------------------------- the door

// Shut, the door opens its mechanism (an item in hand stays in hand); open,
// it leads on.
void cScene58::DoorClicked() {
  // The bit decides, not the door's picture; DoorHover asks the same bit, so the cursor agrees
  // with what a click does.
  if (Bit(BIT_SUN_SET)) {
    Post(EV_GOTO_SCENE_57);
    return;
  }
  OpenCloseUp(kZoom);
}

void cScene58::DoorHover() { Post(Bit(BIT_SUN_SET) ? EV_CURSOR_NORTH : EV_CURSOR_ZOOM); }

// Open, the door takes no items.
void cScene58::DoorOpen() { Component(kRoom, CMP_DOOR)->SetInputChannel(-1); }

// ---------------------------------------------------------------- the sun

// The kit took the sun: the mechanism turns, then the close-up's door
// opens, the close-up closes and the room's door shows open.
void cScene58::SocketUsed(const cEvent& e) {
  // The mechanism must turn for the sun alone, so an event carrying anything else ends here.
  if (e.item != ITEM_SUN) return;
  cAnimatedWindowUV2* mechanism = GridFlipbook(kZoom, CMP_MECHANISM);
  mechanism->SetVisible(true);
  mechanism->Restart();
  // The strip runs for 1 s and rests for another 0.5 s, so MechanismDone comes 1.5 s after the sun
  // is set.
  Post(EV_SCENE_58_MECHANISM_DONE).After(kMechanismSeconds + 0.5f);
}

void cScene58::MechanismDone() {
  GridFlipbook(kZoom, CMP_MECHANISM)->SetVisible(false);
  cAnimatedWindowUV2* door = GridFlipbook(kZoom, CMP_ZOOM_DOOR);
  door->SetVisible(true);
  door->Restart();
  // Counted from here, the door strip plays until 0.5 s, when the close-up closes; the room's door
  // follows at 0.75 s, so the change is seen in the room, and the radio call at 1 s.
  Post(EV_CLOSE_CLOSEUP).After(kZoomDoorSeconds);
  Post(EV_SCENE_58_SHOW_DOOR).After(kZoomDoorSeconds + 0.25f);
  Post(EV_SCENE_58_RADIO_CALL).After(kZoomDoorSeconds + 0.5f);
}

void cScene58::ShowDoor() {
  // The same two pictures stand in kSunSet with OnRestore for later visits; a piece added to one
  // list belongs in the other too.
  for (int id : {CMP_DOOR_OPEN, CMP_DOOR_LIGHT}) Component(kRoom, id)->SetVisible(true);
}

REGISTER_CARTRIDGE(cScene58, cScene58::CART_SCENE_58)
