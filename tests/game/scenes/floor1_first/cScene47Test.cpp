// Location 47 on the real GUI manager and the virtual clock: the figure
// table set through its slot areas until it opens, the cable taken, figures
// picked up and put back, a damaged layout in the profile, the west door
// under the pointer, the victim view, and the hints.
#include "game/scenes/floor1_first/cScene47.h"

#include <gtest/gtest.h>

#include "engine/core/FrameworkEvents.h"
#include "game/scenes/floor1_first/Scene47Ids.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/game/scenes/floor1_first/Floor1Solutions.h"

using namespace scene47;

namespace {

constexpr int E = cFigureTable::kEmpty;

}  // namespace

class Scene47Test : public SceneTest<cScene47> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WritePicture("data/scene47/towing_cable_scene.png");  // smaller than the cable's outline
    WriteText("data/scene47/text.txt",
              L"victimhint=The victim\nclicked_empty_slot=Empty\nwrong_order=Wrong order\n");
    SetOwn(BIT_VICTIM_SEEN);
    SetOwn(BIT_RADIO_PLAYED);
  }
  void OpenTable() {
    ClickOn(MENU_SCENE_47, CMP_TABLE);
    ASSERT_EQ(scenetest::g_shownCloseUp, MENU_SCENE_47_TABLE_ZOOM);
  }
  void ClickSlot(int k) { ClickOn(MENU_SCENE_47_TABLE_ZOOM, CMP_FIRST_AREA + k); }
  // A release as the framework reports it, and a click on a slot after it.
  void Release() { Post(EV_MOUSE_LEFT_UP); }
  void Tap(int k) {
    Release();
    ClickSlot(k);
  }
};

TEST_F(Scene47Test, TheFiguresInTheirOrderOpenTheTableForTheCable) {
  Enter();
  Found({ITEM_CAMEL, ITEM_DOLPHIN, ITEM_EAGLE, ITEM_BEAR});
  HoldItem(ITEM_CAMEL);
  OpenTable();
  EXPECT_FALSE(WasPosted(EV_HELD_ITEM_REJECTED)) << "a figure stays held as the table opens";
  EXPECT_EQ(Record(47)->map_minigame[0], 1);
  DropItem();
  for (const floor1test::cFigureDrop& drop : floor1test::kFigureDrops) {
    EXPECT_FALSE(Bit(cFigureTable::kBitSolved));
    Posted().clear();
    Use(drop.item, MENU_SCENE_47_TABLE_ZOOM, CMP_FIRST_AREA + drop.slot);
    EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  }
  EXPECT_TRUE(Bit(cFigureTable::kBitSolved));
  EXPECT_EQ(cFigureTable::Decode(Record(47)->bits), cFigureTable::kTarget);
  EXPECT_TRUE(Shown(MENU_SCENE_47, CMP_TABLE_OPEN));
  EXPECT_TRUE(Enabled(MENU_SCENE_47_TABLE_ZOOM, CMP_CABLE));
  for (int k = 0; k < cFigureTable::kSlots; ++k) EXPECT_FALSE(Enabled(MENU_SCENE_47_TABLE_ZOOM, CMP_FIRST_AREA + k));
  EXPECT_FALSE(RunUntil(EV_SCENE_47_OPEN_SLIDERS, 0.45));
  EXPECT_TRUE(RunUntil(EV_SCENE_47_OPEN_SLIDERS, 0.1));
  RunFor(1.1);
  EXPECT_NE(Component(MENU_SCENE_47_TABLE_ZOOM, CMP_FIRST_SLIDER)->GetRotation(), 0.0f);
  Posted().clear();
  Click(Vec2(-0.15f, -0.08f));  // within the cable's outline, beside its picture
  ASSERT_NE(Last(EV_TAKE_ITEM), nullptr);
  EXPECT_TRUE(Bit(BIT_CABLE_TAKEN));
  EXPECT_FALSE(Shown(MENU_SCENE_47_TABLE_ZOOM, CMP_CABLE));
  EXPECT_FALSE(Enabled(MENU_SCENE_47, CMP_TABLE));
  EXPECT_EQ(Record(47)->map_minigame[0], 0);
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.1));
  // A later visit: the table open and done, the figures as they were left.
  Revisit();
  EXPECT_TRUE(Shown(MENU_SCENE_47, CMP_TABLE_OPEN));
  EXPECT_FALSE(Enabled(MENU_SCENE_47, CMP_TABLE));
  EXPECT_EQ(scene.GetTable().Slots(), cFigureTable::kTarget);
}

// A figure picked up follows the pointer; a release elsewhere puts it back
// where it stood, a click on a slot puts it down there. In a frame the
// release comes before the click it makes.
TEST_F(Scene47Test, AFigurePickedUpGoesBackUnlessPutDownOnASlot) {
  Enter();
  OpenTable();
  Posted().clear();
  Tap(0);
  EXPECT_STREQ(Message(), L"Empty");
  Tap(2);
  EXPECT_EQ(scene.GetHeldFigure(), cFigureTable::kDog);
  EXPECT_FALSE(RunUntil(EV_SCENE_47_DROP_FIGURE, 0.5)) << "the click's own release does not drop it";
  EXPECT_EQ(scene.GetHeldFigure(), cFigureTable::kDog);
  Release();
  Click(Vec2(0.0f, 0.45f));  // beside every slot
  EXPECT_TRUE(RunUntil(EV_SCENE_47_DROP_FIGURE, 0.15));
  EXPECT_EQ(scene.GetHeldFigure(), E);
  EXPECT_EQ(scene.GetTable().Slot(2), cFigureTable::kDog);
  // Put down on slot 4.
  Tap(2);
  Tap(4);
  RunFor(0.2);
  EXPECT_EQ(scene.GetTable().Saved(), (cFigureTable::cLayout{E, E, E, E, cFigureTable::kDog}));
  // Carried down to the bar: back at once.
  Tap(4);
  PointAt(Vec2(0.0f, -0.45f));
  Step();
  EXPECT_EQ(scene.GetHeldFigure(), E);
  EXPECT_EQ(scene.GetTable().Slot(4), cFigureTable::kDog);
}

