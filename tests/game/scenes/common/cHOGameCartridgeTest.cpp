// The hidden-object base on the scene frame: the game chosen by the reward
// id and kept from its first find, the find and its guards, objects found
// in steps, click shielding, the rules' game and list conditions, hints,
// and the end of a game with its reward.
#include "game/scenes/common/cHOGameCartridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/state/SceneEvents.h"
#include "game/state/cHOPanelDesc.h"
#include "platform/system/Random.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

enum : int {
  kMenu = 990400,
  kHost = 1,
  kRecord = 60,
  EV_STEP_OBJECT_CLICKED = 990401,
  EV_UNSHIELD = 990402,
  // Objects: game 0 draws four of 1 to 6 (1 always); game 1 (reward 5)
  // draws three of 11 to 14 (13 and 14 always).
  OBJ_TOP = 1,          // shields 2 and 3 below it
  OBJ_SELF_FOUND = 14,  // found by itself once its steps are done (bit 3)
  OBJ_STEPPED = 13,     // found by a click of its own; taken: bit 4
  CMP_STEP_OF_13 = 40,  // takes no click while 13 is not to find
  CMP_GAME_0_ONLY = 41,
  BIT_READY = 3,
  BIT_TAKEN = 4,
  REWARD_GAME_1 = 5,
};

constexpr const wchar_t* kFrames[] = {L"object.png", L"object.png"};
#define OBJECT(id, group, x) HOObject(id, group, L"object.png", nullptr, L"key", CentreAt(x, 0.5f))
constexpr cBuildRow kRows[] = {
    cMenuRow{kMenu},
    OBJECT(3, 1, -0.8f), OBJECT(2, 1, -0.8f), OBJECT(1, 1, -0.8f),  // 1 on top of 2 on top of 3
    OBJECT(4, 1, -0.4f), OBJECT(5, 1, -0.2f), OBJECT(6, 1, 0.0f),
    OBJECT(11, 2, 0.2f),
    cFlipbookRow{.id = 12, .frames = kFrames, .duration = 1.0f, .at = CentreAt(0.4f, 0.5f)},
    HOObjectOf(12, 2, nullptr, L"key"),
    OBJECT(OBJ_STEPPED, 2, 0.6f).Click(EV_STEP_OBJECT_CLICKED).Highlighted(),
    OBJECT(OBJ_SELF_FOUND, 2, 0.8f).Flags(kHidden).HintAt(0.1f, 0.2f),
    cPictureRow{.id = CMP_STEP_OF_13, .picture = L"object.png", .at = CentreAt(0.6f, -0.2f)},
    cPictureRow{.id = CMP_GAME_0_ONLY, .picture = L"object.png", .at = CentreAt(0.8f, -0.2f)},
};
#undef OBJECT

constexpr cEffect kShowSelfFound[] = {Show(kMenu, OBJ_SELF_FOUND)};
constexpr cEffect kHideTaken[] = {Hide(kMenu, OBJ_STEPPED)};
constexpr cEffect kNoStep[] = {Disable(kMenu, CMP_STEP_OF_13)};
constexpr cEffect kGame0Only[] = {Hide(kMenu, CMP_GAME_0_ONLY)};
constexpr cBitRule kRules[] = {
    {IsSet(BIT_READY), Listed(OBJ_SELF_FOUND), kShowSelfFound},
    {IsSet(BIT_TAKEN), {}, kHideTaken},
    {NotListed(OBJ_STEPPED), {}, kNoStep},
    {InGame(1), {}, kGame0Only},
};

constexpr cScenePicture kPictures[] = {{L"object.png"}};
constexpr cSceneValues kValues{.scene = kRecord, .location = kHost, .mainMenu = kMenu, .backTarget = 110062,
                               .hiddenObjectBack = true, .folder = L"data/scenetestho/", .hasTexts = false,
                               .sourceName = "cHOTestScene", .pictures = kPictures, .rows = kRows,
                               .rules = kRules};

