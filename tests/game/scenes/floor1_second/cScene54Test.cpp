// Location 54 on the real GUI manager and the virtual clock: the entrance to
// the study while its hidden objects are not passed, the bottles that play
// once, the journal page, and the pieces that swing with the wind.
#include "game/scenes/floor1_second/cScene54.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Ease.h"
#include "engine/gui/iParticleEmitter.h"
#include "game/scenes/floor1_second/Scene54Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene54;

namespace {


// Angles run counterclockwise from the positive x axis, so a tip straight below its pivot hangs at
// 1.5 pi. Wind at that angle or its opposite, 0.5 pi, gives no swing; wind at 0 meets the piece
// squarely and gives the most.
TEST(HangingPiece, SwingsMostAcrossTheWindAndNotAlongIt) {
  const cHangingPiece piece{.pivot = {0.0f, 0.0f}, .tip = {0.0f, -0.2f}, .stiffness = 0.03f};
  EXPECT_NEAR(piece.Angle(), 1.5f * kPi, 1e-5f);
  EXPECT_NEAR(piece.SwingOffset(1.5f * kPi, 1.0f), 0.0f, 1e-5f) << "along the wind";
  EXPECT_NEAR(piece.SwingOffset(0.5f * kPi, 1.0f), 0.0f, 1e-5f) << "against it";
  const float across = piece.SwingOffset(0.0f, 1.0f);
  // Only the size is checked, not the side it swings to: at stiffness 0.03 and full wind it is
  // about 0.667. Doubling the stiffness to 0.06 halves it to about 0.333.
  EXPECT_NEAR(std::fabs(across), 0.04f / 0.06f, 1e-4f);
  EXPECT_GT(std::fabs(across), std::fabs(piece.SwingOffset(0.3f, 1.0f)));
  cHangingPiece stiffer = piece;
  stiffer.stiffness = 0.06f;
  EXPECT_NEAR(stiffer.SwingOffset(0.0f, 1.0f), across / 2.0f, 1e-5f);
  EXPECT_EQ(piece.SwingOffset(1.0f, 0.0f), 0.0f) << "no wind";
  // A zero vector has no direction of its own and must yield 0.
  for (auto [p, a] : {std::pair{Vec2(1, 0), 0.0f}, {Vec2(0, 1), 0.5f * kPi}, {Vec2(-1, 0), kPi}, {Vec2(0, 0), 0.0f}})
    EXPECT_NEAR(DirectionOf(p), a, 1e-5f);
}

class Scene54Test : public SceneTest<cScene54> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene54/text.txt", L"tip0=Spirits\n");
  }
  // False also covers a component that is missing or is no particle emitter, so the positive check
  // before the revisit is what proves the emitter exists.
  bool Glowing() {
    iGUIComponent* c = Component(MENU_SCENE_54, cEntranceSparkles::EMIT_HO_ENTRANCE_SPARKS_A);
    return c && c->AsParticleEmitter() && c->AsParticleEmitter()->IsRunning();
  }
};

TEST_F(Scene54Test, TheEntranceGlowsAndLeadsUntilTheStudyIsPassed) {
  Enter();
  EXPECT_TRUE(Glowing());
  EXPECT_EQ(Record(54)->map_ho[0], 1);
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, Vec2(-0.4082f, 0.0038f));
  Posted().clear();
  ClickOn(MENU_SCENE_54, CMP_ENTRANCE);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_68));

  // Both the map flag and the passed record change before the revisit, because entering sets the
  // flag to 1 while the study is open and must now leave it at 0.
  Record(54)->map_ho[0] = 0;  // cleared by the won game
  profile->SetScenePassed(RECORD_STUDY);
  Revisit();
  EXPECT_FALSE(Glowing());
  EXPECT_EQ(Record(54)->map_ho[0], 0);
  EXPECT_FALSE(Enabled(MENU_SCENE_54, CMP_ENTRANCE));
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt);
}

TEST_F(Scene54Test, TheBottlesPlayOnceUnderThePointerOrAfterAMinute) {
  for (bool pointer : {true, false}) {
    // Forgets the first round's playing, so the second round can test the timer alone.
    Record(54)->bits = 0;
    Enter();
    Posted().clear();
    Hover(pointer ? Vec2(0.64f, 0.0f) : Vec2(-0.3f, 0.3f));
    // With the pointer away, nothing may come for 59 seconds; the next wait then brackets the
    // minute, ending at 60.5.
    EXPECT_EQ(RunUntil(EV_PLAY_REMARK, 59.0), pointer) << pointer;
    if (!pointer) {
      EXPECT_TRUE(RunUntil(EV_PLAY_REMARK, 1.5));
    }
    EXPECT_TRUE(Bit(BIT_BOTTLES_PLAYED));
    EXPECT_EQ(LastRemark().soundIds[1], REMARK_BOTTLES_AFTER);
    Revisit();
    Hover(Vec2(0.64f, 0.0f));
    // 61 seconds with the pointer on the bottles outlasts both triggers.
    EXPECT_FALSE(RunUntil(EV_PLAY_REMARK, 61.0)) << "never again";
    Leave();
  }
}

TEST_F(Scene54Test, ThePageIsTakenOnceAndRead) {
  Enter();
  Posted().clear();
  ClickOn(MENU_SCENE_54, CMP_PAGE);
  EXPECT_FALSE(Shown(MENU_SCENE_54, CMP_PAGE));
  EXPECT_TRUE(RunUntil(EV_ADD_JOURNAL_ENTRY, 0.5));
  EXPECT_EQ(Last(EV_ADD_JOURNAL_ENTRY)->desc, JOURNAL_ENTRY);
  Post(EV_READ_JOURNAL_PAGE);
  ASSERT_NE(Message(), nullptr);
  // The text is the tip0 entry written in SetUp.
  EXPECT_STREQ(Message(), L"Spirits");
}

// The wind wanders far and the pieces follow it; the stiff ones less.
TEST_F(Scene54Test, ThePiecesSwingWithTheWanderingWind) {
  Enter();
  Vec2 start;
  Component(MENU_SCENE_54, CMP_WIND)->GetCenter(&start);
  float travelled = 0.0f, leaf1 = 0.0f;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    Step();
    Vec2 w;
    Component(MENU_SCENE_54, CMP_WIND)->GetCenter(&w);
    // Keeps the farthest distance from the start, not the length of the path; the leaf likewise
    // keeps its peak, since a swing may be near zero on the last frame.
    travelled = std::max(travelled, std::hypot(w.x - start.x, w.y - start.y));
    leaf1 = std::max(leaf1, std::fabs(Component(MENU_SCENE_54, CMP_LEAF_1)->GetRotation()));
  }
  EXPECT_GT(travelled, 0.5f);
  EXPECT_GT(leaf1, 0.0f);
  EXPECT_FLOAT_EQ(Component(MENU_SCENE_54, CMP_LEAF_3)->GetRotation(),
                  Component(MENU_SCENE_54, CMP_LEAF_3_LIT)->GetRotation());
}

}  // namespace
