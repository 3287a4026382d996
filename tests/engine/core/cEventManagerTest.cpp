/*
 * Drives an event manager with a virtual clock and checks what its listener hears, in which order
 * and in which pass. Posts without a real delay are logged and delivered inside the call, while
 * the others wait in a queue that Update works through. A test moves time and runs one such pass
 * with Pass, and g_react lets the listener post, queue, cancel or clear in the middle of a
 * delivery. The globals tie the listener to the running test, so SetUp resets them before anything
 * is posted. The last tests make the same posts through the chained steps of cPost.
 */
#include "engine/core/cEventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "platform/system/Clock.h"
#include "tests/support/TempFolder.h"

namespace {

// Listeners are plain functions; the one of these tests records what it hears
// and runs a reaction the test sets.
std::vector<int> g_heard;
// Runs parallel to g_heard and is sampled during the delivery, so it tells whether the log entry
// was already there when the listener ran.
std::vector<bool> g_loggedBeforeDelivery;
cEventManager* g_manager = nullptr;
std::function<void(int)> g_react;

void Listen(int id, void*, int) {
  g_heard.push_back(id);
  g_loggedBeforeDelivery.push_back(g_manager->WasPostedThisFrame(id));
  // Comes last, so that events the reaction posts are recorded after the one that caused them.
  if (g_react) g_react(id);
}

class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClock(&clock);
    cTimer::ResyncAll();
    g_heard.clear();
    g_loggedBeforeDelivery.clear();
    g_react = nullptr;
    g_manager = &events;
    events.AddListener(Listen);
    // The expected lists below rest on this second call having no effect, since a double
    // registration would put each event into g_heard twice.
    events.AddListener(Listen);  // no duplicates
  }
  void TearDown() override {
    g_react = nullptr;
    // The frozen state is static and would reach into the next test, so it is undone here, where
    // it also happens after a failed assertion.
    cTimer::SetFrozenKinds(false, 0, 1);
    // The virtual clock is a member of the fixture, so it has to be uninstalled before the fixture
    // is destroyed.
    plat::SetClock(nullptr);
    cTimer::ResyncAll();
  }
  // One frame: time passes, then the queue pass.
  void Pass(double seconds = 1.0 / 60.0) {
    clock.Advance(seconds);
    events.Update();
  }
  plat::cVirtualClock clock;
  cEventManager events;  // made after the clock is installed (see SetUp)
};

TEST_F(EventManagerTest, ImmediatePostIsLoggedThenDeliveredOnce) {
  int data = 0;
  events.PostEvent(5, &data, 9);
  ASSERT_EQ(g_heard, std::vector<int>{5});
  EXPECT_TRUE(g_loggedBeforeDelivery[0]);
  EXPECT_TRUE(events.WasPostedThisFrame(5));
  cEventRecord* record = events.FindInFrameLog(5);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->extraData, &data);
  EXPECT_EQ(record->extraDesc, 9);
  events.ClearFrameLog();
  EXPECT_FALSE(events.WasPostedThisFrame(5));
}

TEST_F(EventManagerTest, IdsBelowOneAreIgnoredEverywhere) {
  for (int id : {0, -3}) {
    events.PostEvent(id);
    events.PostEventUnique(id);
    events.PostEventReplace(id);
    events.QueueEvent(id);
    events.QueueEventFrames(id, nullptr, -1, 0);
    events.QueueEventFrames(id, nullptr, -1, 2);
    events.PostEvent(id, nullptr, -1, 1.0f);
  }
  // Two passes of 10 s outlast both the delay of 1 s and the count of 2 frames, so an entry queued
  // by mistake would be heard.
  Pass(10.0);
  Pass(10.0);
  EXPECT_TRUE(g_heard.empty());
  EXPECT_EQ(events.GetFrameLogSize(), 0);
}

TEST_F(EventManagerTest, DelayThresholdSeparatesImmediateFromQueued) {
  events.PostEvent(1, nullptr, -1, 0.000009f);
  events.PostEvent(2, nullptr, -1, -1.0f);
  // The border itself belongs to the queue: 0.000009 and -1 lie below 0.00001 and are delivered
  // inside the call, 0.00001 is not.
  events.PostEvent(3, nullptr, -1, 0.00001f);
  EXPECT_EQ(g_heard, (std::vector<int>{1, 2}));
  EXPECT_TRUE(events.IsQueued(3));
  Pass();
  EXPECT_EQ(g_heard, (std::vector<int>{1, 2, 3}));
}

TEST_F(EventManagerTest, UniqueAndReplacePosts) {
  events.PostEvent(7);
  events.PostEventUnique(7);
  EXPECT_EQ(g_heard.size(), 1u);
  events.PostEventUnique(7, nullptr, -1, 0.5f);  // delayed: queued regardless
  EXPECT_TRUE(events.IsQueued(7));

  int data = 0;
  // A replacing post is delivered like a normal one but overwrites the logged entry, hence two
  // events heard and one in the log.
  events.PostEventReplace(7, &data, 3);
  EXPECT_EQ(g_heard.size(), 2u);
  EXPECT_EQ(events.GetFrameLogSize(), 1);
  EXPECT_EQ(events.FindInFrameLog(7)->extraData, &data);
}

