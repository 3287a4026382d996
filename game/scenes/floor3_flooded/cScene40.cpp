#include "game/scenes/floor3_flooded/cScene40.h"

#include <algorithm>
#include <cmath>

#include "engine/core/cPost.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cMesh.h"
#include "engine/gui/cWindow.h"
#include "engine/vfx/MeshColumnWave.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/SceneFormulas.h"
#include "game/scenes/common/SceneWeather.h"
#include "game/scenes/floor3_flooded/Scene40Ids.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"

using namespace scene40;

namespace {

constexpr int kRoom = MENU_SCENE_40;
constexpr int kGrid = 32;
constexpr int CMP_DOOR = 13;  // the door's hot spot over its picture

constexpr cSceneSound kSounds[] = {{SND_DOOR}};

constexpr cScenePicture kPictures[] = {
    {L"back0.png"},       {L"clouds.jpg"},    {L"back1.jpg"},          {L"doorclosed.png"},
    {L"light.png"},       {L"light1.png"},    {L"grass.png"},          {L"capricorn_scene.png"},
    {L"capricorn_inv.png"}, {L"tree.png"},    {L"radioGreenLight.png"}, {L"fog_static.png"},
    {L"fog_moving.png"},  {L"puzzle0.png"},   {L"puzzle1.png"},        {L"puzzle2.png"},
    {L"puzzle3.png"},
};

constexpr Vec2 kPanelSpot{0.4631f, 0.0361f};
constexpr Vec2 kCapricornSpot{-0.424f, -0.3398f};

constexpr cBuildRow kSky[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.jpg", .at = AtOrigin(), .size = Pixels(1024, 512),
                .flags = kLinear},
    cPictureRow{.id = CMP_BACK_UPPER, .picture = L"back0.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_LOWER, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_PANEL, .picture = L"puzzle0.png", .at = CentreAt(kPanelSpot.x, kPanelSpot.y),
                .click = EV_SCENE_40_PANEL_CLICK, .hover = EV_CURSOR_ZOOM,
                .hit = {0.4150f, 0.1323f, 0.5112f, -0.0601f}},
    cSparkleRow{.window = CMP_PANEL_SPARKLE, .target = CMP_PANEL, .at = kPanelSpot, .scale = 0.85f},
    cPictureRow{.id = CMP_DOOR_CLOSED, .picture = L"doorclosed.png", .at = CentreAt(0.2827f, 0.0812f)},
    cDoorRow{.id = CMP_DOOR, .hit = {0.1865f, 0.2737f, 0.3789f, -0.1113f}, .hover = EV_SCENE_40_DOOR_HOVER,
             .click = EV_SCENE_40_DOOR_CLICK, .closed = CMP_DOOR_CLOSED, .light = CMP_DOOR_LIGHT,
             .lightBit = BIT_DOOR_LIGHT, .sound = SND_DOOR, .volume = 1.0f, .cursor = EV_CURSOR_NORTH,
             .gotoEvent = EV_GOTO_SCENE_41},
    cPictureRow{.id = CMP_DOOR_LIGHT, .picture = L"light.png", .at = CentreAt(0.2827f, 0.0812f), .flags = kHidden},
    cPickupRow{.item = ITEM_CAPRICORN, .picture = L"capricorn_scene.png", .at = CentreAt(kCapricornSpot.x, kCapricornSpot.y)},
    cSparkleRow{.window = CMP_CAPRICORN_SPARKLE, .target = ITEM_CAPRICORN, .at = kCapricornSpot, .scale = 0.8f},
};
constexpr cBuildRow kFront[] = {
    cInMenuRow{kRoom},
    cMeshRow{.id = CMP_GRASS, .picture = L"grass.png", .grid = kGrid, .at = AtOrigin(512), .flags = kLinear},
    cMeshRow{.id = CMP_TREE, .picture = L"tree.png", .grid = kGrid, .at = AtOrigin(-9), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_GLOW, .picture = L"light1.png", .at = CentreAt(0.1323f, 0.3518f), .flags = kAdditive},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.5443f, -0.0541f),
                .flags = kHidden},
    cPictureRow{.id = CMP_FOG_STATIC, .picture = L"fog_static.png", .at = AtOrigin(256)},
    cPictureRow{.id = CMP_FOG, .picture = L"fog_moving.png", .at = AtOrigin(200), .size = Scaled(1.01f),
                .flags = kLinear},
};