constexpr cHOGameRow kGames[] = {
    {.group = 1, .forced = {OBJ_TOP}, .count = 4},
    {.reward = REWARD_GAME_1, .group = 2, .forced = {OBJ_STEPPED, OBJ_SELF_FOUND}, .count = 3},
};
constexpr cHOStepRow kSteps[] = {
    {.object = OBJ_SELF_FOUND, .readyBit = BIT_READY, .selfFind = true},
    {.object = OBJ_STEPPED, .doneBit = BIT_TAKEN},
};
constexpr cHOShieldRow kShields[] = {{OBJ_TOP, {2, 3}}};
constexpr cHOValues kHO{.host = kHost, .games = kGames, .steps = kSteps, .shields = kShields,
                        .unshieldEvent = EV_UNSHIELD};
constexpr cHOValues kKeepsMarker{.host = kHost, .clearsHostMarker = false, .games = kGames};
// The same two games owed: the first gives item 900 once bit 5 of record 8
// is set, the second item 901 once bit 6 of record 9 is.
enum : int { kOpenerRecord = 8, kOpenerBit = 5, kLaterRecord = 9, kLaterBit = 6, kFirstItem = 900, kSecondItem = 901 };
constexpr cHOGameRow kOwed[] = {
    {.reward = kFirstItem, .group = 1, .forced = {OBJ_TOP}, .count = 4,
     .opens = IsSet(cSceneBit{kOpenerRecord, kOpenerBit})},
    {.reward = kSecondItem, .group = 2, .forced = {OBJ_STEPPED, OBJ_SELF_FOUND}, .count = 3,
     .opens = IsSet(cSceneBit{kLaterRecord, kLaterBit})},
};
constexpr cHOValues kOwedHO{.host = kHost, .games = kOwed, .owedGames = true, .steps = kSteps};

class cTestHOScene : public cHOGameCartridge {
 public:
  explicit cTestHOScene(const cHOValues& ho = kHO);
  using cHOGameCartridge::FindObject;
  using cHOGameCartridge::ObjectReady;
  bool mayFind = true;
  std::vector<int> found;
  bool unloaded = false;

 protected:
  bool MayFind(iGUIComponent*) override { return mayFind; }
  void OnFound(int id) override { found.push_back(id); }
  void UnloadGame() override { unloaded = true; }

 private:
  static const cHandlerRow kHandlers[];
  void StepObjectClicked(const cEvent& e) { OfferFind(e.Sender(), e.desc); }
};

const cHandlerRow cTestHOScene::kHandlers[] = {On(EV_STEP_OBJECT_CLICKED, &cTestHOScene::StepObjectClicked)};
cTestHOScene::cTestHOScene(const cHOValues& ho) : cHOGameCartridge(kValues, ho, kHandlers) {}

class cHOGameCartridgeTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    plat::SeedRand(7);
    WritePicture("data/scenetestho/object.png", 64, 64);
    MakeMapMarkers(1);
    profile->GetSceneState(kHost)->map_ho = {1};
    for (int menu : {MENU_FLAG_HO_FIND, MENU_FLAG_FOUND_EFFECT}) gui->CreateMenu(menu);
  }
  void EnterGame(int reward = -1) {
    Record()->rewardid = reward;
    Enter(scene);
    Step();
  }
  void LeaveGame() {
    Leave();
    gui->HideAllMenus();
  }
  cSceneState* Record() { return profile->GetSceneState(kRecord); }
  bool Bit(int bit) { return BitOf(kRecord, bit); }
  // A click on an object through the menu's hit test, then the interface's
  // find flag cleared.
  void ClickObject(int id) {
    Click(CentreOf(kMenu, id));
    gui->HideMenu(MENU_FLAG_HO_FIND);
    Step();
  }
  void Request(iGUIComponent* from) {
    Posted().clear();
    scene.OnEvent(EV_HINT_REQUEST, from, -1);
  }

  cTestHOScene scene;
};

