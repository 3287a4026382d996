// The standard slots of the scene frame, seen through a small scene built
// on it: what each slot posts, shows, cancels and restores.
#include "game/scenes/common/cSceneCartridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "game/state/cFlagBinding.h"
#include "game/state/cIntPair.h"
#include "engine/gui/cHotlink.h"
#include "game/state/SceneEvents.h"
#include "game/scenes/common/SceneFiles.h"
#include "game/scenes/common/SceneFormulas.h"
#include "game/scenes/common/cJournalPage.h"
#include "game/scenes/common/cVictimView.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

// kMenu and kCloseUp are the two menus BuildMenus creates. kLight is a component inside kMenu, and
// the same pair of ids goes into TestValues as the radio light, so the two places must agree.
enum : int {
  kMenu = 990001,
  kCloseUp = 990002,
  kOwnDelayed = 990010,    // cancelled by Unload
  kOtherDelayed = 990011,  // left queued
  kLight = 21,
};

const cSceneSound kSounds[] = {{300, nullptr}, {301, L"301_L.ogg"}};
// The scene hands out a view of this array, not a copy: a test below compares the data pointers.
// The lists therefore have to outlive each scene that names them, which is why they stand at
// namespace scope.
const cScenePicture kPictures[] = {{L"back.png", nullptr}};
const int kCancel[] = {kOwnDelayed};
const int kHunts[] = {61, 62};

// The values are filled in once, on the first call, and shared by reference from then on. A test
// that needs other settings copies them and changes the copy, as kBlocks does.
const cSceneValues& TestValues() {
  static const cSceneValues values = [] {
    cSceneValues v;
    v.scene = 7;
    v.location = 5;
    v.mapPage = 3;
    v.mainMenu = kMenu;
    v.backTarget = 110070;
    v.ambience = 105000;
    v.leaveSound = 2;
    v.folder = L"data/scenetest/";
    v.sourceName = "cSceneTest";
    v.mapQueryLine = 77;
    v.firstVisitScript = L"data/scripts/test.xml";
    v.firstVisitHunts = kHunts;
    v.sounds = kSounds;
    v.pictures = kPictures;
    v.cancelOnUnload = kCancel;
    v.radioLightMenu = kMenu;
    v.radioLightComponent = kLight;
    return v;
  }();
  return values;
}

// The menu row comes first because it names the menu the page goes into; the tests look the page
// and its glint up in kMenu.
constexpr cBuildRow kPageRows[] = {
    cInMenuRow{kMenu},
    cJournalPageRow{.picture = L"back.png", .at = At(0.1f, 0.1f), .glintAt = {0.15f, 0.05f},
                    .large = L"data/journal/scene10a.png", .entry = 10},
};

// Opens up protected parts of the frame and records what the frame calls, so a test can tell a
// step the frame handled alone from one it passed on to the scene.
class cTestScene : public cSceneCartridge {
 public:
  cTestScene() : cSceneCartridge(TestValues()) {}
  using cSceneCartridge::LockInput;
  using cSceneCartridge::UnlockInput;
  using cSceneCartridge::texts;
  bool ShowVictimViewOnce() { return victim.ShowOnce(); }
  bool IsVictimPopupRunning() const { return victim.IsPopupRunning(); }
  int activations = 0;
  std::vector<int> handled;
  bool withExtras = false;  // a journal page and a victim view

 protected:
  // withExtras is read here, so it has to be set before the scene is loaded. The light starts
  // hidden, which lets the radio test see the event turn it on.
  void BuildMenus() override {
    CreateSceneMenu(kMenu);
    AddBackground(kMenu, 10, L"back.png");
    AddPicture(kMenu, kLight, L"back.png", Vec2(0, 0))->SetVisible(false);
    CreateSceneMenu(kCloseUp);
    if (!withExtras) return;
    Build(kPageRows);
    victim.Build();
  }
  void ActivateScene() override { ++activations; }
  // Records ids in order of arrival. An id absent from this list after OnEvent was answered by the
  // frame or one of its helpers.
  void HandleEvent(int id, void*, int) override { handled.push_back(id); }

 private:
  cJournalPage journal{*this};
  cVictimView victim{*this, {}};
};

