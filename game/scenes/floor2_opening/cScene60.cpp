#include "game/scenes/floor2_opening/cScene60.h"

#include <algorithm>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/sound/cSoundEngine.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"

namespace {

enum : int {
  EV_GOTO_SCENE_1 = 110062,

  // The scene's own events: the block 110268 to 110277, with 119277 besides.
  EV_SCENE_60_OPEN_GEAR_BASE = 110268,
  EV_SCENE_60_OPEN_GLOVES = 110269,
  EV_SCENE_60_CHECK_BASKET = 110270,
  EV_SCENE_60_BASKET_COMPLETE = 110271,
  EV_SCENE_60_TAKE_THREAD = 110272,
  EV_SCENE_60_OPEN_GLASSES_TRAY = 110273,
  EV_SCENE_60_OPEN_WARMER_TRAY = 110274,
  EV_SCENE_60_WARMER_READY = 110275,
  EV_SCENE_60_TURN_KEY = 110276,
  EV_SCENE_60_DANCE_DONE = 110277,
  EV_SCENE_60_UPDATE_BASKET_HINT = 119277,

  EV_TUTORIAL_10_CLOSE = 108215,
  EV_TUTORIAL_10_CLOSED = 108216,

  // The interface's (its flag menus come from the shared list).
  EV_BACK_ZONE_CLICKED = 107035,

  CMP_GLOVES_STEP = 9,
  CMP_WARMER_TRAY = 12,
  CMP_GLASSES_TRAY = 13,
  CMP_GEAR_BASE = 29,
  CMP_BASKET = 30,
  CMP_MUSIC_BOX = 26,
  CMP_DANCER = 27,
  CMP_KEY = 34,
  OBJ_GLOVES = 119,
  OBJ_WARMER_BOTTLE = 120,
  OBJ_GLASSES = 121,
  OBJ_BASKET = 122,
  OBJ_BALLERINA = 123,
  OBJ_GEAR = 1000,
  OBJ_FAN = 260,

  SND_SCENE_60_GLASSES_TRAY = 119,
  SND_SCENE_60_GEAR_BASE = 120,
  SND_SCENE_60_THREAD = 121,
  SND_SCENE_60_WARMER_TRAY = 198,
  SND_SCENE_60_GLOVES = 199,
  SND_SCENE_60_KEY_TURN = 274,
  SND_SCENE_60_MUSIC_BOX = 275,
  SND_AMBIENCE_03_DRESSING_ROOM = 105002,

  GEAR_GAME = 1,  // groups of the objects
  FAN_GAME = 2,
  HOST = 1,
  TUTORIAL_10_NULL_LINE = 1000,