TEST_F(cHOGameCartridgeTest, TheRewardIdChoosesTheGameWhichTheRecordKeepsFromItsFirstFind) {
  const struct {
    int reward;
    int game;
    std::set<int> group;
    std::set<int> forced;
  } games[] = {{REWARD_GAME_1, 1, {11, 12, 13, 14}, {13, 14}}, {-1, 0, {1, 2, 3, 4, 5, 6}, {1}}};
  for (const auto& g : games) {
    *Record() = cSceneState{};
    EnterGame(g.reward);
    EXPECT_EQ(scene.GetGame(), g.game);
    ASSERT_NE(scene.hoManager.FindObject(12), nullptr) << "the flip-book's object";
    EXPECT_EQ(scene.hoManager.FindObject(12)->GetGroup(), 2);
    const std::set<int> listed = Listed(scene.hoManager);
    for (int id : listed) EXPECT_TRUE(g.group.count(id)) << id;
    for (int id : g.forced) EXPECT_TRUE(listed.count(id)) << id;
    EXPECT_TRUE(WasPosted(EV_SHOW_HO_LIST));
    EXPECT_TRUE(Record()->activeItems.empty()) << "not kept before a find";
    LeaveGame();
  }

  EnterGame();
  ClickObject(OBJ_TOP);
  const std::set<int> left = Listed(scene.hoManager);
  ASSERT_EQ(left.size(), 3u);
  LeaveGame();
  EnterGame();
  EXPECT_EQ(Listed(scene.hoManager), left);
  EXPECT_FALSE(Shown(kMenu, OBJ_TOP));
  EXPECT_FALSE(Enabled(kMenu, OBJ_TOP));
}

// Every guard refuses the click and leaves the object on the list.
TEST_F(cHOGameCartridgeTest, AFindIsRefusedByEachGuardAndTakenOtherwise) {
  EnterGame();
  const int object = *Listed(scene.hoManager).rbegin();  // not the top one: no shielding here
  const struct {
    const char* what;
    std::function<void()> block, unblock;
  } guards[] = {
      {"the find flag", [&] { gui->ShowMenu(MENU_FLAG_HO_FIND); }, [&] { gui->HideMenu(MENU_FLAG_HO_FIND); }},
      {"a flight", [&] { gui->ShowMenu(MENU_FLAG_FOUND_EFFECT); }, [&] { gui->HideMenu(MENU_FLAG_FOUND_EFFECT); }},
      {"the back zone", [&] { Post(107035); }, [&] { cEventManager::GetInstance().ClearFrameLog(); }},
      {"the scene", [&] { scene.mayFind = false; }, [&] { scene.mayFind = true; }},
  };
  for (const auto& g : guards) {
    g.block();
    Post(EV_HO_OBJECT_CLICKED, Component(kMenu, object));
    EXPECT_TRUE(scene.hoManager.IsActive(object)) << g.what;
    g.unblock();
  }
  Post(EV_HO_OBJECT_CLICKED, Component(kMenu, 12));  // not in this game
  EXPECT_TRUE(scene.found.empty());

  Posted().clear();
  ClickObject(object);
  EXPECT_FALSE(scene.hoManager.IsActive(object));
  EXPECT_FALSE(Shown(kMenu, object));
  EXPECT_EQ(scene.found, std::vector<int>{object});
  ASSERT_TRUE(WasPosted(EV_HO_OBJECT_FOUND));
  EXPECT_EQ(Last(EV_HO_OBJECT_FOUND)->data, Component(kMenu, object));
  EXPECT_TRUE(WasPosted(EV_SET_HO_MANAGER));
  EXPECT_EQ(Record()->activeItems.size(), 3u);
}

// The top object's click keeps the two below it from the same click until
// the next queue pass; one that was disabled already stays disabled.
TEST_F(cHOGameCartridgeTest, AClickShieldsTheComponentsBelowForOnePass) {
  EnterGame();
  Component(kMenu, 3)->SetEnabled(false);
  const bool secondListed = scene.hoManager.IsActive(2);
  Click(CentreOf(kMenu, OBJ_TOP));
  EXPECT_FALSE(scene.hoManager.IsActive(OBJ_TOP));
  EXPECT_EQ(scene.hoManager.IsActive(2), secondListed) << "the same click found the one below";
  EXPECT_FALSE(Enabled(kMenu, 2));
  Step();
  EXPECT_TRUE(Enabled(kMenu, 2));
  EXPECT_FALSE(Enabled(kMenu, 3));
}

