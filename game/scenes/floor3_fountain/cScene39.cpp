#include "game/scenes/floor3_fountain/cScene39.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiSeam.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/state/SceneRegistry.h"

using namespace scene39;

namespace {

constexpr int kRoom = MENU_SCENE_39;
constexpr int kDoor = MENU_SCENE_39_DOOR_ZOOM;
constexpr int kBoard = MENU_SCENE_39_BOARD_ZOOM;
constexpr int kDark = MENU_SCENE_39_DARK;
constexpr int SND_AMBIENCE_49_PLANETARY = 105048;
constexpr float kEndless = 100000.0f;

constexpr cSceneSound kSounds[] = {{SND_SMALL_DOOR}, {SND_SIGN}, {SND_BOARD}, {SND_DISK}};

constexpr cScenePicture kPictures[] = {
    {L"back.jpg"}, {L"backdark.jpg"}, {L"doorzoomerback.jpg"}, {L"signszoomerback.jpg"},
    {L"dooranim.png", L"dooranim.xml"}, {L"diskanim.png", L"diskanim.xml"}, {L"fourElements.png"},
    {L"fourElementsInv.png"}, {L"smallDoor0.png"}, {L"smallDoor1.png"}, {L"planet0.png"}, {L"planet1.png"},
    {L"planet2.png"}, {L"radioGreenLight.png"}, {L"light.png"},
    {L"536small.png"}, {L"536big.png"}, {L"541small.png"}, {L"541big.png"}, {L"539small.png"}, {L"539big.png"},
    {L"544small.png"}, {L"544big.png"}, {L"453small.png"}, {L"453big.png"}, {L"294small.png"}, {L"294big.png"},
    {L"540small.png"}, {L"540big.png"}, {L"542small.png"}, {L"542big.png"}, {L"531small.png"}, {L"531big.png"},
    {L"530small.png"}, {L"530big.png"}, {L"543small.png"}, {L"543big.png"}, {L"545small.png"}, {L"545big.png"},
    {L"greenbig.png"}, {L"greensmall.png"}, {L"signszoomerlight.png"}, {L"signszoomerlightsmall.png"},
    {L"rooflighting0.png"}, {L"rooflighting1.png"}, {L"fx0.png"}, {L"fx1.png"}, {L"over0.png"}, {L"sunInv.png"},
    {L"victim.jpg"}, {L"victim1.jpg"}, {L"victim_blur.jpg"}, {L"victim_blur1.jpg"}, {L"victim_in_scene.png"},
};

constexpr Vec2 kDoorSpot{-0.50f, 0.0f};
constexpr Vec2 kBoardSpot{0.45f, 0.05f};
constexpr Vec2 kDropSpot{0.0f, 0.0f};
constexpr Vec2 kRoofSpot{-0.0053f, 0.30f};
constexpr Vec2 kDiskSpot{0.0f, 0.15f};
constexpr Vec2 kElementsSpot{0.0f, -0.02f};
constexpr Vec2 kBoardOutline[] = {{-0.36f, 0.30f}, {0.36f, 0.30f}, {0.40f, 0.0f},
                                  {0.36f, -0.30f}, {-0.36f, -0.30f}, {-0.40f, 0.0f}};

// A sign's slot: on the board in the room and in the close-up, three rows of four.
Vec2 SmallSlot(int k) { return kBoardSpot + Vec2(-0.06f + 0.04f * float(k % 4), 0.05f - 0.05f * float(k / 4)); }
Vec2 BigSlot(int k) { return Vec2(-0.24f + 0.16f * float(k % 4), 0.18f - 0.16f * float(k / 4)); }
Vec2 SmallLamp(int i) { return kBoardSpot + Vec2(-0.07f + 0.0127f * float(i), -0.10f); }
Vec2 BigLamp(int i) { return Vec2(-0.28f + 0.05f * float(i), -0.26f); }

constexpr cBuildRow kDarkRows[] = {
    cMenuRow{kDark},
    cPictureRow{.id = 0, .picture = L"backdark.jpg", .at = AtOrigin(), .click = EV_SCENE_39_DARK_CLICKED,
                .hover = EV_CURSOR_ZOOM},
    cMenuRow{kBoard},
    cPictureRow{.id = 0, .picture = L"signszoomerback.jpg", .at = OnPixel(512, 330)},
};
constexpr cBuildRow kBoardTop[] = {
    cInMenuRow{kBoard},
    cHotspotRow{.id = CMP_DROP_AREA, .click = EV_SCENE_39_USE_ON_BOARD, .hover = EV_CURSOR_GEARS,
                .channel = CHAN_HELD_ITEM, .polygon = kBoardOutline},
    cSparkleRow{.window = 2, .target = CMP_DROP_AREA, .at = kDropSpot},
    cPictureRow{.id = CMP_GLOW, .picture = L"signszoomerlight.png", .at = OnPixel(512, 330),
                .flags = kHidden | kAdditive | kNoHit},
    cFrameRow{.width = 700, .height = 520, .firstId = 112000, .centreY = 330},
    cMenuRow{kDoor},
    cPictureRow{.id = 0, .picture = L"doorzoomerback.jpg", .at = OnPixel(512, 330)},
    cPickupRow{.item = ITEM_FOUR_ELEMENTS, .picture = L"fourElements.png", .at = CentreAt(kElementsSpot.x, kElementsSpot.y),
               .flags = kDisabled, .click = EV_SCENE_39_TAKE_FOUR_ELEMENTS, .takenBit = BIT_ELEMENTS_TAKEN,
               .closeCloseUp = true},
    cSparkleRow{.window = 299, .target = ITEM_FOUR_ELEMENTS, .at = kElementsSpot, .postNow = false},
};
constexpr cBuildRow kDoorTop[] = {
    cInMenuRow{kDoor},
    cSparkleRow{.window = 2, .target = CMP_DOOR_ANIM, .at = kElementsSpot},
    cFrameRow{.width = 528, .height = 400, .firstId = 112000, .centreY = 330},
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"back.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_SMALL_DOOR_LOOK, .picture = L"smallDoor0.png", .at = CentreAt(kDoorSpot.x, kDoorSpot.y),
                .flags = kHidden | kNoHit},
    cHotspotRow{.id = CMP_DOOR_SPOT, .hit = {-0.58f, 0.08f, -0.42f, -0.08f}, .click = EV_SCENE_39_OPEN_DOOR_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 2, .target = CMP_DOOR_SPOT, .at = kDoorSpot},
    cPictureRow{.id = CMP_ROOF_LIGHT, .picture = L"rooflighting0.png", .at = CentreAt(kRoofSpot.x, kRoofSpot.y),
                .flags = kHidden | kDisabled | kAdditive | kLinear, .click = EV_SCENE_39_ROOF_LIGHT_CLICKED,
                .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = 15, .target = CMP_ROOF_LIGHT, .at = kRoofSpot, .postNow = false},
    cEmitterRow{.id = 13, .picture = L"fx0.png", .area = {0.12f, 0.5f}, .centre = {0.0f, 0.25f}, .life = {2.0f, 3.0f},
                .startSize = {0.003f, 0.005f}, .endSize = {0.003f, 0.005f}, .speedMin = {-0.005f, -0.01f},
                .speedMax = {0.005f, 0.0f}, .fade = {0.2f, 0.1f}, .burstPeriod = 1.0f, .rate = 50, .burst = 50,
                .maxParticles = 1024, .flags = kLinear},
    cEmitterRow{.id = 14, .picture = L"fx1.png", .area = {0.12f, 0.5f}, .centre = {0.0f, 0.25f}, .life = {0.4f, 0.5f},
                .startSize = {0.002f, 0.003f}, .endSize = {0.008f, 0.01f}, .speedMin = {-0.005f, -0.01f},
                .speedMax = {0.005f, 0.0f}, .fade = {0.1f, 0.1f}, .burstPeriod = 1.0f, .rate = 50, .burst = 5,
                .maxParticles = 1024, .sizeEase = 106, .alpha = 0.5f, .flags = kLinear},
    cPictureRow{.id = 800, .picture = L"over0.png", .at = CentreAt(0.0f, -0.35f), .flags = kNoHit},
    cPictureRow{.id = CMP_ROOF_GLOW, .picture = L"rooflighting1.png", .at = CentreAt(kRoofSpot.x, kRoofSpot.y),
                .size = Scaled(2.0f), .flags = kHidden | kAdditive | kLinear | kNoHit},
    cPictureRow{.id = 4, .picture = L"planet0.png", .at = CentreAt(-0.1691f, 0.50f), .flags = kLinear | kNoHit},
    cPictureRow{.id = 5, .picture = L"planet1.png", .at = CentreAt(0.0323f, 0.48f), .flags = kLinear | kNoHit},
    cPictureRow{.id = 6, .picture = L"planet2.png", .at = CentreAt(0.1195f, 0.52f), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.62f, -0.30f),
                .flags = kHidden | kAdditive | kNoHit},
};
constexpr cBuildRow kRoomTop[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_GLOW, .picture = L"signszoomerlightsmall.png", .at = CentreAt(kBoardSpot.x, kBoardSpot.y),
                .flags = kHidden | kAdditive | kNoHit},
    cPictureRow{.id = ITEM_SUN, .picture = L"sunInv.png", .at = CentreAt(3.0f, 3.0f), .flags = kHidden | kNoHit},
    cPictureRow{.id = 99999, .picture = L"victim_in_scene.png", .at = CentreAt(0.30f, -0.25f),
                .click = EV_OPEN_VICTIM_ZOOM, .hover = EV_CURSOR_ZOOM},
    cPictureRow{.id = 8, .picture = L"light.png", .at = CentreAt(-0.20f, 0.35f), .size = Scaled(2.0f),
                .flags = kLinear | kNoHit},
    cHotspotRow{.id = CMP_BOARD_SPOT, .hit = {0.36f, 0.14f, 0.54f, -0.08f}, .click = EV_SCENE_39_OPEN_BOARD_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 10, .target = CMP_BOARD_SPOT, .at = kBoardSpot},
};

