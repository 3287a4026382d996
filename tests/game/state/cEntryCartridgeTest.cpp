#include "game/state/cEntryCartridge.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cStandInGui.h"
#include "game/state/SceneFlowProfile.h"
#include "tests/support/ErrorLineCases.h"
#include "tests/support/LogCapture.h"

namespace {

std::vector<int>* g_seen = nullptr;
void Broadcast(int id, void* data, int desc) {
  if (g_seen) g_seen->push_back(id);
  cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc);
}

class cCounting : public iFrameworkCartridge {
 public:
  void Load() override { ++loads; }
  void Activate() override { ++activations; }
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int, void*, int) override {}
  void Unload() override { ++unloads; }
  int loads = 0, activations = 0, unloads = 0;
};

// The scene host active on the bus with a current profile and an interface.
class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cEventManager::GetInstance().Clear();
    StandInGui().Destroy();
    SetFrameworkGui(&StandInGui());
    StandInGui().CreateMenu(MENU_TRANSITION);
    StandInGui().AddPlainWindow(MENU_TRANSITION, 0);
    StandInGui().CreateMenu(MENU_FOUND_EFFECTS);
    profile.exists = true;
    SetSceneFlowProfile(&profile);
    g_seen = &seen;
    cEventManager::GetInstance().AddListener(Broadcast);
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    cartridges.Add(&ui, CART_UI);
    cartridges.Add(&host, CART_ENTRY);
    host.SetActive(true);  // as the main menu leaves it during play
  }
  void TearDown() override {
    cCartridgeManager::DestroyInstance();
    cEventManager::GetInstance().RemoveListener(Broadcast);
    cEventManager::GetInstance().Clear();
    g_seen = nullptr;
    SetSceneFlowProfile(nullptr);
    SetFrameworkGui(nullptr);
  }
  void Post(int id) { cEventManager::GetInstance().PostEvent(id); }
  void Pass() {
    cEventManager::GetInstance().Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  int Count(int id) const {
    int n = 0;
    for (int e : seen) n += e == id;
    return n;
  }

  cStandInSceneProfile profile;
  cEntryCartridge host;
  cCounting ui;
  cCounting sceneA, sceneB;  // outlive the cartridge manager's last unload
  std::vector<int> seen;
};

}  // namespace

TEST_F(EntryTest, FirstVisitOfSceneZeroPlaysTheIntroInstead) {
  cCounting& intro = sceneA;
  host.AttachCartridge(CART_INTRO_MOVIE, &intro);
  host.AttachCartridge(110000, &intro);
  Post(EV_GOTO_SCENE_0);
  EXPECT_EQ(Count(EV_GOTO_INTRO_MOVIE), 1);
  EXPECT_EQ(Count(EV_CAPTURE_TRANSITION), 1);  // the intro's own go-to, not scene 0's
  EXPECT_EQ(profile.fields.lastScene, 0);
  EXPECT_EQ(profile.fields.lastSceneEvent, EV_GOTO_INTRO_MOVIE);
  EXPECT_EQ(profile.fields.prevLastSceneEvent, -1);
}

TEST_F(EntryTest, SceneEightyWithItsIntroSeenIsEnteredDirectly) {
  cCounting& scene = sceneA;
  host.AttachCartridge(102110, &scene);
  profile.bits[80] = 1u << 21;
  Post(EV_GOTO_SCENE_80);
  EXPECT_EQ(Count(EV_GOTO_CE_INTRO_MOVIE), 0);
  EXPECT_EQ(profile.fields.lastSceneEvent, EV_GOTO_SCENE_80);
}

TEST_F(EntryTest, ARowWithoutItsSceneChangesNothing) {
  host.AttachCartridge(110012, nullptr);  // whether or not the build registers location 12
  profile.fields.lastScene = 3;
  Post(EV_GOTO_SCENE_12);
  EXPECT_EQ(Count(EV_CAPTURE_TRANSITION), 0);
  EXPECT_EQ(profile.fields.lastScene, 3);
  Pass();
  Pass();
  EXPECT_EQ(Count(110085), 0);
}

