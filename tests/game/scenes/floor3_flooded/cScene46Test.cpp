// Location 46 on the real GUI manager and the virtual clock: the tray that
// the horseshoe opens on the horse, restored between the two; the
// entrance to the curiosities while their hunt is not passed; the hints in
// their order.
#include "game/scenes/floor3_flooded/cScene46.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gui/cEmitter.h"
#include "game/scenes/floor3_flooded/Scene46Ids.h"
#include "game/scenes/floor3_flooded/Scene46Layout.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene46;

namespace {

constexpr int kRoom = MENU_SCENE_46;
constexpr int kTray = MENU_SCENE_46_TRAY_ZOOM;

}  // namespace

class Scene46Test : public SceneTest<cScene46> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene46/text.txt", L"hint0=an empty tray\nvictimhint=poor soul\n");
    WritePicture("data/scene46/z_horse.png");
    AnswerUsesOn(EV_USE_HELD_ITEM);
    SetBits(46, {BIT_VICTIM_SEEN});
  }
  bool EntranceOpen() {
    return Enabled(kRoom, CMP_ENTRANCE) &&
           Component(kRoom, cEntranceSparkles::EMIT_HO_ENTRANCE_SMOKE)->AsParticleEmitter()->IsRunning();
  }
};

// The tray opens with the horseshoe held from the room into the close-up;
// the horse comes when the opening has played. Left before it is taken,
// the next visit shows the open tray and the horse; taken, the tray is done.
TEST_F(Scene46Test, TheHorseshoeOpensTheTrayOnTheHorse) {
  Enter();
  Hold(ITEM_HORSESHOE);
  ClickOn(kRoom, CMP_TRAY_SPOT);
  ASSERT_TRUE(gui->IsMenuShown(kTray));
  EXPECT_EQ(Record(46)->map_minigame[0], 1);
  ClickOn(kTray, CMP_TZ_DROP);
  EXPECT_TRUE(BitOf(46, BIT_HORSESHOE_PLACED));
  EXPECT_EQ(std::count(profile->usedInvObjects.begin(), profile->usedInvObjects.end(), ITEM_HORSESHOE), 1);
  EXPECT_TRUE(Shown(kRoom, CMP_TRAY_OPEN));
  EXPECT_FALSE(Enabled(kTray, ITEM_HORSE));
  EXPECT_TRUE(RunUntil(EV_SCENE_46_TRAY_OPENED, 0.6));
  EXPECT_TRUE(Enabled(kTray, ITEM_HORSE));
  EXPECT_TRUE(Shown(kTray, CMP_TZ_TRAY_OPEN));

  Revisit();
  EXPECT_TRUE(Shown(kRoom, CMP_HORSE_ON_TRAY));
  EXPECT_FALSE(Enabled(kTray, CMP_TZ_DROP));
  ClickOn(kRoom, CMP_TRAY_SPOT);
  Posted().clear();
  ClickOn(kTray, ITEM_HORSE);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(BitOf(46, BIT_HORSE_TAKEN));
  EXPECT_EQ(Record(46)->map_minigame[0], 0);
  EXPECT_FALSE(gui->IsMenuShown(kTray));
  EXPECT_FALSE(Shown(kRoom, CMP_HORSE_ON_TRAY));
  EXPECT_FALSE(Enabled(kRoom, CMP_TRAY_SPOT));
}

// Left while the tray opens, the opening's end goes with the visit and the
// next visit offers the horse from the bit alone.
TEST_F(Scene46Test, ATrayOpeningCutShortOffersTheHorseNextTime) {
  Enter();
  ClickOn(kRoom, CMP_TRAY_SPOT);
  Hold(ITEM_HORSESHOE);
  ClickOn(kTray, CMP_TZ_DROP);
  Leave();
  EXPECT_FALSE(FiresWithin(EV_SCENE_46_TRAY_OPENED, 1.0));
  Enter();
  EXPECT_TRUE(Enabled(kTray, ITEM_HORSE));
  EXPECT_TRUE(Shown(kTray, CMP_TZ_TRAY_OPEN));
  EXPECT_FALSE(Shown(kTray, CMP_TZ_HORSESHOE));
}

// The entrance glitters, opens and marks the map until the hunt behind it
// is passed; then it stays dark and shut.
TEST_F(Scene46Test, TheEntranceRunsUntilTheCuriositiesArePassed) {
  Enter();
  EXPECT_TRUE(EntranceOpen());
  EXPECT_EQ(Record(46)->map_ho[0], 1);
  Posted().clear();
  ClickOn(kRoom, CMP_ENTRANCE);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_65));
  Leave();
  profile->SetScenePassed(SCENE_65);
  Record(46)->map_ho[0] = 0;
  Enter();
  EXPECT_FALSE(EntranceOpen());
  EXPECT_EQ(Record(46)->map_ho[0], 0);
}

// The entrance first, free; then the tray: free at its spot in the room,
// inside at the drop spot, and at the horse once the tray is open.
TEST_F(Scene46Test, HintsLeadToTheEntranceThenTheTray) {
  profile->foundInvObjects = {ITEM_HORSESHOE};
  Enter();
  ExpectHintAt(AskHint(&scene), EV_FREE_HINT_ANSWER, kEntranceSpot, "the entrance");
  profile->SetScenePassed(SCENE_65);
  ExpectHintAt(AskHint(&scene), EV_FREE_HINT_ANSWER, kTraySpot, "the tray");
  gui->ShowMenu(kTray);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kDropSpot, "the drop spot");
  SetBits(46, {BIT_HORSESHOE_PLACED});
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kHorseSpot, "the horse");
  gui->HideMenu(kTray);
  profile->foundInvObjects.push_back(ITEM_HORSE);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "done");
}

// The victim's view comes on the first visit only, and the radio line five
// seconds after it, once, with the journal entry and the crypt's light.
TEST_F(Scene46Test, TheVictimViewComesOnceAndTheRadioLineAfterIt) {
  SetBit(&Record(46)->bits, BIT_VICTIM_SEEN, false);
  Enter();
  ASSERT_TRUE(WasPosted(EV_SHOW_POPUP_ONCE));
  SetBits(46, {BIT_VICTIM_SEEN});  // the interface's part: the view was shown
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 4.8));
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.4));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_EQ(RadioRequest().journalEntry, JOURNAL_ENTRY);
  EXPECT_EQ(RadioRequest().lightComponentId, CMP_RADIO_LIGHT);
  EXPECT_TRUE(BitOf(46, BIT_RADIO_PLAYED));
  Revisit();
  EXPECT_TRUE(BitOf(46, BIT_RADIO_PLAYED));
  Posted().clear();
  RunFor(6.0);
  EXPECT_FALSE(WasPosted(EV_SHOW_POPUP_ONCE));
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
}
