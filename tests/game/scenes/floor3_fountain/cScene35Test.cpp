// Location 35 on the real GUI manager and the virtual clock: the water task
// in either order and the full can, the jamming dry cylinder, the oil and
// the cable winding the stone door open with its radio line, later visits,
// and the hints.
#include "game/scenes/floor3_fountain/cScene35.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/scenes/SceneFixture.h"

using namespace scene35;

namespace {

constexpr int kYard = MENU_SCENE_35;
constexpr int kZoom = MENU_SCENE_35_ZOOM;

}  // namespace

class Scene35Test : public SceneTest<cScene35> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene35/text.txt", L"tip0=Tap\ntip1=Hose\ntip2=Can\ntip3=Stiff\ntip4=Free\ntip5=Not now\ntip6=Door\n");
    for (const char* atlas : {"cylinderDry", "cylinderWet", "ropeDry", "oilerAnim"})
      WriteAtlas(std::string("data/scene35/") + atlas, 21);
  }
  void Use(int item, int event, int id) {
    Hold(item);
    PostClick(event, kZoom, id, CHAN_HELD_ITEM);
    Drop();
  }
  void PullTrigger() { PostClick(EV_SCENE_35_TRIGGER, kZoom, CMP_TRIGGER, CHAN_HELD_ITEM); }
};

TEST_F(Scene35Test, TheHoseAndTheCanInEitherOrderFillTheCanToTake) {
  for (bool hoseFirst : {true, false}) {
    profile->GetSceneState(35)->bits = 0;
    profile->foundInvObjects.clear();
    Enter();
    PostClick(EV_SCENE_35_OPEN_ZOOM, kYard, CMP_CLOSE_UP, CHAN_HELD_ITEM);
    Use(hoseFirst ? ITEM_HOSE : ITEM_CAN, EV_SCENE_35_ITEM_SPOT, CMP_ITEM_SPOT);
    EXPECT_TRUE(Enabled(kZoom, hoseFirst ? CMP_HOSE_END : CMP_CAN_PLACE)) << hoseFirst;
    EXPECT_FALSE(Enabled(kZoom, CMP_WATER_SPOT));
    Use(hoseFirst ? ITEM_CAN : ITEM_HOSE, EV_SCENE_35_ITEM_SPOT, CMP_ITEM_SPOT);
    EXPECT_TRUE(Bit(35, BIT_HOSE) && Bit(35, BIT_CAN));
    EXPECT_TRUE(Shown(kZoom, CMP_HOSE_FLOWING));
    EXPECT_FALSE(Enabled(kZoom, CMP_HOSE_END));
    EXPECT_FALSE(Enabled(kZoom, ITEM_FULL_CAN));
    RunFor(4.0);
    EXPECT_FALSE(Enabled(kZoom, ITEM_FULL_CAN));  // still filling
    RunFor(0.9);
    EXPECT_TRUE(Enabled(kZoom, ITEM_FULL_CAN)) << hoseFirst;
    Leave();
  }
  // Left while filling: the can waits full on return.
  profile->GetSceneState(35)->bits = 0;
  Enter();
  Use(ITEM_HOSE, EV_SCENE_35_ITEM_SPOT, CMP_ITEM_SPOT);
  Use(ITEM_CAN, EV_SCENE_35_ITEM_SPOT, CMP_ITEM_SPOT);
  RunFor(1.0);
  Leave();
  Enter();
  EXPECT_TRUE(Enabled(kZoom, ITEM_FULL_CAN));
  EXPECT_FALSE(Shown(kZoom, CMP_HOSE_FLOWING));
}