  TUT_SETTLED = 0,
  TUT_ON = 1,
  TUT_STEP10_ARMED = 20,
  TUT_STEP10_DONE = 21,
  TUT_OFFERED = 31,
};

constexpr int kRoom = cScene60::MENU_SCENE_60;
constexpr int kTutorial10 = MENU_TUTORIAL_0 + 10;
constexpr int kKeyTurnsToPlay = 7;
constexpr Rect4f kGearBaseOnly{0.4714f, -0.091f, 0.6172f, -0.2699f};
constexpr Rect4f kEverywhere{-1.0f, 1.0f, 1.0f, -1.0f};

// ---------------------------------------------------------------- files

constexpr cSceneSound kSounds[] = {{SND_SCENE_60_GLASSES_TRAY}, {SND_SCENE_60_GEAR_BASE}, {SND_SCENE_60_THREAD},
                                   {SND_SCENE_60_KEY_TURN},     {SND_SCENE_60_MUSIC_BOX}, {SND_SCENE_60_WARMER_TRAY},
                                   {SND_SCENE_60_GLOVES}};

#define PAIR(name) {L"" #name "c.png"}, {L"" #name "u.png"}
constexpr cScenePicture kPictures[] = {
    {L"back0.jpg"}, {L"back1.jpg"}, PAIR(paddle), PAIR(candlestick), PAIR(brush), PAIR(bracelet), PAIR(shirt),
    PAIR(walkstick), PAIR(mirror), PAIR(heart), {L"cottonBuds.png"}, PAIR(boot), PAIR(hat), {L"embroidery.png"},
    PAIR(umbrella), {L"hanger.png"}, {L"skkipingrope.png"}, {L"pencil.png"}, PAIR(pin), PAIR(lipstick),
    PAIR(gloves), PAIR(warmerBotle), {L"warmerTray.png"}, {L"glassesTray.png"}, PAIR(glasses), {L"basketc.png"},
    {L"basketu.png"}, {L"basketcComplete.png"}, PAIR(thread0), PAIR(thread1), PAIR(thread2), PAIR(thread3),
    PAIR(thread4), PAIR(thread5), {L"ballerinaBase.png"}, {L"ballerinaF0.png"}, {L"ballerinaF1.png"},
    {L"ballerinaF2.png"}, {L"ballerinaF3.png"}, {L"ballerinaF4.png"}, {L"ballerinaF5.png"}, {L"ballerinaF6.png"},
    {L"ballerinaF7.png"}, {L"ballerinaF8.png"}, {L"ballerinaF9.png"}, {L"ballerinaF10.png"}, {L"ballerinaF11.png"},
    {L"keyF0.png"}, {L"keyF1.png"}, {L"keyF2.png"}, {L"ballerina.png"}, {L"gearBase.png"}, {L"gearHO.png"},
    {L"nooseHO.png"}, PAIR(scarf), {L"brac.png"}, {L"beltc.png"}, PAIR(handbag), {L"gearInv.png"}, {L"fan.png"},
    {L"fanu.png"}, {L"fanInv.png"}, {L"arrow0.png"},
};
#undef PAIR

constexpr const wchar_t* kDanceFrames[] = {
    L"ballerinaF0.png", L"ballerinaF1.png", L"ballerinaF2.png", L"ballerinaF3.png", L"ballerinaF4.png",
    L"ballerinaF5.png", L"ballerinaF6.png", L"ballerinaF7.png", L"ballerinaF8.png", L"ballerinaF9.png",
    L"ballerinaF10.png", L"ballerinaF11.png"};

// ---------------------------------------------------------------- the objects

enum class eHit : char { Pixel, Box, Rect };

// An object of the list: its window, the list text's key, its found picture.
struct cObjectRow {
  int id;
  int group;
  const wchar_t* picture;
  const wchar_t* found;  // null: its own picture
  const wchar_t* key;
  eHit hit;
  Vec2 centre;
  bool multiStep = false;
  bool hidden = false;
  Rect4f rect{};
};

constexpr Vec2 kGlovesCentre{-0.6307f, 0.0594f};
constexpr Vec2 kBasketCentre{-0.6082f, -0.0895f};
constexpr Vec2 kWarmerCentre{0.1429f, -0.3083f};
constexpr Vec2 kGlassesCentre{-0.0812f, -0.2263f};
constexpr Vec2 kGearBaseCentre{0.548f, -0.1527f};
constexpr Vec2 kDancerCentre{0.42f, 0.2f};

constexpr cObjectRow kObjects[] = {
    {101, GEAR_GAME, L"paddlec.png", L"paddleu.png", L"paddle", eHit::Pixel, {-0.66f, 0.46f}},
    {102, FAN_GAME, L"candlestickc.png", L"candlesticku.png", L"candlestick", eHit::Pixel, {-0.44f, 0.46f}},
    {103, FAN_GAME, L"brushc.png", L"brushu.png", L"brush", eHit::Pixel, {0.0f, 0.46f}},
    {104, FAN_GAME, L"braceletc.png", L"braceletu.png", L"bracelet", eHit::Pixel, {0.22f, 0.46f}},
    {105, GEAR_GAME, L"shirtc.png", L"shirtu.png", L"shirt", eHit::Pixel, {0.22f, 0.29f}},
    {106, GEAR_GAME, L"walkstickc.png", L"walksticku.png", L"walkstick", eHit::Pixel, {0.333f, 0.0068f}},
    {107, GEAR_GAME, L"mirrorc.png", L"mirroru.png", L"mirror", eHit::Pixel, {-0.66f, 0.29f}},
    {108, GEAR_GAME, L"heartc.png", L"heartu.png", L"heart", eHit::Pixel, {-0.44f, 0.29f}},
    {109, FAN_GAME, L"cottonBuds.png", nullptr, L"cottonBuds", eHit::Rect, {0.339f, -0.3834f}, false, false,
     {0.2789f, -0.3375f, 0.3992f, -0.4293f}},
    {110, GEAR_GAME, L"bootc.png", L"bootu.png", L"boot", eHit::Pixel, {-0.22f, 0.29f}},
    {111, FAN_GAME, L"hatc.png", L"hatu.png", L"hat", eHit::Pixel, {0.0f, 0.29f}},
    {112, GEAR_GAME, L"embroidery.png", nullptr, L"embroidery", eHit::Pixel, {-0.44f, 0.12f}},
    {113, FAN_GAME, L"umbrellac.png", L"umbrellau.png", L"umbrella", eHit::Pixel, {-0.2428f, -0.1421f}},
    {114, GEAR_GAME, L"hanger.png", nullptr, L"hanger", eHit::Pixel, {-0.22f, 0.12f}},
    {115, FAN_GAME, L"skkipingrope.png", nullptr, L"skkipingrope", eHit::Pixel, {0.0f, 0.12f}},
    {116, GEAR_GAME, L"pencil.png", nullptr, L"pencil", eHit::Box, {0.22f, 0.12f}},
    {117, GEAR_GAME, L"pinc.png", L"pinu.png", L"pin", eHit::Box, {-0.44f, -0.05f}},
    {118, FAN_GAME, L"lipstickc.png", L"lipsticku.png", L"lipstick", eHit::Box, {0.0f, -0.05f}},
};
// Made after the gloves' step 9.
constexpr cObjectRow kGloves{OBJ_GLOVES, FAN_GAME, L"glovesu.png", nullptr, L"gloves", eHit::Pixel, kGlovesCentre,
                             true, true};
constexpr cObjectRow kWarmerBottle{OBJ_WARMER_BOTTLE, FAN_GAME, L"warmerBotlec.png", L"warmerBotleu.png",
                                   L"warmerBotle", eHit::Pixel, kWarmerCentre, true, false};
// Made after the trays 12 and 13.
constexpr cObjectRow kGlasses{OBJ_GLASSES, GEAR_GAME, L"glassesc.png", L"glassesu.png", L"glasses", eHit::Box,
                              kGlassesCentre, true, true};
constexpr cObjectRow kBasket{OBJ_BASKET, GEAR_GAME, L"basketcComplete.png", L"basketu.png", L"basket", eHit::Pixel,
                             kBasketCentre, true, true};
// Made after the music box.
constexpr cObjectRow kBallerina{OBJ_BALLERINA, FAN_GAME, L"ballerina.png", nullptr, L"ballerina", eHit::Box,
                                kDancerCentre, true, true};
// Made after the gear base, and the last ones.
constexpr cObjectRow kLastObjects[] = {
    {OBJ_GEAR, GEAR_GAME, L"gearHO.png", nullptr, L"gearHO", eHit::Pixel, kGearBaseCentre, true, true},
    {125, FAN_GAME, L"nooseHO.png", nullptr, L"nooseHO", eHit::Pixel, {-0.309f, 0.45f}},
    {126, GEAR_GAME, L"scarfc.png", L"scarfu.png", L"scarf", eHit::Pixel, {0.22f, -0.05f}},
    {127, FAN_GAME, L"brac.png", nullptr, L"bra", eHit::Pixel, {0.66f, 0.29f}},
    {128, GEAR_GAME, L"beltc.png", nullptr, L"belt", eHit::Pixel, {0.4698f, 0.55f}},
    {129, FAN_GAME, L"handbagc.png", L"handbagu.png", L"handbag", eHit::Pixel, {0.66f, 0.46f}},
    {OBJ_FAN, FAN_GAME, L"fan.png", L"fanu.png", L"fan", eHit::Pixel, {0.66f, 0.12f}},
};

// Where the six loose threads lie, and where each lies in the basket.
constexpr Vec2 kThreads[6] = {{-0.55f, 0.375f}, {0.11f, 0.375f}, {-0.33f, 0.205f},
                              {0.11f, 0.035f},  {-0.33f, -0.05f}, {0.55f, 0.375f}};

// ---------------------------------------------------------------- tutorial pop-up 10

constexpr Vec2 kPanelStripLow[] = {
    {-0.7706f, -0.5751f}, {0.6037f, -0.5751f}, {0.6037f, -0.5285f}, {0.7675f, -0.5225f}, {0.7645f, -0.3345f},
    {0.6037f, -0.339f},   {0.5405f, -0.4247f}, {-0.5195f, -0.4262f}, {-0.5736f, -0.3541f}, {-0.7706f, -0.3601f},
};
constexpr cTutorialPopupValues kStep10{.step = 10, .centreX = 424, .centreY = 470, .frameHeight = 314,
                                       .background = L"data/UI/uitutorialbg.png", .closeEvent = EV_TUTORIAL_10_CLOSE,
                                       .closeArea = kPanelStripLow, .text = {-0.1346f, -0.0804f},
                                       .title = {-0.1346f, 0.0865f}, .close = {-0.2864f, -0.2669f},
                                       .skipAll = {0.0143f, -0.2669f}, .arrow = L"arrow0.png",
                                       .arrowCentre = {0.3706f, -0.2067f}};

constexpr int kQueuedOwn[] = {110268, 110269, 110270, 110271, 110272, 110273, 110274, 110275, 110276, 110277};

constexpr cIdRange kOwnIds[] = {{110268, 110277}, {119277, 119277}};

constexpr cSceneValues kValues{
    .scene = 60,
    .location = 1,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_1,
    .hiddenObjectBack = true,
    .ambience = SND_AMBIENCE_03_DRESSING_ROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 1,
    .folder = L"data/scene60/",
    .sourceName = "cScene60",
    .mapQueryLine = 586,
    .sounds = kSounds,
    .pictures = kPictures,
    .cancelOnUnload = kQueuedOwn,
    .ownIds = kOwnIds,
};

}  // namespace

