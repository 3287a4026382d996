// Location 84 on the real GUI manager and the virtual clock: the knife and
// the radio line it brings, the snowflake set into the icebox door and the
// door opened on the jawbone (also after a visit cut short), the drops'
// fall and the hint order.
#include "game/scenes/bonus_first/cScene84.h"

#include <gtest/gtest.h>

#include "game/scenes/bonus_first/Scene84Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene84;

class Scene84Test : public SceneTest<cScene84> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/ce/scene84/text.txt", L"need_snowflake=Needs a snowflake\n");
    WritePicture("data/ce/scene84/sink-knife.png");
  }
};

TEST_F(Scene84Test, TheKnifeClosesTheSinkForGoodAndBringsTheRadioLineOnce) {
  Enter();
  ClickOn(MENU_SCENE_84, CMP_SINK);
  EXPECT_EQ(OpenedCloseUp(), MENU_SCENE_84_SINK_ZOOM);
  Posted().clear();
  ClickOn(MENU_SCENE_84_SINK_ZOOM, ITEM_KNIFE);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(BIT_KNIFE_TAKEN));
  EXPECT_FALSE(Enabled(MENU_SCENE_84, CMP_SINK));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));  // the visit's check, half a second in
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.1));
  Post(EV_REWARD_CLOSED);
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
  Revisit();
  EXPECT_FALSE(Enabled(MENU_SCENE_84, CMP_SINK));
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
}

// The snowflake keeps to the pointer when the icebox opens; the door takes
// it, then opens with the next click. A visit cut short during the opening
// finds the door open and the jawbone ready.
TEST_F(Scene84Test, TheSnowflakeOpensTheIceboxOnTheJawbone) {
  Enter();
  HoldItem(ITEM_SNOWFLAKE);
  ClickOn(MENU_SCENE_84, CMP_ICEBOX);
  EXPECT_EQ(OpenedCloseUp(), MENU_SCENE_84_ICEBOX_ZOOM);
  EXPECT_EQ(Record()->map_minigame[0], 1);
  DropItem();
  ClickOn(MENU_SCENE_84_ICEBOX_ZOOM, CMP_DOOR);
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"Needs a snowflake");
  Use(ITEM_SNOWFLAKE, MENU_SCENE_84_ICEBOX_ZOOM, CMP_DOOR);
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(Bit(BIT_SNOWFLAKE_IN));
  EXPECT_TRUE(Shown(MENU_SCENE_84, CMP_ICEBOX));
  EXPECT_FALSE(Bit(BIT_ICEBOX_OPEN));
  ClickOn(MENU_SCENE_84_ICEBOX_ZOOM, CMP_DOOR);
  EXPECT_TRUE(Bit(BIT_ICEBOX_OPEN));
  EXPECT_EQ(Record()->map_minigame[0], 0);
  Revisit(0.05);
  EXPECT_TRUE(Shown(MENU_SCENE_84_ICEBOX_ZOOM, CMP_DOOR_OPEN));
  EXPECT_FALSE(Enabled(MENU_SCENE_84_ICEBOX_ZOOM, CMP_DOOR));
  ClickOn(MENU_SCENE_84, CMP_ICEBOX);
  Posted().clear();
  ClickOn(MENU_SCENE_84_ICEBOX_ZOOM, ITEM_JAWBONE);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(BIT_JAWBONE_TAKEN));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.1));
  Revisit();
  EXPECT_FALSE(Enabled(MENU_SCENE_84, CMP_ICEBOX));
}

TEST_F(Scene84Test, DropsFallTheirWholeHeightInTheirTime) {
  const struct {
    float y0, y1, divisor, seconds;
  } falls[] = {{-0.1263f, -0.4014f, 1.0f, 0.45f}, {0.2774f, 0.0804f, 0.1f, 0.143f}};
  for (const auto& f : falls) {
    EXPECT_FLOAT_EQ(cScene84::DropHeight(f.y0, f.y1, f.divisor, 0.0f), f.y0);
    EXPECT_GT(cScene84::DropHeight(f.y0, f.y1, f.divisor, f.seconds - 0.01f), f.y1);
    EXPECT_LT(cScene84::DropHeight(f.y0, f.y1, f.divisor, f.seconds + 0.01f), f.y1);
  }
}

TEST_F(Scene84Test, HintsPointAtTheSinkThenTheIcebox) {
  Enter();
  const std::initializer_list<int> closeUps = {MENU_SCENE_84_SINK_ZOOM, MENU_SCENE_84_ICEBOX_ZOOM};
  ExpectHints(
      {
          {{}, {}, {}, -1, EV_FREE_HINT_ANSWER, -0.1752f},
          {{}, {}, {}, MENU_SCENE_84_SINK_ZOOM, EV_HINT_ANSWER, -0.0534f},
          {{ITEM_SNOWFLAKE}, {}, {BIT_KNIFE_TAKEN}, -1, EV_FREE_HINT_ANSWER, 0.4518f},
          {{ITEM_SNOWFLAKE}, {}, {BIT_KNIFE_TAKEN}, MENU_SCENE_84_ICEBOX_ZOOM, EV_HINT_ANSWER, 0.0173f},
          {{ITEM_SNOWFLAKE}, {}, {BIT_ICEBOX_OPEN}, MENU_SCENE_84_ICEBOX_ZOOM, EV_HINT_ANSWER, -0.1421f},
          {{}, {}, {BIT_KNIFE_TAKEN}, -1, EV_HINT_ANSWER, std::nullopt},
      },
      closeUps);
}