TEST_F(Scene35Test, TheDryCylinderJamsTheOiledOneWindsTheCableAndTheDoorSlidesOpen) {
  Enter();
  PostClick(EV_SCENE_35_OPEN_ZOOM, kYard, CMP_CLOSE_UP, CHAN_HELD_ITEM);
  PullTrigger();
  EXPECT_TRUE(Bit(35, BIT_PULLED));
  RunFor(0.8);
  EXPECT_EQ(std::wstring(MessageText()), L"Stiff");
  Use(ITEM_TOWING_CABLE, EV_SCENE_35_TRIGGER, CMP_TRIGGER);
  EXPECT_TRUE(Bit(35, BIT_CABLE));
  EXPECT_TRUE(Shown(kYard, CMP_CABLE_HANGING));
  Use(ITEM_OILER, EV_SCENE_35_TRIGGER, CMP_TRIGGER);
  EXPECT_TRUE(Bit(35, BIT_OILED));
  RunFor(2.1);
  PullTrigger();
  EXPECT_TRUE(Bit(35, BIT_DOOR_OPEN));
  EXPECT_TRUE(Enabled(kYard, CMP_EXIT_38));
  EXPECT_FALSE(Enabled(kYard, CMP_STONE_DOOR));
  EXPECT_TRUE(Shown(kYard, CMP_CABLE_TAUT));
  RunFor(1.5);
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);  // the close-up closed itself
  RunFor(2.0);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  EXPECT_TRUE(Bit(35, BIT_RADIO_PLAYED));

  const Vec2 open = CentreOf(kYard, CMP_STONE_DOOR);
  Leave();
  Posted().clear();
  Enter();
  EXPECT_NEAR(CentreOf(kYard, CMP_STONE_DOOR).x, open.x, 1e-4f);  // open at once
  EXPECT_TRUE(Enabled(kYard, CMP_EXIT_38));
  RunFor(1.0);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 0);
}

TEST_F(Scene35Test, TheOiledCylinderSpinsWithoutTheCableAndRefusesItWhileSpinning) {
  SetSceneBit(35, BIT_OILED);
  SetSceneBit(35, BIT_PULLED);
  Enter();
  PullTrigger();
  EXPECT_TRUE(scene.IsSpinning());
  EXPECT_EQ(std::wstring(MessageText()), L"Free");
  Hold(ITEM_TOWING_CABLE);
  PullTrigger();
  Drop();
  EXPECT_TRUE(WasPosted(EV_RETURN_HELD_ITEM));
  EXPECT_EQ(std::wstring(MessageText()), L"Not now");
  EXPECT_FALSE(Bit(35, BIT_CABLE));
  PullTrigger();  // empty-handed on the shown trigger: it stops
  EXPECT_FALSE(scene.IsSpinning());
}

// The cable refused by the spinning cylinder is one of the mechanism's
// texts: with the water side's read as well, the journal hears of it.
TEST_F(Scene35Test, TheRefusedCableCountsAsAMechanismTextForTheJournal) {
  SetSceneBit(35, BIT_OILED);
  SetSceneBit(35, BIT_PULLED);
  SetSceneBit(35, BIT_WATER_TEXT);
  Enter();
  PullTrigger();
  ASSERT_TRUE(scene.IsSpinning());
  RunFor(0.6);  // the entry of the first text has come
  SetBit(&Record(35)->bits, BIT_MECHANISM_TEXT, false);
  Hold(ITEM_TOWING_CABLE);
  PullTrigger();
  Drop();
  EXPECT_TRUE(Bit(35, BIT_MECHANISM_TEXT));
  ASSERT_TRUE(FiresWithin(EV_ADD_JOURNAL_ENTRY, 0.6));
  EXPECT_EQ(Last(EV_ADD_JOURNAL_ENTRY)->desc, 35);
}

// The trigger shows the hand until its first pull; the cable and the oiler
// each bring the hand back only when the other is there too.
TEST_F(Scene35Test, TheTriggersHandComesWithTheCableOnTheOiledCylinder) {
  const struct {
    std::vector<int> items;
    int hover;
  } cases[] = {
      {{}, EV_CURSOR_HAND},
      {{ITEM_TOWING_CABLE}, EV_CURSOR_GEARS},
      {{ITEM_OILER}, EV_CURSOR_GEARS},
      {{ITEM_TOWING_CABLE, ITEM_OILER}, EV_CURSOR_HAND},
      {{ITEM_OILER, ITEM_TOWING_CABLE}, EV_CURSOR_HAND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items.size());
    Record(35)->bits = 0;
    Enter();
    for (int item : c.items) {
      Use(item, EV_SCENE_35_TRIGGER, CMP_TRIGGER);
      RunFor(2.1);  // the oiler done
    }
    EXPECT_EQ(Component(kZoom, CMP_TRIGGER)->GetState().hoverEvent, c.hover);
    Leave();
  }
}

TEST_F(Scene35Test, HintsAreFreeAtTheCloseUpInTheYardAndPointInsideIt) {
  Enter();
  ExpectHint(AskHint(&scene), EV_FREE_HINT_ANSWER, 0.35f);  // the Aries sign waits inside
  PostClick(EV_SCENE_35_OPEN_ZOOM, kYard, CMP_CLOSE_UP, CHAN_HELD_ITEM);
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, 0.30f);
  profile->foundInvObjects = {ITEM_ARIES};
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, std::nullopt);
}