cScene60::cScene60() : cHOGameCartridge(kValues, HOST) {}

// ---------------------------------------------------------------- Load

void cScene60::BuildMenus() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (!gui) return;
  auto window = [&](int id, const wchar_t* picture, Vec2 centre, int group = 0) {
    cTexture* texture = Tex(picture);
    cWindow* w = gui->AddWindow(kRoom)->Create(group, id, texture, Vec2(0.0f, 0.0f), GetTextureWorldSize(texture));
    w->SetCenter(centre);
    return w;
  };
  auto object = [&](const cObjectRow& o) {
    cWindow* w = window(o.id, o.picture, o.centre, o.group);
    w->SetClickEvent(EV_HO_OBJECT_CLICKED);
    switch (o.hit) {
      case eHit::Pixel:
        w->SetPixelHitTest(true, 0.0f);
        break;
      case eHit::Rect:
        w->SetClipRect(o.rect, false);
        break;
      case eHit::Box:
        break;
    }
    hoManager.AddObject(w, Text(o.key), nullptr, Tex(o.found ? o.found : o.picture));
    cHiddenObject* registered = hoManager.FindObject(o.id);
    if (o.multiStep) {
      w->SetEnabled(false);
      if (registered) registered->SetHighlightColour();
    }
    if (o.hidden) w->SetVisible(false);
    return registered;
  };
  auto hotspot = [&](int id, const wchar_t* picture, Vec2 centre, Rect4f hit, int click) {
    cWindow* w = window(id, picture, centre);
    w->SetClipRect(hit, false);
    w->SetHoverEvent(EV_CURSOR_HAND);
    w->SetClickEvent(click);
    return w;
  };

  CreateSceneMenu(kRoom);
  AddBackground(kRoom, 10, L"back0.jpg");
  AddBackground(kRoom, 11, L"back1.jpg", 512);
  for (const cObjectRow& o : kObjects) {
    cHiddenObject* registered = object(o);
    if (registered && o.id == 106) registered->SetHintPoint(Vec2(0.333f, 0.0068f));
    if (registered && o.id == 113) registered->SetHintPoint(Vec2(-0.2428f, -0.1421f));
  }
  hotspot(CMP_GLOVES_STEP, L"glovesc.png", kGlovesCentre, {-0.7706f, 0.1541f, -0.4954f, -0.0038f},
          EV_SCENE_60_OPEN_GLOVES)
      ->SetVisible(false);
  object(kGloves);
  object(kWarmerBottle);
  hotspot(CMP_WARMER_TRAY, L"warmerTray.png", kWarmerCentre, {0.0684f, -0.2278f, 0.2173f, -0.3887f},
          EV_SCENE_60_OPEN_WARMER_TRAY);
  hotspot(CMP_GLASSES_TRAY, L"glassesTray.png", kGlassesCentre, {-0.2067f, -0.1857f, 0.0444f, -0.2669f},
          EV_SCENE_60_OPEN_GLASSES_TRAY)
      ->SetVisible(false);
  object(kGlasses);
  object(kBasket);
  window(CMP_BASKET, L"basketc.png", kBasketCentre);
  for (int k = 0; k < 6; ++k) {
    const std::wstring loose = L"thread" + std::to_wstring(k) + L"c.png";
    const std::wstring gathered = L"thread" + std::to_wstring(k) + L"u.png";
    cWindow* thread = window(14 + 2 * k, loose.c_str(), kThreads[k]);
    thread->SetPixelHitTest(true, 0.0f);
    thread->SetHoverEvent(EV_CURSOR_HAND);
    thread->SetClickEvent(EV_SCENE_60_TAKE_THREAD);
    const Vec2 inBasket(kBasketCentre.x - 0.05f + 0.02f * float(k), kBasketCentre.y + 0.03f);
    window(15 + 2 * k, gathered.c_str(), inBasket)->SetVisible(false);
    looseThreads[size_t(k)] = 14 + 2 * k;
  }
  window(CMP_MUSIC_BOX, L"ballerinaBase.png", Vec2(kDancerCentre.x, kDancerCentre.y - 0.1f))
      ->SetPixelHitTest(true, 0.0f);
  if (cAnimatedWindow* dancer = gui->AddAnimatedWindow(kRoom)) {
    cTexture* first = Tex(kDanceFrames[0]);
    dancer->Create(0, CMP_DANCER, Vec2(0.0f, 0.0f), GetTextureWorldSize(first), 1.5f, 0);
    for (const wchar_t* frame : kDanceFrames) dancer->AddFrame(Tex(frame), 1);
    dancer->SetCenter(kDancerCentre);
  }
  const Vec2 keyCentre(0.5195f, 0.2007f);
  window(31, L"keyF0.png", keyCentre);
  window(32, L"keyF1.png", keyCentre)->SetVisible(false);
  window(33, L"keyF2.png", keyCentre)->SetVisible(false);
  object(kBallerina);
  AddHotspot(kRoom, CMP_KEY, Rect4f{0.4774f, 0.3496f, 0.5345f, 0.1797f}, EV_SCENE_60_TURN_KEY, EV_CURSOR_HAND)
      ->SetHeldEvent(EV_CURSOR_HAND);
  hotspot(CMP_GEAR_BASE, L"gearBase.png", kGearBaseCentre, {0.4774f, -0.0895f, 0.6187f, -0.2158f},
          EV_SCENE_60_OPEN_GEAR_BASE)
      ->SetVisible(false);
  for (const cObjectRow& o : kLastObjects) {
    cHiddenObject* registered = object(o);
    if (!registered) continue;
    if (o.id == 125) {
      registered->GetComponent()->SetBottomCenter(Vec2(-0.309f, 0.3992f));
      registered->SetHintPoint(Vec2(-0.321f, 0.5345f));
    }
    if (o.id == 128) registered->GetComponent()->SetBottomCenter(Vec2(0.4698f, 0.4984f));
  }
  tutorial.BuildStep(kStep10);
}