TEST_F(EntryTest, LoadTwoPassesLaterThenStartWithTheFade) {
  cCounting& scene = sceneA;
  host.AttachCartridge(110012, &scene);
  Post(EV_GOTO_SCENE_12);
  Pass();
  EXPECT_EQ(scene.loads, 0);
  Pass();  // load: every scene removed, the profile saved, then the new one added
  EXPECT_EQ(scene.loads, 1);
  EXPECT_EQ(Count(EV_SAVE), 1);
  EXPECT_EQ(scene.activations, 0);
  EXPECT_EQ(StandInGui().GetAlpha(MENU_TRANSITION, 0), 1.0f);
  Pass();  // start
  EXPECT_EQ(scene.activations, 1);
  EXPECT_EQ(ui.activations, 1);
  EXPECT_EQ(Count(EV_SCENE_STARTING), 1);
  EXPECT_EQ(StandInGui().GetShownMenuIds(), (std::vector<int>{MENU_FOUND_EFFECTS, MENU_TRANSITION}));
}

TEST_F(EntryTest, VariantsBAndCLeaveTheInterfaceOut) {
  cCounting& scene55 = sceneA;
  cCounting& movie = sceneB;
  host.AttachCartridge(110055, &scene55);
  host.AttachCartridge(CART_SE_OUTRO_MOVIE, &movie);
  Post(110170);
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(scene55.activations, 1);
  EXPECT_EQ(ui.activations, 0);
  EXPECT_EQ(Count(EV_SCENE_STARTING), 1);
  EXPECT_FALSE(StandInGui().IsMenuShown(MENU_FOUND_EFFECTS));
  Post(EV_GOTO_SE_OUTRO_MOVIE);
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(movie.activations, 1);
  EXPECT_EQ(scene55.unloads, 1);
  EXPECT_EQ(Count(EV_SCENE_STARTING), 1);  // a movie does not reset the particle timer
  EXPECT_EQ(profile.fields.lastScene, 80);
}

TEST_F(EntryTest, ASparkleTheOldSceneQueuedIsDropped) {
  cCounting& scene = sceneA;
  host.AttachCartridge(110012, &scene);
  cEventManager::GetInstance().PostEvent(EV_ADD_SPARKLE, nullptr, -1, 5.0f);
  Post(EV_GOTO_SCENE_12);
  Pass();
  Pass();
  EXPECT_FALSE(cEventManager::GetInstance().IsQueued(EV_ADD_SPARKLE));
}

TEST_F(EntryTest, TwoQuickGotosEndInTheLaterScene) {
  cCounting& first = sceneA;
  cCounting& second = sceneB;
  host.AttachCartridge(110001, &first);
  host.AttachCartridge(110002, &second);
  Post(110062);
  Post(110064);
  for (int i = 0; i < 4; ++i) Pass();
  EXPECT_EQ(first.unloads, 1);
  EXPECT_EQ(first.activations, 0);  // its start found it gone
  EXPECT_EQ(second.activations, 1);
  EXPECT_NE(cCartridgeManager::GetInstance().Find(110002), nullptr);
  EXPECT_EQ(cCartridgeManager::GetInstance().Find(110001), nullptr);
  EXPECT_EQ(profile.fields.lastScene, 2);
  EXPECT_EQ(profile.fields.prevLastScene, 1);
}

TEST_F(EntryTest, ActivateResumesAtTheLastScene) {
  cCounting& scene = sceneA;
  host.AttachCartridge(110012, &scene);
  profile.fields = {0, 0, 0, 12, 110084, 11, 110082};
  host.SetActive(false);
  cCartridgeManager::GetInstance().Activate(CART_ENTRY);
  EXPECT_EQ(profile.inventorySyncs, 1);
  EXPECT_EQ(Count(110084), 1);
  EXPECT_EQ(profile.fields.prevLastScene, 12);  // the go-to recorded scene 12 again
}