// A step object's doneBit stands for an accepted find only: a refused
// click leaves it clear, and a visit left before the last find was recorded
// clears it again, so the object shows and can be found.
TEST_F(cHOGameCartridgeTest, AStepObjectIsTakenOnlyByAnAcceptedFind) {
  EnterGame(REWARD_GAME_1);
  EXPECT_TRUE(Enabled(kMenu, CMP_STEP_OF_13)) << "13 is to find";
  scene.mayFind = false;
  Click(CentreOf(kMenu, OBJ_STEPPED));
  EXPECT_FALSE(Bit(BIT_TAKEN));
  EXPECT_TRUE(Shown(kMenu, OBJ_STEPPED));
  scene.mayFind = true;
  scene.ObjectReady(OBJ_SELF_FOUND);
  gui->HideMenu(MENU_FLAG_HO_FIND);
  for (int id : {11, 12}) ClickObject(id);  // one of them is listed
  // 13 is the last find: the record still lists it until the flight lands.
  ClickObject(OBJ_STEPPED);
  EXPECT_TRUE(Bit(BIT_TAKEN));
  ASSERT_EQ(Record()->activeItems, std::vector<int>{OBJ_STEPPED});

  LeaveGame();
  EnterGame(REWARD_GAME_1);
  EXPECT_FALSE(Bit(BIT_TAKEN));
  EXPECT_TRUE(Shown(kMenu, OBJ_STEPPED));
  ClickObject(OBJ_STEPPED);
  EXPECT_TRUE(Bit(BIT_TAKEN));
}

// An object found by itself is offered its find when its steps are done;
// refused, the offer stands until it is taken, in this visit or the next.
TEST_F(cHOGameCartridgeTest, AnObjectFoundByItselfIsOfferedUntilTaken) {
  EnterGame(REWARD_GAME_1);
  EXPECT_FALSE(Shown(kMenu, OBJ_SELF_FOUND));
  gui->ShowMenu(MENU_FLAG_FOUND_EFFECT);
  scene.ObjectReady(OBJ_SELF_FOUND);
  EXPECT_TRUE(Bit(BIT_READY));
  EXPECT_TRUE(Shown(kMenu, OBJ_SELF_FOUND)) << "the rule shows it while it is listed";
  RunFor(0.1);
  EXPECT_TRUE(scene.hoManager.IsActive(OBJ_SELF_FOUND));
  gui->HideMenu(MENU_FLAG_FOUND_EFFECT);
  Step();
  EXPECT_FALSE(scene.hoManager.IsActive(OBJ_SELF_FOUND));

  *Record() = cSceneState{};
  SetBitOf(kRecord, BIT_READY);
  LeaveGame();
  EnterGame(REWARD_GAME_1);
  EXPECT_FALSE(scene.hoManager.IsActive(OBJ_SELF_FOUND)) << "ready before the visit: found at its first frame";
}

TEST_F(cHOGameCartridgeTest, TheGameConditionOfTheRules) {
  EnterGame(REWARD_GAME_1);
  EXPECT_FALSE(Shown(kMenu, CMP_GAME_0_ONLY));
  LeaveGame();
  *Record() = cSceneState{};
  EnterGame();
  EXPECT_TRUE(Shown(kMenu, CMP_GAME_0_ONLY));
  EXPECT_FALSE(Enabled(kMenu, CMP_STEP_OF_13)) << "13 is not to find in game 0";
}

