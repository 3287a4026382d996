// The kitchen's frozen door: the glowing mark melts the ice, the wheel behind
// it opens the way to location 52.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor1_kitchen/cScene51.h"

using namespace scene51;

namespace {

constexpr int kRoom = MENU_SCENE_51;
constexpr int kDoor = MENU_SCENE_51_DOOR_ZOOM;

constexpr float kMelt = 3.0f;
constexpr float kJournalAfter = 0.5f;
constexpr float kCloseAfterWheel = 0.5f;

}  // namespace

void cScene51::OpenDoor() {
  OpenCloseUp(kDoor);
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(kJournalAfter);
}

void cScene51::LookAtIce() { ShowMessage(L"hint0"); }

void cScene51::DoorOpened() {
  if (cGUIManager* gui = Gui(); gui && gui->IsMenuShown(kDoor)) Post(EV_CLOSE_CLOSEUP);
}

// The mark set on the ice (the slot has taken it): it glows out while the
// ice melts and the water runs down.
void cScene51::MarkSlot() {
  Component(kRoom, CMP_MARK_HOT)->SetVisible(true);
  iGUIComponent* hot = Component(kDoor, CMP_DOOR_MARK_HOT);
  hot->SetVisible(true);
  if (cGUITransform* fade = hot->GetTransform()) fade->Fade(1.0f, 0.0f, kMelt, -1);
  FadeIn(kDoor, CMP_DOOR_MARK_COLD, kMelt);
  iGUIComponent* water = Component(kDoor, CMP_MELT_WATER);
  if (cGUITransform* run = water->GetTransform()) {
    run->Fade(0.0f, 1.0f, 2.0f * kMelt, -1, kEaseThereAndBack);
    run->ScrollTexCoords(Vec2(0.0f, -0.15f), 2.0f * kMelt, -1, kEaseCubicInOut);
  }
  Emitter(kDoor, CMP_STEAM)->Start();
  if (cGUITransform* fade = Component(kDoor, CMP_ICE)->GetTransform()) fade->Fade(1.0f, 0.0f, kMelt, -1);
  if (cGUITransform* fade = Component(kRoom, CMP_DOOR_ICE)->GetTransform()) fade->Fade(1.0f, 0.0f, kMelt / 2.0f, -1);
  Post(EV_SCENE_51_ICE_MELTED).After(kMelt);
}

void cScene51::IceMelted() {
  FadeOut(kRoom, CMP_MARK_HOT, 0.5f);
  FadeIn(kRoom, CMP_MARK_COLD, 0.5f);
  if (cGUITransform* fade = Component(kDoor, CMP_MECHANISM)->GetTransform()) fade->Fade(0.0f, 1.0f, 0.15f, -1);
  Post(EV_SCENE_51_SHOW_MECHANISM).After(0.15f);
  Emitter(kDoor, CMP_STEAM)->Stop();
}

void cScene51::ShowMechanism() {
  FadeIn(kRoom, CMP_WHEEL_LOCK, 0.5f);
  cAnimatedWindowUV2* mechanism = GridFlipbook(kDoor, CMP_MECHANISM);
  mechanism->Restart();
  Post(EV_SCENE_51_WHEEL_READY).After(mechanism->GetDuration());
}

void cScene51::WheelReady() {
  Component(kDoor, CMP_MECHANISM)->SetVisible(false);
  Component(kDoor, CMP_WHEEL)->SetVisible(true)->SetEnabled(true);
  PostSparkleOf(kDoor, SPARKLE_WHEEL);
}

void cScene51::TurnWheel() {
  RestartSound(SND_WHEEL);
  Record()->ClearMapLock(0);
  SetOwnBit(BIT_DOOR_OPEN);  // the exit to location 52 opens, the door's close-up no more
  cAnimatedWindowUV2* wheel = GridFlipbook(kDoor, CMP_WHEEL);
  wheel->SetEnabled(false);
  wheel->Restart();
  Post(EV_SCENE_51_DOOR_OPENED).After(wheel->GetDuration() + kCloseAfterWheel);
}
