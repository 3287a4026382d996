/*
 * Runs event timers frame by frame on a virtual clock and checks which tick and finish events
 * arrive, in which frame and with what data. Frame moves the clock by a sixtieth of a second and
 * then updates the timers through the static UpdateAll, while ListenTimer stores each event with
 * the frame number. Two hooks let a finish event destroy a timer or start others in the middle of
 * that walk. The events go through the shared event manager, so TearDown removes the listener and
 * clears it.
 */
#include "engine/core/cEventTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/cEventManager.h"
#include "platform/system/Clock.h"

namespace {

constexpr int kTick = 500;
constexpr int kFinish = 501;

struct TimerHeard {
  int frame;
  int id;
  void* extraData;
  int extraDesc;
};
std::vector<TimerHeard> g_timerHeard;
int g_frame = 0;
// Points at the test's owning pointer, not at the timer, so the test can see afterwards that it
// was emptied.
std::unique_ptr<cEventTimer>* g_deleteOnFinish = nullptr;
std::function<void()> g_onFinish;

void ListenTimer(int id, void* extraData, int extraDesc) {
  g_timerHeard.push_back({g_frame, id, extraData, extraDesc});
  // Runs inside the delivery of the timer's own finish event, while UpdateAll is still walking the
  // timers.
  if (id == kFinish && g_deleteOnFinish != nullptr) g_deleteOnFinish->reset();
  if (id == kFinish && g_onFinish) g_onFinish();
}

class EventTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClock(&clock);
    cTimer::ResyncAll();
    g_timerHeard.clear();
    g_frame = 0;
    g_deleteOnFinish = nullptr;
    g_onFinish = nullptr;
    cEventManager::GetInstance().AddListener(ListenTimer);
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(ListenTimer);
    cEventManager::GetInstance().Clear();
    cTimer::SetFrozenKinds(false, 0, 1);
    plat::SetClock(nullptr);
    cTimer::ResyncAll();
  }
  // One frame at 60 frames per second.
  void Frame() {
    // Counted up before the update, so events of the first frame carry the number 1.
    ++g_frame;
    clock.Advance(1.0 / 60.0);
    cEventTimer::UpdateAll();
  }
  int Count(int id) const {
    int n = 0;
    for (const TimerHeard& h : g_timerHeard) n += h.id == id;
    return n;
  }
  plat::cVirtualClock clock;
};

TEST_F(EventTimerTest, TicksAtIntervalsThenFinishesInTheNextFrame) {
  cEventTimer timer;
  int payload = 0;
  // A run of 1 s with an interval of 0.25 s gives 4 ticks. The 70 frames below last about 1.17 s,
  // enough for the finish event as well.
  timer.Start(1.0f, 0.25f, kTick, &payload, 7, kFinish);
  for (int i = 0; i < 70; ++i) Frame();

  ASSERT_EQ(Count(kTick), 4);
  ASSERT_EQ(Count(kFinish), 1);
  std::vector<int> tickFrames;
  for (const TimerHeard& h : g_timerHeard)
    if (h.id == kTick) {
      tickFrames.push_back(h.frame);
      EXPECT_EQ(h.extraData, &payload);
      EXPECT_EQ(h.extraDesc, 7);
    }
  // 0.25 s are 15 frames, so the ticks belong near frames 15, 30, 45 and 60. One frame of slack
  // allows for rounding in the summed frame times.
  for (size_t i = 0; i < tickFrames.size(); ++i) EXPECT_NEAR(tickFrames[i], 15 * (i + 1), 1);
  const TimerHeard& finish = g_timerHeard.back();
  EXPECT_EQ(finish.id, kFinish);
  EXPECT_EQ(finish.frame, tickFrames.back() + 1);
  // The finish event carries the timer itself as data in place of the payload, so a handler can
  // tell which timer ended; the desc stays the same.
  EXPECT_EQ(finish.extraData, &timer);
  EXPECT_EQ(finish.extraDesc, 7);
  EXPECT_FLOAT_EQ(timer.GetProgress(), 1.0f);
  EXPECT_FALSE(timer.IsRunning());
}

TEST_F(EventTimerTest, AtMostOneTickPerFrameAndAlwaysALastOne) {
  cEventTimer timer;
  // The interval is far shorter than a frame of about 0.017 s, so a tick is due in each frame, and
  // intervals missed within a frame are not made up.
  timer.Start(0.1f, 0.001f, kTick, nullptr, -1, kFinish);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Count(kTick), 6);  // 0.1 s is reached in the sixth frame
  EXPECT_EQ(Count(kFinish), 1);

  g_timerHeard.clear();
  // The 5 s interval cannot pass within the 0.1 s run, so the one tick counted is the one given at
  // the end.
  timer.Start(0.1f, 5.0f, kTick, nullptr, -1, kFinish);  // interval longer than the run
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Count(kTick), 1);
  EXPECT_EQ(Count(kFinish), 1);
}

