// Hints: the hint button over a small clock in the bottom panel. The
// profile holds the charges; a hint spends one, and with none left the
// clock counts the recharge time down (at half speed outside casual mode)
// and gives the charge back. A click asks the active scene where to look;
// its answer plays the hint effect, a pulsing ring of three pictures.
#include <cmath>
#include <string>

#include "engine/core/Ease.h"
#include "engine/core/GlobalTimers.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/core/cTextTable.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/cHiddenObject.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/ui/UIHOIds.h"  // EV_END_HINT_PICK: ends the hidden-object hint pick, if on
#include "game/ui/UIHelpers.h"
#include "game/ui/UIHint.h"
#include "game/ui/UIHintIds.h"
#include "game/ui/UIIds.h"
#include "game/ui/cUICartridge.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr float kLidSeconds = 0.3f;
constexpr float kDimmed = 0.3f;
const Vec2 kClockCentre(-0.6758f, -0.4353f);
const Vec2 kArrowPivot(-0.6864f, -0.4473f);
const Vec2 kOffScreen(2.0f, 2.0f);
constexpr int kFillingFrames = 60;
constexpr int kTextureFilterLinear = 2;
constexpr int kEaseHintPulse = kEaseSqrt;
// The sparkle emitters of the found-object effects, two per slot of the first five.
constexpr int kFoundSparkleBase = 500000;
constexpr int kFoundSparkleStride = 100000;

// clang-format off
const Vec2 kButtonOutline[] = {
  {-0.6894f, -0.3766f}, {-0.748f, -0.4112f}, {-0.7555f, -0.4653f}, {-0.7345f, -0.5165f}, {-0.7345f, -0.5751f},
  {-0.6352f, -0.5751f}, {-0.6473f, -0.5014f}, {-0.6322f, -0.4563f}, {-0.6412f, -0.3962f},
};
const wchar_t* const kOpenFrames[] = {
  L"data/ui/clock_openm3.png", L"data/ui/clock_openm2.png", L"data/ui/clock_openm1.png", L"data/ui/clock_open0.png",
  L"data/ui/clock_open1.png", L"data/ui/clock_open2.png", L"data/ui/clock_open3.png", L"data/ui/clock_open4.png",
  L"data/ui/clock_open5.png",
};
const wchar_t* const kCloseFrames[] = {
  L"data/ui/clock_closem3.png", L"data/ui/clock_closem2.png", L"data/ui/clock_closem1.png", L"data/ui/clock_close0.png",
  L"data/ui/clock_close1.png", L"data/ui/clock_close2.png", L"data/ui/clock_close3.png", L"data/ui/clock_close4.png",
  L"data/ui/clock_close5.png",
};
// clang-format on

cTexture* Picture(const wchar_t* file) {
  cTexture* texture = FindTexture(file);
  if (texture == GetNullTexture()) cLog::GetInstance().LogText(L"Interface picture not loaded: ", file);
  return texture;
}

Vec2 WorldSizeOf(cTexture* texture) {
  Vec2 size(0, 0);
  texture->GetWorldSize(&size);
  return size;
}

using uihelp::Panel;

cAnimatedWindow* Animated(int id) {
  iGUIComponent* c = Panel(id);
  return c != nullptr ? c->AsAnimatedWindow() : nullptr;
}

cPlayerProfile* CurrentProfile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }


// Gives a lid one of its two frame sets; until started it shows the set's first frame.
void SetLidFrames(cAnimatedWindow* lid, const wchar_t* const (&frames)[9]) {
  lid->ClearFrames();
  for (const wchar_t* file : frames) lid->AddFrame(Picture(file), 1);
}

// Shows the end of whatever the lid holds at once.
void RunLidToEnd(cAnimatedWindow* lid) {
  lid->SetDuration(0.0f);
  lid->Restart();
  lid->Update();
  lid->Finish();
  lid->SetDuration(kLidSeconds);
}

