// Hidden-object scene 95, the archery stall, on the real GUI manager and
// the virtual clock: the hunt chosen by the reward id, a hunt kept across
// visits, the bag's click that keeps the objects in it from the same click,
// the dye, map and bow chains on carried pieces, finds recorded only when
// accepted, and the end with its reward that keeps the carousel's marker.
#include "game/scenes/bonus_first/cScene95.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/state/CursorEvents.h"
#include "platform/system/Random.h"
#include "tests/game/scenes/HOSceneTest.h"

using namespace scene95;

namespace {

constexpr int kRoom = MENU_SCENE_95;
constexpr Vec2 kOverTheBag{-0.42f, -0.04f};
constexpr Vec2 kOverTheMap{-0.42f, 0.18f};
constexpr Vec2 kOverThePaper{-0.40f, 0.10f};
constexpr Vec2 kOverTheBow{0.40f, 0.40f};
constexpr Vec2 kElsewhere{0.0f, 0.30f};
constexpr Vec2 kOnTheCodeSlide{-0.31f, -0.01f};  // inside the closed bag's hot spot too
constexpr Vec2 kOnThePaper{-0.075f, 0.05f};

const char* const kPicturesClicked[] = {
    "cup_and_ball", "french_curve",  "straw_bale",  "toy_train", "torch",       "ships_wheel", "horse_cloth",
    "alarm_clock",  "belt",          "weight",      "spurs",     "honey_dipper", "fishing_rod", "playing_cards",
    "tuning_fork",  "ink_bottle",    "hula_hoop",   "yoyo",      "medal",       "horse_comb",  "monocle",
    "picture_frame", "lance",        "balloon",     "rifle",     "bag_code_slide", "bag_stethoscope", "purple_dye",
    "paper_map",    "bullseye",      "red_bottle",  "red_dye",   "blue_bottle", "blue_dye",    "paper_full",
    "paper_scene",  "pencil_full",   "pencil_scene", "arrow_free", "arrow_scene"};

}  // namespace

class Scene95Test : public HOSceneTest<cScene95> {
 protected:
  void SetUp() override {
    HOSceneTest::SetUp();
    plat::SeedRand(95);
    MakeMapMarkers(4);
    Record(LOCATION)->map_ho = {1};
    gui->CreateMenu(MENU_FLAG_HO_FIND);
    for (const char* name : kPicturesClicked) WritePicture(std::string("data/ce/scene95/") + name + ".png");
  }
  void OpenBag() {
    Click(kOverTheBag);
    RunFor(0.2);
  }
  void PourBoth() {
    OpenBag();
    Carry(SpotOf(kRoom, CMP_RED_SPOT), kOverTheBag);
    RunFor(1.5);
    Carry(SpotOf(kRoom, CMP_BLUE_SPOT), kOverTheBag);
    RunFor(1.5);
  }
  void TraceTheMap() {
    Carry(SpotOf(kRoom, CMP_PAPER_SPOT), kOverTheMap);
    RunFor(0.3);
    Carry(SpotOf(kRoom, CMP_PENCIL_SPOT), kOverThePaper);
    RunFor(2.0);
  }
};

TEST_F(Scene95Test, TheRewardChoosesTheHuntAndItsThreeObjectsAlwaysDrawn) {
  const struct {
    int reward;
    std::set<int> forced;
    std::set<int> stepsOn, stepsOff;  // the other hunt's chains take no clicks
  } hunts[] = {
      {ITEM_RIFLE, {OBJ_RIFLE, OBJ_PURPLE_DYE, OBJ_PAPER_MAP}, {CMP_RED_SPOT, CMP_BLUE_SPOT, CMP_PAPER_SPOT},
       {CMP_ARROW_SPOT, OBJ_STETHOSCOPE}},
      {ITEM_CODE_SLIDE, {OBJ_CODE_SLIDE, OBJ_STETHOSCOPE, OBJ_BULLSEYE}, {CMP_ARROW_SPOT, OBJ_STETHOSCOPE},
       {CMP_RED_SPOT, CMP_BLUE_SPOT, CMP_PAPER_SPOT}},
      {-1, {OBJ_CODE_SLIDE, OBJ_STETHOSCOPE, OBJ_BULLSEYE}, {CMP_ARROW_SPOT}, {CMP_RED_SPOT}},
  };
  for (const auto& h : hunts) {
    *Record() = cSceneState{};
    EnterHunt(h.reward);
    const std::set<int> listed = SceneFixture::Listed(scene.hoManager);
    EXPECT_EQ(listed.size(), 12u);
    for (int id : listed) EXPECT_EQ(scene.hoManager.FindObject(id)->GetGroup(), h.reward == ITEM_RIFLE ? 0 : 1) << id;
    for (int id : h.forced) EXPECT_TRUE(listed.count(id)) << id;
    for (int id : h.stepsOn) EXPECT_TRUE(Enabled(kRoom, id)) << id;
    for (int id : h.stepsOff) EXPECT_FALSE(Enabled(kRoom, id)) << id;
    Leave();
  }
}

