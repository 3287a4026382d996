// Location 36 on the real GUI manager and the virtual clock: the shelf that
// falls once under the pointer and its radio line, the ladder at the spot
// and the way into the labyrinth, the mirror part handed over once on the
// way back, the exit door, and the hints.
#include "game/scenes/floor3_fountain/cScene36.h"

#include <gtest/gtest.h>

#include "tests/game/scenes/SceneFixture.h"

using namespace scene36;

namespace {

constexpr int kRoom = MENU_SCENE_36;

}  // namespace

class Scene36Test : public SceneTest<cScene36> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene36/text.txt", L"hint0=Too high\nhint1=Up there\n");
    WriteAtlas("data/scene36/shelf", 25);
  }
  void ClickSpotAt(float y) {
    PointAt(Vec2(0.25f, y));
    PostClick(Component(kRoom, CMP_SPOT)->GetState().clickEvent, kRoom, CMP_SPOT, CHAN_HELD_ITEM);
  }
};

TEST_F(Scene36Test, TheShelfFallsOnceUnderThePointerAndTheRadioFollows) {
  Enter();
  Post(EV_SCENE_36_SHELF_HOVER, Component(kRoom, CMP_SHELF_SPOT));
  EXPECT_TRUE(Bit(36, BIT_SHELF_FALLEN));
  EXPECT_FALSE(Enabled(kRoom, CMP_SHELF_SPOT));
  EXPECT_TRUE(WasPosted(EV_PLAY_REMARK));
  RunFor(1.6);
  EXPECT_EQ(Alpha(kRoom, CMP_SHADOW), 1.0f);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  Leave();
  Posted().clear();
  Enter();
  EXPECT_EQ(Alpha(kRoom, CMP_SHADOW), 1.0f);  // down at once
  EXPECT_FALSE(Enabled(kRoom, CMP_SHELF_SPOT));
  RunFor(1.0);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
}

TEST_F(Scene36Test, TheSpotSpeaksByHeightTakesTheLadderAndThenLeadsIntoTheLabyrinth) {
  Enter();
  EXPECT_EQ(Record(36)->map_minigame[0], 1);
  const struct {
    float y;
    const char* key;
  } texts[] = {{0.30f, "hint0"}, {0.39f, "hint1"}, {0.50f, "hint1"}};  // 0.39 itself is the upper part
  for (const auto& t : texts) {
    Posted().clear();
    ClickSpotAt(t.y);
    ASSERT_TRUE(WasPosted(EV_SHOW_MESSAGE)) << t.y;
    EXPECT_EQ(std::wstring(MessageText()), t.key[4] == '0' ? L"Too high" : L"Up there") << t.y;
  }
  Hold(ITEM_LADDER);
  ClickSpotAt(0.30f);
  Drop();
  EXPECT_TRUE(Bit(36, BIT_LADDER_PLACED));
  EXPECT_TRUE(Shown(kRoom, CMP_LADDER));
  EXPECT_EQ(Record(36)->map_minigame[0], 0);
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  Hold(ITEM_MIRROR_PART);  // anything in hand: the ladder still leads up
  ClickSpotAt(0.50f);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_64));
}

TEST_F(Scene36Test, TheMirrorPartPickedUpInTheLabyrinthIsHandedOverOnce) {
  SetSceneBit(36, BIT_LADDER_PLACED);
  SetBitOf(shared::kMirrorPuzzleSolved);
  SetBitOf(shared::kMirrorClicked);
  Enter();
  EXPECT_EQ(Count(EV_TAKE_ITEM), 1);
  EXPECT_TRUE(Bit(36, BIT_MIRROR_TAKEN));
  EXPECT_FALSE(BitOf(shared::kMirrorClicked));
  EXPECT_TRUE(Shown(kRoom, CMP_OPEN_PANEL));
  EXPECT_FALSE(Shown(kRoom, ITEM_MIRROR_PART));
  EXPECT_FALSE(Enabled(kRoom, CMP_SPOT));
  Leave();
  Posted().clear();
  Enter();
  EXPECT_FALSE(WasPosted(EV_TAKE_ITEM));
}

TEST_F(Scene36Test, TheExitShowsTheOpenDoorWhileHoveredAndHintsFollowTheLadder) {
  Enter();
  Post(EV_SCENE_36_DOOR_HOVER, Component(kRoom, CMP_EXIT));
  EXPECT_TRUE(Shown(kRoom, CMP_DOOR));
  Step();
  Step();
  EXPECT_FALSE(Shown(kRoom, CMP_DOOR));
  PostClick(EV_SCENE_36_EXIT, kRoom, CMP_EXIT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_37));
  Step();
  EXPECT_TRUE(Shown(kRoom, CMP_DOOR));  // stays open once clicked

  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, std::nullopt);
  profile->foundInvObjects = {ITEM_LADDER};
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, 0.25f);
  profile->usedInvObjects = {ITEM_LADDER};
  ExpectHint(AskHint(&scene), EV_FREE_HINT_ANSWER, 0.25f);
}