// The clock's seven pieces, each centred at its place; the skip clock is
// built the same way, its ids 1000 above the hint clock's (`shift`).
void AddClockButton(int id, int shift, const wchar_t* file, const Vec2& centre) {
  cTexture* texture = Picture(file);
  cButton* button = cGUIManager::GetInstance()->AddButton(MENU_UI_PANEL);
  if (button == nullptr) return;
  button->Create(0, id + shift, texture, texture, texture, Vec2(0, 0), WorldSizeOf(texture));
  button->SetCenter(centre);
  if (id == CMP_HINT_CLOCK_ARROW) button->SetTextureFilter(kTextureFilterLinear);
  button->SaveState();
}

void AddFilling(int shift) {
  cAnimatedWindow* filling = cGUIManager::GetInstance()->AddAnimatedWindow(MENU_UI_PANEL);
  if (filling == nullptr) return;
  cTexture* first = Picture(L"data/ui/clock_filling0.png");
  filling->Create(0, CMP_HINT_CLOCK_FILLING + shift, Vec2(0, 0), WorldSizeOf(first), 100000000.0f, 0);
  for (int i = 0; i < kFillingFrames; ++i) {
    const std::wstring file = L"data/ui/clock_filling" + std::to_wstring(i) + L".png";
    filling->AddFrame(Picture(file.c_str()), 1);
  }
  // It never moves by itself: the countdown sets its progress.
  filling->Restart();
  filling->Finish();
  filling->SetCenter(kClockCentre);
  filling->SaveState();
}

void AddLid(int shift) {
  cAnimatedWindow* lid = cGUIManager::GetInstance()->AddAnimatedWindow(MENU_UI_PANEL);
  if (lid == nullptr) return;
  cTexture* first = Picture(kOpenFrames[0]);
  lid->Create(0, CMP_HINT_CLOCK_LID + shift, Vec2(0, 0), WorldSizeOf(first), kLidSeconds, 0);
  SetLidFrames(lid, kOpenFrames);
  lid->SetReverse(true);
  lid->SetCenter(kClockCentre);
  lid->SaveState();
}

void SetClockOffset(const Vec2& offset, int shift = 0) {
  for (int id = CMP_HINT_CLOCK_BASE; id <= CMP_HINT_CLOCK_LID; ++id)
    if (iGUIComponent* piece = Panel(id + shift)) piece->SetOffset(offset, false);
}

// Both clocks are the same seven pieces; only the hint clock's arrow is
// filtered (the skip clock's is the same button, 1000 ids further).
void BuildClock(int shift) {
  AddClockButton(CMP_HINT_CLOCK_BASE, shift, L"data/ui/clock_base.png", kClockCentre);
  AddFilling(shift);
  AddClockButton(CMP_HINT_CLOCK_TAGS, shift, L"data/ui/clock_tags.png", kClockCentre);
  AddClockButton(CMP_HINT_CLOCK_ARROW, shift, L"data/ui/clock_arrow.png", Vec2(-0.6864f, -0.4232f));
  AddClockButton(CMP_HINT_CLOCK_CENTRE, shift, L"data/ui/clock_center.png", Vec2(-0.6864f, -0.4473f));
  AddClockButton(CMP_HINT_CLOCK_GLASS, shift, L"data/ui/clock_glass.png", kClockCentre);
  AddLid(shift);
  SetClockOffset(kOffScreen, shift);  // in view only in its mode
}

void AddHintWindowPiece(int id, const wchar_t* file) {
  cTexture* texture = Picture(file);
  cWindow* window = cGUIManager::GetInstance()->AddWindow(MENU_HINT_WINDOW);
  if (window == nullptr) return;
  window->Create(0, id, texture, Vec2(0, 0), WorldSizeOf(texture));
  window->SetCenter(Vec2(0, 0));
  window->SetTextureFilter(kTextureFilterLinear);
  window->SetAlpha(0.0f);
  window->SaveState();
}