TEST_F(EventManagerTest, NestedPostsAreDeliveredDepthFirst) {
  g_react = [](int id) {
    if (id == 1) {
      // The call returns only after 2 has been delivered together with the 4 it posts, so 3 comes
      // last.
      g_manager->PostEvent(2);
      g_manager->PostEvent(3);
    }
    if (id == 2) g_manager->PostEvent(4);
  };
  events.PostEvent(1);
  EXPECT_EQ(g_heard, (std::vector<int>{1, 2, 4, 3}));
}

TEST_F(EventManagerTest, QueueFromAHandlerWaitsForTheNextPass) {
  g_react = [](int id) {
    // Were 11 taken in the same pass, a handler that queues its own event again could keep that
    // pass from ending.
    if (id == 10) g_manager->QueueEvent(11);
  };
  events.QueueEvent(10);
  EXPECT_TRUE(g_heard.empty());  // never at once
  Pass();
  EXPECT_EQ(g_heard, std::vector<int>{10});
  Pass();
  EXPECT_EQ(g_heard, (std::vector<int>{10, 11}));
}

TEST_F(EventManagerTest, FrameCountedEventsCountPasses) {
  // A count of 0 does not wait for a pass: the event is delivered inside the call. Counts 1 and 2
  // come in the first and second pass after it.
  events.QueueEventFrames(20, nullptr, -1, 0);
  EXPECT_EQ(g_heard, std::vector<int>{20});
  events.QueueEventFrames(21, nullptr, -1, 1);
  events.QueueEventFrames(22, nullptr, -1, 2);
  Pass(5.0);  // however long the frame, only the count matters
  EXPECT_EQ(g_heard, (std::vector<int>{20, 21}));
  Pass();
  EXPECT_EQ(g_heard, (std::vector<int>{20, 21, 22}));
  EXPECT_FALSE(events.IsQueued(22));
}

TEST_F(EventManagerTest, DueEntriesFireInQueueOrder) {
  events.PostEvent(30, nullptr, -1, 2.0f);
  events.PostEvent(31, nullptr, -1, 0.5f);
  // Both delays, 2 s and 0.5 s, are over after this one step. 30 still comes first because it was
  // queued first, although 31 was due earlier.
  Pass(3.0);
  EXPECT_EQ(g_heard, (std::vector<int>{30, 31}));
}

TEST_F(EventManagerTest, DelaysSumThePassDeltas) {
  events.PostEvent(32, nullptr, -1, 0.1f);
  for (int i = 0; i < 5; ++i) Pass(0.01);
  EXPECT_TRUE(g_heard.empty());
  // Five steps of 0.01 s make 0.05 s, short of the 0.1 s delay; this one brings the sum to 0.11 s.
  Pass(0.06);
  EXPECT_EQ(g_heard, std::vector<int>{32});
}

TEST_F(EventManagerTest, CancelledEntriesStayVisibleUntilThePassEnds) {
  EXPECT_TRUE(events.CancelQueued(40));  // the queue was empty
  events.QueueEvent(40);
  events.QueueEvent(41);
  // The result is no sign of success: it is false here although 40 does get cancelled, as the pass
  // below delivers 41 alone.
  EXPECT_FALSE(events.CancelQueued(40));
  // IsQueued is therefore no promise of delivery, since a cancelled entry counts until a pass has
  // removed it.
  EXPECT_TRUE(events.IsQueued(40));
  Pass();
  EXPECT_EQ(g_heard, std::vector<int>{41});
  EXPECT_FALSE(events.IsQueued(40));
}

TEST_F(EventManagerTest, HandlerCancelsAnEntryLaterInThePass) {
  g_react = [](int id) {
    if (id == 42) g_manager->CancelQueued(43);
  };
  events.QueueEvent(42);
  events.QueueEvent(43);
  Pass();
  EXPECT_EQ(g_heard, std::vector<int>{42});
}

// A handler that clears the bus or runs another pass must not pull entries
// from under the pass that called it.
TEST_F(EventManagerTest, ClearOrNestedPassFromAHandlerIsSafe) {
  g_react = [](int id) {
    // The inner pass must not deliver 44 again, which would recurse, and 46 must be heard once
    // whichever of the two passes takes it.
    if (id == 44) g_manager->Update();
    if (id == 45) g_manager->Clear();
  };
  events.QueueEvent(44);
  events.QueueEvent(46);
  Pass();
  EXPECT_EQ(g_heard, (std::vector<int>{44, 46}));
  events.QueueEvent(45);
  events.QueueEvent(47);
  Pass();
  EXPECT_EQ(g_heard, (std::vector<int>{44, 46, 45}));
  EXPECT_FALSE(events.IsQueued(47));
}

