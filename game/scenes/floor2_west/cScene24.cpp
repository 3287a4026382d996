#include "game/scenes/floor2_west/cScene24.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cMesh.h"
#include "engine/gui/cWindow.h"
#include "engine/vfx/MeshColumnWave.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/SceneFormulas.h"
#include "game/scenes/floor2_west/Scene24Mosaic.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cInventoryObject.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"

using namespace scene24;

namespace {

enum : int {
  EV_GOTO_SCENE_21 = 110102,
  EV_GOTO_SCENE_25 = 110110,

  EV_SCENE_24_DOOR_HOVER = 108324,
  EV_SCENE_24_DOOR_CLICKED = 108325,
  EV_SCENE_24_MOSAIC_CLICKED = 108335,
  EV_SCENE_24_SLOT_CLICKED = 108336,
  EV_SCENE_24_PART_DROPPED = 108337,
  EV_SCENE_24_CLOSE_MOSAIC = 108338,
  EV_SCENE_24_SAFE_OPENS = 108339,
  EV_SCENE_24_PART_PLACED = 108340,
  EV_SCENE_24_AMBIENT_SOUND = 108341,
  EV_SCENE_24_RADIO_CHECK = 108907,

  ITEM_STEEL_ROSE = 522,

  SND_AMBIENT = 266,
  SND_DOOR = 267,
  SND_PART = 268,
  SND_SAFE = 269,
  SND_AMBIENCE_25_BEDROOM = 105024,

  JOURNAL_ENTRY = 24,
  RADIO_LINE = 10027,

  // The room.
  CMP_DOOR = 1,
  CMP_RADIO_LIGHT = 2,
  CMP_MOSAIC = 3,
  CMP_SAFE = 2000,
  CMP_ROSE_SPARKLE = 523,
  CMP_CURTAIN = 5000,
  CMP_FIRST_SCARF = 6000,
  CMP_SECOND_SCARF = 6001,
  CMP_LAMP = 999,
  CMP_CEILING_LIGHT = 1000,
  // The close-up.
  CMP_MOSAIC_AREA = 15180,

  STEP_SAFE_OPEN = 1,
};

constexpr int kRoom = cScene24::MENU_SCENE_24;
constexpr int kZoom = cScene24::MENU_SCENE_24_MOSAIC_ZOOM;
constexpr int kClothGrid = 32;

constexpr cSceneSound kSounds[] = {{SND_AMBIENT}, {SND_DOOR}, {SND_PART}, {SND_SAFE}};

constexpr cScenePicture kPictures[] = {
    {L"back.jpg"},         {L"door.jpg"},         {L"light.png"},          {L"lamplight.png"},
    {L"radioGreenLight.png"}, {L"zoomerback.jpg"}, {L"zoomershadow.png"},   {L"mosaicpart1.png"},
    {L"mosaicpart2.png"},  {L"mosaicpart3.png"},  {L"mosaicpart4.png"},    {L"mosaicpart5.png"},
    {L"mosaicpart6.png"},  {L"mosaicpart7.png"},  {L"mosaicpart1z.png"},   {L"mosaicpart2z.png"},
    {L"mosaicpart3z.png"}, {L"mosaicpart4z.png"}, {L"mosaicpart5z.png"},   {L"mosaicpart6z.png"},
    {L"mosaicpart7z.png"}, {L"steelrose_scene.png"}, {L"steelrose_inv.png"}, {L"openedsafe.png"},
    {L"curtain.png"},      {L"curtainover.png"},  {L"scarf0.png"},         {L"scarf1.png"},
};

// ---------------------------------------------------------------- the mosaic's close-up

constexpr cBuildRow kZoomBack[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = 0, .picture = L"zoomerback.jpg", .at = OnPixel(512, 330)},
};
constexpr cBuildRow kZoomFront[] = {
    cInMenuRow{kZoom},
    cPictureRow{.id = 1000, .picture = L"zoomershadow.png", .at = OnPixel(512, 330)},
    cHotspotRow{.id = CMP_MOSAIC_AREA, .hit = {-0.4037f, 0.2894f, 0.3932f, -0.1165f},
                .click = EV_SCENE_24_PART_DROPPED, .channel = CHAN_HELD_ITEM},
    cFrameRow{.width = 586, .height = 320},
};