iGUIComponent* HintWindow(int id) {
  cGUIMenu* menu = cGUIManager::GetInstance()->GetMenu(MENU_HINT_WINDOW);
  return menu != nullptr ? menu->GetComponent(id) : nullptr;
}

}  // namespace

namespace uihint {

void BuildHintClock() { BuildClock(0); }

void BuildSkipClock() { BuildClock(SKIP_CLOCK_OFFSET); }

void BuildHintButton() {
  cTexture* normal = Picture(L"data/ui/uihint.png");
  cButton* button = cGUIManager::GetInstance()->AddButton(MENU_UI_PANEL);
  if (button == nullptr) return;
  button->Create(0, CMP_HINT_BUTTON, normal, Picture(L"data/ui/uihint1.png"), Picture(L"data/ui/uihint2.png"),
                 Vec2(0, 0), WorldSizeOf(normal));
  button->SetClickEvent(EV_HINT_BUTTON_CLICKED);
  button->SetCenter(Vec2(-0.6894f, -0.5495f));
  for (const Vec2& p : kButtonOutline) button->AddHitPoint(p, true);
  button->SetEnabled(false);
  button->SetVisible(false);
}

}  // namespace uihint

void cUICartridge::FillClockTicks() {
  for (int k = 0; k < kClockTicks; ++k) clockTickAngles[k] = float(k) * 2.0f * kPi / float(kClockTicks);
}

float cUICartridge::SnapClockAngle(float angle) const {
  for (float tick : clockTickAngles)
    if (tick > angle) return tick;
  return 0.0f;
}

void cUICartridge::BuildHintWindow() {
  AddHintWindowPiece(1, L"data/ui/hintwindow1.png");
  AddHintWindowPiece(2, L"data/ui/hintwindow2.png");
  AddHintWindowPiece(0, L"data/ui/hintwindow0.png");
}

void cUICartridge::UseHintButtonPolygon() {
  iGUIComponent* button = Panel(CMP_HINT_BUTTON);
  if (button == nullptr) return;
  button->ClearHitPolygon();
  for (const Vec2& p : kButtonOutline) button->AddHitPoint(p, true);
  button->SetPixelHitTest(false, 0.0f);
}

void cUICartridge::UseHintButtonPixelHit() {
  iGUIComponent* button = Panel(CMP_HINT_BUTTON);
  if (button == nullptr) return;
  button->ClearHitPolygon();
  button->SetPixelHitTest(true, 0.0f);
}

// The skip lid rests closed and the skip clock's face is cleared; the hint
// lid shows the end of its last animation.
void cUICartridge::ResetClockLids() {
  if (cAnimatedWindow* skipLid = Animated(CMP_HINT_CLOCK_LID + SKIP_CLOCK_OFFSET)) {
    SetLidFrames(skipLid, kCloseFrames);
    skipLid->SetReverse(true);
  }
  if (cAnimatedWindow* hintLid = Animated(CMP_HINT_CLOCK_LID)) RunLidToEnd(hintLid);
  if (iGUIComponent* skipFilling = Panel(CMP_HINT_CLOCK_FILLING + SKIP_CLOCK_OFFSET)) skipFilling->SetVisible(false);
  if (iGUIComponent* skipArrow = Panel(CMP_HINT_CLOCK_ARROW + SKIP_CLOCK_OFFSET)) skipArrow->SetRotation(0.0f);
}

// The skip clock comes into view (puzzle mode) or goes off screen.
void cUICartridge::SetSkipClockInView(bool inView) { SetClockOffset(inView ? Vec2(0, 0) : kOffScreen, SKIP_CLOCK_OFFSET); }

// The skip lock has run out: the skip lid opens in 0.3 s and the arrow
// points up.
void cUICartridge::OpenSkipClock() {
  if (cAnimatedWindow* lid = Animated(CMP_HINT_CLOCK_LID + SKIP_CLOCK_OFFSET)) {
    lid->SetVisible(true);
    SetLidFrames(lid, kOpenFrames);
    lid->SetReverse(false);
    lid->SetDuration(kLidSeconds);
    lid->Restart();
  }
  if (iGUIComponent* arrow = Panel(CMP_HINT_CLOCK_ARROW + SKIP_CLOCK_OFFSET)) arrow->SetRotation(0.0f);
}

