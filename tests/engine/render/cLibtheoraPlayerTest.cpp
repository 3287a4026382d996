#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/render/cLibtheoraPlayer.h"
#include "engine/render/cTextureList.h"
#include "platform/system/Backend.h"
#include "platform/system/Clock.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/ErrorLineCases.h"
#include "tests/support/MediaTools.h"
#include "tests/support/TempFolder.h"

using testsupport::RenderFixture;

namespace {

class VideoTextures : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Desktop(1920, 1080);
    Modes({{1024, 768}});
    Start(false);
    plat::SetClock(&clock);
  }
  void TearDown() override {
    list.ReleaseAll();
    RenderFixture::TearDown();
    plat::SetClock(nullptr);
  }

  // The sum of the picture's colour bytes: 0 while the texture is empty.
  uint64_t PictureSum(cTexture* t) {
    plat::LockedRect locked;
    t->GetD3DTexture()->LockRect(0, &locked, nullptr, plat::LOCK_READONLY);
    uint64_t sum = 0;
    for (int y = 0; y < 60; ++y) {
      const auto* row = static_cast<const uint8_t*>(locked.bits) + y * locked.pitch;
      for (int x = 0; x < 100 * 4; ++x) sum += (x % 4 == 3) ? 0 : row[x];
    }
    t->GetD3DTexture()->UnlockRect(0);
    return sum;
  }

  plat::cVirtualClock clock{1.0 / 60.0};
  cTextureList list;
  testsupport::TempFolder folder;
};

}  // namespace

TEST_F(VideoTextures, FramesArriveInAPowerOfTwoTextureAsGameTimePasses) {
  REQUIRE_TOOL("ffmpeg");
  const std::string clip = testsupport::MakeClip(folder.Path(), "clip.ogv", 100, 60, 10, 1.0, false);
  ASSERT_FALSE(clip.empty());
  list.AddVideoTarget(L"video");
  cTexture* target = list.Find(L"video");
  auto* player = cResourceManager::GetInstance()->CreateVideoPlayer();
  ASSERT_TRUE(player->Open(folder.WFile("clip.ogv").c_str(), target));
  ASSERT_NE(target->GetD3DTexture(), nullptr);
  EXPECT_EQ(target->GetWidth(), 128);
  EXPECT_EQ(target->GetHeight(), 64);
  // Open decoded the first frames ahead; Restart would drop them and wait
  // for the decoding thread again.
  player->Play();
  for (int i = 0; i < 12; ++i) {
    clock.Advance(0.05);
    player->Update();
  }
  EXPECT_GT(player->GetFrameNumber(), 0);
  EXPECT_GT(PictureSum(target), 0u);  // the test picture, not the empty texture
  cResourceManager::GetInstance()->Remove(player);
}

TEST_F(VideoTextures, AFailedResetLeavesNoTextureToLock) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_FALSE(testsupport::MakeClip(folder.Path(), "clip.ogv", 32, 32, 10, 1.0, false).empty());
  list.AddVideoTarget(L"video");
  cTexture* target = list.Find(L"video");
  auto* player = cResourceManager::GetInstance()->CreateVideoPlayer();
  ASSERT_TRUE(player->Open(folder.WFile("clip.ogv").c_str(), target));
  player->Play();
  cResourceManager::GetInstance()->OnLostDeviceAll();
  EXPECT_EQ(target->GetD3DTexture(), nullptr);
  // The transition target is made again first, then the player tries a
  // dynamic and a managed texture: all three refused.
  plat::GetRecordingConfig().textureFailures = 3;
  cResourceManager::GetInstance()->OnResetDeviceAll();
  EXPECT_EQ(target->GetD3DTexture(), nullptr);
  clock.Advance(0.2);
  player->Update();  // logged, nothing locked
  plat::GetRecordingConfig().textureFailures = 0;
  cResourceManager::GetInstance()->OnResetDeviceAll();
  EXPECT_NE(target->GetD3DTexture(), nullptr);
  cResourceManager::GetInstance()->Remove(player);
}

TEST_F(VideoTextures, AFailedOpenLeavesAPlayerThatCanGo) {
  list.AddVideoTarget(L"video");
  auto* player = cResourceManager::GetInstance()->CreateVideoPlayer();
  EXPECT_FALSE(player->Open(folder.WFile("missing.ogv").c_str(), list.Find(L"video")));
  EXPECT_TRUE(player->IsDone());
  EXPECT_EQ(player->GetDuration(), 0.0f);
  EXPECT_FALSE(player->Open(folder.WFile("missing.ogv").c_str(), list.Find(L"video")));  // once only
  player->Update();
  cResourceManager::GetInstance()->Remove(player);
  EXPECT_EQ(cLibtheoraPlayer::NextPowerOfTwo(100), 128);
  EXPECT_EQ(cLibtheoraPlayer::NextPowerOfTwo(1), 1);
}