// ---------------------------------------------------------------- the room

constexpr cBuildRow kRoomBack[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"back.jpg", .at = AtOrigin()},
    // The lit door is its own hot spot, drawn only under the pointer.
    cPictureRow{.id = CMP_DOOR, .picture = L"door.jpg", .at = CentreAt(-0.5976f, 0.0188f), .flags = kHidden,
                .click = EV_SCENE_24_DOOR_CLICKED, .hover = EV_SCENE_24_DOOR_HOVER,
                .hit = {-0.7224f, 0.324f, -0.4593f, -0.2789f}},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.5992f, 0.3511f),
                .flags = kHidden},
};
constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_MOSAIC, .hit = {-0.1661f, -0.121f, 0.2458f, -0.3601f}, .click = EV_SCENE_24_MOSAIC_CLICKED,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 4, .target = CMP_MOSAIC, .at = {0.0098f, -0.2368f}},
    cPictureRow{.id = CMP_SAFE, .picture = L"openedsafe.png", .at = At(0.1451f, -0.0789f), .flags = kHidden},
    cPickupRow{.item = ITEM_STEEL_ROSE, .picture = L"steelrose_scene.png", .at = At(0.2007f, -0.3015f),
               .flags = kHidden | kDisabled, .hit = {0.1947f, -0.2789f, 0.2879f, -0.3646f}},
    cSparkleRow{.window = CMP_ROSE_SPARKLE, .target = ITEM_STEEL_ROSE, .at = {0.2398f, -0.321f}},
    cMeshRow{.id = CMP_CURTAIN, .picture = L"curtain.png", .grid = kClothGrid, .at = CentreAt(-0.124f, 0.0083f),
             .flags = kLinear},
    cPictureRow{.id = 5001, .picture = L"curtainover.png", .at = CentreAt(-0.1165f, 0.0083f)},
    cMeshRow{.id = CMP_FIRST_SCARF, .picture = L"scarf1.png", .grid = kClothGrid, .at = CentreAt(-0.339f, -0.0023f),
             .flags = kLinear},
    cMeshRow{.id = CMP_SECOND_SCARF, .picture = L"scarf0.png", .grid = kClothGrid,
             .at = CentreAt(-0.339f, -0.0023f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP, .picture = L"lamplight.png", .at = AtOrigin()},  // moved 512 px right in BuildMenus
    cPictureRow{.id = CMP_CEILING_LIGHT, .picture = L"light.png", .at = AtOrigin()},
};

// ---------------------------------------------------------------- what the bits restore

// The mosaic complete: its hot spot takes no more clicks; the safe stands
// open with the rose in it (shown by the safe's opening in the visit that
// completes it).
constexpr cEffect kComplete[] = {Disable(kRoom, CMP_MOSAIC), SceneStep(STEP_SAFE_OPEN).OnRestore()};
constexpr cBitRule kRules[] = {{IsSet(cScene24::BIT_MOSAIC_COMPLETE), {}, kComplete}};

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_24_RADIO_CHECK, .line = RADIO_LINE, .playedBit = cScene24::BIT_RADIO_PLAYED,
     .needBit = cScene24::BIT_MOSAIC_COMPLETE, .onActivate = 0.5f},
};

constexpr Vec2 kMosaicSpot{0.0098f, -0.2263f};
constexpr cHintRow PartHint(const cMosaicPart& part) {
  return {.found = part.item, .notUsed = part.item, .menu = kRoom, .spot = kMosaicSpot, .free = true,
          .closeUp = kZoom, .inside = part.hint};
}
constexpr cHintRow kHints[] = {
    PartHint(kParts[0]), PartHint(kParts[1]), PartHint(kParts[2]), PartHint(kParts[3]),
    PartHint(kParts[4]), PartHint(kParts[5]), PartHint(kParts[6]),
    {.notFound = ITEM_STEEL_ROSE, .bitSet = cScene24::BIT_MOSAIC_COMPLETE, .menu = kRoom, .spot = {0.2398f, -0.321f}},
};