// The puzzle is done: the skip lid closes in 0.3 s over an empty face.
void cUICartridge::CloseSkipClock() {
  if (cAnimatedWindow* lid = Animated(CMP_HINT_CLOCK_LID + SKIP_CLOCK_OFFSET)) {
    SetLidFrames(lid, kCloseFrames);
    lid->SetReverse(true);
    lid->SetDuration(kLidSeconds);
    lid->Restart();
  }
  if (iGUIComponent* filling = Panel(CMP_HINT_CLOCK_FILLING + SKIP_CLOCK_OFFSET)) filling->SetVisible(false);
  if (iGUIComponent* arrow = Panel(CMP_HINT_CLOCK_ARROW + SKIP_CLOCK_OFFSET)) arrow->SetRotation(0.0f);
}

// The skip clock's face for the lock still to run, `f` of the full scale.
void cUICartridge::ShowSkipClockFace(float f) {
  if (iGUIComponent* arrow = Panel(CMP_HINT_CLOCK_ARROW + SKIP_CLOCK_OFFSET))
    arrow->SetRotationAbout(SnapClockAngle(f * 2.0f * kPi), kArrowPivot);
  if (cAnimatedWindow* filling = Animated(CMP_HINT_CLOCK_FILLING + SKIP_CLOCK_OFFSET)) filling->SetProgress(1.0f - f);
}

// At a scene start in hint mode the lid rests without animation: closed
// with no charge left, open with one.
void cUICartridge::RestHintLid() {
  cAnimatedWindow* lid = Animated(CMP_HINT_CLOCK_LID);
  cPlayerProfile* profile = CurrentProfile();
  if (lid == nullptr || profile == nullptr) return;
  if (profile->hints < 1) {
    lid->SetCenter(kClockCentre);
    SetLidFrames(lid, kOpenFrames);
    lid->SetReverse(true);
    lid->SetDuration(kLidSeconds);
    lid->SetVisible(true);
  } else {
    lid->SetVisible(true);
    lid->SetReverse(false);
    SetLidFrames(lid, kCloseFrames);
    RunLidToEnd(lid);
  }
}

// The hint steps of a scene start: the lid at rest, no effect running. An
// effect cut short by the scene change loses its last step, so its rings
// are taken down here instead of staying over the new scene.
void cUICartridge::ResetHintsOnActivate() {
  if (hintModeOn) RestHintLid();
  hintEffectPace = kHintPaceDefault;
  hintEffectPlaying = false;
  cGUIManager::GetInstance()->HideMenu(MENU_HINT_WINDOW);
}

bool cUICartridge::OnHintEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_HINT_MODE:
      OnHintMode();
      return true;
    case EV_LEAVE_HINT_MODE:
      OnLeaveHintMode();
      return true;
    case EV_HINT_BUTTON_CLICKED:
      if (extraDesc != HINT_RECHARGED_NOTICE) Post(EV_HINT_REQUEST).Data(Panel(CMP_HINT_BUTTON));
      return true;
    case EV_HINT_ANSWER:
      OnHintAnswer(extraData);
      return true;
    case EV_FREE_HINT_ANSWER:
      chargeHint = false;
      Post(EV_HINT_ANSWER).Data(extraData).Desc(1);
      return true;
    case EV_NO_HINT:
      OnNoHint();
      return true;
    case EV_HINT_RECHARGED:
      OnHintRecharged();
      return true;
    case EV_SHOW_HINT_EFFECT:
      OnShowHintEffect(extraData);
      return true;
    case EV_HINT_EFFECT_SHOWN:
      OnHintEffectShown();
      return true;
    case EV_HINT_EFFECT_FADE:
      OnHintEffectFade();
      return true;
    case EV_HINT_EFFECT_DONE:
      OnHintEffectDone();
      return true;
    case EV_HO_HINT_OBJECT:
      OnHiddenObjectHint(extraData);
      return true;
    default:
      return false;
  }
}