class SceneFrameTest : public SceneFixture {
 protected:
  // The files must exist before Load reads them. The script's one record gives scene 60 the reward
  // 1000, a value the first-visit test can later recognise.
  void SetUp() override {
    SceneFixture::SetUp();
    WriteText("data/scenetest/text.txt", L"help=Turn it^twice\nhint0=Not yet\n");
    WritePicture("data/scenetest/back.png");
    WriteData("data/scripts/test.xml",
              "<profilestate><record><index>60</index><rewardid>1000</rewardid></record></profilestate>");
  }
  cTestScene scene;
};

TEST_F(SceneFrameTest, ActivatePostsTheStandardStepsInOrderAndShowsTheMainMenu) {
  scene.Load();
  EXPECT_FALSE(gui->IsMenuShown(kMenu));  // Load shows nothing
  Posted().clear();
  scene.Activate();
  // Activating may post other events too, so only the three standard ids are kept. Comparing the
  // whole vector then checks their order and that each came exactly once.
  std::vector<int> standard;
  for (const PostedEvent& e : Posted())
    if (e.id == EV_SCENE_VISITED || e.id == EV_SCENE_BACK_TARGET || e.id == EV_HINT_MODE) standard.push_back(e.id);
  EXPECT_EQ(standard, (std::vector<int>{EV_SCENE_VISITED, EV_SCENE_BACK_TARGET, EV_HINT_MODE}));
  EXPECT_EQ(Last(EV_SCENE_VISITED)->desc, 5);
  EXPECT_EQ(Last(EV_SCENE_BACK_TARGET)->desc, 110070);
  EXPECT_TRUE(gui->IsMenuShown(kMenu));
  EXPECT_EQ(scene.activations, 1);
}

// The first visit also opens each search it makes due (61, 62) again,
// keeping what it lists.
TEST_F(SceneFrameTest, FirstVisitScriptRunsOnceAndMarksBitTwenty) {
  // Search 61 starts as passed with two listed items and 62 as passed with none set here, so the
  // test sees both reopened while the list of 61 stays as it was.
  cSceneState* hunt = profile->GetSceneState(61);
  hunt->passed = true;
  hunt->activeItems = {4, 5};
  profile->GetSceneState(62)->passed = true;
  scene.Load();
  EXPECT_EQ(profile->GetSceneState(60)->rewardid, 1000);
  // The mark lies in the profile under the scene's own number, 7, so it outlasts Unload. The
  // second Load finds it and leaves 260 in place; another run of the script would write 1000
  // again.
  EXPECT_TRUE(TestBit(profile->GetSceneState(7)->bits, 20));
  EXPECT_FALSE(hunt->passed);
  EXPECT_EQ(hunt->activeItems, (std::vector<int>{4, 5}));
  EXPECT_FALSE(profile->GetSceneState(62)->passed);
  profile->GetSceneState(60)->rewardid = 260;  // a later script moved on
  scene.Unload();
  scene.Load();
  EXPECT_EQ(profile->GetSceneState(60)->rewardid, 260);
  scene.Unload();
}

TEST_F(SceneFrameTest, UnloadCancelsOwnDelayedEventsDeletesMenusAndDropsTexts) {
  scene.Load();
  scene.Activate();
  ASSERT_TRUE(scene.texts.has_value());
  // Two rules of the text file show here: a key is found whatever its case (help, HELP), and ^ in
  // a text becomes a line break.
  EXPECT_STREQ(scene.texts->Get(L"HELP"), L"Turn it\ntwice");
  cEventManager& events = cEventManager::GetInstance();
  // Both events are due after the same second and differ only in whether kCancel lists them. Once
  // the other one has fired below, this one would have had its turn as well.
  events.PostEvent(kOwnDelayed, nullptr, -1, 1.0f);
  events.PostEvent(kOtherDelayed, nullptr, -1, 1.0f);
  Posted().clear();
  scene.Unload();
  ASSERT_TRUE(WasPosted(EV_LEAVE_SCENE_SOUND));
  EXPECT_EQ(Last(EV_LEAVE_SCENE_SOUND)->desc, 2);
  EXPECT_FALSE(scene.texts.has_value());
  // The menus are looked up only after an update of the manager, so a deletion it puts off until
  // then counts too.
  gui->Update();
  EXPECT_EQ(gui->GetMenu(kMenu), nullptr);
  EXPECT_EQ(gui->GetMenu(kCloseUp), nullptr);
  EXPECT_TRUE(FiresWithin(kOtherDelayed, 1.5));  // each scene names what it cancels
  EXPECT_FALSE(WasPosted(kOwnDelayed));
}