// The other own events are left queued at Unload: no other scene handles
// their ids, and the input lock of the completion is lifted by Unload.
constexpr int kCancelOnUnload[] = {EV_SCENE_24_AMBIENT_SOUND};

constexpr cIdRange kOwnIds[] = {{108324, 108325}, {108335, 108341}, {108907, 108907}, {103226, 103226}};

constexpr cSceneValues kValues{
    .scene = 24,
    .location = 24,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_21,
    .ambience = SND_AMBIENCE_25_BEDROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 1,
    .folder = L"data/scene24/",
    .sourceName = "cScene24",
    .mapQueryLine = 1,
    .sounds = kSounds,
    .pictures = kPictures,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightMenu = kRoom,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 1.0f, 0.95f},
    .frame = {112000, 512, 330, true, true, true, true, true, false},
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

void Fade(iGUIComponent* c, float seconds) {
  c->SetAlpha(0.0f);
  if (cGUITransform* t = c->GetTransform()) t->Fade(0.0f, 1.0f, seconds, -1, 0);
}

}  // namespace

cScene24::cScene24() : cSceneCartridge(kValues) {}

// ---------------------------------------------------------------- Load

void cScene24::BuildMenus() {
  Build(kZoomBack);
  const int textureRect[4] = {225, 102, 798, 410};
  SetTextureRect(Component(kZoom, 0), textureRect);
  for (const cMosaicPart& part : kParts) {
    const cBuildRow rows[] = {
        cInMenuRow{kZoom},
        cPictureRow{.id = part.item, .picture = part.zoomPicture, .at = CentreAt(part.zoomCentre.x, part.zoomCentre.y),
                    .flags = kHidden},
        cHotspotRow{.id = part.slot, .hit = part.slotHit, .click = EV_SCENE_24_SLOT_CLICKED,
                    .hover = EV_CURSOR_GEARS, .polygon = part.slotShape},
        cSparkleRow{.window = 10000 + part.slot, .target = part.slot, .at = part.sparkle, .period = 6.0f,
                    .scale = 0.8f},
    };
    Build(rows);
  }
  Build(kZoomFront);

  Build(kRoomBack);
  for (const cMosaicPart& part : kParts) {
    const cBuildRow row[] = {cInMenuRow{kRoom},
                             cPictureRow{.id = part.item, .picture = part.roomPicture,
                                         .at = CentreAt(part.roomCentre.x, part.roomCentre.y), .flags = kHidden}};
    Build(row);
  }
  Build(kRoomFront);
  Component(kRoom, CMP_DOOR)->SetHeldEvent(EV_CURSOR_WEST);
  iGUIComponent* lamp = Component(kRoom, CMP_LAMP);
  lamp->SetPosition(Vec2(lamp->GetPosition()->x + PixelsToWorldSize(512, 0).x, lamp->GetPosition()->y));

  const struct {
    cCloth* cloth;
    int id;
  } cloths[] = {{&curtain, CMP_CURTAIN}, {&secondScarf, CMP_SECOND_SCARF}, {&firstScarf, CMP_FIRST_SCARF}};
  for (const auto& c : cloths) {
    c.cloth->mesh = Mesh(kRoom, c.id);
    c.cloth->rest.assign(size_t(kClothGrid) * kClothGrid, D3DXVECTOR3{});
    if (c.cloth->mesh) CopyRestVertices(c.cloth->mesh, c.cloth->rest);
  }
}

// ---------------------------------------------------------------- Activate

void cScene24::ActivateScene() {
  // The placed parts follow from the used list as well as from their stored
  // looks, so a profile without those looks still shows them.
  for (const cMosaicPart& part : kParts) {
    if (!Used(part.item)) continue;
    Component(kZoom, part.slot)->SetEnabled(false);
    Component(kZoom, part.item)->SetVisible(true);
    Component(kRoom, part.item)->SetVisible(true);
  }
  Post(EV_SCENE_24_AMBIENT_SOUND).Desc(0).After(RandomFloat(4.0f, 8.0f));
}

