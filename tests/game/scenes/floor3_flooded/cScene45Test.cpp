// Location 45 on the real GUI manager and the virtual clock: the first
// visit's script once, the chest's latches in either order, the dynamite
// and the fuse in either order, the burn (again after a visit cut short),
// the aftermath once with its shake undone when the visit ends in it, the
// settled ruins and the hints.
#include "game/scenes/floor3_flooded/cScene45.h"

#include <gtest/gtest.h>

#include "engine/render/cSpriteRenderEngine.h"
#include "game/scenes/floor3_flooded/Scene45Ids.h"
#include "game/scenes/floor3_flooded/Scene45Layout.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene45;

namespace {

constexpr int kRoom = MENU_SCENE_45;
constexpr int kChest = MENU_SCENE_45_CHEST_ZOOM;
constexpr int kDoor = MENU_SCENE_45_DOOR_ZOOM;

}  // namespace

class Scene45Test : public SceneTest<cScene45> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene45/text.txt", L"hint0=a strong door\nhint2=a flame\nhint7=fuse only\nhint8=dynamite only\n");
    WriteData("data/scripts/45.xml",
              "<profilestate><record><index>65</index><rewardid>455</rewardid></record></profilestate>");
    AnswerUsesOn(EV_USE_HELD_ITEM);
  }
  void Place(int item) {
    Hold(item);
    ClickOn(kDoor, CMP_DZ_SPOT);
  }
};

// The first visit also opens the searches it makes due: the curiosities'
// first hunt (65), the kitchen's second set (67) and the study's first
// game (68).
TEST_F(Scene45Test, TheFirstVisitsScriptIsAppliedOnce) {
  Record(51)->map_ho[0] = 0;
  for (int hunt : {65, 67, 68}) Record(hunt)->passed = true;
  Enter();
  EXPECT_TRUE(BitOf(45, BIT_SCRIPT_APPLIED));
  EXPECT_EQ(Record(65)->rewardid, 455);
  EXPECT_EQ(Record(51)->map_ho[0], 1);
  for (int hunt : {65, 67, 68}) EXPECT_FALSE(Record(hunt)->passed) << hunt;
  Record(65)->rewardid = 528;
  Revisit();
  EXPECT_EQ(Record(65)->rewardid, 528);
}

// Either latch first: the chest opens only with the second, and a revisit
// shows what is open; the handle closes the chest's close-up for good.
TEST_F(Scene45Test, TheChestOpensWithTheSecondLatchInEitherOrder) {
  WritePicture("data/scene45/z_handle.png");
  for (int first : {CMP_LATCH_B, CMP_LATCH_A}) {
    Record(45)->bits = 0;
    Enter();
    ClickOn(kRoom, CMP_CHEST_SPOT);
    ASSERT_TRUE(gui->IsMenuShown(kChest));
    ClickOn(kChest, first);
    EXPECT_FALSE(FiresWithin(EV_SCENE_45_CHEST_OPENS, 0.3));
    EXPECT_TRUE(Shown(kRoom, first + 2007));
    Revisit();
    EXPECT_FALSE(Enabled(kChest, first));
    ClickOn(kRoom, CMP_CHEST_SPOT);
    ClickOn(kChest, first == CMP_LATCH_A ? CMP_LATCH_B : CMP_LATCH_A);
    RunFor(0.3);
    EXPECT_TRUE(Shown(kRoom, CMP_LID_OPEN));
    EXPECT_TRUE(Enabled(kChest, ITEM_GAS_HANDLE));
    Leave();
  }
  Enter();
  ClickOn(kRoom, CMP_CHEST_SPOT);
  Posted().clear();
  ClickOn(kChest, ITEM_GAS_HANDLE);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_FALSE(gui->IsMenuShown(kChest));
  EXPECT_FALSE(Enabled(kRoom, CMP_CHEST_SPOT));
}

// The spot tells what it still needs; the fuse first lies loose until the
// dynamite comes, and the second lays it out to its end in the room.
TEST_F(Scene45Test, TheDynamiteAndTheFuseGoToTheDoorInEitherOrder) {
  Enter();
  ClickOn(kRoom, CMP_DOOR_SPOT);
  ASSERT_TRUE(gui->IsMenuShown(kDoor));
  EXPECT_TRUE(FiresWithin(EV_ADD_JOURNAL_ENTRY, 0.6));
  SceneFixture::Drop();
  ClickOn(kDoor, CMP_DZ_SPOT);
  EXPECT_STREQ(MessageText(), L"a strong door");
  Place(ITEM_FUSE);
  EXPECT_TRUE(Shown(kRoom, CMP_FUSE_LOOSE));
  ClickOn(kDoor, CMP_DZ_SPOT);
  EXPECT_STREQ(MessageText(), L"fuse only");
  Hold(9999);
  ClickOn(kDoor, CMP_DZ_SPOT);
  EXPECT_FALSE(BitOf(45, BIT_DYNAMITE_PLACED));
  Place(ITEM_DYNAMITE);
  EXPECT_FALSE(Shown(kRoom, CMP_FUSE_LOOSE));
  EXPECT_TRUE(Shown(kRoom, CMP_FUSE));
  EXPECT_TRUE(Enabled(kRoom, CMP_FUSE_END));
  EXPECT_FALSE(Enabled(kRoom, CMP_DOOR_SPOT));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 0.6));
  Record(45)->bits = 0;
  SetBits(45, {BIT_DYNAMITE_PLACED});
  Revisit();
  ClickOn(kRoom, CMP_DOOR_SPOT);
  SceneFixture::Drop();
  ClickOn(kDoor, CMP_DZ_SPOT);
  EXPECT_STREQ(MessageText(), L"dynamite only");
}

