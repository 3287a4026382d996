// Scene 69 on the real GUI manager and the virtual clock: the cross in the
// hole, the arrows and the captions, the solve and the skip with the end
// clip and its radio line, and what stays settled when the visit is cut
// short.
#include "game/scenes/floor3_flooded/cScene69.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/gui/cText.h"
#include "game/scenes/floor3_flooded/Scene69Ids.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/MediaTools.h"

using namespace scene69;

namespace {

constexpr int kBoard = MENU_SCENE_69;

}  // namespace

class Scene69Test : public SceneTest<cScene69> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    std::wstring texts = L"tip0=bricked up\nhelp=turn them\n";
    for (int t = 0; t < kTiles; ++t)
      for (int f = 0; f < kFaces; ++f)
        texts += L"c" + std::to_wstring(t) + std::to_wstring(f) + L"=name" + std::to_wstring(t * 10 + f) + L"\n";
    WriteText("data/scene69/text.txt", texts);
  }
  void PutCrossIn() {
    profile->foundInvObjects = {ITEM_CROSS};
    Hold(ITEM_CROSS);
    ClickOn(kBoard, CMP_BRICKS);
    Drop();
    RunFor(0.1);
  }
  // Every tile turned up to its target face, left to right.
  void SolveWithArrows() {
    for (int t = 0; t < kTiles; ++t) {
      for (int f = 0; f < kTargetFaces[t]; ++f) ClickOn(kBoard, CMP_UP);
      if (t + 1 < kTiles) ClickOn(kBoard, CMP_RIGHT);
    }
  }
  std::wstring Caption() {
    cText* text = Component(kBoard, CMP_CAPTION)->AsText();
    return text && text->GetText() ? text->GetText() : L"";
  }
  bool PondMarkersSet() { return Record(42)->map_puzzle[0] != 0 || Record(42)->map_lock[0] != 0; }
};

// Only the cross opens the hole; in place, the base and the arrows stand
// and the board is a puzzle, also on every later visit. The hint shows the
// hole while the cross waits in the inventory.
TEST_F(Scene69Test, TheCrossOpensTheBoardForGood) {
  Enter();
  EXPECT_TRUE(WasPosted(EV_HINT_MODE));
  EXPECT_EQ(Record(42)->map_puzzle[0], 1);
  ClickOn(kBoard, CMP_BRICKS);
  EXPECT_STREQ(MessageText(), L"bricked up");
  Hold(9999);
  ClickOn(kBoard, CMP_BRICKS);
  EXPECT_FALSE(BitOf(69, BIT_CROSS_IN));
  Drop();
  profile->foundInvObjects = {ITEM_CROSS};
  const auto hint = AskHint(&scene);
  ASSERT_TRUE(hint.spot.has_value());
  EXPECT_NEAR(hint.spot->x, -0.0023f, 1e-4f);
  EXPECT_NEAR(hint.spot->y, -0.3436f, 1e-4f);

  Posted().clear();
  PutCrossIn();
  EXPECT_TRUE(BitOf(69, BIT_CROSS_IN));
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  for (int id : {CMP_CROSS_BASE, CMP_LEFT, CMP_UP, CMP_RIGHT, CMP_DOWN}) EXPECT_TRUE(Shown(kBoard, id)) << id;
  EXPECT_FALSE(Enabled(kBoard, CMP_BRICKS));

  profile->usedInvObjects = {ITEM_CROSS};
  Leave();
  Posted().clear();
  Enter();
  RunFor(0.1);
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_FALSE(WasPosted(EV_HINT_MODE));
  for (int id : {CMP_LEFT, CMP_UP, CMP_RIGHT, CMP_DOWN}) EXPECT_TRUE(Enabled(kBoard, id)) << id;
  EXPECT_FALSE(AskHint(&scene).spot.has_value());
}

// The hole answers inside its outline only: not in a cut-off top corner.
TEST_F(Scene69Test, TheHoleAnswersInsideItsOutline) {
  Enter();
  Click(Vec2(-0.0423f, -0.3036f));
  EXPECT_FALSE(WasPosted(EV_SCENE_69_BRICKS_CLICKED));
  Click(Vec2(-0.0023f, -0.3436f));
  EXPECT_TRUE(WasPosted(EV_SCENE_69_BRICKS_CLICKED));
}