void cScene24::RuleStep(int step) {
  if (step != STEP_SAFE_OPEN) return;
  Component(kRoom, CMP_SAFE)->SetVisible(true)->SetAlpha(1.0f);
  if (!Found(ITEM_STEEL_ROSE)) Component(kRoom, ITEM_STEEL_ROSE)->SetVisible(true)->SetEnabled(true);
}

// ---------------------------------------------------------------- Update

// The cloths bend in depth and lean sideways, more towards their lower
// rows; the last row and column of vertices stay put.
void cScene24::UpdateCloth(cCloth& cloth, int kind) {
  cloth.clock.Update();
  if (!cloth.mesh || cloth.rest.empty()) return;
  const float t = cloth.clock.GetTime();
  for (int i = 0; i < kClothGrid; ++i) {
    const float f = float(i) / float(kClothGrid);
    for (int j = 0; j < kClothGrid; ++j) {
      const D3DXVECTOR3& r = cloth.rest[size_t(i) * kClothGrid + size_t(j)];
      D3DXVECTOR3 v = cloth.mesh->GetVertex(i, j);
      switch (kind) {
        case CMP_CURTAIN:
          v.z = std::sin(3 * t + 0.1f * i) * 0.05f * f + 0.05f * f;
          v.x = r.x + (std::sin(t + 0.05f * i) + 1) * 0.01f * f;
          break;
        case CMP_SECOND_SCARF:
          v.z = std::sin(3 * t + 0.1f * i) * 0.02f * f - 0.05f * f;
          v.x = r.x - (std::sin(t + 0.03f * i) + 1) * 0.01f * f;
          break;
        default:
          v.z = std::sin(3 * t + 0.1f * i + 1) * 0.03f * f - 0.05f * f;
          v.x = r.x - (std::sin(t + 0.03f * i) + 1) * 0.01f * f;
          break;
      }
      cloth.mesh->SetVertex(i, j, v.x, v.y, v.z);
    }
  }
}

void cScene24::UpdateLights() {
  if (!lightClockStarted) {
    lightClock.Reset();
    lightClockStarted = true;
  }
  lightClock.Update();
  const float t = lightClock.GetTime();
  // The first term has no + 1: the light was tuned with it.
  float a = 0.4f + std::sin(3 * t + 1) * 0.1f / 2;
  a += (std::sin(2 * t) + 1) * 0.1f / 2 + (std::sin(2.75f * t) + 1) * 0.1f / 2;
  a += (std::cos(2.5f * t) + 1) * 0.1f / 2 + (std::cos(2.25f * t) + 1) * 0.1f / 2 + (std::cos(2.05f * t) + 1) * 0.1f / 2;
  Component(kRoom, CMP_CEILING_LIGHT)->SetAlpha(std::min(a, 1.0f));
  // The lamp takes a new value 25 times a second.
  lampStep.Update();
  if (lampStep.GetTime() >= 0.04f) {
    lampStep.Reset();
    Component(kRoom, CMP_LAMP)->SetAlpha(LampFlicker(t, {.lastTerm = 1.0f}));
  }
}

void cScene24::UpdateScene(float /*t*/) {
  UpdateCloth(curtain, CMP_CURTAIN);
  UpdateCloth(secondScarf, CMP_SECOND_SCARF);
  UpdateCloth(firstScarf, CMP_FIRST_SCARF);
  cEventManager& events = cEventManager::GetInstance();
  if (!events.WasPostedThisFrame(EV_SCENE_24_DOOR_HOVER) && !events.WasPostedThisFrame(EV_CURSOR_WEST))
    Component(kRoom, CMP_DOOR)->SetVisible(false);
  UpdateLights();
}

// ---------------------------------------------------------------- OnEvent

