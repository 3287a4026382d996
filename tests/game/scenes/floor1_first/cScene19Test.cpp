// Location 19 on the real GUI manager and the virtual clock: the victim
// view with its radio line, the doors shown under the pointer, the lock to
// the needle-lock close-up until the libra is taken there, and the hints.
#include "game/scenes/floor1_first/cScene19.h"

#include <gtest/gtest.h>

#include "game/scenes/floor1_first/Scene19Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene19;

class Scene19Test : public SceneTest<cScene19> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene19/text.txt", L"victimhint=The victim\n");
  }
};

TEST_F(Scene19Test, TheVictimViewDelaysTheRadioLineOnTheFirstVisitOnly) {
  Enter();
  EXPECT_TRUE(WasPosted(EV_SHOW_POPUP_ONCE));
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 4.8));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.4));
  EXPECT_EQ(RadioRequest().journalEntry, JOURNAL_ENTRY);
  // Left before the line: it comes at once on the next visit.
  Record(19)->bits = 1 << BIT_VICTIM_SEEN;
  Revisit();
  EXPECT_FALSE(WasPosted(EV_SHOW_POPUP_ONCE));
  EXPECT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
}

TEST_F(Scene19Test, ADoorShowsOpenUnderThePointerAndLeadsOn) {
  SetOwn(BIT_VICTIM_SEEN);
  Enter();
  const struct {
    int door;
    Vec2 at;
    int sound;
    int go;
  } doors[] = {{CMP_LEFT_DOOR, {-0.60f, 0.05f}, SND_LEFT_DOOR, EV_GOTO_SCENE_54},
               {CMP_RIGHT_DOOR, {0.56f, 0.05f}, SND_RIGHT_DOOR, EV_GOTO_SCENE_56}};
  for (const auto& d : doors) {
    Posted().clear();
    Hover(d.at);
    EXPECT_TRUE(Shown(MENU_SCENE_19, d.door));
    Hover(Vec2(0.0f, 0.45f));  // off the door
    Step();
    Step();
    EXPECT_FALSE(Shown(MENU_SCENE_19, d.door)) << "hidden once the pointer has gone " << d.door;
  }
  // A click leaves at once; the door stays open while the scene goes.
  for (const auto& d : doors) {
    Posted().clear();
    Click(d.at);
    EXPECT_TRUE(WasPosted(d.go));
  }
  Step();
  EXPECT_TRUE(Shown(MENU_SCENE_19, CMP_RIGHT_DOOR));
}

TEST_F(Scene19Test, TheLockLeadsToTheCloseUpUntilTheLibraIsTaken) {
  SetOwn(BIT_VICTIM_SEEN);
  Enter();
  EXPECT_TRUE(WasPosted(EV_ADD_SPARKLE));
  Posted().clear();
  ClickOn(MENU_SCENE_19, CMP_LOCK);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_73));
  EXPECT_EQ(Record(19)->map_puzzle[0], 1);
  SetBitOf(shared::kLibraTaken);
  Revisit();
  EXPECT_FALSE(Enabled(MENU_SCENE_19, CMP_LOCK));
  EXPECT_EQ(Record(19)->map_puzzle[0], 0);
  EXPECT_FALSE(WasPosted(EV_ADD_SPARKLE));
  ClickOn(MENU_SCENE_19, CMP_VICTIM_BODY);
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"The victim");
}

TEST_F(Scene19Test, TheHintPointsAtTheLockFreeUntilTheNeedleIsUsed) {
  SetOwn(BIT_VICTIM_SEEN);
  Enter();
  const Vec2 lock{0.33f, -0.0669f};
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "no needle yet");
  Found({ITEM_NEEDLE});
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, lock, "the needle found");
  Used({ITEM_NEEDLE});
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, lock, "the needle on the dial");
  SetBitOf(shared::kLibraTaken);
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "the libra taken");
}