// ---------------------------------------------------------------- Activate

void cScene60::ActivateScene() {
  keyTurns = 0;
  fanGame = Record()->rewardid != GEAR;
  Post(EV_SCENE_60_UPDATE_BASKET_HINT);
  hoManager.LoadFromSceneState(Record());
  if (hoManager.GetActiveCount() > 0) {
    // A game in progress: what was found stays away.
    for (int n = 0; n < hoManager.GetFoundCount(); ++n)
      if (cHiddenObject* found = hoManager.GetFoundObject(n))
        if (iGUIComponent* c = found->GetComponent()) c->SetVisible(false)->SetEnabled(false);
  } else {
    DrawGame();
  }
  Post(EV_HO_LIST_REQUEST).Desc(0);
  RestoreSteps();
  tutorial.PostCheck();
}

void cScene60::DrawGame() {
  if (!fanGame) {
    hoManager.SelectActiveItems(12, GEAR_GAME, OBJ_GEAR, OBJ_BASKET, OBJ_GLASSES, true);
  } else {
    hoManager.SelectActiveItems(3, FAN_GAME, OBJ_FAN, -1, -1, true);
    hoManager.SelectActiveItems(9, FAN_GAME, OBJ_GLOVES, OBJ_BALLERINA, OBJ_WARMER_BOTTLE, false);
  }
  hoManager.SaveToSceneState(Record());
}

