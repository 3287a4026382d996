#include "engine/core/cTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/cLog.h"
#include "platform/system/Clock.h"
#include "tests/support/TempFolder.h"

namespace {

// Every timer of these tests reads a virtual clock the test moves by hand.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClock(&clock);
    cTimer::ResyncAll();  // timers made before the switch count from the new clock
  }
  void TearDown() override {
    cTimer::SetFrozenKinds(false, 0, 1);
    plat::SetClock(nullptr);
    cTimer::ResyncAll();
  }
  plat::cVirtualClock clock;
};

TEST_F(TimerTest, SpeedScalesElapsedTime) {
  cTimer timer;
  timer.SetSpeed(2.0f).Reset();
  clock.Advance(0.5);
  timer.Update();
  EXPECT_FLOAT_EQ(timer.GetTime(), 1.0f);
  EXPECT_FLOAT_EQ(timer.GetDelta(), 1.0f);
  timer.UpdateDown();  // nothing passed: count-down keeps the value
  clock.Advance(0.25);
  timer.UpdateDown();
  EXPECT_FLOAT_EQ(timer.GetTime(), 0.5f);
}

TEST_F(TimerTest, PausedTimeIsNeverCounted) {
  cTimer timer;
  clock.Advance(1.0);
  timer.Update();
  timer.SetPaused(true);
  clock.Advance(3.0);
  timer.Update();
  clock.Advance(3.0);
  timer.Update();
  EXPECT_FLOAT_EQ(timer.GetTime(), 1.0f);
  EXPECT_FLOAT_EQ(timer.GetDelta(), 0.0f);
  timer.SetPaused(false);
  clock.Advance(0.5);
  timer.Update();
  EXPECT_FLOAT_EQ(timer.GetTime(), 1.5f);
}

TEST_F(TimerTest, ResyncAllForgetsTheStall) {
  cTimer timer;
  clock.Advance(10.0);
  cTimer::ResyncAll();
  timer.Update();
  EXPECT_FLOAT_EQ(timer.GetTime(), 0.0f);
}

TEST_F(TimerTest, FreezingByKindStopsOnlyThoseKinds) {
  cTimer game;  // kind 0
  cTimer frame(1);
  cTimer::SetFrozenKinds(true, 0, 0);
  clock.Advance(1.0);
  game.Update();
  frame.Update();
  EXPECT_FLOAT_EQ(game.GetTime(), 0.0f);
  EXPECT_FLOAT_EQ(game.GetDelta(), 0.0f);
  EXPECT_FLOAT_EQ(frame.GetTime(), 1.0f);

  cTimer::SetFrozenKinds(false, 0, 1);
  clock.Advance(1.0);
  game.Update();
  frame.Update();
  EXPECT_FLOAT_EQ(game.GetTime(), 1.0f);
  EXPECT_FLOAT_EQ(frame.GetTime(), 2.0f);
}

TEST_F(TimerTest, MostlyFrozenMeansMoreThanNineInTen) {
  // Make the registry hold exactly ten timers, one of them of kind 1.
  int present = cTimer::GetRegisteredCount();
  ASSERT_LE(present, 8);
  std::vector<std::unique_ptr<cTimer>> timers;
  for (int i = present; i < 9; ++i) timers.push_back(std::make_unique<cTimer>(0));
  timers.push_back(std::make_unique<cTimer>(1));
  ASSERT_EQ(cTimer::GetRegisteredCount(), 10);

  EXPECT_FALSE(cTimer::IsMostlyFrozen());
  cTimer::SetFrozenKinds(true, 0, 0);  // nine of ten
  EXPECT_TRUE(cTimer::IsMostlyFrozen());
  timers.front()->SetFrozen(false);  // eight of ten
  EXPECT_FALSE(cTimer::IsMostlyFrozen());
}

// The registry stays dense and every timer's index names its own slot,
// whatever order timers and copies go in.
TEST_F(TimerTest, RegistryStaysDenseWithCopiesAndAnyDestructionOrder) {
  int present = cTimer::GetRegisteredCount();
  auto a = std::make_unique<cTimer>();
  auto b = std::make_unique<cTimer>(1);
  auto c = std::make_unique<cTimer>();
  auto copy = std::make_unique<cTimer>(*b);
  EXPECT_EQ(copy->GetKind(), 1);
  EXPECT_NE(copy->GetRegistryIndex(), b->GetRegistryIndex());
  EXPECT_EQ(cTimer::GetRegisteredCount(), present + 4);

  *c = *a;  // assignment keeps each timer's own slot
  a.reset();
  copy.reset();
  EXPECT_EQ(cTimer::GetRegisteredCount(), present + 2);
  std::set<int> indices{b->GetRegistryIndex(), c->GetRegistryIndex()};
  EXPECT_EQ(indices.size(), 2u);
  for (int index : indices) EXPECT_LT(index, cTimer::GetRegisteredCount());

  b->EnsureRegistered();  // already in its slot: no second registration
  EXPECT_EQ(cTimer::GetRegisteredCount(), present + 2);

  // A kind-1 copy is frozen and resumed with the others, so it is registered.
  cTimer copied(*b);
  cTimer::SetFrozenKinds(true, 1, 1);
  EXPECT_TRUE(copied.IsFrozen());
}

TEST_F(TimerTest, RegistryLimitIsLoggedAndTheTimerStillWorks) {
  testsupport::TempFolder dir;
  std::wstring saved = cLog::GetInstance().GetPath();
  cLog::GetInstance().SetPath(dir.WFile("log.txt").c_str());

  std::vector<std::unique_ptr<cTimer>> fill;
  while (cTimer::GetRegisteredCount() < cTimer::kMaxRegistered) fill.push_back(std::make_unique<cTimer>());
  {
    cTimer extra;
    EXPECT_EQ(extra.GetRegistryIndex(), -1);
    EXPECT_EQ(cTimer::GetRegisteredCount(), cTimer::kMaxRegistered);
    clock.Advance(0.5);
    extra.Update();
    EXPECT_FLOAT_EQ(extra.GetTime(), 0.5f);
  }
  fill.clear();
  cLog::GetInstance().SetPath(saved.c_str());

  // One line when it could not register, one when it went.
  std::string log = testsupport::ReadFileBytes(dir.File("log.txt"));
  const size_t first = log.find("--->Error in file: cTimer, on line:50\r\n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log.find("--->Error in file: cTimer, on line:107\r\n", first), std::string::npos);
}

}  // namespace
