#include "game/scenes/floor2_corridor/cScene14.h"

#include <cmath>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cMesh.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/SceneEvents.h"
#include "game/scenes/common/SceneWeather.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cInventoryObject.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"

namespace {

enum : int {
  EV_GOTO_SCENE_13 = 110086,
  EV_GOTO_SCENE_15 = 110090,

  EV_SCENE_14_RAIN_ON = 108368,
  EV_SCENE_14_RAIN_OFF = 108369,
  EV_SCENE_14_DOOR_HOVER = 108375,
  EV_SCENE_14_DOOR_CLICK = 108376,
  EV_SCENE_14_SNAKE_STRIKE = 108377,
  EV_SCENE_14_DOOR_REMARK = 108382,
  EV_SCENE_14_SNAKE_CLICK = 108383,
  EV_SCENE_14_SNAKE_REMARK = 108384,
  EV_SCENE_14_DOOR_FREE = 108385,
  EV_SCENE_14_AMBIENT_SOUND = 108388,
  EV_SCENE_14_RADIO_LINE = 108899,

  ITEM_SACK_WITH_SNAKE = 512,
  ITEM_NET = 523,
  ITEM_HOUSETOP = 524,

  SND_AMBIENT = 283,
  SND_DOOR = 284,
  SND_STRIKE = 285,
  SND_CAUGHT = 286,
  SND_AMBIENCE_18_BALCONY = 105017,

  RADIO_LINE_SNAKE = 10023,
  JOURNAL_ENTRY = 14,

  CMP_CLOUDS = 0,
  CMP_TREE0 = 2,
  CMP_TREE1 = 4,
  CMP_CURTAIN = 5,
  CMP_RADIO_LIGHT = 11,
  CMP_SNAKE_HEAD = 12,
  CMP_SNAKE_TAIL = 14,
};

constexpr int kYard = cScene14::MENU_SCENE_14;
constexpr int kMapQueryLine = 2171;
constexpr Rect4f kSnakeHit{0.3150f, -0.2879f, 0.4894f, -0.4443f};
constexpr Rect4f kStrikingHit{0.3105f, -0.2428f, 0.4804f, -0.4398f};
constexpr Rect4f kSnakeBlock{0.3045f, -0.2639f, 0.5901f, -0.4789f};

constexpr cSceneSound kSounds[] = {{SND_AMBIENT}, {SND_DOOR}, {SND_STRIKE}, {SND_CAUGHT}};

constexpr cScenePicture kPictures[] = {
    {L"back0.png"},    {L"tree0.png"},       {L"tree1.png"},         {L"tree2.png"},           {L"back1.png"},
    {L"light.png"},    {L"clouds.jpg"},      {L"sackwithsnake_inv.png"}, {L"curtain.png"},     {L"over0.png"},
    {L"housetop_scene.png"}, {L"housetop_inv.png"}, {L"over1.png"},  {L"dooropen.png"},        {L"radiogreenlight.png"},
    {L"snake0.png"},   {L"snake1.png"},      {L"snake1_0.png"},      {L"snake1_1.png"},        {L"snake2.png"},
    {L"snake3.png"},
};

constexpr cBuildRow kSky[] = {
    cMenuRow{kYard},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.jpg", .at = AtOrigin(), .flags = kLinear},
    cPictureRow{.id = 1, .picture = L"back0.png", .at = AtOrigin(256)},
};

constexpr cBuildRow kBackTrees[] = {
    cInMenuRow{kYard},
    cPictureRow{.id = 3, .picture = L"back1.png", .at = AtOrigin()},
};

constexpr cBuildRow kYardFront[] = {
    cInMenuRow{kYard},
    cPictureRow{.id = 6, .picture = L"over0.png", .at = CentreAt(-0.1902f, -0.3420f)},
    cPickupRow{.item = ITEM_HOUSETOP, .picture = L"housetop_scene.png", .at = CentreAt(0.0158f, -0.2112f)},
    cSparkleRow{.window = 8, .target = ITEM_HOUSETOP, .at = {0.0068f, -0.2037f}},
    cPictureRow{.id = 9, .picture = L"over1.png", .at = CentreAt(-0.0624f, -0.2278f)},
    cPictureRow{.id = cScene14::CMP_DOOR, .picture = L"dooropen.png", .at = CentreAt(0.4473f, 0.0008f),
                .flags = kHidden, .click = EV_SCENE_14_DOOR_CLICK, .hover = EV_SCENE_14_DOOR_HOVER},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radiogreenlight.png", .at = CentreAt(0.4443f, 0.3045f),
                .flags = kHidden},
    cPictureRow{.id = CMP_SNAKE_HEAD, .picture = L"snake0.png", .at = At(0.3721f, -0.3826f)},
    cPictureRow{.id = cScene14::CMP_SNAKE, .picture = L"snake1.png", .at = At(0.3706f, -0.2833f),
                .size = Scaled(0.5f), .flags = kLinear, .click = EV_SCENE_14_SNAKE_CLICK, .hover = EV_CURSOR_GEARS},
    cSparkleRow{.window = 1313, .target = cScene14::CMP_SNAKE, .at = {0.4127f, -0.3601f}},
};