TEST_F(Scene47Test, AFigureHeldWhileAnItemIsUsedStaysOnTheTable) {
  Enter();
  OpenTable();
  ClickSlot(2);  // the dog in hand
  Use(ITEM_BEAR, MENU_SCENE_47_TABLE_ZOOM, CMP_FIRST_AREA + 2);
  RunFor(0.2);
  const cFigureTable::cLayout expected{E, cFigureTable::kDog, cFigureTable::kBear, E, E};
  EXPECT_EQ(scene.GetTable().Saved(), expected);
  EXPECT_EQ(cFigureTable::Decode(Record(47)->bits), expected);
}

TEST_F(Scene47Test, ADamagedLayoutIsLoggedAndReplacedWithoutLosingAFigure) {
  // Slot 0 holds value 7, which is no figure; the bear item was set down.
  Record(47)->bits = (1 << cFigureTable::kBitSaved) | 7 | (5 << 6);
  Used({ITEM_BEAR});
  Enter();
  EXPECT_TRUE(log.HasErrors());
  const cFigureTable::cLayout expected{cFigureTable::kBear, E, cFigureTable::kDog, E, E};
  EXPECT_EQ(scene.GetTable().Slots(), expected);
  EXPECT_EQ(cFigureTable::Decode(Record(47)->bits), expected) << "the record is mended";
}

TEST_F(Scene47Test, TheWestDoorOpensUnderThePointerAndJoinsTheLights) {
  Enter();
  Hover(Vec2(-0.60f, 0.0f));
  Step();
  EXPECT_TRUE(Shown(MENU_SCENE_47, CMP_DOOR_OPEN));
  EXPECT_TRUE(Shown(MENU_SCENE_47, CMP_DOOR_LIGHT));
  EXPECT_TRUE(scene.IsLightListed(CMP_DOOR_LIGHT));
  Hover(Vec2(0.0f, 0.0f));
  Step();
  EXPECT_FALSE(Shown(MENU_SCENE_47, CMP_DOOR_OPEN));
  EXPECT_FALSE(scene.IsLightListed(CMP_DOOR_LIGHT));
  Posted().clear();
  ClickOn(MENU_SCENE_47, CMP_WEST_EXIT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_48));
}

// The pointer alone opens the west door: also while the table's close-up
// covers the room and keeps the door's hover from it.
TEST_F(Scene47Test, TheWestDoorFollowsThePointerUnderACloseUp) {
  Enter();
  OpenTable();
  PointAt(Vec2(-0.60f, 0.0f));
  Step();
  EXPECT_TRUE(Shown(MENU_SCENE_47, CMP_DOOR_OPEN));
  EXPECT_TRUE(Shown(MENU_SCENE_47, CMP_DOOR_LIGHT));
  RunFor(0.5);
  EXPECT_TRUE(Shown(MENU_SCENE_47, CMP_DOOR_OPEN)) << "it stays open while the pointer stays";
  PointAt(Vec2(0.0f, 0.0f));
  Step();
  EXPECT_FALSE(Shown(MENU_SCENE_47, CMP_DOOR_OPEN));
  EXPECT_FALSE(Shown(MENU_SCENE_47, CMP_DOOR_LIGHT));
}

TEST_F(Scene47Test, TheFirstVisitShowsTheVictimAndTheLineComesLater) {
  Record(47)->bits = 0;
  Enter();
  EXPECT_TRUE(WasPosted(EV_SHOW_POPUP_ONCE));
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 4.8));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.4));
  EXPECT_EQ(RadioRequest().journalEntry, JOURNAL_ENTRY);
  Record(47)->bits |= 1 << BIT_VICTIM_SEEN;
  Revisit();
  EXPECT_FALSE(WasPosted(EV_SHOW_POPUP_ONCE));
  ClickOn(MENU_SCENE_47, CMP_VICTIM);
  EXPECT_EQ(scenetest::g_shownCloseUp, MENU_VICTIM_CLOSEUP);
}

TEST_F(Scene47Test, HintsLeadToTheTableItsSlotsAndTheCable) {
  Enter();
  const Vec2 table{0.0038f, -0.2353f};
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, table, "the dog can move");
  Found({ITEM_CAMEL, ITEM_MOSAIC_PART});
  OpenTable();
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(-0.2609f, -0.0504f), "slot 0, for the camel");
  // A full table whose wrong places want figures not at hand: a word, no spot.
  Record(47)->bits = cFigureTable::Encode({cFigureTable::kCamel, cFigureTable::kDolphin, cFigureTable::kEagle,
                                           cFigureTable::kDog, cFigureTable::kBear},
                                          Record(47)->bits);
  Post(EV_SCENE_47_DROP_FIGURE);
  Found({ITEM_CAMEL, ITEM_BEAR});
  const scenetest::cHintAnswer answer = AskHint(nullptr);
  EXPECT_EQ(answer.count, 0);
  EXPECT_STREQ(Message(), L"Wrong order");
  // Solved: the cable, inside and from the room, until it is taken.
  SetOwn(cFigureTable::kBitSolved);
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(0.0008f, 0.0143f), "the cable");
  Post(EV_CLOSE_CLOSEUP);
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, table, "the table, for the cable");
  SetOwn(BIT_CABLE_TAKEN);
  Found({});
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(-0.2293f, 0.2789f), "the mosaic part");
}