// A scene that cancels its own blocks on leaving: every id of them but the
// kept ones, and the listed event of another's besides.
TEST_F(SceneFrameTest, LeavingCancelsEveryOwnIdButTheKeptOnesAndTheListedOthers) {
  constexpr int kFirst = 990100, kKept = 990102, kLast = 990103, kLone = 990110, kOthers = 990120, kStranger = 990121;
  constexpr int kQueued[] = {kFirst, kFirst + 1, kKept, kLast, kLone, kOthers, kStranger};
  // Ranges include both ends: 990100 to 990103, and 990110 alone. Without the kept 990102 and with
  // the listed 990120 that gives the five ids expected from CancelledOnUnload, own ids first.
  // 990121 is in no list and must survive.
  static constexpr cIdRange kOwn[] = {{kFirst, kLast}, {kLone, kLone}};
  static constexpr int kKeep[] = {kKept};
  static constexpr int kOthersList[] = {kOthers};
  // Static because the local struct below names it in its constructor, and a local class may not
  // use its function's automatic variables.
  static const cSceneValues kBlocks = [] {
    cSceneValues v = TestValues();
    v.ownIds = kOwn;
    v.cancelOwnIds = true;
    v.keepOnUnload = kKeep;
    v.cancelOnUnload = kOthersList;
    return v;
  }();
  struct cOwnBlocks : cSceneCartridge {
    cOwnBlocks() : cSceneCartridge(kBlocks) {}
  } own;
  EXPECT_EQ(own.CancelledOnUnload(), (std::vector<int>{kFirst, kFirst + 1, kLast, kLone, kOthers}));
  own.Load();
  own.Activate();
  cEventManager& events = cEventManager::GetInstance();
  for (int id : kQueued) events.PostEvent(id, nullptr, -1, 1.0f);
  own.Unload();
  std::vector<int> fired;
  // Runs past the one-second delay in steps of 0.05. Each step notes the new ids and clears the
  // list; ids that fire in the same step are added in the order of kQueued, which is the order
  // expected below.
  for (double t = 0; t < 1.5; t += 0.05) {
    Advance(0.05);
    events.Update();
    for (int id : kQueued)
      if (WasPosted(id) && std::find(fired.begin(), fired.end(), id) == fired.end()) fired.push_back(id);
    Posted().clear();
  }
  EXPECT_EQ(fired, (std::vector<int>{kKept, kStranger}));
}

TEST_F(SceneFrameTest, ASecondVisitBuildsTheSameSceneWithoutGrowingItsTexts) {
  scene.Load();
  // Counted after the first load and compared after the second: texts left over from the first
  // visit, or added twice, would raise the number.
  const int count = scene.texts->GetCount();
  scene.Activate();
  scene.Unload();
  gui->Update();
  scene.Load();
  scene.Activate();
  EXPECT_EQ(scene.texts->GetCount(), count);
  EXPECT_NE(Component(kMenu, 10), nullptr);
  EXPECT_TRUE(gui->IsMenuShown(kMenu));
  scene.Unload();
}

TEST_F(SceneFrameTest, UnloadLiftsAnInputLockTheSceneStillHolds) {
  scene.Load();
  scene.Activate();
  scene.LockInput();
  Rect4f rect;
  gui->GetInputRect(&rect);
  EXPECT_EQ(rect.left, -1.0f);
  EXPECT_EQ(rect.top, -1.0f);
  // The dimming is still queued at this point, not yet delivered. Unload has to take it off the
  // queue, or it would arrive after the cursor was restored and dim it again.
  EXPECT_TRUE(cEventManager::GetInstance().IsQueued(EV_SET_CURSOR_OPACITY));
  Posted().clear();
  scene.Unload();  // the event that would unlock was cancelled with the others
  // The full rectangle runs from top 1 down to bottom -1. Under the lock the top read -1, so the
  // change to 1 is what shows the lock was lifted.
  gui->GetInputRect(&rect);
  EXPECT_EQ(rect.left, -1.0f);
  EXPECT_EQ(rect.top, 1.0f);
  EXPECT_EQ(rect.right, 1.0f);
  EXPECT_EQ(rect.bottom, -1.0f);
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_FALSE(FiresWithin(EV_SET_CURSOR_OPACITY, 0.2));  // no dimming after the restore
}

