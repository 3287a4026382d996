// The kitchen's oven close-up: the gas handle, the igniter and the burner,
// the can with the cabinet key, the steel mark heated in the flame.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor1_kitchen/cScene51.h"

using namespace scene51;

namespace {

constexpr int kRoom = MENU_SCENE_51;
constexpr int kOven = MENU_SCENE_51_OVEN_ZOOM;
constexpr int kUnlit = 1;
constexpr int kLit = 2;

constexpr float kHandleTurn = -1.45f;
constexpr float kHandleTurnTime = 0.35f;
constexpr Vec2 kHandlePivot{-0.33f, 0.3601f};
constexpr Vec2 kRoomHandlePivot{-0.2323f, 0.0023f};
constexpr float kSparksAt = 0.2f;  // of the igniter's press
constexpr float kLitFade = 0.5f;
constexpr float kLoudLoop = 1.0f;
constexpr float kQuietLoop = 0.3f;
constexpr float kCanOpens = 3.5f;
constexpr float kMarkReadyAfter = 1.0f;

void ShowGroup(int menuId, int group, bool on) {
  cGUIManager* gui = Gui();
  if (cGUIMenu* menu = gui ? gui->GetMenu(menuId) : nullptr) menu->SetGroupVisible(group, on);
}

}  // namespace

void cScene51::FadeIn(int menu, int id, float seconds) {
  iGUIComponent* c = Component(menu, id);
  c->SetAlpha(0.0f)->SetVisible(true);
  if (cGUITransform* fade = c->GetTransform()) fade->Fade(0.0f, 1.0f, seconds, -1);
}

void cScene51::FadeOut(int menu, int id, float seconds) {
  iGUIComponent* c = Component(menu, id);
  if (cGUITransform* fade = c->GetTransform()) fade->Fade(c->GetAlpha(), 0.0f, seconds, -1);
}

void cScene51::PlayBurnerLoop(float volume) {
  Sound().StopSound(SND_BURNER_LOOP, 0.0f);
  Sound().PlaySound(SND_BURNER_LOOP, volume, 1.0f, 0.0f, 0, true);
}

void cScene51::StartSparks() { Emitter(kOven, CMP_IGNITER_SPARKS)->Start(); }

void cScene51::OpenOven() {
  ovenOpen = true;
  OpenCloseUp(kOven);
  if (Sound().IsSoundPlaying(SND_BURNER_LOOP)) Sound().SetSoundVolume(SND_BURNER_LOOP, kLoudLoop);
  Record()->SetMapMinigame(0);
}

// Any close-up closing: a can still opening in the oven jumps to its end and
// its key becomes takeable at once (only once the can is open: a closed can
// hands out nothing), and the burner quietens.
void cScene51::CloseUpClosed() {
  if (ovenOpen) {
    ovenOpen = false;
    if (Bit(BIT_CAN_OPEN)) {
      Component(kOven, Bit(BIT_BURNER_LIT) ? CMP_CAN_OPENS_LIT : CMP_CAN_OPENS)->SetVisible(true);
      StandAtEnd(GridFlipbook(kOven, CMP_CAN_OPENS_LIT));
      StandAtEnd(GridFlipbook(kOven, CMP_CAN_OPENS));
      Events().CancelQueued(EV_SCENE_51_KEY_READY);
      if (!Bit(BIT_KEY_TAKEN)) Post(EV_SCENE_51_KEY_READY);
    }
  }
  if (Sound().IsSoundPlaying(SND_BURNER_LOOP)) Sound().SetSoundVolume(SND_BURNER_LOOP, kQuietLoop);
}

// The steel mark laid in the flame (the slot has taken it and its rule
// shows it there): it glows up and can be taken a second later.
void cScene51::FlameTakesMark() {
  if (cGUITransform* red = Component(kOven, CMP_HOT_MARK_RED)->GetTransform())
    red->Fade(0.0f, 1.0f, 0.75f, -1, kEaseThereAndBack);
  if (cGUITransform* yellow = Component(kOven, CMP_HOT_MARK_YELLOW)->GetTransform()) yellow->Fade(0.0f, 1.0f, 1.0f, -1);
  Post(EV_SCENE_51_HOT_MARK_READY).After(kMarkReadyAfter);
}

void cScene51::TurnGas() {
  SetOwnBitWithSound(BIT_GAS_ON, SND_GAS_ON);
  for (int id : {int(CMP_OVEN_GAS_HANDLE), int(CMP_OVEN_GAS_HANDLE_LIT)})
    if (cGUITransform* turn = Component(kOven, id)->GetTransform())
      turn->RotateAbout(kHandlePivot, 0.0f, kHandleTurn, kHandleTurnTime, -1, kEaseLinear);
  if (cGUITransform* turn = Component(kRoom, CMP_ROOM_GAS_HANDLE)->GetTransform())
    turn->RotateAbout(kRoomHandlePivot, 0.0f, kHandleTurn, kHandleTurnTime, -1, kEaseLinear);
}

// Pressed down; at the end of the press the burner lights, or without gas
// the handle springs back.
void cScene51::PressIgniter() {
  RestartSound(Bit(BIT_GAS_ON) ? SND_IGNITER_GAS : SND_IGNITER_NO_GAS);
  cAnimatedWindowUV2* igniter = GridFlipbook(kOven, CMP_IGNITER);
  igniter->SetEnabled(false);
  igniter->SetReverse(false);
  igniter->Restart();
  const float d = igniter->GetDuration();
  Post(EV_SCENE_51_HANDLE_DONE).After(d);
  Post(EV_SCENE_51_IGNITER_SPARKS).After(kSparksAt * d);
}

