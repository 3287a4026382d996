// Location 38 on the real GUI manager and the virtual clock: the door and
// the lights, the page with the keypad code, the box from the star to the
// sagittarius sign in either order of the figures, and the hints.
#include "game/scenes/floor3_fountain/cScene38.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/scenes/common/KeypadCode.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene38;

namespace {

constexpr int kRoom = MENU_SCENE_38;
constexpr int kBox = MENU_SCENE_38_BOX_ZOOM;

}  // namespace

class Scene38Test : public SceneTest<cScene38> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene38/text.txt", L"hint0=Star\nhint1=Horse\nhint2=Archer\nhint3=The code\n");
    WritePicture(std::string("data/scene38/") + "358126big.png", 64, 64);
  }
  void Use(int item, int event, int place) {
    Hold(item);
    PostClick(event, kBox, place, CHAN_HELD_ITEM);
    Drop();
  }
};

TEST_F(Scene38Test, TheDoorOpensOnTheNextPassAndItsLightWaitsForThePower) {
  Enter();
  PostClick(EV_SCENE_38_OPEN_DOOR, kRoom, CMP_DOOR);
  EXPECT_TRUE(Bit(38, BIT_DOOR_OPEN));
  EXPECT_TRUE(Shown(kRoom, CMP_DOOR_OPEN));
  EXPECT_FALSE(Enabled(kRoom, CMP_DOOR_OPEN));  // the opening click does not leave
  Step();
  EXPECT_TRUE(Enabled(kRoom, CMP_DOOR_OPEN));
  EXPECT_FALSE(Shown(kRoom, CMP_WINDOWS_LIGHT));  // no power yet
  Leave();
  SetSceneBit(41, 3);
  Enter();
  EXPECT_TRUE(Bit(38, BIT_POWER));
  EXPECT_TRUE(Shown(kRoom, CMP_WINDOWS_LIGHT));
  EXPECT_EQ(Alpha(kRoom, CMP_DOOR_LIGHT), 1.0f);
  EXPECT_TRUE(Enabled(kRoom, CMP_DOOR_OPEN));
}

TEST_F(Scene38Test, ThePageShowsTheKeypadCodeAndStaysTaken) {
  Enter();
  EXPECT_STREQ(kKeypadCode, "358126");
  PostClick(EV_TAKE_JOURNAL_PAGE, kRoom, CMP_PAGE);
  EXPECT_TRUE(Bit(38, BIT_PAGE_TAKEN));
  EXPECT_TRUE(Bit(38, BIT_BOX_DONE));
  EXPECT_EQ(scenetest::g_shownCloseUp, MENU_DOCUMENT_CLOSEUP);
  EXPECT_TRUE(Shown(MENU_DOCUMENT_CLOSEUP, 0));
  RunFor(0.3);
  EXPECT_EQ(Last(EV_ADD_JOURNAL_ENTRY)->desc, 38);
  Leave();
  Enter();
  EXPECT_FALSE(Shown(kRoom, CMP_PAGE));
  EXPECT_FALSE(Enabled(kRoom, CMP_PAGE));
}

// Taken in the quarter second before its entry came (the game closed then),
// the page gives its entry on the next visit, and only while the journal
// lacks it.
TEST_F(Scene38Test, APageTakenJustBeforeTheGameClosedGivesItsEntryOnTheNextVisit) {
  Enter();
  PostClick(EV_TAKE_JOURNAL_PAGE, kRoom, CMP_PAGE);
  RunFor(0.1);
  Leave();
  ASSERT_FALSE(profile->HasJournalEntry(38));
  Posted().clear();
  Enter();
  ASSERT_NE(Last(EV_ADD_JOURNAL_ENTRY), nullptr);
  EXPECT_EQ(Last(EV_ADD_JOURNAL_ENTRY)->desc, 38);
  EXPECT_EQ(Count(EV_ADD_JOURNAL_ENTRY), 1);
  RunFor(0.5);  // the first visit's post, which a closed game would not make, goes by
  Leave();
  profile->AddJournalEntry(38);  // as the interface does
  Posted().clear();
  Enter();
  RunFor(0.5);
  EXPECT_FALSE(WasPosted(EV_ADD_JOURNAL_ENTRY));
}

