// Location 86 on the real GUI manager and the virtual clock: the shelf
// emptied in either order, the starter handle turned to start the
// generator, which knocks the fragment down (also after a visit cut short,
// with the pointer given back), the radio line once, and the hint order.
#include "game/scenes/bonus_first/cScene86.h"

#include <gtest/gtest.h>

#include "game/scenes/bonus_first/Scene86Ids.h"
#include "game/state/CursorEvents.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene86;

class Scene86Test : public SceneTest<cScene86> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/ce/scene86/text.txt", L"need_handle=Needs a handle\nfragment_stuck=Stuck fast\n");
  }
  void StartGenerator() {
    ClickOn(MENU_SCENE_86, CMP_GENERATOR);
    Use(ITEM_STARTER, MENU_SCENE_86_GENERATOR_ZOOM, CMP_SLOT);
    ClickOn(MENU_SCENE_86_GENERATOR_ZOOM, CMP_CRANK);
  }
};

TEST_F(Scene86Test, TheShelfClosesOnlyAfterItsSecondItemInEitherOrder) {
  const int orders[2][2] = {{ITEM_PANEL_HANDLE, ITEM_PUZZLE_PIECE}, {ITEM_PUZZLE_PIECE, ITEM_PANEL_HANDLE}};
  for (const auto& order : orders) {
    Record()->bits = 0;
    Enter();
    ClickOn(MENU_SCENE_86, CMP_SHELF);
    EXPECT_EQ(OpenedCloseUp(), MENU_SCENE_86_ITEMS_ZOOM);
    ClickOn(MENU_SCENE_86_ITEMS_ZOOM, order[0]);
    EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
    EXPECT_TRUE(Enabled(MENU_SCENE_86, CMP_SHELF));
    EXPECT_FALSE(FiresWithin(EV_CLOSE_CLOSEUP, 1.2));
    ClickOn(MENU_SCENE_86_ITEMS_ZOOM, order[1]);
    EXPECT_FALSE(Enabled(MENU_SCENE_86, CMP_SHELF));
    EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.1));
    EXPECT_TRUE(Bit(BIT_PANEL_HANDLE_TAKEN) && Bit(BIT_PIECE_TAKEN));
    Revisit();
    EXPECT_FALSE(Enabled(MENU_SCENE_86, CMP_SHELF));
    EXPECT_FALSE(Shown(MENU_SCENE_86, CMP_HANDLE_ON_SHELF));
    Leave();
  }
}

TEST_F(Scene86Test, TheTurnedHandleStartsTheGeneratorAndTheFragmentFalls) {
  Enter();
  RunFor(0.6);
  ClickOn(MENU_SCENE_86, CMP_STUCK_FRAGMENT);
  EXPECT_STREQ(Message(), L"Stuck fast");
  ClickOn(MENU_SCENE_86, CMP_GENERATOR);
  EXPECT_EQ(Record()->map_minigame[0], 1);
  ClickOn(MENU_SCENE_86_GENERATOR_ZOOM, CMP_SLOT);
  EXPECT_STREQ(Message(), L"Needs a handle");
  Use(ITEM_STARTER, MENU_SCENE_86_GENERATOR_ZOOM, CMP_SLOT);
  EXPECT_TRUE(Bit(BIT_STARTER_IN));
  EXPECT_TRUE(Shown(MENU_SCENE_86, CMP_STARTER_IN_ROOM));
  EXPECT_TRUE(Enabled(MENU_SCENE_86_GENERATOR_ZOOM, CMP_CRANK));
  Posted().clear();
  ClickOn(MENU_SCENE_86_GENERATOR_ZOOM, CMP_CRANK);
  EXPECT_FALSE(Enabled(MENU_SCENE_86_GENERATOR_ZOOM, CMP_CRANK));
  EXPECT_TRUE(RunUntil(EV_RESTORE_CURSOR_OPACITY, 0.9));
  EXPECT_TRUE(Bit(BIT_GENERATOR_RUN));
  EXPECT_EQ(Record()->map_minigame[0], 0);
  EXPECT_FALSE(Enabled(MENU_SCENE_86, CMP_STUCK_FRAGMENT));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.9));
  EXPECT_TRUE(RunUntil(EV_SCENE_86_FRAGMENT_LANDED, 1.5));
  EXPECT_TRUE(Shown(MENU_SCENE_86, CMP_PILLAR_UP));
  EXPECT_FALSE(Shown(MENU_SCENE_86, CMP_PILLAR_DOWN));
  EXPECT_TRUE(Enabled(MENU_SCENE_86, ITEM_DOOR_FRAGMENT));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  Posted().clear();
  ClickOn(MENU_SCENE_86, ITEM_DOOR_FRAGMENT);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(BIT_FRAGMENT_TAKEN));
  Revisit();
  EXPECT_FALSE(Shown(MENU_SCENE_86, ITEM_DOOR_FRAGMENT));
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
}

// Left mid-turn: the pointer comes back at once. Left after the turn but
// before the pillar: the next visit shows the fragment on the floor and
// plays the radio line.
TEST_F(Scene86Test, AVisitCutShortGivesThePointerBackAndFindsTheFragmentDown) {
  Enter();
  RunFor(0.6);
  StartGenerator();
  RunFor(0.3);
  Posted().clear();
  Leave();
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
  EXPECT_FALSE(Bit(BIT_GENERATOR_RUN));
  Enter();
  RunFor(0.6);
  EXPECT_TRUE(Enabled(MENU_SCENE_86_GENERATOR_ZOOM, CMP_CRANK));
  ClickOn(MENU_SCENE_86, CMP_GENERATOR);
  ClickOn(MENU_SCENE_86_GENERATOR_ZOOM, CMP_CRANK);
  RunFor(1.0);
  EXPECT_TRUE(Bit(BIT_GENERATOR_RUN));
  Revisit();
  EXPECT_TRUE(Shown(MENU_SCENE_86, ITEM_DOOR_FRAGMENT));
  EXPECT_TRUE(Enabled(MENU_SCENE_86, ITEM_DOOR_FRAGMENT));
  EXPECT_FALSE(Shown(MENU_SCENE_86, CMP_FRAGMENT_STUCK));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
}