// Three finds, a visit away, and the same hunt goes on: what was found
// stays away, the other hunt's objects stay in the picture and find nothing.
TEST_F(Scene95Test, AHuntGoesOnWhereItWasLeft) {
  EnterHunt(ITEM_RIFLE);
  std::vector<int> found;
  for (int id = OBJ_FIRST; id <= OBJ_LAST && found.size() < 3; ++id)
    if (Listed(id)) {
      FindAt(CentreOf(kRoom, id));
      found.push_back(id);
    }
  for (int id : found) EXPECT_FALSE(Listed(id)) << id;
  Revisit();
  EXPECT_EQ(scene.hoManager.GetActiveCount(), 9);
  for (int id : found) {
    EXPECT_FALSE(Listed(id));
    EXPECT_FALSE(Shown(kRoom, id));
  }
  EXPECT_TRUE(Shown(kRoom, OBJ_FIRST));  // the cup and ball, of the other hunt
  Posted().clear();
  FindAt(CentreOf(kRoom, OBJ_FIRST));
  EXPECT_FALSE(WasPosted(EV_HO_OBJECT_FOUND));
}

// After a restart the hunt, the open bag and the dye poured are read back
// from the profile's file.
TEST_F(Scene95Test, AHuntAndItsStepsSurviveARestart) {
  EnterHunt(ITEM_RIFLE);
  OpenBag();
  Carry(SpotOf(kRoom, CMP_RED_SPOT), kOverTheBag);
  RunFor(1.5);
  int found = -1;
  for (int id = OBJ_FIRST; id <= OBJ_LAST && found < 0; ++id)
    if (Listed(id)) found = id;
  FindAt(CentreOf(kRoom, found));
  const std::set<int> listed = SceneFixture::Listed(scene.hoManager);
  Restart();
  EXPECT_EQ(SceneFixture::Listed(scene.hoManager), listed);
  EXPECT_FALSE(Shown(kRoom, found));
  EXPECT_TRUE(Shown(kRoom, CMP_BAG_OPEN));
  EXPECT_FALSE(Shown(kRoom, CMP_RED_BOTTLE));
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_BAG_RED_DYE), 1.0f);
  EXPECT_FLOAT_EQ(HintOf(OBJ_PURPLE_DYE).x, 0.6247f);
}

// The closed bag's click keeps the code slide in it from the same click;
// once open, the next click finds it.
TEST_F(Scene95Test, TheBagOpensBeforeWhatLiesInItCanBeFound) {
  EnterHunt(ITEM_CODE_SLIDE);
  Click(kOnTheCodeSlide);
  Step();
  EXPECT_TRUE(Bit(BIT_BAG_OPEN));
  EXPECT_TRUE(Shown(kRoom, CMP_BAG_OPEN));
  EXPECT_TRUE(Listed(OBJ_CODE_SLIDE));
  RunFor(0.2);
  FindAt(kOnTheCodeSlide);
  EXPECT_FALSE(Listed(OBJ_CODE_SLIDE));
  Revisit();
  EXPECT_FALSE(Shown(kRoom, CMP_BAG_CLOSED));
  EXPECT_FALSE(Enabled(kRoom, CMP_BAG_SPOT));
}

// Red then blue, or blue then red: each bottle refused by the closed bag
// glides home and can be taken again; poured, the purple dye's hint leads
// to the bottle still missing, and both make the purple dye to find.
TEST_F(Scene95Test, BothDyesInTheOpenBagMakeThePurpleDye) {
  const struct {
    int first, second;
    Vec2 hintBetween;
  } orders[] = {{CMP_RED_SPOT, CMP_BLUE_SPOT, {0.6247f, 0.0173f}}, {CMP_BLUE_SPOT, CMP_RED_SPOT, {-0.5796f, 0.2624f}}};
  for (const auto& o : orders) {
    *Record() = cSceneState{};
    EnterHunt(ITEM_RIFLE);
    Carry(SpotOf(kRoom, o.first), kOverTheBag);  // the bag still closed
    EXPECT_FALSE(Enabled(kRoom, o.first));
    RunFor(0.25);
    EXPECT_TRUE(Enabled(kRoom, o.first));
    EXPECT_FALSE(Bit(BIT_RED_POURED) || Bit(BIT_BLUE_POURED));
    OpenBag();
    Posted().clear();
    Carry(SpotOf(kRoom, o.first), kOverTheBag);
    RunFor(1.5);
    EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
    EXPECT_FLOAT_EQ(HintOf(OBJ_PURPLE_DYE).x, o.hintBetween.x);
    EXPECT_FALSE(Enabled(kRoom, OBJ_PURPLE_DYE));
    Carry(SpotOf(kRoom, o.second), kOverTheBag);
    RunFor(1.5);
    EXPECT_TRUE(Bit(BIT_RED_POURED) && Bit(BIT_BLUE_POURED));
    EXPECT_TRUE(Enabled(kRoom, OBJ_PURPLE_DYE));
    EXPECT_FLOAT_EQ(HintOf(OBJ_PURPLE_DYE).x, -0.4323f);
    FindAt(SpotOf(kRoom, OBJ_PURPLE_DYE));
    EXPECT_FALSE(Listed(OBJ_PURPLE_DYE));
    EXPECT_TRUE(Bit(BIT_PURPLE_DYE_FOUND));
    Leave();
  }
}