void cScene60::RestoreSteps() {
  auto c = [this](int id) { return Component(kRoom, id); };
  const bool basketActive = hoManager.IsActive(OBJ_BASKET);
  auto gatherAll = [&] {
    for (int thread : looseThreads) {
      c(thread)->SetVisible(false)->SetEnabled(false);
      c(thread + 1)->SetVisible(false);
    }
    c(CMP_BASKET)->SetVisible(false);
  };
  if (Bit(BIT_BASKET_COMPLETE)) {
    gatherAll();
    if (basketActive)
      c(OBJ_BASKET)->SetEnabled(true)->SetVisible(true);
    else
      c(OBJ_BASKET)->SetEnabled(false)->SetVisible(false);
  } else if (!basketActive) {
    for (int thread : looseThreads) c(thread)->SetEnabled(false);  // they stay to be seen
  }
  // A step's object shows once its step is taken, unless it is no longer to find.
  auto reveal = [&](int step, int object, bool hideStep) {
    if (hideStep)
      c(step)->SetVisible(false)->SetEnabled(false);
    else
      c(step)->SetVisible(true)->SetEnabled(false);
    if (hoManager.IsActive(object))
      c(object)->SetEnabled(true)->SetVisible(true);
    else
      c(object)->SetEnabled(false)->SetVisible(false);
  };
  if (fanGame) {
    if (Bit(BIT_GLOVES_UNCOVERED)) reveal(CMP_GLOVES_STEP, OBJ_GLOVES, false);
    if (Bit(BIT_WARMER_TRAY_MOVED)) reveal(CMP_WARMER_TRAY, OBJ_WARMER_BOTTLE, true);
    c(CMP_GEAR_BASE)->SetEnabled(false);
    c(CMP_GLASSES_TRAY)->SetEnabled(false);
  } else {
    if (Bit(BIT_GEAR_BASE_OPEN)) reveal(CMP_GEAR_BASE, OBJ_GEAR, false);
    if (Bit(BIT_GLASSES_TRAY_OPEN)) reveal(CMP_GLASSES_TRAY, OBJ_GLASSES, false);
    c(CMP_GLOVES_STEP)->SetEnabled(false);
    c(CMP_WARMER_TRAY)->SetEnabled(false);
  }
  if (Bit(BIT_MUSIC_BOX_PLAYED)) {
    for (int id : {31, int(CMP_MUSIC_BOX), int(CMP_DANCER)}) c(id)->SetVisible(false);
    c(OBJ_BALLERINA)->SetVisible(false)->SetEnabled(false);
    c(CMP_KEY)->SetEnabled(false);
  }
  if (!fanGame) c(CMP_KEY)->SetEnabled(false);  // the music box belongs to the fan game
}