TEST_F(SceneFrameTest, UnloadLeavesTheInputAloneWhenTheSceneHoldsNoLock) {
  scene.Load();
  scene.Activate();
  scene.LockInput();
  // The scene has locked once but holds nothing now, so Unload must go by the current state. A
  // needless restore would turn the left edge below from -0.5 into -1.
  scene.UnlockInput();
  gui->SetInputRect(-0.5f, 0.5f, 0.5f, -0.5f);  // someone else's rectangle
  Posted().clear();
  scene.Unload();
  Rect4f rect;
  gui->GetInputRect(&rect);
  EXPECT_EQ(rect.left, -0.5f);
  EXPECT_FALSE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
}

TEST_F(SceneFrameTest, MapQueryWritesLocationAndPageOrLogsANullArray) {
  scene.Load();
  scene.Activate();
  // Starts with values that are neither the location nor the page, so both slots are seen to be
  // written: location first, page second.
  int answer[2] = {-9, -9};
  scene.OnEvent(EV_QUERY_MAP_LOCATION, answer, -1);
  EXPECT_EQ(answer[0], 5);
  EXPECT_EQ(answer[1], 3);
  // With no array to fill, the frame logs the scene's sourceName and mapQueryLine instead of
  // writing.
  scene.OnEvent(EV_QUERY_MAP_LOCATION, nullptr, -1);
  EXPECT_NE(log.Text().find("cSceneTest"), std::string::npos);
  EXPECT_NE(log.Text().find("77"), std::string::npos);
  EXPECT_TRUE(scene.handled.empty());  // answered by the frame alone
  scene.Unload();
}

// A scene that lists no files of its own loads those the data kit's tables
// make in its folder; a folder they make nothing in leaves the room without
// pictures, which the log names.
TEST_F(SceneFrameTest, WithoutListsOfItsOwnASceneLoadsTheFilesOfItsFolder) {
  // The folder is spelled with a capital here and without one in the lookup below, so the match
  // must ignore case. Equal data pointers show that the scene uses the kit's own tables.
  static constexpr cSceneValues kKnown{.scene = 9, .folder = L"data/Scene9/", .sourceName = "cKnownFolder"};
  static constexpr cSceneValues kUnknown{
      .scene = 8, .folder = L"data/nowhere/", .hasTexts = false, .sourceName = "cNoFolder"};
  const cSceneCartridge known(kKnown);
  const cSceneFiles* files = SceneFilesIn(L"data/scene9/");
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(known.Pictures().data(), files->pictures.data());
  EXPECT_EQ(known.Sounds().data(), files->sounds.data());
  EXPECT_EQ(scene.Pictures().data(), kPictures);  // lists of its own win

  cSceneCartridge unknown(kUnknown);
  EXPECT_TRUE(unknown.Pictures().empty());
  unknown.Load();
  EXPECT_NE(log.Text().find("cNoFolder: no pictures or sounds are listed for its folder data/nowhere/"),
            std::string::npos)
      << log.Text();
  unknown.Unload();
}

TEST_F(SceneFrameTest, RadioLightShowsAndFlickersWithFormulaA) {
  scene.Load();
  scene.Activate();
  iGUIComponent* light = Component(kMenu, kLight);
  ASSERT_NE(light, nullptr);
  // A frame passes with the radio off first, to show that the scene's update does not turn the
  // light on by itself.
  Frame(scene);
  EXPECT_FALSE(light->IsVisible());
  scene.OnEvent(EV_RADIO_LIGHT_ON, nullptr, -1);
  EXPECT_TRUE(light->IsVisible());
  Run(scene, 0.5);
  // The alpha depends on the scene time alone, so the test can work out the same value after any
  // number of frames.
  EXPECT_FLOAT_EQ(light->GetAlpha(), RadioFlicker(scene.GetSceneTime()));
  scene.Activate();  // a new visit starts with the radio off
  EXPECT_FALSE(scene.IsRadioOn());
  scene.Unload();
}

TEST_F(SceneFrameTest, OtherEventsReachTheScenesOwnHandler) {
  scene.Load();
  scene.Activate();
  scene.OnEvent(990099, nullptr, -1);
  scene.OnEvent(EV_CLOSE_CLOSEUP, nullptr, -1);
  EXPECT_EQ(scene.handled, (std::vector<int>{990099, EV_CLOSE_CLOSEUP}));
  scene.Unload();
}