// A last click that the find refuses (too soon after an action, or while
// another find is taken) records nothing: the object stays listed, a visit
// later shows it again, and its click finds it then.
TEST_F(Scene95Test, ARefusedFindOfAChainsObjectIsNeverLost) {
  EnterHunt(ITEM_RIFLE);
  PourBoth();
  gui->ShowMenu(MENU_FLAG_HO_FIND);  // another find still being taken
  PostClick(EV_SCENE_95_PURPLE_DYE_CLICKED, kRoom, OBJ_PURPLE_DYE);
  Step();
  EXPECT_TRUE(Shown(kRoom, OBJ_PURPLE_DYE));
  EXPECT_FALSE(Bit(BIT_PURPLE_DYE_FOUND));
  EXPECT_TRUE(Listed(OBJ_PURPLE_DYE));
  gui->HideMenu(MENU_FLAG_HO_FIND);
  Revisit();
  EXPECT_TRUE(Enabled(kRoom, OBJ_PURPLE_DYE));
  EXPECT_TRUE(Shown(kRoom, CMP_BAG_PURPLE_DYE));
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_BAG_PURPLE_DYE), 1.0f);
  FindAt(SpotOf(kRoom, OBJ_PURPLE_DYE));
  EXPECT_FALSE(Listed(OBJ_PURPLE_DYE));
}

// The paper on the map, the pencil over it: sixteen strokes in 1.6 s, then
// the copy is found. A visit left in the middle of the tracing finds the
// copy made.
TEST_F(Scene95Test, ThePaperAndThePencilTraceTheMap) {
  EnterHunt(ITEM_RIFLE);
  EXPECT_FALSE(Enabled(kRoom, CMP_PENCIL_SPOT));
  Carry(SpotOf(kRoom, CMP_PAPER_SPOT), kElsewhere);
  RunFor(0.3);
  EXPECT_FALSE(Bit(BIT_PAPER_LAID));
  EXPECT_TRUE(Shown(kRoom, CMP_PAPER));
  Carry(SpotOf(kRoom, CMP_PAPER_SPOT), kOverTheMap);
  EXPECT_TRUE(Bit(BIT_PAPER_LAID));
  EXPECT_TRUE(Enabled(kRoom, CMP_PENCIL_SPOT));
  EXPECT_FLOAT_EQ(HintOf(OBJ_PAPER_MAP).x, 0.6698f);
  RunFor(0.3);
  Carry(SpotOf(kRoom, CMP_PENCIL_SPOT), kOverThePaper);
  EXPECT_TRUE(Bit(BIT_MAP_TRACED));
  EXPECT_FALSE(Enabled(kRoom, OBJ_PAPER_MAP));
  RunFor(0.5);
  Revisit();
  EXPECT_TRUE(Enabled(kRoom, OBJ_PAPER_MAP));
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_MAP_TRACED), 1.0f);
  EXPECT_FALSE(Shown(kRoom, CMP_PENCIL));
  EXPECT_FLOAT_EQ(HintOf(OBJ_PAPER_MAP).x, -0.4097f);
  Leave();
  *Record() = cSceneState{};
  EnterHunt(ITEM_RIFLE);
  TraceTheMap();
  EXPECT_TRUE(Enabled(kRoom, OBJ_PAPER_MAP));
  FindAt(SpotOf(kRoom, OBJ_PAPER_MAP));
  EXPECT_TRUE(Bit(BIT_PAPER_MAP_FOUND));
  EXPECT_FALSE(Listed(OBJ_PAPER_MAP));
}

// A piece carried down onto the interface's panel is let go at once and
// goes home: no target reaches that low.
TEST_F(Scene95Test, APieceCarriedOntoThePanelGoesHome) {
  EnterHunt(ITEM_RIFLE);
  Click(SpotOf(kRoom, CMP_PAPER_SPOT));
  Click(kOnThePaper);
  Step();
  EXPECT_TRUE(scene.IsBusy());
  PointAt(Vec2(-0.42f, -0.45f));
  Step();
  RunFor(0.3);
  EXPECT_FALSE(scene.IsBusy());
  EXPECT_TRUE(Shown(kRoom, CMP_PAPER));
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
  EXPECT_FALSE(Bit(BIT_PAPER_LAID));
}

