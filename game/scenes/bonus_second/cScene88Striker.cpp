// The high striker of location 88: the hammer in hand follows the pointer
// while the gauge runs, a release swings it, and the power of the last
// aiming frame drives the coin up the track, to the bell above 0.9.
#include "game/scenes/bonus_second/Scene88Rows.h"
#include "game/scenes/bonus_second/cScene88.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene88;
using namespace scene88rows;

namespace {

constexpr Vec2 kRestCentre{-0.5804f, -0.2285f};
constexpr float kCoverTop = 71.0f / 512.0f;  // the gauge's scale starts at this row of its picture
constexpr float kGaugeFade = 0.3f;

Vec2 PointerWorld() {
  Vec2 world{};
  GetMouseWorldPos(&world);
  return world;
}

}  // namespace

void cScene88::PlaceHammer() { TakeInHand(); }

void cScene88::PickUpHammer() {
  RestartSound(SND_HAMMER_PICKED);
  Component(kRoom, CMP_HAMMER_SHADOW)->SetVisible(false);
  Component(kRoom, CMP_HAMMER_AT_REST)->SetEnabled(false);
  TakeInHand();
}

// The hammer in hand: the pointer's picture gives way to it, the gauge
// fades in, and the panel and the box take no clicks meanwhile.
void cScene88::TakeInHand() {
  striker.TakeHammer();
  Screen().SetPointerOpacity(0);
  FadeGauge(0.0f, 1.0f);
  Component(kRoom, CMP_HAMMER)->SetAlpha(1.0f)->SetVisible(true);
  Component(kRoom, CMP_PANEL_SPOT)->SetEnabled(false);
  Component(kRoom, CMP_BOX_SPOT)->SetEnabled(false);
}

void cScene88::FadeGauge(float from, float to) {
  for (int id : {CMP_GAUGE_COVER, CMP_GAUGE_COLOUR}) {
    iGUIComponent* gauge = Component(kRoom, id);
    gauge->SetAlpha(from)->SetVisible(true);
    FadeFromTo(gauge, from, to, kGaugeFade);
  }
}

// An aiming frame: judged in design pixels, so that the zone is the same
// at every window size.
void cScene88::Aim() {
  const Vec2 pointer = PointerWorld();
  const Vec2 pixel = cHighStriker::DesignPixelOf(pointer);
  if (cHighStriker::InZone(pixel)) aimClock.Update();
  striker.Aim(pixel, aimClock.GetTime());
  if (striker.State() == cHighStriker::eState::Resting) {
    PutDown();
    return;
  }
  ShowGauge(pointer);
}

void cScene88::ShowGauge(const Vec2& pointer) {
  const float t = aimClock.GetTime(), power = striker.Power();
  const float b = ((1.0f - power) * 369.0f + 71.0f) / 512.0f;
  iGUIComponent* cover = Component(kRoom, CMP_GAUGE_COVER);
  cover->SetSize(PixelsToWorldSize(64, int((b - kCoverTop) * 512.0f)));
  Vec2 topLeft{};
  VirtualToWorld(&topLeft, 316, 70);
  cover->SetPosition(topLeft);
  cover->SetTexCoord(0, {0.0f, b});
  cover->SetTexCoord(1, {0.0f, kCoverTop});
  cover->SetTexCoord(2, {1.0f, b});
  cover->SetTexCoord(3, {1.0f, kCoverTop});
  iGUIComponent* hammer = Component(kRoom, CMP_HAMMER);
  hammer->SetCenter({pointer.x, pointer.y + 0.008f * std::sin(2.3f * kPi * t)});
  hammer->SetRotation(0.03f * std::sin(1.15f * kPi * t) - 0.1745329f);
}

// The pointer left the zone: the hammer goes back beside the striker.
void cScene88::PutDown() {
  for (int id : {CMP_GAUGE_COVER, CMP_GAUGE_COLOUR}) FadeFromTo(Component(kRoom, id), 1.0f, 0.0f, kGaugeFade);
  Screen().RestorePointer();
  iGUIComponent* hammer = Component(kRoom, CMP_HAMMER);
  hammer->SetRotation(0.0f);
  FadeFromTo(hammer, 0.0f, 1.0f, 0.13f);
  Vec2 from{};
  hammer->GetCenter(&from);
  if (cGUITransform* t = hammer->GetTransform()) t->MoveTo(from, kRestCentre, 0.2f, EV_SCENE_88_HAMMER_RESTED, 0, true);
}

void cScene88::MouseUp() {
  if (!striker.Release(cHighStriker::DesignPixelOf(PointerWorld()))) return;
  FadeFromTo(Component(kRoom, CMP_HAMMER), 1.0f, 0.0f, 0.4f);
  iGUIComponent* swing = Component(kRoom, CMP_SWING);
  swing->SetAlpha(0.0f)->SetVisible(true);
  FadeFromTo(swing, 0.0f, 1.0f, 0.4f, EV_SCENE_88_SWING);
  effort = {{REMARK_EFFORT, -1, -1, -1}};
  Post(EV_PLAY_REMARK).Data(&effort);
}

void cScene88::Swing() {
  const float power = striker.Power(), d = cHighStriker::SwingSeconds(power);
  cAnimatedWindowUV2* swing = GridFlipbook(kRoom, CMP_SWING);
  swing->SetReverse(false);
  swing->SetDuration(d);
  swing->SetLoop(false);
  swing->Restart();
  Post(EV_SCENE_88_HIDE_SWING).After(d);
  Post(EV_SCENE_88_STRIKE).After(cHighStriker::StrikeSeconds(power));
  RestartSound(cHighStriker::RingsBell(power) ? SND_BELL : SND_MISS);
}

