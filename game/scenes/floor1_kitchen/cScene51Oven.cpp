// The kitchen's oven close-up: the gas handle, the igniter and the burner,
// the can with the cabinet key, the steel mark heated in the flame.
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/sound/cSoundEngine.h"
#include "game/scenes/common/SceneAtlasStrips.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/floor1_kitchen/Scene51Steps.h"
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

cSoundEngine& Sound() { return cSoundEngine::GetInstance(); }

void ShowGroup(int menuId, int group, bool on) {
  cGUIManager* gui = cGUIManager::GetInstance();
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

bool cScene51::HandleOven(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_CLOSE_CLOSEUP:
      CloseUpClosed();
      return false;
    case EV_SCENE_51_OPEN_OVEN:
      OpenOven();
      return true;
    case EV_SCENE_51_TURN_GAS:
      TurnGas();
      return true;
    case EV_SCENE_51_OVEN_HANDLE:
      PressIgniter();
      return true;
    case EV_SCENE_51_IGNITER_SPARKS:
      Emitter(kOven, CMP_IGNITER_SPARKS)->Start();
      return true;
    case EV_SCENE_51_HANDLE_DONE:
      IgniterDone();
      return true;
    case EV_SCENE_51_HANDLE_BACK:
      Component(kOven, CMP_IGNITER)->SetEnabled(true);
      PostSparkleOf(kOven, SPARKLE_IGNITER);
      return true;
    case EV_SCENE_51_BURNER_LIT:
      BurnerLit();
      return true;
    case EV_SCENE_51_CAN_CLICK:
      CanClicked();
      return true;
    case EV_SCENE_51_KEY_READY:
      Component(kOven, CMP_KEY)->SetEnabled(true);
      PostSparkleOf(kOven, SPARKLE_KEY);
      return true;
    case EV_SCENE_51_TAKE_KEY:
      TakeKey(extraData, extraDesc);
      return true;
    case EV_SCENE_51_HOT_MARK_READY:
      Component(kOven, CMP_HOT_MARK)->SetEnabled(true);
      PostSparkleOf(kOven, SPARKLE_HOT_MARK);
      return true;
    case EV_SCENE_51_TAKE_HOT_MARK:
      TakeHotMark(extraData, extraDesc);
      return true;
    default:
      return false;
  }
}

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
      cEventManager::GetInstance().CancelQueued(EV_SCENE_51_KEY_READY);
      if (!Bit(BIT_KEY_TAKEN)) Post(EV_SCENE_51_KEY_READY);
    }
  }
  if (Sound().IsSoundPlaying(SND_BURNER_LOOP)) Sound().SetSoundVolume(SND_BURNER_LOOP, kQuietLoop);
}

// The gas socket, the flame and the door's mark slot take their items
// through the kit; their bit rules do the rest but the animations.
void cScene51::OnSlotUsed(const cSlotRow& slot, iGUIComponent* /*target*/) {
  switch (slot.id) {
    case CMP_FLAME_SPOT:
      if (cGUITransform* red = Component(kOven, CMP_HOT_MARK_RED)->GetTransform()) red->Fade(0.0f, 1.0f, 0.75f, -1, 106);
      if (cGUITransform* yellow = Component(kOven, CMP_HOT_MARK_YELLOW)->GetTransform())
        yellow->Fade(0.0f, 1.0f, 1.0f, -1);
      Post(EV_SCENE_51_HOT_MARK_READY).After(kMarkReadyAfter);
      break;
    case CMP_MARK_SLOT:
      MarkSlot();
      break;
    default:
      break;
  }
}