TEST_F(cHOGameCartridgeTest, TheLastFlightEndsTheGameWithTheRewardAndTheMarkerAsTheSceneSays) {
  for (bool keeps : {false, true}) {
    cTestHOScene other(kKeepsMarker);
    cTestHOScene& s = keeps ? other : scene;
    *Record() = cSceneState{};
    profile->GetSceneState(kHost)->map_ho = {1};
    Record()->rewardid = 77;
    Enter(s);
    Step();
    for (int id : Listed(s.hoManager)) ClickObject(id);
    ASSERT_EQ(s.hoManager.GetActiveCount(), 0);
    Posted().clear();
    LastFlightLands(OBJ_TOP);
    EXPECT_TRUE(profile->IsScenePassed(kRecord));
    EXPECT_EQ(profile->GetSceneState(kHost)->map_ho[0], keeps ? 1 : 0);
    EXPECT_TRUE(Record()->activeItems.empty());
    EXPECT_TRUE(WasPosted(EV_SAVE));
    EXPECT_EQ(scenetest::g_rewardItem, 77);
    LeaveGame();
    EXPECT_EQ(s.hoManager.GetObjectCount(), 0);
  }
  EXPECT_TRUE(scene.unloaded);
}

// Owed games: each is played while it is due and its reward not had, in
// row order, whatever the record's reward id says. A game under way goes on
// with its finds when the other falls due; its end leaves the scene open,
// its entrance marked, while the other is due, and the next visit plays it.
TEST_F(cHOGameCartridgeTest, OwedGamesArePlayedWhileDueAndNotHad) {
  cTestHOScene owed(kOwedHO);
  auto visit = [&] {
    Enter(owed);
    Step();
  };
  visit();
  EXPECT_EQ(owed.GetGame(), -1) << "nothing due";
  EXPECT_TRUE(profile->IsScenePassed(kRecord));
  LeaveGame();

  SetBitOf(kOpenerRecord, kOpenerBit);
  Record()->rewardid = kSecondItem;  // as a script of another room may write
  visit();
  EXPECT_EQ(owed.GetGame(), 0);
  EXPECT_EQ(Record()->rewardid, kFirstItem);
  EXPECT_FALSE(profile->IsScenePassed(kRecord));
  ClickObject(OBJ_TOP);
  const std::set<int> left = Listed(owed.hoManager);
  LeaveGame();

  SetBitOf(kLaterRecord, kLaterBit);
  Record()->rewardid = kSecondItem;
  visit();
  EXPECT_EQ(owed.GetGame(), 0) << "the game under way goes on";
  EXPECT_EQ(Listed(owed.hoManager), left);
  for (int id : left) ClickObject(id);
  LastFlightLands(OBJ_TOP);
  EXPECT_EQ(scenetest::g_rewardItem, kFirstItem);
  EXPECT_FALSE(profile->IsScenePassed(kRecord)) << "the second game is due";
  EXPECT_EQ(profile->GetSceneState(kHost)->map_ho[0], 1);
  LeaveGame();

  profile->AddFoundInvObject(kFirstItem);  // its reward tip closed
  visit();
  EXPECT_EQ(owed.GetGame(), 1);
  owed.ObjectReady(OBJ_SELF_FOUND);
  gui->HideMenu(MENU_FLAG_HO_FIND);
  for (int id : {11, 12})
    if (owed.hoManager.IsActive(id)) Find(kMenu, id);
  ClickObject(OBJ_STEPPED);
  EXPECT_EQ(Listed(owed.hoManager), std::set<int>{});
  LastFlightLands(OBJ_STEPPED);
  EXPECT_EQ(scenetest::g_rewardItem, kSecondItem);
  EXPECT_TRUE(profile->IsScenePassed(kRecord));
  EXPECT_EQ(profile->GetSceneState(kHost)->map_ho[0], 0);
  LeaveGame();
}

// ---------------------------------------------------------------- hints