// A profile whose resume fields lead nowhere in this build lands in the
// chapter's first scene, with the refused value in the log; it never
// replays a non-scene event.
TEST_F(EntryTest, ResumeFieldsOfNoBuiltSceneStartTheChapter) {
  struct cBadFields {
    const char* what;
    cResumeFields fields;
    const char* logged;
  };
  const cBadFields kCases[] = {
      {"location 30, not registered", {0, 0, 0, 30, 110120, -1, -1}, "starts=110120"},
      {"location 99", {0, 0, 0, 99, 110258, -1, -1}, "starts=110258"},
      {"the save event", {0, 0, 0, 12, EV_SAVE, -1, -1}, "starts=107510"},
      {"the quit request", {0, 0, 0, 12, EV_QUIT_REQUEST, -1, -1}, "starts=107494"},
      {"garbage", {0, 0, 0, 4, 31337, 2, 99}, "starts=31337"},
      {"chapter out of range", {12, 0, 12, 12, 110084, -1, -1}, "played=12"},
  };
  cCounting& scene0 = sceneA;
  host.AttachCartridge(110000, &scene0);
  profile.bits[0] = 1u << 21;  // the intro has been seen
  for (const cBadFields& c : kCases) {
    testsupport::LogCapture log;
    seen.clear();
    scene0.activations = 0;
    profile.fields = c.fields;
    host.SetActive(false);
    cCartridgeManager::GetInstance().Activate(CART_ENTRY);
    for (int i = 0; i < 3; ++i) Pass();
    EXPECT_EQ(scene0.activations, 1) << c.what;
    EXPECT_EQ(Count(EV_QUIT_REQUEST), 0) << c.what;
    EXPECT_EQ(Count(EV_SAVE), 2) << c.what;  // the scene host's own saves, leaving and loading
    EXPECT_EQ(profile.fields.chapterindex, 0) << c.what;
    EXPECT_EQ(profile.fields.lastSceneEvent, EV_GOTO_SCENE_0) << c.what;
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << c.what;
  }
}

// Which scenes can be resumed is asked of the host when the player enters:
// a scene registered after the host was made counts.
TEST_F(EntryTest, AResumeFollowsTheScenesAttachedAtThatTime) {
  cCounting& scene30 = sceneA;
  profile.fields = {0, 0, 0, 30, 110120, -1, -1};
  host.AttachCartridge(110030, &scene30);
  host.SetActive(false);
  cCartridgeManager::GetInstance().Activate(CART_ENTRY);
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(scene30.activations, 1);
}

// The first visit of a chapter's first scene is its intro: a build with the
// intro but not yet the scene enters the intro without a word.
TEST_F(EntryTest, TheChapterStartCountsAsBuiltThroughItsIntro) {
  cCounting& intro = sceneA;
  host.AttachCartridge(CART_CE_INTRO_MOVIE, &intro);
  testsupport::LogCapture log;
  profile.fields = {1, 0, 1, 85, 108781, -1, -1};  // a bonus location this build lacks
  host.SetActive(false);
  cCartridgeManager::GetInstance().Activate(CART_ENTRY);
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(intro.activations, 1);
  EXPECT_NE(log.Text().find("the chapter starts=108781"), std::string::npos);
  EXPECT_EQ(log.Text().find("first scene is not in this build"), std::string::npos);
}

// A negative last scene or go-to event is reported, each with its own
// line, and stored all the same.
TEST_F(EntryTest, NegativeLastScenesAreReportedAndStored) {
  testsupport::ExpectErrorLines({
      {"a negative scene", [this] { host.SetLastScene(-1, 110060); }, "cEntryCartridge", 3243},
      {"a negative go-to event", [this] { host.SetLastScene(3, -1); }, "cEntryCartridge", 3248},
  });
  EXPECT_EQ(profile.GetFields().lastScene, 3);
  EXPECT_EQ(profile.GetFields().lastSceneEvent, -1);
  EXPECT_EQ(profile.GetFields().prevLastScene, -1);
}