constexpr cEffect kDoorOpen[] = {Disable(kDoor, CMP_DOOR_ANIM), Show(kRoom, CMP_SMALL_DOOR_LOOK),
                                 Enable(kDoor, ITEM_FOUR_ELEMENTS).OnRestore()};
constexpr cEffect kElementsTaken[] = {Disable(kRoom, CMP_DOOR_SPOT)};
constexpr cEffect kComplete[] = {Disable(kRoom, CMP_BOARD_SPOT), Disable(kBoard, CMP_DROP_AREA), Show(kRoom, CMP_GLOW),
                                 Show(kBoard, CMP_GLOW), Show(kRoom, CMP_ROOF_LIGHT), Show(kRoom, CMP_ROOF_GLOW)};
constexpr cEffect kRoofOn[] = {Enable(kRoom, CMP_ROOF_LIGHT), SparkleOf(kRoom, 15)};
constexpr cEffect kDiskSolved[] = {Disable(kRoom, CMP_ROOF_LIGHT), Hide(kRoom, CMP_ROOF_LIGHT).OnRestore(),
                                   Hide(kRoom, CMP_ROOF_GLOW).OnRestore()};
constexpr cBitRule kRules[] = {
    {IsSet(BIT_DOOR_OPEN), {}, kDoorOpen},
    {IsSet(BIT_ELEMENTS_TAKEN), {}, kElementsTaken},
    {IsSet(BIT_BOARD_COMPLETE), {}, kComplete},
    {IsSet(BIT_BOARD_COMPLETE), IsClear(0, 72), kRoofOn},
    {IsSet(BIT_BOARD_COMPLETE), IsSet(0, 72), kDiskSolved},
};

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_39_FIRST_RADIO_LINE, .line = 10062, .playedBit = BIT_LINE_1, .journal = 39},
    {.event = EV_SCENE_39_DISK_RADIO_LINE, .line = 10063, .playedBit = BIT_LINE_2, .needBit = BIT_DISK_PLAYED,
     .journal = 390},
};