// With no rule to choose, the answer is the charged kind with null data, and nothing else is
// posted. The exact count matters: a request left open or answered twice would fail.
TEST_F(SceneFrameTest, AHintRequestIsAnsweredExactlyOnceEvenWithNoRules) {
  scene.Load();
  scene.Activate();
  Posted().clear();
  scene.OnEvent(EV_HINT_REQUEST, nullptr, -1);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_HINT_ANSWER);
  EXPECT_EQ(Posted()[0].data, nullptr);
  scene.Unload();
}

// ---------------------------------------------------------------- journal page and victim view

// A close-up that is a puzzle from the start and lies between two map
// pages: the steps a scene may choose for itself. (Its tracks go to the
// sound engine, which plays no mood without a device.)
class cOwnStepsScene : public cTestScene {
 public:
  bool secondPage = false;

 protected:
  std::array<int, 6> MoodTracks() const override { return {105051, 105052, -1, -1, -1, -1}; }
  // Asked anew at each map query: the answer changes from 3 to 2 once secondPage is set, without
  // another Activate.
  int MapPage() const override { return secondPage ? 2 : 3; }
  void ActivateMode() override { EnterPuzzleMode(L"help", Vec2(0.0f, 0.3f)); }
};

TEST_F(SceneFrameTest, ASceneChoosesItsMapPageAndActivateMode) {
  cOwnStepsScene own;
  own.Load();
  Posted().clear();
  own.Activate();
  EXPECT_FALSE(WasPosted(EV_HINT_MODE));  // puzzle mode instead, after the back target
  ASSERT_TRUE(WasPosted(EV_PUZZLE_MODE));
  // Last points into the list of posted events, so the greater pointer is the later event. This
  // holds only while nothing is posted between the two calls.
  EXPECT_GT(Last(EV_PUZZLE_MODE), Last(EV_SCENE_BACK_TARGET));  // later in the posted list
  int answer[2] = {-9, -9};
  own.OnEvent(EV_QUERY_MAP_LOCATION, answer, -1);
  EXPECT_EQ(answer[1], 3);
  own.secondPage = true;
  own.OnEvent(EV_QUERY_MAP_LOCATION, answer, -1);
  EXPECT_EQ(answer[0], 5);
  EXPECT_EQ(answer[1], 2);
  own.Unload();
}

// What the receivers copy during the synchronous delivery.
int g_openedMenu = -1;
const int* g_boundFlags = nullptr;
int g_boundBit = -1;
// A plain function, as the listener is registered by address, so its findings go into globals. It
// keeps the pointer to the flags, not their value, which lets a test check that the popup is bound
// to the profile's own field.
void CatchPayloads(int id, void* data, int) {
  if (id == EV_OPEN_CLOSEUP && data) g_openedMenu = static_cast<cIntPair*>(data)->first;
  if (id == EV_SHOW_POPUP_ONCE && data) {
    g_boundFlags = static_cast<cFlagBinding*>(data)->flags;
    g_boundBit = static_cast<cFlagBinding*>(data)->bit;
  }
}

class SceneExtrasTest : public SceneFixture {
 protected:
  // Order matters: the files and withExtras must be ready before Enter builds the scene, and the
  // listener is in place by then too. 990900 is the id under which the tests later remove the
  // cartridge.
  void SetUp() override {
    SceneFixture::SetUp();
    WriteText("data/scenetest/text.txt", L"victimhint=Poor soul\n");
    WritePicture("data/scenetest/back.png");
    WritePicture("data/scenetest/victim.jpg", 64, 64);
    WriteData("data/scripts/test.xml", "<profilestate></profilestate>");
    cEventManager::GetInstance().AddListener(&CatchPayloads);
    scene.withExtras = true;
    Enter(scene, 990900);
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&CatchPayloads);
    SceneFixture::TearDown();
  }
  // Clears the list, runs the given time at 60 steps a second and counts the id among what was
  // posted meanwhile. Some tests drop the result and use it only to let time pass.
  int Count(int id, double seconds) {
    Posted().clear();
    for (double t = 0; t < seconds; t += 1.0 / 60.0) Step();
    int n = 0;
    for (const PostedEvent& e : Posted()) n += e.id == id;
    return n;
  }
  cTestScene scene;
};

