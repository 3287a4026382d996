#pragma once

#include <array>
#include <cstddef>

// The balance machine of location 66 as plain arithmetic: seven balances of
// two pans each, a stock of fourteen weight values (1 to 14) in three
// copies, and the magnet that carries one weight at a time between the
// stock and the pans. A balance is on target when its pans weigh the same
// and hold its target total together; all seven at once solve the machine.
// The scene flies the weights' windows about; this class decides where
// every weight is.
namespace scene66 {

constexpr int kBalances = 7;
constexpr int kValues = 14;
constexpr int kCopies = 3;
constexpr int kPanSlots = 10;  // what a pan can store
constexpr int kPanLimit = 7;   // what play lets onto it

// The totals the balances must show, left to right. Each is even (a level
// balance holds half of it on each pan); all seven can be made from the
// stock at once with at most seven weights a pan.
inline constexpr std::array<int, kBalances> kTargetTotals = {16, 22, 28, 34, 40, 46, 52};

// A weight: value index + 1 is its weight; copy 0 to 2.
struct cWeight {
  int index = -1;
  int copy = -1;
  bool IsEmpty() const { return index < 0; }
  int Value() const { return index + 1; }
  bool operator==(const cWeight&) const = default;
};

struct cPan {
  std::array<cWeight, kPanSlots> slots{};  // bottom first
  int count = 0;

  int Sum() const;
  const cWeight* Top() const { return count < 1 ? nullptr : &slots[size_t(count - 1)]; }
  bool Push(const cWeight& w);  // false (nothing stored) when all slots are taken
  void Pop() {
    if (count > 0) --count;
  }
};

// Which way a balance tips.
enum eTilt : int { kLeftDown = 0, kLevel = 1, kRightDown = 2 };

struct cBalance {
  cPan left, right;
  eTilt Compare() const;
  int Total() const { return left.Sum() + right.Sum(); }
  cPan& Side(bool rightPan) { return rightPan ? right : left; }
  const cPan& Side(bool rightPan) const { return rightPan ? right : left; }
};

// A pan of the machine.
struct cPanRef {
  int balance = -1;
  bool right = false;
  bool IsValid() const { return balance >= 0 && balance < kBalances; }
  bool operator==(const cPanRef&) const = default;
};

// The pan centres' x (world units) before the scene's few pixels of
// correction, balance by balance, left pan first.
inline constexpr std::array<float, 2 * kBalances> kPanX = {
    -0.5946f, -0.4789f, -0.4172f, -0.3f, -0.2368f, -0.121f, -0.0564f,
    0.0594f,  0.121f,   0.2368f,  0.3f,  0.4172f,  0.4804f, 0.5961f,
};

// The pan whose x lies nearest to `x` (the first on a tie); anchors are
// the 14 pans' x in the order balance 0 left, balance 0 right, ...
cPanRef NearestPan(float x, const std::array<float, 2 * kBalances>& anchors);

// The display: tens and units of a total, -1 for a blank tens digit.
// Totals of 100 and more show 9 and 9.
int TensDigit(int total);
int UnitsDigit(int total);
// The vertical draw offset, in design pixels, that shows `digit` of the
// digit strip; -1 the blank; any other value 0.
int DigitStripPixels(int digit);

class cBalanceMachine {
 public:
  cBalanceMachine() { Reset(); }

  // Every weight back in the stock, the pans empty, nothing carried, no
  // balance on target. The on-target sound keeps its state.
  void Reset();

  // The copy a take of `index` would give: copy 2 while it is in the stock,
  // else 1, else 0; -1 when none is.
  int CopyToTake(int index) const;
  // Onto the magnet (which must be empty): false when no copy is left.
  bool Take(int index);
  // The carried weight back into the stock; the weight, or an empty one.
  cWeight PutBack();
  // The carried weight onto a pan: false (it stays on the magnet) when the
  // pan holds seven or nothing is carried.
  bool Drop(cPanRef pan);
  // The top weight of a pan onto the empty magnet: false when the pan is
  // empty or the magnet is not.
  bool Lift(cPanRef pan);

  const cWeight& Carried() const { return carried; }
  int StockCount(int index) const;
  const cBalance& Balance(int i) const { return balances[size_t(i)]; }
  const cPan& Pan(cPanRef p) const { return balances[size_t(p.balance)].Side(p.right); }

  // Every landing arms the on-target sound; a visit starts disarmed.
  void ArmOnTargetSound(bool on = true) { onTargetSoundArmed = on; }

  struct cEvaluation {
    std::array<eTilt, kBalances> tilt{};
    std::array<bool, kBalances> onTarget{};  // on target now: the beam lit, counted as solved
    bool playOnTargetSound = false;  // a balance newly on target while armed (disarms)
    bool solved = false;
  };
  cEvaluation Evaluate();
  // The flag the on-target sound goes by: set when the balance reaches its
  // target, cleared only when it tips (or by Reset).
  bool OnTarget(int i) const { return onTarget[size_t(i)]; }

 private:
  std::array<cBalance, kBalances> balances{};
  std::array<std::array<bool, kCopies>, kValues> stock{};
  std::array<bool, kBalances> onTarget{};
  cWeight carried;
  bool onTargetSoundArmed = false;
};

}  // namespace scene66