void cScene51::IgniterDone() {
  Emitter(kOven, CMP_IGNITER_SPARKS)->Stop();
  if (Bit(BIT_GAS_ON)) {
    Post(EV_SCENE_51_BURNER_LIT);
    return;
  }
  cAnimatedWindowUV2* igniter = GridFlipbook(kOven, CMP_IGNITER);
  igniter->SetReverse(true);
  igniter->Restart();
  Post(EV_SCENE_51_HANDLE_BACK).After(igniter->GetDuration());
  ShowMessage(L"hint4");
}

void cScene51::BurnerLit() {
  PlayBurnerLoop(kLoudLoop);
  SetOwnBit(BIT_BURNER_LIT);  // the flame takes the steel mark
  ShowGroup(kRoom, 2, true);
  burnerLit = true;
  for (int id : {int(CMP_OVEN_BACK_LIT_UPPER), int(CMP_OVEN_BACK_LIT_LOWER), int(CMP_OVEN_GAS_HANDLE_LIT),
                 int(CMP_OVEN_FIRE), int(CMP_OVEN_FIRE_GLOW), int(CMP_OVEN_FIRE_LIGHT), int(CMP_OVEN_SHADOW_HOT)})
    FadeIn(kOven, id, kLitFade);
  FadeOut(kOven, CMP_OVEN_SHADOW_COLD, kLitFade);
  const auto swap = [this](int lit, int unlit) {
    FadeIn(kOven, lit, kLitFade);
    FadeOut(kOven, unlit, kLitFade);
  };
  if (!Bit(BIT_CAN_OPEN)) {
    swap(CMP_CAN_CLOSED_LIT, CMP_CAN_CLOSED);
    return;
  }
  swap(CMP_CAN_OPENS_LIT, CMP_CAN_OPENS);
  if (Bit(BIT_KEY_TAKEN)) swap(CMP_CAN_EMPTY_LIT, CMP_CAN_EMPTY);
}

// The can as a slot: with nothing held it rattles (after its text); the
// bottle opener (the slot has taken it, set the bit and with it the room's
// fallen can) opens it for the key.
void cScene51::CanClicked(const cEvent& e) {
  if (e.item < 0) {
    RestartSound(SND_CAN_NOTHING_HELD);
    return;
  }
  Component(kOven, Bit(BIT_BURNER_LIT) ? CMP_CAN_OPENS_LIT : CMP_CAN_OPENS)->SetVisible(true);
  for (int id : {int(CMP_CAN_OPENS_LIT), int(CMP_CAN_OPENS)}) GridFlipbook(kOven, id)->Restart();
  Post(EV_SCENE_51_KEY_READY).After(kCanOpens);
}

void cScene51::TakeKey(const cEvent& e) {
  SetOwnBit(BIT_KEY_TAKEN);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  OvenDoneIfBothTaken();
}

void cScene51::TakeHotMark(const cEvent& e) {
  SetOwnBit(BIT_HOT_MARK_TAKEN);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  OvenDoneIfBothTaken();
}

// The second of the two taken: the oven is done (its rule closes the hot
// spot and clears the map's mark) and its close-up closes.
void cScene51::OvenDoneIfBothTaken() {
  if (Bit(BIT_KEY_TAKEN) && Bit(BIT_HOT_MARK_TAKEN)) Post(EV_CLOSE_CLOSEUP);
}

// ---------------------------------------------------------------- rule steps

void cScene51::BurnerRestored() {
  ShowGroup(kRoom, 2, true);
  burnerLit = true;
  ShowGroup(kOven, kUnlit, false);
  ShowGroup(kOven, kLit, true);
  cAnimatedWindowUV2* igniter = GridFlipbook(kOven, CMP_IGNITER);
  igniter->SetEnabled(false);
  igniter->SetReverse(false);
  StandAtEnd(igniter);  // stands pressed
  PlayBurnerLoop(kQuietLoop);
}

void cScene51::BurnerOut() {
  ShowGroup(kRoom, 2, false);
  ShowGroup(kOven, kLit, false);
  ShowGroup(kOven, kUnlit, true);
}

void cScene51::CanOpenedAtOnce() {
  for (int id : {int(CMP_CAN_OPENS_LIT), int(CMP_CAN_OPENS)}) StandAtEnd(GridFlipbook(kOven, id));
  Component(kOven, Bit(BIT_BURNER_LIT) ? CMP_CAN_OPENS_LIT : CMP_CAN_OPENS)->SetVisible(true);
}

void cScene51::EmptyCan() {
  Component(kOven, Bit(BIT_BURNER_LIT) ? CMP_CAN_EMPTY_LIT : CMP_CAN_EMPTY)->SetVisible(true);
}

void cScene51::ClosedCan() {
  const bool lit = Bit(BIT_BURNER_LIT);
  Component(kOven, CMP_CAN_CLOSED_LIT)->SetVisible(lit);
  Component(kOven, CMP_CAN_CLOSED)->SetVisible(!lit);
}

void cScene51::HandleShown() {
  Component(kOven, Bit(BIT_BURNER_LIT) ? CMP_OVEN_GAS_HANDLE_LIT : CMP_OVEN_GAS_HANDLE)->SetVisible(true);
}

void cScene51::HandleTurnedAtOnce() {
  for (int id : {int(CMP_OVEN_GAS_HANDLE), int(CMP_OVEN_GAS_HANDLE_LIT)})
    Component(kOven, id)->SetRotationAbout(kHandleTurn, kHandlePivot);
  Component(kRoom, CMP_ROOM_GAS_HANDLE)->SetRotationAbout(kHandleTurn, kRoomHandlePivot);
}

void cScene51::MarkGlows() { Component(kOven, CMP_HOT_MARK_YELLOW)->SetAlpha(1.0f)->SetVisible(true); }