constexpr cRainLook kRain{.emitterId = 1500000,
                          .dropsPerSecond = 250,
                          .drop = L"data/ui/drop0.png",
                          .splashScale = 0.75f,
                          .firstSplashId = 1600000,
                          .splashTime = 0.25f,
                          .splashLife = 0.6f,
                          .dropAlpha = 0.3f,
                          .splashAlpha = 0.45f};

constexpr cHintRow kHints[] = {{.notFound = ITEM_CAPRICORN, .menu = kRoom, .spot = kCapricornSpot}};

constexpr cIdRange kOwnIds[] = {{108433, 108435}, {108504, 108505}, {108944, 108944}};

constexpr cSceneValues kValues{
    .scene = LOCATION,
    .location = LOCATION,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_38,
    .tracks = {SND_TRACK_RAZORS_EDGE, SND_TRACK_PUPPETEER, SND_TRACK_FALSE_CALM, -1, -1, -1},
    .ambience = SND_AMBIENCE_50_GENERATOR_YARD,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 4,
    .folder = L"data/scene40/",
    .sourceName = "cScene40",
    .mapQueryLine = 220,
    .sounds = kSounds,
    .pictures = kPictures,
    .sparkle = {4.0f, 1, 1.0f, 1.0f},
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

cScene40::cScene40() : cSceneCartridge(kValues) {
  // The panel while the machine behind it is not finished: with the
  // cartridge in, or with the cartridge found and not yet in.
  const auto panelDue = [this] {
    if (BitOf(66, BIT66_CARTRIDGE_IN)) return !BitOf(66, BIT66_FINISHED);
    return Found(ITEM_CARTRIDGE);
  };
  hints.Add(panelDue, kRoom, kPanelSpot, eHintKind::Free);
}

// ---------------------------------------------------------------- Load

void cScene40::BuildMenus() {
  Build(kSky);
  SetupSceneRain(rain, kRoom, kRain, Path(L"rain.txt"));
  Build(kFront);
  for (int id : {CMP_CLOUDS, CMP_FOG}) Component(kRoom, id)->SetBlendMode(true, false, false, false);
  for (cSway* s : {&grass, &tree}) {
    s->mesh = Mesh(kRoom, s == &grass ? CMP_GRASS : CMP_TREE);
    s->rest.assign(size_t(kGrid) * kGrid, D3DXVECTOR3{});
    if (s->mesh) CopyRestVertices(s->mesh, s->rest);
  }
}

// ---------------------------------------------------------------- Activate

void cScene40::ResetVisitState() {
  // The light behind the door stays on for good once the generator ran.
  if (BitOf(41, BIT41_GENERATOR_RUNS)) SetOwnBit(BIT_DOOR_LIGHT);
}

void cScene40::ActivateScene() {
  Component(kRoom, CMP_FOG)->GetTransform()->ScrollTexCoords(Vec2(3000.0f, 0.0f), 100000.0f, -1, -1);
  Component(kRoom, CMP_CLOUDS)->GetTransform()->ScrollTexCoords(Vec2(210.0f, 0.0f), 100000.0f, -1, -1);
  ShowPanelProgress();
  RequestRain();
  Post(EV_SCENE_40_RADIO_CHECK).Desc(0).After(0.5f);
}

// The panel shows how far the machine behind it got; finished, it takes no
// more clicks.
void cScene40::ShowPanelProgress() {
  iGUIComponent* panel = Component(kRoom, CMP_PANEL);
  const wchar_t* picture = L"puzzle0.png";
  if (BitOf(66, BIT66_FINISHED)) {
    picture = L"puzzle2.png";
    panel->SetEnabled(false);
  } else if (BitOf(66, BIT66_SOLVED)) {
    picture = L"puzzle3.png";
  } else if (BitOf(66, BIT66_CARTRIDGE_IN)) {
    picture = L"puzzle1.png";
  }
  if (cWindow* w = panel->AsWindow()) w->SetTexture(Tex(picture));
}

// ---------------------------------------------------------------- Update

void cScene40::UpdateScene(float /*t*/) {
  rain.Update();
  SwayGrass();
  SwayTree();
  UpdateLights();
}

// The top left sways most; row 32 and column 32 of the vertices stay.
void cScene40::SwayGrass() {
  grass.clock.Update();
  if (!grass.mesh || grass.rest.empty()) return;
  const float t = grass.clock.GetTime();
  for (int r = 0; r < kGrid; ++r) {
    const float down = std::pow(1.0f - float(r) / kGrid, 1.25f);
    for (int c = 0; c < kGrid; ++c) {
      const D3DXVECTOR3& rest = grass.rest[size_t(r) * kGrid + size_t(c)];
      const D3DXVECTOR3 v = grass.mesh->GetVertex(r, c);
      const float x = rest.x - (std::sin(1.5f * t + 0.12f * float(c)) + 1.0f) * 0.005f * down *
                                   std::pow(1.0f - float(c) / kGrid, 1.5f);
      grass.mesh->SetVertex(r, c, x, v.y, v.z);
    }
  }
}

// The tree sways by its columns: the left edge most, column 32 not at all.
void cScene40::SwayTree() {
  tree.clock.Update();
  if (!tree.mesh || tree.rest.empty()) return;
  const float t = tree.clock.GetTime();
  for (int c = 0; c < kGrid; ++c) {
    const float w = (std::sin(1.5f * t + 0.12f * float(c)) + 1.0f) * std::pow(1.0f - float(c) / kGrid, 1.5f);
    for (int r = 0; r < kGrid; ++r) {
      const D3DXVECTOR3& rest = tree.rest[size_t(r) * kGrid + size_t(c)];
      tree.mesh->SetVertex(r, c, rest.x - 0.005f * w, rest.y - 0.0075f * w, tree.mesh->GetVertex(r, c).z);
    }
  }
}

// The light behind the door flickers every frame, the lamp's glow 25 times
// a second, both from one clock that runs across visits.
void cScene40::UpdateLights() {
  if (!flickerStarted) {
    flickerClock.Reset();
    flickerStarted = true;
  }
  flickerClock.Update();
  const float t = flickerClock.GetTime();
  Component(kRoom, CMP_DOOR_LIGHT)->SetAlpha(LampFlicker(t));
  glowStep.Update();
  if (glowStep.GetTime() < 0.04f) return;
  glowStep.Reset();
  Component(kRoom, CMP_LAMP_GLOW)->SetAlpha(LampFlicker(t, {.lastTerm = 1.0f}) * 0.825f);
}

// ---------------------------------------------------------------- OnEvent

void cScene40::HandleEvent(int id, void* /*extraData*/, int /*extraDesc*/) {
  switch (id) {
    case EV_SCENE_40_PANEL_CLICK:
      Post(EV_GOTO_SCENE_66);
      break;
    case EV_SCENE_40_RADIO_CHECK:
      if (BitOf(66, BIT66_FINISHED) && !Bit(BIT_RADIO_PLAYED)) {
        SetOwnBit(BIT_RADIO_PLAYED);
        PostRadioLine(RADIO_LINE, CMP_RADIO_LIGHT, kRoom);
      }
      break;
    case EV_RAIN_START:
      AnswerRainStart(EV_SCENE_40_RAIN_ON, 0, -1);
      break;
    case EV_RAIN_STOP:
      Post(EV_SCENE_40_RAIN_OFF);
      break;
    case EV_SCENE_40_RAIN_ON:
      rain.Start();
      break;
    case EV_SCENE_40_RAIN_OFF:
      rain.Stop();
      break;
    case EV_IDLE_TICK:
      AnswerIdleTick();
      break;
    default:
      break;
  }
}

REGISTER_CARTRIDGE(cScene40, CART_SCENE_40)
