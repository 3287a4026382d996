// The rain cycle with its loops, the leave-scene sounds and the idle tick.
#include <gtest/gtest.h>

#include "engine/core/Utils.h"
#include "engine/sound/cFMODPlayer.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/iSoundPlayer.h"
#include "game/state/cSceneState.h"
#include "platform/sound/Sound.h"
#include "platform/system/Random.h"
#include "platform/system/Text.h"
#include "game/state/SceneEvents.h"
#include "tests/game/ui/UIFlowFixture.h"
#include "tests/support/MediaTools.h"

namespace {

using testsupport::LogCapture;

constexpr uint32_t kSeed = 4242;

class UIWeatherTest : public uitest::UIFlowFixture {
 protected:
  void SetUp() override {
    UIFlowFixture::SetUp();
    ui.Activate();
    // The idle tick draws its own dice; the rain's are checked alone.
    cEventManager::GetInstance().CancelQueued(EV_IDLE_TICK);
    Pass();
    Posted().clear();
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&ToSoundEngine);
    cSoundEngine::DestroyInstance();
    plat::sound::Close();
    UIFlowFixture::TearDown();
  }

  // The sound engine on the device with the rain loops and two leave sounds.
  void StartSound() {
    cSoundEngine& sound = cSoundEngine::GetInstance();
    sound.Init(1);
    cEventManager::GetInstance().AddListener(&ToSoundEngine);
    ASSERT_TRUE(sound.HasEngine());
    const std::wstring loop = plat::FromUtf8(testsupport::MakeTone(folder.Path(), "rain.ogg", 2.0, 22050, 1, 0.5));
    const std::wstring click = plat::FromUtf8(testsupport::MakeTone(folder.Path(), "click.ogg", 0.5, 22050, 1, 0.5));
    for (int id = SND_RAIN_0; id <= SND_RAIN_2; ++id) ASSERT_TRUE(sound.LoadSound(loop.c_str(), id, true, false));
    for (int id : {10, 11}) ASSERT_TRUE(sound.LoadSound(click.c_str(), id, true, false));
  }
  // The sound engine hears its own fade and end events, as the framework's listener lets it.
  static void ToSoundEngine(int id, void* data, int desc) {
    if (id >= 104000 && id <= 104013) cSoundEngine::GetInstance().OnEvent(id, data, desc);
  }
  // Sound frames until the fades are over.
  void SoundFrames(double seconds) {
    for (int i = 0; i < int(seconds * 60.0); ++i) {
      Advance(1.0 / 60.0);
      cSoundEngine::GetInstance().Update();
      iSoundPlayer::UpdateAll(&cEventManager::GetInstance());
      cEventManager::GetInstance().Update();
    }
  }
  static const cFMODPlayer::SoundRecord* Record(int id) {
    for (const cFMODPlayer::SoundRecord& r : cFMODPlayer::SharedRecords())
      if (r.id == id) return &r;
    return nullptr;
  }
  static bool Raining() { return TestBit(Profile().GetSceneState(26)->bits, 20); }
  // The delays the seeded dice give, in their order.
  static std::vector<float> Dice(std::initializer_list<std::pair<float, float>> ranges) {
    plat::SeedRand(kSeed);
    std::vector<float> values;
    for (auto [low, high] : ranges) values.push_back(RandomFloat(low, high));
    plat::SeedRand(kSeed);
    return values;
  }
  void PassesUntil(double seconds) {
    for (int i = 0; i < int(seconds * 10.0); ++i) Pass(0.1);
  }
};

TEST_F(UIWeatherTest, RainLastsThirtyToFiftySecondsAndTheDrySpellThirtyToForty) {
  const std::vector<float> delays = Dice({{30, 50}, {30, 40}, {30, 50}});
  Post(EV_RAIN_START);
  EXPECT_TRUE(Raining());
  Pass(delays[0] - 0.05);
  EXPECT_FALSE(WasPosted(EV_RAIN_STOP));
  Pass(0.1);
  EXPECT_TRUE(WasPosted(EV_RAIN_STOP));
  EXPECT_TRUE(WasPosted(EV_STOP_RAIN_SOUND));
  EXPECT_FALSE(Raining());

  Posted().clear();
  Pass(delays[1] - 0.1);
  EXPECT_FALSE(WasPosted(EV_RAIN_START));
  Pass(0.1);
  ASSERT_TRUE(WasPosted(EV_RAIN_START));
  EXPECT_TRUE(Raining());
  // The next rain draws its own length.
  Posted().clear();
  Pass(delays[2] - 0.05);
  EXPECT_FALSE(WasPosted(EV_RAIN_STOP));
  Pass(0.1);
  EXPECT_TRUE(WasPosted(EV_RAIN_STOP));
}