void cUICartridge::OnHintMode() {
  hintModeOn = true;
  if (iGUIComponent* button = Panel(CMP_HINT_BUTTON)) {
    button->SetVisible(true);
    button->SetOffset(Vec2(0, 0), false);
  }
  UseHintButtonPolygon();
  Post(EV_LEAVE_PUZZLE_MODE);
  SetClockOffset(Vec2(0, 0));
  ResetClockLids();
}

// The button keeps its enabled state.
void cUICartridge::OnLeaveHintMode() {
  hintModeOn = false;
  if (iGUIComponent* button = Panel(CMP_HINT_BUTTON)) {
    button->SetVisible(false);
    button->SetOffset(kOffScreen, false);
  }
  UseHintButtonPixelHit();
  SetClockOffset(kOffScreen);
}

// Once per frame while hint mode is on.
void cUICartridge::UpdateHintClock() {
  if (!hintModeOn) return;
  cPlayerProfile* profile = CurrentProfile();
  iGUIComponent* button = Panel(CMP_HINT_BUTTON);
  if (profile == nullptr || button == nullptr) return;
  if (profile->hints >= 1) {
    button->SetEnabled(true);
    return;
  }
  button->SetEnabled(false);
  // A countdown already at its end with no charge left (a save written so)
  // gives the charge back too, instead of leaving hints off for good.
  if (profile->hintRechargeAmount > 0.0f) {
    const float dt = GetInterfaceTimer().GetDelta();
    profile->hintRechargeAmount -= profile->IsCasualMode() ? dt : dt / 2.0f;
  }
  if (profile->hintRechargeAmount <= 0.0f) {
    button->SetEnabled(true);
    button->ClearAlphaModifiers();
    Post(EV_HINT_BUTTON_CLICKED).Desc(HINT_RECHARGED_NOTICE);
    Post(EV_HINT_RECHARGED);
    uihelp::RestartSound(SND_UI_HINT_RECHARGED);
    return;
  }
  const float f = profile->hintRechargeAmount / profile->GetHintRechargeTime();
  button->ClearAlphaModifiers();
  button->PushAlphaModifier(kDimmed);
  if (iGUIComponent* arrow = Panel(CMP_HINT_CLOCK_ARROW)) arrow->SetRotationAbout(SnapClockAngle(f * 2.0f * kPi), kArrowPivot);
  if (cAnimatedWindow* filling = Animated(CMP_HINT_CLOCK_FILLING)) filling->SetProgress(1.0f - f);
}

