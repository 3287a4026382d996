// The payload helpers and the small protocols built on them: sparkles,
// frames, close-ups that keep a held item, held-item targets, remarks and
// the doors that open under the pointer.
#include "game/scenes/common/ScenePayloads.h"

#include <gtest/gtest.h>

#include "engine/gui/cWindow.h"
#include "game/state/SceneEvents.h"
#include "game/state/cDialogueRequest.h"
#include "game/state/cIntPair.h"
#include "game/state/cRemarkDesc.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

// Sends each payload through its helper and checks what a receiver gets. Most records travel by
// pointer, so the listener Copy, registered for the length of each test, copies them into a shared
// static Copies while the event is being delivered, and the checks read those copies afterwards.
// Posted() shows which events went out, and the event log and FiresWithin() tell whether a pending
// rejection survived.
enum : int { kMenu = 990200, kCloseUp = 990201 };

class ScenePayloadsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    gui->CreateMenu(kMenu);
    cEventManager::GetInstance().AddListener(&Copy);
    // The copies are static and outlive a test, so they go back to their defaults here; otherwise
    // a record left by an earlier test could satisfy a later check.
    copies() = Copies{};
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&Copy);
    SceneFixture::TearDown();
  }
  // What the receivers see during the synchronous delivery.
  struct Copies {
    cSparkleDesc sparkle;
    cDialogFrameDesc frame;
    cIntPair pair;
    cDialogueRequest radio;
    cRemarkDesc remark;
  };
  static Copies& copies() {
    static Copies c;
    return c;
  }
  // The event id alone decides the cast, so an id must come with its own record type. An event
  // without data leaves the copies as they were.
  static void Copy(int id, void* data, int) {
    if (!data) return;
    if (id == EV_ADD_SPARKLE) copies().sparkle = *static_cast<cSparkleDesc*>(data);
    if (id == EV_BUILD_DIALOG_FRAME) copies().frame = *static_cast<cDialogFrameDesc*>(data);
    if (id == EV_OPEN_CLOSEUP) copies().pair = *static_cast<cIntPair*>(data);
    if (id == EV_PLAY_RADIO_LINE) copies().radio = *static_cast<cDialogueRequest*>(data);
    if (id == EV_PLAY_REMARK) copies().remark = *static_cast<cRemarkDesc*>(data);
  }
};

TEST_F(ScenePayloadsTest, SparkleCarriesTheScenesLookAndNeedsATargetAndAWindow) {
  cWindow* target = gui->AddWindow(kMenu)->Create(0, 200, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  cWindow* window = AddZeroWindow(kMenu, 1200);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetSize()->x, 0.0f);
  // The braces give period 4, keepWhile 1, alpha 0.95 and scale 0.875, in that order.
  cSparkleDesc desc = MakeSparkle(target, window, Vec2(-0.5165f, -0.2939f), {4.0f, 1, 0.95f, 0.875f});
  Posted().clear();
  PostSparkle(desc);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_ADD_SPARKLE);
  EXPECT_EQ(copies().sparkle.period, 4.0f);
  EXPECT_EQ(copies().sparkle.keepWhile, 1);
  EXPECT_EQ(copies().sparkle.target, target);
  EXPECT_EQ(copies().sparkle.sparkleImage, window);
  EXPECT_FLOAT_EQ(copies().sparkle.offset.x, -0.5165f);
  EXPECT_EQ(copies().sparkle.alpha, 0.95f);
  EXPECT_EQ(copies().sparkle.scale, 0.875f);

  cSparkleDesc broken = MakeSparkle(target, nullptr, Vec2(0, 0), {});
  // Without this the sparkle posted above would still be counted.
  Posted().clear();
  PostSparkle(broken);
  EXPECT_TRUE(Posted().empty());
  EXPECT_TRUE(log.HasErrors());
}

