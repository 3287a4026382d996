// Location 32 on the real GUI manager and the virtual clock: the rose
// planted in its close-up and the chain that brings up the fish and the
// radio line, the planted state and the taken fish on later visits, the
// sway timer stopped when the garden is left, and the hints.
#include "game/scenes/floor3_fountain/cScene32.h"

#include <gtest/gtest.h>

#include "tests/game/scenes/SceneFixture.h"

using namespace scene32;

namespace {

constexpr int kRoom = MENU_SCENE_32;
constexpr int kZoom = MENU_SCENE_32_ROSE_ZOOM;

}  // namespace

class Scene32Test : public SceneTest<cScene32> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene32/text.txt", L"hint0=A bare stem\n");
    WriteAtlas("data/scene32/anim1", 12);
  }
  void Plant() {
    PostClick(EV_SCENE_32_OPEN_ROSE, kRoom, CMP_ROSE_BED, CHAN_HELD_ITEM);
    Hold(ITEM_STEEL_ROSE);
    PostClick(EV_SCENE_32_PLANT_ROSE, kZoom, CMP_ZOOM_SPOT, CHAN_HELD_ITEM);
    Drop();
  }
};

TEST_F(Scene32Test, PlantingTheRoseClosesTheCloseUpBringsUpTheFishAndPlaysTheRadioOnce) {
  Enter();
  PostClick(EV_SCENE_32_OPEN_ROSE, kRoom, CMP_ROSE_BED, CHAN_HELD_ITEM);
  EXPECT_EQ(scenetest::g_shownCloseUp, kZoom);
  EXPECT_EQ(Record(32)->map_minigame[0], 1);
  PostClick(EV_SCENE_32_PLANT_ROSE, kZoom, CMP_ZOOM_SPOT, CHAN_HELD_ITEM);
  EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));  // nothing held
  EXPECT_FALSE(Bit(32, BIT_ROSE_PLANTED));

  Plant();
  EXPECT_TRUE(Bit(32, BIT_ROSE_PLANTED));
  EXPECT_EQ(Record(32)->map_minigame[0], 0);
  EXPECT_TRUE(Shown(kZoom, CMP_ZOOM_ROSE));
  EXPECT_FALSE(Enabled(kRoom, CMP_ROSE_BED));
  EXPECT_FALSE(Enabled(kZoom, CMP_ZOOM_SPOT));
  RunFor(0.6);
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(Enabled(kRoom, ITEM_FISH));
  RunFor(2.0);  // the climb ends at 2.5 s
  EXPECT_TRUE(Enabled(kRoom, ITEM_FISH));
  RunFor(0.4);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_TRUE(Bit(32, BIT_RADIO_PLAYED));
}

TEST_F(Scene32Test, LaterVisitsShowTheFishWaitingThenThePatchOnceItIsTaken) {
  SetSceneBit(32, BIT_ROSE_PLANTED);
  SetSceneBit(32, BIT_RADIO_PLAYED);
  Enter();
  EXPECT_TRUE(Enabled(kRoom, ITEM_FISH));
  EXPECT_TRUE(Shown(kZoom, CMP_ZOOM_ROSE));
  EXPECT_FALSE(Enabled(kRoom, CMP_ROSE_BED));
  EXPECT_TRUE(WasPosted(EV_ADD_SPARKLE));
  RunFor(1.0);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));  // played before

  PostClick(EV_SCENE_32_TAKE_FISH, kRoom, ITEM_FISH);
  EXPECT_TRUE(Bit(32, BIT_FISH_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Shown(kRoom, CMP_PATCH));
  Leave();
  Enter();
  EXPECT_TRUE(Shown(kRoom, CMP_PATCH));
  EXPECT_FALSE(Enabled(kRoom, ITEM_FISH));
}

TEST_F(Scene32Test, TheSwayStopsWithTheVisitAndACutShortPlantingIsWholeOnReturn) {
  Enter();
  RunFor(0.1);
  EXPECT_TRUE(scene.IsSwaying());
  Plant();
  RunFor(0.7);
  Leave();
  Posted().clear();
  RunFor(0.5);
  EXPECT_FALSE(scene.IsSwaying());
  EXPECT_FALSE(WasPosted(EV_SCENE_32_SWAY_TICK));
  EXPECT_FALSE(WasPosted(EV_SCENE_32_FISH_READY));
  Enter();
  EXPECT_TRUE(Enabled(kRoom, ITEM_FISH));  // the planted state, from the bit
}

TEST_F(Scene32Test, HintsLeadToTheRoseBedThenTheSpotThenTheFish) {
  Enter();
  ExpectHint(AskHint(&scene), EV_FREE_HINT_ANSWER, std::nullopt);  // nothing to do yet
  profile->foundInvObjects = {ITEM_STEEL_ROSE};
  ExpectHint(AskHint(&scene), EV_FREE_HINT_ANSWER, 0.0053f);
  PostClick(EV_SCENE_32_OPEN_ROSE, kRoom, CMP_ROSE_BED, CHAN_HELD_ITEM);
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, -0.0353f);
  Plant();
  profile->usedInvObjects = {ITEM_STEEL_ROSE};
  RunFor(0.6);
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, 0.0429f);
}
