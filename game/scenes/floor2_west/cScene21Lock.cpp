// Location 21's ring lock: five rings behind the right door's lock. The
// picklock sits in the hole of the outer ring; dragging around the lock
// turns the rings whose holes line up so far, until the first four holes
// line up and the door opens.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor2_west/Scene21Ids.h"
#include "game/scenes/floor2_west/cScene21.h"

using namespace scene21;

namespace {

constexpr int kRoom = cScene21::MENU_SCENE_21;
constexpr int kLock = cScene21::MENU_SCENE_21_DOOR_LOCK;

constexpr cPlace kOnRings = CentreAt(kRingCentre.x, kRingCentre.y);
constexpr int kHoleWindow = 10;  // hole windows 10 to 13, rings 1 to 4
constexpr Vec2 kLockQuad[] = {{-0.0834f, 0.4308f}, {-0.1316f, -0.2233f}, {0.1511f, -0.2579f}, {0.1947f, 0.4172f}};
// Where the drag turns the rings; outside it the drag ends.
constexpr Rect4f kDragArea{-0.4082f, 0.4172f, 0.3766f, -0.2293f};

constexpr auto kLockRows = JoinRows(
    cMenuRow{kLock},
    cPictureRow{.id = CMP_RING1, .picture = L"lock_circle1.png", .at = kOnRings},
    cPictureRow{.id = 2, .picture = L"lock_circle2.png", .at = kOnRings},
    cPictureRow{.id = 3, .picture = L"lock_circle2_shadow.png", .at = kOnRings},
    cPictureRow{.id = 4, .picture = L"lock_circle3.png", .at = kOnRings},
    cPictureRow{.id = 5, .picture = L"lock_circle3_shadow.png", .at = kOnRings},
    cPictureRow{.id = 6, .picture = L"lock_circle4.png", .at = kOnRings},
    cPictureRow{.id = 7, .picture = L"lock_circle4_shadow.png", .at = kOnRings},
    cPictureRow{.id = CMP_RING5, .picture = L"lock_circle5.png", .at = kOnRings},
    cPictureRow{.id = 9, .picture = L"lock_circle5_shadow.png", .at = kOnRings},
    Stacked<L"lock_circle%d_hole.png", 1, 4>(cPictureRow{.id = 10, .at = kOnRings, .flags = kLinear}),
    cPictureRow{.id = 0, .picture = L"lock_zoomback.png", .at = OnPixel(512, 330)},
    // The picklock goes into the lock; an empty hand rattles it.
    cSlotRow{.id = CMP_LOCK_HOTSPOT, .click = EV_SCENE_21_LOCK_CLICKED, .item = ITEM_PICKLOCK, .hint = L"hint1",
             .sound = SND_PICK_IN, .bit = cScene21::BIT_PICK_INSERTED, .use = eItemUse::Used, .actEmpty = true,
             .polygon = kLockQuad},
    cSparkleRow{.window = 15, .target = CMP_LOCK_HOTSPOT, .at = {0.0353f, 0.1752f}, .scale = 1.0f, .alpha = 1.0f},
    cPictureRow{.id = CMP_PICK, .picture = L"lock_pick.png", .at = kOnRings, .flags = kHidden | kDisabled},
    cPictureRow{.id = CMP_PICK_GLOW, .picture = L"lock_pick.png", .at = kOnRings, .flags = kHidden, .alpha = 0.35f}
);

// The rings each stage turns: ring 1, then rings 1 and 2, then 1 to 3,
// each with its hole window.
constexpr int kTurning[3][6] = {{1, 10, -1, -1, -1, -1}, {1, 10, 2, 11, -1, -1}, {1, 10, 2, 11, 4, 12}};

void StopSound(int id) {
  Sound().StopSound(id, 0.0f);
}

}  // namespace

void cScene21::BuildLock() {
  Build(kLockRows);
  for (int k = 0; k < 4; ++k) Component(kLock, kHoleWindow + k)->SetRotation(kHoleStart[size_t(k)]);
  for (int i = 0; i < kSlotCount; ++i) slotRecords[size_t(i)] = {i, SlotPoint(i), SlotAngle(i)};
  Component(kLock, CMP_PICK_GLOW)->SetBlendMode(false, true, false, false);
  PostDialogFrame(kLock, 640, 530, cFrameLook{512, 512, 330, false, true, true, true, true, false});
}

void cScene21::PlacePick(Vec2 tip) {
  // The pick's tip lies 120 px left and 159 px below its picture's centre.
  const Vec2 shift = PixelsToWorldSize(120, 159);
  for (int id : {CMP_PICK, CMP_PICK_GLOW}) Component(kLock, id)->SetCenter(Vec2(tip.x - shift.x, tip.y - shift.y));
}

void cScene21::PlacePickAtHole(int k) {
  constexpr int kHoleRadius[4] = {75, 53, 38, 24};  // pixels from the rings' centre
  k = k < 0 ? 0 : (k > 3 ? 3 : k);
  iGUIComponent* hole = Component(kLock, kHoleWindow + k);
  Vec2 centre;
  hole->GetCenter(&centre);
  float x = centre.x + PixelsToWorldSize(kHoleRadius[k], 0).x;
  float y = centre.y;
  hole->RotatePoint(&x, &y, false);
  PlacePick(Vec2(x, y));
}