// ---------------------------------------------------------------- OnEvent

bool cScene60::IsShown(int menuId) const {
  cGUIManager* gui = cGUIManager::GetInstance();
  return gui && gui->IsMenuShown(menuId);
}

void cScene60::ClickObject(iGUIComponent* component, int extraDesc) {
  if (!component) return;
  if (cEventManager::GetInstance().WasPostedThisFrame(EV_BACK_ZONE_CLICKED) || IsShown(MENU_FLAG_FOUND_EFFECT) ||
      IsShown(MENU_FLAG_HO_FIND))
    return;
  if (!hoManager.IsActive(component->GetId())) return;  // not on the list: nothing happens
  if (component->GetId() == OBJ_GEAR && IsShown(kTutorial10))
    Post(EV_TUTORIAL_10_CLOSE).Data(FindComponent(kTutorial10, 2));
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->ShowMenu(MENU_FLAG_HO_FIND, false, false);
  FindObject(component, extraDesc);
}

void cScene60::TurnKey() {
  const int turn = keyTurns;
  if (!Bit(BIT_MUSIC_BOX_PLAYED)) {
    RestartSound(SND_SCENE_60_KEY_TURN);
    auto swap = [this](int from, int to) {
      Component(kRoom, from)->SetVisible(false);
      Component(kRoom, to)->SetVisible(true);
    };
    switch (turn) {
      case 0:
      case 3:
        swap(31, 32);
        break;
      case 1:
      case 4:
        swap(32, 33);
        break;
      case 2:
        swap(33, 31);
        break;
      case 5:
        swap(33, 32);
        break;
      case kKeyTurnsToPlay - 1: {
        cSoundEngine& sound = cSoundEngine::GetInstance();
        sound.StopSound(SND_SCENE_60_MUSIC_BOX, 0.0f);
        sound.PlaySound(SND_SCENE_60_MUSIC_BOX, 1.0f, 0.0f, 0.0f, 0, true);
        cAnimatedWindow* dancer = Flipbook(kRoom, CMP_DANCER);
        dancer->SetVisible(true);
        dancer->SetLoop(true);
        dancer->Restart();
        Post(EV_SCENE_60_DANCE_DONE).After(1.5f);
        Component(kRoom, CMP_KEY)->SetEnabled(false);
        break;
      }
      default:
        break;
    }
  }
  ++keyTurns;
}