constexpr cHintRow kHints[] = {
    {.bitSet = BIT_DISK_PLAYED, .bitClear = BIT_SUN_TAKEN, .menu = kRoom, .spot = kDiskSpot},
    {.notFound = ITEM_FOUR_ELEMENTS, .menu = kRoom, .spot = kDoorSpot, .free = true},
    {.notFound = ITEM_FOUR_ELEMENTS, .bitSet = BIT_DOOR_OPEN, .menu = kDoor, .spot = kElementsSpot},
    {.notFound = ITEM_FOUR_ELEMENTS, .bitClear = BIT_DOOR_OPEN, .menu = kDoor, .spot = kElementsSpot, .free = true},
};

constexpr int kCancel[] = {108824, 108825, 108826, 108827, 108829, 108830, 108837, 108838, 108839, 108840,
                           108841, 108843, 108847, EV_SCENE_39_DISK_READY, EV_SCENE_39_RELEASE_DISK};

constexpr cIdRange kOwnIds[] = {{108824, 108830}, {108837, 108848}, {108863, 108865}, {108949, 108950},
                                {103272, 103274}};

constexpr cSceneValues kValues{
    .scene = 39,
    .location = 39,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_38,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_49_PLANETARY,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = 3,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene39/",
    .sourceName = "cScene39",
    .sounds = kSounds,
    .pictures = kPictures,
    .cancelOnUnload = kCancel,
    .radioLightMenu = kRoom,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 1.0f, 1.0f},
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rows = kDarkRows,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