// A rain scene that starts while it rains restarts the rain period; there
// is never more than one step of the cycle pending.
TEST_F(UIWeatherTest, TwoRainStartsInARowLeaveOneStopPending) {
  Post(EV_RAIN_START);
  Pass(20.0);
  Post(EV_RAIN_START);
  PassesUntil(50.05);
  EXPECT_EQ(CountPosted(EV_RAIN_STOP), 1);
  EXPECT_EQ(CountPosted(EV_RAIN_START), 2);
  EXPECT_TRUE(cEventManager::GetInstance().IsQueued(EV_RAIN_START));
}

TEST_F(UIWeatherTest, TheRainLoopFollowsTheVariantAndVolumeAndIsNotRestarted) {
  REQUIRE_TOOL("sox");
  StartSound();
  cSoundEngine& sound = cSoundEngine::GetInstance();
  struct Case {
    int variant;  // -2: none given
    int percent;
    int loop;
    float volume;
  } cases[] = {
      {-2, 40, SND_RAIN_0, 0.4f}, {1, 0, SND_RAIN_1, 1.0f}, {2, 150, SND_RAIN_2, 1.0f}, {0, -5, SND_RAIN_0, 1.0f},
  };
  for (const Case& c : cases) {
    Post(EV_STOP_RAIN_SOUND);
    SoundFrames(0.5);
    EXPECT_FALSE(sound.IsAmbientSoundPlaying(c.loop));
    if (c.variant != -2) Post(EV_SET_RAIN_SOUND_VARIANT, c.variant);
    Post(EV_PLAY_RAIN_SOUND, c.percent);
    EXPECT_TRUE(sound.IsAmbientSoundPlaying(c.loop)) << c.loop;
    ASSERT_NE(Record(c.loop), nullptr);
    EXPECT_FLOAT_EQ(Record(c.loop)->volume, c.volume) << c.percent;
    EXPECT_EQ(view.GetRainSoundVariant(), -1);
  }
  // The loop that plays already is left as it is.
  Posted().clear();
  Post(EV_SET_RAIN_SOUND_VARIANT, 0);
  Post(EV_PLAY_RAIN_SOUND, 20);
  EXPECT_FALSE(WasPosted(EV_STOP_RAIN_SOUND));
  EXPECT_FLOAT_EQ(Record(SND_RAIN_0)->volume, 1.0f);
  EXPECT_EQ(view.GetRainSoundVariant(), -1);
}

TEST_F(UIWeatherTest, LeavingASceneRestartsItsSoundExceptOnTheWayToTheMainMenu) {
  REQUIRE_TOOL("sox");
  StartSound();
  cSoundEngine& sound = cSoundEngine::GetInstance();
  Post(EV_LEAVE_SCENE_SOUND, -3);  // counts as 0
  EXPECT_TRUE(sound.IsSoundPlaying(10));
  const float volume = Record(10)->volume;
  EXPECT_GE(volume, 0.5f);
  EXPECT_LT(volume, 0.8f);
  Post(EV_LEAVE_SCENE_SOUND, 0);  // played again from the start
  EXPECT_TRUE(sound.IsSoundPlaying(10));
  EXPECT_NE(Record(10)->volume, volume);

  {
    LogCapture log;
    Post(EV_LEAVE_SCENE_SOUND, 13);  // past the leave sounds
    EXPECT_TRUE(log.HasErrors());
  }
  gui->CreateMenu(MENU_MAIN_SCREEN);
  gui->ShowMenu(MENU_MAIN_SCREEN);
  Post(EV_LEAVE_SCENE_SOUND, 1);
  EXPECT_FALSE(sound.IsSoundPlaying(11));
}

TEST_F(UIWeatherTest, ASceneStartKeepsExactlyOneIdleTickPending) {
  cEventManager& events = cEventManager::GetInstance();
  const std::vector<float> delays = Dice({{35, 60}, {35, 60}});
  ui.Activate();
  ui.Activate();  // a second start adds none
  Pass(delays[0] - 0.05);
  EXPECT_FALSE(WasPosted(EV_IDLE_TICK));
  Pass(0.1);
  EXPECT_EQ(CountPosted(EV_IDLE_TICK), 1);
  // Answered by the interface itself: the next one is pending.
  EXPECT_TRUE(events.IsQueued(EV_IDLE_TICK));
  Posted().clear();
  Pass(delays[1] + 0.05);
  EXPECT_EQ(CountPosted(EV_IDLE_TICK), 1);
}

}  // namespace
