// The balance puzzle of scene 66: the stock's buttons, the magnet that
// follows the pointer over the pans and drops or lifts a weight, the
// displays and beams that show each balance, the lamps and the gears.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene66Ids.h"
#include "game/scenes/floor3_flooded/cScene66.h"

using namespace scene66;

namespace {

constexpr int kMachine = MENU_SCENE_66;
constexpr float kHalfPi = 1.5707964f;
constexpr Rect4f kMagnetArea{-0.6438f, 0.2188f, 0.7675f, -0.3135f};
constexpr int kGears[] = {9, 3, 6, 4, 5, 8, 7};  // as drawn
constexpr float kGearRates[] = {0.15f * 3.0857143f, -0.25f, -0.15f * 3.0422535f, 0.25f * 1.5142857f,
                                0.05f, 0.15f * 3.0857143f, 0.15f};
constexpr const wchar_t* kBeams[] = {L"weight0.png", L"weight1.png", L"weight2.png"};

constexpr const char* kSource = "cScene66";
// A weight button's click without its button, or with one below the stock's
// first; a flight up from the stock with no weight taken.
enum : int { kLineNoButton = 1673, kLineBadIndex = 1683, kLineNoWeight = 1627 };

Vec2 Plus(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 Px(int x, int y) { return PixelsToWorldSize(x, y); }
int Slot(const cWeight& w) { return w.index * kCopies + w.copy; }

void Settle(iGUIComponent* weight) {
  weight->SetTextureFilter(kFilterPoint);
  weight->SetRotation(0.0f);
}

void Swing(iGUIComponent* weight, float angle, float seconds, int endEvent) {
  weight->SetTextureFilter(kFilterLinear);
  weight->GetTransform()->RotateTo(-angle, angle, seconds, endEvent, kEaseFlicker);
}

}  // namespace

iGUIComponent* cScene66::Window(const cWeight& w) { return Component(kMachine, WeightWindow(w.index, w.copy)); }
iGUIComponent* cScene66::Magnet() { return Component(kMachine, CMP_MAGNET); }
Vec2 cScene66::Grab() const { return Px(4, -36); }

Vec2 cScene66::MagnetCentre() {
  Vec2 c;
  Magnet()->GetCenter(&c);
  return c;
}

Vec2 cScene66::NextPlace(cPanRef at) const {
  const cPan& p = machine.Pan(at);
  return {anchors[size_t(2 * at.balance + (at.right ? 1 : 0))], -0.2488f + float(p.count) * Px(0, 26).y};
}

// ---------------------------------------------------------------- the stock

// A button takes a copy of its value up to the magnet; the carried value's
// own button puts it back instead, another's swaps it.
void cScene66::PressWeightButton(const cEvent& e) {
  if (busy) return;
  iGUIComponent* button = e.Sender();
  if (!button) {
    LogErrorWithEvents(kSource, kLineNoButton);
    return;
  }
  const int offset = button->GetId() - WeightButton(0);
  if (offset < 0) {
    LogErrorWithEvents(kSource, kLineBadIndex);
    return;
  }
  const int j = offset / 1000;
  if (j >= kValues) {
    LOG_ERROR_EVENTS();  // past the stock's last value
    return;
  }
  if (!machine.Carried().IsEmpty()) {
    const bool same = machine.Carried().index == j;
    ReturnWeight();
    if (same) return;
  }
  if (!machine.Take(j)) return;
  busy = true;
  ShowStockCount(j);
  if (machine.StockCount(j) == 0) Component(kMachine, WeightButton(j))->SetEnabled(false);
  Component(kMachine, CMP_RED_GLOW)->PushAlphaModifier(0.0f);
  Start(kTakeFlight);
  RestartSound(SND_WEIGHT_TAKEN);
}

// It flies from where the pointer took it, turning and fading in.
void cScene66::WeightTaken() {
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  Magnet()->SetEnabled(false);
  if (machine.Carried().IsEmpty()) {
    busy = false;
    LogErrorWithEvents(kSource, kLineNoWeight);
    Post(EV_SCENE_66_WEIGHT_AT_MAGNET);
    return;
  }
  iGUIComponent* w = Window(machine.Carried());
  w->SetTextureFilter(kFilterLinear);
  w->SetRenderStates(kRenderAdditive);
  const Vec2 to = Plus(MagnetCentre(), Grab());
  w->GetTransform()->RotateTo(to.x > pointer.x ? kHalfPi : -kHalfPi, 0.0f, 0.2f, -1);
  homes[size_t(Slot(machine.Carried()))] = pointer;
  w->GetTransform()->Fade(0.0f, 1.0f, 0.1f, -1, kEasePowerOneAndHalf);
  w->GetTransform()->MoveTo(pointer, to, 0.15f, EV_SCENE_66_WEIGHT_AT_MAGNET, kEaseLinear, true);
}

void cScene66::WeightAtMagnet() {
  busy = false;
  if (machine.Carried().IsEmpty()) return;
  Magnet()->SetEnabled(true);
  iGUIComponent* w = Window(machine.Carried());
  w->SetRenderStates(kRenderBlend);
  Swing(w, 0.1f, 0.5f, EV_SCENE_66_SWING_END);
  // The last copy of a value on the magnet can still go back by its button.
  Component(kMachine, WeightButton(machine.Carried().index))->SetEnabled(true);
}

void cScene66::SwingEnd(const cEvent& e) {
  if (auto* tween = e.Data<cGUITransform>(); tween && tween->GetComponent()) Settle(tween->GetComponent());
}

// The carried weight flies back to where it was taken and into the stock.
void cScene66::ReturnWeight() {
  const cWeight w = machine.PutBack();
  if (w.IsEmpty()) return;
  RestartSound(SND_WEIGHT_BACK);
  Magnet()->SetEnabled(false);
  iGUIComponent* window = Window(w);
  window->GetTransform()->StopAll();
  window->SetRotation(0.0f);
  const Vec2 home = homes[size_t(Slot(w))], from = Plus(MagnetCentre(), Grab());
  window->GetTransform()->RotateTo(0.0f, from.x > home.x ? -kHalfPi : kHalfPi, 0.2f, -1);
  window->GetTransform()->Fade(1.0f, 0.0f, 0.1f, -1, kEasePowerOneAndHalf);
  window->GetTransform()->MoveTo(from, home, 0.15f, -1, kEaseLinear, true);
  returning = w;
  ShowStockCount(w.index);
  Component(kMachine, WeightButton(w.index))->SetEnabled(true);
  Component(kMachine, CMP_RED_GLOW)->ClearAlphaModifiers();
  Start(kReturnFlight);
}

// Back in the stock. A weight still flying up from the stock keeps the
// magnet off until it has arrived.
void cScene66::WeightReturned() {
  returning = {};
  if (!busy && !ending) Magnet()->SetEnabled(true);
}

// A value's lights fill from the left with the copies still in the stock.
void cScene66::ShowStockCount(int j) {
  const int n = machine.StockCount(j);
  for (int k = 0; k < kCopies; ++k) Component(kMachine, StockLight(j, k))->SetAlpha(k < n ? 1.0f : 0.0f);
}

void cScene66::RefreshWeightButtons() {
  for (int j = 0; j < kValues; ++j)
    if (machine.StockCount(j) == 0) Component(kMachine, WeightButton(j))->SetEnabled(false);
}

// ---------------------------------------------------------------- the magnet

void cScene66::MagnetClicked() {
  if (Bit(BIT_SOLVED)) {
    // The locked machine's magnet no longer looks pressed.
    cTexture* still = Tex(L"magnet.png");
    if (cButton* magnet = Magnet()->AsButton()) magnet->SetTextures(still, still, still);
    return;
  }
  if (ending || !returning.IsEmpty() || !pan.IsValid()) return;
  if (machine.Carried().IsEmpty())
    LiftWeight();
  else
    DropWeight();
}

void cScene66::LiftWeight() {
  const cWeight* top = machine.Pan(pan).Top();
  if (!top) {
    RestartSound(SND_EMPTY_PAN);
    return;
  }
  RestartSound(SND_WEIGHT_LIFTED);
  Magnet()->SetEnabled(false);
  Component(kMachine, CMP_RED_GLOW)->ClearAlphaModifiers();
  iGUIComponent* w = Window(*top);
  w->GetTransform()->StopAll();
  w->SetRotation(0.0f);
  w->SetOffset(Vec2(0.0f, 0.0f), false);
  Vec2 from;
  w->GetCenter(&from);
  w->GetTransform()->MoveTo(from, Plus(MagnetCentre(), Grab()), 0.1f, EV_SCENE_66_WEIGHT_LIFTED, kEaseLinear, true);
  machine.Lift(pan);
  Start(kLiftFlight);
  EvaluateBalances(true);
}

// A pan takes seven weights; the eighth stays on the magnet and the red
// lamps flash.
void cScene66::DropWeight() {
  if (machine.Pan(pan).count >= kPanLimit) {
    RestartSound(SND_PAN_FULL);
    Post(EV_SCENE_66_PAN_FULL);
    return;
  }
  Magnet()->SetEnabled(false);
  Component(kMachine, CMP_RED_GLOW)->ClearAlphaModifiers();
  iGUIComponent* w = Window(machine.Carried());
  w->GetTransform()->StopAll();
  w->SetRotation(0.0f);
  const Vec2 to = Plus(NextPlace(pan), Px(3, 0));
  w->GetTransform()->MoveTo(Plus(MagnetCentre(), Grab()), to, 0.1f, EV_SCENE_66_WEIGHT_LANDED, kEaseLinear, true);
  machine.Drop(pan);
  RefreshWeightButtons();
  RestartSound(SND_WEIGHT_DROPPED);
  Start(kDropFlight);
}

void cScene66::WeightLanded() {
  const cWeight* top = pan.IsValid() ? machine.Pan(pan).Top() : nullptr;
  if (top)
    Swing(Window(*top), 0.12f, 0.1f, EV_SCENE_66_LANDING_END);
  else
    Post(EV_SCENE_66_LANDING_END);  // nothing to swing: the flight still ends
  CheckFullPan();
  machine.ArmOnTargetSound();
  EvaluateBalances(true);
}

void cScene66::LandingEnd() {
  if (const cWeight* top = pan.IsValid() ? machine.Pan(pan).Top() : nullptr) Settle(Window(*top));
  if (!ending) Magnet()->SetEnabled(true);
}

void cScene66::WeightLifted() {
  if (!machine.Carried().IsEmpty()) {
    Component(kMachine, CMP_RED_GLOW)->PushAlphaModifier(0.0f);
    Swing(Window(machine.Carried()), 0.1f, 0.3f, EV_SCENE_66_LIFT_SWING_END);
    Component(kMachine, WeightButton(machine.Carried().index))->SetEnabled(true);
  }
  if (!ending) Magnet()->SetEnabled(true);
}

// The yellow lamps stay lit while the magnet hangs over a full pan.
void cScene66::CheckFullPan() {
  iGUIComponent* yellow[] = {Component(kMachine, CMP_LAMP_YELLOW_A), Component(kMachine, CMP_LAMP_YELLOW_B)};
  const bool full = pan.IsValid() && machine.Pan(pan).count >= kPanLimit;
  for (iGUIComponent* lamp : yellow) {
    if (!full) {
      lamp->GetTransform()->StopAll();
      lamp->SetAlpha(0.0f);
    } else if (yellow[0]->GetAlpha() <= 0.0f) {
      lamp->GetTransform()->Fade(lamp->GetAlpha(), 1.0f, 0.15f, -1);
    }
  }
}

void cScene66::PanFull() {
  if (!pan.IsValid() || machine.Pan(pan).count < kPanLimit) return;
  if (Component(kMachine, CMP_LAMP_RED_B)->GetTransform()->IsBusy()) return;
  for (int lamp : {CMP_LAMP_RED_A, CMP_LAMP_RED_B})
    Component(kMachine, lamp)->GetTransform()->Fade(0.0f, 1.0f, 0.15f, -1, kEaseGentleThereAndBack);
}

// Every weight back in the stock at once.
void cScene66::ResetPuzzle() {
  RestartSound(SND_RESET);
  machine.Reset();
  returning = {};
  Component(kMachine, CMP_POINTER_LIGHT)->PushAlphaModifier(0.0f);
  Component(kMachine, CMP_RED_GLOW)->PushAlphaModifier(0.0f);
  for (int j = 0; j < kValues; ++j) {
    for (int k = 0; k < kCopies; ++k) {
      iGUIComponent* w = Component(kMachine, WeightWindow(j, k));
      w->GetTransform()->StopAll();
      w->SetAlpha(0.0f);
      w->SetOffset(Vec2(0.0f, 0.0f), false);
    }
    ShowStockCount(j);
    Component(kMachine, WeightButton(j))->SetEnabled(true);
  }
  EvaluateBalances(false);
}

// ---------------------------------------------------------------- evaluation

void cScene66::EvaluateBalances(bool onlyCurrent) {
  const cBalanceMachine::cEvaluation e = machine.Evaluate();
  for (int i = 0; i < kBalances; ++i) ShowBalance(i, e, !onlyCurrent || pan.balance == i);
  if (e.playOnTargetSound) RestartSound(SND_ON_TARGET);
  if (e.solved && !ending) {
    Post(EV_PUZZLE_SOLVED);
    Finish(kSolvedEnd);
  }
}

// The beam tips towards the heavier pan (lit when on target), the pans'
// weights sink and rise with it, the display shows the total.
void cScene66::ShowBalance(int i, const cBalanceMachine::cEvaluation& e, bool jiggle) {
  const eTilt tilt = e.tilt[size_t(i)];
  if (cWindow* beam = Component(kMachine, CMP_BEAM_FIRST + i)->AsWindow())
    beam->SetTexture(Tex(e.onTarget[size_t(i)] ? L"weight1on.png" : kBeams[tilt]));
  const int sink = tilt == kLeftDown ? -6 : tilt == kRightDown ? 6 : 0;
  const cBalance& b = machine.Balance(i);
  for (bool right : {false, true}) {
    const cPan& p = b.Side(right);
    for (int s = 0; s < p.count; ++s)
      Window(p.slots[size_t(s)])->SetOffset(Px(0, right ? -sink : sink), false);
  }
  const int total = b.Total();
  const int digits[] = {TensDigit(total), UnitsDigit(total)};
  const int ids[] = {DigitTens(i), DigitUnits(i)};
  for (int d = 0; d < 2; ++d) {
    iGUIComponent* window = Component(kMachine, ids[d]);
    window->RestoreState();
    window->SetOffset(Px(0, DigitStripPixels(digits[d])), false);
    if (!jiggle) continue;
    Vec2 c;
    window->GetCenter(&c);
    const Vec2 to = Plus(c, Px(0, RandomInt(-4, 4)));
    window->GetTransform()->MoveTo(c, to, 0.25f, -1, kEaseGentleThereAndBack, true);
  }
}

// ---------------------------------------------------------------- the pointer

// While the puzzle runs, the magnet follows the pointer inside its area.
void cScene66::FollowPointer() {
  iGUIComponent* light = Component(kMachine, CMP_POINTER_LIGHT);
  iGUIComponent* glow = Component(kMachine, CMP_RED_GLOW);
  if (ending) {
    light->ClearAlphaModifiers();
    light->PushAlphaModifier(0.0f);
    glow->ClearAlphaModifiers();
    glow->PushAlphaModifier(0.0f);
    return;
  }
  cGUIManager* gui = Gui();
  if (Magnet()->IsEnabled() && gui && gui->MenuReceivesInput(kMachine) && !cTimer::IsMostlyFrozen()) {
    Vec2 m;
    GetMouseWorldPos(&m);
    light->ClearAlphaModifiers();
    if (PointInRect(&m, &kMagnetArea))
      TrackPointer(m);
    else
      light->PushAlphaModifier(0.0f);
  }
  const Vec2 c = MagnetCentre();
  glow->SetCenter(c);
  light->SetCenter(Vec2(c.x, c.y - Px(0, 256).y));
}

// The magnet goes over the pan nearest to the pointer; moving to another
// balance spins the gears longer and faster than a move between the pans
// of one balance.
void cScene66::TrackPointer(Vec2 m) {
  const cPanRef nearest = NearestPan(m.x, anchors);
  if (!nearest.IsValid()) return;
  if (nearest.balance != pan.balance && gearTimer.GetTime() < 1.15f) gearTimer.SetTime(1.15f).SetSpeed(2.0f);
  if (!(nearest == pan)) {
    Sound().PlaySound(SND_MAGNET_MOVES, 0.25f, 0.0f, 0.0f, 0, false);
    const float newX = anchors[size_t(2 * nearest.balance + (nearest.right ? 1 : 0))];
    const float oldX = pan.IsValid() ? anchors[size_t(2 * pan.balance + (pan.right ? 1 : 0))] : newX;
    gearDirection = pan.IsValid() && newX > oldX ? -1.0f : 1.0f;
    pan = nearest;
    if (gearTimer.GetTime() < 0.75f) gearTimer.SetTime(0.75f).SetSpeed(1.0f);
  }
  const float x = anchors[size_t(2 * pan.balance + (pan.right ? 1 : 0))];
  Magnet()->SetCenter(Vec2(x, MagnetCentre().y));
  CarryWithMagnet();
  CheckFullPan();
}

void cScene66::CarryWithMagnet() {
  if (!machine.Carried().IsEmpty() && !busy) Window(machine.Carried())->SetCenter(Plus(MagnetCentre(), Grab()));
}

// The gears spin with the time left on their timer, slowing to rest.
void cScene66::TurnGears() {
  gearTimer.UpdateDown();
  const float t = gearTimer.GetTime();
  if (t < 0.0f) return;
  for (size_t g = 0; g < gearAngles.size(); ++g) {
    gearAngles[g] += gearTimer.GetDelta() * t * gearDirection * kGearRates[g];
    Component(kMachine, kGears[g])->SetRotation(gearAngles[g]);
  }
}

void cScene66::UpdateScene(float /*t*/) {
  FollowPointer();
  if (starOut) HangStarOnMagnet();
  TurnGears();
}