constexpr cBuildRow kYardLast[] = {
    cInMenuRow{kYard},
    cPictureRow{.id = CMP_SNAKE_TAIL, .picture = L"snake2.png", .at = At(0.3090f, -0.3796f)},
    cPictureRow{.id = cScene14::CMP_SACK, .picture = L"snake3.png", .at = At(0.4097f, -0.3932f), .flags = kLinear},
    cPictureRow{.id = cScene14::CMP_LIGHT, .picture = L"light.png", .at = AtOrigin(), .flags = kAdditive,
                .opacity = 0.75f},
    cPictureRow{.id = 7, .picture = L"tree2.png", .at = At(0.4172f, -0.3120f)},
    // Only the hand-over of the sack: it gives its picture and its place.
    cPictureRow{.id = ITEM_SACK_WITH_SNAKE, .picture = L"tree2.png", .at = At(0.6112f, -0.1481f),
                .flags = kHidden | kDisabled, .click = EV_TAKE_ITEM},
};

constexpr cHintRow kHints[] = {
    {.notFound = ITEM_HOUSETOP, .menu = kYard, .spot = {0.0038f, -0.2052f}},
    {.found = ITEM_NET, .notUsed = ITEM_NET, .menu = kYard, .spot = {0.4087f, -0.3621f}},
};

// The door's remark only: the ambience loop, the snake's remark and the
// radio check may stay queued (no other scene answers them, and the next
// visit's first ambience cancels any copy left).
constexpr int kCancelOnUnload[] = {EV_SCENE_14_DOOR_REMARK};

constexpr cIdRange kOwnIds[] = {{108368, 108369}, {108375, 108377}, {108382, 108385}, {108388, 108388},
                                {108899, 108899}};

constexpr cRainLook kRain{.emitterId = 2220,
                          .dropsPerSecond = 400,
                          .drop = L"data/ui/drop0.png",
                          .splashScale = 0.85f,
                          .firstSplashId = 2260,
                          .splashTime = 0.25f,
                          .splashLife = 0.6f,
                          .dropAlpha = 0.35f,
                          .splashAlpha = 0.65f};

constexpr cSceneValues kValues{
    .scene = 14,
    .location = 14,
    .mapPage = 2,
    .mainMenu = kYard,
    .backTarget = EV_GOTO_SCENE_13,
    .ambience = SND_AMBIENCE_18_BALCONY,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 3,
    .folder = L"data/scene14/",
    .sourceName = "cScene14",
    .mapQueryLine = kMapQueryLine,
    .sounds = kSounds,
    .pictures = kPictures,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightMenu = kYard,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 1.0f, 0.95f},
    .hints = kHints,
    .ownIds = kOwnIds,
};

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

cMesh* AddTreeMesh(int menu, int id, cTexture* picture, int cells, Vec2 centre) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cMesh* mesh = gui ? gui->AddMesh(menu) : nullptr;
  if (!mesh) return nullptr;
  mesh->Create(0, id, picture, Vec2(0.0f, 0.0f), GetTextureWorldSize(picture), cells);
  mesh->SetCenter(centre);
  mesh->SetTextureFilter(kFilterLinear);
  return mesh;
}

// The light's flicker L (its first term has no + 1).
float YardLight(float s) {
  const float l = 0.4f + std::sin(7.0f * s + 1.0f) * 0.025f / 2.0f + (std::sin(6.0f * s) + 1.0f) * 0.025f / 2.0f +
                  (std::sin(5.75f * s) + 1.0f) * 0.05f / 2.0f + (std::cos(4.5f * s) + 1.0f) * 0.05f / 2.0f +
                  (std::cos(3.25f * s) + 1.0f) * 0.2f / 2.0f + (std::cos(2.05f * s) + 1.0f) * 0.25f / 2.0f;
  return l < 1.0f ? l : 1.0f;
}

}  // namespace

