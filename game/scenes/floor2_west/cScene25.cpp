#include "game/scenes/floor2_west/cScene25.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor2_west/Scene25Ids.h"

using namespace scene25;

namespace {

constexpr int kRoom = cScene25::MENU_SCENE_25;

constexpr Vec2 kVictim[] = {{0.0113f, 0.3165f}, {0.2789f, 0.3180f}, {0.2789f, -0.0729f},
                            {0.1090f, -0.1135f}, {0.1090f, -0.2624f}, {0.0158f, -0.2609f}};

constexpr cLightTarget kLamp[] = {{CMP_LIGHT}, {CMP_SPOT}};
constexpr cLightTarget kGlow[] = {{CMP_GLOW, 0.95f}};

constexpr cBuildRow kRoomRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACKGROUND, .picture = L"back.jpg", .at = AtOrigin()},
    cHotspotRow{.id = CMP_VICTIM, .click = EV_OPEN_VICTIM_ZOOM, .hover = EV_CURSOR_ZOOM, .polygon = kVictim},
    cPictureRow{.id = CMP_RADIO, .picture = L"radio.png", .at = CentreAt(0.5059f, 0.3676f)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(0.5255f, 0.4007f),
                .flags = kHidden},
    cPictureRow{.id = CMP_LIGHT, .picture = L"light0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_WINGS, .picture = L"wings.png", .at = CentreAt(-0.4278f, -0.0413f), .flags = kLinear},
    cPictureRow{.id = CMP_GLOW, .picture = L"light1.png", .at = AtOrigin(), .size = Scaled(4.0f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_SPOT, .picture = L"light2.png", .at = CentreAt(0.1782f, -0.1286f), .size = Scaled(4.15f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_DECOR, .picture = L"decor0.png", .at = AtOrigin()},
    cMeshRow{.id = CMP_SWAY, .picture = L"decor1.png", .grid = 3, .at = CentreAt(0.0940f, 0.2368f), .flags = kLinear},
    cPictureRow{.id = CMP_FOG, .picture = L"fog.png", .at = AtOrigin(256), .size = Scaled(4.0f), .flags = kLinear},
    cGridFlipbookRow{.id = CMP_STRIP, .picture = L"c.png", .count = 23, .cellWidth = 256, .cellHeight = 64,
                     .duration = 2.8f, .at = CentreAt(0.3541f, -0.0248f)},
    cHotspotRow{.id = CMP_EXIT, .hit = {-0.6217f, 0.0534f, -0.2669f, -0.1556f}, .click = EV_GOTO_SCENE_62,
                .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = CMP_EXIT_SPARKLE, .target = CMP_EXIT, .at = {-0.4698f, -0.0654f}},
    // The lamp and its spot, and the glow over the room, flicker on clocks
    // that run on from visit to visit.
    cFlickerRow{.lights = kLamp, .lamp = {.base = 0.3f, .rates = {20.0f, 8.0f, 5.0f, 1.5f, 1.0f, 1.0f}},
                .clock = eClock::Run},
    cFlickerRow{.lights = kGlow,
                .lamp = {.base = 0.75f, .weights = {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}},
                .clock = eClock::Run},
    // The wings turn for good.
    cSwingRow{.id = CMP_WINGS, .to = 10000.0f, .ease = 0, .seconds = 8000.0f, .interval = 0.08f, .aboutCentre = true},
};

constexpr cVictimPictures kVictimView{.frameWidth = 520, .frameHeight = 390,
                                      .closeUpHit = {-0.3225f, 0.3300f, 0.3135f, -0.1180f},
                                      .keepFlashesOnUnload = true};

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_25_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
     .journal = JOURNAL_ENTRY, .victimWait = 5.0f},
};

// Once the panel box is done with, the room no longer leads there.
constexpr cEffect kPanelBoxDone[] = {Disable(kRoom, CMP_EXIT)};
constexpr cBitRule kRules[] = {{{COND_PANEL_BOX_PASSED, true, kOwnCondition}, {}, kPanelBoxDone}};

// Nothing is cancelled at Unload: a radio check or a flash of the victim
// view still queued fires after the scene has gone and reaches no handler.
constexpr cIdRange kOwnIds[] = {{EV_SCENE_25_RADIO_CHECK, EV_SCENE_25_RADIO_CHECK}};