class cHOHintTest : public cHOGameCartridgeTest {
 protected:
  void SetUp() override {
    cHOGameCartridgeTest::SetUp();
    scene.Load();
    // A set of two same-named cups besides the objects of the rows.
    for (int id : {20, 21}) {
      iGUIComponent* w = gui->AddWindow(kMenu)->Create(1, id, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
      scene.hoManager.AddObject(w, L"cup", L"cup", nullptr);
    }
    hintButton = gui->AddWindow(kMenu)->Create(1, 50, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
    listEntry = gui->AddWindow(kMenu)->Create(1, 150, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
    listEntry->SetInputChannel(20);
    profile->hints = 3;
    scene.hoManager.SelectActiveItems(2, 1, 20, -1, -1, true);
  }
  iGUIComponent* hintButton = nullptr;
  iGUIComponent* listEntry = nullptr;
};

TEST_F(cHOHintTest, TheHintButtonNamesTheLastSetOrLetsThePlayerPick) {
  const int single = scene.hoManager.FindActiveByMaster(20) == scene.hoManager.GetActive(0)
                         ? scene.hoManager.GetActive(1)->GetId()
                         : scene.hoManager.GetActive(0)->GetId();
  Request(hintButton);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_HO_HINT_PICK);
  EXPECT_EQ(Posted()[0].desc, -1);

  scene.hoManager.FoundObject(single);
  scene.hoManager.FoundObject(20);  // the set's copy still stands for it
  Request(hintButton);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].desc, 20);
}

// A list entry points at its set's object, whose hint point the interface
// shows; with the set found, or without a charge, or with nothing left to
// find, a request gets no answer at all.
TEST_F(cHOHintTest, AListEntryPointsAtItsSetAndARequestWithNothingToHintGetsNoAnswer) {
  Request(listEntry);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_HO_HINT_OBJECT);
  EXPECT_EQ(Posted()[0].data, scene.hoManager.FindObject(20));

  auto expectSilence = [&](iGUIComponent* from, const char* what) {
    Request(from);
    EXPECT_TRUE(Posted().empty()) << what;
  };
  profile->hints = 0;
  expectSilence(hintButton, "no charge left");
  profile->hints = 1;
  scene.hoManager.FoundObject(20);
  scene.hoManager.FoundObject(21);
  ASSERT_GT(scene.hoManager.GetActiveCount(), 0);
  expectSilence(listEntry, "the entry's set is found, others remain");
  while (scene.hoManager.GetActiveCount() > 0) scene.hoManager.FoundObject(scene.hoManager.GetActive(0)->GetId());
  expectSilence(hintButton, "nothing left to find");
  EXPECT_EQ(profile->hints, 1);
}

TEST_F(cHOHintTest, TheOtherEntryPointsNameObjects) {
  scene.hoManager.SelectActiveItems(3, 1, -1, -1, -1, true);
  std::set<void*> named;
  Posted().clear();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(scene.HandleHOEvent(EV_HO_HINT_CYCLE, nullptr, -1), EV_HO_HINT_CYCLE);
  for (const PostedEvent& e : Posted()) named.insert(e.data);
  EXPECT_EQ(named.size(), 3u);

  cHiddenObject* object = scene.hoManager.FindObject(4);
  struct Case {
    int id;
    void* data;
    size_t posts;
  } cases[] = {{EV_HO_HINT_AT, object, 1}, {EV_HO_HINT_AT_CHECKED, object, 1},
               {EV_HO_HINT_AT_CHECKED2, object, 1}, {EV_HO_HINT_AT, nullptr, 0},
               {EV_HO_HINT_AT_CHECKED, nullptr, 0}, {12345, object, 0}};
  for (const Case& c : cases) {
    Posted().clear();
    EXPECT_EQ(scene.HandleHOEvent(c.id, c.data, -1), c.id);
    ASSERT_EQ(Posted().size(), c.posts) << c.id;
    if (c.posts) {
      EXPECT_EQ(Posted()[0].data, object);
    }
  }
  EXPECT_NE(log.Text().find("cHOGameCartridge, on line:37"), std::string::npos);

  scene.hoManager.ClearSelection();
  Posted().clear();
  scene.HandleHOEvent(EV_HO_HINT_NEXT, nullptr, -1);
  scene.HandleHOEvent(EV_HO_HINT_TARGET, nullptr, -1);
  EXPECT_TRUE(Posted().empty());
}

}  // namespace