TEST_F(SceneExtrasTest, TakingTheJournalPageAddsTheEntryHidesThePageForGoodAndOpensTheCloseUp) {
  iGUIComponent* page = Component(kMenu, CMP_DOCUMENT);
  ASSERT_NE(page, nullptr);
  EXPECT_NE(Component(kMenu, CMP_GLINT_SPOT), nullptr);
  iGUIComponent* large = Component(MENU_DOCUMENT_CLOSEUP, 0);
  ASSERT_NE(large, nullptr);
  Vec2 centre, expected;
  large->GetCenter(&centre);
  VirtualToWorld(&expected, 512, 340);
  EXPECT_NEAR(centre.x, expected.x, 1e-4f);
  EXPECT_NEAR(centre.y, expected.y, 1e-4f);

  Posted().clear();
  // The event carries the page component as its data and is delivered within the call, so its
  // effects can be checked on the very next lines.
  cEventManager::GetInstance().PostEvent(EV_TAKE_JOURNAL_PAGE, page, -1);
  EXPECT_FALSE(page->IsVisible());
  EXPECT_FALSE(page->IsEnabled());
  EXPECT_EQ(g_openedMenu, MENU_DOCUMENT_CLOSEUP);
  // The hidden, disabled page must also be stored in the profile: the component itself goes away
  // with its menu, and the stored state is what remains for a later visit.
  bool stored = false;
  for (const cObjectState& o : profile->objectState)
    stored |= o.menuId == kMenu && o.componentId == CMP_DOCUMENT && !o.visible && !o.enabled;
  EXPECT_TRUE(stored);
  // The entry is not posted with the click but follows a little later, once within 0.3 seconds.
  EXPECT_FALSE(WasPosted(EV_ADD_JOURNAL_ENTRY));
  EXPECT_EQ(Count(EV_ADD_JOURNAL_ENTRY, 0.3), 1);

  // Removing the cartridge must also delete the close-up, though its menu id is not one of the
  // scene's own.
  cCartridgeManager::GetInstance().Remove(990900);
  gui->Update();
  EXPECT_EQ(gui->GetMenu(MENU_DOCUMENT_CLOSEUP), nullptr);
}

TEST_F(SceneExtrasTest, VictimViewShowsOnceFlashesWhileOpenAndAnswersItsClicks) {
  ASSERT_TRUE(scene.ShowVictimViewOnce());
  EXPECT_EQ(g_boundFlags, &profile->GetSceneState(7)->bits);
  EXPECT_EQ(g_boundBit, 31);
  EXPECT_TRUE(scene.IsVictimPopupRunning());
  // Two flashes or more in three seconds mean that the loop starts itself again; a single flash
  // would give one.
  EXPECT_GE(Count(EV_VICTIM_FLICKER_ON, 3.0), 2);  // the loop runs
  cEventManager::GetInstance().PostEvent(EV_POPUP_CLOSING);
  EXPECT_FALSE(scene.IsVictimPopupRunning());
  Count(EV_VICTIM_FLICKER_ON, 1.5);                 // the current flash ends
  EXPECT_EQ(Count(EV_VICTIM_FLICKER_ON, 3.0), 0);  // and no other starts

  cEventManager::GetInstance().PostEvent(EV_OPEN_VICTIM_ZOOM);
  EXPECT_EQ(g_openedMenu, MENU_VICTIM_CLOSEUP);
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_VICTIM_ZOOM_CLICKED);
  ASSERT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_STREQ(static_cast<const wchar_t*>(Last(EV_SHOW_MESSAGE)->data), L"Poor soul");
  // The view answers the click itself, so the scene's handler must not get it. The test for empty
  // comes first because back() needs an element.
  EXPECT_TRUE(scene.handled.empty() || scene.handled.back() != EV_VICTIM_ZOOM_CLICKED);

  // ShowOnce reads bit 31 but leaves setting it to the interface, so the test sets it by hand.
  // From then on the call returns false and posts nothing.
  SetBit(&profile->GetSceneState(7)->bits, 31, true);  // the interface sets it
  Posted().clear();
  EXPECT_FALSE(scene.ShowVictimViewOnce());
  EXPECT_FALSE(WasPosted(EV_SHOW_POPUP_ONCE));
}

TEST_F(SceneExtrasTest, LeavingDuringTheFlashDropsTheLoop) {
  scene.ShowVictimViewOnce();
  // Half a second lets the loop get going, so the removal falls into a running flash. No
  // popup-closing event is sent: leaving alone has to stop it.
  Count(EV_VICTIM_FLICKER_ON, 0.5);
  cCartridgeManager::GetInstance().Remove(990900);
  EXPECT_FALSE(FiresWithin(EV_VICTIM_FLICKER_ON, 2.0));
}

}  // namespace