void cScene60::UpdateBasketHint() {
  cHiddenObject* basket = hoManager.FindObject(OBJ_BASKET);
  if (!basket) return;
  for (int thread : looseThreads) {
    iGUIComponent* loose = Component(kRoom, thread);
    if (!loose->IsEnabled()) continue;
    Vec2 centre;
    loose->GetCenter(&centre);
    basket->SetHintPoint(centre);  // a hint on the basket leads to the next thread
    return;
  }
  Vec2 centre;
  Component(kRoom, OBJ_BASKET)->GetCenter(&centre);
  basket->SetHintPoint(centre);
}

void cScene60::HandleGameEvent(int id, void* extraData, int extraDesc) {
  auto c = [this](int component) { return Component(kRoom, component); };
  switch (id) {
    case EV_HO_OBJECT_CLICKED:
      ClickObject(static_cast<iGUIComponent*>(extraData), extraDesc);
      return;
    case EV_SCENE_60_OPEN_GLOVES:
      RestartSound(SND_SCENE_60_GLOVES);
      c(CMP_GLOVES_STEP)->SetEnabled(false)->SetVisible(true);
      c(OBJ_GLOVES)->SetEnabled(true)->SetVisible(true);
      SetOwnBit(BIT_GLOVES_UNCOVERED);
      return;
    case EV_SCENE_60_OPEN_WARMER_TRAY:
      RestartSound(SND_SCENE_60_WARMER_TRAY);
      c(CMP_WARMER_TRAY)->SetEnabled(false)->SetVisible(false);
      Post(EV_SCENE_60_WARMER_READY).AfterFrames(2);
      SetOwnBit(BIT_WARMER_TRAY_MOVED);
      return;
    case EV_SCENE_60_WARMER_READY:
      c(OBJ_WARMER_BOTTLE)->SetEnabled(true);
      return;
    case EV_SCENE_60_OPEN_GLASSES_TRAY:
      c(CMP_GLASSES_TRAY)->SetVisible(true)->SetEnabled(false);
      c(OBJ_GLASSES)->SetVisible(true)->SetEnabled(true);
      SetOwnBit(BIT_GLASSES_TRAY_OPEN);
      RestartSound(SND_SCENE_60_GLASSES_TRAY);
      return;
    case EV_SCENE_60_OPEN_GEAR_BASE:
      c(CMP_GEAR_BASE)->SetEnabled(false)->SetVisible(true);
      c(OBJ_GEAR)->SetEnabled(true)->SetVisible(true);
      SetOwnBit(BIT_GEAR_BASE_OPEN);
      RestartSound(SND_SCENE_60_GEAR_BASE);
      return;
    case EV_SCENE_60_TAKE_THREAD: {
      iGUIComponent* thread = static_cast<iGUIComponent*>(extraData);
      if (!thread || std::find(looseThreads.begin(), looseThreads.end(), thread->GetId()) == looseThreads.end())
        return;
      RestartSound(SND_SCENE_60_THREAD);
      thread->SetEnabled(false)->SetVisible(false);
      c(thread->GetId() + 1)->SetVisible(true);
      Post(EV_SCENE_60_CHECK_BASKET);
      Post(EV_SCENE_60_UPDATE_BASKET_HINT);
      return;
    }
    case EV_SCENE_60_CHECK_BASKET:
      for (int thread : looseThreads)
        if (c(thread)->IsVisible()) return;
      SetOwnBit(BIT_BASKET_COMPLETE);
      Post(EV_SCENE_60_BASKET_COMPLETE).AfterFrames(2);
      return;
    case EV_SCENE_60_BASKET_COMPLETE:
      c(OBJ_BASKET)->SetEnabled(true)->SetVisible(true);
      for (int thread : looseThreads) c(thread + 1)->SetVisible(false);
      c(CMP_BASKET)->SetVisible(false);
      return;
    case EV_SCENE_60_UPDATE_BASKET_HINT:
      UpdateBasketHint();
      return;
    case EV_SCENE_60_TURN_KEY:
      TurnKey();
      return;
    case EV_SCENE_60_DANCE_DONE: {
      cGUIManager* gui = cGUIManager::GetInstance();
      if (gui && !gui->MenuReceivesInput(kRoom)) {
        Post(EV_SCENE_60_DANCE_DONE).NextPass();  // waits until nothing lies in front
        return;
      }
      if (Bit(BIT_MUSIC_BOX_PLAYED)) return;
      SetOwnBit(BIT_MUSIC_BOX_PLAYED);
      cSoundEngine::GetInstance().StopSound(SND_SCENE_60_MUSIC_BOX, 0.0f);
      for (int hide : {32, int(CMP_MUSIC_BOX), int(CMP_DANCER)}) c(hide)->SetVisible(false);
      iGUIComponent* ballerina = c(OBJ_BALLERINA);
      Post(EV_HO_OBJECT_CLICKED).Data(ballerina).Desc(ballerina->GetInputChannel());
      return;
    }
    default:
      HandleTutorial(id, extraData);
      return;
  }
}

