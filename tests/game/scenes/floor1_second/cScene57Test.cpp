// Location 57 on the real GUI manager and the virtual clock: the figure of
// the first visit, the radio call once, and the way out of the tunnel, which
// reaches the last clip whether its own clip plays or not.
#include "game/scenes/floor1_second/cScene57.h"

#include <gtest/gtest.h>

#include "game/scenes/floor1_second/Scene57Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene57;

class Scene57Test : public SceneTest<cScene57> {};

TEST_F(Scene57Test, TheFigureFadesOnTheFirstVisitAndTheCallPlaysOnce) {
  Enter();
  EXPECT_TRUE(Bit(BIT_FIGURE_SEEN));
  EXPECT_TRUE(Shown(MENU_SCENE_57, CMP_FIGURE));
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 1.1));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.3));
  EXPECT_EQ(RadioRequest().lineId, RADIO_CALL);
  RunFor(1.0);
  EXPECT_LT(Alpha(MENU_SCENE_57, CMP_FIGURE), 0.05f);
  Revisit();
  EXPECT_FALSE(Shown(MENU_SCENE_57, CMP_FIGURE));
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 2.0));
  // A call cut off before it was heard comes half a second into the next visit.
  Record(57)->bits = 1 << BIT_FIGURE_SEEN;
  Revisit();
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
}

TEST_F(Scene57Test, TheWayOutEndsInTheLastClipEvenWithoutItsOwnClip) {
  SetOwn(BIT_FIGURE_SEEN);
  Enter();
  ASSERT_FALSE(scene.HasClip());
  Posted().clear();
  ClickOn(MENU_SCENE_57, CMP_EXIT);
  EXPECT_FALSE(Enabled(MENU_SCENE_57, CMP_EXIT)) << "taken once";
  RunFor(0.1);
  EXPECT_TRUE(WasPosted(EV_STOP_RADIO_LINE)) << "a radio line still talking";
  EXPECT_TRUE(Bit(BIT_EXIT_STARTED));
  EXPECT_TRUE(gui->IsMenuShown(MENU_SCENE_57_FADE));
  EXPECT_TRUE(RunUntil(EV_GOTO_SCENE_55, 3.0));
  EXPECT_FLOAT_EQ(Alpha(MENU_SCENE_57_FADE, CMP_BLACK), 1.0f);
}

TEST_F(Scene57Test, AHintIsAlwaysFreeWithNothingToShow) {
  SetOwn(BIT_FIGURE_SEEN);
  Enter();
  ExpectHint(AskHint(nullptr), EV_FREE_HINT_ANSWER, std::nullopt);
}