cScene14::cScene14() : cSceneCartridge(kValues) {}

// ---------------------------------------------------------------- Load

void cScene14::BuildMenus() {
  Build(kSky);
  Component(kYard, CMP_CLOUDS)->SetBlendMode(true, false, false, false);
  if (cMesh* tree = AddTreeMesh(kYard, CMP_TREE0, Tex(L"tree0.png"), 6, Vec2(-0.5450f, -0.2804f))) {
    tree0Swing.Start(tree, Vec2(-0.7706f, -0.5751f), 0.02f, 0.0f, 1.3f, 14);
    tree0Ripple.Setup(tree, Vec2(0.0819f, 0.0985f), 2048.0f, 0.2f, 0.75f, 1.0f, 1);
  }
  SetupSceneRain(rain, kYard, kRain, Path(L"rain.txt"));
  Build(kBackTrees);
  if (cMesh* tree = AddTreeMesh(kYard, CMP_TREE1, Tex(L"tree1.png"), 6, Vec2(0.2398f, 0.0038f))) {
    tree1Swing.Start(tree, Vec2(0.2293f, -0.1361f), -0.01f, 0.015f, 1.4f, 14);
    tree1Ripple.Setup(tree, Vec2(0.3135f, -0.0849f), 2048.0f, 0.3f, 0.05f, 1.0f, 1);
  }
  curtainMesh = AddTreeMesh(kYard, CMP_CURTAIN, Tex(L"curtain.png"), kCurtainCells, Vec2(-0.0880f, -0.2894f));
  if (curtainMesh)
    for (int i = 0; i < kCurtainCells; ++i)
      for (int j = 0; j < kCurtainCells; ++j) curtainRest[i][j] = curtainMesh->GetVertex(i, j);
  Build(kYardFront);
  Component(kYard, CMP_DOOR)->SetHeldEvent(EV_CURSOR_NORTHEAST);
  Component(kYard, CMP_DOOR)->SetClipRect(Rect4f{0.3721f, 0.2879f, 0.5766f, -0.2880f}, false);
  iGUIComponent* snake = Component(kYard, CMP_SNAKE);
  snake->SetClipRect(kSnakeHit, false);
  snake->SetInputChannel(CHAN_HELD_ITEM);
  BuildSnake();
  Build(kYardLast);
  Vec3 c[4];
  Component(kYard, CMP_SACK)->GetCorners(&c[0], &c[1], &c[2], &c[3]);
  const cSnakeStrike::cCorners sack = cSnakeStrike::FromComponentOrder(c[0], c[1], c[2], c[3]);
  snake->GetCorners(&c[0], &c[1], &c[2], &c[3]);
  strike.SetRest(cSnakeStrike::FromComponentOrder(c[0], c[1], c[2], c[3]), sack);
}

// The flip-book shown on the body while it strikes: the tongue flickers.
void cScene14::BuildSnake() {
  cGUIManager* gui = cGUIManager::GetInstance();
  cAnimatedWindow* book = gui ? gui->AddAnimatedWindow(kYard) : nullptr;
  if (!book) return;
  const Vec2 size = GetTextureWorldSize(Tex(L"snake1.png")) * 0.5f;
  book->Create(0, CMP_SNAKE_FLIPBOOK, Vec2(0.3706f, -0.2833f), size, 2.0f, 0);
  cTexture* a = Tex(L"snake1_0.png");
  cTexture* b = Tex(L"snake1_1.png");
  cTexture* clear = FindTexture(L"data/ui/clear_alpha_texture.png");
  const std::pair<cTexture*, int> frames[] = {{a, 1}, {b, 1}, {clear, 4}, {a, 1}, {b, 1}, {clear, 1},
                                              {a, 1}, {b, 1}, {a, 1},     {b, 1}, {clear, 6}};
  for (auto [picture, repeat] : frames) book->AddFrame(picture, repeat);
  book->SetTextureFilter(kFilterLinear);
  book->SetLoop(true);
  book->SetVisible(false);
}

// ---------------------------------------------------------------- Activate and Update

void cScene14::ResetVisitState() {
  strike.Reset();
  raining = 0;
}