void cScene24::DoorHover() {
  iGUIComponent* door = Component(kRoom, CMP_DOOR);
  if (!door->IsVisible()) RestartSound(SND_DOOR);
  door->SetVisible(true);
  Post(EV_CURSOR_WEST);
}

void cScene24::DropPart() {
  cPlayerProfile* profile = Profile();
  const cInventoryObject* held = profile ? profile->GetSelectedInvObject() : nullptr;
  if (!held) return;
  const cMosaicPart* part = PartOf(held->GetId());
  if (!part) return;  // the interface refuses it
  for (iGUIComponent* c : {Component(kZoom, part->slot)->SetEnabled(false), Component(kZoom, part->item)->SetVisible(true),
                           Component(kRoom, part->item)->SetVisible(true)})
    StoreComponentState(c);
  Post(EV_HELD_ITEM_USED);
  Post(EV_SCENE_24_PART_PLACED);
}

void cScene24::PartPlaced() {
  RestartSound(SND_PART);
  // The part just placed counts: its use was recorded before this event.
  // Completing is done once, whatever comes after.
  if (Bit(BIT_MOSAIC_COMPLETE) || !MosaicComplete([this](int item) { return Used(item); })) return;
  SetOwnBit(BIT_MOSAIC_COMPLETE);  // the mosaic's hot spot is disabled by the rule
  StoreComponentState(Component(kRoom, CMP_MOSAIC));
  if (cPlayerProfile* profile = Profile()) {
    profile->SetObjectState(kRoom, CMP_SAFE, true, true, 1.0f);
    profile->SetObjectState(kRoom, ITEM_STEEL_ROSE, true, true, 1.0f);
  }
  Record()->ClearMapMinigame(0);
  LockInput(false);  // lifted by the close below, or by Unload should the visit end first
  Post(EV_SCENE_24_CLOSE_MOSAIC).After(0.25f);
}

void cScene24::SafeOpens() {
  RestartSound(SND_SAFE);
  Fade(Component(kRoom, CMP_SAFE)->SetVisible(true), 0.25f);
  Fade(Component(kRoom, ITEM_STEEL_ROSE)->SetVisible(true)->SetEnabled(true), 0.25f);
  PostSparkleOf(kRoom, CMP_ROSE_SPARKLE);
  Post(EV_SCENE_24_RADIO_CHECK).After(0.5f);
}

void cScene24::HandleEvent(int id, void* /*extraData*/, int /*extraDesc*/) {
  switch (id) {
    case EV_SCENE_24_DOOR_HOVER:
      DoorHover();
      break;
    case EV_SCENE_24_DOOR_CLICKED:
      DoorHover();
      Post(EV_GOTO_SCENE_25);
      break;
    case EV_SCENE_24_MOSAIC_CLICKED:
      OpenCloseUp(kZoom);  // an item on the cursor stays there
      Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.5f);
      Record()->SetMapMinigame(0);
      break;
    case EV_SCENE_24_SLOT_CLICKED:
      if (CheckHeldItem(-1) == eHeldItem::Nothing) ShowMessage(L"hint0");
      break;
    case EV_SCENE_24_PART_DROPPED:
      DropPart();
      break;
    case EV_SCENE_24_PART_PLACED:
      PartPlaced();
      break;
    case EV_SCENE_24_CLOSE_MOSAIC:
      UnlockInput();
      Post(EV_CLOSE_CLOSEUP);
      Post(EV_SCENE_24_SAFE_OPENS).After(0.25f);
      break;
    case EV_SCENE_24_SAFE_OPENS:
      SafeOpens();
      break;
    case EV_SCENE_24_AMBIENT_SOUND: {
      cGUIManager* gui = cGUIManager::GetInstance();
      RestartSound(SND_AMBIENT, gui && gui->IsMenuShown(kZoom) ? 0.2f : 1.0f);
      Post(EV_SCENE_24_AMBIENT_SOUND).Desc(0).After(RandomFloat(13.0f, 25.0f));
      break;
    }
    default:
      break;
  }
}

REGISTER_CARTRIDGE(cScene24, cScene24::CART_SCENE_24)
