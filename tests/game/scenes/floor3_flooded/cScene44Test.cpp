// Location 44 on the real GUI manager and the virtual clock: the explosion
// once after location 45's fuse (the shake undone when the visit ends in
// it), the saw's 7.5 s through the bars and a close in the middle of them,
// the jack, the radio line and the hints.
#include "game/scenes/floor3_flooded/cScene44.h"

#include <gtest/gtest.h>

#include "engine/render/cSpriteRenderEngine.h"
#include "game/scenes/floor3_flooded/Scene44Ids.h"
#include "game/scenes/floor3_flooded/Scene44Layout.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene44;

namespace {

constexpr int kRoom = MENU_SCENE_44;
constexpr int kZoom = MENU_SCENE_44_BARS_ZOOM;

}  // namespace

class Scene44Test : public SceneTest<cScene44> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene44/text.txt", L"hint0=thick bars\n");
    AnswerUsesOn(EV_USE_HELD_ITEM);
  }
  void Saw() {
    ClickOn(kRoom, CMP_BARS_SPOT);
    Hold(ITEM_SAW);
    ClickOn(kZoom, CMP_ZOOM_BARS);
  }
};

// After the fuse of 45 the explosion plays once, a second after the
// entry's remark: the sound, the flash, 2 s of shake; without a clip the
// way on is open again at once. Idle ticks stay quiet while it comes.
TEST_F(Scene44Test, TheExplosionPlaysOnceAfterTheFuse) {
  Enter();
  RunFor(1.5);
  EXPECT_FALSE(BitOf(44, BIT_EXPLOSION_PLAYED));
  SetBitOf(shared::kBlastDoorBlown);
  Posted().clear();
  Revisit();
  EXPECT_EQ(Last(EV_PLAY_REMARK)->desc, REMARK_EXPLOSION_AHEAD);
  Posted().clear();
  Post(EV_IDLE_TICK);
  EXPECT_FALSE(WasPosted(EV_PLAY_REMARK));
  EXPECT_FALSE(BitOf(44, BIT_EXPLOSION_PLAYED));
  EXPECT_TRUE(RunUntil(EV_SCENE_44_EXPLOSION, 1.1));
  EXPECT_TRUE(BitOf(44, BIT_EXPLOSION_PLAYED));
  EXPECT_TRUE(Enabled(kRoom, CMP_WAY_ON));  // no clip here: open at once
  RunFor(0.5);
  EXPECT_TRUE(ViewShaken(GROUP_ROOM, GROUP_ROOM));
  RunFor(1.7);
  EXPECT_TRUE(ViewNeutral());
  Posted().clear();
  Revisit();
  EXPECT_FALSE(FiresWithin(EV_SCENE_44_EXPLOSION, 1.5));
}

// Left (or the game closed) in the second before it goes off, the
// explosion is not lost: the next visit plays it.
TEST_F(Scene44Test, AnExplosionNotYetGoneOffPlaysOnTheNextVisit) {
  SetBitOf(shared::kBlastDoorBlown);
  Enter();
  RunFor(0.5);
  Leave();
  EXPECT_FALSE(BitOf(44, BIT_EXPLOSION_PLAYED));
  Enter();
  EXPECT_TRUE(RunUntil(EV_SCENE_44_EXPLOSION, 1.1));
  EXPECT_TRUE(BitOf(44, BIT_EXPLOSION_PLAYED));
}

TEST_F(Scene44Test, AnExplosionCutShortIsNeitherRepeatedNorLeftShaking) {
  SetBitOf(shared::kBlastDoorBlown);
  Enter();
  RunFor(1.6);
  ASSERT_TRUE(ViewShaken(GROUP_ROOM, GROUP_ROOM));
  Leave();
  EXPECT_TRUE(ViewNeutral());
  EXPECT_FALSE(FiresWithin(EV_SCENE_44_SHAKE_TICK, 0.5));
  Enter();
  EXPECT_FALSE(FiresWithin(EV_SCENE_44_EXPLOSION, 1.5));
}

// The saw cuts bar after bar, 2.5 s each, the last cut at 7.25 s; the
// radio line follows the first cut; the jack is free after the third and
// closes the close-up for good.
TEST_F(Scene44Test, TheSawCutsTheThreeBarsAndFreesTheJack) {
  WritePicture("data/scene44/z_jack.png");
  Enter();
  RunFor(0.6);  // the visit's own radio check finds no cut yet
  ClickOn(kRoom, CMP_BARS_SPOT);
  EXPECT_EQ(Record(44)->map_minigame[0], 1);
  ClickOn(kZoom, CMP_ZOOM_BARS);
  EXPECT_STREQ(MessageText(), L"thick bars");
  Hold(ITEM_SAW);
  ClickOn(kZoom, CMP_ZOOM_BARS);
  EXPECT_TRUE(BitOf(44, BIT_SAWN));
  EXPECT_TRUE(scene.IsSawing());
  RunFor(2.1);
  EXPECT_FALSE(BitOf(44, BIT_RADIO_PLAYED));
  RunFor(0.2);  // the first cut at 2.25 s
  EXPECT_TRUE(BitOf(44, BIT_RADIO_PLAYED));
  RunFor(4.8);
  EXPECT_FALSE(Enabled(kZoom, ITEM_JACK));
  RunFor(0.2);
  EXPECT_TRUE(Enabled(kZoom, ITEM_JACK));
  EXPECT_FALSE(Shown(kRoom, CMP_BARS));
  Posted().clear();
  ClickOn(kZoom, ITEM_JACK);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(BitOf(44, BIT_JACK_TAKEN));
  EXPECT_FALSE(gui->IsMenuShown(kZoom));
  EXPECT_FALSE(Enabled(kRoom, CMP_BARS_SPOT));
  EXPECT_EQ(Record(44)->map_minigame[0], 0);
}

TEST_F(Scene44Test, ClosingInTheMiddleOfTheSawingShowsTheBarsGoneAndStopsTheSaw) {
  Enter();
  Saw();
  RunFor(3.0);
  Post(EV_CLOSE_CLOSEUP);
  EXPECT_FALSE(Shown(kZoom, CMP_BAR_FIRST + 2));
  EXPECT_TRUE(Enabled(kZoom, ITEM_JACK));
  EXPECT_FALSE(FiresWithin(EV_SCENE_44_BAR_CUT, 5.0));
  Revisit();
  EXPECT_FALSE(Shown(kRoom, CMP_BARS));
  EXPECT_TRUE(Enabled(kZoom, ITEM_JACK));
  EXPECT_FALSE(Enabled(kZoom, CMP_ZOOM_BARS));
}

TEST_F(Scene44Test, HintsLeadToTheScorpionThenTheBars) {
  Enter();
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kScorpionSpot, "the scorpion");
  profile->foundInvObjects = {ITEM_SCORPION};
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "no saw");
  profile->foundInvObjects.push_back(ITEM_SAW);
  ExpectHintAt(AskHint(&scene), EV_FREE_HINT_ANSWER, kBarsSpot, "the bars");
  gui->ShowMenu(kZoom);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kZoomBarsSpot, "the saw on the bars");
  profile->usedInvObjects = {ITEM_SAW};
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kZoomBarsSpot, "the jack");
  profile->foundInvObjects.push_back(ITEM_JACK);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "done");
}