cScene39::cScene39() : cSceneCartridge(kValues) {
  // A sign in the bag: the board, free from the room, charged inside.
  auto signInBag = [this] {
    for (int sign : kSigns)
      if (Found(sign) && !Used(sign)) return true;
    return false;
  };
  hints.Add(signInBag, kRoom, kBoardSpot, eHintKind::Free);
  hints.Add(signInBag, kBoard, kDropSpot);
  hints.Add([this] { return FindComponent(kRoom, CMP_ROOF_LIGHT) && Component(kRoom, CMP_ROOF_LIGHT)->IsEnabled(); },
            kRoom, kRoofSpot);
}

// ---------------------------------------------------------------- Load

void cScene39::AfterBuild() {
  BuildVictimView({.frameWidth = 520, .frameHeight = 390});
  for (int k = 0; k < 12; ++k) {
    const std::wstring big = std::to_wstring(kSigns[k]) + L"big.png";
    if (cWindow* w = AddPictureCentred(kBoard, kSigns[k], big.c_str(), BigSlot(k))) w->SetVisible(false);
  }
  for (int i = 0; i < 12; ++i)
    if (cWindow* lamp = AddPictureCentred(kBoard, CMP_FIRST_LAMP + i, L"greenbig.png", BigLamp(i))) {
      lamp->SetVisible(false);
      lamp->SetRenderStates(3, 5, 2, 4, 2, 0);
    }
  Build(kBoardTop);
  if (cAnimatedWindowUV2* door = AddAtlasFlipbook(kDoor, CMP_DOOR_ANIM, L"dooranim.png", kElementsSpot, 0.5f)) {
    door->Finish();
    door->ShowFrame(0);
    door->SetClickEvent(EV_SCENE_39_OPEN_SMALL_DOOR);
    door->SetHoverEvent(EV_CURSOR_HAND);
  }
  Build(kDoorTop);
  BuildRoom();
}

void cScene39::BuildRoom() {
  for (int k = 0; k < 12; ++k) {
    const std::wstring small = std::to_wstring(kSigns[k]) + L"small.png";
    if (cWindow* w = AddPictureCentred(kRoom, kSigns[k], small.c_str(), SmallSlot(k))) w->SetVisible(false);
  }
  for (int i = 0; i < 12; ++i)
    if (cWindow* lamp = AddPictureCentred(kRoom, CMP_FIRST_LAMP + i, L"greensmall.png", SmallLamp(i)))
      lamp->SetVisible(false);
  if (cAnimatedWindowUV2* disk = AddAtlasFlipbook(kRoom, CMP_DISK, L"diskanim.png", kDiskSpot, 1.65f)) {
    disk->Finish();
    disk->ShowFrame(0);
    disk->SetVisible(false);
    disk->SetEnabled(false);
    disk->SetClickEvent(EV_SCENE_39_TAKE_SUN);
    disk->SetHoverEvent(EV_CURSOR_HAND);
  }
  Build(kRoomTop);
  // The disk's sparkle waits for it to come down.
  const cBuildRow sparkle[] = {cInMenuRow{kRoom}, cSparkleRow{.window = 5001, .target = CMP_DISK, .at = kDiskSpot,
                                                              .postNow = false}};
  Build(sparkle);
}