void cUICartridge::OnHintRecharged() {
  cPlayerProfile* profile = CurrentProfile();
  if (profile == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  profile->hints = 1;
  profile->ResetHintRecharge();
  if (cAnimatedWindow* lid = Animated(CMP_HINT_CLOCK_LID)) {
    lid->SetVisible(true);
    SetLidFrames(lid, kOpenFrames);
    lid->SetReverse(false);
    lid->Restart();  // opens in 0.3 s
  }
  if (iGUIComponent* arrow = Panel(CMP_HINT_CLOCK_ARROW)) arrow->SetRotation(0.0f);
}

void cUICartridge::OnHintAnswer(void* extraData) {
  if (extraData == nullptr) {
    // Nothing to hint at: no charge spent, the recharge time untouched.
    hintEffectPace = kHintPaceDefault;
    Post(EV_NO_HINT);
    uihelp::RestartSound(SND_UI_HINT_NONE);
    return;
  }
  hintEffectPace = kHintPaceAnswer;
  hintTarget = *static_cast<const Vec2*>(extraData);
  Post(EV_SHOW_HINT_EFFECT).Data(&hintTarget);
}

void cUICartridge::OnNoHint() {
  if (const wchar_t* text = cTextTable::FindInAll(L"nohinttoshowtip0")) {
    Post(EV_SHOW_MESSAGE).Data(const_cast<wchar_t*>(text)).Desc(0);
  } else {
    uihelp::LogError(__LINE__);  // the interface texts are not loaded
  }
  chargeHint = true;
}

void cUICartridge::OnHiddenObjectHint(void* extraData) {
  auto* object = static_cast<cHiddenObject*>(extraData);
  if (object == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  Post(EV_SHOW_HINT_EFFECT).Data(object->GetHintPoint());
}

void cUICartridge::OnShowHintEffect(void* extraData) {
  if (extraData == nullptr) {
    uihelp::LogError(__LINE__);  // no place to show it
    return;
  }
  const Vec2 position = *static_cast<const Vec2*>(extraData);
  const float pace = hintEffectPace;
  uihelp::RestartSound(SND_UI_HINT_EFFECT);
  cPlayerProfile* profile = CurrentProfile();
  if (profile != nullptr) profile->ResetHintRecharge();
  OnEvent(EV_END_HINT_PICK, nullptr, -1);
  cEventManager::GetInstance().CancelQueued(EV_END_HINT_PICK);
  hintEffectPlaying = true;
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->SetInputRect(-1.0f, 1.0f, 1.0f, -1.0f);
  if (chargeHint && profile != nullptr) {
    profile->hints -= 1;
    if (cAnimatedWindow* lid = Animated(CMP_HINT_CLOCK_LID)) {
      SetLidFrames(lid, kCloseFrames);
      lid->SetReverse(true);
      lid->Restart();  // closes in 0.3 s
    }
  }
  chargeHint = true;

  gui->ShowMenu(MENU_HINT_WINDOW, false, true);
  Vec2 nudge;
  PixelsToWorldSize(&nudge, 3, 0);
  for (int id : {0, 1, 2}) {
    iGUIComponent* ring = HintWindow(id);
    if (ring == nullptr) continue;
    ring->RestoreState();
    ring->SetOffset(id == 0 ? position + nudge : position, false);
    cGUITransform* tweens = ring->GetTransform();
    if (tweens == nullptr) continue;
    tweens->Fade(0.0f, 1.0f, 0.5f * pace, id == 0 ? EV_HINT_EFFECT_SHOWN : -1);
    if (id != 0) tweens->RotateBy(id == 1 ? -8.0f : 8.0f, 6.0f, -1);
    tweens->ScaleFromTo(Vec2(1.15f, 1.15f), Vec2(0.95f, 0.95f), 6.5f * pace, -1, kEaseHintPulse, 0.01f);
  }
  if (cGUIMenu* found = gui->GetMenu(MENU_FOUND_EFFECTS)) {
    for (int k = 0; k < 5; ++k) {
      for (int id : {kFoundSparkleBase + kFoundSparkleStride * k, kFoundSparkleBase + 1 + kFoundSparkleStride * k})
        if (iGUIComponent* emitter = found->GetComponent(id)) emitter->GetTransform()->Fade(1.0f, 0.0f, 0.5f, -1);
    }
  }
}

// The ring holds for a while, then fades out.
void cUICartridge::OnHintEffectShown() {
  if (iGUIComponent* ring = HintWindow(0))
    ring->GetTransform()->Fade(1.0f, 1.0f, 3.0f * hintEffectPace, EV_HINT_EFFECT_FADE);
}

void cUICartridge::OnHintEffectFade() {
  for (int id : {0, 1, 2})
    if (iGUIComponent* ring = HintWindow(id))
      ring->GetTransform()->Fade(1.0f, 0.0f, 1.15f * hintEffectPace, id == 0 ? EV_HINT_EFFECT_DONE : -1);
}

void cUICartridge::OnHintEffectDone() {
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->HideMenu(MENU_HINT_WINDOW);
  gui->SetInputRect(-1.0f, 1.0f, 1.0f, -1.0f);
  hintEffectPlaying = false;
  hintEffectPace = kHintPaceDefault;
}