void cScene14::ActivateScene() {
  if (!Bit(BIT_SNAKE_CAUGHT)) Post(EV_BLOCK_BACK_ZONE).Data(const_cast<Rect4f*>(&kSnakeBlock));
  Component(kYard, CMP_CLOUDS)->GetTransform()->ScrollTexCoords(Vec2(220.0f, 0.0f), 100000.0f, -1, -1);
  RequestRain();
  Post(EV_SCENE_14_AMBIENT_SOUND).Desc(0).After(RandomFloat(10.0f, 20.0f));
  Post(EV_SCENE_14_RADIO_LINE);
}

void cScene14::UpdateScene(float /*t*/) {
  rain.Update();
  tree0Swing.Update();
  tree0Ripple.Update();
  tree1Swing.Update();
  tree1Ripple.Update();
  StepStrike();
  cEventManager& events = cEventManager::GetInstance();
  if (!events.WasPostedThisFrame(EV_SCENE_14_DOOR_HOVER) && !events.WasPostedThisFrame(EV_CURSOR_NORTHEAST))
    Component(kYard, CMP_DOOR)->SetVisible(false);
  WaveCurtain();
  UpdateLight();
}

void cScene14::WaveCurtain() {
  if (!curtainMesh) return;
  curtainClock.Update();
  const float t = curtainClock.GetTime();
  // Row 32 and column 32 of the 33 x 33 grid stay: the curtain hangs there.
  for (int i = 0; i < kCurtainCells; ++i) {
    const float weight = std::pow(float(i) / float(kCurtainCells), 4.0f);
    for (int j = 0; j < kCurtainCells; ++j) {
      const Vec3 v = curtainMesh->GetVertex(i, j);
      const float x = curtainRest[i][j].x + (std::sin(3.0f * t + 0.1f * float(j)) + 1.0f) * 0.03f * weight *
                                                float(kCurtainCells - j) / float(kCurtainCells);
      curtainMesh->SetVertex(i, j, x, v.y, v.z);
    }
  }
}

void cScene14::UpdateLight() {
  flickerClock.Update();
  const float l = YardLight(flickerClock.GetTime());
  if (raining == 1) {
    lightClock.UpdateDown();
    if (lightClock.GetTime() <= 0.0f) lightClock.SetTime(0.0f);
  } else {
    lightClock.Update();
    if (lightClock.GetTime() >= 1.0f) lightClock.SetTime(1.0f);
  }
  Component(kYard, CMP_LIGHT)->SetAlpha(lightClock.GetTime() * l);
}

// ---------------------------------------------------------------- the snake

void cScene14::StartStrike() {
  if (!strike.Start()) return;
  SetOwnBit(BIT_SNAKE_STRUCK);
  Post(EV_SCENE_14_RADIO_LINE).After(1.25f);
  RestartSound(SND_STRIKE);
  Component(kYard, CMP_SNAKE)->SetClipRect(kStrikingHit, false);
  Component(kYard, CMP_DOOR)->SetEnabled(false);
  Component(kYard, CMP_SNAKE_FLIPBOOK)->SetVisible(true);
  Flipbook(kYard, CMP_SNAKE_FLIPBOOK)->Restart();
}

void cScene14::StepStrike() {
  const cSnakeStrike::cStepResult step = strike.Step();
  if (step.hideFlipbook) Component(kYard, CMP_SNAKE_FLIPBOOK)->SetVisible(false);
  if (step.ended) {
    Component(kYard, CMP_DOOR)->SetEnabled(true);
    Component(kYard, CMP_SNAKE)->SetClipRect(kSnakeHit, false);
  }
  if (!step.moved) return;
  const cSnakeStrike::cCorners& body = strike.GetBody();
  const cSnakeStrike::cCorners& sack = strike.GetSack();
  Component(kYard, CMP_SNAKE)->SetCorners(body[0], body[1], body[2], body[3]);
  Component(kYard, CMP_SNAKE_FLIPBOOK)->SetCorners(body[0], body[1], body[2], body[3]);
  Component(kYard, CMP_SACK)->SetCorners(sack[0], sack[1], sack[2], sack[3]);
}