// ---------------------------------------------------------------- Activate

bool cScene39::Lit() { return BitOf(41, 3); }

int cScene39::IntroTrack() const { return popupDue ? SND_TRACK_PRELUDE_TO_DANGER : -1; }

void cScene39::ActivateScene() {
  roofClock.Reset();
  roofClock.SetTime(-1.0f);
  popupDue = false;
  if (!Lit()) {
    if (cGUIManager* gui = cGUIManager::GetInstance()) {
      gui->HideMenu(kRoom);
      gui->ShowMenu(kDark, false, false);
    }
    PlaySceneMood();
    return;
  }
  RestoreBoard();
  constexpr struct {
    int id;
    Vec2 pivot;
    float from, to;
    int ease;
  } kPlanets[] = {{4, {-0.1691f, 0.6781f}, -0.1f, 0.1f, 102},
                  {5, {0.0323f, 0.6781f}, 0.1f, -0.1f, 101},
                  {6, {0.1195f, 0.6781f}, -0.05f, 0.05f, 102}};
  for (const auto& p : kPlanets)
    if (cGUITransform* t = Component(kRoom, p.id)->GetTransform()) t->RotateAbout(p.pivot, p.from, p.to, kEndless, -1, p.ease);
  for (int id : {CMP_ROOF_LIGHT, CMP_ROOF_GLOW})
    if (cGUITransform* t = Component(kRoom, id)->GetTransform()) t->Fade(0.3f, 1.0f, kEndless, -1, 105);
  if (Bit(BIT_BOARD_COMPLETE)) {
    if (BitOf(72, 0)) {
      if (Bit(BIT_DISK_PLAYED)) {
        Post(EV_SCENE_39_DISK_RADIO_LINE).After(0.5f);
        if (!Bit(BIT_SUN_TAKEN)) {
          auto* disk = static_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_DISK));
          disk->SetVisible(true);
          disk->SetEnabled(true);
          disk->ShowFrame(24);
          PostSparkleOf(kRoom, 5001);
        }
      } else {
        SetOwnBit(BIT_DISK_PLAYED);
        Post(EV_SCENE_39_RELEASE_DISK).After(0.75f);
      }
    } else {
      Emitter(kRoom, 13)->Start();
      Emitter(kRoom, 14)->Start();
      roofClock.SetTime(0.0f);
    }
  }
  popupDue = ShowVictimViewOnce();
  PlaySceneMood();
  Post(EV_SCENE_39_FIRST_RADIO_LINE).After(popupDue ? 5.0f : 0.0f);
}

// The placed signs and their lamps, from the used items.
void cScene39::RestoreBoard() {
  int placed = 0;
  for (int sign : kSigns)
    if (Used(sign)) {
      Component(kRoom, sign)->SetVisible(true);
      Component(kBoard, sign)->SetVisible(true);
      ++placed;
    }
  for (int i = 0; i < placed; ++i) {
    Component(kRoom, CMP_FIRST_LAMP + i)->SetVisible(true);
    Component(kBoard, CMP_FIRST_LAMP + i)->SetVisible(true)->SetAlpha(1.0f);
  }
}

int cScene39::CountPlacedSigns() {
  int placed = 0;
  for (int sign : kSigns) placed += FindComponent(kRoom, sign) && Component(kRoom, sign)->IsVisible();
  return placed;
}

// ---------------------------------------------------------------- the board