// The arrow on the bow: drawn, released and shot into the target, the bend
// always a number; the bullseye shows and is found. A shot cut off by
// leaving shows the resting arrow again, to be set on the bow anew.
TEST_F(Scene95Test, TheArrowOnTheBowHitsTheBullseye) {
  EnterHunt(ITEM_CODE_SLIDE);
  Carry(SpotOf(kRoom, CMP_ARROW_SPOT), kOverTheBow);
  RunFor(0.3);
  EXPECT_EQ(scene.GetBowState(), 1);
  Revisit();
  EXPECT_TRUE(Shown(kRoom, CMP_ARROW));
  EXPECT_TRUE(Enabled(kRoom, CMP_ARROW_SPOT));
  EXPECT_EQ(scene.GetBowState(), 0);
  Carry(SpotOf(kRoom, CMP_ARROW_SPOT), kOverTheBow);
  // Frames of 35 ms: the last releasing frame bends the bow a little past
  // its rest, where the tips lie farther apart than the string is long.
  for (int frame = 0; frame < 60 && !Bit(BIT_ARROW_HIT); ++frame) {
    Step(0.035);
    for (int id : {CMP_STRING_TOP, CMP_STRING_BOTTOM, CMP_BOW_TOP, CMP_BOW_BOTTOM}) {
      ASSERT_TRUE(std::isfinite(Component(kRoom, id)->GetState().angle)) << id;
      ASSERT_TRUE(std::isfinite(CentreOf(kRoom, CMP_ARROW_CARRIED).x));
    }
  }
  EXPECT_TRUE(Bit(BIT_ARROW_HIT));
  EXPECT_FALSE(Shown(kRoom, CMP_TARGET));
  EXPECT_TRUE(Shown(kRoom, OBJ_BULLSEYE));
  EXPECT_FLOAT_EQ(HintOf(OBJ_BULLSEYE).x, -0.6803f);
  RunFor(0.2);
  FindAt(SpotOf(kRoom, OBJ_BULLSEYE));
  EXPECT_TRUE(Bit(BIT_BULLSEYE_FOUND));
  Revisit();
  EXPECT_FALSE(Shown(kRoom, OBJ_BULLSEYE));
  EXPECT_FALSE(Shown(kRoom, CMP_BOW_TOP));
  EXPECT_FALSE(Enabled(kRoom, CMP_ARROW_SPOT));
}

// The last flight ends the hunt: passed, the lists emptied, the record's
// reward shown, the carousel's entrance still marked; the next visit draws
// the hunt that the reward id then chooses.
TEST_F(Scene95Test, TheLastFlightEndsTheHuntWithTheRewardAndKeepsTheMarker) {
  EnterHunt(ITEM_RIFLE);
  for (int id : SceneFixture::Listed(scene.hoManager))
    if (id != OBJ_PURPLE_DYE && id != OBJ_PAPER_MAP) FindAt(CentreOf(kRoom, id));
  PourBoth();
  FindAt(SpotOf(kRoom, OBJ_PURPLE_DYE));
  TraceTheMap();
  FindAt(SpotOf(kRoom, OBJ_PAPER_MAP));
  ASSERT_EQ(scene.hoManager.GetActiveCount(), 0);
  scenetest::g_rewardItem = -1;
  LastFlightLands(OBJ_PAPER_MAP);
  EXPECT_TRUE(profile->IsScenePassed(95));
  EXPECT_EQ(scenetest::g_rewardItem, ITEM_RIFLE);
  EXPECT_EQ(Record(LOCATION)->map_ho[0], 1);
  Leave();
  Record()->rewardid = ITEM_CODE_SLIDE;
  Enter();
  EXPECT_TRUE(Listed(OBJ_BULLSEYE));
  EXPECT_EQ(scene.hoManager.GetActiveCount(), 12);
}

// With no hint left the request gets no answer; with one, the hint
// button's request goes on to the list.
TEST_F(Scene95Test, AHintIsAnsweredOnlyWhileOneIsLeft) {
  EnterHunt(ITEM_RIFLE);
  profile->hints = 0;
  Posted().clear();
  PostClick(EV_HINT_REQUEST, kRoom, CMP_BAG_SPOT);  // any component below 100 asks as the hint button
  EXPECT_FALSE(WasPosted(EV_HO_HINT_PICK));
  profile->hints = 3;
  PostClick(EV_HINT_REQUEST, kRoom, CMP_BAG_SPOT);
  EXPECT_TRUE(WasPosted(EV_HO_HINT_PICK));
  EXPECT_FALSE(WasPosted(EV_HINT_ANSWER));
}