void cScene51::TurnGas() {
  RestartSound(SND_GAS_ON);
  SetOwnBit(BIT_GAS_ON);
  for (int id : {int(CMP_OVEN_GAS_HANDLE), int(CMP_OVEN_GAS_HANDLE_LIT)})
    if (cGUITransform* turn = Component(kOven, id)->GetTransform())
      turn->RotateAbout(kHandlePivot, 0.0f, kHandleTurn, kHandleTurnTime, -1, 0);
  if (cGUITransform* turn = Component(kRoom, CMP_ROOM_GAS_HANDLE)->GetTransform())
    turn->RotateAbout(kRoomHandlePivot, 0.0f, kHandleTurn, kHandleTurnTime, -1, 0);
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

void cScene51::CanClicked() {
  switch (CheckHeldItem(ITEM_BOTTLE_OPENER)) {
    case eHeldItem::Nothing:
      RestartSound(SND_CAN_NOTHING_HELD);
      ShowMessage(L"hint1");
      return;
    case eHeldItem::Other:
      return;  // the interface hands it back
    case eHeldItem::Accepted:
      break;
  }
  RestartSound(SND_CAN_OPENED);
  SetOwnBit(BIT_CAN_OPEN);  // the can in the room falls open, the closed one goes
  Post(EV_USE_HELD_ITEM);
  Component(kOven, Bit(BIT_BURNER_LIT) ? CMP_CAN_OPENS_LIT : CMP_CAN_OPENS)->SetVisible(true);
  for (int id : {int(CMP_CAN_OPENS_LIT), int(CMP_CAN_OPENS)}) GridFlipbook(kOven, id)->Restart();
  Post(EV_SCENE_51_KEY_READY).After(kCanOpens);
}

void cScene51::TakeKey(void* extraData, int extraDesc) {
  SetOwnBit(BIT_KEY_TAKEN);
  Post(EV_TAKE_ITEM).Data(extraData).Desc(extraDesc);
  OvenDoneIfBothTaken();
}

void cScene51::TakeHotMark(void* extraData, int extraDesc) {
  SetOwnBit(BIT_HOT_MARK_TAKEN);
  Post(EV_TAKE_ITEM).Data(extraData).Desc(extraDesc);
  OvenDoneIfBothTaken();
}

// The second of the two taken: the oven is done (its rule closes the hot
// spot and clears the map's mark) and its close-up closes.
void cScene51::OvenDoneIfBothTaken() {
  if (Bit(BIT_KEY_TAKEN) && Bit(BIT_HOT_MARK_TAKEN)) Post(EV_CLOSE_CLOSEUP);
}

// ---------------------------------------------------------------- rule steps

void cScene51::OvenStep(int step) {
  const bool lit = Bit(BIT_BURNER_LIT);
  auto show = [this](int id, bool on) { Component(kOven, id)->SetVisible(on); };
  switch (step) {
    case kStepBurnerRestored: {
      ShowGroup(kRoom, 2, true);
      burnerLit = true;
      ShowGroup(kOven, kUnlit, false);
      ShowGroup(kOven, kLit, true);
      cAnimatedWindowUV2* igniter = GridFlipbook(kOven, CMP_IGNITER);
      igniter->SetEnabled(false);
      igniter->SetReverse(false);
      StandAtEnd(igniter);  // stands pressed
      PlayBurnerLoop(kQuietLoop);
      break;
    }
    case kStepBurnerOut:
      ShowGroup(kRoom, 2, false);
      ShowGroup(kOven, kLit, false);
      ShowGroup(kOven, kUnlit, true);
      break;
    case kStepCanOpened:
      for (int id : {int(CMP_CAN_OPENS_LIT), int(CMP_CAN_OPENS)}) StandAtEnd(GridFlipbook(kOven, id));
      show(lit ? CMP_CAN_OPENS_LIT : CMP_CAN_OPENS, true);
      break;
    case kStepEmptyCan:
      show(lit ? CMP_CAN_EMPTY_LIT : CMP_CAN_EMPTY, true);
      break;
    case kStepClosedCan:
      show(CMP_CAN_CLOSED_LIT, lit);
      show(CMP_CAN_CLOSED, !lit);
      break;
    case kStepHandleShown:
      show(lit ? CMP_OVEN_GAS_HANDLE_LIT : CMP_OVEN_GAS_HANDLE, true);
      break;
    case kStepHandleTurned:
      for (int id : {int(CMP_OVEN_GAS_HANDLE), int(CMP_OVEN_GAS_HANDLE_LIT)})
        Component(kOven, id)->SetRotationAbout(kHandleTurn, kHandlePivot);
      Component(kRoom, CMP_ROOM_GAS_HANDLE)->SetRotationAbout(kHandleTurn, kRoomHandlePivot);
      break;
    case kStepMarkGlows:
      Component(kOven, CMP_HOT_MARK_YELLOW)->SetAlpha(1.0f)->SetVisible(true);
      break;
    default:
      break;
  }
}