TEST_F(EventTimerTest, StopMeansNoFinishEvent) {
  cEventTimer timer;
  timer.Start(0.5f, 0.1f, kTick, nullptr, -1, kFinish);
  Frame();
  timer.Stop();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(Count(kFinish), 0);
  EXPECT_EQ(Count(kTick), 0);
}

TEST_F(EventTimerTest, FrozenTimersNeitherTickNorFinish) {
  cEventTimer timer;
  timer.Start(0.2f, 0.05f, kTick, nullptr, -1, kFinish);
  cTimer::SetFrozenKinds(true, 0, 0);
  // One second goes by, five times the length of the run, and must leave the timer where it was.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(g_timerHeard.empty());
  cTimer::SetFrozenKinds(false, 0, 1);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(Count(kFinish), 1);
}

// A finish handler may destroy its timer (its owner unloads) and other
// timers further down the list still get their update in the same pass.
TEST_F(EventTimerTest, TimerDestroyedByItsFinishHandlerLeavesTheWalkIntact) {
  auto first = std::make_unique<cEventTimer>();
  cEventTimer second;
  first->Start(0.01f, 1.0f, kTick, nullptr, 1, kFinish);
  second.Start(0.01f, 1.0f, kTick, nullptr, 2, kFinish);
  g_deleteOnFinish = &first;
  // The first frame already exceeds the 0.01 s run and brings the last ticks; the finish events,
  // and with them the deletion, follow in the second.
  Frame();
  Frame();
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(Count(kFinish), 2);
  EXPECT_EQ(g_timerHeard.back().extraData, &second);
}

// Idle timers are left out of the walk: each way of giving one time to run
// again must bring it back, and a running one copied must run in the copy.
TEST_F(EventTimerTest, IdleTimersTickAgainWhenTheirTimeIsSetBack) {
  const std::vector<std::function<void(cEventTimer&)>> ways = {
      [](cEventTimer& t) { t.Start(0.05f, 1.0f, kTick, nullptr, 1, kFinish); },
      [](cEventTimer& t) { t.Reset(); },
      [](cEventTimer& t) { t.SetTime(0.0f); },
      [](cEventTimer& t) {
        cEventTimer running;
        running.Start(0.05f, 1.0f, kTick, nullptr, 1, kFinish);
        // The source is destroyed when this function returns, so ticks heard later can only come
        // from the timer assigned to.
        t = running;
      },
  };
  for (size_t way = 0; way < ways.size(); ++way) {
    cEventTimer timer;
    timer.Start(0.05f, 1.0f, kTick, nullptr, 1, kFinish);
    // Ten frames are about 0.17 s, well past the 0.05 s run, so the timer is idle before it is
    // given time again.
    for (int i = 0; i < 10; ++i) Frame();
    g_timerHeard.clear();
    ways[way](timer);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GT(Count(kTick), 0) << "way " << way;
  }
  cEventTimer original;
  original.Start(0.05f, 1.0f, kTick, nullptr, 1, kFinish);
  cEventTimer copy(original);
  g_timerHeard.clear();
  for (int i = 0; i < 10; ++i) Frame();
  // One finish event comes from the original and one from the copy, which was made while the
  // original was running.
  EXPECT_EQ(Count(kFinish), 2);
}

// A timer started by a handler during the walk is updated in the same walk
// when it comes later in construction order, else from the next frame on.
TEST_F(EventTimerTest, ATimerStartedDuringTheWalkKeepsItsPlaceInTheOrder) {
  cEventTimer earlier, trigger, later;
  trigger.Start(0.01f, 1.0f, kTick, nullptr, 2, kFinish);
  g_onFinish = [&] {
    g_onFinish = nullptr;
    // An interval of 0 gives a tick in every updated frame, so the first tick shows in which frame
    // a timer joined the walk.
    earlier.Start(1.0f, 0.0f, kTick, nullptr, 1, -1);
    later.Start(1.0f, 0.0f, kTick, nullptr, 3, -1);
  };
  Frame();
  Frame();
  std::vector<std::pair<int, int>> heard;  // (frame, desc)
  for (const TimerHeard& h : g_timerHeard) heard.emplace_back(h.frame, h.extraDesc);
  // In frame 2 the finish of trigger (desc 2) starts both others. The walk has already passed
  // earlier but still reaches later (desc 3), so desc 1 is first heard in frame 3.
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {2, 3}}));
  Frame();
  heard.clear();
  for (const TimerHeard& h : g_timerHeard) heard.emplace_back(h.frame, h.extraDesc);
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {2, 3}, {3, 1}, {3, 3}}));
}

}  // namespace