void cScene14::CatchSnake() {
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.StopSound(SND_STRIKE, 0.0f);
  RestartSound(SND_CAUGHT);
  SetOwnBit(BIT_SNAKE_CAUGHT);
  Post(EV_HELD_ITEM_USED);
  Post(EV_CLEAR_BACK_ZONE_BLOCKS);
  cPlayerProfile* profile = Profile();
  for (int id : {int(CMP_SNAKE), int(CMP_SNAKE_FLIPBOOK), int(CMP_SNAKE_HEAD), int(CMP_SNAKE_TAIL), int(CMP_SACK)}) {
    iGUIComponent* c = Component(kYard, id);
    c->SetVisible(false);
    if (id == CMP_SNAKE || id == CMP_SNAKE_FLIPBOOK) c->SetEnabled(false);
    if (profile && c->GetMenu()) profile->StoreObjectState(c);
  }
  strike.Stop();
  Post(EV_SCENE_14_DOOR_FREE).NextPass();
  iGUIComponent* sack = Component(kYard, ITEM_SACK_WITH_SNAKE);
  sack->SetEnabled(true);
  Post(EV_TAKE_ITEM).Data(sack);
  sack->SetEnabled(false);
  Record()->ClearMapLock(0);
}

// ---------------------------------------------------------------- OnEvent

void cScene14::HandleEvent(int id, void* extraData, int /*extraDesc*/) {
  switch (id) {
    case EV_SCENE_14_DOOR_HOVER: {
      iGUIComponent* door = Component(kYard, CMP_DOOR);
      if (!door->IsVisible()) RestartSound(SND_DOOR);
      door->SetVisible(true);
      Post(EV_CURSOR_NORTHEAST);
      return;
    }
    case EV_SCENE_14_DOOR_CLICK:
      if (Bit(BIT_SNAKE_CAUGHT)) {
        HandleEvent(EV_SCENE_14_DOOR_HOVER, extraData, -1);
        Post(EV_GOTO_SCENE_15);
      } else {
        Post(EV_SCENE_14_SNAKE_STRIKE);
        Post(EV_SCENE_14_DOOR_REMARK).Desc(0).After(1.0f);
      }
      return;
    case EV_SCENE_14_DOOR_REMARK:
      ShowMessage(L"hint0");
      return;
    case EV_SCENE_14_SNAKE_REMARK:
      ShowMessage(L"hint1");
      return;
    case EV_SCENE_14_SNAKE_STRIKE:
      StartStrike();
      return;
    case EV_SCENE_14_SNAKE_CLICK: {
      cPlayerProfile* profile = Profile();
      const cInventoryObject* held = profile ? profile->GetSelectedInvObject() : nullptr;
      if (held && held->GetId() == ITEM_NET) {
        CatchSnake();
      } else {
        Post(EV_SCENE_14_SNAKE_STRIKE);
        Post(EV_SCENE_14_SNAKE_REMARK).Desc(0).After(1.0f);
      }
      return;
    }
    case EV_SCENE_14_DOOR_FREE:
      Component(kYard, CMP_DOOR)->SetEnabled(true);
      return;
    case EV_SCENE_14_AMBIENT_SOUND: {
      cEventManager::GetInstance().CancelQueued(EV_SCENE_14_AMBIENT_SOUND);
      cSoundEngine& sound = cSoundEngine::GetInstance();
      sound.StopAmbientSound(SND_AMBIENT, 0.6f);
      sound.PlayAmbientSound(SND_AMBIENT, 0.6f, 0.0f, 0.0f, 0, false);
      Post(EV_SCENE_14_AMBIENT_SOUND).Desc(0).After(RandomFloat(10.0f, 20.0f));
      return;
    }
    case EV_SCENE_14_RADIO_LINE:
      if (Bit(BIT_SNAKE_STRUCK)) PlayRadioLineOnce(BIT_RADIO_LINE, RADIO_LINE_SNAKE, JOURNAL_ENTRY);
      return;
    case EV_IDLE_TICK:
      PostRemark(61);
      return;
    case EV_RAIN_START:
      AnswerRainStart(EV_SCENE_14_RAIN_ON, 2, -1);
      return;
    case EV_RAIN_STOP:
      Post(EV_SCENE_14_RAIN_OFF);
      return;
    case EV_SCENE_14_RAIN_ON:
      raining = 1;
      lightClock.Reset().SetTime(1.0f).SetSpeed(0.75f);
      rain.Start();
      return;
    case EV_SCENE_14_RAIN_OFF:
      raining = 0;
      lightClock.Reset().SetSpeed(0.75f);
      rain.Stop();
      return;
    default:
      return;
  }
}

REGISTER_CARTRIDGE(cScene14, cScene14::CART_SCENE_14)