void cScene88::HideSwing() { Component(kRoom, CMP_SWING)->SetVisible(false); }

void cScene88::Strike() {
  const float power = striker.Power();
  cAnimatedWindowUV2* coin = GridFlipbook(kRoom, CMP_COIN_RUN);
  coin->ClearFrames();
  for (int frame : cHighStriker::CoinFrames(power)) coin->AddFrame(frame, 1);
  const float d = cHighStriker::CoinSeconds(power);
  if (striker.Strike()) {
    Record()->ClearMapMinigame(MINIGAME_STRIKER);
    SetOwnBit(BIT_BELL_RUNG);
    Post(EV_SCENE_88_BELL_RUNG).After(cHighStriker::kBellSeconds);
  } else {
    Post(EV_SCENE_88_SWING_OVER).After(d);
  }
  coin->SetDuration(d);
  coin->SetLoop(false);
  coin->Restart();
}

void cScene88::SwingOver() {
  FadeFromTo(Component(kRoom, CMP_SWING), 1.0f, 0.0f, 0.4f);
  FadeFromTo(Component(kRoom, CMP_HAMMER), 0.0f, 1.0f, 0.4f);
  striker.SwingOver();
}

void cScene88::HammerRested() {
  Component(kRoom, CMP_HAMMER)->SetAlpha(1.0f);
  Component(kRoom, CMP_HAMMER_SHADOW)->SetVisible(true);
  RestoreHotspots();
}

void cScene88::BellRung() {
  RestoreHotspots();
  Screen().RestorePointer();
  EnableWithSparkle(kRoom, CMP_COIN, SPARKLE_COIN);
  for (int id : {CMP_GAUGE_COVER, CMP_GAUGE_COLOUR}) FadeFromTo(Component(kRoom, id), 1.0f, 0.0f, kGaugeFade);
}

void cScene88::TakeCoin(const cEvent& e) {
  SetOwnBit(BIT_COIN_TAKEN);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
}

// The hammer is out of hand: the panel comes back while the tumbler is not
// flipped, the box while the ride has reached it and it holds something,
// and the hammer at rest can be picked up again.
void cScene88::RestoreHotspots() {
  if (!Bit(BIT_TUMBLER_FLIPPED)) EnableWithSparkle(kRoom, CMP_PANEL_SPOT, SPARKLE_PANEL);
  BoxInReach();
  if (striker.State() != cHighStriker::eState::Resting) return;
  EnableWithSparkle(kRoom, CMP_HAMMER_AT_REST, SPARKLE_REST);
}

// ---------------------------------------------------------------- restored from the record

void cScene88::StrikerWaits() { Record()->SetMapMinigame(MINIGAME_STRIKER); }

// A visit left while aiming or swinging resumes with the hammer at rest.
void cScene88::HammerRests() {
  striker.Restore(true, false);
  Component(kRoom, CMP_HAMMER)->SetAlpha(1.0f)->SetVisible(true);
  Component(kRoom, CMP_HAMMER)->SetCenter(kRestCentre);
  Component(kRoom, CMP_HAMMER_SHADOW)->SetVisible(true);
  EnableWithSparkle(kRoom, CMP_HAMMER_AT_REST, SPARKLE_REST);
}

void cScene88::CoinAtBell() {
  striker.Restore(true, true);
  Component(kRoom, CMP_HAMMER)->SetVisible(false);
  Component(kRoom, CMP_HAMMER_SHADOW)->SetVisible(false);
  Component(kRoom, CMP_HAMMER_AT_REST)->SetEnabled(false);
  cAnimatedWindowUV2* coin = GridFlipbook(kRoom, CMP_COIN_RUN);
  coin->ClearFrames();
  coin->AddFrame(cHighStriker::kBellFrame, 1);
  coin->SetVisible(true);
  if (Bit(BIT_COIN_TAKEN)) return;
  EnableWithSparkle(kRoom, CMP_COIN, SPARKLE_COIN);
}

// ---------------------------------------------------------------- the room's life

void cScene88::UpdateScene(float) {
  rain.Update();
  if (striker.State() == cHighStriker::eState::Aiming) Aim();
  UpdateDecor();
}

void cScene88::UpdateDecor() {
  runClock.Update();
  const float t = runClock.GetTime();
  if (t >= lampDue) {
    lampDue = t + 0.04f;
    const float v = std::min(1.0f, 0.2f + 0.075f * (std::sin(25 * t) + 1) + 0.125f * (std::sin(10 * t) + 1) +
                                       0.1f * (std::sin(5 * t) + 1) + 0.15f * (std::cos(1.5f * t) + 1) +
                                       0.05f * (std::cos(t) + 1) + 0.4f);
    Component(kRoom, CMP_LAMP_GLOW)->SetAlpha(0.8f * v);
  }
  const float periods[5] = {8.7f, 10.0f, 6.2f, 7.2f, 11.76f};
  for (int i = 0; i < 5; ++i)
    Component(kRoom, CMP_FIRST_RAY + i)->SetAlpha(0.4f + 0.6f * (std::sin(2 * kPi * t / periods[i]) + 1) / 2);
  Component(kRoom, CMP_TREE_LEFT)
      ->SetRotationAbout(DegToRad(3.0f * (std::sin(2 * kPi * t / 8.0f) + 1) / 2), Vec2(-0.5766f, -0.3496f));
  Component(kRoom, CMP_TREE_RIGHT)
      ->SetRotationAbout(DegToRad(1.8f * (std::sin(2 * kPi * t / 11.82f) + 1) / 2), Vec2(0.6954f, -0.3616f));
}
