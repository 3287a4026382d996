// Location 42 on the real GUI manager and the virtual clock: the fish, the
// board following the symbol tiles, the drain once the tiles are solved
// (and its look on later visits, also after a visit cut short) and the
// hints.
#include "game/scenes/floor3_flooded/cScene42.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "game/scenes/floor3_flooded/Scene42Ids.h"
#include "game/scenes/floor3_flooded/Scene42Layout.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene42;

namespace {

constexpr int kPond = MENU_SCENE_42;
constexpr int kZoom = MENU_SCENE_42_WATER_ZOOM;

}  // namespace

class Scene42Test : public SceneTest<cScene42> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene42/text.txt", L"tip0=too deep\n");
  }
  float DoorY() { return CentreOf(kPond, CMP_DOOR).y; }
};

TEST_F(Scene42Test, TheFishIsTakenInTheCloseUpAndStaysGoneFromThePond) {
  Enter();
  Hold(ITEM_CROSS);
  cEventManager::GetInstance().QueueEvent(EV_HELD_ITEM_REJECTED);
  ClickOn(kPond, CMP_POND_FISH);
  EXPECT_TRUE(gui->IsMenuShown(kZoom));
  EXPECT_FALSE(FiresWithin(EV_HELD_ITEM_REJECTED, 0.05));
  SceneFixture::Drop();
  Posted().clear();
  ClickOn(kZoom, ITEM_FISH);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_FALSE(gui->IsMenuShown(kZoom));
  EXPECT_FALSE(Shown(kPond, CMP_POND_FISH));
  profile->foundInvObjects = {ITEM_FISH};
  Revisit();
  ClickOn(kPond, CMP_WATER_SPOT);
  EXPECT_STREQ(MessageText(), L"too deep");
}

// Before the tiles are solved the puddle is no exit and the board leads to
// them; the cross in place shows on the board.
TEST_F(Scene42Test, TheBoardFollowsTheTilesAndThePuddleIsNoExitBeforeTheDrain) {
  WritePictures("data/scene42/", {"elementOff.png", "elementOn.png"});
  SetBitOf(shared::kBoardCrossIn);
  Enter();
  EXPECT_FALSE(Shown(kPond, CMP_PUDDLE));
  EXPECT_FALSE(Enabled(kPond, CMP_PUDDLE));
  EXPECT_FALSE(Shown(kPond, CMP_BOARD_SOLVED));
  EXPECT_NE(std::wcsstr(Component(kPond, CMP_BOARD_ELEMENT)->AsWindow()->GetTexture()->GetFileName(),
                        L"elementOn.png"),
            nullptr);
  Posted().clear();
  ClickOn(kPond, CMP_BOARD);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_69));
  RunFor(6.0);
  EXPECT_FALSE(BitOf(42, BIT_DRAIN_BEGUN));
}

// Back from the solved tiles the pond drains once: the sound, the door
// 128 px down in 4.5 s, the puddle from 3.25 s, the pond drained after 5 s.
TEST_F(Scene42Test, TheSolvedBoardDrainsThePondOnceInFiveSeconds) {
  SetBits({shared::kBoardCrossIn, shared::kBoardSolved});
  const float doorAtRest = [&] {
    Enter();
    const float y = DoorY();
    Leave();
    return y;
  }();
  Record(42)->bits = 0;
  Posted().clear();
  Enter();
  EXPECT_TRUE(scene.IsDraining());
  EXPECT_TRUE(WasPosted(EV_SCENE_42_DRAIN));
  EXPECT_FALSE(Enabled(kPond, CMP_BOARD));
  EXPECT_FALSE(Enabled(kPond, CMP_WATER_SPOT));
  RunFor(3.1);
  EXPECT_FALSE(Shown(kPond, CMP_PUDDLE));
  RunFor(0.3);
  EXPECT_TRUE(Shown(kPond, CMP_PUDDLE));
  RunFor(1.3);
  EXPECT_NEAR(doorAtRest - DoorY(), PixelsToWorldSize(0, 128).y, 1e-3f);
  EXPECT_FALSE(BitOf(42, BIT_DRAINED));
  RunFor(0.4);
  EXPECT_TRUE(BitOf(42, BIT_DRAINED));
  EXPECT_FALSE(scene.IsDraining());
  EXPECT_FALSE(Shown(kPond, CMP_WATER));

  Posted().clear();
  Revisit();
  EXPECT_FALSE(WasPosted(EV_SCENE_42_DRAIN));
  EXPECT_FALSE(Shown(kPond, CMP_DOOR));
  Posted().clear();
  ClickOn(kPond, CMP_PUDDLE);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_43));
}

TEST_F(Scene42Test, AVisitLeftDuringTheDrainFindsThePondDrained) {
  SetBits({shared::kBoardCrossIn, shared::kBoardSolved});
  Enter();
  RunFor(1.0);
  Revisit();
  EXPECT_FALSE(scene.IsDraining());
  EXPECT_FALSE(BitOf(42, BIT_DRAINED));
  EXPECT_FALSE(Shown(kPond, CMP_WATER));
  EXPECT_FALSE(Shown(kPond, CMP_DOOR));
  EXPECT_TRUE(Enabled(kPond, CMP_PUDDLE));
}

TEST_F(Scene42Test, HintsLeadToTheFishThenTheBoard) {
  Enter();
  ExpectHintAt(AskHint(&scene), EV_FREE_HINT_ANSWER, kPondFishSpot, "the fish in the pond");
  gui->ShowMenu(kZoom);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kFishSpot, "the fish");
  gui->HideMenu(kZoom);
  profile->foundInvObjects = {ITEM_FISH};
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "no cross");
  profile->foundInvObjects.push_back(ITEM_CROSS);
  ExpectHintAt(AskHint(&scene), EV_FREE_HINT_ANSWER, kBoardSpot, "the cross for the board");
  profile->usedInvObjects = {ITEM_CROSS};
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kBoardSpot, "the tiles");
  SetBitOf(shared::kBoardSolved);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "solved");
}
