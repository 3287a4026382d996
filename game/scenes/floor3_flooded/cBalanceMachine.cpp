/*
 * Keeps track of where every weight is, how the balances tip and which hold their totals. A weight
 * leaves the stock through Take, reaches a pan through Drop, comes off through Lift and returns
 * through PutBack, passing each time through the single carried slot. Evaluate reads the pans and
 * also updates the flags behind the on-target sound, so its result depends on earlier calls as
 * well as on the weights.
 */
#include "game/scenes/floor3_flooded/cBalanceMachine.h"

#include "game/scenes/common/SceneKit.h"

namespace scene66 {

namespace {

// Where each digit sits in the strip, 0 to 9.
constexpr int kDigitPixels[] = {-275, -1, -32, -64, -93, -124, -155, -186, -216, -245};
constexpr int kBlankPixels = -290;

}  // namespace

int cPan::Sum() const {
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += slots[size_t(i)].Value();
  return sum;
}

bool cPan::Push(const cWeight& w) {
  if (count >= kPanSlots) {
    LogErrorWithEvents("cScene66.h", 56);
    return false;
  }
  slots[size_t(count++)] = w;
  return true;
}

eTilt cBalance::Compare() const {
  const int l = left.Sum(), r = right.Sum();
  if (l > r) return kLeftDown;
  return l == r ? kLevel : kRightDown;
}

// The strict comparison keeps the first pan on a tie. Anchors alternate left and right, so p = 5
// becomes balance 2, right pan.
cPanRef NearestPan(float x, const std::array<float, 2 * kBalances>& anchors) {
  cPanRef best;
  float bestDistance = 10000.0f;
  for (int p = 0; p < 2 * kBalances; ++p) {
    const float d = std::fabs(x - anchors[size_t(p)]);
    if (d < bestDistance) {
      bestDistance = d;
      best = {p / 2, p % 2 == 1};
    }
  }
  return best;
}

int TensDigit(int total) {
  if (total >= 100) return 9;
  return total >= 10 ? total / 10 : -1;
}

int UnitsDigit(int total) { return total >= 100 ? 9 : total % 10; }

int DigitStripPixels(int digit) {
  if (digit == -1) return kBlankPixels;
  return digit >= 0 && digit <= 9 ? kDigitPixels[digit] : 0;
}

void cBalanceMachine::Reset() {
  // Old weights stay in the slots, but Sum and Top go by count and do not see them.
  for (cBalance& b : balances) b.left.count = b.right.count = 0;
  for (auto& copies : stock) copies.fill(true);
  onTarget.fill(false);
  carried = {};
}

int cBalanceMachine::CopyToTake(int index) const {
  if (index < 0 || index >= kValues) return -1;
  for (int k = kCopies - 1; k >= 0; --k)
    if (stock[size_t(index)][size_t(k)]) return k;
  return -1;
}

bool cBalanceMachine::Take(int index) {
  const int copy = CopyToTake(index);
  if (copy < 0 || !carried.IsEmpty()) return false;
  // The flag stays false while the copy is carried or lies on a pan; only PutBack or Reset sets it
  // again, so no copy is in two places.
  stock[size_t(index)][size_t(copy)] = false;
  carried = {index, copy};
  return true;
}

cWeight cBalanceMachine::PutBack() {
  const cWeight back = carried;
  if (!back.IsEmpty()) stock[size_t(back.index)][size_t(back.copy)] = true;
  carried = {};
  return back;
}

bool cBalanceMachine::Drop(cPanRef pan) {
  if (!pan.IsValid() || carried.IsEmpty()) return false;
  cPan& p = balances[size_t(pan.balance)].Side(pan.right);
  // The limit of 7 is tested before Push, so the error for 10 full slots is not reached from here.
  if (p.count >= kPanLimit || !p.Push(carried)) return false;
  carried = {};
  return true;
}

bool cBalanceMachine::Lift(cPanRef pan) {
  if (!pan.IsValid() || !carried.IsEmpty()) return false;
  cPan& p = balances[size_t(pan.balance)].Side(pan.right);
  if (!p.Top()) return false;
  carried = *p.Top();
  p.Pop();
  return true;
}

int cBalanceMachine::StockCount(int index) const {
  int n = 0;
  for (bool in : stock[size_t(index)]) n += in ? 1 : 0;
  return n;
}

cBalanceMachine::cEvaluation cBalanceMachine::Evaluate() {
  cEvaluation e;
  int solved = 0;
  for (int i = 0; i < kBalances; ++i) {
    const cBalance& b = balances[size_t(i)];
    e.tilt[size_t(i)] = b.Compare();
    const bool level = e.tilt[size_t(i)] == kLevel;
    // For a total of 16, 8 against 8 is on target, 7 against 7 is level but short, and 9 against 7
    // is tipped.
    const bool now = level && b.Total() == kTargetTotals[size_t(i)];
    if (now && !onTarget[size_t(i)] && onTargetSoundArmed) {
      e.playOnTargetSound = true;
      onTargetSoundArmed = false;
    }
    // Tipped, a balance is off target; level but off its total, it keeps
    // the flag it had, so that a pair of equal weights put on and taken off
    // again does not sound the target a second time.
    if (!level || now) onTarget[size_t(i)] = now;
    e.onTarget[size_t(i)] = now;
    solved += now ? 1 : 0;
  }
  e.solved = solved == kBalances;
  return e;
}

}  // namespace scene66