// On the headless backend a tick takes no time, however long the worker
// takes to decode: every tick shows the frame due at the clip's time, and the
// clip ends at the tick its clock reaches the end, as fast as the ticks come
// and whatever the machine's load (a jump of the clock drops the frames it
// passes over).
TEST_F(VideoTextures, HeadlessFramesFollowTheClipsClockNotTheWorkersPace) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_TRUE(plat::IsHeadless());
  constexpr int kFps = 25, kFrames = 100;
  ASSERT_FALSE(testsupport::MakeClip(folder.Path(), "paced.ogv", 320, 240, kFps, 4.0, false).empty());
  list.AddVideoTarget(L"video");
  auto* player = cResourceManager::GetInstance()->CreateVideoPlayer();
  ASSERT_TRUE(player->Open(folder.WFile("paced.ogv").c_str(), list.Find(L"video")));
  player->Play();
  int doneAt = -1;
  for (int tick = 1; tick <= 300 && doneAt < 0; ++tick) {
    clock.Advance(tick == 90 ? 0.5 : 1.0 / 60.0);
    player->Update();
    const double time = player->GetTime();
    const int earliest = std::min(int((time - 1e-3) * kFps), kFrames - 1);
    const int latest = std::min(int((time + 1e-3) * kFps), kFrames - 1);
    ASSERT_GE(player->GetFrameNumber(), earliest) << "tick " << tick << " at " << time << " s";
    ASSERT_LE(player->GetFrameNumber(), latest) << "tick " << tick << " at " << time << " s";
    if (player->IsDone()) doneAt = tick;
  }
  // 4 s of clip: 240 ticks of 1/60 s, less the 0.5 s jump's 29 ticks.
  EXPECT_EQ(doneAt, 240 - 29);
  EXPECT_EQ(player->GetFrameNumber(), kFrames - 1);
  cResourceManager::GetInstance()->Remove(player);
}

TEST_F(VideoTextures, FailuresNameThePlayerAndAFixedLine) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_FALSE(testsupport::MakeClip(folder.Path(), "clip.ogv", 32, 32, 10, 1.0, false).empty());
  // Three frames, fewer than half the frame queue.
  ASSERT_FALSE(testsupport::MakeClip(folder.Path(), "short.ogv", 32, 32, 10, 0.3, false).empty());
  list.AddVideoTarget(L"video");
  cTexture* target = list.Find(L"video");
  auto* player = cResourceManager::GetInstance()->CreateVideoPlayer();
  const std::wstring missing = folder.WFile("none.ogv");
  // Plays a clip in a player of its own.
  auto play = [&](const char* name, auto use) {
    return [&, name, use] {
      auto* own = cResourceManager::GetInstance()->CreateVideoPlayer();
      use(own, own->Open(folder.WFile(name).c_str(), target));
      cResourceManager::GetInstance()->Remove(own);
    };
  };
  testsupport::ExpectErrorLines({
      {"a clip that does not open", [&] { player->Open(missing.c_str(), target); }, "cLibtheoraPlayer", 297},
      {"opened again without a close", [&] { player->Open(missing.c_str(), target); }, "cLibtheoraPlayer", 254},
      {"a clip too short to fill half the queue", play("short.ogv", [](cLibtheoraPlayer*, bool opened) {
         EXPECT_TRUE(opened);
       }),
       "cLibtheoraPlayer", 321},
      {"no texture for the target",
       [&] {
         plat::GetRecordingConfig().textureFailures = 2;  // dynamic, then managed
         play("clip.ogv", [](cLibtheoraPlayer*, bool opened) { EXPECT_FALSE(opened); })();
         plat::GetRecordingConfig().textureFailures = 0;
       },
       "cLibtheoraPlayer", 362},
      {"a frame with no texture to go to", play("clip.ogv", [this](cLibtheoraPlayer* own, bool) {
         own->Play();
         cResourceManager::GetInstance()->OnLostDeviceAll();
         plat::GetRecordingConfig().textureFailures = 3;
         cResourceManager::GetInstance()->OnResetDeviceAll();
         plat::GetRecordingConfig().textureFailures = 0;
         clock.Advance(0.2);
         own->Update();
         cResourceManager::GetInstance()->OnResetDeviceAll();
       }),
       "cLibtheoraPlayer", 188},
  });
  cResourceManager::GetInstance()->Remove(player);
}
