// Location 55 on the real GUI manager and the virtual clock: without its
// clip the scene still ends and hands over to the ending's first cutscene,
// recording the ending's progress; the skip counts only once it is enabled,
// and only once.
#include "game/scenes/floor1_second/cScene55.h"

#include <gtest/gtest.h>

#include "game/scenes/floor1_second/Scene55Ids.h"
#include "game/state/SceneRegistry.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene55;

class Scene55Test : public SceneTest<cScene55> {};

TEST_F(Scene55Test, WithoutItsClipTheSceneEndsByItselfAndHandsOver) {
  Enter();
  ASSERT_FALSE(scene.HasClip());
  EXPECT_FLOAT_EQ(Alpha(MENU_SCENE_55, CMP_WHITE), 1.0f);
  EXPECT_FALSE(RunUntil(EV_GOTO_HALVICK_SEWERAGE, 2.5));
  EXPECT_FALSE(scene.IsFinishing());
  EXPECT_TRUE(RunUntil(EV_GOTO_HALVICK_SEWERAGE, 3.0));
  EXPECT_EQ(Count(EV_GOTO_HALVICK_SEWERAGE), 1);
  EXPECT_EQ(profile->chapterExtraDesc, ENDING_PROGRESS);
  EXPECT_FALSE(WasPosted(EV_SHOW_ENDING_CAPTION)) << "no captions without the clip";
}

TEST_F(Scene55Test, TheSkipCountsOnlyOnceItIsEnabledAndOnlyOnce) {
  Enter();
  RunFor(1.5);
  Post(EV_SCENE_55_SKIP);
  Step();
  EXPECT_FALSE(scene.IsFinishing()) << "not yet enabled";
  RunFor(0.6);
  EXPECT_TRUE(Enabled(MENU_SCENE_55, CMP_SKIP));
  Post(EV_SCENE_55_SKIP);  // the button's pictures are the main menu's
  Step();
  EXPECT_TRUE(scene.IsFinishing());
  EXPECT_FALSE(Enabled(MENU_SCENE_55, CMP_SKIP));
  Post(EV_SCENE_55_SKIP);
  EXPECT_TRUE(RunUntil(EV_GOTO_HALVICK_SEWERAGE, 1.5));
  RunFor(2.0);
  EXPECT_EQ(Count(EV_GOTO_HALVICK_SEWERAGE), 1) << "the second skip handed over nothing more";
}
