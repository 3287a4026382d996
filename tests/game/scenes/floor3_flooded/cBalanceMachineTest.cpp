// The balance machine as arithmetic: the displays, the stock's copies, the
// pans' limit, the evaluation and its sound, the pan under the magnet, and
// the seven target totals made from the stock by a solver.
#include "game/scenes/floor3_flooded/cBalanceMachine.h"

#include <gtest/gtest.h>

#include "tests/game/scenes/floor3_flooded/BalanceSolver.h"
#include "tests/support/LogCapture.h"

using namespace scene66;

TEST(BalanceMachine, TheDisplayShowsZeroToNinetyNineWithABlankTensDigit) {
  const struct {
    int total, tens, units;
  } cases[] = {{0, -1, 0}, {9, -1, 9}, {10, 1, 0}, {52, 5, 2}, {99, 9, 9}, {100, 9, 9}, {315, 9, 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(TensDigit(c.total), c.tens) << c.total;
    EXPECT_EQ(UnitsDigit(c.total), c.units) << c.total;
  }
  EXPECT_EQ(DigitStripPixels(0), -275);
  EXPECT_EQ(DigitStripPixels(9), -245);
  EXPECT_EQ(DigitStripPixels(-1), -290);
  EXPECT_EQ(DigitStripPixels(10), 0);
}

TEST(BalanceMachine, CopiesAreTakenFromTheRightAndTheLastOneCanBePutBack) {
  cBalanceMachine m;
  for (int copy : {2, 1, 0}) {
    EXPECT_EQ(m.CopyToTake(4), copy);
    ASSERT_TRUE(m.Take(4));
    EXPECT_EQ(m.Carried(), (cWeight{4, copy}));
    if (copy > 0) {
      ASSERT_TRUE(m.Drop({copy, false}));
    }
  }
  EXPECT_EQ(m.StockCount(4), 0);
  EXPECT_EQ(m.CopyToTake(4), -1);
  EXPECT_FALSE(m.Take(5));  // the magnet holds one weight at a time
  EXPECT_EQ(m.PutBack(), (cWeight{4, 0}));
  EXPECT_EQ(m.StockCount(4), 1);
  // Copy 2 put back is the one taken next.
  ASSERT_TRUE(m.Lift({2, false}));
  EXPECT_EQ(m.PutBack(), (cWeight{4, 2}));
  EXPECT_EQ(m.CopyToTake(4), 2);
  EXPECT_TRUE(m.PutBack().IsEmpty());  // nothing carried
}

TEST(BalanceMachine, APanTakesSevenWeightsAndRefusesTheEighth) {
  cBalanceMachine m;
  for (int i = 0; i < kPanLimit; ++i) {
    ASSERT_TRUE(m.Take(i));
    ASSERT_TRUE(m.Drop({3, true}));
  }
  ASSERT_TRUE(m.Take(10));
  EXPECT_FALSE(m.Drop({3, true}));
  EXPECT_EQ(m.Carried().index, 10);  // still on the magnet
  EXPECT_EQ(m.Pan({3, true}).Sum(), 1 + 2 + 3 + 4 + 5 + 6 + 7);
  // The store itself stops at ten entries.
  cPan pan;
  for (int i = 0; i < kPanSlots; ++i) EXPECT_TRUE(pan.Push({0, 0}));
  {
    testsupport::LogCapture quiet;  // the eleventh is logged
    EXPECT_FALSE(pan.Push({0, 0}));
  }
  EXPECT_EQ(pan.count, kPanSlots);
  // An empty pan gives nothing to lift.
  cBalanceMachine empty;
  EXPECT_FALSE(empty.Lift({0, false}));
}

TEST(BalanceMachine, ALevelBalanceCountsOnlyWithItsTotalAndTheSoundPlaysOncePerLanding) {
  cBalanceMachine m;
  auto put = [&](int value, cPanRef pan) {
    ASSERT_TRUE(m.Take(value - 1));
    ASSERT_TRUE(m.Drop(pan));
    m.ArmOnTargetSound();
  };
  put(7, {0, false});
  cBalanceMachine::cEvaluation e = m.Evaluate();
  EXPECT_EQ(e.tilt[0], kLeftDown);
  put(7, {0, true});  // level at 14, the target is 16
  e = m.Evaluate();
  EXPECT_EQ(e.tilt[0], kLevel);
  EXPECT_FALSE(e.onTarget[0]);
  EXPECT_FALSE(e.playOnTargetSound);
  put(1, {0, true});
  EXPECT_EQ(m.Evaluate().tilt[0], kRightDown);
  put(1, {0, false});  // 8 and 8
  e = m.Evaluate();
  EXPECT_TRUE(e.onTarget[0]);
  EXPECT_TRUE(e.playOnTargetSound);
  EXPECT_FALSE(m.Evaluate().playOnTargetSound);  // disarmed, and no longer new
  EXPECT_FALSE(e.solved);
  // Level but off its total the balance keeps its flag: back on its total
  // without having tipped, it does not sound the target a second time.
  put(2, {0, false});
  put(2, {0, true});
  e = m.Evaluate();
  EXPECT_EQ(e.tilt[0], kLevel);
  EXPECT_FALSE(e.onTarget[0]);  // the beam unlit, not counted
  EXPECT_TRUE(m.OnTarget(0));
  for (bool right : {true, false}) {
    ASSERT_TRUE(m.Lift({0, right}));
    m.PutBack();
  }
  m.ArmOnTargetSound();
  e = m.Evaluate();
  EXPECT_TRUE(e.onTarget[0]);
  EXPECT_FALSE(e.playOnTargetSound);
  // Tipped, it loses the flag.
  put(3, {0, false});
  EXPECT_FALSE(m.Evaluate().onTarget[0]);
  EXPECT_FALSE(m.OnTarget(0));
  ASSERT_TRUE(m.Lift({0, false}));
  m.PutBack();
  // A lift alone never arms it.
  m.ArmOnTargetSound(false);
  ASSERT_TRUE(m.Lift({0, false}));
  EXPECT_FALSE(m.Evaluate().onTarget[0]);
  ASSERT_TRUE(m.Drop({0, false}));
  EXPECT_FALSE(m.Evaluate().playOnTargetSound);
}

TEST(BalanceMachine, TheMagnetGoesOverTheNearestPanAndTheFirstOnATie) {
  std::array<float, 2 * kBalances> anchors = kPanX;
  EXPECT_EQ(NearestPan(-0.59f, anchors), (cPanRef{0, false}));
  EXPECT_EQ(NearestPan(0.59f, anchors), (cPanRef{6, true}));
  EXPECT_EQ(NearestPan(0.06f, anchors), (cPanRef{3, true}));
  anchors.fill(1.0f);  // exact binary fractions: a true tie
  anchors[2] = -0.5f;
  anchors[3] = -0.25f;
  EXPECT_EQ(NearestPan(-0.375f, anchors), (cPanRef{1, false}));
}

TEST(BalanceMachine, TheTargetTotalsAreEvenAndMadeFromTheStockAtOnce) {
  for (int total : kTargetTotals) {
    EXPECT_EQ(total % 2, 0);
    EXPECT_GE(total, 10);
    EXPECT_LE(total, 98);
  }
  const auto answer = balancetest::Solve();
  ASSERT_TRUE(answer.has_value());
  // Played on the machine: every weight taken from the stock and dropped.
  cBalanceMachine m;
  for (int pan = 0; pan < 2 * kBalances; ++pan) {
    EXPECT_FALSE(m.Evaluate().solved);
    for (int value : (*answer)[size_t(pan)]) {
      ASSERT_TRUE(m.Take(value - 1));
      ASSERT_TRUE(m.Drop({pan / 2, pan % 2 == 1}));
    }
  }
  EXPECT_TRUE(m.Evaluate().solved);
  m.Reset();
  EXPECT_FALSE(m.Evaluate().solved);
  EXPECT_EQ(m.StockCount(13), kCopies);
}