TEST_F(ScenePayloadsTest, DialogFrameClosesWithTheCloseUpEventAndTakesTheLook) {
  cFrameLook look;  // the close-ups of the first rooms
  PostDialogFrame(kCloseUp, 490, 370, look);
  const cDialogFrameDesc& f = copies().frame;
  EXPECT_EQ(f.menuId, kCloseUp);
  EXPECT_EQ(f.width, 490);
  EXPECT_EQ(f.height, 370);
  // Only the menu, width and height were passed in. The first component id and centerX are
  // separate fields that both happen to be 512.
  EXPECT_EQ(f.firstComponentId, 512);
  EXPECT_EQ(f.centerX, 512);
  EXPECT_EQ(f.centerY, 318);
  EXPECT_TRUE(f.closeButton);
  EXPECT_EQ(f.closeEvent, EV_CLOSE_CLOSEUP);
  EXPECT_FALSE(f.decorUpper);
  EXPECT_FALSE(f.decorTopLeft);
  EXPECT_TRUE(f.decorTopRight);
  EXPECT_TRUE(f.decorBottomLeft);
  EXPECT_FALSE(f.decorBottomRight);
  EXPECT_FALSE(f.title);
}

TEST_F(ScenePayloadsTest, OpeningACloseUpKeepsAHeldItemHeld) {
  cEventManager& events = cEventManager::GetInstance();
  // Nothing held: a pending rejection (someone else's) is left alone.
  events.QueueEvent(EV_HELD_ITEM_REJECTED);
  OpenCloseUp(kCloseUp);
  EXPECT_EQ(copies().pair.first, kCloseUp);
  EXPECT_EQ(copies().pair.second, -1);
  EXPECT_TRUE(FiresWithin(EV_HELD_ITEM_REJECTED, 0.1));
  // The rejection has just fired; the held case starts with an empty frame log.
  events.ClearFrameLog();

  // Held: the rejection of this release goes from the log and the queue.
  Hold(213);
  // One rejection is already delivered and logged, the other still waits in the queue. OpenCloseUp
  // has to remove both, as either could be read later as a refusal of the held item.
  events.PostEvent(EV_HELD_ITEM_REJECTED);
  events.QueueEvent(EV_HELD_ITEM_REJECTED);
  OpenCloseUp(kCloseUp);
  EXPECT_FALSE(events.WasPostedThisFrame(EV_HELD_ITEM_REJECTED));
  EXPECT_FALSE(FiresWithin(EV_HELD_ITEM_REJECTED, 0.1));
}

TEST_F(ScenePayloadsTest, HeldItemTargetTellsNothingOtherAndAccepted) {
  EXPECT_EQ(CheckHeldItem(1000), eHeldItem::Nothing);
  Hold(213);
  // A wrong item is told apart from an empty hand: 213 against 1000 gives Other, not Nothing.
  EXPECT_EQ(CheckHeldItem(1000), eHeldItem::Other);
  Hold(1000);
  EXPECT_EQ(CheckHeldItem(1000), eHeldItem::Accepted);
  Drop();
}

TEST_F(ScenePayloadsTest, RadioLineAndRemarksFillTheirRecords) {
  PostRadioLine(10003, 21, 103047);
  EXPECT_EQ(copies().radio.lineId, 10003);
  EXPECT_EQ(copies().radio.lightComponentId, 21);
  EXPECT_EQ(copies().radio.lightMenuId, 103047);
  EXPECT_EQ(copies().radio.journalEntry, -1);

  // Places without an id are filled with -1, so two sounds become 58, 59, -1, -1.
  PostRemarks({58, 59});
  EXPECT_EQ(copies().remark.soundIds[0], 58);
  EXPECT_EQ(copies().remark.soundIds[1], 59);
  EXPECT_EQ(copies().remark.soundIds[2], -1);
  EXPECT_EQ(copies().remark.soundIds[3], -1);

  Posted().clear();
  // A single remark needs no record: its id travels in desc and the data stays null.
  PostRemark(57);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].data, nullptr);
  EXPECT_EQ(Posted()[0].desc, 57);

  PostRemarks({1, 2, 3, 4});  // the fourth place always ends the list
  EXPECT_EQ(copies().remark.soundIds[2], 3);
  EXPECT_EQ(copies().remark.soundIds[3], -1);
  // Of 1, 2, 3, 4 the last id is dropped for the closing -1, and the loss is reported as an error.
  EXPECT_TRUE(log.HasErrors());
}

}  // namespace