constexpr cSceneValues kValues{
    .scene = 25,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_24,
    .ambience = SND_AMBIENCE_23_CHILDRENS_ROOM,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = 1,
    .folder = L"data/scene25/",
    .mapQueryLine = 1,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
};

// The sway: the eight vertices of the lower two rows, each between two
// offsets of x; neighbouring columns swing against each other.
struct cSwayVertex {
  int row, column;
  float from, to;
};
constexpr cSwayVertex kSway[] = {
    {3, 1, -0.0075f, 0.0075f}, {3, 2, 0.0075f, -0.0075f}, {3, 0, -0.0075f, 0.0075f}, {3, 3, 0.0075f, -0.0075f},
    {2, 0, -0.005f, 0.005f},   {2, 3, 0.005f, -0.005f},   {2, 1, -0.003f, 0.003f},   {2, 2, 0.003f, -0.003f},
};

}  // namespace

cScene25::cScene25() : cSceneCartridge(kValues), victim(*this, kVictimView) {
  // The panel box: free while its switch item waits to be used or once its
  // puzzle is solved; charged in between.
  const Vec2 exit(-0.4338f, -0.0398f);
  const auto exitOpen = [this] { return Component(kRoom, CMP_EXIT)->IsEnabled() && Found(ITEM_PANEL_SWITCH); };
  const auto solved = [this] { return Bit(shared::kPanelBoxSolved); };
  hints.Add([this, exitOpen, solved] { return exitOpen() && (!Used(ITEM_PANEL_SWITCH) || solved()); }, kRoom, exit,
            eHintKind::Free);
  hints.Add([this, exitOpen, solved] { return exitOpen() && Used(ITEM_PANEL_SWITCH) && !solved(); }, kRoom, exit);
}

float cScene25::AlphaOf(int id) const {
  const iGUIComponent* light = FindComponent(kRoom, id);
  return light ? light->GetAlpha() : 0.0f;
}

// ---------------------------------------------------------------- Load

void cScene25::BuildMenus() {
  victim.Build();
  Build(kRoomRows);
}

void cScene25::AfterBuild() {
  cAnimatedWindowUV2* strip = GridFlipbook(kRoom, CMP_STRIP);
  strip->SetLoop(true);
  strip->Restart();
  swayMesh = Mesh(kRoom, CMP_SWAY);
  if (swayMesh)
    for (const cSwayVertex& v : kSway)
      baseVertex[size_t(v.row * 4 + v.column)] = swayMesh->GetVertex(v.row, v.column);
}

bool cScene25::HoldsCondition(int id) {
  return id == COND_PANEL_BOX_PASSED && ScenePassed(PANEL_BOX_SCENE);
}

// ---------------------------------------------------------------- Activate

int cScene25::IntroTrack() const { return popupDue ? int(SND_TRACK_PRELUDE_TO_DANGER) : -1; }

void cScene25::ActivateScene() {
  // The mood follows the pop-up's decision; the radio line waits for the
  // pop-up on a first visit.
  popupDue = victim.ShowOnce();
  PlaySceneMood();
  cSoundEngine& sound = Sound();
  sound.StopSound(SND_ROOM, 0.0f);
  sound.PlaySound(SND_ROOM, 1.0f, 1.0f, 0.0f, 0, true);
}

// ---------------------------------------------------------------- Update

// The decoration's lower rows sway on the run's clock, from a moment after
// the room's first frame.
void cScene25::UpdateScene(float /*t*/) {
  if (!clocksStarted) {
    flickerClock.Reset();
    swayGate.Reset();
    clocksStarted = true;
  }
  flickerClock.Update();
  swayGate.Update();
  if (swayGate.GetTime() <= 0.04f || !swayMesh) return;
  const float v = Ease(flickerClock.GetTime() / 100000.0f, kEaseWave, 100000.0f);
  for (const cSwayVertex& s : kSway) {
    const D3DXVECTOR3& rest = baseVertex[size_t(s.row * 4 + s.column)];
    swayMesh->SetVertex(s.row, s.column, rest.x + Lerp(s.from, s.to, v), rest.y, rest.z);
  }
}

REGISTER_CARTRIDGE(cScene25, cScene25::CART_SCENE_25)
