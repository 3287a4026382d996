// A scene's own steps run later through the kit (Later) and its ambient
// repeats: on the event queue's clock and in its order, and gone with the
// visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/cEventManager.h"
#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneEvents.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

enum : int {
  kRoom = 990500,
  kCart = 990599,
  EV_EARLY = 990510,
  EV_LATE = 990511,
  EV_NOISE = 990512,
  EV_DRIP = 990513,
  EV_DRIP_SPLASH = 990514,
  EV_GLINT = 990515,
};

constexpr cBuildRow kRows[] = {cMenuRow{kRoom}};

// A noise now and then, a drip whose round ends with its splash, a glint
// started on demand.
constexpr cRepeatRow kRepeats[] = {
    {.event = EV_NOISE, .first = {1.0f, 2.0f}, .every = {3.0f, 4.0f}},
    {.event = EV_DRIP, .first = {0.5f, 0.5f}, .every = {1.0f, 1.0f}, .roundEnd = EV_DRIP_SPLASH},
    {.event = EV_GLINT, .desc = 2, .first = {0.3f, 0.3f}, .every = {0.6f, 0.6f}, .onActivate = false},
};

constexpr cSceneValues kValues{.scene = 9, .mainMenu = kRoom, .folder = L"data/scenekit/",
                               .sourceName = "cLaterScene", .repeats = kRepeats, .rows = kRows};

class cLaterScene : public cSceneCartridge {
 public:
  cLaterScene() : cSceneCartridge(kValues) {}
  using cSceneCartridge::Later;
  using cSceneCartridge::StartRepeat;
  std::vector<std::string> ran;  // what ran, in order

  void Mark() { ran.push_back("mark"); }

 protected:
  void HandleEvent(int id, void*, int desc) override {
    if (id < EV_EARLY || id > EV_GLINT) return;  // the frame's own posts
    ran.push_back(std::to_string(id) + (desc >= 0 ? "/" + std::to_string(desc) : ""));
    if (id == EV_DRIP) cEventManager::GetInstance().PostEvent(EV_DRIP_SPLASH, nullptr, -1, 0.25f);
  }
};

class SceneKitLaterTest : public SceneFixture {
 protected:
  void Enter() { SceneFixture::Enter(scene, kCart); }
  int Runs(const std::string& what) { return static_cast<int>(std::count(scene.ran.begin(), scene.ran.end(), what)); }
  int Runs(int id) { return Runs(std::to_string(id)); }

  cLaterScene scene;
};

TEST_F(SceneKitLaterTest, ACallRunsOnceAtItsTimeInOrderWithEventsAndMayScheduleAnother) {
  Enter();
  scene.ran.clear();
  // Posted for the same moment around it: the call keeps its place.
  cEventManager::GetInstance().PostEvent(EV_EARLY, nullptr, -1, 0.5f);
  scene.Later(0.5f, &cLaterScene::Mark);
  cEventManager::GetInstance().PostEvent(EV_LATE, nullptr, -1, 0.5f);
  scene.Later(0.2f, [this] { scene.Later(0.2f, [this] { scene.ran.push_back("second"); }); });
  RunFor(0.3);
  EXPECT_EQ(Runs("second"), 0);
  EXPECT_EQ(Runs("mark"), 0);
  RunFor(0.3);
  std::erase(scene.ran, std::to_string(EV_DRIP));  // the room's own drip comes at 0.5 s too
  EXPECT_EQ(scene.ran, (std::vector<std::string>{"second", std::to_string(EV_EARLY), "mark", std::to_string(EV_LATE)}));
  RunFor(2.0);
  EXPECT_EQ(Runs("mark"), 1);
  EXPECT_EQ(Runs("second"), 1);

  // Below the queue's threshold: at once, as an event would be.
  scene.Later(0.0f, &cLaterScene::Mark);
  EXPECT_EQ(Runs("mark"), 2);
}

TEST_F(SceneKitLaterTest, ACallWaitsWhileTheGameIsPausedAndNeverRunsAfterTheVisit) {
  Enter();
  scene.ran.clear();
  scene.Later(0.3f, &cLaterScene::Mark);
  cTimer::SetFrozenKinds(true, 0, 0);
  RunFor(1.0);
  EXPECT_EQ(Runs("mark"), 0);
  cTimer::SetFrozenKinds(false, 0, 0);
  RunFor(0.4);
  EXPECT_EQ(Runs("mark"), 1);

  scene.Later(0.5f, &cLaterScene::Mark);
  scene.Later(2.0f, [this] { scene.ran.push_back("late"); });
  Leave();
  EXPECT_FALSE(FiresWithin(EV_SCENE_CALL, 1.0));
  // Back before the old time: only the new visit's calls run.
  Enter();
  RunFor(2.5);
  EXPECT_EQ(Runs("mark"), 1);
  EXPECT_EQ(Runs("late"), 0);
}

TEST_F(SceneKitLaterTest, RepeatsComeRoundWithinTheirSpansUntilTheSceneIsLeft) {
  Enter();
  // Frame by frame: when each noise and drip came.
  std::vector<double> noises, drips;
  constexpr double kFrame = 1.0 / 60.0;
  for (double t = kFrame; t < 9.0; t += kFrame) {
    const int n = Runs(EV_NOISE), d = Runs(EV_DRIP);
    Step(kFrame);
    if (Runs(EV_NOISE) > n) noises.push_back(t);
    if (Runs(EV_DRIP) > d) drips.push_back(t);
  }
  // The first noise 1 to 2 s in, each next one 3 to 4 s after.
  ASSERT_GE(noises.size(), 2u);
  EXPECT_GE(noises[0], 1.0);
  EXPECT_LE(noises[0], 2.0 + 2 * kFrame);
  for (size_t k = 1; k < noises.size(); ++k) {
    EXPECT_GE(noises[k] - noises[k - 1], 3.0 - kFrame);
    EXPECT_LE(noises[k] - noises[k - 1], 4.0 + 2 * kFrame);
  }
  // The drip at 0.5 s, and 1 s after each splash (0.25 s after its drip).
  ASSERT_GE(drips.size(), 6u);
  EXPECT_NEAR(drips[0], 0.5, 2 * kFrame);
  for (size_t k = 1; k < drips.size(); ++k) EXPECT_NEAR(drips[k] - drips[k - 1], 1.25, 2 * kFrame);

  // Not started by Activate; on demand, with its desc.
  EXPECT_EQ(Runs(std::to_string(EV_GLINT) + "/2"), 0);
  scene.StartRepeat(EV_GLINT, 2);
  RunFor(1.0);
  EXPECT_EQ(Runs(std::to_string(EV_GLINT) + "/2"), 2);

  Leave();
  for (int id : {EV_NOISE, EV_DRIP, EV_GLINT}) EXPECT_FALSE(FiresWithin(id, 5.0)) << id;
  // A new visit starts them afresh, once each.
  scene.ran.clear();
  Enter();
  RunFor(0.55);
  EXPECT_EQ(Runs(EV_DRIP), 1);
  EXPECT_EQ(Runs(std::to_string(EV_GLINT) + "/2"), 0);
}

}  // namespace