TEST_F(Scene38Test, TheStarOpensTheBoxAndTheFiguresInEitherOrderOpenTheCompartment) {
  for (bool archerFirst : {true, false}) {
    profile->GetSceneState(38)->bits = 0;
    Enter();
    PostClick(EV_SCENE_38_OPEN_BOX_ZOOM, kRoom, CMP_BOX, CHAN_HELD_ITEM);
    EXPECT_EQ(Record(38)->map_minigame[0], 1);
    Use(ITEM_STAR, EV_SCENE_38_LOCK_CLICK, CMP_LOCK);
    EXPECT_TRUE(Bit(38, BIT_LOCK_OPEN));
    EXPECT_EQ(Record(46)->map_ho[0], 1);
    EXPECT_FALSE(Enabled(kBox, ITEM_HORSESHOE));
    RunFor(0.6);
    EXPECT_TRUE(Enabled(kBox, ITEM_HORSESHOE));
    PostClick(EV_SCENE_38_TAKE_HORSESHOE, kBox, ITEM_HORSESHOE);
    EXPECT_TRUE(Bit(38, BIT_HORSESHOE_TAKEN));
    Step();
    const int first = archerFirst ? CMP_ARCHER_PLACE : CMP_HORSE_PLACE;
    const int second = archerFirst ? CMP_HORSE_PLACE : CMP_ARCHER_PLACE;
    auto place = [&](int spot) {
      Use(spot == CMP_ARCHER_PLACE ? ITEM_ARCHER : ITEM_HORSE,
          spot == CMP_ARCHER_PLACE ? EV_SCENE_38_ARCHER_PLACE_CLICK : EV_SCENE_38_HORSE_PLACE_CLICK, spot);
    };
    ASSERT_TRUE(Enabled(kBox, first));
    place(first);
    EXPECT_FALSE(Bit(38, BIT_BOX_DONE));
    place(second);
    EXPECT_TRUE(Bit(38, BIT_BOX_DONE)) << archerFirst;
    EXPECT_EQ(Record(38)->map_minigame[0], 0);
    RunFor(0.6);
    EXPECT_TRUE(Enabled(kBox, ITEM_SAGITTARIUS)) << archerFirst;
    PostClick(EV_SCENE_38_TAKE_SAGITTARIUS, kBox, ITEM_SAGITTARIUS);
    EXPECT_TRUE(Bit(38, BIT_SAGITTARIUS_TAKEN));
    EXPECT_FALSE(Enabled(kRoom, CMP_BOX));
    EXPECT_EQ(scenetest::g_shownCloseUp, -1);
    Leave();
  }
}

// The star opens the curiosities (hidden-object scene 65) again for the
// archer's hunt: a passed record opens, and a hunt under way keeps its finds.
TEST_F(Scene38Test, TheStarOpensTheCuriositiesAgainKeepingAHuntUnderWay) {
  for (bool underWay : {false, true}) {
    SCOPED_TRACE(underWay ? "a hunt under way" : "the first hunt over");
    Record(38)->bits = 0;
    cSceneState& curiosities = *Record(65);
    curiosities = cSceneState{};
    curiosities.passed = !underWay;
    if (underWay) curiosities.activeItems = {17, 8};
    const std::vector<int> listed = curiosities.activeItems;
    Enter();
    PostClick(EV_SCENE_38_OPEN_BOX_ZOOM, kRoom, CMP_BOX, CHAN_HELD_ITEM);
    Use(ITEM_STAR, EV_SCENE_38_LOCK_CLICK, CMP_LOCK);
    EXPECT_FALSE(curiosities.passed);
    EXPECT_EQ(curiosities.activeItems, listed);
    Leave();
  }
}

// Under the shut lid the figures' places take nothing; the star opens the
// lid half a second after its click, and the places open once the
// horseshoe is taken.
TEST_F(Scene38Test, TheLidOpensAfterTheStarAndThePlacesWaitForTheHorseshoe) {
  Enter();
  PostClick(EV_SCENE_38_OPEN_BOX_ZOOM, kRoom, CMP_BOX, CHAN_HELD_ITEM);
  Hold(ITEM_ARCHER);
  ClickOn(kBox, CMP_ARCHER_PLACE);
  Drop();
  EXPECT_FALSE(Bit(38, BIT_ARCHER_PLACED));
  EXPECT_FALSE(Enabled(kBox, CMP_HORSE_PLACE) || Enabled(kBox, CMP_ARCHER_PLACE));

  Use(ITEM_STAR, EV_SCENE_38_LOCK_CLICK, CMP_LOCK);
  RunFor(0.3);
  EXPECT_TRUE(Shown(kBox, CMP_LID_CLOSED) && !Shown(kBox, CMP_LID_OPEN));
  EXPECT_FALSE(Shown(kBox, ITEM_HORSESHOE));
  EXPECT_TRUE(RunUntil(EV_SCENE_38_OPEN_LID, 0.3));
  RunFor(0.3);
  EXPECT_TRUE(Shown(kBox, CMP_LID_OPEN));
  EXPECT_FLOAT_EQ(Alpha(kBox, CMP_LID_OPEN), 1.0f);
  EXPECT_TRUE(Enabled(kBox, ITEM_HORSESHOE));
  EXPECT_FALSE(Enabled(kBox, CMP_HORSE_PLACE) || Enabled(kBox, CMP_ARCHER_PLACE));

  PostClick(EV_SCENE_38_TAKE_HORSESHOE, kBox, ITEM_HORSESHOE);
  Step();
  EXPECT_TRUE(Enabled(kBox, CMP_HORSE_PLACE) && Enabled(kBox, CMP_ARCHER_PLACE));
}

TEST_F(Scene38Test, EveryHintPointsAtThePageUntilItIsTaken) {
  Enter();
  profile->foundInvObjects = {ITEM_STAR};
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, 0.25f);
  PostClick(EV_SCENE_38_OPEN_BOX_ZOOM, kRoom, CMP_BOX, CHAN_HELD_ITEM);
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, 0.25f);  // even inside the box
  gui->ShowMenu(MENU_DOCUMENT_CLOSEUP);
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, 0.25f);  // or over any other menu
  gui->HideMenu(MENU_DOCUMENT_CLOSEUP);
  SetSceneBit(38, BIT_BOX_DONE);
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, 0.0f);   // the lock
}