// The arrows go round: left from tile 0 is tile 6, right from 6 is 0;
// four turns up bring a face back, down from face 0 is face 3. A caption
// names the face, rises and sinks out again. Choosing a tile never solves.
TEST_F(Scene69Test, TheArrowsGoRoundAndTheCaptionNamesTheFace) {
  SetBits(69, {BIT_CROSS_IN});
  Enter();
  ClickOn(kBoard, CMP_LEFT);
  EXPECT_EQ(scene.GetTiles().Selected(), 6);
  EXPECT_EQ(Caption(), L"name60");
  ClickOn(kBoard, CMP_RIGHT);
  EXPECT_EQ(scene.GetTiles().Selected(), 0);
  ClickOn(kBoard, CMP_DOWN);
  EXPECT_EQ(scene.GetTiles().Face(0), 3);
  EXPECT_EQ(Caption(), L"name3");
  for (int i = 0; i < 4; ++i) ClickOn(kBoard, CMP_UP);
  EXPECT_EQ(scene.GetTiles().Face(0), 3);
  ClickOn(kBoard, CMP_RIGHT);
  RunFor(0.25);
  EXPECT_GT(Alpha(kBoard, CMP_CAPTION), 0.9f);
  EXPECT_GT(Alpha(kBoard, TileSymbol(1)), 0.9f);  // the chosen tile's symbol flashes
  RunFor(1.0);
  EXPECT_LT(Alpha(kBoard, CMP_CAPTION), 0.01f);
  EXPECT_LT(Alpha(kBoard, TileSymbol(1)), 0.01f);
  EXPECT_FALSE(BitOf(69, BIT_SOLVED));
}

// The solving turn settles the end at once: the bit, one solved event, the
// pond's markers. The pointer rests while the end plays, so the quarter
// second before it cannot be cut short; even a visit ended by other means
// keeps the end. Without a clip the way leads straight back to the pond.
TEST_F(Scene69Test, TheSolvingTurnSettlesTheEndAndLeadsBack) {
  SetBits(69, {BIT_CROSS_IN});
  Record(42)->map_lock[0] = 1;
  Enter();
  Posted().clear();
  SolveWithArrows();
  EXPECT_TRUE(BitOf(69, BIT_SOLVED));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_TRUE(WasPosted(EV_CLEAR_BACK_ZONE_BLOCKS));
  EXPECT_FALSE(PondMarkersSet());
  EXPECT_TRUE(scene.IsInputLocked());
  for (int id : {CMP_LEFT, CMP_UP, CMP_RIGHT, CMP_DOWN}) EXPECT_FALSE(Enabled(kBoard, id)) << id;
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_42));
  EXPECT_TRUE(FiresWithin(EV_GOTO_SCENE_42, 0.3));
  EXPECT_FALSE(scene.IsInputLocked());

  // Left in the quarter second before the clip, a solve is still whole.
  Record(42)->map_lock[0] = 1;
  SetBit(&Record(69)->bits, BIT_SOLVED, false);
  Revisit();
  SolveWithArrows();
  Leave();
  EXPECT_TRUE(BitOf(69, BIT_SOLVED));
  EXPECT_FALSE(PondMarkersSet());
}

// The skip needs the cross in; then it ends the board as a solve does, at
// once and once.
TEST_F(Scene69Test, TheSkipEndsTheBoardOnceAndOnlyWithTheCrossIn) {
  Enter();
  Post(EV_SKIP_PUZZLE);
  EXPECT_FALSE(BitOf(69, BIT_SOLVED));
  SetBits(69, {BIT_CROSS_IN});
  Revisit();
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  Post(EV_SKIP_PUZZLE);
  EXPECT_TRUE(BitOf(69, BIT_SOLVED));
  EXPECT_FALSE(PondMarkersSet());
  RunFor(0.1);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Count(EV_SCENE_69_SOLVED), 1);
  EXPECT_EQ(Count(EV_GOTO_SCENE_42), 1);
  EXPECT_FALSE(scene.IsInputLocked());
}

// With its clip the end plays it: the radio line once past 2.6 s, however
// long the clip runs on, and the way back when the clip ends.
TEST_F(Scene69Test, TheEndClipBringsTheRadioLineOnceAndLeadsBackAtItsEnd) {
  REQUIRE_TOOL("ffmpeg");
  std::filesystem::create_directories(folder.File("data/scene69"));
  ASSERT_FALSE(testsupport::MakeClip(folder.File("data/scene69"), "anim.ogg", 64, 32, 10, 3.5, false).empty());
  SetBits(69, {BIT_CROSS_IN});
  Enter();
  ASSERT_TRUE(scene.IsVideoOpen());
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  RunFor(0.5);
  EXPECT_TRUE(Shown(kBoard, CMP_VIDEO));
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  RunFor(2.4);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_42));
  EXPECT_TRUE(scene.IsInputLocked());
  EXPECT_TRUE(RunUntil(EV_GOTO_SCENE_42, 0.8));
  RunFor(0.5);
  EXPECT_EQ(Count(EV_GOTO_SCENE_42), 1);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_TRUE(BitOf(69, BIT_RADIO_PLAYED));
  Revisit();
  EXPECT_FALSE(scene.IsVideoOpen());
}
