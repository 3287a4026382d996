// Location 17 on the real GUI manager and the virtual clock: the radio line
// once per profile with the remark that only plays while the line runs, the
// taurus sign taken through its picture, and the beam and lamp's limits.
#include "game/scenes/floor1_first/cScene17.h"

#include <gtest/gtest.h>

#include "game/scenes/floor1_first/Scene17Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene17;

class Scene17Test : public SceneTest<cScene17> {};

TEST_F(Scene17Test, TheRadioLinePlaysOnceEvenWhenTheFirstVisitIsCutShort) {
  Enter();
  RunFor(0.5);
  Leave();
  RunFor(1.0);  // the check fires into no scene
  EXPECT_FALSE(Bit(BIT_RADIO_PLAYED));
  Posted().clear();
  Enter();
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 1.0));
  EXPECT_TRUE(Bit(BIT_RADIO_PLAYED));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_EQ(RadioRequest().lightComponentId, CMP_RADIO_LIGHT);
  EXPECT_EQ(RadioRequest().journalEntry, JOURNAL_ENTRY);
  Revisit();
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 2.0));
}

// The player's answer comes 13 s into the line, unless the line has ended.
TEST_F(Scene17Test, TheRemarkAfterTheLineIsDroppedWhenTheLineEndsFirst) {
  for (bool endsEarly : {true, false}) {
    Record(17)->bits = 0;
    Enter();
    ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 1.0));
    RunFor(5.0);
    if (endsEarly) Post(EV_RADIO_LINE_ENDED, nullptr, RADIO_LINE);
    EXPECT_EQ(RunUntil(EV_PLAY_REMARK, 9.0), !endsEarly) << endsEarly;
    Leave();
  }
}

TEST_F(Scene17Test, TheTaurusIsTakenThroughItsPictureAndHintedUntilThen) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(0.5104f, -0.1451f));
  Posted().clear();
  ClickOn(MENU_SCENE_17, ITEM_TAURUS);
  const PostedEvent* take = Last(EV_TAKE_ITEM);
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(take->data, Component(MENU_SCENE_17, ITEM_TAURUS));
  Found({ITEM_TAURUS});
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt);
  // Something of the interface over the room: nothing to hint either.
  Found({});
  gui->CreateMenu(990001);
  gui->ShowMenu(990001);
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt);
}

TEST_F(Scene17Test, TheBeamSwellsBetweenItsLimitsAndTheLampNeverPassesOne) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  float low = 1.0f, high = 0.0f, lamp = 0.0f;
  for (int i = 0; i < 60 * 30; ++i) {
    Step();
    low = std::min(low, scene.GetBeam());
    high = std::max(high, scene.GetBeam());
    lamp = std::max(lamp, Alpha(MENU_SCENE_17, CMP_LAMP));
  }
  EXPECT_GE(low, 0.4f - 1e-5f);
  EXPECT_LE(high, 0.9f + 1e-5f);
  EXPECT_GT(high - low, 0.3f);
  EXPECT_LE(lamp, 1.0f);
  EXPECT_FLOAT_EQ(Alpha(MENU_SCENE_17, CMP_BEAM), scene.GetBeam());
}
