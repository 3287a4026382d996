// Voice remarks: chains of up to three sounds, each started when the one
// before has ended; a new request cuts the one that plays; a silence
// request fades the remark voices out. Real sound engine on the headless
// mixer with short tones made by sox.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/cTimer.h"
#include "engine/sound/cFMODPlayer.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/iSoundPlayer.h"
#include "game/state/SceneEvents.h"
#include "game/state/cRemarkDesc.h"
#include "game/ui/UITopBarIds.h"
#include "platform/sound/Sound.h"
#include "platform/system/Random.h"
#include "platform/system/Text.h"
#include "tests/game/ui/UITestFixture.h"
#include "tests/support/MediaTools.h"

namespace {

using uitest::UIFixture;

using uitest::kStep;
constexpr double kToneSeconds = 0.3;

class UIRemarksTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    REQUIRE_TOOL("sox");
    plat::SeedRand(11);
    cSoundEngine& engine = cSoundEngine::GetInstance();
    engine.Init(1);
    ASSERT_TRUE(engine.HasEngine());
    const std::string tone = testsupport::MakeTone(folder.Path(), "remark.ogg", kToneSeconds, 22050, 1, 0.5);
    ASSERT_FALSE(tone.empty());
    for (int id = 51; id <= 65; ++id) {
      // Strict ids: every remark its own copy of the tone.
      ASSERT_TRUE(engine.LoadSound(plat::FromUtf8(tone).c_str(), id, true, false));
    }
    cEventManager::GetInstance().AddListener(&ToSound);
    LoadUI();
    cTimer::ResyncAll();
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&ToSound);
    cSoundEngine::DestroyInstance();
    plat::sound::Close();
    UIFixture::TearDown();
  }
  // The framework hands the sound engine its own events (the ends of sounds).
  static void ToSound(int id, void* data, int desc) { cSoundEngine::GetInstance().OnEvent(id, data, desc); }

  void Frame() {
    Advance(kStep);
    std::vector<int16_t> mix(2 * 735);
    plat::sound::MixFrames(mix.data(), 735);
    cSoundEngine::GetInstance().Update();
    iSoundPlayer::UpdateAll(&cEventManager::GetInstance());
    gui->Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  static bool Playing(int id) { return cSoundEngine::GetInstance().IsSoundPlaying(id); }
  // The order in which sounds started, over a while.
  std::vector<int> Started(double seconds, std::vector<double>* at = nullptr) {
    std::vector<int> order;
    std::vector<bool> was(70, false);
    for (int id = 51; id <= 65; ++id) was[id] = Playing(id);
    for (double t = 0; t < seconds; t += kStep) {
      Frame();
      for (int id = 51; id <= 65; ++id) {
        const bool now = Playing(id);
        if (now && !was[id]) {
          order.push_back(id);
          if (at != nullptr) at->push_back(t);
        }
        was[id] = now;
      }
    }
    return order;
  }
  static void Remark(int a, int b = -1, int c = -1) {
    cRemarkDesc desc;
    desc.soundIds[0] = a;
    desc.soundIds[1] = b;
    desc.soundIds[2] = c;
    cEventManager::GetInstance().PostEvent(EV_PLAY_REMARK, &desc, -1);
  }
  // Whether the sound's channel still sounds (the engine counts a stopped
  // sound as playing until its fade-out bookkeeping ends).
  static bool Audible(int id) {
    for (const cFMODPlayer::SoundRecord& record : cFMODPlayer::SharedRecords()) {
      if (record.id == id && record.channel >= 0 && plat::sound::IsPlaying(record.channel)) return true;
    }
    return false;
  }
  static int ChannelVolume(int id) {
    for (const cFMODPlayer::SoundRecord& record : cFMODPlayer::SharedRecords()) {
      if (record.id == id && record.channel >= 0) return plat::sound::GetVolume(record.channel);
    }
    return -1;
  }
};

TEST_F(UIRemarksTest, AChainPlaysEachSoundWhenThePreviousHasEnded) {
  Remark(57, 63);
  EXPECT_TRUE(Playing(57));
  std::vector<double> at;
  EXPECT_EQ(Started(1.5, &at), std::vector<int>({63}));
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], kToneSeconds, 0.1);
  EXPECT_EQ(view.GetRemark().soundIds[3], 63);

  // A zero in the list is skipped; a lone id as the extra desc plays alone.
  Remark(55, 0, 56);
  EXPECT_TRUE(Playing(55));
  EXPECT_EQ(Started(1.5), std::vector<int>({56}));
  cEventManager::GetInstance().PostEvent(EV_PLAY_REMARK, nullptr, 63);
  EXPECT_TRUE(Playing(63));
  EXPECT_EQ(Started(1.0), std::vector<int>());
}

TEST_F(UIRemarksTest, ANewRequestCutsTheRemarkThatPlays) {
  Remark(57, 63);
  ASSERT_TRUE(Playing(57));
  Frame();
  Remark(54);
  EXPECT_FALSE(Playing(57));
  EXPECT_TRUE(Playing(54));
  EXPECT_EQ(Started(1.5), std::vector<int>());  // 63 of the cut chain never comes
}

TEST_F(UIRemarksTest, ASilenceRequestFadesTheVoicesOutAndSpares65) {
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.PlaySound(65, 1.0f, 0, 0, 0, false);
  sound.PlaySound(53, 1.0f, 0, 0, 0, false);  // a remark voice started by someone else
  Remark(58, 59);
  EXPECT_FALSE(Audible(53));  // a new remark stops the other voices at once
  ASSERT_TRUE(Playing(58));
  EXPECT_TRUE(Playing(65));   // but not 65
  sound.PlaySound(53, 1.0f, 0, 0, 0, false);
  const int volume = ChannelVolume(53);
  cEventManager::GetInstance().PostEvent(EV_PLAY_REMARK, nullptr, -1);
  EXPECT_FALSE(Audible(58));  // the chain's own sounds stop at once
  EXPECT_TRUE(Playing(65));
  Frame();
  Frame();
  EXPECT_TRUE(Playing(53));  // the others fade out over 0.35 s
  EXPECT_LT(ChannelVolume(53), volume);
  EXPECT_EQ(Started(0.5), std::vector<int>());
  EXPECT_FALSE(Playing(53));
}

TEST_F(UIRemarksTest, SceneStartSilencesRemarksUnlessTheSceneStartedOneInTheSameFrame) {
  Remark(61);
  ASSERT_TRUE(Playing(61));
  EXPECT_GE(ChannelVolume(61), int(0.75 * 255) - 1);  // coughs are quieter at times
  Frame();
  ui.Activate();  // no remark this frame: silenced
  EXPECT_FALSE(Audible(61));

  Frame();
  Remark(62);
  ui.Activate();  // the scene's arrival remark plays on
  EXPECT_TRUE(Playing(62));
}

}  // namespace