TEST_F(Scene86Test, TheFlywheelsTurnFromTheFirstVisit) {
  Enter();
  RunFor(0.2);
  EXPECT_FALSE(Shown(MENU_SCENE_86, CMP_BIG_WHEEL));
  RunFor(0.6);
  for (int id : {CMP_BIG_WHEEL + 10, CMP_SMALL_WHEEL + 10}) EXPECT_FALSE(Shown(MENU_SCENE_86, id));
  for (float t = 0.0f; t < 20.0f; t += 0.01f) {
    ASSERT_GE(cScene86::LampFlicker(t), 0.5f);
    ASSERT_LE(cScene86::LampFlicker(t), 1.0f);
  }
}

// A drop forms under the ceiling, falls into the puddle in under a second,
// ripples with its splash, and the next forms five to six seconds later;
// the dust runs from the first visit.
TEST_F(Scene86Test, DropsFallIntoThePuddleAndDustFloatsInTheLight) {
  Enter();
  ASSERT_TRUE(RunUntil(EV_SCENE_86_DROP_FALL, 3.4));
  Step();
  EXPECT_TRUE(Shown(MENU_SCENE_86, CMP_DROP_FALLING));
  const float top = CentreOf(MENU_SCENE_86, CMP_DROP_FALLING).y;
  RunFor(0.4);
  EXPECT_LT(CentreOf(MENU_SCENE_86, CMP_DROP_FALLING).y, top);
  ASSERT_TRUE(RunUntil(EV_SCENE_86_RIPPLE_FRAME, 0.6));
  EXPECT_FALSE(Shown(MENU_SCENE_86, CMP_DROP_FALLING));
  EXPECT_FALSE(Shown(MENU_SCENE_86, CMP_DROP_1));
  RunFor(0.25);
  for (int id = CMP_PUDDLE_FIRST; id <= CMP_PUDDLE_LAST; ++id) EXPECT_FALSE(Shown(MENU_SCENE_86, id)) << id;
  EXPECT_FALSE(FiresWithin(EV_SCENE_86_DROP_GROW_1, 4.9));
  EXPECT_TRUE(RunUntil(EV_SCENE_86_DROP_GROW_1, 1.2));
  // Each layer's particles keep to its own start and end size ranges (the
  // coarse layer's end sizes are not the fine layer's scaled up).
  const struct {
    int id;
    Vec2 start, end;
  } layers[] = {{CMP_DUST_FINE, {0.0054f, 0.0081f}, {0.006f, 0.009f}},
                {CMP_DUST_COARSE, {0.0096f, 0.0144f}, {0.0102f, 0.0153f}}};
  for (const auto& layer : layers) {
    cEmitter* dust = Component(MENU_SCENE_86, layer.id)->AsEmitter();
    ASSERT_NE(dust, nullptr) << layer.id;
    EXPECT_TRUE(dust->IsRunning()) << layer.id;
    ASSERT_GT(dust->GetParticleCount(), 20) << layer.id;
    for (int i = 0; i < dust->GetParticleCount(); ++i) {
      const cParticle& p = dust->GetParticle(i);
      EXPECT_GE(p.startSize, layer.start.x - 1e-6f) << layer.id;
      EXPECT_LE(p.startSize, layer.start.y + 1e-6f) << layer.id;
      EXPECT_GE(p.endSize, layer.end.x - 1e-6f) << layer.id;
      EXPECT_LE(p.endSize, layer.end.y + 1e-6f) << layer.id;
    }
  }
}

TEST_F(Scene86Test, HintsPointAtTheShelfUntilBothItemsAreTaken) {
  Enter();
  const std::initializer_list<int> closeUps = {MENU_SCENE_86_GENERATOR_ZOOM, MENU_SCENE_86_ITEMS_ZOOM};
  const std::vector<int> both = {BIT_PANEL_HANDLE_TAKEN, BIT_PIECE_TAKEN};
  ExpectHints(
      {
          {{ITEM_STARTER}, {}, {BIT_PIECE_TAKEN}, -1, EV_FREE_HINT_ANSWER, 0.4413f},
          {{ITEM_STARTER}, {}, both, -1, EV_FREE_HINT_ANSWER, -0.1466f},
          {{}, {}, {BIT_PANEL_HANDLE_TAKEN, BIT_PIECE_TAKEN, BIT_STARTER_IN, BIT_GENERATOR_RUN}, -1, EV_HINT_ANSWER,
           -0.1474f},
          {{}, {}, both, -1, EV_HINT_ANSWER, std::nullopt},
          {{}, {}, {}, MENU_SCENE_86_ITEMS_ZOOM, EV_HINT_ANSWER, 0.2533f},
          {{}, {}, {BIT_PANEL_HANDLE_TAKEN}, MENU_SCENE_86_ITEMS_ZOOM, EV_HINT_ANSWER, -0.0834f},
          {{ITEM_STARTER}, {}, both, MENU_SCENE_86_GENERATOR_ZOOM, EV_HINT_ANSWER, 0.1f},
          {{ITEM_STARTER}, {}, {BIT_STARTER_IN}, MENU_SCENE_86_GENERATOR_ZOOM, EV_HINT_ANSWER, 0.1225f},
      },
      closeUps);
}
