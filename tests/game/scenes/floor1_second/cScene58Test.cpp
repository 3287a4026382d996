// Location 58 on the real GUI manager and the virtual clock: the door opens
// the mechanism close-up whatever is held, the sun turns the mechanism and
// opens the way on to location 57 with a radio call, a visit left in the
// middle of it comes back right, and the caustics take turns.
#include "game/scenes/floor1_second/cScene58.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gui/cAnimatedWindowUV2.h"
#include "game/scenes/floor1_second/Scene58Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene58;

class Scene58Test : public SceneTest<cScene58> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene58/text.txt", L"hint0=A round socket\n");
  }
};

TEST_F(Scene58Test, TheSunOpensTheDoorAndTheWayOn) {
  Record(58)->map_lock[0] = 1;
  Enter();
  RunFor(1.0);  // the visit's radio check has passed
  Found({ITEM_CANCER, ITEM_SUN});
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, Vec2(-0.2804f, 0.315f), "the door");
  HoldItem(ITEM_SUN);
  ClickOn(MENU_SCENE_58, CMP_DOOR);
  ASSERT_EQ(scenetest::g_shownCloseUp, MENU_SCENE_58_MECHANISM_ZOOM) << "the sun stays held";
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_57));
  DropItem();
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(0.0053f, 0.1075f), "the socket");
  ClickOn(MENU_SCENE_58_MECHANISM_ZOOM, CMP_SOCKET);
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"A round socket");
  Use(ITEM_SUN, MENU_SCENE_58_MECHANISM_ZOOM, CMP_SOCKET);
  EXPECT_TRUE(Bit(BIT_SUN_SET));
  EXPECT_EQ(Record(58)->map_lock[0], 0);
  EXPECT_TRUE(Shown(MENU_SCENE_58, CMP_SUN_SET));
  EXPECT_FALSE(Shown(MENU_SCENE_58, CMP_DOOR_OPEN)) << "not before the close-up closes";
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 2.6));
  EXPECT_EQ(RadioRequest().lineId, RADIO_CALL);
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_TRUE(Shown(MENU_SCENE_58, CMP_DOOR_OPEN));
  Used({ITEM_SUN});
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "nothing left");
  Posted().clear();
  ClickOn(MENU_SCENE_58, CMP_DOOR);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_57));
}

// Left a moment after the sun went in: the door shows open on the next
// visit and the call comes half a second in.
TEST_F(Scene58Test, AVisitLeftMidMechanismComesBackOpenWithItsCall) {
  Enter();
  Found({ITEM_SUN});
  ClickOn(MENU_SCENE_58, CMP_DOOR);
  Use(ITEM_SUN, MENU_SCENE_58_MECHANISM_ZOOM, CMP_SOCKET);
  RunFor(0.3);
  Revisit();
  EXPECT_TRUE(Shown(MENU_SCENE_58, CMP_DOOR_OPEN));
  EXPECT_TRUE(Shown(MENU_SCENE_58, CMP_DOOR_LIGHT));
  EXPECT_FALSE(Enabled(MENU_SCENE_58_MECHANISM_ZOOM, CMP_SOCKET));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.7));
  Revisit();
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 1.0)) << "once";
}

// The mechanism and the close-up's door play their atlases: every frame,
// then the held one once more, the whole played backwards in its time.
TEST_F(Scene58Test, TheMechanismAndTheDoorPlayTheirAtlasesBackwards) {
  WriteAtlas("scene58", "mechanism", 9);
  WriteAtlas("scene58", "z_door", 7);
  Enter();
  const struct {
    int id, frames, held;
    float seconds;
  } strips[] = {{CMP_MECHANISM, 9, 8, 1.0f}, {CMP_ZOOM_DOOR, 7, 6, 0.5f}};
  for (const auto& strip : strips) {
    cAnimatedWindowUV2* book = Component(MENU_SCENE_58_MECHANISM_ZOOM, strip.id)->AsAnimatedWindowUV2();
    ASSERT_NE(book, nullptr) << strip.id;
    std::vector<int> sequence;
    for (int f = 0; f < strip.frames; ++f) sequence.push_back(f);
    sequence.push_back(strip.held);
    EXPECT_EQ(book->GetSequence(), sequence) << strip.id;
    EXPECT_TRUE(book->IsReversed()) << strip.id;
    EXPECT_FLOAT_EQ(book->GetDuration(), strip.seconds) << strip.id;
    EXPECT_FALSE(book->IsVisible()) << strip.id;
  }
}

TEST_F(Scene58Test, TheCausticsRiseInTurn) {
  Enter();
  // Every half second the next layer rises while the one before it fades:
  // the layers take their turns 0, 1, 2, 0, ...
  std::vector<int> order;
  for (int frame = 0; frame < 60 * 3; ++frame) {
    Step();
    if (order.empty() || order.back() != scene.GetWaterIndex()) order.push_back(scene.GetWaterIndex());
  }
  ASSERT_GE(order.size(), 5u);
  for (size_t k = 1; k < order.size(); ++k) EXPECT_EQ(order[k], (order[k - 1] + 1) % 3) << k;
  int high = 0;
  for (int k = 0; k < 3; ++k) high += Alpha(MENU_SCENE_58, CMP_CAUSTIC_0 + k) > 0.5f ? 1 : 0;
  EXPECT_LE(high, 2) << "one rising, one fading at most";
}