void cScene39::UseOnBoard() {
  if (CheckHeldItem(kSigns[0]) == eHeldItem::Nothing) {
    ShowMessage(L"tip0");
    return;
  }
  for (int sign : kSigns) {
    if (CheckHeldItem(sign) != eHeldItem::Accepted) continue;
    RestartSound(SND_SIGN);
    Post(EV_HELD_ITEM_USED);
    Component(kBoard, sign)->SetVisible(true);
    Component(kRoom, sign)->SetVisible(true);
    LightLamps();
    if (CountPlacedSigns() == 12) Post(EV_SCENE_39_BOARD_COMPLETE);
    return;
  }
}

void cScene39::LightLamps() {
  for (int i = 0; i < CountPlacedSigns(); ++i) {
    iGUIComponent* lamp = Component(kBoard, CMP_FIRST_LAMP + i);
    if (lamp->IsVisible()) continue;
    lamp->SetVisible(true)->SetAlpha(0.0f);
    if (cGUITransform* t = lamp->GetTransform()) t->Fade(0.0f, 1.0f, RandomFloat(0.1f, 0.15f), EV_SCENE_39_LAMP_DIP);
    Component(kRoom, CMP_FIRST_LAMP + i)->SetVisible(true);
  }
}

void cScene39::Complete() {
  RestartSound(SND_BOARD);
  SetOwnBit(BIT_BOARD_COMPLETE);  // the board ends; the glow and the roof light come on
  Post(EV_SCENE_39_BOARD_GLOW).After(0.3f);
  Component(kBoard, CMP_GLOW)->SetAlpha(0.0f);
  Record()->ClearMapMinigame(0);
}

// ---------------------------------------------------------------- the small door and the disk

void cScene39::OpenSmallDoor() {
  RestartSound(SND_SMALL_DOOR);
  static_cast<cAnimatedWindowUV2*>(Component(kDoor, CMP_DOOR_ANIM))->Restart();
  SetOwnBit(BIT_DOOR_OPEN);  // the door opened for good, the small door seen open from the room
  Component(kDoor, ITEM_FOUR_ELEMENTS)->SetEnabled(false);
  PostSparkleOf(kDoor, 299);
  // Not the same click: the elements take clicks from the next pass.
  Post(EV_SCENE_39_ENABLE_FOUR_ELEMENTS).NextPass();
}

void cScene39::ReleaseDisk() {
  RestartSound(SND_DISK);
  Component(kRoom, CMP_ROOF_LIGHT)->SetEnabled(false);
  auto* disk = static_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_DISK));
  disk->SetVisible(true);
  disk->Restart();
  Post(EV_SCENE_39_DISK_READY).After(disk->GetDuration());
  PostRemark(RandomInt(51, 53), 1.15f);
}

// ---------------------------------------------------------------- Update

void cScene39::UpdateScene(float /*t*/) {
  Flicker();
  float modifier = 0.0f;
  if (roofClock.GetTime() >= 0.0f) {
    roofClock.Update();
    modifier = std::min(1.0f, roofClock.GetTime());
  }
  for (int id : {CMP_ROOF_LIGHT, CMP_ROOF_GLOW}) {
    Component(kRoom, id)->ClearAlphaModifiers();
    if (modifier < 1.0f) Component(kRoom, id)->PushAlphaModifier(modifier);
  }
}

void cScene39::Flicker() {
  flickerClock.Update();
  flickerTick.Update();
  if (flickerTick.GetTime() < 0.04f) return;
  flickerTick.Reset();
  const float t = flickerClock.GetTime();
  auto s = [t](float a, float k) { return (std::sin(k * t) + 1) * a / 2; };
  auto c = [t](float a, float k) { return (std::cos(k * t) + 1) * a / 2; };
  const float waves = s(0.15f, 25) + s(0.25f, 10) + s(0.2f, 5) + c(0.3f, 1.5f) + 2 * c(0.05f, 1);
  const float lamps = std::min(1.0f, 0.5f + s(0.15f, 20) + s(0.25f, 10) + s(0.2f, 7) + c(0.3f, 1.5f) + 2 * c(0.05f, 2));
  Component(kRoom, 8)->SetAlpha(std::min(1.0f, 0.6f + waves));
  for (int menu : {kRoom, kBoard}) {
    Component(menu, CMP_GLOW)->ClearAlphaModifiers();
    Component(menu, CMP_GLOW)->PushAlphaModifier(std::min(1.0f, 0.35f + waves));
    for (int i = 0; i < 12; ++i) {
      Component(menu, CMP_FIRST_LAMP + i)->ClearAlphaModifiers();
      Component(menu, CMP_FIRST_LAMP + i)->PushAlphaModifier(lamps);
    }
  }
}