TEST_F(EventManagerTest, PauseHoldsTimedEventsButNotFrameCountedOnes) {
  events.PostEvent(50, nullptr, -1, 0.5f);
  events.QueueEventFrames(51, nullptr, -1, 2);
  cTimer::SetFrozenKinds(true, 0, 0);
  // Five seconds go by, ten times the delay of 50, yet only 51 is heard because it counts passes
  // and not time.
  for (int i = 0; i < 5; ++i) Pass(1.0);
  EXPECT_EQ(g_heard, std::vector<int>{51});
  cTimer::SetFrozenKinds(false, 0, 1);
  Pass(1.0);
  EXPECT_EQ(g_heard, (std::vector<int>{51, 50}));
}

TEST_F(EventManagerTest, SetQueuedElapsedBringsAnEntryForward) {
  events.PostEvent(52, nullptr, -1, 10.0f);
  // 9.99 s plus the 0.1 s of the next pass exceeds the 10 s delay.
  events.SetQueuedElapsed(52, 9.99f);
  Pass(0.1);
  EXPECT_EQ(g_heard, std::vector<int>{52});
}

TEST_F(EventManagerTest, ConsumeTakesOnlyTheFirstLogEntry) {
  events.PostEvent(60);
  events.PostEvent(60);
  events.ConsumeFromLog(60);
  EXPECT_TRUE(events.WasPostedThisFrame(60));
  events.ConsumeFromLog(60);
  EXPECT_FALSE(events.WasPostedThisFrame(60));
  events.ConsumeFromLog(60);  // nothing left: no effect
  EXPECT_EQ(events.GetFrameLogSize(), 0);
}

TEST_F(EventManagerTest, ListenersCanBeRemoved) {
  events.RemoveListener(Listen);
  events.PostEvent(70);
  EXPECT_TRUE(g_heard.empty());
  // The log does not depend on listeners, so code that polls it sees the event even when nobody
  // was called.
  EXPECT_TRUE(events.WasPostedThisFrame(70));
}

bool PendingFromTweens(int id) { return id == 80; }

TEST_F(EventManagerTest, PendingAsksTheInstalledQueryElseTheQueue) {
  events.QueueEvent(81);
  EXPECT_TRUE(events.IsPending(81));
  EXPECT_FALSE(events.IsPending(80));
  cEventManager::SetPendingQuery(PendingFromTweens);
  EXPECT_TRUE(events.IsPending(80));
  // The query is static and outlives this test's manager, so it has to be taken out again.
  cEventManager::SetPendingQuery(nullptr);
}

TEST_F(EventManagerTest, DumpWritesThreeLinesPerEvent) {
  testsupport::TempFolder dir;
  std::wstring saved = cLog::GetInstance().GetPath();
  cLog::GetInstance().SetPath(dir.WFile("log.txt").c_str());
  int data = 0;
  events.PostEvent(107482, &data, 5);
  events.PostEvent(3);
  events.DumpFrameLog();
  // The log object is shared with other tests, so it gets its old path back before the temporary
  // folder goes out of scope.
  cLog::GetInstance().SetPath(saved.c_str());
  EXPECT_EQ(testsupport::ReadFileBytes(dir.File("log.txt")),
            "Last frame event log:\r\n"
            "Event id:=107482\r\nEvent extra desc:=5\r\nEvent extra data:=Not NULL\r\n"
            "Event id:=3\r\nEvent extra desc:=-1\r\nEvent extra data:=NULL\r\n"
            "End event log\r\n");
}

}  // namespace

// The named steps of cPost reach the same operations as the manager's own
// calls; each row is one way of posting and what the listener hears when.
TEST_F(EventManagerTest, PostStepsSayWhenAndWithWhat) {
  int data = 0;
  // The post can only happen when the temporary dies at the semicolon, since data and desc are set
  // after construction. A cPost kept in a named variable would post at the end of its scope.
  cPost(11, events).Data(&data).Desc(4);
  cEventRecord* record = events.FindInFrameLog(11);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->extraData, &data);
  EXPECT_EQ(record->extraDesc, 4);

  cPost(12, events);  // no data, desc -1, at once
  EXPECT_EQ(events.FindInFrameLog(12)->extraDesc, -1);
  EXPECT_EQ(events.FindInFrameLog(12)->extraData, nullptr);

  cPost(12, events).Unique();  // already in this frame's log: dropped
  cPost(13, events).After(0.5f);
  cPost(14, events).AfterFrames(2);
  cPost(15, events).NextPass();
  EXPECT_EQ(g_heard, (std::vector<int>{11, 12}));

  Pass(0.1);
  EXPECT_EQ(g_heard, (std::vector<int>{11, 12, 15}));
  Pass(0.1);
  EXPECT_EQ(g_heard, (std::vector<int>{11, 12, 15, 14}));
  // The passes add up to 0.1 + 0.1 + 0.4 = 0.6 s, which is beyond the 0.5 s of event 13.
  Pass(0.4);
  EXPECT_EQ(g_heard, (std::vector<int>{11, 12, 15, 14, 13}));
}

TEST_F(EventManagerTest, PostReplaceTakesTheFirstLogEntrysPlace) {
  cPost(21, events).Desc(1);
  cPost(21, events).Desc(2).Replace();
  EXPECT_EQ(events.FindInFrameLog(21)->extraDesc, 2);
  EXPECT_EQ(g_heard, (std::vector<int>{21, 21}));
}