// Lit, the fuse burns 4 s and sends the player to 44 with the door blown;
// left in the middle, it burns anew on the next visit. No idle remark meanwhile.
TEST_F(Scene45Test, TheLitFuseBurnsFourSecondsAndAgainAfterAVisitCutShort) {
  SetBits(45, {BIT_DYNAMITE_PLACED, BIT_FUSE_PLACED});
  Enter();
  ClickOn(kRoom, CMP_FUSE_END);
  EXPECT_STREQ(MessageText(), L"a flame");
  Hold(ITEM_LIGHTER);
  ClickOn(kRoom, CMP_FUSE_END);
  EXPECT_TRUE(BitOf(45, BIT_FUSE_LIT));
  EXPECT_EQ(Record(45)->map_lock[0], 0);
  EXPECT_TRUE(scene.IsBurning());
  RunFor(2.0);
  Revisit();
  EXPECT_TRUE(scene.IsBurning());
  EXPECT_FALSE(Enabled(kRoom, CMP_FUSE_END));
  Posted().clear();
  Post(EV_IDLE_TICK);
  EXPECT_FALSE(WasPosted(EV_PLAY_REMARK));
  RunFor(3.8);
  EXPECT_FALSE(BitOf(45, BIT_DOOR_BLOWN));
  EXPECT_TRUE(RunUntil(EV_GOTO_SCENE_44, 0.3));
  EXPECT_TRUE(BitOf(45, BIT_DOOR_BLOWN));
}

// The first visit with the door blown shows the aftermath: the timber falls
// after 0.5 s and the picture shakes from 2.3 s for 0.5 s; the radio line
// follows. A later visit shows the ruins settled, and the door leads on.
TEST_F(Scene45Test, TheAftermathPlaysOnceAndTheBlownDoorLeadsOn) {
  SetBits(45, {BIT_DYNAMITE_PLACED, BIT_FUSE_PLACED, BIT_FUSE_LIT, BIT_DOOR_BLOWN});
  Enter();
  EXPECT_TRUE(BitOf(45, BIT_AFTERMATH_SEEN));
  EXPECT_TRUE(Shown(kRoom, CMP_DOOR_BLOWN_A));
  EXPECT_FALSE(Shown(kRoom, CMP_HELMET));
  RunFor(0.6);
  EXPECT_TRUE(BitOf(45, BIT_RADIO_PLAYED));
  RunFor(1.8);
  EXPECT_FALSE(ViewNeutral());
  Leave();
  EXPECT_TRUE(ViewNeutral());
  Posted().clear();
  Enter();
  EXPECT_FALSE(FiresWithin(EV_SCENE_45_TIMBER_FALL, 1.0));
  EXPECT_FALSE(Shown(kRoom, CMP_TIMBER_STANDING));
  Posted().clear();
  ClickOn(kRoom, CMP_DOOR_SPOT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_46));
}

TEST_F(Scene45Test, HintsFollowTheChestThenTheDoorThenTheFuse) {
  Enter();
  ExpectHintAt(AskHint(&scene), EV_FREE_HINT_ANSWER, kChestSpot, "the chest");
  gui->ShowMenu(kChest);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kLatchASpot, "the first latch");
  SetBits(45, {BIT_LATCH_A});
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kLatchBSpot, "the second latch");
  SetBits(45, {BIT_LATCH_B});
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kHandleSpot, "the handle");
  gui->HideMenu(kChest);
  profile->foundInvObjects = {ITEM_GAS_HANDLE, ITEM_FUSE};
  ExpectHintAt(AskHint(&scene), EV_FREE_HINT_ANSWER, kDoorSpot, "the door");
  gui->ShowMenu(kDoor);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kDoorZoomSpot, "the fuse at the door");
  gui->HideMenu(kDoor);
  profile->foundInvObjects = {ITEM_GAS_HANDLE, ITEM_FUSE, ITEM_DYNAMITE, ITEM_LIGHTER};
  profile->usedInvObjects = {ITEM_FUSE, ITEM_DYNAMITE};
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kFuseEndSpot, "the fuse's end");
  profile->usedInvObjects.push_back(ITEM_LIGHTER);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "done");
}