// ---------------------------------------------------------------- events

void cScene39::HandleEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_RADIO_LINE_ENDED:
      if (extraDesc == 10062) cEventManager::GetInstance().CancelQueued(EV_PLAY_REMARK);
      break;
    case EV_SCENE_39_DARK_CLICKED: ShowMessage(L"tip1"); break;
    case EV_SCENE_39_OPEN_DOOR_ZOOM:
      OpenCloseUp(kDoor);
      if (Bit(BIT_DOOR_OPEN)) PostSparkleOf(kDoor, 299);
      break;
    case EV_SCENE_39_OPEN_SMALL_DOOR: OpenSmallDoor(); break;
    case EV_SCENE_39_ENABLE_FOUR_ELEMENTS: Component(kDoor, ITEM_FOUR_ELEMENTS)->SetEnabled(true); break;
    case EV_SCENE_39_OPEN_BOARD_ZOOM:
      OpenCloseUp(kBoard);
      if (!Bit(BIT_BOARD_COMPLETE)) Record()->SetMapMinigame(0);
      break;
    case EV_SCENE_39_USE_ON_BOARD: UseOnBoard(); break;
    case EV_SCENE_39_BOARD_COMPLETE: Complete(); break;
    case EV_SCENE_39_BOARD_GLOW:
      if (cGUITransform* t = Component(kBoard, CMP_GLOW)->GetTransform()) t->Fade(0.0f, 1.0f, 0.5f, EV_SCENE_39_BOARD_GLOW_DONE);
      break;
    case EV_SCENE_39_BOARD_GLOW_DONE: Post(EV_SCENE_39_CLOSE_BOARD).Desc(0).After(1.0f); break;
    case EV_SCENE_39_CLOSE_BOARD:
      Post(EV_CLOSE_CLOSEUP);
      Emitter(kRoom, 13)->Start();
      Emitter(kRoom, 14)->Start();
      roofClock.Reset();
      roofClock.SetTime(0.0f);
      break;
    case EV_SCENE_39_LAMP_DIP:
    case EV_SCENE_39_LAMP_RESTORE: {
      auto* fade = static_cast<cGUITransform*>(extraData);
      if (!fade) {
        LogErrorWithEvents("cScene39", 0);
        break;
      }
      if (id == EV_SCENE_39_LAMP_DIP)
        fade->Fade(1.0f, RandomFloat(0.5f, 0.7f), RandomFloat(0.05f, 0.08f), EV_SCENE_39_LAMP_RESTORE);
      else
        fade->Fade(-1.0f, 1.0f, RandomFloat(0.02f, 0.05f), -1);
      break;
    }
    case EV_SCENE_39_ROOF_LIGHT_CLICKED: Post(EV_GOTO_SCENE_72); break;
    case EV_SCENE_39_RELEASE_DISK: ReleaseDisk(); break;
    case EV_SCENE_39_DISK_READY:
      Post(EV_SCENE_39_DISK_RADIO_LINE);
      Component(kRoom, CMP_DISK)->SetEnabled(true);
      PostSparkleOf(kRoom, 5001);
      break;
    case EV_SCENE_39_TAKE_SUN:
      Component(kRoom, CMP_DISK)->SetVisible(false)->SetEnabled(false);
      Post(EV_TAKE_ITEM).Data(Component(kRoom, ITEM_SUN)).Desc(-1);
      SetOwnBit(BIT_SUN_TAKEN);
      break;
    default: break;
  }
}

REGISTER_CARTRIDGE(cScene39, cScene39::CART_SCENE_39)