cScene21Slot* cScene21::NearestSlot(Vec2 p) {
  const int index = scene21::NearestSlot(p);
  return index < 0 ? nullptr : &slotRecords[size_t(index)];
}

void cScene21::EndDrag() {
  StopSound(SND_RINGS_TURNING);
  mouseDown = false;
  previousSlot = currentSlot = nullptr;
}

void cScene21::Rattle() {
  if (cGUITransform* ring = Component(kLock, CMP_RING1)->GetTransform(); ring && ring->IsBusy()) return;
  const struct {
    std::initializer_list<int> ids;
    int dx, dy;
    float seconds;
  } jiggles[] = {{{1, 10}, 1, 1, 0.2f}, {{2, 3, 11}, -1, -1, 0.2f}, {{4, 5, 12}, 0, -1, 0.14f},
                 {{6, 7, 13}, 0, 1, 0.15f}};
  for (const auto& j : jiggles) {
    Vec2 d = PixelsToWorldSize(std::abs(j.dx), std::abs(j.dy));
    d.x = j.dx < 0 ? -d.x : d.x;
    d.y = j.dy < 0 ? -d.y : d.y;
    for (int id : j.ids) {
      iGUIComponent* c = Component(kLock, id);
      Vec2 from;
      c->GetCenter(&from);
      if (cGUITransform* move = c->GetTransform())
        move->MoveTo(from, Vec2(from.x + d.x, from.y + d.y), j.seconds, -1, kEaseThereAndBack, true);
    }
  }
}

void cScene21::OpenDoorLock() {
  OpenCloseUp(kLock);
  PlacePickAtHole(0);
}

// The lock's slot: the picklock went in (its bit's rule shows it and takes
// the hot spot away), or an empty hand rattles the rings.
void cScene21::LockClicked(const cEvent& e) {
  if (e.item < 0) {
    RestartSound(SND_LOCK_RATTLE);
    Post(EV_SCENE_21_LOCK_RATTLE);
    return;
  }
  for (int c : {CMP_PICK, CMP_LOCK_HOTSPOT}) StoreComponentState(Component(kLock, c));
  PlacePickAtHole(0);
}

void cScene21::MousePressed() { mouseDown = true; }

void cScene21::UpdateLock() {
  const bool open = Component(kRoom, CMP_RIGHT_DOOR)->IsEnabled();
  Component(kLock, CMP_PICK_GLOW)->SetVisible(open);
  if (open) return;
  cGUIManager* gui = Gui();
  iGUIComponent* pick = Component(kLock, CMP_PICK);
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  if (!gui || !gui->IsMenuShown(kLock) || !pick->IsEnabled() || !pick->IsVisible() ||
      !PointInRect(&pointer, &kDragArea)) {
    EndDrag();
    return;
  }
  if (!mouseDown) return;
  Post(EV_CURSOR_FINGER);
  Post(EV_CURSOR_REFRESH);
  Component(kLock, CMP_PICK_GLOW)->SetVisible(true);
  currentSlot = NearestSlot(pointer);
  if (!currentSlot) {
    LogErrorWithEvents(kSource, kLineNoSlot);
    return;
  }
  if (!previousSlot) previousSlot = currentSlot;
  step = WrapStep(currentSlot->angle - previousSlot->angle);
  cSoundEngine* sound = &Sound();
  if (sound && !sound->IsSoundPlaying(SND_RINGS_TURNING)) sound->PlaySound(SND_RINGS_TURNING, 1.0f, 0.0f, 0.0f, 0, true);
  if (std::fabs(step) > 0.0001f) {
    ringIdle.Reset();
    if (sound) sound->SetSoundVolume(SND_RINGS_TURNING, 1.0f);
  } else {
    ringIdle.Update();
    if (ringIdle.GetTime() > 0.25f && sound) sound->SetSoundVolume(SND_RINGS_TURNING, 0.0f);
  }
  // The pictures of the stage's rings turn with the lock's holes.
  if (std::fabs(step) > 0.02f && !lock.IsOpen())
    for (int id : kTurning[lock.stage]) {
      if (id < 0) break;
      iGUIComponent* c = Component(kLock, id);
      c->SetRotation(c->GetRotation() + step);
    }
  if (lock.Turn(step)) {
    if (lock.IsOpen())
      OpenLock();
    else
      RestartSound(SND_RING_CLICK);
  }
  previousSlot = currentSlot;
  PlacePickAtHole(lock.stage);
}

void cScene21::OpenLock() {
  StopSound(SND_RINGS_TURNING);
  RestartSound(SND_RING_CLICK);
  Record()->ClearMapLock(0);
  SetOwnBit(BIT_LOCK_OPEN);  // the lock's hot spot goes, the right door takes clicks
  for (int c : {CMP_DOOR_LOCK, CMP_RIGHT_DOOR}) StoreComponentState(Component(kRoom, c));
  Post(EV_CLOSE_CLOSEUP).After(0.25f);
  Post(EV_SCENE_21_RIGHT_DOOR_UNLOCKED).After(0.65f);
  rightDoorKeptOpen = true;
  centreDoorGuard = 2;
  if (cGUITransform* turn = Component(kLock, CMP_RING5)->GetTransform()) turn->RotateTo(0.0f, 0.5f, 0.2f, -1);
}