// ---------------------------------------------------------------- the tutorial's last step

bool cScene60::HandleTutorial(int id, void* extraData) {
  cGUIManager* gui = cGUIManager::GetInstance();
  switch (id) {
    case EV_TUTORIAL_CHECK:
      if (!tutorial.Bit(TUT_OFFERED)) return true;
      cEventManager::GetInstance().CancelQueued(EV_TUTORIAL_CHECK);
      if (!gui || !gui->MenuReceivesInput(kRoom)) {
        tutorial.PostCheck();
        return true;
      }
      if (!tutorial.Bit(TUT_SETTLED) || !tutorial.Bit(TUT_ON) || !tutorial.Bit(TUT_STEP10_ARMED) ||
          tutorial.Bit(TUT_STEP10_DONE))
        return true;
      tutorial.OpenStep(kTutorial10);
      if (cGUIMenu* room = gui->GetMenu(kRoom))
        room->SetRect(kGearBaseOnly.left, kGearBaseOnly.top, kGearBaseOnly.right, kGearBaseOnly.bottom);
      return true;
    case EV_TUTORIAL_10_CLOSE:
      if (!tutorial.CloseStep(kTutorial10, extraData, TUTORIAL_10_NULL_LINE, EV_TUTORIAL_10_CLOSED)) return true;
      tutorial.SetBit(TUT_STEP10_DONE);
      // The tutorial ends here, as after skipping it all.
      tutorial.SetBit(TUT_SETTLED);
      tutorial.SetBit(TUT_ON, false);
      return true;
    case EV_TUTORIAL_10_CLOSED:
      if (cGUIMenu* room = gui ? gui->GetMenu(kRoom) : nullptr)
        room->SetRect(kEverywhere.left, kEverywhere.top, kEverywhere.right, kEverywhere.bottom);
      return true;
    case EV_SKIP_ALL_TUTORIALS:
      Post(EV_PLAY_CLOSE_SOUND);
      if (IsShown(kTutorial10)) Post(EV_TUTORIAL_10_CLOSE).Data(FindComponent(kTutorial10, 2));
      return true;
    default:
      return false;
  }
}

REGISTER_CARTRIDGE(cScene60, cScene60::CART_SCENE_60)
