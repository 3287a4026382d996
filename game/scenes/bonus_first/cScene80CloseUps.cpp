// Location 80's lock, ticket and hand close-ups, with the lever drag.
#include "game/scenes/bonus_first/Scene80Tables.h"
#include "game/scenes/bonus_first/cScene80.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene80;
using namespace scene80tables;

namespace {

constexpr float kFade = 0.5f;

void FadeIn(iGUIComponent* c) {
  c->SetAlpha(0.0f);
  c->SetVisible(true);
  if (cGUITransform* fade = c->GetTransform()) fade->Fade(0.0f, 1.0f, kFade, -1);
}

void FadeOut(iGUIComponent* c) {
  if (cGUITransform* fade = c->GetTransform()) fade->Fade(1.0f, 0.0f, kFade, -1);
}

void MoveTopLeft(iGUIComponent* c, Vec2 to, float seconds) {
  if (cGUITransform* move = c->GetTransform()) move->MoveTo(*c->GetPosition(), to, seconds, -1, kEaseCubicInOut);
}

}  // namespace

// ---------------------------------------------------------------- opening

void cScene80::LockDoorClicked() {
  if (Bit(BIT_LOCK_OPEN)) {
    Post(EV_GOTO_SCENE_84);
    return;
  }
  OpenCloseUp(kLock);
}

// ---------------------------------------------------------------- the lock

void cScene80::KeyUsed() {
  Component(kRoom, CMP_LOCK_DOOR)->SetEnabled(false);
  Component(kLock, CMP_LOCK_KEY)->SetVisible(true);
  Post(EV_SCENE_80_LOCK_OPENS).After(0.5f);
}

void cScene80::LockOpens() {
  for (int id : {CMP_LOCK_CLOSED, CMP_LOCK_KEY, CMP_LOCK_OVERLAY}) FadeOut(Component(kLock, id));
  FadeOut(Component(kRoom, CMP_SIDE_DOOR));
  for (int id : {CMP_LOCK_OPEN_DOOR, CMP_LOCK_OPENED}) FadeIn(Component(kLock, id));
  SideDoorOpen();
  Post(EV_CLOSE_CLOSEUP).After(0.5f);
}

// The side door leads to location 84 from now on.
void cScene80::SideDoorOpen() {
  Component(kRoom, CMP_LOCK_DOOR)->SetEnabled(true)->SetHoverEvent(EV_CURSOR_NORTH)->SetInputChannel(-1);
}

// ---------------------------------------------------------------- the ticket

void cScene80::CoinUsed() {
  Record()->ClearMapMinigame(1);
  iGUIComponent* coin = Component(kTicket, CMP_TICKET_COIN);
  coin->SetVisible(true);
  MoveTopLeft(coin, kCoinIn, 1.0f);
  Post(EV_SCENE_80_COIN_DROPPED).After(1.0f);
}

void cScene80::CoinDropped() {
  MoveTopLeft(Component(kTicket, ITEM_PARK_TICKET), kTicketOut, 0.75f);
  Component(kRoom, CMP_ROOM_TICKET)->SetVisible(true);
  Post(EV_SCENE_80_TICKET_OUT).After(0.75f);
}

void cScene80::TicketOut() {
  EnableWithSparkle(kTicket, ITEM_PARK_TICKET, SPARKLE_TICKET);
}

// A later visit finds the ticket waiting where it came out.
void cScene80::RestoreTicket() {
  Component(kTicket, CMP_TICKET_COIN)->SetVisible(false);
  Component(kTicket, ITEM_PARK_TICKET)->SetPosition(kTicketOut);
  if (!Bit(BIT_TICKET_TAKEN)) TicketOut();
}

// ---------------------------------------------------------------- the hand

// The fitted handle is a lever to pull down.
void cScene80::RestoreLever() {
  iGUIComponent* lever = Component(kHand, CMP_LEVER);
  lever->SetPressEvent(EV_SCENE_80_LEVER_PRESSED);
  lever->SetEnabled(true)->SetVisible(true);
  PostSparkleOf(kHand, SPARKLE_LEVER);
}

void cScene80::LeverPressed() {
  draggedLever = Component(kHand, CMP_LEVER);
  leverHeld = true;
  draggedLever->SetEnabled(false);
}

// Every frame of a drag the lever follows the pointer up and down; leaving
// its band sideways lets go of it, reaching the bottom opens the hand.
void cScene80::UpdateLever() {
  if (!leverHeld || !draggedLever) return;
  Vec2 c, m;
  draggedLever->GetCenter(&c);
  GetMouseWorldPos(&m);
  if (m.x > c.x + kLeverBand || m.x < c.x - kLeverBand) {
    EndLeverDrag(true);
    return;
  }
  const bool bottom = m.y < kLeverBottom;
  const float y = bottom ? kLeverBottom : std::min(m.y, kLeverTop);
  if (!Sound().IsSoundPlaying(SND_LEVER)) {
    Sound().PlaySound(SND_LEVER, 1.0f, 0.0f, 0.0f, 0, true);
  } else {
    Sound().SetSoundVolume(SND_LEVER, std::min(std::fabs(y - c.y), 0.005f) / 0.005f);
  }
  Post(EV_CURSOR_FINGER);
  draggedLever->SetCenter({c.x, y});
  Post(EV_CURSOR_REFRESH);
  if (!bottom) return;
  EndLeverDrag(false);
  Post(EV_SCENE_80_HAND_OPENS);
}

// A release mid-way, or the pointer leaving the lever's band, leaves the
// lever where it is, ready to be pulled again, its sparkle moved there.
void cScene80::EndLeverDrag(bool keepLever) {
  Sound().StopSound(SND_LEVER, 0.0f);
  iGUIComponent* lever = draggedLever;
  leverHeld = false;
  draggedLever = nullptr;
  if (!keepLever || !lever) return;
  lever->SetEnabled(true);
  Vec2 c;
  lever->GetCenter(&c);
  MoveSparkleOf(kHand, SPARKLE_LEVER, c);
  PostSparkleOf(kHand, SPARKLE_LEVER);
}

void cScene80::LeverReleased() {
  if (leverHeld && draggedLever) EndLeverDrag(true);
}

void cScene80::HandOpens() {
  RestartSound(SND_HAND_OPENS);
  Record()->ClearMapMinigame(0);
  SetOwnBit(BIT_HAND_OPEN);
  for (int id : {int(CMP_HAND_OPEN), int(CMP_HAND_SHADOW), int(ITEM_OPENER)}) FadeIn(Component(kHand, id));
  Post(EV_SCENE_80_OPENER_READY).After(0.5f);
}

void cScene80::OpenerReady() {
  EnableWithSparkle(kHand, ITEM_OPENER, SPARKLE_OPENER);
}

void cScene80::RestoreHand() {
  for (int id : {CMP_HAND_OPEN, CMP_HAND_SHADOW}) Component(kHand, id)->SetVisible(true)->SetAlpha(1.0f);
  if (Bit(BIT_OPENER_TAKEN)) return;
  Component(kHand, ITEM_OPENER)->SetVisible(true)->SetAlpha(1.0f);
  OpenerReady();
}
